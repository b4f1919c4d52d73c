#include "shell/MainFrame.h"

#include "QMTCore/ProjectFilePath.h"
#include "graphics/GraphicView.h"

#include "BVUser/Controller.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTData/ReportDesign.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "results/GraphView.h"
#include "results/MemberView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/FindTool.h"
#include "shell/FrameWindows.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/MainApp.h"
#include "shell/MdiWindowMenu.h"
#include "shell/ProjectBar.h"
#include "shell/ShortcutKeys.h"
#include "shell/ViewCommandIds.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/DesignCommands.h"
#include "shell/commands/DxfCommands.h"
#include "shell/commands/EditCommands.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/GeometryCommands.h"
#include "shell/commands/HelpCommands.h"
#include "shell/commands/LoadCommands.h"
#include "shell/commands/ModelCommands.h"
#include "shell/commands/ReportCommands.h"
#include "shell/commands/ToolCommands.h"
#include "shell/commands/ViewCommands.h"
#include "shell/commands/WindowCommands.h"
#include "toolkit/AcceleratorTable.h"
#include "toolkit/CmdUI.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/HelpContext.h"
#include "toolkit/HelpInfo.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/ToolBarBuilder.h"
#include "toolkit/View.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/SettingsStore.h"
#include "tools/Kitwell.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QOpenGLWidget>
#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>
#include <QWindow>

#include <fstream>

// ---------------------------------------------------------------------------------------------
// Construction and creation

CMainFrame::CMainFrame()
{
    setObjectName(QString::fromLatin1(kWindowClassName));
    setAttribute(Qt::WA_DeleteOnClose);
    m_standardBar = new QToolBar(this);
    // The find tool and the project bar follow a model change before the command bars, which may
    // give a window without a case one.
    m_findTool = new CFindTool(this);
    m_projectBar = new CProjectBar(this);
    m_modelBar = new BVCommandBar(theProject.savedViewManager(), false, this);
    m_resultBar = new BVCommandBar(theProject.savedViewManager(), true, this);
    m_windows = std::make_unique<CFrameWindows>(*this);
    AfxSetResourceHandle(Brevant10Module());
    m_updater = new CCommandUpdater(this, this);
    // Greyed toolbar buttons say why in their tips, as the status bar does for menu items.
    m_updater->setReasonSource([this](UINT id) { return m_disabledReasons.text(id); });
    m_shortcuts = std::make_unique<CShortcutKeys>(*this, this);
    m_commands = std::make_unique<CCommandTable>(this);
    m_commands->SetNextCmdTarget(theApp);
    SetNextCmdTarget(m_commands.get());
    mapCommands();
}

CMainFrame::~CMainFrame()
{
    // The outside libraries stop reporting to a frame that is gone.
    if (theEngine.hwnd() == static_cast<CMsgTarget*>(this))
        theEngine.setHWND(nullptr);
    if (theController.frame() == static_cast<CMsgTarget*>(this))
        theController.initialize(nullptr, 0);
    if (theAreaManager.controlWindow() == static_cast<CMsgTarget*>(this))
        theAreaManager.setupControl(nullptr, 0);
    if (qApp)
        qApp->removeEventFilter(this);
    if (AfxGetMainWnd() == static_cast<CMsgTarget*>(this))
        AfxSetMainWnd(nullptr);
}

QString CMainFrame::barLayoutKey()
{
    return QStringLiteral("BarLayout");
}

bool CMainFrame::LoadFrame(UINT resourceId)
{
    // Three quarters of the screen, centred.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    const int height = desktop.height() / 4 * 3;
    const int width = desktop.width() / 4 * 3;
    const int top = (height * 4 / 3 - height) / 2;
    const int left = (width * 4 / 3 - width) / 2;
    setGeometry(desktop.left() + left, desktop.top() + top, width, height);
    QString title;
    if (Brevant10Module()->loadString(resourceId, &title))
        setWindowTitle(title.section(QLatin1Char('\n'), 0, 0));
    if (OnCreate() == -1)
        return false;
    m_created = true;
    return true;
}

int CMainFrame::OnCreate()
{
    // The MDI client, the menu and the keys.
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    m_windowMenu = new CMdiWindowMenu(m_mdiArea, this);
    // The graphic windows draw with OpenGL inside this window: a hidden OpenGL child from the
    // start makes the window an OpenGL surface when it is created, so the first graphic window
    // does not make the toolkit create the main window again (losing its activation).
    auto* glSurface = new QOpenGLWidget(this);
    glSurface->setObjectName(QStringLiteral("OpenGLSurface"));
    glSurface->hide();
    AfxSetResourceHandle(Brevant10Module());
    buildMenus();

    // The standard toolbar.
    if (!createStandardBar())
        return -1;

    // The command bars.
    if (!m_modelBar->Create(this, this, m_updater, QStringLiteral("ModelBar")))
        return -1;
    addToolBar(Qt::TopToolBarArea, m_modelBar);
    if (!m_resultBar->Create(this, this, m_updater, QStringLiteral("ResultBar")))
        return -1;
    addToolBar(Qt::TopToolBarArea, m_resultBar);

    // Menu items show the images of their commands.
    CToolBarBuilder::applyMenuImages(menuBar(), Brevant10Module(), IDR_MENU_IMAGES);
    showCommandBarFor(0);

    // The status bar.
    m_statusBar = new BVStatusBar(this);
    setStatusBar(m_statusBar);
    m_statusBar->setupPanes();
    m_statusBar->showProjectLine();
    m_statusBar->show();

    // The controller tells the frame of every change.
    theController.initialize(this, WM_MODEL_CHANGED);

    // The recovery copies of unsaved projects.
    m_recovery = std::make_unique<CFileRecovery>(QString::fromLatin1(REGISTRY_LOCATION), this, QStringLiteral(".BV!"));
    commands<CFileCommands>()->applyTimedBackups();

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    // The project bar at the left, a quarter of the frame wide.
    if (!m_projectBar->Create(this, QStringLiteral("Project Manager")))
        return -1;
    m_projectBar->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_projectBar);
    resizeDocks({m_projectBar}, {width() / 4}, Qt::Horizontal);

    // The find tool at the bottom, hidden until asked for.
    if (!m_findTool->Create(this, QStringLiteral("FindTool")))
        return -1;
    m_findTool->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    addDockWidget(Qt::BottomDockWidgetArea, m_findTool);
    resizeDocks({m_findTool}, {130}, Qt::Vertical);
    m_findTool->hide();

    // Area meshing reports its progress to the frame.
    theAreaManager.setupControl(this, WM_STATUS_PROGRESS);

    // The analysis engine reports to the frame and prepares the analysis in the background.
    theEngine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                            WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    theEngine.setHWND(this);
    // Its background set-up shows in the status bar while it works.
    theEngine.setSetupProgressMessage(WM_STATUS_PROGRESS);
    theEngine.startSetupFEABackgroundProcessor(true);

    // Every input event of the program passes the frame first (eventFilter).
    qApp->installEventFilter(this);

    // The bar layout of the last run.
    if (!restoreBarLayout())
        return -1;
    return 0;
}

bool CMainFrame::createStandardBar()
{
    m_standardBar->setObjectName(QStringLiteral("StdToolbar"));
    m_standardBar->setWindowTitle(QStringLiteral("StdToolbar"));
    if (!CToolBarBuilder::load(m_standardBar, Brevant10Module(), IDR_STANDARD_TOOLBAR, this, m_updater))
        return false;
    addToolBar(Qt::TopToolBarArea, m_standardBar);
    addToolBarBreak(Qt::TopToolBarArea);
    return true;
}

void CMainFrame::buildMenus()
{
    QStringList errors;
    CMenuBuilder::loadMenuBar(menuBar(), Brevant10Module(), IDR_MAINFRAME, this, m_updater, &errors);
    m_shortcuts->loadDefaults(&errors);
    for (const QString& e : errors)
        qWarning("%s", qPrintable(e));

    // Menu prompts and disabled reasons go to the status bar; the recent files follow the list.
    const QList<QMenu*> menus = menuBar()->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        connect(menu, &QMenu::hovered, this, &CMainFrame::showMenuPrompt);
        connect(menu, &QMenu::aboutToHide, this, [this] {
            if (m_statusBar)
                m_statusBar->showMenuPrompt(0);
        });
        // The Window menu ends with the list of the open windows.
        for (QAction* a : menu->actions())
            if (CCommandUpdater::commandId(a) == ID_NEW_GRAPHIC_VIEW)
                m_windowMenu->attach(menu, this, Brevant10Module());
        for (QAction* a : menu->actions()) {
            if (CCommandUpdater::commandId(a) != ID_FILE_MRU_FILE1)
                continue;
            // The entries of the recent-file list follow the first one.
            QAction* before = menu->actions().value(menu->actions().indexOf(a) + 1);
            for (UINT id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_FILE4; ++id)
                menu->insertAction(before, CMenuBuilder::commandAction(id, QString(), menu, this, Brevant10Module()));
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateRecentFileMenu(menu); });
            break;
        }
    }
}

void CMainFrame::updateRecentFileMenu(QMenu* menu)
{
    const CRecentFileList* list = theApp ? &theApp->recentFiles() : nullptr;
    const int count = list ? list->count() : 0;
    for (QAction* a : menu->actions()) {
        const UINT id = CCommandUpdater::commandId(a);
        if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_FILE4)
            continue;
        const int index = int(id - ID_FILE_MRU_FILE1);
        if (index < count) {
            QString name = (*list)[index];
            if (name.size() > 60)
                name = name.left(3) + QStringLiteral("...") + name.right(50);
            a->setText(
                QStringLiteral("&%1 %2").arg(index + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
            a->setVisible(true);
            a->setEnabled(true);
        } else if (index == 0) {
            a->setText(QStringLiteral("Recent File"));
            a->setVisible(true);
            a->setEnabled(false);
        } else {
            a->setVisible(false);
        }
    }
}

void CMainFrame::showMenuPrompt(QAction* action)
{
    if (!m_statusBar || !action || action->isSeparator() || action->menu())
        return;
    if (const UINT id = CCommandUpdater::commandId(action)) {
        // The item's state and reason are recorded afresh: the bars' updates since the menu
        // opened may have pushed its reason out of the ring.
        CCommandUpdater::updateAction(action, this);
        m_statusBar->showMenuPrompt(id);
    }
}

// ---------------------------------------------------------------------------------------------
// The bar layout

bool CMainFrame::restoreBarLayout()
{
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    const int version = readIniInt(QStringLiteral("ToolbarVersion"), 0);
    writeIniInt(QStringLiteral("ToolbarVersion"), kToolbarVersion);
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (shift || version != kToolbarVersion)
        return true;
    const QVariant saved = CSettingsStore::value(ETSettingsScope::User, iniKey(barLayoutKey()));
    if (!saved.isValid())
        return true;
    // Qt refuses a layout it cannot read and brings floating bars back onto today's screens, so a
    // layout that restores is one the user can see.
    if (!restoreState(saved.toByteArray(), kToolbarVersion)) {
        // The next start ignores the saved layout.
        writeIniInt(QStringLiteral("ToolbarVersion"), 0);
        return false;
    }
    return true;
}

void CMainFrame::saveBarLayout()
{
    if (!m_created)
        return;
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    CSettingsStore::setValue(ETSettingsScope::User, iniKey(barLayoutKey()), saveState(kToolbarVersion));
    CSettingsStore::sync();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CMainFrame::mapCommands()
{
    // Shift+F1 enters help mode in the main window, as the Help buttons do in dialogs.
    auto* whatsThis = new QAction(this);
    whatsThis->setShortcut(QKeySequence::WhatsThis);
    connect(whatsThis, &QAction::triggered, this, [this] { commands<CHelpCommands>()->OnContextHelp(); });
    addAction(whatsThis);
    m_commands->add(std::make_unique<CFileCommands>(*this));
    m_commands->add(std::make_unique<CHelpCommands>(*this));
    m_commands->add(std::make_unique<CAnalysisCommands>(*this));
    m_commands->add(std::make_unique<CReportCommands>(*this));
    m_commands->add(std::make_unique<CEditCommands>(*this));
    m_commands->add(std::make_unique<CLoadCommands>(*this));
    m_commands->add(std::make_unique<CModelCommands>(*this));
    m_commands->add(std::make_unique<CGeometryCommands>(*this));
    m_commands->add(std::make_unique<CViewCommands>(*this));
    m_commands->add(std::make_unique<CWindowCommands>(*this));
    m_commands->add(std::make_unique<CDxfCommands>(*this));
    m_commands->add(std::make_unique<CToolCommands>(*this));
    m_commands->add(std::make_unique<CDesignCommands>(*this));
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && !pHandlerInfo && IsProgressDialogActive())
        return TRUE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsProgressDialogActive())
        return TRUE;
    return CCmdTarget::OnCommand(wParam, lParam);
}

void CMainFrame::writeToolReport(CReportDesign& design, const CReport& report, int tool)
{
    commands<CToolCommands>()->writeToolReport(design, report, tool);
}

int CMainFrame::printerOrientation() const
{
    if (theApp)
        return theApp->printerOrientation() == QPageLayout::Landscape ? 2 : 1;
    return ini.desktop().printLandscape ? 2 : 1;
}

bool CMainFrame::runAnalysis()
{
    return commands<CAnalysisCommands>()->runAnalysis();
}

void CMainFrame::OnSaveReportAs()
{
    commands<CReportCommands>()->OnSaveReportAs();
}

CCmdTarget* CMainFrame::GetRoutingDelegate() const
{
    // The active window's view comes first (the graphic view has commands of its own).
    return dynamic_cast<CCmdTarget*>(m_windows->activeView());
}

// ---------------------------------------------------------------------------------------------
// State and bars

void CMainFrame::showCommandBarFor(int windowType)
{
    const bool resultType = windowType >= 1 && windowType <= 7;
    BVCommandBar* show = resultType ? m_resultBar : m_modelBar;
    BVCommandBar* hide = resultType ? m_modelBar : m_resultBar;
    if (m_created && hide->isHidden())
        return;
    hide->hide();
    show->show();
}

void CMainFrame::hideBarsForPreview(bool hideBars)
{
    if (hideBars) {
        if (m_hiddenForPreview)
            return;
        m_beforePreview = {!m_modelBar->isHidden(), !m_resultBar->isHidden(), !m_projectBar->isHidden(),
                           !m_findTool->isHidden()};
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_modelBar, m_resultBar, m_projectBar, m_findTool, m_standardBar})
            w->hide();
        m_hiddenForPreview = true;
    } else {
        if (!m_hiddenForPreview)
            return;
        m_standardBar->show();
        m_modelBar->setVisible(m_beforePreview.modelBar);
        m_resultBar->setVisible(m_beforePreview.resultBar);
        m_projectBar->setVisible(m_beforePreview.projectBar);
        m_findTool->setVisible(m_beforePreview.findTool);
        m_hiddenForPreview = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Window events

DWORD CMainFrame::helpContextAt(const QPoint& point)
{
    // The window under the point answers with its own help context; the innermost one that has
    // one decides.
    for (QWidget* w = childAt(point); w && w != this; w = w->parentWidget()) {
        if (const auto* view = dynamic_cast<const CGraphicView*>(w))
            return view->OnHelpHitTest();
        if (const auto* graph = dynamic_cast<const CGraphView*>(w))
            return graph->OnHelpHitTest();
        if (dynamic_cast<const CReportView*>(w))
            return gLastHelpId = DWORD(CBVHelpPane::WindowHelpID(3));
        if (auto* bar = qobject_cast<CProjectBar*>(w)) {
            QWidget* inside = bar->widget() ? bar->widget() : bar;
            const QPoint p = inside->mapFrom(this, point);
            return DWORD(bar->OnHelpHitTest(0, MAKELPARAM(UINT(std::max(0, p.x())), UINT(std::max(0, p.y())))));
        }
        if (qobject_cast<const BVCommandBar*>(w))
            return gLastHelpId = kCommandBarHelpId;
        if (w == m_statusBar)
            return gLastHelpId = kStatusBarHelpId;
        if (const QVariant id = w->property("helpId"); id.isValid() && id.toUInt() != 0)
            return gLastHelpId = id.toUInt();
    }
    return gLastHelpId = kHelpId;
}

bool CMainFrame::event(QEvent* event)
{
    // Help mode (Shift+F1, or a dialog's Help button with the frame behind it): a click that no
    // window under it answered opens the topic of the window's help context.
    if (event->type() == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        AfxShowHelpContext(helpContextAt(static_cast<QHelpEvent*>(event)->pos()));
        QWhatsThis::leaveWhatsThisMode();
        event->accept();
        return true;
    }
    // A highlighted menu item shows its prompt, or why it is disabled, in the project pane
    // (showMenuPrompt); the item's plain status tip would cover it. Toolbar buttons keep theirs.
    if (event->type() == QEvent::StatusTip && qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return true;
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    saveBarLayout();
    if (CBVDocument* doc = CBVDocument::current(); doc && !doc->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_statusBar)
        m_statusBar->update();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && theApp) {
            event->acceptProposedAction();
            theApp->OpenDocumentFile(url.toLocalFile());
            return;
        }
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Every input event of the program passes here first. While an animation plays, the user's
    // input is not passed on to the program's windows (the movie player, a window of its own,
    // takes its input).
    if (!commands<CViewCommands>()->animationRunning()) {
        if (event->type() == QEvent::KeyRelease
            && m_windows->stepMemberGraphCase(watched, static_cast<QKeyEvent*>(event)))
            return true;
        return QMainWindow::eventFilter(watched, event);
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto* window = qobject_cast<const QWindow*>(watched);
    if (!(widget && widget->window() == this) && !(window && window == windowHandle()))
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

int CMainFrame::currentSplitMembersMode() const
{
    return CGeometryCommands::GetSplitMembersMode();
}

CDocument* CMainFrame::projectDocument() const
{
    return CBVDocument::current();
}

void CMainFrame::showCoordinates(double x, double y, double z)
{
    if (m_statusBar)
        m_statusBar->showCoordinates(x, y, z);
}

void CMainFrame::showProgress(unsigned percent, const QString& text)
{
    if (m_statusBar)
        m_statusBar->showProgress(percent, text);
}

bool CMainFrame::stepCommandBarCase(int windowType, int step)
{
    BVCommandBar* bar = windowType == wtModel ? m_modelBar : m_resultBar;
    if (!bar || !bar->attachedFilter())
        return false;
    bar->stepCase(step);
    return true;
}

void CMainFrame::showProjectBar()
{
    if (m_projectBar && !m_projectBar->isVisible())
        m_projectBar->show();
}

bool CMainFrame::projectBarShown() const
{
    return m_projectBar && !m_projectBar->isHidden();
}

bool CMainFrame::findToolShown() const
{
    return m_findTool && !m_findTool->isHidden();
}

CWindowFilter& CMainFrame::modelFilter()
{
    return m_windows->modelFilter();
}

CWindowFilter& CMainFrame::memberGraphFilter()
{
    return m_windows->memberGraphFilter();
}

CWindowFilter& CMainFrame::nodeGraphFilter()
{
    return m_windows->nodeGraphFilter();
}

CReportView* CMainFrame::activeReportView(bool viewOnly) const
{
    return m_windows->activeReportView(viewOnly);
}

void CMainFrame::projectBarFollows(const CWindowFilter& filter)
{
    if (m_projectBar)
        m_projectBar->OnWindowChange(filter);
}

// ---------------------------------------------------------------------------------------------

CMainFrame* GetMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
