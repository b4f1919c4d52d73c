/*
 * Checks tolerant comparison and rounding of numbers, then points and vectors: distances,
 * rotation, products, normalizing, axis codes and streaming. Cases just inside and just outside
 * the tolerance fix where equality ends, and NaN cases fix the answer when no comparison can hold.
 * A vector carries a fourth value, w, which equality leaves out, so the tests read w separately to
 * see that an operation has kept it.
 */
#include "QMTCore/CoreMath.h"
#include "QMTCore/Point2D.h"
#include "QMTCore/Point3D.h"
#include "QMTCore/Vector3D.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "toolkit/core/TArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The bound of 1e-9 is far tighter than the points' own equality, which accepts differences of
// 0.5e-6 and could hide a small rotation error.
void expectNear(const CPoint3D& actual, const CPoint3D& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// ---------------------------------------------------------------------------------------------
// Tolerant comparisons and rounding

TEST(CoreMath, ComparisonsAreAbsolute)
{
    struct Case
    {
        double a, b, tolerance;
        // The first result uses the tolerance of the case, the second the default one; 1 and 1 +
        // 2e-6 agree only under the first.
        bool equalWith, equalDefault;
    };
    // 1200 and 1201.5 differ by 1.5, more than the given 1.0, so they are unequal although the gap
    // is tiny beside the values. Equal zeros with tolerance 0 show that the limit itself is
    // included.
    const Case cases[] = {
        {1.0, 1.0 + 0.5e-6, 1e-3, true, true}, {1.0, 1.0 + 2e-6, 1e-3, true, false},
        {1200.0, 1200.9, 1.0, true, false}, // a given tolerance is absolute, not relative
        {1200.0, 1201.5, 1.0, false, false},   {-3.0, 3.0, 0.1, false, false},
        {NaN, NaN, 1.0, false, false},         {0.0, -0.0, 0.0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equal(c.a, c.b, c.tolerance), c.equalWith) << c.a << " " << c.b;
        EXPECT_EQ(equal(c.a, c.b), c.equalDefault) << c.a << " " << c.b;
    }
    EXPECT_TRUE(zero(TOLERANCE));
    EXPECT_FALSE(zero(2 * TOLERANCE));
    EXPECT_TRUE(zero(-0.0009, 0.001));
    EXPECT_FALSE(zero(NaN));
    EXPECT_EQ(sign(-2.5), -1.0);
    EXPECT_EQ(sign(0.0), 0.0);
    // The sign has no tolerance, so even 1e-300 counts as positive. NaN is neither above nor below
    // zero and gives 0.
    EXPECT_EQ(sign(1e-300), 1.0);
    EXPECT_EQ(sign(NaN), 0.0);
    EXPECT_NEAR(90.0 * DEG2RAD * RAD2DEG, 90.0, 1e-12);
    EXPECT_GE(2 * BIG, 1e20); // an empty box's size
}

TEST(CoreMath, RoundToDecimalPlaces)
{
    struct Case
    {
        double value;
        int digits;
        double expected;
    };
    // Halves go away from zero, so -2.5 becomes -3. Negative digits round to the left of the
    // decimal point: 1234.5 with -2 gives 1200. Doubles as large as 1e17 hold no decimals and have
    // to come back unchanged.
    const Case cases[] = {
        {3.14159, 4, 3.1416}, {-3.14159, 2, -3.14}, {2.5, 0, 3.0},     {-2.5, 0, -3.0},
        {1234.5, -2, 1200.0}, {0.000049, 4, 0.0},   {1e300, 4, 1e300}, {1e17, 2, 1e17},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(round(c.value, c.digits), c.expected) << c.value << " " << c.digits;
    EXPECT_TRUE(std::isnan(round(NaN, 2)));
    EXPECT_DOUBLE_EQ(std::round(2.4), 2.0); // the one-argument round is still the C one
}

TEST(CoreMath, NiceNumbers)
{
    struct Case
    {
        double value;
        bool roundIt;
        double expected;
    };
    // Results are 1, 2, 5 or 10 times a power of ten, with the sign kept. Rounding switches from 2
    // to 5 between 2.9 and 3.1, so 0.0033 gives 0.005; without rounding the value goes up, 5.1 to
    // 10. Values that are already nice must stay put, even 1e-5, which a double cannot hold
    // exactly.
    const Case cases[] = {
        {1.2, true, 1.0},      {1.6, true, 2.0},       {2.9, true, 2.0},     {3.1, true, 5.0},      {7.5, true, 10.0},
        {0.0033, true, 0.005}, {1000.0, true, 1000.0}, {-42.0, true, -50.0}, {0.0, true, 0.0},      {1.2, false, 2.0},
        {2.0, false, 2.0},     {5.1, false, 10.0},     {1e-5, false, 1e-5},  {0.001, false, 0.001},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(nice(c.value, c.roundIt), c.expected, std::fabs(c.expected) * 1e-12) << c.value;
}

// ---------------------------------------------------------------------------------------------
// Points

TEST(Point3D, DistancesAndComparisons)
{
    const CPoint3D a(1, 2, 3), b(4, 6, 3);
    EXPECT_DOUBLE_EQ(a.distance_to(b), 5.0);
    EXPECT_EQ(a.midpoint(b), CPoint3D(2.5, 4, 3));
    EXPECT_EQ(a, CPoint3D(1 + 0.5e-6, 2, 3 - 0.5e-6));
    EXPECT_NE(a, CPoint3D(1, 2, 3 + 2e-6));
    EXPECT_TRUE(a.equals(CPoint3D(1.05, 2, 3), 0.1));
    EXPECT_TRUE(CPoint3D::UNDEFINED.isUndefined());
    EXPECT_TRUE(CPoint3D(0, NaN, 0).isUndefined());
    EXPECT_FALSE(CPoint3D::ORIGIN.isUndefined());
    // This comparison would fail for NaN, so the distance to the undefined point has to be a very
    // large number.
    EXPECT_GT(a.distance_to(CPoint3D::UNDEFINED), 1e12);

    CPoint3D p = a;
    p.move_by(CVector3D(1, 1, 1)).move_by(-1, 0, 2);
    EXPECT_EQ(p, CPoint3D(1, 3, 6));
    EXPECT_EQ(b - a, CVector3D(3, 4, 0));
    EXPECT_EQ(a + (b - a), b);
    p.setCoordinate(1, 9);
    EXPECT_EQ(p.coordinate(1), 9);
}

TEST(Point3D, RotateAboutAnAxisThroughAPoint)
{
    struct Case
    {
        const char* what;
        CPoint3D p;
        double angle;
        CVector3D axis;
        CPoint3D origin;
        CPoint3D expected;
    };
    const double q = M_PI / 2;
    // Positive angles follow the right-hand rule. In the shifted case the point lies (1, 0) from
    // the axis at (1, 1); half a turn makes that (-1, 0), giving x = 0, y = 1 with z untouched.
    const Case cases[] = {
        {"x onto y about z", {1, 0, 0}, q, CVector3D::Z_AXIS, CPoint3D::ORIGIN, {0, 1, 0}},
        {"y onto z about x", {0, 1, 0}, q, CVector3D::X_AXIS, CPoint3D::ORIGIN, {0, 0, 1}},
        {"z onto x about y", {0, 0, 1}, q, CVector3D::Y_AXIS, CPoint3D::ORIGIN, {1, 0, 0}},
        {"negative angle", {1, 0, 0}, -q, CVector3D::Z_AXIS, CPoint3D::ORIGIN, {0, -1, 0}},
        {"axis need not be unit", {1, 0, 0}, q, CVector3D(0, 0, 7), CPoint3D::ORIGIN, {0, 1, 0}},
        {"about a shifted axis", {2, 1, 5}, M_PI, CVector3D::Z_AXIS, {1, 1, 0}, {0, 1, 5}},
        {"a third turn about the diagonal", {1, 0, 0}, 2 * M_PI / 3, CVector3D(1, 1, 1), CPoint3D::ORIGIN, {0, 1, 0}},
        {"point on the axis stays", {0, 0, 4}, 1.0, CVector3D::Z_AXIS, CPoint3D::ORIGIN, {0, 0, 4}},
        {"zero axis: no turn", {1, 2, 3}, 1.0, CVector3D(), CPoint3D::ORIGIN, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        CPoint3D p = c.p;
        p.rotate(c.angle, c.axis, c.origin);
        expectNear(p, c.expected, c.what);
    }
}

TEST(Point3D, ArrayDefaultElementIsTheOrigin)
{
    CTArray<CPoint3D> polygon, other;
    // Indices start at 1: the first element added is number 1, and index 0 is out of range just as
    // -1 is.
    EXPECT_EQ(polygon.Add(CPoint3D(1, 2, 3)), 1);
    EXPECT_EQ(polygon[2], CPoint3D::ORIGIN); // a slot not yet added
    EXPECT_EQ(&polygon[0], &other[6]);       // the shared out-of-range point
    EXPECT_EQ(other[-1], CPoint3D::ORIGIN);
}

TEST(Point3D, StreamsRoundTrip)
{
    obfstream os;
    os << CPoint3D(1.5, -2, 1e10) << CVector3D(0, 1, 0, 0.25);
    // Three doubles for the point and four for the vector, whose w is stored too.
    EXPECT_EQ(os.data().size(), 24 + 32);
    ibfstream is(os.data());
    CPoint3D p;
    CVector3D v;
    is >> p >> v;
    EXPECT_TRUE(is.good());
    EXPECT_EQ(p, CPoint3D(1.5, -2, 1e10));
    EXPECT_EQ(v, CVector3D::Y_AXIS);
    EXPECT_EQ(v.w, 0.25);
}

TEST(Point2D, Basics)
{
    const CPoint2D a(0, 0), b(3, 4);
    EXPECT_DOUBLE_EQ(a.distance_to(b), 5.0);
    EXPECT_EQ(a.midpoint(b), CPoint2D(1.5, 2));
    EXPECT_DOUBLE_EQ(CPoint2D(1, 0).cross(CPoint2D(0, 1)), 1.0);
    EXPECT_NE(a, CPoint2D(0, 1e-5));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(Vector3D, LengthsProductsAndAngles)
{
    const CVector3D a(1, 2, 2), b(2, -1, 0);
    EXPECT_DOUBLE_EQ(a.length(), 3.0);
    EXPECT_DOUBLE_EQ(a.dot(b), 0.0);
    EXPECT_EQ(CVector3D::X_AXIS.cross(CVector3D::Y_AXIS), CVector3D::Z_AXIS);
    EXPECT_EQ(CVector3D::Z_AXIS.cross(CVector3D::Y_AXIS), -CVector3D::X_AXIS);
    EXPECT_NEAR(a.angle_to(b), M_PI / 2, 1e-12);
    // The true angle is about 1e-9 short of pi, so the cosine is practically -1, where an arc
    // cosine is least exact.
    EXPECT_NEAR(CVector3D(1, 0, 0).angle_to(CVector3D(-1, 1e-9, 0)), M_PI, 1e-8);
    EXPECT_EQ(CVector3D().angle_to(a), 0.0);
    EXPECT_EQ(2.0 * a, CVector3D(2, 4, 4));
    EXPECT_EQ(a / 2.0, CVector3D(0.5, 1, 1));
}

TEST(Vector3D, NormalizeKeepsShortVectorsAndTheFourthValue)
{
    struct Case
    {
        CVector3D v;
        double tolerance;
        bool ok;
        CVector3D after;
    };
    // A vector whose length is within the tolerance is refused and left as it was; with tolerance
    // 0 the same 0.5e-6 becomes a unit vector. The fourth value, 7, takes no part in the length:
    // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    const Case cases[] = {
        {{3, 0, 4, 7}, TOLERANCE, true, {0.6, 0, 0.8}},
        {{0, 0, 0, 7}, TOLERANCE, false, {0, 0, 0}},
        {{0, 0.5e-6, 0, 7}, TOLERANCE, false, {0, 0.5e-6, 0}}, // within the tolerance: unchanged
        {{0, 0.5e-6, 0, 7}, 0.0, true, {0, 1, 0}},
        {{NaN, 0, 0, 7}, TOLERANCE, false, {NaN, 0, 0}},
    };
    for (const Case& c : cases) {
        CVector3D v = c.v;
        EXPECT_EQ(v.normalize(c.tolerance), c.ok) << c.v.x << " " << c.v.y;
        // NaN equals nothing, itself included, so that case checks only the return value and w.
        if (!std::isnan(c.v.x)) {
            EXPECT_EQ(v, c.after);
        }
        EXPECT_EQ(v.w, 7.0);
    }
    EXPECT_EQ(CVector3D(0, 0, 0).normalized(), CVector3D());
    EXPECT_TRUE(CVector3D(1e-7, 0, 0).is_zero());
    EXPECT_FALSE(CVector3D(1e-5, 0, 0).is_zero());
    CVector3D s(1, 2, 3, 9);
    // Since C++17 the scaling is complete before the arguments of set are read, so s.x and s.z are
    // already 120 and 360 and only y changes.
    s.scale(120).set(s.x, 0, s.z);
    EXPECT_EQ(s, CVector3D(120, 0, 360));
    EXPECT_EQ(s.w, 9.0);
}

TEST(Vector3D, ParallelAndPerpendicular)
{
    struct Case
    {
        CVector3D a, b;
        bool parallel, perpendicular;
    };
    // A zero vector is neither parallel nor perpendicular to anything, although its dot product is
    // 0. For (1, 2, 0) and (-2, 1, 5) the product is -2 + 2 + 0 = 0, a true right angle.
    const Case cases[] = {
        {{1, 0, 0}, {5, 0, 0}, true, false},
        {{1, 0, 0}, {-2, 0, 0}, true, false},       // opposite sense counts
        {{1, 1, 1}, {2, 2, 2.000001}, true, false}, // within the tolerance
        {{1, 1, 1}, {2, 2, 2.001}, false, false},
        {{1, 0, 0}, {0, 3, 0}, false, true},
        {{1, 2, 0}, {-2, 1, 5}, false, true},
        {{0, 0, 0}, {1, 0, 0}, false, false}, // a zero vector has no direction
        {{0, 0, 0}, {0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.is_parallel(c.b), c.parallel) << c.a.x << c.a.y << c.a.z << " / " << c.b.x << c.b.y << c.b.z;
        EXPECT_EQ(c.b.is_parallel(c.a), c.parallel);
        EXPECT_EQ(c.a.is_perpendicular(c.b), c.perpendicular);
    }
}

TEST(Vector3D, AxisDirections)
{
    struct Case
    {
        CVector3D v;
        // Codes 0 to 2 are the positive axes, 3 to 5 the negative ones in the same order, and -1
        // means no axis. The text then shows the unit vector, so (3, 4, 0) reads (0.6, 0.8, 0).
        int code;
        const char* text;
    };
    const Case cases[] = {
        {{2, 0, 0}, 0, "+X"},
        {{0, 3, 0}, 1, "+Y"},
        {{0, 0, 0.1}, 2, "+Z"},
        {{-1, 0, 0}, 3, "-X"},
        {{0, -1, 1e-9}, 4, "-Y"},
        {{0, 0, -5}, 5, "-Z"},
        {{3, 4, 0}, -1, "(0.6, 0.8, 0)"},
        {{0, 0, 0}, -1, "(0, 0, 0)"},
        {{1, -1, 0}, -1, "(0.7071, -0.7071, 0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.direction(), c.code) << c.text;
        EXPECT_EQ(c.v.directionText(), QString::fromLatin1(c.text));
    }
    // Setting a direction by code replaces x, y and z with a unit axis and keeps w; reading it
    // back has to return the same code.
    for (int code = 0; code < 6; ++code) {
        CVector3D v(9, 9, 9, 4);
        EXPECT_EQ(v.direction(code).direction(), code);
        EXPECT_DOUBLE_EQ(v.length(), 1.0);
        EXPECT_EQ(v.w, 4.0);
    }
    CVector3D unchanged(1, 2, 3);
    // Code 6 is just past the last axis and leaves the vector alone.
    EXPECT_EQ(unchanged.direction(6), CVector3D(1, 2, 3));
}

} // namespace
