#include "QMTEngineering/fea/StiffnessAssembly.h"

#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/FiniteElement.h"
#include "QMTEngineering/fea/HugePages.h"

#include <algorithm>

void CStiffnessAssembly::buildPattern(const CDofMap& dofs, const std::vector<CFiniteElement*>& elements)
{
    mDofs = &dofs;
    const int nodes = dofs.nodeCount();
    // Count, then fill, each node's neighbours of lower or equal index.
    std::vector<std::int64_t> count(size_t(nodes) + 1, 0);
    for (int n = 0; n < nodes; ++n)
        count[n] = 1; // itself
    for (const CFiniteElement* e : elements) {
        const int m = e->nodeCount();
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q)
                if (e->node(p) < e->node(q))
                    ++count[e->node(q)];
    }
    mAdjStart.assign(size_t(nodes) + 1, 0);
    for (int n = 0; n < nodes; ++n)
        mAdjStart[n + 1] = mAdjStart[n] + count[n];
    mAdj.assign(size_t(mAdjStart[nodes]), 0);
    std::vector<std::int64_t> fill(mAdjStart.begin(), mAdjStart.end() - 1);
    for (int n = 0; n < nodes; ++n)
        mAdj[fill[n]++] = n;
    for (const CFiniteElement* e : elements) {
        const int m = e->nodeCount();
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q)
                if (e->node(p) < e->node(q))
                    mAdj[fill[e->node(q)]++] = e->node(p);
    }
    // Sort and remove repeats, compacting in place.
    std::int64_t write = 0;
    for (int n = 0; n < nodes; ++n) {
        auto first = mAdj.begin() + mAdjStart[n], last = mAdj.begin() + mAdjStart[n + 1];
        std::sort(first, last);
        last = std::unique(first, last);
        const std::int64_t start = write;
        for (auto it = first; it != last; ++it)
            mAdj[write++] = *it;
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
    std::fill(mK.valuePtr(), mK.valuePtr() + colStart[n], 0.0);
    std::int64_t* inner = mK.innerIndexPtr();
    for (int b = 0; b < nodes; ++b) {
        for (int d = 0; d < 6; ++d) {
            const int j = dofs.equation(b, d);
            if (j < 0)
                continue;
            std::int64_t pos = colStart[j];
            for (std::int64_t t = mAdjStart[b]; t < mAdjStart[b + 1]; ++t) {
                const int a = mAdj[t];
                for (int da = 0; da < 6; ++da) {
                    const int i = dofs.equation(a, da);
                    if (i >= 0 && i <= j)
                        inner[pos++] = i;
                }
            }
        }
    }
}

std::int64_t CStiffnessAssembly::rowOffset(int a, int b) const
{
    const auto first = mAdj.begin() + mAdjStart[b], last = mAdj.begin() + mAdjStart[b + 1];
    const auto it = std::lower_bound(first, last, a);
    return (it != last && *it == a) ? mAdjOffset[it - mAdj.begin()] : -1;
}

void CStiffnessAssembly::add(const CFiniteElement& element, const Eigen::MatrixXd& k)
{
    const CDofMap& dofs = *mDofs;
    const std::int64_t* colStart = mK.outerIndexPtr();
    double* values = mK.valuePtr();
    const int m = element.nodeCount();
    for (int p = 0; p < m; ++p) {
        for (int q = 0; q < m; ++q) {
            const int a = element.node(p), b = element.node(q);
            if (a > b || (a == b && p != q))
                continue;
            const std::int64_t offset = rowOffset(a, b);
            for (int db = 0; db < 6; ++db) {
                const int j = dofs.equation(b, db);
                if (j < 0)
                    continue;
                for (int da = 0; da < 6; ++da) {
                    const int r = dofs.freeRank(a, da);
                    if (r < 0 || (a == b && da > db))
                        continue;
                    values[colStart[j] + offset + r] += k(6 * p + da, 6 * q + db);
                }
            }
        }
    }
}

void CStiffnessAssembly::addDiagonal(int equation, double value)
{
    // The diagonal is the last entry of its column.
    mK.valuePtr()[mK.outerIndexPtr()[equation + 1] - 1] += value;
}
