// The sparse Cholesky solver with equations in blocks: the ordering keeps each block together and
// the answers are those of the matrix, whatever the ordering.
#include "QMTEngineering/fea/CholmodSolver.h"
#include "QMTEngineering/fea/MetisRandom.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using SparseMatrix = CCholmodSolver::SparseMatrix;

// A grid of side x side blocks of uneven widths (1 to 6 equations), coupled to their four
// neighbours, made positive definite by a dominant diagonal. Returns the full matrix and the
// block starts.
Eigen::MatrixXd blockGrid(int side, std::vector<int>& blockStart)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> width(1, 6);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    const int blocks = side * side;
    blockStart.assign(1, 0);
    for (int b = 0; b < blocks; ++b)
        blockStart.push_back(blockStart.back() + width(random));
    const int n = blockStart.back();
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    auto couple = [&](int p, int q) {
        for (int i = blockStart[p]; i < blockStart[p + 1]; ++i)
            for (int j = blockStart[q]; j < blockStart[q + 1]; ++j)
                if (i != j)
                    a(i, j) = a(j, i) = value(random);
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int b = y * side + x;
            couple(b, b);
            if (x + 1 < side)
                couple(b, b + 1);
            if (y + 1 < side)
                couple(b, b + side);
        }
    for (int i = 0; i < n; ++i)
        a(i, i) = 1.0 + a.row(i).cwiseAbs().sum();
    return a;
}

SparseMatrix upperOf(const Eigen::MatrixXd& a)
{
    const Eigen::MatrixXd u = a.triangularView<Eigen::Upper>();
    SparseMatrix s = u.sparseView();
    s.makeCompressed();
    return s;
}

} // namespace

TEST(CholmodSolver, BlockOrderingKeepsBlocksTogetherAndSolvesExactly)
{
    std::vector<int> blockStart;
    const Eigen::MatrixXd a = blockGrid(12, blockStart);
    const SparseMatrix upper = upperOf(a);
    const int n = int(a.rows());

    CCholmodSolver solver;
    const std::vector<std::int64_t> order = solver.blockOrdering(upper, blockStart);
    ASSERT_EQ(int(order.size()), n);
    std::vector<std::int64_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(sorted[i], i) << "not a permutation";
    // Every block's equations follow each other, in their own order.
    for (size_t k = 0; k < order.size();) {
        const auto b = std::upper_bound(blockStart.begin(), blockStart.end(), int(order[k])) - blockStart.begin() - 1;
        ASSERT_EQ(order[k], blockStart[b]);
        for (int j = blockStart[b]; j < blockStart[b + 1]; ++j, ++k)
            ASSERT_EQ(order[k], j);
    }

    // Factored with and without blocks: the same answers, to rounding.
    Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 3);
    const Eigen::MatrixXd exact = a.ldlt().solve(b);
    for (const std::vector<int>& blocks : {blockStart, std::vector<int>()}) {
        CCholmodSolver s;
        ASSERT_EQ(s.factor(upper, blocks), CCholmodSolver::Status::Ok);
        Eigen::MatrixXd x;
        ASSERT_TRUE(s.solve(b, x));
        EXPECT_LT((x - exact).norm(), 1e-12 * exact.norm());
    }
}

TEST(CholmodSolver, BlocksThatDoNotCoverTheMatrixAreIgnored)
{
    std::vector<int> blockStart;
    const Eigen::MatrixXd a = blockGrid(3, blockStart);
    const SparseMatrix upper = upperOf(a);
    CCholmodSolver solver;
    std::vector<int> partial(blockStart.begin(), blockStart.end() - 1);
    EXPECT_TRUE(solver.blockOrdering(upper, partial).empty());
    ASSERT_EQ(solver.factor(upper, partial), CCholmodSolver::Status::Ok);
}

TEST(CholmodSolver, BlocksWithoutEquationsLeaveTheOrderingWhole)
{
    // Blocks of no width (nodes with every direction held) at the start, inside and at the end:
    // the order is still a permutation of the equations and the factor answers the system.
    std::vector<int> blockStart;
    const Eigen::MatrixXd a = blockGrid(12, blockStart);
    const SparseMatrix upper = upperOf(a);
    const int n = int(a.rows());
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 2);
    const Eigen::MatrixXd exact = a.ldlt().solve(b);
    for (const size_t at : {size_t(0), blockStart.size() / 2, blockStart.size() - 1}) {
        std::vector<int> withEmpty = blockStart;
        withEmpty.insert(withEmpty.begin() + std::ptrdiff_t(at), blockStart[at]);
        CCholmodSolver solver;
        std::vector<std::int64_t> order = solver.blockOrdering(upper, withEmpty);
        ASSERT_EQ(int(order.size()), n) << "empty block at " << at;
        std::sort(order.begin(), order.end());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(order[size_t(i)], i) << "not a permutation, empty block at " << at;
        ASSERT_EQ(solver.factor(upper, withEmpty), CCholmodSolver::Status::Ok);
        Eigen::MatrixXd x;
        ASSERT_TRUE(solver.solve(b, x));
        EXPECT_LT((x - exact).norm(), 1e-12 * exact.norm()) << "empty block at " << at;
    }
}

TEST(CholmodSolver, AFailedPivotIsReportedInTheCallersNumbering)
{
    std::vector<int> blockStart;
    Eigen::MatrixXd a = blockGrid(6, blockStart);
    // Column 17 loses its diagonal: it cannot be positive whatever the order.
    a(17, 17) = -1.0;
    CCholmodSolver solver;
    ASSERT_EQ(solver.factor(upperOf(a), blockStart), CCholmodSolver::Status::NotPositive);
    EXPECT_EQ(solver.failedColumn(), 17);
}

// A matrix of the same pattern factored in another's order (as K - sigma M in K's): the answers
// are its own, and the first one is left as it was; a shift past the lowest eigenvalue makes
// it not positive.
TEST(CholmodSolver, AMatrixFactoredLikeAnotherSolvesExactly)
{
    std::vector<int> blockStart;
    const Eigen::MatrixXd a = blockGrid(6, blockStart);
    const Eigen::Index n = a.rows();
    CCholmodSolver first, second;
    ASSERT_EQ(first.factor(upperOf(a), blockStart), CCholmodSolver::Status::Ok);
    const double lowest = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(a).eigenvalues()(0);
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 3);
    const Eigen::MatrixXd shifted = a - 0.9 * lowest * Eigen::MatrixXd::Identity(n, n);
    ASSERT_EQ(second.factorLike(first, upperOf(shifted)), CCholmodSolver::Status::Ok);
    Eigen::MatrixXd x, half;
    ASSERT_TRUE(second.solve(b, x));
    EXPECT_LT((shifted * x - b).norm(), 1e-9 * b.norm());
    ASSERT_TRUE(second.solveForward(b, half));
    ASSERT_TRUE(second.solveBackward(half, x));
    EXPECT_LT((shifted * x - b).norm(), 1e-9 * b.norm());
    ASSERT_TRUE(first.solve(b, x));
    EXPECT_LT((a * x - b).norm(), 1e-9 * b.norm());
    const Eigen::MatrixXd past = a - 1.1 * lowest * Eigen::MatrixXd::Identity(n, n);
    EXPECT_EQ(second.factorLike(first, upperOf(past)), CCholmodSolver::Status::NotPositive);
    CCholmodSolver none;
    EXPECT_EQ(second.factorLike(none, upperOf(a)), CCholmodSolver::Status::Failed);
}

// A dense block of equations is one large supernode: the BLAS shares its factorisation and the
// solves among the threads asked for (two in the suite's second run) and hands back one thread
// when it is done; the answers are those of the matrix.
TEST(CholmodSolver, ADenseBlockFactorsOnTheRequestedThreadsAndGivesThemBack)
{
    const int n = 1200;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Eigen::MatrixXd a(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i)
            a(i, j) = a(j, i) = value(random);
    for (int i = 0; i < n; ++i)
        a(i, i) = 1.0 + a.row(i).cwiseAbs().sum();
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 4);
    const Eigen::MatrixXd exact = a.llt().solve(b);

    CCholmodSolver solver;
    ASSERT_EQ(solver.factor(upperOf(a)), CCholmodSolver::Status::Ok);
    EXPECT_EQ(CSolverThreads::blasThreads(), 1);
    Eigen::MatrixXd x;
    ASSERT_TRUE(solver.solve(b, x));
    EXPECT_LT((x - exact).norm(), 1e-12 * exact.norm());
    EXPECT_EQ(CSolverThreads::blasThreads(), 1);
    EXPECT_EQ(solver.refactor(upperOf(a)), CCholmodSolver::Status::Ok);
    ASSERT_TRUE(solver.solve(b, x));
    EXPECT_LT((x - exact).norm(), 1e-12 * exact.norm());

    // Small work stays on one core; large work on the cores asked for at most.
    if (CSolverThreads::threadedWork() > 0.0)
        EXPECT_EQ(CSolverThreads::forWork(0.5 * CSolverThreads::threadedWork()), 1);
    const int large = CSolverThreads::forWork(1e15);
    EXPECT_GE(large, 1);
    EXPECT_LE(large, CSolverThreads::blasThreaded() ? CSolverThreads::requested() : 1);
    {
        CSolverThreadScope scope(3);
        EXPECT_EQ(CSolverThreads::blasThreads(), CSolverThreads::blasThreaded() ? 3 : 1);
    }
    EXPECT_EQ(CSolverThreads::blasThreads(), 1);
}

// Items shared among a team: each runs once, on the member that took it; an item that throws
// (on any member's thread) stops the others taking more and is thrown to the caller.
TEST(SolverThreads, EachItemRunsOnceAndAFailureReachesTheCaller)
{
    std::vector<std::atomic<int>> runs(100);
    std::vector<int> member(100, -1);
    CSolverThreads::eachItem(3, 100, [&](std::int64_t i, int m) {
        ++runs[size_t(i)];
        member[size_t(i)] = m;
    });
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i], 1) << i;
        EXPECT_TRUE(member[i] >= 0 && member[i] < 3) << i;
    }
    std::atomic<int> after{0};
    EXPECT_THROW(CSolverThreads::eachItem(3, 1000,
                                          [&](std::int64_t i, int) {
                                              if (i == 5)
                                                  throw std::bad_alloc();
                                              if (i > 500)
                                                  ++after;
                                              std::this_thread::sleep_for(std::chrono::microseconds(50));
                                          }),
                 std::bad_alloc);
    EXPECT_LT(after, 495) << "the members went on after the failure";
    CSolverThreads::eachItem(2, 0, [](std::int64_t, int) { ADD_FAILURE() << "no items, no calls"; });
}

// The orderings run on several threads when threads are asked for: the factor is the one the
// same matrix gets on one thread, entry for entry, and so are the answers.
TEST(CholmodSolver, OrderingOnSeveralThreadsGivesTheFactorOfOneThread)
{
    // A cube of side^3 blocks of six equations, each coupled to its six neighbours.
    const int side = 10, width = 6, blocks = side * side * side, n = width * blocks;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<Eigen::Triplet<double, std::int64_t>> entries;
    std::vector<double> diagonal(size_t(n), 1.0);
    auto couple = [&](int p, int q) {
        for (int i = width * p; i < width * (p + 1); ++i)
            for (int j = width * q; j < width * (q + 1); ++j)
                if (i < j) {
                    const double v = value(random);
                    entries.emplace_back(i, j, v);
                    diagonal[size_t(i)] += std::abs(v);
                    diagonal[size_t(j)] += std::abs(v);
                }
    };
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int b = (z * side + y) * side + x;
                couple(b, b);
                if (x + 1 < side)
                    couple(b, b + 1);
                if (y + 1 < side)
                    couple(b, b + side);
                if (z + 1 < side)
                    couple(b, b + side * side);
            }
    for (int i = 0; i < n; ++i)
        entries.emplace_back(i, i, diagonal[size_t(i)]);
    SparseMatrix upper(n, n);
    upper.setFromTriplets(entries.begin(), entries.end());
    upper.makeCompressed();
    std::vector<int> blockStart;
    for (int b = 0; b <= blocks; ++b)
        blockStart.push_back(width * b);
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 2);

    const char* threads = std::getenv("BREVANT_SOLVER_THREADS");
    const std::string kept = threads ? threads : "";
    const char* work = std::getenv("BREVANT_SOLVER_THREADED_WORK");
    const std::string keptWork = work ? work : "";
    setenv("BREVANT_SOLVER_THREADED_WORK", "0", 1);
    std::int64_t nonZeros[2] = {};
    double flops[2] = {};
    Eigen::MatrixXd x[2];
    for (int run = 0; run < 2; ++run) {
        setenv("BREVANT_SOLVER_THREADS", run == 0 ? "1" : "3", 1);
        CCholmodSolver solver;
        ASSERT_EQ(solver.factor(upper, blockStart), CCholmodSolver::Status::Ok);
        nonZeros[run] = solver.factorNonZeros();
        flops[run] = solver.factorFlops();
        ASSERT_TRUE(solver.solve(b, x[run]));
    }
    threads ? setenv("BREVANT_SOLVER_THREADS", kept.c_str(), 1) : unsetenv("BREVANT_SOLVER_THREADS");
    work ? setenv("BREVANT_SOLVER_THREADED_WORK", keptWork.c_str(), 1) : unsetenv("BREVANT_SOLVER_THREADED_WORK");
    EXPECT_EQ(nonZeros[0], nonZeros[1]);
    EXPECT_EQ(flops[0], flops[1]);
    const Eigen::MatrixXd residual = upper.selfadjointView<Eigen::Upper>() * x[1] - b;
    EXPECT_LT(residual.norm(), 1e-12 * b.norm());
    EXPECT_LT((x[1] - x[0]).norm(), 1e-12 * x[0].norm());
}

namespace {

// A lattice of side^3 nodes of six directions, each direction coupled only to the same
// direction of the neighbouring nodes (as a member's axial stiffness is), every node's own six
// coupled to each other; positive definite by a dominant diagonal.
SparseMatrix axialLattice(int side, std::vector<int>& blockStart)
{
    constexpr int kWidth = 6;
    const int nodes = side * side * side;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<Eigen::Triplet<double, std::int64_t>> coupling;
    for (int p = 0; p < nodes; ++p) {
        for (int i = 0; i < kWidth; ++i)
            for (int j = i + 1; j < kWidth; ++j)
                coupling.emplace_back(kWidth * p + i, kWidth * p + j, value(random));
        const int x = p % side, y = (p / side) % side, z = p / (side * side);
        for (const int q :
             {x + 1 < side ? p + 1 : -1, y + 1 < side ? p + side : -1, z + 1 < side ? p + side * side : -1})
            for (int d = 0; q >= 0 && d < kWidth; ++d)
                coupling.emplace_back(kWidth * p + d, kWidth * q + d, value(random));
    }
    Eigen::VectorXd dominant = Eigen::VectorXd::Ones(kWidth * nodes);
    for (const auto& t : coupling) {
        dominant(t.row()) += std::abs(t.value());
        dominant(t.col()) += std::abs(t.value());
    }
    for (Eigen::Index i = 0; i < dominant.size(); ++i)
        coupling.emplace_back(i, i, dominant(i));
    SparseMatrix upper(dominant.size(), dominant.size());
    upper.setFromTriplets(coupling.begin(), coupling.end());
    upper.makeCompressed();
    blockStart.clear();
    for (int p = 0; p <= nodes; ++p)
        blockStart.push_back(kWidth * p);
    return upper;
}

} // namespace

TEST(CholmodSolver, EquationOrderingBesideTheBlocksGivesTheFactorOfOneThread)
{
    // The equations' graph is sparser than the blocks', and the factor large enough for it to be
    // ordered as well; on several threads its ordering starts beside the block orderings.
    std::vector<int> blockStart;
    const SparseMatrix upper = axialLattice(11, blockStart);
    const Eigen::Index n = upper.rows();
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 2);

    // Factored on one thread, then on two and three (every size of work shared), the same
    // factor and the same answers.
    struct Saved
    {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"BREVANT_SOLVER_THREADS", "BREVANT_SOLVER_THREADED_WORK"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v != nullptr, v ? v : ""});
    }
    setenv("BREVANT_SOLVER_THREADED_WORK", "0", 1);
    struct Factored
    {
        std::int64_t nonZeros = 0;
        double flops = 0.0;
        Eigen::MatrixXd x;
    };
    std::vector<Factored> made;
    for (const char* count : {"1", "2", "3"}) {
        setenv("BREVANT_SOLVER_THREADS", count, 1);
        CCholmodSolver solver;
        Factored f;
        const bool ok = solver.factor(upper, blockStart) == CCholmodSolver::Status::Ok && solver.solve(b, f.x);
        EXPECT_TRUE(ok) << count << " threads";
        f.nonZeros = solver.factorNonZeros();
        f.flops = solver.factorFlops();
        made.push_back(std::move(f));
    }
    for (const Saved& v : saved)
        v.set ? setenv(v.name, v.value.c_str(), 1) : unsetenv(v.name);
    for (size_t k = 1; k < made.size(); ++k) {
        EXPECT_EQ(made[k].nonZeros, made[0].nonZeros) << k + 1 << " threads";
        EXPECT_EQ(made[k].flops, made[0].flops) << k + 1 << " threads";
        ASSERT_EQ(made[k].x.rows(), n);
        EXPECT_LT((made[k].x - made[0].x).norm(), 1e-12 * made[0].x.norm()) << k + 1 << " threads";
    }
    ASSERT_EQ(made[0].x.rows(), n);
    EXPECT_LT((upper.selfadjointView<Eigen::Upper>() * made[0].x - b).norm(), 1e-12 * b.norm());
}

TEST(CholmodSolver, OrderingsDrawTheCLibrarysRandomNumbersOnEachThread)
{
    // The nested dissections depend on every number drawn: another sequence would change every
    // ordering. Each thread draws the C library's sequence, whatever the others draw meanwhile.
    ASSERT_TRUE(MetisRandomPerThread());
    auto draw = [](unsigned seed, std::vector<int>& out) {
        srand(seed);
        for (int k = 0; k < 4; ++k) {
            out.push_back(rand());
            std::this_thread::yield();
        }
    };
    std::vector<int> first, second, unseeded;
    std::thread other([&] { draw(4321u, second); });
    draw(4321u, first);
    other.join();
    std::thread fresh([&] { unseeded.push_back(rand()); });
    fresh.join();
    const std::vector<int> expected = {1159144554, 1890380824, 476543177, 1427616071};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(unseeded, std::vector<int>{1804289383}); // as seeded with 1
}
