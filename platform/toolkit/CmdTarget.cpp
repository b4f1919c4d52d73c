/*
 * Offers a numeric command to a chain of targets until one of them handles it. OnCommand turns a
 * raw message into a command, which has to pass its update query first, or into a control
 * notification. OnCmdMsg then carries it along the route, and dispatchOwnCmdMsg looks up and runs
 * the handler in the target's own Map, which the map functions fill. Mapping a single id again
 * replaces its earlier handler, while ranges pile up. The depth counter is per thread and shared
 * by the targets.
 */
#include "toolkit/CmdTarget.h"

#include "toolkit/CmdUI.h"

#include <unordered_map>
#include <vector>

namespace {
// A route that loops back on itself (a view whose next target is its own frame) ends here
// instead of overflowing the stack.
constexpr int kMaxRouteDepth = 64;
// Counts the nested CCmdTarget::OnCmdMsg calls of this thread. Steps to a delegate and to a next
// target both add to it, so a long straight chain uses it up just as a loop does.
thread_local int tRouteDepth = 0;

struct DepthGuard
{
    DepthGuard() { ++tRouteDepth; }
    ~DepthGuard() { --tRouteDepth; }
};

template <class H>
struct Range
{
    UINT first, last;
    H handler;
};
} // namespace

struct CCmdTarget::Map
{
    // A command handler: plain (ex == nullptr) or one that may pass the command on.
    struct Command
    {
        std::function<void(UINT)> plain;
        std::function<bool(UINT)> ex;
    };
    std::unordered_map<UINT, Command> commands;
    std::vector<Range<Command>> commandRanges;
    std::unordered_map<UINT, std::function<void(CCmdUI*)>> updates;
    std::vector<Range<std::function<void(CCmdUI*)>>> updateRanges;
    // The key has the notification code in its upper 32 bits and the control id in the lower 32:
    // EN_CHANGE (0x0300) of id 5 is 0x0000030000000005.
    std::unordered_map<std::uint64_t, std::function<void()>> notifications;

    const Command* findCommand(UINT nID) const { return find(commands, commandRanges, nID); }
    const std::function<void(CCmdUI*)>* findUpdate(UINT nID) const { return find(updates, updateRanges, nID); }

    // A single id first, then the ranges, the last mapped first.
    template <class H>
    static const H* find(const std::unordered_map<UINT, H>& singles, const std::vector<Range<H>>& ranges, UINT nID)
    {
        if (auto it = singles.find(nID); it != singles.end())
            return &it->second;
        // Both ends belong to a range. With 100-200 mapped before 150-160, id 155 finds the second
        // range and id 170 the first.
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
            if (nID >= r->first && nID <= r->last)
                return &r->handler;
        return nullptr;
    }
};

CCmdTarget::CCmdTarget() : m_map(std::make_unique<Map>())
{
}

// Defined here, where Map is a complete type, because unique_ptr needs that to delete it.
CCmdTarget::~CCmdTarget() = default;

void CCmdTarget::mapCommand(UINT nID, std::function<void()> handler)
{
    // The wrapper drops the id so that single commands and ranges share one handler signature.
    m_map->commands[nID] = {[h = std::move(handler)](UINT) { h(); }, nullptr};
}

void CCmdTarget::mapCommandEx(UINT nID, std::function<bool(UINT)> handler)
{
    m_map->commands[nID] = {nullptr, std::move(handler)};
}

void CCmdTarget::mapCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler)
{
    m_map->commandRanges.push_back({nFirst, nLast, {std::move(handler), nullptr}});
}

void CCmdTarget::mapNotify(UINT nCode, UINT nID, std::function<void()> handler)
{
    m_map->notifications[(std::uint64_t(nCode) << 32) | nID] = std::move(handler);
}

void CCmdTarget::mapUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler)
{
    m_map->updates[nID] = std::move(handler);
}

void CCmdTarget::mapUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> handler)
{
    m_map->updateRanges.push_back({nFirst, nLast, std::move(handler)});
}

BOOL CCmdTarget::dispatchOwnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const auto* update = m_map->findUpdate(nID);
        auto* ui = static_cast<CCmdUI*>(pExtra);
        if (!update || !ui)
            return FALSE;
        // A handler counts as having answered unless it calls ContinueRouting, even if it changed
        // nothing in ui. The flag is cleared before the call, so an old request is not taken for
        // this handler's, and again after it, so none reaches the next target.
        ui->m_bContinueRouting = false;
        (*update)(ui);
        const bool handled = !ui->m_bContinueRouting;
        ui->m_bContinueRouting = false;
        return handled;
    }
    if (nCode == CN_COMMAND) {
        const Map::Command* command = m_map->findCommand(nID);
        if (!command)
            return FALSE;
        // A query stops before the handler runs, so a mapCommandEx handler counts as present even
        // if it would pass the command on.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (command->ex)
            return command->ex(nID);
        command->plain(nID);
        return TRUE;
    }
    // Any other code is a control notification, found only under its exact code and id; there are
    // no ranges for these.
    const auto it = m_map->notifications.find((std::uint64_t(UINT(nCode)) << 32) | nID);
    if (it == m_map->notifications.end())
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    it->second();
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // At the limit the message counts as unhandled, and the callers further up go on with their
    // own maps.
    if (tRouteDepth >= kMaxRouteDepth)
        return FALSE;
    // The destructor lowers the count on every way out, including an exception from a handler.
    DepthGuard guard;
    if (CCmdTarget* first = GetRoutingDelegate();
        first && first != this && first->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (dispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_next && m_next != this ? m_next->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CCmdTarget::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (lParam == 0) {
        // A menu item, toolbar button or accelerator: make sure the command has not become
        // disabled since the item was drawn.
        CCmdUI state(nID);
        // The state starts out enabled, so a command without an update handler goes on to run.
        // This differs from CCmdUI::DoUpdate, which can disable a command for want of a command
        // handler.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.enabled())
            return TRUE;
        return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    }
    // BN_CLICKED and CN_COMMAND are both 0, so a button's click runs the command handler of its
    // id, without the update query above. A wParam of 0x03000005 is id 5 with code EN_CHANGE.
    return OnCmdMsg(nID, int(HIWORD(wParam)), nullptr, nullptr);
}

bool CCmdTarget::HasCommandHandler(UINT nID)
{
    AFX_CMDHANDLERINFO info;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
}
