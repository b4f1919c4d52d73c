#pragma once
// CExIntroPage (5001): the first page of the clipboard exchange: export to or import from the
// clipboard, and the default service case of imported loads. Its Next reads the clipboard for an
// import (the progress bar counts the reading) and goes to the import page, or goes to the export
// page.
#include "tools/ToolPage.h"

class CExchangeSheet;
class CServiceCase;

class CExIntroPage : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 5001,
        IDC_EXPORT = 501,
        IDC_IMPORT = 502,
        IDC_SCAN_PROGRESS = 5038,
        IDC_SCAN_TEXT = 5039,
        IDC_CASE_LABEL = 5093,
        IDC_CASE_LIST = 5050,
    };
    static const int smHelpContext[];

    explicit CExIntroPage(CServiceCase* lc);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    CExchangeSheet& sheet() const;
    void enableCaseChoice();

    CServiceCase* m_case;
};
