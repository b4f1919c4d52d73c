#include "shell/BVDocument.h"

#include "BVFile/QMTFileType.h"
#include "BVUser/Controller.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Ini.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "shell/BVStatusBar.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/core/MessageBox.h"
#include "tools/STAADReader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
CBVDocument* gCurrent = nullptr;
}

CBVDocument::CBVDocument()
{
    gCurrent = this;
}

CBVDocument::~CBVDocument()
{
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

BOOL CBVDocument::OnNewDocument()
{
    m_pathName.clear();
    m_closed = false;
    if (CMainFrame* frame = GetMainFrame())
        frame->setWindowTitle(QStringLiteral("Brevant - %1").arg(gVersionText));
    SetModifiedFlag(true);
    SetCurrentProjectFilePath(QString());
    return TRUE;
}

BOOL CBVDocument::OnOpenDocument(const QString& path)
{
    m_closed = false;
    if (!GetMainFrame())
        return FALSE;
    if (!readProject(path))
        return FALSE;
    GetMainFrame()->projectOpened();
    return TRUE;
}

bool CBVDocument::readProject(const QString& path)
{
    if (theEngine.isRunning())
        theEngine.stopBackgroundEngine(false);
    theEngine.stopSetupFEABackgroundProcessor(true);

    m_named = false;
    const int kind = theController.DetermineFileType(path);
    bool read = false;
    bool cancelled = false;
    QString reason;
    if (kind == 2) {
        // A STAAD input file: the tools library's reader.
        const QString error = ReadSTAADFile(path);
        if (!error.isNull()) {
            AfxMessageBox(error, MB_OK | MB_ICONSTOP);
            cancelled = true; // reported already
        } else {
            read = true;
        }
    } else if (IsProjectFileType(kind)) {
        StartProgressDialog(QStringLiteral("Reading project file"));
        bool layoutRead = false;
        read = theController.openProject(path, nullptr, &layoutRead, kind, false, 1.0);
        cancelled = ProgressDialogWasCancelled();
        KillProgressDialog();
        reason = theController.lastFileError();
    } else {
        reason = QStringLiteral("Brevant does not read files of this kind.");
    }

    if (read) {
        if (CMainFrame* frame = GetMainFrame(); frame && frame->statusBar())
            frame->statusBar()->showProjectLine();
        ini.file().currentProjectPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        SetCurrentProjectFilePath(path);
        m_named = kind >= 12;
    } else if (!cancelled && !gBatchMode) {
        AfxMessageBox(QStringLiteral("Could not open '%1'.").arg(QDir::toNativeSeparators(path))
                          + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                      MB_OK | MB_ICONSTOP);
    }
    SetModifiedFlag(false);
    theEngine.startSetupFEABackgroundProcessor(true);
    return read;
}

BOOL CBVDocument::OnSaveDocument(const QString& path)
{
    m_named = false;
    if (theEngine.isRunning())
        theEngine.stopBackgroundEngine(true);
    theEngine.stopSetupFEABackgroundProcessor(true);
    StartProgressDialog(QStringLiteral("Saving Project File"));
    const bool saved = theController.saveProject(path, 13, false);
    KillProgressDialog();
    if (!saved) {
        AfxMessageBox(QStringLiteral("Unable to save the project using the name you specify.  Check for available "
                                     "disk space and make sure the file is not read-only.")
                          + (theController.lastFileError().isEmpty() ? QString()
                                                                     : QStringLiteral("\n\n") + theController.lastFileError()),
                      MB_OK | MB_ICONSTOP);
    } else {
        ini.file().currentProjectPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        SetCurrentProjectFilePath(path);
        if (CMainFrame* frame = GetMainFrame()) {
            frame->setWindowTitle(QStringLiteral("%1 - Brevant - %2").arg(QDir::toNativeSeparators(path), gVersionText));
            if (frame->recovery())
                frame->recovery()->projectWasSaved();
        }
        m_named = true;
        SetModifiedFlag(false);
    }
    theEngine.startSetupFEABackgroundProcessor(false);
    return saved ? TRUE : FALSE;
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

void CBVDocument::OnFileSave()
{
    if (!m_named) {
        OnFileSaveAs();
        return;
    }
    if (OnSaveDocument(m_pathName) && theController.isProjectSaved())
        SetModifiedFlag(false);
}

void CBVDocument::OnFileSaveAs()
{
    // A plain file chooser; the project is written in the current format.
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bvp"));
    dialog.setNameFilters({QStringLiteral("BV 10.0 Project (*.bvp)")});
    dialog.setDirectory(QDir::fromNativeSeparators(ini.file().projectFolder));
    dialog.selectFile(m_named ? QFileInfo(m_pathName).fileName() : QStringLiteral("untitled.bvp"));
    while (AfxRunModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        if (OnSaveDocument(path)) {
            SetPathName(path, true);
            return;
        }
    }
}

void CBVDocument::closeProject()
{
    theEngine.stopBackgroundEngine(true);
    theEngine.stopSetupFEABackgroundProcessor(true);
    theController.closeProject();
    if (CMainFrame* frame = GetMainFrame())
        frame->projectClosed();
    m_closed = true;
}

void CBVDocument::SetPathName(const QString& path, bool addToMru)
{
    m_pathName = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_title = QFileInfo(path).fileName();
    if (addToMru && theApp)
        theApp->AddToRecentFileList(m_pathName);
}

BOOL CloseCurrentProject()
{
    CBVDocument* doc = CBVDocument::current();
    if (!doc)
        return TRUE;
    if (!doc->SaveModified())
        return FALSE;
    theEngine.cleanUp();
    doc->closeProject();
    SetCurrentProjectFilePath(QString());
    return TRUE;
}
