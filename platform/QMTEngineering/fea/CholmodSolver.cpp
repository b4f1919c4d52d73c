#include "QMTEngineering/fea/CholmodSolver.h"

#include "QMTData/WorkShares.h"
#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/MetisRandom.h"
#include "QMTEngineering/fea/SolverThreads.h"
#include "QMTEngineering/fea/SupernodalFactor.h"
#include "QMTEngineering/fea/SupernodalSolve.h"

#include <cholmod.h>
#include <metis.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

static_assert(std::is_same_v<SuiteSparse_long, std::int64_t>, "CHOLMOD's long index must be 64 bits");

struct CCholmodSolver::Data
{
    cholmod_common common;
    cholmod_factor* factor = nullptr;
    double factorFlops = 0.0; // of the numerical factorisation, from the analysis of the pattern
    double analysisSeconds = 0.0;
    bool started = false;

    Data()
    {
        // CHOLMOD opens an OpenMP team for every large supernode; on a busy machine waiting for
        // those teams costs far more than they save, so parallel regions run on one thread. The
        // dense work of the factorisation goes to the BLAS, which has threads of its own.
        omp_set_max_active_levels(0);
        // The factor is the largest block of the analysis, written once, column by column.
        UseHugePagesForSuiteSparse();
        cholmod_l_start(&common);
        started = true;
        common.supernodal = CHOLMOD_SUPERNODAL;
        common.final_asis = 1;
        common.print = 0;
        common.error_handler = nullptr;
    }
    ~Data()
    {
        if (factor)
            cholmod_l_free_factor(&factor, &common);
        if (started)
            cholmod_l_finish(&common);
    }
};

CCholmodSolver::CCholmodSolver() : d(std::make_unique<Data>())
{
}
CCholmodSolver::~CCholmodSolver() = default;

namespace {
// The upper triangle of a square compressed matrix, sorted, without a copy (pattern only when
// values is null).
cholmod_sparse upperView(size_t n, const std::int64_t* colStart, const std::int64_t* rows, const double* values)
{
    cholmod_sparse s;
    std::memset(&s, 0, sizeof s);
    s.nrow = s.ncol = n;
    s.nzmax = size_t(colStart[n]);
    s.p = const_cast<std::int64_t*>(colStart);
    s.i = const_cast<std::int64_t*>(rows);
    s.x = const_cast<double*>(values);
    s.stype = 1;
    s.itype = CHOLMOD_LONG;
    s.xtype = values ? CHOLMOD_REAL : CHOLMOD_PATTERN;
    s.dtype = CHOLMOD_DOUBLE;
    s.sorted = 1;
    s.packed = 1;
    return s;
}

cholmod_sparse view(const CCholmodSolver::SparseMatrix& a)
{
    return upperView(size_t(a.cols()), a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr());
}
} // namespace

void CCholmodSolver::release()
{
    if (d->factor)
        cholmod_l_free_factor(&d->factor, &d->common);
}

namespace {

// Factor flops per entry of the matrix above which the equations' own graph is ordered too.
constexpr double kEquationOrderingRatio = 10000.0;

// METIS draws its random numbers from rand(): unless every thread has a generator of its own
// (MetisRandom.h), two orderings at once would draw from each other's sequence and their results
// would depend on timing. Orderings that call it then take this lock.
class CMetisTurn
{
public:
    CMetisTurn() : mLock(lock(), std::defer_lock)
    {
        if (!MetisRandomPerThread())
            mLock.lock();
    }

private:
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    std::unique_lock<std::mutex> mLock;
};

// A CHOLMOD workspace that prints nothing and calls no handler on errors.
void startQuiet(cholmod_common& c)
{
    cholmod_l_start(&c);
    c.print = 0;
    c.error_handler = nullptr;
}

// METIS itself (CHOLMOD's own entry points to it take no vertex weights or options).
struct CMetis
{
    using Index = idx_t;
    // Nested dissection of a graph (both directions of every edge, no loops): perm[k] is the
    // vertex eliminated k-th. False when METIS fails.
    static bool nodeND(std::vector<Index>& xadj, std::vector<Index>& adjncy, std::vector<Index>& weights,
                       Index* options, std::vector<Index>& perm)
    {
        Index n = Index(xadj.size()) - 1;
        perm.assign(size_t(n), 0);
        std::vector<Index> inverse(static_cast<size_t>(n));
        return METIS_NodeND(&n, xadj.data(), adjncy.data(), weights.data(), options, perm.data(), inverse.data())
            == METIS_OK;
    }
};

// Nested dissection of the block graph (upper triangle with the diagonal, as CHOLMOD takes it),
// each block weighted by its equations. METIS's default balance between the two sides of a
// separator is tight; letting them differ more, and trying two separators at every level, finds
// the short separators of wide, flat frames (a quarter fewer flops than the default for a
// building of 158 x 158 x 3 nodes). Empty when METIS fails or the graph has no edges.
std::vector<std::int64_t> weightedDissection(size_t blocks, const std::vector<std::int64_t>& colStart,
                                             const std::vector<std::int64_t>& rows, const std::vector<int>& blockStart)
{
    // Both directions of every edge must fit METIS's indices.
    if (blocks < 2 || rows.size() > size_t(std::numeric_limits<CMetis::Index>::max() / 2))
        return {};
    using Index = CMetis::Index;
    std::vector<Index> xadj(blocks + 1, 0);
    for (size_t b = 0; b < blocks; ++b)
        for (std::int64_t t = colStart[b]; t < colStart[b + 1]; ++t)
            if (size_t(rows[size_t(t)]) != b) {
                ++xadj[size_t(rows[size_t(t)]) + 1];
                ++xadj[b + 1];
            }
    for (size_t b = 0; b < blocks; ++b)
        xadj[b + 1] += xadj[b];
    if (xadj[blocks] == 0)
        return {}; // no edges: nothing to dissect
    std::vector<Index> adjncy(size_t(xadj[blocks])), fill(xadj.begin(), xadj.end() - 1), weights(blocks);
    for (size_t b = 0; b < blocks; ++b) {
        weights[b] = Index(blockStart[b + 1] - blockStart[b]);
        if (weights[b] <= 0)
            return {};
        for (std::int64_t t = colStart[b]; t < colStart[b + 1]; ++t) {
            const size_t a = size_t(rows[size_t(t)]);
            if (a != b) {
                adjncy[size_t(fill[a]++)] = Index(b);
                adjncy[size_t(fill[b]++)] = Index(a);
            }
        }
    }
    Index options[METIS_NOPTIONS];
    METIS_SetDefaultOptions(options);
    options[METIS_OPTION_NSEPS] = 2;
    options[METIS_OPTION_UFACTOR] = 450;
    std::vector<Index> perm;
    {
        CMetisTurn turn;
        if (!CMetis::nodeND(xadj, adjncy, weights, options, perm))
            return {};
    }
    return {perm.begin(), perm.end()};
}

// Entries and flops of the factor of the equations, estimated from the block graph's factor:
// each block column holds a dense triangle of its own equations and full rows of the blocks
// below it.
struct Estimate
{
    double entries = 0.0, flops = 0.0;
};

Estimate equationFill(const cholmod_factor& f, const std::vector<int>& blockStart, double meanWidth)
{
    const auto* count = static_cast<const std::int64_t*>(f.ColCount);
    const auto* perm = static_cast<const std::int64_t*>(f.Perm);
    Estimate e;
    for (size_t k = 0; k < f.n; ++k) {
        const std::int64_t b = perm ? perm[k] : std::int64_t(k);
        const double w = blockStart[size_t(b) + 1] - blockStart[size_t(b)];
        const double below = double(count[k] - 1) * meanWidth;
        e.entries += w * (w + 1.0) / 2.0 + w * below;
        e.flops += w * (below + w / 2.0) * (below + w / 2.0);
    }
    return e;
}

} // namespace

std::vector<std::int64_t> CCholmodSolver::blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    double flops = 0.0;
    return blockOrdering(upper, blockStart, flops);
}

std::vector<std::int64_t> CCholmodSolver::blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart,
                                                        double& flops)
{
    return blockOrdering(upper, blockStart, flops, 1);
}

std::vector<std::int64_t> CCholmodSolver::blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart,
                                                        double& flops, int threads,
                                                        const std::function<void(double)>& afterFirst, bool* filled,
                                                        bool* weighted)
{
    const std::int64_t n = upper.cols();
    const size_t blocks = blockStart.empty() ? 0 : blockStart.size() - 1;
    if (blocks == 0 || blockStart.back() != n || blockStart.front() != 0)
        return {};
    std::vector<std::int64_t> blockOf(static_cast<size_t>(n));
    for (size_t b = 0; b < blocks; ++b)
        std::fill(blockOf.begin() + blockStart[b], blockOf.begin() + blockStart[b + 1], std::int64_t(b));

    // The upper triangle of the block graph, diagonal included.
    std::vector<std::int64_t> colStart(blocks + 1, 0), rows, mark(blocks, -1);
    rows.reserve(size_t(upper.nonZeros() / 16 + std::int64_t(blocks)));
    const std::int64_t* p = upper.outerIndexPtr();
    const std::int64_t* ri = upper.innerIndexPtr();
    for (size_t b = 0; b < blocks; ++b) {
        for (std::int64_t j = blockStart[b]; j < blockStart[b + 1]; ++j)
            for (std::int64_t t = p[j]; t < p[j + 1]; ++t) {
                const std::int64_t a = blockOf[size_t(ri[t])];
                if (mark[size_t(a)] != std::int64_t(b)) {
                    mark[size_t(a)] = std::int64_t(b);
                    rows.push_back(a);
                }
            }
        mark[b] = std::int64_t(b);
        std::sort(rows.begin() + colStart[b], rows.end());
        colStart[b + 1] = std::int64_t(rows.size());
    }
    cholmod_sparse g = upperView(blocks, colStart.data(), rows.data(), nullptr);

    // Whether every block couples all its equations with each other and with all those of each
    // block it touches: then the equations' graph is the block graph with each vertex repeated.
    if (filled) {
        double expanded = 0.0;
        for (size_t b = 0; b < blocks; ++b) {
            const double w = blockStart[b + 1] - blockStart[b];
            expanded += w * (w + 1.0) / 2.0;
            for (std::int64_t t = colStart[b]; t < colStart[b + 1]; ++t)
                if (size_t(rows[size_t(t)]) != b)
                    expanded += w * (blockStart[size_t(rows[size_t(t)]) + 1] - blockStart[size_t(rows[size_t(t)])]);
        }
        *filled = expanded == double(upper.nonZeros());
    }

    // AMD, METIS's nested dissection and CHOLMOD's (METIS's bisections, constrained minimum
    // degree within them), and METIS's on the weighted blocks, on the threads given: the first
    // takes AMD, then each thread the next ordering not yet taken, the longest first. The
    // smaller factor wins, the first of equals.
    constexpr int kWeighted = -1;
    constexpr int kMethods[] = {CHOLMOD_AMD, CHOLMOD_METIS, CHOLMOD_NESDIS, kWeighted};
    constexpr int kMethodCount = int(std::size(kMethods));
    constexpr int kWeightedAt = 3;
    static_assert(kMethods[kWeightedAt] == kWeighted);
    constexpr int kTaken[kMethodCount] = {0, kWeightedAt, 2, 1};
    const double meanWidth = double(n) / double(blocks);
    std::vector<std::int64_t> perms[kMethodCount];
    Estimate fills[kMethodCount];
    auto orderWith = [&](int m) {
        std::vector<std::int64_t> given;
        if (kMethods[m] == kWeighted) {
            given = weightedDissection(blocks, colStart, rows, blockStart);
            if (given.empty())
                return;
        }
        cholmod_common c;
        startQuiet(c);
        c.supernodal = CHOLMOD_SIMPLICIAL;
        c.postorder = 1;
        c.nmethods = 1;
        c.method[0].ordering = given.empty() ? kMethods[m] : CHOLMOD_GIVEN;
        cholmod_factor* f = nullptr;
        if (!given.empty()) {
            f = cholmod_l_analyze_p(&g, given.data(), nullptr, 0, &c);
        } else if (kMethods[m] == CHOLMOD_AMD) {
            f = cholmod_l_analyze(&g, &c);
        } else {
            CMetisTurn turn;
            f = cholmod_l_analyze(&g, &c);
        }
        if (f) {
            fills[m] = equationFill(*f, blockStart, meanWidth);
            const auto* perm = static_cast<const std::int64_t*>(f->Perm);
            perms[m].assign(perm, perm + blocks);
            cholmod_l_free_factor(&f, &c);
        }
        cholmod_l_finish(&c);
    };
    std::atomic<int> next{1};
    const int workers = std::clamp(threads, 1, kMethodCount);
    CSolverThreads::team(workers, [&](int w) {
        if (w == 0) {
            orderWith(kTaken[0]);
            if (afterFirst && !perms[kTaken[0]].empty())
                afterFirst(fills[kTaken[0]].flops);
        }
        for (int k = next++; k < kMethodCount; k = next++)
            orderWith(kTaken[k]);
    });
    if (weighted)
        *weighted = !perms[kWeightedAt].empty();
    int chosen = -1;
    for (int m = 0; m < kMethodCount; ++m)
        if (!perms[m].empty() && (chosen < 0 || fills[m].entries < fills[chosen].entries))
            chosen = m;
    if (chosen < 0)
        return {};
    const std::vector<std::int64_t>& best = perms[chosen];
    flops = fills[chosen].flops;

    std::vector<std::int64_t> order;
    order.reserve(size_t(n));
    for (std::int64_t b : best)
        for (std::int64_t j = blockStart[size_t(b)]; j < blockStart[size_t(b) + 1]; ++j)
            order.push_back(j);
    return order;
}

void CCholmodSolver::factorNumerically(cholmod_sparse_struct& a)
{
    cholmod_common& c = d->common;
    // On several threads the supernodes are tasks of their own (CHOLMOD shares out only the dense
    // work of each supernode, and most of them are too small for that to pay).
    const int threads = d->factorFlops >= CSolverThreads::threadedWork() ? CSolverThreads::forTasks() : 1;
    mStopped = mProgress && !mProgress(0.0);
    if (mStopped)
        return;
    if (threads > 1 && d->factor->is_super) {
        FactorSupernodes(a, *d->factor, c, threads, &mProgress, &mStopped);
        return;
    }
    CSolverThreadScope scope(CSolverThreads::forWork(d->factorFlops));
    cholmod_l_factorize(&a, d->factor, &c);
}

CCholmodSolver::Status CCholmodSolver::factor(const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    release();
    mFailedColumn = -1;
    const auto analysisStart = std::chrono::steady_clock::now();
    cholmod_sparse a = view(upper);
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    if (blockStart.empty()) {
        c.nmethods = 0;
        d->factor = cholmod_l_analyze(&a, &c);
    } else {
        analyzeWithBlocks(a, upper, blockStart);
    }
    if (!d->factor)
        return c.status == CHOLMOD_OUT_OF_MEMORY ? Status::OutOfMemory : Status::Failed;
    d->factorFlops = c.fl;
    d->analysisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - analysisStart).count();
    factorNumerically(a);
    return outcome();
}

void CCholmodSolver::analyzeWithBlocks(cholmod_sparse& a, const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    cholmod_common& c = d->common;
    // The equations' own graph is sparser than the blocks' when a member couples only some
    // directions of its two nodes, and nested dissection of it can then cut the flops of a large
    // factor; ordering it costs about as much as a factor a few thousand times its entries, so it
    // is used only for factors much larger than that. When every block couples all its equations
    // with all those of its neighbours (frames, shells), METIS compresses the equations' graph
    // back into the block graph, each vertex weighted by its equations: the weighted nested
    // dissection among the block orderings is then the same ordering problem, and the equations'
    // ordering is not made. With cores to spare the block orderings run side by side; when METIS
    // may run on several threads at once, the equations' ordering starts as soon as AMD's
    // estimate of the blocks' factor calls for it, beside the other block orderings and the
    // symbolic analysis of the chosen one, otherwise after the block orderings, alongside that
    // analysis. Either way the choice is the same: the equations' ordering counts only when the
    // chosen block order's estimate calls for it.
    const double entries = double(upper.nonZeros());
    const double equationsFrom = kEquationOrderingRatio * entries;
    const int threads = equationsFrom >= CSolverThreads::threadedWork() ? CSolverThreads::forTasks() : 1;
    cholmod_factor* ofEquations = nullptr;
    cholmod_common equations;
    bool equationsStarted = false;
    auto orderEquations = [&] {
        startQuiet(equations);
        equationsStarted = true;
        equations.supernodal = c.supernodal;
        equations.final_asis = c.final_asis;
        std::vector<std::int64_t> perm(a.nrow);
        int ordered = 0;
        {
            // Not postordered here: the symbolic analysis below postorders it (the same factor,
            // without a pass of transposes and elimination tree of its own).
            CMetisTurn turn;
            ordered = cholmod_l_metis(&a, nullptr, 0, 0, perm.data(), &equations);
        }
        if (!ordered)
            return;
        equations.nmethods = 1;
        equations.method[0].ordering = CHOLMOD_GIVEN;
        equations.postorder = 1;
        ofEquations = cholmod_l_analyze_p(&a, perm.data(), nullptr, 0, &equations);
    };
    // Set by the block orderings before AMD's estimate is known.
    bool filled = false, weighted = false;
    // The equations' ordering started early, on a thread of its own; joined on every way out.
    std::jthread early;
    std::function<void(double)> afterAmd;
    const bool startEarly = threads > 1 && MetisRandomPerThread();
    if (startEarly)
        afterAmd = [&](double amdFlops) {
            if (amdFlops <= equationsFrom || filled)
                return;
            try {
                early = std::jthread(orderEquations);
            } catch (const std::system_error&) {
                // no thread to spare: ordered afterwards if needed, as on one thread
            }
        };
    auto dropEquations = [&] {
        if (ofEquations)
            cholmod_l_free_factor(&ofEquations, &equations);
    };

    double flops = 0.0;
    std::vector<std::int64_t> order = blockOrdering(
        upper, blockStart, flops, startEarly ? std::max(1, threads - 1) : threads, afterAmd, &filled, &weighted);
    const bool both = flops > equationsFrom && !(filled && weighted);
    cholmod_factor* ofBlocks = nullptr;
    auto analyzeBlocks = [&] {
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_GIVEN;
        // The block order comes postordered (by the blocks' elimination tree, each block's
        // equations in a row), which is a postorder of the equations' tree too.
        c.postorder = 0;
        ofBlocks = cholmod_l_analyze_p(&a, order.data(), nullptr, 0, &c);
    };
    if (order.empty()) {
        // The blocks could not be ordered: CHOLMOD chooses.
        c.nmethods = 0;
        d->factor = cholmod_l_analyze(&a, &c);
    } else if (early.joinable()) {
        analyzeBlocks();
    } else if (both && threads > 1) {
        RunInShares(
            2, 2,
            [&](int from, int to) {
                for (int task = from; task < to; ++task)
                    task == 0 ? analyzeBlocks() : orderEquations();
            },
            2);
    } else {
        analyzeBlocks();
        if (both)
            orderEquations();
    }
    if (early.joinable())
        early.join();
    if (order.empty() || !both)
        dropEquations();
    if (!order.empty()) {
        // The factor with fewer entries wins, the blocks' when they are equal.
        if (ofEquations && (!ofBlocks || equations.lnz < c.lnz)) {
            if (ofBlocks)
                cholmod_l_free_factor(&ofBlocks, &c);
            std::swap(ofBlocks, ofEquations);
            c.fl = equations.fl;
            c.lnz = equations.lnz;
        }
        d->factor = ofBlocks;
        dropEquations();
        if (equationsStarted && !d->factor && equations.status == CHOLMOD_OUT_OF_MEMORY)
            c.status = CHOLMOD_OUT_OF_MEMORY;
    }
    if (equationsStarted)
        cholmod_l_finish(&equations);
}

CCholmodSolver::Status CCholmodSolver::refactor(const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    if (!d->factor || d->factor->n != size_t(upper.rows()))
        return factor(upper, blockStart);
    mFailedColumn = -1;
    d->analysisSeconds = 0.0;
    cholmod_sparse a = view(upper);
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    factorNumerically(a);
    return outcome();
}

CCholmodSolver::Status CCholmodSolver::factorLike(const CCholmodSolver& other, const SparseMatrix& upper)
{
    if (!other.d->factor || other.d->factor->n != size_t(upper.rows()))
        return Status::Failed;
    release();
    mFailedColumn = -1;
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    d->factor = cholmod_l_copy_factor(other.d->factor, &c);
    if (!d->factor)
        return c.status == CHOLMOD_OUT_OF_MEMORY ? Status::OutOfMemory : Status::Failed;
    d->factorFlops = other.d->factorFlops;
    d->analysisSeconds = 0.0;
    cholmod_sparse a = view(upper);
    factorNumerically(a);
    return outcome();
}

CCholmodSolver::Status CCholmodSolver::outcome()
{
    const cholmod_common& c = d->common;
    if (mStopped) {
        // What was factored is of no use: the factor is made afresh next time.
        release();
        return Status::Stopped;
    }
    if (c.status == CHOLMOD_OUT_OF_MEMORY)
        return Status::OutOfMemory;
    if (c.status == CHOLMOD_NOT_POSDEF || d->factor->minor < d->factor->n) {
        const auto* perm = static_cast<const std::int64_t*>(d->factor->Perm);
        const size_t k = d->factor->minor;
        mFailedColumn = (k < d->factor->n) ? int(perm ? perm[k] : std::int64_t(k)) : 0;
        return Status::NotPositive;
    }
    return c.status >= CHOLMOD_OK ? Status::Ok : Status::Failed;
}

std::vector<int> CCholmodSolver::weakPivots(const SparseMatrix& upper, double tolerance) const
{
    std::vector<int> out;
    const cholmod_factor* f = d->factor;
    if (!f || !f->is_super)
        return out;
    const auto* super = static_cast<const std::int64_t*>(f->super);
    const auto* pi = static_cast<const std::int64_t*>(f->pi);
    const auto* px = static_cast<const std::int64_t*>(f->px);
    const auto* x = static_cast<const double*>(f->x);
    const auto* perm = static_cast<const std::int64_t*>(f->Perm);
    const std::int64_t* colStart = upper.outerIndexPtr();
    const double* values = upper.valuePtr();
    for (size_t s = 0; s < f->nsuper; ++s) {
        const std::int64_t rows = pi[s + 1] - pi[s];
        for (std::int64_t j = super[s]; j < super[s + 1]; ++j) {
            const std::int64_t jj = j - super[s];
            const double l = x[px[s] + jj * rows + jj];
            const std::int64_t col = perm ? perm[j] : j;
            const double diagonal = values[colStart[col + 1] - 1];
            if (!(l * l > tolerance * std::abs(diagonal)))
                out.push_back(int(col));
        }
    }
    return out;
}

namespace {

// Blocks of right-hand sides narrower than this are solved on one core by CHOLMOD, or on up to
// kSolveThreads by the supernodal tree.
constexpr Eigen::Index kThreadedSolveColumns = 32;
constexpr int kSolveThreads = 4;

// Runs the CHOLMOD solves of systems, in order, on the columns of b.
bool solveSteps(cholmod_factor* factor, cholmod_common* common, std::initializer_list<int> systems,
                const Eigen::MatrixXd& b, Eigen::MatrixXd& x)
{
    if (!factor)
        return false;
    // Each step reads every entry of the factor once per column, a multiply and an add each.
    // For a few columns the BLAS calls of a supernode (a triangular solve and a multiply as wide
    // as the block) are too small to share: on several threads the solution of ten load cases
    // of a large building took six times as long as on one.
    const double flops = 2.0 * double(common->lnz) * double(b.cols());
    const bool narrow = b.cols() < kThreadedSolveColumns;
    // Instead, a whole solution of a few columns takes the supernodal tree's subtrees as tasks
    // of the threads, each with a one-thread BLAS. It reads the factor once each way, bound by
    // the memory more than by the cores, and the supernodes near the root that the threads share
    // wait for the slowest: on a large building on a busy machine eight threads took longer than
    // four.
    const int tasks =
        narrow && flops >= CSolverThreads::threadedWork() ? std::min(CSolverThreads::forTasks(), kSolveThreads) : 1;
    if (tasks > 1 && systems.size() == 1 && *systems.begin() == CHOLMOD_A && factor->is_super && factor->is_ll
        && factor->xtype == CHOLMOD_REAL) {
        x.resize(b.rows(), b.cols());
        if (SolveSupernodes(*factor, b.data(), x.data(), b.cols(), tasks))
            return true;
        // no memory for it: CHOLMOD's own solve on one thread
    }
    CSolverThreadScope threads(narrow ? 1 : CSolverThreads::forWork(flops));
    x = b;
    for (int system : systems) {
        cholmod_dense rhs;
        std::memset(&rhs, 0, sizeof rhs);
        rhs.nrow = size_t(x.rows());
        rhs.ncol = size_t(x.cols());
        rhs.nzmax = size_t(x.size());
        rhs.d = size_t(x.rows());
        rhs.x = x.data();
        rhs.xtype = CHOLMOD_REAL;
        rhs.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* sol = cholmod_l_solve(system, factor, &rhs, common);
        if (!sol)
            return false;
        x = Eigen::Map<const Eigen::MatrixXd>(static_cast<const double*>(sol->x), b.rows(), b.cols());
        cholmod_l_free_dense(&sol, common);
    }
    return true;
}

} // namespace

bool CCholmodSolver::solve(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    return solveSteps(d->factor, &d->common, {CHOLMOD_A}, b, x);
}

// The halves need the factor as L L' (the supernodal factor always is).
bool CCholmodSolver::solveForward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    return d->factor && d->factor->is_ll && solveSteps(d->factor, &d->common, {CHOLMOD_P, CHOLMOD_L}, b, x);
}

bool CCholmodSolver::solveBackward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    return d->factor && d->factor->is_ll && solveSteps(d->factor, &d->common, {CHOLMOD_Lt, CHOLMOD_Pt}, b, x);
}

std::int64_t CCholmodSolver::factorNonZeros() const
{
    return std::int64_t(d->common.lnz);
}

double CCholmodSolver::factorFlops() const
{
    return d->common.fl;
}

double CCholmodSolver::analysisSeconds() const
{
    return d->analysisSeconds;
}
