/*
 * Computes lengths, angles, unit vectors and axis directions of vectors in space, and streams
 * vectors. The parallel and perpendicular tests scale their tolerance by the product of the two
 * lengths, so they need no division. direction and directionText work from a normalized copy,
 * which is the zero vector when the length is within TOLERANCE.
 */
#include "QMTCore/Vector3D.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

double CVector3D::length() const
{
    return std::sqrt(length2());
}

double CVector3D::angle_to(const CVector3D& v) const
{
    const double lengths = length() * v.length();
    if (lengths == 0.0)
        return 0.0;
    // atan2 of |a x b| and a . b is accurate for small and nearly straight angles alike.
    return std::atan2(cross(v).length(), dot(v));
}

bool CVector3D::normalize(double tolerance)
{
    const double l = length();
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(l > tolerance))
        return false;
    x /= l;
    y /= l;
    z /= l;
    return true;
}

CVector3D CVector3D::normalized(double tolerance) const
{
    CVector3D v(x, y, z);
    return v.normalize(tolerance) ? v : CVector3D();
}

bool CVector3D::is_parallel(const CVector3D& v, double tolerance) const
{
    const double lengths = length() * v.length();
    if (!(lengths > 0.0))
        return false;
    // The cross product's length is the product of the lengths times the sine, so this compares
    // the sine with tolerance.
    return cross(v).length() <= tolerance * lengths;
}

bool CVector3D::is_perpendicular(const CVector3D& v, double tolerance) const
{
    const double lengths = length() * v.length();
    if (!(lengths > 0.0))
        return false;
    return std::fabs(dot(v)) <= tolerance * lengths;
}

CVector3D& CVector3D::scale(double factor)
{
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
}

int CVector3D::direction() const
{
    // Normalizing first makes the zero tests relative to the vector's length: (0, 0, -5) becomes
    // (0, 0, -1) and gives 2 + 3 = 5.
    const CVector3D u = normalized();
    for (int axis = 0; axis < 3; ++axis) {
        const double along = u.coordinate(axis);
        if (zero(u.coordinate((axis + 1) % 3)) && zero(u.coordinate((axis + 2) % 3)) && !zero(along))
            return along > 0.0 ? axis : axis + 3;
    }
    return -1;
}

CVector3D& CVector3D::direction(int code)
{
    if (code < 0 || code > 5)
        return *this;
    // Code 4, for example, gives s = -1 and axis 1, so the vector becomes (0, -1, 0).
    const double s = code < 3 ? 1.0 : -1.0;
    const int axis = code % 3;
    set(axis == 0 ? s : 0.0, axis == 1 ? s : 0.0, axis == 2 ? s : 0.0);
    return *this;
}

QString CVector3D::directionText() const
{
    static const char* const names[] = {"+X", "+Y", "+Z", "-X", "-Y", "-Z"};
    const int code = direction();
    if (code >= 0)
        return QString::fromLatin1(names[code]);
    const CVector3D u = normalized();
    // Rounded to four places, and without "-0".
    auto text = [](double v) { return QString::number(::round(v, 4) + 0.0, 'g', 6); };
    return QStringLiteral("(%1, %2, %3)").arg(text(u.x), text(u.y), text(u.z));
}

obfstream& operator<<(obfstream& os, const CVector3D& v)
{
    return os << v.x << v.y << v.z << v.w;
}

ibfstream& operator>>(ibfstream& is, CVector3D& v)
{
    return is >> v.x >> v.y >> v.z >> v.w;
}
