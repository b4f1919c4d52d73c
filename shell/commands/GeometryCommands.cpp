// The Model menu, second half: the commands that change the geometry of objects
// that exist: rename, move, rotate, combine, extend, consolidate, reverse local axes, split members,
// plates and cables (and uncombine), generate copies, adjust spring stiffness and invert the
// selection. Each change is one undo step.
#include "shell/commands/GeometryCommands.h"

#include "shell/MainFrame.h"
#include "shell/ModelCommandIds.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/CombineMembers.h"
#include "BVUser/Controller.h"
#include "BVUser/ElementSplitting.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/Plane3D.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Foundation.h"
#include "QMTData/Load.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/framework/DialogController.h"
#include "graphics/GraphicView.h"
#include "shell/ChangeSpringDialog.h"
#include "shell/ExtendMemberDialog.h"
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

// Written by every GetSplitMembersMode; read by Split Member and the model context menu.
int gSplitMembersMode = smmPlain;

// Collects the pointers before the caller changes anything, so later changes to the model or the
// selection do not disturb the caller's loop. Model indexes run from 1 to the count. The cast is
// unchecked: T must be the class that belongs to the kind.
template <class T>
std::vector<T*> selectedElements(ETElement kind)
{
    std::vector<T*> elements;
    const int n = theModel.elements(kind, EScope::Selected).size();
    for (int i = 1; i <= n; ++i)
        elements.push_back(static_cast<T*>(theModel.element(kind, i, EScope::Selected)));
    return elements;
}

// One rigid link or drag strut among the selected members is enough; an empty selection gives
// false.
bool selectedRigidLinkOrStrut()
{
    for (const CMember* m : selectedElements<CMember>(eeMember))
        if (m->isARigidLink() || m->isADragStrut())
            return true;
    return false;
}

} // namespace

// Classifies the selected members and stores the answer for splitMembersMode. The test for exposed
// sub-nodes comes first, so a member that has them counts as combined even if it is also a rigid
// link or strut. Any other rigid link or strut decides the result at once, whatever else is
// selected.
int CGeometryCommands::GetSplitMembersMode()
{
    bool combined = false;
    bool plain = false;
    gSplitMembersMode = smmPlain;
    for (const CMember* m : selectedElements<CMember>(eeMember)) {
        if (m->hasExposedSubNodes())
            combined = true;
        else if (m->isARigidLink() || m->isADragStrut())
            return gSplitMembersMode = smmRigid;
        else
            plain = true;
    }
    // An empty selection counts as plain. Two combined members give smmCombined; one combined and
    // one plain give smmMixed.
    gSplitMembersMode = !combined ? smmPlain : plain ? smmMixed : smmCombined;
    return gSplitMembersMode;
}

// Returns the stored mode without looking at the selection again, so it is as recent as the last
// call of GetSplitMembersMode.
int CGeometryCommands::splitMembersMode()
{
    return gSplitMembersMode;
}

CGeometryCommands::CGeometryCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_COMBINE_MEMBERS, [this] { OnCombineMembers(); });
    onCommand(ID_EXTEND_MEMBERS, [this] { OnExtendMembers(); });
    onCommand(ID_CONSOLIDATE_NODES, [this] { OnConsolidateNodes(); });
    onCommand(ID_REVERSE_LOCAL_AXES, [this] { OnReverseLocalAxes(); });
    onCommand(ID_SPLIT_MEMBER, [this] { OnSplitMember(); });
    onCommand(ID_RENAME_OBJECTS, [this] { OnRenameObjects(); });
    onCommand(ID_MOVE, [this] { OnMove(); });
    onCommand(ID_ROTATE, [this] { OnRotate(); });
    onCommand(ID_SPLIT_PLATE, [this] { OnSplitPlate(); });
    onCommand(ID_SPLIT_CABLE, [this] { OnSplitCable(); });
    onCommand(ID_GENERATE_COPIES, [this] { OnGenerateCopies(); });
    onCommand(ID_MIRROR_COPY, [this] { OnMirrorCopy(); });
    onCommand(ID_ADJUST_SPRING_STIFFNESS, [this] { OnAdjustSpringStiffness(); });
    onCommand(ID_INVERT_SELECTION, [this] { OnInvertSelection(); });

    // Each helper returns a condition with the reason for its failure, and is called anew at every
    // menu update. The state handlers capture with [=, this] to hold copies of these helpers,
    // which are locals of the constructor; a capture by reference would dangle after it returns.
    const auto writable = [] { return std::pair{!isReadOnly(), IDS_REASON_READ_ONLY}; };
    const auto open = [this] { return std::pair{isProjectOpen(), IDS_REASON_NO_PROJECT}; };
    // Fails only when a graphic view of another type is active. With no active graphic view, for
    // instance while a report is in front, the requirement holds.
    const auto modelWindow = [this] {
        const CGraphicView* view = activeGraphicView();
        return std::pair{!view || view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW};
    };
    const auto twoNodes = [] { return std::pair{theModel.nodes(EScope::All).size() >= 2, IDS_REASON_TWO_NODES}; };

    // The braces are evaluated in full before firstFailing looks at them, so the node count is
    // taken even when an earlier requirement has failed. Only the choice of the reason follows the
    // order.
    onState(ID_RENAME_OBJECTS, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui,
            firstFailing(
                {writable(), open(), modelWindow(), {theModel.nodes(EScope::All).size() > 0, IDS_REASON_NO_NODES}}));
    });
    // Nodes or areas will do: a model with areas alone can be moved or rotated. The open project
    // is part of the same condition, so its && keeps the counts from being asked for without a
    // project.
    for (UINT id : {ID_MOVE, ID_ROTATE})
        onState(id, [=, this](CCmdUI* ui) {
            enableOrRecord(ui,
                           firstFailing({writable(),
                                         modelWindow(),
                                         {isProjectOpen()
                                              && (theModel.nodes(EScope::All).size() > 0
                                                  || theModel.areas(EScope::All).size() > 0),
                                          IDS_REASON_NO_NODES}}));
        });
    onState(ID_SPLIT_PLATE, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({writable(),
                                     modelWindow(),
                                     {isProjectOpen() && theModel.elements(eePlanar, EScope::Selected).size() > 0,
                                      IDS_REASON_NOTHING_SELECTED}}));
    });
    // Needs exactly one cable; two selected cables disable the item just as none does.
    onState(ID_SPLIT_CABLE, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui,
            firstFailing({open(),
                          writable(),
                          modelWindow(),
                          {theModel.elements(eeCable, EScope::Selected).size() == 1, IDS_REASON_NO_CABLE_SELECTED}}));
    });
    // The structure type is tested first, so a structure that is not a frame gives that reason
    // even when the project is read-only as well.
    onState(ID_COMBINE_MEMBERS, [=, this](CCmdUI* ui) {
        enableOrRecord(
            ui,
            firstFailing({{theStructure.frame, IDS_REASON_NOT_FRAME}, open(), writable(), modelWindow(), twoNodes()}));
    });
    // A single rigid link or strut disables the command for the whole selection, even when
    // ordinary members are selected with it.
    onState(ID_EXTEND_MEMBERS, [=, this](CCmdUI* ui) {
        enableOrRecord(ui,
                       firstFailing({open(),
                                     writable(),
                                     modelWindow(),
                                     {theModel.elements(eeMember, EScope::Selected).size() > 0, IDS_REASON_NO_MEMBERS},
                                     {!selectedRigidLinkOrStrut(), IDS_REASON_RIGID_LINKS}}));
    });
    onState(ID_CONSOLIDATE_NODES, [=, this](CCmdUI* ui) {
        enableOrRecord(ui, firstFailing({open(), writable(), modelWindow(), twoNodes()}));
    });
    // An empty selection disables this item without recording a reason; only the three general
    // requirements record one.
    onState(ID_REVERSE_LOCAL_AXES, [=, this](CCmdUI* ui) {
        const UINT reason = firstFailing({writable(), open(), modelWindow()});
        if (reason)
            enableOrRecord(ui, reason);
        else
            ui->Enable(theModel.elements(eePlanar, EScope::Selected).size() > 0
                       || theModel.elements(eeMember, EScope::Selected).size() > 0);
    });
    // Counts all members, not the selected ones. In a model of five members with none selected the
    // mode is plain, so the item stays enabled and leads to the split dialog.
    onState(ID_SPLIT_MEMBER, [=, this](CCmdUI* ui) {
        UINT reason = firstFailing({open(),
                                    writable(),
                                    {theModel.elements(eeMember, EScope::All).size() > 0, IDS_REASON_NO_MEMBERS},
                                    modelWindow()});
        // The selection is classified only when the general requirements hold, and OnSplitMember
        // later acts on the mode stored here. In the other case the older mode is read but has no
        // effect, since each test below also asks for no reason.
        const int mode = reason ? splitMembersMode() : GetSplitMembersMode();
        if (!reason && mode == smmRigid)
            reason = IDS_REASON_RIGID_LINKS;
        else if (!reason && mode == smmMixed)
            reason = IDS_REASON_MIXED_SELECTION;
        enableOrRecord(ui, reason);
        // The text is set at every update because the item serves two commands; otherwise the
        // wording for a combined member would stay after the selection changed.
        ui->SetText(!reason && mode == smmCombined ? QStringLiteral("&Split Combined Member")
                                                   : QStringLiteral("&Split Member...\tCtrl+Shift+S"));
    });
    onState(ID_GENERATE_COPIES, [=, this](CCmdUI* ui) {
        const CGraphicView* view = activeGraphicView();
        enableOrRecord(ui,
                       firstFailing({{!isReadOnly() && view, IDS_REASON_NOTHING_ON_CLIPBOARD},
                                     {view && view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW}}));
    });
    // Unlike the modelWindow helper, this requires an active graphic view, because OnMirrorCopy
    // does nothing without one.
    onState(ID_MIRROR_COPY, [=, this](CCmdUI* ui) {
        const CGraphicView* view = activeGraphicView();
        const UINT reason = firstFailing({{!isReadOnly(), IDS_REASON_READ_ONLY},
                                          {view && view->windowType() == wtModel, IDS_REASON_NO_MODEL_EDIT_WINDOW}});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        // Any selected node, area or element of these four kinds is enough. Without one the item
        // is disabled and no reason is recorded.
        bool selected = theModel.nodes(EScope::Selected).size() > 0 || theModel.areas(EScope::Selected).size() > 0;
        for (int kind : {eeSpring, eeMember, eePlanar, eeCable})
            selected = selected || theModel.elements(kind, EScope::Selected).size() > 0;
        ui->Enable(selected);
    });
    onState(ID_ADJUST_SPRING_STIFFNESS, [this](CCmdUI* ui) {
        ui->Enable(isProjectOpen() && theModel.elements(eeSpring, EScope::Selected).size() > 0);
    });
    onState(ID_ADJUST_SPRING_STIFFNESS, [this](CCmdUI* ui) {
        ui->Enable(isProjectOpen() && theModel.elements(eeSpring, EScope::Selected).size() > 0);
    });
    onState(ID_INVERT_SELECTION, [this](CCmdUI* ui) {
        if (!isProjectOpen()) {
            enableOrRecord(ui, IDS_REASON_NO_PROJECT);
            return;
        }
        // The count takes in the current load case. With nothing selected the item is disabled, as
        // OnInvertSelection turns over only kinds that already have a selected object.
        SelectionCountData counts;
        theModel.getCurrentSelectionCount(counts, CurrentLoadCase(), true);
        ui->Enable(activeGraphicView() && counts.total > 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Combine, extend, consolidate, reverse

void CGeometryCommands::OnCombineMembers()
{
    // Two different failures end here. Too few members or a chain that CanCombine rejects falls
    // through to the general message at the end; a combination that was started and failed shows
    // its own reason, if it gives one, and returns before that message.
    if (theModel.elements(eeMember, EScope::Selected).size() >= 2) {
        CCombineMembers combiner(false, false);
        if (combiner.CanCombine(false) == ecCanCombine) {
            QString reason;
            if (!combiner.CombineMembers(&reason) && !reason.isEmpty())
                AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
            frame().windows().redrawActiveGraphicView();
            return;
        }
    }
    AfxMessageBox(QStringLiteral("Please select at least two members that form a straight, connected chain, before "
                                 "trying to 'Combine Members'."),
                  MB_OK | MB_ICONEXCLAMATION);
}

void CGeometryCommands::OnExtendMembers()
{
    CExtendMemberDialog dialog(&frame());
    if (dialog.DoModal() == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnConsolidateNodes()
{
    // Read once, so the merge and the report text use the same tolerance.
    const double tolerance = theProject.designCriteria().nodeTolerance();
    int merged = 0;
    {
        // The inner block ends the engine pause and the wait cursor as soon as the nodes are
        // merged, before the report is built and shown.
        const CEnginePause pause({.stopRunningEngine = true, .restartEngine = true});
        const CWaitCursor wait;
        merged = theController.removeCloseNodes(tolerance);
    }
    // The verb follows the number: 1 gives "1 node was consolidated", while 0 and 3 give "0 nodes
    // were" and "3 nodes were". The report opens even when nothing was merged.
    QStringList lines;
    lines << QStringLiteral("%1 node%2 consolidated (to within %3).")
                 .arg(merged)
                 .arg(merged == 1 ? QStringLiteral(" was") : QStringLiteral("s were"))
                 .arg(Units::show(unSmallLength, tolerance, true));
    lines << QStringLiteral("To change the nodal tolerance use the Design Criteria settings in Project Manager.");

    CReport report(QStringLiteral("Node Merge Report"), 0);
    report.addObject(std::make_unique<CReportSummary>(smCheckMessages, QStringLiteral("Node Merge Diagnostics"), lines,
                                                      false, false));
    frame().windows().openReportWindow(report);
    frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnReverseLocalAxes()
{
    // Both lists are gathered before the first change, and members and plates then share one undo
    // step.
    const std::vector<CMember*> members = selectedElements<CMember>(eeMember);
    const std::vector<CPlanar*> plates = selectedElements<CPlanar>(eePlanar);
    {
        CChangeGroup step(QStringLiteral("reverse nodal connectivity"));
        for (CMember* m : members) {
            // The copy flags are static in CData, not kept per object, so each object starts from
            // a reset and marks just the fields it changes. For a member these are its two end
            // nodes.
            CData::resetCopyFlags();
            CData::setCopyFlag(CMember::flagNode1);
            CData::setCopyFlag(CMember::flagNode1 + 1);
            // The reversal is made on a clone, and modify gets the original together with the
            // changed copy. The original is not edited directly, and the clone is freed at the end
            // of each pass.
            std::unique_ptr<CMember> reversed(static_cast<CMember*>(m->clone()));
            reversed->reverseNodes();
            theController.modify(m, reversed.get());
        }
        for (CPlanar* p : plates) {
            CNode* a = p->node(1);
            CNode* b = p->node(2);
            CNode* c = p->node(3);
            // A null fourth node marks a triangle; the number of flags and the node assignments
            // below depend on it.
            CNode* d = p->node(4);
            CData::resetCopyFlags();
            for (int flag = 0; flag < (d ? 4 : 3); ++flag)
                CData::setCopyFlag(CPlanar::flagNode1 + flag);
            std::unique_ptr<CPlanar> reversed(static_cast<CPlanar*>(p->clone()));
            // A quadrilateral runs B, A, D, C; a triangle B, A, C.
            reversed->node(1, b);
            reversed->node(2, a);
            // B, A, D, C keeps the sides of A, B, C, D (BA, AD, DC, CB) but runs round them the
            // other way. A triangle keeps C as its third node, which also turns its direction.
            reversed->node(3, d ? d : c);
            if (d)
                reversed->node(4, c);
            theController.modify(p, reversed.get());
        }
        // Leaves no flag set for whatever change comes next.
        CData::resetCopyFlags();
    }
    frame().windows().redrawActiveGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Split Member (uncombine), Generate Copies

void CGeometryCommands::OnSplitMember()
{
    // Uses the mode stored when the menu state was last worked out, so the action matches the text
    // the item showed. Rigid and mixed selections do nothing here.
    const int mode = splitMembersMode();
    if (mode == smmPlain) {
        if (SplitMemberDialog(&frame()) == IDOK)
            frame().windows().redrawActiveGraphicView();
        return;
    }
    if (mode != smmCombined)
        return;
    const std::vector<CMember*> members = selectedElements<CMember>(eeMember);
    // Several members are one step; a failure takes back every member split before it.
    TChangeGroup<CController> step(theController, QStringLiteral("Uncombine Members"), cgAllOrNothing,
                                   members.size() > 1);
    // Runs from the last selected member to the first, over pointers gathered before any split.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        CMember* m = *it;
        if (!m->hasExposedSubNodes())
            continue;
        // Answering No, which is the default button, skips this tapered member only; the others
        // are still split. Members without a taper are not asked about.
        if (m->taperType() != 0
            && AfxMessageBox(QStringLiteral("Uncombining will destroy member tapering.  OK to continue?"),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                != IDYES)
            continue;
        QString reason;
        // The redraw comes even without a reason to show. Leaving before step.done() is what makes
        // an open group take back the earlier splits.
        if (!SplitCombinedMember(m, &reason)) {
            if (!reason.isEmpty())
                AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
            frame().windows().redrawActiveGraphicView();
            return; // the group (when open) is taken back whole
        }
    }
    // Reached only when each member was either split or skipped; this call keeps the splits.
    step.done();
    frame().windows().redrawActiveGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Rename, move, rotate, split plates and cables: the dialogs do the work as one undo step.

void CGeometryCommands::OnRenameObjects()
{
    if (RenameDialog(&frame()) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnMove()
{
    if (MoveDialog(&frame()) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnRotate()
{
    if (RotateDialog(&frame()) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnSplitPlate()
{
    if (SplitPlateDialog(&frame()) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnSplitCable()
{
    if (SplitCableDialog(&frame()) == IDOK)
        frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnGenerateCopies()
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return;
    // Declared outside the block because the dialog needs it too, while the wait cursor ends with
    // the block, before a message or the dialog appears.
    CServiceCase* lc = nullptr;
    {
        const CWaitCursor wait;
        lc = view->serviceCase();
        theController.copyToClipboard(lc);
    }
    // Tested after the copy, so this covers a selection from which nothing could be copied.
    if (!theController.clipboardHasData()) {
        AfxMessageBox(QStringLiteral("Nothing is available to copy.  Please select a portion of the model or loads."),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog gets the same service case the copy was made with. Its result is not looked at,
    // and the view is redrawn even after a cancel.
    GenerateByCopyDialog(&frame(), lc);
    frame().windows().redrawActiveGraphicView();
}

void CGeometryCommands::OnMirrorCopy()
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return;
    // The mirror copy is made of the board: the selection goes there first, so that what is
    // mirrored is what the user selected (not what an earlier copy left on the board).
    theController.copyToClipboard();
    // The dialog is handed this plane, and the plane is used only after OK. By then the selection
    // is already on the board, so a cancel leaves the board changed but the model as it was.
    CPlane3D plane;
    if (MirrorCopyDialog(&frame(), plane) == IDOK)
        DialogController().generateMirrorCopy(plane);
    frame().windows().redrawActiveGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Springs and the selection

void CGeometryCommands::OnAdjustSpringStiffness()
{
    const std::vector<CSpring*> springs = selectedElements<CSpring>(eeSpring);
    bool axial = false;
    bool rotational = false;
    // Finds out which directions occur among the springs of finite stiffness, and the dialog is
    // told both answers. Infinite springs are passed over, so a selection of only those, or an
    // empty one, ends in the message below.
    for (const CSpring* s : springs) {
        if (s->isInfinite())
            continue;
        axial = axial || s->direction() == CSpring::displacement;
        rotational = rotational || s->direction() == CSpring::rotational;
    }
    if (!axial && !rotational) {
        AfxMessageBox(QStringLiteral("Make sure that at least 1 spring selected does not have an infinite stiffness "
                                     "for this operation."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CChangeSpringDialog dialog(axial, rotational, &frame());
    if (dialog.DoModal() != IDOK)
        return;
    const double factor = dialog.multiplier();
    // Three zeros mean there is nothing to apply. A zero multiplier with an increment does go on:
    // factor 0 and increment 40 set the stiffness to 40.
    if (zero(factor) && zero(dialog.axialIncrement()) && zero(dialog.rotationalIncrement()))
        return;

    // A spring whose stiffness would not stay positive is left alone and named afterwards; an
    // infinitely stiff spring stays so.
    QStringList refused;
    {
        CChangeGroup step(QStringLiteral("Change spring stiffness"));
        for (CSpring* s : springs) {
            if (s->isInfinite())
                continue;
            // The multiplier applies to both directions, the increment by direction. A stiffness
            // of 100 with factor 1.5 and increment 10 becomes 160; with factor 0.5 and increment
            // -60 it would be -10 and is refused.
            const double increment = s->isRotational() ? dialog.rotationalIncrement() : dialog.axialIncrement();
            const double stiffness = s->stiffness() * factor + increment;
            // Written as a negation so that a result that is not a number is refused too, as well
            // as zero and negative values.
            if (!(stiffness > 0)) {
                refused << s->name();
                continue;
            }
            std::unique_ptr<CSpring> changed(static_cast<CSpring*>(s->clone()));
            changed->stiffness(stiffness);
            // Marks the stiffness as the only changed field for modify. The reset after it keeps
            // the flag from reaching the next change.
            CData::resetCopyFlags();
            CData::setCopyFlag(CSpring::flagStiffness);
            theController.modify(s, changed.get());
            CData::resetCopyFlags();
        }
    }
    frame().windows().redrawActiveGraphicView();
    // Shown after the block has closed the undo step, so one message names all the refused springs
    // and no box interrupts the change.
    if (!refused.isEmpty())
        AfxMessageBox(QStringLiteral("The stiffness of these springs would not be positive, so they were left "
                                     "unchanged: %1.")
                          .arg(refused.join(QStringLiteral(", "))),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CGeometryCommands::OnInvertSelection()
{
    CGraphicView* view = activeGraphicView();
    if (!isProjectOpen() || !view)
        return;
    // Indexes run from 1, and null objects are skipped. Callers pass counts and lookups over all
    // objects, not the selected ones: toggling would shift the positions in a selected list during
    // the walk.
    const auto toggleAll = [](int count, const auto& object) {
        for (int i = 1; i <= count; ++i)
            if (CData* d = object(i))
                d->toggleSelect();
    };
    // Nodes, members, plates and springs: a kind with a selected object turns over.
    if (theModel.nodes(EScope::Selected).size() > 0)
        toggleAll(theModel.nodes(EScope::All).size(), [](int i) { return theModel.node(i, EScope::All); });
    // Each kind is judged by itself. With 3 of 10 members selected the other 7 end up selected,
    // while plates with none selected stay that way. A kind selected in full ends up with nothing
    // selected.
    for (ETElement kind : {eeMember, eePlanar, eeSpring})
        if (theModel.elements(kind, EScope::Selected).size() > 0)
            toggleAll(theModel.elements(kind, EScope::All).size(),
                      [kind](int i) { return theModel.element(kind, i, EScope::All); });

    // The other kinds by the counts taken now.
    CServiceCase* lc = CurrentLoadCase();
    // Taken once, after the kinds above have been toggled; the tests below use these fixed
    // numbers, so toggling one kind cannot change the decision for the next.
    SelectionCountData counts;
    theModel.getCurrentSelectionCount(counts, lc, true);
    if (counts.areas > 0)
        toggleAll(theModel.areas(EScope::All).size(), [](int i) { return theModel.area(i, EScope::All); });
    if (counts.foundations > 0)
        toggleAll(theModel.foundations(EScope::All).size(), [](int i) { return theModel.foundation(i, EScope::All); });
    if (counts.rigidDiaphragms > 0)
        toggleAll(theModel.rigidDiaphragms(EScope::All).size(),
                  [](int i) { return theModel.rigidDiaphragm(i, EScope::All); });
    if (counts.cables > 0)
        toggleAll(theModel.elements(eeCable, EScope::All).size(),
                  [](int i) { return theModel.element(eeCable, i, EScope::All); });
    // Loads are toggled only in the current load case, and not at all when there is none.
    if (lc) {
        // Pairs each load kind with its own count, so that nodal loads, for example, turn over
        // only when a nodal load is selected.
        const std::pair<ETLoadKind, int> loads[] = {{lkNodal, counts.nodalLoads},
                                                    {lkMember, counts.memberLoads},
                                                    {lkPlanar, counts.planarLoads},
                                                    {lkArea, counts.areaLoads},
                                                    {lkRigidDiaphragm, counts.rigidDiaphragmLoads}};
        for (const auto& [kind, count] : loads)
            if (count > 0)
                toggleAll(lc->loads(kind, false), [lc, kind](int i) { return lc->load(kind, i, false); });
    }
    // Sent once after all the toggling, so listeners see the finished selection and not one
    // message per object.
    frame().SendMessage(WM_SELECTION_CHANGED, 0, 0);
    view->update();
}
