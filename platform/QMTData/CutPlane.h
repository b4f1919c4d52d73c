#pragma once
// CCutPlane: the region of space a cut view shows, made from an oriented box. A point belongs to it
// when it lies in the box or within a tolerance of it, so a box of no thickness (the plane of one
// level of the model) holds the points of that level.
#include "QMTCore/OrientedBox.h"

class ibfstream;
class obfstream;

class CCutPlane
{
public:
    CCutPlane() = default;
    explicit CCutPlane(const COrientedBox& box);

    const COrientedBox& box() const { return m_box; }
    // p lies in the box or within tolerance of its faces.
    bool contains(const CPoint3D& p, double tolerance) const;

    bool operator==(const CCutPlane& other) const;

    // The box's record; a damaged record fails the stream.
    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    void prepare();

    COrientedBox m_box;
    // The box's frame, worked out once: many objects are tested against one cut view.
    CMatrix44 m_back;
    CPoint3D m_centre;
    CVector3D m_half;
    bool m_empty = true;
};
