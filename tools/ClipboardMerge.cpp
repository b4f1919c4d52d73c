/*
 * Merges the parsed objects of an import into the loaded model inside one group change. Nodes go
 * first, and the parsed members, plates and springs that use them are moved onto the model's nodes
 * or dropped with a refused node. Members, plates and springs are then matched with the model by
 * name and by nodes, and added, modified, left alone or ignored. Loads come last because they find
 * their targets by name among the merged objects. Counts and messages go back into the
 * CClipboardImport, and its object lists are empty afterwards.
 */
#include "tools/ClipboardMerge.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/DataKind.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"
#include "tools/ClipboardImport.h"
#include "tools/NodeSprings.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// raise() uses these numbers unchecked as indexes into its array of flags, so they must stay below
// CClipboardImport::messageCount (21). They also set the order in which the summary lists the
// messages, and must agree with the positions in messageTexts.
enum ETImportMessage : int {
    imNodeConflict = 0,
    imNodeSupportAlongSpring = 1,
    imMemberConflict = 2,
    imPlateConflict = 3,
    imSpringAlongSupport = 4,
    imSpringConflict = 5,
    imSupportsRemoved = 6,
    imSpringComponentRemoved = 7,
    imRotationalSpringInTruss = 8,
    imPlateArea = 9,
    imNodeOffPlane = 10,
    imMemberOfIgnoredNode = 11,
    imPlateOfIgnoredNode = 12,
    imSpringOfIgnoredNode = 13,
    imNodalLoadDirection = 14,
    imMemberLoadDirection = 15,
    imPlateLoadDirection = 16,
    imNodalLoadTarget = 17,
    imMemberLoadTarget = 18,
    imPlateLoadTarget = 19,
    imLoadWithoutCase = 20,
};

// Copy flags of the modifications: name, then the groups an exchange row carries.
const int kNodeFlags[] = {1, 100, 1500};
const int kMemberFlags[] = {1, 1700, 1701, 300};
const int kPlateFlags[] = {1, 1600, 300, 1601, 1602, 1603, 1604};
const int kSpringFlags[] = {1, 1904, 1901, 1903};

// The copy flags are static state of CData, shared by all kinds. They are cleared first so that
// the groups of a kind merged earlier do not stay set for the next modification; call this right
// before each modify().
template <size_t N>
void setFlags(const int (&flags)[N])
{
    CData::resetCopyFlags();
    for (int f : flags)
        CData::setCopyFlag(f, true);
}

// The nodes of the model by place, for the look-up of a parsed node's position: a grid of cells
// larger than the coordinate tolerance, so a look-up visits a few cells. Nodes keep their model
// order, so the first node within the tolerance is the one CModel::nodeAt would answer.
class CNodePlaces
{
public:
    CNodePlaces()
    {
        for (CNode* n : theModel.nodes(EScope::All))
            add(n);
    }
    void add(CNode* n) { add(n, m_next++); }
    // Looks only in the cell of the node's present coordinates, so it must run before the node is
    // moved. The order number is kept for putBack(), which has room for one removed node at a
    // time.
    void remove(const CNode* n)
    {
        auto& cell = m_cells[key(n->x(), n->y(), n->z())];
        for (auto it = cell.begin(); it != cell.end(); ++it)
            if (it->node == n) {
                m_moved = it->order;
                cell.erase(it);
                return;
            }
    }
    // Puts back the node last removed, at its present place, in its old order.
    void putBack(CNode* n) { add(n, m_moved); }
    // Returns the node of lowest order closer to p than the tolerance, or null when there is none.
    CNode* at(const CCoordinate& p) const
    {
        const double tol = CCoordinate::tolerance;
        const Entry* best = nullptr;
        // The tolerance may reach over a cell border, so the cells of both p - tol and p + tol are
        // visited. With a tolerance of 0.01, for instance, x = 2.995 gives cells 2 and 3, and a
        // node at 3.001 is still found.
        for (long long i = cellOf(p.x() - tol); i <= cellOf(p.x() + tol); ++i)
            for (long long j = cellOf(p.y() - tol); j <= cellOf(p.y() + tol); ++j)
                for (long long k = cellOf(p.z() - tol); k <= cellOf(p.z() + tol); ++k) {
                    auto it = m_cells.find(Key{i, j, k});
                    if (it == m_cells.end())
                        continue;
                    // Neither the cells nor the entries in a cell are sorted by model order
                    // (putBack() appends at the end), so the order numbers decide between several
                    // nodes within the tolerance.
                    for (const Entry& e : it->second)
                        if (e.node->distanceTo(p) < tol && (!best || e.order < best->order))
                            best = &e;
                }
        return best ? best->node : nullptr;
    }

private:
    struct Entry
    {
        CNode* node;
        long long order;
    };
    using Key = std::array<long long, 3>;
    struct KeyHash
    {
        size_t operator()(const Key& k) const
        {
            // Different cells may share a hash value; the map still tells them apart by comparing
            // the whole key.
            return size_t(k[0] * 73856093LL ^ k[1] * 19349663LL ^ k[2] * 83492791LL);
        }
    };
    static constexpr double kCell = 1.0;
    // Rounds down for negative values too: -0.5 falls in cell -1, where a plain cast would put it
    // in cell 0 together with 0.5.
    static long long cellOf(double v) { return (long long)std::floor(v / kCell); }
    static Key key(double x, double y, double z) { return {cellOf(x), cellOf(y), cellOf(z)}; }
    void add(CNode* n, long long order) { m_cells[key(n->x(), n->y(), n->z())].push_back({n, order}); }

    std::unordered_map<Key, std::vector<Entry>, KeyHash> m_cells;
    long long m_next = 0;
    // Order number of the node last taken out by remove(), used by putBack().
    long long m_moved = 0;
};

// The standard library has no hash for std::pair. The two halves are weighted differently, so (a,
// b) and (b, a) generally differ; a caller that wants them alike must sort the pair first, as
// ends() does.
template <class A, class B>
struct PairHash
{
    size_t operator()(const std::pair<A, B>& p) const
    {
        return std::hash<A>()(p.first) * 31 + std::hash<B>()(p.second);
    }
};

// Does the work of a single ApplyImport() call. The indexes below are filled as the merge goes on
// and hold raw pointers into the model and the import, so an object of this class is good for one
// run() only.
class CMerge
{
public:
    // An empty step is replaced by a function that does nothing, so the merge loops can call
    // m_step() without a test.
    CMerge(CClipboardImport& import, const std::function<void()>& step)
        : m_import(import), m_step(step ? step : [] {}), m_type(theStructure.type)
    {
    }

    void run()
    {
        m_import.resetSummary();
        // Stays open until run() returns, so that the additions and modifications of all kinds,
        // and the service cases made for loads, belong to one undo step.
        CGroupChange group(QString::fromLatin1(kImportLabel));
        // The lengths of the loaded members before their nodes move: a load exported over the
        // whole of its member ends at that length.
        for (const auto& parsed : m_import.memberLoads())
            if (const CElement* m = theModel.element(eeMember, parsed.target))
                m_lengthBefore.insert(parsed.target, m->length());
        // The order matters: mergeNodes() replaces parsed nodes by model nodes in the parsed
        // elements, and the next three compare elements by those node pointers. Loads look up
        // their targets by name, which for new objects works only once these have been added.
        mergeNodes();
        mergeMembers();
        mergePlates();
        mergeSprings();
        if (!m_import.nodalLoads().empty() || !m_import.memberLoads().empty() || !m_import.plateLoads().empty())
            mergeLoads();
        CData::resetCopyFlags();
    }

private:
    bool plane() const { return m_type == esPlaneTruss || m_type == esPlaneFrame; }
    CImportCounts& counts(ETExchangeKind kind) { return m_import.counts(kind); }
    // Counts a refused object and raises its message. A negative message only counts, for callers
    // that have already told the user why.
    void ignore(ETExchangeKind kind, int message)
    {
        ++counts(kind).ignored;
        if (message >= 0)
            m_import.raise(message);
    }

    // --- nodes

    // Where each parsed node is used by the parsed members, plates and springs.
    struct Use
    {
        ETExchangeKind kind;
        // Index into the import's list of that kind. It stays valid while nodes are merged because
        // a dropped element leaves a null entry instead of being erased.
        size_t index;
        // Node number within the element, counted from 1 as CElement::node() takes it.
        int slot;
    };
    // Must run before the first node is merged, while the parsed elements still point to the
    // parsed nodes.
    void indexUses()
    {
        auto note = [this](CNode* n, ETExchangeKind kind, size_t i, int slot) {
            // An element may lack a node, as a triangular plate does its fourth.
            if (n)
                m_uses[n].push_back({kind, i, slot});
        };
        for (size_t i = 0; i < m_import.members().size(); ++i)
            for (int s = 1; s <= 2; ++s)
                note(m_import.members()[i]->node(s), exMembers, i, s);
        for (size_t i = 0; i < m_import.plates().size(); ++i)
            for (int s = 1; s <= 4; ++s)
                note(m_import.plates()[i]->node(s), exPlates, i, s);
        for (size_t i = 0; i < m_import.springs().size(); ++i)
            note(m_import.springs()[i]->node(1), exSprings, i, 1);
    }
    // Null when the element has already been dropped because of another of its nodes.
    CElement* parsedElement(const Use& u)
    {
        switch (u.kind) {
        case exMembers:
            return m_import.members()[u.index].get();
        case exPlates:
            return m_import.plates()[u.index].get();
        default:
            return m_import.springs()[u.index].get();
        }
    }
    void dropElement(const Use& u)
    {
        switch (u.kind) {
        case exMembers:
            m_import.members()[u.index].reset();
            ignore(exMembers, imMemberOfIgnoredNode);
            break;
        case exPlates:
            m_import.plates()[u.index].reset();
            ignore(exPlates, imPlateOfIgnoredNode);
            break;
        default:
            m_import.springs()[u.index].reset();
            ignore(exSprings, imSpringOfIgnoredNode);
            break;
        }
    }
    // Drops the parsed elements that use a refused node, since they would be left pointing to an
    // object that is about to be deleted. An element is counted as ignored once even if several of
    // its nodes are refused: for a member between two refused nodes, the second call finds its
    // entry null.
    void DropObjectsOfNode(const CNode* n)
    {
        auto it = m_uses.find(n);
        if (it == m_uses.end())
            return;
        for (const Use& u : it->second)
            if (parsedElement(u))
                dropElement(u);
    }
    // The parsed elements on n take to instead.
    void moveUses(const CNode* n, CNode* to)
    {
        auto it = m_uses.find(n);
        if (it == m_uses.end())
            return;
        for (const Use& u : it->second)
            if (CElement* e = parsedElement(u))
                e->node(u.slot, to);
    }

    // Frees the supports that the structure type has no use for. A plane truss keeps at most x and
    // y, a plane frame x, y and the rotation about z, a space truss x, y and z; for other types
    // the list is empty and nothing changes. The message is raised only when a fixed support was
    // really freed.
    void FitNodeSupports(CNode& n)
    {
        static const int plane1[] = {edRZ, edZ, edRX, edRY};
        static const int plane2[] = {edZ, edRX, edRY};
        static const int space3[] = {edRX, edRY, edRZ};
        std::vector<int> dirs;
        if (m_type == esPlaneTruss)
            dirs.assign(std::begin(plane1), std::end(plane1));
        else if (m_type == esPlaneFrame)
            dirs.assign(std::begin(plane2), std::end(plane2));
        else if (m_type == esSpaceTruss)
            dirs.assign(std::begin(space3), std::end(space3));
        for (int d : dirs)
            if (n.isFixed(d)) {
                n.freeSupport(d);
                m_import.raise(imSupportsRemoved);
            }
    }

    // True when the spring acts along a direction in which node is fixed.
    static bool actsAlongSupport(const CSpring& s, const CNode& node)
    {
        const double direction[3] = {s.cosine(0), s.cosine(1), s.cosine(2)};
        return ActsAlongSupport(direction, node);
    }

    // Groups the model's springs by their node, for the support check in mergeNodes() and the
    // search for a similar spring in mergeSprings().
    void indexModelSprings()
    {
        m_springsAt.clear();
        for (CElement* element : theModel.elements(eeSpring, EScope::All)) {
            auto* s = static_cast<CSpring*>(element);
            m_springsAt[s->node()].push_back(s);
        }
    }

    // Looks up each parsed node in the model by name and by place. Found by neither, it is added;
    // found as two different nodes, it is refused; otherwise the one model node found takes the
    // row's values. In that last case the elements that used the parsed node are moved to the
    // model node.
    void mergeNodes()
    {
        indexUses();
        indexModelSprings();
        CNodePlaces places;
        CDialogController& controller = DialogController();
        for (auto& parsed : m_import.nodes()) {
            CNode* n = parsed.get();
            m_step();
            if (plane() && !zero(n->z(), TOLERANCE)) {
                m_import.raise(imNodeOffPlane);
                DropObjectsOfNode(n);
                ignore(exNodes, -1);
                continue;
            }
            CNode* byName = theModel.nodeByName(n->name());
            CNode* atPlace = places.at(*n);
            // The name belongs to one model node and the place to another, so either choice would
            // give two nodes the same name or the same place.
            if (byName && atPlace && byName != atPlace) {
                m_import.raise(imNodeConflict);
                DropObjectsOfNode(n);
                ignore(exNodes, -1);
                continue;
            }
            if (!byName && !atPlace) {
                FitNodeSupports(*n);
                QString reason;
                if (controller.add(n, &reason)) {
                    // The model holds the node now. The parsed elements that point to it need no
                    // change, because the object itself went into the model.
                    parsed.release();
                    // Lets a later row with the same coordinates find this node instead of adding
                    // a second one there.
                    places.add(n);
                    ++counts(exNodes).added;
                } else {
                    AfxMessageBox(QStringLiteral("A node could not be added"));
                    DropObjectsOfNode(n);
                    ignore(exNodes, -1);
                }
                continue;
            }
            CNode* s = byName ? byName : atPlace;
            // Done before the two tests below, so that a support the structure type cannot use
            // neither clashes with a spring nor makes an otherwise equal node look changed.
            FitNodeSupports(*n);
            bool alongSpring = false;
            // Checks the row's supports against the springs the model already has on this node.
            // Springs of the import are checked in mergeSprings(), once the supports are settled.
            if (auto it = m_springsAt.find(s); it != m_springsAt.end())
                for (const CSpring* spring : it->second)
                    alongSpring = alongSpring || actsAlongSupport(*spring, *n);
            if (alongSpring) {
                m_import.raise(imNodeSupportAlongSpring);
                DropObjectsOfNode(n);
                ignore(exNodes, -1);
                continue;
            }
            // Found by name and by place, the node can differ only in its supports. Found by just
            // one of them, it has at least a new place or a new name.
            if (byName && atPlace && s->supportState() == n->supportState()) {
                ++counts(exNodes).unchanged;
            } else {
                setFlags(kNodeFlags);
                // The place index is keyed by coordinates, which modify() may change. The node
                // therefore leaves its old cell first and returns to the cell of its new place,
                // keeping its order.
                places.remove(s);
                if (controller.modify(s, *n, nullptr))
                    ++counts(exNodes).modified;
                else
                    AfxMessageBox(QStringLiteral("A node could not be modified"));
                places.putBack(s);
            }
            // Must come before the reset, which deletes the node these elements still point to.
            moveUses(n, s);
            parsed.reset();
        }
        // Deletes the refused nodes that are still owned here; the elements that used them have
        // been dropped by now.
        m_import.nodes().clear();
    }

    // --- members

    using NodePair = std::pair<const CNode*, const CNode*>;
    static NodePair ends(const CElement& e)
    {
        const CNode* a = e.node(1);
        const CNode* b = e.node(2);
        // Sorts the two nodes by address, so a member from A to B and one from B to A get the same
        // key. std::less orders unrelated pointers reliably, which the plain operator does not
        // promise.
        return std::less<const CNode*>()(a, b) ? NodePair(a, b) : NodePair(b, a);
    }

    // A member is identified by the two nodes it joins. If the model has a member between them, it
    // is modified and takes the row's name; if not, the row is added, unless its name belongs to a
    // member elsewhere, which is a conflict.
    void mergeMembers()
    {
        std::unordered_map<NodePair, CMember*, PairHash<const CNode*, const CNode*>> byEnds;
        for (CElement* e : theModel.elements(eeMember, EScope::All)) {
            auto* m = static_cast<CMember*>(e);
            byEnds[ends(*m)] = m;
        }
        CDialogController& controller = DialogController();
        for (auto& parsed : m_import.members()) {
            CMember* x = parsed.get();
            // Dropped together with a refused node, and counted there.
            if (!x)
                continue;
            m_step();
            auto* byName = static_cast<CMember*>(theModel.element(eeMember, x->name()));
            auto found = byEnds.find(ends(*x));
            CMember* joining = found == byEnds.end() ? nullptr : found->second;
            QString reason;
            if (!byName && !joining) {
                if (controller.add(x, &reason)) {
                    parsed.release();
                    // A later row between the same two nodes then modifies this member instead of
                    // adding another on top of it.
                    byEnds[ends(*x)] = x;
                    ++counts(exMembers).added;
                } else {
                    AfxMessageBox(reason);
                    ++counts(exMembers).ignored;
                }
            } else if (!joining) {
                // The name exists in the model but on other nodes. The row is refused, so an
                // import does not move an existing member to other nodes.
                ignore(exMembers, imMemberConflict);
            } else {
                setFlags(kMemberFlags);
                if (controller.modify(joining, *x, &reason)) {
                    ++counts(exMembers).modified;
                } else {
                    AfxMessageBox(reason);
                    ++counts(exMembers).ignored;
                }
            }
            // Deletes the parsed member unless the model took it; after release() there is nothing
            // left to delete.
            parsed.reset();
        }
        m_import.members().clear();
    }

    // --- plates

    using NodeQuad = std::array<const CNode*, 4>;
    struct QuadHash
    {
        size_t operator()(const NodeQuad& q) const
        {
            size_t h = 0;
            for (const CNode* n : q)
                h = h * 31 + std::hash<const CNode*>()(n);
            return h;
        }
    };
    // The order of the corners counts: the same four nodes listed from another starting corner
    // make a different key.
    static NodeQuad corners(const CPlanar& p) { return {p.node(1), p.node(2), p.node(3), p.node(4)}; }

    // A plate is looked up by name and by its corner nodes. Found by neither it is added, found by
    // one it modifies that plate, and found as two different plates it is refused.
    void mergePlates()
    {
        std::unordered_map<NodeQuad, CPlanar*, QuadHash> byNodes;
        for (CElement* e : theModel.elements(eePlanar, EScope::All)) {
            auto* p = static_cast<CPlanar*>(e);
            byNodes[corners(*p)] = p;
        }
        CDialogController& controller = DialogController();
        for (auto& parsed : m_import.plates()) {
            CPlanar* x = parsed.get();
            if (!x)
                continue;
            m_step();
            // Written as a negation so that an area that is not a number is refused as well. The
            // area is that of the merged nodes, because the corners were moved to them in
            // mergeNodes().
            if (!(x->area() > 0)) {
                ignore(exPlates, imPlateArea);
                parsed.reset();
                continue;
            }
            auto* byName = static_cast<CPlanar*>(theModel.element(eePlanar, x->name()));
            auto found = byNodes.find(corners(*x));
            CPlanar* onNodes = found == byNodes.end() ? nullptr : found->second;
            if (byName && byName == onNodes) {
                ++counts(exPlates).unchanged;
            } else if (byName && onNodes) {
                ignore(exPlates, imPlateConflict);
            } else if (byName || onNodes) {
                CPlanar* target = byName ? byName : onNodes;
                setFlags(kPlateFlags);
                // A plate found by name may get other corners, so its old key is removed before
                // modify() and the present one entered after it. The test of the value leaves the
                // key alone when it stands for another plate on the same corners.
                if (auto old = byNodes.find(corners(*target)); old != byNodes.end() && old->second == target)
                    byNodes.erase(old);
                if (controller.modify(target, *x, nullptr))
                    ++counts(exPlates).modified;
                else
                    AfxMessageBox(QStringLiteral("A planar could not be modified"));
                byNodes[corners(*target)] = target;
            } else {
                QString reason;
                if (controller.add(x, &reason)) {
                    parsed.release();
                    byNodes[corners(*x)] = x;
                    ++counts(exPlates).added;
                } else {
                    AfxMessageBox(QStringLiteral("A planar could not be added"));
                }
            }
            parsed.reset();
        }
        m_import.plates().clear();
    }

    // --- springs

    void FitSpringDirection(CSpring& u)
    {
        if (plane()) {
            if (!u.isRotational() && !zero(u.cosine(2), TOLERANCE)) {
                u.cosine(2, 0.0);
                m_import.raise(imSpringComponentRemoved);
            } else if (u.isRotational() && (!zero(u.cosine(0), TOLERANCE) || !zero(u.cosine(1), TOLERANCE))) {
                // In a plane structure only the rotation about z remains, with the sign it had:
                // (0.6, 0, -0.8) becomes (0, 0, -1).
                u.cosines(0, 0, u.cosine(2) < 0 ? -1 : 1);
                m_import.raise(imSpringComponentRemoved);
            }
        }
        // Catches rows without any direction and those that lost their only component above. A
        // rotational spring then turns about z, a translational one acts along x, so (0, 0, 1) in
        // a plane structure ends as (1, 0, 0).
        if (zero(u.cosine(0), TOLERANCE) && zero(u.cosine(1), TOLERANCE) && zero(u.cosine(2), TOLERANCE)) {
            if (u.isRotational())
                u.cosines(0, 0, 1);
            else
                u.cosines(1, 0, 0);
        }
    }

    // True when both springs act along at least one common axis: (1, 0, 0) and (0.6, 0.8, 0) share
    // x, while (1, 0, 0) and (0, 1, 0) share nothing.
    static bool shareComponent(const CSpring& a, const CSpring& b)
    {
        for (int i = 0; i < 3; ++i)
            if (!zero(a.cosine(i), TOLERANCE) && !zero(b.cosine(i), TOLERANCE))
                return true;
        return false;
    }

    // A spring is matched by name and by a similar spring on the same node, one of equal
    // direction() that shares an axis. Both matches being the same spring means unchanged or
    // modified, two different springs mean a conflict, a single match is modified, and none leads
    // to an addition.
    void mergeSprings()
    {
        indexModelSprings();
        CDialogController& controller = DialogController();
        for (auto& parsed : m_import.springs()) {
            CSpring* u = parsed.get();
            if (!u)
                continue;
            m_step();
            if (theStructure.truss && u->isRotational()) {
                ignore(exSprings, imRotationalSpringInTruss);
                parsed.reset();
                continue;
            }
            auto* byName = static_cast<CSpring*>(theModel.element(eeSpring, u->name()));
            CSpring* alike = nullptr;
            // There is no early exit, so of several similar springs the last one is taken.
            if (auto it = m_springsAt.find(u->node()); it != m_springsAt.end())
                for (CSpring* s : it->second)
                    if (s->direction() == u->direction() && shareComponent(*s, *u))
                        alike = s;
            FitSpringDirection(*u);
            // Tested after the direction was fitted and the nodes merged, hence with the direction
            // and the supports that would really meet in the model.
            const bool alongSupport = u->node() && actsAlongSupport(*u, *u->node());
            CSpring* target = nullptr;
            if (!byName && !alike) {
                if (alongSupport) {
                    ignore(exSprings, imSpringAlongSupport);
                } else if (QString reason; controller.add(u, &reason)) {
                    parsed.release();
                    // Later rows on this node are compared with the new spring too.
                    m_springsAt[u->node()].push_back(u);
                    ++counts(exSprings).added;
                } else {
                    AfxMessageBox(QStringLiteral("A spring could not be added"));
                }
            } else if (byName && byName == alike) {
                if (u->cosine(0) == byName->cosine(0) && u->cosine(1) == byName->cosine(1)
                    && u->cosine(2) == byName->cosine(2))
                    ++counts(exSprings).unchanged;
                else
                    target = byName;
            } else if (byName && alike) {
                ignore(exSprings, imSpringConflict);
            } else {
                target = byName ? byName : alike;
            }
            // Both ways to a modification meet here, so the support check applies to them alike.
            if (target) {
                if (alongSupport) {
                    ignore(exSprings, imSpringAlongSupport);
                } else {
                    setFlags(kSpringFlags);
                    if (controller.modify(target, *u, nullptr))
                        ++counts(exSprings).modified;
                    else
                        AfxMessageBox(QStringLiteral("A spring could not be modified"));
                }
            }
            parsed.reset();
        }
        m_import.springs().clear();
    }

    // --- loads

    // The case a load goes to: the service case its row named (made now when the project has none
    // of that name), else the default import case; null when there is neither.
    CServiceCase* caseFor(const QString& name)
    {
        if (!name.isEmpty()) {
            if (auto* lc = dynamic_cast<CServiceCase*>(theProject.loadCase(name, lcService)))
                return lc;
            // Remembers the outcome for each name tried. Null stands for a case the project
            // refused: later loads of that name go straight to the default case, without another
            // attempt.
            auto it = m_madeCases.find(name);
            if (it != m_madeCases.end())
                return it.value() ? it.value() : m_import.defaultCase();
            auto* lc = new CServiceCase(name);
            lc->setLoadSource(1);
            QString reason;
            if (DialogController().add(lc, &reason)) {
                m_madeCases.insert(name, lc);
                return lc;
            }
            // The project did not take the case, so it is still owned here.
            delete lc;
            m_madeCases.insert(name, nullptr);
        }
        return m_import.defaultCase();
    }

    // The loads of the project by case, kind and loaded object, made when the first load is
    // merged: an identical load is then found among the few on the same object.
    struct LoadPlace
    {
        std::uint32_t lc;
        int kind;
        std::uint32_t object;
        bool operator==(const LoadPlace&) const = default;
    };
    struct LoadPlaceHash
    {
        size_t operator()(const LoadPlace& p) const
        {
            return size_t(p.lc) * 73856093u ^ size_t(p.kind) * 19349663u ^ size_t(p.object) * 83492791u;
        }
    };
    // The load must already have its case and its loaded object, since both are part of the key.
    static LoadPlace placeOf(const CLoad& load) { return {load.loadCaseId(), load.loadKind(), load.objectId()}; }

    // Runs through the service cases once, at the first load merged. Loads added later are entered
    // by addLoad(), so the index stays complete without a second pass.
    void indexLoads()
    {
        if (m_loadsIndexed)
            return;
        m_loadsIndexed = true;
        for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
            auto* lc = dynamic_cast<CServiceCase*>(theProject.loadCase(lcService, i));
            if (!lc)
                continue;
            for (ETLoadKind kind : {lkNodal, lkMember, lkPlanar})
                for (int k = 1, n = lc->loads(kind); k <= n; ++k)
                    if (const CLoad* load = lc->load(kind, k))
                        m_loadsAt[placeOf(*load)].push_back(load);
        }
    }

    // Two values the same as far as the exchange text writes them (six decimals).
    static bool sameValue(double a, double b)
    {
        // The margin is 1e-6 up to a size of 1 and grows with the larger value above that: 2000000
        // and 2000001 count as the same, because their difference of 1 is below about 2.
        return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    // Whether the two loads, on the same object in the same case, act alike: the same type,
    // direction and values, as far as the exchange text carries them.
    static bool sameLoad(const CLoad& parsed, const CLoad& there)
    {
        // The kinds must agree before the static casts below may be used.
        const ETDataKind kind = KindOf(parsed);
        if (KindOf(there) != kind)
            return false;
        switch (kind) {
        case dkNodalLoad: {
            const auto* a = static_cast<const CNodalLoad*>(&parsed);
            const auto* b = static_cast<const CNodalLoad*>(&there);
            return a->type() == b->type() && a->direction() == b->direction()
                && sameValue(a->magnitude(0), b->magnitude(0));
        }
        case dkMemberLoad: {
            const auto* a = static_cast<const CMemberLoad*>(&parsed);
            const auto* b = static_cast<const CMemberLoad*>(&there);
            if (a->type() != b->type() || a->direction() != b->direction() || a->isGlobal() != b->isGlobal()
                || a->onProjectedLength() != b->onProjectedLength())
                return false;
            // A concentrated load stands at its start offset; a span runs to its end offset.
            const bool span = a->type() == mlUniform || a->type() == mlLinear;
            // Number of offsets that matter for the type: two for a span, one for a concentrated
            // load, none for the rest. Offsets beyond that number are not compared, while both
            // magnitudes are.
            const int offsets = span ? 2 : a->type() == mlPoint ? 1 : 0;
            for (ETPosition p : {0, 1})
                if (!sameValue(a->magnitude(p), b->magnitude(p))
                    || (p < offsets && !sameValue(a->offset(p), b->offset(p))))
                    return false;
            return true;
        }
        case dkPlateLoad: {
            const auto* a = static_cast<const CPlanarLoad*>(&parsed);
            const auto* b = static_cast<const CPlanarLoad*>(&there);
            if (a->type() != b->type())
                return false;
            for (ETPosition p : {0, 1, 2, 3})
                if (!sameValue(a->magnitude(p), b->magnitude(p)))
                    return false;
            return true;
        }
        default:
            return false;
        }
    }

    // Includes loads added earlier in the same import, so the second of two equal rows is reported
    // as identical.
    bool holdsIdentical(const CLoad& parsed)
    {
        indexLoads();
        const auto found = m_loadsAt.find(placeOf(parsed));
        if (found == m_loadsAt.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [&parsed](const CLoad* there) { return sameLoad(parsed, *there); });
    }

    // Adds one load whose target is already set and allowed. Because the case is sought only here,
    // a load refused earlier for its target or direction does not cause a new service case.
    template <class T>
    void addLoad(TParsedLoad<T>& parsed, ETExchangeKind kind)
    {
        CServiceCase* lc = caseFor(parsed.caseName);
        if (!lc) {
            ignore(kind, imLoadWithoutCase);
            return;
        }
        // Comes before the search for identical loads, whose key contains the case.
        parsed.load->loadCase(lc);
        // Asked before the load is added, or the load would be found in the index as its own
        // duplicate.
        const bool identical = holdsIdentical(*parsed.load);
        QString reason;
        if (DialogController().add(lc, parsed.load.get(), &reason)) {
            // Ownership is given up only after the model accepted the load. A refused one stays in
            // the import's list and is deleted when mergeLoads() clears it.
            const CLoad* added = parsed.load.release();
            m_loadsAt[placeOf(*added)].push_back(added);
            ++counts(kind).added;
            if (identical)
                ++counts(kind).identical;
        } else {
            ++counts(kind).ignored;
            m_import.loadRefused(reason);
        }
    }

    // In a plane structure a load may not act along z or turn about x or y.
    static bool planeAllows(int direction) { return direction != edZ && direction != edRX && direction != edRY; }

    // Gives each load its target from the merged model, checks that its direction fits the
    // structure and passes it to addLoad(). Refused loads keep their entry until the lists are
    // cleared at the end.
    void mergeLoads()
    {
        for (auto& parsed : m_import.nodalLoads()) {
            CNode* n = theModel.nodeByName(parsed.target);
            if (!n) {
                ignore(exNodalLoads, imNodalLoadTarget);
                continue;
            }
            parsed.load->node(n);
            if (plane() && !planeAllows(parsed.load->direction())) {
                ignore(exNodalLoads, imNodalLoadDirection);
                continue;
            }
            addLoad(parsed, exNodalLoads);
        }
        for (auto& parsed : m_import.memberLoads()) {
            auto* m = static_cast<CMember*>(theModel.element(eeMember, parsed.target));
            if (!m) {
                ignore(exMemberLoads, imMemberLoadTarget);
                continue;
            }
            CMemberLoad& load = *parsed.load;
            load.member(m);
            if (plane() && !planeAllows(load.direction())) {
                ignore(exMemberLoads, imMemberLoadDirection);
                continue;
            }
            // Offsets read from the row: a load from the start to the end of its member (as it is
            // now, or as it was when the text was written) covers the whole member.
            const double tol = CCoordinate::tolerance;
            // If a member was 5 long before the import and its nodes now make it 6, a load from 0
            // to 5 matches the earlier length and is spread over all 6. The -1 stands for a member
            // that was not in the model before, as no length equals it.
            if (!load.fullLength() && zero(load.storedOffset(0), tol)
                && (equal(load.storedOffset(1), m->length(), tol)
                    || equal(load.storedOffset(1), m_lengthBefore.value(parsed.target, -1.0), tol)))
                load.setFullLength(true);
            addLoad(parsed, exMemberLoads);
        }
        for (auto& parsed : m_import.plateLoads()) {
            auto* p = static_cast<CPlanar*>(theModel.element(eePlanar, parsed.target));
            if (!p) {
                ignore(exPlateLoads, imPlateLoadTarget);
                continue;
            }
            parsed.load->planar(p);
            // Plate loads are refused in plane structures whatever their pressures.
            if (plane()) {
                ignore(exPlateLoads, imPlateLoadDirection);
                continue;
            }
            addLoad(parsed, exPlateLoads);
        }
        m_import.nodalLoads().clear();
        m_import.memberLoads().clear();
        m_import.plateLoads().clear();
    }

    CClipboardImport& m_import;
    std::function<void()> m_step;
    ETStructure m_type;
    // Keyed by the node an element pointed to before the merge; looked up with parsed nodes only.
    std::unordered_map<const CNode*, std::vector<Use>> m_uses;
    std::unordered_map<const CNode*, std::vector<CSpring*>> m_springsAt;
    QHash<QString, CServiceCase*> m_madeCases;
    // Lengths by the target name in the load rows, taken in run() before any node moves.
    QHash<QString, double> m_lengthBefore;
    std::unordered_map<LoadPlace, std::vector<const CLoad*>, LoadPlaceHash> m_loadsAt;
    bool m_loadsIndexed = false;
};

} // namespace

// Expects an import already filled by read(). It uses up the parsed objects, so a second call
// without a new read() has nothing to merge and leaves the counts at zero.
void ApplyImport(CClipboardImport& import, const std::function<void()>& step)
{
    CMerge(import, step).run();
}
