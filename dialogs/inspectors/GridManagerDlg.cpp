/*
 * Shows the drawing grids in a modal list and writes every add, removal and rename straight to
 * theGridManager. After an add or a removal the list is refilled from the manager, and only then
 * is a row selected, because the refill deletes the old items. List positions count from 0 while
 * grid numbers count from 1, so code that passes between the two adds or subtracts one.
 */
#include "dialogs/inspectors/GridManagerDlg.h"

#include "QMTCore/GridManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/ShellMessages.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kChooseAType =
    "To add a new grid, select the specific grid type from this list.  This will cause a new grid to be created.  "
    "You can then select the new grid and edit its properties to the right.";
const char* const kKeepOneGrid = "Every project needs at least one grid. This one may be hidden, but not deleted.";

int verticalDirection()
{
    return theProject.designCriteria().getVerticalDirection();
}

// The types a structure in the X-Y plane cannot use.
bool offered(ETGraphicGridType type)
{
    return !theStructure.planar || isPlanarGridType(type);
}

} // namespace

const int CGridManagerDlg::smHelpContext[] = {IDC_GRID_TYPE, 20769, IDC_GRID_LIST, 20769, IDC_REMOVE_GRID, 20769, 0, 0};

int GridManagerDialog(QWidget* parent, int selection)
{
    UseDialogResources();
    CGridManagerDlg dialog(parent, selection);
    return int(dialog.DoModal());
}

CGridManagerDlg::CGridManagerDlg(QWidget* parent, int selection)
    : CBVDialog(IDD, parent, smHelpContext, "grids"), m_selection(selection)
{
    setWindowTitle(QStringLiteral("Grid Manager"));
    resize(320, 360);
    auto* top = new QVBoxLayout(this);
    auto* add = new QGroupBox(QStringLiteral("Add a New Grid"), this);
    auto* addLayout = new QVBoxLayout(add);
    m_types = new QComboBox(add);
    SetDlgCtrlID(m_types, IDC_GRID_TYPE);
    addLayout->addWidget(m_types);
    top->addWidget(add);

    auto* mine = new QGroupBox(QStringLiteral("My Grids"), this);
    auto* mineLayout = new QVBoxLayout(mine);
    m_list = new CListCtrl(mine);
    SetDlgCtrlID(m_list, IDC_GRID_LIST);
    mineLayout->addWidget(m_list, 1);
    auto* remove = new QPushButton(QStringLiteral("Remove Selected Grid"), mine);
    // A Qt push button in a dialog is auto-default unless told otherwise, and Enter could then
    // press it and remove a grid.
    remove->setAutoDefault(false);
    SetDlgCtrlID(remove, IDC_REMOVE_GRID);
    mineLayout->addWidget(remove, 0, Qt::AlignLeft);
    top->addWidget(mine, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* close = addButton(IDC_CLOSE, QStringLiteral("Close"));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    top->addLayout(buttons);

    mapNotify(CBN_SELCHANGE, IDC_GRID_TYPE, [this] { addChosenType(); });
    mapCommand(IDC_REMOVE_GRID, [this] { removeSelected(); });
    mapCommand(IDC_CLOSE, [this] { EndDialog(IDCANCEL); });
    connect(m_list, &CListCtrl::endLabelEdit, this,
            [this](int position, const QString& text, bool* accept) { nameEdited(position, text, accept); });
    connect(m_list, &CListCtrl::itemChanged, this, [this] { updateRemoveButton(); });
}

BOOL CGridManagerDlg::OnInitDialog()
{
    UseDialogResources();
    CBVDialog::OnInitDialog();
    m_list->ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS);
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list->InsertColumn(0, QStringLiteral("Grid"), LVCFMT_CENTER, 80);
    m_list->InsertColumn(1, QStringLiteral("Type"), LVCFMT_CENTER, 110);
    {
        // Qt moves the current index when the first entry goes in, and that must not be taken for
        // a choice by the user.
        const QSignalBlocker block(m_types);
        // The type code is stored as item data because a skipped type makes the later entries'
        // indexes differ from their codes.
        for (int t = ggtNone; t < ggtCount; ++t)
            if (offered(ETGraphicGridType(t)))
                m_types->addItem(getGridTypeName(ETGraphicGridType(t), verticalDirection()), t);
        m_types->setCurrentIndex(0);
    }
    fillList();
    // The caller's number is 1-based: 3 selects position 2, while 0 leaves the list without a
    // selection.
    if (m_selection >= 1) {
        select(m_selection - 1);
        m_list->setFocus();
    }
    updateRemoveButton();
    return TRUE;
}

void CGridManagerDlg::fillList()
{
    {
        // Keeps itemChanged quiet while the list is half built; the button is brought up to date
        // once, after the block ends.
        const QSignalBlocker block(m_list);
        m_list->DeleteAllItems();
        for (int g = 1; g <= theGridManager.gridCount(); ++g) {
            const int row = m_list->InsertItem(g - 1, theGridManager.grid(g)->name());
            m_list->SetItemText(row, 1, theGridManager.getGridTypeString(g, verticalDirection()));
            m_list->SetItemData(row, g);
        }
    }
    updateRemoveButton();
    // The Grid tab and the views follow the new list.
    if (AfxGetMainWnd())
        CShellMessages::filterChangedByTab();
}

void CGridManagerDlg::select(int position)
{
    if (position < 0 || position >= m_list->GetItemCount())
        return;
    // Index -1 addresses every item, as in the Win32 list control, so the old selection and focus
    // go before the new ones are set.
    m_list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->SetItemState(position, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->EnsureVisible(position, false);
    updateRemoveButton();
}

// Answers -1 when nothing is selected and 0 for the first grid, so a single test for a position
// above 0 rules out both.
int CGridManagerDlg::selectedPosition() const
{
    return m_list->GetNextItem(-1, LVNI_SELECTED);
}

void CGridManagerDlg::updateRemoveButton()
{
    // The first grid is never removed.
    EnableDlgItem(IDC_REMOVE_GRID, selectedPosition() > 0);
}

// Choosing the prompt entry only shows the hint. A real type is added with its type name as the
// grid's name, and the last row is selected after the refill.
void CGridManagerDlg::addChosenType()
{
    const int index = m_types->currentIndex();
    const auto type = ETGraphicGridType(index >= 0 ? m_types->itemData(index).toInt() : 0);
    if (type <= ggtNone || type >= ggtCount || !offered(type)) {
        AfxMessageBox(QString::fromLatin1(kChooseAType), MB_OK);
        return;
    }
    theGridManager.addGrid(type, getGridTypeName(type, verticalDirection()));
    fillList();
    select(m_list->GetItemCount() - 1);
    m_list->setFocus();
    // Back to the prompt, so the same type can be added again.
    const QSignalBlocker block(m_types);
    m_types->setCurrentIndex(0);
}

void CGridManagerDlg::removeSelected()
{
    // Tested before the selection, so a single remaining grid brings up the message even when no
    // row is selected.
    if (theGridManager.gridCount() <= 1) {
        AfxMessageBox(QString::fromLatin1(kKeepOneGrid), MB_ICONINFORMATION);
        return;
    }
    const int position = selectedPosition();
    if (position < 1)
        return; // nothing, or the first grid, is selected
    // With position 2 selected, grid 3 is removed and position 1 is selected afterwards. The row
    // above always exists because position is at least 1 here.
    theGridManager.removeGrid(position + 1);
    fillList();
    select(position - 1);
    m_list->setFocus();
}

void CGridManagerDlg::nameEdited(int position, const QString& text, bool* accept)
{
    CGraphicGrid* grid = theGridManager.grid(position + 1);
    // An empty edit changes nothing.
    if (!grid || text.trimmed().isEmpty()) {
        *accept = false;
        return;
    }
    // The trim above only tests for an empty name; the text is stored as typed, with its outer
    // blanks. Accepting the edit lets the list keep the text, so no refill is needed.
    grid->setName(text);
    *accept = true;
}
