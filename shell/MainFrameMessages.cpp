// The main frame's replies to the program's private messages, and the frame part of the window
// layout record that projects carry.
#include "shell/MainFrame.h"

#include "BVUser/Controller.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/FrameLayoutHost.h"
#include "toolkit/core/PrivateMessages.h"

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        close();
        return 0;

    // Model, view, report and filter notifications: the views and bars that follow them come
    // with the windows of the project.
    case WM_MODEL_CHANGED:
    case WM_FILTER_CHANGED:
    case WM_SELECT_CASE:
    case WM_SELECT_UNITS:
    case WM_LAYERS_CHANGED:
    case WM_SELECTION_CHANGED:
    case WM_FIND_SELECTION_CHANGED:
    case WM_SHOW_QUICK_REPORT:
    case WM_GRAPH_NOTIFY:
    case WM_CREATE_OBJECT:
    case WM_REPORT_DEFINITION_CHANGED:
    case WM_CUSTOMIZE_GRAPH:
    case WM_SHOW_TOOL_REPORT:
        return 1;
    case WM_VIEW_ACTIVE:
    case WM_REPORT_ACTIVE:
        return 1;
    case WM_APPLY_SAVED_VIEW:
        // A saved view is applied by the active graphic view; there is none.
        return 0;

    case WM_READ_WINDOW_LAYOUT:
        return lParam ? readWindowLayout(*reinterpret_cast<ibfstream*>(lParam)) : 8;
    case WM_WRITE_WINDOW_LAYOUT:
        return lParam ? writeWindowLayout(*reinterpret_cast<obfstream*>(lParam)) : 10;

    case WM_FOCUS_WINDOW:
        if (auto* window = dynamic_cast<QWidget*>(reinterpret_cast<CMsgTarget*>(wParam)))
            window->setFocus(Qt::OtherFocusReason);
        return 0;
    case WM_START_NEW_PROJECT:
        return 0;

    // The analysis engine.
    case WM_ENGINE_MODE_SHAPES:
    case WM_ENGINE_STATE:
    case WM_ENGINE_DIAGNOSTIC:
    case WM_ENGINE_RESULTS_READY:
    case WM_ENGINE_STEP_DONE:
    case WM_ENGINE_REDRAW:
        return 1;
    case WM_ENGINE_NOTICE:
        return 0;
    case WM_ENGINE_PROGRESS:
        // 1 goes on; no analysis runs under a progress dialog of the frame yet.
        return 1;
    case WM_STATUS_PROGRESS:
        if (m_statusBar)
            m_statusBar->showProgress(unsigned(wParam),
                                      lParam ? *reinterpret_cast<const QString*>(lParam) : QString());
        return 1;

    case WM_GET_REPORT_STREAM:
        if (lParam)
            *reinterpret_cast<std::ostream**>(lParam) = m_reportStream;
        return 1;
    case WM_SHOW_SHORTCUTS:
        return 0;
    case WM_CANCEL_ANALYSIS:
        return 1;
    case WM_SAVE_PROJECT_COPY: {
        // A recovery copy of an unsaved project.
        if (auto* projectPath = reinterpret_cast<QString*>(lParam)) {
            const CBVDocument* doc = CBVDocument::current();
            *projectPath = doc && doc->isNamed() ? doc->GetPathName() : QString();
        }
        const auto* copyPath = reinterpret_cast<const QString*>(wParam);
        if (!copyPath || !theController.isProjectOpen() || theController.isProjectSaved())
            return 0;
        return theController.saveProject(*copyPath, 13, true) ? 1 : 0;
    }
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
