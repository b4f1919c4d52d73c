/*
 * Binds the three help commands to their handlers and keeps the finder and the tutorials enabled
 * whatever the program's state. The finder ends popups and mouse capture before it asks the
 * application for the help contents. The tutorials open one fixed topic of the help file, and
 * context help hands over to Qt's What's This mode.
 */
#include "shell/commands/HelpCommands.h"

#include "dialogs/framework/DialogInit.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/CmdUI.h"
#include "toolkit/HelpInfo.h"

#include <QApplication>
#include <QFile>
#include <QWhatsThis>
#include <QWidget>

CHelpCommands::CHelpCommands(CMainFrame& mainFrame) : CFrameCommands(mainFrame)
{
    onCommand(ID_HELP_FINDER, [this] { OnHelpFinder(); });
    onCommand(ID_QUICK_START_TUTORIALS, [this] { OnQuickStartTutorials(); });
    onCommand(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    for (UINT id : {ID_QUICK_START_TUTORIALS, ID_HELP_FINDER})
        onState(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

void CHelpCommands::OnHelpFinder()
{
    // Help mode and mouse capture end first.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // A widget that still holds the mouse would go on receiving the clicks meant for the help
    // window.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (theApp)
        theApp->WinHelp(0, HELP_FINDER);
}

void CHelpCommands::OnQuickStartTutorials()
{
    ShowHelpTopic(QFile::decodeName(gHelpFile), QString::fromLatin1(kHelpQuickStartTopic));
}

void CHelpCommands::OnContextHelp()
{
    // Help mode: the next click asks the window under it for its help.
    QWhatsThis::enterWhatsThisMode();
}
