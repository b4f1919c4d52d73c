#pragma once
// TAreaLoad ("Create New Area Load"): a pressure over an area that the analysis turns into member
// or plate loads: uniform (with its own pressure inside corridors), varying linearly along a global
// axis in the area's plane, or an ASCE 7 wind pressure from the case's wind criteria and the
// project's design criteria, summarised in the hint box. It serves new loads (mode 1), one load
// edited (2) and the selected loads edited with one template (3); it edits the load its caller owns
// and writes it only on OK. A new wind load proposes whether the area's normal points out of the
// building from where the area lies in the model; an edited one shows the answer it holds.
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CAreaLoad;
class CServiceCase;
class CUnitsEditCtrl;
class QComboBox;

class TAreaLoad : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3002,
        IDC_CASE = 594,
        IDC_CASE_TEXT = 595,
        IDC_AREA_TEXT = 154,
        IDC_UNIFORM = 1058,
        IDC_LINEAR = 580,
        IDC_WIND = 1094,
        IDC_DIRECTION = 285,
        IDC_AXIS_TEXT = 957,
        IDC_AXIS = 500,
        IDC_UNIFORM_TEXT = 964,
        IDC_UNIFORM_PRESSURE = 1057,
        IDC_CORRIDOR_TEXT = 959,
        IDC_CORRIDOR_PRESSURE = 215,
        IDC_COORDINATE_HEAD = 958,
        IDC_PRESSURE_HEAD = 961,
        IDC_START_TEXT = 962,
        IDC_START_COORDINATE = 951,
        IDC_START_PRESSURE = 953,
        IDC_END_TEXT = 960,
        IDC_END_COORDINATE = 323,
        IDC_END_PRESSURE = 325,
        IDC_MEMBERS = 613,
        IDC_PLATES = 748,
        IDC_PROJECTED = 775,
        IDC_SURFACE_TEXT = 965,
        IDC_SURFACE = 1095,
        IDC_OUTWARD_TEXT = 716,
        IDC_YES = 1092,
        IDC_NO = 1091,
        IDC_HINT = 152,
    };
    static const int smHelpContext[];

    // multiple: more than one area (mode 1) or area load (modes 2, 3) is concerned.
    TAreaLoad(QWidget* parent, CAreaLoad& load, ETDialog mode, bool multiple);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Shows, hides and enables the controls for the choices made and rewrites the hint.
    void UpdateControls();

    // Whether the area's normal seems to point out of the building: from the middle of the model
    // towards the area's centroid.
    static bool outwardGuess(const CAreaLoad& load);

private:
    CServiceCase* chosenCase() const;
    void OnCaseChanged();
    void backToUniform(const QString& why);
    void setHint();

    CAreaLoad& m_load;
    ETDialog m_mode;
    bool m_multiple;
    QComboBox* m_case = nullptr;
    QComboBox* m_direction = nullptr;
    QComboBox* m_axis = nullptr;
    QComboBox* m_surface = nullptr;
    CUnitsEditCtrl* m_uniform = nullptr;
    CUnitsEditCtrl* m_corridor = nullptr;
    CUnitsEditCtrl* m_startCoordinate = nullptr;
    CUnitsEditCtrl* m_startPressure = nullptr;
    CUnitsEditCtrl* m_endCoordinate = nullptr;
    CUnitsEditCtrl* m_endPressure = nullptr;
};
