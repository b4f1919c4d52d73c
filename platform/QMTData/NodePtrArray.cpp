/*
 * Answers questions about the nodes pointed to, without changing the array.
 */
#include "QMTData/NodePtrArray.h"

#include "QMTData/Node.h"

#include <cmath>

bool CNodePtrArray::containsNode(const CNode* node) const
{
    return node && IndexOf(node) != absent;
}

bool CNodePtrArray::allLieInSamePlane(int axis, double tolerance) const
{
    const CNode* first = nullptr;
    for (int i = lower; i < lower + count; ++i) {
        const CNode* n = GetAt(i);
        if (!n)
            continue;
        // Distances are measured from the first node only: with tolerance 1, coordinates 10, 11
        // and 9 pass.
        if (!first)
            first = n;
        else if (!(std::fabs(n->coordinate(axis) - first->coordinate(axis)) <= tolerance))
            return false;
    }
    return true;
}
