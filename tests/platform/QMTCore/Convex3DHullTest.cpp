/*
 * Builds convex hulls of point sets in space and checks them as closed surfaces instead of against
 * a fixed list of faces. build() makes the calls in the order they need: vertices, a solid to
 * start from in DoubleTriangle(), the hull itself, then the edge order on its faces.
 * expectSoundHull() walks the linked faces and holds them against all input points, while
 * hullVertices() tells which points ended up on the surface.
 */
#include "QMTCore/Convex3DHull.h"
#include "QMTCore/Plane3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

using P = CPoint3D;

// Every hull point lies on or behind every face, each face turns outwards, the faces close up (each
// edge is used once in each direction) and the circular list runs through all faces.
void expectSoundHull(const CConvex3DHull& hull, const std::vector<P>& points)
{
    // A multiset keeps an edge that is entered twice, which a set would hide from the counts
    // below.
    std::multiset<std::pair<int, int>> edges;
    const CConvex3DHull::Face* f = hull.head();
    ASSERT_NE(f, nullptr);
    int walked = 0;
    do {
        const P& a = hull.vertex(f->vertex[0]);
        // The plane follows the order of the vertices, so comparing its normal with the stored one
        // also checks which way round the face runs.
        const CPlane3D plane(a, hull.vertex(f->vertex[1]), hull.vertex(f->vertex[2]));
        ASSERT_TRUE(plane.isValid()) << "degenerate face";
        EXPECT_EQ(plane.n(), f->normal);
        for (const P& p : points)
            EXPECT_LE(plane.distance_to(p), 1e-9) << "point outside a face";
        for (int k = 0; k < 3; ++k)
            edges.insert({f->vertex[k], f->vertex[(k + 1) % 3]});
        EXPECT_EQ(f->next->prev, f);
        f = f->next;
        // Past faceCount() the loop gives up, so a list that doesn't return to head() fails the
        // count check below instead of running on.
        ++walked;
    } while (f != hull.head() && walked <= hull.faceCount());
    EXPECT_EQ(walked, hull.faceCount());
    // Two neighbouring faces run along their shared edge in opposite directions. A hole leaves one
    // direction missing, and a doubled face gives a count of 2.
    for (const auto& [a, b] : edges) {
        EXPECT_EQ(edges.count({a, b}), 1u);
        EXPECT_EQ(edges.count({b, a}), 1u);
    }
}

std::set<int> hullVertices(const CConvex3DHull& hull)
{
    std::set<int> used;
    for (int i = 0; i < hull.faceCount(); ++i)
        for (int v : hull.face(i).vertex)
            used.insert(v);
    return used;
}

CConvex3DHull build(const std::vector<P>& points, bool expectSolid = true)
{
    CConvex3DHull hull;
    hull.CleanUp();
    hull.CreateVertices(points);
    // Without a solid to start from this returns false. The calls after it still run, and must
    // then leave the hull without faces.
    EXPECT_EQ(hull.DoubleTriangle(), expectSolid);
    hull.ConstructHull();
    hull.EdgeOrderOnFaces();
    return hull;
}

TEST(Convex3DHull, CubeWithInnerAndFacePoints)
{
    std::vector<P> points;
    // The bits of i pick x, y and z, so the corners get the indices 0 to 7. The extra points
    // become 8 to 10 and must not turn up among the hull vertices, even where they touch the
    // surface.
    for (int i = 0; i < 8; ++i)
        points.emplace_back(i & 1 ? 10 : 0, i & 2 ? 10 : 0, i & 4 ? 10 : 0);
    points.emplace_back(5, 5, 5);  // inside
    points.emplace_back(5, 5, 10); // in the middle of the top face
    points.emplace_back(0, 5, 0);  // in the middle of an edge
    const CConvex3DHull hull = build(points);
    EXPECT_EQ(hull.faceCount(), 12); // six squares, two triangles each
    EXPECT_EQ(hullVertices(hull), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    expectSoundHull(hull, points);
    // Grouped by plane, the faces make the six sides.
    std::vector<CPlane3D> planes;
    for (int i = 0; i < hull.faceCount(); ++i) {
        const auto& f = hull.face(i);
        const CPlane3D plane(hull.vertex(f.vertex[0]), hull.vertex(f.vertex[1]), hull.vertex(f.vertex[2]));
        if (std::none_of(planes.begin(), planes.end(), [&](const CPlane3D& q) { return q == plane; }))
            planes.push_back(plane);
    }
    EXPECT_EQ(planes.size(), 6u);
}

TEST(Convex3DHull, TetrahedronFromAnArray)
{
    CTArray<P> points;
    points.Add(P(0, 0, 0));
    points.Add(P(1, 0, 0));
    points.Add(P(0, 1, 0));
    points.Add(P(0, 0, 1));
    CConvex3DHull hull;
    hull.CreateVertices(points);
    EXPECT_EQ(hull.vertexCount(), 4);
    ASSERT_TRUE(hull.DoubleTriangle());
    hull.ConstructHull();
    hull.EdgeOrderOnFaces();
    EXPECT_EQ(hull.faceCount(), 4);
    expectSoundHull(hull, {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)});
    std::ostringstream listing;
    hull.Print(listing);
    EXPECT_NE(listing.str().find("faces 4"), std::string::npos);
}

TEST(Convex3DHull, NoSolidFromFlatOrFewPoints)
{
    struct Case
    {
        const char* what;
        std::vector<P> points;
    };
    // Four points are not enough if they share a line or plane. The last point of the flat frame
    // is only 0.5e-6 off the plane, too little to make a solid.
    const Case cases[] = {
        {"none", {}},
        {"three points", {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}},
        {"all the same", {P(1, 1, 1), P(1, 1, 1), P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)}},
        {"on one line", {P(0, 0, 0), P(1, 1, 1), P(2, 2, 2), P(5, 5, 5)}},
        {"flat frame", {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0), P(5, 5, 0.5e-6)}},
    };
    for (const Case& c : cases) {
        const CConvex3DHull hull = build(c.points, false);
        EXPECT_EQ(hull.faceCount(), 0) << c.what;
        EXPECT_EQ(hull.head(), nullptr) << c.what;
    }
}

TEST(Convex3DHull, ManyPointsMakeAClosedConvexSurface)
{
    // The fixed seed gives the same points on each run of the same build, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::vector<P> points;
    for (int i = 0; i < 400; ++i)
        points.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    const CConvex3DHull hull = build(points);
    expectSoundHull(hull, points);
    // A closed triangulated surface: F = 2V - 4.
    EXPECT_EQ(hull.faceCount(), 2 * int(hullVertices(hull).size()) - 4);
}

} // namespace
