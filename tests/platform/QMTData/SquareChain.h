#pragma once
// A square chain for area tests: a x a in the XZ plane from (x0, 0, z0), with n points along each
// side, of the given chain type.
#include "QMTData/Chain.h"

inline CChain squareChain(double x0, double z0, double a, int n, int type)
{
    CChain c(type);
    const double corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < n; ++k) {
            const double t = double(k) / n;
            const double u = corner[s][0] + t * (corner[(s + 1) % 4][0] - corner[s][0]);
            const double v = corner[s][1] + t * (corner[(s + 1) % 4][1] - corner[s][1]);
            c.addPoint(CCoordinate(x0 + a * u, 0.0, z0 + a * v));
        }
    return c;
}
