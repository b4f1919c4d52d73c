/*
 * Searches and replaces text in a spreadsheet grid from a small dialog that stays tied to that
 * grid by reference. The controls hold the text sought and the case setting, and each action reads
 * them afresh. Find Next stores both in the grid before the grid searches, which is also where the
 * constructor takes its starting values from. Replace works on the grid's current cell through the
 * sheet and then runs Find Next, while Replace All hands the whole job to the sheet.
 */
#include "QMTCore/gui/GridFindDlg.h"

#include "QMTCore/Spreadsheet.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "toolkit/core/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CGridFindDlg::CGridFindDlg(CSpreadsheetGrid& grid) : CDialog(&grid), m_grid(grid)
{
    setWindowTitle(tr("Find and Replace"));
    auto* layout = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Fi&nd what:"), SetDlgCtrlID(new QLineEdit(this), IDC_FIND_WHAT));
    form->addRow(tr("Re&place with:"), SetDlgCtrlID(new QLineEdit(this), IDC_REPLACE_WITH));
    form->addRow(QString(), SetDlgCtrlID(new QCheckBox(tr("Match &case"), this), IDC_MATCH_CASE));
    layout->addLayout(form);
    auto* buttons = new QVBoxLayout;
    auto* next = new QPushButton(tr("&Find Next"), this);
    auto* one = new QPushButton(tr("&Replace"), this);
    auto* all = new QPushButton(tr("Replace &All"), this);
    buttons->addWidget(SetDlgCtrlID(next, IDC_FIND_NEXT));
    buttons->addWidget(SetDlgCtrlID(one, IDC_REPLACE));
    buttons->addWidget(SetDlgCtrlID(all, IDC_REPLACE_ALL));
    buttons->addWidget(addButton(IDCANCEL, tr("Close")));
    buttons->addStretch();
    layout->addLayout(buttons);
    next->setDefault(true);
    SetDlgItemText(IDC_FIND_WHAT, grid.lastFind());
    CheckDlgButton(IDC_MATCH_CASE, grid.lastFindMatchesCase() ? BST_CHECKED : BST_UNCHECKED);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(one, &QPushButton::clicked, this, &CGridFindDlg::replace);
    connect(all, &QPushButton::clicked, this, &CGridFindDlg::replaceAll);
}

bool CGridFindDlg::findNext()
{
    const QString what = GetDlgItemText(IDC_FIND_WHAT);
    if (what.isEmpty())
        return false;
    // The grid's own search takes no arguments, so the text and case setting must be stored before
    // it is called.
    m_grid.setLastFind(what, IsDlgButtonChecked(IDC_MATCH_CASE) != 0);
    return m_grid.findNext();
}

void CGridFindDlg::replace()
{
    const QString what = GetDlgItemText(IDC_FIND_WHAT);
    const Qt::CaseSensitivity cs = IsDlgButtonChecked(IDC_MATCH_CASE) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int row = m_grid.currentRow();
    const int col = m_grid.currentCol();
    QString text = m_grid.sheet().value(row, col);
    // Row 0 and a negative row are never changed. Otherwise every occurrence in the cell is
    // replaced: with "ab" sought and "x" as replacement, "abcab" becomes "xcx".
    if (!what.isEmpty() && row > 0 && text.contains(what, cs)) {
        text.replace(what, GetDlgItemText(IDC_REPLACE_WITH), cs);
        m_grid.sheet().setValue(row, col, text);
    }
    // Runs even when nothing was replaced, so a click on a cell without a match just moves on to
    // the next one.
    findNext();
}

void CGridFindDlg::replaceAll()
{
    const QString what = GetDlgItemText(IDC_FIND_WHAT);
    if (what.isEmpty())
        return;
    const int n =
        m_grid.sheet().replaceAll(what, GetDlgItemText(IDC_REPLACE_WITH), IsDlgButtonChecked(IDC_MATCH_CASE) != 0);
    AfxMessageBox(tr("%1 cells were changed.").arg(n), MB_OK | MB_ICONINFORMATION);
}
