#pragma once
// The base of the main frame's command families (shell/commands/*Commands.h): the frame they act
// in, its active windows, and the enabling rules the families share. A family maps its commands in
// its constructor; the frame adds it to its command table (CMainFrame::commandTable), which stands
// in the command route at the frame's place.
#include "toolkit/CommandFamily.h"

#include <initializer_list>
#include <utility>

class CMainFrame;
class CGraphicView;
class CGraphicWindowChildFrame;
class CMemberView;
class CNodeView;
class CObjGridView;
class CReportView;
class CView;

class CFrameCommands : public CCommandFamily
{
public:
    explicit CFrameCommands(CMainFrame& frame) : m_frame(frame) {}

protected:
    CMainFrame& frame() const { return m_frame; }

    // The frame's active windows (CMainFrame's functions of the same names).
    CView* activeView() const;
    CGraphicWindowChildFrame* activeGraphicFrame() const;
    CGraphicView* activeGraphicView() const;
    CReportView* activeReportView(bool viewOnly = false) const;
    CObjGridView* activeGridView() const;
    CMemberView* activeMemberGraph() const;
    CNodeView* activeNodeGraph() const;
    bool isProjectOpen() const;
    // The active graphic view when it is in model mode (window type wtModel); null otherwise.
    CGraphicView* activeModelView() const;

    // The reasons of disabled commands, in the frame's record.
    void recordDisabledReason(UINT commandId, UINT stringId) const;
    void clearDisabledReasons() const;
    // Enables the item, or disables it and records the reason (0: enable).
    void enableOrRecord(CCmdUI* ui, UINT reason) const;
    // The reason of the first requirement that fails (each a condition and its reason), 0 when all
    // hold.
    static UINT firstFailing(std::initializer_list<std::pair<bool, UINT>> requirements);

private:
    CMainFrame& m_frame;
};
