#pragma once
// CConvex3DHull: the convex hull of points in space, as triangles. The points are handed over with
// CreateVertices (vertex numbers are their zero-based positions in the list); DoubleTriangle finds
// a first solid (four points not in one plane) and fails when the points span no solid (all in one
// plane or on one line, or fewer than four distinct points); ConstructHull adds the other points;
// EdgeOrderOnFaces makes every face name its vertices counterclockwise seen from outside and links
// the faces into a circular list from head(). Points that lie inside, or on the hull within
// TOLERANCE, are not hull vertices.
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"
#include "toolkit/core/TArray.h"

#include <iosfwd>
#include <vector>

class CConvex3DHull
{
public:
    struct Face
    {
        int vertex[3] = {0, 0, 0};  // vertex numbers, counterclockwise seen from outside
        CVector3D normal;           // unit, outwards
        const Face* next = nullptr; // the circular face list
        const Face* prev = nullptr;
    };

    // Forgets the points and the hull.
    void CleanUp();
    // Takes the elements lower .. lower + count - 1 of the array as vertices 0, 1, ...
    void CreateVertices(const CTArray<CPoint3D>& points);
    void CreateVertices(const std::vector<CPoint3D>& points);
    // The first solid: four points not in one plane, as four faces. False when there is none.
    bool DoubleTriangle(double tolerance = TOLERANCE);
    // Adds every other point to the hull (after DoubleTriangle succeeded).
    void ConstructHull(double tolerance = TOLERANCE);
    // Orders every face counterclockwise seen from outside and links the circular face list.
    void EdgeOrderOnFaces();
    // A listing of the vertices and faces, for diagnosis.
    void Print(std::ostream& out) const;

    int vertexCount() const { return int(m_points.size()); }
    const CPoint3D& vertex(int number) const { return m_points[std::size_t(number)]; }
    int faceCount() const { return int(m_list.size()); }
    // The first face of the circular list (null before EdgeOrderOnFaces or without a hull).
    const Face* head() const { return m_list.empty() ? nullptr : &m_list.front(); }
    const Face& face(int i) const { return m_list[std::size_t(i)]; }

private:
    struct Work
    {
        int v[3];
        bool alive;
    };
    CVector3D normalOf(const Work& f) const;
    double heightAbove(const Work& f, const CPoint3D& p) const;
    void addFace(int a, int b, int c);

    std::vector<CPoint3D> m_points;
    std::vector<Work> m_work; // faces while the hull is built
    std::vector<bool> m_used; // points already in the hull
    std::vector<Face> m_list; // the finished faces
    CPoint3D m_inside;        // a point inside the first solid
    bool m_solid = false;
};
