/*
 * Offers ungrouped members for a new group: the constructor sets up columns, cell texts and
 * sorting, OnInitDialog fills the rows, and OnWizardNext writes the selection back. The members'
 * own selection flags carry the result, so the page keeps no list of picked members.
 */
#include "dialogs/design/DesignPickMembersPage.h"

#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLabel>

const int TDesignPickMembersPage::smHelpContext[] = {IDC_ELEMENT_LIST, 20277, 0, 0};

TDesignPickMembersPage::TDesignPickMembersPage()
    : TDesignListPage(IDD_PICK_ELEMENTS, QStringLiteral("Select Elements to Check (or Design)"), smHelpContext,
                      "design;members", QStringLiteral("&Select element(s) to group for design:"), -1, IDC_ELEMENT_LIST,
                      true)
{
    DesignLists::addMemberColumns(m_list);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        // sub is a display position; columnAt turns it into the logical column, so texts stay
        // right after a column is dragged.
        return DesignLists::memberText(*reinterpret_cast<const CMember*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) {
        DesignLists::sortOnClick(m_list, sub, DesignLists::dlMembers, DesignLists::kMemberColumns,
                                 DesignLists::compareMembers);
    });
}

BOOL TDesignPickMembersPage::OnInitDialog()
{
    TDesignListPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    std::vector<CData*> members;
    std::vector<bool> selected;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        auto* m = static_cast<CMember*>(e);
        if (theGroupManager.isMemberGrouped(m) != 0) {
            // Next counts selected members over the whole model, so a grouped member left selected
            // would satisfy that test without being in the list.
            m->unSelect();
            continue;
        }
        members.push_back(m);
        selected.push_back(m->isSelected());
    }
    DesignLists::fill(m_list, true, members, selected);
    return TRUE;
}

BOOL TDesignPickMembersPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TDesignListPage::OnSetActive();
}

LRESULT TDesignPickMembersPage::OnWizardNext()
{
    // Must come before the test below, which reads the members' flags and not the list.
    DesignLists::writeBack(m_list);
    if (theModel.elements(eeMember, EScope::Selected).size() < 1) {
        MessageBox(nullptr, QStringLiteral("Please select at least one member"), QStringLiteral("Design Check"),
                   MB_OK | MB_ICONEXCLAMATION);
        // -1 keeps the wizard on this page.
        return -1;
    }
    return 3007;
}
