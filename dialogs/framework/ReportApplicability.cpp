/*
 * Decides which report tables, summaries, design reports and page sets have something to show for
 * the present project. The conditions are named as facts, which holds() works out from the global
 * model, project, managers and controller. Nothing is cached, so an answer is good only until the
 * model or its results change. Tables get their facts from kTableRows and may be narrowed to one
 * service case by caseHolds; the other three queries choose their facts in code.
 */
#include "dialogs/framework/ReportApplicability.h"

#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The facts of the model the tables ask about.
enum Fact : int {
    fAlways,
    fMembers,
    fMembersOrCables,
    fSprings,
    fPlates,
    fPlatesOrMeshed,
    fCables,
    fAreas,
    fRigidDiaphragms,
    fFoundations,
    fResults,
    fResultsOfLinear,
    fDesignGroups,
    fDesignGroupsOrMeshes,
    fConnectionGroups,
    fNodalLoads,
    fNodalLoadsSelected,
    fMemberLoads,
    fPlateLoads,
    fAreaLoads,
    fAreaSideLoads,
    fFactored,
    fBuildingCode,
    fResponse,
    fTimeSteps,
    fSuper,
    fResultCases,
    fNotSecondOrder,
    fBearingPressures,
    fAreaSideResults,
};

// Load cases are numbered from 1. The test is a plain function pointer, so the lambdas passed to
// it cannot capture anything. The search ends at the first case that passes, and an entry that is
// not a CServiceCase is skipped.
bool anyServiceCase(bool (*test)(const CServiceCase&))
{
    const int n = theProject.loadCases(lcService, false, false);
    for (int i = 1; i <= n; ++i)
        if (const auto* sc = dynamic_cast<const CServiceCase*>(theProject.loadCase(lcService, i, false));
            sc && test(*sc))
            return true;
    return false;
}

// True as soon as one area generates plates, so such a model counts for plate tables even when it
// has no plate elements.
bool meshedPlates()
{
    const int n = theModel.areas(EScope::All).size();
    for (int i = 1; i <= n; ++i)
        if (const CArea* a = theModel.area(i, EScope::All); a && a->generatesPlates())
            return true;
    return false;
}

// Combined facts call back into this function, so a change to the plain fact carries over:
// fMembersOrCables follows both fMembers and fCables. A new Fact needs a case here, or it falls
// through to false.
bool holds(Fact f)
{
    switch (f) {
    case fAlways:
        return true;
    case fMembers:
        return theModel.elements(eeMember, EScope::All).size() > 0;
    case fMembersOrCables:
        return holds(fMembers) || holds(fCables);
    case fSprings:
        return theModel.elements(eeSpring, EScope::All).size() > 0;
    case fPlates:
        return theModel.elements(eePlanar, EScope::All).size() > 0;
    case fPlatesOrMeshed:
        return holds(fPlates) || meshedPlates();
    case fCables:
        return theModel.elements(eeCable, EScope::All).size() > 0;
    case fAreas:
        return theModel.areas(EScope::All).size() > 0;
    case fRigidDiaphragms:
        return theModel.rigidDiaphragms(EScope::All).size() > 0;
    case fFoundations:
        return theModel.foundations(EScope::All).size() > 0;
    case fResults:
        return theController.hasValidResults(-1);
    case fResultsOfLinear:
        return theController.hasValidResults(1);
    case fDesignGroups:
        return theGroupManager.groups(false) > 0;
    case fDesignGroupsOrMeshes:
        return holds(fDesignGroups) || theMeshManager.meshes(false) > 0;
    case fConnectionGroups:
        return theConnectionManager.groups(false) > 0;
    case fNodalLoads:
        return anyServiceCase([](const CServiceCase& c) { return c.nodalLoads(false) > 0; });
    case fNodalLoadsSelected:
        return anyServiceCase([](const CServiceCase& c) { return c.nodalLoads(true) > 0; });
    case fMemberLoads:
        return anyServiceCase([](const CServiceCase& c) { return c.elementLoads(eeMember, false) > 0; });
    case fPlateLoads:
        return anyServiceCase([](const CServiceCase& c) { return c.elementLoads(eePlanar, false) > 0; });
    case fAreaLoads:
        return anyServiceCase([](const CServiceCase& c) { return c.areaLoads(false) > 0; });
    case fAreaSideLoads:
        return anyServiceCase([](const CServiceCase& c) { return c.areaSideLoads(false) > 0; });
    case fFactored:
        return theProject.loadCases(lcFactored, false, false) > 0;
    case fBuildingCode:
        return theProject.loadCases(lcFactoredSource, false, false) > 0;
    case fResponse:
        return theProject.loadCases(lcResponse, false, false) > 0;
    case fTimeSteps:
        return theProject.timeStepCases(false) > 0;
    case fSuper:
        return theProject.loadCases(lcSuper, false, false) > 0;
    case fResultCases:
        return theProject.resultCases(false) > 0;
    case fNotSecondOrder:
        // Reads the project's design criteria, not its results.
        return int(theProject.designCriteria().staticAnalysisType()) != 2;
    case fBearingPressures: {
        // Only the first result case is asked; with no such case the fact is false.
        const CResultCase* first = theProject.resultCase(1, false);
        return first && first->hasBearingPressures();
    }
    case fAreaSideResults:
        for (const CArea* a : theModel.areas(EScope::All))
            if (a->hasSideResultEntities())
                return true;
        return false;
    }
    return false;
}

// A table is needed when every fact of its row holds.
struct TableRow
{
    // An initializer_list only points at its values. They last here because the rows are
    // initialized in place with static lifetime; a row assembled from temporaries at run time
    // would point at values already gone.
    std::initializer_list<int> codes;
    std::initializer_list<Fact> facts;
};

// Codes 0 to 79 each stand in exactly one row. Keep it so: the lookup stops at the first row with
// the code, and a code in no row counts as not needed. Table 18, for example, needs both a spring
// and valid results.
const TableRow kTableRows[] = {
    {{0, 5, 27, 28, 46}, {fAlways}},
    {{1}, {fNodalLoads}},
    {{2, 3, 4, 36, 48, 50, 63, 64, 69, 70}, {fResults}},
    {{6}, {fMembersOrCables}},
    {{7, 42, 43, 44, 45, 49}, {fMembers}},
    {{8, 9, 10, 11, 12, 77}, {fMembers, fMemberLoads}},
    {{13, 14, 15, 16, 35, 37, 38, 39, 47, 71, 78}, {fMembers, fResults}},
    {{17}, {fSprings}},
    {{18}, {fSprings, fResults}},
    {{19}, {fPlates}},
    {{20, 40, 41}, {fPlates, fPlateLoads}},
    {{21, 22, 23, 24, 25, 26}, {fPlatesOrMeshed, fResults}},
    {{29}, {fFactored}},
    {{30}, {fBuildingCode}},
    {{31, 32}, {fResponse}},
    {{33}, {fResultsOfLinear}},
    {{34}, {fDesignGroupsOrMeshes}},
    {{51, 52}, {fCables}},
    {{53}, {fTimeSteps}},
    {{54}, {fTimeSteps, fResults}},
    {{55}, {fMembers, fDesignGroups}},
    {{56}, {fMembers, fNotSecondOrder}},
    {{57}, {fNodalLoadsSelected}},
    {{58, 76}, {fAreas}},
    {{59, 66}, {fAreas, fAreaLoads}},
    {{60, 61}, {fRigidDiaphragms}},
    {{62, 65}, {fMembers, fDesignGroups, fResults}},
    {{67}, {fFoundations}},
    {{68}, {fPlates, fSprings, fResults, fResultCases, fBearingPressures}},
    {{72, 73, 74}, {fAreas, fResults, fAreaSideResults}},
    {{75}, {fAreaSideLoads}},
    {{79}, {fConnectionGroups}},
};

// For one service case: the tables of one kind of load need a load of that kind in the case
// (member load tables: the member load type of the table).
bool caseHolds(int table, const CServiceCase& c)
{
    // The position in this list is the load type, so the order matters: table 10 stands at
    // position 2 and looks for type 2, and table 77 looks for type 5.
    static const int kMemberLoadTables[] = {8, 9, 10, 11, 12, 77}; // member load types 0 to 5
    const int* type = std::find(std::begin(kMemberLoadTables), std::end(kMemberLoadTables), table);
    if (type != std::end(kMemberLoadTables)) {
        const int wanted = int(type - std::begin(kMemberLoadTables));
        for (int i = 1; i <= c.elementLoads(eeMember, false); ++i)
            if (const auto* load = dynamic_cast<const CMemberLoad*>(c.elementLoad(eeMember, i, false));
                load && int(load->type()) == wanted)
                return true;
        return false;
    }
    switch (table) {
    case 1:
        return c.nodalLoads(false) > 0;
    case 20:
        return c.elementLoads(eePlanar, false) > 0;
    case 59:
        return c.areaLoads(false) > 0;
    case 75:
        return c.areaSideLoads(false) > 0;
    // Tables not listed do not depend on the case, so the answer found for the model stands.
    default:
        return true;
    }
}

bool rowHolds(std::initializer_list<Fact> facts)
{
    // Stops at the first fact that fails, so putting the cheaper facts first in a row saves work.
    // An empty list would hold.
    return std::all_of(facts.begin(), facts.end(), holds);
}

} // namespace

// Goes from general to particular: a known code, the structure type, the design software, the
// facts of the model, then the service case. Each step can only turn the answer to no.
bool IsReportTableNeeded(int table, const CServiceCase* serviceCase)
{
    if (table < 0 || table >= tbTableCount)
        return false;
    if (!CReportTable::useTableForStructure(table, theStructure.type))
        return false;
    if (CReportTable::tableNeedsDesign(table) && !theController.designSoftwareIsPresent())
        return false;
    bool model = false;
    for (const TableRow& row : kTableRows)
        if (std::find(row.codes.begin(), row.codes.end(), table) != row.codes.end()) {
            model = rowHolds(row.facts);
            break;
        }
    if (!model)
        return false;
    // Without a case, or with one the project does not recognize, the answer for the whole model
    // counts. The check comes before the case is dereferenced.
    if (!serviceCase || !theProject.isValidServiceCase(serviceCase))
        return true;
    return caseHolds(table, *serviceCase);
}

// Summaries 0, 10 and 17 are never needed and some others hang on a fact. The rest of 1 to 18 are
// always needed, so 3 gives true even for an empty model, while -1 and 19 give false.
bool IsReportSummaryNeeded(int summary)
{
    switch (summary) {
    case 0:
    case 10:
    case 17:
        return false;
    case 4:
    case 5:
        return holds(fResponse);
    case 11:
        return holds(fRigidDiaphragms);
    case 12:
    case 13:
        return holds(fTimeSteps);
    case 15:
        return holds(fSuper);
    default:
        return summary >= 0 && summary <= 18;
    }
}

// Without the design software nothing is needed. Code 2 wants a mesh besides the plates or
// plate-generating areas, and codes other than 0, 2 and 5 are refused.
bool IsReportDesignNeeded(int design)
{
    if (!theController.designSoftwareIsPresent())
        return false;
    switch (design) {
    case 0:
        return rowHolds({fMembers, fDesignGroups});
    case 2:
        return holds(fPlatesOrMeshed) && theMeshManager.meshes(false) > 0;
    case 5:
        return holds(fMembers);
    default:
        return false;
    }
}

// Page set 0 is the only one that can be needed, and only with a member in the model.
bool IsPageSetNeeded(int pageSet)
{
    return pageSet == 0 && holds(fMembers);
}
