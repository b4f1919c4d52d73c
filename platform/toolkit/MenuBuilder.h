#pragma once
// Builds Qt menus from menu tables (MenuTable.h). Every command item becomes a QAction that
// carries its command id (CCommandUpdater::commandId) and, when chosen, sends the command to
// the target's route (CCmdTarget::OnCommand, which refuses a disabled command). The item's text
// is kept as written: "&" marks the mnemonic and the part after "\t" is shown as its shortcut
// (the keys themselves come from the accelerator table, AcceleratorTable.h). The status-bar
// prompt of an item is the first line of the module's string of the same id. A disabled item can
// be highlighted (and so reports QMenu::hovered), so that the status bar can say why it is
// disabled.
//
// The target must outlive the menus built for it.
#include "toolkit/MenuTable.h"

class CCmdTarget;
class CCommandUpdater;
class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

class CMenuBuilder
{
public:
    // Appends the items; popups become submenus. When an updater is given it watches every menu
    // built, so their items are brought up to date before they open. module gives the prompts
    // (null: the current resource module and its chain).
    static void fill(QMenuBar* bar, const QList<CMenuTable::MenuItem>& items, CCmdTarget* target,
                     CCommandUpdater* updater = nullptr, HINSTANCE module = nullptr);
    static void fill(QMenu* menu, const QList<CMenuTable::MenuItem>& items, CCmdTarget* target,
                     CCommandUpdater* updater = nullptr, HINSTANCE module = nullptr);

    // The main menu: menu resource id of the module into the bar. False (bar unchanged) when the
    // module has no such menu.
    static bool loadMenuBar(QMenuBar* bar, HINSTANCE module, UINT id, CCmdTarget* target,
                            CCommandUpdater* updater = nullptr, QStringList* errors = nullptr);
    // A context menu: popup number subMenu of menu resource id (the usual form of a context menu
    // resource is one popup), or the whole menu when subMenu is negative. Null when there is
    // no such menu or popup. The menu belongs to parent.
    static QMenu* loadPopupMenu(HINSTANCE module, UINT id, int subMenu, QWidget* parent, CCmdTarget* target,
                                CCommandUpdater* updater = nullptr, QStringList* errors = nullptr);

    // One command item, for menus built in code (items appended at run time).
    static QAction* commandAction(UINT id, const QString& text, QObject* parent, CCmdTarget* target,
                                  HINSTANCE module = nullptr);

    // The parts of a command's string: the status-bar prompt (before the first line break) and
    // the tool tip (after it; the whole text when it has none).
    static QString promptOf(const QString& commandString);
    static QString tipOf(const QString& commandString);
    // The command's string from the module (null: current module and chain); empty when none.
    static QString commandString(HINSTANCE module, UINT id);
};
