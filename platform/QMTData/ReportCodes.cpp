#include "QMTData/ReportCodes.h"

#include "QMTCore/Units.h"

namespace {

const char* const kTableNames[tbTableCount] = {
    "Node Coordinates",              // 0
    "Nodal Loads",                   // 1
    "Node Displacements",            // 2
    "Node Reactions",                // 3
    "Node Results",                  // 4
    "Units",                         // 5
    "Element Materials",             // 6
    "Member Properties",             // 7
    "Member Point Loads",            // 8
    "Member Uniform Loads",          // 9
    "Member Linear Loads",           // 10
    "Member Thermal Loads",          // 11
    "Member Thermal Gradient Loads", // 12
    "Member End Forces",             // 13
    "Member Internal Forces",        // 14
    "Member Stresses",               // 15
    "Member Deflections",            // 16
    "Spring Supports",               // 17
    "Spring Results",                // 18
    "Plate Properties",              // 19
    "Plate Loads",                   // 20
    "Plate Forces",                  // 21
    "Plate Moments",                 // 22
    "Plate Bending Stresses",        // 23
    "Plate Principal Stresses",      // 24
    "Plate Stresses",                // 25
    "Plate Corner Forces",           // 26
    "Materials",                     // 27
    "Load Cases",                    // 28
    "Factored Combinations",         // 29
    "Building Code Combinations",    // 30
    "Response Spectrum Results",     // 31
    "Response Spectrum Cases",       // 32
    "Mode Shape Frequencies",        // 33
    "Design Groups",                 // 34
    "Member Result Extremes",        // 35
    "Statics Check",                 // 36
    "Member Drifts",                 // 37
    "Member Displacement Extremes",  // 38
    "Member Force Extremes",         // 39
    "Plate Thermal Loads",           // 40
    "Plate Thermal Gradient Loads",  // 41
    "Member Releases",               // 42
    "Member Offsets",                // 43
    "Member End Zones",              // 44
    "Member Tapers",                 // 45
    "Sections",                      // 46
    "Member Story Drift",            // 47
    "Result Case Extremes",          // 48
    "Member Semi-Rigid Connections", // 49
    "Node Result Extremes",          // 50
    "Cable Properties",              // 51
    "Cable Results",                 // 52
    "Time Step Cases",               // 53
    "Time Step Results",             // 54
    "Design Check Summary",          // 55
    "Member Effective Lengths",      // 56
    "Node Settlements",              // 57
    "Areas",                         // 58
    "Area Loads",                    // 59
    "Rigid Diaphragms",              // 60
    "Rigid Diaphragm Loads",         // 61
    "Design Group Results",          // 62
    "Design Mesh Results",           // 63
    "Unity Checks",                  // 64
    "Design Group Forces",           // 65
    "Area Load Distribution",        // 66
    "Foundations",                   // 67
    "Plate Bearing Pressures",       // 68
    "Story Forces",                  // 69
    "Base Reactions",                // 70
    "Member End Displacements",      // 71
    "Area Side Forces",              // 72
    "Area Side Shears",              // 73
    "Area Side Moments",             // 74
    "Area Side Loads",               // 75
    "Area Sides",                    // 76
    "Member Ice and Wind Loads",     // 77
    "Member Design Forces",          // 78
    "Connection Groups",             // 79
};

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

QString TableName(int table)
{
    return table >= 0 && table < tbTableCount ? QString::fromLatin1(kTableNames[table]) : QString();
}

QString SummaryName(int summary)
{
    return summary >= 0 && summary < smSummaryCount ? QString::fromLatin1(kSummaryNames[summary]) : QString();
}

QString DesignName(int design)
{
    static const char* const names[] = {"Design Group Checks", "Design Group Details", "Design Mesh Checks",
                                        "Design Mesh Details", "Tool Report",          "Member Design Checks"};
    return design >= 0 && design < 6 ? QString::fromLatin1(names[design]) : QString();
}

QString PageSetName(int pageSet)
{
    return pageSet == 0 ? QStringLiteral("Model Views") : QString();
}

QString FieldHeading(int field)
{
    static const char* const statics[] = {"Applied FX",  "Applied FY",  "Applied FZ",  "Applied MX",
                                          "Applied MY",  "Applied MZ",  "Reaction FX", "Reaction FY",
                                          "Reaction FZ", "Reaction MX", "Reaction MY", "Reaction MZ"};
    static const char* const differences[] = {"Difference FX", "Difference FY", "Difference FZ",
                                              "Difference MX", "Difference MY", "Difference MZ"};
    if (field >= fdAppliedForceX && field <= fdReactionMomentZ)
        return QString::fromLatin1(statics[field - fdAppliedForceX]);
    if (field >= fdDifferenceX && field <= fdDifferenceMZ)
        return QString::fromLatin1(differences[field - fdDifferenceX]);
    if (field == fdResultCase)
        return QStringLiteral("Result Case");
    if (field == fdStaticsError)
        return QStringLiteral("Statics Error");
    static const char* const extremes[] = {"Max N", "Min N", "Max Vy", "Min Vy", "Max Vz", "Min Vz",
                                           "Max T", "Min T", "Max My", "Min My", "Max Mz", "Min Mz"};
    if (field >= fdMaxAxial && field <= fdMinMomentZ)
        return QString::fromLatin1(extremes[field - fdMaxAxial]);
    struct Heading
    {
        int field;
        const char* text;
    };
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
    };
    for (const Heading& h : headings)
        if (h.field == field)
            return QString::fromLatin1(h.text);
    return QString();
}

int FieldUnit(int field)
{
    const auto in = [field](int first, int last) { return field >= first && field <= last; };
    if (in(fdAppliedForceX, fdAppliedForceZ) || in(fdReactionForceX, fdReactionForceZ)
        || in(fdDifferenceX, fdDifferenceZ) || in(fdLoadFX, fdLoadFZ) || in(fdReactionX, fdReactionZ)
        || in(fdEndAxial, fdEndShearZ) || in(fdStoryFX, fdStoryFZ))
        return unForce;
    if (in(fdAppliedMomentX, fdAppliedMomentZ) || in(fdReactionMomentX, fdReactionMomentZ)
        || in(fdDifferenceMX, fdDifferenceMZ) || in(fdLoadMX, fdLoadMZ) || in(fdReactionMX, fdReactionMZ)
        || in(fdEndTorsion, fdEndMomentZ))
        return unMoment;
    if (in(fdMaxAxial, fdMinMomentZ))
        return field - fdMaxAxial < 6 ? unForce : unMoment;
    if (in(fdCoordinateX, fdLength) || in(fdStartOffset, fdEndOffset) || field == fdStation || field == fdLevel)
        return unLength;
    if (in(fdDisplacementX, fdDisplacementZ) || in(fdDeflectionX, fdDeflectionZ))
        return unSmallLength;
    if (in(fdRotationX, fdRotationZ) || in(fdDeflectionRX, fdDeflectionRZ))
        return unAngle;
    if (in(fdPlateNx, fdPlateNxy) || in(fdPlateQx, fdPlateQy))
        return unForcePerLength;
    if (in(fdPlateMx, fdPlateMxy))
        return unMomentPerLength;
    if (in(fdPlateSx, fdPlateTmax) || in(fdAxialStress, fdMinStress))
        return unStress;
    if (in(fdAxial, fdShearZ) || in(fdTension1, fdMaxTension) || field == fdForce)
        return unForce;
    if (in(fdTorque, fdMomentZ) || field == fdMoment)
        return unMoment;
    switch (field) {
    case fdStiffness:
        return unForcePerLength;
    case fdRotationalStiffness:
        return unRotationalStiffness;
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
    case fdMagnitude:
    case fdStartMagnitude:
    case fdEndMagnitude:
        return unForcePerLength;
    default:
        return unNumber;
    }
}

bool FieldIsText(int field)
{
    return (field >= fdNode && field <= fdLoadType) || (field >= fdSpring && field <= fdChecks)
        || (field >= fdFoundation && field <= fdWalls) || field == fdResultCase;
}

int TableObjectKind(int table)
{
    switch (table) {
    case tbNodeCoordinates:
    case tbNodeDisplacements:
    case tbNodeReactions:
    case tbNodeResults:
        return roNode;
    case tbMemberProperties:
    case tbMemberEndForces:
    case tbMemberInternalForces:
    case tbMemberStresses:
    case tbMemberDeflections:
    case tbMemberResultExtremes:
        return roMember;
    case tbPlates:
    case tbPlateForces:
    case tbPlateMoments:
    case tbPlateBendingStresses:
    case tbPlatePrincipalStresses:
    case tbPlateStresses:
        return roPlate;
    case tbSprings:
    case tbSpringResults:
        return roSpring;
    case tbNodalLoads:
        return roNodalLoad;
    case tbMemberPointLoads:
    case tbMemberUniformLoads:
    case tbMemberLinearLoads:
    case tbMemberThermalLoads:
    case tbMemberGradientLoads:
    case tbMemberIceWindLoads:
        return roMemberLoad;
    case tbPlateLoads:
        return roPlateLoad;
    case tbCables:
    case tbCableResults:
        return roCable;
    case tbAreas:
        return roArea;
    case tbDesignGroups:
        return roDesignGroup;
    case tbAreaLoads:
    case tbAreaSideLoads:
        return roAreaLoad;
    default:
        return roNone;
    }
}
