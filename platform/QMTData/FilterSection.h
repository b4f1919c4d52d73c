#pragma once
// Defaults of the graphic windows: the view steps (rotation, zoom, border, mouse turn), the data
// tip delay, the window switches and numbers that a new window's filter starts with, and the
// default display filter itself, stored as the window filter's own record (empty: the filter's
// built-in defaults).
#include "QMTData/IniField.h"

class CFilterSection
{
public:
    CFilterSection();

    double rotationIncrement = 0.0872664626; // nudge angle, radians (-pi/4 to pi/4)
    double zoomStep = 1.25;                  // zoom in/out factor (1.0 to 2.0)
    double borderFactor = 1.1;               // border area factor (1.0 to 2.0)
    double turnFactor = 1.0;                 // mouse drag rotation factor (0.1 to 10)
    int dataTipDelay = 500;                  // "Flyover Delay (ms)"
    bool showTitle = true;
    bool showDataTips = true;
    bool showUnits = true;
    bool showAxes = true;
    int resultPoints = 11; // result display points per member (5 to 25)
    int drawMode = 1;      // 0 none, 1 members, 2 plates, 3 cables, 4 areas
    QByteArray defaultFilter;

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CFilterSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        constexpr double kQuarterPi = 0.78539816339744831;
        v.real(QStringLiteral("RotationIncrement"), s.rotationIncrement, 0.0872664626, -kQuarterPi, kQuarterPi);
        v.real(QStringLiteral("ZoomStep"), s.zoomStep, 1.25, 1.0, 2.0);
        v.real(QStringLiteral("BorderFactor"), s.borderFactor, 1.1, 1.0, 2.0);
        v.real(QStringLiteral("TurnFactor"), s.turnFactor, 1.0, 0.1, 10.0);
        v.integer(QStringLiteral("DataTipDelay"), s.dataTipDelay, 500, 0, 60000);
        v.flag(QStringLiteral("ShowTitle"), s.showTitle, true);
        v.flag(QStringLiteral("ShowDataTips"), s.showDataTips, true);
        v.flag(QStringLiteral("ShowUnits"), s.showUnits, true);
        v.flag(QStringLiteral("ShowAxes"), s.showAxes, true);
        v.integer(QStringLiteral("ResultPoints"), s.resultPoints, 11, 5, 25);
        v.integer(QStringLiteral("DrawMode"), s.drawMode, 1, 0, 4);
        v.bytes(QStringLiteral("DefaultFilter"), s.defaultFilter);
    }
};
