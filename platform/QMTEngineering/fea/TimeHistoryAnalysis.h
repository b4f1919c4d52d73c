#pragma once
// Direct integration of M a + C v + K u = f(t) over the equations of a CLinearStaticAnalysis
// (set up and factored), by Newmark's method with the case's gamma and beta, from rest. The
// damping is proportional to the mass, C = delta M (delta per second: a mode of circular
// frequency omega has the damping ratio delta / (2 omega)). Each step solves the effective
// stiffness K + (1 / (beta dt^2) + delta gamma / (beta dt)) M, factored once; directions without
// mass follow the others statically.
//
// Newmark's method is stable for any step when 2 beta >= gamma >= 1/2; for beta < gamma / 2 only
// while omega_max dt <= 1 / sqrt(gamma / 2 - beta), omega_max the model's highest frequency
// (bounded here from above by the rows of K and the masses, or found by iteration where the mass
// couples directions, so the test errs on the safe side);
// gamma below 1/2 lets the motion grow. Such settings are refused with a diagnostic that names
// the case, never answered with numbers.
#include "QMTEngineering/TaskError.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class CLinearStaticAnalysis;

class CTimeHistoryAnalysis
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
    struct Settings
    {
        int steps = 100;
        double dt = 0.01;
        double gamma = 0.5, beta = 0.25;
        double damping = 0.0; // delta
    };

    CTimeHistoryAnalysis(const CLinearStaticAnalysis& statics, const SparseMatrix& mass, const Settings& settings);

    // The largest time step for which the settings are stable with highest frequency omegaMax
    // (infinite when they are stable for any step, 0 when for none).
    static double stableStepLimit(double gamma, double beta, double omegaMax);
    // An upper bound of the model's highest frequency (rad/s): Gershgorin's for a mass without
    // couplings, else highestFrequency.
    double highestFrequencyBound() const;
    // The model's highest frequency (rad/s) found by iteration, 1 % over; infinite when it cannot
    // be found.
    double highestFrequency() const;
    // Empty when the settings can be integrated, else why not (for the case named who).
    std::string check(const std::string& who) const;

    // Integrates from rest under load(t) (the equations' loads at time t); the displacements at
    // the end of each step, one column per step (times dt, 2 dt, ... steps dt), and when asked
    // the velocities and accelerations.
    ETTaskError run(const std::function<void(double, Eigen::VectorXd&)>& load, Eigen::MatrixXd& u, std::string& problem,
                    Eigen::MatrixXd* velocity = nullptr, Eigen::MatrixXd* acceleration = nullptr);
    // Told the share of the steps done, now and then; answering false stops the integration
    // (TASK_TIME_ABORT).
    void setProgress(std::function<bool(double)> progress) { mProgress = std::move(progress); }

private:
    const CLinearStaticAnalysis& mStatics;
    const SparseMatrix& mMass;
    Settings mSettings;
    std::function<bool(double)> mProgress;
};
