// The main frame's replies to the program's private messages, and the frame part of the window
// layout record that projects carry.
#include "shell/MainFrame.h"
#include "shell/commands/ModelCommands.h"
#include "shell/commands/ToolCommands.h"

#include "shell/BVStatusBar.h"
#include "shell/FrameLayoutHost.h"
#include "toolkit/core/PrivateMessages.h"

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        close();
        return 0;

    // Model, view, report and filter notifications.
    case WM_MODEL_CHANGED:
        return OnModelChanged(wParam, lParam);
    case WM_FILTER_CHANGED:
        return OnFilterChanged(wParam, lParam);
    case WM_APPLY_SAVED_VIEW:
        return OnApplySavedView(wParam, lParam);
    case WM_VIEW_ACTIVE:
        return OnViewActive(wParam, lParam);
    case WM_REPORT_ACTIVE:
        return OnReportActive(wParam, lParam);
    case WM_SHOW_QUICK_REPORT:
        return OnShowQuickReport(wParam, lParam);
    case WM_SELECTION_CHANGED:
        return OnSelectionChanged(wParam, lParam);
    case WM_FIND_SELECTION_CHANGED:
        return OnFindSelectionChanged(wParam, lParam);
    case WM_SELECT_CASE:
        return OnSelectCase(wParam, lParam);
    case WM_SELECT_UNITS:
        return OnSelectUnits(wParam, lParam);
    case WM_LAYERS_CHANGED:
        return OnLayersChanged(wParam, lParam);
    case WM_GRAPH_NOTIFY:
        return 1;
    case WM_CUSTOMIZE_GRAPH:
        return OnCustomizeGraph(wParam, lParam);
    case WM_CREATE_OBJECT:
        return commands<CModelCommands>()->OnCreateObject(wParam, lParam);
    case WM_REPORT_DEFINITION_CHANGED:
        return OnReportDefinitionChanged(wParam, lParam);
    case WM_SHOW_TOOL_REPORT:
        commands<CToolCommands>()->OnShowToolReport(int(lParam));
        return 1;

    case WM_READ_WINDOW_LAYOUT:
        return lParam ? readWindowLayout(*reinterpret_cast<ibfstream*>(lParam)) : 8;
    case WM_WRITE_WINDOW_LAYOUT:
        return lParam ? writeWindowLayout(*reinterpret_cast<obfstream*>(lParam)) : 10;

    case WM_FOCUS_WINDOW:
        return OnFocusWindow(wParam, lParam);
    case WM_START_NEW_PROJECT:
        return OnStartNewProject(wParam, lParam);

    // The analysis engine.
    case WM_ENGINE_MODE_SHAPES:
        return OnEngineModeShapes(wParam, lParam);
    case WM_ENGINE_STATE:
        return OnEngineState(wParam, lParam);
    case WM_ENGINE_DIAGNOSTIC:
        return OnEngineDiagnostic(wParam, lParam);
    case WM_ENGINE_RESULTS_READY:
        return OnEngineResultsReady(wParam, lParam);
    case WM_ENGINE_STEP_DONE:
        return OnEngineStepDone(wParam, lParam);
    case WM_ENGINE_REDRAW:
        redrawActiveGraphicView();
        return 1;
    case WM_ENGINE_NOTICE:
        return 0;
    case WM_ENGINE_PROGRESS:
        return OnEngineProgress(wParam, lParam);
    case WM_STATUS_PROGRESS:
        if (m_statusBar)
            m_statusBar->showProgress(unsigned(wParam), lParam ? *reinterpret_cast<const QString*>(lParam) : QString());
        // A finished meshing job (which posts no text) may have changed what the views show; the
        // engine's set-up changes nothing drawn.
        if (wParam > 100 && !lParam)
            redrawActiveGraphicView();
        return 1;

    case WM_GET_REPORT_STREAM:
        if (lParam)
            *reinterpret_cast<std::ostream**>(lParam) = m_reportStream;
        return 1;
    case WM_SHOW_SHORTCUTS:
        return OnShowShortcuts(wParam, lParam);
    case WM_CANCEL_ANALYSIS:
        return OnCancelAnalysis(wParam, lParam);
    case WM_SAVE_PROJECT_COPY:
        return OnSaveProjectCopy(wParam, lParam);
    default:
        return 0;
    }
}

int CMainFrame::writeWindowLayout(obfstream& out)
{
    CFrameLayoutHost host(*this);
    return CWindowLayout(host).write(out);
}

int CMainFrame::readWindowLayout(ibfstream& in)
{
    CFrameLayoutHost host(*this);
    return CWindowLayout(host).read(in);
}
