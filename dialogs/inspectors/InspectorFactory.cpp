/*
 * Turns an object type code into a loaded inspector through a table of makers indexed by that
 * code. All makers share one signature and take what they need from SInspectorSource, so
 * CreateInspector can check the report, the service case and the meshes before it calls one. The
 * enum, the names and the makers are parallel lists: a code that is added or moved must change in
 * all three. The functions after CreateInspector build their inspectors directly, without a type
 * code.
 */
#include "dialogs/inspectors/InspectorFactory.h"

#include "QMTData/MeshManager.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/design/ConcSlabInspector.h"
#include "dialogs/design/DesignGroupInspector.h"
#include "dialogs/design/SteelConnectionInspector.h"
#include "dialogs/inspectors/AreaInspector.h"
#include "dialogs/inspectors/AreaLoadInspector.h"
#include "dialogs/inspectors/AreaSideInspector.h"
#include "dialogs/inspectors/AreaSideLoadInspector.h"
#include "dialogs/inspectors/AreaVertexInspector.h"
#include "dialogs/inspectors/CableInspector.h"
#include "dialogs/inspectors/ChainInspector.h"
#include "dialogs/inspectors/DesnCritInspector.h"
#include "dialogs/inspectors/FoundationInspector.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/MemberInspector.h"
#include "dialogs/inspectors/MemberLoadInspector.h"
#include "dialogs/inspectors/MovingLoadInspector.h"
#include "dialogs/inspectors/NodalLoadInspector.h"
#include "dialogs/inspectors/NodeInspector.h"
#include "dialogs/inspectors/PlateInspector.h"
#include "dialogs/inspectors/PlateLoadInspector.h"
#include "dialogs/inspectors/RDInspector.h"
#include "dialogs/inspectors/ReportInspector.h"
#include "dialogs/inspectors/ResultInspector.h"
#include "dialogs/inspectors/RigidDiaphragmLoadInspector.h"
#include "dialogs/inspectors/SpringInspector.h"
#include "dialogs/inspectors/WinInspector.h"

// Indexed by ETInspectorType, so the order must follow the enum. The array's size is fixed at
// itCount, and a name left out at the end would compile and leave a null pointer there.
const char* const InspectorTypeName[itCount] = {"Node",           "Member",          "Plate",
                                                "Spring",         "Design Criteria", "Equation Comb",
                                                "Factored Comb",  "Response Case",   "Nodal Load",
                                                "Member Load",    "Moving Load",     "Plate Load",
                                                "Area Side Load", "Design Group",    "Design Mesh",
                                                "Object Node",    "Rigid Diaphragm", "Cable",
                                                "Report",         "Area Load",       "Rigid Diaph. Load",
                                                "Area",           "Foundation",      "Area Vertex",
                                                "Hole/Corridor",  "Area Side",       "Connection Group"};

namespace {

// What a constructor may use.
struct SInspectorSource
{
    // Read only by the report maker.
    CReport* report;
    // Read only by the load makers; the others ignore it.
    CServiceCase* lc;
};

using MakeInspector = CInspector* (*)(const SInspectorSource&);

// The loads are those selected in the case.
CInspector* memberLoads(const SInspectorSource& s)
{
    // CreateInspector has already checked the case with isValidServiceCase when a load maker runs,
    // so the load makers pass it on without a test of their own.
    return new CMemberLoadInspector(s.lc);
}
CInspector* nodalLoads(const SInspectorSource& s)
{
    return new CNodalLoadInspector(s.lc);
}
CInspector* sideLoads(const SInspectorSource& s)
{
    return new CAreaSideLoadInspector(s.lc);
}
CInspector* plateLoads(const SInspectorSource& s)
{
    return new CPlateLoadInspector(s.lc);
}
CInspector* areaLoads(const SInspectorSource& s)
{
    return new CAreaLoadInspector(s.lc);
}
CInspector* areas(const SInspectorSource&)
{
    // The unnamed parameter is there only to fit the MakeInspector signature, which lets the table
    // hold this maker beside those that use the source.
    return new CAreaInspector();
}
CInspector* areaVertices(const SInspectorSource&)
{
    return new CAreaVertexInspector();
}
CInspector* areaSides(const SInspectorSource&)
{
    return new CAreaSideInspector();
}
CInspector* diaphragmLoads(const SInspectorSource& s)
{
    return new CRigidDiaphragmLoadInspector(s.lc);
}
CInspector* movingLoads(const SInspectorSource& s)
{
    return new CMovingLoadInspector(s.lc);
}

// Selected model objects.
CInspector* plates(const SInspectorSource&)
{
    return new CPlateInspector();
}
CInspector* cables(const SInspectorSource&)
{
    return new CCableInspector();
}
CInspector* diaphragms(const SInspectorSource&)
{
    return new CRDInspector();
}
CInspector* springs(const SInspectorSource&)
{
    return new CSpringInspector();
}
CInspector* foundations(const SInspectorSource&)
{
    return new CFoundationInspector();
}
CInspector* holesAndCorridors(const SInspectorSource&)
{
    // Holes and corridors share one type code, 24, and one inspector class.
    return new CChainInspector();
}

// The report of a report window.
CInspector* report(const SInspectorSource& s)
{
    // The report is not null here, because CreateInspector turns the report type away without one.
    return new CReportInspector(s.report);
}

// Design objects: the design groups by the design module of the first selected one.
CInspector* designGroups(const SInspectorSource&)
{
    return CreateDesignGroupInspector();
}
CInspector* designMeshes(const SInspectorSource&)
{
    // Reached only when the mesh manager reports at least one mesh.
    return new CConcSlabInspector();
}
CInspector* connectionGroups(const SInspectorSource&)
{
    return new CSteelConnectionInspector();
}

// Code -> constructor; null: no inspector of that type in this library yet.
const MakeInspector kMakers[itCount] = {
    [](const SInspectorSource&) -> CInspector* { return new CNodeInspector(false); }, // 0 Node
    [](const SInspectorSource&) -> CInspector* { return new CMemberInspector(); },    // 1 Member
    &plates,                                                                          // 2 Plate
    &springs,                                                                         // 3 Spring
    [](const SInspectorSource&) { return CreateDesignCriteriaInspector(); },          // 4 Design Criteria
    nullptr,                                                                          // 5 Equation Comb
    nullptr,                                                                          // 6 Factored Comb
    nullptr,                                                                          // 7 Response Case
    &nodalLoads,                                                                      // 8 Nodal Load
    &memberLoads,                                                                     // 9 Member Load
    &movingLoads,                                                                     // 10 Moving Load
    &plateLoads,                                                                      // 11 Plate Load
    &sideLoads,                                                                       // 12 Area Side Load
    &designGroups,                                                                    // 13 Design Group
    &designMeshes,                                                                    // 14 Design Mesh
    [](const SInspectorSource&) -> CInspector* { return new CNodeInspector(true); },  // 15 Object Node
    &diaphragms,                                                                      // 16 Rigid Diaphragm
    &cables,                                                                          // 17 Cable
    &report,                                                                          // 18 Report
    &areaLoads,                                                                       // 19 Area Load
    &diaphragmLoads,                                                                  // 20 Rigid Diaph. Load
    &areas,                                                                           // 21 Area
    &foundations,                                                                     // 22 Foundation
    &areaVertices,                                                                    // 23 Area Vertex
    &holesAndCorridors,                                                               // 24 Hole/Corridor
    &areaSides,                                                                       // 25 Area Side
    &connectionGroups,                                                                // 26 Connection Group
};

// Codes 8 to 12 form one run, while 19 and 20 lie apart and need tests of their own. So 10 (Moving
// Load) is a load and 13 (Design Group) is not. A new load type must be covered here, or its maker
// would get a case that nobody checked.
bool isLoadType(int type)
{
    return (type >= itNodalLoad && type <= itAreaSideLoad) || type == itAreaLoad || type == itRigidDiaphragmLoad;
}

} // namespace

// Every refusal comes before the maker is called, so a null answer from these tests leaves nothing
// to delete. Otherwise the caller owns the result.
CInspector* CreateInspector(int type, CReport* report, CServiceCase* lc)
{
    // The range tests must come first, since they guard the table access. Type 27 stops at the
    // range test; type 5 is in range but has a null entry and is refused by the last test.
    if (type < 0 || type >= itCount || !kMakers[type])
        return nullptr;
    // Loads are edited in their case, which must still be one of the project's service cases.
    if (isLoadType(type) && !theProject.isValidServiceCase(lc))
        return nullptr;
    // Asked only for the design mesh type, so the other types work in a project without meshes.
    if (type == itDesignMesh && theMeshManager.meshes(true) == 0)
        return nullptr;
    if (type == itReport && !report)
        return nullptr;
    // The braces fill SInspectorSource by position, so report and lc must stay in the order of its
    // fields.
    CInspector* inspector = kMakers[type]({report, lc});
    if (inspector)
        inspector->Load();
    // Still null when the maker itself answered null; Load is skipped in that case.
    return inspector;
}

// Also serves code 4 of the table. There CreateInspector calls Load on the result; this function
// does not call it itself.
CInspector* CreateDesignCriteriaInspector()
{
    return new CDesnCritInspector();
}

CInspector* CreateWindowInspector(CWindowFilter& filter)
{
    return new CWinInspector(&filter);
}

// Load runs before HasResults is asked, so the answer rests on the loaded state. The inspector is
// returned even when hasResults is false, and the caller owns it either way.
CInspector* CreateResultInspector(CWindowFilter& filter, bool& hasResults)
{
    auto* inspector = new CResultInspector(&filter);
    inspector->Load();
    hasResults = inspector->HasResults();
    return inspector;
}

// The inspector is returned whatever offers says, so a caller that finds nothing on offer still
// has an object to delete. No Load is called here before offers is asked.
CInspector* CreateGridInspector(CWindowFilter& filter, bool& offers)
{
    auto* inspector = new CGridInspector(&filter);
    offers = inspector->offers();
    return inspector;
}
