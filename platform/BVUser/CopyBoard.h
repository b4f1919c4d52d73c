#pragma once
// CCopyBoard: the controller's board of copied objects: copies of model objects (nodes,
// elements, areas, rigid diaphragms, foundations), kept per kind in the order they were copied,
// and copies of loads with the service case they came from. The board's elements, diaphragms and
// foundations refer to the board's own copies of their nodes, so the board stays whole whatever
// becomes of the model.
//
// Kinds are the name-prefix kinds (ETPrefixKind): 0 nodes, 2 members, 5 areas, 7 rigid
// diaphragms, 9 foundations, 12 springs, 13 plates, 21 cables.
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CData;
class CNode;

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

    // Objects of a kind on the board, and the i-th of them (1-based; null outside).
    int objects(int kind) const;
    CData* object(int kind, int i) const;
    // The board's copy of a node it holds with that original identifier; null when none.
    CNode* nodeCopy(std::uint32_t originalId) const;

private:
    CNode* copyNode(const CNode* node);
    std::vector<std::unique_ptr<CData>>& list(int kind);

    std::map<int, std::vector<std::unique_ptr<CData>>> m_objects;
    std::map<std::uint32_t, CNode*> m_nodeCopies;
    std::vector<std::unique_ptr<CData>> m_loads;
    std::uint32_t m_caseId = 0;
};
