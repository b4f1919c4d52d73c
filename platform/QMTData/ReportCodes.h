#pragma once
// The codes of the parts of a report and their display names. A report part is a table, a
// summary, a design block or a page set (ETReportPart), identified within its kind by a code:
// ETTable (0 to 79) for tables, ETSummary for summaries. The numbers are stored in saved reports
// and passed between the libraries; docs/report-tables.md lists what each one shows.
#include <QString>

#include <initializer_list>

enum ETReportPart : int { rpTable = 0, rpSummary = 1, rpDesign = 2, rpPageSet = 3 };

// Table codes; only those the libraries name in code are spelled out, the others are the numbers
// of TableName's rows.
enum ETTable : int {
    tbNodeCoordinates = 0,
    tbNodalLoads = 1,
    tbNodeDisplacements = 2,
    tbNodeReactions = 3,
    tbNodeResults = 4,
    tbElementMaterials = 6,
    tbMemberProperties = 7,
    tbMemberPointLoads = 8,
    tbMemberUniformLoads = 9,
    tbMemberLinearLoads = 10,
    tbMemberThermalLoads = 11,
    tbMemberGradientLoads = 12,
    tbMemberEndForces = 13,
    tbMemberInternalForces = 14,
    tbMemberStresses = 15,
    tbMemberDeflections = 16,
    tbSprings = 17,
    tbSpringResults = 18,
    tbPlates = 19,
    tbPlateLoads = 20,
    tbPlateForces = 21,
    tbPlateMoments = 22,
    tbPlateBendingStresses = 23,
    tbPlatePrincipalStresses = 24,
    tbPlateStresses = 25,
    tbLoadCases = 28,
    tbDesignGroups = 34,
    tbMemberResultExtremes = 35,
    tbStatics = 36,
    tbCables = 51,
    tbCableResults = 52,
    tbAreas = 58,
    tbAreaLoads = 59,
    tbRigidDiaphragms = 60,
    tbMemberEffectiveLengths = 56,
    tbFoundations = 67,
    tbPlateBearingPressures = 68,
    tbStoryForces = 69,
    tbBaseReactions = 70,
    tbAreaSideForces = 72,
    tbAreaSideShears = 73,
    tbAreaSideMoments = 74,
    tbAreaSideLoads = 75,
    tbAreaSides = 76,
    tbMemberIceWindLoads = 77,
    tbConnectionGroups = 79,
    tbTableCount = 80, // also "no table"
};

// Summary codes.
enum ETSummary : int {
    smProject = 0,
    smModel = 1,
    smLoadCases = 2,
    smResultExtremes = 3,
    smStatics = 4,
    smResponseSpectrum = 5,
    smModeShapes = 6,
    smDesign = 7,
    smUnityChecks = 8,
    smAnalysisDiagnostics = 9,
    smCheckMessages = 10,
    smNotes = 11,
    smMaterials = 12,
    smSections = 13,
    smMovingLoads = 14,
    smSummaryCount = 15,
};

// The kinds of model objects a report shows (a report's selection options name them).
enum ETReportObject : int {
    roNone = -1,
    roNode = 0,
    roMember = 1,
    roPlate = 2,
    roSpring = 3,
    roNodalLoad = 4,
    roMemberLoad = 5,
    roPlateLoad = 6,
    roDesignGroup = 7,
    roCable = 9,
    roArea = 15,
    roAreaLoad = 16,
};

// What a table's rows are about.
enum ETTableKind : int { tkProject = 0, tkModel = 1, tkLoads = 2, tkResults = 3, tkDesign = 4 };

// A row of the table catalogue: what the libraries know of a table by its code.
struct STableEntry
{
    int code;
    const char* name; // TableName's row (at most 50 characters)
    int objects;      // ETReportObject: the kind of object a row stands for (roNone: none, or not one kind)
    ETTableKind kind;
    // Its rows are analysis results of the report's result cases (the result case options apply).
    bool results;
    unsigned structures; // the structure types (bit 1 << ETStructure) the table is offered for
    bool needsDesign;    // offered only with the design add-on
    // The fields its columns can show, in the order they are offered (none: no rows are built).
    std::initializer_list<int> fields;
};

// The catalogue's row of a table; null for a code outside 0 to 79.
const STableEntry* TableEntry(int table);

// The kind of object a table's rows stand for (roNone: none, or not one kind).
int TableObjectKind(int table);

// The display names (rows of at most 50 characters); an empty text for a code out of range.
QString TableName(int table);
QString SummaryName(int summary);
// Design blocks (codes 0 to 5) and page sets (code 0).
QString DesignName(int design);
QString PageSetName(int pageSet);

// Field codes: what a column of a report table shows. Only the fields the tables build are
// listed; docs/report-tables.md gives each one's heading and unit.
enum ETField : int {
    // names and texts
    fdNode = 1,
    fdMember = 2,
    fdLoadCase = 3,
    fdNode1 = 4, // a member's start node
    fdNode2 = 5, // a member's end node
    fdSection = 6,
    fdMaterial = 7,
    fdSupport = 8,  // the directions a node's supports fix
    fdCaseKind = 9, // what a load case is (service case, factored combination, ...)
    fdDirection = 10,
    fdEnd = 11,         // end 1 or 2 of a member
    fdCombination = 12, // the factors of a combination
    fdAreaSide = 13,
    fdLoadType = 14,
    // model values
    fdCoordinateX = 20,
    fdCoordinateY = 21,
    fdCoordinateZ = 22,
    fdLength = 23,
    fdSectionArea = 24,
    fdInertiaY = 25,
    fdInertiaZ = 26,
    fdTorsion = 27,
    fdElasticity = 28,
    fdPoisson = 29,
    fdDensity = 30,
    fdThermal = 31,
    // loads: nodal load components along X, Y, Z and about X, Y, Z; member and area side loads
    fdLoadFX = 40,
    fdLoadFY = 41,
    fdLoadFZ = 42,
    fdLoadMX = 43,
    fdLoadMY = 44,
    fdLoadMZ = 45,
    fdMagnitude = 46,      // a uniform load per length, an area side load
    fdStartMagnitude = 47, // a linear load at its start and end
    fdEndMagnitude = 48,
    fdStartOffset = 49, // where a member load starts and ends, from the member's start
    fdEndOffset = 50,
    // node results, global axes: displacements DX .. RZ, reactions FX .. MZ
    fdDisplacementX = 51,
    fdDisplacementY = 52,
    fdDisplacementZ = 53,
    fdRotationX = 54,
    fdRotationY = 55,
    fdRotationZ = 56,
    fdReactionX = 61,
    fdReactionY = 62,
    fdReactionZ = 63,
    fdReactionMX = 64,
    fdReactionMY = 65,
    fdReactionMZ = 66,
    // member end forces, local axes, the force of the joint on the member: N, Vy, Vz, T, My, Mz
    fdEndAxial = 71,
    fdEndShearY = 72,
    fdEndShearZ = 73,
    fdEndTorsion = 74,
    fdEndMomentY = 75,
    fdEndMomentZ = 76,
    // member internal force extremes along the whole member: largest then smallest N, Vy, Vz, T,
    // My, Mz (81 and 82 the axial force, ..., 91 and 92 Mz)
    fdMaxAxial = 81,
    fdMinMomentZ = 92,
    // member deflections, local axes, at a place along the member
    fdStation = 94,
    fdDeflectionX = 95,
    fdDeflectionY = 96,
    fdDeflectionZ = 97,
    fdDeflectionRX = 98,
    fdDeflectionRY = 99,
    fdDeflectionRZ = 100,
    // story forces: a level and the global forces carried across it
    fdLevel = 101,
    fdStoryFX = 102,
    fdStoryFY = 103,
    fdStoryFZ = 104,
    // names of the other objects
    fdSpring = 105,
    fdPlate = 106,
    fdCable = 107,
    fdArea = 108,
    fdDiaphragm = 109,
    fdNode3 = 110, // a plate's third and fourth corner nodes
    fdNode4 = 111,
    fdAreas = 112,      // the areas an area side bounds
    fdKind = 113,       // what an object is (a rotational spring, a membrane plate, a one-way area)
    fdLocation = 114,   // a place on a plate: a corner or the centre
    fdPlane = 115,      // a plane of a plate: top, middle or bottom
    fdGroup = 116,      // a design group, design mesh or connection group
    fdDesignName = 117, // the design module or connection tool of a group
    fdSelection = 118,  // the section the last design of a group selected
    fdChecks = 119,     // whether a group's design checks are current
    // values of the other objects and loads
    fdStiffness = 120,           // a displacement spring's stiffness
    fdRotationalStiffness = 121, // a rotational spring's stiffness
    fdThickness = 122,
    fdSurface = 123,        // the area of an area of the building
    fdCatenaryLength = 124, // a cable's unstressed length
    fdNodeCount = 125,
    fdPlateCount = 126,
    fdVertices = 127,
    fdHoles = 128,
    fdPlaneCoordinate = 129, // where a rigid diaphragm's plane lies along its normal
    fdTemperature = 130,
    fdGradient = 131,
    fdPressure = 132,
    fdForce = 133,  // a point load or a spring's force
    fdMoment = 134, // a point moment or a rotational spring's moment
    fdIceThickness = 135,
    fdWindPressure = 136,
    // results of the other objects
    fdStretch = 137,        // a displacement spring's stretch
    fdSpringRotation = 138, // a rotational spring's turn
    fdConnections = 139,    // the connections of a connection group
    fdTension1 = 140,       // a cable's tension at its ends, its largest tension and its sag
    fdTension2 = 141,
    fdMaxTension = 142,
    fdSag = 143,
    fdFoundation = 144, // a foundation's name, the members (columns) and plates (walls) on it
    fdColumns = 145,
    fdWalls = 146,
    fdPlateNx = 150, // plate forces per length, local axes: Nx, Ny, Nxy, Mx, My, Mxy, Qx, Qy
    fdPlateNy = 151,
    fdPlateNxy = 152,
    fdPlateMx = 153,
    fdPlateMy = 154,
    fdPlateMxy = 155,
    fdPlateQx = 156,
    fdPlateQy = 157,
    fdPlateSx = 160, // plate stresses, local axes: Sx, Sy, Txy; principal S1, S2 and the largest shear
    fdPlateSy = 161,
    fdPlateTxy = 162,
    fdPlateS1 = 163,
    fdPlateS2 = 164,
    fdPlateTmax = 165,
    fdAxial = 170, // member internal forces at a place, local axes: N, Vy, Vz, T, My, Mz
    fdShearY = 171,
    fdShearZ = 172,
    fdTorque = 173,
    fdMomentY = 174,
    fdMomentZ = 175,
    fdAxialStress = 176, // member stresses at a place: axial, largest and smallest combined
    fdMaxStress = 177,
    fdMinStress = 178,
    fdAppliedForceX = 182, // resultant of the applied loads, forces along X, Y, Z
    fdAppliedForceY = 183,
    fdAppliedForceZ = 184,
    fdAppliedMomentX = 185, // resultant of the applied loads, moments about X, Y, Z at the origin
    fdAppliedMomentY = 186,
    fdAppliedMomentZ = 187,
    fdReactionForceX = 188, // resultant of the reactions, forces along X, Y, Z
    fdReactionForceY = 189,
    fdReactionForceZ = 190,
    fdReactionMomentX = 191, // resultant of the reactions, moments about X, Y, Z at the origin
    fdReactionMomentY = 192,
    fdReactionMomentZ = 193,
    // what an area passes across a side, per kind (normal force, in-plane shear, out-of-plane
    // shear, bending moment): the average, largest and smallest per length along the side, and
    // the resultant over the side
    fdSideNormalAverage = 200,
    fdSideNormalMax = 201,
    fdSideNormalMin = 202,
    fdSideNormalTotal = 203,
    fdSideShearAverage = 204,
    fdSideShearMax = 205,
    fdSideShearMin = 206,
    fdSideShearTotal = 207,
    fdSideQAverage = 208,
    fdSideQMax = 209,
    fdSideQMin = 210,
    fdSideQTotal = 211,
    fdSideMomentAverage = 212,
    fdSideMomentMax = 213,
    fdSideMomentMin = 214,
    fdSideMomentTotal = 215,
    fdBearingPressure = 216, // the ground's pressure on a plate at a corner, compression positive
    // the unbraced lengths of a design group's member at its top and bottom flanges and about its
    // strong axis, from the group's bracing, and the effective length factors the group gives
    // about the strong and weak axes (blank where its design works them out)
    fdUnbracedTop = 217,
    fdUnbracedBottom = 218,
    fdUnbracedStrong = 219,
    fdKStrong = 220,
    fdKWeak = 221,
    fdResultCase = 234,  // the result case's name
    fdDifferenceX = 393, // applied plus reaction along X, Y, Z and about X, Y, Z
    fdDifferenceY = 394,
    fdDifferenceZ = 395,
    fdDifferenceMX = 396,
    fdDifferenceMY = 397,
    fdDifferenceMZ = 398,
    fdStaticsError = 399, // the largest relative statics error of the case, in percent
};

// A field's two heading lines (the second is the unit, filled in when shown); empty for a field
// that is not one of ETField's.
QString FieldHeading(int field);
// The kind of unit a field's values are shown in (ETUnit of QMTCore); unNumber for plain numbers
// and texts.
int FieldUnit(int field);
// Whether a field's cells are texts (names) rather than values.
bool FieldIsText(int field);
