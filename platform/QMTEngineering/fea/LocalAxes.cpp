/*
 * Turns two end points into a rotation matrix in one pass: fix x, derive y and z from the
 * orientation vector or the vertical axis, then roll both by beta.
 */
#include "QMTEngineering/fea/LocalAxes.h"

#include <Eigen/Geometry>

#include <cmath>

bool CLocalAxes::compute(const Eigen::Vector3d& start, const Eigen::Vector3d& end, int verticalAxis, double beta,
                         const Eigen::Vector3d& orientation, Eigen::Matrix3d& rotation)
{
    const Eigen::Vector3d d = end - start;
    const double length = d.norm();
    // The negated test also rejects NaN; rotation stays unwritten on failure.
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    const Eigen::Vector3d x = d / length;
    Eigen::Vector3d y, z;
    if (orientation.squaredNorm() > 0.0) {
        const Eigen::Vector3d zc = x.cross(orientation);
        // The cross product's length is |orientation| times the sine of the angle, so this scaling
        // makes the vector's length irrelevant.
        if (zc.norm() <= kVerticalTolerance * orientation.norm())
            return false;
        z = zc.normalized();
        y = z.cross(x);
    } else {
        const int v = (verticalAxis >= 0 && verticalAxis < 3) ? verticalAxis : 1;
        const Eigen::Vector3d up = Eigen::Vector3d::Unit(v);
        const Eigen::Vector3d zc = x.cross(up);
        z = zc.norm() > kVerticalTolerance ? zc.normalized() : Eigen::Vector3d::Unit((v + 1) % 3);
        // Normal to x however close to vertical x lies: the axes stay orthonormal.
        y = z.cross(x).normalized();
        // The fallback z may be slightly off normal to x, so rebuild it.
        z = x.cross(y);
    }
    if (beta != 0.0) {
        const double c = std::cos(beta), s = std::sin(beta);
        // Radians; a quarter turn gives y' = z, z' = -y.
        const Eigen::Vector3d yb = c * y + s * z;
        const Eigen::Vector3d zb = -s * y + c * z;
        y = yb;
        z = zb;
    }
    rotation.row(0) = x;
    rotation.row(1) = y;
    rotation.row(2) = z;
    return true;
}
