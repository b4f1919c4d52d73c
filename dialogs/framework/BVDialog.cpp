/*
 * Gives derived dialogs a common button row and routes their help requests: a control's help goes
 * through the id table, the Help button through the keyword list. Both are stored as bare
 * pointers, so they must outlive the dialog.
 */
#include "dialogs/framework/BVDialog.h"

#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"
#include "toolkit/core/MessageBox.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>

CBVDialog::CBVDialog(UINT nIDTemplate, QWidget* parent, const int* helpContext, const char* keywords)
    : CDialog(nIDTemplate, parent), m_helpContext(helpContext), m_keywords(keywords)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    // Ties the handler to the id that addButtonBox gives the Help button; a dialog without that
    // button simply has the mapping in place.
    mapCommand(IDHELP, [this] { OnHelpButton(); });
}

BOOL CBVDialog::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return DialogHelpInfo(pHelpInfo, m_helpContext, UseDialogResources);
}

QDialogButtonBox* CBVDialog::addButtonBox(bool withHelp)
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    SetDlgCtrlID(ok, IDOK);
    SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    if (withHelp)
        SetDlgCtrlID(buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole), IDHELP);
    ok->setDefault(true);
    return buttons;
}

void CBVDialog::OnHelpButton()
{
    DialogHelpButton(this, m_keywords, UseDialogResources);
}

void CBVDialog::keyPressEvent(QKeyEvent* e)
{
    if (EnterWhatsThisOnKey(e)) {
        e->accept();
        return;
    }
    CDialog::keyPressEvent(e);
}
