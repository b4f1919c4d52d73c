/*
 * Decides whether a set of members forms one straight chain and replaces such a chain by a single
 * member. findChain groups the members by the nodes they share, walks from one free end to the
 * other and leaves the order and direction in m_chain and m_reversed, which the other methods
 * read. CanCombine adds the tests of direction and of equal section, material and options.
 * CombineMembers repeats those tests, builds the new member and its loads outside the model, and
 * only then swaps them in within one all-or-nothing group.
 */
#include "BVUser/CombineMembers.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "BVUser/MemberLoadTransfer.h"
#include "BVUser/NormalCopy.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// How far a joint may stand off the chain's line and still count as on it.
double straightTolerance(double length)
{
    // The larger value governs: a chain 1,000,000 long may stand off by 0.1, while a short one is
    // held to CCoordinate::tolerance.
    return std::max(CCoordinate::tolerance, 1e-7 * length);
}

// The member as it runs along the chain (its ends swapped when it runs the other way).
CMember oriented(const CMember& m, bool reversed)
{
    // The swap is made on a copy, so the member of the model keeps its own direction.
    CMember o = m;
    if (reversed)
        o.reverseNodes();
    return o;
}

bool hasJointData(const CMember& m, int end)
{
    return m.releaseCode(end) != 0 || m.endZoneType(end) != eezNone || m.isSemiRigid(end, edRY)
        || m.isSemiRigid(end, edRZ);
}

} // namespace

CCombineMembers::CCombineMembers(bool chainOnly, bool includeRigid)
    : m_chainOnly(chainOnly), m_includeRigid(includeRigid)
{
    for (CElement* e : theModel.elements(eeMember, EScope::Selected))
        m_members.push_back(static_cast<CMember*>(e));
}

CCombineMembers::CCombineMembers(const TPointerArray<CMember>& members, bool chainOnly)
    : m_chainOnly(chainOnly), m_includeRigid(chainOnly)
{
    // A member given twice would count twice at both its nodes and make the chain look branched or
    // closed, so repeats are dropped along with nulls.
    for (int i = 1; i <= members.count; ++i)
        if (CMember* m = members.GetAt(i); m && std::find(m_members.begin(), m_members.end(), m) == m_members.end())
            m_members.push_back(m);
}

CCombineMembers::CCombineMembers(const std::vector<CMember*>& members, bool chainOnly)
    : m_chainOnly(chainOnly), m_includeRigid(chainOnly)
{
    for (CMember* m : members)
        if (m && std::find(m_members.begin(), m_members.end(), m) == m_members.end())
            m_members.push_back(m);
}

// Counts the members that end at each node: in a single chain two nodes have one member and the
// others have two. For A-B, B-C and C-D the free ends are A and D. Any answer but ecCanCombine
// leaves m_chain and m_reversed empty.
ETCombine CCombineMembers::findChain()
{
    m_chain.clear();
    m_reversed.clear();
    const size_t n = m_members.size();
    if (n < (m_chainOnly ? 1u : 2u))
        return ecTooFew;
    std::unordered_map<const CNode*, std::vector<size_t>> at;
    for (size_t i = 0; i < n; ++i) {
        const CMember* m = m_members[i];
        if (!m->node(1) || !m->node(2))
            return ecNotConnected;
        if (!m_includeRigid && (m->isARigidLink() || m->isADragStrut()))
            return ecNotCombinable;
        at[m->node(1)].push_back(i);
        at[m->node(2)].push_back(i);
    }
    std::vector<CNode*> ends;
    for (const auto& [node, list] : at) {
        if (list.size() > 2)
            return ecBranched;
        if (list.size() == 1)
            ends.push_back(const_cast<CNode*>(node));
    }
    // No free end means a closed ring, four mean two separate chains. A ring beside a chain also
    // gives two free ends; the count of walked members catches that further down.
    if (ends.size() != 2)
        return ecNotConnected;
    // Walk from one end; start at the end where the first member runs forward when it can.
    auto walk = [&](CNode* start, std::vector<CMember*>& chain, std::vector<bool>& reversed) {
        chain.clear();
        reversed.clear();
        CNode* node = start;
        size_t prev = n;
        while (true) {
            const auto& list = at[node];
            // n is one past the last index and stands for "no member"; the walk ends at a node
            // whose only member is the one just passed.
            size_t next = n;
            for (size_t k : list)
                if (k != prev)
                    next = k;
            if (next == n)
                break;
            CMember* m = m_members[next];
            chain.push_back(m);
            reversed.push_back(m->node(1) != node);
            node = m->node(1) == node ? m->node(2) : m->node(1);
            prev = next;
        }
    };
    // The map is walked in no fixed order, so the ends are sorted by model index to make the same
    // members give the same chain each time.
    std::sort(ends.begin(), ends.end(),
              [](const CNode* a, const CNode* b) { return theModel.index(a) < theModel.index(b); });
    walk(ends[0], m_chain, m_reversed);
    // For the members B-A and C-B a walk from A meets the first one backwards, so the walk from C
    // is taken instead. When both walks begin backwards the first is kept.
    if (m_reversed.front()) {
        std::vector<CMember*> other;
        std::vector<bool> otherReversed;
        walk(ends[1], other, otherReversed);
        if (!otherReversed.front()) {
            m_chain = std::move(other);
            m_reversed = std::move(otherReversed);
        }
    }
    if (m_chain.size() != n) {
        m_chain.clear();
        m_reversed.clear();
        return ecNotConnected;
    }
    // Straight: every joint on the line from start to end, in order along it.
    const CNode* start = m_reversed.front() ? m_chain.front()->node(2) : m_chain.front()->node(1);
    const CNode* end = m_reversed.back() ? m_chain.back()->node(1) : m_chain.back()->node(2);
    const double dx = end->x() - start->x(), dy = end->y() - start->y(), dz = end->z() - start->z();
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double tol = straightTolerance(L);
    double before = 0;
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const CNode* far = m_reversed[i] ? m_chain[i]->node(1) : m_chain[i]->node(2);
        const double px = far->x() - start->x(), py = far->y() - start->y(), pz = far->z() - start->z();
        // t is the distance along the line, and ox, oy, oz the offset from it. A joint at 4 after
        // one at 6 fails the test on t, which refuses a chain that folds back. With L = 0 the
        // offsets are not numbers, but the test of L comes first.
        const double t = L > 0 ? (px * dx + py * dy + pz * dz) / L : 0;
        const double ox = px - t * dx / L, oy = py - t * dy / L, oz = pz - t * dz / L;
        if (L < tol || t <= before + tol || std::sqrt(ox * ox + oy * oy + oz * oz) > tol) {
            m_chain.clear();
            m_reversed.clear();
            return ecNotStraight;
        }
        before = t;
    }
    return ecCanCombine;
}

// Reports the first obstacle in a fixed order: the shape of the chain, then direction, then
// fitness to become one member.
ETCombine CCombineMembers::CanCombine(bool sameDirection)
{
    const ETCombine found = findChain();
    if (found != ecCanCombine)
        return found;
    if (sameDirection && std::find(m_reversed.begin(), m_reversed.end(), true) != m_reversed.end())
        return ecReversed;
    if (m_chainOnly)
        return ecCanCombine;
    // Fit to become one member.
    const CMember first = oriented(*m_chain.front(), m_reversed.front());
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const CMember m = oriented(*m_chain[i], m_reversed[i]);
        if (m.isARigidLink() || m.isADragStrut() || m.isTapered() || !(m.material() == first.material())
            || !(m.property(1) == first.property(1)) || !(m.property(2) == first.property(1))
            || m.centerlineOffset(edY) != first.centerlineOffset(edY)
            || m.centerlineOffset(edZ) != first.centerlineOffset(edZ) || m.oneWayAction() != first.oneWayAction()
            || m.framingType() != first.framingType())
            return ecNotCombinable;
        // Only inner joints count: what the first member has at its start and the last at its end
        // is carried over to the combined member.
        if ((i > 0 && hasJointData(m, 1)) || (i + 1 < m_chain.size() && hasJointData(m, 2)))
            return ecNotCombinable;
    }
    return ecCanCombine;
}

TPointerArray<const CMember> CCombineMembers::GetChain() const
{
    TPointerArray<const CMember> out;
    for (const CMember* m : m_chain)
        out.Add(m);
    return out;
}

bool CCombineMembers::CombineMembers(QString* reason)
{
    auto refuse = [reason](const QString& text) {
        if (reason)
            *reason = text;
        return false;
    };
    const bool chainOnly = m_chainOnly;
    // Switched off for the test alone, so that the fitness rules apply even to an object made only
    // to find a chain.
    m_chainOnly = false;
    const ETCombine answer = CanCombine(false);
    m_chainOnly = chainOnly;
    switch (answer) {
    case ecCanCombine:
        break;
    case ecTooFew:
        return refuse(QStringLiteral("At least two members are needed to combine."));
    case ecNotCombinable:
        return refuse(
            QStringLiteral("The members differ in section, material or options, are tapered, rigid links or drag "
                           "struts, or have releases, end zones or semi-rigid ends where they meet."));
    default:
        return refuse(QStringLiteral("The members do not form a straight, connected chain."));
    }
    for (CMember* m : m_chain)
        if (!theModel.contains(m))
            return refuse(QStringLiteral("Member %1 is not in the model.").arg(m->name()));

    // The combined member: the first piece as it runs along the chain, the last piece's end 2.
    CNormalCopy normal;
    const CMember last = oriented(*m_chain.back(), m_reversed.back());
    auto* combined = new CMember(oriented(*m_chain.front(), m_reversed.front()));
    // A fresh identifier keeps the new member apart from the first piece, which lives on in the
    // undo step.
    combined->newId();
    combined->subNodeList()->clear();
    combined->node(2, last.node(2));
    combined->releaseCode(2, last.releaseCode(2));
    combined->setEndZone(last.endZoneType(2), 2, last.endZoneDistance(2), last.endZonePercent(2));
    for (int rot : {int(edRY), int(edRZ)}) {
        if (const CSemiRigidConnection* c = last.semiRigidConnection(2, rot))
            combined->setSemiRigid(2, rot, *c);
        else
            combined->removeSemiRigid(2, rot);
    }
    // The new member is selected when at least one piece was.
    bool selected = false;
    for (const CMember* m : m_chain)
        selected = selected || m->isSelected();
    if (selected)
        combined->select();
    else
        combined->unSelect();
    const double tol = straightTolerance(combined->length());
    std::vector<CMemberLoadTransfer::Piece> pieces;
    double from = 0;
    for (size_t i = 0; i < m_chain.size(); ++i) {
        const CMember m = oriented(*m_chain[i], m_reversed[i]);
        for (int k = 1; k <= m.subNodes(); ++k)
            combined->addSubNode(m.subNode(k), m.subNodeList()->isExposed(k), tol);
        // Each inner joint becomes an exposed sub-node; the end of the last piece is already the
        // member's node 2.
        if (i + 1 < m_chain.size() && !combined->addSubNode(m.node(2), true, tol)) {
            delete combined;
            return refuse(QStringLiteral("The members do not form a straight, connected chain."));
        }
        // Pieces of 4 and 6 get the spans 0 to 4 and 4 to 10. The last span ends at the member's
        // own length, so that no rounding gap is left there.
        const double to = combined->node(1)->distanceTo(*m.node(2));
        pieces.push_back({m_chain[i], from, i + 1 < m_chain.size() ? to : combined->length(), bool(m_reversed[i])});
        from = to;
    }
    std::vector<CMemberLoadTransfer::Placed> loads;
    // The loads are worked out before the model is touched, so a refusal here needs nothing
    // undone.
    if (!CMemberLoadTransfer::combine(pieces, *combined, loads, reason)) {
        delete combined;
        return false;
    }

    CChangeGroup step(QStringLiteral("Combine Members"), cgAllOrNothing);
    const QString name = m_chain.front()->name();
    bool ok = true;
    for (CMember* m : m_chain)
        ok = ok && theController.remove(m);
    // Named only now: while the first piece was in the model, add would have refused its name as
    // already used.
    combined->name(name);
    QString why;
    if (ok && !theController.add(combined, &why)) {
        ok = false;
        // A refused object still belongs to the caller. Once accepted, the member is not deleted
        // here on a later failure; the group takes it back.
        delete combined;
        combined = nullptr;
    }
    for (auto& placed : loads) {
        if (!ok)
            break;
        CMemberLoad* load = placed.load.release();
        if (!theController.add(placed.serviceCase, load, &why)) {
            delete load;
            ok = false;
        }
    }
    if (!ok)
        return refuse(why.isEmpty() ? QStringLiteral("The members could not be combined.") : why);
    step.done();
    m_combined = combined;
    m_chain.clear();
    m_reversed.clear();
    return true;
}
