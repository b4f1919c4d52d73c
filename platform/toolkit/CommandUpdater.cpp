/*
 * Copies the state of commands from the route onto the QActions that stand for them. A watched
 * menu is refreshed by its aboutToShow signal, a watched widget by a single-shot timer that
 * onAboutToBlock starts when the event loop is about to wait. Either way updateWidget asks
 * updateAction for each action and then, with a reason source set, shows or clears the reason. The
 * command id and the saved texts are kept as dynamic properties on the action itself.
 */
#include "toolkit/CommandUpdater.h"

#include "toolkit/CmdTarget.h"
#include "toolkit/CmdUI.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
constexpr const char* kCommandIdProperty = "bvCommandId";
// An action's own tool tip and status text, kept while they show why it is disabled.
constexpr const char* kOwnTipProperty = "bvOwnToolTip";
constexpr const char* kOwnStatusProperty = "bvOwnStatusTip";
constexpr int kIdleIntervalMs = 100;
} // namespace

CCommandUpdater::CCommandUpdater(CCmdTarget* target, QObject* parent) : QObject(parent), m_target(target)
{
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        updateNow();
        // The timer's own wake-up must not schedule the next update.
        m_skipNextIdle = true;
    });
    // If the thread has no dispatcher yet at this point, idle updates never start for this object;
    // menus and updateNow still work.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CCommandUpdater::onAboutToBlock);
}

CCommandUpdater::~CCommandUpdater() = default;

void CCommandUpdater::watchMenu(QMenu* menu)
{
    if (!menu)
        return;
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateWidget(menu); });
}

void CCommandUpdater::watchWidget(QWidget* widget)
{
    if (widget && !m_widgets.contains(widget))
        m_widgets.append(widget);
}

void CCommandUpdater::setIdleUpdates(bool on)
{
    m_idleUpdates = on;
    if (!on)
        m_idleTimer.stop();
}

void CCommandUpdater::updateNow()
{
    // A QPointer turns null when its widget is destroyed; such entries are dropped here.
    m_widgets.removeAll(nullptr);
    for (const QPointer<QWidget>& w : std::as_const(m_widgets))
        updateWidget(w);
    m_sinceUpdate.restart();
}

void CCommandUpdater::updateWidget(QWidget* widget)
{
    if (!widget)
        return;
    for (QAction* action : widget->actions()) {
        const bool enabled = updateAction(action, m_target);
        if (m_reason && commandId(action))
            showReason(action, enabled ? QString() : m_reason(commandId(action)));
    }
}

void CCommandUpdater::showReason(QAction* action, const QString& reason)
{
    // The action's own texts are saved once, before a reason can overwrite them. A tip that other
    // code sets later is lost at the next update, which puts the saved one back.
    if (!action->property(kOwnTipProperty).isValid()) {
        action->setProperty(kOwnTipProperty, action->toolTip());
        action->setProperty(kOwnStatusProperty, action->statusTip());
    }
    const QString ownTip = action->property(kOwnTipProperty).toString();
    const QString ownStatus = action->property(kOwnStatusProperty).toString();
    if (reason.isEmpty()) {
        action->setToolTip(ownTip);
        action->setStatusTip(ownStatus);
        return;
    }
    action->setToolTip(ownTip.isEmpty() ? reason : ownTip + QLatin1Char('\n') + reason);
    action->setStatusTip(reason);
}

bool CCommandUpdater::updateAction(QAction* action, CCmdTarget* target)
{
    const UINT id = commandId(action);
    if (!id || !target)
        return action->isEnabled();
    CCmdUI ui(id);
    ui.DoUpdate(target, true);
    action->setEnabled(ui.enabled());
    // An action becomes checkable only when a handler has set a check. The indeterminate value 2
    // shows as checked.
    if (ui.checkChanged()) {
        action->setCheckable(true);
        action->setChecked(ui.check() != 0);
    }
    if (ui.textChanged())
        action->setText(ui.text());
    return ui.enabled();
}

UINT CCommandUpdater::commandId(const QAction* action)
{
    return action ? action->property(kCommandIdProperty).toUInt() : 0;
}

void CCommandUpdater::setCommandId(QAction* action, UINT id)
{
    action->setProperty(kCommandIdProperty, id);
}

void CCommandUpdater::onAboutToBlock()
{
    // Uses up the mark left by the timer's update. Without it an idle program would wake itself
    // every 100 ms.
    if (m_skipNextIdle) {
        m_skipNextIdle = false;
        return;
    }
    if (!m_idleUpdates || m_widgets.isEmpty() || m_idleTimer.isActive())
        return;
    // Waits out the rest of the interval: 30 ms after the last update the timer gets 70 ms, after
    // 250 ms it gets 0, and before the first update also 0.
    const qint64 since = m_sinceUpdate.isValid() ? m_sinceUpdate.elapsed() : kIdleIntervalMs;
    m_idleTimer.start(int(std::max<qint64>(0, kIdleIntervalMs - since)));
}
