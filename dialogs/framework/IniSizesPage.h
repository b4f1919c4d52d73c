#pragma once
// Preferences "Appearance::Sizes": the four symbol sizes of the graphic views (pixels) in a list
// that sorts by a click on a heading (each column keeps its direction, which turns with every
// click, for the run of the program) and whose sizes are edited in place: a double click on a
// selected row edits its size. Sizes are whole numbers from 1 to 300; a typed 12.9 is 12.
#include "dialogs/framework/IniPage.h"

#include <array>

class CBVListCtrl;

class TIniSizesPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3411, IDC_LIST = 533 };
    static constexpr int kRows = 4;
    static constexpr double kMinSize = 1.0;
    static constexpr double kMaxSize = 300.0;
    static const int smHelpContext[];
    // The sizes while the sheet is open, by row.
    static std::array<double, kRows> smSizes;
    // The sort direction of each logical column (0 size, 1 display item): -1 descending next.
    static std::array<int, 2> smSortDirection;
    static QString displayItem(int row);
    // Starts a run of the program afresh (the sort directions as at start).
    static void resetRunState();

    TIniSizesPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    CBVListCtrl* list() const { return m_list; }
    // The text of a cell: logical column 0 the size, 1 the display item.
    QString cellText(int row, int column) const;
    // Sorts by a logical column in its direction and turns the direction.
    void sortBy(int column);
    // The end of a label edit of a row: true when the size was stored.
    bool endLabelEdit(int item, const QString& text);

private:
    CBVListCtrl* m_list = nullptr;
};
