#include "QMTEngineering/fea/DofMap.h"

void CDofMap::reset(int nodes)
{
    mState.assign(6 * std::size_t(nodes), State::Free);
    mEquation.assign(6 * std::size_t(nodes), -1);
    mRank.assign(6 * std::size_t(nodes), -1);
    mFreeCount.assign(std::size_t(nodes), 0);
    mDofOfEquation.clear();
}

int CDofMap::number()
{
    mDofOfEquation.clear();
    const int nodes = nodeCount();
    for (int n = 0; n < nodes; ++n) {
        int rank = 0;
        for (int d = 0; d < 6; ++d) {
            const std::size_t dof = 6 * std::size_t(n) + d;
            if (mState[dof] == State::Free) {
                mEquation[dof] = int(mDofOfEquation.size());
                mRank[dof] = std::int8_t(rank++);
                mDofOfEquation.push_back(int(dof));
            } else {
                mEquation[dof] = -1;
                mRank[dof] = -1;
            }
        }
        mFreeCount[n] = std::int8_t(rank);
    }
    return equationCount();
}

std::vector<int> CDofMap::nodeBlocks() const
{
    std::vector<int> start;
    start.reserve(mFreeCount.size() + 1);
    int eq = 0;
    for (std::int8_t count : mFreeCount)
        if (count > 0) {
            start.push_back(eq);
            eq += count;
        }
    start.push_back(eq);
    return start;
}
