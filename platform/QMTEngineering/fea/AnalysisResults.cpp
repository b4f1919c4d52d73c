#include "QMTEngineering/fea/AnalysisResults.h"

void CAnalysisResults::setLayout(int nodes, int members, int springs, std::vector<int> stationStart,
                                 std::vector<double> stationPosition)
{
    mNodes = nodes;
    mMembers = members;
    mSprings = springs;
    mStationStart = std::move(stationStart);
    mStationPosition = std::move(stationPosition);
    mCases.clear();
}

CAnalysisResults::Case& CAnalysisResults::addCase(const std::string& name)
{
    return mCases.emplace_back(emptyCase(name));
}

CAnalysisResults::Case CAnalysisResults::emptyCase(const std::string& name) const
{
    Case c;
    c.name = name;
    const size_t stations = mStationPosition.size();
    c.nodeDisplacement.assign(6 * size_t(mNodes), 0.0);
    c.nodeReaction.assign(6 * size_t(mNodes), 0.0);
    c.memberEndForce.assign(12 * size_t(mMembers), 0.0);
    c.stationForce.assign(6 * stations, 0.0);
    c.stationDisplacement.assign(3 * stations, 0.0);
    c.stationRotation.assign(3 * stations, 0.0);
    c.springForce.assign(size_t(mSprings), 0.0);
    c.springDeformation.assign(size_t(mSprings), 0.0);
    return c;
}

CAnalysisResults::Vector6d CAnalysisResults::displacement(int c, int node) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].nodeDisplacement[6 * size_t(node)]);
}

CAnalysisResults::Vector6d CAnalysisResults::reaction(int c, int node) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].nodeReaction[6 * size_t(node)]);
}

CAnalysisResults::Vector12d CAnalysisResults::memberEndForces(int c, int member) const
{
    return Eigen::Map<const Vector12d>(&mCases[c].memberEndForce[12 * size_t(member)]);
}

CAnalysisResults::Vector6d CAnalysisResults::internalForces(int c, int member, int k) const
{
    return Eigen::Map<const Vector6d>(&mCases[c].stationForce[6 * size_t(mStationStart[member] + k)]);
}

Eigen::Vector3d CAnalysisResults::memberDisplacement(int c, int member, int k) const
{
    return Eigen::Map<const Eigen::Vector3d>(&mCases[c].stationDisplacement[3 * size_t(mStationStart[member] + k)]);
}

Eigen::Vector3d CAnalysisResults::memberRotation(int c, int member, int k) const
{
    return Eigen::Map<const Eigen::Vector3d>(&mCases[c].stationRotation[3 * size_t(mStationStart[member] + k)]);
}

namespace {
void addScaled(std::vector<double>& to, const std::vector<double>& from, double factor)
{
    for (size_t i = 0; i < to.size(); ++i)
        to[i] += factor * from[i];
}
} // namespace

int CAnalysisResults::combine(const std::string& name, const std::vector<std::pair<int, double>>& terms)
{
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
        addScaled(sum.stationForce, term.stationForce, factor);
        addScaled(sum.stationDisplacement, term.stationDisplacement, factor);
        addScaled(sum.stationRotation, term.stationRotation, factor);
        addScaled(sum.springForce, term.springForce, factor);
        addScaled(sum.springDeformation, term.springDeformation, factor);
    }
    mCases.push_back(std::move(sum));
    return caseCount() - 1;
}
