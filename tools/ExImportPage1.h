#pragma once
// CExImportPage1 (8004): the members an SDNF file holds (piece mark, section, type) under one tab.
// Next imports them into the model (one undo step) and goes to the summary; Back forgets them and
// returns to the first page.
#include "tools/ToolPage.h"

class CBVListCtrl;
class CFileExchangeSheet;
class QTabBar;

class CExImportPage1 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8004,
        IDC_TABS = 8045,
        IDC_LIST = 8042,
        IDC_IMPORTING_TEXT = 8047,
        IDC_IMPORTING_PROGRESS = 8046,
    };
    static const int smHelpContext[];

    CExImportPage1();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

private:
    CFileExchangeSheet& sheet() const;
    void showImporting(bool on);

    QTabBar* m_tabs = nullptr;
    CBVListCtrl* m_list = nullptr;
};

// Sets the width of a list's column to its widest text, or only to its heading.
void FitListColumn(CBVListCtrl* list, int column, bool headingOnly);
