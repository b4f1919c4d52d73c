#pragma once
// CPlane3D: a plane in space with a unit normal n and constant D (a point p lies in it when
// n . p + D = 0), and a local frame in it: an origin on the plane and two unit vectors xVector and
// yVector along it (xVector x yVector = n). Local coordinates are (along xVector, along yVector,
// distance along n).
//
// A plane made from coincident or collinear points, or from a zero normal, is not valid: it
// contains no point (is_in_plane is false, distance_to is BIG), and its projections and mirror
// images leave points where they are.
#include "QMTCore/Line3D.h"
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

class ibfstream;
class obfstream;

class CPlane3D
{
public:
    // The global XY plane: normal +Z, origin (0, 0, 0), xVector +X, yVector +Y.
    CPlane3D() = default;
    // The plane through three points (see usePoints).
    CPlane3D(const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3) { usePoints(p1, p2, p3); }
    // The plane through a point with a normal (see usePointAndNormal).
    CPlane3D(const CPoint3D& point, const CVector3D& normal) { usePointAndNormal(point, normal); }

    // The plane through p1, p2 and p3: n = (p2 - p1) x (p3 - p1), normalised; origin p1; xVector
    // along p2 - p1. False (and the plane not valid) when the points are collinear or coincide
    // within tolerance.
    bool usePoints(const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3, double tolerance = TOLERANCE);
    // The plane through point with the normal's direction; origin point; xVector the global X axis
    // projected into the plane (the global Y axis when the normal lies along X). False (and the
    // plane not valid) for a zero normal.
    bool usePointAndNormal(const CPoint3D& point, const CVector3D& normal);

    bool isValid() const { return m_valid; }
    const CVector3D& n() const { return m_n; }
    double D() const { return m_D; }
    const CPoint3D& origin() const { return m_origin; }
    const CVector3D& xVector() const { return m_x; }
    const CVector3D& yVector() const { return m_y; }

    // Signed distance of p from the plane, positive on the side the normal points to.
    double distance_to(const CPoint3D& p) const;
    bool is_in_plane(const CPoint3D& p, double tolerance = TOLERANCE) const;
    // The foot of p on the plane.
    CPoint3D project(const CPoint3D& p) const;
    // The mirror image of p, and of a direction, across the plane.
    CPoint3D mirror(const CPoint3D& p) const;
    CVector3D mirror(const CVector3D& v) const;

    // Global point -> (x along xVector, y along yVector, z along n) from the origin, and back.
    CPoint3D global_to_local(const CPoint3D& p) const;
    CPoint3D local_to_global(const CPoint3D& p) const;

    // Where the line meets the plane (with onSegment only between its points); UNDEFINED when the
    // line is parallel to the plane, degenerate, or meets it outside the segment.
    CPoint3D intersection(const CLine3D& line, bool onSegment = false, double tolerance = TOLERANCE) const;

    // Turns the normal round (n and D change sign, yVector follows); the points stay.
    void reverse();

    // The same set of points: both valid, and equal normals and constants, or opposite normals and
    // opposite constants (within TOLERANCE).
    bool operator==(const CPlane3D& plane) const;
    bool operator!=(const CPlane3D& plane) const { return !(*this == plane); }

private:
    friend ibfstream& operator>>(ibfstream& is, CPlane3D& plane);
    void setFrame(const CPoint3D& origin, const CVector3D& unitNormal, const CVector3D& xDirection);
    void setInvalid();

    CVector3D m_n = CVector3D::Z_AXIS;
    double m_D = 0.0;
    CPoint3D m_origin;
    CVector3D m_x = CVector3D::X_AXIS;
    CVector3D m_y = CVector3D::Y_AXIS;
    bool m_valid = true;
};

// The origin, the normal and the x vector (nine doubles); a record that is not a plane fails the
// stream.
obfstream& operator<<(obfstream& os, const CPlane3D& plane);
ibfstream& operator>>(ibfstream& is, CPlane3D& plane);
