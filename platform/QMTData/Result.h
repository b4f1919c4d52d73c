#pragma once
// CResult: the results of one object (node, member or spring) in one result case. The values live
// in the result case; a CResult reads them, so it is valid as long as its result case holds them
// (until the case's results are discarded or replaced).
//
// Directions are ETDirection bits (1, 2, 4 along, 8, 16, 32 about the axes); every other value
// answers 0. Locations: nodes and springs have one, location 0; a member has locations() result
// stations, 1 at its start to locations() at its end (any other location answers 0). With the
// magnitude flag a value comes without its sign (the value a label shows; the sign tells the
// direction of an arrow).
//
//  node     displacement: translations and rotations in global axes;
//           force: the reaction of its supports (rigid and spring) on the node, global axes.
//  member   displacement: translations and rotations of its axis at a station, local axes;
//           force: internal forces at a station, local axes: 1 axial force (tension positive),
//           2 and 4 shear along y and z, 8 torque, 16 and 32 bending about y and z, as the forces
//           on the face whose outward normal is +x; stress: ETMemberStress at a station.
//  spring   displacement 1 (8 for a rotational spring): its stretch along its direction;
//           force 1 (8): its force (moment), positive in tension.
//  plate    locations 0 to 4 (ETPlanarLocation: corners, then centre); displacement: translations
//           and rotations in the plate's local axes, of a corner node or the mean of the corners
//           at the centre; forces per length, stresses and principal stresses through the plate's
//           own functions below (PlanarResults.h).
#include "QMTCore/Vector3D.h"
#include "QMTData/PlanarResults.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/ResultTypes.h"

class CAreaSideResults;
class CResultCase;

// A member's stresses of every kind (ETMemberStress) from its internal forces f (N Vy Vz T My Mz)
// and its section there.
void MemberStresses(const double f[6], const CResultLayout::Section& section, double out[emsCount]);

class CResult
{
public:
    using Kind = CResultLayout::Kind;

    CResult(const CResultCase* resultCase, Kind kind, int index) : m_case(resultCase), m_kind(kind), m_index(index) {}

    const CResultCase* resultCase() const { return m_case; }
    Kind kind() const { return m_kind; }
    bool isNode() const { return m_kind == Kind::Node; }
    bool isMember() const { return m_kind == Kind::Member; }
    bool isSpring() const { return m_kind == Kind::Spring; }
    bool isCable() const { return m_kind == Kind::Cable; }
    bool isDiaphragm() const { return m_kind == Kind::Diaphragm; }
    bool isPlate() const { return m_kind == Kind::Plate; }
    // Index of the object among the layout's objects of its kind, and its identifier.
    int index() const { return m_index; }
    std::uint32_t objectId() const;

    // Number of locations: a member's result stations, a cable's stations, 1 for nodes, springs
    // and rigid diaphragms.
    int locations() const;
    // Distance of a member's station from its start; 0 otherwise.
    double location(int location) const;

    // A cable's force along X is its tension at its stations (location 1 at node 1 to location
    // CResultLayout::kCableStations at node 2, evenly spaced over its unstressed length), the
    // largest along it at any other location; along Y the part of the tension across the weight.
    // Its displacement along Y is its sag below the chord. A rigid diaphragm's displacements are
    // those of its master node; it has no forces.
    double displacement(int dir, int location, bool magnitude = false) const;
    double force(int dir, int location, bool magnitude = false) const;
    // A cable's tension: 0 at node 1, 1 at node 2, 2 the largest, 3 across the weight; and its
    // sag. 0 for other objects.
    double cableTension(int which) const;
    // A cable's tension at one of its locations (any other: the largest).
    double cableTensionAt(int location) const;
    double cableSag() const;
    double stress(int kind, int location) const;
    // A member's stresses of every kind (ETMemberStress) at a station, from one reading of its
    // forces; false (and zeros) for other objects and locations.
    bool stresses(int location, double out[emsCount]) const;
    // Plate: a force per length at a location, in the plate's axes, or with global set in global
    // terms (membrane forces and moments as tensors turned to global axes, pfMz the moments' ZZ
    // term; the shear forces as a vector, pfQz along Z). 0 for other objects.
    double force(ETPlanarForce which, int location, bool global, bool magnitude) const;
    // Plate: a stress at a location and plane (ETPlanarPlane), in its axes or in global terms.
    double stress(ETPlanarStress which, int location, int plane, bool global) const;
    // Plate: the principal stresses in its plane at a location and plane, and the largest shear.
    double principalStress(ETPrincipalStress which, int location, int plane) const;
    // Plate: the ground's pressure on it at a corner (compression positive, CBearingPressures),
    // the mean of its corners' at the centre; 0 when its case holds no bearing pressures.
    double bearingPressure(int location) const;
    // A node's velocity and acceleration in a step of a time history (global); 0 for other objects
    // and for results that do not move in time (static results).
    double velocity(int dir, int location, bool magnitude = false) const;
    double acceleration(int dir, int location, bool magnitude = false) const;

    // The largest (sign 1 or more) or smallest (sign below 1) value over the locations. A member's
    // forces whose case keeps its loads along the members (CResultLayout::memberRecovery) give
    // their true extreme along the whole member, between the stations too.
    double maxDisplacement(int dir, int sign) const;
    double maxForce(int dir, int sign) const;
    // A member's smallest and largest internal force in each of the six directions (in the
    // 0-based order of ETDirToInt), as maxForce gives them; false (and zeros) for other objects.
    bool forceRanges(double lo[6], double hi[6]) const;
    double maxStress(int kind, int sign) const;

    // Member: the force the joint exerts on the member at end 1 or 2, local axes (start of the
    // rigid zone, after any end offset); 0 for other objects.
    double endForce(int end, int dir) const;
    // Member: displacement along local y (2) or z (4) at a station measured from the straight
    // line between its ends (the member's own deflection); 0 for other objects and directions.
    double drift(int dir, int location) const;
    // Translation in global axes: of a node, or of a member's axis at a station.
    CVector3D globalDisplacement(int location) const;

    // For the results of an envelope: the name of the result case that the value
    // displacement(dir, location) (or, with force, force(dir, location)), stress(kind, location)
    // or a plate's force(which, location, false, ...) came from; empty when the value is not an
    // envelope's or is worked out from others (a plate's displacements, global plate forces).
    QString governingCase(int dir, int location, bool force) const;
    QString governingStress(int kind, int location) const;
    QString governingPlateForce(ETPlanarForce which, int location) const;

    // The result of an area (the first of the plates the analysis meshed it into, CResultCase::
    // result of the area) along its side `side` (1-based, CArea::areaSide), from CAreaSideResults:
    // how many points along the side carry results (0 when none: the side has no plate edges with
    // results, or this is no area's result); the node of point i (1 to that count, from the side's
    // start; its index among the layout's nodes, -1 for no point); and for a kind
    // (CAreaSideResults::ETKind) the force per length at point i, its average along the side and
    // the whole side's resultant, 0 where there is none.
    int areaSideInternalPointCount(int side) const;
    int areaSidePointNode(int side, int i) const;
    double areaSideUnitForce(int kind, int side, int i) const;
    double areaSideAverageSideUnitForce(int kind, int side) const;
    double areaSideResultant(int kind, int side) const;

private:
    // The side's results of the area whose result this is; null when there are none.
    const CAreaSideResults* areaSideResults(int side) const;
    // A node's value of a motion (velocity or acceleration) array; 0 when it has none.
    double motion(const std::vector<double>& values, int dir, int location, bool magnitude) const;
    // A plate's forces per length at a location; false for other objects or locations.
    bool plateForces(int location, double f[kPlanarForces]) const;
    // Index of a member's station among all stations; -1 when location is not one of its.
    int station(int location) const;
    double value(int dir, int location, bool magnitude, bool force) const;
    // A member's internal forces (6), or translations and rotations (3 and 3), at a station.
    bool memberForces(int location, double out[6]) const;
    bool memberDisplacements(int location, double translation[3], double rotation[3]) const;
    CMemberRecovery::Case recoveryCase() const;
    template <class Value>
    double extreme(int sign, Value value) const;

    const CResultCase* m_case;
    Kind m_kind;
    int m_index;
};
