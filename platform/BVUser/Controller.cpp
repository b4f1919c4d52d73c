/*
 * Applies changes to the model, load cases, loads and design objects, refusing those that break a
 * rule. A change is checked, made on the live object or through a store, recorded in m_undo and
 * reported by changed, which discards results where they are affected and sends a message, or
 * saves it up while a group is open. Operations of several steps open a group around the basic
 * add, modify and remove and take it back where a failure must leave nothing behind. Opening,
 * closing or replacing a project empties the undo list and the saved message.
 */
#include "BVUser/Controller.h"
#include "BVUser/ChangeNotifier.h"
#include "BVUser/ControllerPolicy.h"
#include "BVUser/GridChange.h"
#include "BVUser/ProjectSettingsChange.h"
#include "BVUser/QuietUnityChecks.h"
#include "BVUser/SectionChange.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "BVUser/AnalysisHistoryChange.h"
#include "BVUser/CaseStore.h"
#include "BVUser/ChangeGroup.h"
#include "BVUser/DesignStore.h"
#include "BVUser/ElementSplitting.h"
#include "BVUser/LoadStore.h"
#include "BVUser/ModelStore.h"
#include "BVUser/ModifyChange.h"
#include "BVUser/MoveChange.h"
#include "BVUser/NormalCopy.h"
#include "BVUser/PlacementChange.h"
#include "BVUser/ProjectFile.h"
#include "BVUser/UndoList.h"
#include "BVUser/WaitingConnectionChange.h"
#include "QMTCore/Plane3D.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/CoordinateLimit.h"
#include "QMTData/DataKind.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/DependentCase.h"
#include "QMTData/DesignObjects.h"
#include "QMTData/Foundation.h"
#include "QMTData/Ini.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/NewProjectSettings.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultRecord.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <new>
#include <typeinfo>
#include <unordered_map>

namespace {
CMessageBoxControllerPolicy gMessageBoxPolicy; // stateless, shared by every controller
} // namespace

namespace {

const QString kNoDesignModule = NoDesignModuleText();

// The word messages and undo steps name the object by.
QString kindLabel(const CData* o)
{
    return KindLabel(*o);
}

// The model's object of the same list as o that carries name, other than o itself; null when none.
// The model's lists keep their name indexes (and how many objects carry each name), so none of them
// is scanned unless o shares the name with others. A load case is looked for among the project's
// cases of every kind (a few, scanned).
const CData* otherWithName(const CData* o, const QString& name)
{
    // get takes an index from 1. The object is passed over by address, so the question works both
    // before o is added and while it is in the list.
    auto scan = [&](int count, auto get) -> const CData* {
        for (int i = 1; i <= count; ++i) {
            const CData* d = get(i);
            if (d != o && d->name() == name)
                return d;
        }
        return nullptr;
    };
    const SKindTraits& row = KindTraits(*o);
    switch (row.kind) {
    case dkNode:
        return theModel.otherNodeNamed(name, static_cast<const CNode*>(o));
    case dkMember:
    case dkPlate:
    case dkSpring:
    case dkCable: {
        // Names are compared within one element type, so a member and a plate may both be called
        // "1".
        auto* e = static_cast<const CElement*>(o);
        return theModel.otherElementNamed(e->elementType(), name, e);
    }
    case dkArea:
        return theModel.otherAreaNamed(name, static_cast<const CArea*>(o));
    case dkRigidDiaphragm:
    case dkFoundation: // a few, scanned
        return scan(row.count(false), [&row](int i) { return row.at(i, false); });
    default:
        break;
    }
    // Area sides may share a name; so may objects of no list.
    if (row.family == kfLoadCase)
        for (int kind = 0; kind < kLoadCaseKinds; ++kind)
            if (const CData* d = scan(theProject.loadCases(ETLoadCase(kind)),
                                      [kind](int i) { return theProject.loadCase(ETLoadCase(kind), i); }))
                return d;
    return nullptr;
}

// The nodes an object refers to: element slots, diaphragm and foundation nodes.
std::vector<const CNode*> nodesOf(const CData* o)
{
    return NodesOf(*o);
}

// The area whose boundary, holes or corridors hold the vertex; null when none.
CArea* areaOfVertex(const CData* vertex)
{
    // Compares addresses, not places: vertex must be the very point held by the chain, since a
    // copy at the same coordinates is not found. modify uses this to record the whole area when
    // one of its vertices changes.
    for (CArea* area : theModel.areas(EScope::All)) {
        auto holds = [vertex](const CChain* c) {
            for (int i = 1; c && i <= c->points(); ++i)
                if (c->point(i) == vertex)
                    return true;
            return false;
        };
        if (holds(&area->boundary()))
            return area;
        for (int h = 1; h <= area->holes(); ++h)
            if (holds(area->hole(h)))
                return area;
        for (int c = 1; c <= area->corridors(); ++c)
            if (holds(area->corridor(c)))
                return area;
    }
    return nullptr;
}

// The nodes among objects.
std::vector<const CNode*> nodesAmong(const std::vector<CData*>& objects)
{
    // applyToAll uses this to learn whether a set of targets moves nodes, and so whether elements
    // may collapse.
    std::vector<const CNode*> out;
    for (const CData* o : objects)
        if (KindOf(*o) == dkNode)
            out.push_back(static_cast<const CNode*>(o));
    return out;
}

// Every object of the model of the template's kind that is selected.
std::vector<CData*> selectedOfKind(const CData* templ)
{
    // The objects are copied into a vector first, so the changes made to them afterwards cannot
    // disturb the walk. Kinds outside the model family give an empty list; selected loads are
    // gathered by the modifySelected that takes a service case.
    std::vector<CData*> out;
    const SKindTraits& row = KindTraits(*templ);
    if (row.family != kfModel)
        return out;
    for (int i = 1; i <= row.count(true); ++i)
        out.push_back(row.at(i, true));
    return out;
}

// A new object from a template: a copy with a fresh identifier, no name and no selection.
template <class T>
T* newFrom(const T& templ)
{
    // The caller owns the result until add accepts it, and must delete it when add refuses. The
    // name is emptied because a template that is in the model would make add refuse the copy for a
    // name already used.
    T* o = static_cast<T*>(templ.clone());
    o->newId();
    o->name(QString());
    o->unSelect();
    if constexpr (std::is_base_of_v<CElement, T>)
        if (CSubNodes* list = o->subNodeList())
            list->clear(); // they are the template's
    return o;
}

// The undo label of changes of a design object.
QString designLabel(const CData* o)
{
    switch (KindOf(*o)) {
    case dkDesignGroup:
        return QStringLiteral("Edit Design Groups");
    case dkDesignMesh:
        return QStringLiteral("Edit Design Meshes");
    default:
        return QStringLiteral("Edit Connection Groups");
    }
}

// The design object of the same manager as o that carries name, other than o itself.
const CData* otherDesignObjectWithName(const CData* o, const QString& name)
{
    const CData* found = nullptr;
    switch (KindOf(*o)) {
    case dkDesignGroup:
        found = theGroupManager.group(name);
        break;
    case dkDesignMesh:
        found = theMeshManager.mesh(name);
        break;
    case dkConnectionGroup:
        found = theConnectionManager.group(name);
        break;
    default:
        break;
    }
    if (found == o) // the first of that name is o itself: look for a second one
        found = nullptr;
    return found;
}

// Why a design object may not be (or become) part of the project: its own integrity, its name,
// and members, plates or areas it would take on that are not in the model. before: the object
// before a change (its references are not asked again), or null for a new object.
QString checkDesignObject(const CData* o, const CData* before)
{
    // The object's own integrity comes first, then its name, then its references; the first
    // problem found is returned, and an empty text means fit.
    QString why = o->checkIntegrity();
    if (!why.isEmpty())
        return why;
    if (otherDesignObjectWithName(o, o->name()))
        return QStringLiteral("The name '%1' is already used by another %2.").arg(o->name(), kindLabel(o).toLower());
    // With ids 5 and 7 before and 5 and 9 after, only 9 is looked up, so a group that still lists
    // a member gone from the model can be edited. Without a state before, all ids count as new.
    auto isNew = [](std::uint32_t id, const std::vector<std::uint32_t>* old) {
        return !old || std::find(old->begin(), old->end(), id) == old->end();
    };
    // before, when there is one, is of o's class.
    switch (KindOf(*o)) {
    case dkDesignGroup: {
        auto* g = static_cast<const CDesignGroup*>(o);
        auto* b = static_cast<const CDesignGroup*>(before);
        for (std::uint32_t id : g->memberIds())
            if (isNew(id, b ? &b->memberIds() : nullptr) && !modelLookup::member(id))
                return QStringLiteral("Design group %1 refers to a member that is not in the model.").arg(o->name());
        break;
    }
    case dkDesignMesh: {
        auto* m = static_cast<const CDesignMesh*>(o);
        auto* b = static_cast<const CDesignMesh*>(before);
        for (std::uint32_t id : m->plateIds())
            if (isNew(id, b ? &b->plateIds() : nullptr) && !modelLookup::planar(id))
                return QStringLiteral("Design mesh %1 refers to a plate that is not in the model.").arg(o->name());
        // An id of 0 means no parent area. Another id is looked up only when it differs from the
        // one the mesh had before.
        if (m->areaParentId() != 0 && (!b || b->areaParentId() != m->areaParentId()) && !m->areaParent())
            return QStringLiteral("Design mesh %1 refers to an area that is not in the model.").arg(o->name());
        break;
    }
    case dkConnectionGroup: {
        auto* c = static_cast<const CConnectionGroup*>(o);
        auto* b = static_cast<const CConnectionGroup*>(before);
        for (int i = 1; i <= c->connectionCount(); ++i) {
            const CConnection* k = c->connection(i);
            // A connection without a member (id 0) passes, and so does one the group already held
            // before the change.
            if (k->memberId() != 0 && !k->member() && !(b && b->holdsConnection(*k)))
                return QStringLiteral("Connection group %1 refers to a member that is not in the model.")
                    .arg(o->name());
        }
        break;
    }
    default:
        break;
    }
    return {};
}

} // namespace

// The stores are shared pointers that are handed to the recorded changes, through which undo and
// redo put objects back or take them out. There is one store for each kind of list: the model, the
// load cases and the three design managers.
CController::CController()
    : m_undo(std::make_unique<CUndoList>()), m_recordedGrids(std::make_unique<CGridManager>()),
      m_modelStore(std::make_shared<CModelStore>()), m_caseStore(std::make_shared<CCaseStore>()),
      m_groupStore(std::make_shared<TDesignStore<CDesignGroup>>(theGroupManager)),
      m_meshStore(std::make_shared<TDesignStore<CDesignMesh>>(theMeshManager)),
      m_connectionStore(std::make_shared<TDesignStore<CConnectionGroup>>(theConnectionManager)),
      m_policy(&gMessageBoxPolicy)
{
    // The area mesher follows the model: an added, changed or removed object (or a project opened,
    // or its settings changed) makes a running mesh out of date, and the areas whose mesh no
    // longer fits are meshed again; a closed project leaves nothing to mesh.
    QObject::connect(&changeNotifier(), &CChangeNotifier::modelChanged, [](ETChangeCode code) {
        // The lambda captures nothing and is connected without a receiver object, so the
        // connection lasts as long as the notifier and does not depend on this controller.
        if (code == ccAdd || code == ccModify || code == ccRemove || code == ccProjectOpened
            || code == ccProjectSettings) {
            theAreaManager.cancelMeshing();
            theAreaManager.startMeshing();
        } else if (code == ccProjectClosed) {
            theAreaManager.cancelMeshing();
        }
    });
}

CController::~CController()
{
    // Recorded objects go before the model they may refer to.
    m_undo->clear();
}

void CController::initialize(HWND frame, UINT msg)
{
    // Has to run before changes can be heard: without a bound window the notifier drops them. The
    // frame also serves as the layout window when a project is saved, and when one is opened
    // without a window of its own.
    m_frame = frame;
    m_msg = msg;
    changeNotifier().bindWindow(frame, msg);
}

// --- messages ---------------------------------------------------------------------------------

void CController::send(ETChangeCode code, LPARAM value)
{
    theProject.touchUITime();
    changeNotifier().raiseModelChange(code, value);
}

// To be called after a change has been made and recorded. Results are discarded at once, even
// inside a group, so nothing reads stale results while the group is open; only the message waits.
void CController::changed(ETChangeCode code, LPARAM count, bool discardsResults)
{
    m_changed = true;
    if (discardsResults)
        discardResults();
    if (!m_undo->inGroup()) {
        send(code, count);
        return;
    }
    // Two ccAdd of count 1 leave ccAdd with 2; a ccRemove of count 1 after them turns the message
    // into ccModify with 3. Once mixed, the code stays ccModify until the message is sent or taken
    // back, while ccNone means nothing is waiting.
    m_pendingCode = m_pendingCode == ccNone || m_pendingCode == code ? code : ccModify;
    m_pendingCount += count;
}

// apply edits the settings in place; the captures on either side of it show what it did. Equal
// captures leave no undo step and no message. A caller therefore need not find out beforehand
// whether its edit changes anything.
void CController::modifyProjectSettings(const std::function<void()>& apply, const QString& label)
{
    CProjectSettingsChange::Settings before = CProjectSettingsChange::capture();
    apply();
    CProjectSettingsChange::Settings after = CProjectSettingsChange::capture();
    if (before == after)
        return;
    // Asked before the next line moves both captures into the recorded change.
    const bool discardsResults = before.affectsResults(after);
    record(std::make_unique<CProjectSettingsChange>(std::move(before), std::move(after)), label);
    changed(ccProjectSettings, 0, discardsResults);
}

// The runs are copied before the history is flushed, since the recorded change needs them for
// undo. An empty history gives false and no step. The analysis results themselves stay valid.
bool CController::clearAnalysisHistory()
{
    std::vector<CProject::AnalysisRun> cleared = theProject.analysisHistory();
    if (cleared.empty())
        return false;
    theProject.flushAnalysisHistory();
    record(std::make_unique<CAnalysisHistoryChange>(std::move(cleared)), QStringLiteral("Clear Analysis History"));
    changed(ccProjectSettings, 0, false);
    return true;
}

// The waiting message is copied out and cleared before it is sent. A receiver may make changes of
// its own during send; clearing afterwards would wipe what those changes had saved up.
void CController::flushPending()
{
    const ETChangeCode code = m_pendingCode;
    const LPARAM count = m_pendingCount;
    m_pendingCode = ccNone;
    m_pendingCount = 0;
    if (code != ccNone)
        send(code, count);
}

void CController::record(std::unique_ptr<CChange> change, const QString& label)
{
    m_undo->record(std::move(change), label);
}

// Returns false in each case, so that a check can end with "return refuse(...)". The reason may be
// null when the caller does not want the text.
bool CController::refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// --- groups, undo and redo ----------------------------------------------------------------------

void CController::startGroupChange(const QString& label)
{
    m_undo->startGroup(label);
}

// Groups nest: closing an inner one sends nothing, and the message goes out when the outermost
// closes. Without an open group the call does nothing, which lets a group object end normally
// after undoLastChange or clearUndoList has already closed its group.
void CController::endGroupChange()
{
    if (!m_undo->inGroup())
        return;
    m_undo->endGroup();
    if (!m_undo->inGroup())
        flushPending();
}

bool CController::inGroupChange() const
{
    return m_undo->inGroup();
}

// Holds how many changes the open group has recorded and the message waiting at that moment, which
// is what takeBackTo needs to return to this point.
CController::ChangeMark CController::changeMark() const
{
    return ChangeMark{m_undo->openCount(), m_pendingCode, m_pendingCount};
}

// With a mark taken after 2 changes and 5 recorded now, the last 3 are undone and forgotten. The
// waiting message goes back to its earlier state too, so that followers are not told of changes
// that no longer exist. The modified flag and discarded results are not restored.
void CController::takeBackTo(const ChangeMark& mark)
{
    if (!m_undo->inGroup())
        return;
    m_undo->rollbackOpen(mark.count);
    m_pendingCode = mark.code;
    m_pendingCount = mark.pending;
}

// Results are discarded whatever the step held, and followers get one ccModify with kUndoValue
// rather than a message for each change inside the step. With nothing to undo it returns false and
// leaves the results alone.
bool CController::undoLastChange()
{
    // Open groups are closed and their message sent first, so the undo below works on finished
    // steps and followers hear of the changes before they hear that they are undone.
    if (m_undo->inGroup()) {
        m_undo->endAllGroups();
        flushPending();
    }
    if (!m_undo->undo())
        return false;
    m_changed = true;
    discardResults();
    send(ccModify, kUndoValue);
    return true;
}

// Mirrors undoLastChange, with kRedoValue telling the two messages apart. It does not close open
// groups.
bool CController::redoLastUndo()
{
    if (!m_undo->redo())
        return false;
    m_changed = true;
    discardResults();
    send(ccModify, kRedoValue);
    return true;
}

QString CController::undoMenu() const
{
    return m_undo->undoLabel();
}

QString CController::redoMenu() const
{
    return m_undo->redoLabel();
}

// With the list cleared, a later endGroupChange finds no group and returns at once, so the message
// the group had saved up is sent here. Whether a group was open has to be asked before the
// clearing.
void CController::clearUndoList()
{
    const bool grouped = m_undo->inGroup();
    m_undo->clear();
    if (grouped)
        flushPending();
}

// --- adding -------------------------------------------------------------------------------------

// What makes an object unfit for the model: its own integrity, and for a node a place the model
// cannot hold (a coordinate of 1e300, whose square overflows, from whatever entered it).
static QString modelIntegrity(const CData* object)
{
    // The place is tested for anything that is a coordinate, before the object's own integrity;
    // other objects go straight to checkIntegrity.
    if (const auto* point = dynamic_cast<const CCoordinate*>(object))
        if (QString why = CoordinateProblem(point->x(), point->y(), point->z()); !why.isEmpty())
            return why;
    return object->checkIntegrity();
}

QString CController::checkModelObject(const CData* object, bool check) const
{
    // Asked even when check is false: an element, diaphragm or foundation must not enter the model
    // while it points at a node outside it.
    for (const CNode* n : nodesOf(object))
        if (!theModel.contains(n))
            return QStringLiteral("The %1 refers to a node that is not in the model.").arg(kindLabel(object).toLower());
    if (check) {
        const QString why = modelIntegrity(object);
        if (!why.isEmpty())
            return why;
    }
    // An empty name passes, because objects made by newFrom arrive without one. A name that is
    // given must be free within the object's own list.
    if (!object->name().isEmpty() && otherWithName(object, object->name()))
        return QStringLiteral("The name '%1' is already used by another %2.")
            .arg(object->name(), kindLabel(object).toLower());
    // A second area on the outline of one already there would only double its loads and mesh.
    if (auto* area = KindOf(*object) == dkArea ? static_cast<const CArea*>(object) : nullptr)
        for (const CArea* other : theModel.areas(EScope::All))
            if (other != area && other->boundary().hasSameOutline(area->boundary()))
                return QStringLiteral("Area %1 already has the same boundary.").arg(other->name());
    return {};
}

// Picks the path by the kind of object. On true the object has passed to the model or project and
// the caller must not delete it; on false it still belongs to the caller. The check argument
// matters only for model objects, since load cases and design objects are checked regardless.
bool CController::add(CData* object, QString* reason, bool check)
{
    if (!object)
        return refuse(reason, QStringLiteral("There is nothing to add."));
    if (IsKindOf(*object, kfLoadCase))
        return addLoadCase(static_cast<CLoadCase*>(object), reason);
    if (designStore(object))
        return addDesignObject(object, reason);
    return addModelObject(object, reason, check);
}

// Runs the checks before the model is touched, so a refusal needs nothing undone. Only after a
// successful add are the undo record, the seed and the message dealt with.
bool CController::addModelObject(CData* object, QString* reason, bool check)
{
    if (theModel.contains(object))
        return refuse(reason, QStringLiteral("The %1 is already in the model.").arg(kindLabel(object).toLower()));
    if (!IsModelKind(*object))
        return refuse(reason, QStringLiteral("Objects of this kind cannot be added to the model."));
    const QString why = checkModelObject(object, check);
    if (!why.isEmpty())
        return refuse(reason, why);
    if (!theModel.add(object))
        return refuse(reason,
                      QStringLiteral("The %1 could not be added to the model.").arg(kindLabel(object).toLower()));
    // The position is read after the add, when the object has its place in the list, so that redo
    // can put it back there. The last argument is true for an addition and false for a removal.
    record(std::make_unique<CPlacementChange>(m_modelStore, object, m_modelStore->position(object), true),
           QStringLiteral("Add ") + kindLabel(object));
    updateSeed(object);
    changed(ccAdd);
    return true;
}

namespace {

// Makes the object the seed of its kind's slot: from its property sheet (fromSheet) for the slots
// that follow the sheets, from any change for the others.
void takeSeed(CController& controller, const CData& object, bool fromSheet)
{
    // A slot is filled from one source only. A generated member reaches this with fromSheet false
    // and leaves the last member alone, while a load added in the same way becomes the pattern for
    // the next one.
    const ETSeedSlot slot = KindTraits(object).seed;
    if (slot == ssNone || IsSheetSeed(slot) != fromSheet)
        return;
    // The slot's seed is of the object's own class.
    auto take = [&object](auto& seed) {
        seed = static_cast<const std::remove_reference_t<decltype(seed)>&>(object);
        seed.unSelect();
    };
    switch (slot) {
    case ssNode:
        return take(controller.lastNode());
    case ssMember:
        return take(controller.lastMember());
    case ssPlate:
        return take(controller.lastPlanar());
    case ssSpring:
        return take(controller.lastSpring());
    case ssCable:
        return take(controller.lastCable());
    case ssArea:
        return take(controller.lastArea());
    case ssNodalLoad:
        return take(controller.lastNodalLoad());
    case ssMemberLoad:
        return take(controller.lastMemberLoad());
    case ssPlateLoad:
        return take(controller.lastPlanarLoad());
    case ssAreaLoad:
        return take(controller.lastAreaLoad());
    case ssAreaSideLoad:
        return take(controller.lastAreaSideLoad());
    case ssRigidDiaphragmLoad:
        return take(controller.lastRigidDiaphragmLoad());
    case ssMovingLoad:
        return take(controller.lastMovingLoad());
    case ssNone:
    case ssCount:
        break;
    }
}

} // namespace

void CController::updateSeed(const CData* object)
{
    // Nodes and elements seed only from their property sheets (seedFrom).
    takeSeed(*this, *object, false);
}

// Assigned as a whole, then deselected, so that the selection of the member passed in does not
// stay with the pattern.
void CController::setLastMember(const CMember& member)
{
    m_lastMember = member;
    m_lastMember.unSelect();
}

// The preference governs only the seeds taken from property sheets; updateSeed fills the other
// slots without asking it.
void CController::seedFrom(const CData& object)
{
    if (!ini.data().useLastEdited)
        return;
    takeSeed(*this, object, true);
}

// Springs, members and plates start from the preferences, nodes and cables from a plain new
// object. The area and load patterns are left as they are.
void CController::resetSeeds()
{
    m_lastNode = CNode();
    m_lastCable = CCable();
    CSpring spring;
    ini.data().defaultSpring(spring);
    m_lastSpring = spring;
    CMember member;
    ini.data().defaultMember(member);
    setLastMember(member);
    CPlanar plate;
    ini.data().defaultPlanar(plate);
    m_lastPlanar = plate;
}

// --- modifying ----------------------------------------------------------------------------------

bool CController::modifyInPlace(CData* object, CData* recordOf, const std::function<void()>& apply, QString* reason,
                                bool check)
{
    // Applies first and judges afterwards: the state is kept, apply runs on the live object, and a
    // refusal assigns the old state back. recordOf is what is compared, checked and recorded. It
    // differs from object when an area's vertex is changed: object is then the vertex, which names
    // the step, and recordOf is its area.
    std::unique_ptr<CData> before = CModifyChange::stateOf(*recordOf);
    apply();
    if (CModifyChange::stateOf(*recordOf)->isEqual(*before))
        return true; // nothing changed: no step, no message
    QString why;
    if (theModel.contains(recordOf)) {
        // Node references are tested whether or not check is set, as they are when an object is
        // added.
        for (const CNode* n : nodesOf(recordOf))
            if (!theModel.contains(n))
                why = QStringLiteral("The %1 would refer to a node that is not in the model.")
                          .arg(kindLabel(recordOf).toLower());
        if (why.isEmpty() && check)
            why = modelIntegrity(recordOf);
        // The name is tested only when this change altered it, so an object that already shares
        // its name with another can still have its other fields edited.
        if (why.isEmpty() && recordOf->name() != before->name() && !recordOf->name().isEmpty()
            && otherWithName(recordOf, recordOf->name()))
            why = QStringLiteral("The name '%1' is already used by another %2.")
                      .arg(recordOf->name(), kindLabel(recordOf).toLower());
    } else if (check && inProject(recordOf)) {
        // A changed load or load case keeps to the rules a new one is added under (a load's span
        // within its member, a case's name neither empty nor another case's).
        why = recordOf->checkIntegrity();
        if (why.isEmpty() && recordOf->name() != before->name() && !recordOf->name().trimmed().isEmpty()
            && otherWithName(recordOf, recordOf->name()))
            why = QStringLiteral("The name '%1' is already used by another %2.")
                      .arg(recordOf->name(), kindLabel(recordOf).toLower());
    }
    if (!why.isEmpty()) {
        // Puts the object back as it was before apply, so a refused change leaves no step, no
        // message and no trace in the model.
        CModifyChange::assignState(*recordOf, *before);
        return refuse(reason, why);
    }
    // Only the old state goes into the record; the live object holds the new one. before is moved
    // away here, so everything that reads it has to come earlier.
    record(std::make_unique<CModifyChange>(recordOf, std::move(before)), QStringLiteral("Modify ") + kindLabel(object));
    updateSeed(recordOf);
    changed(ccModify);
    return true;
}

// Takes the live object and a changed copy of it. The copy stays the caller's, and old keeps its
// address, so pointers to it elsewhere remain good. Passing the object itself as its copy is
// accepted as no change.
bool CController::modify(CData* old, const CData* changedCopy, QString* reason, bool check)
{
    if (!old || !changedCopy)
        return refuse(reason, QStringLiteral("There is nothing to change."));
    if (old == changedCopy)
        return true;
    // The exact classes must agree, since the copying that follows treats both as the same class.
    if (typeid(*old) != typeid(*changedCopy))
        return refuse(reason, QStringLiteral("The changed copy is not a %1.").arg(kindLabel(old).toLower()));
    if (designStore(old))
        return modifyDesignObject(old, changedCopy, reason);
    // Finds what the undo step is to record: the object itself when it belongs to the model or the
    // project, or the owning area when old is a bare vertex of one. Anything else is refused.
    CData* recordOf = nullptr;
    if (theModel.contains(old) || old == &theStructure || inProject(old))
        recordOf = old;
    else if (typeid(*old) == typeid(CCoordinate))
        recordOf = areaOfVertex(old);
    if (!recordOf)
        return refuse(reason, QStringLiteral("The %1 is not part of the model.").arg(kindLabel(old).toLower()));
    // Decides how the copy is taken. Normally the whole state is assigned; with field groups
    // marked, copy carries over only those, and the other fields of the live object stay.
    const bool normal = CData::isCopyNormal();
    return modifyInPlace(
        old, recordOf,
        [&] {
            if (normal)
                CModifyChange::assignState(*old, *changedCopy);
            else
                old->copy(*changedCopy);
        },
        reason, check);
}

bool CController::modify(ETStructure type)
{
    // The enumeration's two outer values are no real types, so they and anything beyond them are
    // refused.
    if (type <= esUnknown || type >= esCount)
        return false;
    CStructure next = theStructure;
    next.setType(type);
    // modify reads the copy mode, so normal copying is set here to have the whole structure taken
    // even when a caller has field groups marked.
    CNormalCopy normal;
    return modify(&theStructure, &next);
}

// Replaces one section in the model's own list. Returns true without a step when the new section
// equals the old one.
bool CController::modifyModelSection(int index, const CProperty& changed, QString* reason)
{
    CProperty* section = theModel.property(index);
    if (!section)
        return refuse(reason, QStringLiteral("The model has no such section."));
    if (*section == changed)
        return true;
    // Kept before the overwrite, for undo. The parameter hides the method of the same name, hence
    // the explicit this-> in the call that reports the change.
    CProperty before = *section;
    *section = changed;
    record(std::make_unique<CSectionChange>(index, std::move(before), changed), QStringLiteral("Edit Section"));
    // The members keep sections of their own: the results stand.
    this->changed(ccModify, 1, false);
    return true;
}

bool CController::modifySelected(const CData* templ, QString* reason)
{
    if (!templ)
        return refuse(reason, QStringLiteral("There is nothing to change."));
    if (CData::isCopyNormal())
        return true; // no field group marked: nothing to apply
    if (designStore(templ))
        return modifySelectedDesignObjects(templ, reason);
    std::vector<CData*> targets = selectedOfKind(templ);
    std::vector<CArea*> vertexAreas;
    // A bare coordinate as the template means selected boundary vertices. These are in no list of
    // their own, so all areas are handed over and applyToAll looks for selected points in them.
    if (typeid(*templ) == typeid(CCoordinate))
        for (CArea* ar : theModel.areas(EScope::All))
            vertexAreas.push_back(ar);
    return applyToAll(targets, *templ, vertexAreas,
                      QStringLiteral("Modify Selected ") + kindLabel(templ) + QStringLiteral("s"), reason);
}

// Applies the marked fields of templ to each target, then to the selected vertices of the given
// areas, as one step. Both modifySelected methods, for model objects and for loads, end here. The
// first refusal stops the work and undoes what was already changed.
bool CController::applyToAll(const std::vector<CData*>& targets, const CData& templ,
                             const std::vector<CArea*>& vertexAreas, const QString& label, QString* reason)
{
    TChangeGroup<CController> group(*this, label);
    // Nodes moved together may pass through each other's places on the way: whether an element
    // at them is left with two nodes at one place is asked once all of them stand where they go.
    const std::vector<const CNode*> nodes = nodesAmong(targets);
    // Elements that had two nodes at one place before the change are remembered, so that an old
    // flaw elsewhere does not cause this change to be refused.
    const std::vector<const CElement*> collapsedBefore =
        nodes.empty() ? std::vector<const CElement*>{} : theModel.collapsedElementsAt(nodes);
    bool ok = true;
    for (CData* target : targets) {
        // copy, not assignState: the targets must keep their own names, nodes and other unmarked
        // fields.
        ok = modifyInPlace(
            target, target, [&] { target->copy(templ); }, reason, true);
        if (!ok)
            break;
    }
    if (ok && !nodes.empty()) {
        const QString why = collapsedElementReason(nodes, collapsedBefore);
        if (!why.isEmpty())
            ok = refuse(reason, why);
    }
    for (CArea* area : vertexAreas) {
        if (!ok)
            break;
        // The selected points are changed in a copy of the boundary, which is then set in one go.
        // An area with four selected corners is thus checked and recorded once, in its final
        // shape, and not at each corner on the way.
        CChain boundary = area->boundary();
        bool any = false;
        for (int i = 1; i <= boundary.points(); ++i)
            if (boundary.point(i)->isSelected()) {
                boundary.point(i)->copy(templ);
                any = true;
            }
        if (any)
            ok = modifyInPlace(
                area, area, [&] { area->boundary(boundary); }, reason, true);
    }
    if (!ok) {
        // One refusal takes back the whole call.
        group.takeBack();
    }
    return ok;
}

// Names the first element that has collapsed and was not in the earlier list. An empty text means
// that none has.
QString CController::collapsedElementReason(const std::vector<const CNode*>& nodes,
                                            const std::vector<const CElement*>& collapsedBefore)
{
    for (const CElement* e : theModel.collapsedElementsAt(nodes))
        if (std::find(collapsedBefore.begin(), collapsedBefore.end(), e) == collapsedBefore.end())
            return QStringLiteral("The %1 %2 would have two of its nodes at the same place.")
                .arg(kindLabel(e).toLower(), e->name());
    return {};
}

// --- removing -----------------------------------------------------------------------------------

bool CController::remove(CData* object, bool)
{
    if (!object)
        return false;
    if (IsKindOf(*object, kfLoadCase))
        return removeLoadCase(static_cast<CLoadCase*>(object));
    QString reason;
    if (designStore(object))
        return removeDesignObject(object, &reason);
    return removeModelObject(object, &reason);
}

// --- design groups, meshes and connection groups -------------------------------------------------

std::shared_ptr<CObjectStore> CController::designStore(const CData* object) const
{
    // Null for anything but the three design kinds, which also makes this the test by which add,
    // modify and remove recognise a design object.
    switch (KindOf(*object)) {
    case dkDesignGroup:
        return m_groupStore;
    case dkDesignMesh:
        return m_meshStore;
    case dkConnectionGroup:
        return m_connectionStore;
    default:
        return nullptr;
    }
}

bool CController::addDesignObject(CData* object, QString* reason)
{
    std::shared_ptr<CObjectStore> store = designStore(object);
    // Positions count from 1; 0 means that the store does not hold the object.
    if (store->position(object) > 0)
        return refuse(reason,
                      QStringLiteral("The %1 is already part of the project.").arg(kindLabel(object).toLower()));
    const QString why = checkDesignObject(object, nullptr);
    if (!why.isEmpty())
        return refuse(reason, why);
    // A copy of an object of the project stands for it until it is added as a new object.
    const bool idTaken = theGroupManager.holdsId(object->id()) || theMeshManager.holdsId(object->id())
        || theConnectionManager.holdsId(object->id());
    if (idTaken)
        object->newId();
    // The 0 names no particular place. Where the object went is read back on the next line for the
    // undo record.
    if (!store->put(object, 0))
        return refuse(reason, QStringLiteral("The %1 could not be added.").arg(kindLabel(object).toLower()));
    record(std::make_unique<CPlacementChange>(store, object, store->position(object), true), designLabel(object));
    changed(ccAdd, 1, false);
    return true;
}

// Follows the pattern of modifyInPlace: keep the state, change the live object, check, and restore
// it on refusal. The check is given the state before, so that only new references are looked up.
// Analysis results are not discarded.
bool CController::modifyDesignObject(CData* old, const CData* changedCopy, QString* reason)
{
    if (designStore(old)->position(old) == 0)
        return refuse(reason, QStringLiteral("The %1 is not part of the project.").arg(kindLabel(old).toLower()));
    std::unique_ptr<CData> before(old->clone());
    if (CData::isCopyNormal())
        CModifyChange::assignState(*old, *changedCopy);
    else
        old->copy(*changedCopy);
    if (old->isEqual(*before))
        return true; // nothing changed: no step, no message
    const QString why = checkDesignObject(old, before.get());
    if (!why.isEmpty()) {
        CModifyChange::assignState(*old, *before);
        return refuse(reason, why);
    }
    record(std::make_unique<CModifyChange>(old, std::move(before)), designLabel(old));
    changed(ccModify, 1, false);
    return true;
}

bool CController::modifySelectedDesignObjects(const CData* templ, QString* reason)
{
    // The selected objects are gathered before the first change, since a change moves the
    // managers' indexes.
    std::vector<CData*> targets;
    auto collect = [&](const auto& manager) {
        for (int i = 1; i <= manager.count(true); ++i)
            targets.push_back(manager.at(i, true));
    };
    switch (KindOf(*templ)) {
    case dkDesignGroup:
        collect(theGroupManager);
        break;
    case dkDesignMesh:
        collect(theMeshManager);
        break;
    default:
        collect(theConnectionManager);
        break;
    }
    TChangeGroup<CController> group(*this, designLabel(templ));
    bool ok = true;
    // The template may itself be one of the selected objects; it already has the values and is
    // passed over.
    for (CData* target : targets)
        if (target != templ && !(ok = modifyDesignObject(target, templ, reason)))
            break;
    if (!ok)
        group.takeBack(); // one refusal takes back the whole call
    return ok;
}

bool CController::removeDesignObject(CData* object, QString* reason)
{
    std::shared_ptr<CObjectStore> store = designStore(object);
    // take removes the object and returns the place it had, which undo needs to put it back there;
    // 0 means it was not in the project and nothing was done.
    const int at = store->take(object);
    if (at == 0)
        return refuse(reason, QStringLiteral("The %1 is not part of the project.").arg(kindLabel(object).toLower()));
    record(std::make_unique<CPlacementChange>(store, object, at, false), designLabel(object));
    changed(ccRemove, 1, false);
    return true;
}

// Removes the object together with what cannot exist without it: its loads, and for a node the
// elements that end there. Members and cables that only pass through a node stay. The object
// itself goes last, within the same group.
bool CController::removeModelObject(CData* object, QString* reason)
{
    if (!theModel.contains(object))
        return refuse(reason, QStringLiteral("The object is not in the model."));
    auto* node = KindOf(*object) == dkNode ? static_cast<CNode*>(object) : nullptr;
    // A node of a diaphragm or foundation is refused before the group is opened, so nothing has
    // been changed by then. merge has to detach its node from these first for the same reason.
    if (node) {
        for (CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::All))
            if (rd->hasNode(node))
                return refuse(reason,
                              QStringLiteral("Node %1 belongs to rigid diaphragm %2.").arg(node->name(), rd->name()));
        for (CFoundation* f : theModel.foundations(EScope::All))
            if (f->hasNode(node))
                return refuse(reason, QStringLiteral("Node %1 belongs to foundation %2.").arg(node->name(), f->name()));
    }
    TChangeGroup<CController> group(*this, QStringLiteral("Delete ") + kindLabel(object));
    if (node) {
        // Members and cables that pass through the node let go of it and stay.
        const std::vector<CElement*> through = theModel.elementsThrough(node);
        for (CElement* e : through)
            modifyInPlace(
                e, e, [&] { e->removeSubNode(node); }, nullptr, false);
        // The elements at the node go first.
        std::vector<CElement*> users;
        // Gathered before the removal, because each removed element shortens the list that
        // elementAt counts through.
        for (int i = 1; i <= theModel.elementsAt(node, EScope::All); ++i)
            users.push_back(theModel.elementAt(node, i, EScope::All));
        for (CElement* e : users)
            removeModelObject(e, reason);
    }
    // The loads go before the object. Undo runs backwards, so the object is back in the model
    // before its loads are put on it again.
    removeLoadsOn(object);
    const int at = theModel.remove(object);
    if (at > 0) {
        record(std::make_unique<CPlacementChange>(m_modelStore, object, at, false),
               QStringLiteral("Delete ") + kindLabel(object));
        changed(ccRemove);
    }
    return at > 0;
}

// Moves what refers to node over to into, then removes node, all as one step. node must go last:
// removing it earlier would delete the elements and loads still on it, or be refused for a
// diaphragm or foundation. Returns whether the node was removed; equal, null or foreign nodes give
// false.
bool CController::merge(CNode* node, CNode* into)
{
    if (!node || !into || node == into || !theModel.contains(node) || !theModel.contains(into))
        return false;
    TChangeGroup<CController> group(*this, QStringLiteral("Merge Nodes"));
    std::vector<CElement*> users;
    for (int i = 1; i <= theModel.elementsAt(node, EScope::All); ++i)
        users.push_back(theModel.elementAt(node, i, EScope::All));
    for (CElement* e : users) {
        // Tried on a clone first, to see what would become of the element. A member from node 1 to
        // node 2 has both slots at 1 when 2 is merged into 1, so it is removed rather than
        // changed. A plate with two corners at into goes the same way.
        std::unique_ptr<CElement> moved(static_cast<CElement*>(e->clone()));
        for (int i = 1; i <= moved->nodeSlots(); ++i)
            if (moved->node(i) == node)
                moved->node(i, into);
        int slotsAtInto = 0;
        for (int i = 1; i <= moved->nodeSlots(); ++i)
            slotsAtInto += moved->node(i) == into ? 1 : 0;
        if (slotsAtInto > 1) {
            removeModelObject(e, nullptr); // it would join into to itself
            continue;
        }
        modifyInPlace(
            e, e,
            [&] {
                for (int i = 1; i <= e->nodeSlots(); ++i)
                    if (e->node(i) == node)
                        e->node(i, into);
                // into is now one of the element's own nodes, so it may not be listed among the
                // nodes the element passes through as well.
                e->removeSubNode(into);
            },
            nullptr, false);
    }
    // Members and cables through node pass through into instead (or end there).
    for (int k = 0; k < eeCount; ++k)
        for (CElement* e : theModel.elements(k, EScope::All)) {
            if (e->usesSubNode(node))
                modifyInPlace(
                    e, e,
                    [&] {
                        // When the element already uses into, replacing node would list it twice,
                        // so node is only dropped.
                        if (e->usesNode(into))
                            e->removeSubNode(node);
                        else
                            e->subNodeList()->replace(node, into);
                    },
                    nullptr, false);
        }
    for (CRigidDiaphragm* r : theModel.rigidDiaphragms(EScope::All)) {
        if (r->hasNode(node))
            modifyInPlace(
                r, r,
                [&] {
                    // The node is taken out first; into is added only when the diaphragm does not
                    // hold it yet, so it appears once.
                    r->removeNode(node);
                    if (!r->hasNode(into))
                        r->addNode(into);
                },
                nullptr, false);
    }
    for (CFoundation* f : theModel.foundations(EScope::All)) {
        if (f->hasNode(node))
            modifyInPlace(
                f, f,
                [&] {
                    // Rebuilt without either node and with into once at the end: nodes 4, 7 and 9,
                    // with 7 merged into 9, become 4 and 9.
                    std::vector<CNode*> kept;
                    for (int k = 1; k <= f->nodes(); ++k)
                        if (f->node(k) != node && f->node(k) != into)
                            kept.push_back(f->node(k));
                    kept.push_back(into);
                    f->removeAllNodes();
                    for (CNode* n : kept)
                        f->addNode(n);
                },
                nullptr, false);
    }
    // Nodal loads follow the node.
    for (int c = 1; c <= theProject.loadCases(lcService); ++c) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, c));
        for (int i = 1; i <= lc->nodalLoads(); ++i) {
            CNodalLoad* load = lc->nodalLoad(i);
            // Loads refer to their node by identifier. They must be moved before the node is
            // removed, since the removal deletes the loads still on it.
            if (load->objectId() == node->id())
                modifyInPlace(
                    load, load, [&] { load->node(into); }, nullptr, false);
        }
    }
    // The node that stays is held in every direction either of them was: no support is lost.
    if (const int held = into->supportState() | node->supportState(); held != into->supportState())
        modifyInPlace(
            into, into, [&] { into->supportState(held); }, nullptr, false);
    // It carries the lumped masses of both: the structure's mass stays what it was.
    if (node->mass(0) != 0.0 || node->mass(63) != 0.0)
        modifyInPlace(
            into, into,
            [&] {
                into->mass(into->mass(0) + node->mass(0), 0);
                into->mass(into->mass(63) + node->mass(63), 63);
            },
            nullptr, false);
    const bool removed = removeModelObject(node, nullptr);
    return removed;
}

// Turns the area's own mesh into plates and nodes of the model and stops the area from generating
// plates. A return before done takes back the nodes and plates made so far, so the area is either
// converted whole or left alone.
bool CController::convertAutoMeshPlates(CArea* area, QString* reason)
{
    if (!area || !theModel.contains(area))
        return refuse(reason, QStringLiteral("The area is not in the model."));
    if (!area->generatesPlates() || !area->isMeshed())
        return refuse(reason, QStringLiteral("Area %1 has no automatic mesh to convert.").arg(area->name()));
    // A copy, because the corner indexes below count into its points, and the area's own mesh is
    // emptied at the end.
    const CAreaMesh mesh = area->mesh();
    if (!mesh.isSound())
        return refuse(reason, QStringLiteral("The mesh of area %1 is damaged; mesh the area again.").arg(area->name()));
    // The closing modify must take the changed area whole, its mesh and generating flag included,
    // whatever field groups a caller has marked.
    CNormalCopy normal;
    TChangeGroup<CController> step(*this, QStringLiteral("Convert Area Mesh"), cgAllOrNothing);
    // The mesh's own nodes are free, as the analysis of the automatic mesh had them: they do not
    // take the last node made as their pattern (its supports would fix the whole slab).
    const CNode free;
    std::vector<CNode*> nodes;
    for (const CCoordinate& p : mesh.points) {
        // A node of the model already at the place is used as it is, which joins the new plates to
        // the structure there. The pattern is applied only to new nodes.
        CNode* n = nodeAtOrNew(p, &free);
        if (!n)
            return refuse(reason, QStringLiteral("No node could be made for the mesh of area %1.").arg(area->name()));
        // One node is kept for each mesh point, in the same order, so a corner index of the mesh
        // can be used on this vector directly.
        nodes.push_back(n);
    }
    for (const auto& corners : mesh.plates) {
        CPlanar* plate = newFrom(m_lastPlanar);
        // The plates keep the area they were meshed from: its sides still gather their results.
        plate->owner(area->id());
        // They bend as the automatic mesh did, whatever the last plate made was.
        plate->isMembraneOnly(false);
        plate->thickness(area->meshThickness());
        plate->material(area->meshMaterial());
        // A negative corner leaves the slot empty, as in a triangle: corners 4, 5, 9 and -1 fill
        // slots 1 to 3.
        for (int k = 0; k < 4; ++k)
            plate->node(k + 1, corners[size_t(k)] >= 0 ? nodes[size_t(corners[size_t(k)])] : nullptr);
        if (!add(plate, reason, true)) {
            // Only the refused plate is deleted here; those already added are undone when the
            // group ends without done.
            delete plate;
            return false;
        }
    }
    // Members on which a new node lies take it as a sub-node, so that they are joined to the
    // plates along their length and not just at their ends.
    for (CElement* m : theModel.elements(eeMember, EScope::All)) {
        for (CNode* n : nodes)
            if (m->liesOnElement(*n) && !m->usesSubNode(n))
                modifyInPlace(
                    m, m, [&] { m->addSubNode(n, true); }, nullptr, false);
    }
    // The copy has no mesh and generates none; otherwise the area would be meshed again on top of
    // the plates just made.
    CArea regular(*area);
    regular.generatesPlates(false);
    regular.mesh(CAreaMesh{});
    if (!modify(area, &regular, reason, false))
        return false;
    step.done();
    return true;
}

// --- generating ---------------------------------------------------------------------------------

void CController::resetGenerateMessageCounts()
{
    m_generateRefusals = 0;
    m_generateReported = 0;
}

// Counts each refusal, but tells the user of the first reported one only, until
// resetGenerateMessageCounts. Five reported refusals in a run give one message. A refusal with
// report false does not use up that one message.
void CController::noteRefusal(bool report, const QString& text)
{
    ++m_generateRefusals;
    if (report && m_generateReported++ == 0)
        m_policy->tell(CControllerPolicy::ETNotice::GenerateRefused, text);
}

CNode* CController::generateNode(double x, double y, double z, const CNode* templ)
{
    return generateNode(x, y, z, templ, {.report = true});
}

// Returns the node at the place: the existing one when useExisting allows it, a new one, or null
// after a refusal. templ null means the last node is the pattern.
CNode* CController::generateNode(double x, double y, double z, const CNode* templ, const GenerateOptions& options)
{
    if (CNode* there = theModel.nodeAt(x, y, z)) {
        if (options.useExisting)
            return there;
        noteRefusal(options.report,
                    QStringLiteral("Node %1 already exists at this location; no new node was generated there.")
                        .arg(there->name()));
        return nullptr;
    }
    CNode* n = newFrom(templ ? *templ : m_lastNode);
    n->set(x, y, z);
    if (options.select)
        n->select();
    // Adding the node and splitting the members at it become one step, so a single undo reverses
    // both.
    TChangeGroup<CController> group(*this, QStringLiteral("Generate Node"));
    QString why;
    if (!add(n, &why, options.check)) {
        // The refused node was never in the model, so it is deleted here.
        delete n;
        n = nullptr;
        noteRefusal(options.report, why);
    } else if (options.splitMembers && !SplitMembersAtNodes({n}, &why)) {
        // This node was added and belongs to the recorded step: taking the group back removes it,
        // and only the pointer is dropped here.
        group.takeBack();
        n = nullptr;
        noteRefusal(options.report, why);
    }
    return n;
}

// Empty slots are left out, so a triangular plate gives three nodes. A null element gives an empty
// list.
std::vector<CNode*> CController::nodesOfElement(const CElement* e)
{
    std::vector<CNode*> out;
    for (int i = 1; e && i <= e->nodeSlots(); ++i)
        if (e->node(i))
            out.push_back(e->node(i));
    return out;
}

CSpring* CController::generateSpring(double x, double y, double z, const CSpring* templ, const GenerateOptions& options)
{
    const CCoordinate at(x, y, z);
    CSpring* s = generateOn({&at}, templ ? *templ : m_lastSpring, QStringLiteral("Generate Spring"), options);
    if (!s)
        noteRefusal(options.report,
                    QStringLiteral("A spring could not be generated at (%1, %2, %3).").arg(x).arg(y).arg(z));
    return s;
}

CCable* CController::generateCable(double x1, double y1, double z1, double x2, double y2, double z2,
                                   const CCable* templ, const GenerateOptions& options)
{
    const CCoordinate a(x1, y1, z1), b(x2, y2, z2);
    CNode* na = theModel.nodeAt(a);
    CNode* nb = theModel.nodeAt(b);
    // A duplicate is possible only when both ends already have nodes. Cables are compared in both
    // directions, since one from A to B takes the same place as one from B to A.
    if (na && nb)
        for (const CElement* c : theModel.elements(eeCable, EScope::All))
            if ((c->node(1) == na && c->node(2) == nb) || (c->node(1) == nb && c->node(2) == na)) {
                noteRefusal(
                    options.report,
                    QStringLiteral("Cable %1 already joins these nodes; no new cable was generated.").arg(c->name()));
                return nullptr;
            }
    if (a.isAt(b)) {
        noteRefusal(options.report, QStringLiteral("A cable needs two different end points."));
        return nullptr;
    }
    CCable* c = generateOn({&a, &b}, cablePattern(a, b, templ), QStringLiteral("Generate Cable"), options);
    if (!c)
        noteRefusal(options.report, QStringLiteral("The cable could not be generated."));
    return c;
}

// Refuses a member of no length or one that would run along an existing member, before anything is
// made. The pattern is the template or the last member, copied so that the end options can be
// written into it.
CMember* CController::generateMember(double x1, double y1, double z1, double x2, double y2, double z2,
                                     const CMember* templ, const GenerateOptions& options)
{
    const CCoordinate a(x1, y1, z1), b(x2, y2, z2);
    if (a.isAt(b) || doesAMemberOverlap(a, b)) {
        noteRefusal(options.report,
                    a.isAt(b)
                        ? QStringLiteral("A member needs two different end points.")
                        : QStringLiteral("The member would overlap a member of the model; it was not generated."));
        return nullptr;
    }
    CMember pattern = templ ? *templ : m_lastMember;
    // Pinned releases both bending rotations at each end, fixed clears the releases; any other
    // value leaves those of the pattern.
    if (options.ends == emeFixed || options.ends == emePinned) {
        pattern.releaseCode(1, options.ends == emePinned ? edRY | edRZ : 0);
        pattern.releaseCode(2, options.ends == emePinned ? edRY | edRZ : 0);
    }
    // With splitAtNodes the line is broken at the nodes on it and the first piece is returned;
    // otherwise one member spans the whole length.
    CMember* m = options.splitAtNodes ? generateDrawnMember(a, b, false, esmAtNodes, &pattern)
                                      : generateOn({&a, &b}, pattern, QStringLiteral("Generate Member"),
                                                   {.check = options.check, .select = options.select});
    if (!m)
        noteRefusal(options.report, QStringLiteral("The member could not be generated."));
    return m;
}

CPlanar* CController::generatePlanar(const double x[4], const double y[4], const double z[4], const CPlanar* templ,
                                     const GenerateOptions& options)
{
    const CCoordinate p[4] = {CCoordinate(x[0], y[0], z[0]), CCoordinate(x[1], y[1], z[1]),
                              CCoordinate(x[2], y[2], z[2]), CCoordinate(x[3], y[3], z[3])};
    // A fourth point at the place of the first means a triangle; its fourth slot is then left
    // empty.
    const bool triangle = p[3].isAt(p[0]);
    if (!options.allowDuplicate) {
        std::vector<const CNode*> at;
        for (int k = 0; k < (triangle ? 3 : 4); ++k)
            at.push_back(theModel.nodeAt(p[k]));
        // If some corner has no node yet, no plate can lie on the same corners, and the search is
        // skipped.
        if (std::find(at.begin(), at.end(), nullptr) == at.end())
            for (const CElement* other : theModel.elements(eePlanar, EScope::All)) {
                std::vector<const CNode*> corners;
                for (int k = 1; k <= 4; ++k)
                    if (other->node(k))
                        corners.push_back(other->node(k));
                // The corners are compared as a set, whatever corner a plate begins with: nodes 3,
                // 4, 1, 2 match a plate on 1, 2, 3, 4. A triangle never matches a plate of four
                // corners, as the counts differ.
                if (corners.size() == at.size() && std::is_permutation(corners.begin(), corners.end(), at.begin())) {
                    noteRefusal(options.report,
                                QStringLiteral("Plate %1 already lies on these nodes; no new plate was generated.")
                                    .arg(other->name()));
                    return nullptr;
                }
            }
    }
    CPlanar* plate = generateOn({&p[0], &p[1], &p[2], triangle ? nullptr : &p[3]}, templ ? *templ : m_lastPlanar,
                                QStringLiteral("Generate Plate"), options);
    if (!plate)
        noteRefusal(options.report, QStringLiteral("The plate could not be generated."));
    return plate;
}

// Makes a copy of the pattern shifted by the given distances. The copy has to exist before the
// search for a duplicate, which compares its shifted corners, so it is deleted when one is found.
CArea* CController::generateArea(double dx, double dy, double dz, const CArea* templ, const GenerateOptions& options)
{
    CArea* area = newFrom(templ ? *templ : m_lastArea);
    area->translate(dx, dy, dz);
    if (options.select)
        area->select();
    for (int i = 1; i <= theModel.areas(EScope::All).size(); ++i) {
        const CChain& other = theModel.area(i, EScope::All)->boundary();
        const CChain& mine = area->boundary();
        // Corners are compared in order from the first one. An equal outline that begins at
        // another corner is left to the outline test in checkModelObject.
        bool same = other.points() == mine.points();
        for (int k = 1; same && k <= mine.points(); ++k)
            same = mine.point(k)->isAt(*other.point(k));
        if (same) {
            noteRefusal(options.report,
                        QStringLiteral("Area %1 already lies there; no new area was generated.")
                            .arg(theModel.area(i, EScope::All)->name()));
            delete area;
            return nullptr;
        }
    }
    QString why;
    if (!add(area, &why, true)) {
        noteRefusal(options.report, why);
        delete area;
        return nullptr;
    }
    return area;
}

// Opens no group of its own, so the node becomes a step by itself unless the caller has one open.
// Null means the node was refused; the text is dropped, and callers report in their own words.
CNode* CController::nodeAtOrNew(const CCoordinate& p, const CNode* templ)
{
    if (CNode* there = theModel.nodeAt(p))
        return there;
    CNode* n = newFrom(templ ? *templ : m_lastNode);
    n->set(p.x(), p.y(), p.z());
    if (!add(n, nullptr, true)) {
        delete n;
        return nullptr;
    }
    return n;
}

// A new element from templ on the nodes at points (found there or made), as one step; a refusal
// takes back the nodes made for it.
template <class T>
T* CController::generateOn(const std::vector<const CCoordinate*>& points, const T& templ, const QString& label,
                           const GenerateOptions& options)
{
    // Shared by the generators of springs, cables, members and plates. Covers the nodes, the
    // element, the splitting and the sub-nodes in one group, so that a refusal at any of the first
    // three stages can take back the nodes made for it.
    TChangeGroup<CController> group(*this, label);
    T* element = newFrom(templ);
    if (options.select)
        element->select();
    bool ok = true;
    for (size_t i = 0; ok && i < points.size(); ++i) {
        CNode* n = points[i] ? nodeAtOrNew(*points[i], nullptr) : nullptr;
        // A null point is not a failure; it leaves its slot empty, as the fourth one of a
        // triangular plate. A point given but without a node is a failure and ends the loop.
        ok = n || !points[i];
        element->node(int(i) + 1, n);
    }
    if (!ok || !add(element, nullptr, options.check)) {
        // Not yet in the model, so it is deleted here. Nodes already made for it go with the
        // takeBack.
        delete element;
        element = nullptr;
        ++m_generateRefusals;
        group.takeBack();
    } else if (options.splitMembers && !SplitMembersAtNodes(nodesOfElement(element))) {
        // By now the element was added and belongs to the group, which removes it; deleting it
        // here would free it twice.
        element = nullptr;
        ++m_generateRefusals;
        group.takeBack();
    } else if (templ.hasExposedSubNodes() && templ.node(1) && templ.node(2)) {
        // Like its template, the element passes through the nodes found at the places of the
        // template's exposed sub-nodes.
        const double length = templ.node(1)->distanceTo(*templ.node(2));
        const CNode* a = element->node(1);
        const CNode* b = element->node(2);
        const TPointerArray<CNode> subs = templ.exposedSubNodes(false);
        for (int k = 1; k <= subs.count; ++k) {
            const CNode* sub = subs[k];
            // The sub-node's place is carried over as a fraction: 3 along a template of 12 gives
            // 0.25, so on a new element from x = 0 to x = 8 a node is looked for at x = 2. Where
            // there is none the sub-node is left out; none is made.
            const double f = templ.node(1)->distanceTo(*sub) / length;
            CNode* there = theModel.nodeAt(a->x() + f * (b->x() - a->x()), a->y() + f * (b->y() - a->y()),
                                           a->z() + f * (b->z() - a->z()));
            if (there && element->liesOnElement(*there))
                modifyInPlace(
                    element, element, [&] { element->addSubNode(there); }, nullptr, false);
        }
    }
    return element;
}

// True when some member shares more than a point with the segment from a to b. Both nodes of that
// member must be on the segment's line, so crossing members do not count. A segment shorter than
// the tolerance has no direction to test and gives false.
bool CController::doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) const
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), dz = b.z() - a.z();
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length < CCoordinate::tolerance)
        return false;
    const double ux = dx / length, uy = dy / length, uz = dz / length;
    const double tol = CCoordinate::tolerance;
    // Position along a-b and distance from its line.
    auto along = [&](const CCoordinate& p, double& t) {
        const double px = p.x() - a.x(), py = p.y() - a.y(), pz = p.z() - a.z();
        // Since ux, uy, uz has length 1, t is the distance from a along the line, negative behind
        // a; what remains of p after taking that part off is its offset from the line.
        t = px * ux + py * uy + pz * uz;
        const double ox = px - t * ux, oy = py - t * uy, oz = pz - t * uz;
        return std::sqrt(ox * ox + oy * oy + oz * oz) < tol;
    };
    // With a spatial index open (a generator's run) only the members near the segment are tried.
    std::vector<CElement*> near;
    // When no index is open this gives false, and the loop below goes through all the model's
    // members instead.
    const bool indexed = MembersNear(theModel, a, b, tol, near);
    const int count = indexed ? int(near.size()) : theModel.elements(eeMember, EScope::All).size();
    for (int i = 1; i <= count; ++i) {
        const CElement* m = indexed ? near[size_t(i - 1)] : theModel.element(eeMember, i, EScope::All);
        double t1 = 0, t2 = 0;
        if (!m->node(1) || !m->node(2) || !along(*m->node(1), t1) || !along(*m->node(2), t2))
            continue;
        // On a segment of 10, a member from 8 to 15 gives lo 8 and hi 10, an overlap of 2. One
        // from 10 to 15 gives 10 and 10 and passes, so members may meet end to end.
        const double lo = std::max(0.0, std::min(t1, t2));
        const double hi = std::min(length, std::max(t1, t2));
        if (hi - lo > tol)
            return true;
    }
    return false;
}

// The quiet form: a refusal is counted but not told. generateDrawnMember builds its pieces through
// it.
CMember* CController::generateMember(const CCoordinate& a, const CCoordinate& b, const CMember* templ)
{
    if (a.isAt(b) || doesAMemberOverlap(a, b)) {
        ++m_generateRefusals;
        return nullptr;
    }
    return generateOn({&a, &b}, templ ? *templ : m_lastMember, QStringLiteral("Generate Member"));
}

// With a at 0, b at 10 and nodes found at 7 and 3, the pieces are 0-3, 3-7 and 7-10. The first
// piece made is returned, or null when none could be.
CMember* CController::generateDrawnMember(const CCoordinate& a, const CCoordinate& b, const CMember* templ)
{
    // The nodes of the model strictly between a and b, in order from a.
    std::vector<std::pair<double, CCoordinate>> stops;
    for (const CNode* n : theModel.nodes(EScope::All)) {
        if (n->isOnLine(a, b) && !n->isAt(a) && !n->isAt(b))
            stops.emplace_back(a.distanceTo(*n), CCoordinate(n->x(), n->y(), n->z()));
    }
    std::sort(stops.begin(), stops.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    TChangeGroup<CController> group(*this, QStringLiteral("Draw Member"));
    CMember* first = nullptr;
    CCoordinate from = a;
    // Added after the sorting, as the far end comes behind all the stops found between the two.
    stops.emplace_back(a.distanceTo(b), b);
    for (const auto& [d, to] : stops) {
        // A piece refused because a member already lies there is skipped and the next begins
        // behind it, so drawing over an existing member fills only the gaps.
        CMember* piece = generateMember(from, to, templ);
        if (!first)
            first = piece;
        from = to;
    }
    return first;
}

// esmNone and esmCombine draw one member over the whole length; the other methods break it at the
// nodes on the line. esmAll then splits the existing members met at the two ends, while esmCombine
// joins them by sub-nodes instead. A failure in this last stage takes back the whole drawing.
CMember* CController::generateDrawnMember(const CCoordinate& a, const CCoordinate& b, bool select,
                                          ETSplitMethod splitMethod, const CMember* templ)
{
    TChangeGroup<CController> group(*this, QStringLiteral("Draw Member"));
    // New members are appended to the model's list, so those with a higher index than this count
    // are the pieces just drawn, which the selection below relies on.
    const int before = theModel.elements(eeMember, EScope::All).size();
    const bool whole = splitMethod == esmNone || splitMethod == esmCombine;
    CMember* first = whole ? generateMember(a, b, templ) : generateDrawnMember(a, b, templ);
    if (first && select)
        for (int i = before + 1; i <= theModel.elements(eeMember, EScope::All).size(); ++i) {
            CElement* piece = theModel.element(eeMember, i, EScope::All);
            modifyInPlace(
                piece, piece, [piece] { piece->select(); }, nullptr, false);
        }
    if (first && splitMethod == esmAll) {
        std::vector<CNode*> ends{theModel.nodeAt(a), theModel.nodeAt(b)};
        if (!SplitMembersAtNodes(ends)) {
            group.takeBack();
            first = nullptr;
        }
    }
    if (first && splitMethod == esmCombine && !combineDrawnMember(first)) {
        group.takeBack();
        first = nullptr;
    }
    return first;
}

namespace {

// True when p lies on the segment from a to b, strictly between its ends.
bool strictlyBetween(const CCoordinate& p, const CCoordinate& a, const CCoordinate& b)
{
    return p.isOnLine(a, b) && !p.isAt(a) && !p.isAt(b);
}

} // namespace

// Tells beforehand what a member drawn from a to b would meet, without changing anything: the
// nodes strictly between its ends, and the members on which one of its ends would land.
CController::DrawnMemberMeeting CController::drawnMemberMeets(const CCoordinate& a, const CCoordinate& b) const
{
    DrawnMemberMeeting meets;
    if (a.isAt(b))
        return meets;
    // The test adds 1 when true and 0 when false.
    for (CNode* n : theModel.nodes(EScope::All))
        meets.nodes += strictlyBetween(*n, a, b);
    for (const CElement* m : theModel.elements(eeMember, EScope::All)) {
        if (!m->node(1) || !m->node(2))
            continue;
        const CNode* held = nullptr;
        for (const CCoordinate* end : {&a, &b})
            if (strictlyBetween(*end, *m->node(1), *m->node(2))) {
                // A sub-node already there joins the member as it is.
                held = theModel.nodeAt(*end);
                if (!held || !m->usesSubNode(held)) {
                    ++meets.members;
                    // Leaves the loop over the two ends, so a member on which both of them land is
                    // counted once.
                    break;
                }
            }
    }
    return meets;
}

// Joins a member drawn whole with what it meets: nodes along it become its sub-nodes, and members
// on which its ends land take those ends as theirs. On false some sub-nodes may already be set;
// the caller's group takes them back.
bool CController::combineDrawnMember(CMember* member)
{
    CNode* a = member->node(1);
    CNode* b = member->node(2);
    std::vector<CNode*> along;
    for (CNode* n : theModel.nodes(EScope::All)) {
        if (strictlyBetween(*n, *a, *b))
            along.push_back(n);
    }
    for (CNode* n : along)
        if (!::addSubNode(member, n))
            return false;
    // The members are listed before sub-nodes are added to them, so the changes do not run while
    // the model's own list is being walked.
    std::vector<CMember*> met;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        auto* m = static_cast<CMember*>(e);
        if (m != member && m->node(1) && m->node(2))
            met.push_back(m);
    }
    for (CMember* m : met)
        for (CNode* end : {a, b})
            if (strictlyBetween(*end, *m->node(1), *m->node(2)) && !m->usesSubNode(end) && !::addSubNode(m, end))
                return false;
    return true;
}

CPlanar* CController::generateDrawnPlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c,
                                          const CCoordinate& d, bool threeNoded, ETSplitMethod splitMethod,
                                          const CPlanar* templ)
{
    return generateOn({&a, &b, &c, threeNoded ? nullptr : &d}, templ ? *templ : m_lastPlanar,
                      QStringLiteral("Draw Plate"), {.splitMembers = splitMethod == esmAll});
}

CCable* CController::generateCable(const CCoordinate& a, const CCoordinate& b, const CCable* templ)
{
    if (a.isAt(b)) {
        ++m_generateRefusals;
        return nullptr;
    }
    return generateOn({&a, &b}, cablePattern(a, b, templ), QStringLiteral("Generate Cable"));
}

// A given template is used unchanged. Without one, the last cable serves as the pattern but its
// length is set to the distance between the ends, since the length of the earlier cable belonged
// to another span.
CCable CController::cablePattern(const CCoordinate& a, const CCoordinate& b, const CCable* templ) const
{
    if (templ)
        return *templ;
    CCable pattern = m_lastCable;
    pattern.catenaryLength(a.distanceTo(b));
    return pattern;
}

CSpring* CController::generateSpring(const CCoordinate& at, const CSpring* templ)
{
    return generateOn({&at}, templ ? *templ : m_lastSpring, QStringLiteral("Generate Spring"));
}

CPlanar* CController::generatePlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c,
                                     const CCoordinate* d, const CPlanar* templ)
{
    return generateOn({&a, &b, &c, d}, templ ? *templ : m_lastPlanar, QStringLiteral("Generate Plate"));
}

CPlanar* CController::generateDrawnPlanar(const CCoordinate& a, const CCoordinate& b, const CCoordinate& c,
                                          const CCoordinate* d, const CPlanar* templ)
{
    return generatePlanar(a, b, c, d, templ);
}

// Fewer than three corners enclose nothing and are refused. The points are copied as plain
// coordinates, and the area is named and checked by way of newFrom and add like any other.
CArea* CController::generateArea(const std::vector<CCoordinate>& boundary, const CArea* templ)
{
    if (boundary.size() < 3) {
        ++m_generateRefusals;
        return nullptr;
    }
    CChain chain = (templ ? *templ : m_lastArea).boundary();
    // Only the points of the pattern's chain are removed; whatever else the chain holds is kept
    // for the new area.
    while (chain.points() > 0)
        chain.removePoint(chain.points());
    for (const CCoordinate& p : boundary)
        chain.addPoint(CCoordinate(p.x(), p.y(), p.z()));
    CArea* area = newFrom(templ ? *templ : m_lastArea);
    area->boundary(chain);
    if (add(area, nullptr, true))
        return area;
    delete area;
    ++m_generateRefusals;
    return nullptr;
}

// Merges each node into an earlier one that is closer than the tolerance and returns how many were
// merged, all as one step. A tolerance of zero or less means the program's own.
int CController::removeCloseNodes(double tolerance)
{
    if (tolerance <= 0)
        tolerance = CCoordinate::tolerance;
    // Nodes kept so far, by grid cell of the tolerance's size.
    struct CellHash
    {
        size_t operator()(const std::array<long long, 3>& c) const
        {
            return size_t(c[0] * 73856093LL ^ c[1] * 19349663LL ^ c[2] * 83492791LL);
        }
    };
    std::unordered_map<std::array<long long, 3>, std::vector<CNode*>, CellHash> cells;
    auto cellOf = [tolerance](const CNode* n) {
        // floor, not a plain cast, keeps the cells equally wide on both sides of zero: with a
        // tolerance of 0.5, x = 1.2 is in cell 2 and x = -0.2 in cell -1.
        return std::array<long long, 3>{(long long)std::floor(n->x() / tolerance),
                                        (long long)std::floor(n->y() / tolerance),
                                        (long long)std::floor(n->z() / tolerance)};
    };
    std::vector<std::pair<CNode*, CNode*>> merges;
    for (CNode* n : theModel.nodes(EScope::All)) {
        const auto c = cellOf(n);
        CNode* into = nullptr;
        // Two nodes closer than the tolerance are at most one cell apart in each direction, so the
        // cell and its 26 neighbours are all that need a look.
        for (long long dx = -1; dx <= 1 && !into; ++dx)
            for (long long dy = -1; dy <= 1 && !into; ++dy)
                for (long long dz = -1; dz <= 1 && !into; ++dz) {
                    auto it = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                    if (it == cells.end())
                        continue;
                    for (CNode* k : it->second)
                        if (k->distanceTo(*n) < tolerance) {
                            into = k;
                            break;
                        }
                }
        // Only nodes that stay are entered in the cells, so no merge leads into a node that is
        // itself to go. With a tolerance of 1 and nodes at 0, 0.6 and 1.2, the second merges into
        // the first and the third stays, being 1.2 away from it.
        if (into)
            merges.emplace_back(n, into);
        else
            cells[c].push_back(n);
    }
    if (merges.empty())
        return 0;
    // The pairs were gathered first because merge removes nodes, which would disturb the walk
    // through the model's list above.
    int merged = 0;
    TChangeGroup<CController> group(*this, QStringLiteral("Remove Close Nodes"));
    for (auto [n, into] : merges)
        merged += merge(n, into) ? 1 : 0;
    return merged;
}

// Adds the mirror image of the copy board's objects and returns how many were added. An object
// that is refused or already there is skipped and the rest stay, so the step may hold only part of
// the board.
int CController::generateMirrorCopy(const CPlane3D& plane)
{
    if (!m_board.hasModelObjects())
        return 0;
    auto mirrored = [&plane](const CCoordinate& p) {
        const CPoint3D m = plane.mirror(CPoint3D(p.x(), p.y(), p.z()));
        return CCoordinate(m.x, m.y, m.z);
    };
    // A member, plate or cable whose image lies on one of the model (one in the mirror plane comes
    // back onto itself) is not made again.
    auto liesOnAnElement = [this](const CElement* e) {
        if (e->elementType() == eeMember)
            return e->node(1) && e->node(2) && doesAMemberOverlap(*e->node(1), *e->node(2));
        if (e->elementType() != eePlanar && e->elementType() != eeCable)
            return false;
        const std::vector<CNode*> mine = nodesOfElement(e);
        for (int i = 1; i <= theModel.elements(e->elementType(), EScope::All).size(); ++i) {
            const std::vector<CNode*> theirs = nodesOfElement(theModel.element(e->elementType(), i, EScope::All));
            if (theirs.size() == mine.size() && std::is_permutation(mine.begin(), mine.end(), theirs.begin()))
                return true;
        }
        return false;
    };
    int added = 0;
    TChangeGroup<CController> group(*this, QStringLiteral("Mirror Copy"));
    // Leads from a node on the board to the node of the model at its mirrored place. The nodes are
    // done before the elements, which find their new nodes through it.
    std::unordered_map<const CNode*, CNode*> nodeFor;
    for (int i = 1; i <= m_board.objects(cbNode); ++i) {
        auto* boardNode = static_cast<CNode*>(m_board.object(cbNode, i));
        const CCoordinate at = mirrored(*boardNode);
        // Asked before the node is made, so that only new nodes are counted and not those found in
        // place.
        const bool existed = theModel.nodeAt(at) != nullptr;
        if (CNode* n = nodeAtOrNew(at, boardNode)) {
            nodeFor[boardNode] = n;
            added += existed ? 0 : 1;
        }
    }
    for (int kind : {int(cbSpring), int(cbMember), int(cbPlanar), int(cbCable)})
        for (int i = 1; i <= m_board.objects(kind); ++i) {
            const auto* boardElement = static_cast<CElement*>(m_board.object(kind, i));
            auto* e = newFrom(*boardElement);
            // The copy still points at nodes of the board; each is exchanged for its image. A node
            // that could not be made has no entry and leaves the slot empty.
            for (int k = 1; k <= e->nodeSlots(); ++k)
                e->node(k, e->node(k) ? nodeFor[e->node(k)] : nullptr);
            // Read from the board's element, because newFrom empties the sub-node list of the
            // copy.
            if (const CSubNodes* subs = boardElement->subNodeList())
                for (int k = 1; k <= subs->count(); ++k)
                    if (CNode* n = nodeFor[subs->node(k)])
                        e->addSubNode(n, subs->isExposed(k));
            if (!liesOnAnElement(e) && add(e, nullptr, true))
                ++added;
            else
                delete e;
        }
    for (int i = 1; i <= m_board.objects(cbArea); ++i) {
        auto* area = newFrom(*static_cast<CArea*>(m_board.object(cbArea, i)));
        // Areas hold their own corner points rather than nodes, so each point is mirrored in a
        // copy of the boundary, which is then set as a whole.
        CChain chain = area->boundary();
        for (int k = 1; k <= chain.points(); ++k) {
            const CCoordinate m = mirrored(*chain.point(k));
            chain.point(k)->set(m.x(), m.y(), m.z());
        }
        area->boundary(chain);
        if (add(area, nullptr, true))
            ++added;
        else
            delete area;
    }
    return added;
}

// --- copy board ---------------------------------------------------------------------------------

void CController::copyToClipboard(const CData* lc)
{
    // Replaces what the board held. The selected loads are taken only when lc is a service case of
    // the project; the selected model objects go over in either case.
    m_board.clear();
    if (auto* sc = theProject.isValidServiceCase(dynamic_cast<const CLoadCase*>(lc)))
        for (int k = 0; k < kLoadKinds; ++k)
            for (int i = 1; i <= sc->loads(ETLoadKind(k), true); ++i)
                m_board.addLoad(*sc->load(ETLoadKind(k), i, true), sc->id());
    std::vector<const CData*> objects;
    for (CNode* n : theModel.nodes(EScope::Selected))
        objects.push_back(n);
    for (int k = 0; k < eeCount; ++k)
        for (CElement* e : theModel.elements(k, EScope::Selected))
            objects.push_back(e);
    for (CArea* a : theModel.areas(EScope::Selected))
        objects.push_back(a);
    for (CRigidDiaphragm* rd : theModel.rigidDiaphragms(EScope::Selected))
        objects.push_back(rd);
    for (CFoundation* f : theModel.foundations(EScope::Selected))
        objects.push_back(f);
    m_board.addObjects(objects);
}

bool CController::clipboardHasOneMember() const
{
    return m_board.objects(cbMember) == 1;
}

// --- results ------------------------------------------------------------------------------------

bool CController::hasValidResults(int analysis) const
{
    // A negative number asks whether results of any analysis are valid; otherwise only that
    // analysis counts.
    if (analysis < 0)
        return !m_validResults.empty();
    return m_validResults.count(analysis) > 0;
}

bool CController::hasValidResults(const CData* lc) const
{
    // A case counts as valid unless it is listed as invalid, so successfulAnalysis has only to
    // empty that list to make all cases valid again.
    return lc && !m_validResults.empty() && m_invalidCases.count(lc->id()) == 0;
}

void CController::successfulAnalysis(int analysis)
{
    // The analysis gave every case its results again.
    m_invalidCases.clear();
    // A negative number is stored as analysis 0, while the message carries the number as it was
    // given.
    m_validResults.insert(analysis < 0 ? 0 : analysis);
    send(ccResults, analysis);
}

// Sends no message of its own; the callers announce the change that made the results stale.
void CController::discardResults()
{
    m_validResults.clear();
    m_invalidCases.clear();
    theProject.invalidateAllResults();
}

void CController::invalidateAllResults(int analysis, bool notify)
{
    // Asked before anything is discarded, so that followers hear of it only when there were
    // results to lose.
    const bool had = hasValidResults(analysis);
    if (analysis < 0) {
        discardResults();
    } else {
        m_validResults.erase(analysis);
        // Static results (kind 0) are the only results the project's cases hold so far.
        if (analysis == 0)
            theProject.invalidateAllResults();
    }
    if (had && notify)
        send(ccResultsInvalidated, analysis);
}

// Marks one case stale while the others stay valid, in contrast to discardResults. lc is used only
// after the project has confirmed that it holds the case.
void CController::invalidateResults(const CData* lc)
{
    // The case's result sets, and those of the combinations built on it, are stale.
    if (CLoadCase* live = theProject.isValid(dynamic_cast<const CLoadCase*>(lc))) {
        live->results().invalidate();
        // The envelope was taken over the case's results too.
        theProject.invalidateEnvelopes();
        // The cases are counted from 1 until anyLoadCase gives null. Each combination that takes
        // in this case loses its results as well.
        for (int i = 1; CLoadCase* other = theProject.anyLoadCase(i); ++i)
            if (auto* combination = dynamic_cast<CDependentCase*>(other);
                combination && combination->isContributing(live))
                combination->results().invalidate();
    }
    // A second call for the same case ends here, so the message is sent once until the next
    // analysis.
    if (!lc || !hasValidResults(lc))
        return;
    m_invalidCases.insert(lc->id());
    send(ccResultsInvalidated, LPARAM(lc->id()));
}

// Null brings back the built-in message boxes. The return value is null when those were in use, so
// a caller can hand it back later and restore what was there. Only the pointer is kept: a policy
// must live as long as it is set.
CControllerPolicy* CController::setPolicy(CControllerPolicy* policy)
{
    CControllerPolicy* previous = m_policy == &gMessageBoxPolicy ? nullptr : m_policy;
    m_policy = policy ? policy : &gMessageBoxPolicy;
    return previous;
}

bool CController::isOkToModify(ETModifyKind kind, const QString& label, const CData*)
{
    // Nothing to lose, or the user asked not to be warned before results are tossed.
    if (!hasValidResults(-1) || !ini.desktop().warnResults)
        return true;
    QString text = kind == emkDiscardResults
        ? QStringLiteral("All analysis results will be discarded.  Continue?")
        : QStringLiteral("This change will discard the analysis results.  Continue?");
    // A label such as "Move" is put in front of the question, as in "Move: This change will
    // discard the analysis results.  Continue?".
    if (!label.isEmpty())
        text = label + QStringLiteral(": ") + text;
    return m_policy->okToDiscardResults(kind == emkDiscardResults ? CControllerPolicy::ETDiscard::OnPurpose
                                                                  : CControllerPolicy::ETDiscard::ByChange,
                                        text);
}

// --- design -------------------------------------------------------------------------------------

void CController::setDesignSoftware(bool beam, bool plate, bool connection)
{
    m_beamDesign = beam;
    m_plateDesign = plate;
    m_connectionDesign = connection;
}

int CController::designVersion() const
{
    return designSoftwareIsPresent() ? 1 : 0;
}

namespace {
int gQuietUnityChecks = 0; // living CQuietUnityChecks guards (UI thread only)
} // namespace

// A count and not a flag, so guards may be nested: the end of an inner one does not lift the
// outer.
CQuietUnityChecks::CQuietUnityChecks()
{
    ++gQuietUnityChecks;
}

CQuietUnityChecks::~CQuietUnityChecks()
{
    --gQuietUnityChecks;
}

bool CQuietUnityChecks::active()
{
    return gQuietUnityChecks > 0;
}

bool CController::doAllUnityChecks()
{
    // A design module would have something to check only with design objects and results of the
    // design cases; without them there is nothing to tell either (a plain switch to the design
    // view of a new project asks nothing). Checks made quietly (CQuietUnityChecks) tell nothing.
    const bool anythingToCheck =
        theGroupManager.groups(false) + theMeshManager.meshes(false) + theConnectionManager.groups(false) > 0;
    if (anythingToCheck && designCasesHaveValidResults() && !CQuietUnityChecks::active())
        m_policy->tell(CControllerPolicy::ETNotice::NoDesignModule, kNoDesignModule);
    return false;
}

void CController::invalidateUnityChecks()
{
    // Without a design module there are no unity checks to discard.
}

bool CController::designGroup(CData*, bool quiet)
{
    if (!quiet)
        m_policy->tell(CControllerPolicy::ETNotice::NoDesignModule, kNoDesignModule);
    return false;
}

bool CController::doMeshUnityCheck(CData*)
{
    m_policy->tell(CControllerPolicy::ETNotice::NoDesignModule, kNoDesignModule);
    return false;
}

bool CController::doGroupUnityCheck(CData*, bool quiet)
{
    if (!quiet)
        m_policy->tell(CControllerPolicy::ETNotice::NoDesignModule, kNoDesignModule);
    return false;
}

int CController::doQuickDesign(int)
{
    m_policy->tell(CControllerPolicy::ETNotice::NoDesignModule, kNoDesignModule);
    return 0;
}

// Bundles the controller's own methods for code that changes design objects without knowing the
// controller. The functions hold this, so the controller must outlive the bundle. The text of a
// refusal is dropped; only true or false comes back.
DesignObjectChanges CController::designObjectChanges()
{
    DesignObjectChanges changes;
    changes.add = [this](CData* object) { return add(object); };
    changes.modify = [this](CData* object, const CData& copy) { return modify(object, &copy); };
    changes.remove = [this](CData* object) { return remove(object); };
    changes.takeWaiting = [this](const CConnection* c) { return takeWaitingConnection(c); };
    return changes;
}

bool CController::takeWaitingConnection(const CConnection* connection)
{
    int position = 0;
    // The connection leaves the waiting list and passes into the recorded change, together with
    // the place it had, so that undo can return it there. One that is not waiting gives null and
    // no step.
    std::unique_ptr<CConnection> taken = CConnectionGroup::releaseFromWaitingList(connection, &position);
    if (!taken)
        return false;
    record(std::make_unique<CWaitingConnectionChange>(std::move(taken), position),
           QStringLiteral("Edit Connection Groups"));
    changed(ccRemove, 1, false);
    return true;
}

bool CController::synchronizeModelWithDesign()
{
    // What the designs chose, gathered first: each change below moves the managers' indexes. A
    // section the shape database does not know is left as it is.
    std::vector<std::pair<CDesignGroup*, CProperty>> sections;
    // Only groups whose design has changed are of interest, and the section is built here, before
    // the managers are touched.
    for (int i = 1; i <= theGroupManager.groups(false); ++i)
        if (CDesignGroup* g = theGroupManager.group(i, false); g->hasDesignChanged())
            if (const ShapeDB::CShape* shape = ShapeDB::g_ShapeDatabase.FindShape(g->designSelection())) {
                CProperty section;
                section.SetUpFromDBShape(*shape);
                sections.emplace_back(g, section);
            }
    std::vector<CDesignMesh*> meshes;
    for (int i = 1; i <= theMeshManager.meshes(false); ++i)
        if (CDesignMesh* d = theMeshManager.mesh(i, false); theMeshManager.hasDesignChanged(*d))
            meshes.push_back(d);
    if (sections.empty() && meshes.empty())
        return false;

    TChangeGroup<CController> step(*this, QStringLiteral("Synchronize Design Changes"));
    // Changes a clone and hands it to modify with one field group marked, so nothing but the
    // section or the thickness goes over to the object. A flag of 0 leaves normal copying on,
    // which takes the clone whole. The flags are shared state and are reset afterwards, or later
    // copies would be partial too.
    const auto take = [this](CData* object, int flag, const std::function<void(CData&)>& change) {
        std::unique_ptr<CData> copy(object->clone());
        change(*copy);
        CData::resetCopyFlags();
        if (flag != 0)
            CData::setCopyFlag(flag, true);
        modify(object, copy.get());
        CData::resetCopyFlags();
    };
    // The returned function holds its own copy of the section and sets it at both ends of the
    // member.
    const auto sectionOf = [](const CProperty& section) {
        return [section](CData& o) {
            auto& m = static_cast<CMember&>(o);
            m.property(section, 1);
            m.property(section, 2);
        };
    };
    for (const auto& [group, section] : sections) {
        for (int k = 1; k <= group->members(); ++k)
            take(group->member(k), CMember::flagSection, sectionOf(section));
        take(group, 0, sectionOf(section)); // a group takes its section in a whole copy
    }
    for (CDesignMesh* d : meshes) {
        // The thickness is read once, before the area and the plates are changed, and the same
        // value goes to both.
        const double t = d->parameters().designDetails().designThickness();
        if (CArea* a = d->areaParent())
            take(a, CArea::flagMeshThickness, [t](CData& o) { static_cast<CArea&>(o).meshThickness(t); });
        for (int k = 1; k <= d->plates(); ++k)
            take(d->plate(k), CPlanar::flagThickness, [t](CData& o) { static_cast<CPlanar&>(o).thickness(t); });
    }
    return true;
}

// --- settings and grids -------------------------------------------------------------------------

void CController::haveNewIniValues()
{
    send(ccSettings, 0);
}

// To be called after the grids were edited in place. The copy of the grids recorded last is the
// state before the edit. The modified flag is set even when nothing differs; no message is sent
// and the results stand.
void CController::gridModify()
{
    m_changed = true;
    // The grids are edited in place; the edit becomes one undo step against the grids recorded last.
    if (theGridManager == *m_recordedGrids)
        return;
    // The change is also given the address of the recorded copy. That copy is assigned to
    // afterwards and never replaced by another object, so the address stays good as long as the
    // controller lives.
    record(std::make_unique<CGridChange>(*m_recordedGrids, theGridManager, m_recordedGrids.get()),
           QStringLiteral("Edit Grids"));
    *m_recordedGrids = theGridManager;
}

// Takes the present grids as the recorded ones without an undo step. The next gridModify then
// compares against these and does not mistake them for an edit by the user.
void CController::gridsFollowModel()
{
    *m_recordedGrids = theGridManager;
}

// --- projects -----------------------------------------------------------------------------------

void CController::forgetProject()
{
    // Recorded objects go before the model they may refer to.
    m_undo->clear();
    // The message saved up by an open group spoke of the project that is going, so it is dropped
    // and not sent.
    m_pendingCode = ccNone;
    m_pendingCount = 0;
    theModel.clear();
    theProject.newProject();
    theStructure = CStructure();
    theGridManager.reset();
    *m_recordedGrids = theGridManager;
    theLayerManager.clear();
    discardResults();
    // Comes last, since emptying is no edit the user would want to save. Whether a project is now
    // open, and who is told, is left to the callers.
    m_changed = false;
}

void CController::openNewProject()
{
    forgetProject();
    m_projectOpen = true;
}

// Sets up a project emptied beforehand; it does not clear anything itself. With quiet the settings
// are applied, but ccNewProject is not sent.
void CController::newProjectSetup(bool quiet)
{
    m_projectOpen = true;
    m_changed = false;
    // The new project takes the axes, analysis settings and service cases the preferences give.
    ApplyNewProjectSettings(theProject, theStructure, ini);
    if (!quiet)
        send(ccNewProject, 0);
}

void CController::resetNewProject()
{
    forgetProject();
    m_projectOpen = true;
}

// The project is emptied and marked closed before the message goes out, so that followers who ask
// the controller meanwhile find no project.
void CController::closeProject()
{
    forgetProject();
    m_projectOpen = false;
    send(ccProjectClosed, 0);
}

// Goes further than closeProject: the copy board, the refusal counts, the file options and the
// file messages return to their starting values too. It sends no message.
void CController::reset()
{
    forgetProject();
    m_projectOpen = false;
    m_board.clear();
    resetGenerateMessageCounts();
    m_withLoads = true;
    m_withResults = true;
    m_withDesign = false;
    m_withLayout = true;
    m_fileError.clear();
    m_resultsLeftOut = false;
    m_openNotice.clear();
}

void CController::initializeFileSaveVariables()
{
    m_withLoads = true;
    m_withResults = true;
    m_withDesign = designSoftwareIsPresent();
    m_withLayout = true;
}

ETQMTFileType CController::DetermineFileType(const QString& path) const
{
    // The leading :: calls the free function; without it the method would call itself.
    return ::DetermineFileType(path);
}

// To be called once another project is in place: clears what still belonged to the old one, namely
// undo steps, the waiting message and results. The modified flag and the message are left to the
// caller, as an opened project and an imported one differ there.
void CController::projectReplaced()
{
    m_undo->clear();
    *m_recordedGrids = theGridManager;
    m_pendingCode = ccNone;
    m_pendingCount = 0;
    discardResults();
    m_projectOpen = true;
}

void CController::adoptImportedProject(CModel& model, CProject& project, const CStructure& structure, bool fresh,
                                       LPARAM added)
{
    // The old project's undo steps may own objects of the old model: they go only once the new
    // project is in place.
    auto undo = std::make_unique<CUndoList>();
    // The old steps wait in the local variable while the new project is installed, and m_undo is
    // an empty list meanwhile. After the second swap they are back in m_undo, where
    // projectReplaced clears them.
    std::swap(undo, m_undo);
    CDesignObjects design;
    CProjectFile::install(model, project, structure, design);
    // A fresh project starts with default shared settings and grids; otherwise those of the
    // present project are kept for the import.
    if (fresh) {
        CProject::resetSharedSettings();
        theGridManager.reset();
    }
    std::swap(undo, m_undo);
    projectReplaced();
    // Unlike an opened project, an imported one has no file of its own yet and counts as unsaved.
    // Set after projectReplaced and before the message, so followers see it.
    m_changed = true;
    send(ccAdd, added);
}

// Tests the file type, reads the file, and on success replaces the project and announces it. On
// false the reason is in m_fileError, and is also told to the user when report is set. When only
// the results cannot be used, the project still opens and m_openNotice says so.
bool CController::openProject(const QString& path, HWND window, bool* layoutRead, ETQMTFileType kind, bool report,
                              double scale)
{
    // Set first, so that the caller has a definite answer on the paths that fail as well.
    if (layoutRead)
        *layoutRead = false;
    m_fileError.clear();
    m_openNotice.clear();
    if (!IsProjectFileType(kind)) {
        m_fileError = IsOlderProjectFileType(kind)
            ? QStringLiteral("'%1' is a %2 file, which this version of the program cannot read.")
                  .arg(path, FileTypeName(kind))
            : UnrecognisedFileReason(path);
    } else {
        CProjectFile::ReadOptions options;
        options.withLoads = m_withLoads;
        options.withLayout = m_withLayout;
        options.layoutWindow = window ? window : m_frame;
        options.scale = scale;
        CResultRecord results;
        bool resultsUnreadable = false;
        // The reader is given a place for results only when they are wanted; without one the
        // record stays empty and no notice is made about them.
        if (m_withResults) {
            options.results = &results;
            options.resultsUnreadable = &resultsUnreadable;
        }
        // The old project's undo steps may own objects of the old model: they go only once the
        // new project is in place.
        auto undo = std::make_unique<CUndoList>();
        std::swap(undo, m_undo);
        QString error;
        bool layout = false;
        const bool ok = CProjectFile::read(path, options, &layout, &error);
        // Done whether or not the read succeeded: after a failure the user has the old undo steps
        // back, after a success projectReplaced clears them.
        std::swap(undo, m_undo);
        if (ok) {
            // Must come before the results are applied, because it discards all results, including
            // any just put into the cases.
            projectReplaced();
            // Results kept with the project are valid again when they belong to its model. Those
            // that do not, or cannot be read, are left out: the project opens without results,
            // and the user learns why it has none.
            const QString file = QFileInfo(path).fileName();
            if (!results.isEmpty() && results.apply(theModel, theProject, theStructure.type))
                m_validResults.insert(0);
            else if (!results.isEmpty())
                m_openNotice = QStringLiteral("The analysis results saved in '%1' were left out: they do not belong "
                                              "to its model and load cases as opened. Analyze the project again to "
                                              "see its results.")
                                   .arg(file);
            else if (resultsUnreadable)
                m_openNotice = QStringLiteral("The analysis results saved in '%1' could not be read (they may have "
                                              "been saved by a newer version of the program) and were left out. "
                                              "Analyze the project again to see its results.")
                                   .arg(file);
            m_projectOpen = true;
            m_changed = false;
            if (layoutRead)
                *layoutRead = layout;
            send(ccProjectOpened, kind);
            return true;
        }
        m_fileError = error;
    }
    if (report)
        m_policy->tell(CControllerPolicy::ETNotice::FileError, m_fileError);
    return false;
}

// Writes the project in the current format and returns false with the reason in m_fileError when
// that fails. The modified flag is cleared only after a successful write that is not a recovery
// copy.
bool CController::saveProject(const QString& path, ETQMTFileType kind, bool recovery)
{
    m_fileError.clear();
    if (kind != qftCurrent) {
        m_fileError = QStringLiteral("Projects are saved in the %1 format only.").arg(FileTypeName(qftCurrent));
        return false;
    }
    CProjectFile::WriteOptions options;
    options.withLoads = m_withLoads;
    options.withDesign = m_withDesign;
    options.withLayout = m_withLayout;
    // Recovery copies are written often and in passing: they leave the results out. Otherwise the
    // preferences say whether results are saved, and up to what size of file.
    options.withResults = m_withResults && !recovery && ini.file().saveResults;
    // The preference is multiplied by 1024, so 2048 becomes 2,097,152. It is widened to 64 bits
    // before the multiplication, so a large setting cannot overflow a 32-bit product.
    options.resultsLimit = std::int64_t(ini.file().fileSizeLimit) * 1024;
    options.layoutWindow = m_frame;
    options.recovery = recovery;
    try {
        if (!CProjectFile::write(path, options, &m_fileError, &m_resultsLeftOut))
            return false;
    } catch (const std::bad_alloc&) {
        // The file being written is abandoned as the writer unwinds: the one on the disk stays as
        // it was, and the model in memory is untouched by writing it.
        m_fileError = QStringLiteral("There was not enough memory to save the project. The file on the disk was not "
                                     "changed; close other windows or programs and save again.");
        return false;
    }
    if (!recovery) {
        // Only a real save clears the flag: after a recovery copy the user's own file is still
        // behind the model. The message value, 0 or 1, tells followers which of the two it was.
        m_changed = false;
        send(ccProjectSaved, 0);
    } else {
        send(ccProjectSaved, 1);
    }
    return true;
}

bool CController::anyDesignLoadCases() const
{
    // Walks the combination types as consecutive numbers, so those from strength to deflection
    // must stay together in their enumeration.
    for (int type = cmbStrength; type <= cmbDeflection; ++type)
        if (theProject.designLoadCases(type) > 0)
            return true;
    return false;
}

bool CController::designCasesHaveValidResults() const
{
    return hasValidResults(-1) && theProject.designCasesHaveValidResults();
}

// --- load cases and loads -----------------------------------------------------------------------

bool CController::inProject(const CData* object) const
{
    // A case must be in the project's list. For a load it is not enough to point at a case: the
    // case must be valid and must hold the load, so a copied load is not taken for the original.
    switch (KindTraits(*object).family) {
    case kfLoadCase:
        return theProject.isValid(static_cast<const CLoadCase*>(object)) != nullptr;
    case kfLoad: {
        auto* load = static_cast<const CLoad*>(object);
        const CServiceCase* sc = theProject.isValidServiceCase(load->loadCase());
        return sc && sc->contains(load);
    }
    default:
        return false;
    }
}

bool CController::addLoadCase(CLoadCase* lc, QString* reason)
{
    if (theProject.isValid(lc))
        return refuse(reason, QStringLiteral("The load case is already in the project."));
    // Only a name that is more than blanks is looked up here; a blank one is left to
    // checkIntegrity.
    if (!lc->name().trimmed().isEmpty() && theProject.loadCase(lc->name()))
        return refuse(reason, QStringLiteral("The name '%1' is already used by another load case.").arg(lc->name()));
    const QString why = lc->checkIntegrity();
    if (!why.isEmpty())
        return refuse(reason, why);
    if (!theProject.add(lc))
        return refuse(reason, QStringLiteral("The load case could not be added to the project."));
    // The index is read after the add, when the case has its place among the others, for use by
    // redo.
    record(std::make_unique<CPlacementChange>(m_caseStore, lc, theProject.index(lc), true),
           QStringLiteral("Add Load Case"));
    changed(ccAdd);
    return true;
}

// Taking a case out may also alter the combinations that refer to it. Since the store does that by
// itself, the effect is found by comparing each other case before and after.
bool CController::removeLoadCase(CLoadCase* lc)
{
    if (!theProject.isValid(lc))
        return false;
    // The other cases may refer to it (combinations): their states before the removal are kept
    // so that an undo gives them back their references.
    std::vector<std::pair<CLoadCase*, std::unique_ptr<CData>>> others;
    for (int i = 1; i <= theProject.allLoadCases(); ++i)
        if (CLoadCase* other = theProject.anyLoadCase(i); other != lc)
            others.emplace_back(other, CModifyChange::stateOf(*other));
    TChangeGroup<CController> group(*this, QStringLiteral("Delete Load Case"));
    const int at = m_caseStore->take(lc);
    for (auto& [other, before] : others)
        if (!CModifyChange::stateOf(*other)->isEqual(*before))
            record(std::make_unique<CModifyChange>(other, std::move(before)), QString());
    // Recorded after the changed combinations. Undo runs backwards, so the case is back in the
    // project before the combinations regain their references to it.
    record(std::make_unique<CPlacementChange>(m_caseStore, lc, at, false), QStringLiteral("Delete Load Case"));
    changed(ccRemove);
    return true;
}

// Between this call and endBulkRemoval, removeLoadsOn finds the loads in a list built once, rather
// than walking all service cases for each object. It is meant for runs that only remove, as the
// list is not built again within the run. Calls may be nested.
void CController::beginBulkRemoval()
{
    ++m_bulkRemoval;
}

void CController::endBulkRemoval()
{
    // An end without a beginning is ignored. The list holds bare pointers to loads, so it is
    // dropped as soon as the outermost run is over.
    if (m_bulkRemoval > 0 && --m_bulkRemoval == 0) {
        m_loadedObjectsValid = false;
        m_loadedObjects.clear();
    }
}

// Removes the loads on the object from all service cases and records each with its place, as steps
// of the caller's group. Loads are matched by the identifier of their object.
void CController::removeLoadsOn(const CData* object)
{
    const auto take = [this](CServiceCase* sc, std::shared_ptr<CLoadStore>& store, CLoad* load) {
        // The store is made at the first load found, so a case without loads on the object costs
        // nothing, and all removals from one case share it.
        if (!store)
            store = std::make_shared<CLoadStore>(sc);
        const int at = store->take(load);
        record(std::make_unique<CPlacementChange>(store, load, at, false), QStringLiteral("Delete Load"));
        changed(ccRemove);
    };
    const auto eachServiceCase = [](const auto& visit) {
        for (int c = 1; c <= theProject.loadCases(lcService); ++c)
            visit(static_cast<CServiceCase*>(theProject.loadCase(lcService, c)));
    };
    if (m_bulkRemoval > 0) {
        // The loads on each object listed once, in the order of the walk below.
        if (!m_loadedObjectsValid) {
            m_loadedObjects.clear();
            eachServiceCase([this](CServiceCase* sc) {
                for (int k = 0; k < kLoadKinds; ++k)
                    for (int i = sc->loads(ETLoadKind(k)); i >= 1; --i) {
                        CLoad* load = sc->load(ETLoadKind(k), i);
                        m_loadedObjects[load->objectId()].emplace_back(sc, load);
                    }
            });
            m_loadedObjectsValid = true;
        }
        const auto it = m_loadedObjects.find(object->id());
        if (it == m_loadedObjects.end())
            return;
        const std::vector<std::pair<CServiceCase*, CLoad*>> loads = std::move(it->second);
        // The loads were moved out and the entry is dropped, so a second call for the same object
        // finds nothing.
        m_loadedObjects.erase(it);
        std::shared_ptr<CLoadStore> store;
        const CServiceCase* storeCase = nullptr;
        for (const auto& [sc, load] : loads) {
            // The list was filled case by case, so a new store is needed only where the case
            // changes.
            if (sc != storeCase) {
                store.reset();
                storeCase = sc;
            }
            // The list may be older than the model: a load may have been removed or put on another
            // object since. The order of the tests matters: the case is confirmed first, then that
            // it holds this load, and only then is the load read.
            if (theProject.isValidServiceCase(sc) && sc->contains(load) && load->objectId() == object->id())
                take(sc, store, load);
        }
        return;
    }
    eachServiceCase([&](CServiceCase* sc) {
        std::shared_ptr<CLoadStore> store;
        for (int k = 0; k < kLoadKinds; ++k)
            for (int i = sc->loads(ETLoadKind(k)); i >= 1; --i) {
                // Counted from the last load down, so taking one out does not shift those still to
                // be visited: with matches at 2 and 5, taking 5 leaves 2 where it was.
                CLoad* load = sc->load(ETLoadKind(k), i);
                if (load->objectId() == object->id())
                    take(sc, store, load);
            }
    });
}

// The case must belong to the project, and the load must be in no case yet and stand on an object.
// As with the other add, a refused load still belongs to the caller and an accepted one does not.
bool CController::add(CServiceCase* lc, CLoad* load, QString* reason)
{
    if (!load)
        return refuse(reason, QStringLiteral("There is nothing to add."));
    if (!theProject.isValidServiceCase(lc))
        return refuse(reason, QStringLiteral("The load case is not a service case of the project."));
    if (inProject(load))
        return refuse(reason, QStringLiteral("The load is already in a load case."));
    if (!load->hasObject())
        return refuse(reason, QStringLiteral("The load is not on an object of the model."));
    const QString why = load->checkIntegrity();
    if (!why.isEmpty())
        return refuse(reason, why);
    auto store = std::make_shared<CLoadStore>(lc);
    if (!store->put(load, 0))
        return refuse(reason, QStringLiteral("The load could not be added to the load case."));
    record(std::make_unique<CPlacementChange>(store, load, store->position(load), true), QStringLiteral("Add Load"));
    // Loads become the pattern for the next one on any change, whereas nodes and elements do so
    // only from their sheets.
    updateSeed(load);
    changed(ccAdd);
    return true;
}

bool CController::modify(CServiceCase* lc, CLoad* old, const CLoad* changedCopy, QString* reason)
{
    if (!theProject.isValidServiceCase(lc) || !old || !lc->contains(old))
        return refuse(reason, QStringLiteral("The load is not in the load case."));
    // The cast picks the general modify, which checks the load by the same rules as a new one and
    // records the step.
    return modify(static_cast<CData*>(old), changedCopy, reason, true);
}

// Changes a load and moves it to another service case as one step. The load keeps its address and
// identity; it is not copied. With the same case on both sides this is a plain change.
bool CController::modify(CServiceCase* oldCase, CLoad* old, CServiceCase* newCase, const CLoad* changedCopy,
                         QString* reason)
{
    if (newCase == oldCase)
        return modify(oldCase, old, changedCopy, reason);
    if (!theProject.isValidServiceCase(oldCase) || !old || !oldCase->contains(old))
        return refuse(reason, QStringLiteral("The load is not in the load case."));
    if (!theProject.isValidServiceCase(newCase))
        return refuse(reason, QStringLiteral("The load case is not a service case of the project."));
    if (!changedCopy || typeid(*changedCopy) != typeid(*old))
        return refuse(reason, QStringLiteral("The changed copy is not a load of the same kind."));
    TChangeGroup<CController> group(*this, QStringLiteral("Move Load"));
    auto from = std::make_shared<CLoadStore>(oldCase);
    auto to = std::make_shared<CLoadStore>(newCase);
    // Changed while still in its old case, because modify accepts only a load that a case of the
    // project holds.
    bool ok = modify(static_cast<CData*>(old), changedCopy, reason, true);
    if (ok) {
        const int at = from->take(old);
        ok = to->put(old, 0);
        if (ok) {
            record(std::make_unique<CMoveChange>(from, at, to, to->position(old), old), QString());
            changed(ccModify);
        } else {
            // The move was not recorded, so the load is put back at its old place by hand; the
            // takeBack below then undoes the recorded change of its fields.
            from->put(old, at);
            refuse(reason, QStringLiteral("The load could not be moved to the load case."));
        }
    }
    if (!ok)
        group.takeBack();
    return ok;
}

// Applies the marked fields to the selected loads of the template's kind, in this case only.
// Without marked fields there is nothing to apply, which counts as success.
bool CController::modifySelected(CServiceCase* lc, const CLoad* templ, QString* reason)
{
    if (!templ)
        return refuse(reason, QStringLiteral("There is nothing to change."));
    if (!theProject.isValidServiceCase(lc))
        return refuse(reason, QStringLiteral("The load case is not a service case of the project."));
    if (CData::isCopyNormal())
        return true;
    std::vector<CData*> targets;
    for (int i = 1; i <= lc->loads(templ->loadKind(), true); ++i)
        targets.push_back(lc->load(templ->loadKind(), i, true));
    return applyToAll(targets, *templ, {}, QStringLiteral("Modify Selected Loads"), reason);
}

// Here the load is taken from the one case given, in contrast to removeLoadsOn. Afterwards it
// belongs to the undo step.
bool CController::remove(CServiceCase* lc, CLoad* load)
{
    if (!theProject.isValidServiceCase(lc) || !load || !lc->contains(load))
        return false;
    auto store = std::make_shared<CLoadStore>(lc);
    const int at = store->take(load);
    record(std::make_unique<CPlacementChange>(store, load, at, false), QStringLiteral("Delete Load"));
    changed(ccRemove);
    return true;
}

// --- pasting loads ------------------------------------------------------------------------------

std::vector<CData*> CController::selectedTargets(int loadKind) const
{
    // Gives the selected objects a load of this kind can stand on. A kind without a case here
    // gives an empty list, so pasteMenu offers nothing for it.
    std::vector<CData*> out;
    auto collect = [&](int count, auto get) {
        for (int i = 1; i <= count; ++i)
            out.push_back(get(i));
    };
    switch (loadKind) {
    case lkNodal:
        collect(theModel.nodes(EScope::Selected).size(), [](int i) { return theModel.node(i, EScope::Selected); });
        break;
    case lkMember:
        collect(theModel.elements(eeMember, EScope::Selected).size(),
                [](int i) { return theModel.element(eeMember, i, EScope::Selected); });
        break;
    case lkPlanar:
        collect(theModel.elements(eePlanar, EScope::Selected).size(),
                [](int i) { return theModel.element(eePlanar, i, EScope::Selected); });
        break;
    case lkArea:
        collect(theModel.areas(EScope::Selected).size(), [](int i) { return theModel.area(i, EScope::Selected); });
        break;
    case lkAreaSide:
        collect(theModel.areaSides(EScope::Selected).size(),
                [](int i) { return theModel.areaSide(i, EScope::Selected); });
        break;
    case lkRigidDiaphragm:
        collect(theModel.rigidDiaphragms(EScope::Selected).size(),
                [](int i) { return theModel.rigidDiaphragm(i, EScope::Selected); });
        break;
    default:
        break;
    }
    return out;
}

// Builds the menu text, and an empty text means that pasting is not possible now. menuPaste asks
// the same question through it, so the menu and the command cannot disagree.
QString CController::pasteMenu(const CData* lc) const
{
    if (!m_board.hasLoadsOfOnlyOneType() || !theProject.isValidServiceCase(dynamic_cast<const CLoadCase*>(lc)))
        return {};
    // The board holds loads of a single type, as tested above, so the first one speaks for them
    // all.
    const int kind = static_cast<const CLoad*>(m_board.load(1))->loadKind();
    // In the order of the load kinds, which index it. The null marks a kind that is not pasted
    // onto objects.
    static const char* const names[kLoadKinds] = {"Nodal Loads", "Member Loads",          "Plate Loads", "Area Loads",
                                                  "Side Loads",  "Rigid Diaphragm Loads", nullptr};
    if (!names[kind] || selectedTargets(kind).empty())
        return {};
    return QStringLiteral("&Paste %1").arg(QString::fromLatin1(names[kind]));
}

bool CController::menuPaste(const CData* lc)
{
    if (pasteMenu(lc).isEmpty())
        return false;
    auto* sc = theProject.isValidServiceCase(dynamic_cast<const CLoadCase*>(lc));
    const int kind = static_cast<const CLoad*>(m_board.load(1))->loadKind();
    int added = 0;
    TChangeGroup<CController> group(*this, QStringLiteral("Paste Loads"));
    // Each load on the board goes onto each selected object: 3 loads and 4 objects give up to 12
    // new loads in one step.
    for (CData* target : selectedTargets(kind))
        for (int i = 1; i <= m_board.loads(); ++i) {
            auto* load = static_cast<CLoad*>(m_board.load(i)->clone());
            // The clone carries the identifier and selection of the load it came from; both are
            // replaced before it is added.
            load->newId();
            load->unSelect();
            // The targets are of the kind the board's loads go on.
            AttachLoad(*load, *target);
            // A load that does not suit its target is deleted and skipped, while the others stay.
            // The command counts as done when at least one was added.
            if (add(sc, load))
                ++added;
            else
                delete load;
        }
    return added > 0;
}
