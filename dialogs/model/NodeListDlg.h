#pragma once
// CNodeListDlg ("Select Nodes"): the user picks the nodes of a rigid diaphragm from a list of every
// node of the model. The chosen nodes are preselected; OK takes at least three nodes that lie in
// one plane normal to the diaphragm's axis (within the tolerance), else it says what is wrong and
// the dialog stays open.
//
//     CNodeListDlg dialog(diaphragm.normalDirection(), CRigidDiaphragm::ms_Tolerance);
//     dialog.SetNodes(nodes);           // before DoModal: the starting choice
//     if (dialog.DoModal() == IDOK)
//         dialog.GetNodes(nodes);       // the choice made; after Cancel still SetNodes' nodes
#include "QMTData/NodePtrArray.h"
#include "dialogs/framework/BVDialog.h"

class CNodeListCtrl;

class CNodeListDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3084, IDC_LIST = 1000 };
    static const int smHelpContext[];

    // normal: the plane's normal axis (ETCoordinate 0 X, 1 Y, 2 Z).
    CNodeListDlg(int normal, double tolerance, QWidget* parent = nullptr);

    // While the dialog runs the rows of the nodes are selected; before, they are the choice the
    // dialog starts with.
    void SetNodes(const CNodePtrArray& nodes);
    // While the dialog runs: the selected rows' nodes; afterwards the choice OK stored (or, after
    // Cancel, the one SetNodes gave).
    void GetNodes(CNodePtrArray& nodes) const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CNodeListCtrl* list() const { return m_list; }

private:
    bool isRunning() const;
    QString axisLetter() const;

    CNodeListCtrl* m_list;
    CNodePtrArray m_nodes;
    int m_normal;
    bool m_checkPlane = true;
    double m_tolerance;
    bool m_running = false;
};
