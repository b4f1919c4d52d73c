/*
 * Keeps the list of open windows at the foot of a menu and turns the command ids of its entries
 * back into windows. Each time the menu opens, the old entries are deleted and new ones made from
 * the area's windows in creation order. An entry carries no pointer to its window: its id is the
 * first id of the range plus its place in that order, and looking up an id reads the list again.
 * Building and looking up must therefore use the same order.
 */
#include "shell/MdiWindowMenu.h"

#include "toolkit/MenuBuilder.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

CMdiWindowMenu::CMdiWindowMenu(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area)
{
}

// The target and module are kept here because refresh needs them for each entry it makes. With
// this object as context, the connection ends when it is destroyed.
void CMdiWindowMenu::attach(QMenu* menu, CCmdTarget* target, HINSTANCE module)
{
    m_target = target;
    m_module = module;
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { refresh(menu); });
}

QList<QMdiSubWindow*> CMdiWindowMenu::windows() const
{
    return m_area ? m_area->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow*>();
}

void CMdiWindowMenu::cascade()
{
    if (m_area)
        m_area->cascadeSubWindows();
}

void CMdiWindowMenu::tile()
{
    if (m_area)
        m_area->tileSubWindows();
}

QMdiSubWindow* CMdiWindowMenu::windowOf(UINT id) const
{
    if (id < AFX_IDM_FIRST_MDICHILD || id > AFX_IDM_LAST_MDICHILD)
        return nullptr;
    // For example, 0xFF02 gives index 2, the third window. An id beyond the last open window gives
    // null.
    return windows().value(int(id - AFX_IDM_FIRST_MDICHILD), nullptr);
}

bool CMdiWindowMenu::activate(UINT id)
{
    QMdiSubWindow* window = windowOf(id);
    if (!window)
        return false;
    if (window->isMinimized())
        window->showNormal();
    // The area cannot be null here, since windowOf found a window in it.
    m_area->setActiveSubWindow(window);
    return true;
}

bool CMdiWindowMenu::isActive(UINT id) const
{
    const QMdiSubWindow* window = windowOf(id);
    return window && window == m_area->currentSubWindow();
}

// Index 0 with the title "A&B" gives "&1 A&&B", and index 9 gives "10 A&&B". The title is filled
// in last, so a "%1" inside it is not taken for a place marker.
QString CMdiWindowMenu::entryText(int index, const QString& title)
{
    QString shown = title;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const int number = index + 1;
    return number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(shown)
                       : QStringLiteral("%1 %2").arg(number).arg(shown);
}

void CMdiWindowMenu::refresh(QMenu* menu)
{
    // An entry already destroyed along with its menu reads as null here, and deleting null does
    // nothing.
    for (const QPointer<QAction>& entry : m_entries)
        delete entry.data();
    m_entries.clear();
    const QList<QMdiSubWindow*> open = windows();
    // The id range holds 0xFFFF - 0xFF00 + 1 = 256 entries; windows beyond that are not listed.
    const int count = std::min<int>(int(open.size()), int(AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD) + 1);
    if (!m_separator) {
        // This test works only because the old entries are already gone: the separator is then
        // last unless something else was added to the menu since.
        m_separator = menu->addSeparator();
    } else if (menu->actions().value(menu->actions().size() - 1) != m_separator.data()) {
        // The separator stays the last item before the list.
        menu->removeAction(m_separator);
        menu->addAction(m_separator);
    }
    m_separator->setVisible(count > 0);
    for (int i = 0; i < count; ++i) {
        const UINT id = AFX_IDM_FIRST_MDICHILD + UINT(i);
        QAction* entry =
            CMenuBuilder::commandAction(id, entryText(i, open[i]->windowTitle()), menu, m_target, m_module);
        // Only the active window's entry carries a mark.
        const bool active = open[i] == m_area->currentSubWindow();
        entry->setCheckable(active);
        entry->setChecked(active);
        menu->addAction(entry);
        m_entries << entry;
    }
}
