/*
 * Gives tool pages their common header values and lets a page substitute its own help topic.
 */
#include "tools/ToolPage.h"

#include "tools/ToolLibrary.h"

CToolPage::CToolPage(UINT nIDTemplate, const QString& caption, const int* helpContext)
    : CBVPropertyPage(nIDTemplate, caption, helpContext, nullptr, UseToolResources)
{
    m_psp.dwSize = 52;
    m_psp.dwFlags = TOOL_PAGE_FLAGS;
}

LRESULT CToolPage::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    // Zero means no topic was set, so the base class answers.
    return m_topicContext ? LRESULT(m_topicContext) : CBVPropertyPage::OnHelpHitTest(wParam, lParam);
}
