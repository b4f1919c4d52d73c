// The Design menu: creating design groups, design meshes and connection groups, adding and
// removing their members, designing them, the members' unity summary and bringing the model in
// line with the designs. Every change goes through the dialogs' controller (the program's
// controller, or a test's recording double), each command one undo step.
#include "shell/commands/DesignCommands.h"

#include "shell/DesignCommands.h"
#include "shell/MainFrame.h"
#include "shell/commands/AnalysisCommands.h"

#include "BVUser/ChangeCodes.h"
#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "dialogs/entry/DesignEntries.h"
#include "dialogs/framework/DialogController.h"
#include "graphics/DesignPredicates.h"
#include "graphics/GraphicView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/Dialog.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

// designCasesLackResults shows this text before a design starts. It is converted with fromLatin1,
// so the wording has to stay within Latin-1 characters.
const char* const kDesignCasesWithoutResults =
    "There are currently load cases that are needed for strength or serviceability checks which do not have valid "
    "results.  You have two options.  You can unselect the cases without results from the Design...Choose Load "
    "Cases menu option.  A second option is to analyze the structure making sure these cases are to obtain results "
    "by looking at the Load...Edit Case or Combination menu item.";

namespace {

constexpr int kMembers = eeMember;
constexpr int kPlates = eePlanar;

bool readOnly()
{
    return theProject.mode() == pmReadOnly;
}

// The plural ending of "Group" for n groups.
QString plural(int n)
{
    // Goes straight after the word "Group" in the progress captions: 1 gives "Group", 3 gives
    // "Groups".
    return n > 1 ? QStringLiteral("s") : QString();
}

// Refuses a design up front while design load cases lack valid results; true when refused.
bool designCasesLackResults()
{
    // With no design load cases at all there is nothing to lack results, so the design is let
    // through. Callers test this before they open a progress dialog, so the message box does not
    // appear on top of one.
    if (!theController.anyDesignLoadCases() || theController.designCasesHaveValidResults())
        return false;
    AfxMessageBox(QString::fromLatin1(kDesignCasesWithoutResults), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// The cast is unchecked, so kind must name the element kind that T stands for: kMembers with
// CMember, kPlates with CPlanar. A mismatched pair would compile and then treat one element type
// as another.
template <class T>
std::vector<T*> selectedElements(int kind)
{
    // Copying the pointers into a vector of their own lets callers go on to change groups or
    // meshes while they walk the list. The elements still belong to the model.
    std::vector<T*> out;
    for (CElement* e : theModel.elements(kind, EScope::Selected))
        out.push_back(static_cast<T*>(e));
    return out;
}

std::vector<CConnection*> selectedWaitingConnections()
{
    // The waiting list is numbered from 1, so the loop runs up to and including the count. Both
    // calls pass true so that count and index refer to the same filtered list; a null entry is
    // passed over.
    std::vector<CConnection*> out;
    for (int i = 1; i <= CConnectionGroup::waitingListCount(true); ++i)
        if (CConnection* c = CConnectionGroup::waitingListConnection(i, true))
            out.push_back(c);
    return out;
}

// The connection group without the connections of drop (those it holds): a copy replaces it, or,
// when it is an automatic group left empty, it goes. False when the controller refused.
bool dropConnections(CDialogController& controller, CConnectionGroup* group, const std::vector<CConnection*>& drop)
{
    // The work is done on a clone because the controller needs the old and the new state to make
    // the change. The original stays untouched until modify or remove is called, and the
    // unique_ptr frees the clone on each return.
    std::unique_ptr<CConnectionGroup> copy(static_cast<CConnectionGroup*>(group->clone()));
    bool dropped = false;
    // The removal stands on the left of || so that it runs for each connection. With dropped on
    // the left, the first success would short-circuit the rest and leave their connections in the
    // group.
    for (const CConnection* c : drop)
        dropped = copy->removeConnection(*c) || dropped;
    // Nothing in drop was held by this group. That counts as success, so a caller looping over
    // several groups goes on to the next one and no empty change reaches the controller.
    if (!dropped)
        return true;
    // Both conditions are needed: an emptied group that is not automatic is kept and goes through
    // modify below with no connections in it.
    if (copy->connectionCount() == 0 && group->isAutomatic())
        return controller.remove(group);
    // The copy flags are static, shared state. They are cleared first so that no earlier choice
    // mixes in, narrowed to the connections for this one modify, and cleared again afterwards so
    // that the next change is not narrowed too.
    CData::resetCopyFlags();
    CData::setCopyFlag(CConnectionGroup::flagConnections, true);
    const bool ok = controller.modify(group, *copy, nullptr);
    CData::resetCopyFlags();
    return ok;
}

// The items sorted by the owner that find gives them (null: left out), the owners in the order
// they first come.
template <class Owner, class Item, class Find>
std::vector<std::pair<Owner*, std::vector<Item*>>> byOwner(const std::vector<Item*>& items, Find find)
{
    // A vector of pairs rather than a map keeps the owners in first-seen order, where a map would
    // sort them by address. Items a, b, c with owners G2, G1, G2 give G2 with a and c, then G1
    // with b. The search is linear in the number of owners.
    std::vector<std::pair<Owner*, std::vector<Item*>>> out;
    for (Item* item : items)
        if (Owner* owner = find(item)) {
            auto it = std::find_if(out.begin(), out.end(), [owner](const auto& e) { return e.first == owner; });
            // The insertion can reallocate the vector and invalidate the old iterator, so it is
            // replaced by the one insert returns. After this step it points at the owner's entry
            // in both cases.
            if (it == out.end())
                it = out.insert(out.end(), {owner, {}});
            it->second.push_back(item);
        }
    return out;
}

} // namespace

// Ranks what could be created: first by what is selected, then by what the whole model still has
// ungrouped. updateCreateDesignGroup turns the answer into routing flags, so the order of these
// tests decides which dialog the command opens.
ETCreateChoice CreateDesignGroupChoice()
{
    const bool membersSelected = HasUngroupedElements(kMembers, true);
    const bool platesSelected = HasUngroupedElements(kPlates, true);
    const bool areaSelected = HasMeshableArea(true);
    if (membersSelected)
        return crMemberGroup;
    // Selected plates and a selected meshable area cancel each other out: this test and the one
    // for the area below both fail. With both selected, and no members or waiting connections
    // selected, the choice falls to the model-wide tests, where ungrouped members come first, then
    // plates, then the area.
    if (platesSelected && !areaSelected)
        return crMeshFromPlates;
    if (HasWaitingConnections(true))
        return crConnectionsFromSelection;
    if (areaSelected && !platesSelected)
        return crMeshFromArea;
    if (HasUngroupedElements(kMembers, false))
        return crMemberGroup;
    if (HasUngroupedElements(kPlates, false))
        return crMeshFromPlates;
    if (HasMeshableArea(false))
        return crMeshFromArea;
    if (HasWaitingConnections(false))
        return crConnectionsFromWaiting;
    return crNothing;
}

// Binds each command to its handler and its state handler. Several state handlers do more than
// enable the item: they write m_routing, which the command handlers read later to pick a dialog or
// an operation. A command therefore acts on what the state handlers last wrote, and item text and
// flag have to be changed together.
CDesignCommands::CDesignCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_CREATE_DESIGN_GROUP, [this] { OnCreateDesignGroup(); });
    onCommand(ID_CREATE_CONNECTION_GROUP, [this] { OnCreateDesignGroup(); });
    onCommand(ID_DESIGN_SELECTED_GROUP, [this] { OnDesignSelectedGroup(); });
    onCommand(ID_ADD_TO_GROUP, [this] { OnAddToGroup(); });
    onCommand(ID_REMOVE_FROM_GROUP, [this] { OnRemoveFromGroup(); });
    onCommand(ID_ADD_CONNECTIONS_TO_GROUP, [this] { OnAddConnectionsToGroup(); });
    onCommand(ID_REMOVE_CONNECTIONS_FROM_GROUP, [this] { OnRemoveConnectionsFromGroup(); });
    onCommand(ID_QUICK_DESIGN_ALL, [this] { OnQuickDesignAll(); });
    onCommand(ID_MEMBER_UNITY_SUMMARY, [this] { OnMemberUnitySummary(); });
    onCommand(ID_SYNCHRONIZE_DESIGN, [this] { OnSynchronizeDesign(); });
    onCommand(ID_DESIGN_CONNECTION_GROUP, [this] { OnDesignConnectionGroup(); });

    onState(ID_CREATE_DESIGN_GROUP, [this](CCmdUI* ui) { updateCreateDesignGroup(ui); });
    onState(ID_CREATE_CONNECTION_GROUP, [this](CCmdUI* ui) { updateCreateDesignGroup(ui); });
    onState(ID_DESIGN_SELECTED_GROUP, [this](CCmdUI* ui) { updateDesignSelectedGroup(ui); });
    onState(ID_ADD_TO_GROUP, [this](CCmdUI* ui) { updateAddToGroup(ui); });
    onState(ID_REMOVE_FROM_GROUP, [this](CCmdUI* ui) { updateRemoveFromGroup(ui); });
    onState(ID_ADD_CONNECTIONS_TO_GROUP, [this](CCmdUI* ui) {
        // The list is built in full before firstFailing runs, so all the conditions are evaluated
        // even when the first one fails; an earlier entry is no guard for a later one. The order
        // decides which reason is reported when several fail.
        UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                    {!readOnly(), IDS_REASON_READ_ONLY},
                                    {HasWaitingConnections(true), IDS_REASON_NOTHING_SELECTED}});
        if (reason == 0) {
            ui->SetText(QStringLiteral("&Add Connections To Group..."));
            // OnAddToGroup tests this flag before anything else, so leaving it set would send that
            // command to the plates.
            m_routing.addPlates = false;
        }
        enableOrRecord(ui, reason);
    });
    onState(ID_REMOVE_CONNECTIONS_FROM_GROUP, [this](CCmdUI* ui) {
        UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                    {!readOnly(), IDS_REASON_READ_ONLY},
                                    {HasSelectedConnections(), IDS_REASON_NOTHING_SELECTED}});
        if (reason == 0) {
            ui->SetText(QStringLiteral("&Remove Connections From Group..."));
            // OnRemoveFromGroup looks at removePlates first and removeConnections second. Both
            // have to be written for it to forward to the connections.
            m_routing.removePlates = false;
            m_routing.removeConnections = true;
        }
        enableOrRecord(ui, reason);
    });
    onState(ID_QUICK_DESIGN_ALL, [this](CCmdUI* ui) {
        clearDisabledReasons();
        enableOrRecord(ui,
                       firstFailing({{!readOnly(), IDS_REASON_READ_ONLY},
                                     {isProjectOpen(), IDS_REASON_NO_PROJECT},
                                     {theGroupManager.groups(false) > 0, IDS_REASON_NO_DESIGN_GROUPS},
                                     {theController.designCasesHaveValidResults(), IDS_REASON_NO_DESIGN_RESULTS}}));
        ui->SetText(theGroupManager.groups(true) > 0 ? QStringLiteral("&Quick Design Selected")
                                                     : QStringLiteral("&Quick Design All"));
    });
    onState(ID_MEMBER_UNITY_SUMMARY, [this](CCmdUI* ui) {
        // These cases disable the item without giving a reason; missing design results, below, do
        // give one. The short-circuit keeps the model from being asked for members when no project
        // is open. A design version of 4 is refused, 5 passes.
        if (!isProjectOpen() || theModel.elements(kMembers, EScope::All).size() == 0
            || !theController.beamDesignSoftwareIsPresent() || theController.designVersion() < 5) {
            ui->Enable(FALSE);
            return;
        }
        enableOrRecord(ui, theController.designCasesHaveValidResults() ? 0 : IDS_REASON_NO_DESIGN_RESULTS);
    });
    onState(ID_DESIGN_CONNECTION_GROUP, [this](CCmdUI* ui) {
        // The window the frame works in: the active graphic view's, else the prototype of new
        // windows.
        const CGraphicView* view = activeGraphicView();
        // Without an active graphic view the frame's own filter supplies the window type, so the
        // item can still be enabled when that type is wtDesign.
        const int windowType = view ? view->windowType() : frame().modelFilter().windowType();
        // Exactly one group must be selected, because OnDesignConnectionGroup takes the first
        // selected group and does not ask which one is meant.
        ui->Enable(isProjectOpen() && theConnectionManager.groups(true) == 1 && windowType == wtDesign);
    });
    onState(ID_SYNCHRONIZE_DESIGN, [this](CCmdUI* ui) {
        // A change in either the groups or the meshes is enough. The managers are asked for
        // changes only when the design software is present.
        enableOrRecord(ui,
                       firstFailing({{!readOnly(), IDS_REASON_READ_ONLY},
                                     {theController.designSoftwareIsPresent()
                                          && (theGroupManager.hasDesignChanged() || theMeshManager.hasDesignChanged()),
                                      IDS_REASON_NO_DESIGN_CHANGES}}));
    });
}

// ---- Update handlers that route

void CDesignCommands::updateCreateDesignGroup(CCmdUI* ui)
{
    // The early returns here and below leave the routing flags as they were; they are rewritten
    // only when there is something to create.
    if (!isProjectOpen()) {
        ui->Enable(FALSE);
        return;
    }
    if (readOnly()) {
        enableOrRecord(ui, IDS_REASON_READ_ONLY);
        return;
    }
    if (!theController.designSoftwareIsPresent()) {
        ui->Enable(FALSE);
        return;
    }
    const ETCreateChoice choice = CreateDesignGroupChoice();
    if (choice == crNothing) {
        enableOrRecord(ui, IDS_REASON_NOTHING_UNGROUPED);
        return;
    }
    // All four flags come from one choice, so at most one is true and no earlier choice lingers.
    // crMemberGroup has no flag of its own: it leaves all four false, which OnCreateDesignGroup
    // takes as the plain design group.
    m_routing.createMeshFromPlates = choice == crMeshFromPlates;
    m_routing.createMeshFromArea = choice == crMeshFromArea;
    m_routing.createConnectionGroupFromSelection = choice == crConnectionsFromSelection;
    m_routing.createConnectionGroupFromWaiting = choice == crConnectionsFromWaiting;
    ui->Enable(TRUE);
}

void CDesignCommands::updateDesignSelectedGroup(CCmdUI* ui)
{
    UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT},
                                {!readOnly(), IDS_REASON_READ_ONLY},
                                {theController.designCasesHaveValidResults(), IDS_REASON_NO_DESIGN_RESULTS}});
    if (reason == 0) {
        // Selected grouped members win over selected connection groups, and grouped members
        // anywhere in the model come last. Each branch sets the text and designConnectionGroups
        // together, so that OnDesignSelectedGroup does what the item says.
        if (HasGroupedElements(kMembers, true)) {
            ui->SetText(QStringLiteral("&Design Selected Group...\tF8"));
            m_routing.designConnectionGroups = false;
        } else if (theController.connectionDesignSoftwareIsPresent() && theConnectionManager.groups(true) > 0) {
            ui->SetText(QStringLiteral("&Design Selected Connection Group...\tF8"));
            m_routing.designConnectionGroups = true;
        } else if (HasGroupedElements(kMembers, false)) {
            ui->SetText(QStringLiteral("&Design A Member Group...\tF8"));
            m_routing.designConnectionGroups = false;
        } else {
            // Set inside the block, so the enableOrRecord call below sees it and disables the item
            // although the first three conditions passed.
            reason = IDS_REASON_NO_DESIGN_GROUPS;
        }
    }
    enableOrRecord(ui, reason);
}

void CDesignCommands::updateAddToGroup(CCmdUI* ui)
{
    UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT}, {!readOnly(), IDS_REASON_READ_ONLY}});
    if (reason == 0) {
        const bool groups = theGroupManager.groups(false) > 0;
        const bool meshes = theMeshManager.meshes(false) > 0;
        // Members come before plates, and each needs a container of its own kind to go into.
        // Ungrouped members selected in a project that has meshes but no groups therefore do not
        // stop the plates from being offered.
        if (groups && HasUngroupedElements(kMembers, true)) {
            ui->SetText(theModel.elements(kMembers, EScope::Selected).size() < 2
                            ? QStringLiteral("&Add Member To Group...")
                            : QStringLiteral("&Add Members To Group..."));
            m_routing.addPlates = false;
        } else if (meshes && HasUngroupedElements(kPlates, true) && !HasMeshableArea(true)) {
            ui->SetText(theModel.elements(kPlates, EScope::Selected).size() < 2
                            ? QStringLiteral("&Add Plate To Group...")
                            : QStringLiteral("&Add Plates To Group..."));
            m_routing.addPlates = true;
        } else {
            reason = !groups && !meshes ? IDS_REASON_NOTHING_SELECTED : IDS_REASON_NOTHING_UNGROUPED;
        }
    }
    enableOrRecord(ui, reason);
}

void CDesignCommands::updateRemoveFromGroup(CCmdUI* ui)
{
    // Cleared before any test, so a disabled item leaves neither flag set. With both false,
    // OnRemoveFromGroup works on members, which is why the member branch below sets nothing.
    m_routing.removePlates = false;
    m_routing.removeConnections = false;
    UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_PROJECT}, {!readOnly(), IDS_REASON_READ_ONLY}});
    if (reason == 0) {
        if (HasGroupedElements(kMembers, true)) {
            ui->SetText(theModel.elements(kMembers, EScope::Selected).size() < 2
                            ? QStringLiteral("&Remove Member From Group...")
                            : QStringLiteral("&Remove Members From Group..."));
        } else if (HasGroupedElements(kPlates, true)) {
            ui->SetText(theModel.elements(kPlates, EScope::Selected).size() < 2
                            ? QStringLiteral("&Remove Plate From Group...")
                            : QStringLiteral("&Remove Plates From Group..."));
            m_routing.removePlates = true;
        } else {
            reason = IDS_REASON_NOTHING_SELECTED;
        }
    }
    enableOrRecord(ui, reason);
}

// ---- Commands

void CDesignCommands::OnCreateDesignGroup()
{
    // The flags are tested in turn and the last else covers the member group, for which
    // updateCreateDesignGroup sets no flag.
    int result = 0;
    if (m_routing.createMeshFromPlates)
        result = DesignMeshDialog(&frame(), edNew, false, false, false);
    else if (m_routing.createMeshFromArea)
        result = DesignMeshDialog(&frame(), edNew, true, false, false);
    else if (m_routing.createConnectionGroupFromSelection)
        result = DesignConnectionGroupDialog(&frame(), edNew, false, false);
    else if (m_routing.createConnectionGroupFromWaiting)
        result = DesignConnectionGroupDialog(&frame(), edNew, true, false);
    else
        result = DesignGroupDialog(&frame(), edNew, false, false);
    // Only a finished wizard is announced, not a cancelled one, and only from design version 5 on.
    // SendMessage returns after the frame has handled the change, so the redraw below comes after
    // it.
    if (result == ID_WIZFINISH && theController.designVersion() >= 5)
        frame().SendMessage(WM_MODEL_CHANGED, ccDesignGroups, 0);
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnDesignSelectedGroup()
{
    if (designCasesLackResults())
        return;
    if (!m_routing.designConnectionGroups) {
        // The number of selected groups serves only the caption, "Designing 3 Groups" for three.
        // The progress dialog is opened before the design dialog and has to be closed once that
        // returns, whatever its result.
        const int n = theGroupManager.groups(true);
        StartProgressDialog(QStringLiteral("Designing %1 Group%2").arg(n).arg(plural(n)), true, false, false, nullptr,
                            0);
        DesignGroupDialog(&frame(), edEditSelected, false, false);
        KillProgressDialog(0);
    } else {
        // A single selected group is taken without asking. With none or several the picker opens,
        // and after IDOK the choice is read back as the first selected group. On cancel the
        // pointer stays null and nothing is designed.
        CConnectionGroup* group = nullptr;
        if (theConnectionManager.groups(true) == 1)
            group = theConnectionManager.group(1, true);
        else if (PickConnectionGroupDialog(&frame(), QStringLiteral("Select Connection Group To Add Connection(s) To"),
                                           ectAny, false, false)
                 == IDOK)
            group = theConnectionManager.group(1, true);
        if (group)
            DialogController().designGroup(group, false);
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnDesignConnectionGroup()
{
    if (CConnectionGroup* group = theConnectionManager.group(1, true))
        DialogController().designGroup(group, false);
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnAddToGroup()
{
    // The two routing tests come before the member case, plates first. The second flag is the one
    // updateCreateDesignGroup writes, so the state of the create command has a say in what this
    // command adds.
    if (m_routing.addPlates) {
        addPlatesToMesh();
        return;
    }
    if (m_routing.createConnectionGroupFromSelection) {
        OnAddConnectionsToGroup();
        return;
    }
    if (PickGroupDialog(&frame(), QStringLiteral("Select Group To Add Member(s) To"), false, false) != IDOK)
        return;
    // The picker returns no group itself; its outcome is read from the selection, and a null
    // result ends the command without a change.
    CDesignGroup* group = theGroupManager.group(1, true);
    if (!group)
        return;
    // Read before the group is changed, so that the decision to check unity rests on the results
    // as they stood beforehand.
    const bool hadResults = theController.designCasesHaveValidResults();
    CDialogController& controller = DialogController();
    bool added = false;
    {
        // The change group lives until the end of this block, so the undo step is closed before
        // the unity check runs.
        TChangeGroup<CDialogController> step(controller, QStringLiteral("add members to group"));
        std::unique_ptr<CDesignGroup> copy(static_cast<CDesignGroup*>(group->clone()));
        // Only members in no group are added; a selected member that already belongs to one stays
        // where it is. The call to addMember stands left of || so that it runs for each of them.
        for (CMember* m : selectedElements<CMember>(kMembers))
            if (theGroupManager.isMemberGrouped(m) == 0)
                added = copy->addMember(m, false) || added;
        // With nothing added no change reaches the controller. Otherwise added takes over the
        // controller's answer, so a refused change also skips the unity check.
        if (added) {
            CData::resetCopyFlags();
            CData::setCopyFlag(CDesignGroup::flagMembers, true);
            added = controller.modify(group, *copy, nullptr);
            CData::resetCopyFlags();
        }
    }
    if (added && hadResults)
        theController.doGroupUnityCheck(group, false);
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::addPlatesToMesh()
{
    if (PickMeshDialog(&frame(), QStringLiteral("Select Mesh To Add Plate(s) To"), false, false) != IDOK)
        return;
    CDesignMesh* mesh = theMeshManager.mesh(1, true);
    if (!mesh)
        return;
    auto error = [](const QString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); };
    // An area mesh takes no plates by hand, so it is turned away before any are gathered.
    if (mesh->isAreaMesh()) {
        error(QStringLiteral("You may not add manual plates to a 'meshed area' design mesh."));
        return;
    }
    // The mesh's present plates and the new ones are gathered into one list because validity is a
    // matter of the whole mesh: plates that fit each other may still not fit those already there.
    std::vector<const CPlanar*> plates;
    for (int i = 1; i <= mesh->plates(); ++i)
        plates.push_back(mesh->plate(i));
    std::vector<CPlanar*> added;
    // isPlateMeshed answers 0 for a plate in no mesh. Others are passed over, so a plate is not
    // put into a second mesh.
    for (CPlanar* p : selectedElements<CPlanar>(kPlates))
        if (theMeshManager.isPlateMeshed(p) == 0)
            added.push_back(p);
    if (added.empty()) {
        error(QStringLiteral("No ungrouped plate elements were selected to add to the design mesh."));
        return;
    }
    plates.insert(plates.end(), added.begin(), added.end());
    QString why;
    if (!CDesignMesh::ArePlatesAValidMesh(plates, &why)) {
        error(QStringLiteral("Could not add plates to the selected design mesh. %1").arg(why));
        return;
    }
    // Cloned only once the combined plates have passed the test. The clone already holds the
    // present plates, so just the new ones are added to it.
    std::unique_ptr<CDesignMesh> copy(static_cast<CDesignMesh*>(mesh->clone()));
    for (CPlanar* p : added)
        copy->addPlate(p);
    const bool hadResults = theController.designCasesHaveValidResults();
    CData::resetCopyFlags();
    CData::setCopyFlag(CDesignMesh::flagPlates, true);
    // This single modify is the whole change, so no change group is opened around it. The flags
    // limit it to the plates and are cleared again before the answer is looked at.
    const bool ok = DialogController().modify(mesh, *copy, nullptr);
    CData::resetCopyFlags();
    if (!ok)
        error(QStringLiteral(
            "Plate(s) could not be added. Make sure all plates to be added lie in the same plane as the design mesh."));
    else if (hadResults)
        DialogController().doMeshUnityCheck(mesh);
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnAddConnectionsToGroup()
{
    // Gathered before the picker opens. The empty case has to leave here, since waiting.front()
    // below needs at least one entry.
    const std::vector<CConnection*> waiting = selectedWaitingConnections();
    if (waiting.empty())
        return;
    // The first waiting connection decides which tool the picker is given. The others may differ
    // from it; the validity test against the chosen group sorts them out one by one.
    if (PickConnectionGroupDialog(&frame(), QStringLiteral("Select Connection Group To Add Connection(s) To"),
                                  waiting.front()->connectionTool(), false, false)
        != IDOK)
        return;
    CConnectionGroup* group = theConnectionManager.group(1, true);
    if (!group)
        return;
    CDialogController& controller = DialogController();
    std::vector<CConnection*> taken;
    {
        TChangeGroup<CDialogController> step(controller, QStringLiteral("add connection to connection group"));
        std::unique_ptr<CConnectionGroup> copy(static_cast<CConnectionGroup*>(group->clone()));
        // Each connection is judged against the copy as it stands, including those added just
        // before it. Only accepted ones enter taken, so the rejected ones remain on the waiting
        // list.
        for (CConnection* c : waiting)
            if (copy->isConnectionValid(*c) && copy->addConnection(*c, true))
                taken.push_back(c);
        if (!taken.empty()) {
            copy->setAutomatic(false);
            CData::resetCopyFlags();
            CData::setCopyFlag(CConnectionGroup::flagConnections, true);
            // Emptying taken on a refusal keeps the waiting connections on their list, as the
            // group did not receive them, and leads to the message below.
            if (!controller.modify(group, *copy, nullptr))
                taken.clear();
            CData::resetCopyFlags();
        }
        // The group holds copies now: the waiting originals go, in the same step, so that undo
        // puts them back on the list.
        for (const CConnection* c : taken)
            controller.takeWaitingConnection(c);
    }
    if (taken.empty()) {
        AfxMessageBox(QStringLiteral("No connections were added.  Make sure and select a connection group that is "
                                     "consistent with the connection you want to add."),
                      MB_OK | MB_ICONERROR);
        return;
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnRemoveFromGroup()
{
    if (m_routing.removePlates) {
        removePlatesFromMesh();
        return;
    }
    if (m_routing.removeConnections) {
        OnRemoveConnectionsFromGroup();
        return;
    }
    // Each group loses all of its selected members in one change, in the order the groups come.
    const auto groups = byOwner<CDesignGroup>(selectedElements<CMember>(kMembers),
                                              [](const CMember* m) { return theGroupManager.groupOf(m); });
    if (groups.empty())
        return;
    CDialogController& controller = DialogController();
    {
        TChangeGroup<CDialogController> step(controller, QStringLiteral("remove members from group"));
        // Each group is handled once with all its leaving members. Taking members out one change
        // at a time could empty and remove a group that a later member still refers to.
        for (const auto& [g, leaving] : groups) {
            std::unique_ptr<CDesignGroup> copy(static_cast<CDesignGroup*>(g->clone()));
            for (const CMember* m : leaving)
                copy->removeMember(m);
            bool ok = false;
            // A group without members is removed instead of being stored empty.
            if (copy->members() == 0) {
                ok = controller.remove(g);
            } else {
                CData::resetCopyFlags();
                CData::setCopyFlag(CDesignGroup::flagMembers, true);
                ok = controller.modify(g, *copy, nullptr);
                CData::resetCopyFlags();
            }
            // A refusal ends the loop, so the groups after it are not touched.
            if (!ok)
                break;
        }
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::removePlatesFromMesh()
{
    const std::vector<CPlanar*> selected = selectedElements<CPlanar>(kPlates);
    CDesignMesh* mesh = nullptr;
    // isPlateMeshed gives the number of the plate's mesh, which is passed on to look the mesh up.
    // The search stops at the first selected plate that has one, and that mesh alone is changed.
    for (const CPlanar* p : selected)
        if ((mesh = theMeshManager.mesh(theMeshManager.isPlateMeshed(p), false)) != nullptr)
            break;
    if (!mesh)
        return;
    std::unique_ptr<CDesignMesh> copy(static_cast<CDesignMesh*>(mesh->clone()));
    for (const CPlanar* p : selected)
        copy->removePlate(p);
    CDialogController& controller = DialogController();
    // A mesh made of plates goes when its last plate leaves. An area mesh is kept even without
    // plates and takes the modify path.
    if (copy->plates() == 0 && !copy->isAreaMesh()) {
        controller.remove(mesh);
    } else {
        CData::resetCopyFlags();
        CData::setCopyFlag(CDesignMesh::flagPlates, true);
        controller.modify(mesh, *copy, nullptr);
        CData::resetCopyFlags();
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnRemoveConnectionsFromGroup()
{
    CDialogController& controller = DialogController();
    {
        TChangeGroup<CDialogController> step(controller, QStringLiteral("remove connection(s) from group"));
        // Selected groups take precedence: each gives up its own selected connections, and
        // selected connections in other groups are left alone. Only with no group selected are the
        // selected connections sorted by the group that holds them.
        if (theConnectionManager.groups(true) > 0) {
            // Gathered first: a group left empty goes from the manager.
            std::vector<CConnectionGroup*> groups;
            for (int i = 1; i <= theConnectionManager.groups(true); ++i)
                groups.push_back(theConnectionManager.group(i, true));
            for (CConnectionGroup* g : groups) {
                // The list may stay empty for a selected group; dropConnections then reports
                // success without a change and the loop goes on.
                std::vector<CConnection*> drop;
                for (int i = 1; i <= g->connectionCount(); ++i)
                    if (g->connection(i)->isSelected())
                        drop.push_back(g->connection(i));
                if (!dropConnections(controller, g, drop))
                    break;
            }
        } else {
            std::vector<CConnection*> selected;
            // The loop has no count to go by: it ends at the first null the manager returns.
            for (int i = 1; CConnection* c = theConnectionManager.groupedConnection(i, true); ++i)
                selected.push_back(c);
            const auto groups = byOwner<CConnectionGroup>(
                selected, [](const CConnection* c) { return theConnectionManager.findGroup(*c); });
            for (const auto& [g, leaving] : groups)
                if (!dropConnections(controller, g, leaving))
                    break;
        }
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnQuickDesignAll()
{
    const int selected = theGroupManager.groups(true);
    const int n = selected > 1 ? selected : theGroupManager.groups(false);
    if (designCasesLackResults())
        return;
    if (n < 1)
        return;
    StartProgressDialog(QStringLiteral("Quick Design %1 Group%2").arg(n).arg(plural(n)), true, false, false, nullptr,
                        0);
    const int designed = theController.doQuickDesign(n);
    KillProgressDialog(0);
    // The question makes sense only when something was designed and a design now differs from the
    // model. The default button is No, so pressing Enter does not start a synchronization.
    if (designed > 0 && theGroupManager.hasDesignChanged()) {
        if (AfxMessageBox(QStringLiteral("Would you like to synchronize these design changes now?"),
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            == IDYES) {
            // Agreeing here also covers the analysis afterwards, so OnSynchronizeDesign skips its
            // closing question. It clears the flag itself on each way out. Declining leaves the
            // model alone and just refreshes the unity checks.
            m_routing.syncWithoutAsking = true;
            OnSynchronizeDesign();
        } else {
            theController.doAllUnityChecks();
        }
    }
    frame().windows().redrawActiveGraphicView();
}

void CDesignCommands::OnSynchronizeDesign()
{
    // The skip-the-question choice of Quick Design holds for this run only, however it ends.
    const QScopeGuard clearSyncChoice([this] { m_routing.syncWithoutAsking = false; });
    // Read before the synchronization, which can remove the results; it decides only how the
    // closing question is worded.
    const bool hadResults = theProject.resultCases(false) >= 1;
    // A reference to the setting itself, not a copy: what is written here is seen at once by other
    // code that reads the setting.
    bool& warn = ini.desktop().warnResults;
    if (warn
        && MessageBox(&frame(),
                      QStringLiteral("Results will be destroyed and you will need to re-analyze if you continue.  Is "
                                     "that what you want to do?"),
                      QStringLiteral("Corvane"), MB_YESNO | MB_ICONEXCLAMATION)
            != IDYES)
        return;
    // The controller does not ask again while it discards the results.
    struct RestoreWarning
    {
        bool& flag;
        bool value;
        // Runs on each way out after this point, also when the synchronization is refused or the
        // analysis is declined. With the warning on, value holds true, the setting is false in
        // between, and true is written back here.
        ~RestoreWarning() { flag = value; }
    } restore{warn, warn};
    // Must come after restore has taken the old value, otherwise false would be written back and
    // the user's warning would stay off. It remains off through the analysis started at the end,
    // since restore lives until the function returns.
    warn = false;
    // When it answers false the command ends here, without redrawing or offering an analysis.
    if (!theController.synchronizeModelWithDesign())
        return;
    frame().windows().redrawActiveGraphicView();
    if (!m_routing.syncWithoutAsking) {
        const QString question = hadResults
            ? QStringLiteral("Results have been removed.  Would you like to re-analyze now and update the "
                             "design checks?")
            : QStringLiteral("Would you like to analyze now to see design checks?");
        if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    // Reached either after a Yes or directly from Quick Design. The analysis goes through the
    // frame's own analysis commands, so it behaves as if chosen from the menu.
    frame().commands<CAnalysisCommands>()->OnAnalyzeNow();
}

void CDesignCommands::OnMemberUnitySummary()
{
    CReport report(QStringLiteral("Member Unity Summary"), 1);
    // The option follows the selection at the moment the command runs: 1 with at least one member
    // selected, 0 with none.
    report.setElementOption(kMembers, theModel.elements(kMembers, EScope::Selected).size() > 0 ? 1 : 0);
    report.addObject(std::make_unique<CReportTable>(kMemberUnitySummaryTable));
    frame().windows().openReportWindow(report);
}
