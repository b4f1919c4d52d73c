/*
 * Builds one block of property rows per bill material and keeps theBillMaterials and theBillItems
 * in step with what is typed in them. The constructor records the row number of every property it
 * adds, and applyChange compares the changed row with those numbers to tell a check box, a default
 * cost and an item cost apart. Both lists are addressed by position, so they must keep their size
 * and order for as long as the group lives.
 */
#include "tools/EditCostGroup.h"

#include "QMTCore/gui/CheckBoxProperty.h"
#include "QMTCore/gui/DoubleProperty.h"
#include "tools/BillOfMaterials.h"

#include <cfloat>

CEditCostGroup::CEditCostGroup() : CPropertyGroup(QStringLiteral("Materials Cost ($/lb or $/board foot)"))
{
    // An item whose materialName matches no material gets no row and keeps -1 here, which is why
    // itemRow is tested before a row is read or written.
    m_items.assign(theBillItems.size(), -1);
    for (const BillMaterial& material : theBillMaterials) {
        int count = 0;
        for (const BillItem& item : theBillItems)
            if (item.materialName == material.name)
                ++count;
        MaterialRows rows{};
        // The heading counts the rows added after it: the check box, the default cost and the
        // items, so 5 for a material with 3 items. A row added to the block must be added to this
        // count.
        auto* heading = new CBaseProperty(material.name, 2 + count, false, QString());
        heading->can_edit_text(false);
        heading->can_group_edit(true);
        rows.heading = add_property(heading);
        auto* apply =
            new CCheckBoxProperty(QStringLiteral("Apply default cost to this group."), 1,
                                  QStringLiteral("Apply default material cost to all members in this material group"));
        apply->can_edit_text(false);
        rows.applyDefault = add_property(apply);
        auto* cost = new CDoubleProperty(QStringLiteral("Default cost for ") + material.name,
                                         QStringLiteral("Default material cost for all members of this material"), 0, 0,
                                         DBL_MAX);
        cost->value(material.materialCost);
        rows.defaultCost = add_property(cost);
        m_materials.push_back(rows);
        for (std::size_t i = 0; i < theBillItems.size(); ++i) {
            const BillItem& item = theBillItems[i];
            if (item.materialName != material.name)
                continue;
            // The row shows only the part of itemName after the last backslash, "B" for "A\B", and
            // the whole name when it has none.
            auto* row =
                new CDoubleProperty(item.itemName.section(QLatin1Char('\\'), -1), item.itemName, 0, DBL_MIN, DBL_MAX);
            row->value(item.unitCost);
            m_items[i] = add_property(row);
        }
    }
}

CEditCostGroup::~CEditCostGroup() = default;

int CEditCostGroup::headingRow(int m) const
{
    return m >= 0 && m < int(m_materials.size()) ? m_materials[std::size_t(m)].heading : -1;
}

int CEditCostGroup::applyDefaultRow(int m) const
{
    return m >= 0 && m < int(m_materials.size()) ? m_materials[std::size_t(m)].applyDefault : -1;
}

int CEditCostGroup::defaultCostRow(int m) const
{
    return m >= 0 && m < int(m_materials.size()) ? m_materials[std::size_t(m)].defaultCost : -1;
}

int CEditCostGroup::itemRow(int i) const
{
    return i >= 0 && i < int(m_items.size()) ? m_items[std::size_t(i)] : -1;
}

CCheckBoxProperty* CEditCostGroup::box(int m) const
{
    // The cast is unchecked: m must be a valid material index, whose applyDefault row was added as
    // a check box.
    return static_cast<CCheckBoxProperty*>(property(applyDefaultRow(m)));
}

CDoubleProperty* CEditCostGroup::number(int row) const
{
    return dynamic_cast<CDoubleProperty*>(property(row));
}

QString CEditCostGroup::applyChange(int index)
{
    const int r = get_real_index(index);
    const int materials = int(m_materials.size());
    const int items = int(theBillItems.size());
    // An item's own cost: its material's costs are no longer all the default.
    for (int i = 0; i < items; ++i)
        if (m_items[std::size_t(i)] == r && r >= 0)
            for (int m = 0; m < materials; ++m)
                if (theBillMaterials[std::size_t(m)].name == theBillItems[std::size_t(i)].materialName)
                    box(m)->state(false);
    for (int m = 0; m < materials; ++m) {
        const BillMaterial& material = theBillMaterials[std::size_t(m)];
        if (r == applyDefaultRow(m)) {
            // Only the rows change here; the loop over the items below carries them into unitCost.
            const bool on = box(m)->state();
            const double cost = number(defaultCostRow(m))->value();
            for (int i = 0; i < items; ++i) {
                const BillItem& item = theBillItems[std::size_t(i)];
                if (item.materialName == material.name && itemRow(i) >= 0)
                    number(itemRow(i))->value(on ? cost : item.previousUnitCost);
            }
        } else if (r == defaultCostRow(m)) {
            theBillMaterials[std::size_t(m)].materialCost = number(r)->value();
        }
    }
    for (int i = 0; i < items; ++i) {
        BillItem& item = theBillItems[std::size_t(i)];
        // The old cost must be saved before the row overwrites it. With a cost of 0.5 and a
        // default of 0.8, checking the box leaves previousUnitCost 0.5 and unitCost 0.8, so
        // clearing it next puts 0.5 back in the row.
        item.previousUnitCost = item.unitCost;
        if (itemRow(i) >= 0)
            item.unitCost = number(itemRow(i))->value();
    }
    CPropertyGroup::applyChange(r);
    return QString();
}

void CEditCostGroup::reset()
{
    CPropertyGroup::reset();
}
