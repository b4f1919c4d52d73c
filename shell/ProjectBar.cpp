/*
 * Keeps a docked set of tabs (two trees and three grids) above a help pane in step with the open
 * project. Create() builds the children, and the handlers that check m_tabs do nothing before it
 * has run. A window change is passed to the trees and grids, then decides which tabs are enabled
 * and sometimes which is in front. Selection and model changes refresh the contents and may bring
 * Modify forward. clear() disables the tabs and forgets the last window type, so that the next
 * window sets them up anew.
 */
#include "shell/ProjectBar.h"

#include "BVUser/ChangeNotifier.h"
#include "BVUser/Controller.h"
#include "QMTData/ReportObject.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/CreateTree.h"
#include "shell/LayerTree.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/ResourceHandleScope.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

CProjectBar::CProjectBar(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("Project Manager"));
    // The frame's project bar follows every change of the model but a refill of the saved views,
    // once the windows have, with the window the frame follows.
    connect(&changeNotifier(), &CChangeNotifier::afterModelChanged, this, [this](ETChangeCode code) {
        // The frame is looked up at each change, since there may be none yet, or it may have
        // another project bar; the change is then ignored.
        CMainFrame* frame = GetMainFrame();
        if (frame && frame->projectBar() == this && frame->changeFollowedFilter() && code != ccSavedViews)
            OnProjectChange(*frame->changeFollowedFilter());
    });
}

bool CProjectBar::Create(QWidget*, const QString& title)
{
    setWindowTitle(title);
    m_inside = new QWidget(this);
    m_tabs = new QTabWidget(m_inside);
    m_tabs->setObjectName(QStringLiteral("59648"));
    // The scope lasts until Create() returns, so it covers the building of the trees and grids.
    const CResourceHandleScope program(Brevant10Module());
    m_createTree = new CCreateTree(m_tabs);
    m_createTree->Create(m_tabs);
    m_editGrid = new CEditGrid(m_tabs);
    m_viewGrid = new CViewGrid(m_tabs);
    m_gridGrid = new CGridGrid(m_tabs);
    m_editGrid->setObjectName(QStringLiteral("102"));
    m_viewGrid->setObjectName(QStringLiteral("103"));
    m_gridGrid->setObjectName(QStringLiteral("104"));
    // The order of the addTab() calls fixes the indexes: Create 0, Modify 1, Filter 2, Grid 3, Cut
    // 4. The columns of kEnabled in OnWindowChange() follow it, so a tab added or moved here must
    // be changed there too.
    m_tabs->addTab(m_createTree, QStringLiteral("Create"));
    m_tabs->addTab(m_editGrid, QStringLiteral("Modify"));
    m_tabs->addTab(m_viewGrid, QStringLiteral("Filter"));
    m_tabs->addTab(m_gridGrid, QStringLiteral("Grid"));
    m_layerTree = new CLayerTree(m_tabs);
    m_layerTree->Create(QRect(), m_tabs);
    m_tabs->addTab(m_layerTree, QStringLiteral("Cut"));
    BVHelpPane.Create(m_inside);
    // m_inside is a plain widget without a layout; its resize events are what gets the tabs and
    // the help pane placed.
    m_inside->installEventFilter(this);
    setWidget(m_inside);
    m_tabs->setCurrentIndex(0);
    // Comes last because it resets the trees and grids made above. The tabs stay disabled until a
    // window reports itself.
    clear();
    return true;
}

bool CProjectBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inside && event->type() == QEvent::Resize)
        layoutInside();
    // The resize is not swallowed; it goes on to the widget as usual.
    return QDockWidget::eventFilter(watched, event);
}

void CProjectBar::layoutInside()
{
    const QRect inside = m_inside->rect();
    if (inside.width() == 0 && inside.height() == 0)
        return;
    // 0.83 as the single-precision constant it has always been, the product truncated.
    const int tabHeight = int(double(inside.height()) * double(0.83f));
    // A height of 100 gives 82.999998, because the single-precision constant lies just below 0.83.
    // The tabs then get 82 and the pane the remaining 18, where a double constant would give 83
    // and 17.
    m_tabs->setGeometry(inside.left(), inside.top(), inside.width(), tabHeight);
    if (QWidget* pane = BVHelpPane.window())
        pane->setGeometry(inside.left(), inside.top() + tabHeight, inside.width(), inside.height() - tabHeight);
}

void CProjectBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The trees answer the right button themselves; this is the bar's own menu.
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    // Qt hands the menu over to the caller, hence the delete below, and returns null when the main
    // window has nothing to list. The bar then starts from an empty menu of its own.
    QMenu* menu = frame ? frame->createPopupMenu() : nullptr;
    if (!menu)
        menu = new QMenu(this);
    OnExtendContextMenu(menu);
    if (!menu->isEmpty())
        menu->exec(event->globalPos());
    delete menu;
}

void CProjectBar::OnExtendContextMenu(QMenu* menu)
{
    // Without an open project nothing is added, so a menu that was empty stays empty and is not
    // shown.
    if (!menu || !theController.isProjectOpen())
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* print = menu->addAction(QStringLiteral("&Print Grid"), this, [this] { OnPrintGrid(); });
    print->setData(3103);
}

bool CProjectBar::OnPrintGrid()
{
    // The cast lets only a grid in front print; for another kind of tab it is null and the result
    // is false.
    auto* grid = m_tabs ? dynamic_cast<CGridCtrl*>(m_tabs->currentWidget()) : nullptr;
    return grid && grid->Print();
}

LRESULT CProjectBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    if (!m_tabs)
        return 0;
    // The point comes packed, x in the low 16 bits and y in the high ones: 0x00C80032 is x 50, y
    // 200.
    const QPoint point(int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF));
    // The tab window sits at the inside's top left, so the point is in its coordinates too.
    if (point.y() > m_tabs->tabBar()->height()) {
        // A point of the tree's own client area.
        auto inTree = [&](const CTreeCtrl* tree) {
            const QPoint p = tree->viewport()->mapFrom(m_inside, point);
            return LPARAM(MAKELPARAM(UINT(p.x()), UINT(p.y())));
        };
        switch (m_tabs->currentIndex()) {
        case tabCreate:
            gLastHelpId = DWORD(m_createTree->OnHelpHitTest(0, inTree(m_createTree)));
            break;
        case tabModify:
        case tabFilter:
        case tabGrid:
            // The bar has no buttons and no control id of its own, so its own test finds
            // nothing here; the grid under the point shows its row's help itself.
            return 0;
        case tabCut:
            gLastHelpId = DWORD(m_layerTree->OnHelpHitTest(0, inTree(m_layerTree)));
            break;
        default:
            gLastHelpId = kHelpId;
            break;
        }
    }
    // A point on the tab headers skips the block above and keeps the id of the last test. If that
    // is 0, or a tree returned 0, the bar's own id is used.
    if (gLastHelpId == 0)
        gLastHelpId = kHelpId;
    return LRESULT(gLastHelpId);
}

void CProjectBar::refreshCreateTree()
{
    // Does nothing before Create() has made the tree.
    if (m_createTree)
        m_createTree->fill();
}

void CProjectBar::cancelCreateDrag()
{
    if (m_createTree)
        m_createTree->cancelDrag();
}

void CProjectBar::clear()
{
    if (!m_tabs)
        return;
    m_createTree->resetDrag();
    for (int tab : {0, 3, 1, 2, 4})
        m_tabs->setTabEnabled(tab, false);
    // Qt can switch to another tab when the current one is disabled, so Create is chosen after the
    // loop.
    m_tabs->setCurrentIndex(0);
    for (CTwoColGrid* grid : {static_cast<CTwoColGrid*>(m_editGrid), static_cast<CTwoColGrid*>(m_viewGrid),
                              static_cast<CTwoColGrid*>(m_gridGrid)}) {
        grid->Reset();
        grid->forgetWindow();
    }
    m_gridGrid->ResetTime();
    m_layerTree->clear();
    // With -1 the next window cannot match the last type, so OnWindowChange() sets the tabs again
    // even for the same type as before.
    m_lastWindowType = -1;
    // These are borrowed pointers, stored by OnSelectionChange() and OnReportTableChange(); none
    // is kept past a clear.
    m_selectionCase = nullptr;
    m_reportTable = m_designBlock = nullptr;
}

void CProjectBar::activateTab(int tab)
{
    if (m_tabs->currentIndex() != tab)
        m_tabs->setCurrentIndex(tab);
}

void CProjectBar::OnWindowChange(const CWindowFilter& filter, const CReport* report)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    // The trees and grids follow every window; the filter and report are the window's own, which
    // the tabs may change.
    m_createTree->OnWindowChange(filter);
    m_editGrid->OnWindowChange(const_cast<CWindowFilter&>(filter), const_cast<CReport*>(report));
    m_viewGrid->OnWindowChange(filter);
    m_gridGrid->OnWindowChange(filter);
    m_layerTree->OnWindowChange(const_cast<CWindowFilter*>(&filter));
    const int type = filter.windowType();
    // The contents have followed the window by now; what remains concerns the tabs and is needed
    // only for a new type. A report passes each time, so Modify comes forward again.
    if (type == m_lastWindowType && type != wtReport)
        return;
    // A type outside the range leaves the tabs and the remembered type as they were.
    if (type < wtModel || type > wtMultiInfluenceGraph)
        return;
    m_lastWindowType = type;
    // Create, tab 1, Filter, Grid, Cut.
    static const bool kEnabled[5][5] = {
        {true, true, true, true, true},    // model view
        {true, true, true, false, true},   // result view
        {true, true, true, false, true},   // design view
        {true, true, false, false, false}, // report
        {true, false, true, false, false}, // graphs
    };
    // Types below the graphs are used as the row number itself, so their values must match the
    // order of the table. The graph types share row 4.
    const int row = type >= wtMemberGraph ? 4 : type;
    for (int tab = 0; tab < 5; ++tab)
        m_tabs->setTabEnabled(tab, kEnabled[row][tab]);
    const bool results = type == wtResults || type >= wtMemberGraph;
    m_tabs->setTabText(tabModify, results ? QStringLiteral("Results") : QStringLiteral("Modify"));
    // Done after the loop, so the tab brought forward is enabled by then: column 1 is true for
    // reports, column 2 for graphs.
    if (type == wtReport)
        activateTab(tabModify);
    else if (type >= wtMemberGraph)
        activateTab(tabFilter);
    m_tabs->update();
}

void CProjectBar::OnSelectionChange(CLoadCase* lc, const CWindowFilter* active)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    m_selectionCase = lc;
    // A load case that is no CServiceCase becomes null here, as does a null lc. The result tells
    // whether the grid took the selection.
    const bool taken = m_editGrid->OnSelectionChange(dynamic_cast<CServiceCase*>(lc));
    m_viewGrid->OnLoadCaseChange();
    // The Filter grid has been refreshed in either case; only the change of tab depends on this.
    if (!taken || !active)
        return;
    // Reports and graphs keep the tab they have in front.
    const int type = active->windowType();
    if (type != wtModel && type != wtResults && type != wtDesign)
        return;
    if (type != wtModel)
        m_editGrid->OnWindowChange(*active);
    activateTab(tabModify);
}

void CProjectBar::OnProjectChange(const CWindowFilter& filter)
{
    // An unattended run shows no window: its trees and grids (a cut view for every level of the
    // model among them) are not filled.
    if (!m_tabs || !theController.isProjectOpen() || gBatchMode)
        return;
    m_editGrid->OnProjectChange();
    m_viewGrid->OnWindowChange(filter);
    // The tree is filled before it is told of the window, so the window is applied to the new
    // entries.
    m_createTree->fill();
    m_createTree->OnWindowChange(filter);
    m_gridGrid->OnWindowChange(filter);
    m_layerTree->OnProjectChange(const_cast<CWindowFilter*>(&filter));
    const int tab = m_tabs->currentIndex();
    // Modify and Grid stay in front; from Create, Filter or Cut the bar turns to Modify.
    if (tab != tabModify && tab != tabGrid)
        activateTab(tabModify);
}

void CProjectBar::showLayers(ETLayersChange changeKind)
{
    if (!m_tabs || !theController.isProjectOpen())
        return;
    m_layerChange = changeKind;
    // Cut is disabled for reports and graphs, so it is enabled before it is brought forward. It
    // stays enabled until OnWindowChange() or clear() sets the tabs again.
    m_tabs->setTabEnabled(tabCut, true);
    activateTab(tabCut);
    m_layerTree->OnLayersChanged(changeKind);
}

void CProjectBar::OnReportTableChange(const void* table, const void* designBlock)
{
    if (!theController.isProjectOpen())
        return;
    m_reportTable = table;
    m_designBlock = designBlock;
    // The casts check nothing: a caller has to pass null or addresses that were CReportObject
    // pointers when they became void pointers.
    m_editGrid->OnReportTableChange(static_cast<const CReportObject*>(table),
                                    static_cast<const CReportObject*>(designBlock));
}
