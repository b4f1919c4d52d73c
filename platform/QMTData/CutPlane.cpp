/*
 * Keeps an oriented box together with its frame, so that testing a point takes one rotation and
 * three comparisons. Both ways of setting the box, the constructor and read, build its planes and
 * then call prepare, which the test relies on.
 */
#include "QMTData/CutPlane.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cmath>

CCutPlane::CCutPlane(const COrientedBox& box) : m_box(box)
{
    m_box.init_planes();
    prepare();
}

void CCutPlane::prepare()
{
    m_empty = m_box.isEmpty();
    m_back = m_box.rotation().Transpose();
    m_centre = m_box.Center();
    m_half = m_box.Extents();
}

bool CCutPlane::contains(const CPoint3D& p, double tolerance) const
{
    if (m_empty)
        return false;
    // p in the box's own frame: turned back about the centre.
    const CVector3D local = m_back.RightMultiply(p - m_centre);
    // With a half thickness of 0 and a tolerance of 0.1, a point 0.05 off the plane still counts.
    return std::fabs(local.x) <= m_half.x + tolerance && std::fabs(local.y) <= m_half.y + tolerance
        && std::fabs(local.z) <= m_half.z + tolerance;
}

bool CCutPlane::operator==(const CCutPlane& other) const
{
    return static_cast<const CAABB&>(m_box) == static_cast<const CAABB&>(other.m_box)
        && m_box.Orientation() == other.m_box.Orientation();
}

void CCutPlane::write(obfstream& out) const
{
    out << m_box;
}

bool CCutPlane::read(ibfstream& in)
{
    // Read into a local box, so a failed stream leaves the present region untouched.
    COrientedBox box;
    in >> box;
    if (!in)
        return false;
    box.init_planes();
    m_box = box;
    prepare();
    return true;
}
