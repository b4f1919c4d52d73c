/*
 * Runs the load case dialogs on a local scratch case and passes the confirmed result to
 * CControllerHandOver. Most entries prepare the scratch and then go through runCaseEntry and
 * handOverCase, while MovingCaseDialog does its own preparation and joins at handOverCase.
 * EditLoadCaseDialog picks the entry that suits an existing case, and LoadCaseManagerDialog shows
 * the four-page sheet and, on request, the building-code editor. The copy flags of CData are
 * shared by all of this: the dialog sets them, the hand-over needs them, and they are reset once
 * it is over.
 */
#include "dialogs/entry/LoadCaseEntries.h"

#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCaseUtilities.h"
#include "QMTData/LoadComboManager.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SuperCase.h"
#include "QMTData/gui/LoadCombinationEditor.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/loads/AdvCasePage.h"
#include "dialogs/loads/CasePage.h"
#include "dialogs/loads/ComboPage.h"
#include "dialogs/loads/DyanmicCasePage.h"
#include "dialogs/loads/EquationCaseDialog.h"
#include "dialogs/loads/FactoredCaseDialog.h"
#include "dialogs/loads/MovingLoadCaseDlg.h"
#include "dialogs/loads/ResponseCaseDialog.h"
#include "dialogs/loads/ServiceCaseDialog.h"
#include "dialogs/loads/SuperCaseDlg.h"
#include "dialogs/loads/TimeHistoryDlg.h"
#include "toolkit/core/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Runs the dialog once (run) and hands its result over: in mode 1 the case make() creates to add,
// in mode 2 the scratch to modify lc; another mode applies nothing.
template <class Case, class Make>
int handOverCase(ETDialog mode, Case* lc, Case& scratch, const CControllerHandOver::Run& run, const Make& make)
{
    // A mode other than new or edit keeps this value: the answer of run() is dropped, so even an
    // OK there ends as 2.
    int result = IDCANCEL;
    if (mode == edNew)
        result = CControllerHandOver::addOnce(run, make);
    else if (mode == edEdit)
        result = CControllerHandOver::modifyOnce(run, *lc, scratch);
    else
        run();
    // The dialog's copy flags were for this hand-over only.
    CData::resetCopyFlags();
    return result == IDOK ? 1 : 2;
}

// The common course: scratch is the entry's scratch of class Case, Dialog its dialog class.
template <class Dialog, class Case>
int runCaseEntry(QWidget* parent, ETDialog mode, Case* lc, Case& scratch)
{
    UseDialogResources();
    // Tested before the scratch is filled, because the edit branch below dereferences lc.
    if (mode == edEdit && !lc)
        return 0;
    if (mode == edNew) {
        scratch.giveDefaultName();
    } else if (mode == edEdit) {
        // Flags left from earlier work must be gone before the dialog runs, or the modify would
        // see field groups this dialog never flagged.
        CData::resetCopyFlags();
        scratch = *lc;
    }
    // Each call builds a new dialog on the same scratch, so what the user entered outlives the
    // dialog object and is there for the hand-over.
    const auto run = [&] {
        Dialog dialog(parent, scratch, mode);
        return int(dialog.DoModal());
    };
    // The new case takes everything the scratch holds, name included.
    return handOverCase(mode, lc, scratch, run, [&] {
        // The copy gets an id of its own through newId(), as it must not pass for the scratch it
        // was made from.
        auto* made = new Case(scratch);
        made->newId();
        return static_cast<CData*>(made);
    });
}

} // namespace

int ServiceCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    CServiceCase scratch;
    // The cast selects the const char* overload of name. In modes 1 and 2 runCaseEntry then gives
    // the default name or assigns the case over the scratch.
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
    // runCaseEntry makes the same test, but here it has to come before the group, so that no undo
    // step is opened for a call that shows nothing.
    if (mode == edEdit && !lc)
        return 0;
    // The dialog's project-wide settings and the case are one undo step.
    CGroupChange group(QStringLiteral("Dynamic Response Case"));
    CResponseCase scratch(QStringLiteral("tmp"));
    // Axes 0, 1 and 2 start with factor 0, so a new case has no direction switched on until the
    // user enters one.
    for (int axis = 0; axis < 3; ++axis)
        scratch.factor(axis, 0.0);
    return runCaseEntry<CResponseCaseDialog>(parent, mode, lc, scratch);
}

int TimeHistoryCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    CServiceCase scratch(QStringLiteral("tmp"));
    // These are the starting values of a new case. In mode 2 runCaseEntry assigns the existing
    // case over the scratch afterwards.
    scratch.timeSteps(1);
    scratch.ignoreFlag(false);
    return runCaseEntry<CTimeHistoryDlg>(parent, mode, lc, scratch);
}

int SuperCaseDialog(QWidget* parent, ETDialog mode, CSuperCase* lc)
{
    CSuperCase scratch(QStringLiteral("tmp"));
    return runCaseEntry<CSuperCaseDlg>(parent, mode, lc, scratch);
}

int& MovingCaseCounter()
{
    // Returned by reference, so a caller can set the number as well as read it. It lasts as long
    // as the process and is not tied to a project.
    static int counter = 1;
    return counter;
}

int MovingCaseDialog(QWidget* parent, ETDialog mode, CServiceCase* lc)
{
    UseDialogResources();
    CServiceCase scratch(QStringLiteral("tmp"));
    if (mode == edNew) {
        // With the counter at 1 the name is "Moving Case 1". If that case is accepted the next one
        // is offered as 2; if it is cancelled or refused, 1 is offered again.
        scratch.name(QStringLiteral("Moving Case %1").arg(MovingCaseCounter()));
        scratch.ignoreFlag(false);
    } else if (mode == edEdit) {
        if (!lc)
            return 0;
        scratch = *lc;
        // Moving loads are numbered from 1. Each is copied into a new object, so the dialog edits
        // the scratch's loads and not those of the case itself.
        for (int i = 1; i <= lc->movingLoads(false); ++i)
            scratch.add(new CMovingLoad(*lc->movingLoad(i, false)));
    }
    // Has to stand before the dialog runs: the marks it sets are read by copy() below, and a reset
    // after the dialog would lose them.
    CData::resetCopyFlags();
    const auto run = [&] {
        CMovingLoadCaseDlg dialog(parent, scratch, mode);
        return int(dialog.DoModal());
    };
    // The dialog marks what the new case takes of the scratch: name, analysis flag, moving loads.
    const int result = handOverCase(mode, lc, scratch, run, [&] {
        auto* made = new CServiceCase(QStringLiteral("Temp"));
        made->copy(scratch);
        return static_cast<CData*>(made);
    });
    // A number is used up by a case that was made; a cancelled one leaves it to the next.
    if (mode == edNew && result == 1)
        ++MovingCaseCounter();
    return result;
}

int EditLoadCaseDialog(QWidget* parent, CLoadCase* lc)
{
    if (!lc)
        return 2;
    UseDialogResources();
    // The project is asked before lc is dereferenced, since a dynamic_cast or kind() on a case
    // already deleted would be undefined behaviour.
    if (!theProject.isValid(lc))
        return 2;
    // Sorted out by class before the switch, so a superposition never depends on what kind()
    // answers for it.
    if (auto* super = dynamic_cast<CSuperCase*>(lc))
        return SuperCaseDialog(parent, edEdit, super);
    switch (lc->kind()) {
    case lcService: {
        auto* service = static_cast<CServiceCase*>(lc);
        // A time-history case is edited as one (not as a plain service case).
        if (service->isTimeStep())
            return TimeHistoryCaseDialog(parent, edEdit, service);
        // Comes second on purpose: a case with both time steps and moving loads opens as a
        // time-history case.
        if (service->haveMovingLoads())
            return MovingCaseDialog(parent, edEdit, service);
        return ServiceCaseDialog(parent, edEdit, service);
    }
    case lcFactoredSource:
        return EquationCaseDialog(parent, edEdit, static_cast<CFactoredSourceCase*>(lc));
    case lcFactored:
        return FactoredCaseDialog(parent, edEdit, static_cast<CFactoredCase*>(lc));
    case lcResponse:
        return ResponseCaseDialog(parent, edEdit, static_cast<CResponseCase*>(lc));
    default:
        return 2;
    }
}

int LoadCaseManagerDialog(QWidget* parent)
{
    UseDialogResources();
    // The page size is chosen once, from the free height of the primary screen: 800 gives large
    // pages, 799 or no screen at all gives small ones. Later runs keep whatever the state holds.
    if (LoadCaseManagerState::firstRun()) {
        LoadCaseManagerState::firstRun() = false;
        const QScreen* screen = QGuiApplication::primaryScreen();
        LoadCaseManagerState::largePages() = screen && screen->availableGeometry().height() >= 800;
    }
    int result = IDCANCEL;
    bool editor = false;
    {
        // The inner block ends the sheet, its pages and the undo group before the editor starts,
        // so the update of the combinations becomes an undo step of its own.
        TPropertySheet sheet(QStringLiteral("Load Case Manager"), parent, UINT(LoadCaseManagerState::lastPage()), 0);
        CCasePage service(&sheet);
        CComboPage combinations(&sheet);
        CDyanmicCasePage dynamic(&sheet);
        CAdvCasePage advanced(&sheet);
        // The remembered last page is a plain number, so a change in the order of these calls
        // changes which page it opens.
        sheet.AddPage(&service);
        sheet.AddPage(&combinations);
        sheet.AddPage(&dynamic);
        sheet.AddPage(&advanced);
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
        CGroupChange group(QStringLiteral("Edit Load Cases"));
        result = int(sheet.DoModal());
        // Copied out here because the page is destroyed at the end of the block.
        editor = combinations.editorRequested();
    }
    if (editor && LoadCombo::RunLoadCombinationEditor(QApplication::activeWindow())) {
        QString error;
        // The codes are read from the file again after the editor. When that fails the user sees
        // the reason and the combinations are not updated.
        if (LoadCombo::Manager::readFile(ini.file().loadCombinationFile, &error)) {
            CGroupChange group(QStringLiteral("Update Building Code Combinations"));
            LoadCaseUtilities::UpdateLoadCombinations(true, true, CComboPage::controllerChanges());
        } else {
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // The sheet's own result, whatever became of the editor and the update.
    return result;
}
