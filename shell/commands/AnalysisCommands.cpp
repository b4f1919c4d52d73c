// The Analyze menu: model check, analysis, result validation, discarding results, the analysis
// options and the record of runs.
#include "shell/commands/AnalysisCommands.h"

#include "shell/MainFrame.h"

#include "BVUser/ChangeCodes.h"
#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "BVUser/ProjectSettingsChange.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/CheckManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MeshManager.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/framework/AnalysisOptionsDialog.h"
#include "dialogs/framework/PerformanceDialog.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/AnalysisState.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/ProjectBar.h"
#include "toolkit/CmdUI.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// The project is read-only while a check, an analysis or a validation runs; every way out of
// the run puts it back.
class ReadOnlyProject
{
public:
    // While this mode is on, the state handlers below disable the check, analysis, validation and
    // discard commands with the read-only reason.
    ReadOnlyProject() { theProject.mode(pmReadOnly); }
    // This sets normal mode outright and not the mode found at construction. An inner guard
    // therefore ends the read-only state for the outer one too, so a nested use, such as
    // validateResults inside runAnalysis, belongs at the end of the outer run.
    ~ReadOnlyProject() { theProject.mode(pmNormal); }
    // A copy would switch the project back to normal when it was destroyed, while the run was
    // still going on.
    ReadOnlyProject(const ReadOnlyProject&) = delete;
    ReadOnlyProject& operator=(const ReadOnlyProject&) = delete;
};

// The line that names a failure the engine explained with no text of its own.
QString failureLine(int code)
{
    // The range is tested before the cast, so only codes from 0 to TASK_NANS_FOUND are looked up
    // by name. A code of -1 gives "unknown result -1".
    if (code >= 0 && code <= TASK_NANS_FOUND)
        return QStringLiteral("Analysis Failed: %1").arg(QLatin1String(taskErrorName(ETTaskError(code))));
    return QStringLiteral("Analysis Failed: unknown result %1").arg(code);
}

// What an analysis run did, for the project's record of runs: the static analysis type, the
// cases analysed, the mode shapes asked for, and how it ended.
QString analysisRunText(int code)
{
    // The clamp keeps the index into the name table between 0 and 2, whatever value the criteria
    // hold.
    const int type = std::clamp(int(theProject.designCriteria().staticAnalysisType()), 0, 2);
    // For 4 load cases and 3 automatic mode shapes the finished text reads, after the type name,
    // "analysis of 4 load case(s), 3 mode shape(s): completed".
    QString text = QStringLiteral("%1 analysis of %2 load case(s)")
                       .arg(QLatin1String(StaticAnalysisTypeNames[type]))
                       .arg(theProject.allLoadCases());
    if (theProject.wantAutoModeShapes())
        text += QStringLiteral(", %1 mode shape(s)").arg(theProject.autoModeShapeCount());
    // Success has to be tested before analysisLeftResults, which also accepts it; otherwise a
    // clean run would be recorded as completed with diagnostics.
    if (code == TASK_SUCCESS)
        return text + QStringLiteral(": completed");
    if (code == TASK_TIME_ABORT)
        return text + QStringLiteral(": stopped");
    const QString name =
        code >= 0 && code <= TASK_NANS_FOUND ? QLatin1String(taskErrorName(ETTaskError(code))) : QString::number(code);
    if (CAnalysisCommands::analysisLeftResults(code))
        return text + QStringLiteral(": completed with diagnostics (%1)").arg(name);
    return text + QStringLiteral(": failed (%1)").arg(name);
}

// One member, plate or cable is enough. A model that holds only other things, such as nodes,
// counts as having nothing to analyse.
bool modelHasElements()
{
    return theModel.elements(eeMember, EScope::All).size() > 0 || theModel.elements(eePlanar, EScope::All).size() > 0
        || theModel.elements(eeCable, EScope::All).size() > 0;
}

} // namespace

// The one place that decides whether a result code counts as usable. The run record, the failure
// branch of runAnalysis and OnEngineState all ask here, so a code added to the list changes all
// three.
bool CAnalysisCommands::analysisLeftResults(int code)
{
    return code == TASK_SUCCESS || code == TASK_INTERVAL_HALVING_WAS_REQUIRED
        || code == TASK_NOT_ALL_DESIGN_CASES_VALID;
}

CAnalysisCommands::CAnalysisCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    // Each command is registered twice under the same identifier, once for its action and once for
    // its menu state. The actions do not repeat all the state tests, so a new command needs both
    // entries.
    onCommand(ID_CHECK_MODEL, [this] { OnCheckModel(); });
    onCommand(ID_ANALYZE_NOW, [this] { OnAnalyzeNow(); });
    onCommand(ID_TOSS_RESULTS, [this] { OnTossResults(); });
    onCommand(ID_RESULT_VALIDATION, [this] { OnResultValidation(); });
    onCommand(ID_ANALYSIS_OPTIONS, [this] { OnAnalysisOptions(); });
    onCommand(ID_PERFORMANCE, [this] { OnPerformance(); });
    onCommand(ID_CLEAR_ANALYSIS_HISTORY, [this] { OnClearAnalysisHistory(); });

    onState(ID_CHECK_MODEL, [this](CCmdUI* ui) {
        // The first item of the Analyze menu: the reasons of the last menu are forgotten.
        clearDisabledReasons();
        updateNeedsElements(ui);
    });
    onState(ID_ANALYZE_NOW, [this](CCmdUI* ui) { updateNeedsElements(ui); });
    onState(ID_TOSS_RESULTS, [this](CCmdUI* ui) {
        UINT reason = 0;
        // Read-only comes first in these chains, so during a run the user is told about the run
        // and not about missing results. A reason of 0 leaves the command enabled.
        if (theProject.mode() == pmReadOnly)
            reason = IDS_REASON_READ_ONLY;
        else if (!theController.hasValidResults(-1))
            reason = IDS_REASON_NO_RESULTS;
        enableOrRecord(ui, reason);
    });
    // Enabled with a project open; no reason is given when it is not.
    onState(ID_CLEAR_ANALYSIS_HISTORY, [this](CCmdUI* ui) { ui->Enable(isProjectOpen()); });
    onState(ID_ANALYSIS_OPTIONS,
            [this](CCmdUI* ui) { enableOrRecord(ui, isProjectOpen() ? 0 : IDS_REASON_NO_PROJECT); });
    onState(ID_PERFORMANCE, [this](CCmdUI* ui) {
        UINT reason = 0;
        if (theProject.mode() == pmReadOnly)
            reason = IDS_REASON_READ_ONLY;
        else if (!isProjectOpen())
            reason = IDS_REASON_NO_PROJECT;
        enableOrRecord(ui, reason);
    });
    onState(ID_RESULT_VALIDATION, [this](CCmdUI* ui) {
        UINT reason = 0;
        if (theProject.mode() == pmReadOnly)
            reason = IDS_REASON_READ_ONLY;
        else if (!isProjectOpen())
            reason = IDS_REASON_NO_PROJECT;
        else if (!theController.hasValidResults(-1))
            reason = IDS_REASON_NO_RESULTS;
        enableOrRecord(ui, reason);
    });
}

// Shared by the model check and the analysis. The tests go from general to specific, and the
// model's elements are counted only once a project is known to be open.
void CAnalysisCommands::updateNeedsElements(CCmdUI* ui)
{
    UINT reason = 0;
    if (theProject.mode() == pmReadOnly)
        reason = IDS_REASON_READ_ONLY;
    else if (!isProjectOpen())
        reason = IDS_REASON_NO_PROJECT;
    else if (!modelHasElements())
        reason = IDS_REASON_NO_ELEMENTS;
    enableOrRecord(ui, reason);
}

// ---------------------------------------------------------------------------------------------
// Model check and result validation

void CAnalysisCommands::OnCheckModel()
{
    const CWaitCursor wait;
    // The guard lives to the end of the function, so the report window or the message also appears
    // while the project is still read-only.
    const ReadOnlyProject readOnly;
    m_analysis.diagnostics.clear();
    // Checks and validations use progress dialog 0, the analysis uses dialog 1. OnEngineProgress
    // looks only at dialog 1, so engine progress does not disturb this one.
    StartProgressDialog(QStringLiteral("Checking Model:"), true, false, false, nullptr, 0);
    SetProgressDialogIncrement(0.001, 0);
    // OnEngineDiagnostic keeps engine messages only while this flag or the running flag is set. It
    // must therefore enclose the check closely and be cleared on the way out.
    m_analysis.checking = true;
    theCheckManager.reset();
    const bool found = theCheckManager.CheckModel(0);
    m_analysis.checking = false;
    KillProgressDialog(0);

    // CheckModel answers true when it found problems, so the report belongs to the true branch.
    if (found) {
        CReport report(QStringLiteral("Check Model Report"), 0);
        report.addObject(std::make_unique<CReportSummary>(smCheckMessages, QStringLiteral("Check Model For Errors"),
                                                          theCheckManager.checkMessages(4), false, true));
        frame().windows().openReportWindow(report);
    } else {
        AfxMessageBox(QStringLiteral("Congratulations, no problems were found in your model.\n"
                                     "However, Brevant is not able to detect all types of errors!"),
                      MB_ICONINFORMATION);
    }
}

void CAnalysisCommands::OnResultValidation()
{
    validateResults();
}

// Returns true when problems were found and a report was opened, false when the results passed.
// runAnalysis depends on this sense to tell its caller that a report is now in front.
bool CAnalysisCommands::validateResults()
{
    const CWaitCursor wait;
    const ReadOnlyProject readOnly;
    StartProgressDialog(QStringLiteral("Validating Results:"), true, false, false, nullptr, 0);
    // This also empties the list of a preceding analysis run. runAnalysis therefore calls here
    // only on the path where it has no diagnostics report of its own to show.
    m_analysis.diagnostics.clear();
    m_analysis.checking = true;
    theCheckManager.reset();
    const bool problems = theCheckManager.ValidateResults();
    m_analysis.checking = false;
    KillProgressDialog(0);

    if (!problems) {
        AfxMessageBox(QStringLiteral("Congratulations! No problems were found in your results.\n"
                                     "However, Brevant is not able to detect all kinds of result problems.\n"
                                     "Please verify that results are reasonable and correct!"),
                      MB_ICONINFORMATION);
        return false;
    }
    CReport report(QStringLiteral("Result Validation Report"), 0);
    report.addObject(std::make_unique<CReportSummary>(smCheckMessages, QStringLiteral("Result Validation Checks"),
                                                      theCheckManager.checkMessages(4), false, true));
    // The statics tables are added only when the project has results to fill them.
    if (theProject.haveAnyResults())
        AddStaticsTables(report);
    report.create();
    frame().windows().openReportWindow(report);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Analysis

void CAnalysisCommands::OnAnalyzeNow()
{
    // The window is remembered before the run, since a report opened by the run may become the
    // active one. QPointer turns null if the window is destroyed meanwhile, and the cast below
    // then yields null and skips the tab change.
    const QPointer<QMdiSubWindow> active = frame().mdiArea() ? frame().mdiArea()->activeSubWindow() : nullptr;
    // False means that the run opened a report; the window's tab is then left alone so that the
    // report keeps the user's attention.
    if (!runAnalysis())
        return;
    if (auto* graphic = qobject_cast<CGraphicWindowChildFrame*>(active.data())) {
        // The run may also have been unnecessary, declined or cancelled, so the tab is chosen by
        // the results that exist now and not by the return value.
        graphic->selectTab(theController.hasValidResults(-1) ? wtResults : wtModel);
        // The bars follow the window's new tab, as after a tab the user picks.
        if (frame().mdiArea()->activeSubWindow() == graphic)
            frame().SendMessage(WM_FILTER_CHANGED, fcFollow, 0);
    }
}

namespace {

// True when the project has design groups or meshes and a combination used for design is left
// out of the analysis (its ignore flag set); the scan of each combination kind stops at its first
// such case.
bool hasExcludedDesignCases()
{
    // Without design groups or meshes no design check can be affected, so the load cases need not
    // be scanned.
    if (theGroupManager.groups(false) == 0 && theMeshManager.meshes(false) == 0)
        return false;
    bool any = false;
    for (ETLoadCase kind : {lcFactoredSource, lcFactored})
        for (int i = 1; i <= theProject.loadCases(kind, false, false); ++i) {
            const CLoadCase* lc = theProject.loadCase(kind, i, false);
            // The range test relies on the combination types used for design standing together in
            // the enumeration, from cmbStrength to cmbDeflection. A null case gives false here,
            // which keeps the next line from calling through it.
            const bool forDesign = lc && lc->combinationType() >= cmbStrength && lc->combinationType() <= cmbDeflection;
            if (forDesign && lc->ignoreFlag()) {
                any = true;
                // This leaves only the inner loop; the other combination kind is still scanned,
                // without changing the answer.
                break;
            }
        }
    return any;
}

} // namespace

// Returns false exactly when the run opened a report, either its diagnostics or the validation
// findings. All other endings return true, including a run already under way, one not needed, one
// declined and one cancelled.
bool CAnalysisCommands::runAnalysis()
{
    // A second request that arrives while a run is in progress ends here, before it can reset the
    // shared progress and diagnostics.
    if (m_analysis.running)
        return true;
    if (!theEngine.isAnalysisNeeded())
        return true;

    // No report of an earlier check or analysis stays on screen during the run.
    if (CReportView* view = activeReportView(); view && view->report().reportType() == 0)
        view->SetReport(CReport(QString(), 1));

    // OnEngineProgress accepts only values that do not fall, so without this reset the new run
    // would show the old run's final progress until it passed it.
    m_analysis.progress = 0.0;
    m_analysis.progressText.clear();
    m_analysis.running = true;
    // Members and plates take the sections their groups' designs selected.
    if (theGroupManager.hasDesignChanged() || theMeshManager.hasDesignChanged()) {
        // The pause covers just this block: the engine is held while the members and plates change
        // their sections, and released before the run begins.
        const CEnginePause pause;
        theController.synchronizeModelWithDesign();
    }
    // Cleared after the synchronisation, so that messages which arrived during it do not end up in
    // the report of this run.
    m_analysis.diagnostics.clear();
    // The answer is kept because it is needed again after the run, to decide whether incomplete
    // design cases are news to the user.
    const bool excludedDesignCases = hasExcludedDesignCases();
    if (excludedDesignCases
        && AfxMessageBox(QStringLiteral("You have excluded one or more 'Design' load cases. Design checks will include "
                                        "only those cases analyzed.  Continue anyway?"),
                         MB_YESNO | MB_ICONEXCLAMATION)
            == IDNO) {
        // The flag was set before the question. Left on, it would make each later call return at
        // the first test.
        m_analysis.running = false;
        return true;
    }

    // Both values are saved before they may be overridden, so that a cancelled run can put them
    // back. With the switch off and a count of 5, a response case changes them to on and 3, and a
    // cancel restores off and 5. Other endings keep the override.
    const bool wantedModes = theProject.wantAutoModeShapes();
    const int modeCount = theProject.autoModeShapeCount();
    if (theProject.loadCases(lcResponse, false, true) > 0 && !wantedModes)
        theProject.setAutoModeShapes(true, 3);

    int result;
    {
        // The guard covers the reports and the validation below as well as the engine's run,
        // because they share its block.
        const ReadOnlyProject readOnly;
        StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, &frame(), 1);
        const CWaitCursor wait;
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        result = theEngine.batchAnalyze(true, false);
        // From here on OnEngineDiagnostic drops messages, so the list holds what the engine sent
        // during the run until validateResults opens it again for its own check.
        m_analysis.running = false;
        KillProgressDialog(1);
        // This test stands before the run is recorded and before results are invalidated; moving
        // it down would make a cancel mark the project as changed.
        if (result == TASK_TIME_ABORT) {
            // The user's cancel: the project stays as it was, its results and its record of runs
            // too.
            if (theProject.wantAutoModeShapes() != wantedModes || theProject.autoModeShapeCount() != modeCount)
                theProject.setAutoModeShapes(wantedModes, modeCount);
            return true;
        }
        // The project keeps a record of every run; it is saved with the project.
        theProject.addAnalysisRun({started, analysisRunText(result)});
        theController.setProjectChanged();

        bool wantReport = false;
        if (!analysisLeftResults(result)) {
            // For this failure the load generator's own message replaces whatever the engine
            // collected, and the result code is named only if the generator left no message.
            if (result == TASK_AREA_LOAD_GENERATION_FAILED) {
                m_analysis.diagnostics.clear();
                m_analysis.diagnostics << (CAreaLoadGenerator::lastErrorMessage.isEmpty()
                                               ? failureLine(result)
                                               : CAreaLoadGenerator::lastErrorMessage);
                wantReport = true;
            } else {
                // Every failure is explained, by the engine or by its code.
                if (m_analysis.diagnostics.isEmpty())
                    m_analysis.diagnostics << failureLine(result);
                wantReport = true;
            }
            // A failed run also discards the results of earlier runs, so no old values stay behind
            // next to the failure report.
            theController.invalidateAllResults(-1, true);
            if (frame().modelBar())
                frame().modelBar()->update();
            if (frame().resultBar())
                frame().resultBar()->update();
        } else {
            // The user has already agreed to go on without the excluded design cases, so the
            // diagnostics are dropped and no report repeats it. Any other outcome short of full
            // success is reported if the engine gave a text for it.
            if (result == TASK_NOT_ALL_DESIGN_CASES_VALID && excludedDesignCases)
                m_analysis.diagnostics.clear();
            else
                wantReport = result != TASK_SUCCESS && !m_analysis.diagnostics.isEmpty();
            theController.successfulAnalysis();
        }

        bool answer = true;
        if (wantReport) {
            CReport report(QStringLiteral("Analysis Report"), 0);
            report.addObject(std::make_unique<CReportSummary>(
                smAnalysisDiagnostics, QStringLiteral("Analysis Diagnostics"), m_analysis.diagnostics, true, false));
            frame().windows().openReportWindow(report);
            answer = false;
        } else if (result == TASK_SUCCESS) {
            QString buffer;
            theCheckManager.reset();
            // The order matters: the quick check for large displacements and statics problems
            // decides whether the full validation runs at all. Validation shows a message even
            // when it finds nothing, so calling it first would interrupt every successful run.
            // Only its findings turn the answer to false.
            if (theCheckManager.CheckResultsForLargeDisplacementsAndStaticsProblems(&buffer, 8192) && validateResults())
                answer = false;
        }
        m_analysis.running = false;
        return answer;
    }
}

void CAnalysisCommands::OnClearAnalysisHistory()
{
    if (isProjectOpen())
        theController.clearAnalysisHistory();
}

void CAnalysisCommands::OnTossResults()
{
    // The controller may refuse, and then nothing has been touched yet.
    if (!theController.isOkToModify(CController::emkDiscardResults))
        return;
    // The active window goes back to the model before the results are discarded, so it is not left
    // on a results tab whose data has gone.
    frame().windows().switchActiveWindowType(wtModel);
    theController.invalidateAllResults(-1, true);
    if (frame().modelBar())
        frame().modelBar()->update();
}

bool CAnalysisCommands::applyAnalysisOptions(const AnalysisOptionValues& values)
{
    // A background run is stopped before the settings change, so that it does not go on with a
    // mixture of old and new values.
    if (theEngine.isRunning())
        theEngine.stopBackgroundEngine(false);
    // One undoable change of the project's settings; results are discarded only when something
    // they depend on changed.
    bool changed = false;
    // The function passed in refers to local variables, so it has to run before this call returns;
    // the flag it sets is the function's result.
    theController.modifyProjectSettings(
        [&values, &changed] {
            // Captured inside the change and before the first setter. A later capture would
            // already contain new values and hide a difference.
            const CProjectSettingsChange::Settings before = CProjectSettingsChange::capture();
            theProject.setAutoModeShapes(values.autoModeShapes, values.modeShapeCount);
            const int staticType = int(theProject.designCriteria().staticAnalysisType());
            // Tolerances are stored only for a model with nonlinear elements or a static type of 1
            // or 2. In other projects the values from the dialog are ignored and do not count as a
            // change.
            if (theModel.hasNonlinearElements() || staticType == 1 || staticType == 2)
                theProject.setNonlinearTolerances(values.forceTolerance, values.displacementTolerance);
            // The dialog's value is a floating-point number, rounded to the nearest whole one:
            // 19.6 becomes 20, where a plain cast would give 19.
            theMovingLoadManager.setSteppingPoints(int(std::lround(values.steppingPoints)));
            changed = !(before == CProjectSettingsChange::capture());
        },
        QStringLiteral("Analysis Options"));
    return changed;
}

void CAnalysisCommands::OnAnalysisOptions()
{
    if (!isProjectOpen())
        return;
    CAnalysisOptionsDialog dialog(&frame(), false, theProject.wantAutoModeShapes(), theProject.autoModeShapeCount(),
                                  theProject.nonlinearForceTolerance(), theProject.nonlinearDisplacementTolerance(),
                                  theMovingLoadManager.steppingPoints(), theProject.neglectNonlinear());
    // The dialog's response settings and the values applied here are one undo step.
    CChangeGroup step(QStringLiteral("Analysis Options"));
    // Leaving here skips the values below. The change group is already open at this point because
    // the dialog can make changes of its own while it is up.
    if (dialog.DoModal() != IDOK)
        return;
    AnalysisOptionValues values;
    values.autoModeShapes = dialog.m_wantModeShapes;
    values.modeShapeCount = dialog.m_modeShapeCount;
    values.forceTolerance = dialog.m_forceTolerance;
    values.displacementTolerance = dialog.m_displacementTolerance;
    values.steppingPoints = dialog.m_steppingPoints;
    applyAnalysisOptions(values);
}

void CAnalysisCommands::OnPerformance()
{
    if (isProjectOpen())
        PerformanceDialog(&frame());
}

// ---------------------------------------------------------------------------------------------
// The analysis engine's notifications

LRESULT CAnalysisCommands::OnEngineModeShapes(WPARAM flags, LPARAM)
{
    if (!isProjectOpen())
        return 1;
    // The shared mode count is updated before the flags are looked at, so it follows the engine
    // even when the notice calls for nothing else.
    CResponseCase::smModes = theEngine.autoModeShapeCount();
    // Either of the two bits is enough to go on: flags of 6 or 2 pass, flags of 1 stop here.
    if (!(flags & 2) && !(flags & 4))
        return 1;
    const bool rebuild = theEngine.wantAutoModeShapes() || theProject.loadCases(lcResponse, false, false) > 0;
    // Cases are numbered from 1 and the loop ends at the first null, so no count is needed.
    for (int i = 1; CLoadCase* lc = theProject.staticLoadCase(i); ++i)
        theController.invalidateResults(lc);
    for (int i = 1; CLoadCase* lc = theProject.timeStepCase(i); ++i)
        theController.invalidateResults(lc);
    if (rebuild) {
        // Removing cases would otherwise be subject to the user's delete warning. The setting is
        // put back by hand after the loop, so no return may be added in between.
        const bool warn = ini.desktop().warnDelete;
        ini.desktop().warnDelete = false;
        // Removal goes from the last case to the first because the numbers behind a removed case
        // move down. Going forward through three cases, removing number 1 and then number 2 would
        // pass over the original second.
        for (int i = theProject.loadCases(lcModeShape, false, false); i >= 1; --i)
            theProject.remove(theProject.loadCase(lcModeShape, i), false);
        ini.desktop().warnDelete = warn;
        for (int i = 1; i <= CResponseCase::smModes; ++i) {
            auto* mode = new CModeShapeCase(i);
            // The project takes ownership only if it accepts the case; a refused one still belongs
            // to this function and is deleted here.
            if (!theProject.add(mode, false))
                delete mode;
        }
    }
    return 1;
}

LRESULT CAnalysisCommands::OnEngineState(WPARAM result, LPARAM)
{
    // Once the engine has stopped, the frame is told of new results, but only for codes that left
    // some. While it is still running, a success only redraws the active graphic view.
    if (!theEngine.isRunning()) {
        if (CAnalysisCommands::analysisLeftResults(int(result)))
            frame().OnModelChanged(ccResults, 0);
    } else if (result == TASK_SUCCESS) {
        frame().windows().redrawActiveGraphicView();
    }
    return 1;
}

LRESULT CAnalysisCommands::OnEngineDiagnostic(WPARAM clear, LPARAM text)
{
    if (clear) {
        m_analysis.diagnostics.clear();
    } else if ((m_analysis.running || m_analysis.checking) && text) {
        // The message carries a pointer to a QString, which must stay valid during the call. The
        // list takes a copy, so the sender may release its string afterwards.
        m_analysis.diagnostics << *reinterpret_cast<const QString*>(text);
    }
    return 1;
}

LRESULT CAnalysisCommands::OnEngineResultsReady(WPARAM, LPARAM)
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return 1;
    CGraphicWindowChildFrame* window = activeGraphicFrame();
    // A minimised window is not refreshed, but the project bar is still updated from its filter.
    if (!window || !window->isMinimized())
        view->refresh();
    if (CProjectBar* bar = frame().projectBar())
        bar->OnProjectChange(view->filter());
    return 1;
}

LRESULT CAnalysisCommands::OnEngineProgress(WPARAM progress, LPARAM text)
{
    // The engine counts in ten-thousandths: 2500 becomes 0.25, and anything above 10000 is held at
    // 1.
    const double p = std::clamp(double(unsigned(progress)) / 10000.0, 0.0, 1.0);
    if (text) {
        if (const QString& t = *reinterpret_cast<const QString*>(text); !t.isEmpty())
            m_analysis.progressText = t;
    }
    // Progress never moves backwards within a run: after 0.5, a report of 0.3 leaves 0.5 on
    // display. An empty text likewise keeps the previous caption.
    if (p >= m_analysis.progress)
        m_analysis.progress = p;
    // Without the analysis's progress dialog nobody can have asked to stop.
    if (!IsProgressDialogActive(1))
        return 1;
    // The dialog's answer is inverted: true from it means that the user asked to stop, and the
    // engine is told so with 0. A return of 1 lets it continue.
    return UpdateProgressDialog(m_analysis.progress, m_analysis.progressText, 1) ? 0 : 1;
}

LRESULT CAnalysisCommands::OnEngineStepDone(WPARAM stored, LPARAM)
{
    // The view and the project bar are updated only when the step stored something; the status bar
    // below is updated either way.
    if (stored) {
        if (CGraphicView* view = activeGraphicView()) {
            view->update();
            if (CProjectBar* bar = frame().projectBar())
                bar->OnProjectChange(view->filter());
        }
    }
    if (BVStatusBar* bar = frame().statusBar())
        bar->showProgress(200);
    return 1;
}

LRESULT CAnalysisCommands::OnCancelAnalysis(WPARAM, LPARAM)
{
    // This only places the request. The tidying up is done by runAnalysis after the engine's call
    // has returned there.
    theEngine.requestAnalysisCancellation();
    return 1;
}
