#pragma once
// The rows of the bill of materials' price page ("Materials Cost ($/lb or $/board foot)"): for
// each material of the take-off a heading, the check box "Apply default cost to this group.",
// the material's default cost, and the unit cost of each of its take-off items. Changes reach
// the take-off lists at once (BillOfMaterials.h).
#include "QMTCore/gui/PropertyGroup.h"

class CCheckBoxProperty;
class CDoubleProperty;

class CEditCostGroup : public CPropertyGroup
{
public:
    // Built from theBillMaterials and theBillItems as they are now.
    CEditCostGroup();
    ~CEditCostGroup() override;

    // Checking a material's box gives its items the default cost, clearing it gives them back the
    // costs they had; an item's own cost clears its material's box; the default cost is the
    // material's cost. Then every item takes the cost of its row.
    QString applyChange(int index) override;
    void reset() override;

    // The rows of material m and of item i (indices of theBillMaterials and theBillItems); -1
    // when there is none.
    int headingRow(int m) const;
    int applyDefaultRow(int m) const;
    int defaultCostRow(int m) const;
    int itemRow(int i) const;

private:
    struct MaterialRows
    {
        int heading, applyDefault, defaultCost;
    };
    std::vector<MaterialRows> m_materials;
    std::vector<int> m_items; // row of each item
    CCheckBoxProperty* box(int m) const;
    CDoubleProperty* number(int row) const;
};
