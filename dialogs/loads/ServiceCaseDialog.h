#pragma once
// CServiceCaseDialog ("Service Case"): the name, load source, live-load pattern, analysis and
// building-code options, the structure's self weight and the ASCE 7 wind criteria of a service
// case; "Advanced Settings" opens the wind dialog (CWindDialogEx) on the case's wind design. Only
// the scratch case is written, with the copy flags of what changed.
//
// Kept for the run of the program: the include-in-analysis choice and the load source of the case
// last opened or created, so that a new case starts with them (resetRemembered for tests).
#include "QMTData/LoadTypes.h"
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CServiceCase;
class CUnitsEditCtrl;

class CServiceCaseDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3101,
        IDC_SOURCE = 919,
        IDC_PATTERN_LABEL = 30007,
        IDC_PATTERN = 30009,
        IDC_BUILDING_CODE = 514,
        IDC_SW_NONE = 694,
        IDC_SW_VERTICAL = 967,
        IDC_SW_FACTORED = 1078,
        IDC_SW_X = 869,
        IDC_SW_X_LABEL = 870,
        IDC_SW_Y = 871,
        IDC_SW_Y_LABEL = 872,
        IDC_SW_Z = 873,
        IDC_SW_Z_LABEL = 874,
        IDC_EXPOSURE = 336,
        IDC_EXPOSURE_LABEL = 337,
        IDC_ENCLOSURE = 320,
        IDC_ENCLOSURE_LABEL = 321,
        IDC_WIDTH = 1088,
        IDC_WIDTH_LABEL = 1089,
        IDC_SIDE = 575,
        IDC_SIDE_LABEL = 576,
        IDC_INTERNAL = 547,
        IDC_INTERNAL_LABEL = 548,
        IDC_ROOF = 831,
        IDC_ROOF_LABEL = 833,
        IDC_ADVANCED = 120,
    };
    static const int smHelpContext[];

    CServiceCaseDialog(QWidget* parent, CServiceCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static void resetRemembered();

private:
    void sourceChanged();
    void selfWeightRadio(int id);
    void selfWeightStep();
    void windGroupStep();
    void showFactors();

    CServiceCase& m_case;
    ETDialog m_mode;
    ETLoadSource m_openedSource;
    QString m_name;
    int m_selfWeightType = 0;
    double m_factor[3] = {0, 0, 0};
    CUnitsEditCtrl* m_factorEdit[3] = {};
    CUnitsEditCtrl* m_width = nullptr;
    CUnitsEditCtrl* m_side = nullptr;
};
