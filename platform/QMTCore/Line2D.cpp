/*
 * Projects the point onto the line and measures to that foot, held between the ends for segments.
 */
#include "QMTCore/Line2D.h"

#include <algorithm>

double CLine2D::distance_to(const CPoint2D& p) const
{
    const CPoint2D d = p2 - p1;
    const double l2 = d.dot(d);
    if (!(l2 > 0.0))
        return p.distance_to(p1);
    double t = (p - p1).dot(d) / l2;
    if (segment)
        t = std::clamp(t, 0.0, 1.0);
    return p.distance_to(offset(t));
}
