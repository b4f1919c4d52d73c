#include "tools/NodeSprings.h"

#include "QMTData/Model.h"
#include "QMTData/Spring.h"

#include <algorithm>

CNodeSprings::CNodeSprings()
{
    for (int i = 1, count = theModel.elements(eeSpring, false); i <= count; ++i)
        if (auto* spring = dynamic_cast<CSpring*>(theModel.element(eeSpring, i, false)))
            added(spring);
}

const std::vector<CSpring*>& CNodeSprings::at(const CNode* node) const
{
    static const std::vector<CSpring*> none;
    const auto found = m_springs.find(node);
    return found == m_springs.end() ? none : found->second;
}

void CNodeSprings::added(CSpring* spring)
{
    if (spring && !spring->isRotational() && spring->node())
        m_springs[spring->node()].push_back(spring);
}

void CNodeSprings::removed(const CSpring* spring)
{
    if (!spring)
        return;
    const auto found = m_springs.find(spring->node());
    if (found != m_springs.end())
        std::erase(found->second, spring);
}
