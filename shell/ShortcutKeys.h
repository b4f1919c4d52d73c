#pragma once
// CShortcutKeys: the program's keyboard shortcuts, installed on the main window so that each key
// sends its command to the window's command route. The keys come from the program's resources;
// those the user customised are kept in the user's settings and read again at the next start.
#include "toolkit/AcceleratorTable.h"

#include <QStringList>

class CCmdTarget;
class QMenuBar;
class QWidget;

class CShortcutKeys
{
public:
    // The keys go on the window and send their commands to the target.
    CShortcutKeys(QWidget& window, CCmdTarget* target);

    const CAcceleratorTable& table() const { return m_table; }
    // The keys of the program's resources, installed; what could not be read is added to errors.
    void loadDefaults(QStringList* errors);
    // Loads the keys the user customised; false when none are saved.
    bool loadCustomised();
    // Saves the keys for the next runs: the key of every command that has one, or an empty key
    // where a command lost its own.
    void save() const;
    // The shortcut dialog over every command of the menus (once each, in menu order) and the
    // commands that only keys reach: 1 when the user changed keys (saved and installed), else 0.
    int customise(QMenuBar* menus);

private:
    QWidget& m_window;
    CCmdTarget* m_target;
    CAcceleratorTable m_table;
};
