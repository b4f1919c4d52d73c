#include "dialogs/framework/BVDialog.h"

#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"
#include "toolkit/core/MessageBox.h"

#include <QKeyEvent>

CBVDialog::CBVDialog(UINT nIDTemplate, QWidget* parent, const int* helpContext, const char* keywords)
    : CDialog(nIDTemplate, parent), m_helpContext(helpContext), m_keywords(keywords)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    mapCommand(IDHELP, [this] { OnHelpButton(); });
}

BOOL CBVDialog::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return DialogHelpInfo(pHelpInfo, m_helpContext, UseDialogResources);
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
