/*
 * Answers questions about report content from its code number alone: the name of a table, summary,
 * design block or page set, the heading, unit and text flag of a column, and the kind of objects a
 * table covers. The table and summary arrays are constants indexed directly by code, so a row's
 * position is what gives it its meaning. TableEntry is the range-checked way into the table array,
 * and TableName and TableObjectKind go through it. The field functions work differently: they
 * compare ids against ranges of consecutive values, so they depend on the order of the field enum.
 * Unknown codes give null, an empty string or a neutral value.
 */
#include "QMTData/ReportCodes.h"

#include "QMTCore/Units.h"
#include "QMTData/Structure.h"

namespace {

// The catalogue of report tables: one row per code, in code order. Everything the libraries
// know of a table by its code alone is here, and nowhere else.
constexpr unsigned kAllStructures = (1u << esCount) - 1;
// Member releases and semi-rigid connections: members that carry bending (and the unknown type).
constexpr unsigned kFrames = (1u << esUnknown) | (1u << esPlaneFrame) | (1u << esSpaceFrame);
// Plate moments and bending stresses: plates that bend.
constexpr unsigned kPlatesBend = (1u << esUnknown) | (1u << esSpaceFrame);

// clang-format off
const STableEntry kTables[tbTableCount] = {
    // code, name, objects, kind, results, structures, needs design,
    //     fields
    {0, "Node Coordinates", roNode, tkModel, false, kAllStructures, false,
     {fdNode, fdCoordinateX, fdCoordinateY, fdCoordinateZ, fdSupport}},
    {1, "Nodal Loads", roNodalLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdNode, fdLoadFX, fdLoadFY, fdLoadFZ, fdLoadMX, fdLoadMY, fdLoadMZ}},
    {2, "Node Displacements", roNode, tkResults, true, kAllStructures, false,
     {fdResultCase, fdNode, fdDisplacementX, fdDisplacementY, fdDisplacementZ, fdRotationX, fdRotationY,
      fdRotationZ}},
    {3, "Node Reactions", roNode, tkResults, true, kAllStructures, false,
     {fdResultCase, fdNode, fdReactionX, fdReactionY, fdReactionZ, fdReactionMX, fdReactionMY, fdReactionMZ}},
    {4, "Node Results", roNode, tkResults, true, kAllStructures, false,
     {fdResultCase, fdNode, fdDisplacementX, fdDisplacementY, fdDisplacementZ, fdRotationX, fdRotationY,
      fdRotationZ, fdReactionX, fdReactionY, fdReactionZ, fdReactionMX, fdReactionMY, fdReactionMZ}},
    {5, "Units", roNone, tkProject, false, kAllStructures, false, {}},
    {6, "Element Materials", roNone, tkModel, false, kAllStructures, false,
     {fdMember, fdMaterial, fdElasticity, fdPoisson, fdDensity, fdThermal}},
    {7, "Member Properties", roMember, tkModel, false, kAllStructures, false,
     {fdMember, fdNode1, fdNode2, fdLength, fdSection, fdSectionArea, fdInertiaY, fdInertiaZ, fdTorsion}},
    {8, "Member Point Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdLoadType, fdDirection, fdForce, fdMoment, fdStation}},
    {9, "Member Uniform Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdDirection, fdMagnitude, fdStartOffset, fdEndOffset}},
    {10, "Member Linear Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdDirection, fdStartMagnitude, fdEndMagnitude, fdStartOffset, fdEndOffset}},
    {11, "Member Thermal Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdTemperature}},
    {12, "Member Thermal Gradient Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdDirection, fdGradient}},
    {13, "Member End Forces", roMember, tkResults, true, kAllStructures, false,
     {fdResultCase, fdMember, fdEnd, fdEndAxial, fdEndShearY, fdEndShearZ, fdEndTorsion, fdEndMomentY,
      fdEndMomentZ}},
    {14, "Member Internal Forces", roMember, tkResults, true, kAllStructures, false,
     {fdResultCase, fdMember, fdStation, fdAxial, fdShearY, fdShearZ, fdTorque, fdMomentY, fdMomentZ}},
    {15, "Member Stresses", roMember, tkResults, true, kAllStructures, false,
     {fdResultCase, fdMember, fdStation, fdAxialStress, fdMaxStress, fdMinStress}},
    {16, "Member Deflections", roMember, tkResults, true, kAllStructures, false,
     {fdResultCase, fdMember, fdStation, fdDeflectionX, fdDeflectionY, fdDeflectionZ, fdDeflectionRX,
      fdDeflectionRY, fdDeflectionRZ}},
    {17, "Spring Supports", roSpring, tkModel, false, kAllStructures, false,
     {fdSpring, fdNode, fdKind, fdDirection, fdStiffness, fdRotationalStiffness}},
    {18, "Spring Results", roSpring, tkResults, true, kAllStructures, false,
     {fdResultCase, fdSpring, fdNode, fdStretch, fdSpringRotation, fdForce, fdMoment}},
    {19, "Plate Properties", roPlate, tkModel, false, kAllStructures, false,
     {fdPlate, fdNode1, fdNode2, fdNode3, fdNode4, fdThickness, fdMaterial, fdSectionArea, fdKind}},
    {20, "Plate Loads", roPlateLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdPlate, fdLoadType, fdPressure, fdTemperature, fdGradient}},
    {21, "Plate Forces", roPlate, tkResults, true, kAllStructures, false,
     {fdResultCase, fdPlate, fdLocation, fdPlateNx, fdPlateNy, fdPlateNxy, fdPlateQx, fdPlateQy}},
    {22, "Plate Moments", roPlate, tkResults, true, kPlatesBend, false,
     {fdResultCase, fdPlate, fdLocation, fdPlateMx, fdPlateMy, fdPlateMxy}},
    {23, "Plate Bending Stresses", roPlate, tkResults, true, kPlatesBend, false,
     {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateSx, fdPlateSy, fdPlateTxy}},
    {24, "Plate Principal Stresses", roPlate, tkResults, true, kAllStructures, false,
     {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateS1, fdPlateS2, fdPlateTmax}},
    {25, "Plate Stresses", roPlate, tkResults, true, kAllStructures, false,
     {fdResultCase, fdPlate, fdLocation, fdPlane, fdPlateSx, fdPlateSy, fdPlateTxy}},
    {26, "Plate Corner Forces", roPlate, tkResults, true, kAllStructures, false, {}},
    {27, "Materials", roNone, tkModel, false, kAllStructures, false, {}},
    {28, "Load Cases", roNone, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdCaseKind, fdCombination}},
    {29, "Factored Combinations", roNone, tkLoads, false, kAllStructures, false, {}},
    {30, "Building Code Combinations", roNone, tkLoads, false, kAllStructures, false, {}},
    {31, "Response Spectrum Results", roNone, tkResults, true, kAllStructures, false, {}},
    {32, "Response Spectrum Cases", roNone, tkLoads, false, kAllStructures, false, {}},
    {33, "Mode Shape Frequencies", roNone, tkResults, true, kAllStructures, false, {}},
    {34, "Design Groups", roDesignGroup, tkDesign, false, kAllStructures, true,
     {fdGroup, fdMember, fdPlate, fdDesignName, fdSection, fdSelection, fdChecks}},
    {35, "Member Result Extremes", roMember, tkResults, true, kAllStructures, false,
     {fdResultCase, fdMember, fdMaxAxial, fdMaxAxial + 1, fdMaxAxial + 2, fdMaxAxial + 3, fdMaxAxial + 4,
      fdMaxAxial + 5, fdMaxAxial + 6, fdMaxAxial + 7, fdMaxAxial + 8, fdMaxAxial + 9, fdMaxAxial + 10,
      fdMinMomentZ}},
    {36, "Statics Check", roNone, tkResults, false, kAllStructures, false,
     {fdResultCase, fdStaticsError, fdAppliedForceX, fdAppliedForceY, fdAppliedForceZ, fdAppliedMomentX,
      fdAppliedMomentY, fdAppliedMomentZ, fdReactionForceX, fdReactionForceY, fdReactionForceZ,
      fdReactionMomentX, fdReactionMomentY, fdReactionMomentZ, fdDifferenceX, fdDifferenceY, fdDifferenceZ,
      fdDifferenceMX, fdDifferenceMY, fdDifferenceMZ}},
    {37, "Member Drifts", roMember, tkResults, true, kAllStructures, false, {}},
    {38, "Member Displacement Extremes", roMember, tkResults, true, kAllStructures, false, {}},
    {39, "Member Force Extremes", roMember, tkResults, true, kAllStructures, false, {}},
    {40, "Plate Thermal Loads", roPlateLoad, tkLoads, false, kAllStructures, false, {}},
    {41, "Plate Thermal Gradient Loads", roPlateLoad, tkLoads, false, kAllStructures, false, {}},
    {42, "Member Releases", roMember, tkModel, false, kFrames, false, {}},
    {43, "Member Offsets", roMember, tkModel, false, kAllStructures, false, {}},
    {44, "Member End Zones", roMember, tkModel, false, kAllStructures, false, {}},
    {45, "Member Tapers", roMember, tkModel, false, kAllStructures, false, {}},
    {46, "Sections", roNone, tkModel, false, kAllStructures, false, {}},
    {47, "Member Story Drift", roMember, tkResults, true, kAllStructures, false, {}},
    {48, "Result Case Extremes", roNone, tkResults, true, kAllStructures, false, {}},
    {49, "Member Semi-Rigid Connections", roMember, tkModel, false, kFrames, false, {}},
    {50, "Node Result Extremes", roNode, tkResults, true, kAllStructures, false, {}},
    {51, "Cable Properties", roCable, tkModel, false, kAllStructures, false,
     {fdCable, fdNode1, fdNode2, fdSection, fdMaterial, fdLength, fdCatenaryLength}},
    {52, "Cable Results", roCable, tkResults, true, kAllStructures, false,
     {fdResultCase, fdCable, fdTension1, fdTension2, fdMaxTension, fdSag}},
    {53, "Time Step Cases", roNone, tkLoads, false, kAllStructures, false, {}},
    {54, "Time Step Results", roNone, tkResults, true, kAllStructures, false, {}},
    {55, "Design Check Summary", roDesignGroup, tkDesign, false, kAllStructures, true, {}},
    {56, "Member Effective Lengths", roMember, tkDesign, false, kAllStructures, true,
     {fdGroup, fdMember, fdLength, fdUnbracedTop, fdUnbracedBottom, fdUnbracedStrong, fdKStrong, fdKWeak}},
    {57, "Node Settlements", roNodalLoad, tkLoads, false, kAllStructures, false, {}},
    {58, "Areas", roArea, tkModel, false, kAllStructures, false,
     {fdArea, fdVertices, fdHoles, fdSurface, fdThickness, fdMaterial, fdPlateCount, fdKind}},
    {59, "Area Loads", roAreaLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdArea, fdLoadType, fdPressure}},
    {60, "Rigid Diaphragms", roNone, tkModel, false, kAllStructures, false,
     {fdDiaphragm, fdDirection, fdPlaneCoordinate, fdNodeCount}},
    {61, "Rigid Diaphragm Loads", roNone, tkLoads, false, kAllStructures, false, {}},
    {62, "Design Group Results", roDesignGroup, tkDesign, false, kAllStructures, true, {}},
    {63, "Design Mesh Results", roNone, tkDesign, false, kAllStructures, true, {}},
    {64, "Unity Checks", roNone, tkDesign, false, kAllStructures, true, {}},
    {65, "Design Group Forces", roDesignGroup, tkDesign, true, kAllStructures, true, {}},
    {66, "Area Load Distribution", roAreaLoad, tkLoads, false, kAllStructures, false, {}},
    {67, "Foundations", roNone, tkModel, false, kAllStructures, false,
     {fdFoundation, fdThickness, fdNodeCount, fdColumns, fdWalls}},
    {68, "Plate Bearing Pressures", roPlate, tkResults, true, kAllStructures, false,
     {fdResultCase, fdPlate, fdLocation, fdBearingPressure}},
    {69, "Story Forces", roNone, tkResults, true, kAllStructures, false,
     {fdResultCase, fdLevel, fdStoryFX, fdStoryFY, fdStoryFZ}},
    {70, "Base Reactions", roNone, tkResults, true, kAllStructures, false,
     {fdResultCase, fdReactionForceX, fdReactionForceY, fdReactionForceZ, fdReactionMomentX,
      fdReactionMomentY, fdReactionMomentZ}},
    {71, "Member End Displacements", roMember, tkResults, true, kAllStructures, false, {}},
    {72, "Area Side Forces", roNone, tkResults, true, kAllStructures, false,
     {fdResultCase, fdArea, fdAreaSide, fdLength, fdSideNormalAverage, fdSideNormalMax, fdSideNormalMin,
      fdSideNormalTotal, fdSideShearAverage, fdSideShearMax, fdSideShearMin, fdSideShearTotal}},
    {73, "Area Side Shears", roNone, tkResults, true, kAllStructures, false,
     {fdResultCase, fdArea, fdAreaSide, fdLength, fdSideQAverage, fdSideQMax, fdSideQMin, fdSideQTotal}},
    {74, "Area Side Moments", roNone, tkResults, true, kAllStructures, false,
     {fdResultCase, fdArea, fdAreaSide, fdLength, fdSideMomentAverage, fdSideMomentMax, fdSideMomentMin,
      fdSideMomentTotal}},
    {75, "Area Side Loads", roAreaLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdAreaSide, fdDirection, fdMagnitude}},
    {76, "Area Sides", roNone, tkModel, false, kAllStructures, false,
     {fdAreaSide, fdAreas, fdLength}},
    {77, "Member Ice and Wind Loads", roMemberLoad, tkLoads, false, kAllStructures, false,
     {fdLoadCase, fdMember, fdLoadType, fdDirection, fdIceThickness, fdWindPressure, fdMagnitude}},
    {78, "Member Design Forces", roMember, tkDesign, false, kAllStructures, true, {}},
    {79, "Connection Groups", roNone, tkDesign, false, kAllStructures, true,
     {fdGroup, fdDesignName, fdConnections, fdSection, fdChecks}},
};
// clang-format on

const char* const kSummaryNames[smSummaryCount] = {
    "Project Summary",           // 0
    "Model Summary",             // 1
    "Load Case Summary",         // 2
    "Result Extremes",           // 3
    "Statics Summary",           // 4
    "Response Spectrum Summary", // 5
    "Mode Shape Summary",        // 6
    "Design Summary",            // 7
    "Unity Check Summary",       // 8
    "Analysis Diagnostics",      // 9
    "Check Messages",            // 10
    "Project Notes",             // 11
    "Material Summary",          // 12
    "Section Summary",           // 13
    "Moving Load Summary",       // 14
};

} // namespace

// Answers the catalogue row of a table code, or null when the code is negative or not below
// tbTableCount. The pointer leads into the constant array, so it stays valid for the whole run and
// must not be deleted. A row's kind and its results flag have to be read separately: 36 (Statics
// Check) is tkResults with the flag false, while 65 (Design Group Forces) is tkDesign with the
// flag true. The structures value is a bit mask, tested with 1u << the structure type.
const STableEntry* TableEntry(int table)
{
    // The code is used as the index and is not compared with the code stored in the row. A row
    // inserted in the middle would therefore shift the answers for all later codes; new tables
    // belong at the end, together with a higher tbTableCount. Raising the count without adding a
    // row leaves a zeroed row whose name is null.
    return table >= 0 && table < tbTableCount ? &kTables[table] : nullptr;
}

// The name comes from the row that TableEntry finds, so code 3 gives "Node Reactions" and -1 gives
// an empty string. A caller can use the empty result as the sign of an unknown code.
QString TableName(int table)
{
    const STableEntry* entry = TableEntry(table);
    return entry ? QString::fromLatin1(entry->name) : QString();
}

// Indexes the summary names by code, so their order has to follow the summary codes: 4 gives
// "Statics Summary". A code outside 0 to smSummaryCount - 1 gives an empty string. If the count
// grew without a new name, the last slot would hold a null pointer, which fromLatin1 turns into an
// empty string too.
QString SummaryName(int summary)
{
    return summary >= 0 && summary < smSummaryCount ? QString::fromLatin1(kSummaryNames[summary]) : QString();
}

// Names a design block by its code, 0 to 5; other values give an empty string.
QString DesignName(int design)
{
    static const char* const names[] = {"Design Group Checks", "Design Group Details", "Design Mesh Checks",
                                        "Design Mesh Details", "Tool Report",          "Member Design Checks"};
    // The bound 6 is written out and is not tied to the array. A seventh name needs the bound
    // raised as well, or its code keeps answering an empty string; raising the bound alone would
    // read past the end of the array.
    return design >= 0 && design < 6 ? QString::fromLatin1(names[design]) : QString();
}

// Code 0 is the one page set with a name here; every other code gives an empty string.
QString PageSetName(int pageSet)
{
    return pageSet == 0 ? QStringLiteral("Model Views") : QString();
}

// Gives the column heading of a field without its unit, which comes from FieldUnit. Blocks of
// consecutive ids are answered from arrays by offset, the rest from a list of pairs, and an id
// found in neither gives an empty string. Headings are not unique: fdArea and fdSectionArea are
// both "Area", fdLoadFX and fdReactionX both "FX". Some differ only in case, such as "DX" for a
// node displacement and "dx" for a member deflection. A heading therefore cannot be used to find
// its field again.
QString FieldHeading(int field)
{
    // Picked by offset from fdAppliedForceX, so the order must match the enum from there to
    // fdReactionMomentZ: three applied forces, three applied moments, then the same for the
    // reactions. Offset 7, for example, is "Reaction FY". An id added inside that block would
    // shift the headings after it and could lead past the twelfth entry.
    static const char* const statics[] = {"Applied FX",  "Applied FY",  "Applied FZ",  "Applied MX",
                                          "Applied MY",  "Applied MZ",  "Reaction FX", "Reaction FY",
                                          "Reaction FZ", "Reaction MX", "Reaction MY", "Reaction MZ"};
    // A separate array for the differences, indexed from fdDifferenceX, so that this block of ids
    // need not follow the applied and reaction block directly in the enum. Offset 3 is "Difference
    // MX".
    static const char* const differences[] = {"Difference FX", "Difference FY", "Difference FZ",
                                              "Difference MX", "Difference MY", "Difference MZ"};
    if (field >= fdAppliedForceX && field <= fdReactionMomentZ)
        return QString::fromLatin1(statics[field - fdAppliedForceX]);
    // The sixteen area side fields form a grid of four quantities by four statistics, so the
    // heading is put together from two short lists instead of being stored sixteen times. This
    // holds as long as the enum keeps the four statistics of one quantity together, in the order
    // average, maximum, minimum, total.
    if (field >= fdSideNormalAverage && field <= fdSideMomentTotal) {
        static const char* const kinds[] = {"N", "V", "Q", "M"};
        static const char* const parts[] = {"Avg", "Max", "Min", "Total"};
        // The quotient by 4 selects the quantity and the remainder the statistic. With k = 7, 7 /
        // 4 = 1 and 7 % 4 = 3 give "V Total"; with k = 14, 3 and 2 give "M Min".
        const int k = field - fdSideNormalAverage;
        return QStringLiteral("%1 %2").arg(QLatin1String(kinds[k / 4]), QLatin1String(parts[k % 4]));
    }
    if (field >= fdDifferenceX && field <= fdDifferenceMZ)
        return QString::fromLatin1(differences[field - fdDifferenceX]);
    if (field == fdResultCase)
        return QStringLiteral("Result Case");
    if (field == fdStaticsError)
        return QStringLiteral("Statics Error");
    // Maximum and minimum alternate, so even offsets from fdMaxAxial are maxima and odd ones
    // minima. Table 35 relies on the same layout, since it writes its columns as fdMaxAxial + n:
    // fdMaxAxial + 10 becomes "Max Mz". FieldUnit splits the same block after the sixth entry, so
    // a change of order here has to be made there as well.
    static const char* const extremes[] = {"Max N", "Min N", "Max Vy", "Min Vy", "Max Vz", "Min Vz",
                                           "Max T", "Min T", "Max My", "Min My", "Max Mz", "Min Mz"};
    if (field >= fdMaxAxial && field <= fdMinMomentZ)
        return QString::fromLatin1(extremes[field - fdMaxAxial]);
    // Pairs a field id with its heading. Because the id is stored with the text, the rows below
    // may stand in any order, unlike the arrays above, which are read by offset.
    struct Heading
    {
        int field;
        const char* text;
    };
    // Static, so the list is set up once and not on every call. A new field outside the blocks
    // handled above needs a row here, or its column gets an empty heading. The text is read as
    // Latin-1, so a character beyond that set, typed in a UTF-8 source, would come out garbled.
    static const Heading headings[] = {
        {fdNode, "Node"},
        {fdMember, "Member"},
        {fdLoadCase, "Load Case"},
        {fdNode1, "Node 1"},
        {fdNode2, "Node 2"},
        {fdSection, "Section"},
        {fdMaterial, "Material"},
        {fdSupport, "Support"},
        {fdCaseKind, "Kind"},
        {fdDirection, "Direction"},
        {fdEnd, "End"},
        {fdCombination, "Combination"},
        {fdAreaSide, "Area Side"},
        {fdLoadType, "Type"},
        {fdCoordinateX, "X"},
        {fdCoordinateY, "Y"},
        {fdCoordinateZ, "Z"},
        {fdLength, "Length"},
        {fdSectionArea, "Area"},
        {fdInertiaY, "Iy"},
        {fdInertiaZ, "Iz"},
        {fdTorsion, "J"},
        {fdElasticity, "E"},
        {fdPoisson, "Poisson"},
        {fdDensity, "Density"},
        {fdThermal, "Alpha"},
        {fdLoadFX, "FX"},
        {fdLoadFY, "FY"},
        {fdLoadFZ, "FZ"},
        {fdLoadMX, "MX"},
        {fdLoadMY, "MY"},
        {fdLoadMZ, "MZ"},
        {fdMagnitude, "Magnitude"},
        {fdStartMagnitude, "Start Magnitude"},
        {fdEndMagnitude, "End Magnitude"},
        {fdStartOffset, "Start Offset"},
        {fdEndOffset, "End Offset"},
        {fdDisplacementX, "DX"},
        {fdDisplacementY, "DY"},
        {fdDisplacementZ, "DZ"},
        {fdRotationX, "RX"},
        {fdRotationY, "RY"},
        {fdRotationZ, "RZ"},
        {fdReactionX, "FX"},
        {fdReactionY, "FY"},
        {fdReactionZ, "FZ"},
        {fdReactionMX, "MX"},
        {fdReactionMY, "MY"},
        {fdReactionMZ, "MZ"},
        {fdEndAxial, "N"},
        {fdEndShearY, "Vy"},
        {fdEndShearZ, "Vz"},
        {fdEndTorsion, "T"},
        {fdEndMomentY, "My"},
        {fdEndMomentZ, "Mz"},
        {fdStation, "Offset"},
        {fdDeflectionX, "dx"},
        {fdDeflectionY, "dy"},
        {fdDeflectionZ, "dz"},
        {fdDeflectionRX, "rx"},
        {fdDeflectionRY, "ry"},
        {fdDeflectionRZ, "rz"},
        {fdLevel, "Level"},
        {fdStoryFX, "FX"},
        {fdStoryFY, "FY"},
        {fdStoryFZ, "FZ"},
        {fdSpring, "Spring"},
        {fdPlate, "Plate"},
        {fdCable, "Cable"},
        {fdArea, "Area"},
        {fdDiaphragm, "Diaphragm"},
        {fdNode3, "Node 3"},
        {fdNode4, "Node 4"},
        {fdAreas, "Areas"},
        {fdKind, "Kind"},
        {fdLocation, "Location"},
        {fdPlane, "Plane"},
        {fdGroup, "Group"},
        {fdDesignName, "Design"},
        {fdSelection, "Selection"},
        {fdChecks, "Checks"},
        {fdConnections, "Connections"},
        {fdFoundation, "Foundation"},
        {fdColumns, "Columns"},
        {fdWalls, "Walls"},
        {fdStiffness, "Stiffness"},
        {fdRotationalStiffness, "Rot. Stiffness"},
        {fdThickness, "Thickness"},
        {fdSurface, "Surface"},
        {fdCatenaryLength, "Unstressed Length"},
        {fdNodeCount, "Nodes"},
        {fdPlateCount, "Plates"},
        {fdVertices, "Vertices"},
        {fdHoles, "Holes"},
        {fdPlaneCoordinate, "Plane At"},
        {fdTemperature, "Temperature"},
        {fdGradient, "Gradient"},
        {fdPressure, "Pressure"},
        {fdForce, "Force"},
        {fdMoment, "Moment"},
        {fdIceThickness, "Ice"},
        {fdWindPressure, "Wind Pressure"},
        {fdStretch, "Stretch"},
        {fdSpringRotation, "Rotation"},
        {fdTension1, "Tension 1"},
        {fdTension2, "Tension 2"},
        {fdMaxTension, "Max Tension"},
        {fdSag, "Sag"},
        {fdPlateNx, "Nx"},
        {fdPlateNy, "Ny"},
        {fdPlateNxy, "Nxy"},
        {fdPlateMx, "Mx"},
        {fdPlateMy, "My"},
        {fdPlateMxy, "Mxy"},
        {fdPlateQx, "Qx"},
        {fdPlateQy, "Qy"},
        {fdPlateSx, "Sx"},
        {fdPlateSy, "Sy"},
        {fdPlateTxy, "Txy"},
        {fdPlateS1, "S1"},
        {fdPlateS2, "S2"},
        {fdPlateTmax, "Tmax"},
        {fdAxial, "N"},
        {fdShearY, "Vy"},
        {fdShearZ, "Vz"},
        {fdTorque, "T"},
        {fdMomentY, "My"},
        {fdMomentZ, "Mz"},
        {fdAxialStress, "Axial"},
        {fdMaxStress, "Max Combined"},
        {fdMinStress, "Min Combined"},
        {fdBearingPressure, "Bearing"},
        {fdUnbracedTop, "Lb Top"},
        {fdUnbracedBottom, "Lb Bottom"},
        {fdUnbracedStrong, "Lb Strong"},
        {fdKStrong, "K Strong"},
        {fdKWeak, "K Weak"},
    };
    // A plain search from the top in which the first match wins, so a second row for the same
    // field would have no effect.
    for (const Heading& h : headings)
        if (h.field == field)
            return QString::fromLatin1(h.text);
    return QString();
}

// Gives the unit kind in which a field's values are to be shown. Ranges are tested first and
// single ids in the switch at the end; the first test that matches decides. A field moved into one
// of the ranges in the enum thus takes that range's unit, even if the switch has a case for it.
// Fields that nothing matches are plain numbers.
int FieldUnit(int field)
{
    // Both ends are included. Each range names just its first and last field, so whatever the enum
    // holds between them gets the same unit; a field inserted there must be of the same kind.
    const auto in = [field](int first, int last) { return field >= first && field <= last; };
    // Forces come in runs of three and the moments that go with them are tested next, so each
    // force range has to stop at its Z component. Running fdLoadFX on to fdLoadMZ, for example,
    // would give nodal moments a force unit.
    if (in(fdAppliedForceX, fdAppliedForceZ) || in(fdReactionForceX, fdReactionForceZ)
        || in(fdDifferenceX, fdDifferenceZ) || in(fdLoadFX, fdLoadFZ) || in(fdReactionX, fdReactionZ)
        || in(fdEndAxial, fdEndShearZ) || in(fdStoryFX, fdStoryFZ))
        return unForce;
    if (in(fdAppliedMomentX, fdAppliedMomentZ) || in(fdReactionMomentX, fdReactionMomentZ)
        || in(fdDifferenceMX, fdDifferenceMZ) || in(fdLoadMX, fdLoadMZ) || in(fdReactionMX, fdReactionMZ)
        || in(fdEndTorsion, fdEndMomentZ))
        return unMoment;
    // The first six extremes are those of N, Vy and Vz, the last six those of T, My and Mz. Offset
    // 5 ("Min Vz") is therefore a force and offset 6 ("Max T") a moment.
    if (in(fdMaxAxial, fdMinMomentZ))
        return field - fdMaxAxial < 6 ? unForce : unMoment;
    // Positions, member lengths, load offsets, stations and levels use the unit for large lengths.
    // Displacements and deflections, tested next, have a unit kind of their own, so that the two
    // can be shown in different units.
    if (in(fdCoordinateX, fdLength) || in(fdStartOffset, fdEndOffset) || field == fdStation || field == fdLevel)
        return unLength;
    if (in(fdDisplacementX, fdDisplacementZ) || in(fdDeflectionX, fdDeflectionZ))
        return unSmallLength;
    if (in(fdRotationX, fdRotationZ) || in(fdDeflectionRX, fdDeflectionRZ))
        return unAngle;
    // Plate forces are given per unit of length, unlike the member forces further down, which are
    // plain forces.
    if (in(fdPlateNx, fdPlateNxy) || in(fdPlateQx, fdPlateQy))
        return unForcePerLength;
    if (in(fdSideNormalAverage, fdSideMomentTotal)) {
        // Per length but for the totals; forces but for the moments.
        const int k = field - fdSideNormalAverage;
        // Uses the same quotient and remainder as FieldHeading. With k = 7 ("V Total") the field
        // is a total but no moment, so it is a force; with k = 14 ("M Min") it is a moment but no
        // total, so it is a moment per length.
        const bool moment = k / 4 == 3, total = k % 4 == 3;
        return moment ? (total ? unMoment : unMomentPerLength) : (total ? unForce : unForcePerLength);
    }
    // The bearing pressure is a result shown as a stress, while the load fields fdPressure and
    // fdWindPressure have the pressure unit in the switch below.
    if (field == fdBearingPressure)
        return unStress;
    if (in(fdUnbracedTop, fdUnbracedStrong))
        return unLength;
    // Plate moments are per unit of length. The member fields have the same headings "My" and "Mz"
    // or similar ones but are plain moments, so the unit has to be taken from the field and not
    // from its heading.
    if (in(fdPlateMx, fdPlateMxy))
        return unMomentPerLength;
    if (in(fdPlateSx, fdPlateTmax) || in(fdAxialStress, fdMinStress))
        return unStress;
    if (in(fdAxial, fdShearZ) || in(fdTension1, fdMaxTension) || field == fdForce)
        return unForce;
    if (in(fdTorque, fdMomentZ) || field == fdMoment)
        return unMoment;
    // Fields that stand alone, or whose neighbours in the enum have other units, are matched one
    // by one, so their place in the enum does not matter as long as it is outside the ranges
    // above.
    switch (field) {
    case fdStiffness:
        return unForcePerLength;
    case fdRotationalStiffness:
        return unRotationalStiffness;
    // Thicknesses, ice, spring stretch and cable sag share the small length unit of the
    // displacements, while the catenary length and the plane coordinate below use the large one.
    case fdThickness:
    case fdIceThickness:
    case fdStretch:
    case fdSag:
        return unSmallLength;
    case fdSurface:
        return unArea;
    case fdCatenaryLength:
    case fdPlaneCoordinate:
        return unLength;
    case fdTemperature:
        return unTemperatureChange;
    case fdGradient:
        return unTemperatureGradient;
    case fdPressure:
    case fdWindPressure:
        return unPressure;
    case fdSpringRotation:
        return unAngle;
    // The area of a section has its own unit kind, apart from fdSurface above, which uses the
    // general area unit.
    case fdSectionArea:
        return unSectionArea;
    case fdInertiaY:
    case fdInertiaZ:
    case fdTorsion:
        return unMomentOfInertia;
    case fdElasticity:
        return unStress;
    case fdDensity:
        return unWeightDensity;
    case fdThermal:
        return unThermalCoefficient;
    // Load magnitudes are forces per length wherever they appear: uniform and linear member loads,
    // area side loads, and ice and wind loads.
    case fdMagnitude:
    case fdStartMagnitude:
    case fdEndMagnitude:
        return unForcePerLength;
    default:
        // Takes names and other text columns, numbers without a unit and unknown ids alike. An
        // answer of unNumber therefore does not tell whether a column holds text; FieldIsText
        // does.
        return unNumber;
    }
}

// Tells whether a column holds text and not a value to be converted and formatted. It tests three
// ranges of the enum and fdResultCase, which is checked by itself. Any id between the two ends of
// a range counts as text, so a numeric field must not be placed inside one; an unknown id outside
// them answers false.
bool FieldIsText(int field)
{
    return (field >= fdNode && field <= fdLoadType) || (field >= fdSpring && field <= fdChecks)
        || (field >= fdFoundation && field <= fdWalls) || field == fdResultCase;
}

// Gives the kind of objects whose rows the table shows, for example roPlateLoad for 20 (Plate
// Loads). The answer roNone has two meanings: the code is unknown, or the table is not tied to one
// kind, as with 5 (Units) or 72 (Area Side Forces). Use TableEntry where the two must be told
// apart.
int TableObjectKind(int table)
{
    const STableEntry* entry = TableEntry(table);
    return entry ? entry->objects : roNone;
}
