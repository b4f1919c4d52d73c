#include "QMTEngineering/fea/FrameKind.h"

#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/SpanLoads.h"

#include <algorithm>
#include <cmath>

namespace {

using Model = CAnalysisModel;
using Object = CAnalysisDiagnostic::Object;
using Vector12d = CFrameElement::Vector12d;
using Matrix12d = CFrameElement::Matrix12d;

bool finite3(const Eigen::Vector3d& v)
{
    return v.allFinite();
}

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

void CFrameKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    const int nodes = int(model.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };
    mFrames = std::make_shared<CFrameRecovery>();
    mCaseLoads.clear();
    members().assign(model.members.size(), CFrameElement());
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
            members()[i].setUp(model, i, problem);
        if (!problem.empty())
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, i, 0, -1, problem);
    }
}

void CFrameKind::checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const
{
    const Model::LoadCase& lc = model.loadCases[c];
    const std::string prefix = "Load case " + lc.name + ": ";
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
        const double length = members()[l.member].length();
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

void CFrameKind::prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter&)
{
    const unsigned active = model.activeDirections & Model::kAllDirections;
    const Model::LoadCase& lc = model.loadCases[c];
    if (mCaseLoads.size() <= size_t(c))
        mCaseLoads.resize(size_t(c) + 1);
    mCaseLoads[c] = std::make_shared<CFrameRecovery::CaseLoads>();
    std::vector<int>& index = mCaseLoads[c]->index;
    std::vector<CSpanLoads>& loads = mCaseLoads[c]->loads;
    index.assign(members().size(), -1);
    loads.reserve(std::min(members().size(),
                           lc.memberLoads.size() + (lc.selfWeight.isZero(0.0) ? 0 : members().size())));
    auto loadsOf = [&](int member) -> CSpanLoads& {
        if (index[member] < 0) {
            index[member] = int(loads.size());
            loads.emplace_back();
        }
        return loads[index[member]];
    };
    for (const Model::MemberLoad& l : lc.memberLoads) {
        const CFrameElement& e = members()[l.member];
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
        for (size_t i = 0; i < members().size(); ++i) {
            const Model::Member& mb = model.members[i];
            const double w = mb.weightDensity * mb.A;
            if (w == 0.0)
                continue;
            const Eigen::Vector3d q = activeLocal(members()[i], lc.selfWeight * w, active, false);
            if (!q.isZero(0.0))
                loadsOf(int(i)).addDistributed(0.0, members()[i].length(), q, q, false);
        }
    }
}

bool CFrameKind::fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                                CDiagnosticReporter& rep) const
{
    const CSpanLoads* loads = mCaseLoads[c]->of(i);
    if (!loads)
        return false;
    const CFrameElement& e = members()[size_t(i)];
    Vector12d fc, fd;
    if (!e.fixedEndForces(*loads, fc, fd)) {
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Member, i, 0, c,
                "Load case " + model.loadCases[c].name + ": member " + model.memberName(i)
                    + " cannot carry its loads: its end releases leave it free to move under them.");
        return false;
    }
    f = e.toNodes(fc);
    return true;
}

void CFrameKind::layout(const CAnalysisModel&, const CAnalysisOptions& options, CAnalysisResults::Layout& layout)
{
    const int nm = elementCount();
    const bool perMember = options.memberStationCounts.size() == size_t(nm);
    auto stationsOf = [&](int i) {
        return std::max(2, perMember ? options.memberStationCounts[i] : options.memberStations);
    };
    std::vector<int> stationStart(size_t(nm) + 1, 0);
    for (int i = 0; i < nm; ++i)
        stationStart[i + 1] = stationStart[i] + stationsOf(i);
    std::vector<double> positions;
    positions.reserve(size_t(stationStart[nm]));
    for (int i = 0; i < nm; ++i) {
        const double L = members()[i].length();
        const int stations = stationsOf(i);
        for (int k = 0; k < stations; ++k)
            positions.push_back(k == stations - 1 ? L : L * k / (stations - 1));
    }
    mFrames->numberDeformations();
    layout.members = nm;
    layout.stationStart = std::move(stationStart);
    layout.stationPosition = std::move(positions);
    layout.recovery = mFrames;
}

void CFrameKind::recover(const CAnalysisModel&, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const
{
    const int cases = results.caseCount();
    for (int c = 0; c < cases; ++c)
        if (const auto [lc, factor] = recoveryLoad(c); lc >= 0 && factor != 0.0)
            results.resultCase(c).memberLoads.emplace_back(factor, mCaseLoads[size_t(lc)]);
    // End forces, forces on the nodes and the deformation at the ends; the results along the
    // members follow from these and the span loads when they are asked for.
    CFrameElement::Recovery rec;
    const int nm = elementCount();
    for (int i = 0; i < nm; ++i) {
        const CFrameElement& e = members()[i];
        Matrix12d kc;
        e.condensedStiffness(kc);
        for (int c = 0; c < cases; ++c) {
            CAnalysisResults::Case& rc = results.resultCase(c);
            Vector12d u;
            u.head<6>() = Eigen::Map<const CFrameElement::Vector6d>(&rc.nodeDisplacement[6 * size_t(e.node(0))]);
            u.tail<6>() = Eigen::Map<const CFrameElement::Vector6d>(&rc.nodeDisplacement[6 * size_t(e.node(1))]);
            // A member with a state answers in the state of this case's solution.
            if (e.hasState())
                e.stateStiffness(u, kc);
            const auto [lc, factor] = recoveryLoad(c);
            const CSpanLoads* loads = lc >= 0 && factor != 0.0 ? mCaseLoads[size_t(lc)]->of(i) : nullptr;
            Vector12d fc = Vector12d::Zero(), fd = Vector12d::Zero();
            if (loads) {
                e.fixedEndForces(*loads, fc, fd);
                fc *= factor;
                fd *= factor;
            }
            e.recover(kc, u, fc, fd, rec);
            Eigen::Map<Vector12d>(&rc.memberEndForce[12 * size_t(i)]) = rec.endForces;
            if (const int slot = mFrames->deformationSlot(i); slot >= 0)
                Eigen::Map<Vector12d>(&rc.memberDeformation[12 * size_t(slot)]) = rec.memberSide;
            nodeForce.block<6, 1>(6 * e.node(0), c) += rec.nodeForces.head<6>();
            nodeForce.block<6, 1>(6 * e.node(1), c) += rec.nodeForces.tail<6>();
        }
    }
}
