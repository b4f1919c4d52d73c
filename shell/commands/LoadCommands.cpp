// The Load menu: new loads of every kind on the selection, the load case commands and Scale Loads.
#include "shell/commands/LoadCommands.h"

#include "shell/MainFrame.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/framework/DialogController.h"
#include "graphics/GraphicView.h"
#include "shell/SelectionEdits.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/MessageBox.h"

// The remembered pointer goes through the project's check on each call, so callers use this
// function instead of reading gCurrentLoadCase and must be ready for null.
CServiceCase* CurrentLoadCase()
{
    return theProject.isValidServiceCase(gCurrentLoadCase);
}

namespace {

bool isReadOnly()
{
    return theProject.mode() == pmReadOnly;
}

// One selected load of any of the six kinds is enough; the chain stops at the first kind that has
// one.
bool hasScalableSelectedLoads(const CServiceCase& lc)
{
    return lc.nodalLoads(true) > 0 || lc.elementLoads(eeMember, true) > 0 || lc.elementLoads(eePlanar, true) > 0
        || lc.areaLoads(true) > 0 || lc.rigidDiaphragmLoads(true) > 0 || lc.areaSideLoads(true) > 0;
}

} // namespace

// Each rule below hands its conditions to firstFailing in order of importance: when several fail,
// the earliest one decides which reason is recorded. A reason of 0 means that nothing failed.
CLoadCommands::CLoadCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_LOAD_CASE_MANAGER, [this] { LoadCaseManagerDialog(&frame()); });
    onCommand(ID_NEW_NODAL_LOADS, [this] { OnNewNodalLoads(); });
    onCommand(ID_NEW_MEMBER_LOADS, [this] { OnNewMemberLoads(); });
    onCommand(ID_NEW_PLATE_LOADS, [this] { OnNewPlateLoads(); });
    onCommand(ID_NEW_AREA_LOADS, [this] { OnNewAreaLoads(); });
    onCommand(ID_NEW_AREA_SIDE_LOADS, [this] { OnNewAreaSideLoads(); });
    onCommand(ID_NEW_RIGID_DIAPHRAGM_LOADS, [this] { OnNewRigidDiaphragmLoads(); });
    onCommand(ID_EDIT_LOAD_CASE, [this] { OnEditLoadCase(); });
    onCommand(ID_SCALE_LOADS, [this] { OnScaleLoads(); });

    // The conditions are lambdas because they must be worked out at each menu update; plain values
    // would freeze the state the program had when this object was built.
    const auto writable = [this] { return std::pair{!isReadOnly(), IDS_REASON_READ_ONLY}; };
    const auto open = [this] { return std::pair{isProjectOpen(), IDS_REASON_NO_PROJECT}; };
    const auto casesForLoads = [] {
        return std::pair{theProject.loadCasesThatAllowLoads() > 0, IDS_REASON_NO_SERVICE_CASES};
    };
    // movingCaseReason answers with a reason id, so the comparison with 0 turns it back into a
    // condition for the list.
    const auto notMoving = [this] { return std::pair{movingCaseReason() == 0, IDS_REASON_MOVING_LOAD_CASE}; };

    // This rule has to run before those of the other items: further down the menu, the clearing
    // would wipe reasons that had just been recorded.
    onState(ID_LOAD_CASE_MANAGER, [=, this](CCmdUI* ui) {
        // The first item of the Load menu: the reasons of the last menu are forgotten.
        clearDisabledReasons();
        enableOrRecord(ui, firstFailing({writable(), open()}));
    });
    onState(ID_NEW_NODAL_LOADS, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     open(),
                                     casesForLoads(),
                                     notMoving(),
                                     {theModel.nodes(EScope::All).size() > 0, IDS_REASON_NO_NODES}}));
    });
    onState(ID_NEW_MEMBER_LOADS, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     open(),
                                     casesForLoads(),
                                     notMoving(),
                                     {theModel.elements(eeMember, EScope::All).size() > 0, IDS_REASON_NO_ELEMENTS}}));
    });
    onState(ID_NEW_PLATE_LOADS, [=, this](CCmdUI* ui) {
        // One of the two abilities is enough. The test stands ahead of the project and load case
        // conditions, so a wrong structure type is the reason given even when no load case exists
        // yet.
        const bool plates = theStructure.canPlanarsBend() || theStructure.canPlanarsStretch();
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     {plates, IDS_REASON_NOT_SPACE_FRAME},
                                     open(),
                                     casesForLoads(),
                                     notMoving(),
                                     {theModel.elements(eePlanar, EScope::All).size() > 0, IDS_REASON_NO_PLATES}}));
    });
    // Shared by the area and the area side loads; needsSide adds the demand for a selected side.
    // It works in stages because some failures record a reason and others do not.
    const auto areaRule = [=, this](CCmdUI* ui, bool needsSide) {
        const UINT reason = firstFailing(
            {open(), writable(), {theModel.areas(EScope::All).size() > 0, IDS_REASON_NO_AREAS}, casesForLoads()});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        // A missing model view or side selection disables the item directly, so no reason is
        // recorded for it.
        if (!activeModelView() || (needsSide && theModel.areaSides(EScope::Selected).size() == 0)) {
            ui->Enable(FALSE);
            return;
        }
        // Only the moving-load rule is left, and its 0 counts as no objection.
        enableOrRecord(ui, movingCaseReason());
    };
    onState(ID_NEW_AREA_LOADS, [=, this](CCmdUI* ui) { areaRule(ui, false); });
    onState(ID_NEW_AREA_SIDE_LOADS, [=, this](CCmdUI* ui) { areaRule(ui, true); });
    onState(ID_NEW_RIGID_DIAPHRAGM_LOADS, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     open(),
                                     casesForLoads(),
                                     notMoving(),
                                     {theModel.rigidDiaphragms(EScope::All).size() > 0, IDS_REASON_NO_DIAPHRAGMS}}));
    });
    // The project is tested ahead of the list, and the view by the if around it, because all
    // entries of a list are evaluated before firstFailing sees them: an entry cannot protect a
    // later one from a null view.
    onState(ID_EDIT_LOAD_CASE, [=, this](CCmdUI* ui) {
        if (!isProjectOpen()) {
            enableOrRecord(ui, IDS_REASON_NO_PROJECT);
            return;
        }
        // Without a graphic view the item keeps its state.
        if (CGraphicView* view = activeGraphicView())
            enableOrRecord(ui,
                           firstFailing({{view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW},
                                         {view->loadCase() != nullptr, IDS_REASON_NO_SERVICE_CASES}}));
    });
    onState(ID_SCALE_LOADS, [=, this](CCmdUI* ui) {
        CGraphicView* view = activeGraphicView();
        if (view)
            refreshCurrentLoadCase();
        // The view's load case is read only after this list has passed, since the list is what
        // establishes that view is not null.
        UINT reason = firstFailing({writable(), open(), {view != nullptr, IDS_REASON_NO_MODEL_VIEW}});
        if (!reason) {
            const CServiceCase* lc = view->serviceCase();
            // A view that shows no service case gets the same reason as one without selected
            // loads.
            reason = lc && hasScalableSelectedLoads(*lc) ? 0 : IDS_REASON_NO_LOADS_SELECTED;
        }
        enableOrRecord(ui, reason);
    });
}

// Callers run this before CurrentLoadCase. As the old value stays when no model view is active,
// the pointer may date from an earlier view and still needs the check made there.
void CLoadCommands::refreshCurrentLoadCase()
{
    if (CGraphicView* view = activeModelView())
        gCurrentLoadCase = view->serviceCase();
}

// Returns 0 also when there is no model view or no service case. That is not a permission to
// create loads: newLoads finds the missing case and tells the user.
UINT CLoadCommands::movingCaseReason() const
{
    const CGraphicView* view = activeModelView();
    const CServiceCase* lc = view ? view->serviceCase() : nullptr;
    return lc && lc->haveMovingLoads() ? IDS_REASON_MOVING_LOAD_CASE : 0;
}

// The common path of the six new-load commands: update the current case, check it, run the entry
// function, redraw. The entry function reports nothing back, so the view is redrawn after a
// cancelled dialog too.
void CLoadCommands::newLoads(const std::function<void(CServiceCase*)>& open)
{
    // Without this step the loads would go into the case of whichever view was active at the last
    // refresh.
    refreshCurrentLoadCase();
    CServiceCase* lc = CurrentLoadCase();
    if (!lc) {
        AfxMessageBox(QStringLiteral("Please switch to a Model View before creating loads."),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    open(lc);
    frame().windows().redrawActiveGraphicView();
}

void CLoadCommands::OnNewNodalLoads()
{
    newLoads([this](CServiceCase* lc) { NewNodalLoadDialog(&frame(), lc); });
}

void CLoadCommands::OnNewMemberLoads()
{
    if (theStructure.truss) {
        // No is the default button, and any answer but Yes leaves the model a truss and opens no
        // load dialog.
        if (AfxMessageBox(
                QStringLiteral("Member loads are not permitted on 'pure' truss models.Would you like to first "
                               "convert this model to a frame?"),
                MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            != IDYES)
            return;
        // A plane truss becomes a plane frame and a space truss a space frame; another type passes
        // through unchanged. Inside this block the local name hides the frame() method, so the
        // main window cannot be reached here by that call.
        const ETStructure frame = theStructure.type == esPlaneTruss ? esPlaneFrame
            : theStructure.type == esSpaceTruss                     ? esSpaceFrame
                                                                    : theStructure.type;
        if (theController.modify(frame))
            AfxMessageBox(
                QStringLiteral("The model is now a frame. You may wish to release the moments at ends of truss "
                               "members in this frame."),
                MB_OK | MB_ICONINFORMATION);
    }
    newLoads([this](CServiceCase* lc) { NewMemberLoadDialog(&frame(), lc); });
}

void CLoadCommands::OnNewPlateLoads()
{
    newLoads([this](CServiceCase* lc) { PlanarLoadDialog(&frame(), edNew, lc); });
}

void CLoadCommands::OnNewAreaLoads()
{
    newLoads([this](CServiceCase* lc) { AreaLoadDialog(&frame(), edNew, lc); });
}

void CLoadCommands::OnNewAreaSideLoads()
{
    newLoads([this](CServiceCase* lc) { NewSideLoadDialog(&frame(), lc); });
}

void CLoadCommands::OnNewRigidDiaphragmLoads()
{
    newLoads([this](CServiceCase* lc) { RigidDiaphragmLoadDialog(&frame(), edNew, lc); });
}

void CLoadCommands::OnEditLoadCase()
{
    CGraphicView* view = activeModelView();
    // The view is dereferenced below, so the handler makes its own check and does not rely on the
    // menu rule having run.
    if (!view || !view->loadCase())
        return;
    EditLoadCaseDialog(&frame(), view->loadCase());
    frame().windows().redrawActiveGraphicView();
}

void CLoadCommands::OnScaleLoads()
{
    if (!isProjectOpen())
        return;
    // The inner block closes the change group before the view is redrawn. The returns inside it
    // close the group as well, but skip the redraw.
    CDialogController& controller = DialogController();
    {
        // The step is open from the start: also a cancelled dialog closes an (empty) step.
        TChangeGroup<CDialogController> step(controller, QStringLiteral("Adjust Selected Loads"));
        if (CGraphicView* view = activeGraphicView())
            gCurrentLoadCase = view->serviceCase();
        CServiceCase* lc = CurrentLoadCase();
        if (!lc)
            return;
        // The dialog writes both values through the pointers; they reach ScaleSelectedLoads only
        // after OK.
        double factor = 1.0;
        double increment = 0.0;
        if (LoadScaleDialog(&frame(), *lc, &factor, &increment) != IDOK)
            return;
        ScaleSelectedLoads(controller, *lc, factor, increment);
    }
    frame().windows().redrawActiveGraphicView();
}
