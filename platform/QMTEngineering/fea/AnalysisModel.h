#pragma once
// The self-contained input of a finite-element analysis: nodes, members, springs and load cases
// with plain values in internal units (inches, kips, radians, degrees Fahrenheit). The engine
// builds one from the project's model; tests and benchmarks build them directly.
//
// Directions are bit values: 1 X, 2 Y, 4 Z (translations), 8, 16, 32 (rotations about X, Y, Z).
// In member-local terms the same bits mean x, y, z and the rotations about them.
//
// Conventions (see LocalAxes.h for the member axes):
//  - nodal loads, settlements, displacements and reactions are in global axes;
//  - member end releases, rigid zones and member loads flagged local are in the member's axes;
//  - member load positions are distances from the member's start (its end at node 1, after the
//    end offset), measured along the member; a load on the full span ignores them.
#include <Eigen/Core>

#include <array>
#include <string>
#include <utility>
#include <vector>

class CAnalysisModel
{
public:
    // Elements that act only while stretched or only while squeezed; they carry nothing once slack.
    enum class OneWay { TwoWay = 0, TensionOnly = 1, CompressionOnly = 2 };
    // How the analysis treats the axial forces of members: not at all (first order), through the
    // sway of each member's chord (P-delta: the forces' moment over the relative displacement of
    // the member's ends), or through the member's bending as well (second order: the geometric
    // stiffness of the bent member).
    enum class StaticMethod { FirstOrder = 0, PDelta = 1, SecondOrder = 2 };

    enum Direction : unsigned { DX = 1, DY = 2, DZ = 4, RX = 8, RY = 16, RZ = 32 };
    static constexpr unsigned kTranslations = DX | DY | DZ;
    static constexpr unsigned kRotations = RX | RY | RZ;
    static constexpr unsigned kAllDirections = 63;

    // Directions that a structure type lets nodes move in: 1 plane truss (X, Y), 2 plane frame
    // (X, Y, RZ), 3 space truss (X, Y, Z), 4 space frame (all six). Plane structures lie in XY.
    static unsigned structureDirections(int structureType);
    // Index 0..5 of a single direction bit, -1 for anything else; and back.
    static int directionIndex(unsigned direction);
    static unsigned directionBit(int index) { return 1u << index; }
    // "X", "Y", "Z", "RX", "RY", "RZ".
    static const char* directionName(int index);

    struct Node
    {
        std::string name;
        Eigen::Vector3d position = Eigen::Vector3d::Zero();
        unsigned fixed = 0;                    // directions held by a rigid support
        std::array<double, 6> springSupport{}; // support stiffness per direction (0 = none)
        // Mass lumped at the node itself: translational along X, Y, Z and rotational inertia
        // about X, Y, Z (kip s^2/in and kip s^2 in).
        std::array<double, 6> mass{};
    };

    struct Member
    {
        std::string name;
        int node1 = -1, node2 = -1; // indices into nodes
        double E = 0.0, G = 0.0;    // elastic and shear modulus
        double A = 0.0, Iy = 0.0, Iz = 0.0, J = 0.0;
        // Shear areas along local y and z. Above zero, the member also deforms in shear in that
        // plane (a shear strain of the shear force over G times the shear area: a Timoshenko
        // beam); zero leaves that plane's bending alone (an Euler-Bernoulli beam).
        double Ay = 0.0, Az = 0.0;
        double alpha = 0.0;         // thermal expansion per degree
        double weightDensity = 0.0; // weight per volume, for self weight
        double beta = 0.0;          // roll of the local axes about local x
        Eigen::Vector3d orientation =
            Eigen::Vector3d::Zero(); // when not zero: a vector in the local x-y plane, replaces the vertical rule
        unsigned releases1 = 0, releases2 = 0;     // released local directions at start and end
        double rigidZone1 = 0.0, rigidZone2 = 0.0; // rigid lengths at start and end, along the member
        // Flexible panel zones: lengths at the start and end of the deformable part (next to the
        // rigid zones, if any) over which every stiffness of the section is scaled by a factor.
        double panelZone1 = 0.0, panelZone2 = 0.0;
        double panelFactor1 = 1.0, panelFactor2 = 1.0;
        Eigen::Vector3d offset1 = Eigen::Vector3d::Zero(); // global offset from node 1 to the member's start
        Eigen::Vector3d offset2 = Eigen::Vector3d::Zero(); // global offset from node 2 to the member's end
        bool truss = false;                                // carries axial force only
        OneWay oneWay = OneWay::TwoWay;

        // A section that varies along the member (a tapered member): pieces in order, together
        // covering the member from its start to its end, each with its area, moments of inertia
        // and torsion constant at its start, one third and two thirds along it, and at its end;
        // between those four points each follows the cubic through them (exact for sections whose
        // properties are cubics of a depth that varies linearly). Empty: A, Iy, Iz and J hold
        // over the whole length (A, Iy, Iz, J then hold the section at the member's start). The
        // shear areas run the same way; a plane whose shear area is not above zero all along the
        // member has no shear deformation.
        struct SectionPiece
        {
            double start = 0.0, end = 0.0;
            std::array<double, 4> A{}, Iy{}, Iz{}, J{};
            std::array<double, 4> Ay{}, Az{};
        };
        std::vector<SectionPiece> sections;

        // A semi-rigid connection between a member end (the end of its deformable part) and its
        // node about one local axis: a rotational spring whose moment follows the rotation of
        // the node relative to the member end. Constant: M = k1 theta. Bilinear: k1 up to the
        // moment, k2 beyond it. Power: M = k1 theta / (1 + (k1 theta / moment)^n)^(1/n). The
        // law is odd in theta. Rigid: no connection (the end is rigid or released as its
        // releases say).
        struct Connection
        {
            enum class Law { Rigid = 0, Constant = 1, Bilinear = 2, Power = 3 };
            Law law = Law::Rigid;
            double k1 = 0.0, k2 = 0.0, moment = 0.0, n = 2.0;
            bool isNonlinear() const { return law == Law::Bilinear || law == Law::Power; }
            // The moment at a relative rotation, and the secant stiffness M / theta there (k1 at 0).
            double momentAt(double theta) const;
            double secantAt(double theta) const;
        };
        // At the start about local y and z, then at the end about local y and z.
        std::array<Connection, 4> connections{};

        // Nodes the member passes through between its ends (a combined member), in order from
        // node 1: they join the member where they lie along it, so loads along the member and
        // whatever meets it at those nodes act where they are. Results read along the whole
        // member as one.
        std::vector<int> innerNodes;
    };

    // A spring along a direction: translational (force along it) or rotational (moment about it),
    // from node1 to node2, or to the ground when node2 is -1.
    struct Spring
    {
        std::string name;
        int node1 = -1, node2 = -1;
        bool rotational = false;
        Eigen::Vector3d direction = Eigen::Vector3d::UnitX(); // global; need not be of unit length
        double stiffness = 0.0;
        bool infinite = false; // rigid: a penalty far stiffer than the structure
        // Tension is a positive spring force (k times the deformation, see CSpringElement).
        OneWay oneWay = OneWay::TwoWay;
    };

    // A cable between two nodes: an elastic catenary of its unstressed length, hanging under its
    // own weight (weight per unstressed length) along the direction opposite to the vertical
    // axis in every load case. A cable no longer than its chord is taut: pretensioned by the
    // stretch to the chord.
    struct Cable
    {
        std::string name;
        int node1 = -1, node2 = -1;
        double length = 0.0; // unstressed
        double E = 0.0, A = 0.0;
        double weight = 0.0; // per unstressed length
    };

    // A rigid diaphragm: its nodes move together in its plane (the plane normal to the given
    // axis, 0 X, 1 Y, 2 Z) as one rigid body; out of the plane each node moves on its own. Nodes
    // farther than tolerance from the plane of the first node are not in the plane.
    struct Diaphragm
    {
        std::string name;
        int normal = 2;
        std::vector<int> nodes;
        double tolerance = 0.01;
        // A mass lumped at a point in the diaphragm's plane, moving with the diaphragm in that plane.
        double mass = 0.0;
        Eigen::Vector3d massLocation = Eigen::Vector3d::Zero();
    };

    // A flat plate (shell) of three or four corner nodes (node 4 is -1 for a triangle): membrane
    // action in its plane (stretches) and bending with transverse shear (bends). Its local axes: z
    // normal to its mean plane (right hand over the corners in order), x along corner 1 -> 2 in that
    // plane, y = z x x. A four-node plate may be slightly warped: its corners are projected onto
    // the mean plane.
    struct Plate
    {
        std::string name;
        std::array<int, 4> nodes{-1, -1, -1, -1};
        double thickness = 0.0;
        double E = 0.0, nu = 0.0;   // elastic modulus and Poisson's ratio
        double alpha = 0.0;         // thermal expansion per degree
        double weightDensity = 0.0; // weight per volume, for self weight
        bool bends = true, stretches = true;
        int cornerCount() const { return nodes[3] < 0 ? 3 : 4; }
    };

    struct NodalLoad
    {
        int node = -1;
        Eigen::Matrix<double, 6, 1> values = Eigen::Matrix<double, 6, 1>::Zero(); // FX FY FZ MX MY MZ
    };

    // A prescribed displacement of a supported direction (rigid or spring support).
    struct Settlement
    {
        int node = -1;
        unsigned direction = DX;
        double value = 0.0;
    };

    enum class MemberLoadType { Point = 0, Uniform = 1, Linear = 2, TemperatureChange = 3, TemperatureGradient = 4 };

    struct MemberLoad
    {
        int member = -1;
        MemberLoadType type = MemberLoadType::Uniform;
        // Point, uniform, linear: the force (1, 2, 4) or moment (8, 16, 32) direction, in global
        // axes when global is set, else in the member's. Temperature gradient: 16 for a gradient
        // along local z (bending about y), 32 for one along local y (bending about z).
        unsigned direction = DY;
        bool global = false;
        bool projected = false; // global load given per length projected normal to its direction
        bool fullSpan = true;
        double value1 =
            0.0; // point value, uniform value, linear start value, temperature change, gradient (degrees per length)
        double value2 = 0.0;           // linear end value
        double start = 0.0, end = 0.0; // positions from the member's start (point: start only)
    };

    enum class PlateLoadType { Pressure = 0, TemperatureChange = 1, TemperatureGradient = 2 };

    // A load on a plate. Pressure: force per area along direction (1, 2, 4: the plate's local x, y,
    // z, or global X, Y, Z when global is set), with a value at each corner (equal values for a
    // uniform pressure; the fourth is ignored on a triangle). Temperature change: values[0]
    // degrees through the thickness; gradient: values[0] degrees per length through the
    // thickness, the top face (local +z) warmer for a positive value.
    struct PlateLoad
    {
        int plate = -1;
        PlateLoadType type = PlateLoadType::Pressure;
        unsigned direction = DZ;
        bool global = false;
        std::array<double, 4> values{};
    };

    struct LoadCase
    {
        std::string name;
        std::vector<NodalLoad> nodalLoads;
        std::vector<Settlement> settlements;
        std::vector<MemberLoad> memberLoads;
        std::vector<PlateLoad> plateLoads;
        // Self weight: every member's weight density x area per length (every plate's weight density
        // x thickness per area), along this global vector
        // (for instance (0, -1, 0) for gravity along -Y with factor 1); zero for none.
        Eigen::Vector3d selfWeight = Eigen::Vector3d::Zero();

        // Adds factor times the loads of another case (a combination as a load set).
        void addScaled(const LoadCase& other, double factor);
    };

    unsigned activeDirections = kAllDirections; // directions the structure type lets nodes move in
    int verticalAxis = 1;                       // 0 X, 1 Y, 2 Z: the axis the local axes rule calls vertical
    StaticMethod staticMethod = StaticMethod::FirstOrder;
    std::vector<Node> nodes;
    // The last hiddenNodes of the nodes are the engine's own: nodes that divide members inside
    // for dynamic analyses (CMemberDivision). They belong to no support, load or other object but
    // the members they divide (as nodes those members pass through), and the results keep their
    // displacements with the members' (CAnalysisResults::hideNodes), not among the nodes.
    int hiddenNodes = 0;
    int userNodeCount() const { return int(nodes.size()) - hiddenNodes; }
    std::vector<Member> members;
    std::vector<Spring> springs;
    std::vector<Cable> cables;
    std::vector<Diaphragm> diaphragms;
    std::vector<Plate> plates;
    std::vector<LoadCase> loadCases;

    // The mass of dynamic analyses: the nodes' own masses and the weight that the loads of these
    // load cases (each with its factor) put on the nodes along the gravity axis (0 X, 1 Y, 2 Z),
    // divided by the acceleration of gravity, moving along all three axes: the nodal loads' at
    // their nodes, the loads along the elements as each kind of element lays them out
    // (CElementKind::addLoadMass; along members, consistently with the members' motion).
    std::vector<std::pair<int, double>> massCases;
    int massAxis = 1;
    double gravity = 386.08858; // in/s^2

    // Display names used by diagnostics: the object's name, or its number from 1.
    std::string nodeName(int i) const;
    std::string memberName(int i) const;
    std::string springName(int i) const;
    std::string diaphragmName(int i) const;
    std::string cableName(int i) const;
    std::string plateName(int i) const;
};
