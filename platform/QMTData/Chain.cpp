/*
 * Edits, measures, compares and stores a closed loop of points, where the side from the last point
 * back to the first comes from index wraparound and is not stored. Most of the geometry rests on
 * one vector sum over the sides: its length is twice the enclosed area and its direction is the
 * plane's normal. The centroid, the plane check and the containment test start from that normal.
 * No result is cached, so points may be edited freely between queries.
 */
#include "QMTData/Chain.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kVersion = 1;
constexpr std::int64_t kMinPointBytes = 40; // the smallest written CCoordinate
} // namespace

bool CChain::insertPoint(int i, const CCoordinate& p)
{
    if (i < 1 || i > points() + 1)
        return false;
    m_points.insert(m_points.begin() + (i - 1), p);
    return true;
}

bool CChain::removePoint(int i)
{
    if (i < 1 || i > points())
        return false;
    m_points.erase(m_points.begin() + (i - 1));
    return true;
}

void CChain::translate(double dx, double dy, double dz)
{
    for (CCoordinate& p : m_points)
        p.set(p.x() + dx, p.y() + dy, p.z() + dz);
}

void CChain::scale(double factor)
{
    for (CCoordinate& p : m_points)
        p.set(p.x() * factor, p.y() * factor, p.z() * factor);
}

void CChain::normal(double& nx, double& ny, double& nz) const
{
    nx = ny = nz = 0;
    const int n = points();
    for (int i = 0; i < n; ++i) {
        const CCoordinate& a = m_points[i];
        const CCoordinate& b = m_points[(i + 1) % n];
        // Each side adds a term to all three components. For the square (0,0), (1,0), (1,1), (0,1)
        // at z = 0 only the third side adds to nz, (1 - 0) * (1 + 1) = 2, so the normal points
        // along +Z. Reversing the points flips the sign.
        nx += (a.y() - b.y()) * (a.z() + b.z());
        ny += (a.z() - b.z()) * (a.x() + b.x());
        nz += (a.x() - b.x()) * (a.y() + b.y());
    }
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A chain without area leaves the zero vector here, so callers that need a direction must rule
    // that case out first.
    if (len > 0) {
        nx /= len;
        ny /= len;
        nz /= len;
    }
}

namespace {

// The side lengths of a closed chain of points.
std::vector<double> sideLengths(const std::vector<CCoordinate>& points)
{
    std::vector<double> lengths;
    // One point has no side. Two points give the same length twice, out and back, which changes
    // neither the minimum nor the maximum.
    if (points.size() < 2)
        return lengths;
    for (std::size_t i = 0; i < points.size(); ++i)
        lengths.push_back(points[i].distanceTo(points[(i + 1) % points.size()]));
    return lengths;
}

} // namespace

double CChain::shortestSide() const
{
    const std::vector<double> lengths = sideLengths(m_points);
    // min_element returns end() for an empty list, which must not be dereferenced.
    return lengths.empty() ? 0.0 : *std::min_element(lengths.begin(), lengths.end());
}

double CChain::longestSide() const
{
    const std::vector<double> lengths = sideLengths(m_points);
    return lengths.empty() ? 0.0 : *std::max_element(lengths.begin(), lengths.end());
}

double CChain::area() const
{
    double ax = 0, ay = 0, az = 0;
    const int n = points();
    for (int i = 0; i < n; ++i) {
        const CCoordinate& a = m_points[i];
        const CCoordinate& b = m_points[(i + 1) % n];
        ax += (a.y() - b.y()) * (a.z() + b.z());
        ay += (a.z() - b.z()) * (a.x() + b.x());
        az += (a.x() - b.x()) * (a.y() + b.y());
    }
    // The sum is the same as in normal() but kept at full length, since that length carries the
    // area: 2 for the unit square, halved to 1.
    return std::sqrt(ax * ax + ay * ay + az * az) / 2;
}

CCoordinate CChain::centroid() const
{
    const int n = points();
    if (n == 0)
        return {};
    double sx = 0, sy = 0, sz = 0;
    for (const CCoordinate& p : m_points) {
        sx += p.x();
        sy += p.y();
        sz += p.z();
    }
    const CCoordinate mean(sx / n, sy / n, sz / n);
    // Area-weighted centroid of the fan of triangles from the mean point.
    double nx, ny, nz;
    normal(nx, ny, nz);
    double total = 0, cx = 0, cy = 0, cz = 0;
    for (int i = 0; i < n; ++i) {
        const CCoordinate& a = m_points[i];
        const CCoordinate& b = m_points[(i + 1) % n];
        const double u[3] = {a.x() - mean.x(), a.y() - mean.y(), a.z() - mean.z()};
        const double v[3] = {b.x() - mean.x(), b.y() - mean.y(), b.z() - mean.z()};
        // The signed area of the triangle mean, a, b: positive when it turns with the normal,
        // negative when it turns against it. The negative parts cancel what the fan covers outside
        // a concave outline, so the weights must keep their sign.
        const double w =
            ((u[1] * v[2] - u[2] * v[1]) * nx + (u[2] * v[0] - u[0] * v[2]) * ny + (u[0] * v[1] - u[1] * v[0]) * nz)
            / 2;
        total += w;
        cx += w * (mean.x() + a.x() + b.x()) / 3;
        cy += w * (mean.y() + a.y() + b.y()) / 3;
        cz += w * (mean.z() + a.z() + b.z()) / 3;
    }
    // Points on one line, or fewer than three, give no area to divide by, so their average stands
    // in.
    if (std::fabs(total) < 1e-12)
        return mean;
    return CCoordinate(cx / total, cy / total, cz / total);
}

bool CChain::formsAPlane() const
{
    // The area test must come before the distance test: with a zero normal every distance below
    // would be 0 and points on one line would pass.
    if (points() < 3 || area() < CCoordinate::tolerance * CCoordinate::tolerance)
        return false;
    double nx, ny, nz;
    normal(nx, ny, nz);
    // With a unit normal the dot product is the distance from the plane through the first point,
    // so the tolerance is compared with a length.
    const CCoordinate& o = m_points[0];
    for (const CCoordinate& p : m_points)
        if (std::fabs((p.x() - o.x()) * nx + (p.y() - o.y()) * ny + (p.z() - o.z()) * nz) > CCoordinate::tolerance)
            return false;
    return true;
}

bool CChain::isPointContained(const CCoordinate& p) const
{
    const int n = points();
    if (n < 3)
        return false;
    // The edges are tested first because the crossing count below does not treat points on
    // opposite edges alike.
    for (int i = 0; i < n; ++i)
        if (p.isOnLine(m_points[i], m_points[(i + 1) % n]))
            return true;
    // Project on the coordinate plane across the largest normal component, then count crossings.
    double nx, ny, nz;
    normal(nx, ny, nz);
    // Leaving out the axis with the largest normal component keeps the projected outline from
    // collapsing to a line. A normal of (0, 0, 1) keeps axes 0 and 1, and (1, 0, 0) keeps 1 and 2.
    int u = 0, v = 1;
    if (std::fabs(nx) >= std::fabs(ny) && std::fabs(nx) >= std::fabs(nz))
        u = 1, v = 2;
    else if (std::fabs(ny) >= std::fabs(nz))
        u = 2, v = 0;
    bool inside = false;
    const double pu = p.coordinate(u), pv = p.coordinate(v);
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const double ui = m_points[i].coordinate(u), vi = m_points[i].coordinate(v);
        const double uj = m_points[j].coordinate(u), vj = m_points[j].coordinate(v);
        // The first condition holds only if the side's ends lie on different sides of pv, so vj -
        // vi cannot be 0 in the division, and a corner exactly at pv is not counted twice. For
        // (0.5, 0.5) in the unit square only the side at u = 1 lies beyond the point: one flip, so
        // inside.
        if ((vi > pv) != (vj > pv) && pu < (uj - ui) * (pv - vi) / (vj - vi) + ui)
            inside = !inside;
    }
    return inside;
}

void CChain::copy(const CData& src)
{
    CData::copy(src);
    // A source of another class passes on only its base data; the type and points stay as they
    // are.
    if (auto* s = dynamic_cast<const CChain*>(&src)) {
        m_type = s->m_type;
        m_points = s->m_points;
    }
}

bool CChain::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CChain*>(&other);
    // Points are compared index by index, so the same outline begun at another corner is not equal
    // here; hasSameOutline() covers that case.
    if (!o || !CData::isEqual(other) || m_type != o->m_type || m_points.size() != o->m_points.size())
        return false;
    for (size_t i = 0; i < m_points.size(); ++i)
        if (!m_points[i].isEqual(o->m_points[i]))
            return false;
    return true;
}

bool CChain::hasSameOutline(const CChain& other) const
{
    const int n = points();
    if (n == 0 || n != other.points())
        return false;
    for (int start = 0; start < n; ++start) {
        // Each match for the first point is tried as a start, since a chain may pass through one
        // place more than once.
        if (!(m_points[0] == other.m_points[size_t(start)]))
            continue;
        // Stepping by n - 1 modulo n walks backwards. With n = 4 and start = 1 the other chain is
        // read at 1, 0, 3, 2.
        for (const int step : {1, n - 1}) {
            int i = 1;
            while (i < n && m_points[size_t(i)] == other.m_points[size_t((start + i * step) % n)])
                ++i;
            if (i == n)
                return true;
        }
    }
    return false;
}

QString CChain::checkIntegrity() const
{
    if (!formsAPlane())
        return QStringLiteral("The chain must have at least three points in one plane that enclose an area.");
    return {};
}

void CChain::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    // read() takes the fields in this same order, so a change here needs the same change there.
    out << std::int32_t(m_type) << std::int32_t(m_points.size());
    for (const CCoordinate& p : m_points)
        p.write(out);
}

bool CChain::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t type = 0, count = 0;
    in >> type >> count;
    // The count is checked before the vector is sized from it, so a damaged value fails the stream
    // instead of asking for a huge allocation.
    if (type < ectArea || type > ectCorridor || count < 0 || !in.canHold(count, kMinPointBytes))
        in.setFailed();
    if (!in)
        return false;
    m_type = type;
    m_points.assign(size_t(count), CCoordinate());
    // A point that fails to read ends the loop with the new type and size already set, so the
    // contents mean nothing after a false return.
    for (CCoordinate& p : m_points)
        if (!p.read(in))
            return false;
    return true;
}
