#pragma once
// CPoint2D: a point in a plane (local coordinates of a plane, hull vertices).
#include "QMTCore/CoreMath.h"

class CPoint2D
{
public:
    double x = 0.0;
    double y = 0.0;

    constexpr CPoint2D() = default;
    constexpr CPoint2D(double px, double py) : x(px), y(py) {}

    double distance_to(const CPoint2D& p) const { return std::hypot(x - p.x, y - p.y); }
    CPoint2D midpoint(const CPoint2D& p) const { return {(x + p.x) / 2, (y + p.y) / 2}; }

    // Both coordinates equal within TOLERANCE (or tolerance).
    bool equals(const CPoint2D& p, double tolerance) const
    {
        return equal(x, p.x, tolerance) && equal(y, p.y, tolerance);
    }
    bool operator==(const CPoint2D& p) const { return equals(p, TOLERANCE); }
    bool operator!=(const CPoint2D& p) const { return !equals(p, TOLERANCE); }

    CPoint2D operator+(const CPoint2D& p) const { return {x + p.x, y + p.y}; }
    CPoint2D operator-(const CPoint2D& p) const { return {x - p.x, y - p.y}; }
    CPoint2D operator*(double f) const { return {x * f, y * f}; }
    // z of the cross product of this and p taken as vectors.
    double cross(const CPoint2D& p) const { return x * p.y - y * p.x; }
    double dot(const CPoint2D& p) const { return x * p.x + y * p.y; }
};
