// What the main frame does with a change of the model: it keeps its own books and passes the change
// on to those that follow the model (the change notifier).
#include "shell/MainFrame.h"

#include "BVUser/ChangeNotifier.h"
#include "QMTCore/gui/FileRecovery.h"
#include "results/ValidationRunner.h"
#include "shell/BVDocument.h"
#include "shell/BVStatusBar.h"
#include "shell/commands/FileCommands.h"

#include <QScopedValueRollback>

// ---------------------------------------------------------------------------------------------
// Model changes

LRESULT CMainFrame::OnModelChanged(WPARAM wParam, LPARAM value)
{
    const auto code = ETChangeCode(wParam);
    // An import that replaced the project leaves it without the file of the project before.
    if (CBVDocument* doc = CBVDocument::current())
        doc->letGoOfReplacedFile();
    // New windows start with the filter of the preferences.
    m_windows->followPreferredFilter(code);
    if (code == ccNewProject) {
        if (m_recovery)
            m_recovery->newRegistry();
    }
    if (code == ccSettings)
        commands<CFileCommands>()->applyTimedBackups();
    // A validation run shows no window: nothing follows its changes.
    if (gValidationMode)
        return 1;

    // A view whose case is gone, or a results view whose case has no results, shows another case.
    CWindowFilter* followed = m_windows->keepActiveViewOnACase();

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
// Case, units, layers

