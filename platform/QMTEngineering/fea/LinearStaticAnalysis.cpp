#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include "QMTEngineering/fea/CholmodSolver.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/DiaphragmKind.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/ElementKind.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SolverThreads.h"
#include "QMTEngineering/fea/StiffnessAssembly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Load matrices of at least this many values are cleared on several threads.
constexpr double kThreadedClearing = 1e6;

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

    // Elements with a state, the load factor the solutions are scaled by (load steps), and what
    // the present factor was formed from: its equations (a factor of the same equations is formed
    // again without a new ordering) and the elements' states.
    std::vector<CFiniteElement*> stateful;
    bool changing = false;                  // some element changes with its displacements
    std::vector<Eigen::VectorXd> resisting; // of each element with a state, at its last update
    bool forcesInState = false;             // some element's state holds a force (geometric stiffness)
    double loadFactor = 1.0;
    std::vector<int> equations, equationsOfFactor;
    std::vector<char> factoredStates;
    int iterations = 0, factorizations = 0;
    int onlyCase = -1; // the case whose loads assemble() forms, -1 for all
    // Of every kind, each element's mass from the loads of the mass cases (formMass).
    std::vector<std::vector<double>> loadMass;

    Impl(const Model& m, const Options& o) : model(m), options(o) {}

    // The states of the elements as the factor sees them: acting or not, and whether any force.
    std::vector<char> stateSignature() const
    {
        std::vector<char> out;
        out.reserve(stateful.size() + 1);
        for (const CFiniteElement* e : stateful)
            out.push_back(e->isActive() ? 1 : 0);
        out.push_back(forcesInState ? 1 : 0);
        return out;
    }

    // What an update of the elements' states changed.
    struct Change
    {
        bool activity = false;     // an element went slack or acts again
        double force = 0.0;        // change of the elements' forces, as a fraction of them
        std::vector<int> switched; // the elements (in stateful) that went slack or act again
    };
    // Moves every element with a state to the state of case c of the present solution.
    Change updateStates(int c)
    {
        Change ch;
        Eigen::VectorXd u, r;
        Eigen::MatrixXd kt;
        double changed = 0.0, total = 0.0;
        for (const auto& kind : kinds)
            kind->setStateCase(c, loadFactor);
        resisting.resize(stateful.size());
        for (size_t i = 0; i < stateful.size(); ++i) {
            CFiniteElement* e = stateful[i];
            const bool wasActive = e->isActive();
            elementDisplacements(*e, c, u);
            e->updateState(u, kt, r);
            if (e->isActive() != wasActive) {
                ch.activity = true;
                ch.switched.push_back(int(i));
            }
            if (resisting[i].size() == r.size())
                changed += (r - resisting[i]).squaredNorm();
            else
                changed += r.squaredNorm();
            total += r.squaredNorm();
            resisting[i] = r;
        }
        ch.force = total > 0.0 ? std::sqrt(changed / total) : 0.0;
        forcesInState = changing;
        return ch;
    }
    void revertStatesOf()
    {
        for (CFiniteElement* e : stateful)
            e->revertState();
        resisting.assign(stateful.size(), Eigen::VectorXd());
        forcesInState = changing;
    }
    // The displacements of the free directions in case c of the solution, by 6 node + direction
    // (zero elsewhere): independent of how the equations are numbered, which a state may change
    // (a rotation that only a slack member was stiff in is held).
    void freeDisplacements(int c, Eigen::Ref<Eigen::VectorXd> out) const
    {
        out.setZero();
        for (int eq = 0; eq < dofs.equationCount(); ++eq)
            out(6 * dofs.equationNode(eq) + dofs.equationDirection(eq)) = solution(eq, c);
    }
    void setFreeDisplacements(int c, const Eigen::Ref<const Eigen::VectorXd>& in)
    {
        if (solution.rows() != dofs.equationCount() || solution.cols() != rhs.cols())
            solution.setZero(dofs.equationCount(), rhs.cols());
        for (int eq = 0; eq < dofs.equationCount(); ++eq)
            solution(eq, c) = in(6 * dofs.equationNode(eq) + dofs.equationDirection(eq));
    }
    // Every element with a state back to its first one: acting, without force.
    void resetStates()
    {
        Eigen::VectorXd u, r;
        Eigen::MatrixXd kt;
        for (const auto& kind : kinds)
            kind->setStateCase(-1, 0.0);
        for (CFiniteElement* e : stateful) {
            u.setZero(6 * e->nodeCount());
            e->updateState(u, kt, r);
            e->commitState();
        }
        resisting.assign(stateful.size(), Eigen::VectorXd());
        forcesInState = false;
    }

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
                default:
                    u(6 * p + dir) = displacement(n, dir, c);
                    break;
                }
            }
    }

    // The displacements of the stateful elements whose steps are limited (empty for the others)
    // in case c of the solution; and, given those before a step, the step shortened so that no
    // node of theirs moves further than their limit.
    void limitedDisplacements(int c, std::vector<Eigen::VectorXd>& out) const
    {
        out.resize(stateful.size());
        for (size_t i = 0; i < stateful.size(); ++i)
            if (std::isfinite(stateful[i]->stepLimit()))
                elementDisplacements(*stateful[i], c, out[i]);
    }
    // A step nearly as long as the last one and against it (the iteration swinging to and fro
    // about the solution) goes half as far; lastStep holds the step taken (empty at first).
    void limitStep(int c, const Eigen::VectorXd& before, const std::vector<Eigen::VectorXd>& at,
                   Eigen::VectorXd& lastStep)
    {
        double scale = 1.0;
        bool limited = false;
        Eigen::VectorXd u;
        for (size_t i = 0; i < stateful.size(); ++i) {
            const double limit = stateful[i]->stepLimit();
            if (!std::isfinite(limit) || at[i].size() == 0)
                continue;
            limited = true;
            elementDisplacements(*stateful[i], c, u);
            for (int p = 0; p < stateful[i]->nodeCount(); ++p) {
                const double moved = (u.segment<3>(6 * p) - at[i].segment<3>(6 * p)).norm();
                if (moved > limit)
                    scale = std::min(scale, limit / moved);
            }
        }
        if (!limited)
            return;
        Eigen::VectorXd step = solution.col(c) - before;
        if (lastStep.size() == step.size() && step.dot(lastStep) < 0.0 && step.norm() > 0.5 * lastStep.norm())
            scale *= 0.5;
        if (scale < 1.0) {
            step *= scale;
            solution.col(c) = before + step;
        }
        lastStep = std::move(step);
    }

    // The displacement of a direction that is not constrained in case c.
    double displacement(int n, int dir, int c) const
    {
        switch (dofs.state(n, dir)) {
        case CDofMap::State::Free:
            return solution(dofs.equation(n, dir), c);
        case CDofMap::State::Fixed:
            return loadFactor * prescribed(6 * n + dir, c);
        default:
            return 0.0;
        }
    }
};

CLinearStaticAnalysis::CLinearStaticAnalysis(const CAnalysisModel& model) : CLinearStaticAnalysis(model, Options())
{
}

CLinearStaticAnalysis::CLinearStaticAnalysis(const CAnalysisModel& model, const Options& options)
    : d(std::make_unique<Impl>(model, options))
{
    d->solver.setProgress(options.factorProgress);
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

double CLinearStaticAnalysis::orderingSeconds() const
{
    return d->solver.analysisSeconds();
}

void CLinearStaticAnalysis::releaseFactor()
{
    d->equationsOfFactor.clear();
    d->solver.release();
    d->assembly.release();
}

ETTaskError CLinearStaticAnalysis::run()
{
    ETTaskError e = setUp();
    if (e == TASK_SUCCESS)
        e = factor();
    if (e == TASK_SUCCESS)
        e = solveToConvergence();
    if (taskErrorLeavesResults(e)) {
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
    for (const std::vector<CElementKind::Factory>* table :
         {&CElementKind::standardKinds(), &std::as_const(m.options.extraKinds)})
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
    m.stateful.clear();
    for (CFiniteElement* e : m.elements)
        if (e->hasState())
            m.stateful.push_back(e);
    m.changing = std::any_of(m.stateful.begin(), m.stateful.end(),
                             [](const CFiniteElement* e) { return e->changesWithDisplacement(); });
    m.resetStates();
    m.equationsOfFactor.clear();
    m.elementsMade = true;
    return assemble();
}

// What the phases of assemble() share: the reporter, the directions in use, how the passes over
// the elements are shared among threads, and what is stiff at each node.
struct CLinearStaticAnalysis::AssemblyPass
{
    AssemblyPass(Impl& analysis, std::vector<CAnalysisDiagnostic>& diagnostics)
        : m(analysis), model(analysis.model), rep(diagnostics, analysis.options.maxDiagnostics)
    {
    }

    Impl& m;
    const Model& model;
    Reporter rep;
    int nodes = 0;
    int cases = 0;
    unsigned active = 0;
    bool constrained = false;
    // The work of the elements' stiffness, as each kind reckons it, and the threads that the
    // passes over the elements take: each thread the nodes of one range.
    double elementWork = 0.0;
    int elementThreads = 1;
    // The stiffness on the diagonal, 6 per node, and its largest translational and rotational one.
    std::vector<double> diagonal;
    double maxT = 0.0, maxR = 0.0;

    // The nodes of thread range s.
    std::pair<int, int> rangeOf(int s) const
    {
        return {int(std::int64_t(nodes) * s / elementThreads), int(std::int64_t(nodes) * (s + 1) / elementThreads)};
    }
    // The nodes the element's stiffness lands on (through = those its constrained directions
    // follow, with te); false when none is in [first, last).
    bool reaches(const CFiniteElement& e, int first, int last, std::vector<int>& on, Eigen::MatrixXd& te,
                 bool& through) const
    {
        through = constrained && m.dofs.carriers(e, on, te);
        if (!through) {
            on.resize(size_t(e.nodeCount()));
            for (int p = 0; p < e.nodeCount(); ++p)
                on[size_t(p)] = e.node(p);
        }
        return std::any_of(on.begin(), on.end(), [&](int n) { return n >= first && n < last; });
    }
    // Adds the element's diagonal stiffness to its nodes in [first, last), and counts it there.
    void addDiagonal(const CFiniteElement& e, int first, int last, Eigen::MatrixXd& ke, Eigen::MatrixXd& te,
                     Eigen::MatrixXd& kce, std::vector<int>& on)
    {
        bool through = false;
        if (!reaches(e, first, last, on, te, through))
            return;
        e.stiffness(ke);
        if (through)
            kce.noalias() = te.transpose() * ke * te;
        const Eigen::MatrixXd& kn = through ? kce : ke;
        for (size_t p = 0; p < on.size(); ++p) {
            const int n = on[p];
            if (n < first || n >= last)
                continue;
            ++m.elementsAtNode[n];
            for (int dir = 0; dir < 6; ++dir)
                diagonal[6 * size_t(n) + dir] += std::abs(kn(6 * p + dir, 6 * p + dir));
        }
    }
};

ETTaskError CLinearStaticAnalysis::assemble()
{
    Impl& m = *d;
    if (!m.elementsMade)
        return mStatus = TASK_PROGRAMMER_ERROR;
    m.setUpDone = m.factored = m.solved = false;
    AssemblyPass a(m, mDiagnostics);
    a.nodes = int(a.model.nodes.size());
    a.cases = int(a.model.loadCases.size());
    a.active = a.model.activeDirections & Model::kAllDirections;

    constrainDirections(a);
    if (a.rep.failed())
        return mStatus = a.rep.worst();
    sumNodalStiffness(a);
    settleDirectionStates(a);
    if (a.rep.failed())
        return mStatus = a.rep.worst();
    assembleStiffness(a);
    formLoads(a);
    if (a.rep.failed())
        return mStatus = a.rep.worst();
    m.setUpDone = true;
    return mStatus = TASK_SUCCESS;
}

void CLinearStaticAnalysis::constrainDirections(AssemblyPass& a)
{
    Impl& m = a.m;
    m.dofs.reset(a.nodes);
    for (int n = 0; n < a.nodes; ++n)
        for (int dir = 0; dir < 6; ++dir)
            if (!(a.active & (1u << dir)))
                m.dofs.setState(n, dir, CDofMap::State::Inactive);
    for (const auto& kind : m.kinds)
        kind->constrain(a.model, m.dofs, a.rep);
    a.constrained = m.dofs.hasConstraints();
}

void CLinearStaticAnalysis::sumNodalStiffness(AssemblyPass& a)
{
    Impl& m = a.m;
    const Model& model = a.model;
    const int nodes = a.nodes;
    m.elementsAtNode.assign(size_t(nodes), 0);
    a.diagonal.assign(6 * size_t(nodes), 0.0);
    Eigen::MatrixXd k, t, kc;
    std::vector<int> carriers;
    // Large structures take these passes over the elements on several threads, each thread the
    // nodes of one range: it forms the stiffness of the elements that reach its nodes (those
    // across two ranges twice) and adds only to its nodes, so every sum comes in element order.
    a.elementWork = 0.0;
    for (const auto& kind : m.kinds)
        a.elementWork += kind->stiffnessWork() * double(kind->elementCount());
    a.elementThreads =
        a.elementWork >= CSolverThreads::threadedWork() ? std::min(CSolverThreads::forTasks(), std::max(nodes, 1)) : 1;
    const int allNodes = std::numeric_limits<int>::max();
    if (a.elementThreads <= 1) {
        for (const CFiniteElement* e : m.elements)
            if (!e->isPenalty())
                a.addDiagonal(*e, 0, allNodes, k, t, kc, carriers);
    } else {
        CSolverThreads::eachItem(a.elementThreads, a.elementThreads, [&](std::int64_t s, int) {
            const auto [first, last] = a.rangeOf(int(s));
            Eigen::MatrixXd ke, te, kce;
            std::vector<int> on;
            for (const CFiniteElement* e : m.elements)
                if (!e->isPenalty())
                    a.addDiagonal(*e, first, last, ke, te, kce, on);
        });
    }
    std::vector<double>& diagonal = a.diagonal;
    if (a.constrained)
        for (const auto& [dof, terms] : m.dofs.constraints())
            for (const CDofMap::Term& term : terms)
                diagonal[6 * size_t(term.node) + term.dir] +=
                    std::abs(model.nodes[dof / 6].springSupport[dof % 6]) * term.factor * term.factor;
    for (int n = 0; n < nodes; ++n)
        for (int dir = 0; dir < 6; ++dir) {
            const double v = diagonal[6 * size_t(n) + dir] + std::abs(model.nodes[n].springSupport[dir]);
            diagonal[6 * size_t(n) + dir] = v;
            (dir < 3 ? a.maxT : a.maxR) = std::max(dir < 3 ? a.maxT : a.maxR, v);
        }
    // Penalty elements get their stiffness once the structure's is known.
    for (CFiniteElement* e : m.elements)
        if (e->isPenalty()) {
            e->setPenaltyScale(std::max(1.0, a.maxT), std::max(1.0, a.maxR));
            a.addDiagonal(*e, 0, allNodes, k, t, kc, carriers);
        }
}

void CLinearStaticAnalysis::settleDirectionStates(AssemblyPass& a)
{
    Impl& m = a.m;
    const Model& model = a.model;
    std::vector<unsigned> loadedMoments(size_t(a.nodes), 0);
    for (const Model::LoadCase& lc : model.loadCases)
        for (const Model::NodalLoad& l : lc.nodalLoads)
            for (int dir = 3; dir < 6; ++dir)
                if (l.values(dir) != 0.0)
                    loadedMoments[l.node] |= 1u << dir;
    for (int n = 0; n < a.nodes; ++n) {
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
            const double top = dir < 3 ? a.maxT : a.maxR;
            if (a.diagonal[6 * size_t(n) + dir] > 1e-13 * top)
                continue; // free
            if (m.elementsAtNode[n] == 0) {
                disconnected = true;
            } else if (dir >= 3 && !(loadedMoments[n] & bit)) {
                m.dofs.setState(n, dir, CDofMap::State::Fixed);
            } else {
                a.rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, bit, -1,
                          "The structure is unstable at node " + model.nodeName(n) + " in direction "
                              + Model::directionName(dir) + ": nothing there is stiff in that direction.");
            }
        }
        if (disconnected)
            a.rep.add(TASK_EQUATION_SETUP_FAILED, Object::Node, n, 0, -1,
                      "Node " + model.nodeName(n)
                          + " is not connected to any member or spring and is not fully supported.");
    }
}

void CLinearStaticAnalysis::assembleStiffness(AssemblyPass& a)
{
    Impl& m = a.m;
    const Model& model = a.model;
    m.dofs.number();
    m.equations.resize(size_t(m.dofs.equationCount()));
    for (int eq = 0; eq < m.dofs.equationCount(); ++eq)
        m.equations[size_t(eq)] = 6 * m.dofs.equationNode(eq) + m.dofs.equationDirection(eq);
    m.assembly.buildPattern(m.dofs, m.elements, a.elementThreads);
    Eigen::MatrixXd k;
    if (a.elementThreads <= 1) {
        for (const CFiniteElement* e : m.elements) {
            if (e->isPenalty())
                continue;
            e->stiffness(k);
            m.assembly.add(*e, k);
        }
    } else {
        CSolverThreads::eachItem(a.elementThreads, a.elementThreads, [&](std::int64_t s, int) {
            const auto [first, last] = a.rangeOf(int(s));
            Eigen::MatrixXd ke, te;
            std::vector<int> on;
            bool through = false;
            for (const CFiniteElement* e : m.elements) {
                if (e->isPenalty() || !a.reaches(*e, first, last, on, te, through))
                    continue;
                e->stiffness(ke);
                m.assembly.add(*e, ke, first, last);
            }
        });
    }
    // Spring supports.
    for (int n = 0; n < a.nodes; ++n) {
        if (a.constrained && m.dofs.isConstrained(n)) {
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
            e->setPenaltyScale(m.options.rigidFactor * std::max(1.0, a.maxT),
                               m.options.rigidFactor * std::max(1.0, a.maxR));
            e->stiffness(k);
            m.assembly.add(*e, k);
        }
}

void CLinearStaticAnalysis::formLoads(AssemblyPass& a)
{
    // While one case iterates, only its loads are formed (the nodal loads and settlements of the
    // others, which no state changes, stay as they are).
    Impl& m = a.m;
    const int neq = m.dofs.equationCount();
    const int cases = a.cases;
    const int only = m.onlyCase;
    // Large load matrices are cleared on several threads (fresh memory).
    const int threads = double(m.dofs.equationCount()) * cases >= kThreadedClearing ? CSolverThreads::forTasks() : 1;
    for (Eigen::MatrixXd* matrix : {&m.rhs, &m.applied, &m.prescribed}) {
        if (only >= 0 && matrix != &m.rhs && matrix->cols() == cases) {
            matrix->col(only).setZero();
            continue;
        }
        matrix->resize(matrix == &m.rhs ? neq : 6 * a.nodes, cases);
        CHugePages::advise(matrix->data(), size_t(matrix->size()) * sizeof(double));
        CSolverThreads::zero(matrix->data(), size_t(matrix->size()), threads);
    }
    // Kinds that can prepare the loads of all cases at once (on several threads) do so first.
    std::vector<char> prepared(m.kinds.size(), 0);
    if (only < 0)
        for (size_t i = 0; i < m.kinds.size(); ++i)
            prepared[i] = m.kinds[i]->prepareAllLoads(a.model);
    // Each case's loads go to its own columns, so cases may be formed side by side, each in the
    // same order as alone; the problems of each case are reported after those of the cases
    // before it. Kinds that prepare their loads case by case keep the loads of the case in hand,
    // so they allow it only when they have no elements.
    std::mutex preparing;
    bool sideBySide = only < 0 && cases > 1;
    for (size_t ki = 0; ki < m.kinds.size(); ++ki)
        sideBySide = sideBySide && (prepared[ki] || m.kinds[ki]->elementCount() == 0);
    const int caseThreads = sideBySide && 0.5 * a.elementWork * cases >= CSolverThreads::threadedWork()
        ? std::min(CSolverThreads::forTasks(), cases)
        : 1;
    if (caseThreads <= 1) {
        for (int c = 0; c < cases; ++c)
            if (only < 0 || c == only)
                formCaseLoads(a, c, prepared, preparing, a.rep);
        return;
    }
    std::vector<std::vector<CAnalysisDiagnostic>> found(static_cast<size_t>(cases));
    std::vector<ETTaskError> outcome(size_t(cases), TASK_SUCCESS);
    CSolverThreads::eachItem(caseThreads, cases, [&](std::int64_t c, int) {
        Reporter caseRep{found[size_t(c)], m.options.maxDiagnostics};
        formCaseLoads(a, int(c), prepared, preparing, caseRep);
        outcome[size_t(c)] = caseRep.worst();
    });
    for (int c = 0; c < cases; ++c) {
        for (CAnalysisDiagnostic& diagnostic : found[size_t(c)])
            a.rep.add(diagnostic.code, diagnostic.object, diagnostic.index, diagnostic.direction, diagnostic.loadCase,
                      std::move(diagnostic.text));
        if (found[size_t(c)].empty() && outcome[size_t(c)] != TASK_SUCCESS)
            a.rep.add(outcome[size_t(c)], Object::LoadCase, c, 0, c, std::string()); // no room to list
    }
}

void CLinearStaticAnalysis::formCaseLoads(const AssemblyPass& a, int c, const std::vector<char>& prepared,
                                          std::mutex& preparing, Reporter& rep)
{
    std::vector<int> settled;
    addNodalLoads(a, c);
    addSettlements(a, c, settled, rep);
    addElementLoads(a, c, prepared, preparing, rep);
    if (!settled.empty())
        addSettlementForces(a, c, settled);
}

void CLinearStaticAnalysis::addNodalLoads(const AssemblyPass& a, int c)
{
    Impl& m = a.m;
    for (const Model::NodalLoad& l : a.model.loadCases[c].nodalLoads)
        for (int dir = 0; dir < 6; ++dir) {
            if (!(a.active & (1u << dir)) || l.values(dir) == 0.0)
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
}

void CLinearStaticAnalysis::addSettlements(const AssemblyPass& a, int c, std::vector<int>& settled, Reporter& rep)
{
    Impl& m = a.m;
    const Model& model = a.model;
    const Model::LoadCase& lc = model.loadCases[c];
    for (const Model::Settlement& s : lc.settlements) {
        const int dir = Model::directionIndex(s.direction);
        if (!(a.active & s.direction) || s.value == 0.0)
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
}

void CLinearStaticAnalysis::addElementLoads(const AssemblyPass& a, int c, const std::vector<char>& prepared,
                                            std::mutex& preparing, Reporter& rep)
{
    Impl& m = a.m;
    Eigen::VectorXd f;
    Eigen::MatrixXd t;
    std::vector<int> carriers;
    for (size_t ki = 0; ki < m.kinds.size(); ++ki) {
        CElementKind* kind = m.kinds[ki].get();
        if (!prepared[ki]) {
            const std::lock_guard<std::mutex> hold(preparing);
            kind->prepareLoads(a.model, c, rep);
        }
        for (int i = 0; i < kind->elementCount(); ++i) {
            if (!kind->fixedEndForces(a.model, i, c, f, rep))
                continue;
            const CFiniteElement& e = kind->element(i);
            if (a.constrained && m.dofs.carriers(e, carriers, t)) {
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
}

void CLinearStaticAnalysis::addSettlementForces(const AssemblyPass& a, int c, const std::vector<int>& settled)
{
    Impl& m = a.m;
    Eigen::MatrixXd k, t;
    std::vector<int> carriers;
    std::vector<char> isSettled(size_t(a.nodes), 0);
    for (int n : settled)
        isSettled[n] = 1;
    for (const CFiniteElement* e : m.elements) {
        if (a.constrained && m.dofs.carriers(*e, carriers, t)) {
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

bool CLinearStaticAnalysis::updateElementStates(int c)
{
    Impl& m = *d;
    if (!m.solved || c < 0 || c >= int(m.solution.cols()))
        return false;
    return m.updateStates(c).activity;
}

void CLinearStaticAnalysis::commitElementStates()
{
    for (CFiniteElement* e : d->elements)
        if (e->hasState())
            e->commitState();
}

void CLinearStaticAnalysis::revertElementStates()
{
    d->revertStatesOf();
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
    // The elements' states change the values of the stiffness, not its pattern: a factor of the
    // same equations keeps its ordering.
    const bool sameEquations = m.equations == m.equationsOfFactor;
    m.equationsOfFactor = m.equations;
    m.factoredStates = m.stateSignature();
    ++m.factorizations;
    const CCholmodSolver::Status status = sameEquations ? m.solver.refactor(m.assembly.matrix(), m.dofs.nodeBlocks())
                                                        : m.solver.factor(m.assembly.matrix(), m.dofs.nodeBlocks());
    if (status != CCholmodSolver::Status::Ok)
        m.equationsOfFactor.clear(); // no factor to correct with, nor to form again in its order
    switch (status) {
    case CCholmodSolver::Status::Ok:
        break;
    case CCholmodSolver::Status::NotPositive: {
        const auto [n, dir] = at(m.solver.failedColumn());
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, 1u << dir, -1,
                "The stiffness is not positive at node " + model.nodeName(n) + " in direction "
                    + Model::directionName(dir)
                    + ": the structure is unstable there, or a negative stiffness makes it so.");
        return mStatus = rep.worst();
    }
    case CCholmodSolver::Status::OutOfMemory:
        rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                "There is not enough memory to factor the stiffness matrix.");
        return mStatus = rep.worst();
    case CCholmodSolver::Status::Failed:
        rep.add(TASK_EQUATION_SETUP_FAILED, Object::None, -1, 0, -1, "The stiffness matrix could not be factored.");
        return mStatus = rep.worst();
    case CCholmodSolver::Status::Stopped:
        return mStatus = TASK_TIME_ABORT;
    }
    for (int eq : m.solver.weakPivots(m.assembly.matrix(), m.options.pivotTolerance)) {
        const auto [n, dir] = at(eq);
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, 1u << dir, -1,
                "The structure is unstable at node " + model.nodeName(n) + " in direction " + Model::directionName(dir)
                    + ".");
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
    return mStatus = solveCases(-1);
}

ETTaskError CLinearStaticAnalysis::solveToConvergence()
{
    Impl& m = *d;
    if (!m.factored)
        return mStatus = TASK_PROGRAMMER_ERROR;
    if (m.stateful.empty())
        return mStatus = solveCases(-1);
    return mStatus = solveStates();
}

int CLinearStaticAnalysis::iterations() const
{
    return d->iterations;
}

int CLinearStaticAnalysis::factorizations() const
{
    return d->factorizations;
}

ETTaskError CLinearStaticAnalysis::solveCases(int only)
{
    Impl& m = *d;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int cases = int(m.rhs.cols());
    if (only >= 0) {
        // One case; the others keep what they had.
        if (m.solution.rows() != m.rhs.rows() || m.solution.cols() != cases)
            m.solution.setZero(m.rhs.rows(), cases);
        Eigen::MatrixXd x;
        if (m.rhs.rows() > 0 && !m.solver.solve(m.rhs.col(only), x)) {
            rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                    "There is not enough memory to solve the load cases.");
            return rep.worst();
        }
        if (m.rhs.rows() > 0)
            m.solution.col(only) = m.loadFactor * x.col(0);
        m.solved = true;
        return TASK_SUCCESS;
    }
    if (m.rhs.rows() == 0 || cases == 0) {
        m.solution.setZero(m.rhs.rows(), cases);
    } else if (!m.solver.solve(m.rhs, m.solution)) {
        rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                "There is not enough memory to solve the load cases.");
        return rep.worst();
    }
    if (m.loadFactor != 1.0)
        m.solution *= m.loadFactor;
    m.caseValid.assign(size_t(cases), 1);
    for (int c = 0; c < cases; ++c)
        if (!m.solution.col(c).allFinite()) {
            m.caseValid[c] = 0;
            rep.add(TASK_NANS_FOUND, Object::LoadCase, c, 0, c,
                    "Load case " + m.model.loadCases[c].name + ": the solution holds values that are not numbers.");
        }
    m.solved = true;
    return rep.worst();
}

ETTaskError CLinearStaticAnalysis::formAndFactor()
{
    Impl& m = *d;
    // Activity alone tells the states apart only while no element holds a force.
    if (m.factored && !m.forcesInState && m.stateSignature() == m.factoredStates)
        return TASK_SUCCESS; // the factor already holds these states
    if (const ETTaskError e = assemble(); e != TASK_SUCCESS)
        return e;
    return factor();
}

ETTaskError CLinearStaticAnalysis::advance(int c, bool activityChanged, double& lastCorrection)
{
    Impl& m = *d;
    struct OnlyCase
    {
        Impl& m;
        OnlyCase(Impl& impl, int c) : m(impl) { m.onlyCase = c; }
        ~OnlyCase() { m.onlyCase = -1; }
    } only(m, c);
    if (activityChanged || m.equationsOfFactor.empty()) {
        lastCorrection = -1.0;
        const ETTaskError e = formAndFactor();
        return e == TASK_SUCCESS ? solveCases(c) : e;
    }
    // A correction with the present factor: u += K0^-1 (f - K u), K and f of the present states.
    if (const ETTaskError e = assemble(); e != TASK_SUCCESS)
        return e;
    if (m.equations == m.equationsOfFactor && m.solution.rows() == m.dofs.equationCount() && m.rhs.rows() > 0) {
        const Eigen::VectorXd u = m.solution.col(c);
        const Eigen::VectorXd residual =
            m.loadFactor * m.rhs.col(c) - m.assembly.matrix().selfadjointView<Eigen::Upper>() * u;
        Eigen::MatrixXd du;
        if (m.solver.solve(residual, du)) {
            const double correction = du.norm() / std::max(u.norm(), std::numeric_limits<double>::min());
            // Taken while the corrections shrink fast enough to reach the tolerance within a few
            // more (they shrink by about the same ratio each time); else the present states get
            // a factor of their own.
            bool take = lastCorrection < 0.0;
            if (!take && correction < 0.5 * lastCorrection) {
                const double ratio = correction / lastCorrection;
                const double tolerance = std::max(m.options.displacementTolerance, 1e-15);
                take = correction <= tolerance || std::log(tolerance / correction) / std::log(ratio) <= 4.0;
            }
            if (take) {
                m.solution.col(c) = u + du.col(0);
                lastCorrection = correction;
                m.solved = true;
                return TASK_SUCCESS;
            }
        }
    }
    lastCorrection = -1.0;
    const ETTaskError e = factor();
    return e == TASK_SUCCESS ? solveCases(c) : e;
}

// Each case on its own: the elements start acting and without force; from the solution in those
// states every element takes the state of its displacements, and the case is solved again in the
// new states until nothing changes beyond the tolerances. A load step that does not converge
// within the iteration limit, or whose stiffness is not positive, is tried again in two halves
// (the elements starting from the states of the last converged step, or from the last trial
// states of a step that ran out of solutions). The first solution of every case is one block,
// in the elements' first states.
ETTaskError CLinearStaticAnalysis::solveStates()
{
    Impl& m = *d;
    const Model& model = m.model;
    const int cases = int(model.loadCases.size());
    bool geometric = false, steps = true;
    for (const CFiniteElement* el : m.stateful) {
        geometric = geometric || el->changesWithDisplacement();
        steps = steps && el->stepsWithLoad();
    }
    const int maxHalvings = steps ? m.options.maxHalvings : 0;
    const int limit = std::max(1,
                               geometric ? std::max(m.options.iterationLimit, m.options.geometricIterationLimit)
                                         : m.options.iterationLimit);
    m.iterations = 0;
    m.loadFactor = 1.0;
    m.resetStates();
    ETTaskError e = formAndFactor();
    if (e == TASK_SUCCESS)
        e = solveCases(-1);
    if (e != TASK_SUCCESS && e != TASK_NANS_FOUND)
        return e;
    const int nodeDofs = 6 * int(model.nodes.size());
    Eigen::MatrixXd first(nodeDofs, cases), final = Eigen::MatrixXd::Zero(nodeDofs, cases);
    for (int c = 0; c < cases; ++c)
        m.freeDisplacements(c, first.col(c));
    std::vector<char> valid = m.caseValid;
    ETTaskError worst = TASK_SUCCESS;
    bool halvedAny = false;
    std::vector<Eigen::VectorXd> limited;

    auto names = [&](const std::vector<int>& which) {
        std::string text;
        const int shown = std::min<int>(int(which.size()), 5);
        for (int i = 0; i < shown; ++i)
            text += (i ? ", " : "") + m.stateful[size_t(which[size_t(i)])]->name(model);
        if (int(which.size()) > shown)
            text += " and " + std::to_string(which.size() - size_t(shown)) + " more";
        return text;
    };
    auto slack = [&]() {
        std::vector<int> out;
        for (size_t i = 0; i < m.stateful.size(); ++i)
            if (!m.stateful[i]->isActive())
                out.push_back(int(i));
        return out;
    };

    for (int c = 0; c < cases; ++c) {
        if (!valid[size_t(c)])
            continue; // not numbers, reported
        const std::string who = "Load case " + model.loadCases[size_t(c)].name + ": ";
        m.resetStates();
        m.loadFactor = 1.0;
        m.setFreeDisplacements(c, first.col(c));
        Eigen::VectorXd previous;
        double done = 0.0, step = 1.0;
        int halvings = 0;
        bool fresh = true; // the solution holds the case at the step's load in the kept states
        bool revert = true;
        ETTaskError caseError = TASK_SUCCESS;
        while (done < 1.0 && caseError == TASK_SUCCESS) {
            const double target = std::min(1.0, done + step);
            const size_t diagnosticsBefore = mDiagnostics.size();
            ETTaskError stepError = TASK_SUCCESS;
            std::vector<int> changing;
            bool converged = false;
            if (!fresh) {
                // After a stiffness that was not positive the step starts again from the states
                // of the last converged step; after one that ran out of solutions, from where
                // it ended.
                if (revert)
                    m.revertStatesOf();
                m.loadFactor = target;
                m.onlyCase = c;
                stepError = formAndFactor();
                m.onlyCase = -1;
                if (stepError == TASK_SUCCESS)
                    stepError = solveCases(c);
                ++m.iterations;
            }
            fresh = false;
            previous.resize(0);
            Eigen::VectorXd lastStep;
            double correction = -1.0; // of the last step with the present factor, -1 after a new one
            for (int it = 0; stepError == TASK_SUCCESS && it < limit; ++it) {
                const Impl::Change ch = m.updateStates(c);
                const Eigen::VectorXd u = m.solution.col(c);
                double moved = std::numeric_limits<double>::infinity();
                if (previous.size() == u.size())
                    moved = (u - previous).norm() / std::max(u.norm(), std::numeric_limits<double>::min());
                previous = u;
                changing = ch.switched;
                if (!ch.activity
                    && (!geometric
                        || (moved <= m.options.displacementTolerance && ch.force <= m.options.forceTolerance))) {
                    converged = true;
                    break;
                }
                const Eigen::VectorXd before = m.solution.col(c);
                m.limitedDisplacements(c, limited);
                stepError = advance(c, ch.activity, correction);
                ++m.iterations;
                if (stepError == TASK_SUCCESS)
                    m.limitStep(c, before, limited, lastStep);
                if (stepError == TASK_SUCCESS && !m.solution.col(c).allFinite())
                    stepError = TASK_NANS_FOUND;
            }
            if (converged) {
                for (CFiniteElement* el : m.stateful)
                    el->commitState();
                done = target;
                // Problems met on the way to a converged step are not the run's.
                mDiagnostics.resize(std::min(mDiagnostics.size(), diagnosticsBefore));
                continue;
            }
            if (halvings < maxHalvings
                && (stepError == TASK_SUCCESS || stepError == TASK_NONPOSITIVE_DEFINITE_STIFFNESS)) {
                mDiagnostics.resize(std::min(mDiagnostics.size(), diagnosticsBefore));
                revert = stepError != TASK_SUCCESS;
                step /= 2.0;
                ++halvings;
                halvedAny = true;
                continue;
            }
            // The case fails: say why, naming what the iteration saw last.
            Reporter rep{mDiagnostics, m.options.maxDiagnostics};
            const std::string share =
                target < 1.0 ? " (at " + std::to_string(int(std::lround(100.0 * target))) + " % of its load)" : "";
            if (stepError == TASK_NONPOSITIVE_DEFINITE_STIFFNESS) {
                const std::vector<int> gone = slack();
                if (!gone.empty())
                    rep.add(stepError, Object::LoadCase, c, 0, c,
                            who + "the structure is unstable once one-way elements go slack" + share + ": "
                                + names(gone) + ".");
                else
                    rep.add(stepError, Object::LoadCase, c, 0, c,
                            who + "the structure buckles under the axial forces of this case" + share
                                + ": its stiffness is not positive.");
                caseError = stepError;
            } else if (stepError == TASK_NANS_FOUND) {
                rep.add(stepError, Object::LoadCase, c, 0, c, who + "the solution holds values that are not numbers.");
                caseError = stepError;
            } else if (stepError != TASK_SUCCESS) {
                caseError = stepError;
            } else {
                rep.add(TASK_CONVERGENCE_FAILED, Object::LoadCase, c, 0, c,
                        who + "the iteration did not converge within " + std::to_string(limit) + " solutions" + share
                            + (changing.empty() ? std::string(".") : "; still changing: " + names(changing) + "."));
                caseError = TASK_CONVERGENCE_FAILED;
            }
        }
        if (caseError != TASK_SUCCESS) {
            valid[size_t(c)] = 0;
            if (worst == TASK_SUCCESS)
                worst = caseError;
            continue;
        }
        m.freeDisplacements(c, final.col(c));
    }
    m.loadFactor = 1.0;
    m.solution.setZero(m.dofs.equationCount(), cases);
    for (int c = 0; c < cases; ++c)
        m.setFreeDisplacements(c, final.col(c));
    m.caseValid = std::move(valid);
    m.solved = true;
    if (worst != TASK_SUCCESS)
        return worst;
    if (std::any_of(m.caseValid.begin(), m.caseValid.end(), [](char v) { return v == 0; }))
        return TASK_NANS_FOUND;
    if (halvedAny) {
        Reporter rep{mDiagnostics, m.options.maxDiagnostics};
        rep.add(TASK_INTERVAL_HALVING_WAS_REQUIRED, Object::None, -1, 0, -1,
                "The load had to be applied in smaller steps for the iteration to converge.");
        return TASK_INTERVAL_HALVING_WAS_REQUIRED;
    }
    return TASK_SUCCESS;
}

ETTaskError CLinearStaticAnalysis::recover()
{
    Impl& m = *d;
    if (!m.solved)
        return mStatus = TASK_PROGRAMMER_ERROR;
    std::vector<std::string> names;
    for (const Model::LoadCase& lc : m.model.loadCases)
        names.push_back(lc.name);
    return mStatus = recoverInto(m.solution, names, {}, m.caseValid, true, mResults);
}

ETTaskError CLinearStaticAnalysis::recoverSets(const Eigen::MatrixXd& u, const std::vector<std::string>& names,
                                               const std::vector<std::pair<int, double>>& loads, CAnalysisResults& out,
                                               const Eigen::MatrixXd* held)
{
    Impl& m = *d;
    if (!m.setUpDone || u.rows() != m.dofs.equationCount() || size_t(u.cols()) != names.size()
        || (!loads.empty() && loads.size() != names.size())
        || (held && (held->rows() != 6 * Eigen::Index(m.model.userNodeCount()) || held->cols() != u.cols())))
        return TASK_PROGRAMMER_ERROR;
    std::vector<std::pair<int, double>> terms = loads;
    if (terms.empty())
        terms.assign(names.size(), {-1, 0.0});
    std::vector<char> valid(names.size(), 1);
    for (Eigen::Index c = 0; c < u.cols(); ++c)
        valid[size_t(c)] = u.col(c).allFinite() ? 1 : 0;
    return recoverInto(u, names, terms, std::move(valid), false, out, held);
}

ETTaskError CLinearStaticAnalysis::recoverInto(const Eigen::MatrixXd& solution, const std::vector<std::string>& names,
                                               const std::vector<std::pair<int, double>>& loads,
                                               std::vector<char> caseValid, bool prescribedToo, CAnalysisResults& out,
                                               const Eigen::MatrixXd* held)
{
    Impl& m = *d;
    const Model& model = m.model;
    const int nodes = int(model.nodes.size());
    const int cases = int(names.size());
    // The loads of set c at a node direction: its own case's, or those of the case it carries.
    auto loadOf = [&](const Eigen::MatrixXd& a, Eigen::Index dof, int c) {
        if (loads.empty())
            return a(dof, c);
        const auto [lc, factor] = loads[size_t(c)];
        return lc >= 0 && lc < a.cols() ? factor * a(dof, lc) : 0.0;
    };
    auto prescribedOf = [&](Eigen::Index dof, int c) {
        if (held)
            return dof < held->rows() ? (*held)(dof, c) : 0.0;
        return prescribedToo ? loadOf(m.prescribed, dof, c) : 0.0;
    };

    CAnalysisResults::Layout layout;
    layout.nodes = nodes;
    for (const auto& kind : m.kinds)
        kind->layout(model, m.options, layout);
    out.setLayout(std::move(layout));

    Eigen::MatrixXd nodeForce = Eigen::MatrixXd::Zero(6 * nodes, cases);
    for (int c = 0; c < cases; ++c) {
        CAnalysisResults::Case& rc = out.addCase(names[size_t(c)]);
        rc.valid = caseValid[size_t(c)] != 0;
        for (int n = 0; n < nodes; ++n)
            for (int dir = 0; dir < 6; ++dir) {
                const size_t dof = 6 * size_t(n) + dir;
                switch (m.dofs.state(n, dir)) {
                case CDofMap::State::Free:
                    rc.nodeDisplacement[dof] = solution(m.dofs.equation(n, dir), c);
                    break;
                case CDofMap::State::Fixed:
                    rc.nodeDisplacement[dof] = prescribedOf(Eigen::Index(dof), c);
                    break;
                case CDofMap::State::Inactive:
                    break;
                case CDofMap::State::Constrained:
                    break;
                }
            }
        for (const auto& [dof, terms] : m.dofs.constraints())
            for (const CDofMap::Term& t : terms)
                rc.nodeDisplacement[dof] += t.factor * rc.nodeDisplacement[6 * size_t(t.node) + t.dir];
    }

    // Every kind's results, and the forces its elements take from the nodes.
    struct RecoveryLoads
    {
        Impl& m;
        RecoveryLoads(Impl& impl, const std::vector<std::pair<int, double>>& loads) : m(impl)
        {
            for (const auto& kind : m.kinds)
                kind->setRecoveryLoads(loads);
        }
        ~RecoveryLoads()
        {
            for (const auto& kind : m.kinds)
                kind->setRecoveryLoads({});
        }
    } recoveryLoads(m, loads);
    for (const auto& kind : m.kinds)
        kind->recover(model, out, nodeForce);
    // What the elements take from a constrained direction, less its loads and the push of its
    // spring support, the directions it follows supply.
    for (const auto& [dof, terms] : m.dofs.constraints()) {
        const double spring = model.nodes[dof / 6].springSupport[dof % 6];
        for (int c = 0; c < cases; ++c) {
            const double rest = nodeForce(Eigen::Index(dof), c) - loadOf(m.applied, Eigen::Index(dof), c)
                + spring * out.resultCase(c).nodeDisplacement[dof];
            for (const CDofMap::Term& t : terms)
                nodeForce(6 * t.node + t.dir, c) += t.factor * rest;
        }
    }
    // Reactions: supports take what the elements and the nodal loads leave; spring supports
    // push back in proportion to their stretch.
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    for (int c = 0; c < cases; ++c) {
        CAnalysisResults::Case& rc = out.resultCase(c);
        for (int n = 0; n < nodes; ++n)
            for (int dir = 0; dir < 6; ++dir) {
                const size_t dof = 6 * size_t(n) + dir;
                const double spring = model.nodes[n].springSupport[dir];
                switch (m.dofs.state(n, dir)) {
                case CDofMap::State::Fixed:
                    rc.nodeReaction[dof] = nodeForce(Eigen::Index(dof), c) - loadOf(m.applied, Eigen::Index(dof), c);
                    break;
                case CDofMap::State::Free:
                case CDofMap::State::Constrained:
                    if (spring != 0.0)
                        rc.nodeReaction[dof] =
                            -spring * (rc.nodeDisplacement[dof] - prescribedOf(Eigen::Index(dof), c));
                    break;
                case CDofMap::State::Inactive:
                    break;
                }
            }
        if (rc.valid) {
            bool finite = true;
            for (const std::vector<double>* v :
                 {&rc.nodeDisplacement, &rc.nodeReaction, &rc.memberEndForce, &rc.memberDeformation, &rc.springForce,
                  &rc.cableForce, &rc.cableSag, &rc.cableTension})
                finite = finite && std::all_of(v->begin(), v->end(), [](double x) { return std::isfinite(x); });
            if (!finite) {
                rc.valid = false;
                caseValid[size_t(c)] = 0;
                rep.add(TASK_NANS_FOUND, Object::LoadCase, loads.empty() ? c : -1, 0, loads.empty() ? c : -1,
                        (loads.empty() ? "Load case " : "") + rc.name
                            + ": the results hold values that are not numbers.");
            }
        }
    }
    if (rep.failed())
        return rep.worst();
    // Nodes the analysis added inside members are the members' own: their displacements go
    // where the member recovery reads them, at the end of the member deformations.
    if (model.hiddenNodes > 0 && out.memberRecovery())
        out.hideNodes(model.userNodeCount(),
                      out.memberRecovery()->memberDeformationSize() - 6 * std::size_t(model.hiddenNodes));
    bool allValid = std::all_of(caseValid.begin(), caseValid.end(), [](char v) { return v != 0; });
    return allValid ? TASK_SUCCESS : TASK_NANS_FOUND;
}

const CLinearStaticAnalysis::SparseMatrix& CLinearStaticAnalysis::stiffnessMatrix() const
{
    return d->assembly.matrix();
}

bool CLinearStaticAnalysis::solveEquations(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    if (!d->factored)
        return false;
    if (b.rows() == 0) {
        x.resize(0, b.cols());
        return true;
    }
    return d->solver.solve(b, x);
}

bool CLinearStaticAnalysis::solveForward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    return d->factored && b.rows() > 0 && d->solver.solveForward(b, x);
}

bool CLinearStaticAnalysis::solveBackward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    return d->factored && b.rows() > 0 && d->solver.solveBackward(b, x);
}

CCholmodSolver::Status CLinearStaticAnalysis::factorAlike(const SparseMatrix& upper, CCholmodSolver& into) const
{
    if (!d->factored)
        return CCholmodSolver::Status::Failed;
    return into.factorLike(d->solver, upper);
}

const CAnalysisModel& CLinearStaticAnalysis::model() const
{
    return d->model;
}

int CLinearStaticAnalysis::divideElements(double below, double reach, CAnalysisModel& divided) const
{
    const Impl& m = *d;
    if (m.loadMass.size() != m.kinds.size() || !(below > 0.0) || !std::isfinite(below) || !std::isfinite(reach))
        return 0;
    divided = m.model;
    int count = 0;
    for (size_t k = 0; k < m.kinds.size(); ++k)
        count += m.kinds[k]->divide(m.model, m.loadMass[k], below, reach, divided);
    return count;
}

Eigen::VectorXd CLinearStaticAnalysis::loadVector(int c) const
{
    if (c < 0 || c >= d->rhs.cols())
        return Eigen::VectorXd();
    return d->rhs.col(c);
}

std::vector<double> CLinearStaticAnalysis::nodeValues(const Eigen::Ref<const Eigen::VectorXd>& equations) const
{
    const CDofMap& dofs = d->dofs;
    std::vector<double> out(6 * size_t(dofs.nodeCount()), 0.0);
    for (int eq = 0; eq < dofs.equationCount() && eq < equations.size(); ++eq)
        out[6 * size_t(dofs.equationNode(eq)) + size_t(dofs.equationDirection(eq))] = equations(eq);
    for (const auto& [dof, terms] : dofs.constraints())
        for (const CDofMap::Term& t : terms)
            out[dof] += t.factor * out[6 * size_t(t.node) + size_t(t.dir)];
    out.resize(6 * size_t(d->model.userNodeCount()));
    return out;
}

std::vector<int> CLinearStaticAnalysis::equationOfDirections() const
{
    const CDofMap& dofs = d->dofs;
    std::vector<int> out(6 * size_t(dofs.nodeCount()), -1);
    for (int eq = 0; eq < dofs.equationCount(); ++eq)
        out[6 * size_t(dofs.equationNode(eq)) + size_t(dofs.equationDirection(eq))] = eq;
    return out;
}

ETTaskError CLinearStaticAnalysis::formMass(SparseMatrix& mass)
{
    Impl& m = *d;
    if (!m.setUpDone)
        return TASK_PROGRAMMER_ERROR;
    const Model& model = m.model;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int nodes = int(model.nodes.size());
    const int axis = std::clamp(model.massAxis, 0, 2);
    const double g = model.gravity;
    if (!(g > 0.0) || !std::isfinite(g)) {
        rep.add(TASK_EIGENVALUES_FAILED, Object::None, -1, 0, -1,
                "The acceleration of gravity is not a positive number.");
        return rep.worst();
    }
    CStiffnessAssembly massAssembly;
    massAssembly.buildPattern(m.dofs, m.elements);
    Eigen::MatrixXd me;
    // The nodes' own masses, and the weight of the nodal loads of the mass cases.
    std::vector<double> lumped(size_t(nodes), 0.0);
    for (const auto& [c, factor] : model.massCases) {
        if (c < 0 || c >= int(model.loadCases.size()))
            continue;
        for (const Model::NodalLoad& l : model.loadCases[size_t(c)].nodalLoads)
            lumped[size_t(l.node)] += std::abs(factor * l.values(axis)) / g;
    }
    for (int n = 0; n < nodes; ++n) {
        Eigen::Matrix<double, 6, 1> diag = Eigen::Map<const Eigen::Matrix<double, 6, 1>>(model.nodes[n].mass.data());
        diag.head<3>().array() += lumped[size_t(n)];
        if (!diag.allFinite() || (diag.array() < 0.0).any()) {
            rep.add(TASK_EIGENVALUES_FAILED, Object::Node, n, 0, -1,
                    "Node " + model.nodeName(n) + " has a mass that is negative or not a number.");
            continue;
        }
        if (diag.isZero(0.0))
            continue;
        me = diag.asDiagonal();
        massAssembly.add(&n, 1, me);
    }
    // The mass of the loads along the elements of the mass cases, as each kind lays it out; and
    // each element's whole mass (what a translation of it moves, along any axis).
    m.loadMass.assign(m.kinds.size(), {});
    for (size_t k = 0; k < m.kinds.size(); ++k) {
        const auto& kind = m.kinds[k];
        m.loadMass[k].assign(size_t(kind->elementCount()), 0.0);
        for (const auto& [c, factor] : model.massCases) {
            if (c < 0 || c >= int(model.loadCases.size()))
                continue;
            kind->prepareLoads(model, c, rep);
            for (int i = 0; i < kind->elementCount(); ++i) {
                const CFiniteElement& e = kind->element(i);
                me.setZero(6 * e.nodeCount(), 6 * e.nodeCount());
                if (!kind->addLoadMass(model, i, c, factor, me, rep) || me.isZero(0.0))
                    continue;
                massAssembly.add(e, me);
                double moved = 0.0;
                for (int a = 0; a < 3; ++a)
                    for (int p = 0; p < e.nodeCount(); ++p)
                        for (int q = 0; q < e.nodeCount(); ++q)
                            moved += me(6 * p + a, 6 * q + a);
                m.loadMass[k][size_t(i)] += moved / 3.0;
            }
        }
    }
    // The loads of the last mass case are now those the kinds hold: put back every case's own
    // (the results along the elements read them).
    if (!model.massCases.empty())
        for (int c = 0; c < int(model.loadCases.size()); ++c)
            for (const auto& kind : m.kinds)
                kind->prepareLoads(model, c, rep);
    // A diaphragm's mass moves with it in its plane: with r from the master to the mass, the mass
    // moves by u_b - r_c theta_a and u_c + r_b theta_a.
    for (int i = 0; i < int(model.diaphragms.size()); ++i) {
        const Model::Diaphragm& dia = model.diaphragms[size_t(i)];
        if (dia.mass == 0.0)
            continue;
        const int master = CDiaphragmKind::master(model, i);
        if (master < 0 || !(dia.mass > 0.0) || !std::isfinite(dia.mass) || !dia.massLocation.allFinite()) {
            if (master >= 0)
                rep.add(TASK_EIGENVALUES_FAILED, Object::None, i, 0, -1,
                        "Rigid diaphragm " + model.diaphragmName(i) + " has a mass that is negative or not a number.");
            continue;
        }
        const int a = std::clamp(dia.normal, 0, 2), b = (a + 1) % 3, c = (a + 2) % 3;
        const Eigen::Vector3d r = dia.massLocation - model.nodes[size_t(master)].position;
        Eigen::Matrix<double, 2, 6> t = Eigen::Matrix<double, 2, 6>::Zero();
        t(0, b) = 1.0;
        t(0, 3 + a) = -r(c);
        t(1, c) = 1.0;
        t(1, 3 + a) = r(b);
        me = dia.mass * t.transpose() * t;
        massAssembly.add(&master, 1, me);
    }
    if (rep.failed())
        return rep.worst();
    mass = std::move(massAssembly.matrix());
    return TASK_SUCCESS;
}
