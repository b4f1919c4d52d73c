// The Edit menu: undo and redo, the clipboard commands, Delete, Find and the format painter. A
// report view handles its own editing commands (it comes first in the command routing); the family
// routes the rest by the kind of the active view. In a graphic view each command works on the model
// through the controller, so that it is one undo step.
#include "shell/commands/EditCommands.h"

#include "shell/EditCommandIds.h"
#include "shell/MainFrame.h"
#include "shell/SelectionEdits.h"

#include "BVUser/Controller.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/Ini.h"
#include "QMTData/MeshedDataLock.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/entry/CustomizeDialog.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/model/SearchDialog.h"
#include "graphics/DesignPredicates.h"
#include "graphics/GraphicView.h"
#include "results/MemberView.h"
#include "results/NodeView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "toolkit/CmdUI.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QWidget>

namespace {

// Undo, redo, cut, paste, delete and the format painter test this before their other conditions,
// so in a read-only project that reason is the one recorded.
bool isReadOnly()
{
    return theProject.mode() == pmReadOnly;
}

} // namespace

// Binds each Edit id to its command and, except for the preferences, to a state handler that sets
// the item's text and enabling. The state handlers and the commands choose their target by the
// active view, so a change to the choice in one usually needs the same change in the other.
CEditCommands::CEditCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    // A new frame starts without a format painter source.
    SetFormatPainterSource(0);
    onCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    onCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    onCommand(ID_EDIT_CUT, [this] { OnEditCut(); });
    onCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    onCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    onCommand(ID_EDIT_DELETE, [this] { OnEditDelete(); });
    onCommand(ID_EDIT_CLEAR, [this] { OnEditClear(); });
    onCommand(ID_EDIT_FIND, [this] { OnEditFind(); });
    onCommand(ID_FORMAT_PAINTER, [this] { OnFormatPainter(); });
    onCommand(ID_EDIT_PREFERENCES, [this] { CustomizeDialog(&frame()); });

    onState(ID_EDIT_UNDO, [this](CCmdUI* ui) {
        // The first item of the Edit menu: the reasons of the last menu are forgotten.
        clearDisabledReasons();
        if (isReadOnly()) {
            enableOrRecord(ui, IDS_REASON_READ_ONLY);
            return;
        }
        if (activeReportView(true)) {
            // The report view keeps no undo of its own editing.
            ui->SetText(QStringLiteral("&Undo Report Editing\tCtrl+Z"));
            ui->Enable(FALSE);
            return;
        }
        // A grid keeps its own undo list on its sheet. The item follows that list, as OnEditUndo
        // does, and the model's undo is not offered while a grid is active.
        if (CObjGridView* grid = activeGridView()) {
            ui->SetText(QStringLiteral("&Undo Grid Editing\tCtrl+Z"));
            ui->Enable(grid->grid()->sheet().canUndo());
            return;
        }
        // An empty label means the controller has nothing to undo. Otherwise the label becomes
        // part of the text: "Move" would give "&Undo Move", with the shortcut after the tab.
        const QString label = theController.undoMenu();
        if (!label.isEmpty()) {
            ui->SetText(QStringLiteral("&Undo %1\tCtrl+Z").arg(label));
            ui->Enable(TRUE);
        } else {
            ui->SetText(QStringLiteral("Can't &Undo\tCtrl+Z"));
            enableOrRecord(ui, IDS_REASON_NOTHING_TO_UNDO);
        }
    });
    onState(ID_EDIT_REDO, [this](CCmdUI* ui) {
        if (isReadOnly()) {
            enableOrRecord(ui, IDS_REASON_READ_ONLY);
            return;
        }
        // Only a grid that has something to redo is taken here. One with nothing to redo falls to
        // the next test and gets the disabled "Cannot Redo", so the model's redo is never offered
        // behind a grid.
        if (CObjGridView* grid = activeGridView(); grid && grid->grid()->sheet().canRedo()) {
            ui->SetText(QStringLiteral("&Redo Grid Editing\tCtrl+Y"));
            ui->Enable(TRUE);
            return;
        }
        if (activeReportView(true) || activeGridView()) {
            ui->SetText(QStringLiteral("&Cannot Redo\tCtrl+Y"));
            ui->Enable(FALSE);
            return;
        }
        const QString label = theController.redoMenu();
        if (!label.isEmpty()) {
            ui->SetText(QStringLiteral("&Redo %1\tCtrl+Y").arg(label));
            ui->Enable(TRUE);
        } else {
            ui->SetText(QStringLiteral("Can't &Redo\tCtrl+Y"));
            enableOrRecord(ui, IDS_REASON_NOTHING_TO_UNDO);
        }
    });
    // The second condition is a constant false, so this handler never enables the item: it gives
    // the read-only reason, or else that no report is active.
    onState(ID_EDIT_CUT, [this](CCmdUI* ui) {
        // A report view with something to cut takes the command before the frame does.
        enableOrRecord(ui, firstFailing({{!isReadOnly(), IDS_REASON_READ_ONLY}, {false, IDS_REASON_NO_REPORT}}));
    });
    onState(ID_EDIT_COPY, [this](CCmdUI* ui) {
        const bool view = activeGraphicView() || activeMemberGraph() || activeNodeGraph();
        enableOrRecord(ui, view ? 0 : IDS_REASON_NO_MODEL_VIEW);
    });
    onState(ID_EDIT_PASTE, [this](CCmdUI* ui) {
        // Each pair holds a condition and the reason to give when it fails. The first failing pair
        // wins, and 0 means that all hold.
        UINT reason = firstFailing({{!isReadOnly(), IDS_REASON_READ_ONLY}, {isProjectOpen(), IDS_REASON_NO_PROJECT}});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        CGraphicView* view = activeModelView();
        if (!view) {
            ui->SetText(QStringLiteral("&Paste\tCtrl+V"));
            ui->Enable(FALSE);
            return;
        }
        // The three outcomes match OnEditPaste: a text from the controller means the clipboard can
        // be pasted directly, no text but a selection means quick copies of that selection, and
        // neither disables the item.
        const QString direct = theController.pasteMenu(view->serviceCase());
        if (!direct.isEmpty()) {
            ui->SetText(direct + QStringLiteral("\tCtrl+V"));
            ui->Enable(TRUE);
        } else if (view->selectedObjectCount() > 0) {
            ui->SetText(QStringLiteral("&Paste (Quick Copies)\tCtrl+V"));
            ui->Enable(TRUE);
        } else {
            ui->SetText(QStringLiteral("&Paste\tCtrl+V"));
            enableOrRecord(ui, IDS_REASON_NOTHING_SELECTED);
        }
    });
    onState(ID_EDIT_DELETE, [this](CCmdUI* ui) {
        UINT reason = firstFailing({{!isReadOnly(), IDS_REASON_READ_ONLY}, {isProjectOpen(), IDS_REASON_NO_PROJECT}});
        if (reason) {
            enableOrRecord(ui, reason);
            return;
        }
        CGraphicView* view = activeGraphicView();
        if (!view || (view->windowType() != wtModel && view->windowType() != wtDesign)) {
            ui->Enable(FALSE);
            return;
        }
        SelectionCountData counts;
        // The counts serve twice: for the test of area sides and for the item's text.
        theModel.getCurrentSelectionCount(counts, view->serviceCase(), view->windowType() == wtModel);
        // Area sides cannot be deleted, so a selection of nothing else disables the item: 3 sides
        // out of a total of 3. With 3 sides out of a total of 5 the item goes on to the tests
        // below.
        if (counts.areaSides > 0 && counts.areaSides == counts.total) {
            ui->Enable(FALSE);
            return;
        }
        const QString what = selectionDescription(counts);
        ui->SetText(what.isEmpty() ? QStringLiteral("&Delete\tDel") : QStringLiteral("&Delete %1\tDel").arg(what));
        // In a model window any selected object will do. In a design window only design groups,
        // design meshes and connection groups count, the same three that confirmDelete adds up.
        if (view->windowType() == wtModel)
            reason = view->selectedObjectCount() > 0 ? 0 : IDS_REASON_NOTHING_SELECTED;
        else
            reason = counts.designGroups + counts.designMeshes + counts.connectionGroups > 0
                ? 0
                : IDS_REASON_NOTHING_SELECTED;
        enableOrRecord(ui, reason);
    });
    onState(ID_EDIT_CLEAR,
            [this](CCmdUI* ui) { enableOrRecord(ui, activeReportView(true) ? 0 : IDS_REASON_NO_REPORT); });
    onState(ID_EDIT_FIND, [this](CCmdUI* ui) {
        // Find needs an open project with at least two nodes; with a single node the item stays
        // disabled.
        enableOrRecord(ui, isProjectOpen() && theModel.nodes(EScope::All).size() >= 2 ? 0 : IDS_REASON_NOTHING_TO_FIND);
    });
    onState(ID_FORMAT_PAINTER, [this](CCmdUI* ui) {
        // While both hold the item keeps the state it has.
        const UINT reason =
            firstFailing({{!isReadOnly(), IDS_REASON_READ_ONLY}, {isProjectOpen(), IDS_REASON_NO_PROJECT}});
        if (reason)
            enableOrRecord(ui, reason);
    });
}

// Names the selection for the Delete item. One member gives "Member", three members give "3
// Members", and two members with a node give "Selected Items". With nothing counted the text is
// empty, and the caller then shows a plain "Delete".
QString CEditCommands::selectionDescription(const SelectionCountData& counts)
{
    struct Kind
    {
        int count;
        const char* one;
        const char* many;
    };
    // The order of the rows does not affect the result, but a kind without a row is not seen: a
    // selection of that kind alone would give an empty text, and mixed with members it would be
    // described as members only.
    const Kind kinds[] = {
        {counts.nodes, "Node", "Nodes"},
        {counts.members, "Member", "Members"},
        {counts.planars, "Plate", "Plates"},
        {counts.springs, "Spring", "Springs"},
        {counts.cables, "Cable", "Cables"},
        {counts.areas, "Area", "Areas"},
        {counts.areaVertices, "Area Point", "Area Points"},
        {counts.areaChains, "Hole or Corridor", "Holes and Corridors"},
        {counts.areaSides, "Area Side", "Area Sides"},
        {counts.foundations, "Foundation", "Foundations"},
        {counts.rigidDiaphragms, "Rigid Diaphragm", "Rigid Diaphragms"},
        {counts.nodalLoads, "Nodal Load", "Nodal Loads"},
        {counts.memberLoads, "Member Load", "Member Loads"},
        {counts.movingLoads, "Moving Load", "Moving Loads"},
        {counts.planarLoads, "Plate Load", "Plate Loads"},
        {counts.areaLoads, "Area Load", "Area Loads"},
        {counts.rigidDiaphragmLoads, "Diaphragm Load", "Diaphragm Loads"},
        {counts.areaSideLoads, "Side Load", "Side Loads"},
        {counts.designGroups, "Design Group", "Design Groups"},
        {counts.designMeshes, "Design Mesh", "Design Meshes"},
        {counts.connectionGroups, "Connection Group", "Connection Groups"},
    };
    const Kind* only = nullptr;
    for (const Kind& k : kinds) {
        if (k.count <= 0)
            continue;
        // A second kind with a count settles the answer, so the remaining rows need no look.
        if (only)
            return QStringLiteral("Selected Items");
        only = &k;
    }
    if (!only)
        return QString();
    if (only->count == 1)
        return QString::fromLatin1(only->one);
    return QStringLiteral("%1 %2").arg(only->count).arg(QString::fromLatin1(only->many));
}

void CEditCommands::OnEditUndo()
{
    if (CObjGridView* grid = activeGridView()) {
        grid->grid()->undo();
        return;
    }
    // A report view has no undo of its own, so the command ends here rather than change the model
    // behind the report.
    if (activeReportView(true))
        return;
    // The progress dialog is closed before the redraw, which shows the model as the undo left it.
    StartProgressDialog(QStringLiteral("Undoing Last Changes"), false, false, false, nullptr, 0);
    theController.undoLastChange();
    KillProgressDialog(0);
    frame().windows().redrawActiveGraphicView();
}

void CEditCommands::OnEditRedo()
{
    // The same routing as in OnEditUndo: a grid redoes on its own sheet, a report does nothing,
    // and any other view redoes on the model.
    if (CObjGridView* grid = activeGridView()) {
        grid->grid()->redo();
        return;
    }
    if (activeReportView(true))
        return;
    StartProgressDialog(QStringLiteral("Redoing latest undo"), false, false, false, nullptr, 0);
    theController.redoLastUndo();
    KillProgressDialog(0);
    frame().windows().redrawActiveGraphicView();
}

void CEditCommands::OnEditCut()
{
    // Only a report view cuts, and it takes the command itself.
}

void CEditCommands::OnEditCopy()
{
    // The old source goes first, so copying anything but a member leaves the format painter
    // without a source instead of with an earlier one.
    SetFormatPainterSource(0);
    if (CGraphicView* view = activeGraphicView()) {
        const int type = view->windowType();
        if (type == wtModel || type == wtDesign) {
            theController.copyToClipboard(view->loadCase());
            // The cast gives null when this object is not a member, and the source then stays
            // cleared.
            const auto* member = dynamic_cast<const CMember*>(theController.object(2, 1));
            if (member) {
                // The board holds a copy; the format painter takes the model's member of it.
                for (const CElement* e : theModel.elements(eeMember, EScope::All)) {
                    // The match is by id, because the copy on the board is a different object from
                    // the model's member. If no member of the model has the id, no source is set.
                    if (e->id() == member->id()) {
                        SetFormatPainterSource(e->id());
                        break;
                    }
                }
                if (type == wtModel && FormatPainterSource())
                    theController.seedFrom(*member);
            }
        }
        // Runs for every kind of graphic view, also for those whose objects were not put on the
        // controller's board above.
        view->copyToClipboard();
        return;
    }
    if (CMemberView* graph = activeMemberGraph())
        graph->CopyToClipBoard();
    else if (CNodeView* graph = activeNodeGraph())
        graph->CopyToClipBoard();
}

// The source is set by id but handed out as a member. It can be null, so callers must test it
// before use.
CMember* CEditCommands::formatPainterSource() const
{
    return FormatPainterSource();
}

// Pastes directly when the controller offers a text for the service case; otherwise it copies the
// selection and opens the dialog for generating copies. The service case must be the same for the
// question, the paste and the dialog.
void CEditCommands::OnEditPaste()
{
    CGraphicView* view = activeModelView();
    if (!view)
        return;
    CServiceCase* lc = view->serviceCase();
    if (!theController.pasteMenu(lc).isEmpty()) {
        // When the direct paste returns false, control goes on to the copy dialog below, which
        // works with what the board already holds.
        if (theController.menuPaste(lc)) {
            frame().windows().redrawActiveGraphicView();
            return;
        }
    } else {
        // Quick copies: the selection goes on the board.
        theController.copyToClipboard(lc);
    }
    // The selection may have put nothing on the board; the command then ends without a dialog.
    if (theController.clipboardHasData()) {
        GenerateByCopyDialog(&frame(), lc);
        frame().windows().redrawActiveGraphicView();
    }
}

// Returns true when the delete may go on, which is at once when the user has turned the warning
// off. In a model window with 5 objects selected, 2 of them area sides, the question speaks of 3
// objects.
bool CEditCommands::confirmDelete(const CGraphicView& view)
{
    if (!ini.desktop().warnDelete)
        return true;
    SelectionCountData counts;
    const bool model = view.windowType() == wtModel;
    theModel.getCurrentSelectionCount(counts, model ? view.serviceCase() : nullptr, model);
    // Area sides are not deleted; in a design window only the groups are.
    const int count =
        model ? counts.total - counts.areaSides : counts.designGroups + counts.designMeshes + counts.connectionGroups;
    const QString text = count == 1 ? QStringLiteral("Delete the selected object?")
                                    : QStringLiteral("Delete the %1 selected objects?").arg(count);
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Asks first and deletes after. A design window loses only its selected design objects; a model
// window loses the selected items for the view's service case.
void CEditCommands::OnEditDelete()
{
    CGraphicView* view = activeGraphicView();
    if (!view || (view->windowType() != wtModel && view->windowType() != wtDesign))
        return;
    if (!confirmDelete(*view))
        return;
    CDialogController& controller = DialogController();
    // Set only after the question is answered, so the wait cursor does not show over the message
    // box.
    const CWaitCursor wait;
    if (view->windowType() == wtDesign) {
        // The selection notice goes out only when something was removed, while the redraw follows
        // in either case.
        const bool removed = DeleteSelectedDesignObjects(controller);
        if (removed)
            frame().windows().notifySelectionChanged(0, view);
        frame().windows().redrawActiveGraphicView();
        return;
    }
    {
        // The meshed plates and nodes given out stay as they are while areas go one by one; they
        // are let go before the set-up starts again.
        const CEnginePause pause({.waitForSetup = false});
        // Must stay declared after the pause: locals are destroyed in reverse order, so this lock
        // is released before the pause ends.
        const CMeshedDataLock meshed;
        DeleteSelectedItems(controller, view->serviceCase());
    }
    frame().windows().redrawActiveGraphicView();
}

void CEditCommands::OnEditClear()
{
    // Clear Document: the active report view's text.
    if (CReportView* view = activeReportView(true))
        view->ClearText();
}

void CEditCommands::OnEditFind()
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return;
    CSearchDialog dialog(&frame());
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog hands out const objects, so the model's own object is looked up by id to be
    // selected. An element is tried before a node.
    CData* found = nullptr;
    if (const CElement* element = dialog.foundElement())
        found = modelLookup::element(element->id());
    else if (const CNode* node = dialog.foundNode())
        found = modelLookup::node(node->id());
    // Leaving here, before the selection is cleared, keeps the user's selection when the object is
    // no longer found.
    if (!found)
        return;
    theModel.unSelectEverything();
    found->select();
    // The view is cast to CView* before it becomes a number, since a base class pointer may have
    // another address than the derived one. A receiver must cast it back to CView*.
    frame().SendMessage(WM_SELECTION_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CView*>(view)));
    view->zoomExtents(true);
}

// Applies the member last copied by OnEditCopy to the selection. A model window opens a dialog for
// the properties and redraws whatever its outcome; a design window redraws only when the painting
// reports success.
void CEditCommands::OnFormatPainter()
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return;
    CMember* source = formatPainterSource();
    if (!source) {
        AfxMessageBox(QStringLiteral("This command works like 'Copy and Paste', first Select and Copy a member, then "
                                     "select members to 'Format Paint'!"),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (view->windowType() == wtModel) {
        PasteMemberPropertiesDialog(&frame(), *source);
        frame().windows().redrawActiveGraphicView();
    } else if (view->windowType() == wtDesign && FormatPaintDesignGroup(DialogController(), *source)) {
        frame().windows().redrawActiveGraphicView();
    }
}
