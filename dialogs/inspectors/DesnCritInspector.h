#pragma once
// CDesnCritInspector: the project's design criteria and project-wide settings on the Modify tab
// ("Design Criteria"), also shown whenever nothing else can be (nothing selected). One object, so
// no row reads "Varies" and the header carries no count.
//
// The structure type changes at once through the controller (its own undo step). Every other
// edit is written by Apply through the controller's project-settings change: one undo step
// "Design Criteria" per edit, and the project is marked changed.
//
// Rows: 1 Project (2 structure type, 3 vertical axis, 4 north axis, 5 occupancy category);
// 6 Analysis (7 static method, 8 auto-mesh factor, 9 meshed plates, 10 mode shapes, 11 neglect
// nonlinear, 12 envelopes); 13 IBC Wind (14-18); 19 IBC Seismic (20 SDS, 21 category, 22 type 5
// irregularity, 23-25 overstrength, 26-28 redundancy); 29 Design Checks (30-35);
// 36 Miscellaneous (37 title, 38 billing, 39 notes, 40 node tolerance, 41-42 beam tops, 43-44 who
// and when the file was made).
#include "BVUser/ProjectSettingsChange.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <QString>

// What the rows show and edit: the project-wide settings the controller changes as one, and two
// facts of the model that decide which structure types are offered.
struct SDesignCriteriaScratch : CProjectSettingsChange::Settings
{
    // A space structure with a node off z = 0.
    bool usesZ = false;
    // Areas, rigid diaphragms, cables, combined members or rigid links.
    bool spaceFeatures = false;
};

class CDesnCritInspector : public CInspector
{
public:
    enum : int {
        rowProject = 1,
        rowStructureType = 2,
        rowVertical = 3,
        rowNorth = 4,
        rowOccupancy = 5,
        rowAnalysis = 6,
        rowStaticMethod = 7,
        rowAutoMesh = 8,
        rowMeshedPlates = 9,
        rowModeShapes = 10,
        rowNeglectNonlinear = 11,
        rowEnvelopes = 12,
        rowWind = 13,
        rowGroundElevation = 14,
        rowRoofHeight = 15,
        rowWindSpeed = 16,
        rowGustFactor = 17,
        rowHurricane = 18,
        rowSeismic = 19,
        rowSDS = 20,
        rowSeismicCategory = 21,
        rowTypeFive = 22,
        rowOverstrength = 23, // + the axis, up to 25
        rowRedundancy = 26,   // + the axis, up to 28
        rowDesignChecks = 29,
        rowAutoGroups = 30,
        rowAutoStressChecks = 31,
        rowAutoConnections = 32,
        rowCheckMode = 33,
        rowMetricRebar = 34,
        rowExportResults = 35,
        rowMiscellaneous = 36,
        rowTitle = 37,
        rowBilling = 38,
        rowNotes = 39,
        rowNodeTolerance = 40,
        rowBeamTop = 41,
        rowIgnoreOffsets = 42,
        rowCreated = 43,
        rowCreatedBy = 44,
        rowCount = 44
    };
    static constexpr const char* UndoLabel = "Design Criteria";

    CDesnCritInspector();

    void Load() override;
    bool Apply() override;
    // The one project: the header reads the type's name alone.
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

private:
    TInspectorRows<SDesignCriteriaScratch> m_rows;
};
