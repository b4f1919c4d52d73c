// The Model menu, first half: the commands that create model objects one by one,
// the drawing tools of the active graphic view, rigid diaphragms, and the area commands; and the
// creations the Create tree asks for with WM_CREATE_OBJECT. Most commands open an entry function
// of the dialogs library, which makes the change through the controller; the others build the new
// object here and hand it to the controller, one undo step per command.
#include "shell/commands/ModelCommands.h"

#include "shell/MainFrame.h"
#include "shell/ModelCommandIds.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTCore/gui/ChoiceDlg.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "graphics/GraphicView.h"
#include "shell/AreaGenerator.h"
#include "shell/MemberAddDialog.h"
#include "shell/MultipleNodeDialog.h"
#include "shell/ProjectBar.h"
#include "toolkit/CmdUI.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <memory>
#include <vector>

namespace {

bool isReadOnly()
{
    return theProject.mode() == pmReadOnly;
}

// The selected nodes in model order.
std::vector<CNode*> selectedNodes()
{
    std::vector<CNode*> nodes;
    const int n = theModel.nodes(EScope::Selected).size();
    // The model counts its objects from 1, so the loop runs up to and including n.
    for (int i = 1; i <= n; ++i)
        nodes.push_back(theModel.node(i, EScope::Selected));
    return nodes;
}

// A selected area that meshes itself and holds its mesh, made from the area as it is now.
bool convertibleAreaSelected()
{
    for (const CArea* area : theModel.areas(EScope::Selected)) {
        if (area->generatesPlates() && area->isMeshed() && !area->needsMeshing())
            return true;
    }
    return false;
}

} // namespace

// The count lives in a function static handed out by reference: all instances share it, and the
// caller advances it in place.
int& CModelCommands::rigidDiaphragmCounter()
{
    static int counter = 0;
    return counter;
}

// Holds the position, counted from 1, of the last answer confirmed with OK in the area generation
// dialog. It is 0 until there has been one.
int& CModelCommands::areaGenerationChoice()
{
    static int choice = 0;
    return choice;
}

// Connects the command ids to their handlers, then sets the menu rules. Removing a hole or
// corridor and splitting an area side get no rule here, so their handlers check all their
// preconditions themselves and return quietly when one is not met.
CModelCommands::CModelCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_NEW_NODE, [this] { OnNewNode(); });
    onCommand(ID_CREATE_NODES, [this] { OnCreateNodes(); });
    onCommand(ID_CREATE_MEMBERS, [this] { OnCreateMembers(); });
    onCommand(ID_NEW_PLATE, [this] { OnNewPlate(); });
    onCommand(ID_NEW_SPRING, [this] { OnNewSpring(); });
    onCommand(ID_NEW_CABLE, [this] { OnNewCable(); });
    onCommand(ID_CREATE_RIGID_DIAPHRAGM, [this] { OnCreateRigidDiaphragm(); });
    onCommand(ID_DRAW_MEMBERS, [this] { setDrawingTool(CGraphicView::dtMembers); });
    onCommand(ID_DRAW_PLATES, [this] { setDrawingTool(CGraphicView::dtPlates); });
    onCommand(ID_DRAW_CABLES, [this] { setDrawingTool(CGraphicView::dtCables); });
    onCommand(ID_DRAW_AREAS, [this] { setDrawingTool(CGraphicView::dtAreas); });
    onCommand(ID_DRAW_NOTHING, [this] { setDrawingTool(CGraphicView::dtNone); });
    onCommand(ID_CREATE_AREAS_AUTOMATICALLY, [this] { OnCreateAreasAutomatically(); });
    onCommand(ID_CREATE_AREA_THROUGH_SELECTED, [this] { OnCreateAreaThroughSelected(); });
    onCommand(ID_REMOVE_AREA_HOLE, [this] { removeAreaChain(true); });
    onCommand(ID_REMOVE_AREA_CORRIDOR, [this] { removeAreaChain(false); });
    onCommand(ID_SPLIT_AREA_SIDE, [this] { OnSplitAreaSide(); });
    onCommand(ID_CONVERT_AUTOMESH, [this] { OnConvertAutoMesh(); });
    onCommand(ID_NODES_AT_AREA_VERTICES, [this] { OnNodesAtAreaVertices(); });

    // These building blocks each yield a condition with its reason id. They are evaluated anew
    // whenever a rule runs, and a rule's order of blocks decides which reason wins.
    const auto writable = [] { return std::pair{!isReadOnly(), IDS_REASON_READ_ONLY}; };
    const auto open = [this] { return std::pair{isProjectOpen(), IDS_REASON_NO_PROJECT}; };
    // No graphic view, or one in model mode.
    const auto modelWindow = [this] {
        const CGraphicView* view = activeGraphicView();
        // A missing view passes this test, so objects can be created from dialogs with no window
        // open. Rules that do need a view add a condition of their own.
        return std::pair{!view || view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW};
    };
    // The reason comes from the caller because the message depends on the number: one node is
    // asked for by springs, three by diaphragms.
    const auto nodesAtLeast = [](int n, UINT reason) {
        return std::pair{theModel.nodes(EScope::All).size() >= n, reason};
    };
    const auto frameType = [] { return std::pair{theStructure.frame, IDS_REASON_NOT_FRAME}; };

    onState(ID_NEW_NODE, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({writable(), modelWindow(), open()}));
    });
    const auto createRule = [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({writable(), open(), modelWindow()}));
    };
    onState(ID_CREATE_NODES, createRule);
    onState(ID_CREATE_MEMBERS, createRule);
    // The open project is part of the node condition, so a closed project is reported as a lack of
    // three nodes. The && also keeps the nodes from being counted in that case.
    onState(ID_NEW_PLATE, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui,
            firstFailing({writable(),
                          modelWindow(),
                          frameType(),
                          {isProjectOpen() && theModel.nodes(EScope::All).size() >= 3, IDS_REASON_THREE_NODES}}));
    });
    onState(ID_NEW_SPRING, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({writable(), open(), modelWindow(), nodesAtLeast(1, IDS_REASON_NO_NODES)}));
    });
    onState(ID_NEW_CABLE, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({modelWindow(), open(), writable()}));
    });
    // The last two conditions, a space structure and three nodes, are repeated in OnCreateObject,
    // which can start the same command without this rule. Keep the two places in step.
    onState(ID_CREATE_RIGID_DIAPHRAGM, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({modelWindow(),
                                     open(),
                                     writable(),
                                     {theStructure.space, IDS_REASON_NOT_SPACE},
                                     nodesAtLeast(3, IDS_REASON_THREE_NODES)}));
    });

    // The drawing modes carry the check mark of the active view's tool.
    const auto tool = [this] {
        const CGraphicView* view = activeGraphicView();
        return view ? view->filter().drawingMode() : -1;
    };
    // Stricter than modelWindow: here a missing view fails. Project, view and window type share
    // one condition, so there is one reason for all three, and the && protects the view from being
    // used when it is null.
    const auto modelView = [this] {
        const CGraphicView* view = activeGraphicView();
        return std::pair{isProjectOpen() && view && view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW};
    };
    onState(ID_DRAW_MEMBERS, [=, this](CCmdUI* ui) {
        // The first item of the Model menu: the reasons of the last menu are forgotten.
        clearDisabledReasons();
        enableOrRecord(ui, firstFailing({modelView()}));
        // The check mark is set whether or not the item is enabled, so a disabled item can still
        // show the active tool.
        ui->SetCheck(tool() == CGraphicView::dtMembers);
    });
    onState(ID_DRAW_PLATES, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({modelView()}));
        ui->SetCheck(tool() == CGraphicView::dtPlates);
    });
    // modelWindow lets a missing view pass, so the last entry is needed to catch it: this command
    // cannot work without a view to draw in.
    onState(ID_DRAW_CABLES, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({modelWindow(),
                                     open(),
                                     writable(),
                                     {activeGraphicView() != nullptr, IDS_REASON_NO_MODEL_EDIT_WINDOW}}));
        ui->SetCheck(tool() == CGraphicView::dtCables);
    });
    // The null test and the window type stand in one entry on purpose. Split into two entries,
    // both would be evaluated and the second would use a null view.
    onState(ID_DRAW_AREAS, [=, this](CCmdUI* ui) {
        const CGraphicView* view = activeGraphicView();
        enableOrRecord(
            ui,
            firstFailing(
                {open(), frameType(), {view && view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW}}));
        ui->SetCheck(tool() == CGraphicView::dtAreas);
    });
    // Going back to no tool is allowed in any graphic view, not just in one in model mode.
    onState(ID_DRAW_NOTHING, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({{isProjectOpen() && activeGraphicView(), IDS_REASON_NO_MODEL_EDIT_WINDOW}}));
        ui->SetCheck(tool() == CGraphicView::dtNone);
    });

    onState(ID_CREATE_AREAS_AUTOMATICALLY, [=, this](CCmdUI* ui) {
        // Three nodes are the least that can enclose an area, and they need members or a plate
        // with them. Three nodes with three members pass, and so do three nodes with one plate;
        // three nodes with two members and no plate do not.
        const bool geometry = theModel.nodes(EScope::All).size() > 2
            && (theModel.elements(eeMember, EScope::All).size() > 2
                || theModel.elements(eePlanar, EScope::All).size() > 0);
        enableOrRecord(ui, firstFailing({writable(), open(), modelWindow(), {geometry, IDS_REASON_NO_NODES}}));
    });
    // The areas go into the model: a read-only project refuses them as it refuses every change.
    onState(ID_CREATE_AREA_THROUGH_SELECTED, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     open(),
                                     modelWindow(),
                                     {theModel.selectionLiesInPlane(), IDS_REASON_NO_PLATES_OR_MEMBERS},
                                     {activeGraphicView() != nullptr, IDS_REASON_NO_MODEL_VIEW}}));
    });
    onState(ID_CONVERT_AUTOMESH, [=, this](CCmdUI* ui) {
        // Only a closed project or a wrong window records a reason. Without a convertible area in
        // the selection the item is simply disabled.
        const UINT reason = firstFailing({{isProjectOpen(), IDS_REASON_NO_MODEL_EDIT_WINDOW}, modelWindow()});
        if (reason)
            enableOrRecord(ui, reason);
        else
            ui->Enable(convertibleAreaSelected());
    });
    // The selection count covers many kinds of object; this rule uses the area vertices only.
    // OnNodesAtAreaVertices gathers the same selected vertices again when the command runs.
    onState(ID_NODES_AT_AREA_VERTICES, [this](CCmdUI* ui) {
        SelectionCountData counts;
        theModel.getCurrentSelectionCount(counts, CurrentLoadCase());
        ui->Enable(isProjectOpen() && counts.areaVertices > 0);
    });
}

// ---------------------------------------------------------------------------------------------
// New objects

void CModelCommands::OnNewNode()
{
    NodeDialog(&frame(), edNew);
}

void CModelCommands::OnCreateNodes()
{
    CMultipleNodeDialog dialog(&frame());
    if (dialog.DoModal() == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CModelCommands::OnCreateMembers()
{
    // Each member made is its own undo step; Close undoes nothing.
    CMemberAddDialog dialog(&frame());
    // The dialog's result is not looked at: members made before it was closed stay in the model,
    // so the view is redrawn in every case.
    dialog.DoModal();
    frame().windows().redrawActiveGraphicView();
}

void CModelCommands::OnNewPlate()
{
    if (PlanarDialog(&frame(), edNew) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CModelCommands::OnNewSpring()
{
    SpringDialog(&frame(), edNew);
}

void CModelCommands::OnNewCable()
{
    if (CableDialog(&frame(), edNew) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CModelCommands::OnCreateRigidDiaphragm()
{
    // The unique_ptr owns the new diaphragm until the model has accepted it, so each early return
    // below also frees it.
    auto diaphragm = std::make_unique<CRigidDiaphragm>(1, 0.0);
    // The first free name; the counter runs on for the whole run of the program.
    int& counter = rigidDiaphragmCounter();
    QString name;
    // The counter is raised before each try, so the first name in a run ends in 1. If the model
    // already holds that one, the loop goes on to 2. A cancelled dialog does not give its number
    // back.
    do {
        name = QStringLiteral("Rigid Diaphragm %1").arg(++counter);
    } while (theModel.rigidDiaphragm(name));
    diaphragm->name(name);

    int plane = 0;
    double coordinate = 0.0;
    // If the selection defines no plane, the diaphragm goes to the dialog with the values from its
    // constructor and without nodes.
    if (theModel.SelectedDefineAPlane(plane, coordinate)) {
        // Plane kinds 0 XY, 1 YZ, 2 ZX: the normals Z, X and Y.
        static constexpr int normals[3] = {2, 0, 1};
        // plane is used as an index and must be 0 to 2. For example, a YZ plane is kind 1, and
        // normals[1] is 0, the X axis.
        diaphragm->defineAsSimple(normals[plane], coordinate);
        // Nodes are attached from four selected ones upwards. With three, the selection serves
        // only to set the plane.
        if (theModel.nodes(EScope::Selected).size() > 3)
            for (CNode* n : selectedNodes())
                diaphragm->addNode(n);
    }
    // The dialog edits an object that is not in the model yet, so Cancel leaves nothing to undo.
    if (RigidDiaphragmDialog(*diaphragm, &frame()) != IDOK)
        return;
    QString reason;
    // Ownership changes hands only on success. After a refusal the unique_ptr still holds the
    // diaphragm and deletes it on return; after success it must let go, or the model would be left
    // with a deleted object.
    if (!theController.add(diaphragm.get(), &reason)) {
        AfxMessageBox(reason.isEmpty() ? QStringLiteral("The rigid diaphragm could not be created.") : reason,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    diaphragm.release(); // the model's now
    // A count of 1 means that this is the model's first diaphragm, so its display is switched on
    // to make it visible. For later ones the view's setting is left as the user has it.
    if (theModel.rigidDiaphragms(EScope::All).size() == 1)
        if (CGraphicView* view = activeGraphicView())
            view->filter().setFlag(CWindowFilter::showRigidDiaphragms, true);
    frame().windows().redrawActiveGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Drawing modes

void CModelCommands::setDrawingTool(int tool)
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return;
    // Direction 1 is the Y axis the message speaks of. The refusal comes before the view is
    // touched, so the tool in use stays active.
    if (tool == CGraphicView::dtCables && theProject.designCriteria().getVerticalDirection() != 1) {
        AfxMessageBox(QStringLiteral("Sorry, cable elements only work properly when 'Y' is used for the vertical "
                                     "direction.  Set this in the Design Criteria under Project Manager, Modify."),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Plates can be drawn only in a model window; in another one the call ends without a message.
    if (tool == CGraphicView::dtPlates && view->windowType() != wtModel)
        return;
    view->setDrawingMode(tool);
    // The menu's check marks follow at its next update; the project bar shows the view's filter.
    if (tool != CGraphicView::dtCables && frame().projectBar())
        frame().projectBar()->OnWindowChange(view->filter());
}

// ---------------------------------------------------------------------------------------------
// Areas

void CModelCommands::OnCreateAreasAutomatically()
{
    // Decides whether the dialog offers the selected objects as a method: it takes three nodes,
    // two plates or three members.
    const bool selection = theModel.nodes(EScope::Selected).size() > 2
        || theModel.elements(eePlanar, EScope::Selected).size() > 1
        || theModel.elements(eeMember, EScope::Selected).size() > 2;
    // The order of this list matters, because the answer is a position in it. With a selection
    // there are four entries and Cancel is the fourth; without one there are three and Cancel is
    // the third.
    QStringList choices{QStringLiteral("Generate Areas for the exterior of the structure.")};
    if (selection)
        choices << QStringLiteral("Generate an Area for the selected objects.");
    choices << QStringLiteral("Try to find all possible areas (internal and external)")
            << QStringLiteral("Cancel area generation!");
    int& last = areaGenerationChoice();
    CChoiceDlg dialog(QStringLiteral("Brevant will attempt to create Area objects.  Existing Areas will not be "
                                     "changed.  Complex shape boundaries may not be followed correctly.  Please "
                                     "select a method:"),
                      choices, last, &frame());
    // Closing the dialog without OK gives 0, which is not remembered: the next dialog starts from
    // the last confirmed answer.
    const int answer = dialog.DoModal() == IDOK ? dialog.choice() : 0;
    if (answer > 0)
        last = answer;

    enum { exterior, selected, allPossible, none };
    // Turns the position into a method. Answer 2 means the selected objects when that entry was
    // offered, and all possible areas when it was not; answer 3 is then all possible areas or
    // Cancel. Whatever matches no method, 0 included, ends as none. A new entry in the list above
    // needs a change here too.
    const int method = answer == 1                ? exterior
        : selection && answer == 2                ? selected
        : (selection ? answer == 3 : answer == 2) ? allPossible
                                                  : none;
    if (method != none) {
        {
            // The inner block limits the wait cursor and the generator to the search itself; both
            // are gone before the bars are told of the new selection.
            const CWaitCursor wait;
            CAreaGenerator generator(activeGraphicView());
            if (method == exterior)
                generator.generateExteriorAreas();
            else
                generator.generatePlanarAreas(method == selected);
        }
        announceSelection();
    }
    if (CGraphicView* view = activeGraphicView()) {
        // The main window's filter and the view's own one are separate objects. Both get the flag
        // before the message goes out, so its receiver finds them in agreement.
        frame().modelFilter().setFlag(CWindowFilter::showAreas, true);
        view->filter().setFlag(CWindowFilter::showAreas, true);
        frame().SendMessage(WM_FILTER_CHANGED, fcFollow, 0);
    }
}

void CModelCommands::OnCreateAreaThroughSelected()
{
    {
        const CWaitCursor wait;
        CAreaGenerator generator(activeGraphicView());
        // The argument restricts the search to the selected objects, as the second choice of the
        // automatic command does.
        generator.generatePlanarAreas(true);
    }
    announceSelection();
    frame().windows().redrawActiveGraphicView();
}

// The view is converted to CView* before it becomes a plain number, because the receiver can only
// cast back to the type that was put in. Without the inner cast the address might not be that of
// the CView part.
void CModelCommands::announceSelection()
{
    // The new areas come selected and the level search unselects the geometry: the bars follow.
    if (CGraphicView* view = activeGraphicView())
        frame().SendMessage(WM_SELECTION_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CView*>(view)));
}

void CModelCommands::OnSplitAreaSide()
{
    // Works from the last recorded pick, not from the selection. The pick names its area by id and
    // may be older than the present model, so the area is looked up again and may not be found.
    const CArea::Hit hit = CArea::lastHit();
    CArea* area = nullptr;
    for (CArea* a : theModel.areas(EScope::All))
        if (a->id() == hit.areaId) {
            area = a;
            break;
        }
    const CChain* chain = area ? area->hitChain(hit.type, hit.item) : nullptr;
    // Points of a chain are counted from 1. The index is checked against the chain as it is now,
    // which may have fewer points than at the time of the pick.
    if (!chain || hit.chainIndex < 1 || hit.chainIndex > chain->points())
        return;

    // The side runs from the hit point to the next one of its chain; a side shared with another
    // area is split there too, second.
    const CCoordinate a = *chain->point(hit.chainIndex);
    // The remainder closes the ring: in a chain of 4 points, index 2 leads to 3 and index 4 back
    // to 1. Both end points are copied as values, since the area that holds them is changed below.
    const CCoordinate b = *chain->point(hit.chainIndex % chain->points() + 1);
    // The picked area comes first. The search below stops at the first other area with the same
    // side, so at most two areas are split.
    std::vector<std::pair<CArea*, CArea::Hit>> sides{{area, hit}};
    for (CArea* other : theModel.areas(EScope::All)) {
        if (other == area)
            continue;
        CArea::Hit shared;
        // The side is looked for by its end points, and shared receives its place in the other
        // area, where chain and index can be quite different.
        if (other->findSide(a, b, shared)) {
            sides.emplace_back(other, shared);
            break;
        }
    }

    const CCoordinate middle((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (a.z() + b.z()) / 2);
    // One group around both changes lets a single undo restore the side in both areas.
    CChangeGroup step(QStringLiteral("Split Area Side"));
    for (auto& [target, side] : sides) {
        std::unique_ptr<CArea> copy(static_cast<CArea*>(target->clone()));
        // The new point goes directly behind the side's first point. For the closing side of a
        // 4-point chain, index 4, that is position 5, the end of the chain. A refused insertion
        // ends the loop before this area is modified.
        if (!copy->insertPointInChain(side.type, side.item, side.chainIndex + 1, middle))
            break;
        // The copy flags are static in CData and so shared by the whole program. They are cleared
        // first to drop leftovers, then set for the one kind of chain that changed, and cleared
        // again after the change so that they do not carry over into the next one.
        CData::resetCopyFlags();
        CData::setCopyFlag(side.type == CArea::ahBoundary   ? CArea::flagBoundary
                               : side.type == CArea::ahHole ? CArea::flagHoles
                                                            : CArea::flagCorridors);
        theController.modify(target, copy.get(), nullptr, false);
        CData::resetCopyFlags();
    }
    frame().windows().redrawActiveGraphicView();
}

void CModelCommands::OnConvertAutoMesh()
{
    // This comes before the question, so nobody is asked to confirm a conversion that cannot start
    // yet.
    if (theAreaManager.meshingInProgress()) {
        AfxMessageBox(QStringLiteral("Please wait for meshing to complete before trying to convert the plates."),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Converting an area mesh to regular plate elements disables auto-meshing for "
                                     "this area. Continue anyway?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            != IDYES
        || !isProjectOpen())
        return;

    const CWaitCursor wait;
    // By name: converting one area may renumber the others.
    QStringList names;
    for (CArea* a : theModel.areas(EScope::Selected))
        names << a->name();
    int converted = 0;
    {
        // The pause covers the whole loop and ends with this block, before the main window is told
        // that the model has changed.
        const CEnginePause pause;
        for (const QString& name : names) {
            // The lookup and the mesh tests are made afresh for each name, since earlier
            // conversions have changed the model in the meantime. Areas that do not qualify are
            // passed over, and the rest are still converted.
            CArea* area = theModel.areaByName(name);
            if (!area || !area->generatesPlates() || !area->isMeshed())
                continue;
            // Clears leftover copy flags ahead of each attempt until one conversion has succeeded.
            if (converted == 0)
                CData::resetCopyFlags();
            if (theController.convertAutoMeshPlates(area)) {
                ++converted;
                area->select();
            }
        }
    }
    // Only a real conversion is announced as a model change. If every area was passed over or
    // refused, the user gets the message instead.
    if (converted > 0)
        frame().OnModelChanged(0, 0);
    else
        AfxMessageBox(QStringLiteral("You must have automeshed elements in at least one area to do a conversion."));
}

void CModelCommands::OnNodesAtAreaVertices()
{
    // The selected vertices first: new nodes change nothing of the areas, but keep to what was
    // selected when the command began.
    std::vector<CCoordinate> vertices;
    for (const CArea* area : theModel.areas(EScope::All)) {
        // Vertices are counted from 1 up to and including vertices(). Their coordinates are
        // stored, not pointers to them, so the list does not depend on the areas afterwards.
        for (int i = 1; i <= area->vertices(); ++i)
            if (area->vertex(i)->isSelected())
                vertices.emplace_back(area->vertex(i)->x(), area->vertex(i)->y(), area->vertex(i)->z());
    }
    bool occupied = false;
    // The group is opened after the vertices are collected because its last argument depends on
    // how many there are.
    TChangeGroup<CController> step(theController, QStringLiteral("Create Nodes at Vertices"), cgKeep,
                                   vertices.size() > 1);
    for (const CCoordinate& p : vertices) {
        // A corner that two areas share can be in the list twice. The second time, the node made
        // for the first is found here, so no double node arises.
        if (theModel.nodeAt(p)) {
            occupied = true;
            continue;
        }
        theController.generateNode(p.x(), p.y(), p.z(), nullptr, {.report = false, .select = true});
    }
    frame().windows().redrawActiveGraphicView();
    // The flag gathers all occupied places into one message after the loop, and the free places
    // have got their nodes by then.
    if (occupied)
        AfxMessageBox(QStringLiteral("There was already a node at one or more vertex locations."),
                      MB_OK | MB_ICONERROR);
}

// ---------------------------------------------------------------------------------------------
// The Create tree

LRESULT CModelCommands::OnCreateObject(WPARAM kind, LPARAM)
{
    // These requests carry an object kind instead of a menu command, so the rules set in the
    // constructor do not guard them. Cases with preconditions test them here and explain a refusal
    // in a message.
    switch (int(kind)) {
    case ecoNode:
        OnNewNode();
        break;
    case ecoNodes:
        OnCreateNodes();
        break;
    case ecoMembers:
        OnCreateMembers();
        break;
    case ecoPlate:
        if (theModel.nodes(EScope::All).size() < 3)
            AfxMessageBox(
                QStringLiteral("Please create at least three nodes created before you try to create a plate."));
        else
            OnNewPlate();
        break;
    case ecoCable:
        // The cable hangs between the selected nodes, so the count must be exactly two; three are
        // refused just as one is.
        if (theModel.nodes(EScope::Selected).size() != 2)
            AfxMessageBox(
                QStringLiteral("Please select exactly two nodes to hang the cable between before doing this."));
        else
            OnNewCable();
        break;
    case ecoSpring:
        if (theModel.nodes(EScope::All).size() < 2)
            AfxMessageBox(
                QStringLiteral("Please create at least two nodes created before you try to create a spring support."));
        else
            OnNewSpring();
        break;
    case ecoRigidDiaphragm:
        // The same two conditions as in the menu rule of this command, here with one message for
        // both.
        if (!theStructure.space || theModel.nodes(EScope::All).size() < 3)
            AfxMessageBox(QStringLiteral("You must have a 3-d structure (Space Frame or Truss) and have at least 3 "
                                         "nodes to create a rigid diaphragm."));
        else
            OnCreateRigidDiaphragm();
        break;
    default:
        break;
    }
    // The answer is 1 for each request, also for a refused one or an unknown kind, so the sender
    // cannot tell from it whether an object was made.
    return 1;
}

void CModelCommands::removeAreaChain(bool hole)
{
    // The hole or corridor the last pick marked on the one selected area.
    if (theModel.areas(EScope::Selected).size() != 1)
        return;
    CArea* area = theModel.area(1, EScope::Selected);
    const int item = area->markedItem();
    // Items are counted from 1, so a lower number means that there is nothing to remove. The upper
    // limit is the count of the kind asked for: with 2 holes and 1 corridor, item 2 can be removed
    // as a hole but not as a corridor.
    if (item < 1 || item > (hole ? area->holes() : area->corridors()))
        return;
    // The chain is taken out of a clone, and the controller then applies the difference to the
    // real area. Changing the area itself would bypass the controller and with it the undo step.
    std::unique_ptr<CArea> copy(static_cast<CArea*>(area->clone()));
    if (hole)
        copy->removeHole(item);
    else
        copy->removeCorridor(item);
    CData::resetCopyFlags();
    // Only the kind of chain that was removed is flagged, and the flags are cleared before and
    // after as in OnSplitAreaSide.
    CData::setCopyFlag(hole ? CArea::flagHoles : CArea::flagCorridors);
    theController.modify(area, copy.get(), nullptr, false);
    CData::resetCopyFlags();
    frame().windows().redrawActiveGraphicView();
}
