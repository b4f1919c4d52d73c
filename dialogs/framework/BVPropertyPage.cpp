/*
 * Routes a property page's two help requests, the context help event and the ID_HELP command, to
 * the library's shared help functions. The table and keywords are kept as pointers, so they must
 * outlive the page.
 */
#include "dialogs/framework/BVPropertyPage.h"

#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/DialogInit.h"

CBVPropertyPage::CBVPropertyPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, keywords, UseDialogResources)
{
}

CBVPropertyPage::CBVPropertyPage(UINT nIDTemplate, const QString& caption, const int* helpContext, const char* keywords,
                                 void (*useResources)())
    : CPropertyPage(nIDTemplate, caption), m_helpContext(helpContext), m_keywords(keywords),
      m_useResources(useResources)
{
    // The flag announces that the page has help; the mapping below answers the command.
    m_psp.dwFlags |= PSP_HASHELP;
    mapCommand(ID_HELP, [this] { OnHelpButton(); });
}

BOOL CBVPropertyPage::OnHelpInfo(HELPINFO* pHelpInfo)
{
    return DialogHelpInfo(pHelpInfo, m_helpContext, m_useResources);
}

void CBVPropertyPage::OnHelpButton()
{
    DialogHelpButton(this, m_keywords, m_useResources);
}
