#include "QMTEngineering/fea/SupernodalSolve.h"

#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <cholmod.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

extern "C" {
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb);
}

namespace {

using Index = std::int64_t;

// Supernodes whose subtree holds more than 1 / (kSubtreesPerThread x threads) of the factor's
// entries are solved one at a time, shared among the threads; the subtrees below them are the
// tasks of the threads.
constexpr double kSubtreesPerThread = 8.0;
// A supernode near the root with fewer entries below its diagonal block than this is solved on
// one thread: starting the others would cost more.
constexpr Index kSharedEntries = Index(1) << 16;

// True when the rows at positions first .. last - 1 are consecutive equations.
bool consecutive(const Index* rows, Index first, Index last)
{
    return rows[last - 1] - rows[first] == last - first - 1;
}

class CTreeSolve
{
public:
    CTreeSolve(const cholmod_factor& factor, double* y, Index columns)
        : n(Index(factor.n)), nsuper(Index(factor.nsuper)), super(static_cast<const Index*>(factor.super)),
          pi(static_cast<const Index*>(factor.pi)), px(static_cast<const Index*>(factor.px)),
          rows(static_cast<const Index*>(factor.s)), lx(static_cast<const double*>(factor.x)), y(y), k(columns)
    {
    }

    void plan(int threads);
    void forward();
    void backward();

private:
    struct Workspace
    {
        std::vector<double> buffer;
        std::vector<Index> map; // an equation -> its place among the rows below a task's root
    };

    // The product of the rows at positions first .. last - 1 of supernode s with y(columns of s),
    // into w.buffer (last - first rows), or subtracted from y in place when it can.
    const double* product(Index s, Index first, Index last, Workspace& w, bool subtract);
    // Subtracts the product from the rows of y (first .. last - 1 of s's rows).
    void subtractBelow(Index s, Index first, Index last, Workspace& w);
    void forwardTask(Index task, Workspace& w);
    void backwardSupernode(Index s, Workspace& w);
    void forwardShared(Index s);
    void backwardShared(Index s);
    void diagonal(Index s, bool transposed);
    // Runs task(t, workspace) for every subtree task, on the threads.
    template <class Task>
    void eachTask(Task task);

    const Index n, nsuper;
    const Index *super, *pi, *px, *rows;
    const double* lx;
    double* y;
    const Index k;
    int threads = 1;

    std::vector<char> top, topRow;
    std::vector<Index> taskRoot, taskStart, members; // the supernodes of each subtree task, ascending
    // What each task's supernodes subtract from the rows below its root, summed there and
    // subtracted, in the order of the tasks, before the supernodes near the root.
    std::vector<std::vector<double>> taskSums;
};

void CTreeSolve::plan(int threadCount)
{
    threads = std::max(threadCount, 1);
    std::vector<Index> superOf(std::size_t(n), 0);
    for (Index s = 0; s < nsuper; ++s)
        std::fill(superOf.begin() + super[s], superOf.begin() + super[s + 1], s);

    // The parent of a supernode holds its first row below its columns; it comes after it. The
    // entries of each subtree.
    std::vector<Index> parent(std::size_t(nsuper), -1);
    std::vector<double> work(std::size_t(nsuper), 0.0);
    double total = 0.0;
    for (Index s = 0; s < nsuper; ++s) {
        const Index ncol = super[s + 1] - super[s], nrow = pi[s + 1] - pi[s];
        if (nrow > ncol)
            parent[std::size_t(s)] = superOf[std::size_t(rows[pi[s] + ncol])];
        const double own = double(nrow) * double(ncol);
        work[std::size_t(s)] += own;
        total += own;
        if (parent[std::size_t(s)] >= 0)
            work[std::size_t(parent[std::size_t(s)])] += work[std::size_t(s)];
    }
    const double share = total / (kSubtreesPerThread * double(threads));
    top.assign(std::size_t(nsuper), 0);
    topRow.assign(std::size_t(n), 0);
    for (Index s = 0; s < nsuper; ++s) {
        top[std::size_t(s)] = threads > 1 && work[std::size_t(s)] > share;
        if (top[std::size_t(s)])
            std::fill(topRow.begin() + super[s], topRow.begin() + super[s + 1], 1);
    }

    // Each supernode below the top in the task of its highest ancestor below the top; the
    // largest tasks first.
    std::vector<Index> root(std::size_t(nsuper), -1);
    taskRoot.clear();
    for (Index s = nsuper - 1; s >= 0; --s) {
        if (top[std::size_t(s)])
            continue;
        const Index p = parent[std::size_t(s)];
        root[std::size_t(s)] = (p < 0 || top[std::size_t(p)]) ? s : root[std::size_t(p)];
        if (root[std::size_t(s)] == s)
            taskRoot.push_back(s);
    }
    std::sort(taskRoot.begin(), taskRoot.end(),
              [&](Index a, Index b) { return work[std::size_t(a)] > work[std::size_t(b)]; });
    std::vector<Index> task(std::size_t(nsuper), -1);
    taskStart.assign(taskRoot.size() + 1, 0);
    for (std::size_t t = 0; t < taskRoot.size(); ++t)
        task[std::size_t(taskRoot[t])] = Index(t);
    for (Index s = 0; s < nsuper; ++s)
        if (!top[std::size_t(s)])
            ++taskStart[std::size_t(task[std::size_t(root[std::size_t(s)])]) + 1];
    for (std::size_t t = 0; t < taskRoot.size(); ++t)
        taskStart[t + 1] += taskStart[t];
    members.resize(std::size_t(taskStart.back()));
    std::vector<Index> at(taskStart.begin(), taskStart.end() - 1);
    for (Index s = 0; s < nsuper; ++s)
        if (!top[std::size_t(s)])
            members[std::size_t(at[std::size_t(task[std::size_t(root[std::size_t(s)])])]++)] = s;
    taskSums.assign(taskRoot.size(), {});
}

const double* CTreeSolve::product(Index s, Index first, Index last, Workspace& w, bool subtract)
{
    const int m = int(last - first), ncol = int(super[s + 1] - super[s]), nrow = int(pi[s + 1] - pi[s]);
    const int ld = int(n), columns = int(k);
    const double* l = lx + px[s] + (first - pi[s]);
    if (subtract && consecutive(rows, first, last)) {
        const double one = 1.0, minusOne = -1.0;
        dgemm_("N", "N", &m, &columns, &ncol, &minusOne, l, &nrow, y + super[s], &ld, &one, y + rows[first], &ld);
        return nullptr;
    }
    const double one = 1.0, zero = 0.0;
    w.buffer.resize(std::size_t(m) * std::size_t(k));
    dgemm_("N", "N", &m, &columns, &ncol, &one, l, &nrow, y + super[s], &ld, &zero, w.buffer.data(), &m);
    return w.buffer.data();
}

void CTreeSolve::subtractBelow(Index s, Index first, Index last, Workspace& w)
{
    if (first >= last)
        return;
    const double* from = product(s, first, last, w, true);
    if (!from)
        return;
    const Index m = last - first;
    for (Index j = 0; j < k; ++j) {
        double* column = y + j * n;
        const double* add = from + j * m;
        for (Index i = 0; i < m; ++i)
            column[rows[first + i]] -= add[i];
    }
}

void CTreeSolve::diagonal(Index s, bool transposed)
{
    const int ncol = int(super[s + 1] - super[s]), nrow = int(pi[s + 1] - pi[s]), ld = int(n), columns = int(k);
    const double one = 1.0;
    dtrsm_("L", "L", transposed ? "T" : "N", "N", &ncol, &columns, &one, lx + px[s], &nrow, y + super[s], &ld);
}

void CTreeSolve::forwardTask(Index task, Workspace& w)
{
    // The rows below the root are all near the root (outside the task); those of the other
    // supernodes of the task that are outside it are among them.
    const Index r = taskRoot[std::size_t(task)];
    const Index rootFirst = pi[r] + (super[r + 1] - super[r]), outside = pi[r + 1] - rootFirst;
    std::vector<double>& sum = taskSums[std::size_t(task)];
    if (outside > 0) {
        if (w.map.empty())
            w.map.assign(std::size_t(n), 0);
        for (Index i = 0; i < outside; ++i)
            w.map[std::size_t(rows[rootFirst + i])] = i;
        sum.assign(std::size_t(outside * k), 0.0);
    }
    for (Index m = taskStart[std::size_t(task)]; m < taskStart[std::size_t(task) + 1]; ++m) {
        const Index s = members[std::size_t(m)];
        diagonal(s, false);
        // The rows below: first those in the task (ancestors of s below the top), then those
        // near the root (their ancestors are too).
        const Index first = pi[s] + (super[s + 1] - super[s]), last = pi[s + 1];
        const Index split =
            Index(std::partition_point(rows + first, rows + last, [&](Index row) { return !topRow[std::size_t(row)]; })
                  - rows);
        subtractBelow(s, first, split, w);
        if (split < last) {
            const double* from = product(s, split, last, w, false);
            const Index count = last - split;
            for (Index j = 0; j < k; ++j) {
                double* column = sum.data() + j * outside;
                const double* add = from + j * count;
                for (Index i = 0; i < count; ++i)
                    column[w.map[std::size_t(rows[split + i])]] += add[i];
            }
        }
    }
}

void CTreeSolve::backwardSupernode(Index s, Workspace& w)
{
    const Index ncol = super[s + 1] - super[s], nrow = pi[s + 1] - pi[s], below = nrow - ncol;
    if (below > 0) {
        const int m = int(ncol), columns = int(k), kk = int(below), ldl = int(nrow), ld = int(n);
        const double one = 1.0, minusOne = -1.0;
        const Index first = pi[s] + ncol;
        const double* from = y + rows[first];
        int ldFrom = ld;
        if (!consecutive(rows, first, pi[s + 1])) {
            w.buffer.resize(std::size_t(below * k));
            for (Index j = 0; j < k; ++j)
                for (Index i = 0; i < below; ++i)
                    w.buffer[std::size_t(j * below + i)] = y[j * n + rows[first + i]];
            from = w.buffer.data();
            ldFrom = kk;
        }
        dgemm_("T", "N", &m, &columns, &kk, &minusOne, lx + px[s] + ncol, &ldl, from, &ldFrom, &one, y + super[s], &ld);
    }
    diagonal(s, true);
}

void CTreeSolve::forwardShared(Index s)
{
    diagonal(s, false);
    const Index ncol = super[s + 1] - super[s], first = pi[s] + ncol, last = pi[s + 1];
    if (threads < 2 || (last - first) * ncol < kSharedEntries) {
        Workspace w;
        subtractBelow(s, first, last, w);
        return;
    }
    // Each thread takes shares of the rows below (each row in one share).
    const Index shares = std::min<Index>(last - first, 4 * Index(threads));
    std::vector<Workspace> spaces(static_cast<std::size_t>(threads));
    CSolverThreads::eachItem(threads, shares, [&](Index share, int member) {
        subtractBelow(s, first + (last - first) * share / shares, first + (last - first) * (share + 1) / shares,
                      spaces[std::size_t(member)]);
    });
}

void CTreeSolve::backwardShared(Index s)
{
    const Index ncol = super[s + 1] - super[s], nrow = pi[s + 1] - pi[s], below = nrow - ncol;
    if (threads < 2 || below * ncol < kSharedEntries) {
        Workspace w;
        backwardSupernode(s, w);
        return;
    }
    // The rows below, gathered once; then each thread takes shares of the columns of s.
    std::vector<double> gathered(std::size_t(below * k));
    const Index first = pi[s] + ncol;
    for (Index j = 0; j < k; ++j)
        for (Index i = 0; i < below; ++i)
            gathered[std::size_t(j * below + i)] = y[j * n + rows[first + i]];
    const Index shares = std::min<Index>(ncol, 4 * Index(threads));
    CSolverThreads::eachItem(threads, shares, [&](Index share, int) {
        const int columns = int(k), kk = int(below), ldl = int(nrow), ld = int(n);
        const double one = 1.0, minusOne = -1.0;
        const Index c0 = ncol * share / shares, c1 = ncol * (share + 1) / shares;
        const int m = int(c1 - c0);
        dgemm_("T", "N", &m, &columns, &kk, &minusOne, lx + px[s] + c0 * nrow + ncol, &ldl, gathered.data(), &kk, &one,
               y + super[s] + c0, &ld);
    });
    diagonal(s, true);
}

template <class Task>
void CTreeSolve::eachTask(Task task)
{
    std::vector<Workspace> spaces(static_cast<std::size_t>(threads));
    CSolverThreads::eachItem(threads, Index(taskRoot.size()),
                             [&](Index t, int member) { task(t, spaces[std::size_t(member)]); });
}

void CTreeSolve::forward()
{
    eachTask([this](Index t, Workspace& w) { forwardTask(t, w); });
    // The tasks' sums, in the order of the tasks (the same whichever thread ran each).
    for (std::size_t t = 0; t < taskRoot.size(); ++t) {
        const std::vector<double>& sum = taskSums[t];
        if (sum.empty())
            continue;
        const Index r = taskRoot[t], first = pi[r] + (super[r + 1] - super[r]), outside = pi[r + 1] - first;
        for (Index j = 0; j < k; ++j) {
            double* column = y + j * n;
            const double* from = sum.data() + j * outside;
            for (Index i = 0; i < outside; ++i)
                column[rows[first + i]] -= from[i];
        }
    }
    for (Index s = 0; s < nsuper; ++s)
        if (top[std::size_t(s)])
            forwardShared(s);
}

void CTreeSolve::backward()
{
    for (Index s = nsuper - 1; s >= 0; --s)
        if (top[std::size_t(s)])
            backwardShared(s);
    eachTask([this](Index t, Workspace& w) {
        for (Index m = taskStart[std::size_t(t) + 1] - 1; m >= taskStart[std::size_t(t)]; --m)
            backwardSupernode(members[std::size_t(m)], w);
    });
}

} // namespace

bool SolveSupernodes(const cholmod_factor& factor, const double* b, double* x, std::int64_t columns, int threads)
{
    if (!factor.is_super || !factor.is_ll || factor.itype != CHOLMOD_LONG || factor.xtype != CHOLMOD_REAL || !factor.x
        || columns < 0)
        return false;
    const Index n = Index(factor.n);
    if (columns == 0 || n == 0)
        return true;
    threads = std::max(threads, 1);
    const auto* perm = static_cast<const Index*>(factor.Perm);
    try {
        // On huge pages, first touched by the threads that permute the columns into it.
        std::vector<double, CHugePageAllocator<double>> y;
        y.resize(std::size_t(n * columns));
        // The right-hand sides (and the solution) are permuted a column at a time on each thread.
        auto byColumns = [&](auto&& copy) {
            CSolverThreads::eachItem(threads, columns, [&](Index j, int) { copy(j); });
        };
        byColumns([&](Index j) {
            const double* from = b + j * n;
            double* to = y.data() + j * n;
            for (Index i = 0; i < n; ++i)
                to[i] = from[perm ? perm[i] : i];
        });
        CSolverThreadScope serial(1);
        CTreeSolve tree(factor, y.data(), columns);
        tree.plan(threads);
        tree.forward();
        tree.backward();
        byColumns([&](Index j) {
            const double* from = y.data() + j * n;
            double* to = x + j * n;
            for (Index i = 0; i < n; ++i)
                to[perm ? perm[i] : i] = from[i];
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
