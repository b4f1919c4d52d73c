#pragma once
// TPlanarLoadDialog ("Create Plate Load"): a load on plate elements: a uniform pressure, a pressure
// at each node of the plate, a hydrostatic pressure from a fluid level and a density, a pressure
// varying linearly across the mesh between two coordinates along a global axis, a temperature
// change in the plane or a temperature gradient through the thickness. It serves new loads on the
// selected plates (mode 1), one plate load edited (2) and the selected plate loads edited with one
// template (3); it edits the template load its caller owns and never touches the model. On OK the
// template holds the case, the type with its values, and the copy flags of what it wrote.
//
// The values last entered are offered again for the rest of the run; the edit modes start from
// the load edited (resetRemembered for tests).
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CPlanarLoad;
class CUnitsEditCtrl;
class QComboBox;

class TPlanarLoadDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3074,
        IDC_CASE = 1001,
        IDC_UNIFORM = 1010, // the six type radios, in type order
        IDC_LINEAR = 1011,
        IDC_HYDROSTATIC = 1012,
        IDC_LINEAR_MESH = 1013,
        IDC_TEMP_CHANGE = 1014,
        IDC_TEMP_GRADIENT = 1015,
        IDC_AXIS_LABEL = 1020,
        IDC_AXIS_X = 1021,
        IDC_AXIS_Y = 1022,
        IDC_AXIS_Z = 1023,
        IDC_LEVEL_LABEL = 1024,
        IDC_LEVEL = 1025,
        IDC_DENSITY_LABEL = 1026,
        IDC_DENSITY = 1027,
        IDC_START_LABEL = 1030,
        IDC_END_LABEL = 1031,
        IDC_COORD_LABEL = 1032,
        IDC_PRESSURE_LABEL = 1033,
        IDC_START_COORD = 1034,
        IDC_END_COORD = 1035,
        IDC_START_PRESSURE = 1036,
        IDC_END_PRESSURE = 1037,
        IDC_NODE1_LABEL = 1040, // + 0 .. 3
        IDC_NODE1 = 1044,       // + 0 .. 3
        IDC_TEMP_LABEL = 1050,
        IDC_TEMP_CHANGE_VALUE = 1051,
        IDC_TEMP_GRADIENT_VALUE = 1052,
        IDC_PRESSURE_SIGN = 1053, // which way a positive pressure acts
        IDC_SELECTION = 1060,
        IDC_AREA = 1061,
    };
    static const int smHelpContext[];

    TPlanarLoadDialog(QWidget* parent, CPlanarLoad& load, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static void resetRemembered();

private:
    int checkedType() const;
    int checkedAxis() const;
    void layOut();
    bool fourthNodeCounts() const;
    void showNodePressures();
    bool updateHydrostatic();
    bool updateLinearMesh();

    CPlanarLoad& m_load;
    ETDialog m_mode;
    QComboBox* m_case = nullptr;
    CUnitsEditCtrl* m_node[4] = {};
    CUnitsEditCtrl* m_level = nullptr;
    CUnitsEditCtrl* m_density = nullptr;
    CUnitsEditCtrl* m_startCoord = nullptr;
    CUnitsEditCtrl* m_endCoord = nullptr;
    CUnitsEditCtrl* m_startPressure = nullptr;
    CUnitsEditCtrl* m_endPressure = nullptr;
    CUnitsEditCtrl* m_tempChange = nullptr;
    CUnitsEditCtrl* m_tempGradient = nullptr;
};
