/*
 * Shows nodes as rows that hold only a node's id; texts and sort comparisons look the node up by
 * that id when they are needed. fill builds the columns from the mask and records in m_kinds what
 * each one shows, and the text callback and sortByColumn rely on that record. Selections go in and
 * out as node arrays.
 */
#include "dialogs/model/NodeListCtrl.h"

#include "QMTCore/Units.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/NodePtrArray.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>

// Indexed by kind (0 name, 1 to 3 the coordinates), not by list column, so a direction keeps its
// meaning when the mask leaves columns out.
int CNodeListCtrl::ms_direction[4] = {1, 1, 1, 1};

namespace {

struct SortRequest
{
    int kind;
    int direction;
};

// Answers 0 when either node is no longer found. For coordinates the signs are turned round, so
// direction 1 puts the largest first: 5 against 3 gives -1, and 5 comes before 3.
int compareNodes(LPARAM a, LPARAM b, LPARAM request)
{
    const auto& r = *reinterpret_cast<const SortRequest*>(request);
    const CNode* na = modelLookup::node(std::uint32_t(a));
    const CNode* nb = modelLookup::node(std::uint32_t(b));
    if (!na || !nb)
        return 0;
    if (r.kind == 0) {
        // Plain character-code order of the names.
        const QByteArray ta = na->name().toUtf8();
        const QByteArray tb = nb->name().toUtf8();
        const int c = std::strcmp(ta.constData(), tb.constData());
        // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before the
        // direction is applied.
        return ((c > 0) - (c < 0)) * r.direction;
    }
    const double ca = na->coordinate(r.kind - 1);
    const double cb = nb->coordinate(r.kind - 1);
    if (ca > cb)
        return -r.direction;
    if (ca < cb)
        return r.direction;
    return 0;
}

} // namespace

CNodeListCtrl::CNodeListCtrl(QWidget* parent) : CBVListCtrl(parent)
{
    ModifyStyle(LVS_SINGLESEL, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
    // A click selects or deselects its row alone.
    setSelectionMode(QAbstractItemView::MultiSelection);
    SetTextCallback([this](int, int sub, LPARAM data) -> QString {
        const CNode* n = modelLookup::node(std::uint32_t(data));
        if (!n || sub < 0 || sub >= m_columns)
            return {};
        // sub is a display position; columnAt turns it into the list column that m_kinds is
        // indexed by.
        const int kind = m_kinds[columnAt(sub)];
        return kind == 0 ? n->name() : Units::show(unLength, n->coordinate(kind - 1), false);
    });
    connect(this, &CListCtrl::columnClick, this, [this](int sub) { sortByColumn(sub); });
}

void CNodeListCtrl::resetSortDirections()
{
    std::fill(std::begin(ms_direction), std::end(ms_direction), 1);
}

void CNodeListCtrl::fill(const CNodePtrArray& nodes)
{
    DeleteAllItems();
    // Deleting column 0 moves the others down, so the first one is deleted until none is left.
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    static const char* const headings[4] = {"  Name  ", "   X    ", "   Y    ", "   Z    "};
    m_columns = 0;
    // A mask of 5 (name and Y) gives m_kinds {0, 2} and m_columns 2.
    for (int kind = 0; kind < 4; ++kind)
        if (m_mask & (1 << kind)) {
            m_kinds[m_columns] = kind;
            InsertColumn(m_columns, QString::fromLatin1(headings[kind]), LVCFMT_LEFT, 50);
            ++m_columns;
        }
    // The array counts from 1. Null entries are skipped, so the row comes from GetItemCount and
    // not from i.
    for (int i = 1; i <= nodes.count; ++i) {
        const CNode* n = nodes[i];
        if (!n)
            continue;
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = GetItemCount();
        item.pszText = LPSTR_TEXTCALLBACK;
        item.lParam = LPARAM(n->id());
        const int row = InsertItem(&item);
        // Column 0 got its text callback through the inserted item; the others have to be set one
        // by one.
        for (int c = 1; c < m_columns; ++c)
            SetItemTextCallback(row, c);
    }
    // Each column as wide as its widest text, heading included.
    const QFontMetrics metrics(font());
    for (int c = 0; c < m_columns; ++c) {
        int width = metrics.horizontalAdvance(GetColumnText(c));
        for (int row = 0; row < GetItemCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(GetItemText(row, c)));
        SetColumnWidth(c, width + 12);
    }
}

CNode* CNodeListCtrl::nodeAt(int row) const
{
    return row >= 0 && row < GetItemCount() ? modelLookup::node(std::uint32_t(GetItemData(row))) : nullptr;
}

void CNodeListCtrl::selectedNodes(CNodePtrArray& nodes) const
{
    nodes.RemoveAll(0);
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            nodes.Add(nodeAt(row));
}

void CNodeListCtrl::selectNodes(const CNodePtrArray& nodes)
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (nodes.containsNode(nodeAt(row)))
            SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CNodeListCtrl::sortByColumn(int sub)
{
    if (sub < 0 || sub >= m_columns)
        return;
    const int kind = m_kinds[columnAt(sub)];
    // The comparison gets the address of this local, which is valid because the sort is over
    // before the function returns. The direction turns only afterwards: the first click on X sorts
    // with 1, the second with -1.
    SortRequest request{kind, ms_direction[kind]};
    SortItems(compareNodes, reinterpret_cast<LPARAM>(&request));
    ms_direction[kind] = -ms_direction[kind];
}
