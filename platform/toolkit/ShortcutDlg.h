#pragma once
// SECShortcutDlg: the keyboard shortcut dialog. It lists the program's commands with their keys
// (the command list) and lets the user give the chosen command another key or take its key away;
// OK keeps the edited table. A key taken by one command leaves the command that had it.
//
// Controls: the command list 1001, the key field 1002 (a key as text, "Ctrl+K"), Assign 1003,
// Remove 1004, OK and Cancel.
#include "toolkit/AcceleratorTable.h"
#include "toolkit/Dialog.h"

#include <QString>
#include <vector>

class QListWidget;

// A command the dialog offers: its id and its name (the menu text without "&" and the key).
struct SECCommand
{
    UINT id = 0;
    QString name;
};
using SECCommandList = std::vector<SECCommand>;

class SECShortcutDlg : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDC_COMMANDS = 1001, IDC_KEY = 1002, IDC_ASSIGN = 1003, IDC_REMOVE = 1004 };

    SECShortcutDlg(SECCommandList commands, const CAcceleratorTable& table, QWidget* parent = nullptr);

    // The table as edited; whether any key changed.
    const CAcceleratorTable& table() const { return m_table; }
    bool changed() const { return m_changed; }

    BOOL OnInitDialog() override;

private:
    void fillList();
    void assignKey();
    void removeKey();
    const SECCommand* currentCommand() const;

    SECCommandList m_commands;
    CAcceleratorTable m_table;
    QListWidget* m_list = nullptr;
    bool m_changed = false;
};
