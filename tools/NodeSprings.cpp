/*
 * Indexes springs by node in one pass over the model, then relies on added() and removed() to stay
 * current. The map holds plain pointers, so a spring must be reported before it is deleted.
 */
#include "tools/NodeSprings.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Direction.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Spring.h"

#include <algorithm>

CNodeSprings::CNodeSprings()
{
    for (CElement* e : theModel.elements(eeSpring, EScope::All))
        if (auto* spring = dynamic_cast<CSpring*>(e))
            added(spring);
}

const std::vector<CSpring*>& CNodeSprings::at(const CNode* node) const
{
    // One shared empty list gives the returned reference something lasting to refer to.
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
    // The lookup goes by the spring's node, so the spring must still have the node it was entered
    // under.
    const auto found = m_springs.find(spring->node());
    if (found != m_springs.end())
        std::erase(found->second, spring);
}

bool ActsAlongSupport(const double direction[3], const CNode& node)
{
    static const int fixities[3] = {edX, edY, edZ};
    // Direction (0, 0, 1) gives true where Z is fixed, but false where only X and Y are.
    for (int i = 0; i < 3; ++i)
        if (!zero(direction[i], TOLERANCE) && node.isFixed(fixities[i]))
            return true;
    return false;
}
