/*
 * Carries objects through a list page: fill makes rows that hold object pointers, a header click
 * reorders those rows, and writeBack turns the row selection into object flags again. A click goes
 * from sortOnClick through sortCode to compareRows, which decodes the request and calls the list's
 * own compare function. The sign tables are shared state, so two lists of the same kind also share
 * their sort directions.
 */
#include "dialogs/design/DesignLists.h"

#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/Property.h"
#include "QMTData/SortNames.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/Dialog.h"

#include <array>
#include <cstdlib>

namespace DesignLists {

namespace {

std::array<std::array<int, kSignsPerKind>, dlKinds> initialSigns()
{
    std::array<std::array<int, kSignsPerKind>, dlKinds> signs{};
    for (auto& kind : signs)
        kind.fill(1);
    return signs;
}

std::array<std::array<int, kSignsPerKind>, dlKinds>& signTables()
{
    // Built on the first call and kept from then on. resetSortSigns assigns into the same arrays,
    // so pointers from sortSigns stay valid.
    static auto signs = initialSigns();
    return signs;
}

struct SortRequest
{
    int code;
    int columns;
    Compare compare;
};

int compareRows(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    // A row without an object compares as equal, so the compare functions can dereference both
    // pointers without a test.
    if (!a || !b)
        return 0;
    // Undoes sortCode. With 4 columns, code -2 means column 2 reversed and code 4 means column 0
    // reversed, because 0 has no negative; codes 0 and 2 keep the compare function's order.
    const bool reversed = r.code < 0 || r.code == r.columns;
    const int column = r.code == r.columns ? 0 : std::abs(r.code);
    const int c = r.compare(a, b, column);
    return reversed ? -c : c;
}

} // namespace

int* sortSigns(ETKind kind)
{
    return signTables()[std::size_t(kind)].data();
}

void resetSortSigns()
{
    signTables() = initialSigns();
}

int sortCode(int sign, int column, int columns)
{
    if (column > 0)
        return sign * column;
    return sign > 0 ? 0 : columns;
}

void sortOnClick(CBVListCtrl* list, int sub, ETKind kind, int columns, Compare compare)
{
    const int column = list->columnAt(sub);
    // Leaving here keeps a negative or too large column from indexing the sign table.
    if (column < 0 || column >= columns || column >= kSignsPerKind)
        return;
    int& sign = sortSigns(kind)[column];
    SortRequest request{sortCode(sign, column, columns), columns, compare};
    // Flipped after the code is taken, so this click still uses the old sign: repeated clicks on
    // column 2 give codes 2, -2, 2.
    sign = -sign;
    list->SortItems(compareRows, reinterpret_cast<LPARAM>(&request));
}

CBVListCtrl* makeList(QWidget* page, int id)
{
    auto* list = new CBVListCtrl(page);
    list->ModifyStyle(0, LVS_SHOWSELALWAYS);
    CDlgItems::setId(list, id);
    // A dragged column arrives without its texts: every cell asks the owner again.
    QObject::connect(list, &CBVListCtrl::columnDragged, list, [list](int, int) {
        for (int row = 0; row < list->GetItemCount(); ++row)
            for (int c = 0; c < list->GetColumnCount(); ++c)
                list->SetItemTextCallback(row, c);
    });
    return list;
}

// The columns must be in place first, since their count is read here to give each cell a text
// callback. selected is indexed like objects and must be at least as long.
void fill(CBVListCtrl* list, bool multi, const std::vector<CData*>& objects, const std::vector<bool>& selected)
{
    if (multi)
        list->ModifyStyle(LVS_SINGLESEL, LVS_SHOWSELALWAYS);
    else
        list->ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    list->DeleteAllItems();
    const int columns = list->GetColumnCount();
    bool shown = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = list->GetItemCount();
        item.pszText = LPSTR_TEXTCALLBACK;
        item.lParam = reinterpret_cast<LPARAM>(objects[i]);
        const int row = list->InsertItem(&item);
        for (int c = 1; c < columns; ++c)
            list->SetItemTextCallback(row, c);
        // In single mode shown blocks further hits: flags false, true, true select row 1 only.
        if (selected[i] && (multi || !shown)) {
            list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            shown = true;
        }
    }
}

// Only listed objects are touched; one left out of the list keeps the flag it had.
int writeBack(CBVListCtrl* list)
{
    int count = 0;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        auto* object = reinterpret_cast<CData*>(list->GetItemData(row));
        if (!object)
            continue;
        if (list->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) {
            object->select();
            ++count;
        } else {
            object->unSelect();
        }
    }
    return count;
}

void addMemberColumns(CBVListCtrl* list)
{
    list->InsertColumn(mcName, QStringLiteral(" Member"), LVCFMT_LEFT, 68);
    list->InsertColumn(mcGroup, QStringLiteral("Group"), LVCFMT_LEFT, 100);
    list->InsertColumn(mcSection, QStringLiteral("Section"), LVCFMT_LEFT, 100);
    list->InsertColumn(mcCategory, QStringLiteral("Category"), LVCFMT_LEFT, 120);
}

QString sectionText(const CProperty& section)
{
    switch (section.type()) {
    case -3:
    case -2:
    case 1:
    case 2:
        return section.list(3);
    case 0:
        return QStringLiteral("User Defined");
    default: {
        const int family = section.standardType();
        // The range test keeps an unknown family from reading outside standardNames; the text is
        // then empty.
        return family >= 0 && family < estCount ? QString::fromLatin1(standardNames[family]) : QString();
    }
    }
}

namespace {

QString groupName(const CMember& member, const QString& none)
{
    const CDesignGroup* group = theGroupManager.groupOf(&member);
    return group ? group->name() : none;
}

} // namespace

QString memberText(const CMember& member, int column)
{
    switch (column) {
    case mcName:
        return member.name();
    case mcGroup:
        return groupName(member, QStringLiteral("Not Grouped"));
    case mcSection:
        return sectionText(member.property(1));
    case mcCategory:
        return member.property(1).list(2);
    default:
        return {};
    }
}

int compareMembers(LPARAM a, LPARAM b, int column)
{
    const auto& ma = *reinterpret_cast<const CMember*>(a);
    const auto& mb = *reinterpret_cast<const CMember*>(b);
    switch (column) {
    case mcName:
        return sortNames(ma.name(), mb.name());
    case mcGroup:
        // Negated so that the first click, with sign +1, gives the reverse of the sortNames order,
        // unlike the name column. An ungrouped member sorts as N.A., not as the Not Grouped shown
        // in its cell.
        return -sortNames(groupName(ma, QStringLiteral("N.A.")), groupName(mb, QStringLiteral("N.A.")));
    case mcSection:
        return -sortNames(sectionText(ma.property(1)), sectionText(mb.property(1)));
    case mcCategory:
        return -sortNames(ma.property(1).list(2), mb.property(1).list(2));
    default:
        return 0;
    }
}

} // namespace DesignLists
