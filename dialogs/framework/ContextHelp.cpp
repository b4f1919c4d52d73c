#include "dialogs/framework/ContextHelp.h"

#include "QMTCore/HelpString.h"
#include "dialogs/framework/ContextHelpPopup.h"
#include "dialogs/framework/DialogInit.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandle.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QWhatsThis>
#include <QWidget>

namespace {
QPointer<CContextHelpPopup> gPopup;

// Offers the command to the window's route, then to its owners', then to the program's.
void routeCommand(QWidget* window, UINT id)
{
    for (QWidget* w = window; w; w = w->parentWidget())
        if (auto* target = dynamic_cast<CCmdTarget*>(w); target && target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
            return;
    if (auto* program = dynamic_cast<CCmdTarget*>(AfxGetMainWnd()))
        program->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}
} // namespace

int findHelpId(int ctrlId, const int* table)
{
    if (table)
        for (const int* pair = table; pair[0] != 0; pair += 2)
            if (pair[0] == ctrlId)
                return pair[1];
    return NO_SPECIFIC_HELP_ID;
}

void ContextHelp(int helpId, const POINT*)
{
    QString text;
    const QString global = globalHelpString();
    if (helpId == GLOBAL_HELP_ID && !global.isEmpty()) {
        text = global;
        setGlobalHelpString(QString());
    } else {
        if (helpId == 0)
            return;
        if (!AfxLoadString(UINT(helpId), text)) {
            UseDialogResources();
            AfxLoadString(UINT(helpId), text);
        }
    }
    if (text.isEmpty())
        text = QStringLiteral("Please use Help | Contents to search for answers to your question.");

    if (gPopup)
        gPopup->close();
    auto* owner = dynamic_cast<QWidget*>(AfxGetMainWnd());
    gPopup = new CContextHelpPopup(text, owner);
    gPopup->showAt(QCursor::pos() + QPoint(5, 5));
}

bool IsContextHelpUp()
{
    // Closed counts as gone, also before the closed pop-up is deleted.
    return gPopup && gPopup->isVisible();
}

QWidget* ContextHelpWindow()
{
    return gPopup.data();
}

void DialogHelp2(QWidget* window, const char*, const char*)
{
    UseDialogResources();
    if (!window)
        return;
    // Posted: it runs once the current message is done, and not at all when the window is gone.
    QMetaObject::invokeMethod(
        window, [window] { routeCommand(window, ID_CONTEXT_HELP); }, Qt::QueuedConnection);
}

BOOL DialogHelpInfo(const HELPINFO* info, const int* table, void (*useResources)())
{
    if (info && info->iContextType == HELPINFO_WINDOW) {
        // The buttons that end a dialog or ask for help say nothing of their own: unless the table
        // gives them a text, help on them is the dialog's topic.
        const int id = info->iCtrlId;
        if ((id == IDOK || id == IDCANCEL || id == IDHELP) && findHelpId(id, table) == NO_SPECIFIC_HELP_ID)
            return FALSE;
        if (useResources)
            useResources();
        ContextHelp(findHelpId(info->iCtrlId, table), &info->MousePos);
    }
    return TRUE;
}

void DialogHelpButton(QWidget* window, const char* keywords, void (*useResources)())
{
    if (useResources)
        useResources();
    DialogHelp2(window, keywords, nullptr);
}

bool EnterWhatsThisOnKey(const QKeyEvent* e)
{
    if (!e || !e->matches(QKeySequence::WhatsThis))
        return false;
    QWhatsThis::enterWhatsThisMode();
    return true;
}
