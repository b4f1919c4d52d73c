#pragma once
// Command handling by numeric command id, along a route of targets.
//
// A target has a command map: handlers for commands (mapCommand, mapCommandEx, ranges) and for
// their update queries (mapUpdateCommandUI). OnCmdMsg offers a command to, in this order:
//   1. the routing delegate (a frame's active child frame or active view), whose own route runs;
//   2. the target's own map;
//   3. the next target (a view's document, the main frame's application).
// So the main frame's route is: active view, its document, the child frame, the main frame, the
// application; the first that handles the command wins. A target that overrides OnCmdMsg can
// intercept every command before the route (the main frame swallows commands while a progress
// dialog is up).
//
// Menus, toolbars and accelerators enter by OnCommand, which runs a command only when its
// update query leaves it enabled (a disabled command is never executed).
#include "toolkit/core/WinTypes.h"

#include <functional>
#include <memory>

class CCmdUI;

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Passed with CN_COMMAND to ask only whether a handler exists (it is not run).
struct AFX_CMDHANDLERINFO
{
    class CCmdTarget* pTarget = nullptr;
};

constexpr WORD LOWORD(WPARAM w)
{
    return WORD(w & 0xFFFF);
}
constexpr WORD HIWORD(WPARAM w)
{
    return WORD((w >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(UINT low, UINT high)
{
    return WPARAM((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr LPARAM MAKELPARAM(UINT low, UINT high)
{
    return LPARAM((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

// Notification codes of controls (the high word of a control's command).
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_KILLFOCUS = 0x0200;

class CCmdTarget
{
public:
    CCmdTarget();
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // nCode CN_COMMAND: run the handler (pHandlerInfo set: only say whether one exists, and
    // which target has it). nCode CN_UPDATE_COMMAND_UI: pExtra is the CCmdUI to fill.
    // Returns TRUE when some target of the route handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // A command (the command id in the low word of wParam). From a menu, a toolbar button or an
    // accelerator (lParam 0) it runs only when its update query leaves it enabled; a control's
    // notification (lParam the control, the code in the high word) goes to the handlers mapped
    // for that code. Returns TRUE when the command was handled or refused as disabled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // Whether some target of the route has a handler for the command.
    bool HasCommandHandler(UINT nID);

    // The target offered every command first; null by default.
    virtual CCmdTarget* GetRoutingDelegate() const { return nullptr; }
    // The target offered a command this one did not handle.
    void SetNextCmdTarget(CCmdTarget* next) { m_next = next; }
    CCmdTarget* GetNextCmdTarget() const { return m_next; }

protected:
    // The command map.
    void mapCommand(UINT nID, std::function<void()> handler);
    // The handler returns false to let the command go on along the route.
    void mapCommandEx(UINT nID, std::function<bool(UINT)> handler);
    void mapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler);
    // A control's notification other than a click (EN_CHANGE, CBN_SELCHANGE ...).
    void mapNotify(UINT nCode, UINT nID, std::function<void()> handler);
    void mapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler);
    void mapUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler);

    // The own map alone (step 2 above).
    BOOL dispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

private:
    struct Map;
    std::unique_ptr<Map> m_map;
    CCmdTarget* m_next = nullptr;
};
