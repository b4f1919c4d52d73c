#pragma once
// A titled list of rows (BaseProperty.h) that a property grid (PropertyGrid.h) shows and edits.
// The group owns its rows. Derived groups keep what the rows stand for and answer each accepted
// edit in applyChange, where they may also change other rows (the grid shows every row again
// afterwards).
//
//     class CPriceGroup : public CPropertyGroup
//     {
//     public:
//         CPriceGroup() : CPropertyGroup(QStringLiteral("Prices"))
//         {
//             m_cost = new CDoubleProperty(QStringLiteral("Cost"), QString(), 0, 0, DBL_MAX);
//             add_property(m_cost);
//         }
//         QString applyChange(int index) override
//         {
//             thePrice = m_cost->value();
//             return CPropertyGroup::applyChange(index);
//         }
//     };
#include <QString>

#include <memory>
#include <vector>

class CBaseProperty;

class CPropertyGroup
{
public:
    explicit CPropertyGroup(const QString& title);
    virtual ~CPropertyGroup();
    CPropertyGroup(const CPropertyGroup&) = delete;
    CPropertyGroup& operator=(const CPropertyGroup&) = delete;

    const QString& title() const { return m_title; }

    // Adds a row at the end (the group takes it) and gives it the next user id; returns its index.
    int add_property(CBaseProperty* property);
    int count() const { return int(m_rows.size()); }
    // The row at index; null outside 0 .. count() - 1.
    CBaseProperty* property(int index) const;
    // The user id of the row at index; -1 outside.
    int get_real_index(int index) const;

    // The user changed the row at index (its value already holds the entry). Returns the reason
    // when the change is refused, else a null text. The base marks the group modified.
    virtual QString applyChange(int index);
    // Starts afresh: the group counts as unmodified.
    virtual void reset();
    // Whether a change was accepted since the group was built or last reset.
    bool modified() const { return m_modified; }

private:
    QString m_title;
    std::vector<std::unique_ptr<CBaseProperty>> m_rows;
    bool m_modified = false;
};
