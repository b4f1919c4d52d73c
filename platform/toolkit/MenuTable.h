#pragma once
// The menus, toolbars and accelerator tables of a module, read from its "menus*.txt" files in
// the resource text format (docs/resources.md):
//
//     menu	170
//         popup	&File
//             item	57600	&New\tCtrl+N
//             separator
//         end
//     end
//     toolbar	171
//         icons	icons
//         button	57600
//         separator
//         control	41102
//     end
//     accelerators	170
//         key	38000	Escape
//     end
//
// A menu item's text keeps its "&" mnemonic and, after "\t", the shortcut shown beside it.
#include "toolkit/core/ResourceModule.h"
#include "toolkit/core/WinTypes.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CMenuTable
{
public:
    struct MenuItem
    {
        enum Kind { Command, Separator, Popup };
        Kind kind = Command;
        UINT id = 0;           // Command
        QString text;          // Command and Popup
        QList<MenuItem> items; // Popup
    };

    struct ToolBarButton
    {
        enum Kind { Command, Separator, Control };
        Kind kind = Command;
        UINT id = 0; // Command: the command; Control: the id of the control placed there
    };

    struct ToolBar
    {
        QString bitmap; // image strip in the module's folder, one square image per command button
        QString icons;  // or: a folder in the module's folder with an image per command, named
                        // by its id ("57600.svg" or "57600.png")
        QList<ToolBarButton> buttons;
    };

    struct Accelerator
    {
        UINT id = 0;
        QKeySequence key;
    };

    // Adds the tables of one file; problems are reported as "source:line: message" and the
    // faulty line (or block) is skipped.
    void parse(const QString& content, const QString& source, QStringList* errors);
    // Reads every menus*.txt of the module.
    static CMenuTable load(HINSTANCE module, QStringList* errors = nullptr);

    // Null when the table has no such resource.
    const QList<MenuItem>* menu(UINT id) const;
    const ToolBar* toolBar(UINT id) const;
    // The keys of resource id: its accelerators block together with every shortcut written
    // after "\t" in the texts of menu id. A key given to two commands is reported in errors and
    // keeps its first command.
    QList<Accelerator> accelerators(UINT id, QStringList* errors = nullptr) const;

    QList<UINT> menuIds() const { return m_menus.keys(); }
    QList<UINT> toolBarIds() const { return m_toolBars.keys(); }
    QList<UINT> acceleratorIds() const { return m_accelerators.keys(); }

    // The shortcut written after "\t" in a menu text; empty when there is none or it does not
    // name a key.
    static QKeySequence shortcutOfText(const QString& menuText);

private:
    QMap<UINT, QList<MenuItem>> m_menus;
    QMap<UINT, ToolBar> m_toolBars;
    QMap<UINT, QList<Accelerator>> m_accelerators;
};
