#pragma once
// The natural modes of vibration of a model whose stiffness a CLinearStaticAnalysis has set up and
// factored: K phi = omega^2 M phi for the lowest frequencies, with the mass M of the model
// (CLinearStaticAnalysis::formMass). Large models are solved by Lanczos iteration (Spectra) on
// L^-1 P M P' L^-T, the symmetric form of (K - sigma M)^-1 M with a factor K - sigma M =
// P' L L' P: its largest eigenvalues 1 / (omega^2 - sigma) are the lowest frequencies, and each
// step is one solution with that factor. The shift sigma lies a little below the lowest omega^2
// (estimated first), which sets the crowded lowest modes of large structures far apart; without
// it (sigma = 0) the static analysis's own factor serves. Small models (up to kDenseLimit
// equations) are solved whole.
//
// Directions without mass (rotations where nothing gives rotational inertia) need no mass of
// their own; but a model has at most as many modes as directions that carry mass: asking for
// more, or for any of a model without mass, is refused with a diagnostic (TASK_EIGENVALUES_FAILED).
//
// Each mode shape is scaled so that its largest translation is 1 (and positive): that of the
// user's nodes, or, where they hardly move, that of the hidden nodes inside members
// (CAnalysisModel::hiddenNodes). With it go the
// participation factors along X, Y, Z, Gamma = phi' M r / phi' M phi (r: a unit translation of
// every node along the axis; a mode's part of a ground motion a along it is Gamma phi a), and the
// effective masses (phi' M r)^2 / phi' M phi, which add up over all modes to the mass free to
// move along the axis (totalMass).
#include "QMTEngineering/TaskError.h"
#include "QMTEngineering/fea/AnalysisDiagnostic.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <array>
#include <cstdint>
#include <vector>

class CLinearStaticAnalysis;

class CModalAnalysis
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t>;
    static constexpr int kDenseLimit = 400;
    // The residual accepted (relative to the eigenvalue).
    static constexpr double kTolerance = 1e-10;
    // The lowest frequency is estimated from this many block steps; the shift below it is tried
    // this far below the estimate (as a fraction of omega^2), then further.
    static constexpr int kEstimateSteps = 4;
    static constexpr double kShiftMargins[] = {0.01, 0.05, 0.25};

    struct Mode
    {
        double omega = 0.0;                    // circular frequency, rad/s
        double frequency = 0.0;                // Hz
        double period = 0.0;                   // s
        Eigen::VectorXd shape;                 // in the order of the equations
        double generalizedMass = 0.0;          // phi' M phi
        std::array<double, 3> participation{}; // along X, Y, Z
        std::array<double, 3> effectiveMass{};
    };

    // statics: set up and factored (and not yet released); count: the modes wanted.
    CModalAnalysis(CLinearStaticAnalysis& statics, int count);

    ETTaskError run();

    const std::vector<Mode>& modes() const { return mModes; }
    // The mass free to move along X, Y, Z (r' M r).
    const std::array<double, 3>& totalMass() const { return mTotalMass; }
    // The equations that carry mass.
    int massDirections() const { return mMassDirections; }
    const SparseMatrix& mass() const { return mMass; }
    // r along axis 0..2 (equation order).
    const Eigen::VectorXd& influence(int axis) const { return mInfluence[size_t(axis)]; }
    const std::vector<CAnalysisDiagnostic>& diagnostics() const { return mDiagnostics; }
    // Work of the last run's iteration: vectors the operator was applied to, and the passes
    // through the factor (one per block of vectors).
    int operatorVectors() const { return mOperatorVectors; }
    int blockSolves() const { return mBlockSolves; }
    // The shift sigma (omega^2) the last run's iteration used: 0 for none.
    double shift() const { return mShift; }

private:
    ETTaskError solveDense(int count, Eigen::VectorXd& mu, Eigen::MatrixXd& vectors);
    ETTaskError solveLanczos(int count, Eigen::VectorXd& mu, Eigen::MatrixXd& vectors);
    void fail(ETTaskError code, const std::string& text);

    CLinearStaticAnalysis& mStatics;
    int mCount;
    SparseMatrix mMass;
    int mMassDirections = 0;
    std::array<Eigen::VectorXd, 3> mInfluence;
    std::array<double, 3> mTotalMass{};
    std::vector<Mode> mModes;
    std::vector<CAnalysisDiagnostic> mDiagnostics;
    int mOperatorVectors = 0;
    int mBlockSolves = 0;
    double mShift = 0.0;
};
