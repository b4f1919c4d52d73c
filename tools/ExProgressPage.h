#pragma once
// CExProgressPage (5002): the summary of the clipboard exchange: after an export the rows written
// per kind, after an import the items added, modified, unchanged and ignored per kind, with the
// messages that explain what was ignored or changed on the way.
#include "tools/ToolPage.h"

class CExchangeSheet;

class CExProgressPage : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 5002,
        IDC_FINISHED = 5037,
        IDC_MESSAGES = 511,
        IDC_SUMMARY = 5048,
    };
    static const int smHelpContext[];

    CExProgressPage();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

private:
    CExchangeSheet& sheet() const;
};
