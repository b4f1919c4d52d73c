#pragma once
// The geometry of a plate's corners in the plate's own plane: the local coordinates of the
// corners and the Jacobian determinant of the bilinear map from the unit square (-1 .. 1 in xi and
// eta) onto the plate. A quadrilateral whose determinant is positive over the whole square is
// well shaped: convex, not twisted, and its corners in order around it.

// The corners (x[i], y[i], z[i]), i < count (3 or 4), in the local axes of a plate on them: origin at
// corner 1, local x towards corner 2, local z normal to corners 1, 2 and 3, local y = z x x. Corners
// off that plane are projected onto it. False (u and v untouched) for another count, or when
// corners 1 and 2 coincide or corners 1, 2 and 3 lie on a line.
bool planarLocalCoordinates(const double x[], const double y[], const double z[], int count, double u[], double v[]);

// The Jacobian determinant at (xi, eta) of the bilinear quadrilateral with local corners (u[i], v[i]),
// corner 1 at (-1, -1), 2 at (1, -1), 3 at (1, 1), 4 at (-1, 1).
double jacobianDeterminate(const double u[4], const double v[4], double xi, double eta);

// The test the quadrilateral meshes use: the local coordinates can be formed and the determinant is
// positive over the whole square (being linear along each of xi and eta, it is positive there when
// it is at the four corners).
bool wellShapedQuadrilateral(const double x[4], const double y[4], const double z[4]);
