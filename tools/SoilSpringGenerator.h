#pragma once
// The soil spring generator: soil under the selected plates modelled as a Winkler foundation of
// translational springs at the plates' corners. Each corner node gets the subgrade modulus times
// its tributary area (the integral of its bilinear shape function over the plate) along the
// plate's normal, compression-only and pointing from the soil to the plate (so that they bear
// when the plate presses on the face that touches the soil). Springs already at a node in
// the same direction (within the angle tolerance, either sense) are replaced by the new ones or
// combined with them. One run is one undo step, "Generate soil springs".
#include <QString>
#include <QStringList>

class CNode;
class CNodeSprings;
class CPlanar;
class CSpring;

// The generator's settings; they keep their values from one run of the tool to the next.
struct SSoilSpringSettings
{
    double modulus;   // subgrade modulus, kip/in^3
    double tolerance; // angle within which two spring directions count as the same, radians
    bool combine;     // combine with springs in the same direction (else replace them)
    bool plusZ;       // the soil touches the plates' +z face (else their -z face)
};
SSoilSpringSettings& SoilSpringSettings();
// Back to the settings of a fresh program run: 0.2 kip/in^3, 5 degrees, replace, -z face.
void ResetSoilSpringSettings();

// Whether the spring is a translational spring whose direction lies within tolerance of n
// (a unit vector): in the same sense (opposite set false) or the opposite sense (opposite set
// true). Both comparisons are strict. A rotational spring or one without a direction is never
// aligned.
bool IsSpringAligned(double tolerance, const double n[3], const CSpring& spring, bool* opposite = nullptr);
// Whether a translational spring at the node is aligned with n in either sense.
bool HasAlignedSpring(const CNodeSprings& springs, const CNode* node, const double n[3], double tolerance);
// Removes, through the dialogs' controller, every translational spring at the node aligned with n.
void RemoveAlignedSprings(CNodeSprings& springs, const CNode* node, const double n[3], double tolerance);

// What AddSoilSpring did.
enum ETSoilSpringAdd : int {
    ssAdded = 0,     // a new spring of stiffness k
    ssCombined = 1,  // an aligned spring became s + k (same sense) or k - s (opposite sense)
    ssUnchanged = 2, // an aligned spring was left as it was: k - s would not be above zero, or it
                     // is infinitely stiff
    ssRefused = 3,   // the controller refused the change
};
// Gives the node the soil stiffness k along n: combined with the last aligned translational
// spring at the node, else as a new compression-only spring.
ETSoilSpringAdd AddSoilSpring(CNodeSprings& springs, CNode* node, const double n[3], double k, double tolerance);

// The bilinear shape functions of the unit square at (xi, eta) and their derivatives, corner 1 at
// (-1, -1), 2 at (1, -1), 3 at (1, 1), 4 at (-1, 1).
void QuadShapeFunctions(double xi, double eta, double n[4], double dNdXi[4], double dNdEta[4]);
// The tributary area of each corner of the plate: the integral of its shape function over the
// plate, by 2 x 2 Gauss points (exact for a plane quadrilateral). A triangle is integrated as a
// quadrilateral whose fourth corner is its third, the fourth share going to the third corner
// (area[3] is then 0). False (areas 0) for a plate without nodes 1 to 3 or whose corners lie on a
// line.
bool TributaryAreas(const CPlanar& plate, double area[4]);

// What one generation did beyond the springs it made.
struct SSoilSpringReport
{
    QStringList unchangedNodes; // nodes whose aligned spring was left as it was
    QStringList skippedPlates;  // plates that got no springs (see TributaryAreas)
    QStringList supportedNodes; // corners passed over: fixed in the direction of their spring
    bool cancelled = false;     // the user stopped it in the progress dialog
};
// Generates the springs under the selected plates with the stored settings, as one undo step, and
// tells the user afterwards of springs left unchanged, plates that got none and corners passed
// over because their support is fixed in the spring's direction (ActsAlongSupport).
SSoilSpringReport GenerateSoilSprings();

// Tool 2 of the tools library. Without a selected plate it says so; otherwise it runs the "Soil
// Spring Generator" sheet. Always 0.
int RunSoilSpringGenerator();
// The tool's enable rule: a project is open, the model has a plate and the structure is neither a
// plane truss, a plane frame nor a space truss.
bool IsSoilSpringGeneratorEnabled();
