#include "QMTEngineering/fea/ModalAnalysis.h"

#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <Eigen/Eigenvalues>
#include <Spectra/SymEigsSolver.h>

#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace {

using SparseMatrix = CModalAnalysis::SparseMatrix;
using Object = CAnalysisDiagnostic::Object;

// The two halves of a solution with a factor A = P' L L' P: x = L^-1 P b and x = P' L^-T b.
struct Halves
{
    std::function<bool(const Eigen::MatrixXd&, Eigen::MatrixXd&)> forward, backward;
};

// y = L^-1 P M P' L^-T x, with a factor A = P' L L' P of K (or of K - sigma M): the symmetric
// form of A^-1 M, whose eigenvectors y give the modes phi = P' L^-T y.
struct CholeskyOperator
{
    using Scalar = double;
    const Halves& factor;
    const SparseMatrix& m;
    mutable bool failed = false;
    mutable int applied = 0;
    Eigen::Index rows() const { return m.rows(); }
    Eigen::Index cols() const { return m.cols(); }
    void perform_op(const double* x, double* y) const
    {
        ++applied;
        const Eigen::MatrixXd in = Eigen::Map<const Eigen::VectorXd>(x, m.rows());
        Eigen::MatrixXd back, out;
        if (!factor.backward(in, back)) {
            failed = true;
            Eigen::Map<Eigen::VectorXd>(y, m.rows()).setZero();
            return;
        }
        const Eigen::MatrixXd mass = m.selfadjointView<Eigen::Upper>() * back;
        if (!factor.forward(mass, out) || out.rows() != m.rows()) {
            failed = true;
            Eigen::Map<Eigen::VectorXd>(y, m.rows()).setZero();
            return;
        }
        Eigen::Map<Eigen::VectorXd>(y, m.rows()) = out.col(0);
    }
};

// The operator above applied to a block of vectors at once: the factor is traversed once per
// block, not once per vector. False when the factor cannot solve.
bool applyBlock(const Halves& factor, const SparseMatrix& m, const Eigen::MatrixXd& x, Eigen::MatrixXd& y)
{
    Eigen::MatrixXd back;
    if (!factor.backward(x, back) || back.rows() != m.rows())
        return false;
    const Eigen::MatrixXd mass = m.selfadjointView<Eigen::Upper>() * back;
    return factor.forward(mass, y) && y.rows() == m.rows() && y.cols() == x.cols();
}

// Makes w (n x b) orthonormal and orthogonal to the first j columns of v, whose columns are
// orthonormal: w_in = v c + q r on return (w holds q). Classical Gram-Schmidt twice against v, then
// a column-pivoted QR within the block; directions w does not span (the Krylov space has run
// into an invariant subspace) are filled with random vectors orthogonal to everything else, with
// zero rows in r so that the relation still holds.
void orthonormalise(const Eigen::MatrixXd& v, Eigen::Index j, Eigen::MatrixXd& w, Eigen::MatrixXd& c,
                    Eigen::MatrixXd& r, std::mt19937& random)
{
    const Eigen::Index n = w.rows(), b = w.cols();
    const auto basis = v.leftCols(j);
    const double scale = std::max(w.colwise().norm().maxCoeff(), std::numeric_limits<double>::min());
    c.noalias() = basis.transpose() * w;
    w.noalias() -= basis * c;
    Eigen::MatrixXd again = basis.transpose() * w;
    w.noalias() -= basis * again;
    c += again;
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(w);
    const Eigen::MatrixXd& packed = qr.matrixQR();
    Eigen::Index rank = 0;
    while (rank < b && std::abs(packed(rank, rank)) > 1e-12 * scale)
        ++rank;
    Eigen::MatrixXd upper = Eigen::MatrixXd::Zero(b, b);
    upper.topRows(rank) = packed.topRows(rank).triangularView<Eigen::Upper>();
    r = upper * qr.colsPermutation().transpose();
    Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(n, b);
    std::normal_distribution<double> normal;
    for (Eigen::Index k = rank; k < b; ++k) {
        Eigen::VectorXd x(n);
        for (Eigen::Index i = 0; i < n; ++i)
            x(i) = normal(random);
        for (int pass = 0; pass < 2; ++pass) {
            x -= basis * (basis.transpose() * x);
            x -= q.leftCols(k) * (q.leftCols(k).transpose() * x);
        }
        q.col(k) = x.normalized();
    }
    w = std::move(q);
}

enum class Outcome { Converged, NotConverged, SolveFailed };

// The Ritz values (largest first) of the operator in the block Krylov space of `steps` blocks
// from start (n x b): the block Lanczos recurrence with full orthogonalisation, the projection
// h = v' A v built as the blocks are added.
Outcome blockRitzValues(const Halves& factor, const SparseMatrix& m, Eigen::MatrixXd start, int steps,
                        Eigen::VectorXd& theta, int& vectors, int& passes)
{
    const Eigen::Index n = m.rows(), block = start.cols(), room = block * steps;
    std::mt19937 random(20261216u);
    Eigen::MatrixXd v(n, room);
    Eigen::MatrixXd h = Eigen::MatrixXd::Zero(room, room);
    Eigen::MatrixXd w, c, r;
    orthonormalise(v, 0, start, c, r, random);
    v.leftCols(block) = start;
    for (Eigen::Index j = block;; j += block) {
        if (!applyBlock(factor, m, v.middleCols(j - block, block), w))
            return Outcome::SolveFailed;
        vectors += int(block);
        ++passes;
        orthonormalise(v, j, w, c, r, random);
        h.block(0, j - block, j, block) = c;
        h.block(j - block, 0, block, j) = c.transpose();
        if (j + block > room)
            break;
        v.middleCols(j, block) = w;
        h.block(j, j - block, block, block) = r;
        h.block(j - block, j, block, block) = r.transpose();
    }
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> ritz((h + h.transpose()) / 2.0, Eigen::EigenvaluesOnly);
    if (ritz.info() != Eigen::Success)
        return Outcome::NotConverged;
    theta = ritz.eigenvalues().reverse();
    return Outcome::Converged;
}

// Single-vector Lanczos with implicit restarts (Spectra).
Outcome spectraLanczos(const Halves& factor, const SparseMatrix& m, int count, Eigen::VectorXd& theta,
                       Eigen::MatrixXd& y, int& vectors, int& passes)
{
    const Eigen::Index n = m.rows();
    CholeskyOperator op{factor, m};
    const Eigen::Index ncv = std::min<Eigen::Index>(n, std::max<Eigen::Index>(2 * count + 1, count + 20));
    Spectra::SymEigsSolver<CholeskyOperator> solver(op, count, ncv);
    solver.init();
    const Eigen::Index found = solver.compute(Spectra::SortRule::LargestAlge, 1000, CModalAnalysis::kTolerance,
                                              Spectra::SortRule::LargestAlge);
    vectors += op.applied;
    passes += op.applied;
    if (op.failed)
        return Outcome::SolveFailed;
    if (solver.info() != Spectra::CompInfo::Successful || found < count)
        return Outcome::NotConverged;
    theta = solver.eigenvalues().head(count);
    y = solver.eigenvectors(count);
    return Outcome::Converged;
}

} // namespace

CModalAnalysis::CModalAnalysis(CLinearStaticAnalysis& statics, int count) : mStatics(statics), mCount(count)
{
}

void CModalAnalysis::fail(ETTaskError code, const std::string& text)
{
    mDiagnostics.push_back({code, Object::None, -1, 0, -1, text});
}

ETTaskError CModalAnalysis::run()
{
    mModes.clear();
    mDiagnostics.clear();
    if (mCount < 1)
        return TASK_SUCCESS;
    if (const ETTaskError e = mStatics.formMass(mMass); e != TASK_SUCCESS) {
        // The static analysis lists the problems.
        return e;
    }
    const CDofMap& dofs = mStatics.dofMap();
    const int n = dofs.equationCount();
    const int userNodes = mStatics.model().userNodeCount();
    const Eigen::VectorXd diagonal = n > 0 ? Eigen::VectorXd(mMass.diagonal()) : Eigen::VectorXd();
    const double largest = n > 0 ? diagonal.cwiseAbs().maxCoeff() : 0.0;
    mMassDirections = 0;
    for (int eq = 0; eq < n; ++eq)
        if (diagonal(eq) > 1e-14 * largest)
            ++mMassDirections;
    for (int a = 0; a < 3; ++a) {
        mInfluence[size_t(a)].setZero(n);
        for (int eq = 0; eq < n; ++eq)
            if (dofs.equationDirection(eq) == a)
                mInfluence[size_t(a)](eq) = 1.0;
        mTotalMass[size_t(a)] =
            n > 0 ? mInfluence[size_t(a)].dot(mMass.selfadjointView<Eigen::Upper>() * mInfluence[size_t(a)]) : 0.0;
    }
    if (mMassDirections == 0 || !(largest > 0.0)) {
        fail(TASK_EIGENVALUES_FAILED,
             "The model has no mass that can move, so it has no mode shapes: give its nodes masses, or name the load "
             "case whose loads stand for the mass in the analysis options.");
        return TASK_EIGENVALUES_FAILED;
    }
    if (mCount > mMassDirections) {
        fail(TASK_EIGENVALUES_FAILED,
             "The model's mass moves in " + std::to_string(mMassDirections) + " direction"
                 + (mMassDirections == 1 ? "" : "s") + " only, so it has at most " + std::to_string(mMassDirections)
                 + " mode shape" + (mMassDirections == 1 ? "" : "s") + "; " + std::to_string(mCount)
                 + " were asked for. Ask for fewer mode shapes, or give the model more mass.");
        return TASK_EIGENVALUES_FAILED;
    }

    Eigen::VectorXd mu;      // 1 / omega^2, largest first
    Eigen::MatrixXd vectors; // one per column
    mOperatorVectors = 0;
    mBlockSolves = 0;
    mShift = 0.0;
    ETTaskError e = TASK_SUCCESS;
    if (n <= kDenseLimit) {
        e = solveDense(mCount, mu, vectors);
    } else {
        e = solveLanczos(mCount, mu, vectors);
    }
    if (e != TASK_SUCCESS)
        return e;

    for (int k = 0; k < int(mu.size()); ++k) {
        Mode mode;
        if (!(mu(k) > 0.0) || !std::isfinite(mu(k))) {
            fail(TASK_EIGENVALUES_FAILED,
                 "Mode shape " + std::to_string(k + 1) + " could not be found: its frequency is not a number.");
            return TASK_EIGENVALUES_FAILED;
        }
        mode.omega = 1.0 / std::sqrt(mu(k));
        mode.frequency = mode.omega / (2.0 * M_PI);
        mode.period = 1.0 / mode.frequency;
        mode.shape = vectors.col(k);
        // The largest translation of the user's nodes becomes 1; that of the hidden nodes inside
        // members where the user's hardly move.
        double big = 0.0, hidden = 0.0;
        for (int eq = 0; eq < n; ++eq)
            if (dofs.equationDirection(eq) < 3) {
                double& most = dofs.equationNode(eq) < userNodes ? big : hidden;
                if (std::abs(mode.shape(eq)) > std::abs(most))
                    most = mode.shape(eq);
            }
        if (std::abs(big) < 1e-6 * std::abs(hidden))
            big = hidden;
        if (big == 0.0)
            big = mode.shape(Eigen::Index(std::distance(
                mode.shape.data(), std::max_element(mode.shape.data(), mode.shape.data() + n, [](double a, double b) {
                    return std::abs(a) < std::abs(b);
                }))));
        if (big != 0.0)
            mode.shape /= big;
        const Eigen::VectorXd mphi = mMass.selfadjointView<Eigen::Upper>() * mode.shape;
        mode.generalizedMass = mode.shape.dot(mphi);
        for (int a = 0; a < 3; ++a) {
            const double l = mInfluence[size_t(a)].dot(mphi);
            mode.participation[size_t(a)] = mode.generalizedMass > 0.0 ? l / mode.generalizedMass : 0.0;
            mode.effectiveMass[size_t(a)] = mode.generalizedMass > 0.0 ? l * l / mode.generalizedMass : 0.0;
        }
        if (!mode.shape.allFinite()) {
            fail(TASK_EIGENVALUES_FAILED,
                 "Mode shape " + std::to_string(k + 1) + " holds values that are not numbers.");
            return TASK_EIGENVALUES_FAILED;
        }
        mModes.push_back(std::move(mode));
    }
    return TASK_SUCCESS;
}

ETTaskError CModalAnalysis::solveDense(int count, Eigen::VectorXd& mu, Eigen::MatrixXd& vectors)
{
    // M phi = mu K phi, K positive definite.
    auto dense = [](const SparseMatrix& upper) {
        Eigen::MatrixXd full = Eigen::MatrixXd(upper);
        full.triangularView<Eigen::StrictlyLower>() = full.transpose().triangularView<Eigen::StrictlyLower>();
        return full;
    };
    const Eigen::MatrixXd k = dense(mStatics.stiffnessMatrix());
    const Eigen::MatrixXd m = dense(mMass);
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(m, k);
    if (solver.info() != Eigen::Success) {
        fail(TASK_EIGENVALUES_FAILED, "The mode shapes could not be found: the eigenvalue problem did not solve.");
        return TASK_EIGENVALUES_FAILED;
    }
    const Eigen::Index n = k.rows();
    mu.resize(count);
    vectors.resize(n, count);
    for (int i = 0; i < count; ++i) { // ascending: the largest come last
        mu(i) = solver.eigenvalues()(n - 1 - i);
        vectors.col(i) = solver.eigenvectors().col(n - 1 - i);
    }
    return TASK_SUCCESS;
}

ETTaskError CModalAnalysis::solveLanczos(int count, Eigen::VectorXd& mu, Eigen::MatrixXd& vectors)
{
    const Eigen::Index n = mMass.rows();
    auto failed = [this] {
        fail(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, "There is not enough memory to find the mode shapes.");
        return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    };
    const Halves plain{[this](const Eigen::MatrixXd& b, Eigen::MatrixXd& x) { return mStatics.solveForward(b, x); },
                       [this](const Eigen::MatrixXd& b, Eigen::MatrixXd& x) { return mStatics.solveBackward(b, x); }};

    // The lowest modes of a large structure crowd together (its many alike bays sway in many
    // nearly alike ways), and an iteration on K^-1 M tells eigenvalues apart only as far as they
    // differ relative to themselves. Shifted towards the lowest, (K - sigma M)^-1 M sets them
    // far apart: its eigenvalues are 1 / (omega^2 - sigma). sigma stays below the lowest
    // omega^2, so that K - sigma M is positive definite and factors like K (in K's order); an
    // upper bound of the lowest omega^2 comes from a few block steps on K^-1 M from the static
    // deflections under the masses' weight along X, Y and Z. Should K - sigma M not factor (the
    // bound was too high), sigma is lowered; failing that, the iteration runs on K^-1 M.
    double sigma = 0.0;
    CCholmodSolver shiftedFactor;
    const Halves shifted{
        [&shiftedFactor](const Eigen::MatrixXd& b, Eigen::MatrixXd& x) { return shiftedFactor.solveForward(b, x); },
        [&shiftedFactor](const Eigen::MatrixXd& b, Eigen::MatrixXd& x) { return shiftedFactor.solveBackward(b, x); }};
    if (n >= 4 * 3 * kEstimateSteps) {
        Eigen::MatrixXd start, inertia(n, 3);
        for (int a = 0; a < 3; ++a)
            inertia.col(a) = mMass.selfadjointView<Eigen::Upper>() * mInfluence[size_t(a)];
        if (!plain.forward(inertia, start))
            return failed();
        Eigen::VectorXd theta;
        const Outcome estimate =
            blockRitzValues(plain, mMass, start, kEstimateSteps, theta, mOperatorVectors, mBlockSolves);
        if (estimate == Outcome::SolveFailed)
            return failed();
        const SparseMatrix& k = mStatics.stiffnessMatrix();
        // K's pattern holds M's (a mass couples only directions of nodes that share an element).
        auto entry = [&k](Eigen::Index row, Eigen::Index col) -> std::int64_t {
            const std::int64_t* begin = k.innerIndexPtr() + k.outerIndexPtr()[col];
            const std::int64_t* end = k.innerIndexPtr() + k.outerIndexPtr()[col + 1];
            const std::int64_t* at = std::lower_bound(begin, end, std::int64_t(row));
            return at != end && *at == row ? at - k.innerIndexPtr() : -1;
        };
        bool within = estimate == Outcome::Converged && theta(0) > 0.0 && std::isfinite(theta(0));
        for (Eigen::Index col = 0; col < mMass.outerSize() && within; ++col)
            for (SparseMatrix::InnerIterator it(mMass, col); it && within; ++it)
                within = entry(it.row(), col) >= 0;
        SparseMatrix a = within ? k : SparseMatrix();
        for (double margin : kShiftMargins) {
            if (!within)
                break;
            sigma = (1.0 - margin) / theta(0);
            for (Eigen::Index col = 0; col < mMass.outerSize(); ++col)
                for (SparseMatrix::InnerIterator it(mMass, col); it; ++it) {
                    const std::int64_t at = entry(it.row(), col);
                    a.valuePtr()[at] = k.valuePtr()[at] - sigma * it.value();
                }
            const CCholmodSolver::Status status = mStatics.factorAlike(a, shiftedFactor);
            if (status == CCholmodSolver::Status::Ok)
                break;
            sigma = 0.0;
            if (status != CCholmodSolver::Status::NotPositive)
                break; // out of memory or the like: no shift
        }
    }

    Eigen::VectorXd theta;
    Eigen::MatrixXd y;
    Outcome outcome = Outcome::NotConverged;
    if (sigma > 0.0) {
        outcome = spectraLanczos(shifted, mMass, count, theta, y, mOperatorVectors, mBlockSolves);
        if (outcome == Outcome::Converged && !shifted.backward(y, vectors))
            return failed();
        shiftedFactor.release();
    }
    if (outcome != Outcome::Converged) {
        sigma = 0.0;
        outcome = spectraLanczos(plain, mMass, count, theta, y, mOperatorVectors, mBlockSolves);
        if (outcome == Outcome::Converged && !plain.backward(y, vectors))
            return failed();
    }
    if (outcome == Outcome::SolveFailed)
        return failed();
    if (outcome == Outcome::NotConverged) {
        fail(TASK_EIGENVALUES_FAILED, "The mode shapes could not be found: the eigenvalue iteration did not converge.");
        return TASK_EIGENVALUES_FAILED;
    }
    // theta = 1 / (omega^2 - sigma); mu = 1 / omega^2.
    mShift = sigma;
    mu.resize(count);
    for (int i = 0; i < count; ++i)
        mu(i) = theta(i) / (1.0 + sigma * theta(i));
    return TASK_SUCCESS;
}
