#pragma once
// What a plate's results hold and how its stresses follow from its forces per length.
//
// A plate keeps, at each of its locations (corners 1 to 4 in order, then its centre; a triangle's
// fourth corner repeats the centre), its internal forces per length in its local axes:
//  - Nx, Ny, Nxy: membrane forces, tension positive;
//  - Mx, My, Mxy: bending and twisting moments, positive when they stretch the bottom face (local -z);
//  - Qx, Qy: transverse shear along local z on the faces normal to x and y.
// Stresses at the top (local +z), middle and bottom planes: membrane plus linear bending; the
// transverse shear stresses are the mean ones, Q / thickness. In global terms the stresses and
// moments are tensors turned to global axes, the shear forces a vector.
enum ETPlanarForce : int {
    pfNx = 0,
    pfNy = 1,
    pfNxy = 2,
    pfMx = 3,
    pfMy = 4,
    pfMxy = 5,
    pfQx = 6,
    pfQy = 7,
    pfMz = 8, // global only: the moment tensor's ZZ term
    pfQz = 9, // global only: the shear force along Z
};
constexpr int kPlanarForces = 8;

enum ETPlanarStress : int { psSx = 0, psSy = 1, psTxy = 2, psSz = 3, psTyz = 4, psTzx = 5 };
enum ETPrincipalStress : int { prMax = 0, prMin = 1, prShear = 2 };
// Locations: corners 1 to 4 as 0 to 3, the centre 4.
enum ETPlanarLocation : int { plCorner1 = 0, plCorner2 = 1, plCorner3 = 2, plCorner4 = 3, plCentre = 4 };
constexpr int kPlanarLocations = 5;
// Planes in the order of PlatePlaneName.
enum ETPlanarPlane : int { ppMiddle = 0, ppTop = 1, ppBottom = 2 };

// The stress tensor (sx sy txy sz tyz tzx, local axes) at a plane from forces per length (8) and
// the thickness; zeros for a plate without thickness.
void PlanarStresses(const double forces[kPlanarForces], double thickness, int plane, double stress[6]);
// Turns a symmetric tensor given as xx yy xy zz yz zx in local axes (rows of axes: local x y z
// in global terms) into global axes, in the same order.
void PlanarTensorToGlobal(const double local[6], const double axes[3][3], double global[6]);
// Principal stresses in the plate's plane and the largest in-plane shear stress: prMax, prMin,
// prShear.
double PlanarPrincipalStress(const double stress[6], int which);
