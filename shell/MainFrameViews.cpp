// The main frame's lookups of the active view of each kind, through its active MDI window.
#include "shell/MainFrame.h"

#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberInfluenceView.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/NodeView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVDocument.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Gives the view as a T, or null when it is null, of another kind or already being torn down. The
// last test keeps callers from using a graph whose window is closing.
template <class T>
T* liveGraph(CView* view)
{
    auto* graph = dynamic_cast<T*>(view);
    return graph && !graph->isBeingDestroyed() ? graph : nullptr;
}

} // namespace

// The base of the other lookups: most of them cast its result, so null, when there is no area or
// no window, simply passes through them.
CView* CMainFrame::activeView() const
{
    QMdiSubWindow* child = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    if (!child)
        return nullptr;
    // A graphic window holds several views in tabs, so the frame must say which one is in front;
    // its widget would not tell.
    if (auto* graphicFrame = qobject_cast<CGraphicWindowChildFrame*>(child))
        return graphicFrame->activeView();
    return dynamic_cast<CView*>(child->widget());
}

CGraphicWindowChildFrame* CMainFrame::activeGraphicFrame() const
{
    return m_mdiArea ? qobject_cast<CGraphicWindowChildFrame*>(m_mdiArea->currentSubWindow()) : nullptr;
}

// Null once the document is closed, even if a graphic window still stands in the area.
CGraphicView* CMainFrame::activeGraphicView() const
{
    if (const CBVDocument* doc = CBVDocument::current(); doc && doc->isClosed())
        return nullptr;
    return dynamic_cast<CGraphicView*>(activeView());
}

// Tells the caller whether there was a graphic view to redraw.
bool CMainFrame::redrawActiveGraphicView() const
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return false;
    view->update();
    return true;
}

// Without an active graphic view the answer is wtReport, also for graph and grid views and when no
// window is open.
int CMainFrame::activeWindowType() const
{
    const CGraphicView* view = activeGraphicView();
    return view ? view->windowType() : wtReport;
}

// With viewOnly the report view must itself be in front. Otherwise the report tab of the active
// graphic window will do, even if hidden behind another tab, so a report can be put there before
// the tab is selected.
CReportView* CMainFrame::activeReportView(bool viewOnly) const
{
    if (auto* view = dynamic_cast<CReportView*>(activeView()))
        return view;
    if (viewOnly)
        return nullptr;
    CGraphicWindowChildFrame* frame = activeGraphicFrame();
    return frame ? frame->reportView() : nullptr;
}

CObjGridView* CMainFrame::activeGridView() const
{
    return dynamic_cast<CObjGridView*>(activeView());
}

// An influence graph is turned away before the cast, so that this lookup and activeInfluenceGraph
// never both answer for one view.
CMemberView* CMainFrame::activeMemberGraph() const
{
    CView* view = activeView();
    if (dynamic_cast<CMemberInfluenceView*>(view))
        return nullptr;
    return liveGraph<CMemberView>(view);
}

CMemberInfluenceView* CMainFrame::activeInfluenceGraph() const
{
    return liveGraph<CMemberInfluenceView>(activeView());
}

CNodeView* CMainFrame::activeNodeGraph() const
{
    return liveGraph<CNodeView>(activeView());
}

// The same split as for single members: influence graphs are left to activeMultiInfluenceGraph.
CMultiMemberView* CMainFrame::activeMultiMemberGraph() const
{
    CView* view = activeView();
    if (dynamic_cast<CMultiMemberInfluenceView*>(view))
        return nullptr;
    return liveGraph<CMultiMemberView>(view);
}

CMultiMemberInfluenceView* CMainFrame::activeMultiInfluenceGraph() const
{
    return liveGraph<CMultiMemberInfluenceView>(activeView());
}
