#pragma once
// Sparse Cholesky factorisation of a symmetric positive definite matrix given by its upper
// triangle, with CHOLMOD's supernodal method (its analysis, and on one thread its numerical
// factorisation; on several, the supernodes are factored as tasks: SupernodalFactor.h). Factored
// once, then solved for a block of right-hand sides. A failed or nearly singular pivot is reported by its column in the
// caller's numbering.
//
// Fill-reducing ordering: when the equations come in blocks (the directions of one node), the
// graph of the blocks is ordered, a graph 6 times smaller and 36 times sparser than that of the
// equations, and each block's equations stay together. AMD and two nested dissections order it,
// and the one whose factor has fewer entries wins; for large factors, nested dissection of the
// equations' own graph competes with it. Without blocks, CHOLMOD chooses.
#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct cholmod_sparse_struct;

class CCholmodSolver
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
    // Stopped: the progress asked to stop before the factor was whole.
    enum class Status { Ok, NotPositive, OutOfMemory, Failed, Stopped };

    CCholmodSolver();
    ~CCholmodSolver();
    CCholmodSolver(const CCholmodSolver&) = delete;
    CCholmodSolver& operator=(const CCholmodSolver&) = delete;

    // Orders and factors the matrix (upper triangle, compressed). blockStart, when not empty,
    // gives the blocks of equations: block b holds equations blockStart[b] .. blockStart[b + 1] - 1.
    Status factor(const SparseMatrix& upper, const std::vector<int>& blockStart = {});
    // Factors a matrix of the same pattern as the last one factored again, in the same order
    // (no new ordering); falls back to factor when there is no factor to reuse.
    Status refactor(const SparseMatrix& upper, const std::vector<int>& blockStart = {});
    // Factors a matrix whose pattern lies within that of the matrix `other` factored, in
    // other's order (its ordering and symbolic analysis are copied, not done again).
    Status factorLike(const CCholmodSolver& other, const SparseMatrix& upper);
    // The column whose pivot was not positive (after NotPositive), in the matrix's numbering.
    int failedColumn() const { return mFailedColumn; }
    // Columns whose pivot lost nearly all of the column's diagonal: pivot / diagonal below the
    // tolerance. Such a column is a mechanism that rounding hid from the factorisation.
    std::vector<int> weakPivots(const SparseMatrix& upper, double tolerance) const;
    // Solves A x = b for every column of b at once.
    bool solve(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;
    // The two halves of a solution with the factor A = P' L L' P: x = L^-1 P b (forward), and
    // x = P' L^-T b (backward); a solution is the backward half of the forward half.
    bool solveForward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;
    bool solveBackward(const Eigen::MatrixXd& b, Eigen::MatrixXd& x) const;

    // The equations in the order of the block graph's fill-reducing ordering (empty when the
    // graph cannot be ordered).
    std::vector<std::int64_t> blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart);
    // The same, with an estimate of the factor's flops in that order.
    std::vector<std::int64_t> blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart,
                                            double& flops);

    // Asked now and then during a factorisation on several threads (from any of them) with the
    // fraction of its work done, and once after the ordering; false stops it (Status::Stopped).
    // CHOLMOD's own factorisation on one thread is not broken off.
    void setProgress(std::function<bool(double)> progress) { mProgress = std::move(progress); }

    std::int64_t factorNonZeros() const;
    double factorFlops() const;
    // Wall-clock seconds of the ordering and symbolic analysis of the last factor (0 when the
    // last one reused an analysis).
    double analysisSeconds() const;
    void release();

private:
    // The block orderings, shared among `threads` threads. afterFirst, when given, is called with
    // the flops estimated for the first ordering (AMD, the quickest) as soon as it is known.
    // filled, when given, is set before that to whether every block couples all its equations
    // with each other and with all those of every block it touches; weighted to whether the
    // nested dissection of the weighted blocks was among the orderings.
    std::vector<std::int64_t> blockOrdering(const SparseMatrix& upper, const std::vector<int>& blockStart,
                                            double& flops, int threads,
                                            const std::function<void(double)>& afterFirst = {}, bool* filled = nullptr,
                                            bool* weighted = nullptr);
    // Orders and analyses a matrix with blocks into d->factor (null on failure, the reason in
    // the workspace's status).
    void analyzeWithBlocks(cholmod_sparse_struct& a, const SparseMatrix& upper, const std::vector<int>& blockStart);
    // The numerical factorisation of the analysed factor: CHOLMOD's on one thread, the supernodal
    // tree's tasks on several.
    void factorNumerically(cholmod_sparse_struct& a);
    // The outcome of the numerical factorisation just done.
    Status outcome();

    struct Data;
    std::unique_ptr<Data> d;
    int mFailedColumn = -1;
    std::function<bool(double)> mProgress;
    bool mStopped = false; // the last factorisation was stopped
};
