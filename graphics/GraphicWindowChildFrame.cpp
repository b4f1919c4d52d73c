#include "graphics/GraphicWindowChildFrame.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "BVUser/QuietUnityChecks.h"
#include "QMTData/AutoDesignObjects.h"
#include "QMTData/GroupManager.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Project.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/BVHelpPane.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "results/MemberView.h"
#include "results/MultiMemberView.h"
#include "results/ObjGridView.h"
#include "results/ProgramFrame.h"
#include "results/ReportView.h"
#include "toolkit/Document.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMouseEvent>

#include <algorithm>

int CountGraphicViews()
{
    const CProgramFrame* main = CProgramFrame::get();
    if (!main || !main->mdiArea())
        return 0;
    int count = 0;
    for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
        if (qobject_cast<CGraphicWindowChildFrame*>(window))
            ++count;
    return count;
}

CGraphicView* NthGraphicView(int n)
{
    const CProgramFrame* main = CProgramFrame::get();
    if (!main || !main->mdiArea() || n < 1)
        return nullptr;
    for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
        if (auto* frame = qobject_cast<CGraphicWindowChildFrame*>(window))
            if (--n == 0)
                return frame->graphicView();
    return nullptr;
}

CGraphicWindowChildFrame::CGraphicWindowChildFrame(CGraphicView* view, QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_tabWindow = new CGraphicTabWindow(this);
    m_reportView = new CReportView;
    m_reportView->setObjectName(QStringLiteral("1004"));
    m_reportView->setWindowTitle(QStringLiteral("Report View"));
    // The grid has an id of its own; the report view keeps 1004.
    m_gridView = new CObjGridView;
    m_gridView->setObjectName(QStringLiteral("1005"));
    m_gridView->setWindowTitle(QStringLiteral("Grid View"));
    m_memberView = new CMemberView;
    m_memberView->setObjectName(QStringLiteral("1002"));
    m_memberView->setWindowTitle(QStringLiteral("Member Graphic View"));
    m_multiMemberView = new CMultiMemberView;
    m_multiMemberView->setObjectName(QStringLiteral("1003"));
    m_multiMemberView->setWindowTitle(QStringLiteral("Multi Member Graphic View"));
    m_graphicView = view ? view : new CGraphicView;
    for (int type = wtModel; type <= wtDesign; ++type)
        m_tabWindow->addTab(m_graphicView, QString::fromLatin1(WindowTypeName[type]));
    m_tabWindow->addTab(m_reportView, QString::fromLatin1(WindowTypeName[wtReport]));
    m_tabWindow->addTab(m_memberView, QString::fromLatin1(WindowTypeName[wtMemberGraph]));
    m_tabWindow->addHiddenWindow(m_multiMemberView);
    m_tabWindow->addHiddenWindow(m_gridView);
    setWidget(m_tabWindow);

    const int type = m_graphicView->windowType();
    const int first = type == wtResults && theProject.haveAnyResults() ? wtResults
        : type == wtDesign                                             ? wtDesign
                                                                       : wtModel;
    showTab(first);
    setIcon(kModelIcon);
    m_graphicView->updateTitle();

    // A tab the user picks is handled as the tab window's message.
    connect(m_tabWindow->tabControl(), &QTabBar::currentChanged, this, [this](int index) {
        if (!m_tabWindow->tabControl()->isSwitching())
            sendMessage(this, WM_TAB_SELECTED, WPARAM(index), 0);
    });
    // The graph tab's caption names the graph it shows.
    connect(m_multiMemberView, &QWidget::windowTitleChanged, this, [this] {
        if (activeTab() == wtMemberGraph)
            setWindowTitle(graphCaption());
    });
    m_stateConnection =
        connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                activateView();
            else if (!now.testFlag(Qt::WindowActive) && before.testFlag(Qt::WindowActive) && m_graphicView)
                m_graphicView->OnDeactivateView();
        });
}

// The window base tells of its last state change while it is destroyed, when this frame's views
// are gone: nothing of this frame may answer it then.
CGraphicWindowChildFrame::~CGraphicWindowChildFrame()
{
    disconnect(m_stateConnection);
}

void CGraphicWindowChildFrame::setIcon(int id)
{
    m_iconId = id;
    // The icons are the program's own: the dialogs library may be the current module (it is
    // left so after a project was opened through it).
    CResourceHandleScope program(AfxGetInstanceHandle());
    setWindowIcon(LoadResourceIcon(id));
}

void CGraphicWindowChildFrame::activateView()
{
    if (CView* view = activeView()) {
        if (view == m_graphicView)
            m_graphicView->OnActivateView();
        else if (auto* report = dynamic_cast<CReportView*>(view))
            report->OnActivateView();
        else if (auto* grid = dynamic_cast<CObjGridView*>(view))
            grid->OnActivateView();
        else if (auto* graph = dynamic_cast<CGraphView*>(view))
            graph->OnActivateView();
    }
}

QWidget* CGraphicWindowChildFrame::tabWidget(int index) const
{
    switch (index) {
    case wtReport:
        return m_reportAsGrid ? static_cast<QWidget*>(m_gridView) : m_reportView;
    case wtMemberGraph:
        return m_tabWindow->tabWindow(wtMemberGraph);
    default:
        return m_graphicView;
    }
}

void CGraphicWindowChildFrame::showTab(int index)
{
    if (index == wtReport && m_tabWindow->tabWindow(wtReport) != tabWidget(wtReport)) {
        if (m_reportAsGrid && m_reportView)
            m_gridView->setReport(m_reportView->report());
        m_tabWindow->tabControl()->replaceTabWindow(wtReport, tabWidget(wtReport));
    }
    m_tabWindow->activateTab(index);
    if (index >= wtModel && index <= wtDesign)
        setIcon(kModelIcon + index);
}

void CGraphicWindowChildFrame::selectTab(int index)
{
    if (index < 0 || index > 4)
        return;
    showTab(index);
    CWindowFilter& filter = activeFilter();
    if (filter.windowType() != index)
        filter.setWindowType(index);
    // The results tab shows a result case: the view takes the first one of its load case when its
    // filter holds none of the current results (after an analysis the old ones are gone).
    if (index == wtResults) {
        BVHelpPane.updateActiveWindow(wtResults);
        m_graphicView->chooseResultCase(false);
        m_graphicView->updateTitle();
        m_graphicView->update();
    }
    // The graph tab, opened by a command on the selection (Member Graph): the graph shows the
    // results the graphic view shows, for the members selected now.
    if (index == wtMemberGraph) {
        CMemberView* graph = shownGraph();
        graphFollowsView(*graph);
        graph->filter().setMember(nullptr);
        graph->refresh();
        setWindowTitle(graphCaption());
    }
}

CMemberView* CGraphicWindowChildFrame::shownGraph() const
{
    return m_tabWindow->tabWindow(wtMemberGraph) == m_multiMemberView ? m_multiMemberView : m_memberView;
}

void CGraphicWindowChildFrame::graphFollowsView(CMemberView& graph)
{
    m_graphicView->chooseResultCase(false);
    CWindowFilter& filter = graph.filter();
    filter.setWindowType(wtMemberGraph);
    filter.setLoadCase(m_graphicView->filter().loadCase());
    filter.setResultCase(m_graphicView->filter().resultCase());
}

int CGraphicWindowChildFrame::activeTab() const
{
    return m_tabWindow->activeTab();
}

void CGraphicWindowChildFrame::setReportAsGrid(bool grid)
{
    m_reportAsGrid = grid;
    if (activeTab() == wtReport)
        showTab(wtReport);
}

CWindowFilter& CGraphicWindowChildFrame::activeFilter() const
{
    switch (activeTab()) {
    case wtReport:
        return m_reportView->filter();
    case wtMemberGraph:
        return shownGraph()->filter();
    default:
        return m_graphicView->filter();
    }
}

CView* CGraphicWindowChildFrame::activeView() const
{
    QWidget* shown = m_tabWindow->activeWindow();
    if (shown == m_graphicView)
        return m_graphicView;
    if (shown == m_reportView)
        return m_reportView;
    if (shown == m_gridView)
        return m_gridView;
    if (shown == m_multiMemberView)
        return m_multiMemberView;
    return m_memberView;
}

LRESULT CGraphicWindowChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_TAB_SELECTED)
        OnTabSelected(int(wParam));
    return 0;
}

void CGraphicWindowChildFrame::OnTabSelected(int tab)
{
    CProgramFrame* main = CProgramFrame::get();
    if (!main || !m_graphicView || !m_reportView || !m_gridView || !m_memberView || !m_multiMemberView)
        return;
    switch (tab) {
    case wtModel:
        showTab(wtModel);
        activeFilter().setWindowType(wtModel);
        BVHelpPane.updateActiveWindow(wtModel);
        m_graphicView->ensureLoadCase();
        m_graphicView->updateTitle();
        break;
    case wtResults:
        // The results need an analysis first; without valid results the model tab comes back.
        if (!main->runAnalysis())
            break;
        if (theController.hasValidResults(-1)) {
            showTab(wtResults);
            m_graphicView->filter().setWindowType(wtResults);
            BVHelpPane.updateActiveWindow(wtResults);
            m_graphicView->chooseResultCase(false);
            m_graphicView->updateTitle();
        } else {
            selectTab(wtModel);
            m_graphicView->updateTitle();
        }
        break;
    case wtDesign:
        m_graphicView->filter().setWindowType(wtDesign);
        showTab(wtDesign);
        BVHelpPane.updateActiveWindow(wtDesign);
        if (theProject.mode() != pmReadOnly) {
            // The automatic groups the design criteria ask for, as one undo step; they keep the
            // results.
            const CChangeGroup step(QStringLiteral("Automatic Design Groups"));
            const DesignObjectChanges changes = theController.designObjectChanges();
            SetupAutoDesignGroups(changes);
            SetupAutoStressCheckGroups(changes);
            SetupAutoConnections(changes);
        }
        // The design objects of the members and plates selected meanwhile are the selection here.
        theGroupManager.followMemberSelection();
        theMeshManager.followPlateSelection();
        {
            // The view's checks are redone for its colours; the user asked for no check, so a
            // missing design module is not told on every switch (Design | Quick Design All and
            // the design mode of the command bar still tell it).
            const CQuietUnityChecks quiet;
            theController.doAllUnityChecks();
        }
        m_graphicView->resetMouseState();
        m_graphicView->updateTitle();
        break;
    case wtReport: {
        // A report shown as a grid goes into the grid view, unless it is a passing one (a check
        // or analysis report), which stays rich text.
        const bool asGrid = m_reportAsGrid && m_reportView->report().reportType() != 0;
        if (asGrid)
            m_gridView->setReport(m_reportView->report());
        m_tabWindow->tabControl()->replaceTabWindow(wtReport,
                                                    asGrid ? static_cast<QWidget*>(m_gridView) : m_reportView);
        // The view in front becomes the active one: a report that is out of date (the empty one
        // of a new window too) is built now, and the bars follow it.
        activateView();
        break;
    }
    case wtMemberGraph: {
        graphFollowsView(*m_multiMemberView);
        m_tabWindow->tabControl()->replaceTabWindow(wtMemberGraph, m_multiMemberView);
        setWindowTitle(graphCaption());
        break;
    }
    default:
        break;
    }
    sendMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, fcFollow, 0);
    if (tab == wtReport)
        m_tabWindow->tabControl()->setFocus();
    m_tabWindow->show();
}

QString CGraphicWindowChildFrame::graphCaption() const
{
    // The view's own name until a fill names its chain.
    const QWidget* graph = m_tabWindow->tabWindow(wtMemberGraph);
    const QString title = graph ? graph->windowTitle() : QString();
    if (title.isEmpty() || title == QStringLiteral("Member Graphic View")
        || title == QStringLiteral("Multi Member Graphic View"))
        return QString::fromLatin1(WindowTypeName[wtMemberGraph]);
    return title;
}

void CGraphicWindowChildFrame::sizeTabStrip()
{
    CGraphicTabControl* strip = m_tabWindow->tabControl();
    const int total = strip->totalTabWidth();
    if (total < 1)
        return;
    strip->setFixedWidth(std::max(1, std::min(total, width() - 60)));
}

void CGraphicWindowChildFrame::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    if (width() >= 1)
        sizeTabStrip();
}

void CGraphicWindowChildFrame::mousePressEvent(QMouseEvent* event)
{
    const bool onFrame = !widget() || !widget()->geometry().contains(event->position().toPoint());
    if (onFrame && m_graphicView && activeView() == m_graphicView)
        m_graphicView->countFrameClick();
    QMdiSubWindow::mousePressEvent(event);
}

void CGraphicWindowChildFrame::closeEvent(QCloseEvent* event)
{
    // The document decides (the last window closes the project, when the project agrees); a
    // window whose project has closed goes without asking.
    if (CDocument* doc = m_graphicView ? m_graphicView->GetDocument() : nullptr; doc && !doc->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The views leave the project while they are whole: when they are its last, the project closes
    // now, not from their destructors (which would send the model-changed message of the close to
    // views half torn down).
    for (CView* view :
         std::initializer_list<CView*>{m_graphicView, m_reportView, m_gridView, m_memberView, m_multiMemberView})
        if (view && view->GetDocument())
            view->GetDocument()->RemoveView(view);
}
