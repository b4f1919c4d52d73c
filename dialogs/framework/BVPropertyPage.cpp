#include "dialogs/framework/BVPropertyPage.h"

#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"

CBVPropertyPage::CBVPropertyPage(UINT nIDTemplate, const QString& caption, const int* helpContext,
                                 const char* keywords)
    : CPropertyPage(nIDTemplate, caption), m_helpContext(helpContext), m_keywords(keywords)
{
    m_psp.dwFlags |= PSP_HASHELP;
    mapCommand(ID_HELP, [this] { OnHelpButton(); });
}

BOOL CBVPropertyPage::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return DialogHelpInfo(pHelpInfo, m_helpContext, UseDialogResources);
}

void CBVPropertyPage::OnHelpButton()
{
    DialogHelpButton(this, m_keywords, UseDialogResources);
}
