// The member axes of the model and of the engine: one rule, orthonormal however close to vertical
// a member lies.
#include "QMTEngineering/fea/LocalAxes.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Property.h"

#include <gtest/gtest.h>

#include <Eigen/Core>
#include <Eigen/LU>

#include <cmath>

// Builds one member per case and gets its axes twice, from CMember::OrientationMatrix and from
// CLocalAxes::compute, using the same end points and roll angle. The model's matrix is first
// checked by itself, then the engine's against it, so a failure tells a bad set of axes from a
// disagreement between the two.
TEST(LocalAxes, TheModelAndTheEngineAgreeAndStayOrthonormalNearVertical)
{
    struct Case
    {
        const char* name;
        Eigen::Vector3d direction;
        double beta;
    };
    const double tiny = 2e-5;    // a column set out a little off plumb
    const double tinier = 1e-10; // within the vertical tolerance
    const Case cases[] = {
        {"vertical up", {0, 1, 0}, 0.0},
        {"vertical down", {0, -1, 0}, 0.0},
        {"2e-5 off vertical along X", {std::sin(tiny), std::cos(tiny), 0}, 0.0},
        {"2e-5 off vertical along Z", {0, std::cos(tiny), std::sin(tiny)}, 0.0},
        {"2e-5 off vertical, both ways, rolled", {std::sin(tiny), std::cos(tiny), -std::sin(tiny)}, 0.4},
        {"1e-10 off vertical", {std::sin(tinier), std::cos(tinier), std::sin(tinier)}, 0.0},
        {"sloping", {1, 1, 1}, 0.0},
        {"horizontal along Z, rolled", {0, 0, -1}, 1.0},
    };
    for (const Case& c : cases) {
        const Eigen::Vector3d start(12, 30, -7);
        // Normalizing makes every member 144 long, whatever the length of the listed direction; a
        // tilt of 2e-5 then moves the end sideways by about 0.0029.
        const Eigen::Vector3d end = start + 144.0 * c.direction.normalized();
        CNode a(start.x(), start.y(), start.z());
        CNode b(end.x(), end.y(), end.z());
        CMember member(&a, &b);
        // The section is a local copy, so the roll angle reaches the member only once the copy is
        // set back.
        CProperty section = member.property(1);
        section.beta(c.beta);
        member.property(section, 1);
        double rows[3][3];
        member.OrientationMatrix(rows);
        Eigen::Matrix3d model;
        for (int i = 0; i < 3; ++i)
            model.row(i) << rows[i][0], rows[i][1], rows[i][2];
        // The rows are the axes, so this product is the identity only if they are of unit length
        // and mutually perpendicular.
        EXPECT_LT((model * model.transpose() - Eigen::Matrix3d::Identity()).norm(), 1e-14) << c.name;
        // A left-handed set would pass the check above too, but with determinant -1.
        EXPECT_NEAR(model.determinant(), 1.0, 1e-14) << c.name;

        Eigen::Matrix3d engine;
        ASSERT_TRUE(CLocalAxes::compute(start, end, 1, c.beta, Eigen::Vector3d::Zero(), engine)) << c.name;
        EXPECT_LT((model - engine).norm(), 1e-12) << c.name << "\nmodel\n" << model << "\nengine\n" << engine;
    }
}
