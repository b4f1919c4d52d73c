/*
 * Lays out the material costs as editable rows and writes each edit back to theBillMaterials. The
 * constructor adds six rows per material: a heading, the check box and four prices. Only the check
 * box's row number is stored, and the other methods find the prices by their distance from it.
 * Materials are matched by position, so theBillMaterials must keep its order while the group
 * exists.
 */
#include "tools/MaterialSelectGroup.h"

#include "QMTCore/gui/CheckBoxProperty.h"
#include "QMTCore/gui/DoubleProperty.h"
#include "tools/BillOfMaterials.h"

#include <array>
#include <cfloat>

namespace {

// The member pointer lets one table entry serve both for reading a price into its row and for
// storing an edit, whatever the material.
struct PriceRow
{
    const char* name;
    const char* description;
    double BillMaterial::*field;
};

const std::array<PriceRow, 4> kConnections = {{
    {"$/Beam Simple Connection", "Cost per connection for a beam type connection",
     &BillMaterial::beamSimpleConnectionCost},
    {"$/Column Simple Connection", "Cost per connection for a column type connection",
     &BillMaterial::columnSimpleConnectionCost},
    {"$/Beam Moment Connection", "Cost per connection for a moment type connection",
     &BillMaterial::beamMomentConnectionCost},
    {"$/Column Moment Connection", "Cost per connection for a moment type connection",
     &BillMaterial::columnMomentConnectionCost},
}};

// The order here is the order of the rows, and applyChange uses it to find the field. A table of
// another length would also need the row count in applyChange changed.
const std::array<PriceRow, 4> kForms = {{
    {"$/Beam Form per foot", "Cost per form foot", &BillMaterial::beamFormCost},
    {"$/Column Form per foot", "Cost per form foot", &BillMaterial::columnFormCost},
    {"$/Wall Form per foot", "Cost per form foot", &BillMaterial::wallFormCost},
    {"$/Slab Form per sq. ft.", "Cost per form foot", &BillMaterial::slabFormCost},
}};

const std::array<PriceRow, 4>& priceRows(const BillMaterial& m)
{
    return m.isConcrete ? kForms : kConnections;
}

} // namespace

CMaterialSelectGroup::CMaterialSelectGroup() : CPropertyGroup(QStringLiteral("Connection and Form Costs"))
{
    for (BillMaterial& material : theBillMaterials) {
        // This must be set before priceRows is called below, since it selects the table. It must
        // not change afterwards, or edits would go to the fields of the other table.
        material.isConcrete = IsConcreteName(material.name);
        // Building the group again discards an earlier exclusion.
        material.included = true;
        auto* heading = new CBaseProperty(material.name, 5, true, QString());
        heading->can_edit_text(false);
        heading->can_group_edit(true);
        add_property(heading);
        auto* include = new CCheckBoxProperty(
            QStringLiteral("Include in Report"), 1,
            QStringLiteral("Include or exclude all elements of this material in the final report"));
        include->can_edit_text(false);
        include->state(true);
        m_include.push_back(add_property(include));
        for (const PriceRow& row : priceRows(material)) {
            auto* price =
                new CDoubleProperty(QString::fromLatin1(row.name), QString::fromLatin1(row.description), 0, 0, DBL_MAX);
            price->value(material.*row.field);
            add_property(price);
        }
    }
}

CMaterialSelectGroup::~CMaterialSelectGroup() = default;

int CMaterialSelectGroup::includeRow(int m) const
{
    // The range check lets callers pass an arbitrary index; firstPriceRow relies on the -1.
    return m >= 0 && m < int(m_include.size()) ? m_include[std::size_t(m)] : -1;
}

int CMaterialSelectGroup::firstPriceRow(int m) const
{
    const int include = includeRow(m);
    return include < 0 ? -1 : include + 1;
}

int CMaterialSelectGroup::includedCount() const
{
    int count = 0;
    // Counts the check boxes themselves, not the included flags of the materials.
    for (int row : m_include)
        if (static_cast<const CCheckBoxProperty*>(property(row))->state())
            ++count;
    return count;
}

QString CMaterialSelectGroup::applyChange(int index)
{
    // The stored row numbers are those add_property returned, so the index is converted before it
    // is compared with them.
    const int r = get_real_index(index);
    for (std::size_t m = 0; m < m_include.size() && m < theBillMaterials.size(); ++m) {
        BillMaterial& material = theBillMaterials[m];
        const int include = m_include[m];
        // If rows count from 0, the first material has its check box at 1 and prices at 2 to 5,
        // the second at 7 and 8 to 11. An edit of row 9 fails the first material's range and gives
        // 9 - 7 - 1 = 1 for the second: its column simple connection cost, or its column form cost
        // if concrete. Heading rows match neither branch.
        if (r == include)
            material.included = static_cast<const CCheckBoxProperty*>(property(r))->state();
        else if (r > include && r <= include + 4)
            material.*priceRows(material)[std::size_t(r - include - 1)].field =
                static_cast<const CDoubleProperty*>(property(r))->value();
    }
    CPropertyGroup::applyChange(r);
    return QString();
}
