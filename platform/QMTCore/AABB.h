#pragma once
// CAABB: an axis-aligned box, from a lowest corner Min to a highest corner Max. A new box is empty
// (Min at +BIG, Max at -BIG) until a point is added; the sizes of an empty box are 2 BIG, so a
// caller that tests a size against 1e20 sees "no box".
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

#include <array>

class ibfstream;
class obfstream;

class CAABB
{
public:
    // Empty.
    CAABB() = default;
    // The box with these two opposite corners (in any order).
    CAABB(const CPoint3D& a, const CPoint3D& b);
    // A box of the three sizes centred on the origin (a negative size counts as its magnitude).
    CAABB(double width, double height, double depth);

    bool isEmpty() const { return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z; }
    // Empties the box.
    void reset();
    // Grows the box to hold p, or another box (an empty one adds nothing).
    void extend(const CPoint3D& p);
    void extend(const CAABB& box);

    const CPoint3D& Min() const { return m_min; }
    const CPoint3D& Max() const { return m_max; }
    CPoint3D Center() const;
    // Half the sizes along X, Y and Z (BIG each for an empty box).
    CVector3D Extents() const { return {Width() / 2, Height() / 2, Depth() / 2}; }
    // Sizes along X, Y and Z (2 BIG each for an empty box).
    double Width() const { return std::fabs(m_max.x - m_min.x); }
    double Height() const { return std::fabs(m_max.y - m_min.y); }
    double Depth() const { return std::fabs(m_max.z - m_min.z); }

    // Moves the box so that its centre is c; an empty box becomes the point c.
    void setCenter(const CPoint3D& c);
    // Gives the box these sizes about its centre (magnitudes); an empty box is centred on the
    // origin.
    void setSize(double width, double height, double depth);

    // p lies in the box or within tolerance of it.
    bool contains(const CPoint3D& p, double tolerance = TOLERANCE) const;
    // The boxes overlap or touch (within tolerance).
    bool intersects(const CAABB& box, double tolerance = TOLERANCE) const;
    // The eight corners: bit 0 of the index picks Max.x, bit 1 Max.y, bit 2 Max.z.
    std::array<CPoint3D, 8> corners() const;

    bool operator==(const CAABB& box) const
    {
        return (isEmpty() && box.isEmpty()) || (m_min == box.m_min && m_max == box.m_max);
    }

protected:
    CPoint3D m_min{BIG, BIG, BIG};
    CPoint3D m_max{-BIG, -BIG, -BIG};
};

// Min and Max (six doubles); a record with Min above Max that is not the empty box fails the stream.
obfstream& operator<<(obfstream& os, const CAABB& box);
ibfstream& operator>>(ibfstream& is, CAABB& box);
