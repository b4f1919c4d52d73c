// The shape test of quadrilateral meshes: well-shaped corners pass, whatever their plane, size and
// orientation; twisted (crossed), dart-shaped and degenerate corners fail.
#include "QMTData/PlanarGeometry.h"

#include <gtest/gtest.h>

namespace {

struct Quad
{
    const char* what;
    double p[4][3];
    bool wellShaped;
};

bool test(const Quad& q, double scale = 1)
{
    double x[4], y[4], z[4];
    for (int k = 0; k < 4; ++k) {
        x[k] = q.p[k][0] * scale;
        y[k] = q.p[k][1] * scale;
        z[k] = q.p[k][2] * scale;
    }
    return wellShapedQuadrilateral(x, y, z);
}

} // namespace

TEST(PlanarGeometry, QuadrilateralsAreTestedOverTheWholeSquare)
{
    const Quad quads[] = {
        {"rectangle", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, true},
        {"rectangle clockwise", {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}}, true},
        {"skewed trapezoid", {{0, 0, 0}, {4, 0, 0}, {3, 1, 0}, {0.5, 2, 0}}, true},
        {"tilted in space", {{0, 0, 0}, {0, 0, 2}, {1, 1, 2}, {1, 1, 0}}, true},
        {"rectangle from corner 3", {{2, 1, 0}, {2, 0, 0}, {0, 0, 0}, {0, 1, 0}}, true},
        {"crossed (1 and 2 swapped)", {{2, 0, 0}, {0, 0, 0}, {2, 1, 0}, {0, 1, 0}}, false},
        {"bow tie", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}, false},
        {"dart (corner 4 inside)", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {3, 1, 0}}, false},
        {"dart, only just", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2.1, 1.9, 0}}, false},
        {"three corners on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, false},
        {"all on a line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false},
        {"corners 1 and 2 together", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false},
    };
    for (const Quad& q : quads) {
        SCOPED_TRACE(q.what);
        EXPECT_EQ(test(q), q.wellShaped);
        EXPECT_EQ(test(q, 1e-3), q.wellShaped) << "the test does not depend on the size";
        EXPECT_EQ(test(q, 1e4), q.wellShaped);
    }
}

TEST(PlanarGeometry, LocalCoordinatesAndJacobian)
{
    // A 4 by 2 rectangle standing in the Y-Z plane: corner 1 at the origin, x towards corner 2.
    const double x[4] = {5, 5, 5, 5}, y[4] = {1, 1, 3, 3}, z[4] = {0, 4, 4, 0};
    double u[4] = {}, v[4] = {};
    ASSERT_TRUE(planarLocalCoordinates(x, y, z, 4, u, v));
    const double eu[4] = {0, 4, 4, 0}, ev[4] = {0, 0, 2, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(u[k], eu[k], 1e-12) << k;
        EXPECT_NEAR(v[k], ev[k], 1e-12) << k;
    }
    // The square of side 2 maps onto the rectangle: the determinant is its area over 4 everywhere.
    for (double xi : {-1.0, 0.0, 0.75})
        for (double eta : {-1.0, 0.3, 1.0})
            EXPECT_NEAR(jacobianDeterminate(u, v, xi, eta), 2.0, 1e-12);
    // A triangle is three corners; any other count and a degenerate triangle fail.
    EXPECT_TRUE(planarLocalCoordinates(x, y, z, 3, u, v));
    EXPECT_FALSE(planarLocalCoordinates(x, y, z, 5, u, v));
    const double lx[3] = {0, 1, 2}, ly[3] = {0, 1, 2}, lz[3] = {0, 0, 0};
    EXPECT_FALSE(planarLocalCoordinates(lx, ly, lz, 3, u, v));
}
