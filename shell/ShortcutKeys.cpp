// The program's keyboard shortcuts: the keys of the resources, the keys the user customised (kept
// in the user's settings) and the dialog that customises them.
#include "shell/ShortcutKeys.h"

#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/ShortcutDlg.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/SettingsStore.h"
#include "toolkit/core/WinTypes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <functional>

CShortcutKeys::CShortcutKeys(QWidget& window, CCmdTarget* target) : m_window(window), m_target(target)
{
}

void CShortcutKeys::loadDefaults(QStringList* errors)
{
    m_table = CAcceleratorTable::load(Brevant10Module(), IDR_MAINFRAME, errors);
    m_table.install(&m_window, m_target);
}

bool CShortcutKeys::loadCustomised()
{
    // Keys the user customised: "<product key>/Shortcuts/<command id>" = key text.
    QSettings& settings = CSettingsStore::settings(ETSettingsScope::User);
    settings.beginGroup(CSettingsStore::productKey() + QStringLiteral("/Shortcuts"));
    const QStringList ids = settings.childKeys();
    bool any = false;
    for (const QString& id : ids) {
        bool ok = false;
        const UINT command = id.toUInt(&ok);
        if (!ok || command == 0)
            continue;
        m_table.setKey(command, QKeySequence(settings.value(id).toString(), QKeySequence::PortableText));
        any = true;
    }
    settings.endGroup();
    if (any)
        m_table.install(&m_window, m_target);
    return any;
}

void CShortcutKeys::save() const
{
    // The key of every command that has one, or an empty key where a command lost its own.
    QSettings& settings = CSettingsStore::settings(ETSettingsScope::User);
    settings.beginGroup(CSettingsStore::productKey() + QStringLiteral("/Shortcuts"));
    settings.remove(QString());
    const CAcceleratorTable defaults = CAcceleratorTable::load(Brevant10Module(), IDR_MAINFRAME);
    QSet<UINT> ids;
    for (const auto& key : defaults.keys())
        ids.insert(key.id);
    for (const auto& key : m_table.keys())
        ids.insert(key.id);
    for (UINT id : ids)
        settings.setValue(QString::number(id), m_table.keyOf(id).toString(QKeySequence::PortableText));
    settings.endGroup();
    CSettingsStore::sync();
}

int CShortcutKeys::customise(QMenuBar* menus)
{
    // Every command of the menus, once, in menu order.
    SECCommandList commands;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu()) {
                collect(action->menu()->actions());
                continue;
            }
            const UINT id = CCommandUpdater::commandId(action);
            if (id == 0 || (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4))
                continue;
            if (std::any_of(commands.begin(), commands.end(), [id](const SECCommand& c) { return c.id == id; }))
                continue;
            QString name = action->text().section(QLatin1Char('\t'), 0, 0);
            name.remove(QLatin1Char('&'));
            commands.push_back({id, name});
        }
    };
    collect(menus->actions());
    // Commands without a menu item: only the keys the user gives them reach them.
    for (const UINT id : {ID_CLEAR_ANALYSIS_HISTORY})
        if (std::none_of(commands.begin(), commands.end(), [id](const SECCommand& c) { return c.id == id; }))
            commands.push_back({id, CMenuBuilder::tipOf(AfxLoadString(id))});

    SECShortcutDlg dialog(std::move(commands), m_table, &m_window);
    if (dialog.DoModal() != IDOK || !dialog.changed())
        return 0;
    m_table = dialog.table();
    save();
    m_table.install(&m_window, m_target);
    return 1;
}
