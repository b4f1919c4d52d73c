#pragma once
// CNodeSprings: the translational springs of the model at each node, in model order, for work
// that visits many nodes (the soil spring generator visits every corner of every selected plate):
// the model itself finds the elements at a node only by walking all of them. Made from the model;
// whoever adds or removes springs while using it tells it so.
#include <unordered_map>
#include <vector>

class CNode;
class CSpring;

class CNodeSprings
{
public:
    CNodeSprings();

    // The translational springs at the node, in model order (empty for none).
    const std::vector<CSpring*>& at(const CNode* node) const;
    // A spring added to the model (at the end of the model's springs).
    void added(CSpring* spring);
    // A spring about to leave the model.
    void removed(const CSpring* spring);

private:
    std::unordered_map<const CNode*, std::vector<CSpring*>> m_springs;
};

// Whether a spring along the direction (x, y, z) at the node would act in a direction in which
// the node's support is fixed: a component that is not zero along x, y or z where the node is
// fixed in that direction. Such a spring is never made (the soil spring generator passes the node
// over) nor taken in (the clipboard import ignores it, and a node that would be fixed under such
// a spring): the support already takes what the spring would carry.
bool ActsAlongSupport(const double direction[3], const CNode& node);
