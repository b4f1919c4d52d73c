// The main frame's replies to the program's private messages, and the frame part of the window
// layout record that projects carry.
#include "shell/MainFrame.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/ModelCommands.h"
#include "shell/commands/ToolCommands.h"

#include "shell/BVStatusBar.h"
#include "shell/FrameLayoutHost.h"
#include "shell/FrameWindows.h"
#include "shell/ProjectBar.h"
#include "shell/ShortcutKeys.h"
#include "toolkit/core/PrivateMessages.h"

// Dispatches each private message to the object that answers it and hands that object's reply back
// to the sender. Window, view and report messages go to m_windows, while engine, file, model and
// tool messages go to their command family, looked up in the command table. The families are used
// without a null test, so they must be in the table before such a message arrives. Some messages
// carry an address in lParam, which is cast back here to the type the sender must have used.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The reply is 0 whether or not the window agrees to close.
    case WM_CLOSE:
        close();
        return 0;

    // Model, view, report and filter notifications.
    case WM_MODEL_CHANGED:
        return OnModelChanged(wParam, lParam);
    case WM_FILTER_CHANGED:
        return m_windows->OnFilterChanged(wParam, lParam);
    case WM_APPLY_SAVED_VIEW:
        return m_windows->OnApplySavedView(wParam, lParam);
    case WM_VIEW_ACTIVE:
        return m_windows->OnViewActive(wParam, lParam);
    case WM_REPORT_ACTIVE:
        return m_windows->OnReportActive(wParam, lParam);
    case WM_SHOW_QUICK_REPORT:
        return m_windows->OnShowQuickReport(wParam, lParam);
    case WM_SELECTION_CHANGED:
        return m_windows->OnSelectionChanged(wParam, lParam);
    case WM_FIND_SELECTION_CHANGED:
        return m_windows->OnFindSelectionChanged(wParam, lParam);
    case WM_SELECT_CASE:
        return m_windows->OnSelectCase(wParam, lParam);
    case WM_SELECT_UNITS:
        return m_windows->OnSelectUnits(wParam, lParam);
    case WM_LAYERS_CHANGED:
        m_projectBar->showLayers(ETLayersChange(wParam));
        return 1;
    // Acknowledged without any action.
    case WM_GRAPH_NOTIFY:
        return 1;
    case WM_CUSTOMIZE_GRAPH:
        return m_windows->OnCustomizeGraph(wParam, lParam);
    case WM_CREATE_OBJECT:
        return commands<CModelCommands>()->OnCreateObject(wParam, lParam);
    case WM_REPORT_DEFINITION_CHANGED:
        return m_windows->OnReportDefinitionChanged(wParam, lParam);
    // Only lParam, the tool's number, is used; the reply is 1 whatever became of the report.
    case WM_SHOW_TOOL_REPORT:
        commands<CToolCommands>()->OnShowToolReport(int(lParam));
        return 1;

    // lParam is the address of an open input stream that stays the sender's. A null one is
    // answered with 8 before anything is read; otherwise the layout reader's own result is the
    // reply.
    case WM_READ_WINDOW_LAYOUT:
        if (!lParam)
            return 8;
        {
            // The inner braces end the host's scope before the next case label, since C++ forbids
            // a jump past its initialization.
            CFrameLayoutHost host(*this);
            return CWindowLayout(host).read(*reinterpret_cast<ibfstream*>(lParam));
        }
    case WM_WRITE_WINDOW_LAYOUT:
        // The writing side answers a null stream with 10, not the 8 of reading.
        if (!lParam)
            return 10;
        {
            CFrameLayoutHost host(*this);
            return CWindowLayout(host).write(*reinterpret_cast<obfstream*>(lParam));
        }

    case WM_FOCUS_WINDOW:
        return m_windows->OnFocusWindow(wParam, lParam);
    case WM_START_NEW_PROJECT:
        return commands<CFileCommands>()->OnStartNewProject(wParam, lParam);

    // The analysis engine.
    case WM_ENGINE_MODE_SHAPES:
        return commands<CAnalysisCommands>()->OnEngineModeShapes(wParam, lParam);
    case WM_ENGINE_STATE:
        return commands<CAnalysisCommands>()->OnEngineState(wParam, lParam);
    case WM_ENGINE_DIAGNOSTIC:
        return commands<CAnalysisCommands>()->OnEngineDiagnostic(wParam, lParam);
    case WM_ENGINE_RESULTS_READY:
        return commands<CAnalysisCommands>()->OnEngineResultsReady(wParam, lParam);
    case WM_ENGINE_STEP_DONE:
        return commands<CAnalysisCommands>()->OnEngineStepDone(wParam, lParam);
    case WM_ENGINE_REDRAW:
        m_windows->redrawActiveGraphicView();
        return 1;
    // Gets the same 0 as a message that is not known here.
    case WM_ENGINE_NOTICE:
        return 0;
    case WM_ENGINE_PROGRESS:
        return commands<CAnalysisCommands>()->OnEngineProgress(wParam, lParam);
    case WM_STATUS_PROGRESS:
        // A null lParam means no text, and the status bar then gets an empty string.
        if (m_statusBar)
            m_statusBar->showProgress(unsigned(wParam), lParam ? *reinterpret_cast<const QString*>(lParam) : QString());
        // A finished meshing job (which posts no text) may have changed what the views show; the
        // engine's set-up changes nothing drawn.
        if (wParam > 100 && !lParam)
            m_windows->redrawActiveGraphicView();
        return 1;

    case WM_GET_REPORT_STREAM:
        // lParam is the address of the sender's stream pointer, which is filled in here. The
        // stream is only lent: it is published while a tool writes its report, so the sender must
        // not keep or delete it. With a null lParam nothing is stored, yet the reply is still 1.
        if (lParam)
            *reinterpret_cast<std::ostream**>(lParam) = commands<CToolCommands>()->reportStream();
        return 1;
    case WM_SHOW_SHORTCUTS:
        return m_shortcuts->customise(menuBar());
    case WM_CANCEL_ANALYSIS:
        return commands<CAnalysisCommands>()->OnCancelAnalysis(wParam, lParam);
    case WM_SAVE_PROJECT_COPY:
        return commands<CFileCommands>()->OnSaveProjectCopy(wParam, lParam);
    // Messages not listed are not passed to any other handler.
    default:
        return 0;
    }
}
