/*
 * Keeps a state for each of the six directions of every node, and from those states derives the
 * equation numbers and the transformation that moves constrained directions onto the ones they
 * follow. The order of calls is reset, then states and constraints, then number: equations, ranks
 * and free counts are valid only for the states number last saw. Arrays are indexed by 6 node +
 * direction.
 */
#include "QMTEngineering/fea/DofMap.h"

#include "QMTEngineering/fea/FiniteElement.h"

#include <algorithm>

void CDofMap::reset(int nodes)
{
    mState.assign(6 * std::size_t(nodes), State::Free);
    mEquation.assign(6 * std::size_t(nodes), -1);
    mRank.assign(6 * std::size_t(nodes), -1);
    mFreeCount.assign(std::size_t(nodes), 0);
    mDofOfEquation.clear();
    mTerms.clear();
    mConstrainedNode.clear();
}

bool CDofMap::constrain(int node, int dir, std::vector<Term> terms)
{
    if (state(node, dir) == State::Constrained)
        return false;
    // Together with the search below, this keeps constraints one level deep, so carriers never has
    // to follow a chain. All checks come before the first change, so a refusal leaves the map as
    // it was.
    for (const Term& t : terms)
        if (state(t.node, t.dir) == State::Constrained || (t.node == node && t.dir == dir))
            return false;
    // A direction that others follow cannot follow anything itself.
    for (const auto& [dof, followed] : mTerms)
        for (const Term& t : followed)
            if (t.node == node && t.dir == dir)
                return false;
    if (mConstrainedNode.empty())
        mConstrainedNode.assign(mFreeCount.size(), 0);
    mConstrainedNode[std::size_t(node)] = 1;
    setState(node, dir, State::Constrained);
    mTerms[6 * std::size_t(node) + dir] = std::move(terms);
    return true;
}

const std::vector<CDofMap::Term>& CDofMap::terms(int node, int dir) const
{
    // A static empty list lets the function return a reference for directions without terms too.
    static const std::vector<Term> none;
    const auto it = mTerms.find(6 * std::size_t(node) + dir);
    return it == mTerms.end() ? none : it->second;
}

bool CDofMap::carriers(const int* nodes, int count, std::vector<int>& out, Eigen::MatrixXd& t) const
{
    if (mTerms.empty() || std::none_of(nodes, nodes + count, [&](int n) { return isConstrained(n); }))
        return false;
    out.assign(nodes, nodes + count);
    // Gives the position of a node in out, appending it if absent, so a master that is already
    // among the nodes, or shared by several, gets one block of columns.
    auto column = [&](int n) {
        const auto it = std::find(out.begin(), out.end(), n);
        if (it != out.end())
            return int(it - out.begin());
        out.push_back(n);
        return int(out.size()) - 1;
    };
    // All carriers are gathered first, because the width of t must be known before it is filled;
    // the lookups in the second pass then append nothing.
    for (int p = 0; p < count; ++p)
        if (isConstrained(nodes[p]))
            for (int d = 0; d < 6; ++d)
                for (const Term& term : terms(nodes[p], d))
                    column(term.node);
    t.setZero(6 * count, 6 * Eigen::Index(out.size()));
    for (int p = 0; p < count; ++p)
        for (int d = 0; d < 6; ++d) {
            if (state(nodes[p], d) != State::Constrained) {
                t(6 * p + d, 6 * p + d) = 1.0;
                continue;
            }
            // For nodes {7, 9} with 7 following node 2, the carriers are {7, 9, 2} and t is 12 by
            // 18; a term on direction 5 of node 2 lands in column 17. Terms on the same direction
            // add up.
            for (const Term& term : terms(nodes[p], d))
                t(6 * p + d, 6 * column(term.node) + term.dir) += term.factor;
        }
    return true;
}

bool CDofMap::carriers(const CFiniteElement& e, std::vector<int>& out, Eigen::MatrixXd& t) const
{
    if (mTerms.empty())
        return false;
    thread_local std::vector<int> nodes;
    nodes.resize(std::size_t(e.nodeCount()));
    for (int p = 0; p < e.nodeCount(); ++p)
        nodes[std::size_t(p)] = e.node(p);
    return carriers(nodes.data(), e.nodeCount(), out, t);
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

// Free counts of 6, 0 and 3 give {0, 6, 9}: a node without equations makes no block. With no
// equations at all the result is {0}.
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
