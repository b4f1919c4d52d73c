#pragma once
// Preferences "Design::Steel": the defaults of composite steel beams: shored construction, the
// slab's thickness and f'c and the beam spacing, in the user's units. Apply stores the values in
// order and stops at the first that is refused: the sheet stays open and the values before it
// stay stored.
#include "dialogs/framework/IniPage.h"

class TIniSteelPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3414, IDC_SHORED = 553, IDC_SLAB_THICKNESS = 916, IDC_SLAB_FC = 915, IDC_SPACING = 201 };
    static const int smHelpContext[];

    TIniSteelPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
};
