#pragma once
// The six directions of every node and what the analysis does with each: inactive (the structure
// type does not let nodes move that way), fixed (held by a support, or held because nothing is
// stiff in it), or free (an equation of the stiffness system). Equations are numbered node by
// node, so the rows of a node are contiguous and nodes in index order give sorted rows.
#include <cstddef>
#include <cstdint>
#include <vector>

class CDofMap
{
public:
    enum class State : std::uint8_t { Inactive, Fixed, Free };

    void reset(int nodes);
    void setState(int node, int dir, State s) { mState[6 * std::size_t(node) + dir] = s; }
    State state(int node, int dir) const { return mState[6 * std::size_t(node) + dir]; }
    // Numbers the free directions; returns the number of equations.
    int number();

    int nodeCount() const { return int(mState.size() / 6); }
    int equationCount() const { return int(mDofOfEquation.size()); }
    int equation(int node, int dir) const { return mEquation[6 * std::size_t(node) + dir]; }
    int equationNode(int eq) const { return mDofOfEquation[eq] / 6; }
    int equationDirection(int eq) const { return mDofOfEquation[eq] % 6; }
    // Free directions of a node, and the rank of a free direction among them.
    int freeCount(int node) const { return mFreeCount[node]; }
    int freeRank(int node, int dir) const { return mRank[6 * std::size_t(node) + dir]; }
    // The equations of the nodes that have any, as blocks: block b holds equations
    // blockStart[b] .. blockStart[b + 1] - 1 (the last entry is the equation count).
    std::vector<int> nodeBlocks() const;

private:
    std::vector<State> mState;
    std::vector<int> mEquation;
    std::vector<std::int8_t> mRank;
    std::vector<std::int8_t> mFreeCount;
    std::vector<int> mDofOfEquation;
};
