#pragma once
// Keeps the items of menus and toolbars in step with the command route: each QAction that
// carries a command id gets the enabled state, check mark and text that the route's update
// handlers give (CCmdUI::DoUpdate; a command nobody handles is disabled). Menus are brought up
// to date just before they open; toolbars and other watched widgets when the event loop is idle
// (at most every 100 ms) and on updateNow().
//
// With a reason source, a disabled item says why in its tool tip (after its own tip) and in its
// status text (in place of its prompt); enabled again, it takes its own texts back.
#include "toolkit/core/WinTypes.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class CCmdTarget;
class QAction;
class QMenu;
class QWidget;

class CCommandUpdater : public QObject
{
public:
    explicit CCommandUpdater(CCmdTarget* target, QObject* parent = nullptr);
    ~CCommandUpdater() override;

    CCmdTarget* target() const { return m_target; }

    // The menu's command items are updated each time it is about to show.
    void watchMenu(QMenu* menu);
    // The widget's command actions (a toolbar's buttons) are updated when idle.
    void watchWidget(QWidget* widget);
    void setIdleUpdates(bool on);
    // The text that says why a command is disabled ("Not available because ..."); empty: no
    // reason is known.
    void setReasonSource(std::function<QString(UINT)> reason) { m_reason = std::move(reason); }

    // Updates every watched widget now.
    void updateNow();
    // Updates the command actions of one menu or widget now.
    void updateWidget(QWidget* widget);

    // One action against a route; whether it is enabled.
    static bool updateAction(QAction* action, CCmdTarget* target);

    // The command id an action stands for (0 for actions that are no command).
    static UINT commandId(const QAction* action);
    static void setCommandId(QAction* action, UINT id);

private:
    void onAboutToBlock();
    // The action's tool tip and status text with the reason why it is disabled (empty: its own).
    static void showReason(QAction* action, const QString& reason);

    CCmdTarget* m_target;
    std::function<QString(UINT)> m_reason;
    QList<QPointer<QWidget>> m_widgets;
    QTimer m_idleTimer;
    QElapsedTimer m_sinceUpdate;
    bool m_idleUpdates = true;
    bool m_skipNextIdle = false;
};
