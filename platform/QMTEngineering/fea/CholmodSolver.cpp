#include "QMTEngineering/fea/CholmodSolver.h"

#include "QMTEngineering/fea/HugePages.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <cholmod.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>

static_assert(std::is_same_v<SuiteSparse_long, std::int64_t>, "CHOLMOD's long index must be 64 bits");

struct CCholmodSolver::Data
{
    cholmod_common common;
    cholmod_factor* factor = nullptr;
    double factorFlops = 0.0; // of the numerical factorisation, from the analysis of the pattern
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

// Gives a symbolic supernodal factor its values, zeroed by as many threads as the factorisation
// will use. The first write to fresh memory makes the kernel clear each page; inside the
// factorisation that happens supernode by supernode on whichever thread gets there, while the
// factor's other threads wait, and for a factor of a gigabyte or more it can take as long as a
// good part of the arithmetic.
void prepareValues(cholmod_factor& f, cholmod_common& c, int threads)
{
    if (threads <= 1 || !f.is_super || f.xtype != CHOLMOD_PATTERN)
        return;
    if (!cholmod_l_change_factor(CHOLMOD_REAL, 1, 1, 1, 1, &f, &c) || !f.x)
        return; // the factorisation reports what went wrong
    auto* x = static_cast<double*>(f.x);
    const size_t n = f.xsize;
    const size_t chunk = (n + size_t(threads) - 1) / size_t(threads);
    std::vector<std::thread> team;
    team.reserve(size_t(threads));
    for (size_t begin = 0; begin < n; begin += chunk) {
        const size_t count = std::min(chunk, n - begin);
        try {
            team.emplace_back([x, begin, count] { std::memset(x + begin, 0, count * sizeof(double)); });
        } catch (const std::system_error&) {
            std::memset(x + begin, 0, count * sizeof(double)); // no thread to spare: do it here
        }
    }
    for (std::thread& t : team)
        t.join();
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

    // AMD, METIS's nested dissection and CHOLMOD's (METIS's bisections, constrained minimum
    // degree within them); the smaller factor wins.
    cholmod_common c;
    cholmod_l_start(&c);
    c.print = 0;
    c.error_handler = nullptr;
    c.supernodal = CHOLMOD_SIMPLICIAL;
    c.postorder = 1;
    const double meanWidth = double(n) / double(blocks);
    std::vector<std::int64_t> best;
    Estimate bestFill;
    for (int method : {CHOLMOD_AMD, CHOLMOD_METIS, CHOLMOD_NESDIS}) {
        c.nmethods = 1;
        c.method[0].ordering = method;
        cholmod_factor* f = cholmod_l_analyze(&g, &c);
        if (!f)
            continue;
        const Estimate fill = equationFill(*f, blockStart, meanWidth);
        if (best.empty() || fill.entries < bestFill.entries) {
            const auto* perm = static_cast<const std::int64_t*>(f->Perm);
            best.assign(perm, perm + blocks);
            bestFill = fill;
        }
        cholmod_l_free_factor(&f, &c);
    }
    cholmod_l_finish(&c);
    if (best.empty())
        return {};
    flops = bestFill.flops;

    std::vector<std::int64_t> order;
    order.reserve(size_t(n));
    for (std::int64_t b : best)
        for (std::int64_t j = blockStart[size_t(b)]; j < blockStart[size_t(b) + 1]; ++j)
            order.push_back(j);
    return order;
}

CCholmodSolver::Status CCholmodSolver::factor(const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    release();
    mFailedColumn = -1;
    cholmod_sparse a = view(upper);
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    double flops = 0.0;
    std::vector<std::int64_t> order = blockOrdering(upper, blockStart, flops);
    if (!order.empty()) {
        // The equations' own graph is sparser than the blocks' (a member couples only some
        // directions of its two nodes), and nested dissection of it can cut a quarter of the
        // flops of a large factor; ordering it costs about as much as a factor a few thousand
        // times its entries, so it is tried only for factors much larger than that.
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_GIVEN;
        if (flops > kEquationOrderingRatio * double(upper.nonZeros())) {
            c.nmethods = 2;
            c.method[1].ordering = CHOLMOD_METIS;
        }
        c.postorder = 1;
        d->factor = cholmod_l_analyze_p(&a, order.data(), nullptr, 0, &c);
    } else {
        c.nmethods = 0;
        d->factor = cholmod_l_analyze(&a, &c);
    }
    if (!d->factor)
        return c.status == CHOLMOD_OUT_OF_MEMORY ? Status::OutOfMemory : Status::Failed;
    d->factorFlops = c.fl;
    const int cores = CSolverThreads::forWork(d->factorFlops);
    prepareValues(*d->factor, c, cores);
    CSolverThreadScope threads(cores);
    cholmod_l_factorize(&a, d->factor, &c);
    return outcome();
}

CCholmodSolver::Status CCholmodSolver::refactor(const SparseMatrix& upper, const std::vector<int>& blockStart)
{
    if (!d->factor || d->factor->n != size_t(upper.rows()))
        return factor(upper, blockStart);
    mFailedColumn = -1;
    cholmod_sparse a = view(upper);
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    CSolverThreadScope threads(CSolverThreads::forWork(d->factorFlops));
    cholmod_l_factorize(&a, d->factor, &c);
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
    cholmod_sparse a = view(upper);
    CSolverThreadScope threads(CSolverThreads::forWork(d->factorFlops));
    cholmod_l_factorize(&a, d->factor, &c);
    return outcome();
}

CCholmodSolver::Status CCholmodSolver::outcome()
{
    const cholmod_common& c = d->common;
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

// Runs the CHOLMOD solves of systems, in order, on the columns of b.
bool solveSteps(cholmod_factor* factor, cholmod_common* common, std::initializer_list<int> systems,
                const Eigen::MatrixXd& b, Eigen::MatrixXd& x)
{
    if (!factor)
        return false;
    // Each step reads every entry of the factor once per column, a multiply and an add each.
    const double flops = 2.0 * double(common->lnz) * double(b.cols());
    CSolverThreadScope threads(CSolverThreads::forWork(flops));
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
