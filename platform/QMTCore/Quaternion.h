#pragma once
// CQuaternion: a turn in space as a unit quaternion (w, x, y, z). QuatToMat gives its matrix, which
// turns points as CMatrix44::RightMultiply applies it; Disassemble gives the same turn as an axis
// and an angle.
//
// Euler angles (ax, ay, az) here describe a frame turned by CMatrix44::SetEulerAngles (ax, ay,
// az); the quaternion made from them has the transposed matrix, the one that takes global
// coordinates into that frame. So the quaternion made from (-ax, -ay, -az) turns the x axis onto
// (cos ay cos az, cos ay sin az, -sin ay): az is the azimuth of that direction in the XY plane, ay
// lowers it towards -Z, and ax rolls about it without moving it.
#include "QMTCore/Matrix44.h"
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

class CQuaternion
{
public:
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // No turn.
    CQuaternion() = default;
    CQuaternion(double qw, double qx, double qy, double qz) : w(qw), x(qx), y(qy), z(qz) {}
    // The orientation of a direction with a roll angle about it: its Euler angles are (roll,
    // -asin(d.z), atan2(d.y, d.x)) of the unit direction d, so that the quaternion made from the
    // negated angles turns the x axis onto d. A zero direction gives the angles (roll, 0, 0).
    CQuaternion(double roll, const CVector3D& direction);
    // The turn of the upper-left 3 x 3 part of m (a rotation matrix; a scaled one is normalised).
    explicit CQuaternion(const CMatrix44& m);

    // The turn by angle (radians, right-handed) about axis; no turn for a zero axis.
    static CQuaternion FromAxisAngle(const CVector3D& axis, double angle);
    // The quaternion of Euler angles as described above.
    static CQuaternion FromEulerAngles(double ax, double ay, double az);

    // The Euler angles (x, y, z) as described above: FromEulerAngles of them gives this turn
    // again; y lies in -pi/2 .. pi/2, x and z in -pi .. pi.
    CPoint3D EulerAngles() const;
    // The rotation matrix (no translation).
    CMatrix44 QuatToMat() const;
    void QuatToMat(CMatrix44& m) const { m = QuatToMat(); }
    // The turn as a unit axis and an angle in 0 .. pi; no turn gives the axis (0, 0, 0) and 0.
    void Disassemble(CVector3D& axis, double& angle) const;

    // p turned.
    CPoint3D rotate(const CPoint3D& p) const { return QuatToMat().RightMultiply(p); }
    CVector3D rotate(const CVector3D& v) const { return QuatToMat().RightMultiply(v); }

    double norm() const;
    // Makes the quaternion one long (no turn when it is zero).
    void normalize();
    CQuaternion conjugate() const { return {w, -x, -y, -z}; }
    // The turn q first, then this.
    CQuaternion operator*(const CQuaternion& q) const;
    // The same turn (q and -q turn alike), each element within tolerance.
    bool equals(const CQuaternion& q, double tolerance = TOLERANCE) const;
};
