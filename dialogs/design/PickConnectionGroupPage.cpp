/*
 * Lets the user pick connection groups, limited to one tool unless the page was made for ectAny.
 * OnSetActive rebuilds the list from the connection manager each time the page comes up, and
 * OnKillActive stores the picks in the groups and refuses to leave without one. The text callback
 * and compare both cast a row's data back to a CConnectionGroup, so the list may hold nothing
 * else.
 */
#include "dialogs/design/PickConnectionGroupPage.h"

#include "QMTData/ConnectionManager.h"
#include "QMTData/SortNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/core/MessageBox.h"

const int TPickConnectionGroupPage::smHelpContext[] = {IDC_PICK_LIST, 20276, 0, 0};

namespace {

// Shared by cellText and compare, so a group without a type is sorted by the same "Not defined"
// text that the user sees.
QString typeText(const CConnectionGroup& group)
{
    const QString type = group.typeName();
    return type.isEmpty() ? QStringLiteral("Not defined") : type;
}

} // namespace

TPickConnectionGroupPage::TPickConnectionGroupPage(int tool, bool multiSelect)
    : TDesignListPage(IDD_DESIGN_PICKGROUP, QStringLiteral("Group"), smHelpContext, "design;connection group",
                      QStringLiteral("Select groups.  Click header to sort, again to reverse order."), IDC_PICK_PROMPT,
                      IDC_PICK_LIST, false),
      m_tool(tool), m_multi(multiSelect)
{
    m_list->InsertColumn(colName, QStringLiteral(" Group"), LVCFMT_LEFT, 136);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 153);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CConnectionGroup*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) {
        DesignLists::sortOnClick(m_list, sub, DesignLists::dlConnectionGroups, kColumns, compare);
    });
}

QString TPickConnectionGroupPage::cellText(const CConnectionGroup& group, int column)
{
    switch (column) {
    case colName:
        return group.name();
    case colType:
        return typeText(group);
    default:
        return {};
    }
}

// The type comparison is negated, so its order runs opposite to that of the names.
int TPickConnectionGroupPage::compare(LPARAM a, LPARAM b, int column)
{
    const auto& ga = *reinterpret_cast<const CConnectionGroup*>(a);
    const auto& gb = *reinterpret_cast<const CConnectionGroup*>(b);
    switch (column) {
    case colName:
        return sortNames(ga.name(), gb.name());
    case colType:
        return -sortNames(typeText(ga), typeText(gb));
    default:
        return 0;
    }
}

BOOL TPickConnectionGroupPage::OnSetActive()
{
    std::vector<CData*> groups;
    std::vector<bool> selected;
    // Group numbers start at 1. A number that yields no group is skipped, and the null test must
    // stay ahead of the type test.
    for (int i = 1; i <= theConnectionManager.groups(false); ++i)
        if (CConnectionGroup* g = theConnectionManager.group(i, false);
            g && (m_tool == ectAny || g->type() == m_tool)) {
            groups.push_back(g);
            selected.push_back(g->isSelected());
        }
    DesignLists::fill(m_list, m_multi, groups, selected);
    return TDesignListPage::OnSetActive();
}

BOOL TPickConnectionGroupPage::OnKillActive()
{
    // writeBack returns the number of picked groups and has already stored them when the message
    // appears. FALSE then keeps the page active.
    if (DesignLists::writeBack(m_list) < 1) {
        AfxMessageBox(QStringLiteral("Please select at least one group."), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TDesignListPage::OnKillActive();
}
