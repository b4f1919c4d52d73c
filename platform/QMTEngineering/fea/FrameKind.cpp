/*
 * Turns the members of a frame model into elements, gathers each load case's member loads per
 * element, and works out end forces and node forces from the solved displacements. setUp has to
 * come first: it makes mFrames, whose firstElement and memberLength lists the load, dividing and
 * recovery steps read. makeCaseLoads then fills one entry of mCaseLoads per load case, which
 * fixedEndForces, addLoadMass, setStateCase and recover look up by element number. Members and
 * elements are numbered apart, since a member through inner nodes has several elements;
 * firstElement leads from one numbering to the other. Heavy steps are split among threads so that
 * each thread writes only to places of its own.
 */
#include "QMTEngineering/fea/FrameKind.h"

#include "QMTData/WorkShares.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SolverThreads.h"
#include "QMTEngineering/fea/SpanLoads.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Floating-point operations, about, of making one member's elements and of the recovery of one
// element in one case: frames whose set-up or recovery is less work than the solver shares among
// threads do it on one.
constexpr double kSetUpWork = 5000.0;
constexpr double kRecoveryWork = 5000.0;
// The same, about, of preparing one element's loads of one case.
constexpr double kLoadWork = 5000.0;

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
    // The active bits belong to the global axes, bits 0 to 2 for forces and 3 to 5 for moments, so
    // the components are dropped before the turn into local axes. With only bit 0 set, a force (3,
    // 4, 0) becomes (3, 0, 0) and is then rotated.
    Eigen::Vector3d g = global;
    for (int i = 0; i < 3; ++i)
        if (!(active & (1u << (i + (moment ? 3 : 0)))))
            g(i) = 0.0;
    return e.rotation() * g;
}

} // namespace

// Problems are collected per member and reported at the end, so one bad member does not stop the
// others from being made. A member that fails keeps memberLength 0, which checkLoads relies on.
void CFrameKind::setUp(const CAnalysisModel& model, CDiagnosticReporter& rep)
{
    // layout() hands this object on to the results' layout, so a new one is made here instead of
    // clearing one that earlier results may still hold.
    mFrames = std::make_shared<CFrameRecovery>();
    mCaseLoads.clear();
    members().clear();
    members().reserve(model.members.size());
    // Holds one entry more than there are members: member i owns elements firstElement[i] up to,
    // not including, firstElement[i + 1]. Members of 1, 3 and 1 elements give 0, 1, 4, 5.
    mFrames->firstElement.assign(1, 0);
    // Sized before the threads start, because setUpMember writes each member's length straight
    // into its entry from whichever thread makes it.
    mFrames->memberLength.assign(model.members.size(), 0.0);
    // Large frames make their members' elements in shares on several threads, each share into
    // lists of its own, joined in the members' order (and so are the problems reported).
    const int count = int(model.members.size());
    const bool large = kSetUpWork * double(count) >= CSolverThreads::threadedWork();
    const int shares = large ? std::clamp(CSolverThreads::forTasks(), 1, 8) : 1;
    // Rounded up so that the shares cover every member; the last shares may then be empty. Ten
    // members in eight shares give a size of 2: shares 0 to 4 take two each, and for 5 to 7 begin
    // and end are both cut to 10.
    const int size = (count + shares - 1) / shares;
    struct Share
    {
        std::vector<CFrameElement> elements;
        std::vector<int> elementCount;
        std::vector<std::pair<int, std::string>> problems;
    };
    std::vector<Share> made(static_cast<size_t>(shares));
    RunInShares(
        shares, 2,
        [&](int from, int to) {
            for (int s = from; s < to; ++s) {
                Share& share = made[size_t(s)];
                const int begin = std::min(count, s * size), end = std::min(count, (s + 1) * size);
                // One element per member is the least needed; members through inner nodes can make
                // the list grow beyond this.
                share.elements.reserve(size_t(end - begin));
                CHugePages::advise(share.elements.data(), share.elements.capacity() * sizeof(CFrameElement));
                for (int i = begin; i < end; ++i) {
                    const size_t before = share.elements.size();
                    std::string problem;
                    // A failure can come before any element was added or after several parts were,
                    // so the resize below either adds a default element or cuts the list back to
                    // one.
                    if (!setUpMember(model, i, share.elements, problem)) {
                        share.problems.emplace_back(i, std::move(problem));
                        // The member keeps one element, unusable, so that indices stay the members'.
                        share.elements.resize(before + 1);
                    }
                    share.elementCount.push_back(int(share.elements.size() - before));
                }
            }
        },
        shares);
    if (shares > 1) {
        // The joined list in one block, on huge pages: its pages are made at the first touch,
        // which costs far more on 4 kB pages than the moves.
        size_t total = 0;
        for (const Share& share : made)
            total += share.elements.size();
        members().reserve(total);
        CHugePages::advise(members().data(), members().capacity() * sizeof(CFrameElement));
    }
    // Shares hold consecutive members, so taking them in share order keeps elements, counts and
    // problems in member order however the threads ran. firstElement is the running sum of the
    // counts.
    for (Share& share : made) {
        for (const auto& [i, problem] : share.problems)
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, i, 0, -1, problem);
        for (int n : share.elementCount)
            mFrames->firstElement.push_back(mFrames->firstElement.back() + n);
        if (shares == 1)
            members() = std::move(share.elements);
        else
            members().insert(members().end(), std::make_move_iterator(share.elements.begin()),
                             std::make_move_iterator(share.elements.end()));
    }
}

// Appends the elements of member i to out and returns true, or returns false with the reason in
// problem, in which case out may already hold some of the parts. It runs on several threads at
// once for different members, so it may write only to out, problem and the member's own
// memberLength entry.
bool CFrameKind::setUpMember(const CAnalysisModel& model, int i, std::vector<CFrameElement>& out,
                             std::string& problem) const
{
    const int nodes = int(model.nodes.size());
    auto validNode = [&](int n) { return n >= 0 && n < nodes; };
    const Model::Member& mb = model.members[i];
    const std::string name = "Member " + model.memberName(i);
    if (!validNode(mb.node1) || !validNode(mb.node2)) {
        problem = name + " refers to a node that does not exist.";
        return false;
    }
    if (!finite3(mb.offset1) || !finite3(mb.offset2) || !finite3(mb.orientation)
        || !finite3(model.nodes[mb.node1].position) || !finite3(model.nodes[mb.node2].position)) {
        problem = name + " has a geometry that is not a number.";
        return false;
    }
    if (mb.innerNodes.empty()) {
        out.emplace_back();
        if (!out.back().setUp(model, i, problem))
            return false;
        mFrames->memberLength[size_t(i)] = out.back().length();
        return true;
    }

    // A member through nodes along its length: one element between each pair of its nodes, each
    // where its node lies along the member (the member's offsets shared out by that place).
    const Eigen::Vector3d n1 = model.nodes[mb.node1].position, n2 = model.nodes[mb.node2].position;
    // The member's length is measured between its offset ends, not between its nodes; all places
    // along the member below are distances from start along this chord.
    const Eigen::Vector3d start = n1 + mb.offset1, chord = n2 + mb.offset2 - start;
    const double length = chord.norm();
    // Written as a negation so that a length that is not a number fails too. The nodes themselves
    // must also differ, as the squared distance between them is a divisor below even when the
    // offsets keep the ends apart.
    if (!(length > 0.0) || (n2 - n1).squaredNorm() == 0.0) {
        problem = name + " has zero length.";
        return false;
    }
    std::vector<int> chain{mb.node1};
    std::vector<double> at{0.0};
    std::vector<Eigen::Vector3d> offsets{mb.offset1};
    for (int n : mb.innerNodes) {
        if (!validNode(n)) {
            problem = name + " passes through a node that is no longer in the model.";
            return false;
        }
        const Eigen::Vector3d& p = model.nodes[n].position;
        if (!finite3(p)) {
            problem = name + " has a geometry that is not a number.";
            return false;
        }
        // t is the node's fraction of the way between the end nodes, and the offset is
        // interpolated by it before x is measured along the chord. With nodes at 0 and 10 on a
        // line and offsets of +1 and -1 along it, the member runs from 1 to 9; a node at 5 has t =
        // 0.5, offset 0 and x = 4, the middle of the length 8.
        const double t = (p - n1).dot(n2 - n1) / (n2 - n1).squaredNorm();
        const Eigen::Vector3d offset = mb.offset1 + t * (mb.offset2 - mb.offset1);
        const double x = (p + offset - start).dot(chord) / length;
        // The places must rise strictly, with a margin of 1e-9 of the length, so that each part
        // has a length of its own. Two inner nodes at one place, nodes listed out of order and
        // values that are not numbers all fail here.
        if (!(x > at.back() + 1e-9 * length) || !(x < length * (1.0 - 1e-9))) {
            problem = name + " passes through node " + model.nodeName(n)
                + ", which does not lie between its ends and the nodes before it.";
            return false;
        }
        chain.push_back(n);
        at.push_back(x);
        offsets.push_back(offset);
    }
    chain.push_back(mb.node2);
    at.push_back(length);
    offsets.push_back(mb.offset2);
    const int parts = int(chain.size()) - 1;
    // End zones go only to the first and the last part, so each must end short of the nearest
    // inner node; equality is refused because it would leave that part no length between its
    // zones.
    if (mb.rigidZone1 + mb.panelZone1 >= at[1] || length - mb.rigidZone2 - mb.panelZone2 <= at[size_t(parts) - 1]) {
        problem = name + " has an end zone that reaches past the first node along it.";
        return false;
    }
    for (int k = 0; k < parts; ++k) {
        // Each part starts as a copy of the whole member, so properties not changed below hold for
        // every part.
        Model::Member part = mb;
        part.innerNodes.clear();
        part.node1 = chain[size_t(k)];
        part.node2 = chain[size_t(k) + 1];
        part.offset1 = offsets[size_t(k)];
        part.offset2 = offsets[size_t(k) + 1];
        const double lo = at[size_t(k)], hi = at[size_t(k) + 1];
        // Only the first part keeps the zones, releases and connections of end 1, and only the
        // last those of end 2. At the inner nodes the parts are joined rigidly; without this each
        // release would be repeated at every inner node.
        if (k > 0) {
            part.rigidZone1 = part.panelZone1 = 0.0;
            part.releases1 = 0;
            part.connections[0] = part.connections[1] = {};
        }
        if (k + 1 < parts) {
            part.rigidZone2 = part.panelZone2 = 0.0;
            part.releases2 = 0;
            part.connections[2] = part.connections[3] = {};
        }
        // The varying section over this part, each piece cut to it and measured from its start.
        part.sections.clear();
        for (const Model::Member::SectionPiece& p : mb.sections) {
            // The overlap of the piece with this part; pieces that miss the part, or have no
            // length to divide by, are left out.
            const double a = std::max(p.start, lo), b = std::min(p.end, hi);
            if (!(b > a) || !(p.end > p.start))
                continue;
            Model::Member::SectionPiece cut;
            cut.start = a - lo;
            cut.end = b - lo;
            // The four values of a piece lie at its thirds, so the cut piece is evaluated anew at
            // its own thirds. A piece from 0 to 6 cut by a part from 3 to 9 runs from 3 to 6 and
            // is read at t = 0.5, 0.667, 0.833 and 1, then stored as 0 to 3 from the part's start.
            for (int q = 0; q < 4; ++q) {
                const double t = (a + (b - a) * q / 3.0 - p.start) / (p.end - p.start);
                cut.A[size_t(q)] = CFrameElement::cubic(p.A, t);
                cut.Iy[size_t(q)] = CFrameElement::cubic(p.Iy, t);
                cut.Iz[size_t(q)] = CFrameElement::cubic(p.Iz, t);
                cut.J[size_t(q)] = CFrameElement::cubic(p.J, t);
                cut.Ay[size_t(q)] = CFrameElement::cubic(p.Ay, t);
                cut.Az[size_t(q)] = CFrameElement::cubic(p.Az, t);
            }
            part.sections.push_back(cut);
        }
        out.emplace_back();
        // Passes the member's own number with the cut-down part, and lo, the distance at which
        // this element starts along the whole member.
        if (!out.back().setUp(model, i, part, lo, problem))
            return false;
    }
    // Written only once all parts have succeeded, so a nonzero length marks a member whose set-up
    // went through.
    mFrames->memberLength[size_t(i)] = length;
    return true;
}

// Finds elements whose own frequency is under below and puts hidden nodes along them in divided,
// which must hold the same members as model. Returns the number of elements split, 0 meaning that
// divided is unchanged. The elements here stay as they are; the new nodes count only once divided
// itself is set up.
int CFrameKind::divide(const CAnalysisModel& model, const std::vector<double>& mass, double below, double reach,
                       CAnalysisModel& divided) const
{
    const unsigned active = model.activeDirections & Model::kAllDirections;
    // Other sets of active directions are not divided at all.
    if (active != Model::kAllDirections && active != Model::structureDirections(2))
        return 0;
    const std::vector<int>& first = mFrames->firstElement;
    int count = 0;
    std::vector<int> parts;
    for (int i = 0; i < mFrames->memberCount(); ++i) {
        const int begin = first[size_t(i)], end = first[size_t(i) + 1];
        parts.assign(size_t(end - begin), 1);
        bool any = false;
        for (int j = begin; j < end; ++j) {
            const CFrameElement& e = members()[size_t(j)];
            if (size_t(j) >= mass.size() || e.member() != i || !e.divisible())
                continue;
            const double own = e.ownFrequency(mass[size_t(j)]);
            // Elements fast enough keep one part, and so does one whose frequency is not a number.
            if (!(own < below))
                continue;
            // The bending frequency of a beam grows with the inverse square of its length, so n
            // parts raise it about n * n times, hence the root. With own = 4, below = 10 and reach
            // = 30 the root of 7.5 is 2.74, giving 3 parts and about 36; kMostParts caps the
            // number.
            parts[size_t(j - begin)] =
                std::clamp(int(std::ceil(std::sqrt(std::max(reach, below) / own))), 2, kMostParts);
            any = true;
        }
        if (!any)
            continue;
        const Model::Member& mb = model.members[size_t(i)];
        // A member whose set-up failed has a single element whatever its inner nodes, so the
        // numbers need not match. The loop below pairs elements with inner nodes by position and
        // needs them to.
        if (mb.innerNodes.size() + 1 != size_t(end - begin))
            continue;
        const Eigen::Vector3d n1 = model.nodes[size_t(mb.node1)].position, n2 = model.nodes[size_t(mb.node2)].position;
        const double length = mFrames->memberLength[size_t(i)];
        std::vector<int> inner;
        for (int j = begin; j < end; ++j) {
            // The nodes the member already passes through stay in the list, in order, with the
            // hidden ones put in between; setUpMember refuses nodes that do not advance along the
            // member.
            if (j > begin)
                inner.push_back(mb.innerNodes[size_t(j - begin - 1)]);
            const int n = parts[size_t(j - begin)];
            if (n < 2)
                continue;
            // The element's stretch along the member between its end zones, in equal parts; a
            // node at x along the member lies at x / length of the way between its nodes.
            double lo = members()[size_t(j)].offset(), hi = j + 1 < end ? members()[size_t(j) + 1].offset() : length;
            if (j == begin)
                lo += mb.rigidZone1 + mb.panelZone1;
            if (j + 1 == end)
                hi -= mb.rigidZone2 + mb.panelZone2;
            for (int k = 1; k < n; ++k) {
                Model::Node hidden;
                hidden.name = "inside member " + model.memberName(i);
                // Offsets are interpolated between the ends, so a fraction of the way between the
                // nodes is the same fraction of the member's length. For one element of length 10
                // with end zones of 1 and four parts, lo = 1 and hi = 9 give x = 3, 5 and 7, that
                // is 0.3, 0.5 and 0.7 of the way.
                hidden.position = n1 + (lo + (hi - lo) * k / n) / length * (n2 - n1);
                inner.push_back(int(divided.nodes.size()));
                divided.nodes.push_back(std::move(hidden));
                ++divided.hiddenNodes;
            }
            ++count;
        }
        divided.members[size_t(i)].innerNodes = std::move(inner);
    }
    return count;
}

// Gives each element with nonlinear connections its span loads of case c and their factor. A
// negative c, or a case whose loads have not been made, passes null, meaning no span loads.
void CFrameKind::setStateCase(int c, double loadFactor)
{
    for (int j = 0; j < elementCount(); ++j) {
        CFrameElement& e = members()[size_t(j)];
        if (!e.hasNonlinearConnections())
            continue;
        const CSpanLoads* loads =
            c >= 0 && size_t(c) < mCaseLoads.size() && mCaseLoads[size_t(c)] ? mCaseLoads[size_t(c)]->of(j) : nullptr;
        e.setStateLoads(c, loads, loadFactor);
    }
}

// Reports the loads that cannot be used, and must run after setUp as it reads memberLength.
// makeCaseLoads takes member numbers and directions as given, so it counts on loads that pass
// here.
void CFrameKind::checkLoads(const CAnalysisModel& model, int c, CDiagnosticReporter& rep) const
{
    const Model::LoadCase& lc = model.loadCases[c];
    const std::string prefix = "Load case " + lc.name + ": ";
    for (const Model::MemberLoad& l : lc.memberLoads) {
        if (l.member < 0 || l.member >= int(model.members.size())) {
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::LoadCase, c, 0, c,
                    prefix + "a member load refers to a member that does not exist.");
            continue;
        }
        // The member is named only when there is something to report (loads run to millions).
        auto who = [&] { return prefix + "member " + model.memberName(l.member); };
        const bool thermal =
            l.type == Model::MemberLoadType::TemperatureChange || l.type == Model::MemberLoadType::TemperatureGradient;
        bool ok = std::isfinite(l.value1) && std::isfinite(l.value2);
        // A gradient needs one of the two bending directions, a uniform temperature change needs
        // no direction, and all other loads need one that directionIndex knows.
        if (l.type == Model::MemberLoadType::TemperatureGradient)
            ok = ok && (l.direction == Model::RY || l.direction == Model::RZ);
        else if (!thermal)
            ok = ok && Model::directionIndex(l.direction) >= 0;
        if (!ok) {
            rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, l.member, l.direction, c,
                    who() + " has a load with a direction or value that is not valid.");
            continue;
        }
        // The length is 0 for a member whose set-up failed; that has been reported already, so the
        // places of its loads are not checked as well.
        const double length = mFrames->memberLength[size_t(l.member)];
        if (!thermal && !l.fullSpan && length > 0.0) {
            // Allows for rounding in the places given: on a length of 5 a load may lie 5e-9 beyond
            // an end, and makeCaseLoads then clamps it onto the member. The end place is not
            // looked at for point loads.
            const double tol = 1e-9 * length;
            const bool point = l.type == Model::MemberLoadType::Point;
            const bool inside = std::isfinite(l.start) && l.start >= -tol && l.start <= length + tol
                && (point || (std::isfinite(l.end) && l.end >= l.start && l.end <= length + tol));
            if (!inside)
                rep.add(TASK_EQUATION_SETUP_FAILED, Object::Member, l.member, l.direction, c,
                        who() + " has a load placed outside the member's length.");
        }
    }
}

void CFrameKind::prepareLoads(const CAnalysisModel& model, int c, CDiagnosticReporter&)
{
    // Growing the list leaves null entries for cases not made yet, which setStateCase tests for.
    if (mCaseLoads.size() <= size_t(c))
        mCaseLoads.resize(size_t(c) + 1);
    makeCaseLoads(model, c);
}

// Makes the loads of all cases on several threads and returns true, or returns false having made
// nothing when the work is too small or there is one case; the cases then remain for prepareLoads.
bool CFrameKind::prepareAllLoads(const CAnalysisModel& model)
{
    // Each case's loads are its own; the cases go to the threads one by one as they come free
    // (self weight on every member takes far longer than a few member loads).
    const int cases = int(model.loadCases.size());
    const bool large = kLoadWork * double(elementCount()) * double(cases) >= CSolverThreads::threadedWork();
    // No more threads than cases, and at most eight: three cases with twelve threads at hand use
    // three.
    const int threads = large && cases > 1 ? std::clamp(CSolverThreads::forTasks(), 1, std::min(cases, 8)) : 1;
    if (threads <= 1)
        return false;
    // The list gets its full size first, so that each thread then sets only its own case's entry
    // and nothing moves under the others.
    if (mCaseLoads.size() < size_t(cases))
        mCaseLoads.resize(size_t(cases));
    // With weights false, makeCaseLoads still makes a place for every element that carries weight,
    // so the lists no longer grow when addWeights fills them from several threads.
    CSolverThreads::eachItem(threads, cases, [&](std::int64_t c, int) { makeCaseLoads(model, int(c), false); });
    // Then the self weights, each case's elements in as many ranges as threads (a weight on every
    // element is the longest of the loads).
    std::vector<std::pair<int, int>> ranges; // (case, range)
    for (int c = 0; c < cases; ++c)
        if (!model.loadCases[size_t(c)].selfWeight.isZero(0.0))
            for (int r = 0; r < threads; ++r)
                ranges.emplace_back(c, r);
    const size_t elements = members().size();
    CSolverThreads::eachItem(threads, std::int64_t(ranges.size()), [&](std::int64_t i, int) {
        const auto [c, r] = ranges[size_t(i)];
        // Consecutive ranges meet exactly, so each element falls into one range and its loads are
        // changed by one thread. Ten elements on four threads split at 0, 2, 5, 7 and 10.
        addWeights(model, c, elements * size_t(r) / size_t(threads), elements * size_t(r + 1) / size_t(threads));
    });
    return true;
}

// Tells whether element j carries self weight in case c, with the weight's direction and size in
// local axes in q. Both makeCaseLoads, which makes the places, and addWeights, which fills them,
// ask here; if they decided differently, addWeights would look up an element without a place. Use
// q only when the result is true.
bool CFrameKind::weightOn(const CAnalysisModel& model, int c, size_t j, Eigen::Vector3d& q) const
{
    const CFrameElement& e = members()[j];
    const Model::Member& mb = model.members[size_t(e.member())];
    if (mb.weightDensity == 0.0 || mb.A == 0.0)
        return false;
    q = activeLocal(e, model.loadCases[size_t(c)].selfWeight, model.activeDirections & Model::kAllDirections, false);
    return !q.isZero(0.0);
}

// Needs makeCaseLoads to have run for case c, as it looks up places and makes none.
void CFrameKind::addWeights(const CAnalysisModel& model, int c, size_t first, size_t last)
{
    const CFrameRecovery::CaseLoads& made = *mCaseLoads[size_t(c)];
    std::vector<CSpanLoads>& loads = mCaseLoads[size_t(c)]->loads;
    Eigen::Vector3d q;
    for (size_t j = first; j < last; ++j)
        if (weightOn(model, c, j, q))
            members()[j].addWeight(q, model.members[size_t(members()[j].member())].weightDensity,
                                   loads[size_t(made.index[j])]);
}

// Rebuilds the loads of case c from the model; calling it again replaces the earlier ones. With
// weights false the self weight gets its places but is not added, which addWeights must then do.
void CFrameKind::makeCaseLoads(const CAnalysisModel& model, int c, bool weights)
{
    const unsigned active = model.activeDirections & Model::kAllDirections;
    const Model::LoadCase& lc = model.loadCases[c];
    // A new object each time, because recover hands these pointers to the results, and clearing
    // the old one would change loads still held there.
    mCaseLoads[c] = std::make_shared<CFrameRecovery::CaseLoads>();
    std::vector<int>& index = mCaseLoads[c]->index;
    std::vector<CSpanLoads>& loads = mCaseLoads[c]->loads;
    // For each element its position in loads, or -1 when it has none, so unloaded elements take up
    // no load list.
    index.assign(members().size(), -1);
    loads.reserve(
        std::min(members().size(), lc.memberLoads.size() + (lc.selfWeight.isZero(0.0) ? 0 : members().size())));
    const std::vector<int>& first = mFrames->firstElement;
    // Loads of members of several elements gather here first, then go to their elements.
    std::vector<std::pair<int, CSpanLoads>> whole;
    // The reference returned lasts only until the next place is made, since the list behind it may
    // move as it grows; each caller uses it at once.
    auto loadsOf = [&](int member) -> CSpanLoads& {
        const int j = first[size_t(member)];
        if (first[size_t(member) + 1] - j > 1) {
            for (auto& [m, l] : whole)
                if (m == member)
                    return l;
            whole.emplace_back(member, CSpanLoads());
            return whole.back().second;
        }
        if (index[j] < 0) {
            index[j] = int(loads.size());
            loads.emplace_back();
        }
        return loads[index[j]];
    };
    auto elementLoads = [&](int j) -> CSpanLoads& {
        if (index[j] < 0) {
            index[j] = int(loads.size());
            loads.emplace_back();
        }
        return loads[index[j]];
    };
    for (const Model::MemberLoad& l : lc.memberLoads) {
        const CFrameElement& e = members()[size_t(first[size_t(l.member)])];
        const double L = mFrames->memberLength[size_t(l.member)];
        switch (l.type) {
        case Model::MemberLoadType::TemperatureChange:
            // Zero loads are dropped before loadsOf is called, so they do not make a place and an
            // element with nothing else still counts as unloaded.
            if (l.value1 != 0.0)
                loadsOf(l.member).addThermal(l.value1, 0.0, 0.0);
            break;
        case Model::MemberLoadType::TemperatureGradient: {
            // Gradient along z bends about local y, along y about local z; the bending vector
            // (0, gz, -gy) loses the rotations the structure does not use.
            const bool alongZ = l.direction == Model::RY;
            const Eigen::Vector3d bend(0.0, alongZ ? l.value1 : 0.0, alongZ ? 0.0 : -l.value1);
            // The bending vector is local while activeLocal drops components in global axes, so it
            // is turned to global first and comes back local. With every rotation active, a
            // gradient g along z gives b.y = g and passes (0, 0, g); one along y gives b.z = -g
            // and passes (0, g, 0).
            const Eigen::Vector3d b = activeLocal(e, e.rotation().transpose() * bend, active, true);
            if (b.y() != 0.0 || b.z() != 0.0)
                loadsOf(l.member).addThermal(0.0, -b.z(), b.y());
            break;
        }
        default: {
            // Indices 0 to 2 are forces and 3 to 5 moments about the same axes, so the remainder
            // by 3 picks the axis: 4 is a moment about the second one.
            const int dir = Model::directionIndex(l.direction);
            const bool moment = dir >= 3;
            Eigen::Vector3d global = Eigen::Vector3d::Unit(dir % 3);
            if (!l.global)
                global = e.rotation().transpose() * global;
            double factor = 1.0;
            // A projected load is given per length seen across its direction, so it is scaled by
            // the sine of the angle between load and member. A member along (0.8, 0, 0.6) under a
            // load along the third axis has c2 = 0.6 and a factor of 0.8. The max keeps rounding
            // in c2 from putting a negative number under the root.
            if (l.global && l.projected && l.type != Model::MemberLoadType::Point) {
                const double c2 = e.axis(0).dot(global);
                factor = std::sqrt(std::max(0.0, 1.0 - c2 * c2));
            }
            const Eigen::Vector3d unit = activeLocal(e, global, active, moment) * factor;
            // Nothing is left of a load that acts wholly along directions the structure does not
            // use.
            if (unit.isZero(0.0))
                break;
            // Clamping brings loads that checkLoads let through by its tolerance back onto the
            // member, and keeps s2 from falling before s1.
            const double s1 = l.fullSpan ? 0.0 : std::clamp(l.start, 0.0, L);
            const double s2 = l.fullSpan ? L : std::clamp(l.end, s1, L);
            if (l.type == Model::MemberLoadType::Point) {
                if (l.value1 != 0.0)
                    loadsOf(l.member).addPoint(s1, unit * l.value1, moment);
            } else {
                // Only linear loads have a second value; the other distributed loads keep value1
                // to the end. A stretch without length is dropped.
                const double v2 = l.type == Model::MemberLoadType::Linear ? l.value2 : l.value1;
                if ((l.value1 != 0.0 || v2 != 0.0) && s2 > s1)
                    loadsOf(l.member).addDistributed(s1, s2, unit * l.value1, unit * v2, moment);
            }
            break;
        }
        }
    }
    // Only members of several elements are in this list; loads on the others went straight to
    // their one element.
    for (const auto& [member, l] : whole) {
        const int last = first[size_t(member) + 1] - 1;
        for (int j = first[size_t(member)]; j <= last; ++j) {
            // Each element takes the loads up to where the next one starts, so that none falls
            // between them through rounding.
            const double lo = members()[size_t(j)].offset();
            const double hi = j < last ? members()[size_t(j) + 1].offset() : mFrames->memberLength[size_t(member)];
            elementLoads(j).addPart(l, lo, hi, j == last);
        }
    }
    if (!lc.selfWeight.isZero(0.0)) {
        Eigen::Vector3d q;
        for (size_t j = 0; j < members().size(); ++j)
            if (weightOn(model, c, j, q)) {
                // The place is made even when weights is false, as addWeights depends on finding
                // it.
                CSpanLoads& place = elementLoads(int(j));
                if (weights)
                    members()[j].addWeight(q, model.members[size_t(members()[j].member())].weightDensity, place);
            }
    }
}

// Here i is an element number, not a member's. False means that f was not set, either because the
// element has no loads in this case or because its releases cannot hold them; only the second is
// reported.
bool CFrameKind::fixedEndForces(const CAnalysisModel& model, int i, int c, Eigen::VectorXd& f,
                                CDiagnosticReporter& rep) const
{
    const CSpanLoads* loads = mCaseLoads[c]->of(i);
    if (!loads)
        return false;
    const CFrameElement& e = members()[size_t(i)];
    Vector12d fc, fd;
    if (!e.fixedEndForces(*loads, fc, fd)) {
        rep.add(TASK_NONPOSITIVE_DEFINITE_STIFFNESS, Object::Member, e.member(), 0, c,
                "Load case " + model.loadCases[c].name + ": member " + model.memberName(e.member())
                    + " cannot carry its loads: its end releases leave it free to move under them.");
        return false;
    }
    f = e.toNodes(fc);
    return true;
}

// Adds to m the mass that stands for the loads of case c on element i, load divided by gravity.
// The factor counts by its size, so -0.5 with a gravity of 10 passes 0.05, as 0.5 would. False
// means no loads, with m unchanged.
bool CFrameKind::addLoadMass(const CAnalysisModel& model, int i, int c, double factor, Eigen::MatrixXd& m,
                             CDiagnosticReporter&) const
{
    const CSpanLoads* loads = mCaseLoads[size_t(c)]->of(i);
    if (!loads)
        return false;
    Matrix12d me;
    members()[size_t(i)].loadMass(*loads, std::clamp(model.massAxis, 0, 2), std::abs(factor) / model.gravity, me);
    m += me;
    return true;
}

void CFrameKind::layout(const CAnalysisModel& model, const CAnalysisOptions& options, CAnalysisResults::Layout& layout)
{
    const int nm = mFrames->memberCount();
    // The counts per member are used only if there is one for each member; otherwise all members
    // share memberStations. Either way a member has at least 2 stations, its ends, which also
    // keeps the division by stations - 1 below valid.
    const bool perMember = options.memberStationCounts.size() == size_t(nm);
    auto stationsOf = [&](int i) {
        return std::max(2, perMember ? options.memberStationCounts[i] : options.memberStations);
    };
    std::vector<int> stationStart(size_t(nm) + 1, 0);
    // Running sum, one entry longer than the members: counts of 2, 5 and 3 give 0, 2, 7 and 10, so
    // member 1 has stations 2 to 6.
    for (int i = 0; i < nm; ++i)
        stationStart[i + 1] = stationStart[i] + stationsOf(i);
    std::vector<double> positions;
    positions.reserve(size_t(stationStart[nm]));
    for (int i = 0; i < nm; ++i) {
        const double L = mFrames->memberLength[size_t(i)];
        const int stations = stationsOf(i);
        // The last station is set to L itself so that rounding cannot move it off the end. A
        // length of 6 with 4 stations gives 0, 2, 4 and 6.
        for (int k = 0; k < stations; ++k)
            positions.push_back(k == stations - 1 ? L : L * k / (stations - 1));
    }
    mFrames->numberDeformations();
    mFrames->setHiddenNodes(model.userNodeCount(), model.hiddenNodes);
    layout.members = nm;
    layout.stationStart = std::move(stationStart);
    layout.stationPosition = std::move(positions);
    layout.recovery = mFrames;
}

void CFrameKind::recover(const CAnalysisModel&, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const
{
    const int cases = results.caseCount();
    // recoveryLoad names the load case and factor behind result case c; a negative case or a
    // factor of 0 means no span loads, the same test as in recoverElements.
    for (int c = 0; c < cases; ++c)
        if (const auto [lc, factor] = recoveryLoad(c); lc >= 0 && factor != 0.0)
            results.resultCase(c).memberLoads.emplace_back(factor, mCaseLoads[size_t(lc)]);
    // End forces, forces on the nodes and the deformation at the ends; the results along the
    // members follow from these and the span loads when they are asked for. Large frames share
    // their members among threads; each member writes its own results, and each share adds the
    // forces on the nodes into a matrix of its own, added up at the end.
    const int ne = elementCount();
    const bool large = kRecoveryWork * double(ne) * double(cases) >= CSolverThreads::threadedWork();
    const int shares = large ? std::clamp(CSolverThreads::forTasks(), 1, 8) : 1;
    // A share's matrix covers only the nodes its members reach (members made in order reach a
    // band of the nodes), a row of nodeForce being row - 6 * first node in it.
    std::vector<Eigen::MatrixXd> shareForce(size_t(shares - 1));
    // Share 0 adds straight into nodeForce, so only the other shares need a matrix, and share s
    // uses entry s - 1.
    std::vector<int> shareFirstNode(size_t(shares - 1), 0);
    const int size = (ne + shares - 1) / shares;
    RunInShares(
        shares, 2,
        [&](int from, int to) {
            for (int s = from; s < to; ++s) {
                const int begin = std::min(ne, s * size), end = std::min(ne, (s + 1) * size);
                if (s == 0) {
                    recoverElements(results, begin, end, nodeForce, 0);
                    continue;
                }
                int low = std::numeric_limits<int>::max(), high = -1;
                for (int i = begin; i < end; ++i)
                    for (int p = 0; p < 2; ++p) {
                        low = std::min(low, members()[size_t(i)].node(p));
                        high = std::max(high, members()[size_t(i)].node(p));
                    }
                // A share without elements leaves high at -1; its matrix stays empty and the sum
                // at the end passes over it.
                if (high < low)
                    continue;
                shareFirstNode[size_t(s - 1)] = low;
                // A share reaching nodes 40 to 55 gets 96 rows, and node 42 starts at row 12 of
                // them.
                shareForce[size_t(s - 1)].setZero(6 * Eigen::Index(high - low + 1), nodeForce.cols());
                recoverElements(results, begin, end, shareForce[size_t(s - 1)], low);
            }
        },
        shares);
    // Added up after all shares are done and in their order, so the rounding of the sums does not
    // depend on which thread finished first.
    for (size_t s = 0; s < shareForce.size(); ++s)
        if (shareForce[s].size() > 0)
            nodeForce.middleRows(6 * Eigen::Index(shareFirstNode[s]), shareForce[s].rows()) += shareForce[s];
}

// Recovers elements begin up to, not including, end in every result case. nodeForce may cover only
// part of the nodes, its first row belonging to firstNode. The results must already hold the node
// displacements.
void CFrameKind::recoverElements(CAnalysisResults& results, int begin, int end, Eigen::MatrixXd& nodeForce,
                                 int firstNode) const
{
    const int cases = results.caseCount();
    CFrameElement::Recovery rec;
    const std::vector<int>& first = mFrames->firstElement;
    for (int i = begin; i < end; ++i) {
        const int member = members()[size_t(i)].member();
        // Only the outer ends of a member's first and last elements are the member's own ends; a
        // member of one element is both at once.
        const bool isFirst = first[size_t(member)] == i, isLast = first[size_t(member) + 1] == i + 1;
        // A member of nonlinear connections answers each load case in the state it converged in.
        CFrameElement inState;
        const bool ofCases = members()[size_t(i)].hasNonlinearConnections() && recoversLoadCases();
        if (ofCases)
            inState = members()[size_t(i)];
        // Choosing the state of a case changes the element, so that is done on a copy and the
        // shared element stays as it is. e refers to the copy, so it follows each change of state
        // in the loop below.
        const CFrameElement& e = ofCases ? inState : members()[size_t(i)];
        Matrix12d kc;
        // Without connection states this stiffness serves all cases, so it is made once per
        // element, outside the loop over cases.
        e.condensedStiffness(kc);
        for (int c = 0; c < cases; ++c) {
            if (ofCases) {
                inState.useStateOfCase(c);
                inState.condensedStiffness(kc);
            }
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
                // The span loads are stored without the factor, so their effects are scaled here;
                // a factor of 2 doubles both vectors.
                fc *= factor;
                fd *= factor;
            }
            e.recover(kc, u, fc, fd, rec);
            if (isFirst)
                Eigen::Map<CFrameElement::Vector6d>(&rc.memberEndForce[12 * size_t(member)]) = rec.endForces.head<6>();
            if (isLast)
                Eigen::Map<CFrameElement::Vector6d>(&rc.memberEndForce[12 * size_t(member) + 6]) =
                    rec.endForces.tail<6>();
            // A negative slot means nothing is stored for this element. Forces and deformations
            // lie in the same array, 12 numbers to a slot.
            if (const int slot = mFrames->forceSlot(i); slot >= 0)
                Eigen::Map<Vector12d>(&rc.memberDeformation[12 * size_t(slot)]) = rec.endForces;
            if (const int slot = mFrames->deformationSlot(i); slot >= 0)
                Eigen::Map<Vector12d>(&rc.memberDeformation[12 * size_t(slot)]) = rec.memberSide;
            // Added, not set, because several elements can meet at a node; this is also why shares
            // on different threads cannot write to one matrix.
            nodeForce.block<6, 1>(6 * (e.node(0) - firstNode), c) += rec.nodeForces.head<6>();
            nodeForce.block<6, 1>(6 * (e.node(1) - firstNode), c) += rec.nodeForces.tail<6>();
        }
    }
}
