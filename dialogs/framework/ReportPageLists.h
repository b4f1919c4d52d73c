#pragma once
// What the report pages share: their list boxes with "&In", "&Out", "&Up" and "&Down" buttons
// (moving the selected entries one place while they stay selected) and the Yes/No and warning
// boxes they ask.
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/CaseDialogParts.h"
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CListCtrl;
class QBoxLayout;
class QLabel;
class QListWidget;
class QWidget;
class CDialog;

namespace ReportPageLists {

// An extended-selection list box with the id, unsorted.
QListWidget* makeList(CDialog& page, int id);
// A label whose mnemonic moves the focus to buddy.
QLabel* labelFor(CDialog& page, const QString& text, QWidget* buddy);
// A push button with the id, added to layout.
void placeButton(CDialog& page, QBoxLayout* layout, const QString& text, int id);

// Rows (from 0) of the selected entries, in list order.
std::vector<int> selectedRows(const QListWidget* list);
// Moves the selected entries one place up (direction -1: first to last, each unless at the top)
// or down (+1: last to first, each unless at the bottom); they stay selected.
void moveSelected(QListWidget* list, int direction);
// Whether "&Up" ("&Down") applies: the first (last) selected entry is not the first (last).
bool canMoveUp(const QListWidget* list);
bool canMoveDown(const QListWidget* list);

// The item data of the selected rows of a list control, in row order.
std::vector<LPARAM> selectedData(const CListCtrl* list);
// A label (id) that names the cases a report lists but the project no longer holds; hidden when
// there are none.
QLabel* staleCasesNote(CDialog& page, int id, const QStringList& stale);

// Compares the objects of two rows by a column of the list.
using RowCompare = int (*)(LPARAM a, LPARAM b, int column);
// Sorts the rows by the logical column shown at display position sub, descending when asked.
void sortRows(CListCtrl* list, int column, bool descending, RowCompare compare);
// A click on a column heading: sorts by that column in the direction its next click has (one
// direction per column, kept while the library is loaded).
template <int N>
void sortOnClick(CBVListCtrl* list, int sub, CaseDialogParts::SortDirections<N>& directions, RowCompare compare)
{
    const int column = list->columnAt(sub);
    if (column >= 0 && column < N)
        sortRows(list, column, directions.next(column), compare);
}
// Sort directions whose first click on column 0 (the names) sorts descending, on the others
// ascending.
template <int N>
CaseDialogParts::SortDirections<N> namesFirstDescending()
{
    CaseDialogParts::SortDirections<N> d;
    d.descending[0] = true;
    return d;
}

// An exclamation box with OK.
void warn(const QString& text);
// A Yes/No question with No the default; true for Yes.
bool askNoDefault(const QString& text);

} // namespace ReportPageLists
