// The main frame opens the windows of the project: graphic windows from the model prototype, and
// reports in the report view of the active graphic window.
#include "shell/MainFrame.h"

#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberView.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/MultiMemberView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/FindTool.h"
#include "shell/MainApp.h"
#include "shell/MultiDocTemplate.h"
#include "shell/ProjectBar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace {
// A new window takes three quarters of the MDI area, as a window of its own would (its views do
// not ask for a size of their own).
void giveDefaultSize(QMdiSubWindow* window, const QMdiArea* area)
{
    const QSize room = area->viewport()->size();
    window->resize(std::max(room.width() * 3 / 4, 200), std::max(room.height() * 3 / 4, 150));
}
} // namespace

CLoadCase* CMainFrame::firstShownCase()
{
    for (ETLoadCase kind : {lcService, lcResponse, lcModeShape})
        if (CLoadCase* lc = theProject.loadCase(kind, 1))
            return lc;
    return nullptr;
}

CGraphicWindowChildFrame* CMainFrame::openGraphicWindow()
{
    CBVDocument* doc = CBVDocument::current();
    if (!doc || !m_mdiArea)
        return nullptr;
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
    m_modelFilter.memberFilter().sections = prefs.resultPoints;
    m_modelFilter.cableFilter().sections = prefs.resultPoints;

    const bool firstWindow = doc->views().empty();
    auto* view = new CGraphicView;
    view->filter() = m_modelFilter;
    auto* frame = new CGraphicWindowChildFrame(view);
    doc->AddView(view);
    doc->AddView(frame->reportView());
    doc->AddView(frame->gridView());
    doc->AddView(frame->memberView());
    doc->AddView(frame->multiMemberView());
    m_mdiArea->addSubWindow(frame);
    giveDefaultSize(frame, m_mdiArea);
    const QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    if (active && active != frame && active->isMaximized())
        frame->showMaximized();
    else
        frame->show();
    // A project's first window starts at the top left (the windows of a project being replaced
    // may still stand where it would otherwise go).
    if (firstWindow && !frame->isMaximized())
        frame->move(0, 0);
    m_mdiArea->setActiveSubWindow(frame);
    showCommandBarFor(wtModel);
    return frame;
}

void CMainFrame::openReportWindow(const CReport& report, bool forceTab, int tab)
{
    CReportView* view = activeReportView();
    if (!view)
        return;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame())
        frame->selectTab(wtReport);
    m_reportFilter.setWindowType(wtReport);
    if (forceTab)
        view->setForcedTab(tab);
    view->SetReport(report);
    m_modelBar->showReport(view->report());
    m_resultBar->showReport(view->report());
    m_projectBar->OnWindowChange(view->filter(), &view->report());
    m_findTool->OnWindowChange(view->filter());
    showCommandBarFor(wtReport);
}

QMdiSubWindow* CMainFrame::openGraphWindow(CMultiDocTemplate* docTemplate,
                                           const std::function<void(CGraphView*)>& prepare)
{
    CBVDocument* doc = CBVDocument::current();
    if (!docTemplate || !doc || !m_mdiArea)
        return nullptr;
    const QMdiSubWindow* active = m_mdiArea->currentSubWindow();
    const bool maximised = active && active->isMaximized();
    QMdiSubWindow* frame = docTemplate->CreateNewFrame(doc);
    if (!frame)
        return nullptr;
    if (auto* graph = dynamic_cast<CGraphView*>(frame->widget()); graph && prepare)
        prepare(graph);
    giveDefaultSize(frame, m_mdiArea);
    if (maximised)
        frame->showMaximized();
    else
        frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    if (auto* graph = dynamic_cast<CGraphView*>(frame->widget()))
        graph->refresh();
    return frame;
}

void CMainFrame::openMemberGraph(CLoadCase* lc, int resultPosition)
{
    if (!CBVDocument::current() || !lc)
        return;
    m_memberGraphFilter.setWindowType(wtMemberGraph);
    m_memberGraphFilter.setLoadCase(lc);
    m_memberGraphFilter.setMember(nullptr);
    m_memberGraphFilter.setResultCase(lc->resultCase(resultPosition));
    applyProjectDefaults();
    switchActiveWindowType(wtMemberGraph);
    if (activeMemberGraph())
        showCommandBarFor(wtMemberGraph);
}

QMdiSubWindow* CMainFrame::openNodeGraph(CNode* node, CLoadCase* lc)
{
    if (!CBVDocument::current() || !node || !lc)
        return nullptr;
    m_nodeGraphFilter.setWindowType(wtNodeGraph);
    m_nodeGraphFilter.setLoadCase(lc);
    m_nodeGraphFilter.setNode(node);
    m_nodeGraphFilter.copyNodeFilter(m_modelFilter);
    return openGraphWindow(theApp ? theApp->docTemplate(2) : nullptr);
}

namespace {
// An influence graph of the member (or, without it, of the members up to the second one) in the
// case, without result case.
void setInfluencePrototype(CWindowFilter& filter, CMember* member, CMember* second, CLoadCase* lc)
{
    filter.setWindowType(member ? wtInfluenceGraph : wtMultiInfluenceGraph);
    filter.setLoadCase(lc);
    filter.setMember(member);
    filter.setSecondMember(second);
    filter.setResultCase(nullptr);
}
} // namespace

QMdiSubWindow* CMainFrame::openInfluenceGraph(CMember* member, CMember* second, CLoadCase* lc)
{
    if (!CBVDocument::current() || !lc || (!member && !second))
        return nullptr;
    setInfluencePrototype(m_memberGraphFilter, member, second, lc);
    applyProjectDefaults();
    return openGraphWindow(theApp ? theApp->docTemplate(1) : nullptr);
}

QMdiSubWindow* CMainFrame::openMultiInfluenceGraph(const std::vector<CMember*>& members, CMember* member,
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
