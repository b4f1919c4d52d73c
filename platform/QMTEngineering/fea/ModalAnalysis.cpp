#include "QMTEngineering/fea/ModalAnalysis.h"

#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <Eigen/Eigenvalues>
#include <Spectra/SymEigsSolver.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using SparseMatrix = CModalAnalysis::SparseMatrix;
using Object = CAnalysisDiagnostic::Object;

// y = L^-1 P M P' L^-T x, with the static analysis's factor K = P' L L' P: the symmetric form of
// K^-1 M, whose eigenvectors y give the modes phi = P' L^-T y.
struct CholeskyOperator
{
    using Scalar = double;
    const CLinearStaticAnalysis& statics;
    const SparseMatrix& m;
    mutable bool failed = false;
    Eigen::Index rows() const { return m.rows(); }
    Eigen::Index cols() const { return m.cols(); }
    void perform_op(const double* x, double* y) const
    {
        const Eigen::MatrixXd in = Eigen::Map<const Eigen::VectorXd>(x, m.rows());
        Eigen::MatrixXd back, out;
        if (!statics.solveBackward(in, back)) {
            failed = true;
            Eigen::Map<Eigen::VectorXd>(y, m.rows()).setZero();
            return;
        }
        const Eigen::MatrixXd mass = m.selfadjointView<Eigen::Upper>() * back;
        if (!statics.solveForward(mass, out) || out.rows() != m.rows()) {
            failed = true;
            Eigen::Map<Eigen::VectorXd>(y, m.rows()).setZero();
            return;
        }
        Eigen::Map<Eigen::VectorXd>(y, m.rows()) = out.col(0);
    }
};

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
    const ETTaskError e = n <= kDenseLimit ? solveDense(mCount, mu, vectors) : solveLanczos(mCount, mu, vectors);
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
        // The largest translation becomes 1.
        double big = 0.0;
        for (int eq = 0; eq < n; ++eq)
            if (dofs.equationDirection(eq) < 3 && std::abs(mode.shape(eq)) > std::abs(big))
                big = mode.shape(eq);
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
    CholeskyOperator op{mStatics, mMass};
    const Eigen::Index ncv = std::min<Eigen::Index>(n, std::max<Eigen::Index>(2 * count + 1, count + 20));
    Spectra::SymEigsSolver<CholeskyOperator> solver(op, count, ncv);
    solver.init();
    const Eigen::Index found =
        solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-10, Spectra::SortRule::LargestAlge);
    if (op.failed) {
        fail(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, "There is not enough memory to find the mode shapes.");
        return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    }
    if (solver.info() != Spectra::CompInfo::Successful || found < count) {
        fail(TASK_EIGENVALUES_FAILED,
             "The mode shapes could not be found: the eigenvalue iteration did not converge (" + std::to_string(found)
                 + " of " + std::to_string(count) + " found).");
        return TASK_EIGENVALUES_FAILED;
    }
    mu = solver.eigenvalues().head(count);
    if (!mStatics.solveBackward(solver.eigenvectors(count), vectors)) {
        fail(TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, "There is not enough memory to find the mode shapes.");
        return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    }
    return TASK_SUCCESS;
}
