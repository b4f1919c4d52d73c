/*
 * Builds a turned box from an unturned axis-aligned one plus three angles. Corners, bounds and
 * containment work out the turn from the angles at each call, while the face planes are stored and
 * stay as they were until init_planes runs again. Reading fills a separate box and hands it over
 * only once the record has proved good.
 */
#include "QMTCore/OrientedBox.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

COrientedBox::COrientedBox(const CPoint3D& centre, double width, double height, double depth, const CPoint3D& angles)
    : CAABB(width, height, depth), m_angles(angles)
{
    // The base constructor gets only the sizes, so the centre must be set before init_planes reads
    // it.
    setCenter(centre);
    init_planes();
}

CMatrix44 COrientedBox::rotation() const
{
    CMatrix44 m;
    m.SetEulerAngles(m_angles.x, m_angles.y, m_angles.z);
    return m;
}

CVector3D COrientedBox::axis(int i) const
{
    const CVector3D local = i == 0 ? CVector3D::X_AXIS : i == 1 ? CVector3D::Y_AXIS : CVector3D::Z_AXIS;
    return rotation().RightMultiply(local);
}

void COrientedBox::init_planes()
{
    const CPoint3D c = Center();
    const CVector3D half = Extents();
    const CMatrix44 turn = rotation();
    for (int i = 0; i < 3; ++i) {
        const CVector3D a = turn.RightMultiply(i == 0       ? CVector3D::X_AXIS
                                                   : i == 1 ? CVector3D::Y_AXIS
                                                            : CVector3D::Z_AXIS);
        const CVector3D offset = a * half.coordinate(i);
        // With a half size of 2 about the origin and no turn, the x pair is x = -2 facing +x and x
        // = 2 facing -x; the centre lies at distance 2 from both.
        m_planes[std::size_t(2 * i)] = CPlane3D(c - offset, a);      // the -a face, normal inwards
        m_planes[std::size_t(2 * i + 1)] = CPlane3D(c + offset, -a); // the +a face
    }
}

std::array<CPoint3D, 8> COrientedBox::corners() const
{
    std::array<CPoint3D, 8> c = CAABB::corners();
    const CPoint3D centre = Center();
    const CMatrix44 turn = rotation();
    for (CPoint3D& p : c)
        p = centre + turn.RightMultiply(p - centre);
    return c;
}

CAABB COrientedBox::bounds() const
{
    CAABB box;
    if (isEmpty())
        return box;
    for (const CPoint3D& p : corners())
        box.extend(p);
    return box;
}

bool COrientedBox::contains(const CPoint3D& p, double tolerance) const
{
    if (isEmpty())
        return false;
    // p in the box's own frame: turned back about the centre.
    const CPoint3D centre = Center();
    // The transpose of a rotation is its inverse. The tolerance widens each half size separately,
    // so a point off a corner may be up to sqrt(3) times tolerance away.
    const CVector3D local = rotation().Transpose().RightMultiply(p - centre);
    const CVector3D half = Extents();
    return std::fabs(local.x) <= half.x + tolerance && std::fabs(local.y) <= half.y + tolerance
        && std::fabs(local.z) <= half.z + tolerance;
}

obfstream& operator<<(obfstream& os, const COrientedBox& box)
{
    return os << static_cast<const CAABB&>(box) << box.Orientation();
}

ibfstream& operator>>(ibfstream& is, COrientedBox& box)
{
    CAABB bare;
    CPoint3D angles;
    is >> bare >> angles;
    if (is.fail())
        return is;
    if (angles.isUndefined()) {
        is.setFailed();
        return is;
    }
    COrientedBox read(bare);
    read.setOrientation(angles);
    // setOrientation leaves the planes as the constructor made them, without turn, so they are
    // rebuilt before the copy.
    read.init_planes();
    box = read;
    return is;
}
