#pragma once
// CSubNodes: the nodes that a member or cable passes through between its two end nodes, in order
// from end 1 to end 2. The element stays one object but connects to each of them, so it acts as a
// chain of segments from node 1 through the sub-nodes to node 2.
//
// A sub-node is exposed when the user made it (combining members, attaching a node that lies on a
// member, inserting nodes into a combined member) and meshed when area meshing placed it where an
// area's plates meet the element. The nodes belong to the model; the list only refers to them and
// is written as node identifiers, found again through the reader's CDataLinks scope.
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <functional>
#include <vector>

class CNode;

class CSubNodes
{
public:
    CSubNodes() = default;
    CSubNodes(const CSubNodes&) = default;
    // Each change of the nodes held counts as a change of the links between elements and nodes
    // (CElement::linkGeneration).
    CSubNodes& operator=(const CSubNodes& other);

    struct Entry
    {
        CNode* node = nullptr;
        bool exposed = true;
    };

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // Sub-node i (1-based) and whether it is exposed; null / false out of range.
    CNode* node(int i) const { return i >= 1 && i <= count() ? m_entries[size_t(i - 1)].node : nullptr; }
    bool isExposed(int i) const { return i >= 1 && i <= count() && m_entries[size_t(i - 1)].exposed; }
    int exposedCount() const;
    int meshedCount() const { return count() - exposedCount(); }
    // Position (1-based) of n, 0 when it is not a sub-node.
    int indexOf(const CNode* n) const;
    bool contains(const CNode* n) const { return indexOf(n) > 0; }
    bool containsExposed(const CNode* n) const { return isExposed(indexOf(n)); }

    // Where a node lies along the element (smaller nearer to end 1).
    using Order = std::function<double(const CNode&)>;
    // Puts n in at the place that order gives it. False when n is null or already held.
    bool insert(CNode* n, const Order& order, bool exposed);
    // Takes n out; false when it is not held.
    bool remove(const CNode* n);
    // Drops every exposed (or every meshed) sub-node.
    void removeExposed();
    void removeMeshed();
    void clear();
    // Replaces every reference to from by to (a merged node); a to already held is not doubled.
    void replace(const CNode* from, CNode* to);
    // Puts the list in order again (after nodes moved).
    void sort(const Order& order);
    // Reverses the order (the element's ends were swapped).
    void reverse();

    const std::vector<Entry>& entries() const { return m_entries; }
    // The same nodes (by identifier) in the same order, exposed alike.
    bool operator==(const CSubNodes& other) const;

    void write(obfstream& out) const;
    // Fails the stream for a count the data cannot hold, a node that is not in the stream or a
    // node given twice.
    bool read(ibfstream& in);

private:
    std::vector<Entry> m_entries;
};
