/*
 * Checks axis-aligned boxes, oriented boxes and the flat convex hull on small shapes whose results
 * can be worked out by hand. An oriented box is also a CAABB: it keeps its center and its sizes
 * along its own axes and adds an orientation, with six face planes that follow a new orientation
 * only once init_planes() has run. The hull works in steps: points are added, chainHull_2D()
 * computes the closed outline and returns its vertex count, and the vertices are then read by
 * index. In the box and hull cases alike, an offset of 0.5e-6 counts as no difference.
 */
#include "QMTCore/AABB.h"
#include "QMTCore/Convex2DHull.h"
#include "QMTCore/OrientedBox.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include "TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using P = CPoint3D;
using V = CVector3D;
constexpr double q = M_PI / 2;

// ---------------------------------------------------------------------------------------------
// Axis-aligned boxes

TEST(AABB, EmptyBoxReportsHugeSizes)
{
    CAABB box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_GE(box.Width(), 1e20);
    EXPECT_GE(box.Height(), 1e20);
    EXPECT_GE(box.Extents().z, 1e20 / 2);
    EXPECT_EQ(box.Center(), P());
    EXPECT_FALSE(box.contains(P()));
    EXPECT_FALSE(box.intersects(CAABB(P(-1, -1, -1), P(1, 1, 1))));
    box.extend(CAABB()); // adding an empty box adds nothing
    EXPECT_TRUE(box.isEmpty());
}

TEST(AABB, GrowsAroundPointsAndBoxes)
{
    CAABB box;
    box.extend(P(1, 2, 3));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.Width(), 0.0); // a single point: a box of no size
    box.extend(P(-1, 5, 3));
    box.extend(CAABB(P(0, 0, 0), P(0.5, 0.5, 10)));
    EXPECT_EQ(box.Min(), P(-1, 0, 0));
    EXPECT_EQ(box.Max(), P(1, 5, 10));
    EXPECT_EQ(box.Center(), P(0, 2.5, 5));
    EXPECT_EQ(box.Extents(), V(1, 2.5, 5));
    EXPECT_DOUBLE_EQ(box.Width(), 2);
    EXPECT_DOUBLE_EQ(box.Height(), 5);
    EXPECT_DOUBLE_EQ(box.Depth(), 10);

    struct Case
    {
        P p;
        bool inside;
    };
    // The third point lies 0.5e-6 outside the face at x = 1 and still counts as inside; 0.01 is
    // too far.
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1, 5, 10}, true}, Case{{1 + 0.5e-6, 5, 10}, true},
                          Case{{1.01, 5, 10}, false}, Case{{0, -0.1, 5}, false}})
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_TRUE(box.intersects(CAABB(P(1, 5, 10), P(3, 6, 11)))); // touching
    EXPECT_FALSE(box.intersects(CAABB(P(1.1, 0, 0), P(3, 6, 11))));
}

TEST(AABB, SizesCentreAndCorners)
{
    // The sign of a size is dropped: -100 gives z from -50 to 50, not an inverted box.
    const CAABB cube(50, 50, -100); // from three sizes, about the origin
    EXPECT_EQ(cube.Min(), P(-25, -25, -50));
    EXPECT_EQ(cube.Max(), P(25, 25, 50));
    CAABB box(P(2, 2, 2), P(0, 0, 0)); // corners in any order
    EXPECT_EQ(box.Min(), P(0, 0, 0));
    box.setCenter(P(10, 0, 0));
    EXPECT_EQ(box.Min(), P(9, -1, -1));
    // Resizing keeps the center at (10, 0, 0), so x runs from 8 to 12, and the z size of 0 puts
    // both z faces at 0.
    box.setSize(4, 2, 0);
    EXPECT_EQ(box.Min(), P(8, -1, 0));
    EXPECT_EQ(box.Max(), P(12, 1, 0));
    const auto c = box.corners();
    EXPECT_EQ(c[0], box.Min());
    EXPECT_EQ(c[7], box.Max());
    // Callers can rely on the order of the corners: index 1 takes the high x with the low y, index
    // 6 the low x with the high y.
    EXPECT_EQ(c[1], P(12, -1, 0));
    EXPECT_EQ(c[6], P(8, 1, 0));
    CAABB fromEmpty;
    // An empty box has no size to keep, so it becomes a box of size 0 at the new center.
    fromEmpty.setCenter(P(1, 1, 1));
    EXPECT_EQ(fromEmpty.Width(), 0.0);
    EXPECT_TRUE(fromEmpty.contains(P(1, 1, 1)));
}

TEST(AABB, StreamRoundTripKeepsEmptyAndRefusesInvertedBoxes)
{
    obfstream os;
    os << CAABB(P(-1, -2, -3), P(4, 5, 6)) << CAABB();
    ibfstream is(os.data());
    CAABB a, b(P(0, 0, 0), P(1, 1, 1));
    is >> a >> b;
    ASSERT_TRUE(is.good());
    EXPECT_EQ(a, CAABB(P(-1, -2, -3), P(4, 5, 6)));
    EXPECT_TRUE(b.isEmpty());

    obfstream bad;
    // Two points written in turn have the layout of a box. Here x would run from 5 down to 1, so
    // reading fails and kept stays as it was.
    bad << P(5, 0, 0) << P(1, 1, 1); // Min above Max
    ibfstream badIn(bad.data());
    CAABB kept(P(0, 0, 0), P(1, 1, 1));
    badIn >> kept;
    EXPECT_TRUE(badIn.fail());
    EXPECT_EQ(kept, CAABB(P(0, 0, 0), P(1, 1, 1)));
}

// ---------------------------------------------------------------------------------------------
// Oriented boxes

TEST(OrientedBox, UnturnedBoxMatchesItsBounds)
{
    const COrientedBox box(CAABB(P(0, 0, 0), P(4, 2, 6)));
    EXPECT_EQ(box.Orientation(), P());
    EXPECT_EQ(box.Center(), P(2, 1, 3));
    EXPECT_EQ(box.bounds(), CAABB(P(0, 0, 0), P(4, 2, 6)));
    for (int i = 0; i < 6; ++i) {
        const CPlane3D& face = box.plane(i);
        // Faces come in pairs, so i / 2 is the axis: the distances are 2, 2, 1, 1, 3 and 3. They
        // are positive because the normals point inwards.
        EXPECT_NEAR(face.distance_to(box.Center()), box.Extents().coordinate(i / 2), 1e-12) << i;
    }
    EXPECT_EQ(box.plane(0).n(), V::X_AXIS); // the -x face, normal inwards
    EXPECT_EQ(box.plane(1).n(), -V::X_AXIS);
    EXPECT_TRUE(box.plane(1).is_in_plane(P(4, 1, 1)));
}

TEST(OrientedBox, TurnedBoxContainsAndCorners)
{
    // A 10 x 2 x 2 box about (5, 0, 0), turned a quarter about Z: it now runs along Y.
    COrientedBox box(P(5, 0, 0), 10, 2, 2, P(0, 0, q));
    EXPECT_EQ(box.Width(), 10); // sizes along its own axes
    EXPECT_EQ(box.axis(0), V::Y_AXIS);
    struct Case
    {
        P p;
        bool inside;
    };
    // The turned box covers x from 4 to 6, y from -5 to 5 and z from -1 to 1. The point (9, 0, 0)
    // would be inside only without the turn.
    const Case cases[] = {
        {{5, 0, 0}, true},  {{5, 4.9, 0}, true},  {{5, -5, 1}, true},   {{5.9, 4, -0.9}, true},
        {{9, 0, 0}, false}, {{5, 5.1, 0}, false}, {{6.1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
        // The face planes agree: inside when on the inner side of all six.
        bool inner = true;
        // A point on a face, like (5, -5, 1), may come out a hair negative through rounding, hence
        // the tolerance.
        for (int i = 0; i < 6; ++i)
            inner = inner && box.plane(i).distance_to(c.p) >= -TOLERANCE;
        EXPECT_EQ(inner, c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    const CAABB bounds = box.bounds();
    EXPECT_EQ(bounds.Min(), P(4, -5, -1));
    EXPECT_EQ(bounds.Max(), P(6, 5, 1));
    for (const P& corner : box.corners())
        EXPECT_TRUE(box.contains(corner));

    // Planes follow the orientation only after init_planes.
    box.setOrientation(P());
    // The planes still belong to the old turn, so a test against them before init_planes() would
    // use the wrong sides.
    EXPECT_EQ(box.plane(0).n(), V::Y_AXIS);
    box.init_planes();
    EXPECT_EQ(box.plane(0).n(), V::X_AXIS);
    EXPECT_TRUE(box.contains(P(9, 0, 0)));
    EXPECT_FALSE(COrientedBox().contains(P()));
}

TEST(OrientedBox, StreamRoundTrip)
{
    const COrientedBox box(P(1, 2, 3), 4, 5, 6, P(0.1, 0.2, 0.3));
    obfstream os;
    os << box;
    ibfstream is(os.data());
    COrientedBox read;
    is >> read;
    ASSERT_TRUE(is.good());
    EXPECT_EQ(static_cast<const CAABB&>(read), static_cast<const CAABB&>(box));
    EXPECT_EQ(read.Orientation(), box.Orientation());
    // read was built without an orientation, so matching planes show that reading brings them up
    // to date too, with no init_planes() call here.
    EXPECT_EQ(read.plane(3).n(), box.plane(3).n());
    ibfstream cut(os.data().left(40));
    COrientedBox untouched(box);
    cut >> untouched;
    EXPECT_TRUE(cut.fail());
    EXPECT_EQ(untouched.Orientation(), box.Orientation());
}

// ---------------------------------------------------------------------------------------------
// Convex hull in a plane

struct HullCase
{
    const char* what;
    std::vector<CPoint2D> points;
    std::vector<CPoint2D> hull; // counterclockwise from the lowest leftmost, first repeated
};

class ConvexHull : public ::testing::TestWithParam<HullCase>
{};

TEST_P(ConvexHull, VerticesCounterclockwiseAndClosed)
{
    const HullCase& c = GetParam();
    CConvex2DHull hull;
    for (const CPoint2D& p : c.points)
        hull.addPoint(p.x, p.y);
    EXPECT_EQ(hull.chainHull_2D(), int(c.hull.size())) << c.what;
    ASSERT_EQ(hull.vertexCount(), int(c.hull.size())) << c.what;
    for (int i = 0; i < hull.vertexCount(); ++i)
        EXPECT_EQ(hull.vertex(i), c.hull[std::size_t(i)]) << c.what << " vertex " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvexHull,
    ::testing::Values(HullCase{"square with inner point and side point",
                               {{1, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {1, 1.5}},
                               {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
                      HullCase{"triangle given clockwise", {{0, 0}, {0, 3}, {4, 0}}, {{0, 0}, {4, 0}, {0, 3}, {0, 0}}},
                      HullCase{"repeated points",
                               {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1 + 0.5e-6}},
                               {{0, 0}, {1, 0}, {0, 1}, {0, 0}}},
                      HullCase{"nearly collinear side point dropped",
                               {{0, 0}, {2, 0}, {1, -0.5e-6}, {1, 1}},
                               {{0, 0}, {2, 0}, {1, 1}, {0, 0}}},
                      HullCase{"collinear points", {{0, 0}, {3, 3}, {1, 1}, {2, 2}}, {{0, 0}, {3, 3}, {0, 0}}},
                      HullCase{"vertical line", {{0, 2}, {0, 0}, {0, 1}}, {{0, 0}, {0, 2}, {0, 0}}},
                      HullCase{"single point", {{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}}, HullCase{"no points", {}, {}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST(ConvexHullReuse, ClearAndRecompute)
{
    CConvex2DHull hull;
    hull.addPoint(CPoint2D(0, 0));
    hull.addPoint(CPoint2D(1, 0));
    hull.addPoint(CPoint2D(0, 1));
    EXPECT_EQ(hull.pointCount(), 3);
    EXPECT_EQ(hull.chainHull_2D(), 4);
    // Points can be added after a hull was computed. The next run takes in all 4 and returns 5,
    // the four corners plus the repeated first.
    hull.addPoint(1, 1);
    EXPECT_EQ(hull.chainHull_2D(), 5);
    hull.clear();
    EXPECT_EQ(hull.pointCount(), 0);
    EXPECT_EQ(hull.vertexCount(), 0);
}

} // namespace
