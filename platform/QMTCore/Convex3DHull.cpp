/*
 * Builds the convex hull of a point set incrementally: a first tetrahedron is found, then each
 * remaining point replaces the faces that see it with a fan of new ones. CreateVertices,
 * DoubleTriangle, ConstructHull and EdgeOrderOnFaces are called in that order. They share
 * m_points, whose positions serve as vertex numbers, and the working faces in m_work. Callers read
 * m_list, which stays empty until EdgeOrderOnFaces fills it.
 */
#include "QMTCore/Convex3DHull.h"

#include "QMTCore/Line3D.h"
#include "QMTCore/Plane3D.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <utility>

void CConvex3DHull::CleanUp()
{
    m_points.clear();
    m_work.clear();
    m_used.clear();
    m_list.clear();
    m_solid = false;
}

void CConvex3DHull::CreateVertices(const CTArray<CPoint3D>& points)
{
    std::vector<CPoint3D> list;
    for (int i = 0; i < points.count; ++i)
        list.push_back(points[points.lower + i]);
    CreateVertices(list);
}

void CConvex3DHull::CreateVertices(const std::vector<CPoint3D>& points)
{
    CleanUp();
    m_points = points;
    m_used.assign(m_points.size(), false);
}

CVector3D CConvex3DHull::normalOf(const Work& f) const
{
    const CPoint3D& a = m_points[std::size_t(f.v[0])];
    return (m_points[std::size_t(f.v[1])] - a).cross(m_points[std::size_t(f.v[2])] - a).normalized(0.0);
}

// Signed distance of p from the plane of f, positive on the side the normal points to. For an
// outward face, a positive height beyond the tolerance means that p sees the face.
double CConvex3DHull::heightAbove(const Work& f, const CPoint3D& p) const
{
    return normalOf(f).dot(p - m_points[std::size_t(f.v[0])]);
}

void CConvex3DHull::addFace(int a, int b, int c)
{
    Work f{{a, b, c}, true};
    // Counterclockwise seen from outside: the normal points away from the inside point.
    if (heightAbove(f, m_inside) > 0.0)
        std::swap(f.v[1], f.v[2]);
    m_work.push_back(f);
}

// Starts over from the points alone, so it can be repeated with another tolerance. Each search
// takes the first point that qualifies: if points 0 and 1 coincide and point 2 lies apart, i1
// becomes 2.
bool CConvex3DHull::DoubleTriangle(double tolerance)
{
    m_work.clear();
    m_list.clear();
    m_solid = false;
    m_used.assign(m_points.size(), false);
    const int n = vertexCount();
    // Two distinct points, a third off their line, a fourth off their plane.
    int i0 = 0, i1 = -1, i2 = -1, i3 = -1;
    if (n < 4)
        return false;
    for (int i = 1; i < n && i1 < 0; ++i)
        if (m_points[std::size_t(i)].distance_to(m_points[0]) > tolerance)
            i1 = i;
    if (i1 < 0)
        return false;
    const CLine3D line(m_points[0], m_points[std::size_t(i1)]);
    for (int i = 1; i < n && i2 < 0; ++i)
        if (line.distance_to(m_points[std::size_t(i)]) > tolerance)
            i2 = i;
    if (i2 < 0)
        return false;
    const CPlane3D plane(m_points[0], m_points[std::size_t(i1)], m_points[std::size_t(i2)]);
    for (int i = 1; i < n && i3 < 0; ++i)
        if (std::fabs(plane.distance_to(m_points[std::size_t(i)])) > tolerance)
            i3 = i;
    if (i3 < 0 || !plane.isValid())
        return false;
    const int first[4] = {i0, i1, i2, i3};
    CVector3D sum;
    for (int v : first)
        sum += CVector3D(m_points[std::size_t(v)]);
    // The average of four corners not in one plane lies strictly inside their tetrahedron. It must
    // be set before addFace, which turns each face away from it.
    m_inside = CPoint3D(sum / 4.0);
    addFace(i0, i1, i2);
    addFace(i0, i1, i3);
    addFace(i0, i2, i3);
    addFace(i1, i2, i3);
    for (int v : first)
        m_used[std::size_t(v)] = true;
    m_solid = true;
    return true;
}

void CConvex3DHull::ConstructHull(double tolerance)
{
    if (!m_solid)
        return;
    for (int p = 0; p < vertexCount(); ++p) {
        if (m_used[std::size_t(p)])
            continue;
        // Marked even when the point turns out to be inside, so a second call finds nothing left
        // to add.
        m_used[std::size_t(p)] = true;
        const CPoint3D& point = m_points[std::size_t(p)];
        // The faces that see the point; a point that none sees is inside or on the hull.
        std::vector<std::size_t> visible;
        for (std::size_t f = 0; f < m_work.size(); ++f)
            if (m_work[f].alive && heightAbove(m_work[f], point) > tolerance)
                visible.push_back(f);
        if (visible.empty())
            continue;
        // The horizon: edges of visible faces whose reverse belongs to no visible face.
        std::map<std::pair<int, int>, bool> edges;
        // Neighbouring faces run along their shared edge in opposite directions. If 0 1 2 and 0 2
        // 3 are visible, 2-0 and 0-2 cancel, and the horizon 0-1, 1-2, 2-3, 3-0 gives four new
        // faces.
        for (std::size_t f : visible)
            for (int k = 0; k < 3; ++k)
                edges[{m_work[f].v[k], m_work[f].v[(k + 1) % 3]}] = true;
        for (std::size_t f : visible)
            m_work[f].alive = false;
        for (const auto& [edge, unused] : edges)
            if (!edges.count({edge.second, edge.first}))
                m_work.push_back({{edge.first, edge.second, p}, true}); // same turn as the face it left
        // Keep the scans short: drop the removed faces once they are the majority.
        const auto dead = std::count_if(m_work.begin(), m_work.end(), [](const Work& w) { return !w.alive; });
        // Erasing shifts the indices in m_work, which is harmless here because visible is gathered
        // anew for each point.
        if (2 * std::size_t(dead) > m_work.size())
            std::erase_if(m_work, [](const Work& w) { return !w.alive; });
    }
}

void CConvex3DHull::EdgeOrderOnFaces()
{
    m_list.clear();
    if (!m_solid)
        return;
    for (const Work& w : m_work) {
        if (!w.alive)
            continue;
        Face f;
        std::copy(std::begin(w.v), std::end(w.v), std::begin(f.vertex));
        if (heightAbove(w, m_inside) > 0.0)
            std::swap(f.vertex[1], f.vertex[2]);
        // Computed after the swap, so that the normal agrees with the final vertex order and
        // points outwards.
        f.normal = normalOf({{f.vertex[0], f.vertex[1], f.vertex[2]}, true});
        m_list.push_back(f);
    }
    // Linked only once the list is full, since a growing vector moves its elements. The pointers
    // hold until m_list is next cleared. Adding n before subtracting 1 keeps the unsigned index
    // from wrapping: with 4 faces, face 0 gets face 3 as prev.
    const std::size_t n = m_list.size();
    for (std::size_t i = 0; i < n; ++i) {
        m_list[i].next = &m_list[(i + 1) % n];
        m_list[i].prev = &m_list[(i + n - 1) % n];
    }
}

void CConvex3DHull::Print(std::ostream& out) const
{
    out << "vertices " << m_points.size() << '\n';
    for (std::size_t i = 0; i < m_points.size(); ++i)
        out << i << ": " << m_points[i].x << ' ' << m_points[i].y << ' ' << m_points[i].z << '\n';
    out << "faces " << m_list.size() << '\n';
    for (const Face& f : m_list)
        out << f.vertex[0] << ' ' << f.vertex[1] << ' ' << f.vertex[2] << '\n';
}
