/*
 * Flattens a plate's corners into its own plane and judges from there whether a quadrilateral can
 * be mapped from the unit square. The shape test first needs the local coordinates, then evaluates
 * the Jacobian determinant at the four corners. The functions keep no state between calls.
 */
#include "QMTData/PlanarGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative size below which a length or an area counts as none.
constexpr double kTiny = 1e-12;

} // namespace

bool planarLocalCoordinates(const double x[], const double y[], const double z[], int count, double u[], double v[])
{
    if (count != 3 && count != 4)
        return false;
    const double ex[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double e2[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    const double lx = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    const double l2 = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
    double ez[3] = {ex[1] * e2[2] - ex[2] * e2[1], ex[2] * e2[0] - ex[0] * e2[2], ex[0] * e2[1] - ex[1] * e2[0]};
    const double lz = std::sqrt(ez[0] * ez[0] + ez[1] * ez[1] + ez[2] * ez[2]);
    // lz equals lx * l2 times the sine of the angle at corner 1, so this limits the sine itself
    // and works in any length unit. The negated comparisons also turn away NaN.
    if (!(lx > 0) || !(l2 > 0) || !(lz > kTiny * lx * l2))
        return false;
    double ux[3], uy[3];
    for (int i = 0; i < 3; ++i) {
        ux[i] = ex[i] / lx;
        ez[i] /= lz;
    }
    uy[0] = ez[1] * ux[2] - ez[2] * ux[1];
    uy[1] = ez[2] * ux[0] - ez[0] * ux[2];
    uy[2] = ez[0] * ux[1] - ez[1] * ux[0];
    for (int k = 0; k < count; ++k) {
        const double d[3] = {x[k] - x[0], y[k] - y[0], z[k] - z[0]};
        u[k] = d[0] * ux[0] + d[1] * ux[1] + d[2] * ux[2];
        v[k] = d[0] * uy[0] + d[1] * uy[1] + d[2] * uy[2];
    }
    return true;
}

// For a rectangle the determinant is a quarter of its area everywhere: 4 by 2 gives 2 * 1 = 2.
double jacobianDeterminate(const double u[4], const double v[4], double xi, double eta)
{
    // Derivatives of the shape functions N_k = (1 + xi xi_k)(1 + eta eta_k) / 4.
    static const double xis[4] = {-1, 1, 1, -1};
    static const double etas[4] = {-1, -1, 1, 1};
    double dudxi = 0, dudeta = 0, dvdxi = 0, dvdeta = 0;
    for (int k = 0; k < 4; ++k) {
        const double dNdxi = xis[k] * (1 + eta * etas[k]) / 4;
        const double dNdeta = etas[k] * (1 + xi * xis[k]) / 4;
        dudxi += dNdxi * u[k];
        dudeta += dNdeta * u[k];
        dvdxi += dNdxi * v[k];
        dvdeta += dNdeta * v[k];
    }
    return dudxi * dvdeta - dudeta * dvdxi;
}

bool wellShapedQuadrilateral(const double x[4], const double y[4], const double z[4])
{
    double u[4], v[4];
    if (!planarLocalCoordinates(x, y, z, 4, u, v))
        return false;
    // The determinant is compared with the quadrilateral's own size, so that the test does not
    // depend on the units.
    double size = 0;
    // Corner 1 is the local origin, so the loop starts at the second corner. Squared distances
    // have the dimension of an area, as the determinant does.
    for (int k = 1; k < 4; ++k)
        size = std::max(size, u[k] * u[k] + v[k] * v[k]);
    static const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Corners out of order show up as a negative value: (0,0), (1,0), (0,1), (1,1) give -0.25 at
    // corner 3.
    for (const auto& c : corners)
        if (!(jacobianDeterminate(u, v, c[0], c[1]) > kTiny * size))
            return false;
    return true;
}
