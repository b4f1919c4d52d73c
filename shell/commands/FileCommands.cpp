#include "shell/commands/FileCommands.h"

#include "shell/BVDocument.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/CmdUI.h"

#include <QCoreApplication>

CFileCommands::CFileCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    onCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    onCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    onCommand(ID_APP_EXIT, [this] { OnAppExit(); });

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
        needsProject(ui);
    });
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
    if (frame().close())
        QCoreApplication::exit(0);
}
