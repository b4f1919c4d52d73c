/*
 * Answers point and line queries through parameters along a line, 0 at p1 and 1 at p2. Point
 * queries project onto the direction, clamping for segments. Line queries share one solver for the
 * nearest pair of points, and intersection then filters its result by gap and by segment ends.
 * Point-valued line queries report failure as CPoint3D::UNDEFINED, so callers must test for it.
 */
#include "QMTCore/Line3D.h"

#include <algorithm>

namespace {

// Parameters s (on a) and t (on b) of the nearest points of two infinite lines; false when they
// are parallel within tolerance or either is degenerate.
bool nearestParameters(const CLine3D& a, const CLine3D& b, double tolerance, double& s, double& t)
{
    if (a.is_degenerate(tolerance) || b.is_degenerate(tolerance) || a.is_parallel(b, tolerance))
        return false;
    const CVector3D d1 = a.vector(), d2 = b.vector(), r = a.p1 - b.p1;
    // The vector joining the nearest points, r + s d1 - t d2, is perpendicular to both directions,
    // which gives two equations for s and t. With a from (0,0,0) to (1,0,0) and b from (3,-1,0) to
    // (3,1,0), the denominator is 4, s is 3 and t is 0.5.
    const double aa = d1.dot(d1), bb = d1.dot(d2), cc = d2.dot(d2), dd = d1.dot(r), ee = d2.dot(r);
    const double denominator = aa * cc - bb * bb; // > 0: the lines are not parallel
    s = (bb * ee - cc * dd) / denominator;
    t = (aa * ee - bb * dd) / denominator;
    return true;
}

// t within the segment 0..1, allowing tolerance in length units at each end.
bool withinSegment(double t, double length, double tolerance)
{
    // The parameter is a fraction of the length, so a tolerance of 0.01 on a length of 10 gives a
    // slack of 0.001.
    const double slack = length > 0.0 ? tolerance / length : 0.0;
    return t >= -slack && t <= 1.0 + slack;
}

} // namespace

double CLine3D::parameter_of(const CPoint3D& p) const
{
    const CVector3D d = vector();
    const double l2 = d.length2();
    return l2 > 0.0 ? (p - p1).dot(d) / l2 : 0.0;
}

double CLine3D::distance_to(const CPoint3D& p, double tolerance) const
{
    if (is_degenerate(tolerance))
        return p.distance_to(p1);
    return p.distance_to(project(p));
}

double CLine3D::segment_distance_to(const CPoint3D& p) const
{
    return p.distance_to(offset(std::clamp(parameter_of(p), 0.0, 1.0)));
}

bool CLine3D::is_parallel(const CLine3D& line, double tolerance) const
{
    if (is_degenerate(tolerance) || line.is_degenerate(tolerance))
        return false;
    return vector().is_parallel(line.vector(), tolerance);
}

CPoint3D CLine3D::nearest_point(const CLine3D& line, double tolerance) const
{
    double s = 0.0, t = 0.0;
    return nearestParameters(*this, line, tolerance, s, t) ? offset(s) : CPoint3D::UNDEFINED;
}

CPoint3D CLine3D::intersection(const CLine3D& line, bool onSegments, double tolerance) const
{
    double s = 0.0, t = 0.0;
    if (!nearestParameters(*this, line, tolerance, s, t))
        return CPoint3D::UNDEFINED;
    const CPoint3D here = offset(s), there = line.offset(t);
    if (here.distance_to(there) > tolerance)
        return CPoint3D::UNDEFINED; // skew lines
    if (onSegments && !(withinSegment(s, length(), tolerance) && withinSegment(t, line.length(), tolerance)))
        return CPoint3D::UNDEFINED;
    return here;
}

bool CLine3D::JL_lines_cross(const CLine3D& line, double tolerance) const
{
    return !intersection(line, true, tolerance).isUndefined();
}
