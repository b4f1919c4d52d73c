/*
 * Keeps an axis-aligned box as its lowest and highest corner, grows and tests it, and streams it.
 * The empty box is stored inside out, lowest at BIG and highest at -BIG, so the first point added
 * becomes both corners without a special case.
 */
#include "QMTCore/AABB.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>

// Any two opposite corners will do, in either order, as extend sorts each axis.
CAABB::CAABB(const CPoint3D& a, const CPoint3D& b)
{
    extend(a);
    extend(b);
}

CAABB::CAABB(double width, double height, double depth)
{
    setSize(width, height, depth);
}

void CAABB::reset()
{
    m_min = CPoint3D(BIG, BIG, BIG);
    m_max = CPoint3D(-BIG, -BIG, -BIG);
}

void CAABB::extend(const CPoint3D& p)
{
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void CAABB::extend(const CAABB& box)
{
    // The inside-out corners of an empty box, added as points, would stretch this one from -BIG to
    // BIG.
    if (box.isEmpty())
        return;
    extend(box.m_min);
    extend(box.m_max);
}

CPoint3D CAABB::Center() const
{
    return isEmpty() ? CPoint3D() : m_min.midpoint(m_max);
}

void CAABB::setCenter(const CPoint3D& c)
{
    // An empty box has no size to keep, so it becomes a single point.
    if (isEmpty()) {
        m_min = m_max = c;
        return;
    }
    const CVector3D half = Extents();
    m_min = c - half;
    m_max = c + half;
}

// Keeps the centre and ignores signs: a width of -4 reaches 2 to each side.
void CAABB::setSize(double width, double height, double depth)
{
    const CPoint3D c = Center();
    const CVector3D half(std::fabs(width) / 2, std::fabs(height) / 2, std::fabs(depth) / 2);
    m_min = c - half;
    m_max = c + half;
}

bool CAABB::contains(const CPoint3D& p, double tolerance) const
{
    return !isEmpty() && p.x >= m_min.x - tolerance && p.x <= m_max.x + tolerance && p.y >= m_min.y - tolerance
        && p.y <= m_max.y + tolerance && p.z >= m_min.z - tolerance && p.z <= m_max.z + tolerance;
}

// Boxes must overlap on all three axes, and touching counts: 0..1 and 1.5..2 meet at tolerance
// 0.5.
bool CAABB::intersects(const CAABB& box, double tolerance) const
{
    if (isEmpty() || box.isEmpty())
        return false;
    return m_min.x <= box.m_max.x + tolerance && box.m_min.x <= m_max.x + tolerance
        && m_min.y <= box.m_max.y + tolerance && box.m_min.y <= m_max.y + tolerance
        && m_min.z <= box.m_max.z + tolerance && box.m_min.z <= m_max.z + tolerance;
}

std::array<CPoint3D, 8> CAABB::corners() const
{
    std::array<CPoint3D, 8> c;
    // Bits 0, 1 and 2 pick the high side of x, y and z: corner 5 has high x, low y, high z.
    for (int i = 0; i < 8; ++i)
        c[i] = CPoint3D(i & 1 ? m_max.x : m_min.x, i & 2 ? m_max.y : m_min.y, i & 4 ? m_max.z : m_min.z);
    return c;
}

obfstream& operator<<(obfstream& os, const CAABB& box)
{
    return os << box.Min() << box.Max();
}

ibfstream& operator>>(ibfstream& is, CAABB& box)
{
    CPoint3D lo, hi;
    is >> lo >> hi;
    if (is.fail())
        return is;
    CAABB read;
    // An empty box is written with its inside-out corners, so exactly these are accepted; other
    // reversed corners fail the stream. box changes only on success.
    const bool empty = lo == read.Min() && hi == read.Max();
    const bool finite = !lo.isUndefined() && !hi.isUndefined();
    if (!empty && !(finite && lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) {
        is.setFailed();
        return is;
    }
    if (!empty)
        read = CAABB(lo, hi);
    box = read;
    return is;
}
