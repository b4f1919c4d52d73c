/*
 * Turns the model's rigid diaphragms into constraints on the directions of their nodes, and reads
 * their motion back from the solved displacements. setUp reports diaphragms that cannot be tied,
 * constrain writes the ties, layout sizes the results and recover fills them. No master is stored:
 * each step that needs one works it out again from the model alone, so the steps agree only as
 * long as the node lists, supports and active directions stay the same between them.
 */
#include "QMTEngineering/fea/DiaphragmKind.h"

#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/DofMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Model = CAnalysisModel;
using Object = CAnalysisDiagnostic::Object;

// The directions of a diaphragm's plane that the structure uses, as bits.
unsigned planeDirections(const Model& model, const Model::Diaphragm& d)
{
    // For a normal along axis 2, b is 0 and c is 1, so the bits are 0, 1 and 5: two translations
    // in the plane and the turn about the normal. Directions the model does not use drop out, so
    // the result may be 0.
    const int a = d.normal, b = (a + 1) % 3, c = (a + 2) % 3;
    return ((1u << b) | (1u << c) | (1u << (3 + a))) & model.activeDirections;
}

std::string who(const Model& model, int i)
{
    return "Rigid diaphragm " + model.diaphragmName(i);
}

} // namespace

int CDiaphragmKind::master(const CAnalysisModel& model, int diaphragm)
{
    const Model::Diaphragm& d = model.diaphragms[size_t(diaphragm)];
    if (d.nodes.empty())
        return -1;
    // A support counts only if it holds a direction of the plane: a node held along the normal
    // alone is not preferred as master.
    const unsigned plane = planeDirections(model, d);
    for (int n : d.nodes)
        if (n >= 0 && n < int(model.nodes.size()) && (model.nodes[size_t(n)].fixed & plane))
            return n;
    return d.nodes.front();
}

void CDiaphragmKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    const int nodes = int(model.nodes.size());
    std::vector<int> owner(size_t(nodes), -1);
    for (int i = 0; i < int(model.diaphragms.size()); ++i) {
        const Model::Diaphragm& d = model.diaphragms[size_t(i)];
        // The tolerance test is negated so that a NaN is rejected as well as a negative value.
        if (d.normal < 0 || d.normal > 2 || !(d.tolerance >= 0.0)) {
            rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::None, i, 0, -1, who(model, i) + " has no plane.");
            continue;
        }
        if (d.nodes.size() < 2) {
            rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::None, i, 0, -1,
                    who(model, i) + " ties fewer than two nodes: it cannot be built.");
            continue;
        }
        // Every index is checked before the first one is used to read a position or a support
        // below.
        bool valid = true;
        for (int n : d.nodes)
            valid = valid && n >= 0 && n < nodes;
        if (!valid) {
            rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::None, i, 0, -1,
                    who(model, i) + " refers to a node that does not exist.");
            continue;
        }
        const double plane = model.nodes[size_t(d.nodes.front())].position(d.normal);
        for (int n : d.nodes) {
            if (std::abs(model.nodes[size_t(n)].position(d.normal) - plane) > d.tolerance)
                rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::Node, n, 0, -1,
                        who(model, i) + ": node " + model.nodeName(n) + " does not lie in the diaphragm's plane.");
            // A node listed twice in the same diaphragm passes, since its owner is then i itself.
            // The owner is overwritten each time, so a third diaphragm sharing the node is
            // reported against the second.
            if (owner[size_t(n)] >= 0 && owner[size_t(n)] != i)
                rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::Node, n, 0, -1,
                        "Node " + model.nodeName(n) + " belongs to rigid diaphragms "
                            + model.diaphragmName(owner[size_t(n)]) + " and " + model.diaphragmName(i)
                            + ": a node may belong to one rigid diaphragm only.");
            owner[size_t(n)] = i;
        }
        const unsigned planeDirs = planeDirections(model, d);
        const int m = master(model, i);
        // This also holds when planeDirs is 0, where there is nothing to tie and so no conflict
        // between supports.
        if ((model.nodes[size_t(m)].fixed & planeDirs) == planeDirs)
            continue; // held fast in the plane: supports of the other nodes change nothing
        for (int n : d.nodes)
            if (n != m && (model.nodes[size_t(n)].fixed & planeDirs))
                rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::Node, n, 0, -1,
                        who(model, i) + ": nodes " + model.nodeName(m) + " and " + model.nodeName(n)
                            + " are both supported in the diaphragm's plane; support the diaphragm at one node, or "
                              "hold that node in every direction of the plane.");
    }
}

CFiniteElement& CDiaphragmKind::element(int)
{
    throw std::out_of_range("a rigid diaphragm has no elements");
}

void CDiaphragmKind::constrain(const CAnalysisModel& model, CDofMap& dofs, CDiagnosticReporter& rep) const
{
    for (int i = 0; i < int(model.diaphragms.size()); ++i) {
        const Model::Diaphragm& d = model.diaphragms[size_t(i)];
        const unsigned plane = planeDirections(model, d);
        const int m = master(model, i);
        if (plane == 0 || m < 0)
            continue;
        const int a = d.normal, b = (a + 1) % 3, c = (a + 2) % 3, ra = 3 + a;
        const bool turns = plane & (1u << ra);
        const Eigen::Vector3d origin = model.nodes[size_t(m)].position;
        for (int n : d.nodes) {
            if (n == m)
                continue;
            const Eigen::Vector3d r = model.nodes[size_t(n)].position - origin;
            // Ties one direction of n to the same direction of the master, plus turn times the
            // master's rotation about the normal. A direction that is not active needs no tie and
            // counts as done; a zero lever arm adds no term.
            auto follow = [&](int dir, double turn) {
                if (!(plane & (1u << dir)))
                    return true;
                std::vector<CDofMap::Term> terms{{m, dir, 1.0}};
                if (turns && turn != 0.0 && dir != ra)
                    terms.push_back({m, ra, turn});
                return dofs.constrain(n, dir, std::move(terms));
            };
            // With normal 2 and a node at offset (3, 4, 0), direction 0 follows the master's with
            // -4 times its turn, and direction 1 with +3 times. The first refusal ends the chain,
            // so a node is reported once, and ties made before it stay in place.
            if (!(follow(b, -r(c)) && follow(c, r(b)) && follow(ra, 0.0)))
                rep.add(TASK_RIGIDDIAPHRAGM_FAILED, Object::Node, n, 0, -1,
                        who(model, i) + ": node " + model.nodeName(n)
                            + " cannot follow the diaphragm, because another constraint already ties it.");
        }
    }
}

void CDiaphragmKind::layout(const CAnalysisModel& model, const CAnalysisOptions&, CAnalysisResults::Layout& layout)
{
    // Diaphragms without nodes are counted too, so that a diaphragm's index in the model is also
    // its index in the results.
    layout.diaphragms = int(model.diaphragms.size());
}

void CDiaphragmKind::recover(const CAnalysisModel& model, CAnalysisResults& results, Eigen::MatrixXd&) const
{
    // A diaphragm takes no force of its own: what its nodes carry in the plane reaches the master
    // through the constraints. Its motion is the master's.
    for (int i = 0; i < int(model.diaphragms.size()); ++i) {
        const int m = master(model, i);
        if (m < 0)
            continue;
        for (int c = 0; c < results.caseCount(); ++c) {
            CAnalysisResults::Case& rc = results.resultCase(c);
            std::copy_n(&rc.nodeDisplacement[6 * size_t(m)], 6, &rc.diaphragmMotion[6 * size_t(i)]);
        }
    }
}
