/*
 * Converts a point between its stored x, y, z and cylindrical or spherical terms, and applies the
 * copy flags that place, move or align it. Only the Cartesian values are stored; the other terms
 * are computed on each call, with angles in radians. The cylindrical functions share across(),
 * which picks the two coordinates off the axis, so reading and setting agree on the direction of
 * theta. The spherical theta is the cylindrical one about Z.
 */
#include "QMTData/Coordinate.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cmath>

const char* const CoordinateSystemName[ecsCount] = {"Cartesian", "Cylindrical about X", "Cylindrical about Y",
                                                    "Cylindrical about Z", "Spherical"};

int systemAxis(int system)
{
    switch (system) {
    case ecsCylindricalX:
        return ecX;
    case ecsCylindricalY:
        return ecY;
    default:
        return ecZ;
    }
}

namespace {
constexpr int kVersion = 1;

// The two coordinates across an axis, in the order that makes theta turn right-handed about it.
void across(int axis, int& u, int& v)
{
    // The cyclic order gives Y, Z about X; Z, X about Y; and X, Y about Z.
    u = (axis + 1) % 3;
    v = (axis + 2) % 3;
}
} // namespace

double CCoordinate::coordinate(int c) const
{
    switch (c) {
    case ecX:
        return m_x;
    case ecY:
        return m_y;
    case ecZ:
        return m_z;
    default:
        return 0;
    }
}

void CCoordinate::coordinate(int c, double v)
{
    switch (c) {
    case ecX:
        m_x = v;
        break;
    case ecY:
        m_y = v;
        break;
    case ecZ:
        m_z = v;
        break;
    default:
        break;
    }
}

double CCoordinate::cylindrical_r(int axis) const
{
    int u, v;
    across(axis, u, v);
    return std::hypot(coordinate(u), coordinate(v));
}

double CCoordinate::cylindrical_theta(int axis) const
{
    int u, v;
    across(axis, u, v);
    const double a = coordinate(u), b = coordinate(v);
    // On the axis the angle is undefined, and atan2 would turn rounding noise into an arbitrary
    // one.
    if (std::fabs(a) < tolerance && std::fabs(b) < tolerance)
        return 0;
    return std::atan2(b, a);
}

void CCoordinate::setCylindrical(int axis, double r, double theta, double pos)
{
    int u, v;
    across(axis, u, v);
    coordinate(u, r * std::cos(theta));
    coordinate(v, r * std::sin(theta));
    coordinate(axis, pos);
}

double CCoordinate::spherical_rho() const
{
    return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z);
}

double CCoordinate::spherical_theta() const
{
    return cylindrical_theta(ecZ);
}

double CCoordinate::spherical_phi() const
{
    const double rho = spherical_rho();
    // At the origin phi is undefined and the division below would fail.
    if (rho < tolerance)
        return 0;
    // Rounding can push the ratio just past 1 or -1, where acos gives NaN.
    return std::acos(std::clamp(m_z / rho, -1.0, 1.0));
}

void CCoordinate::setSpherical(double rho, double theta, double phi)
{
    m_x = rho * std::cos(theta) * std::sin(phi);
    m_y = rho * std::sin(theta) * std::sin(phi);
    m_z = rho * std::cos(phi);
}

double CCoordinate::distanceTo(const CCoordinate& o) const
{
    return std::sqrt((m_x - o.m_x) * (m_x - o.m_x) + (m_y - o.m_y) * (m_y - o.m_y) + (m_z - o.m_z) * (m_z - o.m_z));
}

bool CCoordinate::isOnLine(const CCoordinate& a, const CCoordinate& b) const
{
    const double len = a.distanceTo(b);
    // With both ends at one place there is no segment, so only that place counts.
    if (len < tolerance)
        return isAt(a);
    // The tolerance limits the extra length of the way through this point, not its offset. Beside
    // the middle of a 100 in segment, an offset of 0.05 adds about 0.00005 and still passes.
    return std::fabs(a.distanceTo(*this) + distanceTo(b) - len) < tolerance;
}

void CCoordinate::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CCoordinate*>(&src);
    if (!s)
        return;
    // The steps below run in order, each on the result of the one before, so combined flags add
    // up.
    if (copies(flagLocation))
        set(s->m_x, s->m_y, s->m_z);
    if (isCopyFlagSet(flagMoveBy))
        set(m_x + s->m_x, m_y + s->m_y, m_z + s->m_z);
    if (isCopyFlagSet(flagAlignX))
        m_x = s->m_x;
    if (isCopyFlagSet(flagAlignY))
        m_y = s->m_y;
    if (isCopyFlagSet(flagAlignZ))
        m_z = s->m_z;
    for (int axis = ecX; axis <= ecZ; ++axis) {
        // Axis 0, 1, 2 selects flag 105, 106, 107. The current terms are read before the point is
        // changed: (3, 4, 0) about Z with an r increment of 5 goes from r 5 to 10 and lands at (6,
        // 8, 0).
        if (isCopyFlagSet(flagCylindricalX + axis))
            setCylindrical(axis, cylindrical_r(axis) + s->m_x, cylindrical_theta(axis) + s->m_y,
                           position(axis) + s->m_z);
    }
    if (isCopyFlagSet(flagSpherical))
        setSpherical(spherical_rho() + s->m_x, spherical_theta() + s->m_y, spherical_phi() + s->m_z);
}

bool CCoordinate::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CCoordinate*>(&other);
    // Compares the values exactly, unlike operator==, which accepts points within the tolerance
    // and ignores names.
    return o && CData::isEqual(other) && m_x == o->m_x && m_y == o->m_y && m_z == o->m_z;
}

QString CCoordinate::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 2:
        return QString::number(m_x);
    case 3:
        return QString::number(m_y);
    case 4:
        return QString::number(m_z);
    default:
        return CData::list(field, a, b, c, d);
    }
}

void CCoordinate::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << m_x << m_y << m_z;
}

bool CCoordinate::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    in >> m_x >> m_y >> m_z;
    // NaN or infinity fails the stream, though the members have already been overwritten.
    if (!std::isfinite(m_x) || !std::isfinite(m_y) || !std::isfinite(m_z))
        in.setFailed();
    return in.good();
}
