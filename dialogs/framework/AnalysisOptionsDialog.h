#pragma once
// "Advanced Analysis Options": whether the analysis computes dynamic mode shapes and how many, the
// mass source and combination method of response-spectrum cases, the nonlinear tolerances and the
// moving-load stepping points. The main program builds it with the project's values and reads
// them back after OK; the response settings (CResponseCase) the dialog hands to the controller
// itself, as a change of the project's settings. Nothing is written until every entry is checked,
// so a refused entry or Cancel leaves everything as it was.
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CAnalysisOptionsDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3001,
        IDC_MODES = 1001,
        IDC_MODE_COUNT = 1002,
        IDC_MODE_COUNT_LABEL = 1003,
        IDC_SPIN_UP = 1004,
        IDC_SPIN_DOWN = 1005,
        IDC_MASS = 1006,
        IDC_MASS_CASE = 1007,
        IDC_DIRECTION = 1008,
        IDC_DIRECTION_LABEL = 1009,
        IDC_DIRECTION_TAIL = 1010,
        IDC_CQC = 1011,
        IDC_SRSS = 1012,
        IDC_DAMPING = 1013,
        IDC_DAMPING_LABEL = 1014,
        IDC_FORCE_TOLERANCE = 1015,
        IDC_FORCE_TOLERANCE_LABEL = 1016,
        IDC_DISPLACEMENT_TOLERANCE = 1017,
        IDC_DISPLACEMENT_TOLERANCE_LABEL = 1018,
        IDC_STEPPING = 1019,
        IDC_STEPPING_LABEL = 1020,
    };
    static const int smHelpContext[];

    // result: not used (the member starts false); nonlinearModal: with nonlinear elements in the
    // model, whether mode shapes may be computed (the nonlinear behaviour is then neglected).
    CAnalysisOptionsDialog(QWidget* parent, bool result, bool wantModeShapes, int modeShapeCount, double forceTolerance,
                           double displacementTolerance, int steppingPoints, bool nonlinearModal);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnModalAnalysisCheck();
    void OnResponseTypeCheck();
    void OnUseMassCaseCheck();
    // The spin control: +1 (up) or -1 (down) on the count shown; beeps outside 1 to the maximum.
    void OnVScroll(int step);

    // Read back after OK.
    bool m_result = false;
    bool m_wantModeShapes;
    int m_modeShapeCount;
    double m_forceTolerance;
    double m_displacementTolerance;
    double m_steppingPoints;

private:
    bool m_nonlinearModal;
    int m_maxModeShapes = 0;
    bool m_haveStaticCases = false;
    QCheckBox* m_modes = nullptr;
    QCheckBox* m_mass = nullptr;
    QComboBox* m_massCase = nullptr;
    QComboBox* m_direction = nullptr;
    QRadioButton* m_cqc = nullptr;
    QRadioButton* m_srss = nullptr;
    CUnitsEditCtrl* m_count = nullptr;
    CUnitsEditCtrl* m_damping = nullptr;
    CUnitsEditCtrl* m_forceTol = nullptr;
    CUnitsEditCtrl* m_displacementTol = nullptr;
    CUnitsEditCtrl* m_stepping = nullptr;
};
