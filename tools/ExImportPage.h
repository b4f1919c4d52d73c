#pragma once
// CExImportPage (5004): the import page of the clipboard exchange: the parsed nodes, members,
// plates, springs and loads in seven lists under tabs. Back forgets what was parsed; Next merges
// it into the model (ApplyImport, one undo step) and goes to the summary.
#include "tools/ToolPage.h"

class CExchangeSheet;
class CListCtrl;
class QTabBar;

class CExImportPage : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 5004,
        IDC_TABS = 5045,
        IDC_IMPORTING_TEXT = 5047,
        IDC_IMPORTING_PROGRESS = 5046,
        IDC_LOADS_NOTE = 5052,
    };
    // The lists, in the order of the tabs (ETExchangeKind).
    static const int smListIds[7];
    static const int smHelpContext[];

    CExImportPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Fills the seven lists from the parsed objects.
    void FillImportLists();
    // Shows the list of the current tab only.
    void ShowImportList();
    CListCtrl* list(int kind) const;

private:
    CExchangeSheet& sheet() const;

    QTabBar* m_tabs = nullptr;
};
