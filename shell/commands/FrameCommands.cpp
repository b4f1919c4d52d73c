#include "shell/commands/FrameCommands.h"

#include "graphics/GraphicView.h"
#include "shell/MainFrame.h"
#include "toolkit/CmdUI.h"

CView* CFrameCommands::activeView() const
{
    return m_frame.activeView();
}

CGraphicWindowChildFrame* CFrameCommands::activeGraphicFrame() const
{
    return m_frame.activeGraphicFrame();
}

CGraphicView* CFrameCommands::activeGraphicView() const
{
    return m_frame.activeGraphicView();
}

CReportView* CFrameCommands::activeReportView(bool viewOnly) const
{
    return m_frame.activeReportView(viewOnly);
}

CObjGridView* CFrameCommands::activeGridView() const
{
    return m_frame.activeGridView();
}

CMemberView* CFrameCommands::activeMemberGraph() const
{
    return m_frame.activeMemberGraph();
}

CNodeView* CFrameCommands::activeNodeGraph() const
{
    return m_frame.activeNodeGraph();
}

bool CFrameCommands::isProjectOpen() const
{
    return m_frame.isProjectOpen();
}

CGraphicView* CFrameCommands::activeModelView() const
{
    CGraphicView* view = activeGraphicView();
    return view && view->windowType() == wtModel ? view : nullptr;
}

void CFrameCommands::recordDisabledReason(UINT commandId, UINT stringId) const
{
    m_frame.recordDisabledReason(commandId, stringId);
}

void CFrameCommands::clearDisabledReasons() const
{
    m_frame.clearDisabledReasons();
}

void CFrameCommands::enableOrRecord(CCmdUI* ui, UINT reason) const
{
    ui->Enable(reason == 0);
    if (reason != 0)
        recordDisabledReason(ui->m_nID, reason);
}

UINT CFrameCommands::firstFailing(std::initializer_list<std::pair<bool, UINT>> requirements)
{
    for (const auto& [holds, reason] : requirements)
        if (!holds)
            return reason;
    return 0;
}
