// The project's windows in the main frame: the active one of each kind, the prototypes new windows
// start from, opening windows, and the active window and the bars following a filter, a case, the
// units, a saved view, a report or the selection.
#include "shell/FrameWindows.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberInfluenceView.h"
#include "results/MemberView.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/MultiMemberView.h"
#include "results/NodeView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/FindTool.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/MultiDocTemplate.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <initializer_list>

namespace {

// A null view casts to null, so callers can pass activeView() unchecked. A graph already being
// destroyed counts as absent, which keeps callers from refreshing or refiltering a window on its
// way out.
template <class T>
T* liveGraph(CView* view)
{
    auto* graph = dynamic_cast<T*>(view);
    return graph && !graph->isBeingDestroyed() ? graph : nullptr;
}

// A new window takes three quarters of the MDI area, as a window of its own would (its views do
// not ask for a size of their own).
void giveDefaultSize(QMdiSubWindow* window, const QMdiArea* area)
{
    const QSize room = area->viewport()->size();
    // The minimum only matters in a small area: a viewport 240 wide gives 180, so the window gets
    // 200, while 1000 by 700 gives 750 by 525.
    window->resize(std::max(room.width() * 3 / 4, 200), std::max(room.height() * 3 / 4, 150));
}

// The first result case of a case, or null.
CResultCase* firstResultCase(CLoadCase* lc)
{
    // Result cases are counted from 1, so the count is tested before position 1 is asked for.
    return lc && lc->resultCaseCount() > 0 ? lc->resultCase(1) : nullptr;
}

// The default filter record the model windows' prototype last took from the preferences.
QByteArray gFollowedFilter;

// The object kinds a new project's structure type shows, less those the preferred filter leaves
// out.
void applyStructureDefaults(CWindowFilter& filter, int structure)
{
    // The structure type sets the switches first and the preferences can then only turn kinds off.
    // A kind the structure type hides stays hidden even when the preferred filter shows it. The
    // loop relies on the kinds from skNodes to skAreas having consecutive values.
    filter.setStructureDefaults(structure);
    const CWindowFilter preferred = CWindowFilter::preferred();
    for (int kind = CWindowFilter::skNodes; kind <= CWindowFilter::skAreas; ++kind)
        if (!preferred.shows(kind))
            filter.setShow(kind, false);
}

} // namespace

CFrameWindows::CFrameWindows(CMainFrame& frame) : m_frame(frame)
{
    // The window type given by the member initialiser is not enough for node graphs.
    // resetPrototypes repeats this call whenever it makes a fresh node-graph filter.
    m_nodeGraphFilter.setNodeGraphDefaults();
}

void CFrameWindows::resetPrototypes()
{
    // The model prototype is kept and only given its type again, while the other three are
    // replaced by new filters, so nothing set on them earlier carries over.
    m_modelFilter.setWindowType(wtModel);
    m_memberGraphFilter = CWindowFilter(wtMemberGraph);
    m_nodeGraphFilter = CWindowFilter(wtNodeGraph);
    m_nodeGraphFilter.setNodeGraphDefaults();
    m_reportFilter = CWindowFilter(wtReport);
}

void CFrameWindows::followPreferredFilter(ETChangeCode code)
{
    // A new project always passes. A settings change passes only when the default filter record
    // differs from the one taken last, so changing some other preference does not overwrite the
    // prototype. Other codes end here.
    if (code != ccNewProject && (code != ccSettings || ini.filter().defaultFilter == gFollowedFilter))
        return;
    gFollowedFilter = ini.filter().defaultFilter;
    const CWindowFilter preferred = CWindowFilter::preferred();
    if (code == ccNewProject) {
        m_modelFilter = preferred;
    } else {
        // Only the settings part is copied, and with an open project the structure type's switches
        // are laid over it again. The new-project branch takes the whole filter and leaves the
        // structure defaults to applyProjectDefaults.
        m_modelFilter.copyWindowFilter(preferred, CWindowFilter::copySettings);
        if (theController.isProjectOpen())
            applyStructureDefaults(m_modelFilter, theStructure.type);
    }
}

CWindowFilter* CFrameWindows::keepActiveViewOnACase()
{
    // A view that shows no case (a project without cases) takes the first one there is, but stays
    // the view the bars follow: the Filter tab must keep editing its filter, not the prototype's.
    // A view whose case went away is not followed: the bars follow the prototype, without a case.
    CWindowFilter* followed = &m_modelFilter;
    if (CGraphicView* view = activeGraphicView()) {
        CWindowFilter& filter = view->filter();
        CLoadCase* lc = filter.loadCase();
        const bool caseGone = !theProject.isValid(lc);
        // The filter names its case by identifier: one that names none never showed a case.
        const bool showedACase = filter.loadCaseId() != 0;
        // caseGone is tested first, so lc is dereferenced only after the project has accepted it.
        // A results window also moves on when its case has no valid results or the filter names no
        // result case; other window types keep a valid case as it is.
        if (caseGone || (filter.windowType() == wtResults && (!lc->areAnyResultsValid() || !filter.resultCase()))) {
            CLoadCase* replacement = firstShownCase();
            // The replacement is null when the project has no case to show. The result case is set
            // along with it, so the filter does not pair the new case with a result case of the
            // old one.
            filter.setLoadCase(replacement);
            filter.setResultCase(firstResultCase(replacement));
            view->update();
        }
        // showedACase was read before setLoadCase could change the identifier. Example: identifier
        // 0 and no valid case still follows the view; identifier 7 with that case gone gives the
        // view a replacement, but the bars return to the prototype.
        if (!caseGone || !showedACase)
            followed = &filter;
    }
    // Clearing the case keeps the bars from being handed a case that may be gone.
    // openGraphicWindow sets one again before it uses the prototype.
    if (followed == &m_modelFilter)
        m_modelFilter.setLoadCase(nullptr);
    return followed;
}

// ---------------------------------------------------------------------------------------------
// The active views

CView* CFrameWindows::activeView() const
{
    // The current subwindow is asked for, not Qt's active one, because it stays set while another
    // application is in front. Otherwise these queries would find no window whenever the program
    // loses activation.
    QMdiSubWindow* child = m_frame.mdiArea() ? m_frame.mdiArea()->currentSubWindow() : nullptr;
    if (!child)
        return nullptr;
    // A graphic window holds several views behind its tabs, so the frame says which one is in
    // front. Any other subwindow has its view directly as its widget.
    if (auto* graphicFrame = qobject_cast<CGraphicWindowChildFrame*>(child))
        return graphicFrame->activeView();
    return dynamic_cast<CView*>(child->widget());
}

CGraphicWindowChildFrame* CFrameWindows::activeGraphicFrame() const
{
    return m_frame.mdiArea() ? qobject_cast<CGraphicWindowChildFrame*>(m_frame.mdiArea()->currentSubWindow()) : nullptr;
}

CGraphicView* CFrameWindows::activeGraphicView() const
{
    // The closed test belongs to this query alone; the report, grid and graph queries go straight
    // to activeView(). Having no current document does not count as closed.
    if (const CBVDocument* doc = CBVDocument::current(); doc && doc->isClosed())
        return nullptr;
    return dynamic_cast<CGraphicView*>(activeView());
}

bool CFrameWindows::redrawActiveGraphicView() const
{
    CGraphicView* view = activeGraphicView();
    if (!view)
        return false;
    view->update();
    return true;
}

int CFrameWindows::activeWindowType() const
{
    const CGraphicView* view = activeGraphicView();
    // wtReport is also the answer for a graph window or an empty MDI area, so it does not prove
    // that a report is in front.
    return view ? view->windowType() : wtReport;
}

CReportView* CFrameWindows::activeReportView(bool viewOnly) const
{
    if (auto* view = dynamic_cast<CReportView*>(activeView()))
        return view;
    if (viewOnly)
        return nullptr;
    // The embedded report view can be filled or rebuilt while another tab is in front, which is
    // why callers that only want a visible report pass viewOnly.
    CGraphicWindowChildFrame* frame = activeGraphicFrame();
    return frame ? frame->reportView() : nullptr;
}

CObjGridView* CFrameWindows::activeGridView() const
{
    return dynamic_cast<CObjGridView*>(activeView());
}

CMemberView* CFrameWindows::activeMemberGraph() const
{
    CView* view = activeView();
    // Influence graphs are sorted out before the cast, so one is not taken for a plain member
    // graph; activeInfluenceGraph answers for them. activeMultiMemberGraph does the same for its
    // kind.
    if (dynamic_cast<CMemberInfluenceView*>(view))
        return nullptr;
    return liveGraph<CMemberView>(view);
}

CMemberInfluenceView* CFrameWindows::activeInfluenceGraph() const
{
    return liveGraph<CMemberInfluenceView>(activeView());
}

CNodeView* CFrameWindows::activeNodeGraph() const
{
    return liveGraph<CNodeView>(activeView());
}

CMultiMemberView* CFrameWindows::activeMultiMemberGraph() const
{
    CView* view = activeView();
    if (dynamic_cast<CMultiMemberInfluenceView*>(view))
        return nullptr;
    return liveGraph<CMultiMemberView>(view);
}

CMultiMemberInfluenceView* CFrameWindows::activeMultiInfluenceGraph() const
{
    return liveGraph<CMultiMemberInfluenceView>(activeView());
}

// ---------------------------------------------------------------------------------------------
// Prototypes and window types

CGraphicView* CFrameWindows::switchActiveWindowType(int windowType)
{
    // When the wanted type is already in front nothing is switched, and the bars are not refreshed
    // either.
    if (CGraphicView* view = activeGraphicView(); view && view->windowType() == windowType)
        return view;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame()) {
        frame->selectTab(windowType);
        // The view is asked for again because the tab switch may have put a different one in
        // front, or one that is no graphic view. Its filter is copied first so that applySavedView
        // does not read from the very filter it is changing.
        if (CGraphicView* view = activeGraphicView()) {
            const CWindowFilter own = view->filter();
            view->applySavedView(own, CWindowFilter::copySettings);
        }
        barsFollow(frame->activeFilter());
    } else if (CMemberView* graph = activeMemberGraph()) {
        // A member graph in a window of its own has no tabs to switch, so only the project bar and
        // the find tool are brought to its filter.
        m_frame.projectBar()->OnWindowChange(graph->filter());
        m_frame.findTool()->OnWindowChange(graph->filter());
    }
    return activeGraphicView();
}

void CFrameWindows::applyProjectDefaults()
{
    const std::uint32_t project = theProject.id();
    const int structure = theStructure.type;
    // The stored project identifiers make each half run once per project: after a run for project
    // 5, later calls for 5 change nothing, so adjustments made since then survive. The two halves
    // keep separate identifiers and do not depend on each other.
    if (m_graphDefaultsProject != project) {
        m_graphDefaultsProject = project;
        m_memberGraphFilter.setDefaultMemberGraphStyle(structure);
        if (CGraphicWindowChildFrame* frame = activeGraphicFrame()) {
            // The member view already exists inside the active window, so its own filter gets the
            // style as well as the prototype. Without a member, -1 is passed as the framing type.
            CMemberView* graph = frame->memberView();
            const CMember* member = graph->filter().member();
            graph->filter().setDefaultMemberGraphStyle(structure, member ? member->framingType() : -1);
            graph->refresh();
            m_frame.projectBar()->OnWindowChange(frame->activeFilter());
        }
    }
    if (m_modelDefaultsProject != project) {
        m_modelDefaultsProject = project;
        applyStructureDefaults(m_modelFilter, structure);
        // Only a node graph already in front needs this copy; openNodeGraph makes its own from the
        // model prototype.
        if (CNodeView* graph = activeNodeGraph())
            graph->filter().copyNodeFilter(m_modelFilter);
    }
}

CLoadCase* CFrameWindows::firstShownCase()
{
    // The kinds are tried in list order, each from position 1. A project with two response cases
    // and no service case answers its first response case, even if it also has mode shapes.
    for (ETLoadCase kind : {lcService, lcResponse, lcModeShape})
        if (CLoadCase* lc = theProject.loadCase(kind, 1))
            return lc;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Opening windows

CGraphicWindowChildFrame* CFrameWindows::openGraphicWindow()
{
    CBVDocument* doc = CBVDocument::current();
    if (!doc || !m_frame.mdiArea())
        return nullptr;
    // Everything from here to the copy into the new view prepares the prototype. A setting changed
    // after that copy would miss this window and only reach the next one.
    m_modelFilter.setLoadCase(firstShownCase());
    // A new window starts with the name filters cleared and the window settings of the
    // preferences.
    for (int which : {CWindowFilter::nodeNameFilter, CWindowFilter::memberNameFilter, CWindowFilter::plateNameFilter,
                      CWindowFilter::springNameFilter})
        m_modelFilter.setNameFilter(which, QString());
    const CFilterSection& prefs = ini.filter();
    m_modelFilter.setFlag(CWindowFilter::showTitle, prefs.showTitle);
    m_modelFilter.setFlag(CWindowFilter::flyByTips, prefs.showDataTips);
    m_modelFilter.setFlag(CWindowFilter::showUnits, prefs.showUnits);
    m_modelFilter.setFlag(CWindowFilter::showAxes, prefs.showAxes);
    m_modelFilter.setDrawingMode(prefs.drawMode);
    // Members and cables take the same number of result points from the preferences.
    m_modelFilter.memberFilter().sections = prefs.resultPoints;
    m_modelFilter.cableFilter().sections = prefs.resultPoints;

    // This must be read before the AddView calls: once the new view is registered the list is no
    // longer empty, and the move to the top left below would never happen.
    const bool firstWindow = doc->views().empty();
    auto* view = new CGraphicView;
    view->filter() = m_modelFilter;
    // The frame has to exist before the registrations that follow, because it supplies the report,
    // grid, member and multi-member views of its other tabs.
    auto* frame = new CGraphicWindowChildFrame(view);
    doc->AddView(view);
    doc->AddView(frame->reportView());
    doc->AddView(frame->gridView());
    doc->AddView(frame->memberView());
    doc->AddView(frame->multiMemberView());
    m_frame.mdiArea()->addSubWindow(frame);
    // The size is set before the window is shown, so even a maximised window has a normal size to
    // return to.
    giveDefaultSize(frame, m_frame.mdiArea());
    // Asked after addSubWindow, so the answer can already be the new frame itself; the test below
    // excludes it and only an older maximised window makes the new one maximised.
    const QMdiSubWindow* active = m_frame.mdiArea()->currentSubWindow();
    if (active && active != frame && active->isMaximized())
        frame->showMaximized();
    else
        frame->show();
    // A project's first window starts at the top left (the windows of a project being replaced
    // may still stand where it would otherwise go).
    if (firstWindow && !frame->isMaximized())
        frame->move(0, 0);
    m_frame.mdiArea()->setActiveSubWindow(frame);
    m_frame.showCommandBarFor(wtModel);
    return frame;
}

void CFrameWindows::openReportWindow(const CReport& report, bool forceTab, int tab)
{
    // With neither a report view nor a graphic window in front there is nowhere to show the
    // report, and the call does nothing; no window is opened for it.
    CReportView* view = activeReportView();
    if (!view)
        return;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame())
        frame->selectTab(wtReport);
    m_reportFilter.setWindowType(wtReport);
    // The forced tab has to be in place before SetReport runs.
    if (forceTab)
        view->setForcedTab(tab);
    view->SetReport(report);
    // The bars get the view's own report and not the argument, which may end with the call, as it
    // does in OnShowQuickReport.
    m_frame.modelBar()->showReport(view->report());
    m_frame.resultBar()->showReport(view->report());
    m_frame.projectBar()->OnWindowChange(view->filter(), &view->report());
    m_frame.findTool()->OnWindowChange(view->filter());
    m_frame.showCommandBarFor(wtReport);
}

QMdiSubWindow* CFrameWindows::openGraphWindow(CMultiDocTemplate* docTemplate,
                                              const std::function<void(CGraphView*)>& prepare)
{
    CBVDocument* doc = CBVDocument::current();
    if (!docTemplate || !doc || !m_frame.mdiArea())
        return nullptr;
    const QMdiSubWindow* active = m_frame.mdiArea()->currentSubWindow();
    // Noted before CreateNewFrame, since the new frame may become the current window and the state
    // of the old one could no longer be read from it.
    const bool maximised = active && active->isMaximized();
    QMdiSubWindow* frame = docTemplate->CreateNewFrame(doc);
    if (!frame)
        return nullptr;
    if (auto* graph = dynamic_cast<CGraphView*>(frame->widget()); graph && prepare)
        prepare(graph);
    giveDefaultSize(frame, m_frame.mdiArea());
    if (maximised)
        frame->showMaximized();
    else
        frame->show();
    m_frame.mdiArea()->setActiveSubWindow(frame);
    // The refresh comes last, when prepare has run and the window has its size and is active. A
    // frame whose widget is no graph is returned without it.
    if (auto* graph = dynamic_cast<CGraphView*>(frame->widget()))
        graph->refresh();
    return frame;
}

void CFrameWindows::openMemberGraph(CLoadCase* lc, int resultPosition)
{
    if (!CBVDocument::current() || !lc)
        return;
    // This prototype is shared with the influence graphs, so type, case, member and result case
    // are set anew and do not linger from the last one opened.
    m_memberGraphFilter.setWindowType(wtMemberGraph);
    m_memberGraphFilter.setLoadCase(lc);
    m_memberGraphFilter.setMember(nullptr);
    m_memberGraphFilter.setResultCase(lc->resultCase(resultPosition));
    applyProjectDefaults();
    switchActiveWindowType(wtMemberGraph);
    // Without a graphic window the switch brings up no member tab, so the command bar changes only
    // when a member graph really is in front.
    if (activeMemberGraph())
        m_frame.showCommandBarFor(wtMemberGraph);
}

QMdiSubWindow* CFrameWindows::openNodeGraph(CNode* node, CLoadCase* lc)
{
    if (!CBVDocument::current() || !node || !lc)
        return nullptr;
    m_nodeGraphFilter.setWindowType(wtNodeGraph);
    m_nodeGraphFilter.setLoadCase(lc);
    m_nodeGraphFilter.setNode(node);
    // The node settings are taken from the model prototype at each opening, so changes made there
    // since the last node graph reach the new one.
    m_nodeGraphFilter.copyNodeFilter(m_modelFilter);
    // Template 2 serves node graphs and template 1 influence graphs. Without theApp the template
    // is null and openGraphWindow answers null.
    return openGraphWindow(theApp ? theApp->docTemplate(2) : nullptr);
}

namespace {
// An influence graph of the member (or, without it, of the members up to the second one) in the
// case, without result case.
void setInfluencePrototype(CWindowFilter& filter, CMember* member, CMember* second, CLoadCase* lc)
{
    // The member alone decides the type: with one it is a single-member influence graph, whether
    // or not a second is given; without one it is the multi-member kind.
    filter.setWindowType(member ? wtInfluenceGraph : wtMultiInfluenceGraph);
    filter.setLoadCase(lc);
    filter.setMember(member);
    filter.setSecondMember(second);
    filter.setResultCase(nullptr);
}
} // namespace

QMdiSubWindow* CFrameWindows::openInfluenceGraph(CMember* member, CMember* second, CLoadCase* lc)
{
    // One of the two members is enough, so a null member with a second one is a valid call.
    if (!CBVDocument::current() || !lc || (!member && !second))
        return nullptr;
    setInfluencePrototype(m_memberGraphFilter, member, second, lc);
    applyProjectDefaults();
    return openGraphWindow(theApp ? theApp->docTemplate(1) : nullptr);
}

QMdiSubWindow* CFrameWindows::openMultiInfluenceGraph(const std::vector<CMember*>& members, CMember* member,
                                                      CMember* second, CLoadCase* lc, CMultiDocTemplate* docTemplate)
{
    if (!CBVDocument::current() || !lc || members.empty() || (!member && !second))
        return nullptr;
    setInfluencePrototype(m_memberGraphFilter, member, second, lc);
    applyProjectDefaults();
    // With a node as the influence point the load runs along the members given.
    return openGraphWindow(docTemplate, [&members](CGraphView* graph) {
        if (auto* view = dynamic_cast<CMultiMemberInfluenceView*>(graph))
            view->setLoadPath(members);
    });
}

// ---------------------------------------------------------------------------------------------
// Following

void CFrameWindows::commandBarsFollow(CWindowFilter* filter)
{
    // The filter may be null here: OnFilterChanged passes null when neither a graph nor a report
    // is in front.
    m_frame.modelBar()->OnWindowChange(filter);
    m_frame.resultBar()->OnWindowChange(filter);
}

void CFrameWindows::barsFollow(CWindowFilter& filter, const CReport* report)
{
    m_frame.projectBar()->OnWindowChange(filter, report);
    m_frame.findTool()->OnWindowChange(filter);
    commandBarsFollow(&filter);
}

LRESULT CFrameWindows::OnFilterChanged(WPARAM wParam, LPARAM)
{
    auto code = ETFilterChange(wParam);
    if (code == fcUnits) {
        // The units changed: the report shows its values again.
        if (CReportView* report = activeReportView())
            report->OnModelMessage(ccReportFilterChanged, 1);
        // From here a unit change counts as fcFollow, so the project bar and the other followers
        // are refreshed with it.
        code = fcFollow;
    }

    if (CReportView* report = activeReportView(true); report && code == fcFollow) {
        commandBarsFollow(&report->filter());
        m_frame.findTool()->OnWindowChange(report->filter());
    }

    // A graphic view in front is handled completely here and returns, so the graph part below runs
    // only without one. The command bars follow for every code, the project bar and find tool only
    // for fcFollow.
    if (CGraphicView* view = activeGraphicView()) {
        view->onFilterChanged();
        if (code == fcFollow) {
            m_frame.projectBar()->OnWindowChange(view->filter());
            m_frame.findTool()->OnWindowChange(view->filter());
            m_frame.showCommandBarFor(view->windowType());
        }
        commandBarsFollow(&view->filter());
        view->refresh();
        return 1;
    }

    // Graph windows.
    CWindowFilter* filter = nullptr;
    // The getters all look at the same active view, so entries that do not match it are null and
    // are skipped. The first graph found supplies the filter for the bars.
    for (CGraphView* graph :
         std::initializer_list<CGraphView*>{activeInfluenceGraph(), activeMultiInfluenceGraph(), activeMemberGraph(),
                                            activeMultiMemberGraph(), activeNodeGraph()}) {
        if (!graph)
            continue;
        graph->refresh();
        if (!filter)
            filter = &graph->filter();
    }
    if (!filter) {
        if (CReportView* report = activeReportView(true))
            filter = &report->filter();
    }
    commandBarsFollow(filter);
    // The project bar takes a reference and so needs some filter: with nothing in front it gets
    // the model prototype, where the command bars got null.
    if (code == fcFollow)
        m_frame.projectBar()->OnWindowChange(filter ? *filter : m_modelFilter);
    return 1;
}

LRESULT CFrameWindows::OnApplySavedView(WPARAM withCamera, LPARAM savedFilter)
{
    const auto* saved = reinterpret_cast<const CWindowFilter*>(savedFilter);
    CGraphicView* view = activeGraphicView();
    if (!saved || !view)
        return 0;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame())
        frame->selectTab(saved->windowType());
    // A project view brings its cases along; a program-wide style holds none and leaves the
    // window on the case it shows.
    int flags = CWindowFilter::copySettings;
    // Example: a saved view that holds a case, applied with the camera, copies settings, camera
    // and cases; a style without a case, applied without the camera, copies settings only.
    if (withCamera)
        flags |= CWindowFilter::copyCamera;
    if (saved->loadCase())
        flags |= CWindowFilter::copyCases;
    view->applySavedView(*saved, flags);
    m_frame.projectBar()->OnWindowChange(view->filter());
    m_frame.findTool()->OnWindowChange(view->filter());
    view->setFocus(Qt::OtherFocusReason);
    return 1;
}

LRESULT CFrameWindows::OnViewActive(WPARAM, LPARAM lParam)
{
    auto* filter = reinterpret_cast<CWindowFilter*>(lParam);
    // Reports are left to OnReportActive, because the bars need the report itself and a filter
    // does not carry it.
    if (filter && filter->windowType() == wtReport)
        return 0;
    if (filter) {
        m_frame.showCommandBarFor(filter->windowType());
        barsFollow(*filter);
    }
    return 1;
}

LRESULT CFrameWindows::OnReportActive(WPARAM kind, LPARAM item)
{
    // The kind decides what item points to (a table, a design block or a report), so the pointer
    // is cast separately in each case. Sending the wrong kind would misread the object.
    switch (ETReportActive(kind)) {
    case raTable:
        m_frame.projectBar()->OnReportTableChange(reinterpret_cast<const void*>(item), nullptr);
        return 1;
    case raDesignBlock:
        m_frame.projectBar()->OnReportTableChange(nullptr, reinterpret_cast<const void*>(item));
        return 1;
    case raReport:
        break;
    default:
        return 1;
    }
    const auto* report = reinterpret_cast<const CReport*>(item);
    if (!report)
        return 1;
    // A message about another report than the one in front is dropped, so it cannot take over the
    // bars. When no report view is in front the message goes through.
    if (CReportView* view = activeReportView(true); view && &view->report() != report)
        return 1;
    m_frame.showCommandBarFor(wtReport);
    barsFollow(m_reportFilter, report);
    m_frame.modelBar()->showReport(*report);
    m_frame.resultBar()->showReport(*report);
    return 1;
}

LRESULT CFrameWindows::OnShowQuickReport(WPARAM, LPARAM lParam)
{
    // The report lives only during the call: the window keeps a copy.
    if (const auto* report = reinterpret_cast<const CReport*>(lParam))
        openReportWindow(*report, false, 0);
    return 1;
}

LRESULT CFrameWindows::OnReportDefinitionChanged(WPARAM, LPARAM)
{
    CReportView* view = activeReportView();
    if (!view)
        return 0;
    view->BuildReport(true);
    // Checked after the rebuild, which may change the count. An empty report ends here and leaves
    // the grid, the tab and the bars as they were.
    if (view->report().objects() == 0)
        return 1;
    if (CObjGridView* grid = activeGridView())
        grid->ShowReport(view->report());
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame()) {
        // The report says whether it shows as a spreadsheet. A report tab already in front (the
        // Modify tab edits its report) only shows it again: the bars stay with the report.
        const bool inFront = frame->activeTab() == wtReport;
        frame->setReportAsGrid(view->report().showAsGrid());
        if (!inFront)
            frame->OnTabSelected(wtReport);
    }
    m_frame.modelBar()->showReport(view->report());
    m_frame.resultBar()->showReport(view->report());
    return 1;
}

void CFrameWindows::notifySelectionChanged(int code, CView* sender)
{
    // The design view works on design groups and meshes: picking a member or plate picks its
    // group or mesh, so the Modify tab and the design commands see it.
    if (CGraphicView* design = activeGraphicView(); design && design->windowType() == wtDesign) {
        // Group and mesh follow before the change is announced below, so the views and bars that
        // react already find them up to date.
        theGroupManager.followMemberSelection();
        theMeshManager.followPlateSelection();
    }
    if (CBVDocument* doc = CBVDocument::current())
        doc->SetModifiedFlag(true);
    // Every view but the one the selection changed in draws it again.
    changeNotifier().raiseSelectionChange(code, dynamic_cast<QObject*>(sender));

    CGraphicView* view = activeGraphicView();
    // The load case goes along only for a model window. Another graphic window passes its filter
    // with a null case, and without a graphic view both are null.
    m_frame.projectBar()->OnSelectionChange(view && view->windowType() == wtModel ? view->filter().loadCase() : nullptr,
                                            view ? &view->filter() : nullptr);

    // A report in front is told with 1, one embedded behind another tab with 0.
    if (CReportView* report = activeReportView(true))
        report->OnObjectsChanged(1);
    else if (CReportView* embedded = activeReportView())
        embedded->OnObjectsChanged(0);

    if (CMemberView* graph = activeMemberGraph())
        graph->updateSelection();
    else if (CMultiMemberView* multi = activeMultiMemberGraph())
        multi->updateSelection();

    if (CObjGridView* grid = activeGridView(); grid && grid->report())
        grid->rebuildReport();
}

LRESULT CFrameWindows::OnSelectionChanged(WPARAM code, LPARAM senderView)
{
    notifySelectionChanged(int(code), reinterpret_cast<CView*>(senderView));
    m_frame.findTool()->refreshSelection();
    // The sending view is left out of the notification, so the active graphic view is redrawn here
    // explicitly.
    redrawActiveGraphicView();
    return 1;
}

LRESULT CFrameWindows::OnFindSelectionChanged(WPARAM zoom, LPARAM)
{
    // With a null sender no view is left out of the notification.
    notifySelectionChanged(0, nullptr);
    if (CGraphicView* view = activeGraphicView()) {
        // Zooming can move the keyboard focus, so it is noted beforehand and handed back only if
        // the find tool had it and lost it.
        const bool findToolHadFocus = m_frame.findTool()->isAncestorOf(QApplication::focusWidget());
        if (zoom)
            view->zoomExtents(true);
        if (findToolHadFocus && !m_frame.findTool()->isAncestorOf(QApplication::focusWidget()))
            m_frame.findTool()->setFocus(Qt::OtherFocusReason);
    }
    return 1;
}

LRESULT CFrameWindows::OnSelectCase(WPARAM, LPARAM lParam)
{
    auto* lc = reinterpret_cast<CLoadCase*>(lParam);
    if (CGraphicView* view = activeGraphicView()) {
        view->setLoadCase(lc);
        // A result window shows the chosen case's own results, not none.
        if (view->windowType() == wtResults)
            view->refreshResults();
        m_frame.projectBar()->OnWindowChange(view->filter());
        m_frame.findTool()->OnWindowChange(view->filter());
        view->refresh();
    }
    CGraphView* graph = activeMemberGraph();
    if (!graph)
        graph = activeMultiMemberGraph();
    if (!graph)
        graph = activeNodeGraph();
    if (graph) {
        graph->setLoadCase(lc);
        m_frame.projectBar()->OnWindowChange(graph->filter());
    } else {
        // With a graphic view in front no graph is found, so this runs after the part above and
        // brings the command bars to the new case. Influence graphs are not looked for here and
        // also end up in this branch.
        OnFilterChanged(0, 0);
    }
    return 1;
}

LRESULT CFrameWindows::OnSelectUnits(WPARAM, LPARAM lParam)
{
    const int style = int(lParam);
    if (style < 0)
        return 1;
    // Values 0 to 10 pick a style directly, and picking the current one does nothing. Anything
    // above, such as 11, opens the dialog.
    if (style <= 10) {
        if (style == Units::currentStyle())
            return 1;
        Units::setStyle(style, true);
    } else {
        const int before = Units::currentStyle();
        // A dialog that does not end with 1, or that leaves the style as it was, causes no
        // refresh.
        if (Units::customizeDialog() != 1 || Units::currentStyle() == before)
            return 1;
        m_frame.modelBar()->fillUnits(Units::currentStyle());
        m_frame.resultBar()->fillUnits(Units::currentStyle());
    }
    OnFilterChanged(fcUnits, 0);
    return 1;
}

LRESULT CFrameWindows::OnCustomizeGraph(WPARAM, LPARAM)
{
    // The loop stops at the first graph found, so one message customises at most one graph.
    for (CGraphView* graph :
         std::initializer_list<CGraphView*>{activeMemberGraph(), activeNodeGraph(), activeInfluenceGraph(),
                                            activeMultiInfluenceGraph(), activeMultiMemberGraph()}) {
        if (graph) {
            graph->customizeGraph();
            break;
        }
    }
    return 1;
}

LRESULT CFrameWindows::OnFocusWindow(WPARAM wParam, LPARAM)
{
    // The sender must pass a CMsgTarget pointer, since the cast restores exactly that type before
    // crossing to QWidget. A QWidget pointer put straight into wParam would be misread.
    if (auto* window = dynamic_cast<QWidget*>(reinterpret_cast<CMsgTarget*>(wParam)))
        window->setFocus(Qt::OtherFocusReason);
    return 0;
}

bool CFrameWindows::stepMemberGraphCase(QObject* watched, const QKeyEvent* event)
{
    // Up and Down released in the active member graph step the case lists of the bars.
    const int key = event->key();
    // Auto-repeat is refused so that a held key steps once and not many times. With Ctrl or Shift
    // the key is left to others.
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || event->isAutoRepeat()
        || (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    auto* graph = dynamic_cast<QWidget*>(activeMemberGraph());
    auto* target = qobject_cast<QWidget*>(watched);
    // Children of the graph count as the graph, since the key event goes to whichever of them has
    // the focus.
    if (!graph || !target || !(target == graph || graph->isAncestorOf(target)))
        return false;
    const int step = key == Qt::Key_Up ? -1 : 1;
    m_frame.modelBar()->stepCase(step);
    m_frame.resultBar()->stepCase(step);
    // The focus goes back to the graph in case the stepping moved it, so the next Up or Down
    // arrives here again.
    graph->setFocus(Qt::OtherFocusReason);
    return true;
}
