#include "QMTCore/Convex2DHull.h"

#include "QMTCore/Line2D.h"

#include <algorithm>

void CConvex2DHull::clear()
{
    m_points.clear();
    m_hull.clear();
}

int CConvex2DHull::chainHull_2D(double tolerance)
{
    m_hull.clear();
    std::vector<CPoint2D> p = m_points;
    std::sort(p.begin(), p.end(),
              [](const CPoint2D& a, const CPoint2D& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Drop repeats (within tolerance) so that no side has zero length.
    // Sorted by x, a point within tolerance of q lies among the last kept points whose x is within
    // tolerance of q's.
    std::vector<CPoint2D> pts;
    for (const CPoint2D& q : p) {
        bool repeat = false;
        for (auto k = pts.rbegin(); k != pts.rend() && k->x >= q.x - tolerance && !repeat; ++k)
            repeat = k->equals(q, tolerance);
        if (!repeat)
            pts.push_back(q);
    }
    if (pts.empty())
        return 0;
    if (pts.size() == 1) {
        m_hull = {pts.front(), pts.front()};
        return 2;
    }
    // Andrew's monotone chain. A point turns left of the side a -> b when it lies more than
    // tolerance from the side's line on its left.
    auto turnsLeft = [tolerance](const CPoint2D& a, const CPoint2D& b, const CPoint2D& c) {
        return CLine2D(a, b).side(c) > tolerance * a.distance_to(b);
    };
    std::vector<CPoint2D> h;
    for (const CPoint2D& q : pts) { // lower chain, left to right
        while (h.size() >= 2 && !turnsLeft(h[h.size() - 2], h.back(), q))
            h.pop_back();
        h.push_back(q);
    }
    const std::size_t lower = h.size();
    for (auto it = pts.rbegin() + 1; it != pts.rend(); ++it) { // upper chain, right to left
        while (h.size() > lower && !turnsLeft(h[h.size() - 2], h.back(), *it))
            h.pop_back();
        h.push_back(*it);
    }
    // h ends with the first point again: a closed outline. Start from the lowest of the leftmost.
    m_hull = h;
    return int(m_hull.size());
}
