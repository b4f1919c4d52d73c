#pragma once
// CLine3D: the line through two points, p1 (its first point, parameter 0) and p2 (its second point,
// parameter 1). Queries say whether they treat it as the infinite line or as the segment p1-p2.
// A line whose points coincide (within the tolerance given) is degenerate: it has no direction, is
// parallel to nothing, and measures distances from p1.
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

class CLine3D
{
public:
    CPoint3D p1;
    CPoint3D p2;

    CLine3D() = default;
    CLine3D(const CPoint3D& first, const CPoint3D& second) : p1(first), p2(second) {}

    // p2 - p1.
    CVector3D vector() const { return p2 - p1; }
    double length() const { return p1.distance_to(p2); }
    bool is_degenerate(double tolerance = TOLERANCE) const { return length() <= tolerance; }
    CPoint3D midpoint() const { return p1.midpoint(p2); }
    // The point at parameter t: p1 for 0, p2 for 1, beyond them outside 0..1.
    CPoint3D offset(double t) const { return p1 + vector() * t; }
    // Parameter of the foot of p on the infinite line (0 for a degenerate line).
    double parameter_of(const CPoint3D& p) const;
    // The foot of p on the infinite line (p1 for a degenerate line).
    CPoint3D project(const CPoint3D& p) const { return offset(parameter_of(p)); }

    // Distance of p from the infinite line; from p1 when the line is degenerate within tolerance.
    double distance_to(const CPoint3D& p, double tolerance = TOLERANCE) const;
    // Distance of p from the segment p1-p2.
    double segment_distance_to(const CPoint3D& p) const;
    // p lies on the infinite line within tolerance.
    bool is_on_line(const CPoint3D& p, double tolerance = TOLERANCE) const
    {
        return distance_to(p, tolerance) <= tolerance;
    }
    // p lies on the segment p1-p2 (its ends included) within tolerance.
    bool is_on_segment(const CPoint3D& p, double tolerance = TOLERANCE) const
    {
        return segment_distance_to(p) <= tolerance;
    }

    // The directions are the same or opposite (sine of the angle within tolerance); false when
    // either line is degenerate.
    bool is_parallel(const CLine3D& line, double tolerance = TOLERANCE) const;
    // The point of this infinite line nearest to the other infinite line; UNDEFINED when the
    // lines are parallel or either is degenerate (within tolerance).
    CPoint3D nearest_point(const CLine3D& line, double tolerance = TOLERANCE) const;
    // Where the two lines meet: the nearest point when the lines pass within tolerance of each
    // other (and, with onSegments, when it lies on both segments, ends included); UNDEFINED when
    // they are parallel, skew or meet outside a segment.
    CPoint3D intersection(const CLine3D& line, bool onSegments, double tolerance = TOLERANCE) const;
    // The two segments cross or touch at one point (ends included); parallel segments never do.
    bool JL_lines_cross(const CLine3D& line, double tolerance = TOLERANCE) const;

    // The same two points, in either order, within TOLERANCE.
    bool operator==(const CLine3D& line) const
    {
        return (p1 == line.p1 && p2 == line.p2) || (p1 == line.p2 && p2 == line.p1);
    }
    bool operator!=(const CLine3D& line) const { return !(*this == line); }
};
