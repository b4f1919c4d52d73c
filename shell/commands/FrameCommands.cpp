/*
 * Gives the command families short access to the frame's active windows and its record of disabled
 * reasons. Lookups are forwarded to the frame on each call and nothing is cached, so a result may
 * be null and holds only for that moment. Menu handlers chain firstFailing into enableOrRecord.
 */
#include "shell/commands/FrameCommands.h"

#include "BVUser/Controller.h"
#include "graphics/GraphicView.h"
#include "shell/MainFrame.h"
#include "toolkit/CmdUI.h"

CView* CFrameCommands::activeView() const
{
    return m_frame.windows().activeView();
}

CGraphicWindowChildFrame* CFrameCommands::activeGraphicFrame() const
{
    return m_frame.windows().activeGraphicFrame();
}

CGraphicView* CFrameCommands::activeGraphicView() const
{
    return m_frame.windows().activeGraphicView();
}

CReportView* CFrameCommands::activeReportView(bool viewOnly) const
{
    return m_frame.activeReportView(viewOnly);
}

CObjGridView* CFrameCommands::activeGridView() const
{
    return m_frame.windows().activeGridView();
}

CMemberView* CFrameCommands::activeMemberGraph() const
{
    return m_frame.windows().activeMemberGraph();
}

CNodeView* CFrameCommands::activeNodeGraph() const
{
    return m_frame.windows().activeNodeGraph();
}

bool CFrameCommands::isProjectOpen() const
{
    return theController.isProjectOpen();
}

CGraphicView* CFrameCommands::activeModelView() const
{
    CGraphicView* view = activeGraphicView();
    return view && view->windowType() == wtModel ? view : nullptr;
}

void CFrameCommands::recordDisabledReason(UINT commandId, UINT stringId) const
{
    m_frame.disabledReasons().record(commandId, stringId);
}

void CFrameCommands::clearDisabledReasons() const
{
    m_frame.disabledReasons().clear();
}

// Reason 0 means enabled, so a string id of 0 cannot serve as a reason.
void CFrameCommands::enableOrRecord(CCmdUI* ui, UINT reason) const
{
    ui->Enable(reason == 0);
    if (reason != 0)
        recordDisabledReason(ui->m_nID, reason);
}

// The order of the list decides which reason the user sees: {true, 5}, {false, 7}, {false, 9}
// gives 7.
UINT CFrameCommands::firstFailing(std::initializer_list<std::pair<bool, UINT>> requirements)
{
    for (const auto& [holds, reason] : requirements)
        if (!holds)
            return reason;
    return 0;
}
