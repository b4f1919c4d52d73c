#pragma once
// The codes of the parts of a report and their display names. A report part is a table, a
// summary, a design block or a page set (ETReportPart), identified within its kind by a code:
// ETTable (0 to 79) for tables, ETSummary for summaries. The numbers are stored in saved reports
// and passed between the libraries; docs/report-tables.md lists what each one shows.
#include <QString>

enum ETReportPart : int { rpTable = 0, rpSummary = 1, rpDesign = 2, rpPageSet = 3 };

// Table codes; only those the libraries name in code are spelled out, the others are the numbers
// of TableName's rows.
enum ETTable : int {
    tbNodeCoordinates = 0,
    tbNodalLoads = 1,
    tbNodeDisplacements = 2,
    tbNodeReactions = 3,
    tbMemberProperties = 7,
    tbMemberEndForces = 13,
    tbMemberInternalForces = 14,
    tbSprings = 17,
    tbPlates = 19,
    tbStatics = 36,
    tbCables = 51,
    tbAreas = 58,
    tbRigidDiaphragms = 60,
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

// The display names (rows of at most 50 characters); an empty text for a code out of range.
QString TableName(int table);
QString SummaryName(int summary);

// Field codes: what a column of a report table shows. Only the fields the tables build are
// listed; docs/report-tables.md gives each one's heading and unit.
enum ETField : int {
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
    fdResultCase = 234,   // the result case's name
    fdDifferenceX = 393,  // applied plus reaction along X, Y, Z and about X, Y, Z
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
