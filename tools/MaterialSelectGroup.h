#pragma once
// The rows of the bill of materials' report page ("Connection and Form Costs"): for each material
// of the take-off a heading, the check box "Include in Report" and four prices, the connection
// costs of a steel (or other non-concrete) material or the form costs of a concrete one. Building
// the group tells the concrete materials by name; changes reach theBillMaterials at once.
#include "QMTCore/gui/PropertyGroup.h"

#include <vector>

class CCheckBoxProperty;

class CMaterialSelectGroup : public CPropertyGroup
{
public:
    // Built from theBillMaterials as it is now; every material starts included.
    CMaterialSelectGroup();
    ~CMaterialSelectGroup() override;

    QString applyChange(int index) override;

    // The "Include in Report" row of material m (index of theBillMaterials); -1 when there is none.
    int includeRow(int m) const;
    // The first of the material's four price rows.
    int firstPriceRow(int m) const;
    // How many materials are checked "Include in Report".
    int includedCount() const;

private:
    std::vector<int> m_include; // the include row of each material; its prices follow it
};
