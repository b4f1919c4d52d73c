#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include "QMTEngineering/fea/CholmodSolver.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/ElementKind.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/StiffnessAssembly.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Object = CAnalysisDiagnostic::Object;
using Model = CAnalysisModel;
using Reporter = CDiagnosticReporter;

bool finite3(const Eigen::Vector3d& v)
{
    return v.allFinite();
}

} // namespace

struct CLinearStaticAnalysis::Impl
{
    const Model& model;
    Options options;
    std::vector<std::unique_ptr<CElementKind>> kinds;
    std::vector<CFiniteElement*> elements;
    CDofMap dofs;
    CStiffnessAssembly assembly;
    CCholmodSolver solver;
    std::vector<int> elementsAtNode;
    Eigen::MatrixXd applied;    // nodal loads, 6 per node x cases
    Eigen::MatrixXd prescribed; // settlements, 6 per node x cases
    Eigen::MatrixXd rhs, solution;
    std::vector<char> caseValid;
    bool elementsMade = false, setUpDone = false, factored = false, solved = false;

    Impl(const Model& m, const Options& o) : model(m), options(o) {}

    // The displacements of the nodes of element e in case c of the last solution (global, 6 per
    // node): solved, prescribed where held, zero where the structure does not move.
    void elementDisplacements(const CFiniteElement& e, int c, Eigen::VectorXd& u) const
    {
        u.setZero(6 * e.nodeCount());
        for (int p = 0; p < e.nodeCount(); ++p)
            for (int dir = 0; dir < 6; ++dir) {
                const int n = e.node(p);
                switch (dofs.state(n, dir)) {
                case CDofMap::State::Constrained:
                    for (const CDofMap::Term& t : dofs.terms(n, dir))
                        u(6 * p + dir) += t.factor * displacement(t.node, t.dir, c);
                    break;
                default: u(6 * p + dir) = displacement(n, dir, c); break;
                }
            }
    }

    // The displacement of a direction that is not constrained in case c.
    double displacement(int n, int dir, int c) const
    {
        switch (dofs.state(n, dir)) {
        case CDofMap::State::Free: return solution(dofs.equation(n, dir), c);
        case CDofMap::State::Fixed: return prescribed(6 * n + dir, c);
        default: return 0.0;
        }
    }
};

CLinearStaticAnalysis::CLinearStaticAnalysis(const CAnalysisModel& model)
    : CLinearStaticAnalysis(model, Options())
{
}

CLinearStaticAnalysis::CLinearStaticAnalysis(const CAnalysisModel& model, const Options& options)
    : d(std::make_unique<Impl>(model, options))
{
}

CLinearStaticAnalysis::~CLinearStaticAnalysis() = default;

const CDofMap& CLinearStaticAnalysis::dofMap() const
{
    return d->dofs;
}

int CLinearStaticAnalysis::equationCount() const
{
    return d->dofs.equationCount();
}

std::int64_t CLinearStaticAnalysis::stiffnessNonZeros() const
{
    return d->assembly.matrix().nonZeros();
}

std::int64_t CLinearStaticAnalysis::factorNonZeros() const
{
    return d->solver.factorNonZeros();
}

double CLinearStaticAnalysis::factorFlops() const
{
    return d->solver.factorFlops();
}

void CLinearStaticAnalysis::releaseFactor()
{
    d->solver.release();
    d->assembly.release();
}

ETTaskError CLinearStaticAnalysis::run()
{
    ETTaskError e = setUp();
    if (e == TASK_SUCCESS)
        e = factor();
    if (e == TASK_SUCCESS)
        e = solve();
    if (e == TASK_SUCCESS || e == TASK_NANS_FOUND) {
        const ETTaskError r = recover();
        if (r != TASK_SUCCESS)
            e = r;
    }
    return e;
}

ETTaskError CLinearStaticAnalysis::setUp()
{
    Impl& m = *d;
    const Model& model = m.model;
    mDiagnostics.clear();
    m.elementsMade = m.setUpDone = m.factored = m.solved = false;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int nodes = int(model.nodes.size());
    const int cases = int(model.loadCases.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };

    // 1. The model's own data, and the elements of every kind.
    for (int n = 0; n < nodes; ++n) {
        const Model::Node& node = model.nodes[n];
        bool ok = finite3(node.position);
        for (double k : node.springSupport)
            ok = ok && std::isfinite(k);
        if (!ok)
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Node, n, 0, -1,
                    "Node " + model.nodeName(n) + " has coordinates or support stiffnesses that are not numbers.");
    }
    m.kinds.clear();
    for (const std::vector<CElementKind::Factory>* table : {&CElementKind::standardKinds(), &std::as_const(m.options.extraKinds)})
        for (const CElementKind::Factory& make : *table)
            m.kinds.push_back(make());
    for (const auto& kind : m.kinds)
        kind->setUp(model, rep);
    // Loads.
    for (int c = 0; c < cases; ++c) {
        const Model::LoadCase& lc = model.loadCases[c];
        const std::string prefix = "Load case " + lc.name + ": ";
        for (const Model::NodalLoad& l : lc.nodalLoads)
            if (!validNode(l.node) || !l.values.allFinite())
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::LoadCase, c, 0, c,
                        prefix + "a nodal load refers to a node that does not exist or is not a number.");
        for (const Model::Settlement& s : lc.settlements)
            if (!validNode(s.node) || Model::directionIndex(s.direction) < 0 || !std::isfinite(s.value))
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::LoadCase, c, 0, c,
                        prefix + "a settlement refers to a node or direction that does not exist or is not a number.");
        if (!finite3(lc.selfWeight))
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::LoadCase, c, 0, c, prefix + "the self weight is not a number.");
        for (const auto& kind : m.kinds)
            kind->checkLoads(model, c, rep);
    }
    if (rep.failed())
        return mStatus = rep.worst();
    m.elements.clear();
    for (const auto& kind : m.kinds)
        for (int i = 0; i < kind->elementCount(); ++i)
            m.elements.push_back(&kind->element(i));
    m.elementsMade = true;
    return assemble();
}

ETTaskError CLinearStaticAnalysis::assemble()
{
    Impl& m = *d;
    if (!m.elementsMade)
        return mStatus = TASK_PROGRAMMER_ERROR;
    const Model& model = m.model;
    m.setUpDone = m.factored = m.solved = false;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int nodes = int(model.nodes.size());
    const int cases = int(model.loadCases.size());
    const unsigned active = model.activeDirections & Model::kAllDirections;

    // 2. Directions the structure does not use, and the constraints of the kinds.
    m.dofs.reset(nodes);
    for (int n = 0; n < nodes; ++n)
        for (int dir = 0; dir < 6; ++dir)
            if (!(active & (1u << dir)))
                m.dofs.setState(n, dir, CDofMap::State::Inactive);
    for (const auto& kind : m.kinds)
        kind->constrain(model, m.dofs, rep);
    if (rep.failed())
        return mStatus = rep.worst();
    const bool constrained = m.dofs.hasConstraints();

    // 3. What is stiff at each node (a constrained direction's stiffness counts where it leads).
    // Penalty elements get their stiffness once the structure's is known.
    m.elementsAtNode.assign(size_t(nodes), 0);
    std::vector<double> diagonal(6 * size_t(nodes), 0.0);
    Eigen::MatrixXd k, t, kc;
    std::vector<int> carriers;
    double maxT = 0.0, maxR = 0.0;
    auto addDiagonal = [&](const CFiniteElement& e) {
        e.stiffness(k);
        if (constrained && m.dofs.carriers(e, carriers, t)) {
            for (int n : carriers)
                ++m.elementsAtNode[n];
            kc.noalias() = t.transpose() * k * t;
            for (size_t p = 0; p < carriers.size(); ++p)
                for (int dir = 0; dir < 6; ++dir)
                    diagonal[6 * size_t(carriers[p]) + dir] += std::abs(kc(6 * p + dir, 6 * p + dir));
            return;
        }
        for (int p = 0; p < e.nodeCount(); ++p) {
            ++m.elementsAtNode[e.node(p)];
            for (int dir = 0; dir < 6; ++dir)
                diagonal[6 * size_t(e.node(p)) + dir] += std::abs(k(6 * p + dir, 6 * p + dir));
        }
    };
    for (const CFiniteElement* e : m.elements)
        if (!e->isPenalty())
            addDiagonal(*e);
    if (constrained)
        for (const auto& [dof, terms] : m.dofs.constraints())
            for (const CDofMap::Term& term : terms)
                diagonal[6 * size_t(term.node) + term.dir]
                    += std::abs(model.nodes[dof / 6].springSupport[dof % 6]) * term.factor * term.factor;
    for (int n = 0; n < nodes; ++n)
        for (int dir = 0; dir < 6; ++dir) {
            const double v = diagonal[6 * size_t(n) + dir] + std::abs(model.nodes[n].springSupport[dir]);
            diagonal[6 * size_t(n) + dir] = v;
            (dir < 3 ? maxT : maxR) = std::max(dir < 3 ? maxT : maxR, v);
        }
    for (CFiniteElement* e : m.elements)
        if (e->isPenalty()) {
            e->setPenaltyScale(std::max(1.0, maxT), std::max(1.0, maxR));
            addDiagonal(*e);
        }

    // 4. The state of every direction.
    std::vector<unsigned> loadedMoments(size_t(nodes), 0);
    for (const Model::LoadCase& lc : model.loadCases)
        for (const Model::NodalLoad& l : lc.nodalLoads)
            for (int dir = 3; dir < 6; ++dir)
                if (l.values(dir) != 0.0)
                    loadedMoments[l.node] |= 1u << dir;
    for (int n = 0; n < nodes; ++n) {
        const Model::Node& node = model.nodes[n];
        bool disconnected = false;
        for (int dir = 0; dir < 6; ++dir) {
            const unsigned bit = 1u << dir;
            const CDofMap::State state = m.dofs.state(n, dir);
            if (state == CDofMap::State::Inactive || state == CDofMap::State::Constrained)
                continue;
            if (node.fixed & bit) {
                m.dofs.setState(n, dir, CDofMap::State::Fixed);
                continue;
            }
            const double top = dir < 3 ? maxT : maxR;
            if (diagonal[6 * size_t(n) + dir] > 1e-13 * top)
                continue; // free
            if (m.elementsAtNode[n] == 0) {
                disconnected = true;
            } else if (dir >= 3 && !(loadedMoments[n] & bit)) {
                m.dofs.setState(n, dir, CDofMap::State::Fixed);
            } else {
                rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, bit, -1,
                        "The structure is unstable at node " + model.nodeName(n) + " in direction "
                            + Model::directionName(dir) + ": nothing there is stiff in that direction.");
            }
        }
        if (disconnected)
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Node, n, 0, -1,
                    "Node " + model.nodeName(n) + " is not connected to any member or spring and is not fully supported.");
    }
    if (rep.failed())
        return mStatus = rep.worst();

    // 5. Equations and the stiffness matrix.
    m.dofs.number();
    m.assembly.buildPattern(m.dofs, m.elements);
    for (const CFiniteElement* e : m.elements) {
        if (e->isPenalty())
            continue;
        e->stiffness(k);
        m.assembly.add(*e, k);
    }
    for (int n = 0; n < nodes; ++n) {
        if (constrained && m.dofs.isConstrained(n)) {
            const Eigen::Map<const Eigen::Matrix<double, 6, 1>> support(model.nodes[n].springSupport.data());
            if (!support.isZero(0.0)) {
                k = support.asDiagonal();
                m.assembly.add(&n, 1, k);
            }
            continue;
        }
        for (int dir = 0; dir < 6; ++dir) {
            const int eq = m.dofs.equation(n, dir);
            if (eq >= 0 && model.nodes[n].springSupport[dir] != 0.0)
                m.assembly.addDiagonal(eq, model.nodes[n].springSupport[dir]);
        }
    }
    for (CFiniteElement* e : m.elements)
        if (e->isPenalty()) {
            e->setPenaltyScale(m.options.rigidFactor * std::max(1.0, maxT), m.options.rigidFactor * std::max(1.0, maxR));
            e->stiffness(k);
            m.assembly.add(*e, k);
        }

    // 6. Loads of every case: nodal loads, settlements, and the fixed-end forces of the loads
    // along the elements. What acts on a constrained direction acts on those it follows.
    const int neq = m.dofs.equationCount();
    for (Eigen::MatrixXd* a : {&m.rhs, &m.applied, &m.prescribed}) {
        a->resize(a == &m.rhs ? neq : 6 * nodes, cases);
        CHugePages::advise(a->data(), size_t(a->size()) * sizeof(double));
        a->setZero();
    }
    Eigen::VectorXd f;
    for (int c = 0; c < cases; ++c) {
        const Model::LoadCase& lc = model.loadCases[c];
        for (const Model::NodalLoad& l : lc.nodalLoads)
            for (int dir = 0; dir < 6; ++dir) {
                if (!(active & (1u << dir)) || l.values(dir) == 0.0)
                    continue;
                m.applied(6 * l.node + dir, c) += l.values(dir);
                const int eq = m.dofs.equation(l.node, dir);
                if (eq >= 0)
                    m.rhs(eq, c) += l.values(dir);
                else if (m.dofs.state(l.node, dir) == CDofMap::State::Constrained)
                    for (const CDofMap::Term& term : m.dofs.terms(l.node, dir))
                        if (const int me = m.dofs.equation(term.node, term.dir); me >= 0)
                            m.rhs(me, c) += term.factor * l.values(dir);
            }
        std::vector<int> settled;
        for (const Model::Settlement& s : lc.settlements) {
            const int dir = Model::directionIndex(s.direction);
            if (!(active & s.direction) || s.value == 0.0)
                continue;
            const CDofMap::State st = m.dofs.state(s.node, dir);
            const double spring = model.nodes[s.node].springSupport[dir];
            if ((st == CDofMap::State::Free && spring == 0.0) || st == CDofMap::State::Constrained) {
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::Node, s.node, s.direction, c,
                        "Load case " + lc.name + ": node " + model.nodeName(s.node) + " settles in direction "
                            + Model::directionName(dir) + ", where it has no support.");
                continue;
            }
            m.prescribed(6 * s.node + dir, c) += s.value;
            if (st == CDofMap::State::Free)
                m.rhs(m.dofs.equation(s.node, dir), c) += spring * s.value;
            else
                settled.push_back(s.node);
        }
        // Loads along the elements, as equivalent nodal loads.
        for (const auto& kind : m.kinds) {
            kind->prepareLoads(model, c, rep);
            for (int i = 0; i < kind->elementCount(); ++i) {
                if (!kind->fixedEndForces(model, i, c, f, rep))
                    continue;
                const CFiniteElement& e = kind->element(i);
                if (constrained && m.dofs.carriers(e, carriers, t)) {
                    const Eigen::VectorXd fc = t.transpose() * f;
                    for (size_t p = 0; p < carriers.size(); ++p)
                        for (int dir = 0; dir < 6; ++dir)
                            if (const int eq = m.dofs.equation(carriers[p], dir); eq >= 0)
                                m.rhs(eq, c) -= fc(6 * Eigen::Index(p) + dir);
                    continue;
                }
                for (int p = 0; p < e.nodeCount(); ++p)
                    for (int dir = 0; dir < 6; ++dir) {
                        const int eq = m.dofs.equation(e.node(p), dir);
                        if (eq >= 0)
                            m.rhs(eq, c) -= f(6 * p + dir);
                    }
            }
        }
        // Settled supports pull on the free directions of the elements around them.
        if (!settled.empty()) {
            std::vector<char> isSettled(size_t(nodes), 0);
            for (int n : settled)
                isSettled[n] = 1;
            for (const CFiniteElement* e : m.elements) {
                if (constrained && m.dofs.carriers(*e, carriers, t)) {
                    // Through the directions the element's constrained ones follow.
                    if (std::none_of(carriers.begin(), carriers.end(), [&](int n) { return isSettled[n] != 0; }))
                        continue;
                    Eigen::VectorXd uc = Eigen::VectorXd::Zero(6 * Eigen::Index(carriers.size()));
                    for (size_t p = 0; p < carriers.size(); ++p)
                        for (int dir = 0; dir < 6; ++dir)
                            if (m.dofs.state(carriers[p], dir) == CDofMap::State::Fixed)
                                uc(6 * Eigen::Index(p) + dir) = m.prescribed(6 * carriers[p] + dir, c);
                    e->stiffness(k);
                    const Eigen::VectorXd fc = t.transpose() * (k * (t * uc));
                    for (size_t p = 0; p < carriers.size(); ++p)
                        for (int dir = 0; dir < 6; ++dir)
                            if (const int eq = m.dofs.equation(carriers[p], dir); eq >= 0)
                                m.rhs(eq, c) -= fc(6 * Eigen::Index(p) + dir);
                    continue;
                }
                bool touches = false;
                for (int p = 0; p < e->nodeCount(); ++p)
                    touches = touches || isSettled[e->node(p)];
                if (!touches)
                    continue;
                Eigen::VectorXd u = Eigen::VectorXd::Zero(6 * e->nodeCount());
                for (int p = 0; p < e->nodeCount(); ++p)
                    for (int dir = 0; dir < 6; ++dir)
                        if (m.dofs.state(e->node(p), dir) == CDofMap::State::Fixed)
                            u(6 * p + dir) = m.prescribed(6 * e->node(p) + dir, c);
                e->stiffness(k);
                const Eigen::VectorXd fs = k * u;
                for (int p = 0; p < e->nodeCount(); ++p)
                    for (int dir = 0; dir < 6; ++dir) {
                        const int eq = m.dofs.equation(e->node(p), dir);
                        if (eq >= 0)
                            m.rhs(eq, c) -= fs(6 * p + dir);
                    }
            }
        }
    }
    if (rep.failed())
        return mStatus = rep.worst();
    m.setUpDone = true;
    return mStatus = TASK_SUCCESS;
}

bool CLinearStaticAnalysis::updateElementStates(int c)
{
    Impl& m = *d;
    if (!m.solved || c < 0 || c >= int(m.solution.cols()))
        return false;
    bool changed = false;
    Eigen::VectorXd u, r;
    Eigen::MatrixXd kt;
    for (CFiniteElement* e : m.elements) {
        if (!e->hasState())
            continue;
        const bool wasActive = e->isActive();
        m.elementDisplacements(*e, c, u);
        e->updateState(u, kt, r);
        changed = changed || e->isActive() != wasActive;
    }
    return changed;
}

void CLinearStaticAnalysis::commitElementStates()
{
    for (CFiniteElement* e : d->elements)
        if (e->hasState())
            e->commitState();
}

void CLinearStaticAnalysis::revertElementStates()
{
    for (CFiniteElement* e : d->elements)
        if (e->hasState())
            e->revertState();
}

ETTaskError CLinearStaticAnalysis::factor()
{
    Impl& m = *d;
    if (!m.setUpDone)
        return mStatus = TASK_PROGRAMMER_ERROR;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const Model& model = m.model;
    if (m.dofs.equationCount() == 0) {
        m.factored = true; // everything is held: nothing to factor
        return mStatus = TASK_SUCCESS;
    }
    auto at = [&](int eq) {
        const int n = m.dofs.equationNode(eq), dir = m.dofs.equationDirection(eq);
        return std::make_pair(n, dir);
    };
    switch (m.solver.factor(m.assembly.matrix(), m.dofs.nodeBlocks())) {
    case CCholmodSolver::Status::Ok:
        break;
    case CCholmodSolver::Status::NotPositive: {
        const auto [n, dir] = at(m.solver.failedColumn());
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, 1u << dir, -1,
                "The stiffness is not positive at node " + model.nodeName(n) + " in direction "
                    + Model::directionName(dir) + ": the structure is unstable there, or a negative stiffness makes it so.");
        return mStatus = rep.worst();
    }
    case CCholmodSolver::Status::OutOfMemory:
        rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                "There is not enough memory to factor the stiffness matrix.");
        return mStatus = rep.worst();
    case CCholmodSolver::Status::Failed:
        rep.add(TASK_EQUATION_SETUP_FAILED, Object::None, -1, 0, -1, "The stiffness matrix could not be factored.");
        return mStatus = rep.worst();
    }
    for (int eq : m.solver.weakPivots(m.assembly.matrix(), m.options.pivotTolerance)) {
        const auto [n, dir] = at(eq);
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, 1u << dir, -1,
                "The structure is unstable at node " + model.nodeName(n) + " in direction "
                    + Model::directionName(dir) + ".");
    }
    if (rep.failed())
        return mStatus = rep.worst();
    m.factored = true;
    return mStatus = TASK_SUCCESS;
}

ETTaskError CLinearStaticAnalysis::solve()
{
    Impl& m = *d;
    if (!m.factored)
        return mStatus = TASK_PROGRAMMER_ERROR;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int cases = int(m.rhs.cols());
    if (m.rhs.rows() == 0 || cases == 0) {
        m.solution.setZero(m.rhs.rows(), cases);
    } else if (!m.solver.solve(m.rhs, m.solution)) {
        rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                "There is not enough memory to solve the load cases.");
        return mStatus = rep.worst();
    }
    m.caseValid.assign(size_t(cases), 1);
    for (int c = 0; c < cases; ++c)
        if (!m.solution.col(c).allFinite()) {
            m.caseValid[c] = 0;
            rep.add(TASK_NANS_FOUND, Object::LoadCase, c, 0, c,
                    "Load case " + m.model.loadCases[c].name + ": the solution holds values that are not numbers.");
        }
    m.solved = true;
    return mStatus = rep.worst();
}

ETTaskError CLinearStaticAnalysis::recover()
{
    Impl& m = *d;
    if (!m.solved)
        return mStatus = TASK_PROGRAMMER_ERROR;
    const Model& model = m.model;
    const int nodes = int(model.nodes.size());
    const int cases = int(model.loadCases.size());

    CAnalysisResults::Layout layout;
    layout.nodes = nodes;
    for (const auto& kind : m.kinds)
        kind->layout(model, m.options, layout);
    mResults.setLayout(std::move(layout));

    Eigen::MatrixXd nodeForce = Eigen::MatrixXd::Zero(6 * nodes, cases);
    for (int c = 0; c < cases; ++c) {
        CAnalysisResults::Case& rc = mResults.addCase(model.loadCases[c].name);
        rc.valid = m.caseValid[c] != 0;
        for (int n = 0; n < nodes; ++n)
            for (int dir = 0; dir < 6; ++dir) {
                const size_t dof = 6 * size_t(n) + dir;
                switch (m.dofs.state(n, dir)) {
                case CDofMap::State::Free: rc.nodeDisplacement[dof] = m.solution(m.dofs.equation(n, dir), c); break;
                case CDofMap::State::Fixed: rc.nodeDisplacement[dof] = m.prescribed(Eigen::Index(dof), c); break;
                case CDofMap::State::Inactive: break;
                case CDofMap::State::Constrained: break;
                }
            }
        for (const auto& [dof, terms] : m.dofs.constraints())
            for (const CDofMap::Term& t : terms)
                rc.nodeDisplacement[dof] += t.factor * rc.nodeDisplacement[6 * size_t(t.node) + t.dir];
    }

    // Every kind's results, and the forces its elements take from the nodes.
    for (const auto& kind : m.kinds)
        kind->recover(model, mResults, nodeForce);
    // What the elements take from a constrained direction, less its loads and the push of its
    // spring support, the directions it follows supply.
    for (const auto& [dof, terms] : m.dofs.constraints()) {
        const double spring = model.nodes[dof / 6].springSupport[dof % 6];
        for (int c = 0; c < cases; ++c) {
            const double rest = nodeForce(Eigen::Index(dof), c) - m.applied(Eigen::Index(dof), c)
                + spring * mResults.resultCase(c).nodeDisplacement[dof];
            for (const CDofMap::Term& t : terms)
                nodeForce(6 * t.node + t.dir, c) += t.factor * rest;
        }
    }
    // Reactions: supports take what the elements and the nodal loads leave; spring supports
    // push back in proportion to their stretch.
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    for (int c = 0; c < cases; ++c) {
        CAnalysisResults::Case& rc = mResults.resultCase(c);
        for (int n = 0; n < nodes; ++n)
            for (int dir = 0; dir < 6; ++dir) {
                const size_t dof = 6 * size_t(n) + dir;
                const double spring = model.nodes[n].springSupport[dir];
                switch (m.dofs.state(n, dir)) {
                case CDofMap::State::Fixed:
                    rc.nodeReaction[dof] = nodeForce(Eigen::Index(dof), c) - m.applied(Eigen::Index(dof), c);
                    break;
                case CDofMap::State::Free:
                case CDofMap::State::Constrained:
                    if (spring != 0.0)
                        rc.nodeReaction[dof] = -spring * (rc.nodeDisplacement[dof] - m.prescribed(Eigen::Index(dof), c));
                    break;
                case CDofMap::State::Inactive:
                    break;
                }
            }
        if (rc.valid) {
            bool finite = true;
            for (const std::vector<double>* v : {&rc.nodeDisplacement, &rc.nodeReaction, &rc.memberEndForce,
                                                 &rc.memberDeformation, &rc.springForce})
                finite = finite && std::all_of(v->begin(), v->end(), [](double x) { return std::isfinite(x); });
            if (!finite) {
                rc.valid = false;
                rep.add(TASK_NANS_FOUND, Object::LoadCase, c, 0, c,
                        "Load case " + rc.name + ": the results hold values that are not numbers.");
            }
        }
    }
    if (rep.failed())
        return mStatus = rep.worst();
    bool allValid = std::all_of(m.caseValid.begin(), m.caseValid.end(), [](char v) { return v != 0; });
    return mStatus = allValid ? TASK_SUCCESS : TASK_NANS_FOUND;
}
