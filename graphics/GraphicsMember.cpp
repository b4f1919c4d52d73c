/*
 * Turns a member or cable into a polyline, displaced by a result case, and maps result values to
 * texture coordinates between 0 and 1. Construction fixes the points and their stations; setting
 * up the coordinates then asks the virtual value function for the number at each point, and
 * drawing emits points and coordinates together. A cable first lets the base class lay down the
 * straight line, then replaces it if it has a result. The element is kept as an id and looked up
 * in the model.
 */
#include "graphics/GraphicsMember.h"

#include "QMTData/Cable.h"
#include "QMTData/CableFilter.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultLayout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

double ContourCoordinate(double value, double rangeMin, double rangeMax)
{
    const double width = rangeMax - rangeMin;
    // Guards the division below. A range from 5 to 5 gives 1 for every value, a range from 0 to 0
    // gives 0.
    if (width == 0.0 || !std::isfinite(width))
        return rangeMax == 0.0 ? 0.0 : 1.0;
    const double t = (value - rangeMin) / width;
    // In a range from 10 to 50 the value 30 gives 0.5, and 60 gives 1.25, cut to 1. The test comes
    // before the clamp because a NaN would pass through it; an infinite value also gives 0.
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
}

namespace {
CPoint3D at(const CNode& n)
{
    return CPoint3D(n.x(), n.y(), n.z());
}
} // namespace

CGraphicsMember::CGraphicsMember(const CElement& element, const CResultCase* rc, double distortion, int maxPoints)
    : m_id(element.id()), m_distortion(distortion)
{
    const CNode* a = element.node(1);
    const CNode* b = element.node(2);
    // A missing end node leaves the line without points, and Draw then emits nothing.
    if (!a || !b)
        return;
    const CPoint3D pa = at(*a), pb = at(*b);
    const CResult* r = rc && element.elementType() == eeMember ? rc->result(&element) : nullptr;
    m_hasResult = r != nullptr;
    // The line then runs between the nodes' undisplaced places. m_stations stays empty, which
    // makes pointValue count stations from the point index.
    if (!r || r->locations() < 2) {
        m_points = {pa, pb};
        return;
    }
    const double length =
        std::sqrt((pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y) + (pb.z - pa.z) * (pb.z - pa.z));
    const int n = r->locations();
    // Thins the stations but keeps both ends: 11 stations cut to 4 points give 1, 4, 8 and 11. A
    // limit above 1 avoids dividing by zero, and having more stations than points keeps the step
    // above 1, so none is taken twice.
    if (maxPoints > 1 && n > maxPoints) {
        for (int k = 0; k < maxPoints; ++k)
            m_stations.push_back(1 + int(std::lround(double(k) * (n - 1) / (maxPoints - 1))));
    } else {
        for (int loc = 1; loc <= n; ++loc)
            m_stations.push_back(loc);
    }
    m_points.reserve(m_stations.size());
    for (int loc : m_stations) {
        // The station's distance as a fraction of the undisplaced length, so 1 along a length of 4
        // gives 0.25. With no length, every station falls on the first node.
        const double t = length > 0 ? std::clamp(r->location(loc) / length, 0.0, 1.0) : 0.0;
        const CVector3D u = r->globalDisplacement(loc);
        m_points.emplace_back(pa.x + (pb.x - pa.x) * t + u.x * distortion, pa.y + (pb.y - pa.y) * t + u.y * distortion,
                              pa.z + (pb.z - pa.z) * t + u.z * distortion);
    }
}

const CElement* CGraphicsMember::element() const
{
    return modelLookup::element(m_id);
}

double CGraphicsMember::value(const CResult& r, int graphType, int station) const
{
    return MemberResultValue(r, graphType, station);
}

void CGraphicsMember::SetupTextureCoords(double rangeMin, double rangeMax, int graphType, const CResult* result,
                                         bool contour)
{
    // Cleared before the test, so coordinates of an earlier result cannot outlive it.
    m_coords.clear();
    if (!contour || !result || !m_hasResult)
        return;
    m_coords.reserve(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
        m_coords.push_back(ContourCoordinate(pointValue(*result, graphType, i), rangeMin, rangeMax));
}

void CGraphicsMember::Draw() const
{
    // Coordinates are used only when there is one for each point; after a clear the line goes out
    // untextured.
    const bool textured = m_coords.size() == m_points.size();
    // Inner points are emitted twice, since GL_LINES takes vertices in pairs: three points give 0,
    // 1, 1, 2. The coordinate must precede its vertex, which picks up the current one.
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
        for (size_t k : {i, i + 1}) {
            if (textured)
                glTexCoord1d(m_coords[k]);
            glVertex3d(m_points[k].x, m_points[k].y, m_points[k].z);
        }
}

// The base class gets no result case, so it lays down only the undisplaced line. That line stays
// when a node or the cable's result is missing.
CGraphicsCable::CGraphicsCable(const CElement& element, const CResultCase* rc, double distortion)
    : CGraphicsMember(element, nullptr, distortion)
{
    const CNode* a = element.node(1);
    const CNode* b = element.node(2);
    const CResult* r = rc ? rc->result(&element) : nullptr;
    if (!a || !b || !r)
        return;
    m_hasResult = true;
    const CResult* ra = rc->result(a);
    const CResult* rb = rc->result(b);
    // A node without a result counts as not displaced.
    const CVector3D ua = ra ? ra->globalDisplacement(0) : CVector3D();
    const CVector3D ub = rb ? rb->globalDisplacement(0) : CVector3D();
    const CPoint3D pa(a->x() + ua.x * distortion, a->y() + ua.y * distortion, a->z() + ua.z * distortion);
    const CPoint3D pb(b->x() + ub.x * distortion, b->y() + ub.y * distortion, b->z() + ub.z * distortion);
    const int n = CResultLayout::kCableStations;
    m_points.clear();
    m_stations.clear();
    // The stations hang on the cable's own curve, moved by its nodes' displacements in
    // proportion.
    const auto* cable = dynamic_cast<const CCable*>(&element);
    for (int i = 0; i < n; ++i) {
        m_stations.push_back(i + 1);
        const double t = double(i) / (n - 1);
        CPoint3D p(pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t, pa.z + (pb.z - pa.z) * t);
        // The end stations skip the curve so that they sit exactly on the displaced nodes.
        if (cable && i > 0 && i + 1 < n) {
            const CCoordinate c = cable->catenaryLocation(t);
            const double chord[3] = {a->x() + (b->x() - a->x()) * t, a->y() + (b->y() - a->y()) * t,
                                     a->z() + (b->z() - a->z()) * t};
            // The curve's offset from the undisplaced chord is added to the displaced chord: curve
            // at 9.5 under a chord at 10, chord moved to 9.8, gives 9.3. An offset that is not
            // finite leaves the point on the chord.
            const double off[3] = {c.x() - chord[0], c.y() - chord[1], c.z() - chord[2]};
            if (std::isfinite(off[0]) && std::isfinite(off[1]) && std::isfinite(off[2]))
                p = CPoint3D(p.x + off[0], p.y + off[1], p.z + off[2]);
        }
        m_points.push_back(p);
    }
}

double CGraphicsCable::value(const CResult& r, int graphType, int station) const
{
    const auto* cable = dynamic_cast<const CCable*>(element());
    // The cast gives null for no element as well as for one that is not a cable, and the value is
    // then 0.
    return cable ? CableResultValue(*cable, r, graphType, station) : 0.0;
}
