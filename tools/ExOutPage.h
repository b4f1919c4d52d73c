#pragma once
// CExOutPage (5003): the export page of the clipboard exchange: all or the selected objects, the
// kinds to write (nodes, members, plates, springs) and the loads of one service case. Its Next
// writes the exchange text to the clipboard and goes to the summary.
#include "tools/ClipboardExchange.h"
#include "tools/ToolPage.h"

class CExchangeSheet;

class CExOutPage : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 5003,
        IDC_ALL = 503,
        IDC_SELECTED = 504,
        IDC_NODES = 505,
        IDC_MEMBERS = 506,
        IDC_PLATES = 507,
        IDC_SPRINGS = 508,
        IDC_LOADS = 5049,
        IDC_CASE_LIST = 5050,
        IDC_WRITING_TEXT = 509,
        IDC_WRITING_PROGRESS = 510,
    };
    static const int smHelpContext[];

    CExOutPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

private:
    CExchangeSheet& sheet() const;
    void updateKinds();
    void updateCase();
};
