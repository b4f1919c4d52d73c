/*
 * Checks lines and planes: distances, projections, intersections, parallelism, equality and the
 * stream form of a plane. Most tests send a table of cases through several queries, so one set of
 * inputs pins down answers that have to fit together. A missing result comes back as an undefined
 * point, and closeness is judged with a small default tolerance: offsets of 0.5e-6 are placed
 * inside it and offsets such as 0.001 outside it.
 */
#include "QMTCore/Line2D.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = CPoint3D;
using V = CVector3D;

// An expected undefined point is matched through isUndefined() alone, so a case table can ask for
// "no point" without relying on particular coordinates.
void expectPoint(const CPoint3D& actual, const CPoint3D& expected, const std::string& what)
{
    if (expected.isUndefined()) {
        EXPECT_TRUE(actual.isUndefined()) << what;
        return;
    }
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// ---------------------------------------------------------------------------------------------
// Lines in space

TEST(Line3D, PointQueries)
{
    const CLine3D l(P(0, 0, 0), P(10, 0, 0));
    struct Case
    {
        P p;
        // The first distance is to the infinite line, the second to the nearest point between the
        // two ends. For (-3, 4, 0) the line is 4 away, but the nearest end is the origin, giving
        // sqrt(9 + 16) = 5.
        double lineDistance, segmentDistance;
        bool onLine, onSegment;
    };
    const Case cases[] = {
        {{5, 0, 0}, 0, 0, true, true},
        {{0, 0, 0}, 0, 0, true, true},                // an end counts
        {{10 + 0.5e-6, 0, 0}, 0, 0.5e-6, true, true}, // just past the end, within the tolerance
        {{12, 0, 0}, 0, 2, true, false},              // on the line beyond the segment
        {{-3, 4, 0}, 4, 5, false, false},
        {{5, 3, 4}, 5, 5, false, false},
        {{5, 0.5e-6, 0}, 0.5e-6, 0.5e-6, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(l.distance_to(c.p), c.lineDistance, 1e-12) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(l.segment_distance_to(c.p), c.segmentDistance, 1e-12);
        EXPECT_EQ(l.is_on_line(c.p), c.onLine) << c.p.x << "," << c.p.y;
        EXPECT_EQ(l.is_on_segment(c.p), c.onSegment) << c.p.x << "," << c.p.y;
    }
    expectPoint(l.offset(0.4), P(4, 0, 0), "offset");
    // Offsets and parameters are fractions of the length between the two points and are not
    // clamped to 0..1: -0.5 on a line of length 10 gives x = -5. The parameter of (7, 3, 0)
    // ignores the sideways 3 and is 7 / 10.
    expectPoint(l.offset(-0.5), P(-5, 0, 0), "offset before the first point");
    EXPECT_DOUBLE_EQ(l.parameter_of(P(7, 3, 0)), 0.7);
    expectPoint(l.project(P(7, 3, 9)), P(7, 0, 0), "project");
}

TEST(Line3D, DegenerateLineMeasuresFromItsPoint)
{
    // The points are 0.5e-6 apart, within the tolerance, so the line has no usable direction and
    // distances are taken from its point: (1, 4, 5) differs from it by (0, 3, 4), which gives 5.
    const CLine3D dot(P(1, 1, 1), P(1, 1, 1 + 0.5e-6));
    EXPECT_TRUE(dot.is_degenerate());
    EXPECT_NEAR(dot.distance_to(P(1, 4, 5)), 5.0, 1e-6);
    EXPECT_TRUE(dot.is_on_segment(P(1, 1, 1)));
    EXPECT_FALSE(dot.is_on_line(P(1, 1, 3)));
    // Both pairs of points differ along z, so comparing raw differences would report parallel. A
    // degenerate line is parallel to nothing here, whichever side of the call it is on.
    EXPECT_FALSE(dot.is_parallel(CLine3D(P(0, 0, 0), P(0, 0, 1))));
    EXPECT_FALSE(CLine3D(P(0, 0, 0), P(0, 0, 1)).is_parallel(dot));
    EXPECT_TRUE(dot.nearest_point(CLine3D(P(0, 0, 0), P(1, 0, 0))).isUndefined());
    EXPECT_TRUE(dot.intersection(CLine3D(P(0, 0, 0), P(2, 2, 2)), false).isUndefined());
}

TEST(Line3D, ParallelNearestPointAndIntersection)
{
    struct Case
    {
        const char* what;
        CLine3D a, b;
        bool parallel;
        P nearest;    // the point of a nearest to b
        P onLines;    // intersection of the infinite lines
        P onSegments; // intersection restricted to both segments
        // True exactly in the cases where onSegments is a defined point; lines that meet only
        // beyond a segment do not cross.
        bool cross;
    };
    const P U = P::UNDEFINED;
    // Skew lines separate the two queries: the first runs along x at z = 0, the second along y at
    // z = 1, so there is a nearest point, the origin, but no intersection. Parallel lines give no
    // point at all, even when they overlap, because no single point stands out.
    const Case cases[] = {
        {"crossing segments",
         {P(0, 0, 0), P(2, 2, 0)},
         {P(0, 2, 0), P(2, 0, 0)},
         false,
         P(1, 1, 0),
         P(1, 1, 0),
         P(1, 1, 0),
         true},
        {"touching at an end",
         {P(0, 0, 0), P(1, 0, 0)},
         {P(1, 0, 0), P(1, 5, 0)},
         false,
         P(1, 0, 0),
         P(1, 0, 0),
         P(1, 0, 0),
         true},
        {"lines meet beyond a segment",
         {P(0, 0, 0), P(1, 0, 0)},
         {P(3, -1, 0), P(3, 1, 0)},
         false,
         P(3, 0, 0),
         P(3, 0, 0),
         U,
         false},
        {"skew lines", {P(0, 0, 0), P(1, 0, 0)}, {P(0, 0, 1), P(0, 1, 1)}, false, P(0, 0, 0), U, U, false},
        {"parallel lines", {P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(5, 1, 0)}, true, U, U, U, false},
        {"opposite sense is parallel", {P(0, 0, 0), P(1, 1, 1)}, {P(3, 3, 3), P(2, 2, 2)}, true, U, U, U, false},
        {"collinear overlapping", {P(0, 0, 0), P(2, 0, 0)}, {P(1, 0, 0), P(3, 0, 0)}, true, U, U, U, false},
        {"in space",
         {P(0, 0, 0), P(0, 0, 10)},
         {P(-1, -1, 4), P(1, 1, 4)},
         false,
         P(0, 0, 4),
         P(0, 0, 4),
         P(0, 0, 4),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.is_parallel(c.b), c.parallel) << c.what;
        expectPoint(c.a.nearest_point(c.b), c.nearest, std::string(c.what) + ": nearest");
        expectPoint(c.a.intersection(c.b, false), c.onLines, std::string(c.what) + ": lines");
        expectPoint(c.a.intersection(c.b, true), c.onSegments, std::string(c.what) + ": segments");
        // Crossing has to be symmetric, so it is asked both ways round. The nearest point is not,
        // since it lies on the line that is asked.
        EXPECT_EQ(c.a.JL_lines_cross(c.b), c.cross) << c.what;
        EXPECT_EQ(c.b.JL_lines_cross(c.a), c.cross) << c.what;
    }
}

TEST(Line3D, EqualityIgnoresTheOrderOfThePoints)
{
    const CLine3D a(P(0, 0, 0), P(1, 2, 3));
    EXPECT_EQ(a, CLine3D(P(1, 2, 3), P(0, 0, 0)));
    EXPECT_EQ(a, CLine3D(P(0, 0, 0.5e-6), P(1, 2, 3)));
    EXPECT_NE(a, CLine3D(P(0, 0, 0), P(2, 4, 6))); // the same infinite line, another segment
}

TEST(Line2D, DistanceToSegmentOrLine)
{
    struct Case
    {
        // The third value of the line says whether distance stops at the ends. From (7, 4) to the
        // stretch (0, 0)-(4, 0) the nearest point is the end (4, 0), giving 5; without the limit
        // the answer is the height, 4.
        CLine2D line;
        CPoint2D p;
        double distance;
    };
    const Case cases[] = {
        {{{0, 0}, {4, 0}, true}, {2, 3}, 3},   {{{0, 0}, {4, 0}, true}, {7, 4}, 5}, // beyond the end: to the end point
        {{{0, 0}, {4, 0}, false}, {7, 4}, 4},                                       // infinite line
        {{{0, 0}, {4, 0}, true}, {-3, -4}, 5}, {{{1, 1}, {1, 1}, true}, {4, 5}, 5}, // coincident points
        {{{1, 1}, {1, 1}, false}, {4, 5}, 5},  {{{0, 0}, {2, 2}, true}, {1, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.line.distance_to(c.p), c.distance, 1e-12) << c.p.x << "," << c.p.y;
    // Positive is to the left when looking from the first point to the second.
    EXPECT_GT(CLine2D({0, 0}, {1, 0}).side({0, 1}), 0);
    EXPECT_LT(CLine2D({0, 0}, {1, 0}).side({0, -1}), 0);
}

// ---------------------------------------------------------------------------------------------
// Planes

TEST(Plane3D, ThreePointsGiveNormalConstantAndFrame)
{
    struct Case
    {
        const char* what;
        P a, b, c;
        V n;
        // The constant in n.p + D = 0, so its sign is opposite to the plane's offset along n: z =
        // 5 with the normal up gives -5. The slanted plane is x + y + z = 1 divided by sqrt(3).
        double D;
    };
    // The normal follows (b - a) x (c - a). The second case swaps b and c of the first, which
    // turns the normal over.
    const Case cases[] = {
        {"XY plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
        {"turned round", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0},
        {"raised XY plane", {0, 0, 5}, {3, 0, 5}, {0, 2, 5}, {0, 0, 1}, -5},
        {"x = 2", {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {1, 0, 0}, -2},
        {"slanted", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, V(1, 1, 1) / std::sqrt(3.0), -1 / std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        CPlane3D plane(c.a, c.b, c.c);
        ASSERT_TRUE(plane.isValid()) << c.what;
        EXPECT_EQ(plane.n(), c.n) << c.what;
        EXPECT_NEAR(plane.D(), c.D, 1e-12) << c.what;
        for (const P& p : {c.a, c.b, c.c})
            EXPECT_TRUE(plane.is_in_plane(p)) << c.what;
        // The local frame depends on the order of the points: the origin is the first, x runs
        // towards the second, and y completes a right-handed set with x cross y = n.
        EXPECT_EQ(plane.origin(), c.a);
        EXPECT_EQ(plane.xVector(), (c.b - c.a).normalized()) << c.what;
        EXPECT_EQ(plane.xVector().cross(plane.yVector()), plane.n()) << c.what;
        EXPECT_NEAR(plane.yVector().length(), 1.0, 1e-12);
    }
}

TEST(Plane3D, DegeneratePointsAndNormalsGiveNoPlane)
{
    struct Case
    {
        const char* what;
        P a, b, c;
    };
    const Case cases[] = {
        {"coincident", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
        {"two coincide", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {"collinear", {0, 0, 0}, {1, 1, 1}, {3, 3, 3}},
        {"collinear within the tolerance", {0, 0, 0}, {10, 0, 0}, {5, 0.5e-6, 0}},
    };
    for (const Case& c : cases) {
        CPlane3D plane;
        EXPECT_FALSE(plane.usePoints(c.a, c.b, c.c)) << c.what;
        EXPECT_FALSE(plane.isValid()) << c.what;
        EXPECT_FALSE(plane.is_in_plane(c.a)) << c.what;
        // Queries on an invalid plane still return defined answers: a distance of BIG, a mirror
        // that hands the point back, and an undefined intersection.
        EXPECT_EQ(plane.distance_to(c.a), BIG);
        EXPECT_EQ(plane.mirror(P(1, 2, 3)), P(1, 2, 3));
        EXPECT_TRUE(plane.intersection(CLine3D(P(0, 0, -1), P(0, 0, 1))).isUndefined());
        EXPECT_FALSE(plane == plane) << "a plane that is not valid equals nothing";
    }
    CPlane3D noNormal;
    EXPECT_FALSE(noNormal.usePointAndNormal(P(1, 2, 3), V()));
    EXPECT_FALSE(noNormal.isValid());
    EXPECT_TRUE(CPlane3D(P(0, 0, 0), P(1, 0, 0), P(5, 0.01, 0)).isValid()); // off the line: a plane
}

TEST(Plane3D, PointAndNormalTakeTheGlobalXAxisIntoThePlane)
{
    struct Case
    {
        V normal;
        V x;
        V y;
    };
    // Where the normal is perpendicular to global X, local x is global X itself; where the normal
    // runs along X, local x is global Y instead. Local y is n cross x: for (0, 3, 4) the unit
    // normal is (0, 0.6, 0.8), and crossing it with X gives (0, 0.8, -0.6).
    const Case cases[] = {
        {V::Z_AXIS, V::X_AXIS, V::Y_AXIS},        {V::X_AXIS, V::Y_AXIS, V::Z_AXIS},
        {-V::X_AXIS, V::Y_AXIS, -V::Z_AXIS},      {V::Y_AXIS, V::X_AXIS, -V::Z_AXIS},
        {V(0, 3, 4), V::X_AXIS, V(0, 0.8, -0.6)},
    };
    for (const Case& c : cases) {
        CPlane3D plane(P(1, 2, 3), c.normal);
        EXPECT_EQ(plane.n(), c.normal.normalized());
        EXPECT_EQ(plane.xVector(), c.x) << c.normal.x << c.normal.y << c.normal.z;
        EXPECT_EQ(plane.yVector(), c.y) << c.normal.x << c.normal.y << c.normal.z;
        EXPECT_TRUE(plane.is_in_plane(P(1, 2, 3)));
    }
}

TEST(Plane3D, DistancesProjectionsMirrorsAndLocalCoordinates)
{
    // The normal has length 5 on purpose: it has to be brought to unit length, or the distances
    // below would come out five times too large.
    const CPlane3D plane(P(0, 0, 2), V(0, 0, 5)); // z = 2, normal up
    struct Case
    {
        P p;
        double distance;
        P foot, image, local;
    };
    // The distance is signed, positive on the side the normal points to, and is also local z. For
    // (1, 1, 5) it is 3, so the foot is at z = 2 and the image at 2 - 3 = -1.
    const Case cases[] = {
        {{1, 1, 5}, 3, {1, 1, 2}, {1, 1, -1}, {1, 1, 3}},
        {{-4, 2, 0}, -2, {-4, 2, 2}, {-4, 2, 4}, {-4, 2, -2}},
        {{3, 3, 2}, 0, {3, 3, 2}, {3, 3, 2}, {3, 3, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(plane.distance_to(c.p), c.distance, 1e-12);
        expectPoint(plane.project(c.p), c.foot, "foot");
        expectPoint(plane.mirror(c.p), c.image, "mirror");
        expectPoint(plane.global_to_local(c.p), c.local, "local");
        expectPoint(plane.local_to_global(plane.global_to_local(c.p)), c.p, "back");
    }
    EXPECT_TRUE(plane.is_in_plane(P(9, 9, 2 + 0.5e-6)));
    EXPECT_FALSE(plane.is_in_plane(P(9, 9, 2.001)));
    EXPECT_TRUE(plane.is_in_plane(P(9, 9, 2.001), 0.01));
    // A vector is mirrored as a direction, so the plane's height plays no part: z becomes -3,
    // whereas the point (1, 2, 3) would land at z = 1.
    EXPECT_EQ(plane.mirror(V(1, 2, 3)), V(1, 2, -3));

    // A slanted plane's local frame: three points, x along the first side.
    const CPlane3D slanted(P(1, 0, 0), P(1, 2, 0), P(1, 0, 3));
    // The origin is (1, 0, 0), local x is global Y and local y is global Z, so the difference (0,
    // 2, 3) reads as (2, 3, 0).
    expectPoint(slanted.global_to_local(P(1, 2, 3)), P(2, 3, 0), "slanted local");
    expectPoint(slanted.local_to_global(P(2, 3, 0)), P(1, 2, 3), "slanted global");
}

TEST(Plane3D, LineIntersection)
{
    const CPlane3D plane(P(0, 0, 1), V::Z_AXIS);
    struct Case
    {
        CLine3D line;
        bool onSegment;
        P expected;
    };
    // A point is returned only if the line passes through the plane at one place; a line lying in
    // the plane therefore yields none.
    const Case cases[] = {
        {{P(0, 0, 0), P(0, 0, 4)}, true, P(0, 0, 1)},    {{P(0, 0, 0), P(2, 2, 2)}, true, P(1, 1, 1)},
        {{P(0, 0, 2), P(0, 0, 3)}, false, P(0, 0, 1)},   // infinite line behind its first point
        {{P(0, 0, 2), P(0, 0, 3)}, true, P::UNDEFINED},  // segment does not reach
        {{P(0, 0, 0), P(1, 0, 0)}, false, P::UNDEFINED}, // parallel
        {{P(0, 0, 1), P(1, 0, 1)}, false, P::UNDEFINED}, // lies in the plane
        {{P(3, 3, 3), P(3, 3, 3)}, false, P::UNDEFINED}, // degenerate
    };
    for (const Case& c : cases)
        expectPoint(plane.intersection(c.line, c.onSegment), c.expected, "plane intersection");
}

TEST(Plane3D, EqualityIsTheSameSetOfPoints)
{
    // Equality disregards the origin, the local axes and the sense of the normal.
    const CPlane3D a(P(0, 0, 3), V::Z_AXIS);
    EXPECT_EQ(a, CPlane3D(P(5, 7, 3), V(0, 0, 2)));
    EXPECT_EQ(a, CPlane3D(P(1, 1, 3), -V::Z_AXIS)); // opposite normal, same plane
    EXPECT_EQ(a, CPlane3D(P(1, 0, 3), P(0, 1, 3), P(0, 0, 3)));
    // Here D is -3, the same as for a, while the normal is opposite. Comparing D without regard to
    // the normal's sign would wrongly call these equal; the same plane seen from behind has D = 3.
    EXPECT_NE(a, CPlane3D(P(0, 0, -3), -V::Z_AXIS)); // opposite normal, other plane
    EXPECT_NE(a, CPlane3D(P(0, 0, 3.001), V::Z_AXIS));
    EXPECT_NE(a, CPlane3D(P(0, 0, 3), V(0, 0.01, 1)));

    CPlane3D r = a;
    // Reversing negates both n and D, so the set of points stays the same. The local axes have to
    // change too, or x cross y would still give the old normal.
    r.reverse();
    EXPECT_EQ(r.n(), -V::Z_AXIS);
    EXPECT_DOUBLE_EQ(r.D(), 3.0);
    EXPECT_EQ(r, a);
    EXPECT_EQ(r.xVector().cross(r.yVector()), r.n());
}

TEST(Plane3D, StreamRoundTripAndDamagedRecord)
{
    const CPlane3D plane(P(1, 2, 3), P(4, 2, 3), P(1, 2, 7));
    obfstream os;
    os << plane;
    // Nine doubles of eight bytes each.
    EXPECT_EQ(os.data().size(), 9 * 8);
    ibfstream is(os.data());
    CPlane3D read;
    is >> read;
    ASSERT_TRUE(is.good());
    EXPECT_EQ(read, plane);
    EXPECT_EQ(read.xVector(), plane.xVector());
    EXPECT_EQ(read.origin(), plane.origin());

    obfstream bad;
    // The record has its full length, so the failure comes from the values and not from running
    // out of data.
    bad << P(0, 0, 0) << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << 0.0; // zero normal
    ibfstream badIn(bad.data());
    CPlane3D untouched(P(0, 0, 9), V::X_AXIS);
    badIn >> untouched;
    EXPECT_TRUE(badIn.fail());
    // A refused record must leave the target plane as it was.
    EXPECT_EQ(untouched, CPlane3D(P(0, 0, 9), V::X_AXIS));
}

} // namespace
