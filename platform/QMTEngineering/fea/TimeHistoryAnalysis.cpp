/*
 * Marches the equations of motion through equal time steps with Newmark's method, and refuses
 * beforehand the settings that would make that march diverge. The check compares the time step
 * with a limit taken from an upper estimate of the highest frequency, which comes from row sums
 * for a diagonal mass and from an eigenvalue iteration for a coupled one. The run does not repeat
 * the check, so callers make it first. It then factors one effective stiffness and solves it for
 * each step, carrying displacement, velocity and acceleration forward. Stiffness and mass are read
 * throughout as the upper triangles of symmetric matrices.
 */
#include "QMTEngineering/fea/TimeHistoryAnalysis.h"

#include "QMTEngineering/fea/CholmodSolver.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <Eigen/Eigenvalues>
#include <Eigen/SparseCholesky>
#include <Spectra/MatOp/SparseCholesky.h>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

CTimeHistoryAnalysis::CTimeHistoryAnalysis(const CLinearStaticAnalysis& statics, const SparseMatrix& mass,
                                           const Settings& settings)
    : mStatics(statics), mMass(mass), mSettings(settings)
{
}

double CTimeHistoryAnalysis::stableStepLimit(double gamma, double beta, double omegaMax)
{
    // Written as a negated comparison so that a gamma that is not a number also gives 0, the limit
    // that no positive step meets.
    if (!(gamma >= 0.5))
        return 0.0;
    // Tested before omegaMax is looked at: settings stable for any step stay so even when the
    // frequency came back infinite.
    if (2.0 * beta >= gamma)
        return std::numeric_limits<double>::infinity();
    if (!(omegaMax > 0.0))
        return std::numeric_limits<double>::infinity();
    // With gamma 0.5, beta 0.2 and omegaMax 100 rad/s: 0.25 - 0.2 = 0.05, its root is 0.2236, and
    // the limit is 1 / 0.2236 / 100 = 0.0447 s. An infinite omegaMax gives 0.
    return 1.0 / std::sqrt(gamma / 2.0 - beta) / omegaMax;
}

double CTimeHistoryAnalysis::highestFrequencyBound() const
{
    const SparseMatrix& k = mStatics.stiffnessMatrix();
    const Eigen::Index n = k.rows();
    // A coupling stored as an explicit zero does not count as one, so such a mass still takes the
    // cheap bound.
    const Eigen::VectorXd m = mMass.diagonal();
    bool diagonal = true;
    for (Eigen::Index c = 0; c < mMass.outerSize() && diagonal; ++c)
        for (SparseMatrix::InnerIterator it(mMass, c); it && diagonal; ++it)
            diagonal = it.row() == c || it.value() == 0.0;
    if (!diagonal)
        return highestFrequency();
    // Gershgorin on M^-1/2 K M^-1/2 over the directions with mass.
    Eigen::VectorXd rowSum = Eigen::VectorXd::Zero(n);
    for (Eigen::Index c = 0; c < k.outerSize(); ++c)
        for (SparseMatrix::InnerIterator it(k, c); it; ++it) {
            const Eigen::Index r = it.row();
            if (m(r) <= 0.0 || m(c) <= 0.0)
                continue;
            const double v = std::abs(it.value()) / std::sqrt(m(r) * m(c));
            rowSum(r) += v;
            // One triangle is stored, so an entry off the diagonal stands for two and goes into
            // the sums of both its rows. For K = [2 -1; -1 2] with masses 4 and 1 the scaled
            // entries are 0.5, 0.5 and 2, the sums 1 and 2.5, and the bound sqrt(2.5) = 1.58
            // rad/s.
            if (r != c)
                rowSum(c) += v;
        }
    return n > 0 ? std::sqrt(rowSum.maxCoeff()) : 0.0;
}

double CTimeHistoryAnalysis::highestFrequency() const
{
    // A mass that couples directions (members' consistent mass) has no bound as simple as
    // Gershgorin's: the largest eigenvalue of K phi = omega^2 M phi over the directions with
    // mass (their stiffness as it stands, which the others following statically only lowers),
    // by Lanczos iteration, with a margin over its tolerance. Infinite when it cannot be found.
    const SparseMatrix& k = mStatics.stiffnessMatrix();
    const Eigen::Index n = k.rows();
    const Eigen::VectorXd diagonal = mMass.diagonal();
    // Maps each direction to its number among those with mass, -1 for the others. The numbers rise
    // with the directions, so the upper triangle stays the upper triangle in the reduced matrices.
    std::vector<Eigen::Index> at(size_t(n), -1);
    Eigen::Index massed = 0;
    for (Eigen::Index i = 0; i < n; ++i)
        if (diagonal(i) > 0.0)
            at[size_t(i)] = massed++;
    if (massed == 0)
        return 0.0;
    using Matrix = Eigen::SparseMatrix<double>;
    auto block = [&](const SparseMatrix& a) {
        std::vector<Eigen::Triplet<double>> t;
        for (Eigen::Index c = 0; c < a.outerSize(); ++c)
            for (SparseMatrix::InnerIterator it(a, c); it; ++it)
                if (at[size_t(it.row())] >= 0 && at[size_t(c)] >= 0)
                    t.emplace_back(int(at[size_t(it.row())]), int(at[size_t(c)]), it.value());
        Matrix out(massed, massed);
        out.setFromTriplets(t.begin(), t.end());
        return out;
    };
    const Matrix km = block(k), mm = block(mMass);
    const double infinite = std::numeric_limits<double>::infinity();
    // The smallest systems are solved whole by a dense solver; from three directions on, the
    // iteration has room for a search space larger than the one eigenvalue wanted.
    if (massed < 3) {
        Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> whole(
            Eigen::MatrixXd(km).selfadjointView<Eigen::Upper>(), Eigen::MatrixXd(mm).selfadjointView<Eigen::Upper>(),
            Eigen::EigenvaluesOnly);
        return whole.info() == Eigen::Success ? 1.01 * std::sqrt(std::max(0.0, whole.eigenvalues().maxCoeff()))
                                              : infinite;
    }
    Spectra::SparseSymMatProd<double, Eigen::Upper> op(km);
    Spectra::SparseCholesky<double, Eigen::Upper> bop(mm);
    // The Cholesky factorisation fails when the reduced mass is not positive definite. The
    // infinite answer then makes the step limit 0 for beta below gamma / 2, so the case is refused
    // and not integrated on a guess.
    if (bop.info() != Spectra::CompInfo::Successful)
        return infinite;
    Spectra::SymGEigsSolver<decltype(op), decltype(bop), Spectra::GEigsMode::Cholesky> solver(
        op, bop, 1, std::min<Eigen::Index>(massed, 20));
    solver.init();
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-8);
    if (solver.info() != Spectra::CompInfo::Successful)
        return infinite;
    // Rounding can leave the eigenvalue of a model with hardly any stiffness slightly negative; it
    // is raised to 0 before the root.
    return 1.01 * std::sqrt(std::max(0.0, solver.eigenvalues()(0)));
}

std::string CTimeHistoryAnalysis::check(const std::string& who) const
{
    // The tests run from the plainest to the costliest and the first failure is the one reported.
    // The frequency is looked for last, once dt, beta and gamma are known to be finite.
    const Settings& s = mSettings;
    std::ostringstream text;
    if (!(s.dt > 0.0) || !std::isfinite(s.dt) || s.steps < 1) {
        text << who << ": the time step must be a positive number.";
        return text.str();
    }
    if (!(s.beta > 0.0) || !std::isfinite(s.beta) || !std::isfinite(s.gamma)) {
        text << who << ": beta must be a positive number.";
        return text.str();
    }
    if (!(s.damping >= 0.0) || !std::isfinite(s.damping)) {
        text << who << ": the damping must be a number, 0 or more.";
        return text.str();
    }
    if (s.gamma < 0.5) {
        text << who << ": with gamma " << s.gamma
             << " below 1/2 the integration lets the motion grow; use gamma of 1/2 or more.";
        return text.str();
    }
    const double limit = stableStepLimit(s.gamma, s.beta, highestFrequencyBound());
    // A step exactly at the limit passes.
    if (s.dt > limit) {
        text << who << ": with gamma " << s.gamma << " and beta " << s.beta
             << " the integration is stable only for time steps up to " << limit << " s, and the case's time step is "
             << s.dt << " s. Make the time step shorter, or use beta of at least gamma / 2.";
        return text.str();
    }
    return {};
}

ETTaskError CTimeHistoryAnalysis::run(const std::function<void(double, Eigen::VectorXd&)>& load, Eigen::MatrixXd& u,
                                      std::string& problem, Eigen::MatrixXd* velocity, Eigen::MatrixXd* acceleration)
{
    const Settings& s = mSettings;
    const SparseMatrix& k = mStatics.stiffnessMatrix();
    const Eigen::Index n = k.rows();
    // The results are sized and zeroed before anything can fail, so after an early return the
    // columns of the steps not reached hold zeros.
    u.setZero(n, s.steps);
    for (Eigen::MatrixXd* m : {velocity, acceleration})
        if (m)
            m->setZero(n, s.steps);
    if (n == 0)
        return TASK_SUCCESS;
    const double dt = s.dt, g = s.gamma, b = s.beta, delta = s.damping;
    // Newmark's constants, which divide by beta and dt, hence the need for check() first. For dt
    // 0.01, gamma 0.5 and beta 0.25: a0 = 40000, a1 = 200, a2 = 400, a3 = 1, a4 = 1, a5 = 0, a6 =
    // a7 = 0.005.
    const double a0 = 1.0 / (b * dt * dt), a1 = g / (b * dt), a2 = 1.0 / (b * dt), a3 = 1.0 / (2.0 * b) - 1.0,
                 a4 = g / b - 1.0, a5 = dt / 2.0 * (g / b - 2.0), a6 = dt * (1.0 - g), a7 = g * dt;
    // Damping is a multiple of the mass, so it only adds to the mass's factor. The matrix depends
    // on dt but not on the time, which is why one factorisation serves all the steps.
    const SparseMatrix effective = k + (a0 + delta * a1) * mMass;
    CCholmodSolver solver;
    if (solver.factor(effective, mStatics.dofMap().nodeBlocks()) != CCholmodSolver::Status::Ok) {
        problem = "the effective stiffness of the integration could not be factored.";
        return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    }
    auto mass = [&](const Eigen::VectorXd& x) -> Eigen::VectorXd { return mMass.selfadjointView<Eigen::Upper>() * x; };
    Eigen::VectorXd d = Eigen::VectorXd::Zero(n), v = Eigen::VectorXd::Zero(n), a = Eigen::VectorXd::Zero(n), f(n);
    // At rest under the load at time 0: the directions with mass start accelerating by
    // M a = f(0); the others take f(0) statically (they are at rest: f(0) there is taken as 0).
    load(0.0, f);
    // Eigen leaves f unset when it is created, so load has to write every entry. A zero load
    // leaves the starting acceleration at zero.
    if (f.size() == n && !f.isZero(0.0)) {
        std::vector<Eigen::Index> massed;
        const Eigen::VectorXd diagonal = mMass.diagonal();
        for (Eigen::Index i = 0; i < n; ++i)
            if (diagonal(i) > 0.0)
                massed.push_back(i);
        SparseMatrix mm(Eigen::Index(massed.size()), Eigen::Index(massed.size()));
        std::vector<Eigen::Index> at(size_t(n), -1);
        for (size_t i = 0; i < massed.size(); ++i)
            at[size_t(massed[i])] = Eigen::Index(i);
        std::vector<Eigen::Triplet<double, std::int64_t>> t;
        for (Eigen::Index c = 0; c < mMass.outerSize(); ++c)
            for (SparseMatrix::InnerIterator it(mMass, c); it; ++it)
                if (at[size_t(it.row())] >= 0 && at[size_t(c)] >= 0)
                    t.emplace_back(at[size_t(it.row())], at[size_t(c)], it.value());
        mm.setFromTriplets(t.begin(), t.end());
        // The mass may couple directions, so M a = f(0) is solved as a system and not divided
        // entry by entry. Should the factorisation fail, a stays zero.
        Eigen::SimplicialLDLT<SparseMatrix, Eigen::Upper> ldlt(mm);
        Eigen::VectorXd fm(Eigen::Index(massed.size()));
        for (size_t i = 0; i < massed.size(); ++i)
            fm(Eigen::Index(i)) = f(massed[i]);
        const Eigen::VectorXd am = ldlt.solve(fm);
        if (ldlt.info() == Eigen::Success)
            for (size_t i = 0; i < massed.size(); ++i)
                a(massed[i]) = am(Eigen::Index(i));
    }
    Eigen::MatrixXd rhs(n, 1), next;
    // About a hundred reports for a long run: 1000 steps report at every 10th, 50 steps at each
    // one.
    const int every = std::max(1, s.steps / 100);
    for (int step = 1; step <= s.steps; ++step) {
        if (mProgress && step % every == 0 && !mProgress(double(step) / s.steps))
            return TASK_TIME_ABORT;
        // The time is multiplied out and not summed up, so rounding does not build up over many
        // steps. f still holds the previous step's loads when it is handed over.
        load(step * dt, f);
        rhs.col(0) = f + mass((a0 + delta * a1) * d + (a2 + delta * a4) * v + (a3 + delta * a5) * a);
        if (!solver.solve(rhs, next)) {
            problem = "there is not enough memory to integrate.";
            return TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
        }
        // The new acceleration needs d, v and a as they were at the start of the step, and the new
        // velocity needs the old a as well; the state is therefore overwritten in this order,
        // after both have been worked out.
        const Eigen::VectorXd accel = a0 * (next.col(0) - d) - a2 * v - a3 * a;
        v += a6 * a + a7 * accel;
        a = accel;
        d = next.col(0);
        // Tested before the step is stored: the earlier columns remain as computed.
        if (!d.allFinite()) {
            problem = "the motion holds values that are not numbers at time " + std::to_string(step * dt) + " s.";
            return TASK_NANS_FOUND;
        }
        u.col(step - 1) = d;
        if (velocity)
            velocity->col(step - 1) = v;
        if (acceleration)
            acceleration->col(step - 1) = a;
    }
    return TASK_SUCCESS;
}
