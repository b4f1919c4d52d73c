/*
 * Turns a plate's forces and moments into stresses at its top, middle or bottom plane, rotates a
 * stress tensor from local to global axes, and finds the in-plane principal values.
 */
#include "QMTData/PlanarResults.h"

#include <cmath>

void PlanarStresses(const double f[kPlanarForces], double t, int plane, double s[6])
{
    for (int i = 0; i < 6; ++i)
        s[i] = 0.0;
    if (!(t > 0.0))
        return;
    // Positive moments stretch the bottom face: minus at the top.
    const double z = plane == ppTop ? 1.0 : plane == ppBottom ? -1.0 : 0.0;
    // The bending stress at a face is 6 M / t². With t = 2, Nx = 2 and Mx = 4, the top gets 1 - 6
    // = -5, the bottom 7 and the middle 1.
    const double b = -z * 6.0 / (t * t);
    s[psSx] = f[pfNx] / t + b * f[pfMx];
    s[psSy] = f[pfNy] / t + b * f[pfMy];
    s[psTxy] = f[pfNxy] / t + b * f[pfMxy];
    s[psTyz] = f[pfQy] / t;
    s[psTzx] = f[pfQx] / t;
}

void PlanarTensorToGlobal(const double l[6], const double R[3][3], double g[6])
{
    // T[i][j] local; global G = R' T R.
    const double T[3][3] = {{l[0], l[2], l[5]}, {l[2], l[1], l[4]}, {l[5], l[4], l[3]}};
    double G[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    G[i][j] += R[a][i] * T[a][b] * R[b][j];
    g[0] = G[0][0];
    g[1] = G[1][1];
    g[2] = G[0][1];
    g[3] = G[2][2];
    g[4] = G[1][2];
    g[5] = G[2][0];
}

double PlanarPrincipalStress(const double s[6], int which)
{
    const double mean = 0.5 * (s[psSx] + s[psSy]);
    // Sx = 10, Sy = 2 and Txy = 3 give mean 6 and radius 5, hence 11, 1 and a shear of 5.
    const double radius = std::hypot(0.5 * (s[psSx] - s[psSy]), s[psTxy]);
    switch (which) {
    case prMax:
        return mean + radius;
    case prMin:
        return mean - radius;
    case prShear:
        return radius;
    }
    return 0.0;
}
