#pragma once
// Sparse Cholesky factorisation of a symmetric positive definite matrix given by its upper
// triangle, with CHOLMOD's supernodal method and the fill-reducing ordering that CHOLMOD chooses
// (AMD, or METIS when AMD fills in badly). Factored once, then solved for a block of right-hand
// sides. A failed or nearly singular pivot is reported by its column in the caller's numbering.
#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cstdint>
#include <memory>
#include <vector>

class CCholmodSolver
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
    enum class Status { Ok, NotPositive, OutOfMemory, Failed };

    CCholmodSolver();
    ~CCholmodSolver();
    CCholmodSolver(const CCholmodSolver&) = delete;
    CCholmodSolver& operator=(const CCholmodSolver&) = delete;

    // Orders and factors the matrix (upper triangle, compressed).
    Status factor(const SparseMatrix& upper);
    // The column whose pivot was not positive (after NotPositive), in the matrix's numbering.
    int failedColumn() const { return mFailedColumn; }
    // Columns whose pivot lost nearly all of the column's diagonal: pivot / diagonal below the
    // tolerance. Such a column is a mechanism that rounding hid from the factorisation.
    std::vector<int> weakPivots(const SparseMatrix& upper, double tolerance) const;
    // Solves A x = b for every column of b at once.
    bool solve(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;

    std::int64_t factorNonZeros() const;
    double factorFlops() const;
    void release();

private:
    struct Data;
    std::unique_ptr<Data> d;
    int mFailedColumn = -1;
};
