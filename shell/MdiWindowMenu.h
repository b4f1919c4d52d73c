#pragma once
// The standard part of the Window menu: Cascade and Tile, and at the menu's foot the list of the
// open windows, numbered in the order they were opened, the active one checked. Choosing an entry
// activates its window (a minimised one is restored first). Cascade and Tile also bring every
// maximised window back to its normal size, so that a maximised graph window can be left from the
// menu.
#include "toolkit/core/ResourceModule.h"
#include "toolkit/core/WinTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CCmdTarget;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
// The entries of the window list: the first window, the second, ...
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr UINT AFX_IDM_LAST_MDICHILD = 0xFFFF;

class CMdiWindowMenu : public QObject
{
public:
    CMdiWindowMenu(QMdiArea* area, QObject* parent);

    // Keeps the window list at the foot of menu, rebuilt each time the menu opens; its entries
    // send their command ids to target.
    void attach(QMenu* menu, CCmdTarget* target, HINSTANCE module);

    // The open windows in the order they were opened.
    QList<QMdiSubWindow*> windows() const;
    bool hasWindows() const { return !windows().isEmpty(); }
    void cascade();
    void tile();
    // Activates the window of the list entry with this command id; false when there is none.
    bool activate(UINT id);
    // Whether the entry with this command id stands for the active window.
    bool isActive(UINT id) const;

    // The text of entry index (from 0): "&1 " and the window's title for the first nine, the
    // number without a mnemonic after them; ampersands of the title are shown as they are.
    static QString entryText(int index, const QString& title);

private:
    void refresh(QMenu* menu);
    QMdiSubWindow* windowOf(UINT id) const;

    QMdiArea* m_area;
    CCmdTarget* m_target = nullptr;
    HINSTANCE m_module = nullptr;
    QPointer<QAction> m_separator;
    QList<QPointer<QAction>> m_entries;
};
