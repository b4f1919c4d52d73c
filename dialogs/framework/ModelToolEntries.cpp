/*
 * Runs the modal dialogs of the model editing tools and hands back their results as integers.
 * Move, rotate, rename and member split go straight to their dialog, while plate and cable split
 * first look at the selection in theModel and may answer IDCANCEL before a dialog is built.
 * UseDialogResources comes first in each function, ahead of the dialog's construction.
 */
#include "dialogs/framework/ModelToolEntries.h"

#include "QMTData/Cable.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/model/MemberSplitDialog.h"
#include "dialogs/model/MoveDialog.h"
#include "dialogs/model/PlateSplitDialog.h"
#include "dialogs/model/RenameDialog.h"
#include "dialogs/model/RotateDialog.h"
#include "dialogs/model/SplitCableDlg.h"
#include "toolkit/core/MessageBox.h"

int MoveDialog(QWidget* parent)
{
    UseDialogResources();
    TMoveDialog dialog(parent);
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
    const int selected = theModel.elements(eePlanar, true);
    // Selected elements are numbered from 1, hence the inclusive upper bound. A plate that does
    // not have 4 nodes counts as a triangle.
    for (int i = 1; i <= selected; ++i) {
        if (static_cast<const CPlanar*>(theModel.element(eePlanar, i, true))->nodes() == 4)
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
    // Counts the plates of the whole model, not just the selected ones, so that a drop after OK
    // can be noticed. With 100 plates before and 98 after, the warning appears, but the result
    // stays IDOK because the model has already been changed.
    const int before = theModel.elements(eePlanar, false);
    TPlateSplitDialog dialog(parent, triangles);
    const int result = int(dialog.DoModal());
    if (result == IDOK && theModel.elements(eePlanar, false) < before)
        AfxMessageBox(
            QStringLiteral("Plates did not appear to split properly.  Your 'Nodal Tolerance' may be too large "
                           "for these plates. Use Undo if necessary, then decrease the tolerance in the "
                           "Design Criteria settings."),
            MB_OK | MB_ICONEXCLAMATION);
    return result;
}

// Works on the first selected cable and ignores further ones; with none selected it answers
// IDCANCEL without a message.
int SplitCableDialog(QWidget* parent)
{
    UseDialogResources();
    auto* cable = static_cast<CCable*>(theModel.element(eeCable, 1, true));
    if (!cable)
        return IDCANCEL;
    if (cable->subNodes() > 0
        && AfxMessageBox(
               QStringLiteral("This cable (%1) has already been split.  It will have to be unsplit before you "
                              "can split it again.  Would you like to automatically do this now?")
                   .arg(cable->name()),
               MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
        QString reason;
        // A failed unsplit is reported only when it gives a reason; with an empty one the function
        // ends silently at the next check.
        if (!DialogController().UnsplitCable(cable, &reason) && !reason.isEmpty())
            AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
    }
    // Tested again because the user may have answered No or the unsplit may have failed. The split
    // dialog therefore opens only on a cable without sub-nodes.
    if (cable->subNodes() > 0)
        return IDCANCEL;
    CSplitCableDlg dialog(*cable, parent);
    return int(dialog.DoModal());
}
