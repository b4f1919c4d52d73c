#pragma once
// The local axes of a member.
//
//  - x runs from the member's start to its end.
//  - Without an orientation vector: for a member that is not vertical (not parallel to the
//    model's vertical axis), z = x cross up (normalised) and y = z cross x, so local y lies in the
//    vertical plane through the member and points upwards. For a vertical member, z is the global
//    axis that follows the vertical one cyclically (Z when Y is vertical, X when Z is, Y when X is)
//    and y = z cross x. Members of a plane frame in the XY plane with Y vertical thus always have
//    z = +Z or -Z and bend in the plane about their local z.
//  - With an orientation vector (not parallel to x): local y is that vector's part normal to x.
//  - The beta angle then rolls y and z about x (right-handed): y' = cos b y + sin b z,
//    z' = -sin b y + cos b z.
// The rows of the rotation matrix are x, y, z in global coordinates, so local = R * global.
#include "QMTCore/CoreMath.h"

#include <Eigen/Core>

class CLocalAxes
{
public:
    // A member is vertical when the sine of its angle to the vertical axis is below this.
    // The model's own rule (CMember::OrientationMatrix follows the same).
    static constexpr double kVerticalTolerance = MEMBER_VERTICAL_TOLERANCE;

    // Fails (returns false) for a zero-length direction or an orientation vector along x.
    static bool compute(const Eigen::Vector3d& start, const Eigen::Vector3d& end, int verticalAxis, double beta,
                        const Eigen::Vector3d& orientation, Eigen::Matrix3d& rotation);
};
