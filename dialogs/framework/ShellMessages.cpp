#include "dialogs/framework/ShellMessages.h"

#include "BVUser/ChangeCodes.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

namespace {
// WM_FILTER_CHANGED: 0 the project bar follows too, 2 it was the project bar's own edit.
constexpr WPARAM kFilterFromCaseChange = 0;
constexpr WPARAM kFilterFromTab = 2;
} // namespace

void CShellMessages::gridsChanged()
{
    sendMessage(AfxGetMainWnd(), WM_MODEL_CHANGED, ccGrids, 0);
}

void CShellMessages::filterChangedByTab()
{
    sendMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, kFilterFromTab, 0);
}

void CShellMessages::postFilterChanged()
{
    postMessage(AfxGetMainWnd(), WM_FILTER_CHANGED, kFilterFromCaseChange, 0);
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
