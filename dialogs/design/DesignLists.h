#pragma once
// What the list pages of the design wizards and pickers share: filling a list from the selection
// flags of the objects it shows, sorting by a header click with one direction table per kind of
// list (kept for the run of the program), writing the list's selection back to the flags, and the
// cell texts of members, which two pages list.
//
// Multi-selection is the list's own extended selection; a single-select list gets the
// single-selection style and shows at most one object selected (the first whose flag is set).
#include "toolkit/ListCtrl.h"

#include <QString>
#include <vector>

class CBVListCtrl;
class CData;
class CMember;
class CProperty;
class QWidget;

namespace DesignLists {

// The kinds of list, each with its own table of sort directions.
enum ETKind : int {
    dlGroups,
    dlMeshes,
    dlElements,
    dlPlates,
    dlMembers,
    dlConnectionGroups,
    dlConnections,
    dlKinds,
};
constexpr int kSignsPerKind = 8;

// The direction sign (+1 or -1) of each logical column of a kind: the next click on the column
// sorts with this sign.
int* sortSigns(ETKind kind);
// Every sign back to +1 (tests start from a fresh run).
void resetSortSigns();

// The sort code of a click on logical column of a list with columns columns: sign × column for
// column > 0; for column 0, 0 with sign +1 and columns (one past the last) with sign -1.
int sortCode(int sign, int column, int columns);

// Compares two objects of the list by a logical column, in the order of the column's first click
// (a column that sorts descending first answers the reverse of its key's order).
using Compare = int (*)(LPARAM a, LPARAM b, int column);
// A click on the header at display position sub: sorts by the logical column shown there and
// flips that column's sign.
void sortOnClick(CBVListCtrl* list, int sub, ETKind kind, int columns, Compare compare);

// A new owner-drawn report list with id that always shows its selection.
CBVListCtrl* makeList(QWidget* page, int id);
// Empties the list and appends one row per object (its pointer as item data, text by callback),
// shown selected by selected[i]; multi: extended selection, else single selection with at most
// the first selected row shown selected.
void fill(CBVListCtrl* list, bool multi, const std::vector<CData*>& objects, const std::vector<bool>& selected);
// Sets the selection flag of every listed object as its row is selected; answers the number of
// selected rows.
int writeBack(CBVListCtrl* list);

// The member lists' columns.
enum ETMemberColumn : int { mcName, mcGroup, mcSection, mcCategory, kMemberColumns };
void addMemberColumns(CBVListCtrl* list);
// The text of a section: its text item 3 for kinds -2, -3, 1 and 2, "User Defined" for kind 0,
// else the name of its standard family.
QString sectionText(const CProperty& section);
QString memberText(const CMember& member, int column);
int compareMembers(LPARAM a, LPARAM b, int column);

// The first text of prefix followed by n + 1, n + 2, ... that taken does not answer true for.
template <class Taken>
QString proposeName(const char* prefix, int n, Taken taken)
{
    for (int i = n + 1;; ++i) {
        const QString name = QString::fromLatin1(prefix) + QString::number(i);
        if (!taken(name))
            return name;
    }
}

} // namespace DesignLists
