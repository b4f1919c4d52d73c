#pragma once
// The global stiffness matrix in sparse form: the upper triangle, column by column, of the free
// equations of a CDofMap. The pattern comes from the nodes that share an element (6 x 6 blocks of
// node pairs), so element matrices are added in place without triplet lists.
#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cstdint>
#include <limits>
#include <vector>

class CDofMap;
class CFiniteElement;

class CStiffnessAssembly
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;

    // Builds the pattern of every element's node pairs; values start at zero. The nodes' rows are
    // sorted and the matrix's indices laid out on up to `threads` threads, with the same pattern
    // as on one.
    void buildPattern(const CDofMap& dofs, const std::vector<CFiniteElement*>& elements, int threads = 1);
    // Adds an element matrix on the six directions of each of its nodes (fixed and inactive
    // directions are skipped; constrained ones act on the directions they follow).
    void add(const CFiniteElement& element, const Eigen::MatrixXd& k);
    // Adds only the entries of the columns of nodes first <= node < last: threads that take
    // apart ranges of nodes may add the elements at the same time.
    void add(const CFiniteElement& element, const Eigen::MatrixXd& k, int first, int last);
    // The same for a matrix on the six directions of each of count nodes.
    void add(const int* nodes, int count, const Eigen::MatrixXd& k, int first = 0,
             int last = std::numeric_limits<int>::max());
    void addDiagonal(int equation, double value);

    const SparseMatrix& matrix() const { return mK; }
    SparseMatrix& matrix() { return mK; }
    void release() { mK = SparseMatrix(); }

private:
    // Offset of node a's rows in the columns of node b (a <= b); -1 when they share no element.
    std::int64_t rowOffset(int a, int b) const;
    // add() on nodes none of which is constrained.
    void addUnconstrained(const int* nodes, int count, const Eigen::MatrixXd& k, int first, int last);

    const CDofMap* mDofs = nullptr;
    std::vector<std::int64_t> mAdjStart; // per node: its neighbours of lower index, then itself
    std::vector<int> mAdj;
    std::vector<std::int64_t> mAdjOffset; // row offset of each neighbour within the node's columns
    SparseMatrix mK;
};
