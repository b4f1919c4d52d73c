/*
 * Keeps section states by row number and lists every state object so that ResetAll can reach them.
 */
#include "dialogs/inspectors/InspectorClassState.h"

#include <algorithm>

namespace {

std::vector<CInspectorClassState*>& registry()
{
    // A function-local static exists from the first registration on, whatever order static state
    // objects in different source files are built in. It also outlives those objects, whose
    // destructors still use it.
    static std::vector<CInspectorClassState*> states;
    return states;
}

} // namespace

CInspectorClassState::CInspectorClassState()
{
    registry().push_back(this);
}

CInspectorClassState::~CInspectorClassState()
{
    auto& states = registry();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

bool CInspectorClassState::isCollapsed(int row) const
{
    return row >= 0 && std::size_t(row) < m_collapsed.size() && m_collapsed[std::size_t(row)];
}

void CInspectorClassState::setCollapsed(int row, bool collapsed)
{
    if (row < 0)
        return;
    if (std::size_t(row) >= m_collapsed.size())
        m_collapsed.resize(std::size_t(row) + 1, 0);
    m_collapsed[std::size_t(row)] = collapsed ? 1 : 0;
}

void CInspectorClassState::startSections(std::vector<char> collapsed)
{
    m_collapsed = std::move(collapsed);
    m_initialized = true;
}

void CInspectorClassState::reset()
{
    m_collapsed.clear();
    m_initialized = false;
}

void CInspectorClassState::ResetAll()
{
    for (CInspectorClassState* state : registry())
        state->reset();
}
