#pragma once
// CVector3D: a vector in space. Beside x, y and z it carries a fourth value, w, that no geometric
// operation reads: callers use it for a value attached to a position (the pressure at a point of a
// linear load). Operations that change a vector in place (set, scale, normalize, +=, ...) keep w;
// vectors made by the operators +, -, *, / and cross start with w = 0.
#include "QMTCore/CoreMath.h"
#include "QMTCore/Point3D.h"

#include <QString>

class CVector3D
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr CVector3D() = default;
    constexpr CVector3D(double vx, double vy, double vz, double vw = 0.0) : x(vx), y(vy), z(vz), w(vw) {}
    // The vector from one point to another.
    CVector3D(const CPoint3D& from, const CPoint3D& to) : x(to.x - from.x), y(to.y - from.y), z(to.z - from.z) {}
    // The vector from the origin to p.
    explicit CVector3D(const CPoint3D& p) : x(p.x), y(p.y), z(p.z) {}

    static const CVector3D X_AXIS;
    static const CVector3D Y_AXIS;
    static const CVector3D Z_AXIS;

    // Sets x, y and z; w stays.
    void set(double vx, double vy, double vz)
    {
        x = vx;
        y = vy;
        z = vz;
    }
    double coordinate(int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    double length() const;
    double length2() const { return x * x + y * y + z * z; }
    double dot(const CVector3D& v) const { return x * v.x + y * v.y + z * v.z; }
    CVector3D cross(const CVector3D& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    // Angle between the two vectors, 0 .. pi; 0 when either is zero.
    double angle_to(const CVector3D& v) const;

    // Makes the vector one long; a vector not longer than tolerance stays as it is and the answer
    // is false.
    bool normalize(double tolerance = TOLERANCE);
    // A unit copy; the zero vector for a vector not longer than tolerance.
    CVector3D normalized(double tolerance = TOLERANCE) const;
    // Length within tolerance of 0.
    bool is_zero(double tolerance = TOLERANCE) const { return length() <= tolerance; }
    // Same or opposite direction: the sine of the angle between them is within tolerance. A zero
    // vector is parallel to nothing.
    bool is_parallel(const CVector3D& v, double tolerance = TOLERANCE) const;
    // At right angles: the cosine of the angle between them is within tolerance. A zero vector is
    // perpendicular to nothing.
    bool is_perpendicular(const CVector3D& v, double tolerance = TOLERANCE) const;

    // Multiplies x, y and z by factor.
    CVector3D& scale(double factor);

    // The global axis direction of the vector: 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z; -1 when it lies
    // along no axis (or is zero). The other two components of the unit vector must be zero within
    // TOLERANCE.
    int direction() const;
    // Makes the vector the unit vector of an axis direction (codes as above; x, y and z). Another
    // code leaves the vector as it is.
    CVector3D& direction(int code);
    // "+X", "-Y", ... for an axis direction, else the unit vector's components, "(0.6, 0.8, 0)".
    QString directionText() const;

    // All of x, y and z equal within TOLERANCE (w is not compared).
    bool equals(const CVector3D& v, double tolerance) const
    {
        return equal(x, v.x, tolerance) && equal(y, v.y, tolerance) && equal(z, v.z, tolerance);
    }
    bool operator==(const CVector3D& v) const { return equals(v, TOLERANCE); }
    bool operator!=(const CVector3D& v) const { return !equals(v, TOLERANCE); }

    CVector3D operator+(const CVector3D& v) const { return {x + v.x, y + v.y, z + v.z}; }
    CVector3D operator-(const CVector3D& v) const { return {x - v.x, y - v.y, z - v.z}; }
    CVector3D operator-() const { return {-x, -y, -z}; }
    CVector3D operator*(double f) const { return {x * f, y * f, z * f}; }
    CVector3D operator/(double f) const { return {x / f, y / f, z / f}; }
    CVector3D& operator+=(const CVector3D& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    CVector3D& operator-=(const CVector3D& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    CVector3D& operator*=(double f) { return scale(f); }
};

inline CVector3D operator*(double f, const CVector3D& v)
{
    return v * f;
}

inline constexpr CVector3D CVector3D::X_AXIS{1.0, 0.0, 0.0};
inline constexpr CVector3D CVector3D::Y_AXIS{0.0, 1.0, 0.0};
inline constexpr CVector3D CVector3D::Z_AXIS{0.0, 0.0, 1.0};

inline CPoint3D::CPoint3D(const CVector3D& v) : x(v.x), y(v.y), z(v.z)
{
}
inline CPoint3D CPoint3D::operator+(const CVector3D& v) const
{
    return {x + v.x, y + v.y, z + v.z};
}
inline CPoint3D CPoint3D::operator-(const CVector3D& v) const
{
    return {x - v.x, y - v.y, z - v.z};
}
inline CVector3D CPoint3D::operator-(const CPoint3D& p) const
{
    return {x - p.x, y - p.y, z - p.z};
}
inline CPoint3D& CPoint3D::move_by(const CVector3D& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}
inline CPoint3D& CPoint3D::operator-=(const CVector3D& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

// x, y, z and w as four doubles.
obfstream& operator<<(obfstream& os, const CVector3D& v);
ibfstream& operator>>(ibfstream& is, CVector3D& v);
