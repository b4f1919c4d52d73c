/*
 * Clones model objects and loads into storage of its own, so that they can be read back by kind
 * and 1-based position whatever happens to the originals. Nodes pass through one map from original
 * identifier to copy; elements, diaphragms and foundations are cloned and then pointed at those
 * copies, so two members that met at a node still share one. Objects and loads sit in separate
 * containers, and lookups by kind try the loads first. Additions accumulate until the board is
 * cleared.
 */
#include "BVUser/CopyBoard.h"

#include "QMTData/Area.h"
#include "QMTData/DataKind.h"
#include "QMTData/Element.h"
#include "QMTData/Foundation.h"
#include "QMTData/Load.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"

#include <typeinfo>

// A load is sorted by its load kind alone and never reaches the prefix switch; a kind listed in
// neither switch gives 0.
int ClipBoardKind(const CData& object)
{
    if (IsKindOf(object, kfLoad)) {
        switch (static_cast<const CLoad&>(object).loadKind()) {
        case lkNodal:
            return cbNodalLoad;
        case lkMember:
            return cbMemberLoad;
        case lkPlanar:
            return cbPlanarLoad;
        case lkArea:
            return cbAreaLoad;
        case lkAreaSide:
            return cbAreaSideLoad;
        case lkRigidDiaphragm:
            return cbRigidDiaphragmLoad;
        case lkMoving:
            return cbMovingLoad;
        }
        return 0;
    }
    switch (object.prefixKind()) {
    case pkNode:
        return cbNode;
    case pkMember:
        return cbMember;
    case pkPlanar:
        return cbPlanar;
    case pkSpring:
        return cbSpring;
    case pkArea:
        return cbArea;
    case pkCable:
        return cbCable;
    case pkRigidDiaphragm:
        return cbRigidDiaphragm;
    case pkFoundation:
        return cbFoundation;
    default:
        return 0;
    }
}

CCopyBoard::CCopyBoard() = default;

CCopyBoard::~CCopyBoard()
{
    clear();
}

void CCopyBoard::clear()
{
    // Elements, diaphragms and foundations before the nodes they point at.
    for (auto& [kind, objects] : m_objects)
        if (kind != cbNode)
            objects.clear();
    // Only nodes are left by now; clearing the map in one go would not settle which list is
    // destroyed first.
    m_objects.clear();
    m_nodeCopies.clear();
    // These lists borrow their pointers from m_loads, so they are emptied before the owner.
    m_loadsByKind.clear();
    m_loads.clear();
    m_caseId = 0;
}

std::vector<std::unique_ptr<CData>>& CCopyBoard::list(int kind)
{
    return m_objects[kind];
}

// Clones a node the first time its identifier is seen and returns that same copy afterwards. Null
// stays null, so an empty node slot stays empty. For members 1-2 and 2-3, node 2 is cloned for the
// first and found for the second, leaving three nodes on the board.
CNode* CCopyBoard::copyNode(const CNode* node)
{
    if (!node)
        return nullptr;
    auto it = m_nodeCopies.find(node->id());
    if (it != m_nodeCopies.end())
        return it->second;
    auto* copy = static_cast<CNode*>(node->clone());
    list(cbNode).emplace_back(copy);
    // The bare pointer stays valid as the node list grows, because only the owning pointers move.
    m_nodeCopies[node->id()] = copy;
    return copy;
}

CNode* CCopyBoard::nodeCopy(std::uint32_t originalId) const
{
    auto it = m_nodeCopies.find(originalId);
    return it == m_nodeCopies.end() ? nullptr : it->second;
}

void CCopyBoard::addObjects(const std::vector<const CData*>& objects)
{
    for (const CData* o : objects) {
        switch (KindOf(*o)) {
        case dkNode:
            copyNode(static_cast<const CNode*>(o));
            break;
        case dkMember:
        case dkPlate:
        case dkSpring:
        case dkCable: {
            auto* e = static_cast<const CElement*>(o);
            auto* copy = static_cast<CElement*>(e->clone());
            for (int i = 1; i <= e->nodeSlots(); ++i)
                copy->node(i, copyNode(e->node(i)));
            // Walks the original's sub-nodes, so replacing entries in the copy cannot disturb the
            // loop.
            for (int i = 1; i <= e->subNodes(); ++i)
                copy->subNodeList()->replace(e->subNode(i), copyNode(e->subNode(i)));
            list(ClipBoardKind(*copy)).emplace_back(copy);
            break;
        }
        case dkRigidDiaphragm: {
            auto* r = static_cast<const CRigidDiaphragm*>(o);
            auto* copy = static_cast<CRigidDiaphragm*>(r->clone());
            // Emptied before refilling, so that no node of the model stays among the board's
            // copies.
            copy->removeAllNodes();
            for (int i = 1; i <= r->nodes(); ++i)
                copy->addNode(copyNode(r->node(i)));
            list(cbRigidDiaphragm).emplace_back(copy);
            break;
        }
        case dkFoundation: {
            auto* f = static_cast<const CFoundation*>(o);
            auto* copy = static_cast<CFoundation*>(f->clone());
            copy->removeAllNodes();
            for (int i = 1; i <= f->nodes(); ++i)
                copy->addNode(copyNode(f->node(i)));
            list(cbFoundation).emplace_back(copy);
            break;
        }
        case dkArea:
            list(cbArea).emplace_back(o->clone());
            break;
        default:
            break;
        }
    }
}

// m_loads owns the copy, and the list of its kind borrows it. The board keeps a single case
// identifier, so the latest call decides it.
void CCopyBoard::addLoad(const CData& load, std::uint32_t caseId)
{
    m_loads.emplace_back(load.clone());
    m_loadsByKind[ClipBoardKind(load)].push_back(m_loads.back().get());
    m_caseId = caseId;
}

bool CCopyBoard::hasModelObjects() const
{
    for (const auto& [kind, objects] : m_objects)
        if (!objects.empty())
            return true;
    return false;
}

CData* CCopyBoard::load(int i) const
{
    return i >= 1 && i <= loads() ? m_loads[size_t(i - 1)].get() : nullptr;
}

// Compares the dynamic class of each load with that of the first; an empty board gives false.
bool CCopyBoard::hasLoadsOfOnlyOneType() const
{
    if (m_loads.empty())
        return false;
    const std::type_info& first = typeid(*m_loads.front());
    for (const auto& l : m_loads)
        if (typeid(*l) != first)
            return false;
    return true;
}

bool CCopyBoard::hasPatternObjects() const
{
    for (int kind : {cbNode, cbMember, cbPlanar, cbSpring, cbArea, cbCable})
        if (objects(kind) > 0)
            return true;
    return false;
}

int CCopyBoard::objects(int kind) const
{
    if (auto loads = m_loadsByKind.find(kind); loads != m_loadsByKind.end())
        return int(loads->second.size());
    auto it = m_objects.find(kind);
    return it == m_objects.end() ? 0 : int(it->second.size());
}

// With two nodal loads on the board, i = 2 reads index 1, while 0 and 3 give null. The board keeps
// ownership of what it returns.
CData* CCopyBoard::object(int kind, int i) const
{
    if (auto loads = m_loadsByKind.find(kind); loads != m_loadsByKind.end())
        return i >= 1 && i <= int(loads->second.size()) ? loads->second[size_t(i - 1)] : nullptr;
    auto it = m_objects.find(kind);
    if (it == m_objects.end() || i < 1 || i > int(it->second.size()))
        return nullptr;
    return it->second[size_t(i - 1)].get();
}
