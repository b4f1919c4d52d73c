/*
 * Builds small controls the report pages share and does the work on their lists: finding, moving
 * and sorting rows, and asking the user. selectedRows feeds the move functions, which rely on its
 * ascending order. Sorting sends the page's compare function, the column and the direction through
 * the list control's single LPARAM by way of a SortRequest. Widgets made here are children of the
 * page, which deletes them.
 */
#include "dialogs/framework/ReportPageLists.h"

#include "toolkit/Dialog.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MessageBox.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace ReportPageLists {

QListWidget* makeList(CDialog& page, int id)
{
    auto* list = new QListWidget(&page);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    page.SetDlgCtrlID(list, id);
    return list;
}

QLabel* labelFor(CDialog& page, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, &page);
    label->setBuddy(buddy);
    return label;
}

void placeButton(CDialog& page, QBoxLayout* layout, const QString& text, int id)
{
    auto* button = new QPushButton(text, &page);
    page.SetDlgCtrlID(button, id);
    layout->addWidget(button);
}

std::vector<int> selectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            rows.push_back(r);
    return rows;
}

void moveSelected(QListWidget* list, int direction)
{
    std::vector<int> rows = selectedRows(list);
    // The entry nearest the target end must go first. Moving rows 1 and 2 down in ascending order
    // would find row 2 still selected and leave row 1 behind.
    if (direction > 0)
        std::reverse(rows.begin(), rows.end());
    // The list sends no signals during the move, so a caller has to refresh whatever depends on
    // the rows or the current entry.
    const QSignalBlocker block(list);
    std::vector<QListWidgetItem*> moved;
    for (int r : rows) {
        const int to = r + direction;
        // An entry at the end, or behind one that could not move, stays.
        if (to < 0 || to >= list->count() || list->item(to)->isSelected()) {
            moved.push_back(list->item(r));
            continue;
        }
        // Taking an item out drops its selection, so it does not block the entry behind it: with B
        // and C selected in A B C, moving up gives B A C and then B C A.
        QListWidgetItem* item = list->takeItem(r);
        list->insertItem(to, item);
        moved.push_back(item);
    }
    for (QListWidgetItem* item : moved)
        item->setSelected(true);
    if (!moved.empty())
        list->setCurrentItem(moved.back(), QItemSelectionModel::NoUpdate);
}

bool canMoveUp(const QListWidget* list)
{
    const std::vector<int> rows = selectedRows(list);
    // Rows ascend, so front is the topmost; with rows 0 and 2 selected the answer is false.
    return !rows.empty() && rows.front() > 0;
}

bool canMoveDown(const QListWidget* list)
{
    const std::vector<int> rows = selectedRows(list);
    return !rows.empty() && rows.back() < list->count() - 1;
}

std::vector<LPARAM> selectedData(const CListCtrl* list)
{
    std::vector<LPARAM> data;
    // -1 starts the search before row 0, and a negative result ends it.
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        data.push_back(list->GetItemData(row));
    return data;
}

QLabel* staleCasesNote(CDialog& page, int id, const QStringList& stale)
{
    auto* note = new QLabel(&page);
    note->setWordWrap(true);
    page.SetDlgCtrlID(note, id);
    note->setText(QStringLiteral("This report lists cases that the project no longer holds (%1); they are left out "
                                 "when the cases are stored.")
                      .arg(stale.join(QStringLiteral(", "))));
    note->setVisible(!stale.isEmpty());
    page.ShowDlgItem(id, !stale.isEmpty());
    return note;
}

namespace {
struct SortRequest
{
    int column;
    bool descending;
    RowCompare compare;
};
int compareRows(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const int c = r.compare(a, b, r.column);
    return r.descending ? -c : c;
}
} // namespace

void sortRows(CListCtrl* list, int column, bool descending, RowCompare compare)
{
    // The request lives on this stack frame, so it is valid just for the duration of SortItems.
    SortRequest request{column, descending, compare};
    list->SortItems(compareRows, reinterpret_cast<LPARAM>(&request));
}

void warn(const QString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool askNoDefault(const QString& text)
{
    return AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace ReportPageLists
