#pragma once
// Defaults of new projects and new objects: axes, wind cases, automatic grouping, the user's name
// and the default spring, member and plate. The default objects are kept as their own binary
// records (written by the objects themselves) under the names that serve as naming prefixes of
// new objects of their kind; an empty record means the object's own defaults.
#include "QMTData/IniField.h"

class CData;
class CMember;
class CPlanar;
class CSpring;

class CDataSection
{
public:
    static constexpr int kNameLength = 50;

    CDataSection();

    // New objects take the last edited values; false: always the defaults. (The Data page's box
    // "Always use default values" shows the inverse.)
    bool useLastEdited = true;
    bool skewedWindCases = false; // generate skewed wind service load cases
    int verticalAxis = 1;         // 0 X, 1 Y, 2 Z
    int northDirection = 4;       // 0 to 5: 0 and 1 on X, 2 and 3 on Y, 4 and 5 on Z
    bool autoDesignGroups = true; // members are added to design groups automatically
    bool autoConnectionGroups = false;
    QString userName; // the engineer's name given to new projects
    QString nodePrefix = QStringLiteral("N"); // the name prefix of new nodes

    QString defaultSpringName = QStringLiteral("S");
    QString defaultMemberName = QStringLiteral("M");
    QString defaultPlanarName = QStringLiteral("P");
    QByteArray defaultSpringRecord;
    QByteArray defaultMemberRecord;
    QByteArray defaultPlanarRecord;

    // The default objects of new springs, members and plates: the stored record with the stored
    // name. An empty or damaged record leaves the object's own values (the name is still given);
    // without a stored record a member has no section, until the user gives it one.
    void defaultSpring(CSpring& spring) const;
    void defaultMember(CMember& member) const;
    void defaultPlanar(CPlanar& planar) const;
    // Stores an object as the default of its kind (its record and its name).
    void setDefaultSpring(const CSpring& spring);
    void setDefaultMember(const CMember& member);
    void setDefaultPlanar(const CPlanar& planar);

    // The coordinate axis (0 X, 1 Y, 2 Z) that a north direction lies on.
    static int northAxis(int direction) { return direction / 2; }

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CDataSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.flag(QStringLiteral("UseLastEdited"), s.useLastEdited, true);
        v.flag(QStringLiteral("SkewedWindCases"), s.skewedWindCases, false);
        v.integer(QStringLiteral("VerticalAxis"), s.verticalAxis, 1, 0, 2);
        v.integer(QStringLiteral("NorthDirection"), s.northDirection, 4, 0, 5);
        v.flag(QStringLiteral("AutoDesignGroups"), s.autoDesignGroups, true);
        v.flag(QStringLiteral("AutoConnectionGroups"), s.autoConnectionGroups, false);
        v.text(QStringLiteral("UserName"), s.userName, QString(), 255);
        v.text(QStringLiteral("NodePrefix"), s.nodePrefix, QStringLiteral("N"), kNameLength);
        v.text(QStringLiteral("DefaultSpringName"), s.defaultSpringName, QStringLiteral("S"), kNameLength);
        v.text(QStringLiteral("DefaultMemberName"), s.defaultMemberName, QStringLiteral("M"), kNameLength);
        v.text(QStringLiteral("DefaultPlanarName"), s.defaultPlanarName, QStringLiteral("P"), kNameLength);
        v.bytes(QStringLiteral("DefaultSpring"), s.defaultSpringRecord);
        v.bytes(QStringLiteral("DefaultMember"), s.defaultMemberRecord);
        v.bytes(QStringLiteral("DefaultPlanar"), s.defaultPlanarRecord);
    }
};
