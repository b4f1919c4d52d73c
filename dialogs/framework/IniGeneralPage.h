#pragma once
// Preferences "Design::General": the unity success limit, the number of sizes a design search
// returns, report and grouping switches, and the deflection limits (span ratios and absolute
// limits) of four load cases. Apply stores the values in order and stops at the first that is
// refused: the sheet stays open and the values before it stay stored.
#include "dialogs/framework/IniPage.h"

class TIniGeneralPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3413,
        IDC_UNITY = 1062,
        IDC_SEARCH = 267,
        IDC_ECHO = 306,
        IDC_SIDESWAY = 911,
        IDC_ALL_CHECKS = 291,
        IDC_AUTO_GROUPS = 155,
        IDC_AUTO_CONNECTIONS = 157,
        IDC_STRESS_CHECK = 156,
        IDC_SPAN_RATIO = 30030,     // to 30033, by deflection case
        IDC_ABSOLUTE_LIMIT = 30034, // to 30037, by deflection case
    };
    static const int smHelpContext[];

    TIniGeneralPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
};
