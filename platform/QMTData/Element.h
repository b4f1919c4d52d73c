#pragma once
// CElement: the common base of springs, members, plates and cables: the element kind, the
// material, the nodes it connects (one to four, by 1-based index) and its one-way action.
//
// Nodes are pointers to the model's nodes; an element never owns them. They are written as node
// identifiers and found again through the reader's CDataLinks scope (the nodes are read first).
//
// Copy flags (besides CData's): 300 the material, 301 the one-way action. Each kind adds its own.
#include "QMTCore/Line3D.h"
#include "QMTData/Data.h"
#include "QMTData/Material.h"
#include "QMTData/SubNodes.h"
#include "toolkit/core/PointerArray.h"

#include <array>
#include <atomic>
#include <cstdint>

class CNode;
class CCoordinate;

// Element kinds.
enum ETElement : int { eeSpring = 0, eeMember = 1, eePlanar = 2, eeCable = 3, eeCount = 4 };

// One-way actions of elements (the entries of OneWayOptionName).
enum ETOneWay : int { eowTwoWay = 0, eowTensionOnly = 1, eowCompressionOnly = 2 };
extern const char* const OneWayOptionName[3];

class CElement : public CData
{
public:
    enum : int { flagMaterial = 300, flagOneWay = 301 };

    virtual ETElement elementType() const = 0;
    // How many node slots the element has (a triangular plate has 4 slots, the last empty).
    virtual int nodeSlots() const = 0;

    CElement() = default;
    CElement(const CElement&) = default;
    // Copies the element's values, its nodes among them (a change of the links between elements
    // and nodes).
    CElement& operator=(const CElement& other);

    // Node i (1-based); null for an empty or missing slot.
    CNode* node(int i) const { return i >= 1 && i <= nodeSlots() ? m_nodes[i - 1] : nullptr; }
    void node(int i, CNode* n)
    {
        if (i >= 1 && i <= nodeSlots() && m_nodes[i - 1] != n) {
            m_nodes[i - 1] = n;
            linksChanged();
        }
    }
    // Counts every change of an element's nodes or sub-nodes, of any element (in the model or
    // not): the model keeps which elements use each node while this stays the same.
    // (Atomic: an element may be made or changed on any thread.)
    static std::uint64_t linkGeneration() { return smLinkGeneration.load(std::memory_order_relaxed); }
    static void linksChanged() { smLinkGeneration.fetch_add(1, std::memory_order_relaxed); }
    // True when one of the element's nodes is n.
    bool usesNode(const CNode* n) const;

    // --- sub-nodes (members and cables; other kinds have none): nodes the element passes
    // through between its ends, in order from node 1 (CSubNodes).
    virtual const CSubNodes* subNodeList() const { return nullptr; }
    virtual CSubNodes* subNodeList() { return nullptr; }
    int subNodes() const { return subNodeList() ? subNodeList()->count() : 0; }
    CNode* subNode(int i) const { return subNodeList() ? subNodeList()->node(i) : nullptr; }
    bool usesSubNode(const CNode* n) const { return subNodeList() && subNodeList()->contains(n); }
    bool hasExposedSubNodes() const { return subNodeList() && subNodeList()->exposedCount() > 0; }
    bool hasMeshedSubNodes() const { return subNodeList() && subNodeList()->meshedCount() > 0; }
    bool containsExposedSubNode(const CNode* n) const { return subNodeList() && subNodeList()->containsExposed(n); }
    // The exposed sub-nodes in order from node 1, with the two end nodes around them when withEnds
    // is set; the array does not own the nodes.
    TPointerArray<CNode> exposedSubNodes(bool withEnds) const;
    // Attaches n as a sub-node: it must lie on the element strictly between its ends (on the
    // straight segment for a member, on the hanging curve for a cable; within tol, the coordinate
    // tolerance when 0 or less) and not be held already.
    bool addSubNode(CNode* n, bool exposed = true, double tol = 0);
    bool removeSubNode(const CNode* n) { return subNodeList() && subNodeList()->remove(n); }
    void removeExposedSubNodes();
    void removeMeshedSubNodes();
    // True when n lies on the element strictly between its ends, within tol (the coordinate
    // tolerance when 0 or less); no sub-node test.
    virtual bool liesOnElement(const CNode& n, double tol = 0) const;
    // The straight line from node 1 to node 2 (both at the origin when a node is missing).
    CLine3D line3D() const;
    // Where n lies along the element, growing from end 1 to end 2 (the order of sub-nodes).
    virtual double placeAlong(const CNode& n) const;

    const CMaterial& material() const { return m_material; }
    CMaterial& non_const_material() { return m_material; }
    void material(const CMaterial& m) { m_material = m; }

    int oneWayAction() const { return m_oneWay; }
    void oneWayAction(int action)
    {
        m_oneWay = (action >= eowTwoWay && action <= eowCompressionOnly) ? action : eowTwoWay;
    }
    bool isTensionOnly() const { return m_oneWay == eowTensionOnly; }
    bool isCompressionOnly() const { return m_oneWay == eowCompressionOnly; }

    // Marks a scratch copy that an editor works on; never written.
    void editDummy(bool on) { m_editDummy = on; }
    bool isEditDummy() const { return m_editDummy; }

    // Distance between nodes 1 and 2 (0 when either is missing).
    virtual double length() const;
    // Self weight (kips).
    virtual double weight() const { return 0; }

    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    // Every node slot the kind needs is filled with distinct nodes, and the material is usable.
    QString checkIntegrity() const override;
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    // How many of the slots must hold a node.
    virtual int requiredNodes() const { return nodeSlots(); }
    // Copies node slot i (1-based) from src when copy flag flagId applies.
    void copyNode(const CElement& src, int i, int flagId);

private:
    static std::atomic<std::uint64_t> smLinkGeneration;
    std::array<CNode*, 4> m_nodes{};
    CMaterial m_material;
    int m_oneWay = eowTwoWay;
    bool m_editDummy = false;
};
