/*
 * Opens the load case dialogs, each on a scratch case that lives in its entry function for the
 * length of the modal run. The entries differ in the scratch's starting values and the dialog
 * class, and runCaseEntry does the rest: it prepares the scratch, runs the dialog on it and hands
 * the result over to the model through CControllerHandOver.
 */
#include "dialogs/framework/LoadCaseEntries.h"

#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SuperCase.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/loads/EquationCaseDialog.h"
#include "dialogs/loads/FactoredCaseDialog.h"
#include "dialogs/loads/ResponseCaseDialog.h"
#include "dialogs/loads/ServiceCaseDialog.h"
#include "dialogs/loads/SuperCaseDlg.h"
#include "dialogs/loads/TimeHistoryDlg.h"
#include "toolkit/core/MessageBox.h"

namespace {

// The common course: scratch is the entry's scratch of class Case, Dialog its dialog class.
template <class Dialog, class Case>
int runCaseEntry(QWidget* parent, ETDialog mode, Case* lc, Case& scratch)
{
    UseDialogResources();
    // The answers are 0 for an edit without a case, 1 for OK and 2 for anything else.
    if (mode == edEdit && !lc)
        return 0;
    if (mode == edNew) {
        scratch.giveDefaultName();
    } else if (mode == edEdit) {
        CData::resetCopyFlags();
        // The dialog works on this copy, so lc is not touched by the dialog itself; modifyOnce
        // gets both.
        scratch = *lc;
    }
    const auto run = [&] {
        Dialog dialog(parent, scratch, mode);
        return int(dialog.DoModal());
    };
    int result = IDCANCEL;
    if (mode == edNew) {
        // The new case takes everything the scratch holds, name included.
        result = CControllerHandOver::addOnce(run, [&] {
            auto* made = new Case(scratch);
            // The copy is made after the dialog has filled the scratch, and gets an id of its own.
            made->newId();
            return made;
        });
    } else if (mode == edEdit) {
        result = CControllerHandOver::modifyOnce(run, *lc, scratch);
    } else {
        // Any other mode runs the dialog on the scratch as the entry set it up. Its result is
        // dropped, so the answer is 2 even after OK.
        run();
    }
    return result == IDOK ? 1 : 2;
}

} // namespace

int ServiceCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    CServiceCase scratch;
    // The cast picks the overload that takes a character pointer. A new case gets its default name
    // later, in runCaseEntry.
    scratch.name(static_cast<const char*>(nullptr));
    return runCaseEntry<CServiceCaseDialog>(parent, mode, lc, scratch);
}

int FactoredCaseDialog(QWidget* parent, ETDialog mode, CFactoredCase* lc)
{
    CFactoredCase scratch;
    scratch.name(static_cast<const char*>(nullptr));
    return runCaseEntry<CFactoredCaseDialog>(parent, mode, lc, scratch);
}

int EquationCaseDialog(QWidget* parent, ETDialog mode, CFactoredSourceCase* lc)
{
    CFactoredSourceCase scratch;
    scratch.name(static_cast<const char*>(nullptr));
    return runCaseEntry<CEquationCaseDialog>(parent, mode, lc, scratch);
}

int ResponseCaseDialog(QWidget* parent, ETDialog mode, CResponseCase* lc)
{
    CResponseCase scratch(QStringLiteral("tmp"));
    // A new response case starts with a zero factor on each of the three axes; an edit overwrites
    // them with the case's own.
    for (int axis = 0; axis < 3; ++axis)
        scratch.factor(axis, 0.0);
    return runCaseEntry<CResponseCaseDialog>(parent, mode, lc, scratch);
}

int TimeHistoryCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    CServiceCase scratch(QStringLiteral("tmp"));
    // The same case class as in ServiceCaseDialog, but prepared with one time step and shown in
    // the time history dialog.
    scratch.timeSteps(1);
    scratch.ignoreFlag(false);
    return runCaseEntry<CTimeHistoryDlg>(parent, mode, lc, scratch);
}

int SuperCaseDialog(QWidget* parent, ETDialog mode, CSuperCase* lc)
{
    CSuperCase scratch(QStringLiteral("tmp"));
    return runCaseEntry<CSuperCaseDlg>(parent, mode, lc, scratch);
}
