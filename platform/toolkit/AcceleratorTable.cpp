/*
 * Keeps pairs of command id and shortcut, read from a module's menus, and turns them into
 * hidden-free window actions that send the command to a target. A changed key reaches a window
 * only when install runs again.
 */
#include "toolkit/AcceleratorTable.h"

#include "toolkit/CmdTarget.h"
#include "toolkit/CommandUpdater.h"

#include <QAction>
#include <QWidget>

namespace {
constexpr const char* kAcceleratorProperty = "bvAccelerator";
}

CAcceleratorTable CAcceleratorTable::load(HINSTANCE module, UINT id, QStringList* errors)
{
    return CAcceleratorTable(CMenuTable::load(module, errors).accelerators(id, errors));
}

QKeySequence CAcceleratorTable::keyOf(UINT id) const
{
    // The first match wins when a command has several keys.
    for (const auto& a : m_keys)
        if (a.id == id)
            return a.key;
    return {};
}

UINT CAcceleratorTable::commandOf(const QKeySequence& key) const
{
    for (const auto& a : m_keys)
        if (a.key == key)
            return a.id;
    return 0;
}

void CAcceleratorTable::setKey(UINT id, const QKeySequence& key)
{
    // Drops the command's old keys and any other command's claim to this key: with 5 on Ctrl+S and
    // 7 on Ctrl+P, giving 5 Ctrl+P leaves 7 without one. An empty key only removes.
    m_keys.removeIf([&](const CMenuTable::Accelerator& a) { return a.id == id || (!key.isEmpty() && a.key == key); });
    if (!key.isEmpty())
        m_keys.append({id, key});
}

void CAcceleratorTable::install(QWidget* window, CCmdTarget* target) const
{
    // actions() returns a copy, so removing while looping is sound; the property spares the
    // window's other actions.
    for (QAction* old : window->actions())
        if (old->property(kAcceleratorProperty).toBool()) {
            window->removeAction(old);
            delete old;
        }
    for (const auto& a : m_keys) {
        auto* action = new QAction(window);
        action->setProperty(kAcceleratorProperty, true);
        CCommandUpdater::setCommandId(action, a.id);
        action->setShortcut(a.key);
        action->setShortcutContext(Qt::WindowShortcut);
        const UINT id = a.id;
        // The target is held as a bare pointer and must outlive the action.
        QObject::connect(action, &QAction::triggered, action, [target, id] { target->OnCommand(id, 0); });
        window->addAction(action);
    }
}
