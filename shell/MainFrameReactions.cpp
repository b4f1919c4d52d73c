// What the main frame does with the private messages of the controller, the views, the bars and
// the outside libraries: it keeps its own books on a change and passes it on to those that follow
// the model (the change notifier), and resets the windows and bars for a new or opened project.
#include "shell/MainFrame.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTData/AreaManager.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "results/MemberInfluenceView.h"
#include "results/MultiMemberInfluenceView.h"
#include "results/NodeView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "results/ValidationRunner.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/FindTool.h"
#include "shell/MainApp.h"
#include "shell/ProjectBar.h"
#include "toolkit/AcceleratorTable.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/ShortcutDlg.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <functional>

namespace {

// The first result case of a case, or null.
CResultCase* firstResultCase(CLoadCase* lc)
{
    return lc && lc->resultCaseCount() > 0 ? lc->resultCase(1) : nullptr;
}

// The default filter record the model windows' prototype last took from the preferences.
QByteArray gFollowedFilter;

// The object kinds a new project's structure type shows, less those the preferred filter leaves
// out.
void applyStructureDefaults(CWindowFilter& filter, int structure)
{
    filter.setStructureDefaults(structure);
    const CWindowFilter preferred = CWindowFilter::preferred();
    for (int kind = CWindowFilter::skNodes; kind <= CWindowFilter::skAreas; ++kind)
        if (!preferred.shows(kind))
            filter.setShow(kind, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Following a window

void CMainFrame::commandBarsFollow(CWindowFilter* filter)
{
    m_modelBar->OnWindowChange(filter);
    m_resultBar->OnWindowChange(filter);
}

void CMainFrame::barsFollow(CWindowFilter& filter, const CReport* report)
{
    m_projectBar->OnWindowChange(filter, report);
    m_findTool->OnWindowChange(filter);
    commandBarsFollow(&filter);
}

// ---------------------------------------------------------------------------------------------
// Model changes

LRESULT CMainFrame::OnModelChanged(WPARAM wParam, LPARAM value)
{
    const auto code = ETChangeCode(wParam);
    // An import that replaced the project leaves it without the file of the project before.
    if (CBVDocument* doc = CBVDocument::current())
        doc->letGoOfReplacedFile();
    if (code == ccNewProject || (code == ccSettings && ini.filter().defaultFilter != gFollowedFilter)) {
        // New windows start with the filter of the preferences.
        gFollowedFilter = ini.filter().defaultFilter;
        const CWindowFilter preferred = CWindowFilter::preferred();
        if (code == ccNewProject) {
            m_modelFilter = preferred;
        } else {
            m_modelFilter.copyWindowFilter(preferred, CWindowFilter::copySettings);
            if (theController.isProjectOpen())
                applyStructureDefaults(m_modelFilter, theStructure.type);
        }
    }
    if (code == ccNewProject) {
        if (m_recovery)
            m_recovery->newRegistry();
    }
    if (code == ccSettings)
        applyTimedBackups();
    // A validation run shows no window: nothing follows its changes.
    if (gValidationMode)
        return 1;

    // A view whose case is gone, or a results view whose case has no results, shows another case.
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
        if (caseGone || (filter.windowType() == wtResults && (!lc->areAnyResultsValid() || !filter.resultCase()))) {
            CLoadCase* replacement = firstShownCase();
            filter.setLoadCase(replacement);
            filter.setResultCase(firstResultCase(replacement));
            view->update();
        }
        if (!caseGone || !showedACase)
            followed = &filter;
    }
    if (followed == &m_modelFilter)
        m_modelFilter.setLoadCase(nullptr);

    if (CBVDocument* doc = CBVDocument::current())
        doc->SetModifiedFlag(true);
    if (m_statusBar)
        m_statusBar->showProjectLine();

    // The views, the area mesher and the engine, then the bars and the find tool, follow for
    // themselves.
    const QScopedValueRollback<CWindowFilter*> during(m_changeFollowed, followed);
    changeNotifier().passOn(code, value);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Filters, saved views, activation

LRESULT CMainFrame::OnFilterChanged(WPARAM wParam, LPARAM)
{
    auto code = ETFilterChange(wParam);
    if (code == fcUnits) {
        // The units changed: the report shows its values again.
        if (CReportView* report = activeReportView())
            report->OnModelMessage(ccReportFilterChanged, 1);
        code = fcFollow;
    }

    if (CReportView* report = activeReportView(true); report && code == fcFollow) {
        commandBarsFollow(&report->filter());
        m_findTool->OnWindowChange(report->filter());
    }

    if (CGraphicView* view = activeGraphicView()) {
        view->onFilterChanged();
        if (code == fcFollow) {
            m_projectBar->OnWindowChange(view->filter());
            m_findTool->OnWindowChange(view->filter());
            showCommandBarFor(view->windowType());
        }
        commandBarsFollow(&view->filter());
        view->refresh();
        return 1;
    }

    // Graph windows.
    CWindowFilter* filter = nullptr;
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
    if (code == fcFollow)
        m_projectBar->OnWindowChange(filter ? *filter : m_modelFilter);
    return 1;
}

LRESULT CMainFrame::OnApplySavedView(WPARAM withCamera, LPARAM savedFilter)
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
    if (withCamera)
        flags |= CWindowFilter::copyCamera;
    if (saved->loadCase())
        flags |= CWindowFilter::copyCases;
    view->applySavedView(*saved, flags);
    m_projectBar->OnWindowChange(view->filter());
    m_findTool->OnWindowChange(view->filter());
    view->setFocus(Qt::OtherFocusReason);
    return 1;
}

LRESULT CMainFrame::OnViewActive(WPARAM, LPARAM lParam)
{
    auto* filter = reinterpret_cast<CWindowFilter*>(lParam);
    if (filter && filter->windowType() == wtReport)
        return 0;
    if (filter) {
        showCommandBarFor(filter->windowType());
        barsFollow(*filter);
    }
    return 1;
}

LRESULT CMainFrame::OnReportActive(WPARAM kind, LPARAM item)
{
    switch (ETReportActive(kind)) {
    case raTable:
        m_projectBar->OnReportTableChange(reinterpret_cast<const void*>(item), nullptr);
        return 1;
    case raDesignBlock:
        m_projectBar->OnReportTableChange(nullptr, reinterpret_cast<const void*>(item));
        return 1;
    case raReport:
        break;
    default:
        return 1;
    }
    const auto* report = reinterpret_cast<const CReport*>(item);
    if (!report)
        return 1;
    if (CReportView* view = activeReportView(true); view && &view->report() != report)
        return 1;
    showCommandBarFor(wtReport);
    barsFollow(m_reportFilter, report);
    m_modelBar->showReport(*report);
    m_resultBar->showReport(*report);
    return 1;
}

LRESULT CMainFrame::OnShowQuickReport(WPARAM, LPARAM lParam)
{
    // The report lives only during the call: the window keeps a copy.
    if (const auto* report = reinterpret_cast<const CReport*>(lParam))
        openReportWindow(*report, false, 0);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Selection

void CMainFrame::notifySelectionChanged(int code, CView* sender)
{
    // The design view works on design groups and meshes: picking a member or plate picks its
    // group or mesh, so the Modify tab and the design commands see it.
    if (CGraphicView* design = activeGraphicView(); design && design->windowType() == wtDesign) {
        theGroupManager.followMemberSelection();
        theMeshManager.followPlateSelection();
    }
    if (CBVDocument* doc = CBVDocument::current())
        doc->SetModifiedFlag(true);
    // Every view but the one the selection changed in draws it again.
    changeNotifier().raiseSelectionChange(code, dynamic_cast<QObject*>(sender));

    CGraphicView* view = activeGraphicView();
    m_projectBar->OnSelectionChange(view && view->windowType() == wtModel ? view->filter().loadCase() : nullptr,
                                    view ? &view->filter() : nullptr);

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

LRESULT CMainFrame::OnSelectionChanged(WPARAM code, LPARAM senderView)
{
    notifySelectionChanged(int(code), reinterpret_cast<CView*>(senderView));
    m_findTool->refreshSelection();
    redrawActiveGraphicView();
    return 1;
}

LRESULT CMainFrame::OnFindSelectionChanged(WPARAM zoom, LPARAM)
{
    notifySelectionChanged(0, nullptr);
    if (CGraphicView* view = activeGraphicView()) {
        const bool findToolHadFocus = m_findTool->isAncestorOf(QApplication::focusWidget());
        if (zoom)
            view->zoomExtents(true);
        if (findToolHadFocus && !m_findTool->isAncestorOf(QApplication::focusWidget()))
            m_findTool->setFocus(Qt::OtherFocusReason);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Case, units, layers

LRESULT CMainFrame::OnSelectCase(WPARAM, LPARAM lParam)
{
    auto* lc = reinterpret_cast<CLoadCase*>(lParam);
    if (CGraphicView* view = activeGraphicView()) {
        view->setLoadCase(lc);
        // A result window shows the chosen case's own results, not none.
        if (view->windowType() == wtResults)
            view->refreshResults();
        m_projectBar->OnWindowChange(view->filter());
        m_findTool->OnWindowChange(view->filter());
        view->refresh();
    }
    CGraphView* graph = activeMemberGraph();
    if (!graph)
        graph = activeMultiMemberGraph();
    if (!graph)
        graph = activeNodeGraph();
    if (graph) {
        graph->setLoadCase(lc);
        m_projectBar->OnWindowChange(graph->filter());
    } else {
        OnFilterChanged(0, 0);
    }
    return 1;
}

LRESULT CMainFrame::OnSelectUnits(WPARAM, LPARAM lParam)
{
    const int style = int(lParam);
    if (style < 0)
        return 1;
    if (style <= 10) {
        if (style == Units::currentStyle())
            return 1;
        Units::setStyle(style, true);
    } else {
        const int before = Units::currentStyle();
        if (Units::customizeDialog() != 1 || Units::currentStyle() == before)
            return 1;
        m_modelBar->fillUnits(Units::currentStyle());
        m_resultBar->fillUnits(Units::currentStyle());
    }
    OnFilterChanged(fcUnits, 0);
    return 1;
}

LRESULT CMainFrame::OnLayersChanged(WPARAM changeKind, LPARAM)
{
    m_projectBar->showLayers(ETLayersChange(changeKind));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Project-level requests

void CMainFrame::applyTimedBackups()
{
    if (m_recovery)
        m_recovery->setInterval(ini.file().timedBackups ? ini.file().backupInterval * 60 * 1000 : 0);
}

LRESULT CMainFrame::OnSaveProjectCopy(WPARAM wParam, LPARAM lParam)
{
    const auto* path = reinterpret_cast<const QString*>(wParam);
    if (!path || path->isEmpty() || !theController.isProjectOpen() || theController.isProjectSaved())
        return 0;
    const CWaitCursor wait;
    if (!theController.saveProject(*path, qftCurrent, true))
        return 0;
    if (auto* buffer = reinterpret_cast<QString*>(lParam))
        *buffer = ini.file().currentProjectPath;
    return 1;
}

LRESULT CMainFrame::OnFocusWindow(WPARAM wParam, LPARAM)
{
    if (auto* window = dynamic_cast<QWidget*>(reinterpret_cast<CMsgTarget*>(wParam)))
        window->setFocus(Qt::OtherFocusReason);
    return 0;
}

LRESULT CMainFrame::OnStartNewProject(WPARAM, LPARAM)
{
    if (CBVDocument* doc = CBVDocument::current()) {
        if (!CloseCurrentProject())
            return 0;
        delete doc;
        CBVDocument::clearCurrent();
    }
    if (theApp)
        theApp->OnFileNew();
    return 0;
}

LRESULT CMainFrame::OnCancelAnalysis(WPARAM, LPARAM)
{
    theEngine.requestAnalysisCancellation();
    return 1;
}

LRESULT CMainFrame::OnCustomizeGraph(WPARAM, LPARAM)
{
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

// ---------------------------------------------------------------------------------------------
// Window types

CGraphicView* CMainFrame::switchActiveWindowType(int windowType)
{
    if (CGraphicView* view = activeGraphicView(); view && view->windowType() == windowType)
        return view;
    if (CGraphicWindowChildFrame* frame = activeGraphicFrame()) {
        frame->selectTab(windowType);
        if (CGraphicView* view = activeGraphicView()) {
            const CWindowFilter own = view->filter();
            view->applySavedView(own, CWindowFilter::copySettings);
        }
        barsFollow(frame->activeFilter());
    } else if (CMemberView* graph = activeMemberGraph()) {
        m_projectBar->OnWindowChange(graph->filter());
        m_findTool->OnWindowChange(graph->filter());
    }
    return activeGraphicView();
}

// ---------------------------------------------------------------------------------------------
// Project resets

void CMainFrame::applyProjectDefaults()
{
    const std::uint32_t project = theProject.id();
    const int structure = theStructure.type;
    if (m_graphDefaultsProject != project) {
        m_graphDefaultsProject = project;
        m_memberGraphFilter.setDefaultMemberGraphStyle(structure);
        if (CGraphicWindowChildFrame* frame = activeGraphicFrame()) {
            CMemberView* graph = frame->memberView();
            const CMember* member = graph->filter().member();
            graph->filter().setDefaultMemberGraphStyle(structure, member ? member->framingType() : -1);
            graph->refresh();
            m_projectBar->OnWindowChange(frame->activeFilter());
        }
    }
    if (m_modelDefaultsProject != project) {
        m_modelDefaultsProject = project;
        applyStructureDefaults(m_modelFilter, structure);
        if (CNodeView* graph = activeNodeGraph())
            graph->filter().copyNodeFilter(m_modelFilter);
    }
}

void CMainFrame::resetWindowFilters()
{
    m_animationRunning = false;
    m_reportStream = nullptr;
    m_modelFilter.setWindowType(wtModel);
    m_memberGraphFilter = CWindowFilter(wtMemberGraph);
    m_nodeGraphFilter = CWindowFilter(wtNodeGraph);
    m_nodeGraphFilter.setNodeGraphDefaults();
    m_reportFilter = CWindowFilter(wtReport);
    m_projectBar->clear();
    m_findTool->reset();
    if (m_statusBar)
        m_statusBar->hideProgress();
}

void CMainFrame::resetForNewProject()
{
    if (gBatchMode)
        return;
    const CWaitCursor wait;
    m_animationRunning = false;
    if (m_recovery)
        m_recovery->newProject();
    m_modelBar->showLists();
    m_resultBar->showLists();
    m_modelFilter.setWindowType(wtModel);
    m_projectBar->clear();
    m_projectBar->refreshCreateTree();
    m_modelBar->OnModelChange(&m_modelFilter, ccNewProjectViews);
    m_resultBar->OnModelChange(&m_modelFilter, ccNewProjectViews);
    m_findTool->OnModelChange(m_modelFilter, ccNewProjectViews);
    applyProjectDefaults();
    if (CBVDocument* doc = CBVDocument::current(); doc && doc->viewCount() == 0)
        openGraphicWindow();
    if (m_statusBar)
        m_statusBar->showProjectLine();
}

void CMainFrame::projectOpened()
{
    if (gBatchMode)
        return;
    if (m_recovery)
        m_recovery->openProject();
    m_projectBar->clear();
    m_projectBar->refreshCreateTree();
    applyProjectDefaults();
    if (CBVDocument* doc = CBVDocument::current(); doc && doc->viewCount() == 0)
        openGraphicWindow();
    setWindowTitle(projectTitle(ini.file().currentProjectPath, gVersionText));
    if (m_statusBar)
        m_statusBar->showProjectLine();
    m_modelBar->showLists();
    m_resultBar->showLists();
    SendMessage(WM_FILTER_CHANGED, fcOwnEdit, 0);
    if (CGraphicView* view = activeGraphicView())
        OnViewActive(0, reinterpret_cast<LPARAM>(&view->filter()));
    OnModelChanged(ccProjectOpened, 0);
}

QString CMainFrame::projectTitle(const QString& path, const QString& version)
{
    const QChar separator = QDir::separator();
    const qsizetype i = path.indexOf(separator, 3);
    const qsizetype j = path.lastIndexOf(separator);
    if (i < 0 || (j - i < 51 && path.size() < 81))
        return QStringLiteral("%1 - Brevant - %2").arg(path, version);
    const QString head = path.left(i + 1);
    const QString tail = path.mid(j + 1);
    if (tail.size() < 46)
        return QStringLiteral("%1...%2%3 - Brevant - %4").arg(head, separator, tail, version);
    return QStringLiteral("%1 - Brevant - %2").arg(tail, version);
}

// ---------------------------------------------------------------------------------------------
// Keyboard shortcuts

LRESULT CMainFrame::OnShowShortcuts(WPARAM, LPARAM)
{
    // Every command of the menus, once, in menu order.
    SECCommandList commands;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu()) {
                collect(action->menu()->actions());
                continue;
            }
            const UINT id = CCommandUpdater::commandId(action);
            if (id == 0 || (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4))
                continue;
            if (std::any_of(commands.begin(), commands.end(), [id](const SECCommand& c) { return c.id == id; }))
                continue;
            QString name = action->text().section(QLatin1Char('\t'), 0, 0);
            name.remove(QLatin1Char('&'));
            commands.push_back({id, name});
        }
    };
    collect(menuBar()->actions());
    // Commands without a menu item: only the keys the user gives them reach them.
    for (const UINT id : {ID_CLEAR_ANALYSIS_HISTORY})
        if (std::none_of(commands.begin(), commands.end(), [id](const SECCommand& c) { return c.id == id; }))
            commands.push_back({id, CMenuBuilder::tipOf(AfxLoadString(id))});

    SECShortcutDlg dialog(std::move(commands), *m_accelerators, this);
    if (dialog.DoModal() != IDOK || !dialog.changed())
        return 0;
    *m_accelerators = dialog.table();
    saveShortcutTable();
    m_accelerators->install(this, this);
    return 1;
}

void CMainFrame::saveShortcutTable() const
{
    // The key of every command that has one, or an empty key where a command lost its own.
    QSettings& settings = CSettingsStore::settings(ETSettingsScope::User);
    settings.beginGroup(CSettingsStore::productKey() + QStringLiteral("/Shortcuts"));
    settings.remove(QString());
    const CAcceleratorTable defaults = CAcceleratorTable::load(Brevant10Module(), IDR_MAINFRAME);
    QSet<UINT> ids;
    for (const auto& key : defaults.keys())
        ids.insert(key.id);
    for (const auto& key : m_accelerators->keys())
        ids.insert(key.id);
    for (UINT id : ids)
        settings.setValue(QString::number(id), m_accelerators->keyOf(id).toString(QKeySequence::PortableText));
    settings.endGroup();
    CSettingsStore::sync();
}

LRESULT CMainFrame::OnReportDefinitionChanged(WPARAM, LPARAM)
{
    CReportView* view = activeReportView();
    if (!view)
        return 0;
    view->BuildReport(true);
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
    m_modelBar->showReport(view->report());
    m_resultBar->showReport(view->report());
    return 1;
}
