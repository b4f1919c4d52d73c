/*
 * Builds one element per model spring, then turns solved displacements into spring results and
 * node forces for each load case. Results are stored by spring index, and node forces are added to
 * what the matrix already holds, because springs can share a node.
 */
#include "QMTEngineering/fea/SpringKind.h"

#include "QMTEngineering/fea/DiagnosticReporter.h"

void CSpringKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    const int nodes = int(model.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };
    // Every spring gets an element before any is checked, so a rejected one does not shift the
    // indices of those after it.
    mSprings.assign(model.springs.size(), CSpringElement());
    for (int i = 0; i < int(model.springs.size()); ++i) {
        const CAnalysisModel::Spring& s = model.springs[i];
        std::string problem;
        // A second node of -1 means the ground; otherwise it must be a valid node other than the
        // first.
        if (!validNode(s.node1) || (s.node2 != -1 && (!validNode(s.node2) || s.node2 == s.node1)))
            problem = "Spring " + model.springName(i) + " refers to a node that does not exist.";
        else
            mSprings[size_t(i)].setUp(model, i, problem);
        if (!problem.empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, CAnalysisDiagnostic::Object::Spring, i, 0, -1, problem);
    }
}

void CSpringKind::layout(const CAnalysisModel&, const CAnalysisOptions&, CAnalysisResults::Layout& layout)
{
    layout.springs = elementCount();
}

void CSpringKind::recover(const CAnalysisModel&, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const
{
    const int cases = results.caseCount();
    for (const CSpringElement& s : mSprings) {
        for (int c = 0; c < cases; ++c) {
            CAnalysisResults::Case& rc = results.resultCase(c);
            const double* u1 = &rc.nodeDisplacement[6 * size_t(s.node(0))];
            const double* u2 = s.nodeCount() == 2 ? &rc.nodeDisplacement[6 * size_t(s.node(1))] : nullptr;
            const double def = s.deformation(u1, u2);
            // Decided afresh from this case's deformation, since the element holds only one active
            // flag for all cases. With stiffness 200, a deformation of 0.01 gives a force of 2, or
            // 0 for a compression-only spring.
            const bool acts = s.actsAt(def); // a slack one-way spring carries nothing
            rc.springDeformation[s.spring()] = def;
            rc.springForce[s.spring()] = acts ? s.springStiffness() * def : 0.0;
            double f1[6], f2[6];
            s.nodeForces(acts ? def : 0.0, f1, u2 ? f2 : nullptr);
            for (int dir = 0; dir < 6; ++dir) {
                nodeForce(6 * s.node(0) + dir, c) += f1[dir];
                if (u2)
                    nodeForce(6 * s.node(1) + dir, c) += f2[dir];
            }
        }
    }
}
