#pragma once
// TRotateDialog ("Rotate Model"): turns the whole model, or the selected objects, through an angle
// about an axis through a centre. The centre is a node or a typed point; the axis a global axis, a
// typed direction, or the direction from one node to another. A plane structure turns about Z
// only. OK does the work as one undo step "Rotate Model": every new node position is worked out
// first and then all are applied, so nodes that trade places (a symmetric frame turned 90 or 180
// degrees) never meet half way; the areas' points turn with them and their area loads choose their
// directions again. A refusal takes the whole step back, says why, and the dialog stays open. No
// node is selected afterwards. Angle, centre and axis are remembered while the program runs.
#include "dialogs/framework/BVDialog.h"

#include <array>

class CUnitsEditCtrl;

class TRotateDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3122,
        IDC_ENTIRE = 1001,
        IDC_SELECTED = 1002,
        IDC_ANGLE = 1003,
        IDC_NODE_RADIO = 1004,
        IDC_NODE_LIST = 1005,
        IDC_POINT_RADIO = 1006,
        IDC_X = 1007,
        IDC_Y = 1008,
        IDC_Z = 1009,
        IDC_AXIS_RADIO = 1010,
        IDC_AXIS_LIST = 1011,
        IDC_XA = 1012,
        IDC_YA = 1013,
        IDC_ZA = 1014,
        IDC_NODES_RADIO = 1015,
        IDC_NODE1 = 1016,
        IDC_NODE2 = 1017,
    };
    static const int smHelpContext[];
    // The angle (radians), centre (inches) and axis, kept while the program runs.
    static double mR, mX, mY, mZ, mXA, mYA, mZA;

    explicit TRotateDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void EvUseButton();
    void EvNewNode();
    void EvTypeCheck();
    void EvAxisComboChange();
    void EvNodeChange();

    using Matrix = std::array<std::array<double, 3>, 3>;
    // The rotation through angle (radians) about the unit axis.
    static Matrix rotation(double ax, double ay, double az, double angle);
    // Turns the selected objects (or the whole model) through angle about the unit axis through
    // centre, as one undo step "Rotate Model"; false, with the reason, when the controller refused
    // (then nothing has changed).
    static bool rotate(bool selectedOnly, const double centre[3], const double axis[3], double angle, QString& reason);

private:
    void fillNodeList(int id);

    CUnitsEditCtrl* m_angle = nullptr;
    CUnitsEditCtrl* m_centre[3] = {};
    CUnitsEditCtrl* m_axis[3] = {};
    bool m_nodeSelected = false;
    bool m_somethingSelected = false;
};
