#pragma once
// TSpringGenerationPage2 (952): the one page of the soil spring generator: the subgrade modulus,
// the face of the plates that touches the soil, whether springs already in the same direction are
// combined with the new ones or replaced by them (offered only when the selected plates have such
// springs), and the angle within which two directions count as the same. Finish stores the
// choices and generates the springs.
#include "tools/ToolPage.h"

class CUnitsEditCtrl;

class TSpringGenerationPage2 : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 952,
        IDC_PICTURE = 978,
        IDC_MODULUS = 9530,
        IDC_PLUS_Z = 9531,
        IDC_MINUS_Z = 9532,
        IDC_COMBINE = 9533,
        IDC_REPLACE = 9534,
        IDC_INFO = 9535,
        IDC_TOLERANCE = 9541,
    };
    static const int smHelpContext[];

    TSpringGenerationPage2();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

private:
    CUnitsEditCtrl* m_modulus;
    CUnitsEditCtrl* m_tolerance;
};
