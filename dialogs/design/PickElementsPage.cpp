/*
 * Shows the designable members for picking and carries the picks back to the model. Columns, cell
 * texts and sorting come from the member functions in DesignLists, which have to agree on the
 * column numbers. The list is rebuilt on each activation, and leaving the page writes it back
 * first and then checks the model's selection.
 */
#include "dialogs/design/PickElementsPage.h"

#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "toolkit/core/MessageBox.h"

const int TPickElementsPage::smHelpContext[] = {IDC_ELEMENT_LIST, 20276, 0, 0};

TPickElementsPage::TPickElementsPage()
    : TDesignListPage(IDD_DESIGN_ELEMENTLIST, QStringLiteral("Includes"), smHelpContext, "design;members",
                      QStringLiteral("&Select element(s) to group for design:"), -1, IDC_ELEMENT_LIST, false)
{
    DesignLists::addMemberColumns(m_list);
    m_list->SetTextCallback([this](int, int sub, LPARAM data) {
        return DesignLists::memberText(*reinterpret_cast<const CMember*>(data), m_list->columnAt(sub));
    });
    connect(m_list, &CListCtrl::columnClick, this, [this](int sub) {
        DesignLists::sortOnClick(m_list, sub, DesignLists::dlElements, DesignLists::kMemberColumns,
                                 DesignLists::compareMembers);
    });
}

BOOL TPickElementsPage::OnSetActive()
{
    std::vector<CData*> members;
    std::vector<bool> selected;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        auto* m = static_cast<CMember*>(e);
        // Members that cannot be designed get no row, and their selection is left as it was.
        if (!m->isDesignable())
            continue;
        members.push_back(m);
        selected.push_back(m->isSelected());
    }
    DesignLists::fill(m_list, true, members, selected);
    return TDesignListPage::OnSetActive();
}

BOOL TPickElementsPage::OnKillActive()
{
    // Needed before the test below, which counts the selected members in the model. FALSE keeps
    // the page active.
    DesignLists::writeBack(m_list);
    if (theModel.elements(eeMember, EScope::Selected).size() < 1) {
        MessageBox(nullptr, QStringLiteral("Please select at least one member"), QStringLiteral("Design Check"),
                   MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TDesignListPage::OnKillActive();
}
