#pragma once
// CExOutPage1 (8003): the SDNF export: all members or the selected ones. Next writes the file
// (the progress bar counts the members) and goes to the summary; a file that cannot be written
// keeps the user on the page with the reason. Back returns to the export texts.
#include "tools/ToolPage.h"

class CFileExchangeSheet;

class CExOutPage1 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8003,
        IDC_ALL = 803,
        IDC_SELECTED = 804,
        IDC_WRITING_TEXT = 809,
        IDC_WRITING_PROGRESS = 810,
    };
    static const int smHelpContext[];

    CExOutPage1();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

private:
    CFileExchangeSheet& sheet() const;
    void showWriting(bool on);
};
