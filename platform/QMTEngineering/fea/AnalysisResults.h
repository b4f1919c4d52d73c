#pragma once
// Results of a linear analysis: one result set per analysed load case, and one per combination
// (a factored sum of result sets, never a new solution). Values are kept in flat arrays so that a
// combination is a sum of arrays. Along the members a case keeps only the end forces, the
// deformation at the ends and its span loads; values at the result stations, and the extremes of
// the internal forces between them, are worked out when asked for (CMemberRecovery), so the
// results of a large model take a small part of the memory that values at every station would.
//
// Sign conventions:
//  - node displacements and reactions: global axes (X Y Z, then rotations about X Y Z); a reaction
//    is the force the supports (rigid and spring) exert on the node; zero where the node is free;
//  - member end forces: the forces the joints exert on the member at its two ends (the start of
//    each rigid zone, after the end offsets), in the member's local axes: Fx Fy Fz Mx My Mz at the
//    start, then at the end;
//  - internal forces at a station: the stress resultants on the face whose outward normal is +x
//    (the action of the part beyond the station on the part before it), local axes:
//    N (tension positive), Vy, Vz, T, My, Mz. So N = -Fx1 just after the start and = Fx2 just
//    before the end; Mz = E Iz v'' (positive sagging when local y points up); My = -E Iy w'';
//  - displacements at a station: the translations of the member's axis in its local axes, and its
//    rotations (about local x, y, z; the slopes v' = rz and w' = -ry);
//  - member deformation: the displacements (local) of the member side of both ends of the
//    deformable part, released directions included, from which the displacements along the
//    member are integrated; kept only for members with released ends (CMemberRecovery);
//  - springs: deformation = direction . (displacement of node 1 - displacement of node 2) (node 2
//    of a ground spring does not move), force = stiffness x deformation;
//  - cables: the tension at node 1, at node 2 and the largest along the cable, the component of
//    the tension across the direction of the cable's weight (constant along it), and the sag:
//    the largest distance of the hanging cable from its chord, measured along its weight; and the
//    tension at evenly spaced points of its unstressed length;
//  - plates: the internal forces per unit length in the plate's local axes, Nx Ny Nxy (membrane,
//    tension positive), Mx My Mxy (bending; positive Mx, My stretch the bottom face, local -z),
//    Qx Qy (transverse shear along local z on the faces normal to x and y), at the corners (in
//    corner order; a triangle's fourth point repeats its centre) and at the centre;
//  - rigid diaphragms: the displacement of the diaphragm's master node, which every node of the
//    diaphragm follows in its plane.
#include "QMTData/MemberRecovery.h"
#include "QMTData/PlanarResults.h"
#include "QMTData/ResultLayout.h"

#include <Eigen/Core>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAnalysisResults
{
public:
    using Vector6d = Eigen::Matrix<double, 6, 1>;
    using Vector12d = Eigen::Matrix<double, 12, 1>;

    struct Case
    {
        std::string name;
        bool valid = false;                     // false for a case whose solution held NaN
        std::vector<double> nodeDisplacement;   // 6 per node
        std::vector<double> nodeReaction;       // 6 per node
        std::vector<double> memberEndForce;     // 12 per member
        std::vector<double> memberDeformation;  // 12 per member with released ends
        CMemberRecovery::LoadTerms memberLoads; // span loads, factored
        std::vector<double> springForce;        // 1 per spring
        std::vector<double> springDeformation;  // 1 per spring
        std::vector<double> cableForce;         // 4 per cable: tension at node 1, at node 2, largest, across the weight
        std::vector<double> cableSag;           // 1 per cable
        std::vector<double> cableTension;       // CResultLayout::kCableStations per cable, from node 1
        std::vector<double> diaphragmMotion;    // 6 per rigid diaphragm: its master's displacement
        std::vector<double> plateForce;         // kPlatePoints x kPlateForces per plate
    };

    // Plate results: forces Nx Ny Nxy Mx My Mxy Qx Qy at corners 1..4 and the centre (point 4),
    // as QMTData keeps them (PlanarResults.h, which also turns them into stresses).
    static constexpr int kPlateForces = kPlanarForces, kPlatePoints = kPlanarLocations, kPlateCentre = plCentre;
    using PlateForces = Eigen::Matrix<double, kPlateForces, 1>;

    // Layout shared by every case: sizes, the result stations of the members, and what works out
    // the results along the members. Each element kind of the analysis fills its part.
    struct Layout
    {
        int nodes = 0, members = 0, springs = 0, cables = 0, diaphragms = 0, plates = 0;
        std::vector<int> stationStart{0}; // per member, then the total
        std::vector<double> stationPosition;
        std::shared_ptr<const CMemberRecovery> recovery;
    };
    void setLayout(Layout layout);
    // A new case of the layout's sizes, filled with zeros.
    Case& addCase(const std::string& name);

    int nodeCount() const { return mNodes; }
    int memberCount() const { return mMembers; }
    int springCount() const { return mSprings; }
    int cableCount() const { return mCables; }
    int diaphragmCount() const { return mDiaphragms; }
    int plateCount() const { return mPlates; }
    int caseCount() const { return int(mCases.size()); }
    const Case& resultCase(int c) const { return mCases[c]; }
    Case& resultCase(int c) { return mCases[c]; }

    Vector6d displacement(int c, int node) const;
    Vector6d reaction(int c, int node) const;
    Vector12d memberEndForces(int c, int member) const;
    // Result stations of a member (the same in every case): count and distances from its start.
    int stationCount(int member) const { return mStationStart[member + 1] - mStationStart[member]; }
    double stationPosition(int member, int k) const { return mStationPosition[mStationStart[member] + k]; }
    Vector6d internalForces(int c, int member, int k) const;
    Eigen::Vector3d memberDisplacement(int c, int member, int k) const;
    Eigen::Vector3d memberRotation(int c, int member, int k) const;
    // The internal forces and the translations (local) at a distance x from the member's start.
    Vector6d internalForcesAt(int c, int member, double x) const;
    Eigen::Vector3d memberDisplacementAt(int c, int member, double x) const;
    // The smallest and largest value of each internal force along the whole member.
    std::pair<Vector6d, Vector6d> forceRange(int c, int member) const;
    const std::shared_ptr<const CMemberRecovery>& memberRecovery() const { return mRecovery; }
    double springForce(int c, int spring) const { return mCases[c].springForce[spring]; }
    double springDeformation(int c, int spring) const { return mCases[c].springDeformation[spring]; }
    // A cable's tension at node 1 (0), at node 2 (1), the largest (2), across its weight (3).
    double cableForce(int c, int cable, int which) const
    {
        return mCases[c].cableForce[4 * size_t(cable) + size_t(which)];
    }
    double cableSag(int c, int cable) const { return mCases[c].cableSag[size_t(cable)]; }
    // A cable's tension at station k (0 at node 1 .. CResultLayout::kCableStations - 1 at node 2).
    double cableTension(int c, int cable, int k) const
    {
        return mCases[c].cableTension[size_t(CResultLayout::kCableStations) * size_t(cable) + size_t(k)];
    }
    // The motion of a rigid diaphragm: its master node's displacement (global, 6).
    Vector6d diaphragmMotion(int c, int diaphragm) const;
    // A plate's forces per length at a point (0..3 corners, kPlateCentre the centre).
    PlateForces plateForces(int c, int plate, int point) const;

    // Moves the displacements of the nodes from userNodes on (nodes an analysis added inside
    // members) out of every case's nodes into its member deformations, from entry `slot` on (6
    // per node, where the member recovery reads them), and leaves the cases with the first
    // userNodes nodes only.
    void hideNodes(int userNodes, std::size_t slot);

    // Adds the combination sum(factor x case) as a new case and returns its index; it is valid
    // only when every case it sums is valid. Unknown case indices give -1 and add nothing.
    int combine(const std::string& name, const std::vector<std::pair<int, double>>& terms);

private:
    Case emptyCase(const std::string& name) const;
    CMemberRecovery::Case view(int c) const;

    int mNodes = 0, mMembers = 0, mSprings = 0, mCables = 0, mDiaphragms = 0, mPlates = 0;
    std::vector<int> mStationStart{0};
    std::vector<double> mStationPosition;
    std::shared_ptr<const CMemberRecovery> mRecovery;
    std::vector<Case> mCases;
};
