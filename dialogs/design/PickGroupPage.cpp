/*
 * Lets the user pick one or more design groups by name, type or reduction factor. Each activation
 * reads the groups and their selection flags afresh from the group manager, and leaving the page
 * writes the flags back and insists on at least one. Rows hold CDesignGroup addresses, which the
 * text callback and compare cast back without a check.
 */
#include "dialogs/design/PickGroupPage.h"

#include "QMTData/DesignGroup.h"
#include "QMTData/GroupManager.h"
#include "QMTData/SortNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/core/MessageBox.h"

const int TPickGroupPage::smHelpContext[] = {IDC_PICK_LIST, 20276, 0, 0};

TPickGroupPage::TPickGroupPage(bool multiSelect)
    : TDesignListPage(IDD_DESIGN_PICKGROUP, QStringLiteral("Group"), smHelpContext, "design;group",
                      QStringLiteral("Select groups.  Click header to sort, again to reverse order."), IDC_PICK_PROMPT,
                      IDC_PICK_LIST, false),
      m_multi(multiSelect)
{
    m_list->InsertColumn(colName, QStringLiteral(" Group"), LVCFMT_LEFT, 136);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 153);
    m_list->InsertColumn(colFactor, QStringLiteral("LL Red."), LVCFMT_RIGHT, 51);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CDesignGroup*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this,
            [this](int sub) { DesignLists::sortOnClick(m_list, sub, DesignLists::dlGroups, kColumns, compare); });
}

QString TPickGroupPage::cellText(const CDesignGroup& group, int column)
{
    switch (column) {
    case colName:
        return group.name();
    case colType: {
        const QString type = group.designName();
        return type.isEmpty() ? QStringLiteral("Not defined") : type;
    }
    case colFactor:
        // Three decimals in a field of seven characters: 0.85 becomes "0.850" with two blanks in
        // front.
        return QString::asprintf("%7.3f", group.reductionFactor());
    default:
        return {};
    }
}

// Types sort opposite to names because of the minus sign. The smaller factor gives -1, as 0.6 does
// against 1.0; the values are compared and not subtracted, since that difference of -0.4 would be
// cut to 0 as an int.
int TPickGroupPage::compare(LPARAM a, LPARAM b, int column)
{
    const auto& ga = *reinterpret_cast<const CDesignGroup*>(a);
    const auto& gb = *reinterpret_cast<const CDesignGroup*>(b);
    switch (column) {
    case colName:
        return sortNames(ga.name(), gb.name());
    case colType:
        return -sortNames(ga.designName(), gb.designName());
    case colFactor:
        return ga.reductionFactor() < gb.reductionFactor() ? -1 : (gb.reductionFactor() < ga.reductionFactor() ? 1 : 0);
    default:
        return 0;
    }
}

BOOL TPickGroupPage::OnSetActive()
{
    std::vector<CData*> groups;
    std::vector<bool> selected;
    // Groups are numbered from 1, and a number without a group adds no row. Both vectors grow
    // together, so each flag stays with its group.
    for (int i = 1; i <= theGroupManager.groups(false); ++i)
        if (CDesignGroup* g = theGroupManager.group(i, false)) {
            groups.push_back(g);
            selected.push_back(g->isSelected());
        }
    DesignLists::fill(m_list, m_multi, groups, selected);
    return TDesignListPage::OnSetActive();
}

BOOL TPickGroupPage::OnKillActive()
{
    // The flags are written even when nothing is picked, so a refused exit still leaves the groups
    // unselected.
    if (DesignLists::writeBack(m_list) < 1) {
        AfxMessageBox(QStringLiteral("Please select at least one group."), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TDesignListPage::OnKillActive();
}
