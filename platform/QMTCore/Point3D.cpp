/*
 * Holds the point operations that need square roots, trigonometry or streams. Moving and rotating
 * change the point in place and return it, so calls can be chained.
 */
#include "QMTCore/Point3D.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

double CPoint3D::distance_to(const CPoint3D& p) const
{
    return std::sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) + (z - p.z) * (z - p.z));
}

CPoint3D& CPoint3D::move_by(double dx, double dy, double dz)
{
    x += dx;
    y += dy;
    z += dz;
    return *this;
}

CPoint3D& CPoint3D::rotate(double angle, const CVector3D& axis, const CPoint3D& origin)
{
    CVector3D k = axis;
    if (!k.normalize(0.0))
        return *this;
    // Rodrigues: v' = v cos + (k x v) sin + k (k . v)(1 - cos).
    const CVector3D v = *this - origin;
    // A quarter turn of (1, 0, 0) about Z through the origin has c = 0, s = 1 and k x v = (0, 1,
    // 0), which is the result.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const CVector3D turned = v * c + k.cross(v) * s + k * (k.dot(v) * (1.0 - c));
    *this = origin + turned;
    return *this;
}

obfstream& operator<<(obfstream& os, const CPoint3D& p)
{
    return os << p.x << p.y << p.z;
}

ibfstream& operator>>(ibfstream& is, CPoint3D& p)
{
    return is >> p.x >> p.y >> p.z;
}
