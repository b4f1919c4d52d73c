#pragma once
// CConvex2DHull: the convex hull of points in a plane. Points are added, chainHull_2D works the hull
// out, and the hull's vertices are read in counterclockwise order starting from the lowest of the
// leftmost points, with that first vertex repeated at the end of the list (a closed outline).
// Points that lie on a hull side within TOLERANCE are not vertices; two or more distinct points that
// are all collinear give the outline there and back (first, last, first); a single distinct point
// gives that point twice; no points give no vertices.
#include "QMTCore/Point2D.h"

#include <vector>

class CConvex2DHull
{
public:
    void addPoint(double x, double y) { m_points.emplace_back(x, y); }
    void addPoint(const CPoint2D& p) { m_points.push_back(p); }
    int pointCount() const { return int(m_points.size()); }
    const CPoint2D& point(int i) const { return m_points[std::size_t(i)]; }
    // Forgets the points and the hull.
    void clear();

    // Works out the hull; returns the number of vertices in the list (the repeat included).
    int chainHull_2D(double tolerance = TOLERANCE);

    int vertexCount() const { return int(m_hull.size()); }
    // Vertex i, 0 .. vertexCount() - 1.
    const CPoint2D& vertex(int i) const { return m_hull[std::size_t(i)]; }
    const std::vector<CPoint2D>& vertices() const { return m_hull; }

private:
    std::vector<CPoint2D> m_points;
    std::vector<CPoint2D> m_hull;
};
