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
