/*
 * Edits the four symbol sizes in a sortable list. The constructor loads them from the settings
 * into the static smSizes, which cellText shows, compareRows sorts by and endLabelEdit changes;
 * OnApply writes them back. Each list item carries its row number as item data, and that number,
 * not the item's position, is the index into the sizes and captions.
 */
#include "dialogs/framework/IniSizesPage.h"

#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Ini.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/core/MessageBox.h"

#include <QVBoxLayout>
#include <cmath>
#include <cstring>

const int TIniSizesPage::smHelpContext[] = {IDC_LIST, 20245, 0, 0};

std::array<double, TIniSizesPage::kRows> TIniSizesPage::smSizes{};
std::array<int, 2> TIniSizesPage::smSortDirection = {-1, +1};

namespace {
constexpr const char* kDisplayItems[TIniSizesPage::kRows] = {
    "Small Width (axes, elements and loads)",
    "Large Width (nodes, vertices and reactions)",
    "Small Length (axes and releases)",
    "Large Length (loads, reactions, springs)",
};

int compareRows(LPARAM a, LPARAM b, LPARAM sort)
{
    // Unpacks what sortBy packed: bit 0 is the column, bit 1 asks for descending order. A sort
    // value of 2 is column 0 descending, 1 is column 1 ascending.
    const int column = int(sort) & 1, direction = sort & 2 ? -1 : 1;
    int order = 0;
    if (column == 0) {
        // The comparison is a plain function without a page at hand, which is why the sizes have
        // to be static.
        const double x = TIniSizesPage::smSizes[size_t(a)], y = TIniSizesPage::smSizes[size_t(b)];
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        order = std::strcmp(kDisplayItems[a], kDisplayItems[b]);
    }
    return direction * order;
}
} // namespace

QString TIniSizesPage::displayItem(int row)
{
    return row >= 0 && row < kRows ? QString::fromLatin1(kDisplayItems[row]) : QString();
}

void TIniSizesPage::resetRunState()
{
    smSortDirection = {-1, +1};
}

TIniSizesPage::TIniSizesPage() : TIniPage(IDD, QStringLiteral("Appearance::Sizes"), smHelpContext, "preferences;sizes")
{
    m_psp.dwFlags |= PSP_USEICONID;
    for (int row = 0; row < kRows; ++row)
        smSizes[size_t(row)] = ini.size().size(row);
    auto* top = new QVBoxLayout(this);
    m_list = new CBVListCtrl(this);
    SetDlgCtrlID(m_list, IDC_LIST);
    m_list->ModifyStyle(0, LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    top->addWidget(m_list, 1);
    // The list passes the sub-item, and columnAt turns it into the logical column that cellText
    // and sortBy work with.
    m_list->SetTextCallback([this](int, int sub, LPARAM data) { return cellText(int(data), m_list->columnAt(sub)); });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) { sortBy(m_list->columnAt(sub)); });
    connect(m_list, &CListCtrl::endLabelEdit, this, [this](int item, const QString& text, bool* accept) {
        endLabelEdit(item, text);
        // The size is shown from the table, never from the edit's text.
        *accept = false;
        m_list->viewport()->update();
    });
}

BOOL TIniSizesPage::OnInitDialog()
{
    TIniPage::OnInitDialog();
    m_list->DeleteAllItems();
    // Old columns go first, so that a repeated initialization does not add a second pair.
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    m_list->InsertColumn(0, QStringLiteral("Size"), LVCFMT_RIGHT, 48);
    m_list->InsertColumn(1, QStringLiteral("Display Item"), LVCFMT_LEFT, 204);
    for (int row = 0; row < kRows; ++row) {
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        // The text is asked for when it is needed, so a changed size shows after a repaint without
        // touching the item.
        item.pszText = LPSTR_TEXTCALLBACK;
        item.cchTextMax = 51;
        item.lParam = row;
        m_list->InsertItem(&item);
        // The inserted record covers sub-item 0; the second column needs its own callback text.
        m_list->SetItemTextCallback(row, 1);
    }
    m_pageModified = false;
    return TRUE;
}

QString TIniSizesPage::cellText(int row, int column) const
{
    if (row < 0 || row >= kRows)
        return {};
    if (column == 0)
        return QString::asprintf("%8d", int(smSizes[size_t(row)]));
    return displayItem(row);
}

void TIniSizesPage::sortBy(int column)
{
    if (column < 0 || column > 1)
        return;
    // A reference, so the turn below is kept for the next click. Column 0 starts at -1: its first
    // click sorts descending (0 | 2 = 2), the second ascending.
    int& direction = smSortDirection[size_t(column)];
    m_list->SortItems(&compareRows, LPARAM(column | (direction < 0 ? 2 : 0)));
    direction = -direction;
    m_list->viewport()->update();
}

bool TIniSizesPage::endLabelEdit(int item, const QString& text)
{
    if (item < 0 || item >= m_list->GetItemCount() || text.isEmpty())
        return false;
    // After a sort the position no longer equals the row, so the row is taken from the item data.
    const int row = int(m_list->GetItemData(item));
    if (row < 0 || row >= kRows)
        return false;
    const double value = Units::parseRange(unNumber, text, kMinSize, kMaxSize);
    // Read directly after the parse, since it reports on the last one. Out of range is let through
    // here because it gets its own message below.
    const ETUnitError error = Units::lastParseError();
    if (error != ueNone && error != ueOutOfRange) {
        MessageBox(nullptr, QStringLiteral("Please enter a numerical size."), QStringLiteral("Size Check"),
                   MB_ICONEXCLAMATION);
        return false;
    }
    // Only sizes from 1 to 300 are kept (0.5 would be a size of 0).
    if (error == ueOutOfRange || value < kMinSize || value > kMaxSize) {
        MessageBox(nullptr, QStringLiteral("Please enter a size between 1 and 300"), QStringLiteral("Size Check"),
                   MB_ICONEXCLAMATION);
        return false;
    }
    // Cut down to a whole number after the range check: 12.9 becomes 12, while 300.5 has already
    // been refused.
    smSizes[size_t(row)] = std::floor(value);
    markModified();
    return true;
}

BOOL TIniSizesPage::OnApply()
{
    for (int row = 0; row < kRows; ++row)
        ini.size().setSize(row, int(smSizes[size_t(row)]));
    // The sizes are written back in any case, but the controller is told of new values only after
    // an edit.
    if (m_pageModified) {
        theController.haveNewIniValues();
        m_pageModified = false;
    }
    return TRUE;
}
