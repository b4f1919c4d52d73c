#pragma once
// CCoordinate: a named point in space, in Cartesian terms (x, y, z, inches), with its cylindrical
// and spherical views. The base of CNode and the vertex type of area chains.
//
// Cylindrical terms are taken about one global axis (ETCoordinate 0 X, 1 Y, 2 Z): r is the distance
// from the axis, theta the angle in the plane across the axis (about X from +Y towards +Z, about Y
// from +Z towards +X, about Z from +X towards +Y), position the coordinate along the axis.
// Spherical terms: rho the distance from the origin, theta the angle in the X-Y plane from +X
// towards +Y, phi the angle from +Z.
//
// Copy flags: 100 the location (x, y, z); 101 move by the source's x, y, z; 102, 103, 104 set x,
// y or z alone; 105, 106, 107 add a cylindrical increment about X, Y or Z (the source's x, y, z
// are the increments of r, theta and position); 108 add a spherical increment (the source's x, y,
// z are the increments of rho, theta and phi).
#include "QMTData/Data.h"

enum ETCoordinate : int { ecX = 0, ecY = 1, ecZ = 2 };

// The coordinate systems in which locations are shown and typed: Cartesian, cylindrical about
// one of the three global axes, spherical.
enum ETCoordinateSystem : int {
    ecsCartesian = 0,
    ecsCylindricalX = 1,
    ecsCylindricalY = 2,
    ecsCylindricalZ = 3,
    ecsSpherical = 4,
    ecsCount = 5
};
// The names of the coordinate systems, by ETCoordinateSystem.
extern const char* const CoordinateSystemName[ecsCount];
// The axis (ETCoordinate) of a coordinate system: the cylinder's axis of a cylindrical one, Z for
// the Cartesian and spherical systems (whose polar axis is Z); Z for anything else.
int systemAxis(int system);

class CCoordinate : public CData
{
public:
    enum : int {
        flagLocation = 100,
        flagMoveBy = 101,
        flagAlignX = 102,
        flagAlignY = 103,
        flagAlignZ = 104,
        flagCylindricalX = 105,
        flagCylindricalY = 106,
        flagCylindricalZ = 107,
        flagSpherical = 108
    };
    // Two coordinates closer than this (inches) are the same point.
    static constexpr double tolerance = 1e-4;

    CCoordinate() = default;
    CCoordinate(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    void x(double v) { m_x = v; }
    void y(double v) { m_y = v; }
    void z(double v) { m_z = v; }
    // Coordinate c (ETCoordinate 0, 1, 2); 0 for any other c.
    double coordinate(int c) const;
    void coordinate(int c, double v);
    void set(double x, double y, double z)
    {
        m_x = x;
        m_y = y;
        m_z = z;
    }

    double cylindrical_r(int axis) const;
    double cylindrical_theta(int axis) const;
    double position(int axis) const { return coordinate(axis); }
    // Sets the location from cylindrical terms about axis.
    void setCylindrical(int axis, double r, double theta, double position);
    double spherical_rho() const;
    double spherical_theta() const;
    double spherical_phi() const;
    void setSpherical(double rho, double theta, double phi);

    double distanceTo(const CCoordinate& other) const;
    // True when this point lies on the segment from a to b (within the tolerance).
    bool isOnLine(const CCoordinate& a, const CCoordinate& b) const;
    // The same place within the tolerance (names and flags do not matter).
    bool isAt(const CCoordinate& other) const { return distanceTo(other) < tolerance; }
    // Equality of place, within the tolerance.
    bool operator==(const CCoordinate& other) const { return isAt(other); }

    CData* clone() const override { return new CCoordinate(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};
