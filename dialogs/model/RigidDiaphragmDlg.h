#pragma once
// CRigidDiaphragmDlg ("Rigid Diaphragm"): the name, plane and kind of a rigid diaphragm (simple:
// every node in the plane at a coordinate; advanced: nodes chosen in "Select Nodes"), with its
// mass and the mass's location in the plane. It edits a working copy and writes it into the given
// diaphragm only at an OK that passes every check (a name no other diaphragm has, at least three
// nodes, no node shared with another diaphragm, every entry readable and the mass not negative);
// the caller hands the diaphragm to the controller.
#include "QMTData/RigidDiaphragm.h"
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;

class CRigidDiaphragmDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3099,
        IDC_NAME = 1001,
        IDC_PLANE = 1002,
        IDC_SIMPLE = 1003,
        IDC_ADVANCED = 1004,
        IDC_SPECIFY = 1005,
        IDC_SMART = 1006,
        IDC_COORDINATE = 1007,
        IDC_SMART_LIST = 1008,
        IDC_CHOOSE = 1009,
        IDC_COUNT = 1010,
        IDC_MASS = 1011,
        IDC_X = 1012,
        IDC_Y = 1013,
        IDC_Z = 1014,
    };
    static const int smHelpContext[];

    CRigidDiaphragmDlg(CRigidDiaphragm& diaphragm, QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKindChanged();
    void OnPlaneChanged();
    void OnChooseNodes();

    const CRigidDiaphragm& working() const { return m_work; }

private:
    CUnitsEditCtrl* location(int axis) const { return m_location[axis]; }
    // Puts the coordinate along the normal of the first selected node of the model into the
    // coordinate box and the location box of that axis; nothing when no node is selected.
    void takeSelectedNodeCoordinate();
    bool isAdvanced() const;

    CRigidDiaphragm& m_given;
    CRigidDiaphragm m_work;
    CUnitsEditCtrl* m_coordinate;
    CUnitsEditCtrl* m_mass;
    CUnitsEditCtrl* m_location[3];
};
