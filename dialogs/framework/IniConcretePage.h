#pragma once
// Preferences "Design::Concrete": the defaults of reinforced concrete members: stirrup layout,
// seismic and metric-bar switches, the yield strengths, beam spacing, the Parme beta, stirrup
// size, covers, support widths and the slab mat's layers. Apply stores the values in order and
// stops at the first that is refused: the sheet stays open and the values before it stay stored.
#include "dialogs/framework/IniPage.h"

class TIniConcretePage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3415,
        IDC_SYMMETRIC = 768,
        IDC_SEISMIC = 496,
        IDC_METRIC = 30018,
        IDC_MAIN_FY = 765,
        IDC_STIRRUP_FY = 766,
        IDC_SPACING = 203,
        IDC_BETA = 163,
        IDC_STIRRUP_SIZE = 767,
        IDC_TOP_COVER = 30010,
        IDC_BOTTOM_COVER = 30011,
        IDC_SUPPORT_WIDTH = 30012,
        IDC_LAYERS = 30013,
        IDC_OUTSIDE_LAYER = 200,
    };
    static const int smHelpContext[];

    TIniConcretePage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
};
