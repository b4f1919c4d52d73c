/*
 * Stores the result arrays of each load case and hands out their values by case and index. The
 * layout has to be set first, since its counts size the arrays of the cases made afterwards. Node,
 * reaction and plate values are read straight from the arrays, while values along a member are
 * worked out on request by the shared recovery object from a case's displacements, end forces,
 * deformations and span loads. A combination therefore only has to sum the arrays and gather the
 * factored loads.
 */
#include "QMTEngineering/fea/AnalysisResults.h"

#include "QMTEngineering/fea/HugePages.h"

#include <algorithm>

void CAnalysisResults::setLayout(Layout layout)
{
    mRecovery = std::move(layout.recovery);
    mNodes = layout.nodes;
    mMembers = layout.members;
    mSprings = layout.springs;
    mCables = layout.cables;
    mDiaphragms = layout.diaphragms;
    mPlates = layout.plates;
    mStationStart = std::move(layout.stationStart);
    mStationPosition = std::move(layout.stationPosition);
    // Cases made under an earlier layout go, since their arrays follow its counts.
    mCases.clear();
}

// With userNodes = 10 of 12 nodes, kept is 60 and all is 72: the last 12 displacements move to
// entries slot to slot + 11, and the reactions of those two nodes are dropped. The copy has to
// come before the resize that cuts its source off. A repeated call with the same count does
// nothing.
void CAnalysisResults::hideNodes(int userNodes, std::size_t slot)
{
    if (userNodes < 0 || userNodes >= mNodes)
        return;
    const std::size_t kept = 6 * std::size_t(userNodes), all = 6 * std::size_t(mNodes);
    for (Case& c : mCases) {
        if (c.memberDeformation.size() < slot + all - kept)
            c.memberDeformation.resize(slot + all - kept, 0.0);
        std::copy(c.nodeDisplacement.begin() + std::ptrdiff_t(kept), c.nodeDisplacement.end(),
                  c.memberDeformation.begin() + std::ptrdiff_t(slot));
        c.nodeDisplacement.resize(kept);
        c.nodeReaction.resize(kept);
    }
    // Cases added from here on are sized for the remaining nodes only.
    mNodes = userNodes;
}

// The reference points into mCases, so a later addCase or combine may leave it dangling.
CAnalysisResults::Case& CAnalysisResults::addCase(const std::string& name)
{
    return mCases.emplace_back(emptyCase(name));
}

namespace {
// Zeros on huge pages where the array is large.
void zeros(std::vector<double>& v, size_t n)
{
    // The memory is reserved first so that the advice reaches it before assign writes to it;
    // assign then fits the reserved capacity and does not move the array.
    v.clear();
    v.reserve(n);
    CHugePages::advise(v.data(), n * sizeof(double));
    v.assign(n, 0.0);
}
} // namespace

CAnalysisResults::Case CAnalysisResults::emptyCase(const std::string& name) const
{
    Case c;
    c.name = name;
    zeros(c.nodeDisplacement, 6 * size_t(mNodes));
    zeros(c.nodeReaction, 6 * size_t(mNodes));
    zeros(c.memberEndForce, 12 * size_t(mMembers));
    zeros(c.memberDeformation, mRecovery ? mRecovery->memberDeformationSize() : 0);
    zeros(c.springForce, size_t(mSprings));
    zeros(c.springDeformation, size_t(mSprings));
    zeros(c.cableForce, 4 * size_t(mCables));
    zeros(c.cableSag, size_t(mCables));
    zeros(c.cableTension, size_t(CResultLayout::kCableStations) * size_t(mCables));
    zeros(c.diaphragmMotion, 6 * size_t(mDiaphragms));
    zeros(c.plateForce, size_t(kPlatePoints * kPlateForces) * size_t(mPlates));
    return c;
}

// Node 3, for example, has entries 18 to 23. They are copied into the returned vector; the indices
// are not checked.
CAnalysisResults::Vector6d CAnalysisResults::displacement(int c, int node) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].nodeDisplacement[6 * size_t(node)]);
}

CAnalysisResults::Vector6d CAnalysisResults::reaction(int c, int node) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].nodeReaction[6 * size_t(node)]);
}

CAnalysisResults::Vector6d CAnalysisResults::diaphragmMotion(int c, int diaphragm) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].diaphragmMotion[6 * size_t(diaphragm)]);
}

CAnalysisResults::PlateForces CAnalysisResults::plateForces(int c, int plate, int point) const
{
    // With 8 forces at 5 points a plate takes 40 entries, so the centre (point 4) of plate 2
    // starts at 2 x 40 + 8 x 4 = 112.
    return Eigen::Map<const PlateForces>(
        &mCases[c].plateForce[size_t(kPlatePoints * kPlateForces) * size_t(plate) + size_t(kPlateForces * point)]);
}

CAnalysisResults::Vector12d CAnalysisResults::memberEndForces(int c, int member) const
{
    return Eigen::Map<const Vector12d>(&mCases[c].memberEndForce[12 * size_t(member)]);
}

// The view only borrows the case's arrays, so it must not outlive the case or a change of their
// sizes.
CMemberRecovery::Case CAnalysisResults::view(int c) const
{
    const Case& rc = mCases[c];
    return {rc.nodeDisplacement.data(), rc.memberEndForce.data(), rc.memberDeformation.data(), &rc.memberLoads};
}

CAnalysisResults::Vector6d CAnalysisResults::internalForces(int c, int member, int k) const
{
    return internalForcesAt(c, member, stationPosition(member, k));
}

Eigen::Vector3d CAnalysisResults::memberDisplacement(int c, int member, int k) const
{
    return memberDisplacementAt(c, member, stationPosition(member, k));
}

// Needs a layout that came with a recovery object, as do the other queries along a member.
CAnalysisResults::Vector6d CAnalysisResults::internalForcesAt(int c, int member, double x) const
{
    Vector6d f;
    mRecovery->forces(view(c), member, x, f.data());
    return f;
}

Eigen::Vector3d CAnalysisResults::memberDisplacementAt(int c, int member, double x) const
{
    Eigen::Vector3d u, r;
    mRecovery->displacements(view(c), member, x, u.data(), r.data());
    return u;
}

Eigen::Vector3d CAnalysisResults::memberRotation(int c, int member, int k) const
{
    Eigen::Vector3d u, r;
    mRecovery->displacements(view(c), member, stationPosition(member, k), u.data(), r.data());
    return r;
}

// Asked of the recovery for a combination too: the extremes of its terms may lie at different
// points and cannot simply be added.
std::pair<CAnalysisResults::Vector6d, CAnalysisResults::Vector6d> CAnalysisResults::forceRange(int c, int member) const
{
    Vector6d lo, hi;
    mRecovery->forceRange(view(c), member, lo.data(), hi.data());
    return {lo, hi};
}

namespace {
void addScaled(std::vector<double>& to, const std::vector<double>& from, double factor)
{
    // The length of `to` governs the loop, so `from` must be at least as long.
    for (size_t i = 0; i < to.size(); ++i)
        to[i] += factor * from[i];
}
} // namespace

int CAnalysisResults::combine(const std::string& name, const std::vector<std::pair<int, double>>& terms)
{
    // All indices are checked before anything is built, so a bad one leaves the cases unchanged.
    for (const auto& [c, factor] : terms)
        if (c < 0 || c >= caseCount())
            return -1;
    Case sum = emptyCase(name);
    sum.valid = true;
    for (const auto& [c, factor] : terms) {
        const Case& term = mCases[c];
        sum.valid = sum.valid && term.valid;
        addScaled(sum.nodeDisplacement, term.nodeDisplacement, factor);
        addScaled(sum.nodeReaction, term.nodeReaction, factor);
        addScaled(sum.memberEndForce, term.memberEndForce, factor);
        addScaled(sum.memberDeformation, term.memberDeformation, factor);
        // Loads keep their own factors: a term that holds a load at 1.2, taken 0.5 times, adds it
        // at 0.6.
        for (const auto& [f, loads] : term.memberLoads)
            sum.memberLoads.emplace_back(factor * f, loads);
        addScaled(sum.springForce, term.springForce, factor);
        addScaled(sum.springDeformation, term.springDeformation, factor);
        addScaled(sum.cableForce, term.cableForce, factor);
        addScaled(sum.cableSag, term.cableSag, factor);
        addScaled(sum.cableTension, term.cableTension, factor);
        addScaled(sum.diaphragmMotion, term.diaphragmMotion, factor);
        addScaled(sum.plateForce, term.plateForce, factor);
    }
    // Added only after the loop, because `term` refers into mCases, which may move when it grows.
    // An empty list of terms gives a valid case of zeros.
    mCases.push_back(std::move(sum));
    return caseCount() - 1;
}
