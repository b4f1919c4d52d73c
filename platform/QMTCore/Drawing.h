#pragma once
// CDrawing: the entities of a DXF drawing, read with dxflib.
//
// LoadDXFFile reads an ASCII DXF file whole: its layers (the LAYER table in order, then any layer
// an entity names that the table lacks) and the entities of model and paper space, each with its
// layer and a paper-space flag: points, lines, polylines (2-D and 3-D, their vertices in world
// coordinates), arcs, circles, ellipses, solids and 3D faces. Entities inside block definitions
// and every other kind (text, dimensions, hatches, inserts of blocks) are left out and counted in
// ignored(). Coordinates are as the file gives them (drawing units); entities drawn in an object
// coordinate system (arcs, circles, polylines, solids) come back in world coordinates.
//
// A file that is not a readable ASCII DXF drawing is refused with the reason (errorString): an
// empty file, a binary DXF, a file with binary bytes, a group code that is not a number, a number
// that is not one, a file without sections or one that ends before its EOF marker. A refused file
// leaves the drawing empty.
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDrawing
{
public:
    // Where an entity lies: its layer (index into layers()) and whether it is in paper space.
    struct Placement
    {
        int layer = 0;
        bool paperSpace = false;
    };
    struct Point : Placement
    {
        CPoint3D at;
    };
    struct Line : Placement
    {
        CPoint3D from, to;
    };
    // A polyline: its vertices, and for each the bulge of the segment that starts there (the
    // tangent of a quarter of the arc's angle, counter-clockwise about the normal; 0 for a
    // straight segment).
    struct Polyline : Placement
    {
        std::vector<CPoint3D> vertices;
        std::vector<double> bulges;
        CVector3D normal{0, 0, 1};
        bool closed = false;
        // The points of segment i (from vertex i to the next, or back to the first) strictly between
        // its ends: none for a straight segment, divisions - 1 along an arc.
        std::vector<CPoint3D> arcPoints(size_t i, int divisions) const;
    };
    // An arc or circle: its centre and the two axes of its plane (world coordinates); the points
    // of the curve are centre + radius (cos t axisX + sin t axisY), t from start to end (radians,
    // end > start; a circle runs from 0 to 2 pi).
    struct Arc : Placement
    {
        CPoint3D centre;
        CVector3D axisX, axisY;
        double radius = 0;
        double start = 0, end = 0;
        CPoint3D pointAt(double t) const;
    };
    // An ellipse: centre + cos t major + sin t minor, t from start to end (radians, end > start).
    struct Ellipse : Placement
    {
        CPoint3D centre;
        CVector3D major, minor;
        double start = 0, end = 0;
        CPoint3D pointAt(double t) const;
    };
    // A solid or 3D face: its corners in the order they go round (a solid's third and fourth
    // corners of the file are exchanged to make that so); three corners for a triangle.
    struct Face : Placement
    {
        std::vector<CPoint3D> corners;
    };

    CDrawing();
    ~CDrawing();
    CDrawing(const CDrawing&) = delete;
    CDrawing& operator=(const CDrawing&) = delete;

    // Makes an empty drawing.
    static CDrawing* Create();
    // Reads the file; false, with the reason in errorString(), when it is not a readable drawing.
    bool LoadDXFFile(const QString& path);
    // The same from the contents of a file.
    bool loadDXF(const QByteArray& contents);
    const QString& errorString() const { return m_error; }
    void clear();

    const QStringList& layers() const { return m_layers; }
    const std::vector<Point>& points() const { return m_points; }
    const std::vector<Line>& lines() const { return m_lines; }
    const std::vector<Polyline>& polylines() const { return m_polylines; }
    const std::vector<Arc>& arcs() const { return m_arcs; }
    const std::vector<Arc>& circles() const { return m_circles; }
    const std::vector<Ellipse>& ellipses() const { return m_ellipses; }
    const std::vector<Face>& solids() const { return m_solids; }
    const std::vector<Face>& faces() const { return m_faces; }
    // Entities of kinds that are not read (text, dimensions, inserts, hatches, ...).
    int ignored() const { return m_ignored; }
    // Text entities (TEXT and MTEXT) of model and paper space, among the ignored ones.
    int texts() const { return m_texts; }

    // The index of the layer of that name, added when it is new.
    int layerIndex(const QString& name);

    // The world coordinates of a point given in the object coordinate system of a plane with the
    // normal (DXF's arbitrary axis rule); ocsAxes gives that system's X and Y axes.
    static CPoint3D toWorld(const CPoint3D& ocs, const CVector3D& normal);
    static void ocsAxes(const CVector3D& normal, CVector3D& axisX, CVector3D& axisY);

private:
    friend class CDrawingReader;
    QString m_error;
    QStringList m_layers;
    std::vector<Point> m_points;
    std::vector<Line> m_lines;
    std::vector<Polyline> m_polylines;
    std::vector<Arc> m_arcs;
    std::vector<Arc> m_circles;
    std::vector<Ellipse> m_ellipses;
    std::vector<Face> m_solids;
    std::vector<Face> m_faces;
    int m_ignored = 0;
    int m_texts = 0;
};
