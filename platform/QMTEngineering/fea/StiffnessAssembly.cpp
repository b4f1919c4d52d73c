/*
 * Fixes the sparsity pattern from node adjacency, then adds element matrices straight into their
 * slots. buildPattern has to run first; it keeps a pointer to the CDofMap, which must outlive the
 * adds, and fills the neighbour lists that rowOffset searches. Constrained nodes are replaced by
 * their carriers both when the pattern is built and when matrices are added, so the two agree on
 * which blocks exist.
 */
#include "QMTEngineering/fea/StiffnessAssembly.h"

#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/FiniteElement.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <algorithm>
#include <limits>

void CStiffnessAssembly::buildPattern(const CDofMap& dofs, const std::vector<CFiniteElement*>& elements, int threads)
{
    mDofs = &dofs;
    const int nodes = dofs.nodeCount();
    // Count, then fill, each node's neighbours of lower or equal index.
    // The nodes each element's stiffness lands on: its own, and those its constrained directions
    // follow.
    std::vector<int> carriers;
    Eigen::MatrixXd t;
    // Returns a reference to the one shared carriers vector, so the result is valid only until the
    // next call and the lambda must not run on several threads.
    auto nodesOf = [&](const CFiniteElement& e) -> const std::vector<int>& {
        if (!dofs.carriers(e, carriers, t)) {
            carriers.resize(size_t(e.nodeCount()));
            for (int p = 0; p < e.nodeCount(); ++p)
                carriers[size_t(p)] = e.node(p);
        }
        return carriers;
    };
    std::vector<std::int64_t> count(size_t(nodes) + 1, 0);
    for (int n = 0; n < nodes; ++n)
        count[n] = 1; // itself
    for (const CFiniteElement* e : elements) {
        const std::vector<int>& en = nodesOf(*e);
        const int m = int(en.size());
        // A pair is counted once per element that holds it, so this is an upper bound. Two
        // elements joining nodes 0 and 1 make count[1] = 3; the list 1, 0, 0 later shrinks to 0,
        // 1.
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q)
                if (en[p] < en[q])
                    ++count[en[q]];
    }
    mAdjStart.assign(size_t(nodes) + 1, 0);
    for (int n = 0; n < nodes; ++n)
        mAdjStart[n + 1] = mAdjStart[n] + count[n];
    mAdj.assign(size_t(mAdjStart[nodes]), 0);
    std::vector<std::int64_t> fill(mAdjStart.begin(), mAdjStart.end() - 1);
    for (int n = 0; n < nodes; ++n)
        mAdj[fill[n]++] = n;
    for (const CFiniteElement* e : elements) {
        const std::vector<int>& en = nodesOf(*e);
        const int m = int(en.size());
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q)
                if (en[p] < en[q])
                    mAdj[fill[en[q]]++] = en[p];
    }
    // Sort and remove repeats (each node's on its own), then compact in place.
    std::vector<std::int64_t> kept(size_t(nodes), 0);
    CSolverThreads::eachRange(threads, nodes, [&](std::int64_t from, std::int64_t to) {
        for (int n = int(from); n < int(to); ++n) {
            auto first = mAdj.begin() + mAdjStart[n], last = mAdj.begin() + mAdjStart[n + 1];
            std::sort(first, last);
            kept[size_t(n)] = std::unique(first, last) - first;
        }
    });
    std::int64_t write = 0;
    // Kept entries only move towards the front, and mAdjStart[n] is overwritten only after its old
    // value has been used, so no second array is needed.
    for (int n = 0; n < nodes; ++n) {
        const std::int64_t start = write;
        std::copy(mAdj.begin() + mAdjStart[n], mAdj.begin() + mAdjStart[n] + kept[size_t(n)], mAdj.begin() + write);
        write += kept[size_t(n)];
        mAdjStart[n] = start;
    }
    mAdjStart[nodes] = write;
    mAdj.resize(size_t(write));
    mAdj.shrink_to_fit();

    // Column pointers: each column of node b holds the free rows of its lower neighbours, then
    // its own rows up to the diagonal.
    mAdjOffset.assign(mAdj.size(), 0);
    const int n = dofs.equationCount();
    mK = SparseMatrix(n, n);
    std::vector<std::int64_t> colStart(size_t(n) + 1, 0);
    for (int b = 0; b < nodes; ++b) {
        std::int64_t rows = 0;
        for (std::int64_t t = mAdjStart[b]; t < mAdjStart[b + 1]; ++t) {
            // The node itself sorts last in its list, so its own offset is the total of free rows
            // of its lower neighbours.
            mAdjOffset[t] = rows;
            if (mAdj[t] != b)
                rows += dofs.freeCount(mAdj[t]);
        }
        for (int d = 0; d < 6; ++d) {
            const int eq = dofs.equation(b, d);
            if (eq >= 0)
                colStart[eq + 1] = rows + dofs.freeRank(b, d) + 1;
        }
    }
    for (int j = 0; j < n; ++j)
        colStart[j + 1] += colStart[j];
    mK.resizeNonZeros(colStart[n]);
    CHugePages::advise(mK.valuePtr(), size_t(colStart[n]) * sizeof(double));
    CHugePages::advise(mK.innerIndexPtr(), size_t(colStart[n]) * sizeof(std::int64_t));
    std::copy(colStart.begin(), colStart.end(), mK.outerIndexPtr());
    CSolverThreads::zero(mK.valuePtr(), size_t(colStart[n]), threads);
    // Each node's columns are its own.
    std::int64_t* inner = mK.innerIndexPtr();
    CSolverThreads::eachRange(threads, nodes, [&](std::int64_t from, std::int64_t to) {
        for (int b = int(from); b < int(to); ++b) {
            for (int d = 0; d < 6; ++d) {
                const int j = dofs.equation(b, d);
                if (j < 0)
                    continue;
                std::int64_t pos = colStart[j];
                for (std::int64_t t = mAdjStart[b]; t < mAdjStart[b + 1]; ++t) {
                    const int a = mAdj[t];
                    for (int da = 0; da < 6; ++da) {
                        const int i = dofs.equation(a, da);
                        // The test cuts node b's own block at the diagonal. The lengths counted
                        // above match only if equation numbers rise with node index, which also
                        // leaves the rows of each column in ascending order.
                        if (i >= 0 && i <= j)
                            inner[pos++] = i;
                    }
                }
            }
        }
    });
}

std::int64_t CStiffnessAssembly::rowOffset(int a, int b) const
{
    // The binary search relies on the sorting done in buildPattern.
    const auto first = mAdj.begin() + mAdjStart[b], last = mAdj.begin() + mAdjStart[b + 1];
    const auto it = std::lower_bound(first, last, a);
    return (it != last && *it == a) ? mAdjOffset[it - mAdj.begin()] : -1;
}

void CStiffnessAssembly::add(const CFiniteElement& element, const Eigen::MatrixXd& k)
{
    add(element, k, 0, std::numeric_limits<int>::max());
}

void CStiffnessAssembly::add(const CFiniteElement& element, const Eigen::MatrixXd& k, int first, int last)
{
    thread_local std::vector<int> nodes;
    nodes.resize(size_t(element.nodeCount()));
    for (int p = 0; p < element.nodeCount(); ++p)
        nodes[size_t(p)] = element.node(p);
    add(nodes.data(), element.nodeCount(), k, first, last);
}

void CStiffnessAssembly::add(const int* nodes, int count, const Eigen::MatrixXd& k, int first, int last)
{
    // Kept per thread so that concurrent adds do not share buffers or allocate anew for each
    // element.
    thread_local std::vector<int> carriers;
    thread_local Eigen::MatrixXd t, kc;
    if (!mDofs->carriers(nodes, count, carriers, t)) {
        addUnconstrained(nodes, count, k, first, last);
        return;
    }
    // t expresses the element's directions in those of the carriers, so this product is the same
    // stiffness seen from the carriers.
    kc.noalias() = t.transpose() * k * t;
    // The node range applies to the carriers here, not to the element's own nodes. A thread must
    // therefore also be given elements whose own nodes lie outside its range but whose carriers
    // lie inside.
    addUnconstrained(carriers.data(), int(carriers.size()), kc, first, last);
}

void CStiffnessAssembly::addUnconstrained(const int* nodes, int m, const Eigen::MatrixXd& k, int first, int last)
{
    const CDofMap& dofs = *mDofs;
    const std::int64_t* colStart = mK.outerIndexPtr();
    double* values = mK.valuePtr();
    for (int p = 0; p < m; ++p) {
        for (int q = 0; q < m; ++q) {
            const int a = nodes[p], b = nodes[q];
            // Blocks with a > b are skipped because their mirror image is added instead, which
            // requires k to be symmetric. Testing the range on the column node b means that
            // threads with separate ranges never write the same value.
            if (a > b || (a == b && p != q) || b < first || b >= last)
                continue;
            // Used below without a test for -1, so the pair must be in the pattern built earlier.
            const std::int64_t offset = rowOffset(a, b);
            for (int db = 0; db < 6; ++db) {
                const int j = dofs.equation(b, db);
                if (j < 0)
                    continue;
                for (int da = 0; da < 6; ++da) {
                    const int r = dofs.freeRank(a, da);
                    if (r < 0 || (a == b && da > db))
                        continue;
                    // k is indexed by all six directions, but r counts only free ones. A column
                    // starting at 40 with offset 9 and r = 2 puts the entry at 51.
                    values[colStart[j] + offset + r] += k(6 * p + da, 6 * q + db);
                }
            }
        }
    }
}

// The equation must be a free one, not -1. Its column is never empty, because buildPattern lists
// every node among its own neighbours.
void CStiffnessAssembly::addDiagonal(int equation, double value)
{
    // The diagonal is the last entry of its column.
    mK.valuePtr()[mK.outerIndexPtr()[equation + 1] - 1] += value;
}
