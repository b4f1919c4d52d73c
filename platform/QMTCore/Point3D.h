#pragma once
// CPoint3D: a point in space (three doubles, internal units). A plain value: arrays of points
// (CTArray<CPoint3D>) and records hold it by value.
#include "QMTCore/CoreMath.h"

class CVector3D;
class ibfstream;
class obfstream;

class CPoint3D
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr CPoint3D() = default;
    constexpr CPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
    // The point at the tip of v drawn from the origin.
    explicit CPoint3D(const CVector3D& v);

    static const CPoint3D ORIGIN;
    // What geometric queries answer when there is no such point (parallel lines have no
    // intersection); its coordinates are BIG, so its distance to any real point is beyond BIG / 2.
    static const CPoint3D UNDEFINED;
    bool isUndefined() const { return !(std::fabs(x) < BIG && std::fabs(y) < BIG && std::fabs(z) < BIG); }

    void set(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }
    // Coordinate 0, 1 or 2 (x, y, z); any other axis reads z.
    double coordinate(int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    void setCoordinate(int axis, double value) { (axis == 0 ? x : axis == 1 ? y : z) = value; }

    double distance_to(const CPoint3D& p) const;
    CPoint3D midpoint(const CPoint3D& p) const { return {(x + p.x) / 2, (y + p.y) / 2, (z + p.z) / 2}; }

    // Moves the point by v (by dx, dy, dz).
    CPoint3D& move_by(const CVector3D& v);
    CPoint3D& move_by(double dx, double dy, double dz);
    // Turns the point by angle (radians, right-handed) about the axis through origin along axis. A
    // zero axis leaves the point where it is.
    CPoint3D& rotate(double angle, const CVector3D& axis, const CPoint3D& origin);

    // All three coordinates equal within TOLERANCE (or tolerance).
    bool equals(const CPoint3D& p, double tolerance) const
    {
        return equal(x, p.x, tolerance) && equal(y, p.y, tolerance) && equal(z, p.z, tolerance);
    }
    bool operator==(const CPoint3D& p) const { return equals(p, TOLERANCE); }
    bool operator!=(const CPoint3D& p) const { return !equals(p, TOLERANCE); }

    CPoint3D operator+(const CVector3D& v) const;
    CPoint3D operator-(const CVector3D& v) const;
    CVector3D operator-(const CPoint3D& p) const; // the vector from p to this point
    CPoint3D& operator+=(const CVector3D& v) { return move_by(v); }
    CPoint3D& operator-=(const CVector3D& v);
};

inline constexpr CPoint3D CPoint3D::ORIGIN{0.0, 0.0, 0.0};
inline constexpr CPoint3D CPoint3D::UNDEFINED{BIG, BIG, BIG};

// x, y, z as three doubles.
obfstream& operator<<(obfstream& os, const CPoint3D& p);
ibfstream& operator>>(ibfstream& is, CPoint3D& p);

// The point operations that take vectors are defined with CVector3D.
#include "QMTCore/Vector3D.h"
