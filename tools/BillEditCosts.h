#pragma once
// CBillEditCosts (3004): the price page of the bill of materials. A property grid of the default
// cost of each material and the unit cost of each member section and plate thickness
// (EditCostGroup.h); Next goes on to the report page, Back to the first page.
#include "tools/EditCostGroup.h"
#include "tools/ToolPage.h"

class CPropertyGrid;

class CBillEditCosts : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3004,
        IDC_TEXT = 3022,
        IDC_GRID = 3027,
    };
    static const int smHelpContext[];

    CBillEditCosts();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    CEditCostGroup& group() { return m_group; }
    CPropertyGrid* grid() const { return m_grid; }

private:
    CEditCostGroup m_group;
    CPropertyGrid* m_grid;
};
