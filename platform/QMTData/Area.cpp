/*
 * Keeps an area as a boundary chain with lists of hole and corridor chains, and answers geometry,
 * hit tests, copying and streaming from them. Callers number holes and corridors from 1, while the
 * vectors count from 0. Chains that are set, added or extended go through adopt(), which marks
 * them with their role and the area's id. Plane, span and local-axis questions all start from the
 * boundary's normal. The last side hit by a segment test is one record shared by all areas.
 */
#include "QMTData/Area.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/SharedRecords.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kVersion = 2; // 2: the split-members flag
// The least room per chain, in bytes, that readChains() demands of the stream before it accepts a
// stored count.
constexpr std::int64_t kMinChainBytes = 24;
} // namespace

CArea::CArea()
{
    adopt(m_boundary, ectArea);
}

CArea::CArea(const CChain& chain) : m_boundary(chain)
{
    adopt(m_boundary, ectArea);
}

// Marks a chain with its role and with the id the area has at this moment. That is why
// onIdChanged() runs it again over the boundary, the holes and the corridors. It can be const
// because it changes the chain passed in, not the area.
void CArea::adopt(CChain& chain, int type) const
{
    chain.chainType(type);
    chain.owner(id());
}

void CArea::onIdChanged()
{
    adopt(m_boundary, ectArea);
    for (CChain& h : m_holes)
        adopt(h, ectHole);
    for (CChain& c : m_corridors)
        adopt(c, ectCorridor);
}

void CArea::boundary(const CChain& chain)
{
    m_boundary = chain;
    adopt(m_boundary, ectArea);
}

void CArea::addHole(const CChain& chain)
{
    m_holes.push_back(chain);
    adopt(m_holes.back(), ectHole);
}

bool CArea::removeHole(int i)
{
    if (i < 1 || i > holes())
        return false;
    // Later holes move down by one: once hole 1 is gone, the former hole 2 answers to number 1.
    // Numbers kept from before the removal no longer fit.
    m_holes.erase(m_holes.begin() + (i - 1));
    return true;
}

void CArea::addCorridor(const CChain& chain)
{
    m_corridors.push_back(chain);
    adopt(m_corridors.back(), ectCorridor);
}

bool CArea::removeCorridor(int i)
{
    if (i < 1 || i > corridors())
        return false;
    m_corridors.erase(m_corridors.begin() + (i - 1));
    return true;
}

CAreaSide* CArea::areaSide(int i) const
{
    const int n = vertices();
    if (i < 1 || i > n)
        return nullptr;
    // Side i runs from vertex i to the next one, and the remainder closes the loop: with 4
    // vertices, side 4 runs from vertex 4 to vertex 4 % 4 + 1 = 1.
    return theModel.sideBetween(*vertex(i), *vertex(i % n + 1));
}

bool CArea::containsSide(const CAreaSide& side) const
{
    return side.hasArea(*this);
}

double CArea::area(bool net) const
{
    double a = m_boundary.area();
    // Each hole is taken off in full, so the net value presumes holes that lie inside the boundary
    // and do not overlap. Corridors do not reduce it.
    if (net)
        for (const CChain& h : m_holes)
            a -= h.area();
    return a;
}

double CArea::corridorArea() const
{
    double a = 0;
    for (const CChain& c : m_corridors)
        a += c.area();
    return a;
}

CCoordinate CArea::centroid(bool net) const
{
    const CCoordinate g = m_boundary.centroid();
    if (!net || m_holes.empty())
        return g;
    // Sums first moments, with holes counted as negative area. A 10 by 10 square centred at (5, 5)
    // with a 2 by 2 hole centred at (8, 5) gives x = (500 - 32) / 96 = 4.875, moved away from the
    // hole.
    double a = m_boundary.area();
    double x = g.x() * a, y = g.y() * a, z = g.z() * a;
    for (const CChain& h : m_holes) {
        const double ha = h.area();
        const CCoordinate c = h.centroid();
        a -= ha;
        x -= c.x() * ha;
        y -= c.y() * ha;
        z -= c.z() * ha;
    }
    // Holes that use up the whole boundary leave nothing to divide by, so the gross centroid
    // stands in.
    if (a <= 0)
        return g;
    return CCoordinate(x / a, y / a, z / a);
}

bool CArea::needsMeshing() const
{
    return theAreaManager.needsMeshing(*this);
}

double CArea::meshAreaDifference() const
{
    const double net = area(true);
    // Without plates there is nothing to compare, and a net area of zero or less cannot serve as
    // the divisor below.
    if (autoMeshPlateCount() == 0 || net <= 0.0)
        return 0.0;
    double covered = 0.0;
    for (const auto& plate : m_mesh.plates) {
        // A negative fourth index marks a triangle; the corner loop then wraps after three points
        // and never uses that index.
        const int corners = plate[3] < 0 ? 3 : 4;
        // Half the length of the sum of the corners' cross products: the plate's area.
        double cx = 0.0, cy = 0.0, cz = 0.0;
        for (int k = 0; k < corners; ++k) {
            const CCoordinate& a = m_mesh.points[size_t(plate[size_t(k)])];
            const CCoordinate& b = m_mesh.points[size_t(plate[size_t((k + 1) % corners)])];
            cx += a.y() * b.z() - a.z() * b.y();
            cy += a.z() * b.x() - a.x() * b.z();
            cz += a.x() * b.y() - a.y() * b.x();
        }
        covered += 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    }
    // Percent of the net area, with a sign: plates covering 98 of a net 100 answer -2, plates
    // covering 103 answer 3.
    return 100.0 * (covered - net) / net;
}

bool CArea::isPointInArea(const CCoordinate& p) const
{
    if (!m_boundary.isPointContained(p))
        return false;
    for (const CChain& h : m_holes)
        if (h.isPointContained(p))
            return false;
    return true;
}

CPlane3D CArea::plane() const
{
    double nx = 0, ny = 0, nz = 0;
    m_boundary.normal(nx, ny, nz);
    // With no first vertex there is no point to put the plane through, so a plane built from
    // default values is returned; callers in this class test isValid() before using the plane.
    const CCoordinate* first = vertex(1);
    if (!first)
        return CPlane3D(CPoint3D(), CVector3D());
    return CPlane3D(CPoint3D(first->x(), first->y(), first->z()), CVector3D(nx, ny, nz));
}

bool CArea::isNormalInGlobalDirection() const
{
    const CPlane3D p = plane();
    return p.isValid() && p.n().direction() >= 0;
}

int CArea::globalInPlaneDirectionCount() const
{
    int count = 0;
    while (globalInPlaneDirection(count + 1) >= 0)
        ++count;
    return count;
}

// An axis lies in the plane when the normal has no component along it. For a normal of (0, 0, 1),
// i = 1 gives axis 0, i = 2 gives axis 1 and i = 3 gives -1, which is what ends the loop in
// globalInPlaneDirectionCount().
int CArea::globalInPlaneDirection(int i) const
{
    const CPlane3D p = plane();
    if (!p.isValid() || i < 1)
        return -1;
    for (int axis = 0; axis < 3; ++axis)
        if (zero(p.n().coordinate(axis)) && --i == 0)
            return axis;
    return -1;
}

namespace {

// The distance from p to the segment from a to b.
double segmentDistance(const CCoordinate& p, const CCoordinate& a, const CCoordinate& b)
{
    const double ux = b.x() - a.x(), uy = b.y() - a.y(), uz = b.z() - a.z();
    const double len2 = ux * ux + uy * uy + uz * uz;
    double t = 0;
    // Projects p on the line and clamps to the segment's ends. For p = (5, 3, 0) and a segment
    // from the origin to (4, 0, 0), t = 20 / 16 is cut to 1, so the distance is taken to the end
    // point. A segment of no length keeps t = 0 and measures to a.
    if (len2 > 0)
        t = std::clamp(((p.x() - a.x()) * ux + (p.y() - a.y()) * uy + (p.z() - a.z()) * uz) / len2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * ux), p.y() - (a.y() + t * uy), p.z() - (a.z() + t * uz));
}

// The smallest distance between the segments p0-p1 and q0-q1.
double segmentsDistance(const CCoordinate& p0, const CCoordinate& p1, const CCoordinate& q0, const CCoordinate& q1)
{
    // Points on the segments are p0 + s * d1 and q0 + t * d2, with s and t from 0 to 1; the code
    // looks for the pair with the smallest gap. The cases with a <= 0 or e <= 0 are segments
    // shrunk to a point, split off because a and e are divisors.
    const double d1[3] = {p1.x() - p0.x(), p1.y() - p0.y(), p1.z() - p0.z()};
    const double d2[3] = {q1.x() - q0.x(), q1.y() - q0.y(), q1.z() - q0.z()};
    const double r[3] = {p0.x() - q0.x(), p0.y() - q0.y(), p0.z() - q0.z()};
    const auto dot = [](const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    double s = 0, t = 0;
    if (a <= 0 && e <= 0)
        return p0.distanceTo(q0);
    if (a <= 0) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = dot(d1, r);
        if (e <= 0) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = dot(d1, d2), denom = a * e - b * b;
            // For (0,0,0)-(4,0,0) and (2,-1,3)-(2,1,3), a = 16, e = 4, b = 0, c = -8 and f = 2, so
            // s = 32 / 64 = 0.5, t = 2 / 4 = 0.5 and the distance is 3. Parallel segments have
            // denom = 0; s then starts at 0 and the steps below adjust it.
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // When the best t falls beyond an end of the second segment, t is fixed at that end
            // and s must be worked out again for it, as the s found above belonged to the
            // unclamped t.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    double d = 0;
    for (int k = 0; k < 3; ++k) {
        const double g = r[k] + d1[k] * s - d2[k] * t;
        d += g * g;
    }
    return std::sqrt(d);
}

// Where p lies on a chain's outline within tol: its vertex number (from 1) as a vertex, else the
// number of the edge that starts at that vertex as an edge; false when on neither.
bool onOutline(const CChain& chain, const CCoordinate& p, double tol, int& at, bool& vertex)
{
    // All vertices are tried before the edges. A point at a corner is also within tol of the two
    // edges that meet there, so the other order would report it as an edge.
    const int n = chain.points();
    for (int i = 1; i <= n; ++i)
        if (p.distanceTo(*chain.point(i)) <= tol) {
            at = i;
            vertex = true;
            return true;
        }
    for (int i = 1; i <= n && n > 1; ++i)
        if (segmentDistance(p, *chain.point(i), *chain.point(i % n + 1)) <= tol) {
            at = i;
            vertex = false;
            return true;
        }
    return false;
}

} // namespace

int CArea::advancedHitTest(const CCoordinate& p, int* index, double tolerance) const
{
    // A negative tolerance asks for the general coordinate tolerance; zero is taken as it is.
    const double tol = tolerance < 0 ? CCoordinate::tolerance : tolerance;
    const auto answer = [index](int hit, int at) {
        if (index)
            *index = at;
        return hit;
    };
    const CPlane3D pl = plane();
    // The remaining tests presume a point in the area's plane, so this one comes first. An invalid
    // plane also answers ahOffPlane.
    if (!pl.isValid() || !pl.is_in_plane(CPoint3D(p.x(), p.y(), p.z()), tol))
        return answer(ahOffPlane, 0);
    int at = 0;
    bool vertex = false;
    // The outline goes before the containment test, so that a point within tol of the boundary
    // counts as on it even when it lies slightly outside. Here the index is the number of the
    // vertex or edge.
    if (onOutline(m_boundary, p, tol, at, vertex))
        return answer(vertex ? ahVertex : ahBoundary, at);
    if (!m_boundary.isPointContained(p))
        return answer(ahOutside, 0);
    for (int h = 1; h <= holes(); ++h) {
        const CChain& c = m_holes[std::size_t(h - 1)];
        // From here on the index is the number of the hole or corridor, not of the vertex or edge
        // that was hit. Holes are searched before corridors, so a point in both is reported as in
        // the hole.
        if (onOutline(c, p, tol, at, vertex))
            return answer(vertex ? ahHoleVertex : ahHole, h);
        if (c.isPointContained(p))
            return answer(ahInHole, h);
    }
    for (int k = 1; k <= corridors(); ++k) {
        const CChain& c = m_corridors[std::size_t(k - 1)];
        if (onOutline(c, p, tol, at, vertex) || c.isPointContained(p))
            return answer(ahCorridor, k);
    }
    return answer(ahInside, 0);
}

bool CArea::isPointInArea(const CCoordinate& p, bool& onBoundary, bool& onHole, double tolerance) const
{
    onBoundary = onHole = false;
    switch (advancedHitTest(p, nullptr, tolerance)) {
    case ahVertex:
    case ahBoundary:
        onBoundary = true;
        return true;
    // The rim of a hole still belongs to the area, and onHole tells the caller so; the inside of a
    // hole falls to the default and answers false.
    case ahHoleVertex:
    case ahHole:
        onHole = true;
        return true;
    case ahInside:
    case ahCorridor:
        return true;
    default:
        return false;
    }
}

// Looks only at holes and corridors, holes first. A result of htNone therefore does not tell
// whether the point is inside the boundary; item is then 0.
int CArea::hitTest(const CCoordinate& p, int& item) const
{
    item = 0;
    for (int h = 1; h <= holes(); ++h)
        if (m_holes[std::size_t(h - 1)].isPointContained(p)) {
            item = h;
            return htHole;
        }
    for (int c = 1; c <= corridors(); ++c)
        if (m_corridors[std::size_t(c - 1)].isPointContained(p)) {
            item = c;
            return htCorridor;
        }
    return htNone;
}

// Answers the first side within tolerance of the segment a-b, searching the boundary, then the
// holes, then the corridors. It need not be the nearest side: a later one that is closer is not
// looked at.
int CArea::segmentHitTest(const CCoordinate& a, const CCoordinate& b, double tolerance, Hit* hit) const
{
    const auto test = [&](const CChain& chain, int type, int item) {
        const int n = chain.points();
        for (int i = 1; i <= n && n > 1; ++i)
            if (segmentsDistance(a, b, *chain.point(i), *chain.point(i % n + 1)) <= tolerance) {
                const Hit found{id(), type, item, i};
                // Stored for lastHit() as well as for the caller, who may pass null for hit. A
                // search that finds nothing leaves both as they were.
                setLastHit(found);
                if (hit)
                    *hit = found;
                return true;
            }
        return false;
    };
    if (test(m_boundary, ahBoundary, 0))
        return ahBoundary;
    for (int h = 1; h <= holes(); ++h)
        if (test(m_holes[std::size_t(h - 1)], ahHole, h))
            return ahHole;
    for (int c = 1; c <= corridors(); ++c)
        if (test(m_corridors[std::size_t(c - 1)], ahCorridor, c))
            return ahCorridor;
    // Stands for "no side found" here; the plane itself is not tested.
    return ahOffPlane;
}

void CArea::forceGlobalSpanDirection()
{
    m_globalSpan = true;
    const int count = globalInPlaneDirectionCount();
    int axis = -1;
    // The axis chosen before is kept as long as it lies in the plane; otherwise the first in-plane
    // axis replaces it. In a plane with normal (1, 0, 0), a stored axis 0 gives way to axis 1.
    for (int i = 1; i <= count && axis < 0; ++i)
        if (globalInPlaneDirection(i) == m_globalSpanAxis)
            axis = m_globalSpanAxis;
    if (axis < 0 && count > 0)
        axis = globalInPlaneDirection(1);
    // A plane that contains no global axis keeps its old span vector and axis, although
    // m_globalSpan is already set.
    if (axis < 0)
        return;
    m_globalSpanAxis = axis;
    for (int i = 0; i < 3; ++i)
        m_span[i] = i == axis ? 1.0 : 0.0;
}

void CArea::spanDirection(double& x, double& y, double& z) const
{
    x = m_span[0];
    y = m_span[1];
    z = m_span[2];
}

void CArea::spanDirection(double x, double y, double z)
{
    m_span[0] = x;
    m_span[1] = y;
    m_span[2] = z;
}

void CArea::moveOffset(double x, double y, double z)
{
    m_move[0] = x;
    m_move[1] = y;
    m_move[2] = z;
}

void CArea::translate(double dx, double dy, double dz)
{
    m_boundary.translate(dx, dy, dz);
    for (CChain& h : m_holes)
        h.translate(dx, dy, dz);
    for (CChain& c : m_corridors)
        c.translate(dx, dy, dz);
}

void CArea::scale(double factor)
{
    m_boundary.scale(factor);
    for (CChain& h : m_holes)
        h.scale(factor);
    for (CChain& c : m_corridors)
        c.scale(factor);
}

// The rows of m are the local axes: x along the first side, z the boundary's normal and y = z
// cross x, which makes the set right-handed. The identity is set first and stays when there are
// fewer than two vertices, the first side has no length or the normal is zero.
void CArea::localAxes(double m[3][3]) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1 : 0;
    if (vertices() < 2)
        return;
    const CCoordinate* a = vertex(1);
    const CCoordinate* b = vertex(2);
    double x[3] = {b->x() - a->x(), b->y() - a->y(), b->z() - a->z()};
    const double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    double z[3];
    m_boundary.normal(z[0], z[1], z[2]);
    if (lx <= 0 || (z[0] == 0 && z[1] == 0 && z[2] == 0))
        return;
    for (double& v : x)
        v /= lx;
    const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int i = 0; i < 3; ++i) {
        m[0][i] = x[i];
        m[1][i] = y[i];
        m[2][i] = z[i];
    }
}

// Takes over the groups of fields whose copy flags are on. A source that is not an area gives only
// what CData::copy() takes.
void CArea::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CArea*>(&src);
    if (!s)
        return;
    // Goes through the setter rather than a plain assignment, so that the chain is marked with
    // this area's id; addHole() and addCorridor() below do the same.
    if (copies(flagBoundary))
        boundary(s->m_boundary);
    if (copies(flagHoles)) {
        m_holes.clear();
        for (const CChain& h : s->m_holes)
            addHole(h);
    }
    if (copies(flagCorridors)) {
        m_corridors.clear();
        for (const CChain& c : s->m_corridors)
            addCorridor(c);
    }
    if (copies(flagSpan)) {
        m_oneWay = s->m_oneWay;
        m_globalSpan = s->m_globalSpan;
        m_globalSpanAxis = s->m_globalSpanAxis;
        for (int i = 0; i < 3; ++i)
            m_span[i] = s->m_span[i];
        m_spanFrom = s->m_spanFrom;
        m_spanTo = s->m_spanTo;
    }
    if (copies(flagGeneratePlates)) {
        m_meshPlates = s->m_meshPlates;
        m_autoMesh = s->m_autoMesh;
        m_quads = s->m_quads;
        m_splitMembers = s->m_splitMembers;
        // The generated mesh travels with the settings that belong to it, under the same flag.
        m_mesh = s->m_mesh;
    }
    if (copies(flagMeshThickness))
        m_meshThickness = s->m_meshThickness;
    if (copies(flagMeshMaterial))
        m_meshMaterial = s->m_meshMaterial;
    if (copies(flagLoadBraces))
        m_loadBraces = s->m_loadBraces;
    // The moves come after the chains have been replaced, because they shift whatever geometry
    // this area has by then. The offset is read from the source, which makes a source area usable
    // as a carrier for a move.
    if (isCopyFlagSet(flagMoveGlobal))
        translate(s->m_move[0], s->m_move[1], s->m_move[2]);
    if (isCopyFlagSet(flagMoveLocal)) {
        double m[3][3];
        localAxes(m);
        double d[3];
        // Turns the local offset into global components. If the local x axis is global y, an
        // offset of (5, 0, 0) becomes a shift of (0, 5, 0).
        for (int i = 0; i < 3; ++i)
            d[i] = s->m_move[0] * m[0][i] + s->m_move[1] * m[1][i] + s->m_move[2] * m[2][i];
        translate(d[0], d[1], d[2]);
    }
}

bool CArea::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CArea*>(&other);
    if (!o || !CData::isEqual(other) || !m_boundary.isEqual(o->m_boundary) || m_holes.size() != o->m_holes.size()
        || m_corridors.size() != o->m_corridors.size())
        return false;
    for (size_t i = 0; i < m_holes.size(); ++i)
        if (!m_holes[i].isEqual(o->m_holes[i]))
            return false;
    for (size_t i = 0; i < m_corridors.size(); ++i)
        if (!m_corridors[i].isEqual(o->m_corridors[i]))
            return false;
    // Numbers are compared exactly, without a tolerance. The generated mesh and the move offset
    // are not compared, so areas that differ only there count as equal.
    return m_oneWay == o->m_oneWay && m_globalSpan == o->m_globalSpan && m_globalSpanAxis == o->m_globalSpanAxis
        && m_span[0] == o->m_span[0] && m_span[1] == o->m_span[1] && m_span[2] == o->m_span[2]
        && m_spanFrom == o->m_spanFrom && m_spanTo == o->m_spanTo && m_meshPlates == o->m_meshPlates
        && m_autoMesh == o->m_autoMesh && m_meshThickness == o->m_meshThickness && m_meshMaterial == o->m_meshMaterial
        && m_quads == o->m_quads && m_loadBraces == o->m_loadBraces && m_splitMembers == o->m_splitMembers;
}

// Answers the first problem as a text for the user, or an empty string when none of the tests
// objects.
QString CArea::checkIntegrity() const
{
    if (!m_boundary.formsAPlane())
        return QStringLiteral("The boundary of area %1 does not enclose a plane region.").arg(name());
    for (const CChain& h : m_holes) {
        if (!h.formsAPlane())
            return QStringLiteral("A hole of area %1 does not enclose a plane region.").arg(name());
        for (int i = 1; i <= h.points(); ++i)
            if (!m_boundary.isPointContained(*h.point(i)))
                return QStringLiteral("A hole of area %1 lies outside its boundary.").arg(name());
    }
    // Written as a negation so that a thickness that is not a number is refused too; a plain <= 0
    // would let it pass. Areas that generate no plates may have any thickness.
    if (generatesPlates() && !(m_meshThickness > 0))
        return QStringLiteral("Area %1 needs a positive mesh thickness.").arg(name());
    return {};
}

void CArea::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    m_boundary.write(out);
    // Holes go first, then corridors, each list led by its count, because read() takes them in
    // this order. The generated mesh and the move offset are not written.
    for (const std::vector<CChain>* list : {&m_holes, &m_corridors}) {
        out << std::int32_t(list->size());
        for (const CChain& c : *list)
            c.write(out);
    }
    out << m_oneWay << m_globalSpan << std::int32_t(m_globalSpanAxis) << m_span[0] << m_span[1] << m_span[2]
        << std::int32_t(m_spanFrom) << std::int32_t(m_spanTo) << m_meshPlates << m_autoMesh << m_meshThickness;
    CSharedRecords::write(out, m_meshMaterial);
    out << m_quads << m_loadBraces << m_splitMembers;
}

bool CArea::readChains(ibfstream& in, std::vector<CChain>& chains)
{
    std::int32_t count = 0;
    in >> count;
    // Checked before the list is sized: a damaged count could otherwise ask for a huge allocation,
    // and a negative one would turn into a huge size_t. A count of 0 is valid and gives an empty
    // list.
    if (count < 0 || !in.canHold(count, kMinChainBytes))
        in.setFailed();
    if (!in)
        return false;
    chains.assign(size_t(count), CChain());
    for (CChain& c : chains)
        if (!c.read(in))
            return false;
    return true;
}

// Takes the fields in the order of write(). It fills the area as it goes, so after false the area
// may be partly read.
bool CArea::read(ibfstream& in)
{
    if (!CData::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (version == 0 || !m_boundary.read(in) || !readChains(in, m_holes) || !readChains(in, m_corridors))
        return false;
    std::int32_t axis = 0, from = 0, to = 0;
    in >> m_oneWay >> m_globalSpan >> axis >> m_span[0] >> m_span[1] >> m_span[2] >> from >> to >> m_meshPlates
        >> m_autoMesh >> m_meshThickness;
    // The axis is used as a component index, hence the limit of 0 to 2. The tests on the numbers
    // keep infinities and NaN out of later geometry.
    if (axis < 0 || axis > 2 || !std::isfinite(m_span[0]) || !std::isfinite(m_span[1]) || !std::isfinite(m_span[2])
        || !std::isfinite(m_meshThickness))
        in.setFailed();
    m_globalSpanAxis = in ? axis : 0;
    m_spanFrom = from;
    m_spanTo = to;
    if (!CSharedRecords::read(in, m_meshMaterial))
        return false;
    in >> m_quads >> m_loadBraces;
    // Version 1 data ends before this flag, so reading it there would take bytes that belong to
    // whatever follows; m_splitMembers then keeps the value it had.
    if (version >= 2)
        in >> m_splitMembers;
    return in.good();
}

namespace {
// Shared by all areas, so a hit on one area replaces the hit on another; the stored area id tells
// which one it was.
CArea::Hit gLastAreaHit;
}

const CArea::Hit& CArea::lastHit()
{
    return gLastAreaHit;
}

void CArea::setLastHit(const Hit& hit)
{
    gLastAreaHit = hit;
}

const CChain* CArea::hitChain(int type, int item) const
{
    switch (type) {
    case ahBoundary:
        return &m_boundary;
    case ahHole:
        return hole(item);
    case ahCorridor:
        return corridor(item);
    default:
        return nullptr;
    }
}

// Finds the side whose ends are a and b, in either direction. Unlike segmentHitTest() it asks for
// matching end points and does not touch lastHit(); side is written only when a match is found.
bool CArea::findSide(const CCoordinate& a, const CCoordinate& b, Hit& side) const
{
    const auto search = [&](const CChain& chain, int type, int item) {
        const int n = chain.points();
        for (int i = 1; i <= n && n > 1; ++i) {
            const CCoordinate& p = *chain.point(i);
            const CCoordinate& q = *chain.point(i % n + 1);
            if ((p == a && q == b) || (p == b && q == a)) {
                side = {id(), type, item, i};
                return true;
            }
        }
        return false;
    };
    if (search(m_boundary, ahBoundary, 0))
        return true;
    for (int h = 1; h <= holes(); ++h)
        if (search(m_holes[size_t(h - 1)], ahHole, h))
            return true;
    for (int c = 1; c <= corridors(); ++c)
        if (search(m_corridors[size_t(c - 1)], ahCorridor, c))
            return true;
    return false;
}

bool CArea::insertPointInChain(int type, int item, int index, const CCoordinate& p)
{
    // An item number out of range or another type gives null, which the next test turns into
    // false. The boundary needs no item number.
    CChain* chain = type == ahBoundary                           ? &m_boundary
        : type == ahHole && item >= 1 && item <= holes()         ? &m_holes[size_t(item - 1)]
        : type == ahCorridor && item >= 1 && item <= corridors() ? &m_corridors[size_t(item - 1)]
                                                                 : nullptr;
    if (!chain || !chain->insertPoint(index, p))
        return false;
    // Marks the changed chain again with its role and owner, as is done for a newly added one.
    adopt(*chain, type == ahBoundary ? ectArea : type == ahHole ? ectHole : ectCorridor);
    return true;
}

bool CArea::hasSideResultEntities() const
{
    if (generatesPlates())
        return true;
    // An area that generates no plates can still own planar elements of the model; one element
    // naming this area as its owner is enough.
    for (const CElement* e : theModel.elements(eePlanar, EScope::All))
        if (static_cast<const CPlanar*>(e)->areaOwner() == id())
            return true;
    return false;
}
