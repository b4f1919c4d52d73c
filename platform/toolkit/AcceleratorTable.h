#pragma once
// The keyboard shortcuts of a window: keys bound to command ids, read from a module's tables
// (the accelerators block of a resource id together with the keys written in the texts of the
// menu of the same id, MenuTable.h), changed at run time when the user customises them, and
// installed on a window, where each key sends its command to the target's route
// (CCmdTarget::OnCommand: a disabled command does nothing).
#include "toolkit/MenuTable.h"

class CCmdTarget;
class QWidget;

class CAcceleratorTable
{
public:
    CAcceleratorTable() = default;
    explicit CAcceleratorTable(QList<CMenuTable::Accelerator> keys) : m_keys(std::move(keys)) {}
    static CAcceleratorTable load(HINSTANCE module, UINT id, QStringList* errors = nullptr);

    const QList<CMenuTable::Accelerator>& keys() const { return m_keys; }
    // The first key of a command; empty when it has none.
    QKeySequence keyOf(UINT id) const;
    // The command of a key; 0 when the key is free.
    UINT commandOf(const QKeySequence& key) const;
    // Gives the key to the command: the key leaves the command that had it; an empty key removes
    // the command's keys.
    void setKey(UINT id, const QKeySequence& key);

    // Installs the keys on the window (replacing what an earlier install put there). The target
    // must outlive the window's keys.
    void install(QWidget* window, CCmdTarget* target) const;

private:
    QList<CMenuTable::Accelerator> m_keys;
};
