#pragma once
// The kinds and codes of load cases and loads, and the name tables the dialogs and inspectors list
// them with (each table indexed by its enumeration's value).

// The kinds of load case, in the order the project keeps them.
enum ETLoadCase {
    lcService = 0,        // CServiceCase: static loads, moving-load and time-history cases included
    lcFactoredSource = 1, // CFactoredSourceCase: factors by load source (building-code combinations)
    lcFactored = 2,       // CFactoredCase: a factor per service case
    lcModeShape = 3,      // CModeShapeCase: one mode shape of the dynamic analysis
    lcResponse = 4,       // CResponseCase: response spectrum
    lcSuper = 5,          // CSuperCase: superposition of results
};
constexpr int kLoadCaseKinds = 6;

// Load sources of a service case, 0 to kLoadSources - 1 (names in LoadSourceName).
using ETLoadSource = int;
constexpr int kLoadSources = 69;
constexpr ETLoadSource lsDead = 0;
constexpr ETLoadSource lsLive = 1;

// Self weight of a service case.
enum ETSelfWeight {
    swNone = 0,     // the structure's weight is not added
    swVertical = 1, // the weight acts along the minus vertical axis
    swFactored = 2, // the weight is factored per global axis (the case's gravity factors)
};

// Design category of a combination (names in CombinationName).
enum ETCombination {
    cmbNone = 0,
    cmbStrength = 1,   // strength (LRFD)
    cmbService = 2,    // allowable stress (ASD)
    cmbDeflection = 3, // deflection check
    cmbOther = 4,
};
constexpr int kCombinationKinds = 5;

// Seismic category of a combination (names in SeismicCombinationName).
enum ETSeismicCombination {
    scNone = 0,
    scSeismic = 1,
    scOverstrength = 2,
};

// Deflection limit kinds of a deflection combination (names in DeflectionCaseTypeName).
constexpr int kDeflectionCaseTypes = 4;
// Notional load kinds of automatic combinations (names in NotionalLoadTypeName; 0 none).
constexpr int kNotionalLoadTypes = 3;

// The kinds of load a service case holds, in the order it keeps and writes them.
enum ETLoadKind {
    lkNodal = 0,
    lkMember = 1,
    lkPlanar = 2,
    lkArea = 3,
    lkAreaSide = 4,
    lkRigidDiaphragm = 5,
    lkMoving = 6,
};
constexpr int kLoadKinds = 7;

// Position of a load value along its object: 0 start, 1 end, 2 and 3 further corners of plates.
using ETPosition = int;

// Member loads.
enum ETMemberLoad {
    mlPoint = 0,
    mlUniform = 1,
    mlLinear = 2,
    mlTempChange = 3,
    mlTempGradient = 4,
    mlWind = 5,             // wind, with the area of any ice on the member
    mlIce = 6,              // weight of ice
    mlEvenPoints = 7,       // concentrated loads at an offset and a spacing
    mlFractionalPoints = 8, // concentrated loads at 1/N points of the span
};
constexpr int kMemberLoadTypes = 9;

// Nodal loads and area side loads: a force or moment, or an imposed settlement or rotation.
enum ETNodalLoad {
    nlLoad = 0,
    nlSettlement = 1,
};
using ETSideLoad = ETNodalLoad;

// Plate loads.
enum ETPlanarLoad {
    plUniform = 0,
    plLinear = 1,      // a pressure at each corner node
    plHydrostatic = 2, // across the mesh, from a fluid level and density
    plLinearMesh = 3,  // across the mesh, between two coordinates
    plTempChange = 4,
    plTempGradient = 5,
};
constexpr int kPlanarLoadTypes = 6;

// Trucks: 0 a user truck, 1 and 2 the standard trucks.
enum ETTruck {
    trUser = 0,
    trHS20 = 1,
    trHS15 = 2,
};

// Time-history case kinds: 0 not a time-history case, 1 harmonic, 2 to 4 forcing function from a
// file of kind 0 to 2.
enum ETTimeHistory {
    thNone = 0,
    thHarmonic = 1,
    thFileFactor = 2,
    thFileAcceleration = 3,
    thFileDisplacement = 4,
};

// Kinds of forcing-function data (names in ForcingFunctionName): 0 one factor per time, 1 and 2
// values along x, y and z.
enum ETForcingFunction {
    ffForce = 0,
    ffAcceleration = 1,
    ffDisplacement = 2,
};

// Modal combination of a response-spectrum analysis.
enum ETResponseMethod {
    rmSRSS = 0,
    rmCQC = 3,
};

// The project's mode: read-only while a check, an analysis or a validation runs.
enum ETProjectMode {
    pmNormal = 0,
    pmReadOnly = 1,
};

// Static analysis of the design criteria (names in StaticAnalysisTypeNames).
enum ETStaticAnalysisType {
    saFirstOrder = 0,
    saPDelta = 1,
    saSecondOrder = 2,
};

// North of the design criteria: +X, -X, +Y, -Y, +Z, -Z.
enum ETNorthDirection {
    ndPlusX = 0,
    ndMinusX = 1,
    ndPlusY = 2,
    ndMinusY = 3,
    ndPlusZ = 4,
    ndMinusZ = 5,
};

// Name tables (fixed-width texts, as the lists show them).
extern const char LoadSourceName[kLoadSources][33];
extern const char LoadCaseName[kLoadCaseKinds][21];
extern const char CombinationName[kCombinationKinds][21];
extern const char SeismicCombinationName[3][21];
extern const char DeflectionCaseTypeName[kDeflectionCaseTypes][21];
extern const char NotionalLoadTypeName[kNotionalLoadTypes][21];
extern const char MemberLoadTypeName[kMemberLoadTypes][25];
extern const char PlanarLoadTypeName[kPlanarLoadTypes][18];
extern const char AxisName[3][3];
extern const char ForcingFunctionName[3][21];
extern const char TruckName[3][33];
extern const char windAreaNames[7][15];
extern const char WindCategoryNames[3][15];
extern const char EnclosureNames[2][21];
extern const char StaticAnalysisTypeNames[3][25];
extern const char RiskNames[4][25];
extern const char SeismicCategoryNames[6][15];
extern const char DesignModeNames[3][25];
extern const char ExportDesignResultTypeNames[2][25];

// Load-source groups.
bool IsValidLoadSource(ETLoadSource source);
// Sources whose cases may carry the structure's self weight (dead load and seismic loads).
bool CanHaveSelfWeight(ETLoadSource source);
// Wind sources (axis and skewed directions): they carry the ASCE 7 wind criteria.
bool IsWindSource(ETLoadSource source);
bool IsIceSource(ETLoadSource source);
// Sources that act along one direction (wind, seismic, wind on ice, notional).
bool IsDirectionalSource(ETLoadSource source);
// Sources the building-code combinations use (not the skewed winds and not the user's own).
bool IsASCE7Source(ETLoadSource source);
