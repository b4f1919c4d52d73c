/*
 * Works out in the constructor what an area's plates pass across one side, after which the object
 * is only read. Each plate edge lying on the side gives the forces at its two ends, turned from
 * the plate's axes to the side's normal and direction. These feed two separate results: an
 * integral along the side, and a sum at each node that becomes a mean once the plates are done.
 * The points are sorted by offset last, because the node map used while collecting them holds
 * indices into the unsorted list.
 */
#include "QMTData/AreaSideResults.h"

#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Planar.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec minus(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec scaled(const Vec& a, double f)
{
    return {a[0] * f, a[1] * f, a[2] * f};
}

} // namespace

// A plate belongs either by carrying the area's own id in the results, or by being a planar
// element of the model whose owner is the area.
bool CAreaSideResults::isPlateOfArea(std::uint32_t plateId, const CArea& area)
{
    if (plateId == area.id())
        return true;
    const CPlanar* plate = modelLookup::planar(plateId);
    return plate && plate->areaOwner() == area.id();
}

CAreaSideResults::CAreaSideResults(const CResultCase& resultCase, const CArea& area, const CAreaSide& side)
{
    const CResultLayout* layout = resultCase.layout();
    if (!layout || !resultCase.isValid())
        return;
    const Vec a{side.startPoint().x(), side.startPoint().y(), side.startPoint().z()};
    const Vec b{side.endPoint().x(), side.endPoint().y(), side.endPoint().z()};
    const double length = std::sqrt(dot(minus(b, a), minus(b, a)));
    // A side this short has no usable direction to divide out; the object stays empty and valid()
    // is false.
    if (length <= CCoordinate::tolerance)
        return;
    const Vec t = scaled(minus(b, a), 1.0 / length);
    double axes[3][3];
    area.localAxes(axes);
    const Vec z{axes[2][0], axes[2][1], axes[2][2]};
    const double tolerance = CCoordinate::tolerance;
    const auto position = [&](int node) {
        return Vec{layout->nodePosition(node, 0), layout->nodePosition(node, 1), layout->nodePosition(node, 2)};
    };
    // Where a node lies along the side; false when it is off it.
    const auto along = [&](int node, double& s) {
        const Vec d = minus(position(node), a);
        s = dot(d, t);
        const Vec off = minus(d, scaled(t, s));
        // The part of d across the side is compared squared, which spares a root; the ends get the
        // same tolerance as the distance off the line.
        return s >= -tolerance && s <= length + tolerance && dot(off, off) <= tolerance * tolerance;
    };

    // From a node to its index in m_points, so that two edges meeting at a node add to one point.
    std::map<int, size_t> pointOf;
    const int first = layout->firstOf(CResultLayout::Kind::Plate);
    for (int i = 0; i < layout->plateCount(); ++i) {
        if (!isPlateOfArea(layout->plateId(i), area))
            continue;
        const CResult* r = resultCase.resultAt(first + i);
        const std::array<int, 4>& corners = layout->plateCorners(i);
        // A triangle has a negative fourth corner or repeats its first one there.
        const int count = corners[3] >= 0 && corners[3] != corners[0] ? 4 : 3;
        if (!r)
            continue;
        double P[3][3];
        layout->plateAxes(i, P);
        const Vec px{P[0][0], P[0][1], P[0][2]}, py{P[1][0], P[1][1], P[1][2]}, pz{P[2][0], P[2][1], P[2][2]};
        Vec centre{0, 0, 0};
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
                centre[size_t(c)] += layout->nodePosition(corners[size_t(k)], c) / count;
        for (int k = 0; k < count; ++k) {
            const int na = corners[size_t(k)], nb = corners[size_t((k + 1) % count)];
            double sa = 0.0, sb = 0.0;
            // Both ends must lie on the side: a plate touching it with one corner gives nothing.
            // The last test drops edges without length.
            if (!along(na, sa) || !along(nb, sb) || std::abs(sb - sa) <= tolerance)
                continue;
            // The side's normal out of this plate, and the side's axes in the plate's.
            const Vec w = minus(centre, a);
            // The part of w across the side, reversed, so it points from the plate's centre to the
            // side. With a at the origin, t = (1, 0, 0) and the centre at (1, 2, 0), n is (1, 0,
            // 0) - (1, 2, 0) = (0, -2, 0), then scaled to length 1.
            Vec n = minus(scaled(t, dot(w, t)), w);
            const double len = std::sqrt(dot(n, n));
            if (len <= 0.0)
                continue;
            n = scaled(n, 1.0 / len);
            const double nx = dot(n, px), ny = dot(n, py), tx = dot(t, px), ty = dot(t, py);
            // Plates may face against the area's local z. Out-of-plane shear and moments then
            // change sign, while the in-plane forces do not depend on the facing.
            const double face = dot(pz, z) < 0.0 ? -1.0 : 1.0;
            double v[2][kKinds];
            for (int end = 0; end < 2; ++end) {
                const int location = end == 0 ? k : (k + 1) % count;
                double f[kPlanarForces];
                for (int q = 0; q < kPlanarForces; ++q)
                    f[q] = r->force(ETPlanarForce(q), location, false, false);
                // The plate's force tensor taken on the side's normal: with nx = 0.6, ny = 0.8, Nx
                // = 100, Ny = 50 and no Nxy this is 36 + 32 = 68.
                v[end][askNormal] = f[pfNx] * nx * nx + f[pfNy] * ny * ny + 2.0 * f[pfNxy] * nx * ny;
                v[end][askInPlaneShear] = f[pfNx] * nx * tx + f[pfNy] * ny * ty + f[pfNxy] * (nx * ty + ny * tx);
                // The transverse shear is taken at the plate's centre, where the element gives it
                // best (its corner values swing from plate to plate).
                const double qx = r->force(pfQx, plCentre, false, false), qy = r->force(pfQy, plCentre, false, false);
                v[end][askOutOfPlaneShear] = face * (qx * nx + qy * ny);
                v[end][askMoment] = face * (f[pfMx] * nx * nx + f[pfMy] * ny * ny + 2.0 * f[pfMxy] * nx * ny);
                v[end][askTwist] = face * (f[pfMx] * nx * tx + f[pfMy] * ny * ty + f[pfMxy] * (nx * ty + ny * tx));
            }
            const double piece = std::abs(sb - sa);
            m_length += piece;
            // The trapezoid rule on this edge's own end values, not the nodes' means: 10 and 14
            // over a piece of 0.5 add 6.
            for (int kind = 0; kind < kKinds; ++kind)
                m_resultant[kind] += 0.5 * (v[0][kind] + v[1][kind]) * piece;
            for (int end = 0; end < 2; ++end) {
                const int node = end == 0 ? na : nb;
                auto it = pointOf.find(node);
                if (it == pointOf.end()) {
                    it = pointOf.emplace(node, m_points.size()).first;
                    Point p;
                    p.node = node;
                    p.offset = std::clamp(end == 0 ? sa : sb, 0.0, length);
                    m_points.push_back(p);
                }
                Point& p = m_points[it->second];
                for (int kind = 0; kind < kKinds; ++kind)
                    p.value[kind] += v[end][kind];
                ++p.edges;
            }
        }
    }
    // Until here value holds sums; each point was made by an edge, so edges is at least 1.
    for (Point& p : m_points)
        for (int kind = 0; kind < kKinds; ++kind)
            p.value[kind] /= p.edges;
    std::sort(m_points.begin(), m_points.end(), [](const Point& p, const Point& q) { return p.offset < q.offset; });
}

double CAreaSideResults::extremeUnitForce(int kind, int sign) const
{
    if (kind < 0 || kind >= kKinds || m_points.empty())
        return 0.0;
    // Starts from a real value rather than 0, so that a side wholly in compression gives a
    // negative maximum.
    double e = m_points.front().value[kind];
    for (const Point& p : m_points)
        e = sign > 0 ? std::max(e, p.value[kind]) : std::min(e, p.value[kind]);
    return e;
}

double CAreaSideResults::shownValue(int type, int how, int i) const
{
    const int kind = type - 1;
    if (kind < 0 || kind >= kKinds || m_points.empty())
        return 0.0;
    switch (how) {
    case 1:
        return averageUnitForce(kind);
    case 2:
        return resultant(kind);
    default:
        // Windows count points from 1, unitForce from 0; an index off the side gives 0 instead of
        // reading past the list.
        return i >= 1 && i <= points() ? unitForce(kind, i - 1) : 0.0;
    }
}
