#pragma once
// The six directions of every node and what the analysis does with each: inactive (the structure
// type does not let nodes move that way), fixed (held by a support, or held because nothing is
// stiff in it), free (an equation of the stiffness system), or constrained (it follows other
// directions: its displacement is a sum of factors times theirs, as the nodes of a rigid
// diaphragm follow its master). Equations are numbered node by node, so the rows of a node are
// contiguous and nodes in index order give sorted rows.
//
// A constrained direction has no equation: whatever acts on it (element stiffness, loads) acts on
// the directions it follows, through the transformation carriers() gives.
#include <Eigen/Core>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CFiniteElement;

class CDofMap
{
public:
    enum class State : std::uint8_t { Inactive, Fixed, Free, Constrained };
    // One direction that a constrained direction follows, with its factor.
    struct Term
    {
        int node;
        int dir;
        double factor;
    };

    // All directions free, no constraints.
    void reset(int nodes);
    // Makes direction dir of node follow the sum of factor x displacement over the terms. False,
    // changing nothing, when that direction is constrained already or a term's direction is (a
    // direction follows only directions that are not constrained themselves).
    bool constrain(int node, int dir, std::vector<Term> terms);
    bool hasConstraints() const { return !mTerms.empty(); }
    bool isConstrained(int node) const { return !mTerms.empty() && mConstrainedNode[std::size_t(node)]; }
    const std::vector<Term>& terms(int node, int dir) const;
    // Every constraint: the terms of each constrained direction, by 6 node + direction.
    const std::unordered_map<std::size_t, std::vector<Term>>& constraints() const { return mTerms; }
    // The nodes whose directions carry those of count nodes (the nodes themselves, then the nodes
    // their constrained directions follow), and T with u(nodes) = T u(carriers), 6 rows per node
    // and 6 columns per carrier. False, leaving both alone, when none of the nodes is constrained.
    bool carriers(const int* nodes, int count, std::vector<int>& carriers, Eigen::MatrixXd& t) const;
    bool carriers(const CFiniteElement& e, std::vector<int>& carriers, Eigen::MatrixXd& t) const;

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
    std::unordered_map<std::size_t, std::vector<Term>> mTerms; // by 6 node + direction
    std::vector<char> mConstrainedNode;
};
