/*
 * Turns notifications from the dialogs into private messages to the main frame, which is looked up
 * afresh at each call; the methods keep no state.
 */
#include "dialogs/framework/ShellMessages.h"

#include "BVUser/ChangeCodes.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

void CShellMessages::gridsChanged()
{
    sendMessage(AfxGetMainWnd(), WM_MODEL_CHANGED, ccGrids, 0);
}

void CShellMessages::filterChangedByTab()
{
    sendMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, fcOwnEdit, 0);
}

// Posted, not sent, so the caller goes on without waiting for the frame to handle it.
void CShellMessages::postFilterChanged()
{
    postMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, fcFollow, 0);
}

void CShellMessages::reportDefinitionChanged()
{
    sendMessage(AfxGetMainWnd(), WM_REPORT_DEFINITION_CHANGED, 0, 0);
}

bool CShellMessages::showShortcuts()
{
    return sendMessage(AfxGetMainWnd(), WM_SHOW_SHORTCUTS, 0, 0) == 1;
}

void CShellMessages::customizeGraph()
{
    sendMessage(AfxGetMainWnd(), WM_CUSTOMIZE_GRAPH, 0, 0);
}
