#pragma once
// CLine2D: the line through two points of a plane, taken either as the infinite line or, when
// built as a segment, as the segment between them.
#include "QMTCore/Point2D.h"

class CLine2D
{
public:
    CPoint2D p1;
    CPoint2D p2;
    bool segment = false;

    CLine2D() = default;
    CLine2D(const CPoint2D& first, const CPoint2D& second, bool isSegment = false)
        : p1(first), p2(second), segment(isSegment)
    {
    }

    double length() const { return p1.distance_to(p2); }
    CPoint2D offset(double t) const { return p1 + (p2 - p1) * t; }
    // Distance of p from the segment (segment lines) or the infinite line; from p1 when the two
    // points coincide.
    double distance_to(const CPoint2D& p) const;
    bool is_on(const CPoint2D& p, double tolerance = TOLERANCE) const { return distance_to(p) <= tolerance; }
    // Which side of the line p1 -> p2 the point lies on: > 0 left, < 0 right, 0 on it (twice the
    // signed area of the triangle p1, p2, p).
    double side(const CPoint2D& p) const { return (p2 - p1).cross(p - p1); }
};
