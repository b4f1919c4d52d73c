#pragma once
// Combination of the peak responses of modes (response-spectrum analysis). Peaks of different
// modes do not occur together: the square root of the sum of squares (SRSS) adds them as
// independent, the complete quadratic combination (CQC) as correlated by the modes' closeness in
// frequency and their damping,
//     r = sqrt( sum_i sum_j rho_ij r_i r_j ),
//     rho_ij = 8 zeta^2 (1 + q) q^1.5 / ((1 - q^2)^2 + 4 zeta^2 q (1 + q)^2),  q = omega_j / omega_i
// (equal damping zeta in every mode; rho_ii = 1; without damping CQC is SRSS). Either way the
// result is a magnitude: the signs of the modal responses are lost.
//
// A design spectrum gives the spectral acceleration, as a fraction of gravity, over the period;
// a mode n excited along an axis by the spectrum scaled by a factor moves as
//     u_n = Gamma_n phi_n factor Sa(T_n) g / omega_n^2
// (Gamma_n the mode's participation factor along the axis, for the shape phi_n).
#include <Eigen/Core>

class CModalCombination
{
public:
    enum class Method { SRSS, CQC };

    CModalCombination(Method method, double damping, const Eigen::VectorXd& omega);

    static double correlation(double omegaI, double omegaJ, double damping);
    const Eigen::MatrixXd& correlations() const { return mRho; }

    // Each row of modal holds one response quantity, its value in each mode (a column per mode,
    // already scaled by the mode's amplitude); the combined magnitudes, one per row.
    Eigen::VectorXd combine(const Eigen::MatrixXd& modal) const;
    // The squares of the combination (to add up the responses to several axes by SRSS).
    Eigen::VectorXd combineSquared(const Eigen::MatrixXd& modal) const;

private:
    Method mMethod;
    Eigen::MatrixXd mRho;
};
