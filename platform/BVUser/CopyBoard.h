#pragma once
// CCopyBoard: the controller's board of copied objects: copies of model objects (nodes,
// elements, areas, rigid diaphragms, foundations), kept per kind in the order they were copied,
// and copies of loads with the service case they came from. The board's elements, diaphragms and
// foundations refer to the board's own copies of their nodes, so the board stays whole whatever
// becomes of the model.
//
// Kinds are ETClipBoardObject: model objects by their kind, and loads counted by their kind
// (objects(cbNodalLoad) is the number of nodal loads on the board).
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CData;
class CNode;

enum ETClipBoardObject : int {
    cbNode = 1,
    cbMember = 2,
    cbPlanar = 3,
    cbSpring = 4,
    cbNodalLoad = 5,
    cbMemberLoad = 6,
    cbPlanarLoad = 7,
    cbArea = 8,
    cbCable = 9,
    cbAreaLoad = 10,
    cbRigidDiaphragmLoad = 11,
    cbAreaSideLoad = 12,
    cbRigidDiaphragm = 13,
    cbFoundation = 14,
    cbMovingLoad = 15,
};
// The board kind of a model object or load (0 for anything the board does not hold).
int ClipBoardKind(const CData& object);

class CCopyBoard
{
public:
    CCopyBoard();
    ~CCopyBoard();
    CCopyBoard(const CCopyBoard&) = delete;
    CCopyBoard& operator=(const CCopyBoard&) = delete;

    void clear();
    // Puts copies of objects (model objects of any kind) on the board, after what it holds; the
    // nodes their elements use are copied too (once each).
    void addObjects(const std::vector<const CData*>& objects);
    // Puts a copy of a load on the board; caseId: the case it came from.
    void addLoad(const CData& load, std::uint32_t caseId);

    // Model objects or loads on the board.
    bool hasObjects() const { return hasModelObjects() || hasLoads(); }
    bool hasModelObjects() const;
    bool hasLoads() const { return !m_loads.empty(); }
    int loads() const { return int(m_loads.size()); }
    // The i-th load (1-based); null outside.
    CData* load(int i) const;
    // True when every load on the board is of one class.
    bool hasLoadsOfOnlyOneType() const;
    // Identifier of the service case the loads came from (0: none).
    std::uint32_t loadCaseId() const { return m_caseId; }

    // Objects of a kind on the board, and the i-th of them (1-based; null outside); for a load
    // kind, the loads of that kind in board order.
    int objects(int kind) const;
    CData* object(int kind, int i) const;
    // Nodes, elements and areas on the board (rigid diaphragms and foundations are other
    // objects).
    bool hasPatternObjects() const;
    // The board's copy of a node it holds with that original identifier; null when none.
    CNode* nodeCopy(std::uint32_t originalId) const;

private:
    CNode* copyNode(const CNode* node);
    std::vector<std::unique_ptr<CData>>& list(int kind);

    std::map<int, std::vector<std::unique_ptr<CData>>> m_objects;
    std::map<std::uint32_t, CNode*> m_nodeCopies;
    std::vector<std::unique_ptr<CData>> m_loads;
    std::map<int, std::vector<CData*>> m_loadsByKind;
    std::uint32_t m_caseId = 0;
};
