/*
 * Converts turns between quaternions, matrices, Euler angles and axis with angle. Euler angles
 * describe a turn of the frame, so the quaternion's matrix is the transpose of Rx Ry Rz, and the
 * conversions in both directions must keep to that. Matrix and axis output work on a normalised
 * copy, so a quaternion of another length still yields a pure rotation.
 */
#include "QMTCore/Quaternion.h"

#include <algorithm>

CQuaternion::CQuaternion(double roll, const CVector3D& direction)
{
    const CVector3D d = direction.normalized(0.0);
    // The clamp keeps asin defined when rounding leaves d.z just beyond 1. A zero direction gives
    // zero angles, so only the roll remains; (0, 1, 0) gives ay = 0 and az = pi / 2.
    const double ay = d.is_zero(0.0) ? 0.0 : -std::asin(std::clamp(d.z, -1.0, 1.0));
    const double az = d.is_zero(0.0) ? 0.0 : std::atan2(d.y, d.x);
    *this = FromEulerAngles(roll, ay, az);
}

CQuaternion::CQuaternion(const CMatrix44& m)
{
    // Shepperd's method: start from the largest of the four squared components.
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0.0) {
        // s is four times w. The identity has trace 3, so s = 4 and w = 1. Dividing by a small s
        // would magnify rounding, hence the other branches for a trace of 0 or less.
        const double s = 2.0 * std::sqrt(trace + 1.0);
        w = 0.25 * s;
        x = (m(2, 1) - m(1, 2)) / s;
        y = (m(0, 2) - m(2, 0)) / s;
        z = (m(1, 0) - m(0, 1)) / s;
    } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        // A half turn about X has the diagonal 1, -1, -1: s = 2 * sqrt(4) = 4, so x = 1 and w = 0.
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m(0, 0) - m(1, 1) - m(2, 2)));
        w = s > 0.0 ? (m(2, 1) - m(1, 2)) / s : 1.0;
        x = 0.25 * s;
        y = s > 0.0 ? (m(0, 1) + m(1, 0)) / s : 0.0;
        z = s > 0.0 ? (m(0, 2) + m(2, 0)) / s : 0.0;
    } else if (m(1, 1) > m(2, 2)) {
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m(1, 1) - m(0, 0) - m(2, 2)));
        w = s > 0.0 ? (m(0, 2) - m(2, 0)) / s : 1.0;
        x = s > 0.0 ? (m(0, 1) + m(1, 0)) / s : 0.0;
        y = 0.25 * s;
        z = s > 0.0 ? (m(1, 2) + m(2, 1)) / s : 0.0;
    } else {
        // With NaN on the diagonal std::max(0.0, NaN) yields 0.0, so s is 0 and the fallback
        // values give w = 1 and the rest 0.
        const double s = 2.0 * std::sqrt(std::max(0.0, 1.0 + m(2, 2) - m(0, 0) - m(1, 1)));
        w = s > 0.0 ? (m(1, 0) - m(0, 1)) / s : 1.0;
        x = s > 0.0 ? (m(0, 2) + m(2, 0)) / s : 0.0;
        y = s > 0.0 ? (m(1, 2) + m(2, 1)) / s : 0.0;
        z = 0.25 * s;
    }
    normalize();
}

CQuaternion CQuaternion::FromAxisAngle(const CVector3D& axis, double angle)
{
    CVector3D k = axis;
    if (!k.normalize(0.0))
        return {};
    // Quaternions carry half the angle: a quarter turn about Z is about (0.707, 0, 0, 0.707).
    const double s = std::sin(angle / 2);
    return {std::cos(angle / 2), k.x * s, k.y * s, k.z * s};
}

// Negated angles in reversed order form the transpose. EulerAngles undoes exactly this, so the two
// must change together.
CQuaternion CQuaternion::FromEulerAngles(double ax, double ay, double az)
{
    // The frame turn Rx(ax) Ry(ay) Rz(az), transposed: Rz(-az) Ry(-ay) Rx(-ax).
    return FromAxisAngle(CVector3D::Z_AXIS, -az) * FromAxisAngle(CVector3D::Y_AXIS, -ay)
        * FromAxisAngle(CVector3D::X_AXIS, -ax);
}

CPoint3D CQuaternion::EulerAngles() const
{
    // R = Rx(ax) Ry(ay) Rz(az) is the transpose of this quaternion's matrix.
    const CMatrix44 r = QuatToMat().Transpose();
    const double sy = std::clamp(r(0, 2), -1.0, 1.0);
    const double ay = std::asin(sy);
    // Here cos(ay) is almost 0 and the general formula would take atan2 of two vanishing values.
    // For ax = 0.3, ay = pi / 2, az = 0.1 the result is (0.4, pi / 2, 0), the same turn.
    if (std::fabs(sy) > 1.0 - 1e-12) {
        // Straight up or down: only ax + az (or ax - az) is defined; az is taken as 0.
        return {std::atan2(r(2, 1), r(1, 1)), ay, 0.0};
    }
    // Both arguments of each atan2 carry the factor cos(ay), which is positive here and cancels
    // out.
    return {std::atan2(-r(1, 2), r(2, 2)), ay, std::atan2(-r(0, 1), r(0, 0))};
}

CMatrix44 CQuaternion::QuatToMat() const
{
    CQuaternion q = *this;
    q.normalize();
    CMatrix44 m;
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // For w = z = 0.707 this part becomes m(0, 0) = 0, m(0, 1) = -1 and m(1, 0) = 1, which carries
    // X to Y.
    m(0, 0) = 1.0 - 2.0 * (yy + zz);
    m(0, 1) = 2.0 * (xy - wz);
    m(0, 2) = 2.0 * (xz + wy);
    m(1, 0) = 2.0 * (xy + wz);
    m(1, 1) = 1.0 - 2.0 * (xx + zz);
    m(1, 2) = 2.0 * (yz - wx);
    m(2, 0) = 2.0 * (xz - wy);
    m(2, 1) = 2.0 * (yz + wx);
    m(2, 2) = 1.0 - 2.0 * (xx + yy);
    return m;
}

void CQuaternion::Disassemble(CVector3D& axis, double& angle) const
{
    CQuaternion q = *this;
    q.normalize();
    if (q.w < 0.0) // the same turn, with the angle in 0 .. pi
        q = {-q.w, -q.x, -q.y, -q.z};
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Without a turn there is no axis to divide out; the zero axis returned is one that
    // FromAxisAngle accepts as no turn.
    if (s <= 1e-15) {
        axis = CVector3D();
        angle = 0.0;
        return;
    }
    angle = 2.0 * std::atan2(s, q.w);
    axis.set(q.x / s, q.y / s, q.z / s);
}

double CQuaternion::norm() const
{
    return std::sqrt(w * w + x * x + y * y + z * z);
}

void CQuaternion::normalize()
{
    const double n = norm();
    // Written as !(n > 0.0) so that NaN is caught together with zero.
    if (!(n > 0.0) || !std::isfinite(n)) {
        *this = CQuaternion();
        return;
    }
    w /= n;
    x /= n;
    y /= n;
    z /= n;
}

CQuaternion CQuaternion::operator*(const CQuaternion& q) const
{
    // The order matters: in a * b the turn b acts first, as with the matrices.
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
}

bool CQuaternion::equals(const CQuaternion& q, double tolerance) const
{
    auto same = [tolerance](const CQuaternion& a, const CQuaternion& b) {
        return equal(a.w, b.w, tolerance) && equal(a.x, b.x, tolerance) && equal(a.y, b.y, tolerance)
            && equal(a.z, b.z, tolerance);
    };
    // q and -q describe the same turn, so either sign counts as equal.
    return same(*this, q) || same(*this, CQuaternion(-q.w, -q.x, -q.y, -q.z));
}
