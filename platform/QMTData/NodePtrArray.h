#pragma once
// CNodePtrArray: a one-based array of nodes of the model that does not own them (the nodes a user
// picked for a rigid diaphragm, say).
#include "toolkit/core/PointerArray.h"

#include "QMTData/Node.h"

class CNodePtrArray : public TPointerArray<CNode>
{
public:
    CNodePtrArray() = default;
    // Copies hold the same nodes.
    CNodePtrArray(const CNodePtrArray& other) : TPointerArray<CNode>() { append(other); }
    CNodePtrArray& operator=(const CNodePtrArray& other)
    {
        if (this != &other) {
            RemoveAll(0);
            append(other);
        }
        return *this;
    }

    // True when node is one of the array's (a null node never is).
    bool containsNode(const CNode* node) const;
    // True when every node's coordinate along axis (ETCoordinate: 0 X, 1 Y, 2 Z) lies within
    // tolerance of the first node's: the nodes lie in one plane normal to that axis. True for an
    // empty array; null entries are skipped.
    bool allLieInSamePlane(int axis, double tolerance) const;

private:
    void append(const CNodePtrArray& other)
    {
        for (int i = other.lower; i < other.lower + other.count; ++i)
            Append(other.GetAt(i));
    }
};
