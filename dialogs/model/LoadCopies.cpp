/*
 * Clones loads onto copied model objects, and clones board loads onto chosen targets. For the
 * first job BeginLoadCopies() fills one shared run state with loads keyed by kind and object id,
 * BeginCopiesOf() numbers each source object, and the copy functions look up, filter and clone
 * that object's loads through addCopy(), which enters accepted clones in the same index.
 * EndLoadCopies() drops the state; outside that bracket these functions copy nothing.
 * CopyBoardLoads() needs no index and asks the service case itself about duplicates. Both jobs
 * share the flag that silences refusal messages.
 */
#include "dialogs/model/LoadCopies.h"

#include "BVUser/CopyBoard.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/DataKind.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/GenerateCopyOptions.h"
#include "toolkit/core/MessageBox.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

// A load with its service case, both borrowed. In onBoard the case can be null, when the load's
// case id leads to no valid service case; entries of onObject have one.
struct LoadRef
{
    CServiceCase* lc = nullptr;
    CLoad* load = nullptr;
};

// The state of one run's related-load copies.
struct RunState
{
    // True between BeginLoadCopies() and EndLoadCopies(); while false the related-load functions
    // return at once.
    bool active = false;
    // The loads of each kind (ETLoadKind) on each object, by the object's identifier, in case
    // order.
    std::array<std::unordered_map<std::uint32_t, std::vector<LoadRef>>, kLoadKinds> onObject;
    // The board's loads of each kind on each object, in board order.
    std::array<std::unordered_map<std::uint32_t, std::vector<LoadRef>>, kLoadKinds> onBoard;
    // The loads the run made, with the number of the source object whose copies they were made
    // for (the loads that were there before the run are not in it).
    std::unordered_map<const CLoad*, int> madeFor;
    // Number of the source object being copied, raised by BeginCopiesOf(); 0 until its first call.
    int source = 0;
    // Service case id to its position in the project, from 1; the sort key of relatedLoads().
    std::unordered_map<std::uint32_t, int> caseOrder;
};

RunState gRun;
// Kept outside RunState so that replacing the run state does not switch silenced messages back on.
bool gShowMessages = true;

// Can answer null, so the result has to be tested before use.
CServiceCase* serviceCase(std::uint32_t id)
{
    return theProject.isValidServiceCase(theProject.loadCaseById(id));
}

// Appends at the end whatever the case, so a list loses its case order once copies join it. Growth
// may also move the list, which ends references from loadsOn().
void indexLoad(CServiceCase* lc, CLoad* load)
{
    gRun.onObject[size_t(load->loadKind())][load->objectId()].push_back({lc, load});
}

// The reference holds only until the next indexLoad() for the same kind and object. A miss answers
// a shared empty list and, unlike operator[], adds no entry to the map.
const std::vector<LoadRef>& loadsOn(int kind, std::uint32_t objectId)
{
    static const std::vector<LoadRef> none;
    const auto& map = gRun.onObject[size_t(kind)];
    const auto it = map.find(objectId);
    return it == map.end() ? none : it->second;
}

// Adds a copy of load to lc: bound to the object by bind, unselected. A refusal is shown (while
// messages are shown) and the copy dropped. Answers the copy, null when refused.
template <class L, class Bind>
L* addCopy(const L& load, CServiceCase* lc, Bind bind)
{
    // A board load without a valid case is skipped without a message.
    if (!lc)
        return nullptr;
    // The cast is unchecked: L must be the class of the load passed in.
    auto* copy = static_cast<L*>(load.clone());
    copy->newId();
    copy->unSelect();
    // Binding precedes add() so the load is offered on its new object, and precedes indexLoad()
    // because that files it under objectId().
    bind(*copy);
    QString message;
    if (!DialogController().add(lc, copy, &message)) {
        // After a refusal the copy still belongs to this function; after a successful add it must
        // not be deleted here.
        delete copy;
        ShowCopyRefusal(message);
        return nullptr;
    }
    // An accepted copy can bring a message too; it is shown and the copy stays.
    if (!message.isEmpty())
        ShowCopyRefusal(message);
    // Indexing lets nodalLoadAt() see the run's own copies, and the source number lets chosen()
    // tell them from older loads.
    if (gRun.active) {
        indexLoad(lc, copy);
        gRun.madeFor[copy] = gRun.source;
    }
    return copy;
}

// True when lc already holds a nodal load at the node with that type and direction.
bool nodalLoadAt(const CServiceCase* lc, std::uint32_t nodeId, int type, int direction)
{
    // Magnitude is not compared: a load of 5 keeps out a copy of 10 with the same type and
    // direction.
    for (const LoadRef& r : loadsOn(lkNodal, nodeId)) {
        const auto* l = static_cast<const CNodalLoad*>(r.load);
        if (r.lc == lc && l->type() == type && l->direction() == direction)
            return true;
    }
    return false;
}

// The related loads of a kind on a source object: from the board (selectedOnly), else from every
// service case, in case order.
std::vector<LoadRef> relatedLoads(int kind, std::uint32_t sourceId, bool selectedOnly)
{
    if (selectedOnly) {
        const auto& map = gRun.onBoard[size_t(kind)];
        const auto it = map.find(sourceId);
        return it == map.end() ? std::vector<LoadRef>{} : it->second;
    }
    // Taken by value, since addCopy() may append to this very list while the caller loops, as when
    // a copy shares its source's node.
    std::vector<LoadRef> loads = loadsOn(kind, sourceId);
    // Copies were appended at the end, so cases may stand as 1, 2, 1 and become 1, 1, 2. The
    // stable sort keeps the order within a case.
    std::stable_sort(loads.begin(), loads.end(), [](const LoadRef& a, const LoadRef& b) {
        return gRun.caseOrder[a.lc->id()] < gRun.caseOrder[b.lc->id()];
    });
    return loads;
}

// All-related mode: whether the load was there before the copies of the current source object
// began.
bool chosen(const CLoad* load)
{
    // With source at 3, a load made for source 2 passes and one made for source 3 does not; a load
    // absent from madeFor was there before the run and passes.
    const auto it = gRun.madeFor.find(load);
    return it == gRun.madeFor.end() || it->second < gRun.source;
}

// Common path for plate and area loads, which have no duplicate test. L must match kind, as the
// cast is unchecked.
template <class L, class Bind>
void copyRelated(int kind, std::uint32_t sourceId, bool selectedOnly, Bind bind)
{
    if (!gRun.active)
        return;
    for (const LoadRef& r : relatedLoads(kind, sourceId, selectedOnly)) {
        // Board loads need no such filter, because the run adds nothing to onBoard.
        if (!selectedOnly && !chosen(r.load))
            continue;
        addCopy(*static_cast<const L*>(r.load), r.lc, bind);
    }
}

// The index (from 1) of the source area's boundary edge along side; 0 when none.
int sideIndex(const CArea& area, const CAreaSide& side)
{
    const int n = area.vertices();
    // Vertices count from 1 and i % n + 1 closes the ring: with 4 vertices, edge 3 joins 3 and 4,
    // and edge 4 joins 4 and 1.
    for (int i = 1; i <= n; ++i)
        if (side.joins(*area.vertex(i), *area.vertex(i % n + 1)))
            return i;
    return 0;
}

} // namespace

bool ShowCopyMessages()
{
    return gShowMessages;
}

void SetShowCopyMessages(bool on)
{
    gShowMessages = on;
}

void ShowCopyRefusal(const QString& text)
{
    // While silenced, neither the text nor the question appears, so only SetShowCopyMessages(true)
    // brings messages back.
    if (text.isEmpty() || !gShowMessages)
        return;
    if (AfxMessageBox(text + "\nWould you like to keep seeing these error messages?", MB_YESNO) == IDNO)
        gShowMessages = false;
}

void BeginCopiesOf()
{
    // Needed before each source object's copies. Without it, loads just made for the previous
    // object would count as made for this one and chosen() would leave them out.
    ++gRun.source;
}

void BeginLoadCopies()
{
    // Clears what an earlier run left, so numbering restarts at 0 and no old load pointer stays in
    // madeFor.
    EndLoadCopies();
    gRun.active = true;
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        auto* lc = theProject.isValidServiceCase(theProject.loadCase(lcService, i));
        if (!lc)
            continue;
        gRun.caseOrder[lc->id()] = i;
        // Just the kinds that the related-load functions look up are indexed.
        for (int kind : {lkNodal, lkMember, lkPlanar, lkArea, lkAreaSide})
            for (int k = 1; k <= lc->loads(ETLoadKind(kind)); ++k)
                indexLoad(lc, lc->load(ETLoadKind(kind), k));
    }
    const CCopyBoard& board = DialogController().copyBoard();
    for (int i = 1; i <= board.loads(); ++i) {
        auto* load = static_cast<CLoad*>(board.load(i));
        gRun.onBoard[size_t(load->loadKind())][load->objectId()].push_back({serviceCase(load->loadCaseId()), load});
    }
}

void EndLoadCopies()
{
    // Drops the borrowed load pointers and turns active off in one step.
    gRun = RunState{};
}

void CopyNodalLoads(const CNode& source, CNode* copy, bool selectedOnly)
{
    if (!copy || !gRun.active)
        return;
    for (const LoadRef& r : relatedLoads(lkNodal, source.id(), selectedOnly)) {
        if (!selectedOnly && !chosen(r.load))
            continue;
        const auto* load = static_cast<const CNodalLoad*>(r.load);
        // Two source loads alike in case, type and direction give one copy: the first is indexed
        // at the new node and the second then finds it there.
        if (!r.lc || nodalLoadAt(r.lc, copy->id(), load->type(), load->direction()))
            continue;
        addCopy(*load, r.lc, [copy](CNodalLoad& l) { l.node(copy); });
    }
}

void CopyMemberLoads(const CMember& source, CMember* copy, bool selectedOnly)
{
    if (!copy || !gRun.active)
        return;
    std::vector<LoadRef> loads = relatedLoads(lkMember, source.id(), selectedOnly);
    if (!selectedOnly) {
        // Every service case in order, each case's loads from the last to the first.
        for (auto from = loads.begin(); from != loads.end();) {
            // relatedLoads() has put each case's loads side by side, so a group ends where lc
            // changes. Loads A, B in case 1 and C in case 2 become B, A, C.
            auto to = std::find_if(from, loads.end(), [&](const LoadRef& r) { return r.lc != from->lc; });
            std::reverse(from, to);
            from = to;
        }
    }
    for (const LoadRef& r : loads)
        if (selectedOnly || chosen(r.load))
            addCopy(*static_cast<const CMemberLoad*>(r.load), r.lc, [copy](CMemberLoad& l) { l.member(copy); });
}

void CopyPlateLoads(const CPlanar& source, CPlanar* copy, bool selectedOnly)
{
    // The null test stands here because copyRelated() does not see the copy.
    if (copy)
        copyRelated<CPlanarLoad>(lkPlanar, source.id(), selectedOnly, [copy](CPlanarLoad& l) { l.planar(copy); });
}

void CopyAreaLoads(const CArea& source, CArea* copy, bool selectedOnly)
{
    if (!copy || !gRun.active)
        return;
    copyRelated<CAreaLoad>(lkArea, source.id(), selectedOnly, [copy](CAreaLoad& l) { l.area(copy); });
    // Side loads onto the side with the same index.
    for (int i = 1; i <= source.vertices(); ++i) {
        const CAreaSide* side = source.areaSide(i);
        if (!side)
            continue;
        for (const LoadRef& r : relatedLoads(lkAreaSide, side->id(), selectedOnly)) {
            // The index comes from the vertices the side joins, so the copy must list its vertices
            // in the source's order.
            const CAreaSide* target = copy->areaSide(sideIndex(source, *side));
            const auto* load = static_cast<const CAreaSideLoad*>(r.load);
            if ((!selectedOnly && !chosen(r.load)) || !target || !r.lc
                || r.lc->loadAt(target, load->type(), load->direction()))
                continue;
            addCopy(*load, r.lc, [target](CAreaSideLoad& l) { l.side(target); });
        }
    }
}

bool BoardObjectsCarryLoads()
{
    const CCopyBoard& board = DialogController().copyBoard();
    // Ids are gathered once, so each load costs one set lookup. The run's index is not used, so no
    // run need be active.
    std::unordered_set<std::uint32_t> nodes, members, plates, areas, sides;
    for (int i = 1; i <= board.objects(cbNode); ++i)
        nodes.insert(board.object(cbNode, i)->id());
    for (int i = 1; i <= board.objects(cbMember); ++i)
        members.insert(board.object(cbMember, i)->id());
    for (int i = 1; i <= board.objects(cbPlanar); ++i)
        plates.insert(board.object(cbPlanar, i)->id());
    for (int i = 1; i <= board.objects(cbArea); ++i) {
        const auto* area = static_cast<const CArea*>(board.object(cbArea, i));
        areas.insert(area->id());
        for (int k = 1; k <= area->vertices(); ++k)
            if (const CAreaSide* side = area->areaSide(k))
                sides.insert(side->id());
    }
    const std::array<std::pair<ETLoadKind, const std::unordered_set<std::uint32_t>*>, 5> kinds = {
        {{lkNodal, &nodes}, {lkMember, &members}, {lkPlanar, &plates}, {lkArea, &areas}, {lkAreaSide, &sides}}};
    for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
        const auto* lc = theProject.isValidServiceCase(theProject.loadCase(lcService, i));
        // An empty id set or a null case ends the inner loop before a load is read.
        for (const auto& [kind, ids] : kinds)
            for (int k = 1; lc && !ids->empty() && k <= lc->loads(kind); ++k)
                if (ids->count(lc->load(kind, k)->objectId()))
                    return true;
    }
    return false;
}

int CopyBoardLoads(const GenerateCopyOptions& options, const std::vector<CData*>& targets)
{
    // Undoes a No from an earlier run.
    SetShowCopyMessages(true);
    const CCopyBoard& board = DialogController().copyBoard();
    const std::array<std::pair<int, bool>, 6> kinds = {{{cbNodalLoad, options.nodal},
                                                        {cbMemberLoad, options.member},
                                                        {cbPlanarLoad, options.plate},
                                                        {cbAreaLoad, options.area},
                                                        {cbRigidDiaphragmLoad, options.rigidDiaphragm},
                                                        {cbAreaSideLoad, options.side}}};
    int added = 0;
    // Stays open until the function returns, so the adds below all fall into one step.
    CGroupChange group(QStringLiteral("Generate Copies"));
    for (const auto& [kind, ticked] : kinds) {
        if (!ticked)
            continue;
        for (int i = 1; i <= board.objects(kind); ++i) {
            const auto* load = static_cast<const CLoad*>(board.object(kind, i));
            for (CData* target : targets) {
                // With copyToCases a target that is not a service case gives null and is skipped;
                // otherwise the load's own case is used.
                CServiceCase* lc =
                    options.copyToCases ? dynamic_cast<CServiceCase*>(target) : serviceCase(load->loadCaseId());
                if (!lc)
                    continue;
                // Each target gets a fresh clone, which either goes to the case or is deleted
                // below.
                auto* copy = static_cast<CLoad*>(load->clone());
                copy->newId();
                copy->unSelect();
                // Scales the clone and not the board load, so factor 2 on a load of 10 gives 20 at
                // each target instead of doubling again.
                copy->scaleMagnitude(options.loadFactor);
                // Copied onto other objects (rather than into other cases), the copy goes on the
                // target, which must be of the kind the load acts on.
                const bool bound = options.copyToCases || AttachLoad(*copy, *target);
                // A nodal or side load where the case holds an equal one already is skipped.
                bool duplicate = false;
                // The test needs the copy already attached, because it asks about the copy's own
                // node or side. It also skips a nodal load sent into a case that still holds the
                // original.
                switch (KindOf(*copy)) {
                case dkNodalLoad: {
                    auto* l = static_cast<CNodalLoad*>(copy);
                    duplicate = lc->loadAt(l->node(), l->type(), l->direction()) != nullptr;
                    break;
                }
                case dkAreaSideLoad: {
                    auto* l = static_cast<CAreaSideLoad*>(copy);
                    duplicate = lc->loadAt(l->side(), l->type(), l->direction()) != nullptr;
                    break;
                }
                default:
                    break;
                }
                if (!bound || duplicate) {
                    delete copy;
                    continue;
                }
                // The clone still carries its source's case, so the new one is set before the add.
                copy->loadCase(lc);
                QString message;
                if (DialogController().add(lc, copy, &message)) {
                    ++added;
                    if (!message.isEmpty())
                        ShowCopyRefusal(message);
                } else {
                    delete copy;
                    ShowCopyRefusal(message);
                }
            }
        }
    }
    return added;
}
