#pragma once
// CResponseCaseDialog ("Dynamic Response Case"): a response-spectrum case (its name, whether it is
// analysed, the design spectrum from the response-spectrum file and its scale factor along each
// global axis) and the project-wide settings of the dynamic analysis (the number of mode shapes,
// the load case whose loads add mass, the modal combination and its damping).
//
// The case is written only into the scratch; the project-wide settings are written on OK, and only
// then, as project settings that mark the project changed (Cancel leaves the project as it was).
// Kept for the run of the program: the include choice, the three scale factors and the spectrum
// chosen last (resetRemembered for tests).
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CResponseCase;
class CUnitsEditCtrl;

class CResponseCaseDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3098,
        IDC_SPECTRUM = 926,
        IDC_X = 1108,
        IDC_X_LABEL = 1109,
        IDC_Y = 1124,
        IDC_Y_LABEL = 1125,
        IDC_Z = 1143,
        IDC_Z_LABEL = 1144,
        IDC_MODES = 143,
        IDC_MASS = 146,
        IDC_MASS_CASE = 142,
        IDC_MASS_DIRECTION = 137,
        IDC_MASS_LABEL1 = 138,
        IDC_MASS_LABEL2 = 139,
        IDC_CQC = 134,
        IDC_SRSS = 145,
        IDC_DAMPING = 135,
        IDC_DAMPING_LABEL = 136,
    };
    static const int smHelpContext[];

    CResponseCaseDialog(QWidget* parent, CResponseCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The mode-shape count the dialog offers when the project does not yet ask for mode shapes:
    // the model's maximum, and at most 2 (plane) or 3 (space) per node and 20.
    static int defaultModeShapes();
    static void resetRemembered();

private:
    void methodStep();
    void massStep();

    CResponseCase& m_case;
    ETDialog m_mode;
    QString m_name;
    int m_modeShapes = 0;
    CUnitsEditCtrl* m_factor[3] = {};
    CUnitsEditCtrl* m_modes = nullptr;
    CUnitsEditCtrl* m_damping = nullptr;
};
