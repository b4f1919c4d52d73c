/*
 * Keeps a plane as a unit normal and constant together with a right-handed local frame. Both ways
 * of defining a plane end in setFrame or setInvalid, which keep the normal, constant, origin and
 * axes in step. Distance, projection, mirroring and intersection rest on the signed distance, and
 * the local conversions rest on the frame axes being perpendicular unit vectors.
 */
#include "QMTCore/Plane3D.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

bool CPlane3D::usePoints(const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3, double tolerance)
{
    const CVector3D a = p2 - p1, b = p3 - p1;
    CVector3D normal = a.cross(b);
    // Collinear within tolerance: the third point lies within tolerance of the line p1-p2.
    if (a.length() <= tolerance || b.length() <= tolerance || CLine3D(p1, p2).distance_to(p3, tolerance) <= tolerance
        || !normal.normalize(0.0)) {
        setInvalid();
        return false;
    }
    setFrame(p1, normal, a);
    return true;
}

bool CPlane3D::usePointAndNormal(const CPoint3D& point, const CVector3D& normal)
{
    CVector3D unit(normal.x, normal.y, normal.z);
    if (!unit.normalize(0.0)) {
        setInvalid();
        return false;
    }
    // The global X axis projected into the plane, or Y when the normal lies along X.
    CVector3D x = CVector3D::X_AXIS - unit * unit.x;
    // This length is the sine of the angle between the normal and X. Below 1e-3 the projection is
    // too short to give a reliable direction, while Y is then nearly perpendicular to the normal.
    if (x.length() < 1e-3)
        x = CVector3D::Y_AXIS - unit * unit.y;
    setFrame(point, unit, x);
    return true;
}

void CPlane3D::setFrame(const CPoint3D& origin, const CVector3D& unitNormal, const CVector3D& xDirection)
{
    m_valid = true;
    m_n = unitNormal;
    m_origin = origin;
    // For origin (0, 0, 5) and normal +Z this gives D = -5, so (0, 0, 7) is at distance 7 - 5 = 2.
    // m_n must already be set here and for both axes below.
    m_D = -m_n.dot(CVector3D(origin));
    // xDirection made exactly perpendicular to the normal.
    m_x = (xDirection - m_n * m_n.dot(xDirection)).normalized(0.0);
    m_y = m_n.cross(m_x);
}

void CPlane3D::setInvalid()
{
    m_valid = false;
    // A zero normal also makes a written invalid plane recognisable, since operator>> refuses it.
    m_n = CVector3D();
    m_D = 0.0;
    m_origin = CPoint3D();
    m_x = CVector3D::X_AXIS;
    m_y = CVector3D::Y_AXIS;
}

double CPlane3D::distance_to(const CPoint3D& p) const
{
    return m_valid ? m_n.dot(CVector3D(p)) + m_D : BIG;
}

bool CPlane3D::is_in_plane(const CPoint3D& p, double tolerance) const
{
    return m_valid && std::fabs(distance_to(p)) <= tolerance;
}

CPoint3D CPlane3D::project(const CPoint3D& p) const
{
    return m_valid ? p - m_n * distance_to(p) : p;
}

CPoint3D CPlane3D::mirror(const CPoint3D& p) const
{
    return m_valid ? p - m_n * (2.0 * distance_to(p)) : p;
}

CVector3D CPlane3D::mirror(const CVector3D& v) const
{
    if (!m_valid)
        return v;
    // A direction has no position, so m_D plays no part, unlike in the mirror image of a point.
    CVector3D m = v;
    m -= m_n * (2.0 * m_n.dot(v));
    return m;
}

CPoint3D CPlane3D::global_to_local(const CPoint3D& p) const
{
    // The axes are perpendicular unit vectors, so three dot products suffice and local_to_global
    // undoes them by summing the axes.
    const CVector3D d = p - m_origin;
    return {d.dot(m_x), d.dot(m_y), d.dot(m_n)};
}

CPoint3D CPlane3D::local_to_global(const CPoint3D& p) const
{
    return m_origin + m_x * p.x + m_y * p.y + m_n * p.z;
}

CPoint3D CPlane3D::intersection(const CLine3D& line, bool onSegment, double tolerance) const
{
    if (!m_valid || line.is_degenerate(tolerance))
        return CPoint3D::UNDEFINED;
    const CVector3D d = line.vector();
    const double along = m_n.dot(d);
    // Parallel: the line's direction is perpendicular to the normal within tolerance.
    if (std::fabs(along) <= tolerance * d.length())
        return CPoint3D::UNDEFINED;
    // t counts in lengths of d from p1. On the plane z = 0, a line from z = 3 to z = -1 has along
    // = -4 and t = -3 / -4 = 0.75.
    const double t = -distance_to(line.p1) / along;
    // Turns the tolerance from a length into the units of t, so a segment may miss the plane by
    // that length at either end.
    const double slack = tolerance / d.length();
    if (onSegment && (t < -slack || t > 1.0 + slack))
        return CPoint3D::UNDEFINED;
    return line.offset(t);
}

void CPlane3D::reverse()
{
    if (!m_valid)
        return;
    m_n = -m_n;
    m_D = -m_D;
    // xVector stays, so yVector must flip to keep xVector x yVector = n.
    m_y = m_n.cross(m_x);
}

bool CPlane3D::operator==(const CPlane3D& plane) const
{
    if (!m_valid || !plane.m_valid)
        return false;
    // Origins and x vectors are left out: two planes with different frames can still be equal.
    return (m_n == plane.m_n && equal(m_D, plane.m_D)) || (m_n == -plane.m_n && equal(m_D, -plane.m_D));
}

obfstream& operator<<(obfstream& os, const CPlane3D& plane)
{
    const CVector3D& n = plane.n();
    const CVector3D& x = plane.xVector();
    return os << plane.origin() << n.x << n.y << n.z << x.x << x.y << x.z;
}

ibfstream& operator>>(ibfstream& is, CPlane3D& plane)
{
    CPoint3D origin;
    CVector3D normal, x;
    is >> origin >> normal.x >> normal.y >> normal.z >> x.x >> x.y >> x.z;
    if (is.fail())
        return is;
    // Squared lengths catch NaN, infinities and components so large that their squares overflow.
    const bool finite = !origin.isUndefined() && std::isfinite(normal.length2()) && std::isfinite(x.length2());
    CPlane3D read;
    if (!finite || !read.usePointAndNormal(origin, normal) || x.is_zero() || x.is_parallel(normal, 1e-3)) {
        is.setFailed();
        return is;
    }
    // usePointAndNormal chose its own x vector; this puts the stored one back, made perpendicular
    // to the normal. That is why an x nearly parallel to the normal was refused above.
    read.setFrame(origin, read.n(), x);
    plane = read;
    return is;
}
