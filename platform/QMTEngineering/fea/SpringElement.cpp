/*
 * Models a spring as a stiffness along one unit direction, placed in the translation or rotation
 * rows of its nodes. setUp must succeed before the rest is used, as it fixes the direction, row
 * offset and stiffness the other methods share. For one-way springs updateState sets the active
 * flag that stiffness reads, while deformation and nodeForces ignore it, so their caller asks
 * actsAt.
 */
#include "QMTEngineering/fea/SpringElement.h"

#include <cmath>

bool CSpringElement::setUp(const CAnalysisModel& model, int spring, std::string& problem)
{
    const CAnalysisModel::Spring& s = model.springs[spring];
    mSpring = spring;
    mNode1 = s.node1;
    mNode2 = s.node2;
    mOffset = s.rotational ? 3 : 0;
    mInfinite = s.infinite;
    // An infinite spring has no stiffness until setPenaltyScale supplies one.
    mK = s.infinite ? 0.0 : s.stiffness;
    const double length = s.direction.norm();
    if (!(length > 0.0) || !std::isfinite(length)) {
        problem = "Spring " + model.springName(spring) + " has no direction.";
        return false;
    }
    if (!s.infinite && !std::isfinite(s.stiffness)) {
        problem = "Spring " + model.springName(spring) + " has a stiffness that is not a number.";
        return false;
    }
    mN = s.direction / length;
    mOneWay = s.oneWay;
    mActive = mKept = true;
    return true;
}

bool CSpringElement::actsAt(double deformation) const
{
    switch (mOneWay) {
    case CAnalysisModel::OneWay::TensionOnly:
        return deformation >= 0.0;
    case CAnalysisModel::OneWay::CompressionOnly:
        return deformation <= 0.0;
    case CAnalysisModel::OneWay::TwoWay:
        break;
    }
    return true;
}

void CSpringElement::updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r)
{
    // The state has to be settled first because stiffness reads it; a slack spring then gives a
    // zero kt and a zero r.
    mActive = actsAt(deformation(u.data(), nodeCount() == 2 ? u.data() + 6 : nullptr));
    stiffness(kt);
    r.noalias() = kt * u;
}

void CSpringElement::setPenaltyScale(double translational, double rotational)
{
    if (mInfinite)
        mK = mOffset == 0 ? translational : rotational;
}

void CSpringElement::stiffness(Eigen::MatrixXd& k) const
{
    const int n = nodeCount();
    k.setZero(6 * n, 6 * n);
    if (!mActive)
        return;
    // With mK = 100 and mN = (0.6, 0.8, 0), the block holds 36 and 64 on the diagonal and 48
    // beside it.
    const Eigen::Matrix3d b = mK * mN * mN.transpose();
    k.block<3, 3>(mOffset, mOffset) = b;
    if (n == 2) {
        k.block<3, 3>(6 + mOffset, 6 + mOffset) = b;
        k.block<3, 3>(mOffset, 6 + mOffset) = -b;
        k.block<3, 3>(6 + mOffset, mOffset) = -b;
    }
}

double CSpringElement::deformation(const double* u1, const double* u2) const
{
    double d = 0.0;
    // The ground counts as not moving. Displacements of 3 and 1 along mN give 2.
    for (int i = 0; i < 3; ++i)
        d += mN(i) * (u1[mOffset + i] - (u2 ? u2[mOffset + i] : 0.0));
    return d;
}

void CSpringElement::nodeForces(double deformation, double* f1, double* f2) const
{
    for (int i = 0; i < 6; ++i) {
        f1[i] = 0.0;
        if (f2)
            f2[i] = 0.0;
    }
    for (int i = 0; i < 3; ++i) {
        f1[mOffset + i] = mK * deformation * mN(i);
        if (f2)
            f2[mOffset + i] = -mK * deformation * mN(i);
    }
}
