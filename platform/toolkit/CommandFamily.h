#pragma once
// Commands as objects. A command family holds the handlers of a group of commands (a menu's, say):
// for each command id what the command does (execute) and what its item shows (state: enabled,
// check mark, radio mark, text, and the reason recorded when it is disabled, by whatever the
// family records reasons with). A command table holds the families of a target by command id and
// stands in the command route right after that target: the target's next target is the table and
// the table's the target's former next. So the route keeps its order (a main frame's: active view,
// its document, the child frame, the main frame and its table, the application).
//
// A family maps its ids in its constructor with onCommand / onState (and their range and "may
// pass on" forms); the table learns the ids when the family is added. Within a family a single id
// comes before a range that holds it, as in a command map; an id of two families goes to the one
// added last, as a second mapping in one command map replaces the first.
#include "toolkit/CmdTarget.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CCmdUI;

class CCommandFamily
{
public:
    CCommandFamily() = default;
    virtual ~CCommandFamily();
    CCommandFamily(const CCommandFamily&) = delete;
    CCommandFamily& operator=(const CCommandFamily&) = delete;

    // Runs the command. False when the family has no handler for it or its handler lets the
    // command go on along the route.
    virtual bool execute(UINT id);
    // Fills what the command's item shows. False when the family has no update for it or its
    // update lets the route go on (CCmdUI::ContinueRouting).
    virtual bool state(UINT id, CCmdUI& ui);

    // Whether the family handles the command / updates its item.
    bool handles(UINT id) const;
    bool updates(UINT id) const;

    // The ids the family maps, each as a range of ids (a single id is a range of one).
    struct IdRange
    {
        UINT first, last;
    };
    std::vector<IdRange> commandIds() const;
    std::vector<IdRange> stateIds() const;

protected:
    void onCommand(UINT id, std::function<void()> handler);
    // The handler answers false to let the command go on along the route.
    void onCommandEx(UINT id, std::function<bool(UINT)> handler);
    void onCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void onState(UINT id, std::function<void(CCmdUI*)> update);
    void onStateRange(UINT first, UINT last, std::function<void(CCmdUI*)> update);

private:
    template <class H>
    struct Range
    {
        UINT first, last;
        H handler;
    };
    const std::function<bool(UINT)>* findCommand(UINT id) const;
    const std::function<void(CCmdUI*)>* findState(UINT id) const;

    std::unordered_map<UINT, std::function<bool(UINT)>> m_commands;
    std::vector<Range<std::function<bool(UINT)>>> m_commandRanges;
    std::unordered_map<UINT, std::function<void(CCmdUI*)>> m_states;
    std::vector<Range<std::function<void(CCmdUI*)>>> m_stateRanges;
};

// The families of a target, by command id; a step of the command route (see above).
class CCommandTable : public CCmdTarget
{
public:
    // owner: the target whose commands the table holds; it is named as the handler's target when
    // the route is asked only whether a handler exists.
    explicit CCommandTable(CCmdTarget* owner);
    ~CCommandTable() override;

    // Takes the family and registers its ids (replacing a family added before for the same id).
    template <class F>
    F& add(std::unique_ptr<F> family)
    {
        F& f = *family;
        addFamily(std::move(family));
        return f;
    }

    // The family of a command / of a command's update; null when none.
    CCommandFamily* familyOf(UINT id) const;
    CCommandFamily* stateFamilyOf(UINT id) const;

    // The first family of the class; null when there is none.
    template <class F>
    F* family() const
    {
        for (const auto& f : m_families)
            if (auto* found = dynamic_cast<F*>(f.get()))
                return found;
        return nullptr;
    }

    // The table's step of the route, then the next target: CN_COMMAND runs the command
    // (pHandlerInfo set: says only that the owner has a handler); CN_UPDATE_COMMAND_UI fills the
    // CCmdUI in pExtra. TRUE when a family (or a later target) handled it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    void addFamily(std::unique_ptr<CCommandFamily> family);
    BOOL dispatch(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) const;

    CCmdTarget* m_owner;

    std::vector<std::unique_ptr<CCommandFamily>> m_families;
    std::unordered_map<UINT, CCommandFamily*> m_commands, m_states;
};
