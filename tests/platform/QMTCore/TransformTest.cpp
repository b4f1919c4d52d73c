#include "QMTCore/Matrix44.h"
#include "QMTCore/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = CPoint3D;
using V = CVector3D;
constexpr double q = M_PI / 2;

void expectPoint(const CPoint3D& actual, const CPoint3D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// ---------------------------------------------------------------------------------------------
// Matrices

TEST(Matrix44, EulerAnglesTurnZFirstThenYThenX)
{
    struct Case
    {
        const char* what;
        P angles;
        P p;
        P expected;
    };
    const Case cases[] = {
        {"none", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {"about z", {0, 0, q}, {1, 0, 0}, {0, 1, 0}},
        {"about y", {0, q, 0}, {0, 0, 1}, {1, 0, 0}},
        {"about x", {q, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // z first: x -> y, then about x: y -> z.
        {"z then x", {q, 0, q}, {1, 0, 0}, {0, 0, 1}},
        // z first: y -> -x, then about y: -x -> z.
        {"z then y", {0, q, q}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        CMatrix44 m;
        m.SetEulerAngles(c.angles.x, c.angles.y, c.angles.z);
        expectPoint(m.RightMultiply(c.p), c.expected, c.what);
        EXPECT_NEAR(m.Determinant(), 1.0, 1e-12) << c.what;
    }
}

TEST(Matrix44, OpenGLOrderTranslationAndInverse)
{
    // OpenGL's column order: the translation sits in elements 12 to 14.
    const double gl[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const CMatrix44 t(gl);
    EXPECT_EQ(t(0, 3), 5);
    expectPoint(t.RightMultiply(P(1, 1, 1)), P(6, 7, 8), "translated point");
    EXPECT_EQ(t.RightMultiply(V(1, 1, 1, 9)), V(1, 1, 1)); // directions are not moved
    EXPECT_EQ(t.RightMultiply(V(1, 1, 1, 9)).w, 9);
    double back[16];
    t.toOpenGL(back);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], gl[i]);

    CMatrix44 turn;
    turn.SetRotation(0.7, V(1, 2, 3));
    const CMatrix44 m = t * turn; // turn first, then move
    bool ok = false;
    const CMatrix44 inverse = m.Inverse(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m * inverse, CMatrix44());
    const P p(3, -2, 8);
    expectPoint(inverse.RightMultiply(m.RightMultiply(p)), p, "inverse undoes");
    EXPECT_EQ(turn.Inverse(), turn.Transpose()); // a pure turn's inverse is its transpose

    // A scaled model-view matrix is not singular; a flattened one is.
    CMatrix44 small;
    for (int i = 0; i < 3; ++i)
        small(i, i) = 1e-4;
    small.Inverse(&ok);
    EXPECT_TRUE(ok);
    CMatrix44 flat;
    flat(2, 2) = 0.0;
    EXPECT_EQ(flat.Inverse(&ok), CMatrix44());
    EXPECT_FALSE(ok);
}

TEST(Matrix44, RightAndLeftMultiply)
{
    CMatrix44 a, b;
    a.SetRotation(q, V::Z_AXIS);
    b.SetTranslation(V(1, 0, 0));
    CMatrix44 ab = a;
    ab.RightMultiply(b); // b applies first: move, then turn
    expectPoint(ab.RightMultiply(P(0, 0, 0)), P(0, 1, 0), "move then turn");
    // A point as a row is turned by the transposed turn.
    expectPoint(a.LeftMultiply(P(1, 0, 0)), P(0, -1, 0), "row vector");
    // Homogeneous division.
    CMatrix44 h;
    h(3, 3) = 2.0;
    expectPoint(h.RightMultiply(P(2, 4, 6)), P(1, 2, 3), "w = 2");
    // A zero axis turns nothing.
    CMatrix44 none;
    none.SetRotation(1.0, V());
    EXPECT_EQ(none, CMatrix44());
}

// ---------------------------------------------------------------------------------------------
// Quaternions

TEST(Quaternion, AxisAngleMatrixAndBack)
{
    struct Case
    {
        V axis;
        double angle;
        P p;
        P expected;
    };
    const Case cases[] = {
        {V::Z_AXIS, q, {1, 0, 0}, {0, 1, 0}},
        {V::X_AXIS, q, {0, 1, 0}, {0, 0, 1}},
        {V::Y_AXIS, M_PI, {1, 0, 0}, {-1, 0, 0}}, // half turn
        {V(1, 1, 1), 2 * M_PI / 3, {1, 0, 0}, {0, 1, 0}},
        {V(0, 0, -2), q, {1, 0, 0}, {0, -1, 0}},
        {V(3, -1, 2), 2.9, {1, 2, 3}, {}}, // checked against the matrix only
    };
    for (const Case& c : cases) {
        const CQuaternion quat = CQuaternion::FromAxisAngle(c.axis, c.angle);
        CMatrix44 m;
        m.SetRotation(c.angle, c.axis);
        EXPECT_EQ(quat.QuatToMat(), m);
        if (c.expected != P() || c.p == P())
            expectPoint(quat.rotate(c.p), c.expected, "rotate");
        // From the matrix back to the quaternion, and to the axis and angle.
        EXPECT_TRUE(CQuaternion(m).equals(quat)) << c.angle;
        V axis;
        double angle = 0;
        CQuaternion(m).Disassemble(axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-9);
        EXPECT_EQ(axis, c.axis.normalized());
    }
    V axis(9, 9, 9);
    double angle = 9;
    CQuaternion().Disassemble(axis, angle);
    EXPECT_EQ(axis, V());
    EXPECT_EQ(angle, 0.0);
    // A turn of more than a half turn comes back as the shorter one the other way.
    CQuaternion::FromAxisAngle(V::Z_AXIS, 1.5 * M_PI).Disassemble(axis, angle);
    EXPECT_NEAR(angle, q, 1e-12);
    EXPECT_EQ(axis, -V::Z_AXIS);
}

TEST(Quaternion, FromMatrixOfEveryBranch)
{
    // Turns whose matrices have a large trace, or a large x, y or z diagonal element.
    for (const V& axis : {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 2, 3), V(-3, 1, 1)})
        for (double angle : {0.1, 1.5, 3.0, M_PI}) {
            const CQuaternion quat = CQuaternion::FromAxisAngle(axis, angle);
            EXPECT_TRUE(CQuaternion(quat.QuatToMat()).equals(quat, 1e-9)) << axis.x << axis.y << axis.z << " " << angle;
        }
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    for (const P& angles : {P(0, 0, 0), P(0.3, -0.4, 2.0), P(-2.5, 1.2, -3.0), P(1.0, 0.0, 0.0), P(0.0, 0.0, q)}) {
        const CQuaternion quat = CQuaternion::FromEulerAngles(angles.x, angles.y, angles.z);
        expectPoint(quat.EulerAngles(), angles, "angles back");
        // The quaternion's matrix is the transposed turn of the matrix with these angles.
        CMatrix44 frame;
        frame.SetEulerAngles(angles.x, angles.y, angles.z);
        EXPECT_EQ(quat.QuatToMat(), frame.Transpose());
    }
    // Straight down: the roll and the azimuth cannot be told apart; the matrix is still the same.
    const CQuaternion down = CQuaternion::FromEulerAngles(0.4, q, 0.3);
    const P a = down.EulerAngles();
    EXPECT_EQ(CQuaternion::FromEulerAngles(a.x, a.y, a.z).QuatToMat(), down.QuatToMat());
}

// The draw-member dialog: the angles of a member's direction, and its end point from the angles.
TEST(Quaternion, DirectionAnglesGiveTheEndPointBack)
{
    struct Case
    {
        V direction;
        P angles;
    };
    const Case cases[] = {
        {{240, 0, 0}, {0, 0, 0}},
        {{0, 240, 0}, {0, 0, q}},
        {{0, 0, 10}, {0, -q, 0}},
        {{-5, 0, 0}, {0, 0, M_PI}},
        {{3, 4, 0}, {0, 0, std::atan2(4, 3)}},
        {{1, 1, 1}, {0, -std::asin(1 / std::sqrt(3.0)), M_PI / 4}},
        {{-2, 1, -3}, {0, std::asin(3 / std::sqrt(14.0)), std::atan2(1, -2)}},
    };
    for (const Case& c : cases) {
        const P angles = CQuaternion(0.0, c.direction).EulerAngles();
        expectPoint(angles, c.angles, "angles");
        const double length = c.direction.length();
        const CMatrix44 m = CQuaternion::FromEulerAngles(-angles.x, -angles.y, -angles.z).QuatToMat();
        expectPoint(m.RightMultiply(P(length, 0, 0)), P(c.direction), "end point");
    }
    // A roll about the member does not move its end.
    const CMatrix44 rolled = CQuaternion::FromEulerAngles(-0.8, 0.0, -q).QuatToMat();
    expectPoint(rolled.RightMultiply(P(240, 0, 0)), P(0, 240, 0), "rolled");
    expectPoint(CQuaternion(0.8, V(0, 1, 0)).EulerAngles(), P(0.8, 0, q), "roll kept");
    expectPoint(CQuaternion(0.5, V()).EulerAngles(), P(0.5, 0, 0), "zero direction");
}

TEST(Quaternion, ProductAndNormalisation)
{
    const CQuaternion a = CQuaternion::FromAxisAngle(V::Z_AXIS, q), b = CQuaternion::FromAxisAngle(V::X_AXIS, q);
    // b first, then a: y -> z (b), z stays (a).
    expectPoint((a * b).rotate(P(0, 1, 0)), P(0, 0, 1), "b then a");
    EXPECT_EQ((a * b).QuatToMat(), a.QuatToMat() * b.QuatToMat());
    CQuaternion scaled(2, 0, 0, 2);
    scaled.normalize();
    EXPECT_NEAR(scaled.norm(), 1.0, 1e-15);
    CQuaternion nothing(0, 0, 0, 0);
    nothing.normalize();
    EXPECT_TRUE(nothing.equals(CQuaternion()));
    EXPECT_TRUE(a.equals(CQuaternion(-a.w, -a.x, -a.y, -a.z)));
}

} // namespace
