#pragma once
// CGraphicGrid: a drawing (construction) grid of the graphic views. Grids are project data: the
// grid manager (GridManager.h) keeps them, writes them into the project file and reads them back.
//
// Every grid has a name, a visibility, a dot style, an origin, a turn (three angles, radians, the
// order of CMatrix44::SetEulerAngles) and, in its own frame, a spacing and a number of divisions
// per direction (a CPoint3D of counts). What the three components mean depends on the kind:
//   rectangular  X, Y, Z spacing and divisions; the grid type says which directions it spans
//   polar        X: ring spacing and rings; Y: sectors (divisions); Z: level spacing and levels
//                along the axis (0 levels: a flat grid)
//   spherical    X: shell spacing and shells; Y: meridians (divisions); Z: the angle between
//                parallels and their number, measured from the pole
//   irregular    X, Y, Z: the sizes of the segments, one list per direction (divisions = counts)
// A grid's geometry (lines as pairs of points, its points) is given in model coordinates: the
// frame's points turned by the rotation and moved to the origin.
#include "QMTCore/Point3D.h"

#include <QString>

#include <memory>
#include <vector>

class CLine3D;
class ibfstream;
class obfstream;

// The kinds of grid the grid manager adds. 0 is no grid (the prompt of the add list).
enum ETGraphicGridType : int {
    ggtNone = 0,
    ggtIrregularXY = 1, // irregular, X and Y segments
    ggtRectXY = 2,
    ggtRectYZ = 3,
    ggtRectXZ = 4,
    ggtLineX = 5, // rectangular in one direction only
    ggtLineY = 6,
    ggtLineZ = 7,
    ggtPolarZ = 8, // polar about the Z axis (in the X-Y plane)
    ggtPolarX = 9,
    ggtPolarY = 10,
    ggtIrregular3D = 11, // irregular, X, Y and Z segments
    ggtRect3D = 12,
    ggtSpherical = 13,
    ggtCount = 14
};

// The name of a grid type, short enough for the grid manager's type column; plane grids say
// whether they are a plan or an elevation, and lines whether they are vertical, for the project's
// vertical direction (0 X, 1 Y, 2 Z).
QString getGridTypeName(ETGraphicGridType type, int verticalDirection);
// Whether a type can be drawn in a structure that lies in the X-Y plane.
bool isPlanarGridType(ETGraphicGridType type);

enum ETGridKind : int { gkRectangular = 0, gkPolar = 1, gkSpherical = 2, gkIrregular = 3 };

class CGraphicGrid
{
public:
    virtual ~CGraphicGrid();
    virtual ETGridKind kind() const = 0;
    virtual std::unique_ptr<CGraphicGrid> clone() const = 0;

    ETGraphicGridType type() const { return m_type; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisibility(bool visible) { m_visible = visible; }
    bool isBigDots() const { return m_bigDots; }
    void setBigDots(bool big) { m_bigDots = big; }
    const CPoint3D& spacing() const { return m_spacing; }
    virtual void setSpacing(const CPoint3D& spacing) { m_spacing = spacing; }
    const CPoint3D& origin() const { return m_origin; }
    void setOrigin(const CPoint3D& origin) { m_origin = origin; }
    // The turn angles about X, Y and Z (radians).
    const CPoint3D& rotation() const { return m_rotation; }
    void setRotationUsingAngles(const CPoint3D& angles) { m_rotation = angles; }
    const CPoint3D& divisions() const { return m_divisions; }
    // Counts are whole numbers from 0 to MaxDivisions.
    virtual void setDivisions(const CPoint3D& divisions);

    // The grid's lines, as pairs of points, and its points, in model coordinates.
    virtual void lines(std::vector<CPoint3D>& pairs) const = 0;
    virtual void points(std::vector<CPoint3D>& out) const = 0;
    // The grid point nearest to the ray (an infinite line) and its distance; BIG without points.
    double closestPoint(const CLine3D& ray, CPoint3D& point) const;
    // The size of the box around the grid's points in model X, Y and Z (full widths).
    CPoint3D extents() const;

    // Whether the grid grows with the model (rectangular grids), and growing it: each direction
    // it spans gets whole spacings added (its lines stay where they were) until it covers the box
    // minimum..maximum enlarged by factor about its centre, with at least minDivisions divisions.
    virtual bool isExpandable() const { return false; }
    virtual void expandExtents(const CPoint3D& minimum, const CPoint3D& maximum, double factor, int minDivisions);

    // Lengths (spacing, origin, segment sizes) multiplied by scale.
    virtual void scale(double scale);

    // The grid's own fields, after the kind and type the manager writes.
    virtual void write(obfstream& out) const;
    // False when the fields are damaged or implausible.
    virtual bool read(ibfstream& in);
    virtual bool operator==(const CGraphicGrid& other) const;
    bool operator!=(const CGraphicGrid& other) const { return !(*this == other); }

    // The largest division count a grid takes.
    static constexpr int MaxDivisions = 1000;

protected:
    explicit CGraphicGrid(ETGraphicGridType type) : m_type(type) {}
    CGraphicGrid(const CGraphicGrid&) = default;
    // A point of the grid's frame in model coordinates, and back.
    CPoint3D toModel(const CPoint3D& local) const;
    CPoint3D toLocal(const CPoint3D& model) const;
    // A lattice in the grid's frame from the positions along X, Y and Z (each list holds at least
    // one position): the lines along every direction with more than one position, and the points.
    using Positions = std::vector<double>;
    void latticeLines(const Positions (&at)[3], std::vector<CPoint3D>& pairs) const;
    void latticePoints(const Positions (&at)[3], std::vector<CPoint3D>& out) const;

    ETGraphicGridType m_type;
    QString m_name;
    bool m_visible = true;
    bool m_bigDots = false;
    CPoint3D m_spacing{120.0, 120.0, 120.0};
    CPoint3D m_origin;
    CPoint3D m_rotation;
    CPoint3D m_divisions{10.0, 10.0, 0.0};
};
