/*
 * Plays the changes of one step backward or forward, since a later change may build on an earlier
 * one.
 */
#include "BVUser/UndoStep.h"

void CUndoStep::undo()
{
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        (*it)->undo();
}

void CUndoStep::redo()
{
    for (auto& c : m_changes)
        c->redo();
}

ETChangeCode CUndoStep::code() const
{
    if (m_changes.empty())
        return ccNone;
    const ETChangeCode first = m_changes.front()->code();
    for (const auto& c : m_changes)
        if (c->code() != first)
            return ccModify;
    return first;
}

void CUndoStep::rollback(int count)
{
    // With five changes and a count of 3, the fifth and then the fourth are undone and dropped. A
    // negative count does nothing.
    while (int(m_changes.size()) > count && count >= 0) {
        m_changes.back()->undo();
        m_changes.pop_back();
    }
}
