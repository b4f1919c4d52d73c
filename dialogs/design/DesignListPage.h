#pragma once
// The base of the list pages of the design wizards and pickers: a prompt above an owner-drawn
// report list (CBVListCtrl) and, on the wizard pages, the wizard's picture (90). The list mechanics
// themselves are in DesignLists.h.
#include "dialogs/framework/BVPropertyPage.h"

class CBVListCtrl;
class QLabel;

class TDesignListPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDC_PICTURE = 90,
        IDC_PICK_PROMPT = 687,
        IDC_PICK_LIST = 268,
        IDC_ELEMENT_LIST = 269,
        // The templates known by name.
        IDD_DESIGN_PICKGROUP = 3701,
        IDD_DESIGN_PICKMESH = 3702,
        IDD_DESIGN_ELEMENTLIST = 3703,
        // The wizards' list page.
        IDD_PICK_ELEMENTS = 3013,
    };

    // promptId -1: a prompt without an id; withPicture: the wizard's picture beside the list.
    TDesignListPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords,
                    const QString& prompt, int promptId, int listId, bool withPicture);

    CBVListCtrl* list() const { return m_list; }

protected:
    CBVListCtrl* m_list;
    QLabel* m_picture = nullptr;
};
