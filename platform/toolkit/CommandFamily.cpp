/*
 * Groups command handlers into families and answers the command route for them through a table. A
 * family keeps its handlers by single id and by range. Adding it to a CCommandTable copies those
 * ids into the table's own lookup, so ids mapped later stay unknown to the route. A message then
 * goes from OnCmdMsg through dispatch to the execute or state of the family found, and on to the
 * next target if that declines. The table owns its families, and the lookups hold plain pointers
 * to them.
 */
#include "toolkit/CommandFamily.h"

#include "toolkit/CmdUI.h"

CCommandFamily::~CCommandFamily() = default;

void CCommandFamily::onCommand(UINT id, std::function<void()> handler)
{
    // The wrapper answers true, so a plain handler ends the route.
    m_commands[id] = [h = std::move(handler)](UINT) {
        h();
        return true;
    };
}

void CCommandFamily::onCommandEx(UINT id, std::function<bool(UINT)> handler)
{
    m_commands[id] = std::move(handler);
}

void CCommandFamily::onCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_commandRanges.push_back({first, last, [h = std::move(handler)](UINT id) {
                                   h(id);
                                   return true;
                               }});
}

void CCommandFamily::onState(UINT id, std::function<void(CCmdUI*)> update)
{
    m_states[id] = std::move(update);
}

void CCommandFamily::onStateRange(UINT first, UINT last, std::function<void(CCmdUI*)> update)
{
    m_stateRanges.push_back({first, last, std::move(update)});
}

namespace {
// A single id first, then the ranges, the last mapped first.
template <class H, class R>
const H* findIn(const std::unordered_map<UINT, H>& singles, const std::vector<R>& ranges, UINT id)
{
    if (auto it = singles.find(id); it != singles.end())
        return &it->second;
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r)
        if (id >= r->first && id <= r->last)
            return &r->handler;
    return nullptr;
}

// A single id 7 comes back as {7, 7}, and the singles have no fixed order. An id mapped both
// singly and in a range is listed twice, which does no harm in addFamily: it writes the same
// family again.
template <class H, class R>
std::vector<CCommandFamily::IdRange> idsOf(const std::unordered_map<UINT, H>& singles, const std::vector<R>& ranges)
{
    std::vector<CCommandFamily::IdRange> ids;
    for (const auto& [id, h] : singles)
        ids.push_back({id, id});
    for (const auto& r : ranges)
        ids.push_back({r.first, r.last});
    return ids;
}
} // namespace

const std::function<bool(UINT)>* CCommandFamily::findCommand(UINT id) const
{
    return findIn(m_commands, m_commandRanges, id);
}

const std::function<void(CCmdUI*)>* CCommandFamily::findState(UINT id) const
{
    return findIn(m_states, m_stateRanges, id);
}

bool CCommandFamily::handles(UINT id) const
{
    return findCommand(id) != nullptr;
}

bool CCommandFamily::updates(UINT id) const
{
    return findState(id) != nullptr;
}

std::vector<CCommandFamily::IdRange> CCommandFamily::commandIds() const
{
    return idsOf(m_commands, m_commandRanges);
}

std::vector<CCommandFamily::IdRange> CCommandFamily::stateIds() const
{
    return idsOf(m_states, m_stateRanges);
}

bool CCommandFamily::execute(UINT id)
{
    const auto* run = findCommand(id);
    return run && (*run)(id);
}

bool CCommandFamily::state(UINT id, CCmdUI& ui)
{
    const auto* update = findState(id);
    if (!update)
        return false;
    // As in a command map, an update counts as the answer unless it calls ContinueRouting;
    // clearing the flag on both sides keeps one target's request from being read as another's.
    ui.m_bContinueRouting = false;
    (*update)(&ui);
    const bool handled = !ui.m_bContinueRouting;
    ui.m_bContinueRouting = false;
    return handled;
}

CCommandTable::CCommandTable(CCmdTarget* owner) : m_owner(owner)
{
}

CCommandTable::~CCommandTable() = default;

void CCommandTable::addFamily(std::unique_ptr<CCommandFamily> family)
{
    // Each id of a range gets its own entry, so a wide range costs memory. The test against
    // r.first catches the wrap past the largest UINT: 0xFFFFFFFE to 0xFFFFFFFF takes two rounds,
    // then id becomes 0 and the loop ends.
    for (const auto& r : family->commandIds())
        for (UINT id = r.first; id >= r.first && id <= r.last; ++id)
            m_commands[id] = family.get();
    for (const auto& r : family->stateIds())
        for (UINT id = r.first; id >= r.first && id <= r.last; ++id)
            m_states[id] = family.get();
    // Moving the pointer leaves the family where it is, so the addresses stored above stay valid.
    m_families.push_back(std::move(family));
}

CCommandFamily* CCommandTable::familyOf(UINT id) const
{
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

CCommandFamily* CCommandTable::stateFamilyOf(UINT id) const
{
    const auto it = m_states.find(id);
    return it == m_states.end() ? nullptr : it->second;
}

// This replaces the base route: the table's routing delegate and the command map it inherits are
// not consulted, only its families.
BOOL CCommandTable::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (dispatch(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CCmdTarget* next = GetNextCmdTarget();
    return next && next != this ? next->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CCommandTable::dispatch(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) const
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        CCommandFamily* family = stateFamilyOf(nID);
        auto* ui = static_cast<CCmdUI*>(pExtra);
        return family && ui && family->state(nID, *ui);
    }
    // Families hold no control notifications, so these go straight to the next target.
    if (nCode != CN_COMMAND)
        return FALSE;
    CCommandFamily* family = familyOf(nID);
    if (!family)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = m_owner;
        return TRUE;
    }
    // May be FALSE although the query above says TRUE, when an onCommandEx handler passes the
    // command on.
    return family->execute(nID);
}
