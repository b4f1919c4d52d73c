#include "QMTEngineering/fea/CholmodSolver.h"

#include <cholmod.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<SuiteSparse_long, std::int64_t>, "CHOLMOD's long index must be 64 bits");

struct CCholmodSolver::Data
{
    cholmod_common common;
    cholmod_factor* factor = nullptr;
    bool started = false;

    Data()
    {
        // CHOLMOD opens an OpenMP team for every large supernode; on a busy machine waiting for
        // those teams costs far more than they save, so parallel regions run on one thread. The
        // dense work of the factorisation goes to the BLAS, which has threads of its own.
        omp_set_max_active_levels(0);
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

CCholmodSolver::CCholmodSolver() : d(std::make_unique<Data>()) {}
CCholmodSolver::~CCholmodSolver() = default;

namespace {
cholmod_sparse view(const CCholmodSolver::SparseMatrix& a)
{
    cholmod_sparse s;
    std::memset(&s, 0, sizeof s);
    s.nrow = size_t(a.rows());
    s.ncol = size_t(a.cols());
    s.nzmax = size_t(a.nonZeros());
    s.p = const_cast<std::int64_t*>(a.outerIndexPtr());
    s.i = const_cast<std::int64_t*>(a.innerIndexPtr());
    s.x = const_cast<double*>(a.valuePtr());
    s.stype = 1; // upper triangle
    s.itype = CHOLMOD_LONG;
    s.xtype = CHOLMOD_REAL;
    s.dtype = CHOLMOD_DOUBLE;
    s.sorted = 1;
    s.packed = 1;
    return s;
}
} // namespace

void CCholmodSolver::release()
{
    if (d->factor)
        cholmod_l_free_factor(&d->factor, &d->common);
}

CCholmodSolver::Status CCholmodSolver::factor(const SparseMatrix& upper)
{
    release();
    mFailedColumn = -1;
    cholmod_sparse a = view(upper);
    cholmod_common& c = d->common;
    c.status = CHOLMOD_OK;
    d->factor = cholmod_l_analyze(&a, &c);
    if (!d->factor)
        return c.status == CHOLMOD_OUT_OF_MEMORY ? Status::OutOfMemory : Status::Failed;
    cholmod_l_factorize(&a, d->factor, &c);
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

bool CCholmodSolver::solve(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const
{
    if (!d->factor)
        return false;
    cholmod_dense rhs;
    std::memset(&rhs, 0, sizeof rhs);
    rhs.nrow = size_t(b.rows());
    rhs.ncol = size_t(b.cols());
    rhs.nzmax = size_t(b.size());
    rhs.d = size_t(b.rows());
    rhs.x = const_cast<double*>(b.data());
    rhs.xtype = CHOLMOD_REAL;
    rhs.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* sol = cholmod_l_solve(CHOLMOD_A, d->factor, &rhs, &d->common);
    if (!sol)
        return false;
    x = Eigen::Map<const Eigen::MatrixXd>(static_cast<const double*>(sol->x), b.rows(), b.cols());
    cholmod_l_free_dense(&sol, &d->common);
    return true;
}

std::int64_t CCholmodSolver::factorNonZeros() const
{
    return std::int64_t(d->common.lnz);
}

double CCholmodSolver::factorFlops() const
{
    return d->common.fl;
}
