/*
 * Merges, cuts and clips plane outlines with Boost.Geometry, and finds where a segment crosses a
 * member. An outline operation projects both chains into the area's 2-D axes through PlaneFrame,
 * runs the polygon operation there, and has toChain map the answer back to model coordinates. A
 * step that fails returns false before result is assigned. The crossing test stands apart and
 * works directly on 3-D lines.
 */
#include "BVUser/ChainOperations.h"

#include "QMTCore/Line3D.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <vector>

namespace bg = boost::geometry;

namespace {

using Point2 = bg::model::d2::point_xy<double>;
// Counter-clockwise, closed: the sense of a boundary seen from the tip of its normal.
using Polygon = bg::model::polygon<Point2, false, true>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;

// The area's plane as an origin and two in-plane axes.
struct PlaneFrame
{
    double o[3] = {0, 0, 0};
    double m[3][3] = {};

    explicit PlaneFrame(const CArea& area)
    {
        // Rows 0 and 1 of m serve as the in-plane axes and row 2 as the normal.
        area.localAxes(m);
        if (const CCoordinate* first = area.vertex(1)) {
            o[0] = first->x();
            o[1] = first->y();
            o[2] = first->z();
        }
    }
    // Plane coordinates of p, and its distance from the plane.
    Point2 toPlane(const CCoordinate& p, double& off) const
    {
        const double d[3] = {p.x() - o[0], p.y() - o[1], p.z() - o[2]};
        off = std::fabs(d[0] * m[2][0] + d[1] * m[2][1] + d[2] * m[2][2]);
        return {d[0] * m[0][0] + d[1] * m[0][1] + d[2] * m[0][2], d[0] * m[1][0] + d[1] * m[1][1] + d[2] * m[1][2]};
    }
    // Reverses toPlane for points in the plane, which holds only while the rows of m are
    // perpendicular unit vectors.
    CCoordinate toModel(const Point2& p) const
    {
        return CCoordinate(o[0] + p.x() * m[0][0] + p.y() * m[1][0], o[1] + p.x() * m[0][1] + p.y() * m[1][1],
                           o[2] + p.x() * m[0][2] + p.y() * m[1][2]);
    }
};

bool toPolygon(const CChain& chain, const PlaneFrame& frame, Polygon& out)
{
    if (!chain.formsAPlane())
        return false;
    for (int i = 1; i <= chain.points(); ++i) {
        double off = 0;
        out.outer().push_back(frame.toPlane(*chain.point(i), off));
        // Without this check a point off the plane would be flattened onto it and come back moved.
        if (off > CCoordinate::tolerance)
            return false;
    }
    // correct() closes the ring and turns it counter-clockwise, so a chain may run either way
    // round; is_valid() then refuses outlines that cross themselves.
    bg::correct(out);
    return bg::is_valid(out);
}

// The one piece of the answer as a chain of the boundary's kind: the points of the two outlines
// where the answer meets them, no repeated point and no point in the middle of a straight side.
bool toChain(const MultiPolygon& answer, const PlaneFrame& frame, const std::vector<CCoordinate>& known, int chainType,
             CChain& result)
{
    if (answer.size() != 1 || !answer.front().inners().empty())
        return false;
    std::vector<CCoordinate> points;
    const auto& ring = answer.front().outer();
    // The ring is closed, so its last point repeats the first and is left out.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        CCoordinate p = frame.toModel(ring[i]);
        // Takes the original point where one matches, so that rounding on the way through plane
        // coordinates doesn't shift an existing corner.
        for (const CCoordinate& k : known)
            if (p.isAt(k)) {
                p = k;
                break;
            }
        if (points.empty() || !points.back().isAt(p))
            points.push_back(p);
    }
    // The loop above compares neighbours only, so a repeat across the start of the outline is
    // removed here.
    while (points.size() > 1 && points.front().isAt(points.back()))
        points.pop_back();
    // Points in the middle of a straight side go.
    for (bool removed = true; removed && points.size() > 3;) {
        // Each removal gives the points beside it new neighbours, so the scan starts again. In
        // (0,0), (2,0), (4,0), (4,4), (0,4) the point (2,0) goes, and the four corners left end
        // the loop.
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() > 3; ++i) {
            const CCoordinate& prev = points[(i + points.size() - 1) % points.size()];
            const CCoordinate& next = points[(i + 1) % points.size()];
            if (points[i].isOnLine(prev, next)) {
                points.erase(points.begin() + std::ptrdiff_t(i));
                removed = true;
                break;
            }
        }
    }
    if (points.size() < 3)
        return false;
    CChain chain(chainType);
    for (const CCoordinate& p : points)
        chain.addPoint(CCoordinate(p.x(), p.y(), p.z()));
    if (!chain.formsAPlane())
        return false;
    result = chain;
    return true;
}

std::vector<CCoordinate> pointsOf(const CChain& a, const CChain& b)
{
    std::vector<CCoordinate> points;
    for (const CChain* c : {&a, &b})
        for (int i = 1; i <= c->points(); ++i)
            points.push_back(*c->point(i));
    return points;
}

} // namespace

bool mergeChains(const CChain& drawn, const CChain& boundary, const CArea& area, CChain& result, bool subtract)
{
    const PlaneFrame frame(area);
    Polygon d, b;
    if (!toPolygon(drawn, frame, d) || !toPolygon(boundary, frame, b))
        return false;
    MultiPolygon answer;
    // Operand order matters for the difference: a 2 by 2 outline drawn well inside a 10 by 10
    // boundary leaves a hole, which toChain refuses.
    if (subtract)
        bg::difference(b, d, answer);
    else
        bg::union_(b, d, answer);
    return toChain(answer, frame, pointsOf(drawn, boundary), boundary.chainType(), result);
}

bool intersectChains(const CChain& drawn, const CChain& boundary, const CArea& area, CChain& result)
{
    const PlaneFrame frame(area);
    Polygon d, b;
    if (!toPolygon(drawn, frame, d) || !toPolygon(boundary, frame, b))
        return false;
    MultiPolygon answer;
    bg::intersection(d, b, answer);
    // The result takes the chain type of drawn here, not that of boundary as in mergeChains.
    return toChain(answer, frame, pointsOf(drawn, boundary), drawn.chainType(), result);
}

bool MembersCross(const CCoordinate& a, const CCoordinate& b, const CMember& member, CCoordinate& at)
{
    const CNode* m1 = member.node(1);
    const CNode* m2 = member.node(2);
    if (!m1 || !m2)
        return false;
    const CLine3D moved(CPoint3D(a.x(), a.y(), a.z()), CPoint3D(b.x(), b.y(), b.z()));
    const CLine3D other(CPoint3D(m1->x(), m1->y(), m1->z()), CPoint3D(m2->x(), m2->y(), m2->z()));
    if (!moved.JL_lines_cross(other))
        return false;
    const CPoint3D p = moved.intersection(other, true);
    if (p == CPoint3D::UNDEFINED)
        return false;
    // Written only on success, so a false answer leaves the caller's point alone.
    at = CCoordinate(p.x, p.y, p.z);
    return true;
}
