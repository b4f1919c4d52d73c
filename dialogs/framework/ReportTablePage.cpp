/*
 * Moves columns between the available and included lists of one report table and edits the
 * properties of the included column that is current. Columns change in the table at once, but
 * heading, sort and decimals wait in the controls, with m_edited naming their column by its
 * position from 1. onIn, onOut and onMove therefore write these back first through keepColumnEdits
 * and storeDecimals, then change the table, then refill or renumber the lists. Included entries
 * carry column positions, which go stale as soon as the table's columns change.
 */
#include "dialogs/framework/ReportTablePage.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "dialogs/framework/ReportPageLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace ReportPageLists;

namespace {

// Upper limit of a typed heading in characters; onIncludedSelection lowers it further for a narrow
// column.
constexpr int kHeadingLength = 49;

} // namespace

const int TReportTablePage::smHelpContext[] = {
    IDC_TABLE,  0, IDC_AVAILABLE, 0, IDC_INCLUDED, 0, IDC_IN,       0, IDC_OUT,   0, IDC_UP, 0, IDC_DOWN, 0,
    IDC_CUSTOM, 0, IDC_HEADING,   0, IDC_SORT,     0, IDC_DECIMALS, 0, IDC_RESET, 0, 0,      0};

// A given table is never exchanged for another. Without one, m_table is null until OnSetActive
// picks a table from the report.
TReportTablePage::TReportTablePage(CReport& report, CReportTable* table)
    : CBVPropertyPage(IDD, QStringLiteral("Choose Table Columns"), smHelpContext, "report;table columns"),
      m_report(report), m_table(table), m_single(table != nullptr)
{
    auto* top = new QVBoxLayout(this);
    auto* tableRow = new QHBoxLayout;
    auto* tableLabel = new QLabel(QStringLiteral("&Table:"), this);
    m_tables = new QComboBox(this);
    SetDlgCtrlID(m_tables, IDC_TABLE);
    tableLabel->setBuddy(m_tables);
    tableRow->addWidget(tableLabel);
    tableRow->addWidget(m_tables, 1);
    top->addLayout(tableRow);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_available = makeList(*this, IDC_AVAILABLE);
    left->addWidget(labelFor(*this, QStringLiteral("&Available columns:"), m_available));
    left->addWidget(m_available, 1);
    lists->addLayout(left, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    ReportPageLists::placeButton(*this, middle, QStringLiteral("&In"), IDC_IN);
    ReportPageLists::placeButton(*this, middle, QStringLiteral("&Out"), IDC_OUT);
    middle->addStretch();
    lists->addLayout(middle);
    auto* right = new QVBoxLayout;
    m_included = makeList(*this, IDC_INCLUDED);
    right->addWidget(labelFor(*this, QStringLiteral("Included &columns:"), m_included));
    right->addWidget(m_included, 1);
    auto* moves = new QHBoxLayout;
    ReportPageLists::placeButton(*this, moves, QStringLiteral("&Up"), IDC_UP);
    ReportPageLists::placeButton(*this, moves, QStringLiteral("&Down"), IDC_DOWN);
    right->addLayout(moves);
    lists->addLayout(right, 1);
    top->addLayout(lists, 1);

    auto* group = new QGroupBox(QStringLiteral("Column Properties"), this);
    auto* grid = new QGridLayout(group);
    auto* custom = new QCheckBox(QStringLiteral("&Custom heading:"), group);
    SetDlgCtrlID(custom, IDC_CUSTOM);
    auto* heading = new QLineEdit(group);
    SetDlgCtrlID(heading, IDC_HEADING);
    grid->addWidget(custom, 0, 0);
    grid->addWidget(heading, 0, 1, 1, 3);
    auto* sort = new QComboBox(group);
    grid->addWidget(labelFor(*this, QStringLiteral("&Sort:"), sort), 1, 0);
    SetDlgCtrlID(sort, IDC_SORT);
    grid->addWidget(sort, 1, 1);
    auto* decimalsRow = new QHBoxLayout;
    m_decimalsEdit = new CUnitsEditCtrl(1, group);
    grid->addWidget(labelFor(*this, QStringLiteral("&Decimals:"), m_decimalsEdit), 1, 2);
    m_decimalsEdit->setMaximumWidth(60);
    decimalsRow->addWidget(m_decimalsEdit);
    auto* reset = new QPushButton(QStringLiteral("reset"), group);
    SetDlgCtrlID(reset, IDC_RESET);
    decimalsRow->addWidget(reset);
    grid->addLayout(decimalsRow, 1, 3);
    top->addWidget(group);
    m_decimalsEdit->SetupControl(IDC_DECIMALS, group, unNumber);
    m_decimalsEdit->show();
    SetDlgCtrlID(m_decimalsEdit, IDC_DECIMALS);

    mapNotify(CBN_SELCHANGE, IDC_TABLE, [this] { chooseTable(m_tables->currentIndex()); });
    mapCommand(IDC_IN, [this] { onIn(); });
    mapCommand(IDC_OUT, [this] { onOut(); });
    mapCommand(IDC_UP, [this] { onMove(-1); });
    mapCommand(IDC_DOWN, [this] { onMove(+1); });
    mapCommand(IDC_CUSTOM, [this] { onCustomHeading(); });
    mapCommand(IDC_RESET, [this] { onReset(); });
    // Only m_heading changes here; keepColumnEdits passes it on to the column. setText does not
    // fire this signal, so code that sets the text must set m_heading as well.
    connect(heading, &QLineEdit::editingFinished, this,
            [this, heading] { m_heading = heading->text().left(kHeadingLength); });
    connect(m_available, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(m_included, &QListWidget::itemSelectionChanged, this, [this] {
        onIncludedSelection();
        updateButtons();
    });
}

BOOL TReportTablePage::OnInitDialog()
{
    CBVPropertyPage::OnInitDialog();
    setWindowTitle(m_single ? QStringLiteral("Table Setup") : QStringLiteral("Set Table Columns and Column Order"));
    auto* sort = dlgItem<QComboBox>(IDC_SORT);
    sort->addItem(QStringLiteral("Ascending"));
    sort->addItem(QStringLiteral("Descending"));
    // The range starts at -1 so that the value onReset sets passes HasValidData.
    m_decimalsEdit->ChangeRange(-1, 7);
    m_decimalsEdit->SetValue(m_decimals);
    if (m_single) {
        const QSignalBlocker quiet(m_tables);
        m_tables->addItem(m_table->name());
        m_tables->setCurrentIndex(0);
        fillColumns();
    }
    disableColumnProperties();
    return TRUE;
}

BOOL TReportTablePage::OnSetActive()
{
    // The tables are listed anew on each activation. keep is the new row of the table shown
    // before, found by comparing addresses: count() is taken before addItem, so the third table
    // gives row 2. It stays 0 when none matches, as on the first call.
    if (!m_single) {
        const QSignalBlocker quiet(m_tables);
        m_tables->clear();
        int keep = 0;
        for (int i = 0; i < m_report.objects(); ++i)
            if (auto* table = dynamic_cast<CReportTable*>(m_report.object(i))) {
                if (table == m_table)
                    keep = m_tables->count();
                m_tables->addItem(table->name(), QVariant::fromValue(reinterpret_cast<quintptr>(table)));
            }
        m_tables->setCurrentIndex(m_tables->count() > 0 ? keep : -1);
        // Called by hand, as the row was set with signals off. For a report without tables the
        // index is -1, which makes m_table null and leaves both lists empty.
        chooseTable(m_tables->currentIndex());
    }
    return CBVPropertyPage::OnSetActive();
}

void TReportTablePage::chooseTable(int index)
{
    // Must come before m_table changes, because the edited position belongs to the old table.
    keepColumnEdits();
    m_edited = 0;
    // The entry of a single table has no address stored with it, so it is not read.
    if (!m_single)
        m_table = index >= 0 ? reinterpret_cast<CReportTable*>(m_tables->itemData(index).value<quintptr>()) : nullptr;
    fillColumns();
}

void TReportTablePage::fillColumns()
{
    // Clearing the lists would otherwise run the selection handlers while they are half filled;
    // both updates are called once at the end instead.
    const QSignalBlocker quietA(m_available), quietI(m_included);
    m_available->clear();
    m_included->clear();
    // Without this, onIncludedSelection below would write the controls into whichever column now
    // has the old position.
    m_edited = 0;
    if (m_table) {
        for (int c = 1; c <= m_table->availableColumns(); ++c) {
            const CTableColumn column = m_table->availableColumn(c);
            auto* item = new QListWidgetItem(column.heading1, m_available);
            // Available entries carry the column's field, which addColumn takes in onIn; included
            // entries carry a position instead.
            item->setData(Qt::UserRole, column.field);
        }
        for (int c = 1; c <= m_table->includedColumns(); ++c) {
            auto* item = new QListWidgetItem(m_table->includedColumn(c).heading1, m_included);
            item->setData(Qt::UserRole, c); // the column's position when the list was filled
        }
    }
    onIncludedSelection();
    updateButtons();
}

void TReportTablePage::updateButtons()
{
    EnableDlgItem(IDC_IN, !m_available->selectedItems().isEmpty());
    EnableDlgItem(IDC_OUT, !m_included->selectedItems().isEmpty());
    EnableDlgItem(IDC_UP, canMoveUp(m_included));
    EnableDlgItem(IDC_DOWN, canMoveDown(m_included));
}

// Goes by the position stored in the entry, not by the row, because in onMove the rows are already
// in the new order while the table is still in the old one. The pointer leads into the table, so
// do not keep it across a change of the columns.
CTableColumn* TReportTablePage::columnOfRow(int row) const
{
    if (!m_table || row < 0 || row >= m_included->count())
        return nullptr;
    const int c = m_included->item(row)->data(Qt::UserRole).toInt();
    return c >= 1 && c <= m_table->columns() ? &m_table->column(c) : nullptr;
}

void TReportTablePage::onIn()
{
    keepColumnEdits();
    // Refused decimals call the action off before any column changes, and the number stays in the
    // edit to be corrected.
    if (!storeDecimals())
        return;
    // The available list is not refilled until the loop ends, so the row numbers stay valid.
    // Without a table the list is empty and m_table is not touched.
    for (int r : selectedRows(m_available))
        m_table->addColumn(m_available->item(r)->data(Qt::UserRole).toInt());
    fillColumns();
}

void TReportTablePage::onOut()
{
    keepColumnEdits();
    if (!storeDecimals())
        return;
    std::vector<int> positions;
    for (int r : selectedRows(m_included))
        positions.push_back(m_included->item(r)->data(Qt::UserRole).toInt());
    // Removes from the back, since each removal shifts the later columns down. For positions 2 and
    // 4, taking 4 first leaves 2 correct; taking 2 first would make 4 mean the old column 5. This
    // relies on the rows coming in ascending order.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        m_table->removeColumn(*p);
    fillColumns();
}

void TReportTablePage::onMove(int direction)
{
    keepColumnEdits();
    if (!storeDecimals())
        return;
    // Moves only the list entries, which keep their old positions. If the third of the columns A,
    // B, C moves up, the entries read 1, 3, 2 and the order collected below is A, C, B.
    moveSelected(m_included, direction);
    // The table's columns become the list's entries in list order.
    std::vector<CTableColumn> order;
    for (int r = 0; r < m_included->count(); ++r)
        order.push_back(*columnOfRow(r));
    // order holds copies, so the columns with their headings, sorts and decimals survive this
    // call.
    m_table->removeAllColumns();
    for (const CTableColumn& column : order)
        m_table->addColumn(column);
    const QSignalBlocker quiet(m_included);
    // Positions are numbered from 1 again to match the rebuilt table; columnOfRow and onOut depend
    // on it.
    for (int r = 0; r < m_included->count(); ++r)
        m_included->item(r)->setData(Qt::UserRole, r + 1);
    // Position and row now differ by one. With no current row, -1 + 1 gives 0, which means no
    // column is edited.
    m_edited = m_included->currentRow() + 1;
    updateButtons();
}

// Leaves the decimals out because they can be refused, while sort and heading cannot;
// storeDecimals and onIncludedSelection handle them.
void TReportTablePage::keepColumnEdits()
{
    if (!m_table || m_edited < 1 || m_edited > m_table->columns())
        return;
    CTableColumn& column = m_table->column(m_edited);
    column.sort = dlgItem<QComboBox>(IDC_SORT)->currentIndex() == 1 ? 1 : 0;
    // An empty heading is ignored and the column keeps its own. A new one is also shown in the
    // list, in the entry with the edited position.
    if (!m_heading.isEmpty() && m_heading != column.heading1) {
        column.heading1 = m_heading;
        for (int r = 0; r < m_included->count(); ++r)
            if (m_included->item(r)->data(Qt::UserRole).toInt() == m_edited)
                m_included->item(r)->setText(m_heading);
    }
}

// False means only that the edit refused the number and told the user. With no column edited, or
// one that is not numeric, there is nothing to store and the result is true.
bool TReportTablePage::storeDecimals()
{
    if (!m_table || m_edited < 1 || m_edited > m_table->columns())
        return true;
    CTableColumn& column = m_table->column(m_edited);
    if (!column.isNumeric())
        return true;
    if (!m_decimalsEdit->HasValidData(nullptr, true))
        return false;
    // Rounds to the nearest whole number, so a value just under 2 does not become 1 as a plain
    // cast would make it.
    m_decimals = int(std::lround(m_decimalsEdit->GetValue()));
    column.decimals = m_decimals;
    return true;
}

void TReportTablePage::onIncludedSelection()
{
    if (!m_table)
        return;
    // m_edited still names the column being left, so the controls are stored there before they are
    // loaded for the new one.
    keepColumnEdits();
    // A column left with decimals the edit refuses keeps its old decimals.
    if (m_edited >= 1 && m_edited <= m_table->columns() && m_table->column(m_edited).isNumeric()
        && m_decimalsEdit->HasValidData())
        m_table->column(m_edited).decimals = int(std::lround(m_decimalsEdit->GetValue()));
    // An item can be current without being selected, for instance after a Ctrl+click that
    // deselects it; then no column is edited.
    const int row = m_included->currentRow();
    CTableColumn* column =
        m_included->currentItem() && m_included->currentItem()->isSelected() ? columnOfRow(row) : nullptr;
    auto* heading = dlgItem<QLineEdit>(IDC_HEADING);
    auto* sort = dlgItem<QComboBox>(IDC_SORT);
    if (!column) {
        // Zero keeps later stores away from controls that no longer belong to a column.
        m_edited = 0;
        disableColumnProperties();
        return;
    }
    m_edited = m_included->item(row)->data(Qt::UserRole).toInt();
    EnableDlgItem(IDC_SORT, TRUE);
    EnableDlgItem(IDC_CUSTOM, TRUE);
    // The column width sets the limit, kept between 1 and 49: width 12 allows 12 characters, 0
    // allows 1 and 80 allows 49.
    heading->setMaxLength(std::min(std::max(column->width, 1), kHeadingLength));
    // Keeps the full heading even when the edit shows it cut to the limit. As long as the heading
    // edit is not used, keepColumnEdits finds both equal and does not shorten the column's
    // heading.
    m_heading = column->heading1;
    const bool custom = column->hasCustomHeading();
    CheckDlgButton(IDC_CUSTOM, custom ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(IDC_HEADING, custom);
    heading->setText(m_heading.left(heading->maxLength()));
    sort->setCurrentIndex(column->sort == 1 ? 1 : 0);
    const bool numeric = column->isNumeric();
    EnableDlgItem(IDC_DECIMALS, numeric);
    EnableDlgItem(IDC_RESET, numeric);
    if (numeric)
        m_decimalsEdit->SetValue(column->decimals);
    else
        m_decimalsEdit->clear();
}

void TReportTablePage::disableColumnProperties()
{
    for (int id : {IDC_SORT, IDC_CUSTOM, IDC_HEADING, IDC_DECIMALS, IDC_RESET})
        EnableDlgItem(id, FALSE);
    m_decimalsEdit->clear();
}

void TReportTablePage::onCustomHeading()
{
    auto* heading = dlgItem<QLineEdit>(IDC_HEADING);
    if (IsDlgButtonChecked(IDC_CUSTOM) == BST_CHECKED) {
        EnableDlgItem(IDC_HEADING, TRUE);
        return;
    }
    // Clearing the box brings the standard heading back into m_heading and the edit; the column
    // itself takes it at the next keepColumnEdits.
    if (CTableColumn* column =
            m_edited >= 1 && m_table && m_edited <= m_table->columns() ? &m_table->column(m_edited) : nullptr)
        m_heading = column->standardHeading().left(50);
    heading->setText(m_heading);
    EnableDlgItem(IDC_HEADING, FALSE);
}

void TReportTablePage::onReset()
{
    if (!m_table || m_edited < 1 || m_edited > m_table->columns() || !m_table->column(m_edited).isNumeric())
        return;
    // Column and edit change together, as the old number left in the edit would be stored again
    // when the column is left.
    m_table->column(m_edited).decimals = -1;
    m_decimalsEdit->SetValue(-1);
}

BOOL TReportTablePage::OnKillActive()
{
    keepColumnEdits();
    // FALSE keeps the user on this page, here until the decimals are valid.
    if (!storeDecimals())
        return FALSE;
    // Looks at every table of the report, not just the one shown, since another may have been
    // emptied before the user switched. A table with 0 included and 8 available columns is
    // refused; one with 0 and 0 passes.
    for (int i = 0; i < m_report.objects(); ++i) {
        const auto* table = dynamic_cast<const CReportTable*>(m_report.object(i));
        // A table whose code builds no rows yet has no columns to choose.
        if (table && table->includedColumns() == 0 && table->availableColumns() > 0) {
            warn(
                QStringLiteral("You have included an empty table.  Please include at least one column in each table."));
            return FALSE;
        }
    }
    return CBVPropertyPage::OnKillActive();
}
