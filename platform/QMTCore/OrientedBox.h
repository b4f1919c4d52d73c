#pragma once
// COrientedBox: a box of a centre, three sizes and an orientation. The CAABB part holds the box
// before it is turned (its centre and its sizes along its own axes); the orientation turns it about
// its centre by CMatrix44::SetEulerAngles of the three angles (radians: first about Z, then Y, then
// X). The six face planes are worked out by init_planes (the constructors do it; after changing the
// box through the CAABB setters or setOrientation call it again).
#include "QMTCore/AABB.h"
#include "QMTCore/Matrix44.h"
#include "QMTCore/Plane3D.h"

#include <array>

class ibfstream;
class obfstream;

class COrientedBox : public CAABB
{
public:
    // An empty box without turn.
    COrientedBox() { init_planes(); }
    // The box as it stands, without turn (a model's bounding box).
    COrientedBox(const CAABB& box) : CAABB(box) { init_planes(); }
    // A box of these sizes about centre, turned by the angles.
    COrientedBox(const CPoint3D& centre, double width, double height, double depth, const CPoint3D& angles);

    // The turn angles about X, Y and Z.
    const CPoint3D& Orientation() const { return m_angles; }
    void setOrientation(const CPoint3D& angles) { m_angles = angles; }
    // The turn as a matrix (about the origin).
    CMatrix44 rotation() const;
    // The box's own axes (0 x, 1 y, 2 z) as unit vectors in global coordinates.
    CVector3D axis(int i) const;

    // Works out the six face planes from the centre, sizes and orientation.
    void init_planes();
    // Face plane i (0, 1: the faces across the box's x axis at -x and +x; 2, 3: y; 4, 5: z). Each
    // normal points into the box, so a point is inside when its distance from every face plane is
    // 0 or more (the form OpenGL clip planes take).
    const CPlane3D& plane(int i) const { return m_planes[std::size_t(i < 0 ? 0 : i > 5 ? 5 : i)]; }

    // The turned corners, in the order of CAABB::corners.
    std::array<CPoint3D, 8> corners() const;
    // The axis-aligned box around the turned box.
    CAABB bounds() const;
    // p lies in the turned box or within tolerance of it (an empty box holds nothing).
    bool contains(const CPoint3D& p, double tolerance = TOLERANCE) const;

private:
    CPoint3D m_angles;
    std::array<CPlane3D, 6> m_planes;
};

// The CAABB record, then the three angles; a damaged record fails the stream.
obfstream& operator<<(obfstream& os, const COrientedBox& box);
ibfstream& operator>>(ibfstream& is, COrientedBox& box);
