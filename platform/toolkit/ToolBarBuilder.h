#pragma once
// Builds a QToolBar from a toolbar table (MenuTable.h): command buttons (QActions carrying their
// command id, sent to the target's route when pressed), separators, and places for controls
// (the lists of a command bar) that the bar's code fills with placeControl. A button's tool tip
// is the second part of the module's string of its id, its status prompt the first part; its
// image is the next square of the table's bitmap strip, in button order, or the image named by
// its id in the table's icons folder.
#include "toolkit/MenuTable.h"

class CCmdTarget;
class CCommandUpdater;
class QAction;
class QIcon;
class QToolBar;
class QWidget;

class CToolBarBuilder
{
public:
    // False (toolbar unchanged) when the module has no such toolbar. The updater, when given,
    // keeps the buttons up to date while idle.
    static bool load(QToolBar* bar, HINSTANCE module, UINT id, CCmdTarget* target, CCommandUpdater* updater = nullptr,
                     QStringList* errors = nullptr);
    static void fill(QToolBar* bar, const CMenuTable::ToolBar& table, HINSTANCE module, CCmdTarget* target,
                     CCommandUpdater* updater = nullptr, QStringList* errors = nullptr);

    // The image of a command in the table's icons folder ("<id>.svg", else "<id>.png"); a null
    // icon when the table names no folder or the folder holds no image of the command.
    static QIcon commandImage(HINSTANCE module, const CMenuTable::ToolBar& table, UINT id);
    // Gives every menu item below the widget (a menu bar or menu) whose command is a button of
    // toolbar id that button's image; returns how many items got one. Buttons without an image
    // are reported in errors.
    static int applyMenuImages(QWidget* menus, HINSTANCE module, UINT id, QStringList* errors = nullptr);

    // The button of a command, or the place of a control; null when the bar has none.
    static QAction* findAction(QToolBar* bar, UINT id);
    // Puts the control in the place the table left for controlId; returns false when there is
    // no such place. The control belongs to the bar afterwards.
    static bool placeControl(QToolBar* bar, UINT controlId, QWidget* control);
};
