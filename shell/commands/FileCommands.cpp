/*
 * Runs the project side of the File menu and keeps the frame's bars, windows and title in step as
 * a project starts, opens or closes. The constructor maps command ids to handlers and to menu
 * states; saving goes on to the current CBVDocument and does nothing when there is none. Starting,
 * opening and closing are separate entry points that work on the bars and windows reached through
 * the frame, and each tells the recovery object before it touches the bars. Starting and opening
 * return at once in batch mode.
 */
#include "shell/commands/FileCommands.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTData/Ini.h"
#include "graphics/GraphicView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/FindTool.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "shell/commands/ToolCommands.h"
#include "shell/commands/ViewCommands.h"
#include "toolkit/CmdUI.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/PrivateMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

CFileCommands::CFileCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    onCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    onCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    onCommand(ID_APP_EXIT, [this] { OnAppExit(); });

    // Handlers take this lambda by copy, because the local is gone once the constructor returns.
    // The reason is recorded under the id of the item being updated, so one rule serves several
    // items.
    const auto needsProject = [this](CCmdUI* ui) {
        if (isProjectOpen()) {
            ui->Enable(TRUE);
        } else {
            ui->Enable(FALSE);
            recordDisabledReason(ui->m_nID, IDS_REASON_NO_PROJECT);
        }
    };
    onState(ID_FILE_SAVE, needsProject);
    onState(ID_FILE_SAVE_AS, needsProject);
    onState(ID_FILE_CLOSE, [this, needsProject](CCmdUI* ui) {
        // The first item of the File menu: the reasons of the last menu are forgotten.
        clearDisabledReasons();
        // Must follow the clearing, or the reason recorded here for Close itself would be wiped
        // with the old ones.
        needsProject(ui);
    });
    // A closed project and bars hidden for a preview disable the item with the same reason.
    const auto printable = [this](CCmdUI* ui) {
        if (isProjectOpen() && !this->frame().barsHiddenForPreview()) {
            ui->Enable(TRUE);
        } else {
            ui->Enable(FALSE);
            recordDisabledReason(ui->m_nID, IDS_REASON_NOTHING_TO_PRINT);
        }
    };
    onState(ID_FILE_PRINT, printable);
    onState(ID_FILE_PRINT_PREVIEW, printable);
}

void CFileCommands::OnFileSave()
{
    if (CBVDocument* doc = CBVDocument::current())
        doc->OnFileSave();
}

void CFileCommands::OnFileSaveAs()
{
    if (CBVDocument* doc = CBVDocument::current())
        doc->OnFileSaveAs();
}

void CFileCommands::OnFileClose()
{
    if (CBVDocument::current())
        CloseCurrentProject();
}

void CFileCommands::OnAppExit()
{
    // close() gives false when the window refuses to close; the event loop then keeps running.
    if (frame().close())
        QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------------------------
// The project's life in the frame

void CFileCommands::applyTimedBackups()
{
    // The preference is in minutes and the timer in milliseconds: 10 becomes 10 * 60 * 1000 =
    // 600000. An interval of 0 turns the copies off.
    if (frame().recovery())
        frame().recovery()->setInterval(ini.file().timedBackups ? ini.file().backupInterval * 60 * 1000 : 0);
}

LRESULT CFileCommands::OnSaveProjectCopy(WPARAM wParam, LPARAM lParam)
{
    const auto* path = reinterpret_cast<const QString*>(wParam);
    // A project without unsaved changes needs no copy and gives the same 0 as a missing path or a
    // failed save.
    if (!path || path->isEmpty() || !theController.isProjectOpen() || theController.isProjectSaved())
        return 0;
    const CWaitCursor wait;
    if (!theController.saveProject(*path, qftCurrent, true))
        return 0;
    // The buffer is optional, and it is written only after the save has succeeded.
    if (auto* buffer = reinterpret_cast<QString*>(lParam))
        *buffer = ini.file().currentProjectPath;
    return 1;
}

LRESULT CFileCommands::OnStartNewProject(WPARAM, LPARAM)
{
    if (CBVDocument* doc = CBVDocument::current()) {
        // A refused close ends here, while the document still exists and stays current.
        if (!CloseCurrentProject())
            return 0;
        // The current pointer is cleared straight after the delete, so OnFileNew does not start
        // with the deleted document as the current one.
        delete doc;
        CBVDocument::clearCurrent();
    }
    if (theApp)
        theApp->OnFileNew();
    return 0;
}

void CFileCommands::resetWindowFilters()
{
    frame().commands<CViewCommands>()->setAnimationRunning(false);
    frame().commands<CToolCommands>()->setReportStream(nullptr);
    frame().windows().resetPrototypes();
    frame().projectBar()->clear();
    frame().findTool()->reset();
    if (frame().statusBar())
        frame().statusBar()->hideProgress();
}

void CFileCommands::resetForNewProject()
{
    if (gBatchMode)
        return;
    const CWaitCursor wait;
    frame().commands<CViewCommands>()->setAnimationRunning(false);
    if (frame().recovery())
        frame().recovery()->newProject();
    frame().modelBar()->showLists();
    frame().resultBar()->showLists();
    // Set before the bars and the find tool are handed this filter further down, so they read it
    // as a model window's.
    frame().windows().modelFilter().setWindowType(wtModel);
    frame().projectBar()->clear();
    frame().projectBar()->refreshCreateTree();
    frame().modelBar()->OnModelChange(&frame().windows().modelFilter(), ccNewProjectViews);
    frame().resultBar()->OnModelChange(&frame().windows().modelFilter(), ccNewProjectViews);
    frame().findTool()->OnModelChange(frame().windows().modelFilter(), ccNewProjectViews);
    frame().windows().applyProjectDefaults();
    // Opens a window only for a document that has no view yet, so windows that already exist are
    // not doubled.
    if (CBVDocument* doc = CBVDocument::current(); doc && doc->viewCount() == 0)
        frame().windows().openGraphicWindow();
    if (frame().statusBar())
        frame().statusBar()->showProjectLine();
}

void CFileCommands::projectOpened()
{
    if (gBatchMode)
        return;
    if (frame().recovery())
        frame().recovery()->openProject();
    frame().projectBar()->clear();
    frame().projectBar()->refreshCreateTree();
    frame().windows().applyProjectDefaults();
    if (CBVDocument* doc = CBVDocument::current(); doc && doc->viewCount() == 0)
        frame().windows().openGraphicWindow();
    frame().setWindowTitle(projectTitle(ini.file().currentProjectPath, gVersionText));
    if (frame().statusBar())
        frame().statusBar()->showProjectLine();
    frame().modelBar()->showLists();
    frame().resultBar()->showLists();
    frame().SendMessage(WM_FILTER_CHANGED, fcOwnEdit, 0);
    // The address of the view's filter travels as the message parameter, as if the view had just
    // been activated.
    if (CGraphicView* view = frame().windows().activeGraphicView())
        frame().windows().OnViewActive(0, reinterpret_cast<LPARAM>(&view->filter()));
    // Comes last, when the bars, title and active filter already belong to the opened project.
    frame().OnModelChanged(ccProjectOpened, 0);
}

void CFileCommands::projectClosed()
{
    if (frame().recovery())
        frame().recovery()->closeProject();
    // The windows of the project close with it.
    if (CBVDocument* doc = CBVDocument::current()) {
        // The loop walks a copy of the list, so removing views from the document cannot upset the
        // iteration.
        const std::vector<CView*> views = doc->views();
        for (CView* view : views)
            doc->RemoveView(view);
    }
    for (QMdiSubWindow* window : frame().mdiArea()->subWindowList()) {
        // removeSubWindow takes the window out of the area without deleting it, so it has to be
        // deleted here. deleteLater puts that off until control is back in the event loop.
        window->hide();
        frame().mdiArea()->removeSubWindow(window);
        window->deleteLater();
    }
    resetWindowFilters();
    frame().modelBar()->detach();
    frame().resultBar()->detach();
    frame().setWindowTitle(QStringLiteral("Brevant - %1").arg(gVersionText));
    if (frame().statusBar()) {
        // The status line is written after the document has marked itself closed.
        QMetaObject::invokeMethod(frame().statusBar(), &BVStatusBar::showProjectLine, Qt::QueuedConnection);
    }
}

// Shortens when the first and last separators lie 51 or more characters apart, or the whole path
// has 81 or more. C:\Jobs\, sixty characters of folders and \a.x then become C:\Jobs\...\a.x: the
// head runs through i, the tail starts after j.
QString CFileCommands::projectTitle(const QString& path, const QString& version)
{
    const QChar separator = QDir::separator();
    // Starting at index 3 steps over a drive root such as C:\, so i ends the first folder. A file
    // directly in the root gives -1 and keeps its full path.
    const qsizetype i = path.indexOf(separator, 3);
    const qsizetype j = path.lastIndexOf(separator);
    if (i < 0 || (j - i < 51 && path.size() < 81))
        return QStringLiteral("%1 - Brevant - %2").arg(path, version);
    const QString head = path.left(i + 1);
    const QString tail = path.mid(j + 1);
    // With a file name of 46 characters or more the head is dropped too.
    if (tail.size() < 46)
        return QStringLiteral("%1...%2%3 - Brevant - %4").arg(head, separator, tail, version);
    return QStringLiteral("%1 - Brevant - %2").arg(tail, version);
}
