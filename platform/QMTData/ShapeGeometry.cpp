/*
 * Measures and flattens an outline of straight lines and arcs. Each segment's radius is combined
 * with the next segment's point, and the index wraps so that the last segment closes the outline.
 * polygon() gets its arcs from arcOf(), and isHole() judges the direction from that polygon, so
 * bulging arcs count in it.
 */
#include "QMTData/ShapeGeometry.h"

#include <cmath>

namespace ShapeDB {

namespace {

// Centre and swept angle of the arc of radius r from a to b (signed as the segment convention).
bool arcOf(const CShapeGeometry::Segment& a, const CShapeGeometry::Segment& b, double& cx, double& cy, double& start,
           double& sweep)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double c = std::hypot(dx, dy);
    const double r = std::fabs(a.radius);
    // A false result makes polygon() draw a straight edge. The small tolerance keeps a half circle
    // whose chord exceeds the diameter by rounding only.
    if (a.radius == 0.0 || c <= 0.0 || c > 2.0 * r * (1.0 + 1e-9))
        return false;
    // Distance from the chord's middle to the centre. For radius 1 from (1,0) to (0,1) it is
    // 0.707, which puts the centre at (0,0), with start 0 and sweep pi/2.
    const double h = std::sqrt(std::max(0.0, r * r - c * c / 4.0));
    const double side = a.radius > 0.0 ? 1.0 : -1.0; // centre left of the chord for a CCW arc
    cx = (a.x + b.x) / 2.0 - side * dy / c * h;
    cy = (a.y + b.y) / 2.0 + side * dx / c * h;
    start = std::atan2(a.y - cy, a.x - cx);
    // asin gives at most a quarter turn, so an arc never sweeps more than a half circle; a longer
    // one needs several segments.
    sweep = 2.0 * std::asin(std::min(1.0, c / (2.0 * r))) * side;
    return true;
}

} // namespace

const CShapeGeometry::Segment& CShapeGeometry::GetSegment(int index) const
{
    static const Segment kNone;
    if (mSegments.empty())
        return kNone;
    return mSegments[index >= 0 && index < NumSegments() ? index : 0];
}

double CShapeGeometry::perimeter() const
{
    double length = 0.0;
    const int n = NumSegments();
    for (int i = 0; i < n; ++i) {
        const Segment& a = mSegments[i];
        const Segment& b = mSegments[(i + 1) % n];
        const double c = std::hypot(b.x - a.x, b.y - a.y);
        const double r = std::fabs(a.radius);
        length += r == 0.0 ? c : 2.0 * r * std::asin(std::min(1.0, c / (2.0 * r)));
    }
    return length;
}

QList<QPointF> CShapeGeometry::polygon(double maxStep) const
{
    QList<QPointF> points;
    const int n = NumSegments();
    if (maxStep <= 0.0)
        maxStep = 0.1;
    for (int i = 0; i < n; ++i) {
        const Segment& a = mSegments[i];
        const Segment& b = mSegments[(i + 1) % n];
        points.append(QPointF(a.x, a.y));
        double cx, cy, start, sweep;
        if (!arcOf(a, b, cx, cy, start, sweep))
            continue;
        // A quarter circle at 0.1 radians takes 16 steps. The loop adds the 15 points between,
        // since both ends are segment points themselves.
        const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / maxStep)));
        const double r = std::fabs(a.radius);
        for (int k = 1; k < steps; ++k) {
            const double t = start + sweep * k / steps;
            points.append(QPointF(cx + r * std::cos(t), cy + r * std::sin(t)));
        }
    }
    return points;
}

bool CShapeGeometry::isHole() const
{
    const QList<QPointF> p = polygon();
    // Twice the signed area, negative for a clockwise outline. An empty outline gives 0 and is no
    // hole.
    double area2 = 0.0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF& a = p[i];
        const QPointF& b = p[(i + 1) % p.size()];
        area2 += a.x() * b.y() - b.x() * a.y();
    }
    return area2 < 0.0;
}

} // namespace ShapeDB
