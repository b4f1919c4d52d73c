#pragma once
// What the load case dialogs share: the name box, the design and seismic category boxes, the
// factor questions and the sort order of their lists.
#include "QMTData/LoadTypes.h"
#include "toolkit/core/WinTypes.h"

#include <QString>
#include <array>

class CDependentCase;
class CDialog;
class CListCtrl;
class CLoadCase;
class QBoxLayout;
class QWidget;

namespace CaseDialogParts {

enum : int {
    IDC_NAME = 187,
    IDC_DESIGN_CATEGORY = 265,
    IDC_SEISMIC_CATEGORY = 268,
    IDC_INCLUDE = 515,
    IDC_LIST = 889,
};

// Names are read up to this many characters.
constexpr int kNameLength = 49;

// The name box's text as the case takes it.
QString readName(const CDialog& dialog);

// The group with the design-category (265) and seismic-category (268) boxes: with the design
// software they list the categories and show the case's; without it they are disabled.
QWidget* categoryBoxes(CDialog& dialog, QWidget* parent);
void showCategories(CDialog& dialog, const CLoadCase& lc);
// With the design software, a changed category is set on the case with its copy flag (403, 404).
void applyCategories(const CDialog& dialog, CDependentCase& lc);

// A factor typed in a list cell: a plain number (expressions allowed), within -100 to 100 when
// ranged. False after "Please enter a numerical factor." when it is none.
bool parseFactor(const QString& text, bool ranged, double& value);
// A factor above 10 in magnitude is asked about ("Factor magnitude exceeds ten..."); false when the
// user answers No.
bool confirmFactor(double value);

// The "&Name:" row of a dialog (edit 187, its label as its buddy).
void addNameRow(CDialog& dialog, QBoxLayout* layout);
// A name typed other than the one the dialog opened with goes to the case, with copy flag 1.
void applyName(const CDialog& dialog, const QString& opened, CLoadCase& lc);
// The "Include in analysis" box (515) sets the case's ignore flag, with copy flag 101 when that
// changes; answers the box's state.
bool applyInclude(const CDialog& dialog, CLoadCase& lc);
// A row whose cells (columns of them) are asked of the list's text callback, with data.
int addCallbackRow(CListCtrl* list, LPARAM data, int columns);
// A factor as a list cell shows it: three decimals, without padding ("1.200").
QString factorText(double factor);
// Widens a column of a list to its heading and the texts of its rows, so that none shows cut short.
void fitColumn(CListCtrl* list, int column);

// OK and Cancel at the bottom of a dialog.
void addOkCancel(CDialog& dialog, QBoxLayout* layout);

// One sort direction per column kind of a list, flipped at each click on that column.
template <int N>
struct SortDirections
{
    std::array<bool, N> descending{};
    // The direction of this click on column; the next click on it sorts the other way.
    bool next(int column)
    {
        const bool d = descending[std::size_t(column)];
        descending[std::size_t(column)] = !d;
        return d;
    }
};

// Factors compared as whole hundredths, so that factors closer than 0.01 sort as equal.
int compareFactors(double a, double b);

} // namespace CaseDialogParts
