/*
 * Turns parsed menu tables into Qt menus. The load functions find the wanted items and pass them
 * to fill, which walks them with fillItems; each popup goes back through fill, so nesting may be
 * of any depth. Commands become actions made by commandAction, which ties together id, status-bar
 * prompt and target. All menus filled here share one style that lets disabled items be
 * highlighted.
 */
#include "toolkit/MenuBuilder.h"

#include "toolkit/CmdTarget.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/core/ResourceHandle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

// Menus whose disabled items can be highlighted like the others, so that the status bar can say
// why a highlighted item is disabled.
class CMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Without this hint a disabled item could not become the active one, and drawControl would
        // have no highlight to paint.
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The highlighted item is marked even when it is disabled.
        if (element == CE_MenuItem && option->state.testFlag(State_Selected)
            && !option->state.testFlag(State_Enabled)) {
            // The mark is painted first, under the item's own drawing, and at 48 of 255 is faint
            // enough to differ from an enabled item's highlight.
            QColor mark = option->palette.color(QPalette::Active, QPalette::Highlight);
            mark.setAlpha(48);
            painter->fillRect(option->rect, mark);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStyle* menuStyle()
{
    // One instance serves all menus, because QWidget::setStyle takes no ownership. The application
    // owns it, and the QPointer turns null when it is deleted, so a later call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new CMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

// A template because QMenuBar and QMenu share these add calls but no common base class that offers
// them.
template <class Container>
void fillItems(Container* container, const QList<CMenuTable::MenuItem>& items, CCmdTarget* target,
               CCommandUpdater* updater, HINSTANCE module)
{
    for (const CMenuTable::MenuItem& item : items) {
        switch (item.kind) {
        case CMenuTable::MenuItem::Separator:
            container->addSeparator();
            break;
        case CMenuTable::MenuItem::Command:
            // The container is passed as parent because addAction does not take ownership of an
            // existing action; this way the action is deleted with its menu.
            container->addAction(CMenuBuilder::commandAction(item.id, item.text, container, target, module));
            break;
        case CMenuTable::MenuItem::Popup: {
            QMenu* sub = container->addMenu(item.text);
            CMenuBuilder::fill(sub, item.items, target, updater, module);
            break;
        }
        }
    }
}

} // namespace

void CMenuBuilder::fill(QMenuBar* bar, const QList<CMenuTable::MenuItem>& items, CCmdTarget* target,
                        CCommandUpdater* updater, HINSTANCE module)
{
    fillItems(bar, items, target, updater, module);
}

void CMenuBuilder::fill(QMenu* menu, const QList<CMenuTable::MenuItem>& items, CCmdTarget* target,
                        CCommandUpdater* updater, HINSTANCE module)
{
    // Qt does not hand a widget's style down to its children, so every submenu needs it set, which
    // the recursion does.
    menu->setStyle(menuStyle());
    fillItems(menu, items, target, updater, module);
    // Submenus were filled in the line above, so they reach the updater before the menu that holds
    // them. A menu bar itself is not watched, only its popups.
    if (updater)
        updater->watchMenu(menu);
}

bool CMenuBuilder::loadMenuBar(QMenuBar* bar, HINSTANCE module, UINT id, CCmdTarget* target, CCommandUpdater* updater,
                               QStringList* errors)
{
    const CMenuTable table = CMenuTable::load(module, errors);
    const auto* items = table.menu(id);
    if (!items)
        return false;
    fill(bar, *items, target, updater, module);
    return true;
}

QMenu* CMenuBuilder::loadPopupMenu(HINSTANCE module, UINT id, int subMenu, QWidget* parent, CCmdTarget* target,
                                   CCommandUpdater* updater, QStringList* errors)
{
    const CMenuTable table = CMenuTable::load(module, errors);
    const auto* items = table.menu(id);
    if (!items)
        return nullptr;
    const QList<CMenuTable::MenuItem>* chosen = items;
    QString title;
    if (subMenu >= 0) {
        int popup = 0;
        chosen = nullptr;
        // Only popups are counted, since popup++ runs only after the kind test. In a menu of
        // command, popup A, separator, popup B, a subMenu of 1 picks B.
        for (const CMenuTable::MenuItem& item : *items)
            if (item.kind == CMenuTable::MenuItem::Popup && popup++ == subMenu) {
                chosen = &item.items;
                title = item.text;
                break;
            }
        if (!chosen)
            return nullptr;
    }
    auto* menu = new QMenu(title, parent);
    fill(menu, *chosen, target, updater, module);
    return menu;
}

QAction* CMenuBuilder::commandAction(UINT id, const QString& text, QObject* parent, CCmdTarget* target,
                                     HINSTANCE module)
{
    auto* action = new QAction(text, parent);
    CCommandUpdater::setCommandId(action, id);
    if (const QString prompt = promptOf(commandString(module, id)); !prompt.isEmpty())
        action->setStatusTip(prompt);
    // The action is the connection's context, so the connection ends with the action, not with the
    // target. Without a target the action is still built but sends nothing.
    if (target)
        QObject::connect(action, &QAction::triggered, action, [target, id] { target->OnCommand(id, 0); });
    return action;
}

// For "Save the file\nSave" the break is at 13, so this gives "Save the file" and tipOf gives
// "Save". Without a break both give the whole string.
QString CMenuBuilder::promptOf(const QString& commandString)
{
    const qsizetype nl = commandString.indexOf(QLatin1Char('\n'));
    return nl < 0 ? commandString : commandString.left(nl);
}

QString CMenuBuilder::tipOf(const QString& commandString)
{
    const qsizetype nl = commandString.indexOf(QLatin1Char('\n'));
    // A string ending in its only line break gives an empty tip, not the whole text.
    return nl < 0 ? commandString : commandString.mid(nl + 1);
}

QString CMenuBuilder::commandString(HINSTANCE module, UINT id)
{
    QString text;
    if (module)
        module->loadString(id, &text);
    else
        AfxLoadString(id, text);
    return text;
}
