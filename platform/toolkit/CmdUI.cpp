/*
 * Stores what update handlers decide about a command and, in DoUpdate, asks the route for that
 * decision.
 */
#include "toolkit/CmdUI.h"

#include "toolkit/CmdTarget.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_enabled = bOn != FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_check = nCheck;
    m_radio = false;
    m_checkChanged = true;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_check = bOn ? 1 : 0;
    m_radio = true;
    m_checkChanged = true;
}

void CCmdUI::SetText(const QString& text)
{
    m_text = text;
    m_textChanged = true;
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool bDisableIfNoHandler)
{
    if (!target)
        return false;
    m_bEnableChanged = false;
    m_bContinueRouting = false;
    const bool answered = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // A handler that set only a check mark or a text leaves the flag false, so the presence of a
    // command handler still decides.
    if (bDisableIfNoHandler && !m_bEnableChanged)
        Enable(target->HasCommandHandler(m_nID));
    return answered;
}
