#include "shell/BVDocument.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "BVUser/Controller.h"
#include "BVUser/HistoryFiles.h"
#include "BVUser/ProjectFile.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/ProjectLock.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/gui/WebPages.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Ini.h"
#include "QMTData/LayerManager.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/EnginePause.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/SaveAsDialog.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/BVStatusBar.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/commands/DxfCommands.h"
#include "shell/commands/FileCommands.h"
#include "toolkit/core/MessageBox.h"
#include "tools/STAADReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

CBVDocument* gCurrent = nullptr;
ETQMTFileType gFileTypeToSave = qftCurrent;

QString nativeAbsolute(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// A private copy of a file in the temporary folder (prefix "BVP"); empty when none could be made.
QString temporaryCopy(const QString& path)
{
    QTemporaryFile copy(QDir(QDir::tempPath()).filePath(QStringLiteral("BVPXXXXXX.tmp")));
    copy.setAutoRemove(false);
    QFile source(path);
    if (!copy.open() || !source.open(QIODevice::ReadOnly)) {
        if (!copy.fileName().isEmpty())
            QFile::remove(copy.fileName());
        return {};
    }
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        ok = !block.isEmpty() || source.atEnd();
        ok = ok && copy.write(block) == block.size();
    }
    const QString name = copy.fileName();
    copy.close();
    if (!ok) {
        QFile::remove(name);
        return {};
    }
    return name;
}

// "Could not open" with the reason, when there is one, and the places the user finds help.
QString couldNotOpenText(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("Could not open '%1'.").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    // The answers to frequent questions in the help file say which files Brevant opens and what to
    // do with one it refuses; the web page of the installation, when it has one, comes second.
    text += QStringLiteral("\n\nSee \"Frequently asked questions\" in Brevant's help (Help | FAQ Answers)");
    const QString faq = WebPageAddress(ETWebPage::Faq);
    if (!faq.isEmpty())
        text += QStringLiteral(" and %1").arg(faq);
    text += QStringLiteral(".");
    return text;
}

// The file kind from the contents; a file whose contents are not recognised is taken for STAAD
// input or a DXF drawing by its own extension (never by a folder's name on its path).
ETQMTFileType fileKindOf(const QString& path)
{
    const ETQMTFileType kind = theController.DetermineFileType(path);
    if (kind != qftUnknown)
        return kind;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("std"))
        return qftSTAAD;
    if (suffix == QLatin1String("dxf"))
        return qftDXF;
    return qftUnknown;
}

// The path with the extension of a drawing or STAAD file turned into the project extension.
QString asProjectPath(const QString& path, ETQMTFileType kind)
{
    QString result = path;
    const QString ext = kind == qftDXF ? QStringLiteral(".dxf") : QStringLiteral(".std");
    for (const QString& e : {ext, ext.toUpper()}) {
        if (result.endsWith(e)) {
            result.chop(e.size());
            result += QStringLiteral(".bvp");
            break;
        }
    }
    return result;
}

// Saving waits for the area mesher: a project saved while it meshes would hold areas half meshed.
bool refusedWhileMeshing()
{
    if (!theAreaManager.meshingInProgress())
        return false;
    AfxMessageBox(QStringLiteral("Auto-meshing is in progress, we cannot save the 'partial' project. Please wait until "
                                 "it finishes, or disable auto-meshing on your areas."),
                  MB_OK | MB_ICONINFORMATION);
    return true;
}

// A project read without its window layout shows its vertical axis upwards. The camera itself
// puts the project's vertical axis up the screen (a Z-vertical project needs no further turn of
// its angles, which would turn it twice); the view takes the axis and is drawn again.
void turnCameraToVerticalAxis(CGraphicView* view)
{
    if (!view)
        return;
    view->camera().setVerticalAxis(theProject.designCriteria().getVerticalDirection());
    view->refresh();
}

} // namespace

CBVDocument::CBVDocument()
{
    gCurrent = this;
    gFileTypeToSave = qftCurrent;
}

CBVDocument::~CBVDocument()
{
    *m_alive = nullptr;
    m_lock.reset();
    if (gCurrent == this)
        gCurrent = nullptr;
}

CBVDocument* CBVDocument::current()
{
    return gCurrent;
}

void CBVDocument::clearCurrent()
{
    gCurrent = nullptr;
}

void CBVDocument::makeCurrent()
{
    gCurrent = this;
}

ETQMTFileType CBVDocument::fileTypeToSave()
{
    return gFileTypeToSave;
}

void CBVDocument::setFileTypeToSave(ETQMTFileType kind)
{
    gFileTypeToSave = kind;
}

// ---------------------------------------------------------------------------------------------
// New and open

BOOL CBVDocument::OnNewDocument()
{
    m_closed = false;
    gFileTypeToSave = qftCurrent;
    if (CMainFrame* frame = GetMainFrame())
        frame->setWindowTitle(QStringLiteral("Brevant - %1").arg(gVersionText));
    SetModifiedFlag(true);
    SetCurrentProjectFilePath(QString());
    return TRUE;
}

BOOL CBVDocument::OnOpenDocument(const QString& path)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    m_closed = false;
    // The set-up starts afresh on whatever project is open afterwards, once the project's windows
    // are open and their first picture is on the screen: its snapshot, taken from the event loop
    // after their paints, and its threads would only hold up that picture.
    const CEnginePause pause({.stopRunningEngine = true, .resumeFresh = true, .resumeLater = true});
    bool layoutRead = false;
    if (!readProject(path, &layoutRead))
        return FALSE;
    frame->commands<CFileCommands>()->projectOpened();
    if (!layoutRead)
        turnCameraToVerticalAxis(frame->windows().activeGraphicView());
    return TRUE;
}

bool CBVDocument::readProject(const QString& requested, bool* layoutRead)
{
    // The project read replaces the open one before the document takes on its file.
    const bool wasReading = m_reading;
    m_reading = true;
    const auto reading = qScopeGuard([this, wasReading] { m_reading = wasReading; });

    // Which reader: by the contents, else by the extension for STAAD input and DXF drawings. A
    // file whose contents are not recognised where it lies is tried once more through a private
    // copy. Anything but a regular file that may be read is refused before it is opened.
    QString path = requested;
    QString copy;
    const QString problem = FileAccessProblem(path);
    ETQMTFileType kind = problem.isEmpty() ? fileKindOf(path) : qftUnknown;
    // A project file open in another instance is opened only when the user agrees.
    bool refused = false;
    std::unique_ptr<CProjectLock> lock;
    if (problem.isEmpty() && IsProjectFileType(kind))
        lock = lockForOpening(requested, &refused);
    // Only a project that no other instance has open: another may be saving it right now.
    if (lock && lock->state() == CProjectLock::locked)
        settleUnfinishedSaves(requested);
    if (kind == qftUnknown && problem.isEmpty()) {
        copy = temporaryCopy(path);
        const ETQMTFileType copyKind = copy.isEmpty() ? qftUnknown : theController.DetermineFileType(copy);
        if (copyKind != qftUnknown) {
            kind = copyKind;
            path = copy;
        }
    }

    *layoutRead = false;
    bool cancelled = false;
    m_named = false;
    bool read = false;
    QString reason;
    CMainFrame* frame = GetMainFrame();

    if (!problem.isEmpty()) {
        reason = problem;
    } else if (refused) {
        cancelled = true;
    } else if (kind == qftSTAAD) {
        // File Open asked about unsaved changes.
        const CSTAADReadResult staad = ReadSTAADFile(path, true);
        if (staad.ok()) {
            read = true;
            // Lines the reader did not follow: the model is not all the file says.
            if (!staad.passedOver.isEmpty() && !gBatchMode)
                AfxMessageBox(STAADPassedOverNote(staad.passedOver), MB_OK | MB_ICONINFORMATION);
        } else {
            AfxMessageBox(staad.error, MB_OK | MB_ICONSTOP);
        }
    } else if (kind == qftDXF) {
        // The drawing becomes a new project of its own, as a STAAD input does; the open project
        // stays when it cannot be imported.
        if (frame) {
            reason = frame->commands<CDxfCommands>()->importDxf(path, true, &cancelled);
            read = reason.isEmpty() && !cancelled;
        }
    } else {
        StartProgressDialog(QStringLiteral("Reading project file"));
        // The reason of a failure goes into the one message below.
        read = theController.openProject(path, nullptr, layoutRead, kind, false, 1.0);
        reason = theController.lastFileError();
        cancelled = ProgressDialogWasCancelled();
        KillProgressDialog();
        if (!*layoutRead && !gBatchMode && frame)
            frame->showNormal();
    }
    if (!copy.isEmpty())
        QFile::remove(copy);

    if (read) {
        m_lock = std::move(lock);
        m_fileProject = theProject.id();
        path = requested;
        if (frame && frame->statusBar())
            frame->statusBar()->showProjectLine();
        if (kind == qftDXF || kind == qftSTAAD)
            path = asProjectPath(path, kind);
        SetPathName(path, true);
        ini.file().currentProjectPath = nativeAbsolute(path);
        SetCurrentProjectFilePath(nativeAbsolute(path));
        gFileTypeToSave = qftCurrent;
        if (IsOlderProjectFileType(kind)) {
            if (!gBatchMode)
                AfxMessageBox(QStringLiteral("Your '%1' file was upgraded successfully.  Please inspect your project "
                                             "carefully: features have changed!\n\n(See Help for more information "
                                             "about upgrade changes.)")
                                  .arg(FileTypeName(kind)),
                              MB_OK | MB_ICONINFORMATION);
            BVHelpPane.showTempTip(QStringLiteral("Your project file was successfully upgraded!"), false);
        } else if (kind >= qftBV90) {
            m_named = true;
        }
        // The file as it was opened is kept as a version in the history folder.
        if (IsProjectFileType(kind) && ini.file().historyFile && !gBatchMode) {
            QString why;
            if (!CHistoryFiles::keep(requested, ini.file().historyDirectory, ini.file().maxHistoryFiles, &why))
                AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
        }
        if (!gBatchMode)
            theLayerManager.generateAutoLayers();
        // The results kept in the file that it opened without.
        if (IsProjectFileType(kind) && !theController.lastOpenNotice().isEmpty() && !gBatchMode)
            AfxMessageBox(theController.lastOpenNotice(), MB_OK | MB_ICONEXCLAMATION);
    } else if (!cancelled && !gBatchMode) {
        AfxMessageBox(couldNotOpenText(requested, reason), MB_OK | MB_ICONSTOP);
    }
    SetModifiedFlag(false);
    return read;
}

std::unique_ptr<CProjectLock> CBVDocument::lockForOpening(const QString& path, bool* refused)
{
    *refused = false;
    if (gBatchMode)
        return nullptr;
    auto lock = std::make_unique<CProjectLock>(path);
    if (lock->state() != CProjectLock::heldElsewhere)
        return lock;
    const int answer = AfxMessageBox(
        QStringLiteral("'%1' is already open in %2.\n\nOpen it here as well?  Whichever of the two saves it last "
                       "overwrites the changes the other saved.")
            .arg(QDir::toNativeSeparators(path), lock->holder()),
        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    *refused = answer != IDYES;
    return nullptr;
}

void CBVDocument::settleUnfinishedSaves(const QString& path)
{
    const QStringList unfinished = CSafeFile::staleTemporariesOf(path);
    if (unfinished.isEmpty())
        return;
    // A save that was stopped after its file was whole but before it took the project's place
    // left the project as the user meant to save it; an older one, or one cut short, is of no use.
    const QFileInfo newest(unfinished.first());
    const bool offered =
        newest.lastModified() > QFileInfo(path).lastModified() && CProjectFile::isWhole(newest.filePath());
    for (qsizetype i = offered ? 1 : 0; i < unfinished.size(); ++i)
        QFile::remove(unfinished[i]);
    if (!offered)
        return;
    const QString shown = QDir::toNativeSeparators(path);
    const int answer = AfxMessageBox(
        QStringLiteral("Saving '%1' did not finish: the program was stopped before the saved project could take the "
                       "place of the file. The saved project, written %2, is complete.\n\nOpen the saved project "
                       "instead?  Yes puts it in place of '%1'; No keeps the file as it is and removes the saved "
                       "project.")
            .arg(shown, QLocale().toString(newest.lastModified(), QLocale::ShortFormat)),
        MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        QFile::remove(newest.filePath());
        return;
    }
    if (std::rename(QFile::encodeName(newest.filePath()).constData(), QFile::encodeName(path).constData()) != 0)
        AfxMessageBox(
            QStringLiteral("The saved project could not be put in place of '%1': %2\n\nIt is kept as '%3'.")
                .arg(shown, QString::fromLocal8Bit(std::strerror(errno)), QDir::toNativeSeparators(newest.filePath())),
            MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool CBVDocument::saveProjectTo(const QString& path)
{
    // One way only: the project goes into a new file beside the old one, which it replaces once it
    // is on the disk and reads back whole. A second attempt through another folder would meet the
    // same full disk or missing permission, and could only put a copy where the user did not ask.
    return theController.saveProject(path, gFileTypeToSave, false);
}

BOOL CBVDocument::OnSaveDocument(const QString& path)
{
    m_named = false;
    const CEnginePause pause({.stopRunningEngine = true, .waitForEngine = true});

    StartProgressDialog(QStringLiteral("Saving Project File"));
    const bool saved = saveProjectTo(path);
    KillProgressDialog();

    if (!saved) {
        QString text = QStringLiteral("Unable to save the project using the name you specify.  Check for available "
                                      "disk space and make sure the file is not read-only.");
        const QString reason = theController.lastFileError();
        if (!reason.isEmpty())
            text += QStringLiteral("\n\n") + reason;
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    } else {
        if (theController.lastSaveLeftOutResults() && !gBatchMode)
            BVHelpPane.showTempTip(
                QStringLiteral("The analysis results were not saved: with them the project file would be larger than "
                               "the %1 KB the preferences allow.")
                    .arg(ini.file().fileSizeLimit),
                true);
        const QString savedPath = nativeAbsolute(path);
        // The lock follows the project to its new file.
        if (gFileTypeToSave == qftCurrent && !gBatchMode
            && (!m_lock
                || m_lock->projectPath() != QFileInfo(QDir::fromNativeSeparators(savedPath)).absoluteFilePath()))
            m_lock = std::make_unique<CProjectLock>(QDir::fromNativeSeparators(savedPath));
        ini.file().currentProjectPath = savedPath;
        SetCurrentProjectFilePath(savedPath);
        if (gFileTypeToSave == qftCurrent) {
            if (CMainFrame* frame = GetMainFrame()) {
                frame->setWindowTitle(savedProjectTitle(savedPath, gVersionText));
                if (frame->statusBar())
                    frame->statusBar()->showProjectLine();
                if (frame->recovery())
                    frame->recovery()->projectWasSaved();
            }
            m_named = true;
            m_fileProject = theProject.id();
            SetModifiedFlag(false);
        }
    }
    return saved ? TRUE : FALSE;
}

QString CBVDocument::savedProjectTitle(const QString& path, const QString& version)
{
    const QChar sep = QDir::separator();
    const qsizetype i = path.indexOf(sep, 3);
    const qsizetype j = path.lastIndexOf(sep);
    if (i >= 0 && j - i >= 51)
        return QStringLiteral("%1...%2 - Brevant - %3").arg(path.left(i), path.mid(j), version);
    return QStringLiteral("%1 - Brevant - %2").arg(path, version);
}

void CBVDocument::letGoOfReplacedFile()
{
    if (m_reading || m_closed || !theController.isProjectOpen() || theProject.id() == m_fileProject)
        return;
    m_fileProject = theProject.id();
    if (!m_named && m_pathName.isEmpty())
        return;
    m_named = false;
    m_lock.reset();
    SetPathName(QString(), false);
    SetCurrentProjectFilePath(QString());
    gFileTypeToSave = qftCurrent;
    if (CMainFrame* frame = GetMainFrame()) {
        frame->setWindowTitle(QStringLiteral("Brevant - %1").arg(gVersionText));
        if (frame->statusBar())
            frame->statusBar()->showProjectLine();
        // Recovery copies of the imported project are an untitled project's.
        if (frame->recovery())
            frame->recovery()->newProject();
    }
}

void CBVDocument::OnFileSave()
{
    if (refusedWhileMeshing())
        return;
    letGoOfReplacedFile();
    if (!m_named) {
        OnFileSaveAs();
        return;
    }
    gFileTypeToSave = qftCurrent;
    const QString path = ini.file().currentProjectPath;
    SetPathName(path, true);
    SetCurrentProjectFilePath(path);
    DoFileSave();
    if (theController.isProjectSaved())
        SetModifiedFlag(false);
}

QString CBVDocument::proposedFileName(const QString& projectTitle)
{
    if (projectTitle.isEmpty())
        return QStringLiteral("untitled.bvp");
    QString name = projectTitle;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('-'));
    return name;
}

void CBVDocument::OnFileSaveAs()
{
    if (refusedWhileMeshing())
        return;
    letGoOfReplacedFile();
    const QString proposed = m_named ? ini.file().currentProjectPath : proposedFileName(theProject.title());
    for (;;) {
        QString path;
        ETQMTFileType kind = gFileTypeToSave;
        if (BVSaveAsDialog(proposed, path, kind) != IDOK)
            return;
        gFileTypeToSave = kind;
        if (DoSave(path, true))
            break;
    }
    SetModifiedFlag(false);
}

BOOL CBVDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    if (theController.isProjectOpen() && !theController.isProjectSaved() && !m_closed) {
        const int answer = AfxMessageBox(QStringLiteral("Current project is not saved. Save before closing?"),
                                         MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDYES) {
            OnFileSave();
            if (!theController.isProjectSaved())
                return FALSE;
        }
    }
    SetModifiedFlag(false);
    return TRUE;
}

void CBVDocument::SetPathName(const QString& path, bool addToMru)
{
    m_pathName = path.isEmpty() ? QString() : nativeAbsolute(path);
    m_title = QFileInfo(QDir::fromNativeSeparators(path)).fileName();
    if (addToMru && theApp && !m_pathName.isEmpty())
        theApp->AddToRecentFileList(m_pathName);
}

BOOL CBVDocument::DoSave(const QString& path, bool replace)
{
    if (path.isEmpty() || !OnSaveDocument(path))
        return FALSE;
    if (replace)
        SetPathName(path, true);
    return TRUE;
}

BOOL CBVDocument::DoFileSave()
{
    return DoSave(m_pathName, true);
}

// ---------------------------------------------------------------------------------------------
// Closing

void CBVDocument::OnChangedViewList()
{
    if (viewCount() == 0 && theController.isProjectOpen() && !m_closed && !m_closing) {
        if (!m_viewDestroyed) {
            closeProject();
        } else {
            // The close sends the model-changed message to every window; the view that left is
            // half torn down, and its window with it: the project closes once they are gone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive = std::weak_ptr<CBVDocument*>(m_alive)] {
                    const auto doc = alive.lock();
                    if (doc && *doc && (*doc)->viewCount() == 0 && theController.isProjectOpen() && !(*doc)->m_closed)
                        (*doc)->closeProject();
                },
                Qt::QueuedConnection);
        }
    }
    CDocument::OnChangedViewList();
}

BOOL CBVDocument::CanCloseFrame(QWidget*)
{
    return CountGraphicViews() > 1 || ConfirmCloseProject();
}

void CBVDocument::OnViewDestroyed(CView* view)
{
    const bool before = m_viewDestroyed;
    m_viewDestroyed = true;
    RemoveView(view);
    m_viewDestroyed = before;
}

void CBVDocument::releaseViews()
{
    const bool closing = m_closing;
    m_closing = true;
    const std::vector<CView*> views = this->views();
    for (CView* view : views)
        RemoveView(view);
    m_closing = closing;
}

void CBVDocument::closeProject()
{
    if (m_closing)
        return;
    m_closing = true;
    theEngine.stopBackgroundEngine(true);
    theEngine.stopSetupFEABackgroundProcessor(true);
    // The frame lets the windows go with the project and resets its bars.
    theController.closeProject();
    m_lock.reset();
    if (CMainFrame* frame = GetMainFrame())
        frame->commands<CFileCommands>()->projectClosed();
    m_closed = true;
    m_closing = false;
}

BOOL CloseCurrentProject()
{
    CBVDocument* doc = CBVDocument::current();
    if (!doc)
        return TRUE;
    if (!doc->SaveModified())
        return FALSE;
    // The engine forgets the project as it closes.
    doc->closeProject();
    SetCurrentProjectFilePath(QString());
    return TRUE;
}

BOOL ConfirmCloseProject()
{
    CBVDocument* doc = CBVDocument::current();
    CMainFrame* frame = GetMainFrame();
    // A graphic window carries several views of the document (its tabs): the question is whether
    // it is the project's last window.
    if (!frame || !doc || !frame->mdiArea() || frame->mdiArea()->subWindowList().size() != 1)
        return TRUE;
    if (theController.isProjectOpen() && theController.isProjectSaved()) {
        if (theModel.nodes(EScope::All).size() == 0)
            return TRUE;
        return AfxMessageBox(QStringLiteral("You are about to close all of the project windows.  Would you like to "
                                            "close this saved project?"),
                             MB_YESNO | MB_ICONQUESTION)
            == IDYES;
    }
    return doc->SaveModified();
}
