/*
 * Offers the waiting connections whose tool matches the given group and makes the picked ones the
 * selected connections. OnInitDialog fills the list, and OnWizardNext writes the picks back before
 * it asks the waiting list how many are selected. Rows carry CConnection addresses for the text
 * callback and compare. The page keeps only a reference to the group, so the group has to outlive
 * the page.
 */
#include "dialogs/design/PickConnectionsPage.h"

#include "QMTData/ConnectionGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Member.h"
#include "QMTData/SortNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>

const int TPickConnectionsPage::smHelpContext[] = {IDC_ELEMENT_LIST, 20277, 0, 0};

namespace {

QString toolName(const CConnection& c)
{
    // The range test guards the lookup in ConnectionTypeName: a tool outside ectShear to ectMoment
    // gives an empty text and never indexes the array.
    const int tool = c.connectionTool();
    return tool >= ectShear && tool <= ectMoment ? QString::fromLatin1(ConnectionTypeName[tool]) : QString();
}

QString memberName(const CConnection& c)
{
    // A connection may have no member; its cell is then empty and it sorts as an empty name.
    const CMember* m = c.member();
    return m ? m->name() : QString();
}

} // namespace

TPickConnectionsPage::TPickConnectionsPage(const CConnectionGroup& group)
    : TDesignListPage(IDD_PICK_ELEMENTS, QStringLiteral("Select Elements to Check (or Design)"), smHelpContext,
                      "design;connections", QStringLiteral("&Select element(s) to group for design:"), -1,
                      IDC_ELEMENT_LIST, true),
      m_group(group)
{
    m_list->InsertColumn(colName, QStringLiteral(" Connection"), LVCFMT_LEFT, 68);
    m_list->InsertColumn(colType, QStringLiteral("Type"), LVCFMT_LEFT, 100);
    m_list->InsertColumn(colMember, QStringLiteral("Member"), LVCFMT_LEFT, 100);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return cellText(*reinterpret_cast<const CConnection*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this,
            [this](int sub) { DesignLists::sortOnClick(m_list, sub, DesignLists::dlConnections, kColumns, compare); });
}

QString TPickConnectionsPage::cellText(const CConnection& connection, int column)
{
    switch (column) {
    case colName:
        return connection.name();
    case colType:
        return toolName(connection);
    case colMember:
        return memberName(connection);
    default:
        return {};
    }
}

// Only the connection name compares in plain sortNames order; type and member are negated and run
// the other way.
int TPickConnectionsPage::compare(LPARAM a, LPARAM b, int column)
{
    const auto& ca = *reinterpret_cast<const CConnection*>(a);
    const auto& cb = *reinterpret_cast<const CConnection*>(b);
    switch (column) {
    case colName:
        return sortNames(ca.name(), cb.name());
    case colType:
        return -sortNames(toolName(ca), toolName(cb));
    case colMember:
        return -sortNames(memberName(ca), memberName(cb));
    default:
        return 0;
    }
}

// The list is filled when the dialog is set up and not on each activation, so returning to the
// page does not rebuild the rows. The group's type is also read here, not in the constructor, and
// must be set by then.
BOOL TPickConnectionsPage::OnInitDialog()
{
    TDesignListPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    std::vector<CData*> connections;
    std::vector<bool> selected;
    for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
        if (CConnection* c = CConnectionGroup::waitingListConnection(i, false);
            c && c->connectionTool() == m_group.type()) {
            connections.push_back(c);
            selected.push_back(c->isSelected());
        }
    DesignLists::fill(m_list, true, connections, selected);
    return TRUE;
}

BOOL TPickConnectionsPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TDesignListPage::OnSetActive();
}

LRESULT TPickConnectionsPage::OnWizardNext()
{
    // The picks must reach the connections first, because the count below is taken from the
    // waiting list and not from this list control.
    DesignLists::writeBack(m_list);
    if (CConnectionGroup::waitingListCount(true) < 1) {
        MessageBox(nullptr, QStringLiteral("Please select at least one connection"), QStringLiteral("Design Check"),
                   MB_OK | MB_ICONEXCLAMATION);
        // As in MFC wizards, -1 means stay on this page.
        return -1;
    }
    return 3007;
}
