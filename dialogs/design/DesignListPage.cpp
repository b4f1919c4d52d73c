/*
 * Lays out a list page: the prompt over the list in a stretching column, with the optional picture
 * to its right. No columns or text callbacks are added here; that is left to the derived page.
 */
#include "dialogs/design/DesignListPage.h"

#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/DialogPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TDesignListPage::TDesignListPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords,
                                 const QString& prompt, int promptId, int listId, bool withPicture)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, keywords)
{
    auto* top = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(prompt, this);
    if (promptId >= 0)
        SetDlgCtrlID(label, promptId);
    m_list = DesignLists::makeList(this, listId);
    // The buddy link lets an & key in the prompt move the focus to the list.
    label->setBuddy(m_list);
    column->addWidget(label);
    column->addWidget(m_list, 1);
    top->addLayout(column, 1);
    if (withPicture) {
        m_picture = DialogPictureLabel(this);
        SetDlgCtrlID(m_picture, IDC_PICTURE);
        top->addWidget(m_picture, 0, Qt::AlignTop);
    }
}
