#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include "QMTEngineering/fea/CholmodSolver.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/FrameElement.h"
#include "QMTEngineering/fea/FrameRecovery.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SpanLoads.h"
#include "QMTEngineering/fea/SpringElement.h"
#include "QMTEngineering/fea/StiffnessAssembly.h"

#include <algorithm>
#include <cmath>

namespace {

using Vector12d = CFrameElement::Vector12d;
using Matrix12d = CFrameElement::Matrix12d;
using Object = CAnalysisDiagnostic::Object;
using Model = CAnalysisModel;

bool finite3(const Eigen::Vector3d& v)
{
    return v.allFinite();
}

} // namespace

struct CLinearStaticAnalysis::Impl
{
    const Model& model;
    Options options;
    // The members live in the recovery that the results keep, with the span loads of each case.
    std::shared_ptr<CFrameRecovery> frames = std::make_shared<CFrameRecovery>();
    std::vector<CFrameElement>& members() { return frames->members; }
    std::vector<CSpringElement> springs;
    std::vector<const CFiniteElement*> elements;
    CDofMap dofs;
    CStiffnessAssembly assembly;
    CCholmodSolver solver;
    std::vector<int> elementsAtNode;
    std::vector<std::shared_ptr<CFrameRecovery::CaseLoads>> caseLoads;
    Eigen::MatrixXd applied;    // nodal loads, 6 per node x cases
    Eigen::MatrixXd prescribed; // settlements, 6 per node x cases
    Eigen::MatrixXd rhs, solution;
    std::vector<char> caseValid;
    bool setUpDone = false, factored = false, solved = false;

    Impl(const Model& m, const Options& o) : model(m), options(o) {}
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

namespace {

struct Reporter
{
    std::vector<CAnalysisDiagnostic>& list;
    int limit;
    ETTaskError worst = TASK_SUCCESS;

    void add(ETTaskError code, Object object, int index, unsigned direction, int loadCase, std::string text)
    {
        if (worst == TASK_SUCCESS)
            worst = code;
        if (int(list.size()) < limit)
            list.push_back({code, object, index, direction, loadCase, std::move(text)});
    }
};

// A load vector (force or moment) in the member's local axes, less the components along
// directions the structure does not use.
Eigen::Vector3d activeLocal(const CFrameElement& e, const Eigen::Vector3d& global, unsigned active, bool moment)
{
    Eigen::Vector3d g = global;
    for (int i = 0; i < 3; ++i)
        if (!(active & (1u << (i + (moment ? 3 : 0)))))
            g(i) = 0.0;
    return e.rotation() * g;
}

} // namespace

ETTaskError CLinearStaticAnalysis::setUp()
{
    Impl& m = *d;
    const Model& model = m.model;
    mDiagnostics.clear();
    m.setUpDone = m.factored = m.solved = false;
    Reporter rep{mDiagnostics, m.options.maxDiagnostics};
    const int nodes = int(model.nodes.size());
    const int cases = int(model.loadCases.size());
    const unsigned active = model.activeDirections & Model::kAllDirections;
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };

    // 1. The model's own data.
    for (int n = 0; n < nodes; ++n) {
        const Model::Node& node = model.nodes[n];
        bool ok = finite3(node.position);
        for (double k : node.springSupport)
            ok = ok && std::isfinite(k);
        if (!ok)
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Node, n, 0, -1,
                    "Node " + model.nodeName(n) + " has coordinates or support stiffnesses that are not numbers.");
    }
    if (m.frames.use_count() > 1) {
        // Results of an earlier run still read the old members: set up new ones.
        m.frames = std::make_shared<CFrameRecovery>();
    }
    m.members().assign(model.members.size(), CFrameElement());
    for (int i = 0; i < int(model.members.size()); ++i) {
        const Model::Member& mb = model.members[i];
        std::string problem;
        if (!validNode(mb.node1) || !validNode(mb.node2))
            problem = "Member " + model.memberName(i) + " refers to a node that does not exist.";
        else if (!finite3(mb.offset1) || !finite3(mb.offset2) || !finite3(mb.orientation)
                 || !finite3(model.nodes[mb.node1].position)
                 || !finite3(model.nodes[mb.node2].position))
            problem = "Member " + model.memberName(i) + " has a geometry that is not a number.";
        else
            m.members()[i].setUp(model, i, problem);
        if (!problem.empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, i, 0, -1, problem);
    }
    m.springs.assign(model.springs.size(), CSpringElement());
    for (int i = 0; i < int(model.springs.size()); ++i) {
        const Model::Spring& s = model.springs[i];
        std::string problem;
        if (!validNode(s.node1) || (s.node2 != -1 && (!validNode(s.node2) || s.node2 == s.node1)))
            problem = "Spring " + model.springName(i) + " refers to a node that does not exist.";
        else
            m.springs[i].setUp(model, i, problem);
        if (!problem.empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Spring, i, 0, -1, problem);
    }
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
        for (const Model::MemberLoad& l : lc.memberLoads) {
            if (l.member < 0 || l.member >= int(model.members.size())) {
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::LoadCase, c, 0, c, prefix + "a member load refers to a member that does not exist.");
                continue;
            }
            const std::string who = prefix + "member " + model.memberName(l.member);
            const bool thermal = l.type == Model::MemberLoadType::TemperatureChange
                || l.type == Model::MemberLoadType::TemperatureGradient;
            bool ok = std::isfinite(l.value1) && std::isfinite(l.value2);
            if (l.type == Model::MemberLoadType::TemperatureGradient)
                ok = ok && (l.direction == Model::RY || l.direction == Model::RZ);
            else if (!thermal)
                ok = ok && Model::directionIndex(l.direction) >= 0;
            if (!ok) {
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, l.member, l.direction, c,
                        who + " has a load with a direction or value that is not valid.");
                continue;
            }
            const double length = m.members()[l.member].length();
            if (!thermal && !l.fullSpan && length > 0.0) {
                const double tol = 1e-9 * length;
                const bool point = l.type == Model::MemberLoadType::Point;
                const bool inside = std::isfinite(l.start) && l.start >= -tol && l.start <= length + tol
                    && (point || (std::isfinite(l.end) && l.end >= l.start && l.end <= length + tol));
                if (!inside)
                    rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, l.member, l.direction, c,
                            who + " has a load placed outside the member's length.");
            }
        }
    }
    if (rep.worst != TASK_SUCCESS)
        return mStatus = rep.worst;

    // 2. Elements, and what is stiff at each node.
    m.elements.clear();
    for (const CFrameElement& e : m.members())
        m.elements.push_back(&e);
    for (const CSpringElement& e : m.springs)
        m.elements.push_back(&e);
    m.elementsAtNode.assign(size_t(nodes), 0);
    std::vector<double> diagonal(6 * size_t(nodes), 0.0);
    Eigen::MatrixXd k;
    double maxT = 0.0, maxR = 0.0;
    for (const CFiniteElement* e : m.elements) {
        const auto* spring = dynamic_cast<const CSpringElement*>(e);
        if (spring && spring->isInfinite())
            continue; // gets its stiffness once the structure's is known
        e->stiffness(k);
        for (int p = 0; p < e->nodeCount(); ++p) {
            ++m.elementsAtNode[e->node(p)];
            for (int dir = 0; dir < 6; ++dir)
                diagonal[6 * size_t(e->node(p)) + dir] += std::abs(k(6 * p + dir, 6 * p + dir));
        }
    }
    for (int n = 0; n < nodes; ++n)
        for (int dir = 0; dir < 6; ++dir) {
            const double v = diagonal[6 * size_t(n) + dir] + std::abs(model.nodes[n].springSupport[dir]);
            diagonal[6 * size_t(n) + dir] = v;
            (dir < 3 ? maxT : maxR) = std::max(dir < 3 ? maxT : maxR, v);
        }
    for (const CSpringElement& s : m.springs) {
        if (!s.isInfinite())
            continue;
        Eigen::MatrixXd ks;
        CSpringElement probe = s;
        probe.setStiffness(1.0);
        probe.stiffness(ks);
        for (int p = 0; p < s.nodeCount(); ++p) {
            ++m.elementsAtNode[s.node(p)];
            for (int dir = 0; dir < 6; ++dir)
                diagonal[6 * size_t(s.node(p)) + dir] += ks(6 * p + dir, 6 * p + dir) * std::max(1.0, dir < 3 ? maxT : maxR);
        }
    }

    // 3. The state of every direction.
    std::vector<unsigned> loadedMoments(size_t(nodes), 0);
    for (const Model::LoadCase& lc : model.loadCases)
        for (const Model::NodalLoad& l : lc.nodalLoads)
            for (int dir = 3; dir < 6; ++dir)
                if (l.values(dir) != 0.0)
                    loadedMoments[l.node] |= 1u << dir;
    m.dofs.reset(nodes);
    for (int n = 0; n < nodes; ++n) {
        const Model::Node& node = model.nodes[n];
        bool disconnected = false;
        for (int dir = 0; dir < 6; ++dir) {
            const unsigned bit = 1u << dir;
            if (!(active & bit)) {
                m.dofs.setState(n, dir, CDofMap::State::Inactive);
                continue;
            }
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
    if (rep.worst != TASK_SUCCESS)
        return mStatus = rep.worst;

    // 4. Equations and the stiffness matrix.
    m.dofs.number();
    m.assembly.buildPattern(m.dofs, m.elements);
    for (const CFiniteElement* e : m.elements) {
        const auto* spring = dynamic_cast<const CSpringElement*>(e);
        if (spring && spring->isInfinite())
            continue;
        e->stiffness(k);
        m.assembly.add(*e, k);
    }
    for (int n = 0; n < nodes; ++n)
        for (int dir = 0; dir < 6; ++dir) {
            const int eq = m.dofs.equation(n, dir);
            if (eq >= 0 && model.nodes[n].springSupport[dir] != 0.0)
                m.assembly.addDiagonal(eq, model.nodes[n].springSupport[dir]);
        }
    for (CSpringElement& s : m.springs)
        if (s.isInfinite()) {
            const bool rotational = model.springs[s.spring()].rotational;
            s.setStiffness(m.options.rigidFactor * std::max(1.0, rotational ? maxR : maxT));
            s.stiffness(k);
            m.assembly.add(s, k);
        }

    // 5. Loads of every case: nodal loads, settlements, span loads and their fixed-end forces.
    const int neq = m.dofs.equationCount();
    for (Eigen::MatrixXd* a : {&m.rhs, &m.applied, &m.prescribed}) {
        a->resize(a == &m.rhs ? neq : 6 * nodes, cases);
        CHugePages::advise(a->data(), size_t(a->size()) * sizeof(double));
        a->setZero();
    }
    m.caseLoads.clear();
    for (int c = 0; c < cases; ++c)
        m.caseLoads.push_back(std::make_shared<CFrameRecovery::CaseLoads>());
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
            }
        std::vector<int> settled;
        for (const Model::Settlement& s : lc.settlements) {
            const int dir = Model::directionIndex(s.direction);
            if (!(active & s.direction) || s.value == 0.0)
                continue;
            const CDofMap::State st = m.dofs.state(s.node, dir);
            const double spring = model.nodes[s.node].springSupport[dir];
            if (st == CDofMap::State::Free && spring == 0.0) {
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
        // Span loads.
        std::vector<int>& index = m.caseLoads[c]->index;
        std::vector<CSpanLoads>& loads = m.caseLoads[c]->loads;
        index.assign(m.members().size(), -1);
        loads.reserve(std::min(m.members().size(),
                               lc.memberLoads.size() + (lc.selfWeight.isZero(0.0) ? 0 : m.members().size())));
        auto loadsOf = [&](int member) -> CSpanLoads& {
            if (index[member] < 0) {
                index[member] = int(loads.size());
                loads.emplace_back();
            }
            return loads[index[member]];
        };
        for (const Model::MemberLoad& l : lc.memberLoads) {
            const CFrameElement& e = m.members()[l.member];
            const double L = e.length();
            switch (l.type) {
            case Model::MemberLoadType::TemperatureChange:
                if (l.value1 != 0.0)
                    loadsOf(l.member).addThermal(l.value1, 0.0, 0.0);
                break;
            case Model::MemberLoadType::TemperatureGradient: {
                // Gradient along z bends about local y, along y about local z; the bending vector
                // (0, gz, -gy) loses the rotations the structure does not use.
                const bool alongZ = l.direction == Model::RY;
                const Eigen::Vector3d bend(0.0, alongZ ? l.value1 : 0.0, alongZ ? 0.0 : -l.value1);
                const Eigen::Vector3d b = activeLocal(e, e.rotation().transpose() * bend, active, true);
                if (b.y() != 0.0 || b.z() != 0.0)
                    loadsOf(l.member).addThermal(0.0, -b.z(), b.y());
                break;
            }
            default: {
                const int dir = Model::directionIndex(l.direction);
                const bool moment = dir >= 3;
                Eigen::Vector3d global = Eigen::Vector3d::Unit(dir % 3);
                if (!l.global)
                    global = e.rotation().transpose() * global;
                double factor = 1.0;
                if (l.global && l.projected && l.type != Model::MemberLoadType::Point) {
                    const double c2 = e.axis(0).dot(global);
                    factor = std::sqrt(std::max(0.0, 1.0 - c2 * c2));
                }
                const Eigen::Vector3d unit = activeLocal(e, global, active, moment) * factor;
                if (unit.isZero(0.0))
                    break;
                const double s1 = l.fullSpan ? 0.0 : std::clamp(l.start, 0.0, L);
                const double s2 = l.fullSpan ? L : std::clamp(l.end, s1, L);
                if (l.type == Model::MemberLoadType::Point) {
                    if (l.value1 != 0.0)
                        loadsOf(l.member).addPoint(s1, unit * l.value1, moment);
                } else {
                    const double v2 = l.type == Model::MemberLoadType::Linear ? l.value2 : l.value1;
                    if ((l.value1 != 0.0 || v2 != 0.0) && s2 > s1)
                        loadsOf(l.member).addDistributed(s1, s2, unit * l.value1, unit * v2, moment);
                }
                break;
            }
            }
        }
        if (!lc.selfWeight.isZero(0.0)) {
            for (size_t i = 0; i < m.members().size(); ++i) {
                const Model::Member& mb = model.members[i];
                const double w = mb.weightDensity * mb.A;
                if (w == 0.0)
                    continue;
                const Eigen::Vector3d q = activeLocal(m.members()[i], lc.selfWeight * w, active, false);
                if (!q.isZero(0.0))
                    loadsOf(int(i)).addDistributed(0.0, m.members()[i].length(), q, q, false);
            }
        }
        // Equivalent nodal loads.
        for (size_t i = 0; i < m.members().size(); ++i) {
            if (index[i] < 0)
                continue;
            const CFrameElement& e = m.members()[i];
            Vector12d fc, fd;
            if (!e.fixedEndForces(loads[index[i]], fc, fd)) {
                rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Member, int(i), 0, c,
                        "Load case " + lc.name + ": member " + model.memberName(int(i))
                            + " cannot carry its loads: its end releases leave it free to move under them.");
                continue;
            }
            const Vector12d f = e.toNodes(fc);
            for (int p = 0; p < 2; ++p)
                for (int dir = 0; dir < 6; ++dir) {
                    const int eq = m.dofs.equation(e.node(p), dir);
                    if (eq >= 0)
                        m.rhs(eq, c) -= f(6 * p + dir);
                }
        }
        // Settled supports pull on the free directions of the elements around them.
        if (!settled.empty()) {
            std::vector<char> isSettled(size_t(nodes), 0);
            for (int n : settled)
                isSettled[n] = 1;
            for (const CFiniteElement* e : m.elements) {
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
                const Eigen::VectorXd f = k * u;
                for (int p = 0; p < e->nodeCount(); ++p)
                    for (int dir = 0; dir < 6; ++dir) {
                        const int eq = m.dofs.equation(e->node(p), dir);
                        if (eq >= 0)
                            m.rhs(eq, c) -= f(6 * p + dir);
                    }
            }
        }
    }
    if (rep.worst != TASK_SUCCESS)
        return mStatus = rep.worst;
    m.setUpDone = true;
    return mStatus = TASK_SUCCESS;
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
        return mStatus = rep.worst;
    }
    case CCholmodSolver::Status::OutOfMemory:
        rep.add(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, Object::None, -1, 0, -1,
                "There is not enough memory to factor the stiffness matrix.");
        return mStatus = rep.worst;
    case CCholmodSolver::Status::Failed:
        rep.add(TASK_EQUATION_SETUP_FAILED, Object::None, -1, 0, -1, "The stiffness matrix could not be factored.");
        return mStatus = rep.worst;
    }
    for (int eq : m.solver.weakPivots(m.assembly.matrix(), m.options.pivotTolerance)) {
        const auto [n, dir] = at(eq);
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Node, n, 1u << dir, -1,
                "The structure is unstable at node " + model.nodeName(n) + " in direction "
                    + Model::directionName(dir) + ".");
    }
    if (rep.worst != TASK_SUCCESS)
        return mStatus = rep.worst;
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
        return mStatus = rep.worst;
    }
    m.caseValid.assign(size_t(cases), 1);
    for (int c = 0; c < cases; ++c)
        if (!m.solution.col(c).allFinite()) {
            m.caseValid[c] = 0;
            rep.add(TASK_NANS_FOUND, Object::LoadCase, c, 0, c,
                    "Load case " + m.model.loadCases[c].name + ": the solution holds values that are not numbers.");
        }
    m.solved = true;
    return mStatus = rep.worst;
}

ETTaskError CLinearStaticAnalysis::recover()
{
    Impl& m = *d;
    if (!m.solved)
        return mStatus = TASK_PROGRAMMER_ERROR;
    const Model& model = m.model;
    const int nodes = int(model.nodes.size());
    const int cases = int(model.loadCases.size());
    const int nm = int(m.members().size());
    const bool perMember = m.options.memberStationCounts.size() == size_t(nm);
    auto stationsOf = [&](int i) {
        return std::max(2, perMember ? m.options.memberStationCounts[i] : m.options.memberStations);
    };

    std::vector<int> stationStart(size_t(nm) + 1, 0);
    for (int i = 0; i < nm; ++i)
        stationStart[i + 1] = stationStart[i] + stationsOf(i);
    std::vector<double> positions;
    positions.reserve(size_t(stationStart[nm]));
    for (int i = 0; i < nm; ++i) {
        const double L = m.members()[i].length();
        const int stations = stationsOf(i);
        for (int k = 0; k < stations; ++k)
            positions.push_back(k == stations - 1 ? L : L * k / (stations - 1));
    }
    m.frames->numberDeformations();
    mResults.setLayout(nodes, nm, int(m.springs.size()), std::move(stationStart), std::move(positions), m.frames);

    Eigen::MatrixXd nodeForce = Eigen::MatrixXd::Zero(6 * nodes, cases);
    for (int c = 0; c < cases; ++c) {
        CAnalysisResults::Case& rc = mResults.addCase(model.loadCases[c].name);
        rc.valid = m.caseValid[c] != 0;
        rc.memberLoads.emplace_back(1.0, m.caseLoads[c]);
        for (int n = 0; n < nodes; ++n)
            for (int dir = 0; dir < 6; ++dir) {
                const size_t dof = 6 * size_t(n) + dir;
                switch (m.dofs.state(n, dir)) {
                case CDofMap::State::Free: rc.nodeDisplacement[dof] = m.solution(m.dofs.equation(n, dir), c); break;
                case CDofMap::State::Fixed: rc.nodeDisplacement[dof] = m.prescribed(Eigen::Index(dof), c); break;
                case CDofMap::State::Inactive: break;
                }
            }
    }

    // Members: end forces, forces on the nodes and the deformation at the ends; the results along
    // the members follow from these and the span loads when they are asked for.
    CFrameElement::Recovery rec;
    for (int i = 0; i < nm; ++i) {
        const CFrameElement& e = m.members()[i];
        Matrix12d kc;
        e.condensedStiffness(kc);
        for (int c = 0; c < cases; ++c) {
            CAnalysisResults::Case& rc = mResults.resultCase(c);
            Vector12d u;
            u.head<6>() = Eigen::Map<const CFrameElement::Vector6d>(&rc.nodeDisplacement[6 * size_t(e.node(0))]);
            u.tail<6>() = Eigen::Map<const CFrameElement::Vector6d>(&rc.nodeDisplacement[6 * size_t(e.node(1))]);
            const CSpanLoads* loads = m.caseLoads[c]->of(i);
            Vector12d fc = Vector12d::Zero(), fd = Vector12d::Zero();
            if (loads)
                e.fixedEndForces(*loads, fc, fd);
            e.recover(kc, u, fc, fd, rec);
            Eigen::Map<Vector12d>(&rc.memberEndForce[12 * size_t(i)]) = rec.endForces;
            if (const int slot = m.frames->deformationSlot(i); slot >= 0)
                Eigen::Map<Vector12d>(&rc.memberDeformation[12 * size_t(slot)]) = rec.memberSide;
            nodeForce.block<6, 1>(6 * e.node(0), c) += rec.nodeForces.head<6>();
            nodeForce.block<6, 1>(6 * e.node(1), c) += rec.nodeForces.tail<6>();
        }
    }
    // Springs.
    for (const CSpringElement& s : m.springs) {
        for (int c = 0; c < cases; ++c) {
            CAnalysisResults::Case& rc = mResults.resultCase(c);
            const double* u1 = &rc.nodeDisplacement[6 * size_t(s.node(0))];
            const double* u2 = s.nodeCount() == 2 ? &rc.nodeDisplacement[6 * size_t(s.node(1))] : nullptr;
            const double def = s.deformation(u1, u2);
            rc.springDeformation[s.spring()] = def;
            rc.springForce[s.spring()] = s.springStiffness() * def;
            double f1[6], f2[6];
            s.nodeForces(def, f1, u2 ? f2 : nullptr);
            for (int dir = 0; dir < 6; ++dir) {
                nodeForce(6 * s.node(0) + dir, c) += f1[dir];
                if (u2)
                    nodeForce(6 * s.node(1) + dir, c) += f2[dir];
            }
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
    if (rep.worst != TASK_SUCCESS)
        return mStatus = rep.worst;
    bool allValid = std::all_of(m.caseValid.begin(), m.caseValid.end(), [](char v) { return v != 0; });
    return mStatus = allValid ? TASK_SUCCESS : TASK_NANS_FOUND;
}
