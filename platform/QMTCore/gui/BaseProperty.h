#pragma once
// A row of a property group (PropertyGroup.h). The base class is a heading: a row of its own that
// stands over the rows after it. CCheckBoxProperty and CDoubleProperty are rows with a value.
//
// Each row has a name, a description (shown under the grid while the row is current) and the
// user id its group gives it when it is added (0, 1, 2 ... in the order of adding). A heading
// also carries the number of rows it stands over and whether they are shown at the start (folded
// when the flag is off).
//
//     auto* heading = new CBaseProperty(QStringLiteral("Steel A992"), 4, true, QString());
//     heading->can_edit_text(false);
//     heading->can_group_edit(true); // the user folds and unfolds its rows
#include <QString>

class CBaseProperty
{
public:
    CBaseProperty(const QString& name, int number, bool flag, const QString& description);
    virtual ~CBaseProperty();
    CBaseProperty(const CBaseProperty&) = delete;
    CBaseProperty& operator=(const CBaseProperty&) = delete;

    const QString& name() const { return m_name; }
    const QString& description() const { return m_description; }
    // A heading: the number of rows under it and whether they are shown at the start.
    int number() const { return m_number; }
    bool flag() const { return m_flag; }

    // Whether the value is typed as text (rows with a value only).
    bool can_edit_text() const { return m_editText; }
    void can_edit_text(bool on) { m_editText = on; }
    // Whether the row folds and unfolds the rows under it (headings).
    bool can_group_edit() const { return m_groupEdit; }
    void can_group_edit(bool on) { m_groupEdit = on; }

    int user_id() const { return m_userId; }
    void user_id(int id) { m_userId = id; }

    // Whether the row is a heading (it has no value).
    virtual bool isHeading() const { return true; }
    // The value as the grid shows it; empty for a heading.
    virtual QString text() const { return QString(); }
    // Takes a typed value. False, with the reason in error, when the text is not a value the row
    // accepts; the value is then unchanged.
    virtual bool setText(const QString& text, QString* error);

private:
    QString m_name;
    int m_number;
    bool m_flag;
    QString m_description;
    bool m_editText = true;
    bool m_groupEdit = false;
    int m_userId = -1;
};
