/*
 * Opens the dialogs of the tools that move, rotate, rename, mesh, split, mirror and copy parts of
 * the model. The shorter entries only prepare the dialog resources, run one dialog and pass its
 * result on. The split entries for plates and cables first examine the selection and may stop with
 * IDCANCEL before a dialog appears. The copy wizard reads the controller's copy board, chooses a
 * first page and the further pages from it, and lets all of them share one options object.
 */
#include "dialogs/entry/ModelToolEntries.h"

#include "BVUser/CopyBoard.h"
#include "QMTData/Cable.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/GenerateCopyOptions.h"
#include "dialogs/model/GenerateCopyPages.h"
#include "dialogs/model/LoadCopies.h"
#include "dialogs/model/MemberSplitDialog.h"
#include "dialogs/model/MeshAreaDialog.h"
#include "dialogs/model/MirrorCopyDialog.h"
#include "dialogs/model/MoveDialog.h"
#include "dialogs/model/PlateSplitDialog.h"
#include "dialogs/model/RenameDialog.h"
#include "dialogs/model/RigidDiaphragmDlg.h"
#include "dialogs/model/RotateDialog.h"
#include "dialogs/model/SplitCableDlg.h"
#include "toolkit/core/MessageBox.h"

#include <memory>
#include <vector>

int MoveDialog(QWidget* parent)
{
    UseDialogResources();
    TMoveDialog dialog(parent);
    return int(dialog.DoModal());
}

int MeshAreaDialog(QWidget* parent, CArea* area, CPlanar* plate, double* size)
{
    UseDialogResources();
    // This return comes before size is written, so without an area or a template the caller's
    // value stays as it was.
    if (!area || !plate)
        return IDCANCEL;
    CMeshAreaDialog dialog(parent, *area, *plate);
    const int result = int(dialog.DoModal());
    // Read from the dialog object, which still exists after it has closed, and done for Cancel as
    // well as for OK.
    if (size)
        *size = dialog.elementSize();
    return result;
}

int RigidDiaphragmDialog(CRigidDiaphragm& diaphragm, QWidget* parent)
{
    UseDialogResources();
    CRigidDiaphragmDlg dialog(diaphragm, parent);
    return int(dialog.DoModal());
}

int RotateDialog(QWidget* parent)
{
    UseDialogResources();
    TRotateDialog dialog(parent);
    return int(dialog.DoModal());
}

int RenameDialog(QWidget* parent)
{
    UseDialogResources();
    TRenameDialog dialog(parent);
    return int(dialog.DoModal());
}

int SplitMemberDialog(QWidget* parent)
{
    UseDialogResources();
    TMemberSplitDialog dialog(parent);
    return int(dialog.DoModal());
}

int SplitPlateDialog(QWidget* parent)
{
    UseDialogResources();
    bool quadrilaterals = false;
    bool triangles = false;
    const int selected = theModel.elements(eePlanar, EScope::Selected).size();
    // Elements count from 1. Any plate without exactly four nodes counts as a triangle, so a
    // selection of 4, 4 and 3 nodes sets both flags and is refused below.
    for (int i = 1; i <= selected; ++i) {
        if (static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::Selected))->nodes() == 4)
            quadrilaterals = true;
        else
            triangles = true;
    }
    if (quadrilaterals && triangles) {
        AfxMessageBox(
            QStringLiteral("Both 3-noded and 4-noded plates selected.  The split plate feature operates "
                           "differently on these two types.  Please select only one type of element to split."),
            MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL; // nothing was split
    }
    // Taken before the dialog runs, because the dialog does the splitting itself and the old count
    // could not be found afterwards.
    const int before = theModel.elements(eePlanar, EScope::All).size();
    // With no plate selected triangles is false, so the dialog opens for quadrilaterals.
    TPlateSplitDialog dialog(parent, triangles);
    const int result = int(dialog.DoModal());
    // Only a loss is reported: 10 plates before and 9 after bring the message, while 10 and 10 do
    // not.
    if (result == IDOK && theModel.elements(eePlanar, EScope::All).size() < before)
        AfxMessageBox(
            QStringLiteral("Plates did not appear to split properly.  Your 'Nodal Tolerance' may be too large "
                           "for these plates. Use Undo if necessary, then decrease the tolerance in the "
                           "Design Criteria settings."),
            MB_OK | MB_ICONEXCLAMATION);
    return result;
}

int SplitCableDialog(QWidget* parent)
{
    UseDialogResources();
    auto* cable = static_cast<CCable*>(theModel.element(eeCable, 1, EScope::Selected));
    if (!cable)
        return IDCANCEL;
    // The question is asked only for a cable that has sub-nodes, since the left side of the
    // condition is evaluated first.
    if (cable->subNodes() > 0
        && AfxMessageBox(
               QStringLiteral("This cable (%1) has already been split.  It will have to be unsplit before you "
                              "can split it again.  Would you like to automatically do this now?")
                   .arg(cable->name()),
               MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
        QString reason;
        if (!DialogController().UnsplitCable(cable, &reason) && !reason.isEmpty())
            AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
    }
    // Asks the cable itself instead of remembering the answer, so one test covers both a declined
    // question and a failed attempt to join it.
    if (cable->subNodes() > 0)
        return IDCANCEL;
    CSplitCableDlg dialog(*cable, parent);
    return int(dialog.DoModal());
}

int MirrorCopyDialog(QWidget* parent, CPlane3D& plane)
{
    UseDialogResources();
    TMirrorCopyDialog dialog(parent);
    const int result = int(dialog.DoModal());
    // The plane has to be fetched before the function returns, as the dialog that holds it is
    // local.
    if (result == IDOK)
        plane = dialog.plane();
    return result;
}

int GenerateByCopyDialog(QWidget* parent, CServiceCase*)
{
    UseDialogResources();
    const CCopyBoard& board = DialogController().copyBoard();
    // Every page keeps working on this one object, so it is declared before the pages and outlives
    // them.
    GenerateCopyOptions options;
    options.boardCase = theProject.isValidServiceCase(theProject.loadCaseById(board.loadCaseId()));
    const bool loads = board.hasLoads();
    const bool modelObjects = board.hasPatternObjects();
    // True only when the board has model objects but no pattern objects, so modelObjects and
    // otherObjects are never both true.
    const bool otherObjects = !modelObjects && board.hasModelObjects();
    const int serviceCases = theProject.loadCases(lcService);

    // Held apart from the other pages because its type is tested below and it must be added to the
    // sheet first.
    std::unique_ptr<TGenerateCopyPage> first;
    std::vector<std::unique_ptr<TGenerateCopyPage>> pages;
    // Takes over ownership of the page passed to it; the vector deletes it when the function ends.
    auto add = [&pages](TGenerateCopyPage* page) { pages.emplace_back(page); };
    // The order of the branches matters: the combined case must be tested before the cases that
    // look at objects or loads alone.
    if (modelObjects && loads) {
        first = std::make_unique<TGenerateModelVsLoadPage>(options);
        add(new TGeneratePatternPage(options));
        add(new TGenerateLoadCopyTypePage(options));
        options.copyModelObjects = options.copyLoads = true;
    } else if (modelObjects || otherObjects) {
        first = std::make_unique<TGeneratePatternPage>(options);
        // False for a board with only other model objects, although they use the same first page.
        options.copyModelObjects = modelObjects;
    } else if (loads && board.loads() == 1) {
        options.copyLoads = true;
        // The two arrays run in parallel: index 2, for example, pairs cbPlanarLoad with
        // options.plate. A new kind of load needs an entry at the same place in both, and a larger
        // loop limit.
        const int kinds[6] = {cbNodalLoad, cbMemberLoad,         cbPlanarLoad,
                              cbAreaLoad,  cbRigidDiaphragmLoad, cbAreaSideLoad};
        bool* flags[6] = {&options.nodal, &options.member,         &options.plate,
                          &options.area,  &options.rigidDiaphragm, &options.side};
        for (int i = 0; i < 6; ++i)
            *flags[i] = board.objects(kinds[i]) > 0;
        // A choice of how to copy the load is offered only when there is more than one service
        // case; otherwise copying to cases is switched off and the object list comes first.
        if (serviceCases > 1) {
            first = std::make_unique<TGenerateLoadCopyTypePage>(options);
        } else {
            first = std::make_unique<TGenerateObjectListPage>(options);
            options.copyToCases = false;
        }
    } else if (loads) {
        // Returns while first is still empty, so no page or sheet has been made.
        if (serviceCases <= 1)
            return MessageBox(nullptr,
                              QStringLiteral("When there is only one service case defined, you may not copy multiple "
                                             "loads in one step.  Please select only one load to replicate."),
                              QStringLiteral("Generate Copies Check"), MB_OK | MB_ICONINFORMATION);
        options.copyLoads = options.copyToCases = true;
        const int kinds[6] = {cbNodalLoad, cbMemberLoad,         cbPlanarLoad,
                              cbAreaLoad,  cbRigidDiaphragmLoad, cbAreaSideLoad};
        bool* flags[6] = {&options.nodal, &options.member,         &options.plate,
                          &options.area,  &options.rigidDiaphragm, &options.side};
        for (int i = 0; i < 6; ++i)
            *flags[i] = board.objects(kinds[i]) > 0;
        // With a single type of load there is nothing to choose between, so the wizard starts
        // directly at the object list.
        if (board.hasLoadsOfOnlyOneType()) {
            first = std::make_unique<TGenerateObjectListPage>(options);
            ResetLoadCopyFactor();
        } else {
            first = std::make_unique<TGenerateLoadTypePage>(options);
        }
    } else {
        return 0;
    }
    // A plain pointer that owns nothing; it is valid as long as first is, and can be set only now
    // that a branch has chosen the page.
    options.firstPage = first.get();

    if (modelObjects) {
        add(new TGenerateRectangularPage(options));
        add(new TGenerateRotationPage(options));
        add(new TGenerateCircularPage(options));
        add(new TGenerateLoadsPage(options));
        add(new TGenerateLinearPage(options));
        // Asked only when the loads are not being copied already, so a choice made above is never
        // switched off here.
        if (!options.copyLoads)
            options.copyLoads = BoardObjectsCarryLoads();
    } else if (otherObjects) {
        add(new TGenerateRectangularPage(options));
        add(new TGenerateRotationPage(options));
        add(new TGenerateCircularPage(options));
        add(new TGenerateLinearPage(options));
    }
    if (loads) {
        // Keeps the page that opens the wizard from being added twice. Several loads of one type
        // start on the object list, so only the load type page is added here.
        if (!dynamic_cast<TGenerateLoadTypePage*>(first.get()))
            add(new TGenerateLoadTypePage(options));
        if (!dynamic_cast<TGenerateObjectListPage*>(first.get()))
            add(new TGenerateObjectListPage(options));
    }

    // Declared after the pages it receives as plain pointers, so it is destroyed before them.
    TPropertySheet sheet(QStringLiteral("Generate By Copy"), parent, 0, 0);
    sheet.AddPage(first.get());
    for (auto& page : pages)
        sheet.AddPage(page.get());
    // Replaces all flags at once, and must happen before DoModal for the sheet to run as a wizard.
    sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
    return int(sheet.DoModal());
}
