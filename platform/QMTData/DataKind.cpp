/*
 * Finds an object's kind from its class through a map, and the kind's properties from a table with
 * one row per kind. KindOf gives the number, KindTraits turns it into a row, and the row's
 * function pointers lead back to the small functions here that read the model's lists, gather
 * nodes or attach a load. Map and table are built on first use and stay constant, while the lists
 * are read from theModel at the time of the call. A new kind needs both a row and a map entry:
 * without the entry its objects come out as dkNone.
 */
#include "QMTData/DataKind.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/Coordinate.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/Envelope.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Foundation.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Report.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/SavedView.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTData/SuperCase.h"
#include "QMTData/Truck.h"

#include <array>
#include <typeindex>
#include <unordered_map>

namespace {

// The report's table of rigid-diaphragm loads (ETTable names no constant for it).
constexpr int kRigidDiaphragmLoadsTable = 61;

// The nodes of an element: its filled node slots, then the nodes along it.
std::vector<const CNode*> elementNodes(const CData& object)
{
    // The cast is unchecked, so the object must be a CElement. That holds through NodesOf, because
    // the row is picked by the object's exact class and this function stands in the rows of
    // members, plates, springs and cables.
    const auto& e = static_cast<const CElement&>(object);
    std::vector<const CNode*> out;
    // Slots count from 1 and empty ones are skipped, so a place in the result is not a slot
    // number: with slots 1 and 3 filled, the node of slot 3 is at index 1.
    for (int i = 1; i <= e.nodeSlots(); ++i)
        if (e.node(i))
            out.push_back(e.node(i));
    // These follow the slot nodes, so with two filled slots the first node along the element is at
    // index 2.
    for (int i = 1; i <= e.subNodes(); ++i)
        out.push_back(e.subNode(i));
    return out;
}

// The nodes of a diaphragm or a foundation, in their order.
template <class T>
std::vector<const CNode*> listedNodes(const CData& object)
{
    // T comes from the row that holds the function, and must be the class that KindOf maps to that
    // row's kind, as this cast is unchecked too.
    const auto& o = static_cast<const T&>(object);
    std::vector<const CNode*> out;
    for (int i = 1; i <= o.nodes(); ++i)
        out.push_back(o.node(i));
    return out;
}

// Puts a load of class L on an object of class T.
template <class L, class T, void (L::*set)(const T*)>
void attach(CData& load, CData& target)
{
    (static_cast<L&>(load).*set)(static_cast<const T*>(&target));
}

// The model's list of elements of one type.
template <int type>
int elementCount(bool selectedOnly)
{
    // The element type is a template argument because a row stores a plain function pointer, which
    // has no room for a captured value. Each type thus gets its own function with the signature
    // that count expects.
    return theModel.elements(type, selectedOnly);
}
template <int type>
CData* elementAt(int i, bool selectedOnly)
{
    // The index counts from 1 within the list that selectedOnly chooses, so a loop must pass the
    // same flag here as to elementCount; an index found among all elements names another element
    // among the selected ones.
    return theModel.element(type, i, selectedOnly);
}

// Builds the table from rows written in reading order. A field that a row leaves out keeps its
// default from SKindTraits, such as label "Object", prefix -1, seed ssNone or a null pointer, so a
// row states just what differs. The fields a row does name must follow their order of declaration
// in the struct, or the initializer does not compile.
std::array<SKindTraits, dkCount> makeTable()
{
    // Model objects first, then loads, load cases, design objects and the rest.
    const SKindTraits rows[] = {
        {.kind = dkNode,
         .label = "Node",
         .prefix = pkNode,
         .family = kfModel,
         .count = [](bool s) { return theModel.nodes(s); },
         .at = [](int i, bool s) -> CData* { return theModel.node(i, s); },
         .seed = ssNode,
         .inspector = dkNode,
         .table = tbNodeCoordinates},
        {.kind = dkMember,
         .label = "Member",
         .prefix = pkMember,
         .family = kfModel,
         .count = &elementCount<eeMember>,
         .at = &elementAt<eeMember>,
         .seed = ssMember,
         .nodes = &elementNodes,
         .inspector = dkMember,
         .table = tbMemberProperties},
        {.kind = dkPlate,
         .label = "Plate",
         .prefix = pkPlanar,
         .family = kfModel,
         .count = &elementCount<eePlanar>,
         .at = &elementAt<eePlanar>,
         .seed = ssPlate,
         .nodes = &elementNodes,
         .inspector = dkPlate,
         .table = tbPlates},
        {.kind = dkSpring,
         .label = "Spring",
         .prefix = pkSpring,
         .family = kfModel,
         .count = &elementCount<eeSpring>,
         .at = &elementAt<eeSpring>,
         .seed = ssSpring,
         .nodes = &elementNodes,
         .inspector = dkSpring,
         .table = tbSprings},
        {.kind = dkCable,
         .label = "Cable",
         .prefix = pkCable,
         .family = kfModel,
         .count = &elementCount<eeCable>,
         .at = &elementAt<eeCable>,
         .seed = ssCable,
         .nodes = &elementNodes,
         .inspector = dkCable,
         .table = tbCables},
        {.kind = dkArea,
         .label = "Area",
         .prefix = pkArea,
         .family = kfModel,
         .count = [](bool s) { return theModel.areas(s); },
         .at = [](int i, bool s) -> CData* { return theModel.area(i, s); },
         .seed = ssArea,
         .inspector = dkArea,
         .table = tbAreas},
        {.kind = dkAreaSide,
         .label = "Area Side",
         .prefix = pkAreaSide,
         .family = kfModel,
         .count = [](bool s) { return theModel.areaSides(s); },
         .at = [](int i, bool s) -> CData* { return theModel.areaSide(i, s); },
         .inspector = dkAreaSide,
         .table = tbAreaSides},
        {.kind = dkRigidDiaphragm,
         .label = "Rigid Diaphragm",
         .prefix = pkRigidDiaphragm,
         .family = kfModel,
         .count = [](bool s) { return theModel.rigidDiaphragms(s); },
         .at = [](int i, bool s) -> CData* { return theModel.rigidDiaphragm(i, s); },
         .nodes = &listedNodes<CRigidDiaphragm>,
         .inspector = dkRigidDiaphragm,
         .table = tbRigidDiaphragms},
        {.kind = dkFoundation,
         .label = "Foundation",
         .prefix = pkFoundation,
         .family = kfModel,
         .count = [](bool s) { return theModel.foundations(s); },
         .at = [](int i, bool s) -> CData* { return theModel.foundation(i, s); },
         .nodes = &listedNodes<CFoundation>,
         .inspector = dkFoundation,
         .table = tbFoundations},
        {.kind = dkAreaVertex, .label = "Vertex", .inspector = dkAreaVertex},
        {.kind = dkHoleCorridor, .inspector = dkHoleCorridor},

        {.kind = dkNodalLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssNodalLoad,
         .inspector = dkNodalLoad,
         .table = tbNodalLoads,
         .loadsOn = dkNode,
         .attach = &attach<CNodalLoad, CNode, &CNodalLoad::node>},
        // Member loads are listed in a table per load type.
        {.kind = dkMemberLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssMemberLoad,
         .inspector = dkMemberLoad,
         .loadsOn = dkMember,
         .attach = &attach<CMemberLoad, CMember, &CMemberLoad::member>},
        {.kind = dkPlateLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssPlateLoad,
         .inspector = dkPlateLoad,
         .table = tbPlateLoads,
         .loadsOn = dkPlate,
         .attach = &attach<CPlanarLoad, CPlanar, &CPlanarLoad::planar>},
        {.kind = dkAreaLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssAreaLoad,
         .inspector = dkAreaLoad,
         .table = tbAreaLoads,
         .loadsOn = dkArea,
         .attach = &attach<CAreaLoad, CArea, &CAreaLoad::area>},
        {.kind = dkAreaSideLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssAreaSideLoad,
         .inspector = dkAreaSideLoad,
         .table = tbAreaSideLoads,
         .loadsOn = dkAreaSide,
         .attach = &attach<CAreaSideLoad, CAreaSide, &CAreaSideLoad::side>},
        {.kind = dkRigidDiaphragmLoad,
         .label = "Load",
         .family = kfLoad,
         .seed = ssRigidDiaphragmLoad,
         .inspector = dkRigidDiaphragmLoad,
         .table = kRigidDiaphragmLoadsTable,
         .loadsOn = dkRigidDiaphragm,
         .attach = &attach<CRigidDiaphragmLoad, CRigidDiaphragm, &CRigidDiaphragmLoad::diaphragm>},
        // A moving load belongs to its case's chain of members; it is never put on one object.
        // Moving loads are a summary of the report, not a table.
        {.kind = dkMovingLoad, .label = "Load", .family = kfLoad, .seed = ssMovingLoad, .inspector = dkMovingLoad},

        {.kind = dkServiceCase, .label = "Load Case", .family = kfLoadCase, .table = tbLoadCases},
        {.kind = dkEquationCombination,
         .label = "Load Case",
         .family = kfLoadCase,
         .inspector = dkEquationCombination,
         .table = tbLoadCases},
        {.kind = dkFactoredCombination,
         .label = "Load Case",
         .family = kfLoadCase,
         .inspector = dkFactoredCombination,
         .table = tbLoadCases},
        {.kind = dkResponseCase,
         .label = "Load Case",
         .family = kfLoadCase,
         .inspector = dkResponseCase,
         .table = tbLoadCases},
        {.kind = dkModeShapeCase, .label = "Load Case", .family = kfLoadCase, .table = tbLoadCases},
        {.kind = dkSuperCase, .label = "Load Case", .family = kfLoadCase, .table = tbLoadCases},
        {.kind = dkEnvelopeCase, .label = "Load Case", .family = kfLoadCase, .table = tbLoadCases},

        // The design groups' table lists the design meshes' plates after the groups' members.
        {.kind = dkDesignGroup,
         .label = "Design Group",
         .family = kfDesign,
         .inspector = dkDesignGroup,
         .table = tbDesignGroups},
        {.kind = dkDesignMesh,
         .label = "Design Mesh",
         .family = kfDesign,
         .inspector = dkDesignMesh,
         .table = tbDesignGroups},
        {.kind = dkConnectionGroup,
         .label = "Connection Group",
         .family = kfDesign,
         .inspector = dkConnectionGroup,
         .table = tbConnectionGroups},
        {.kind = dkConnection},
        {.kind = dkDesignCriteria, .inspector = dkDesignCriteria},

        {.kind = dkStructure, .label = "Structure"},
        {.kind = dkReport, .inspector = dkReport},
        {.kind = dkSavedView},
        {.kind = dkTruck},
    };
    // Starting from default rows gives a number without a row of its own, such as 15, the same
    // answers as dkNone.
    std::array<SKindTraits, dkCount> table{};
    // A row's place comes from its kind, not from its position above: the cable row is fifth in
    // the list but lands at index 17. Two rows of one kind would leave the later one in force, and
    // a row without a kind would index with -1 turned into a huge unsigned number, outside the
    // array.
    for (const SKindTraits& row : rows)
        table[size_t(row.kind)] = row;
    return table;
}

} // namespace

// Both possible results are static objects, so the reference stays valid and callers may keep it.
const SKindTraits& KindTraits(int kind)
{
    // Built at the first call rather than at program start, so that a call from another file's
    // static initializer finds a complete table.
    static const std::array<SKindTraits, dkCount> table = makeTable();
    static const SKindTraits none;
    // The range is tested before the cast because dkNone is -1, which size_t would turn into a
    // huge index. Both -1 and 35 (dkCount) give the default row.
    return kind >= 0 && kind < dkCount ? table[size_t(kind)] : none;
}

// Looks up the object's run-time class, which typeid yields because CData has virtual functions.
// The match is exact and base classes are not tried, so a class derived from CMember is no member
// here unless it has an entry of its own.
ETDataKind KindOf(const CData& object)
{
    // Each class of the table and its kind; any other class (a base, or a class of another
    // library) is of no kind.
    static const std::unordered_map<std::type_index, ETDataKind> kinds = {
        {typeid(CNode), dkNode},
        {typeid(CMember), dkMember},
        {typeid(CPlanar), dkPlate},
        {typeid(CSpring), dkSpring},
        {typeid(CCable), dkCable},
        {typeid(CArea), dkArea},
        {typeid(CAreaSide), dkAreaSide},
        {typeid(CRigidDiaphragm), dkRigidDiaphragm},
        {typeid(CFoundation), dkFoundation},
        {typeid(CCoordinate), dkAreaVertex},
        {typeid(CChain), dkHoleCorridor},
        {typeid(CNodalLoad), dkNodalLoad},
        {typeid(CMemberLoad), dkMemberLoad},
        {typeid(CPlanarLoad), dkPlateLoad},
        {typeid(CAreaLoad), dkAreaLoad},
        {typeid(CAreaSideLoad), dkAreaSideLoad},
        {typeid(CRigidDiaphragmLoad), dkRigidDiaphragmLoad},
        {typeid(CMovingLoad), dkMovingLoad},
        {typeid(CServiceCase), dkServiceCase},
        {typeid(CFactoredSourceCase), dkEquationCombination},
        {typeid(CFactoredCase), dkFactoredCombination},
        {typeid(CResponseCase), dkResponseCase},
        {typeid(CModeShapeCase), dkModeShapeCase},
        {typeid(CSuperCase), dkSuperCase},
        {typeid(CEnvelopeCase), dkEnvelopeCase},
        {typeid(CDesignGroup), dkDesignGroup},
        {typeid(CDesignMesh), dkDesignMesh},
        {typeid(CConnectionGroup), dkConnectionGroup},
        {typeid(CConnection), dkConnection},
        {typeid(CDesignCriteria), dkDesignCriteria},
        {typeid(CStructure), dkStructure},
        {typeid(CReport), dkReport},
        {typeid(CSavedView), dkSavedView},
        {typeid(CTruck), dkTruck},
    };
    const auto it = kinds.find(typeid(object));
    // dkNone needs no special care from callers that go on to KindTraits, which answers it with
    // the default row.
    return it == kinds.end() ? dkNone : it->second;
}

const SKindTraits& KindTraits(const CData& object)
{
    return KindTraits(KindOf(object));
}

// The pointers refer to the object's own nodes and pass no ownership. An empty result has two
// meanings: the kind has no node function, as with an area or a node itself, or the object has no
// nodes at present.
std::vector<const CNode*> NodesOf(const CData& object)
{
    const SKindTraits& row = KindTraits(object);
    return row.nodes ? row.nodes(object) : std::vector<const CNode*>{};
}

bool AttachLoad(CData& load, CData& target)
{
    const SKindTraits& row = KindTraits(load);
    // The null test must stay beside the kind test: a moving load's row has loadsOn dkNone, which
    // would equal the kind of a target of an unlisted class, and the call below would go through a
    // null pointer. A plate load offered a member fails on the second test, as dkPlate is 2 and
    // dkMember is 1.
    if (!row.attach || KindOf(target) != row.loadsOn)
        return false;
    // Both kinds are now known from the exact classes, which is what the unchecked casts in attach
    // rely on.
    row.attach(load, target);
    return true;
}
