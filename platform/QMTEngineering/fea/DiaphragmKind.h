#pragma once
// Rigid diaphragms: a kind without elements of its own whose nodes follow one master node of the
// diaphragm in its plane. For a diaphragm normal to axis a, with b and c the axes of its plane
// (in cyclic order), a node at offset r from the master moves as
//     u_b = u_b(master) - r_c theta_a(master),  u_c = u_c(master) + r_b theta_a(master),
//     theta_a = theta_a(master),
// and keeps its own motion out of the plane. The constrained directions have no equations of
// their own (constraint elimination, not stiff springs), so a floor tied this way adds no
// ill-conditioning however stiff it is.
//
// The master is the first node held by a support in the plane, else the first node. Another node
// may be held in the plane only when the master is held in every direction of the plane (the
// floor then cannot move at all). A diaphragm of fewer than two nodes, a node outside the plane
// of the diaphragm's first node, a node in two diaphragms and a second node supported in the
// plane are reported with RIGIDDIAPHRAGM_FAILED, naming the diaphragm and the node. The result of
// a diaphragm is its motion: the displacement of its master.
#include "QMTEngineering/fea/ElementKind.h"

#include <vector>

class CDiaphragmKind : public CElementKind
{
public:
    // The master of a diaphragm of the model (-1 when it has no nodes).
    static int master(const CAnalysisModel& model, int diaphragm);

    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override;
    int elementCount() const override { return 0; }
    CFiniteElement& element(int i) override;
    void constrain(const CAnalysisModel& model, CDofMap& dofs, CDiagnosticReporter& rep) const override;
    void layout(const CAnalysisModel& model, const CAnalysisOptions& options,
                CAnalysisResults::Layout& layout) override;
    void recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override;
};
