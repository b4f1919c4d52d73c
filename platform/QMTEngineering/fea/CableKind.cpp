/*
 * Turns the cables' catenary states into nodal forces, mass and results. setUp must come first,
 * since the other methods index the list it builds in step with the model's cables. Forces and
 * mass use each element's own data, while recover solves the catenary again at each case's
 * displacements.
 */
#include "QMTEngineering/fea/CableKind.h"

#include "QMTEngineering/fea/DiagnosticReporter.h"

void CCableKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    const int nodes = int(model.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };
    mCables.assign(model.cables.size(), CCableElement());
    for (int i = 0; i < int(model.cables.size()); ++i) {
        const CAnalysisModel::Cable& c = model.cables[size_t(i)];
        std::string problem;
        if (!validNode(c.node1) || !validNode(c.node2) || c.node1 == c.node2)
            problem = "Cable " + model.cableName(i) + " does not join two nodes.";
        else
            mCables[size_t(i)].setUp(model, i, problem);
        // The text decides, not setUp's return value.
        if (!problem.empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, CAnalysisDiagnostic::Object::Cable, i, 0, -1, problem);
    }
}

bool CCableKind::fixedEndForces(const CAnalysisModel&, int i, int, Eigen::VectorXd& f, CDiagnosticReporter&) const
{
    mCables[size_t(i)].offsetForces(f);
    return true;
}

bool CCableKind::addLoadMass(const CAnalysisModel& model, int i, int, double factor, Eigen::MatrixXd& m,
                             CDiagnosticReporter&) const
{
    const CCableElement& e = mCables[size_t(i)];
    // Negated comparisons turn away a NaN weight or length too.
    if (!(e.weight() > 0.0) || !(e.length() > 0.0))
        return false;
    Eigen::VectorXd f = Eigen::VectorXd::Zero(12);
    // These are holding forces, so they point against the weight: weight 2 and length 10 give 10
    // at each node. The rotational entries stay zero.
    f.segment<3>(0) = f.segment<3>(6) = 0.5 * e.weight() * e.length() * e.up();
    lumpWeight(model, f, factor, m);
    return true;
}

void CCableKind::layout(const CAnalysisModel&, const CAnalysisOptions&, CAnalysisResults::Layout& layout)
{
    layout.cables = elementCount();
}

void CCableKind::recover(const CAnalysisModel&, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const
{
    Eigen::VectorXd u(12);
    for (int i = 0; i < elementCount(); ++i) {
        const CCableElement& e = mCables[size_t(i)];
        for (int c = 0; c < results.caseCount(); ++c) {
            CAnalysisResults::Case& rc = results.resultCase(c);
            for (int p = 0; p < 2; ++p)
                u.segment<6>(6 * p) =
                    Eigen::Map<const Eigen::Matrix<double, 6, 1>>(&rc.nodeDisplacement[6 * size_t(e.node(p))]);
            // The element's own state is only Newton's starting guess and stays unchanged.
            const CCableElement::State s = e.stateAt(u, e.state());
            double* force = &rc.cableForce[4 * size_t(i)];
            force[0] = e.tension(s, 0.0);
            force[1] = e.tension(s, e.length());
            force[2] = std::max(force[0], force[1]); // |T| is convex along the cable
            force[3] = s.valid && s.taut ? s.H : 0.0;
            rc.cableSag[size_t(i)] = e.sag(s);
            const int n = CResultLayout::kCableStations;
            // The product is a double before the division, so nothing truncates: with n = 5, k = 1
            // falls at a quarter of the unstressed length.
            for (int k = 0; k < n; ++k)
                rc.cableTension[size_t(n) * size_t(i) + size_t(k)] = e.tension(s, e.length() * k / (n - 1));
            if (s.valid && s.taut)
                for (int k = 0; k < 3; ++k) {
                    // f1 and f2 act on the nodes, hence the minus; a cable has no end moments, so
                    // only the three translations are touched.
                    nodeForce(6 * e.node(0) + k, c) -= s.f1(k);
                    nodeForce(6 * e.node(1) + k, c) -= s.f2(k);
                }
        }
    }
}
