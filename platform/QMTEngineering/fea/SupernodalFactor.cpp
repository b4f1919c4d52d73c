#include "QMTEngineering/fea/SupernodalFactor.h"

#include "QMTEngineering/fea/SolverThreads.h"

#include <cholmod.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// The dense kernels, from the BLAS and LAPACK that CHOLMOD uses too (32-bit integers).
extern "C" {
void dsyrk_(const char* uplo, const char* trans, const int* n, const int* k, const double* alpha, const double* a,
            const int* lda, const double* beta, double* c, const int* ldc);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m, const int* n,
            const double* alpha, const double* a, const int* lda, double* b, const int* ldb);
}

namespace {

using Index = std::int64_t;

// Supernodes whose subtree holds more than 1 / (kSubtreesPerThread x threads) of the work are left
// to the end, when they run one at a time, shared among all the threads. Smaller subtrees balance
// the threads better but leave more to that last, less efficient, stretch (measured on a large
// building with 4 threads: 2 did better than 4 to 32, by about a fifth).
constexpr double kSubtreesPerThread = 2.0;
// The shares of a last supernode's columns per thread.
constexpr int kSharesPerThread = 4;
// The memory of those last supernodes is cleared ahead, by idle threads, in pieces of this size.
constexpr Index kClearPiece = Index(1) << 20;

// The rows first .. last - 1 (positions in the factor's row indices) of supernode `from` that fall
// in the columns of the supernode it updates; the rows after them are updated too.
struct Update
{
    Index from, first, last;
};

// What a thread needs to factor one supernode at a time.
struct Workspace
{
    std::vector<Index> map;      // a row of the supernode -> its position among the supernode's rows
    std::vector<Index> relative; // the updating supernode's rows -> positions in the supernode
    std::unique_ptr<double[]> product;
    std::size_t capacity = 0;

    double* productOf(std::size_t size)
    {
        if (size > capacity) {
            product.reset(new double[size]);
            capacity = size;
        }
        return product.get();
    }
};

class CTreeFactor
{
public:
    CTreeFactor(const cholmod_sparse& lower, cholmod_factor& factor)
        : lower(lower), n(Index(factor.n)), nsuper(Index(factor.nsuper)),
          super(static_cast<const Index*>(factor.super)), pi(static_cast<const Index*>(factor.pi)),
          px(static_cast<const Index*>(factor.px)), rows(static_cast<const Index*>(factor.s)),
          x(static_cast<double*>(factor.x)), failedInfo(std::size_t(nsuper), 0), firstFailed(nsuper)
    {
        plan();
    }

    // Factors every supernode on up to `threads` threads; false when memory ran out.
    bool run(int threads);
    // Asked with the fraction of the work done now and then; false stops the factorisation.
    void setProgress(const std::function<bool(double)>* progress) { this->progress = progress; }
    bool stoppedEarly() const { return stopped.load(); }
    // The first supernode whose pivot was not positive (nsuper when none), and the column of
    // the pivot within it (from 1).
    Index failed() const { return firstFailed.load(); }
    int failedColumnIn(Index s) const { return failedInfo[std::size_t(s)]; }
    // Factors supernode s again, only its first `columns` columns, as when its next pivot failed;
    // the supernodes after it are cleared.
    void finishAt(Index s, int columns);

private:
    void plan();
    void work(Workspace& w);
    // Runs supernode s (unless a failure before it makes it pointless): on this thread, or with
    // `team` threads sharing its columns when spaces holds their workspaces.
    void runTask(Index s, Workspace& w, std::vector<Workspace>* spaces = nullptr);
    // Supernode s on several threads: each gathers the updates of its own share of the columns;
    // then the BLAS on all of them factors the diagonal block and solves the rows below.
    int factorShared(Index s, std::vector<Workspace>& spaces);
    // The updates of the supernode whose rows w.map gives, into its columns c0 .. c1 - 1.
    void gather(Index s, Index c0, Index c1, const std::vector<Index>& map, Workspace& w);
    // Assembles, updates and factors supernode s's first `columns` columns (all: -1); returns
    // LAPACK's info (0, or the column of the pivot that failed, from 1).
    int factorSupernode(Index s, Workspace& w, Index columns);
    void prepare(Workspace& w) const;

    const cholmod_sparse& lower;
    const Index n, nsuper;
    const Index *super, *pi, *px, *rows;
    double* x;

    std::vector<Index> updateStart, targetStart, targets;
    std::vector<Update> updates;
    std::vector<double> subtreeWork, ownWork;
    double totalWork = 0.0;
    std::vector<char> last; // left to the end
    std::vector<std::pair<Index, Index>> clearPieces;

    std::vector<int> failedInfo;
    std::atomic<Index> firstFailed;
    std::atomic<bool> outOfMemory{false};
    const std::function<bool(double)>* progress = nullptr;
    std::atomic<bool> stopped{false};
    std::mutex progressLock; // one thread asks the progress at a time
    double workDone = 0.0;   // under progressLock
    std::chrono::steady_clock::time_point lastAsked{};
    // Notes supernode s done and, now and then, asks the progress whether to go on.
    void noteDone(Index s);

    // The tasks of the threads.
    std::mutex lock;
    std::condition_variable wake;
    std::vector<Index> ready;
    std::vector<Index> pending;
    std::size_t nextPiece = 0;
    Index left = 0;
};

void CTreeFactor::plan()
{
    std::vector<Index> superOf(std::size_t(n), 0);
    for (Index s = 0; s < nsuper; ++s)
        std::fill(superOf.begin() + super[s], superOf.begin() + super[s + 1], s);

    // Which supernodes each one updates: those holding its rows below its own columns, in order.
    targetStart.assign(std::size_t(nsuper) + 1, 0);
    std::vector<Index> count(std::size_t(nsuper), 0);
    for (Index d = 0; d < nsuper; ++d) {
        const Index end = pi[d + 1];
        for (Index p = pi[d] + (super[d + 1] - super[d]); p < end;) {
            const Index t = superOf[std::size_t(rows[p])];
            targets.push_back(t);
            ++count[std::size_t(t)];
            while (p < end && rows[p] < super[t + 1])
                ++p;
        }
        targetStart[std::size_t(d) + 1] = Index(targets.size());
    }
    updateStart.assign(std::size_t(nsuper) + 1, 0);
    for (Index s = 0; s < nsuper; ++s)
        updateStart[std::size_t(s) + 1] = updateStart[std::size_t(s)] + count[std::size_t(s)];
    updates.resize(targets.size());
    std::vector<Index> at(updateStart.begin(), updateStart.end() - 1);
    for (Index d = 0; d < nsuper; ++d) {
        const Index end = pi[d + 1];
        for (Index p = pi[d] + (super[d + 1] - super[d]); p < end;) {
            const Index t = superOf[std::size_t(rows[p])];
            const Index first = p;
            while (p < end && rows[p] < super[t + 1])
                ++p;
            updates[std::size_t(at[std::size_t(t)]++)] = Update{d, first, p};
        }
    }

    // The work of each supernode (its updates and its own factorisation) and of its subtree; the
    // parent of a supernode is the first one it updates.
    subtreeWork.assign(std::size_t(nsuper), 0.0);
    ownWork.assign(std::size_t(nsuper), 0.0);
    for (Index s = 0; s < nsuper; ++s) {
        const double columns = double(super[s + 1] - super[s]);
        const double below = double(pi[s + 1] - pi[s]) - columns;
        double own = columns * columns * columns / 3.0 + below * columns * columns;
        for (Index u = updateStart[std::size_t(s)]; u < updateStart[std::size_t(s) + 1]; ++u) {
            const Update& up = updates[std::size_t(u)];
            const double inside = double(up.last - up.first), all = double(pi[up.from + 1] - up.first);
            own += (2.0 * all - inside) * inside * double(super[up.from + 1] - super[up.from]);
        }
        subtreeWork[std::size_t(s)] += own;
        ownWork[std::size_t(s)] = own;
        totalWork += own;
        if (targetStart[std::size_t(s)] < targetStart[std::size_t(s) + 1])
            subtreeWork[std::size_t(targets[std::size_t(targetStart[std::size_t(s)])])] += subtreeWork[std::size_t(s)];
    }
}

void CTreeFactor::prepare(Workspace& w) const
{
    w.map.assign(std::size_t(n), 0);
}

int CTreeFactor::factorSupernode(Index s, Workspace& w, Index columns)
{
    const Index k1 = super[s], k2 = super[s + 1], ncol = k2 - k1;
    const Index p0 = pi[s], nrow = pi[s + 1] - p0;
    double* block = x + px[s];
    for (Index i = 0; i < nrow; ++i)
        w.map[std::size_t(rows[p0 + i])] = i;
    gather(s, 0, ncol, w.map, w);

    // The diagonal block, then the rows below it.
    const double one = 1.0;
    const int lead = int(columns < 0 ? ncol : columns), ld = int(nrow);
    int info = 0;
    if (lead > 0)
        dpotrf_("L", &lead, block, &ld, &info);
    if (info != 0)
        return info;
    const int below = int(nrow) - lead;
    if (below > 0 && lead > 0)
        dtrsm_("R", "L", "T", "N", &below, &lead, &one, block, &ld, block + lead, &ld);
    return 0;
}

void CTreeFactor::gather(Index s, Index c0, Index c1, const std::vector<Index>& map, Workspace& w)
{
    const Index k1 = super[s], nrow = pi[s + 1] - pi[s];
    double* block = x + px[s];
    // The first write: a fresh page is cleared by the kernel on this thread.
    std::memset(block + c0 * nrow, 0, std::size_t((c1 - c0) * nrow) * sizeof(double));

    // The matrix's own entries.
    const auto* ap = static_cast<const Index*>(lower.p);
    const auto* ai = static_cast<const Index*>(lower.i);
    const auto* ax = static_cast<const double*>(lower.x);
    for (Index k = k1 + c0; k < k1 + c1; ++k) {
        double* column = block + (k - k1) * nrow;
        for (Index p = ap[k]; p < ap[k + 1]; ++p)
            if (ai[p] >= k)
                column[map[std::size_t(ai[p])]] += ax[p];
    }

    // The updates of the supernodes below: C = L(rows, :) L(inside, :)' from each, where inside
    // are its rows in these columns and rows those and all after them.
    const double one = 1.0, zero = 0.0;
    for (Index u = updateStart[std::size_t(s)]; u < updateStart[std::size_t(s) + 1]; ++u) {
        const Update& up = updates[std::size_t(u)];
        const Index* first = std::lower_bound(rows + up.first, rows + up.last, k1 + c0);
        const Index* last = std::lower_bound(first, rows + up.last, k1 + c1);
        if (first == last)
            continue;
        const Index d = up.from, top = Index(first - rows);
        const int ndcol = int(super[d + 1] - super[d]);
        const int ndrow = int(pi[d + 1] - pi[d]);
        const int inside = int(last - first), all = int(pi[d + 1] - top), outside = all - inside;
        const double* from = x + px[d] + (top - pi[d]);
        double* c = w.productOf(std::size_t(all) * std::size_t(inside));
        dsyrk_("L", "N", &inside, &ndcol, &one, from, &ndrow, &zero, c, &all);
        if (outside > 0)
            dgemm_("N", "T", &outside, &inside, &ndcol, &one, from + inside, &ndrow, from, &ndrow, &zero, c + inside,
                   &all);
        w.relative.resize(std::size_t(all));
        for (Index i = 0; i < all; ++i)
            w.relative[std::size_t(i)] = map[std::size_t(rows[top + i])];
        for (Index j = 0; j < inside; ++j) {
            double* column = block + (rows[top + j] - k1) * nrow;
            const double* cj = c + j * all;
            for (Index i = j; i < all; ++i)
                column[w.relative[std::size_t(i)]] -= cj[i];
        }
    }
}

int CTreeFactor::factorShared(Index s, std::vector<Workspace>& spaces)
{
    const Index ncol = super[s + 1] - super[s], p0 = pi[s], nrow = pi[s + 1] - p0;
    double* block = x + px[s];
    const int threads = int(spaces.size());
    std::vector<Index>& map = spaces[0].map;
    for (Index i = 0; i < nrow; ++i)
        map[std::size_t(rows[p0 + i])] = i;
    // Shares of about the same number of entries (column j holds nrow - j of the lower part),
    // several per thread: the updates fall unevenly on the columns, and a thread that is done
    // takes the next share.
    const int shares = threads * kSharesPerThread;
    std::vector<Index> cut(std::size_t(shares) + 1, ncol);
    cut[0] = 0;
    const double entries = double(ncol) * double(nrow) - double(ncol) * double(ncol - 1) / 2.0;
    double sum = 0.0;
    for (Index j = 0, k = 1; j < ncol && k < shares; ++j) {
        sum += double(nrow - j);
        if (sum >= entries * double(k) / double(shares))
            cut[std::size_t(k++)] = j + 1;
    }
    {
        CSolverThreadScope serial(1);
        CSolverThreads::eachItem(threads, shares, [&](std::int64_t k, int t) {
            gather(s, cut[std::size_t(k)], cut[std::size_t(k) + 1], map, spaces[std::size_t(t)]);
        });
    }
    CSolverThreadScope all(threads);
    const int columns = int(ncol), ld = int(nrow), below = int(nrow - ncol);
    const double one = 1.0;
    int info = 0;
    dpotrf_("L", &columns, block, &ld, &info);
    if (info == 0 && below > 0)
        dtrsm_("R", "L", "T", "N", &below, &columns, &one, block, &ld, block + columns, &ld);
    return info;
}

void CTreeFactor::noteDone(Index s)
{
    if (!progress)
        return;
    const std::lock_guard<std::mutex> hold(progressLock);
    workDone += ownWork[std::size_t(s)];
    const auto now = std::chrono::steady_clock::now();
    if (now - lastAsked < std::chrono::milliseconds(20))
        return;
    lastAsked = now;
    if (!(*progress)(totalWork > 0.0 ? std::min(1.0, workDone / totalWork) : 0.0))
        stopped = true;
}

void CTreeFactor::runTask(Index s, Workspace& w, std::vector<Workspace>* spaces)
{
    // After a failed pivot only the supernodes before it count; after running out of memory or a
    // stop none.
    if (outOfMemory.load(std::memory_order_relaxed) || stopped.load(std::memory_order_relaxed)
        || s > firstFailed.load(std::memory_order_relaxed))
        return;
    try {
        if (w.map.empty())
            prepare(w);
        const int info = spaces ? factorShared(s, *spaces) : factorSupernode(s, w, -1);
        if (info != 0) {
            failedInfo[std::size_t(s)] = info;
            Index seen = firstFailed.load();
            while (s < seen && !firstFailed.compare_exchange_weak(seen, s)) {
            }
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    noteDone(s);
}

void CTreeFactor::work(Workspace& w)
{
    for (;;) {
        Index s = -1;
        std::pair<Index, Index> piece{0, 0};
        {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [&] { return !ready.empty() || nextPiece < clearPieces.size() || left == 0; });
            if (!ready.empty()) {
                s = ready.back();
                ready.pop_back();
            } else if (nextPiece < clearPieces.size()) {
                piece = clearPieces[nextPiece++];
            } else {
                return;
            }
        }
        if (s < 0) {
            std::memset(x + piece.first, 0, std::size_t(piece.second) * sizeof(double));
            continue;
        }
        runTask(s, w);
        int woken = 0;
        bool done = false;
        {
            std::lock_guard<std::mutex> hold(lock);
            for (Index t = targetStart[std::size_t(s)]; t < targetStart[std::size_t(s) + 1]; ++t) {
                const Index target = targets[std::size_t(t)];
                if (--pending[std::size_t(target)] == 0 && !last[std::size_t(target)]) {
                    ready.push_back(target);
                    ++woken;
                }
            }
            done = --left == 0;
        }
        if (done)
            wake.notify_all();
        else
            for (int i = 0; i < woken; ++i)
                wake.notify_one();
    }
}

bool CTreeFactor::run(int threads)
{
    threads = std::max(threads, 1);
    // The subtrees small enough to be a task of their own among the threads; what is above them
    // runs at the end, one supernode at a time.
    const double share = totalWork / (kSubtreesPerThread * double(threads));
    last.assign(std::size_t(nsuper), 0);
    pending.assign(std::size_t(nsuper), 0);
    for (Index s = 0; s < nsuper; ++s) {
        pending[std::size_t(s)] = updateStart[std::size_t(s) + 1] - updateStart[std::size_t(s)];
        last[std::size_t(s)] = threads > 1 && subtreeWork[std::size_t(s)] > share;
        if (last[std::size_t(s)]) {
            const Index size = (pi[s + 1] - pi[s]) * (super[s + 1] - super[s]);
            for (Index from = 0; from < size; from += kClearPiece)
                clearPieces.emplace_back(px[s] + from, std::min(kClearPiece, size - from));
        } else {
            ++left;
            if (pending[std::size_t(s)] == 0)
                ready.push_back(s);
        }
    }
    std::reverse(ready.begin(), ready.end()); // the first supernodes first

    std::vector<Workspace> spaces(static_cast<std::size_t>(threads));
    {
        CSolverThreadScope serial(1);
        CSolverThreads::team(threads, [this, &spaces](int t) { work(spaces[std::size_t(t)]); });
    }

    // The supernodes near the root, one at a time on all the threads.
    for (Index s = 0; s < nsuper; ++s)
        if (last[std::size_t(s)])
            runTask(s, spaces[0], &spaces);
    return !outOfMemory;
}

void CTreeFactor::finishAt(Index s, int columns)
{
    Workspace w;
    prepare(w);
    factorSupernode(s, w, columns);
    // The columns from the failed one on hold nothing, nor do the supernodes after it.
    const Index from = px[s] + (pi[s + 1] - pi[s]) * columns, end = px[nsuper];
    if (from < end)
        std::memset(x + from, 0, std::size_t(end - from) * sizeof(double));
}

} // namespace

bool FactorSupernodes(cholmod_sparse& a, cholmod_factor& factor, cholmod_common& common, int threads,
                      const std::function<bool(double)>* progress, bool* stopped)
{
    if (stopped)
        *stopped = false;
    common.status = CHOLMOD_OK;
    if (!factor.is_super || factor.itype != CHOLMOD_LONG || a.stype <= 0 || a.xtype != CHOLMOD_REAL
        || a.nrow != factor.n || a.ncol != factor.n) {
        common.status = CHOLMOD_INVALID;
        return false;
    }
    if (factor.xtype == CHOLMOD_PATTERN && !cholmod_l_change_factor(CHOLMOD_REAL, 1, 1, 1, 1, &factor, &common))
        return false;
    if (factor.xtype != CHOLMOD_REAL || !factor.x) {
        common.status = CHOLMOD_INVALID;
        return false;
    }
    // The lower triangle of the matrix in the factor's order, P A P'.
    cholmod_sparse* lower = cholmod_l_ptranspose(&a, 2, static_cast<std::int64_t*>(factor.Perm), nullptr, 0, &common);
    if (!lower)
        return false;
    bool ran = false;
    try {
        CTreeFactor tree(*lower, factor);
        tree.setProgress(progress && *progress ? progress : nullptr);
        ran = tree.run(threads);
        if (ran && tree.stoppedEarly()) {
            cholmod_l_free_sparse(&lower, &common);
            if (stopped)
                *stopped = true;
            common.status = CHOLMOD_INVALID;
            return false;
        }
        if (ran) {
            factor.minor = factor.n;
            const Index s = tree.failed();
            if (s < Index(factor.nsuper)) {
                const int info = tree.failedColumnIn(s);
                tree.finishAt(s, info - 1);
                factor.minor = std::size_t(static_cast<const Index*>(factor.super)[s] + info - 1);
                common.status = CHOLMOD_NOT_POSDEF;
            }
        }
    } catch (const std::bad_alloc&) {
        ran = false;
    }
    cholmod_l_free_sparse(&lower, &common);
    if (!ran)
        common.status = CHOLMOD_OUT_OF_MEMORY;
    factor.is_ll = 1;
    return ran;
}
