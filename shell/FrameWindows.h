#pragma once
// CFrameWindows: the project's windows in the main frame's MDI area. It answers which window of
// each kind is active, keeps the prototype filters new windows start from, opens graphic windows,
// graphs and reports, and has the active window and the bars follow a changed filter, case, unit
// style, saved view, report or selection (the frame hands it those private messages).
#include "BVUser/ChangeCodes.h"
#include "QMTData/WindowFilter.h"
#include "toolkit/core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CGraphView;
class CGraphicView;
class CGraphicWindowChildFrame;
class CLoadCase;
class CMainFrame;
class CMember;
class CMemberInfluenceView;
class CMemberView;
class CMultiDocTemplate;
class CMultiMemberInfluenceView;
class CMultiMemberView;
class CNode;
class CNodeView;
class CObjGridView;
class CReport;
class CReportView;
class CView;
class QKeyEvent;
class QMdiSubWindow;
class QObject;

class CFrameWindows
{
public:
    explicit CFrameWindows(CMainFrame& frame);

    // ---- The active view of each kind, through the active MDI window; null when there is none.
    CView* activeView() const;
    CGraphicWindowChildFrame* activeGraphicFrame() const;
    // None while the document is being closed.
    CGraphicView* activeGraphicView() const;
    // Invalidates the active graphic view; false when there is none.
    bool redrawActiveGraphicView() const;
    // The active graphic view's window type; 3 (report) when there is no graphic view.
    int activeWindowType() const;
    // The active report view; unless viewOnly, else the one embedded in the active graphic window.
    CReportView* activeReportView(bool viewOnly = false) const;
    CObjGridView* activeGridView() const;
    CMemberView* activeMemberGraph() const;
    CMemberInfluenceView* activeInfluenceGraph() const;
    CNodeView* activeNodeGraph() const;
    CMultiMemberView* activeMultiMemberGraph() const;
    CMultiMemberInfluenceView* activeMultiInfluenceGraph() const;
    // Switches the active graphic window to the tab of a window type; the view or null.
    CGraphicView* switchActiveWindowType(int windowType);

    // ---- The prototype filters new windows start from.
    CWindowFilter& modelFilter() { return m_modelFilter; }
    CWindowFilter& memberGraphFilter() { return m_memberGraphFilter; }
    CWindowFilter& nodeGraphFilter() { return m_nodeGraphFilter; }
    CWindowFilter& reportFilter() { return m_reportFilter; }
    // The prototypes forget the project.
    void resetPrototypes();
    // The project's defaults, once per project: the member-graph style and the model display
    // switches by the structure type.
    void applyProjectDefaults();
    // A new project, or a change of the preferences' default filter: new model windows start
    // with the filter of the preferences.
    void followPreferredFilter(ETChangeCode code);
    // After a model change: a view whose case is gone, or a results view whose case has no
    // results, shows another case. Answers the filter the bars follow: the active graphic
    // view's, else (no view, or its case went away) the model prototype, without a case.
    CWindowFilter* keepActiveViewOnACase();
    // The case a window shows when it opens or its own is gone: the first service case, else the
    // first response case, else the first mode shape; null when the project has none of them.
    static CLoadCase* firstShownCase();

    // ---- Opening windows.
    // A new graphic window over the current document from the model prototype; null without a
    // document.
    CGraphicWindowChildFrame* openGraphicWindow();
    // A new window of the template over the current document, maximised when the active window
    // is; null when none was made. prepare, when given, sees the new graph before it is first shown.
    QMdiSubWindow* openGraphWindow(CMultiDocTemplate* docTemplate,
                                   const std::function<void(CGraphView*)>& prepare = {});
    // The member-graph tab of the active graphic window for the case and its result case at the
    // position.
    void openMemberGraph(CLoadCase* lc, int resultPosition);
    // A new node graph of the node in the case; null without a document, node or case.
    QMdiSubWindow* openNodeGraph(CNode* node, CLoadCase* lc);
    // A new influence graph of the member (or, without it, of the members up to the second) in
    // the case; null without a document, a case or either member.
    QMdiSubWindow* openInfluenceGraph(CMember* member, CMember* second, CLoadCase* lc);
    // The same over a chain of members (at least one), in a window of the template.
    QMdiSubWindow* openMultiInfluenceGraph(const std::vector<CMember*>& members, CMember* member, CMember* second,
                                           CLoadCase* lc, CMultiDocTemplate* docTemplate);
    // Shows a report in the active report view (else the one of the active graphic window); with
    // forceTab the view shows that tab of the report.
    void openReportWindow(const CReport& report, bool forceTab = false, int tab = 0);

    // ---- Following (replies to the frame's private messages, as the message table gives them).
    LRESULT OnFilterChanged(WPARAM code, LPARAM);
    LRESULT OnApplySavedView(WPARAM withCamera, LPARAM savedFilter);
    LRESULT OnViewActive(WPARAM, LPARAM filter);
    LRESULT OnReportActive(WPARAM kind, LPARAM item);
    LRESULT OnShowQuickReport(WPARAM, LPARAM report);
    // WM_REPORT_DEFINITION_CHANGED: the report view (the active one or the active graphic
    // window's) is rebuilt and shown; 0 when there is none.
    LRESULT OnReportDefinitionChanged(WPARAM, LPARAM);
    LRESULT OnSelectionChanged(WPARAM code, LPARAM senderView);
    LRESULT OnFindSelectionChanged(WPARAM zoom, LPARAM);
    LRESULT OnSelectCase(WPARAM, LPARAM loadCase);
    LRESULT OnSelectUnits(WPARAM, LPARAM style);
    LRESULT OnCustomizeGraph(WPARAM, LPARAM);
    LRESULT OnFocusWindow(WPARAM window, LPARAM);
    // Up or Down released in the active member graph: both bars step their case lists. True when
    // the key was taken.
    bool stepMemberGraphCase(QObject* watched, const QKeyEvent* event);
    // The selection changed (code, the view that caused it): the document, the project bar, the
    // report views and the member graphs follow.
    void notifySelectionChanged(int code, CView* sender);

private:
    // The bars follow a filter: the project bar (with a report), the find tool, both command bars.
    void barsFollow(CWindowFilter& filter, const CReport* report = nullptr);
    void commandBarsFollow(CWindowFilter* filter);

    CMainFrame& m_frame;
    CWindowFilter m_modelFilter{wtModel};
    CWindowFilter m_memberGraphFilter{wtMemberGraph};
    CWindowFilter m_nodeGraphFilter{wtNodeGraph};
    CWindowFilter m_reportFilter{wtReport};
    // The project whose defaults the prototypes took (0: none yet).
    std::uint32_t m_graphDefaultsProject = 0;
    std::uint32_t m_modelDefaultsProject = 0;
};
