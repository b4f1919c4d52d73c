/*
 * Gives linear elements their defaults: no mass, no geometric stiffness, no state.
 */
#include "QMTEngineering/fea/FiniteElement.h"

void CFiniteElement::setPenaltyScale(double, double)
{
}

bool CFiniteElement::mass(Eigen::MatrixXd& m) const
{
    m.setZero(6 * nodeCount(), 6 * nodeCount());
    return false;
}

bool CFiniteElement::geometricStiffness(const Eigen::VectorXd&, Eigen::MatrixXd& kg) const
{
    kg.setZero(6 * nodeCount(), 6 * nodeCount());
    return false;
}

void CFiniteElement::updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r)
{
    stiffness(kt);
    // Written without a temporary, so r must not be u itself.
    r.noalias() = kt * u;
}
