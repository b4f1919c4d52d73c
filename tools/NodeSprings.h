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
