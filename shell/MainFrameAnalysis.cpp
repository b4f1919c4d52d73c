// The frame's replies to the analysis engine's notifications (the Analyze menu is the analysis
// command family's, shell/commands/AnalysisCommands.h).
#include "shell/MainFrame.h"
#include "shell/commands/AnalysisCommands.h"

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

// ---------------------------------------------------------------------------------------------
// Engine notifications

LRESULT CMainFrame::OnEngineModeShapes(WPARAM flags, LPARAM)
{
    // Without an open project the notification is acknowledged and nothing is touched. Every path
    // replies 1, so the reply does not tell whether cases were rebuilt.
    if (!isProjectOpen())
        return 1;
    // Taken before the flags are tested, so a notification with neither bit 2 nor bit 4 still
    // updates the count; the loop that adds the new cases relies on it.
    CResponseCase::smModes = theEngine.autoModeShapeCount();
    if (!(flags & 2) && !(flags & 4))
        return 1;
    const bool rebuild = theEngine.wantAutoModeShapes() || theProject.loadCases(lcResponse, false, false) > 0;
    // Static and time step cases lose their results whether or not the mode shape cases are
    // rebuilt. Numbering starts at 1 and a null case ends each walk.
    for (int i = 1; CLoadCase* lc = theProject.staticLoadCase(i); ++i)
        theController.invalidateResults(lc);
    for (int i = 1; CLoadCase* lc = theProject.timeStepCase(i); ++i)
        theController.invalidateResults(lc);
    if (rebuild) {
        // Held off only around the removals and put back before any case is added, so the user's
        // own setting survives.
        const bool warn = ini.desktop().warnDelete;
        ini.desktop().warnDelete = false;
        // Counts down so that a removal cannot renumber a case still to be visited: with three
        // cases it removes 3, 2, then 1.
        for (int i = theProject.loadCases(lcModeShape, false, false); i >= 1; --i)
            theProject.remove(theProject.loadCase(lcModeShape, i), false);
        ini.desktop().warnDelete = warn;
        for (int i = 1; i <= CResponseCase::smModes; ++i) {
            // The project takes the case over only when add succeeds; a refused one is still owned
            // here and must be deleted.
            auto* mode = new CModeShapeCase(i);
            if (!theProject.add(mode, false))
                delete mode;
        }
    }
    return 1;
}

// Once the engine has stopped, the result counts only if analysisLeftResults accepts it, and then
// goes out as a ccResults model change. While the engine still runs, success merely redraws the
// active view.
LRESULT CMainFrame::OnEngineState(WPARAM result, LPARAM)
{
    if (!theEngine.isRunning()) {
        if (CAnalysisCommands::analysisLeftResults(int(result)))
            OnModelChanged(ccResults, 0);
    } else if (result == TASK_SUCCESS) {
        redrawActiveGraphicView();
    }
    return 1;
}

LRESULT CMainFrame::OnEngineDiagnostic(WPARAM clear, LPARAM text)
{
    // A clearing call ignores any text sent with it.
    if (clear) {
        gAnalysisDiagnostics.clear();
    } else if ((gAnalysisRunning || gModelChecking) && text) {
        gAnalysisDiagnostics << *reinterpret_cast<const QString*>(text);
    }
    return 1;
}

LRESULT CMainFrame::OnEngineResultsReady(WPARAM, LPARAM)
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return 1;
    CGraphicWindowChildFrame* frame = activeGraphicFrame();
    // A minimized window is not refreshed, but the project bar below still follows its filter.
    if (!frame || !frame->isMinimized())
        view->refresh();
    if (m_projectBar)
        m_projectBar->OnProjectChange(view->filter());
    return 1;
}

LRESULT CMainFrame::OnEngineProgress(WPARAM progress, LPARAM text)
{
    // Progress arrives in ten-thousandths: 2500 gives 0.25, and 12000 is held at 1.0.
    const double p = std::clamp(double(unsigned(progress)) / 10000.0, 0.0, 1.0);
    if (text) {
        if (const QString& t = *reinterpret_cast<const QString*>(text); !t.isEmpty())
            gAnalysisProgressText = t;
    }
    // The shown progress never falls: after 0.6, a report of 0.4 leaves 0.6 standing. Nothing here
    // sets it back for another run.
    if (p >= gAnalysisProgress)
        gAnalysisProgress = p;
    // Without the analysis's progress dialog nobody can have asked to stop.
    if (!IsProgressDialogActive(1))
        return 1;
    // Reply 0 passes on the request to stop; 1 lets the analysis continue.
    return UpdateProgressDialog(gAnalysisProgress, gAnalysisProgressText, 1) ? 0 : 1;
}

LRESULT CMainFrame::OnEngineStepDone(WPARAM stored, LPARAM)
{
    if (stored) {
        if (CGraphicView* view = activeGraphicView()) {
            view->update();
            if (m_projectBar)
                m_projectBar->OnProjectChange(view->filter());
        }
    }
    // Done even when nothing was stored; 200 is above the 100 past which the WM_STATUS_PROGRESS
    // reply treats a job as finished.
    if (m_statusBar)
        m_statusBar->showProgress(200);
    return 1;
}
