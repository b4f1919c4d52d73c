#pragma once
// Preferences "Behavior::Project": the defaults of new projects: the service cases generated,
// skewed wind service cases, and the vertical and north axes (never on the same coordinate).
#include "dialogs/framework/IniPage.h"

class TIniCriteriaPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3402, IDC_NORTH = 200, IDC_VERTICAL = 201, IDC_SERVICE_CASES = 202, IDC_SKEWED_WIND = 914 };
    static const int smHelpContext[];
    // The service cases a new project may start with.
    static const char* const GenerateCasesName[4];
    // The north directions: 0 and 1 on X, 2 and 3 on Y, 4 and 5 on Z.
    static const char* const NorthDirectionName[6];

    TIniCriteriaPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

private:
    // North and vertical on one coordinate: the message, and north moves on to another axis.
    void checkAxes();
};
