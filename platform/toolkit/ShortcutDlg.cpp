/*
 * Edits a private copy of an accelerator table through a list whose rows run parallel to
 * m_commands. The constructor builds the controls and maps the two buttons; OnInitDialog fills the
 * list. Assign and Remove take the current row's command, change m_table, set m_changed and
 * rebuild the list, so a caller reads the result from table() and changed().
 */
#include "toolkit/ShortcutDlg.h"

#include "toolkit/core/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

SECShortcutDlg::SECShortcutDlg(SECCommandList commands, const CAcceleratorTable& table, QWidget* parent)
    : CDialog(parent), m_commands(std::move(commands)), m_table(table)
{
    SetWindowText(QStringLiteral("Keyboard Shortcuts"));
    auto* layout = new QGridLayout(this);
    m_list = new QListWidget(this);
    SetDlgCtrlID(m_list, IDC_COMMANDS);
    layout->addWidget(m_list, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Key:"), this), 1, 0);
    auto* key = new QLineEdit(this);
    SetDlgCtrlID(key, IDC_KEY);
    layout->addWidget(key, 1, 1);
    auto* assign = new QPushButton(QStringLiteral("&Assign"), this);
    SetDlgCtrlID(assign, IDC_ASSIGN);
    layout->addWidget(assign, 1, 2);
    auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
    SetDlgCtrlID(remove, IDC_REMOVE);
    layout->addWidget(remove, 1, 3);
    layout->addWidget(addButton(IDOK, QStringLiteral("OK")), 2, 2);
    layout->addWidget(addButton(IDCANCEL, QStringLiteral("Cancel")), 2, 3);
    mapCommand(IDC_ASSIGN, [this] { assignKey(); });
    mapCommand(IDC_REMOVE, [this] { removeKey(); });
}

BOOL SECShortcutDlg::OnInitDialog()
{
    fillList();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    return TRUE;
}

void SECShortcutDlg::fillList()
{
    const int row = m_list->currentRow();
    m_list->clear();
    // Row n must stay m_commands[n], because currentCommand turns the row straight into an index;
    // sorting the list would break this.
    for (const SECCommand& command : m_commands) {
        const QKeySequence key = m_table.keyOf(command.id);
        m_list->addItem(key.isEmpty() ? command.name
                                      : command.name + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
    }
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

const SECCommand* SECShortcutDlg::currentCommand() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < int(m_commands.size()) ? &m_commands[size_t(row)] : nullptr;
}

void SECShortcutDlg::assignKey()
{
    const SECCommand* command = currentCommand();
    const QString text = GetDlgItemText(IDC_KEY).trimmed();
    if (!command || text.isEmpty())
        return;
    // The typed text is read in portable form, though the list shows native key names. The empty
    // test has to come before key[0].
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (key.isEmpty() || key[0].key() == Qt::Key_unknown) {
        AfxMessageBox(QStringLiteral("'%1' is not a key.").arg(text), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Assigning the key a command already has leaves m_changed as it was.
    if (m_table.keyOf(command->id) == key)
        return;
    m_table.setKey(command->id, key);
    m_changed = true;
    // The whole list is rebuilt because another command may have lost this key.
    fillList();
}

void SECShortcutDlg::removeKey()
{
    const SECCommand* command = currentCommand();
    if (!command || m_table.keyOf(command->id).isEmpty())
        return;
    m_table.setKey(command->id, QKeySequence());
    m_changed = true;
    fillList();
}
