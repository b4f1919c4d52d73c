#pragma once
// Preferences "Design::Wood": the defaults of wood members: repetitive, pressure-treated and wet
// service, and the bolt-hole reduction.
#include "dialogs/framework/IniPage.h"

class TIniWoodPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3416, IDC_REPEAT = 552, IDC_TREATED = 554, IDC_WET = 555, IDC_HOLES = 498 };
    static const int smHelpContext[];

    TIniWoodPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
};
