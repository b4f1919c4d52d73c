// The View menu and the display toggles of the standard toolbar: what the active graphic view
// shows, its zoom, turn and pan, Update Saved View, graphs, the named views, the project units and
// the decimal places, the picture and highlight modes, and the bars and managers the View menu
// shows.
#include "shell/commands/ViewCommands.h"

#include "shell/MainFrame.h"
#include "shell/ModelCommandIds.h"
#include "shell/ViewCommandIds.h"

#include "BVUser/ChangeCodes.h"
#include "BVUser/CombineMembers.h"
#include "BVUser/Controller.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/DataKind.h"
#include "QMTData/Ini.h"
#include "QMTData/LayerManager.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/SavedViewManager.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/AnimationDialog.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "graphics/GraphicView.h"
#include "graphics/MoviePlayer.h"
#include "graphics/ViewCamera.h"
#include "results/ReportView.h"
#include "shell/AxisAlignedLayerDialog.h"
#include "shell/BVCommandBar.h"
#include "shell/DeleteViewsDialog.h"
#include "shell/FindTool.h"
#include "shell/MainApp.h"
#include "shell/MdiWindowMenu.h"
#include "shell/ProjectBar.h"
#include "shell/SaveViewDialog.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <vector>

namespace {

// -1: the keyboard says; 0 or 1: as set for a test.
int gShiftOverride = -1;

// The object kinds of the display toggles, in the order of CWindowFilter::ETShowKind.
struct Toggle
{
    UINT id;
    // A CWindowFilter show kind, passed to the filter's shows, setShow and setQuick.
    int kind;
};
// The constructor registers one handler and one state update per entry. A kind added here also
// needs its own case in the switch of the state update, or it falls into the default branch, which
// is written for loads.
constexpr Toggle kToggles[] = {
    {ID_TOGGLE_NODES, CWindowFilter::skNodes},     {ID_TOGGLE_MEMBERS, CWindowFilter::skMembers},
    {ID_TOGGLE_PLATES, CWindowFilter::skPlates},   {ID_TOGGLE_CABLES, CWindowFilter::skCables},
    {ID_TOGGLE_SPRINGS, CWindowFilter::skSprings}, {ID_TOGGLE_AREAS, CWindowFilter::skAreas},
    {ID_TOGGLE_LOADS, CWindowFilter::skLoads},
};

// Lets the plates toggle be available in a model whose plates come just from meshed areas.
bool meshedPlatesExist()
{
    for (CArea* area : theModel.areas(EScope::All))
        if (area->isMeshed())
            return true;
    return false;
}

// The camera of the view into its filter, as a saved view keeps it.
void captureCamera(CGraphicView& view)
{
    CPoint3D extents, centre, angles;
    double zoom = 1.0;
    // Fills the four variables above. The values are then copied into the filter's own camera
    // structure, which the callers save together with the rest of the filter.
    view.camera().getView(extents, centre, angles, zoom);
    CWindowFilter::Camera camera;
    camera.valid = true;
    camera.angles = {angles.x, angles.y, angles.z};
    camera.zoom = zoom;
    camera.panCentre = {centre.x, centre.y, centre.z};
    camera.extents = {extents.x, extents.y, extents.z};
    view.filter().setCamera(camera);
}

// The result case the view shows, when its load case holds valid results for it.
CResultCase* validResultCase(const CGraphicView* view)
{
    if (!view)
        return nullptr;
    CLoadCase* lc = view->loadCase();
    CResultCase* rc = view->resultCase();
    // Validity is asked for the time of the result case shown, not for the load case as a whole. A
    // result that is not null also tells the caller that the view, its load case and its result
    // case all exist.
    return lc && rc && lc->areResultsValid(rc->time()) ? rc : nullptr;
}

// Counts by asking for cases 1, 2, 3 and so on until one is missing. With three cases, number 4
// comes back null and the result is 3. A null load case gives 0.
int resultCases(const CLoadCase* lc)
{
    int n = 0;
    while (lc && lc->resultCase(n + 1))
        ++n;
    return n;
}

} // namespace

bool CViewCommands::shiftHeld()
{
    // An override of 0 or 1 wins over the keyboard, and it lasts until setShiftHeldForTests is
    // called with a negative value.
    if (gShiftOverride >= 0)
        return gShiftOverride != 0;
    // Asks for the state of the keys at this moment instead of the one recorded with the last
    // input event, so it also holds for commands that did not arrive through a key or mouse event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void CViewCommands::setShiftHeldForTests(int held)
{
    gShiftOverride = held;
}

// Registers the handlers and state updates of the view commands. The small lambdas defined on the
// way are copied into the updates that use them, so they stay valid after the constructor ends and
// look up the project and the active view anew at each update.
CViewCommands::CViewCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    const auto open = [this] { return std::pair{isProjectOpen(), IDS_REASON_NO_PROJECT}; };
    const auto view = [this] { return std::pair{activeGraphicView() != nullptr, IDS_REASON_NO_MODEL_VIEW}; };

    // Display toggles.
    for (const Toggle& t : kToggles) {
        onCommand(t.id, [this, kind = t.kind] { OnToggleDisplay(kind); });
        // Works in steps: whether objects of the kind exist, then the common conditions, then the
        // extra ones for loads. The check mark is set separately at the end, so a disabled toggle
        // still shows the state of the filter.
        onState(t.id, [=, this, kind = t.kind](CCmdUI* ui) {
            std::pair<bool, UINT> exists;
            switch (kind) {
            case CWindowFilter::skNodes:
                exists = {theModel.nodes(EScope::All).size() > 0, IDS_REASON_NO_NODES};
                break;
            case CWindowFilter::skMembers:
                exists = {theModel.elements(eeMember, EScope::All).size() > 0, IDS_REASON_NO_MEMBERS};
                break;
            case CWindowFilter::skPlates:
                // Meshed areas count too, so the toggle is available even when the model has no
                // plate elements of its own.
                exists = {theModel.elements(eePlanar, EScope::All).size() > 0 || meshedPlatesExist(),
                          IDS_REASON_NO_PLATES};
                break;
            case CWindowFilter::skCables:
                exists = {theModel.elements(eeCable, EScope::All).size() > 0, IDS_REASON_NO_CABLES};
                break;
            case CWindowFilter::skSprings:
                exists = {theModel.elements(eeSpring, EScope::All).size() > 0, IDS_REASON_NO_SPRINGS};
                break;
            case CWindowFilter::skAreas:
                exists = {theModel.areas(EScope::All).size() > 0, IDS_REASON_NO_AREAS};
                break;
            default:
                // Loads need a member or a plate to act on. The reason is 0, which firstFailing's
                // result cannot tell from success, so the code below looks at the exists pair
                // again.
                exists = {theModel.elements(eeMember, EScope::All).size() > 0
                              || theModel.elements(eePlanar, EScope::All).size() > 0,
                          0};
                break;
            }
            UINT reason = firstFailing({open(), exists, view()});
            const CGraphicView* v = activeGraphicView();
            // With nothing to carry loads the reason is none (the toggle is simply off), and
            // there may be no view to ask either.
            if (!reason && kind == CWindowFilter::skLoads && v) {
                // Loads belong to a service case and can be toggled just in a model window. The
                // window kind is tested first, so in a result window that reason is the one given,
                // whatever the case holds.
                const CServiceCase* lc = v->serviceCase();
                reason = firstFailing({{v->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW},
                                       {lc && lc->loads() > 0, IDS_REASON_NO_LOADS}});
            }
            if (reason == 0 && exists.second == 0 && !exists.first) {
                ui->Enable(FALSE); // no members or plates to carry loads: nothing to record
            } else if (!reason && kind != CWindowFilter::skLoads
                       && !(v->windowType() == wtModel || v->windowType() == wtResults)) {
                // The view is not null when the condition above reads its window type: for these
                // kinds a reason of 0 means that view() has passed.
                ui->Enable(FALSE); // the object kinds belong to model and result windows
            } else {
                enableOrRecord(ui, reason);
            }
            ui->SetCheck(v && v->filter().shows(kind));
        });
    }
    onCommand(ID_TOGGLE_RIGID_DIAPHRAGMS, [this] {
        if (CGraphicView* v = activeGraphicView()) {
            v->filter().setFlag(CWindowFilter::showRigidDiaphragms,
                                !v->filter().flag(CWindowFilter::showRigidDiaphragms));
            frame().SendMessage(WM_FILTER_CHANGED, fcFollow, 0);
        }
    });
    onState(ID_TOGGLE_RIGID_DIAPHRAGMS, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui,
            firstFailing(
                {open(), {theModel.rigidDiaphragms(EScope::All).size() > 0, IDS_REASON_NO_DIAPHRAGMS}, view()}));
        const CGraphicView* v = activeGraphicView();
        ui->SetCheck(v && v->filter().flag(CWindowFilter::showRigidDiaphragms));
    });

    // Zoom, turn and pan: a project and an active graphic view.
    const auto withView = [this](const std::function<void(CGraphicView&)>& act) {
        // Wraps an action on a view into a command handler. The active view is looked up when the
        // command runs, not when it is registered, and without one the command does nothing.
        return [this, act] {
            if (CGraphicView* v = activeGraphicView())
                act(*v);
        };
    };
    // Reads the increment at each use, so a changed setting applies to the next turn without
    // registering the commands again.
    const auto step = [] { return ini.filter().rotationIncrement; };
    // Shift reverses the Plus commands. With an increment of 15, Plus turns by 15, or by -15 with
    // Shift; the Minus commands use step directly and turn by -15 either way.
    const auto signedStep = [step] { return shiftHeld() ? -step() : step(); };
    onCommand(ID_ZOOM_IN, withView([](CGraphicView& v) { v.zoomIn(); }));
    onCommand(ID_ZOOM_OUT, withView([](CGraphicView& v) { v.zoomOut(); }));
    onCommand(ID_ZOOM_NORMAL, withView([](CGraphicView& v) { v.zoomExtents(shiftHeld()); }));
    onCommand(ID_ZOOM_AREA, withView([](CGraphicView& v) { v.startZoomBox(); }));
    onCommand(ID_ROTATE_X_PLUS, withView([signedStep](CGraphicView& v) { v.rotateX(signedStep()); }));
    onCommand(ID_ROTATE_X_MINUS, withView([step](CGraphicView& v) { v.rotateX(-step()); }));
    onCommand(ID_ROTATE_Y_PLUS, withView([signedStep](CGraphicView& v) { v.rotateY(signedStep()); }));
    onCommand(ID_ROTATE_Y_MINUS, withView([step](CGraphicView& v) { v.rotateY(-step()); }));
    onCommand(ID_ROTATE_Z_PLUS, withView([signedStep](CGraphicView& v) { v.rotateZ(signedStep()); }));
    onCommand(ID_ROTATE_Z_MINUS, withView([step](CGraphicView& v) { v.rotateZ(-step()); }));
    onCommand(ID_PAN_LEFT, withView([](CGraphicView& v) { v.pan(-kPanStep, 0); }));
    onCommand(ID_PAN_RIGHT, withView([](CGraphicView& v) { v.pan(kPanStep, 0); }));
    onCommand(ID_PAN_UP, withView([](CGraphicView& v) { v.pan(0, -kPanStep); }));
    onCommand(ID_PAN_DOWN, withView([](CGraphicView& v) { v.pan(0, kPanStep); }));
    for (UINT id :
         {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_NORMAL, ID_ZOOM_AREA, ID_ROTATE_X_PLUS, ID_ROTATE_X_MINUS, ID_ROTATE_Y_PLUS,
          ID_ROTATE_Y_MINUS, ID_ROTATE_Z_PLUS, ID_ROTATE_Z_MINUS, ID_PAN_LEFT, ID_PAN_RIGHT, ID_PAN_UP, ID_PAN_DOWN})
        onState(id, [=, this](CCmdUI* ui) { enableOrRecord(ui, firstFailing({open(), view()})); });

    // Save the Current View, Delete Saved Views, Update Saved View.
    onCommand(ID_SAVE_VIEW, [this] { OnSaveView(); });
    onState(ID_SAVE_VIEW, [=, this](CCmdUI* ui) { enableOrRecord(ui, firstFailing({open(), view()})); });
    onCommand(ID_DELETE_SAVED_VIEWS, [this] { OnDeleteSavedViews(); });
    onState(ID_DELETE_SAVED_VIEWS, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui, firstFailing({open(), {theProject.savedViewManager().views(svAll) > 0, IDS_REASON_NO_NAMED_VIEWS}}));
    });
    onCommand(ID_UPDATE_SAVED_VIEW, [this] { OnUpdateSavedView(); });
    onState(ID_UPDATE_SAVED_VIEW, [=, this](CCmdUI* ui) {
        // A filter without a name does not stand for a saved view, so there would be nothing to
        // update. The null test comes before the name is read, because all the conditions are
        // evaluated before firstFailing is called.
        const CGraphicView* v = activeGraphicView();
        enableOrRecord(ui,
                       firstFailing({open(),
                                     {v != nullptr, IDS_REASON_NO_MODEL_EDIT_WINDOW},
                                     {v && !v->filter().name().isEmpty(), IDS_REASON_NO_NAMED_VIEWS}}));
    });

    // Graphs.
    const auto resultView = [this] {
        const CGraphicView* v = activeGraphicView();
        return std::pair{v && v->windowType() == wtResults, IDS_REASON_NO_RESULT_VIEW};
    };
    onCommand(ID_MEMBER_GRAPH, [this] { OnMemberGraph(); });
    onState(ID_MEMBER_GRAPH, [=, this](CCmdUI* ui) {
        const UINT reason =
            firstFailing({open(),
                          {theModel.elements(eeMember, EScope::Selected).size() > 0, IDS_REASON_NOTHING_SELECTED},
                          view(),
                          resultView()});
        // There are two levels: the conditions with a reason are recorded, while a view whose
        // results are not valid just disables the item without one.
        if (reason)
            enableOrRecord(ui, reason);
        else
            ui->Enable(validResultCase(activeGraphicView()) != nullptr);
    });
    onCommand(ID_NODE_GRAPH, [this] { OnNodeGraph(); });
    onState(ID_NODE_GRAPH, [=, this](CCmdUI* ui) {
        const UINT reason = firstFailing(
            {open(), {theModel.nodes(EScope::Selected).size() > 0, IDS_REASON_NOTHING_SELECTED}, view(), resultView()});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        // The view can be used without a test here, since a reason of 0 means that view() has
        // passed. The graph needs a load case with a series of results, from time steps or from
        // moving loads.
        const CLoadCase* lc = activeGraphicView()->loadCase();
        ui->Enable(validResultCase(activeGraphicView()) && lc && (lc->isTimeStep() || lc->haveMovingLoads()));
    });
    onCommand(ID_INFLUENCE_DIAGRAM, [this] { OnInfluenceDiagram(); });
    onState(ID_INFLUENCE_DIAGRAM, [=, this](CCmdUI* ui) {
        const CGraphicView* v = activeGraphicView();
        const CLoadCase* lc = v ? v->loadCase() : nullptr;
        // Either exactly one node or exactly one member will do. When both hold,
        // OnInfluenceDiagram takes the node.
        const bool subject =
            theModel.nodes(EScope::Selected).size() == 1 || theModel.elements(eeMember, EScope::Selected).size() == 1;
        // The order of the tests matters: validResultCase proves that the load case exists before
        // lc is used at the end. At least two result cases are required, so a single load position
        // is not enough.
        const bool ready =
            v && v->windowType() == wtResults && validResultCase(v) && resultCases(lc) > 1 && lc->haveMovingLoads();
        enableOrRecord(ui, firstFailing({open(), {subject && ready, IDS_REASON_NO_MOVING_LOAD_VIEW}}));
    });

    // Units and decimal places.
    onCommand(ID_PROJECT_UNITS, [this] { OnProjectUnits(); });
    onState(ID_PROJECT_UNITS, [=, this](CCmdUI* ui) { enableOrRecord(ui, firstFailing({open()})); });
    onCommand(ID_DECIMAL_PLACES, [this] { OnDecimalPlaces(); });
    onState(ID_DECIMAL_PLACES, [=, this](CCmdUI* ui) { enableOrRecord(ui, firstFailing({open()})); });

    // Cut View from Selected: a space structure and a selection that makes a volume (a plane of
    // nodes, or enough objects: nodes count 1, members and cables 2, plates 3).
    onCommand(ID_CUT_VIEW_FROM_SELECTED, [this] { OnCutViewFromSelected(); });
    onState(ID_CUT_VIEW_FROM_SELECTED, [=, this](CCmdUI* ui) {
        const bool space = theStructure.type == esSpaceTruss || theStructure.type == esSpaceFrame;
        const UINT reason =
            firstFailing({open(),
                          {space, IDS_REASON_NOT_SPACE},
                          {activeGraphicView() && theModel.isSomethingSelected(), IDS_REASON_NOTHING_SELECTED}});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        SelectionCountData c;
        theModel.getCurrentSelectionCount(c);
        int plane = 0;
        double at = 0;
        // The weights follow the number of nodes an object brings, and 4 is the least sum
        // accepted. Two members give 2 * 2 = 4, and a plate with a node gives 3 + 1 = 4. Three
        // nodes give 3 and pass just when they define a plane. The plane found is not needed here.
        ui->Enable(theModel.SelectedDefineAPlane(plane, at)
                   || c.nodes + 2 * c.members + 3 * c.planars + 2 * c.cables >= 4);
    });

    // Animate Results View: a result view showing valid results, while no animation plays.
    onCommand(ID_ANIMATE_RESULTS, [this] { OnAnimateResults(); });
    onState(ID_ANIMATE_RESULTS, [=, this](CCmdUI* ui) {
        const CGraphicView* v = activeGraphicView();
        const UINT reason = firstFailing(
            {open(), view(), {v && v->windowType() == wtResults && validResultCase(v), IDS_REASON_NO_PICTURE_VIEW}});
        if (reason)
            enableOrRecord(ui, reason);
        else
            ui->Enable(!animationRunning());
    });

    // Picture view and highlight modes.
    const auto toggleFlag = [this](int flag) {
        // Returns a handler that flips one flag of the active view's filter and then tells the
        // windows, so that what follows the filter is refreshed.
        return [this, flag] {
            if (CGraphicView* v = activeGraphicView()) {
                v->filter().setFlag(flag, !v->filter().flag(flag));
                frame().windows().OnFilterChanged(fcFollow, 0);
            }
        };
    };
    onCommand(ID_PICTURE_VIEW_MODE, toggleFlag(CWindowFilter::pictureView));
    onCommand(ID_HIGHLIGHT_MODE, toggleFlag(CWindowFilter::highlightReport));
    // Both flags are converted to int so that the two pairs have the same type, which the braced
    // list needs.
    for (const auto& [id, flag] : {std::pair{ID_PICTURE_VIEW_MODE, int(CWindowFilter::pictureView)},
                                   std::pair{ID_HIGHLIGHT_MODE, int(CWindowFilter::highlightReport)}})
        onState(id, [this, flag](CCmdUI* ui) {
            const CGraphicView* v = activeGraphicView();
            ui->Enable(v != nullptr);
            ui->SetCheck(v && v->filter().flag(flag));
        });

    // The bars and managers the View menu shows, and the Escape key.
    onCommand(ID_CANCEL_MODE, [this] { OnCancelMode(); });
    onCommand(ID_VIEW_PROJECT_MANAGER,
              [this] { this->frame().projectBar()->setVisible(!this->frame().projectBar()->isVisible()); });
    onCommand(ID_VIEW_FIND_TOOL, [this] { OnViewFindTool(); });
    onCommand(ID_VIEW_GRID_MANAGER, [this] { OnViewGridManager(); });
    for (UINT id : {ID_VIEW_PROJECT_MANAGER, ID_CANCEL_MODE})
        onState(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
    onState(ID_VIEW_FIND_TOOL, [](CCmdUI* ui) { ui->Enable(TRUE); });
    onState(ID_VIEW_GRID_MANAGER, [this](CCmdUI* ui) {
        clearDisabledReasons();
        ui->Enable(isProjectOpen() && activeView() != nullptr);
    });
}

// ---------------------------------------------------------------------------------------------
// Display toggles

void CViewCommands::OnToggleDisplay(int kind)
{
    CGraphicView* v = activeGraphicView();
    if (!v)
        return;
    CWindowFilter& filter = v->filter();
    // With Shift the kind is handed to setQuick and its own state is not flipped. Without it the
    // kind is switched over, and the supports follow the nodes, so that hiding the nodes hides the
    // supports as well.
    if (shiftHeld()) {
        filter.setQuick(kind);
    } else {
        const bool shown = !filter.shows(kind);
        filter.setShow(kind, shown);
        if (kind == CWindowFilter::skNodes)
            filter.setShowSupports(shown);
    }
    frame().SendMessage(WM_FILTER_CHANGED, fcFollow, 0);
}

// ---------------------------------------------------------------------------------------------
// Named views

void CViewCommands::OnSaveView()
{
    CGraphicView* v = activeGraphicView();
    if (!isProjectOpen() || !v)
        return;
    // The camera has to be in the filter before the dialog opens, because the filter is what the
    // dialog is given to save. It stays there even if the dialog is cancelled.
    captureCamera(*v);
    if (SaveViewDialog(&frame(), v->filter()) != IDOK)
        return;
    // The model bar and the result bar each keep their own list of saved views, so both are filled
    // again after a change.
    frame().modelBar()->fillSavedViews();
    frame().resultBar()->fillSavedViews();
}

void CViewCommands::OnDeleteSavedViews()
{
    if (!isProjectOpen() || theProject.savedViewManager().views(svAll) == 0)
        return;
    if (DeleteViewsDialog(&frame()) != IDOK)
        return;
    frame().modelBar()->fillSavedViews();
    frame().resultBar()->fillSavedViews();
}

void CViewCommands::OnUpdateSavedView()
{
    CGraphicView* v = activeGraphicView();
    if (!v)
        return;
    captureCamera(*v);
    // A true result means the stored view was found and updated. On false the code goes on to add
    // the view.
    if (theProject.savedViewManager().updateView(v->filter())) {
        frame().modelBar()->fillSavedViews();
        frame().resultBar()->fillSavedViews();
        return;
    }
    // The saved copy is gone: the view is saved anew, under its name, with the project.
    if (theProject.savedViewManager().addView(svProject, v->filter())) {
        frame().modelBar()->fillSavedViews();
        frame().resultBar()->fillSavedViews();
    } else {
        AfxMessageBox(QStringLiteral("The view \"%1\" could not be saved.").arg(v->filter().name()),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

// ---------------------------------------------------------------------------------------------
// Graphs

void CViewCommands::OnMemberGraph()
{
    if (!isProjectOpen())
        return;
    const CGraphicView* v = activeGraphicView();
    const int selected = theModel.elements(eeMember, EScope::Selected).size();
    const QString refusal = QStringLiteral("No members with results are available to graph?");
    // Checks more than the menu state does, so the command can also be called directly. A missing
    // load case or result case ends in the same message as a missing selection.
    if (selected < 1 || !v || !v->loadCase() || !v->resultCase()) {
        AfxMessageBox(refusal);
        return;
    }
    // Several members are graphed together, so they must be able to form one combined member. A
    // single member needs no such test.
    if (selected > 1) {
        CCombineMembers chain(true, false);
        if (chain.CanCombine(false) != ecCanCombine) {
            AfxMessageBox(refusal);
            return;
        }
    }
    CLoadCase* lc = v->loadCase();
    const double time = v->resultCase()->time();
    int position = 1;
    // Finds the position, counted from 1, of the result case that has the time shown in the view.
    // With times 0, 0.5 and 1.0 and the view at 0.5, position becomes 2. If no time matches it
    // stays 1. The exact comparison serves because the time is read from a result case and not
    // computed.
    for (int k = 1; lc->resultCase(k); ++k)
        if (lc->resultCase(k)->time() == time) {
            position = k;
            break;
        }
    frame().windows().openMemberGraph(lc, position);
}

void CViewCommands::OnNodeGraph()
{
    const CGraphicView* v = activeGraphicView();
    if (!isProjectOpen() || !v || theModel.nodes(EScope::Selected).size() != 1)
        return; // several nodes: nothing to graph
    CLoadCase* lc = v->loadCase();
    // A graph over the result cases needs at least two points, so a load case with a single result
    // is passed over without a message.
    if (!validResultCase(v) || resultCases(lc) < 2)
        return;
    frame().windows().openNodeGraph(theModel.node(1, EScope::Selected), lc);
}

void CViewCommands::OnInfluenceDiagram()
{
    const CGraphicView* v = activeGraphicView();
    if (!isProjectOpen() || !v || v->windowType() != wtResults || !v->loadCase() || !v->loadCase()->haveMovingLoads())
        return;
    // A single selected node wins, and the member is looked up just when there is no node. At most
    // one of the two is therefore set, and the graph calls below receive a null member when the
    // subject is a node.
    CNode* node = theModel.nodes(EScope::Selected).size() == 1 ? theModel.node(1, EScope::Selected) : nullptr;
    auto* member = !node && theModel.elements(eeMember, EScope::Selected).size() == 1
        ? static_cast<CMember*>(theModel.element(eeMember, 1, EScope::Selected))
        : nullptr;
    if (!node && !member)
        return;
    // The moving loads are read through the service case, so a load case of another kind ends the
    // command here.
    auto* lc = dynamic_cast<CServiceCase*>(v->loadCase());
    if (!lc)
        return;
    const int moving = lc->movingLoads();
    if (moving == 0)
        return;
    std::vector<CMember*> path;
    long long positions = 0;
    for (int i = 1; i <= moving; ++i) {
        // Gathers the members the loads travel over, in the order of the loads. A load without a
        // member adds nothing to the path, but its stepping points are still counted: three loads
        // with 20 points each give 60 positions.
        if (auto* load = dynamic_cast<CMovingLoad*>(lc->load(lkMoving, i)))
            if (CMember* m = load->member())
                path.push_back(m);
        positions += theMovingLoadManager.steppingPoints();
    }
    // A node's diagram is read up to the path member that ends at it (else the path's first).
    CMember* upTo = nullptr;
    if (node) {
        // Takes the first path member that touches the node at either end; upTo is not replaced
        // once it is set.
        for (CMember* m : path)
            if (!upTo && (m->node(1) == node || m->node(2) == node))
                upTo = m;
        if (!upTo && !path.empty())
            upTo = path.front();
    }
    // The influence point: the member, else the node.
    frame().memberGraphFilter().setNode(node);
    // One moving load needs neither the limits nor a combined chain, so it gets the simple graph
    // at once.
    if (moving == 1) {
        frame().windows().openInfluenceGraph(member, upTo, lc);
        return;
    }
    // Both limits are exclusive. The second test counts one more than the loads, so a case with
    // kInfluenceMovingLoadLimit - 1 moving loads is already refused.
    if (positions >= kInfluencePositionLimit || moving + 1 >= kInfluenceMovingLoadLimit) {
        AfxMessageBox(QStringLiteral("Your moving load is on too many members. Unable to show the multi-member ."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The path members must form one combined member, since the graph runs along the whole chain.
    // If they do not, the command ends without a message.
    CCombineMembers chain(path, true);
    if (chain.CanCombine(false) != ecCanCombine)
        return;
    frame().windows().openMultiInfluenceGraph(chain.chain(), member, upTo, lc,
                                              theApp ? theApp->docTemplate(3) : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Units

void CViewCommands::OnCutViewFromSelected()
{
    // The number of the next proposed name, for the run (the cut-view tree keeps its own).
    static int number = 1;
    CGraphicView* v = activeGraphicView();
    if (!isProjectOpen() || !v || !theModel.isSomethingSelected())
        return;
    CAxisAlignedLayerDialog dialog(QStringLiteral("My Cut View %1").arg(number), &frame());
    if (dialog.DoModal() != IDOK)
        return;
    // The name is checked before a layer is made. On a duplicate the proposed number is not
    // advanced, so the next attempt offers the same name again.
    if (theLayerManager.findLayer(dialog.name)) {
        AfxMessageBox(QStringLiteral("Layer with this name already exists."));
        return;
    }
    auto layer = std::make_unique<CLayer>(dialog.name, CCutPlane(dialog.volume));
    // The plain pointer is taken beforehand because addCustomViewVolume is given the unique_ptr
    // itself and may empty it. The layer set needs the address afterwards.
    const CLayer* added = layer.get();
    ++number;
    if (!theLayerManager.addCustomViewVolume(layer))
        return;
    theController.setProjectChanged();
    // The new layer replaces whatever the view was limited to, so that the cut volume alone
    // decides what is shown. Layers must also not be ignored, or the set would have no effect on
    // the view.
    CLayerSet& set = v->filter().layerSet();
    set.removeAllLayers();
    set.addLayer(added);
    set.setIgnoreLayers(false);
    // Sent after the layer set is complete, so that receivers see the final filter. The second
    // message tells of the new cut view itself.
    frame().SendMessage(WM_FILTER_CHANGED, fcFollow, 0);
    frame().SendMessage(WM_LAYERS_CHANGED, lyCutView, 0);
}

void CViewCommands::OnProjectUnits()
{
    // Any result but 1 leaves the views and the unit lists alone. Otherwise the views are told
    // first, and both bars then show the style now in force.
    if (Units::customizeDialog() != 1)
        return;
    frame().windows().OnFilterChanged(fcUnits, 0);
    frame().modelBar()->fillUnits(Units::currentStyle());
    frame().resultBar()->fillUnits(Units::currentStyle());
}

void CViewCommands::OnViewFindTool()
{
    // isHidden tells whether the tool itself was hidden. isVisible would also be false while a
    // parent window is hidden, and the command would then show a tool that is already switched on.
    if (!frame().findTool()->isHidden()) {
        frame().findTool()->hide();
        return;
    }
    frame().findTool()->show();
    // The tool takes the filter of the active graphic view, else that of the active report. With
    // neither, it is given its own filter again, so that it is still refreshed after being shown.
    if (CGraphicView* view = activeGraphicView())
        frame().findTool()->OnWindowChange(view->filter(), true);
    else if (CReportView* report = activeReportView(true))
        frame().findTool()->OnWindowChange(report->report().windowFilter(), true);
    else
        frame().findTool()->OnWindowChange(frame().findTool()->filter(), true);
}

// Steps the number of decimal places through 0 to 7, backwards with Shift. From 7, (7 + 1) % 8
// gives 0. With Shift, adding 7 goes one step back: 3 becomes 10 % 8 = 2 and 0 becomes 7. Adding 7
// instead of subtracting 1 keeps the remainder from turning negative.
void CViewCommands::OnDecimalPlaces()
{
    // 0 to 7, round and round.
    const int places = (Units::decimalPlaces() + (shiftHeld() ? 7 : 1)) % 8;
    Units::setDecimalPlaces(places);
    frame().windows().OnFilterChanged(fcUnits, 0);
    if (frame().findTool())
        frame().findTool()->update();
}

void CViewCommands::OnAnimateResults()
{
    CGraphicView* v = activeGraphicView();
    // The running flag is tested here as well as in the menu state, so a second animation cannot
    // be started by calling the method directly. Past this line the view, its load case and its
    // result case all exist.
    if (!isProjectOpen() || animationRunning() || !v || v->windowType() != wtResults || !validResultCase(v))
        return;
    CLoadCase* lc = v->loadCase();
    // Looks the result case up by its time, unlike the calls elsewhere that pass a position. The
    // result may be null, which is why the frequency below tests it.
    CResultCase* rc = lc->resultCase(v->resultCase()->time());
    // The dialog proposes the frame count itself, and a time-step case records one frame per step
    // whatever the count; a mode shape may play at its own frequency.
    int frames = 10, rate = 20;
    // The kind of the load case is tested before the static_cast, because that cast checks nothing
    // itself. In any other case the dialog receives 0.0 as the frequency.
    const double frequency = rc && rc->type() == ercModeShape && KindOf(*lc) == dkModeShapeCase
        ? static_cast<const CModeShapeCase*>(lc)->frequency()
        : 0.0;
    if (AnimationDialog(&frame(), rc, frequency, &frames, &rate) == IDCANCEL)
        return;
    // The recording lives in a folder of the program's own, gone with the player.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("BrevantXXXXXX")));
    if (!folder.isValid()) {
        AfxMessageBox(
            QStringLiteral("Unable to make a temporary folder for the animation: %1").arg(folder.errorString()),
            MB_ICONEXCLAMATION);
        return;
    }
    // The file lies in the temporary folder, which is removed when this method returns. The
    // animation must therefore be played before then.
    const QString path = folder.filePath(QStringLiteral("AVI%1.avi").arg(QCoreApplication::applicationPid()));
    if (!v->makeAnimation(frames, rate, path))
        return;
    // The flag covers the whole call of PlayMovie. While it is set, the menu item is disabled and
    // this method refuses to run again.
    setAnimationRunning(true);
    // The upper left corner of the view in screen coordinates. PlayMovie is given y before x.
    const QPoint at = v->mapToGlobal(QPoint(0, 0));
    PlayMovie(&frame(), path, at.y(), at.x());
    setAnimationRunning(false);
}

void CViewCommands::OnCancelMode()
{
    if (!isProjectOpen())
        return;
    // A drag begun in the project bar is cancelled first, whether or not a graphic view is active.
    frame().projectBar()->cancelCreateDrag();
    // The active graphic view ends its mouse tool; the project bar's own tools and whatever else
    // has the focus end with the Escape key that the window with the focus receives.
    if (CGraphicView* view = activeGraphicView())
        view->cancelMouseTool();
    if (QWidget* focus = QApplication::focusWidget()) {
        // The event can live on the stack because sendEvent delivers it before returning and does
        // not take ownership. It goes straight to the widget with the focus, not through the
        // command system.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &press);
    }
}

void CViewCommands::OnViewGridManager()
{
    if (!activeView())
        return;
    // A full copy made before the dialog opens. Comparing it with the grids afterwards shows
    // whether anything changed, so closing the dialog without changes makes no undo step.
    const CGridManager before = theGridManager;
    GridManagerDialog(&frame(), 0);
    // The grids are project data: a change is one undo step and marks the project changed, and
    // every view redraws its grids.
    if (theGridManager != before) {
        theController.gridModify();
        frame().SendMessage(WM_MODEL_CHANGED, ccGrids, 0);
    }
    // Sent whether or not the grids differ, after the change has been recorded.
    frame().SendMessage(WM_FILTER_CHANGED, 0, 0);
}
