#pragma once
// CAdditionalInfoPage (8005): the optional texts of an SDNF export (client, project, its
// continuation, revision number, issue code, design code), kept from one run to the next. Next
// takes them (a revision outside 0 .. 1,000,000 keeps the user on the page) and goes to the
// export page; Back returns to the first page.
#include "tools/ToolPage.h"

class CAdditionalInfoPage : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 8005,
        IDC_CLIENT = 8050,
        IDC_PROJECT = 8051,
        IDC_PROJECT_CONT = 8052,
        IDC_REVISION = 8053,
        IDC_ISSUE_CODE = 8054,
        IDC_DESIGN_CODE = 8055,
    };
    static constexpr int kMaxRevision = 1000000;

    CAdditionalInfoPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
};
