#pragma once
// CBillReport (3003): the report page of the bill of materials. A property grid chooses the
// materials to report and their connection or form costs (MaterialSelectGroup.h); four check
// boxes choose what the report holds. Finish keeps the choices in theBillOptions, refuses a
// report without any material, and saves the prices in the price file.
#include "tools/MaterialSelectGroup.h"
#include "tools/ToolPage.h"

class CPropertyGrid;

class CBillReport : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3003,
        IDC_GRID = 3028,
        IDC_QUANTITIES = 3030,
        IDC_ESTIMATED_COST = 3031,
        IDC_SELECTED_ONLY = 3032,
        IDC_CONNECTIONS_FORMS = 3033,
        IDC_INCLUDE_GROUP = 3034,
    };
    static const int smHelpContext[];

    CBillReport();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    CMaterialSelectGroup& group() { return m_group; }
    CPropertyGrid* grid() const { return m_grid; }

private:
    CMaterialSelectGroup m_group;
    CPropertyGrid* m_grid;
};
