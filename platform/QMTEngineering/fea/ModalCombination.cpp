/*
 * Builds the matrix of modal correlations once, from the frequencies, and reuses it for the
 * response tables passed in later. The columns of such a table must follow the order of the
 * constructor's omega, one per mode.
 */
#include "QMTEngineering/fea/ModalCombination.h"

#include <cmath>

CModalCombination::CModalCombination(Method method, double damping, const Eigen::VectorXd& omega) : mMethod(method)
{
    const Eigen::Index n = omega.size();
    mRho = Eigen::MatrixXd::Identity(n, n);
    if (method == Method::CQC)
        for (Eigen::Index i = 0; i < n; ++i)
            for (Eigen::Index j = 0; j < n; ++j)
                if (i != j)
                    mRho(i, j) = correlation(omega(i), omega(j), damping);
}

double CModalCombination::correlation(double omegaI, double omegaJ, double damping)
{
    // The negated tests also catch NaN. Such a mode is uncorrelated with the others, while its
    // diagonal entry stays 1.
    if (!(omegaI > 0.0) || !(omegaJ > 0.0))
        return 0.0;
    const double q = omegaJ / omegaI;
    const double z2 = damping * damping;
    // With damping 0.05 and q = 1.1 the result is 0.0485 / 0.0926, about 0.52.
    const double denominator = (1.0 - q * q) * (1.0 - q * q) + 4.0 * z2 * q * (1.0 + q) * (1.0 + q);
    if (denominator <= 0.0)
        return 1.0; // equal frequencies move together
    return 8.0 * z2 * (1.0 + q) * std::pow(q, 1.5) / denominator;
}

Eigen::VectorXd CModalCombination::combineSquared(const Eigen::MatrixXd& modal) const
{
    if (modal.cols() == 0)
        return Eigen::VectorXd::Zero(modal.rows());
    if (mMethod == Method::SRSS)
        return modal.rowwise().squaredNorm();
    // r' rho r for every row, never below 0 through rounding.
    return (modal * mRho).cwiseProduct(modal).rowwise().sum().cwiseMax(0.0);
}

Eigen::VectorXd CModalCombination::combine(const Eigen::MatrixXd& modal) const
{
    return combineSquared(modal).cwiseSqrt();
}
