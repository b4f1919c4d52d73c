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
#include "shell/commands/FileCommands.h"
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

