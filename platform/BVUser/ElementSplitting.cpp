/*
 * Cuts members and plates into smaller ones, and attaches nodes along members and cables or takes
 * them off again. The three ways of cutting members all end in splitAtJoints, which swaps the old
 * member for a chain of pieces; plates are cut on a grid of their own, and the nodes this makes
 * can be passed on to cut the members they touch. Changes go through theController inside an
 * all-or-nothing change group whose done() is reached only when every step has worked, so an early
 * return leaves the group unfinished. Whatever the new objects need from an old element is read
 * before it is removed, and pieces enter the model before the loads that refer to them.
 */
#include "BVUser/ElementSplitting.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "BVUser/MemberLoadTransfer.h"
#include "BVUser/NormalCopy.h"
#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Returns false in every case, so a caller can give its reason and leave in one statement; a null
// reason is allowed.
bool refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// The node of the model at p, or a new one like the node seed; null when refused.
CNode* nodeAt(const CCoordinate& p, QString* why)
{
    // An existing node at p is reused, which is what lets neighbouring pieces share nodes; callers
    // must therefore expect the same node for two nearby points.
    CNode* n = theController.nodeAtOrNew(p, nullptr);
    if (!n && why)
        *why = QStringLiteral("No node could be made at (%1, %2, %3).").arg(p.x()).arg(p.y()).arg(p.z());
    return n;
}

// A piece of a member from a to b: the member's fields, its end data only at the ends that are
// its own, no name, no taper and none of its sub-nodes.
CMember* pieceOf(const CMember& m, CNode* a, CNode* b, bool firstPiece, bool lastPiece)
{
    auto* p = new CMember(m);
    p->newId();
    p->name(QString());
    p->subNodeList()->clear();
    p->node(1, a);
    p->node(2, b);
    // Of the callers, only SplitCombinedMember can bring a tapered member this far, as the others
    // refuse or skip one. Its pieces become uniform, with the member's first property.
    if (p->isTapered()) {
        p->setTaper(etNone, 0, 0);
        p->property(m.property(1), 1);
    }
    // Ends made by the cut lose releases, end zones and semi-rigid springs, so the pieces join
    // where the member was continuous. Of three pieces, the first keeps the data of end 1, the
    // last that of end 2 and the middle one neither.
    for (int end : {1, 2}) {
        if ((end == 1 && firstPiece) || (end == 2 && lastPiece))
            continue;
        p->releaseCode(end, 0);
        p->setEndZone(eezNone, end, 0, m.endZonePercent(end));
        p->removeSemiRigid(end, edRY);
        p->removeSemiRigid(end, edRZ);
    }
    return p;
}

// Replaces member by pieces through the joints (nodes of the model, in order from node 1, not
// its ends); its sub-nodes go to the piece they lie on, its loads are spread over the pieces.
bool splitAtJoints(CMember* member, const std::vector<CNode*>& joints, bool keepName, bool keepSelection,
                   QString* reason)
{
    // The joints with both end nodes around them give one piece more than there are joints. The
    // order must already be right, because each piece simply runs from one entry to the next.
    std::vector<CNode*> points{member->node(1)};
    points.insert(points.end(), joints.begin(), joints.end());
    points.push_back(member->node(2));
    std::vector<std::unique_ptr<CMember>> pieces;
    std::vector<CMemberLoadTransfer::Piece> spans;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        pieces.emplace_back(pieceOf(*member, points[i], points[i + 1], i == 0, i + 2 == points.size()));
        if (keepSelection && member->isSelected())
            pieces.back()->select();
        else
            pieces.back()->unSelect();
        // Each span is measured from node 1 of the old member, which tells the load transfer where
        // a piece sits. A member 120 long with joints at 40 and 80 gives the spans 0 to 40, 40 to
        // 80 and 80 to 120.
        spans.push_back({pieces.back().get(), member->node(1)->distanceTo(*points[i]),
                         member->node(1)->distanceTo(*points[i + 1]), false});
    }
    for (int k = 1; k <= member->subNodes(); ++k) {
        CNode* sub = member->subNode(k);
        // A sub-node that has become a joint is now an end of two pieces, so it must not be
        // attached again. The others are offered to the pieces in turn, and the first that accepts
        // one keeps it with its exposed flag.
        if (std::find(joints.begin(), joints.end(), sub) != joints.end())
            continue;
        for (auto& p : pieces)
            if (p->addSubNode(sub, member->subNodeList()->isExposed(k)))
                break;
    }
    // The loads are worked out while the member is still in the model; a failure here returns
    // before anything has been replaced.
    std::vector<CMemberLoadTransfer::Placed> loads;
    if (!CMemberLoadTransfer::split(*member, spans, loads, reason))
        return false;
    // The name is copied first because it is needed after the member has been removed, both for
    // the message and for the first piece.
    const QString name = member->name();
    if (!theController.remove(member))
        return refuse(reason, QStringLiteral("Member %1 could not be removed.").arg(name));
    if (keepName)
        pieces.front()->name(name);
    for (auto& p : pieces) {
        if (!theController.add(p.get(), reason, true))
            return false;
        // Ownership passes to the model only once add has succeeded; until then the unique_ptr
        // frees the piece on an early return.
        p.release();
    }
    for (auto& placed : loads) {
        // The load is released before the call, so on a refusal it has to be deleted here; the
        // loads not yet reached are still freed by the vector.
        CMemberLoad* load = placed.load.release();
        if (!theController.add(placed.serviceCase, load, reason)) {
            delete load;
            return false;
        }
    }
    return true;
}

double nodeTolerance()
{
    // The project's tolerance may widen the search for nodes along an element but never narrow it
    // below the tolerance of coordinates.
    return std::max(theProject.designCriteria().nodeTolerance(), CCoordinate::tolerance);
}

// A node that nothing needs: no element, support, mass, diaphragm, foundation or nodal load.
bool isBare(const CNode* n)
{
    // The cheap tests come first, so the search through all service cases runs only for a node
    // that passes them. Loads are matched by the node's id, not by pointer.
    if (theModel.isNodeUsed(n) || !n->isFree(edAll) || n->mass(0) != 0 || n->mass(63) != 0)
        return false;
    for (int c = 1; c <= theProject.loadCases(lcService); ++c) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, c));
        for (int i = 1; i <= lc->nodalLoads(); ++i)
            if (lc->nodalLoad(i)->objectId() == n->id())
                return false;
    }
    return true;
}

CCoordinate lerp(const CCoordinate& a, const CCoordinate& b, double t)
{
    // At t = 0 this is a and at t = 1 it is b; t is not clamped. From x = 10 to x = 30, t = 0.25
    // gives 15.
    return CCoordinate(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()), a.z() + t * (b.z() - a.z()));
}

} // namespace

// Cuts the member into at most n pieces at ends[0] to ends[n - 2]. The first start and the last
// end are not read, since the member's own nodes bound the chain. All points are checked before
// the change group opens, so a bad list is refused with the model untouched.
bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member, bool keepName,
                   bool keepSelection, QString* reason)
{
    if (!member || !theModel.contains(member))
        return refuse(reason, QStringLiteral("The member is not in the model."));
    if (n < 2 || !starts || !ends)
        return refuse(reason, QStringLiteral("A member is split into at least two pieces."));
    if (member->isTapered())
        return refuse(
            reason, QStringLiteral("Member %1 is tapered; remove its taper before splitting it.").arg(member->name()));
    // The split points: the piece ends before the last, in order along the member.
    const CNode* a = member->node(1);
    // Distances from node 1 must grow strictly from zero, so a point at node 1, a repeated point
    // or a step backwards is refused: 40 followed by 30 fails at the second point.
    double before = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (!starts[i + 1].isAt(ends[i]))
            return refuse(reason,
                          QStringLiteral("The pieces of member %1 do not follow one another.").arg(member->name()));
        // The probe is a local node used only for measuring; it is not added to the model.
        CNode probe(ends[i].x(), ends[i].y(), ends[i].z());
        const double d = a->distanceTo(probe);
        if (!member->liesOnElement(probe, nodeTolerance()) || d <= before)
            return refuse(reason, QStringLiteral("A split point does not lie on member %1.").arg(member->name()));
        before = d;
    }
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Split Member"), cgAllOrNothing);
    std::vector<CNode*> joints;
    for (int i = 0; i + 1 < n; ++i) {
        CNode* j = nodeAt(ends[i], reason);
        if (!j)
            return false;
        // Node lookup can return one node for two close points, or an end node of the member.
        // Dropping these avoids a piece that starts and ends at the same node, and is why fewer
        // than n pieces may result.
        if (std::find(joints.begin(), joints.end(), j) == joints.end() && !member->usesNode(j))
            joints.push_back(j);
    }
    if (joints.empty())
        return refuse(reason, QStringLiteral("Member %1 has no place to split.").arg(member->name()));
    if (!splitAtJoints(member, joints, keepName, keepSelection, reason))
        return false;
    step.done();
    return true;
}

// Leaves the member whole and attaches nodes at ends[0] to ends[n - 2] as exposed sub-nodes, the
// kind SplitCombinedMember later cuts at. Unlike SplitMemberUp it asks for no order among the
// points.
bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason)
{
    if (!member || !theModel.contains(member))
        return refuse(reason, QStringLiteral("The member is not in the model."));
    if (n < 2 || !ends)
        return refuse(reason, QStringLiteral("At least one node is needed inside the member."));
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Insert Nodes"), cgAllOrNothing);
    // All nodes are collected on a clone, so the member itself changes once, in modify. The clone
    // stays owned here and is freed on return.
    std::unique_ptr<CMember> copy(static_cast<CMember*>(member->clone()));
    for (int i = 0; i + 1 < n; ++i) {
        CNode probe(ends[i].x(), ends[i].y(), ends[i].z());
        if (!member->liesOnElement(probe, nodeTolerance()))
            return refuse(reason, QStringLiteral("A point does not lie on member %1.").arg(member->name()));
        CNode* j = nodeAt(ends[i], reason);
        if (!j)
            return false;
        // Points that lead to a node already on the copy are passed over, so a repeated point
        // attaches its node once.
        if (!copy->usesSubNode(j))
            copy->addSubNode(j, true, nodeTolerance());
    }
    if (!theController.modify(member, copy.get(), reason, true))
        return false;
    step.done();
    return true;
}

// Cuts the member at its exposed sub-nodes. Sub-nodes that are not exposed do not cut it;
// splitAtJoints hands them on to the pieces. The first piece keeps the name, and all pieces take
// over the selection.
bool SplitCombinedMember(CMember* member, QString* reason)
{
    if (!member || !theModel.contains(member))
        return refuse(reason, QStringLiteral("The member is not in the model."));
    if (!member->hasExposedSubNodes())
        return refuse(reason, QStringLiteral("Member %1 is not a combined member.").arg(member->name()));
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Uncombine Member"), cgAllOrNothing);
    std::vector<CNode*> joints;
    const TPointerArray<CNode> exposed = member->exposedSubNodes(false);
    // This array counts from 1, unlike the vector it is copied into.
    for (int i = 1; i <= exposed.count; ++i)
        joints.push_back(exposed[i]);
    if (!splitAtJoints(member, joints, true, true, reason))
        return false;
    step.done();
    return true;
}

bool addSubNode(CElement* element, CNode* node, QString* reason)
{
    if (!element || !node || !theModel.contains(element) || !theModel.contains(node))
        return refuse(reason, QStringLiteral("The element or the node is not in the model."));
    if (!element->subNodeList())
        return refuse(reason, QStringLiteral("Only members and cables take nodes along them."));
    std::unique_ptr<CElement> copy(static_cast<CElement*>(element->clone()));
    // The attachment is tried on the clone before the change group opens, so a node off the
    // element or already on it is refused without starting a change.
    if (!copy->addSubNode(node, true, nodeTolerance()))
        return refuse(reason,
                      QStringLiteral("Node %1 does not lie on %2, or is already one of its nodes.")
                          .arg(node->name(), element->name()));
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Attach Node"), cgAllOrNothing);
    if (!theController.modify(element, copy.get(), reason, false))
        return false;
    step.done();
    return true;
}

// Takes all sub-nodes off the cable and then deletes those that nothing else needs; a former
// sub-node that carries a support, a mass or a load stays in the model.
bool UnsplitCable(CCable* cable, QString* reason)
{
    if (!cable || !theModel.contains(cable))
        return refuse(reason, QStringLiteral("The cable is not in the model."));
    if (cable->subNodes() == 0)
        return refuse(reason, QStringLiteral("Cable %1 is not split.").arg(cable->name()));
    // The nodes are noted now because the cable no longer lists them after the change.
    std::vector<CNode*> former;
    for (int i = 1; i <= cable->subNodes(); ++i)
        former.push_back(cable->subNode(i));
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Unsplit Cable"), cgAllOrNothing);
    std::unique_ptr<CCable> copy(static_cast<CCable*>(cable->clone()));
    copy->subNodeList()->clear();
    if (!theController.modify(cable, copy.get(), reason, false))
        return false;
    // This has to follow the change to the cable: while the cable still holds the nodes, they
    // count as used and would be kept.
    for (CNode* n : former)
        if (isBare(n) && !theController.remove(n))
            return refuse(reason, QStringLiteral("Node %1 could not be removed.").arg(n->name()));
    step.done();
    return true;
}

// The result is reversed against the other functions here: true means the plate was not split,
// false that it was. No reason is given.
bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers)
{
    if (!plate || !theModel.contains(plate))
        return true;
    const bool triangle = plate->nodes() == 3;
    // A triangle takes ny = -1 and 2 to 101 divisions per side. A quadrilateral takes 1 to 100
    // each way but at least two pieces, so 1 by 1 is refused.
    if (triangle ? (ny != -1 || nx < 2 || nx > 101) : (nx < 1 || ny < 1 || nx > 100 || ny > 100 || nx * ny < 2))
        return true;
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Split Plate"), cgAllOrNothing);
    const CCoordinate c[4] = {*plate->node(1), *plate->node(2), *plate->node(3),
                              triangle ? CCoordinate() : CCoordinate(*plate->node(4))};
    // Points by parameters (u, v): bilinear over the quadrilateral, linear over the triangle.
    auto pointAt = [&](double u, double v) {
        // Corner 1 is the origin, u runs towards corner 2 and v towards corner 3; points with u +
        // v = 1 lie on the side between those two.
        if (triangle)
            return CCoordinate(c[0].x() + u * (c[1].x() - c[0].x()) + v * (c[2].x() - c[0].x()),
                               c[0].y() + u * (c[1].y() - c[0].y()) + v * (c[2].y() - c[0].y()),
                               c[0].z() + u * (c[1].z() - c[0].z()) + v * (c[2].z() - c[0].z()));
        // The corners go round the plate, so the side opposite 1-2 is taken from 4 to 3 to make u
        // run the same way on both.
        return lerp(lerp(c[0], c[1], u), lerp(c[3], c[2], u), v);
    };
    // Weights of the corners at (u, v), for loads given per corner.
    auto weights = [&](double u, double v) -> std::array<double, 4> {
        // The weights add up to 1 and follow the order of the corners. Halfway along side 1-2 of a
        // quadrilateral, at (0.5, 0), they are 0.5, 0.5, 0, 0.
        if (triangle)
            return {1 - u - v, u, v, 0};
        return {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
    };
    struct Sub
    {
        std::array<std::pair<double, double>, 4> uv;
        int corners;
    };
    std::vector<Sub> subs;
    const int m = nx;
    if (triangle) {
        // Gives m * m triangles. With m = 3 there are 6 placed like the plate and 3 inverted ones
        // between them, 9 in all.
        for (int i = 0; i < m; ++i)
            for (int j = 0; i + j < m; ++j) {
                subs.push_back({{{{double(i) / m, double(j) / m},
                                  {double(i + 1) / m, double(j) / m},
                                  {double(i) / m, double(j + 1) / m},
                                  {0, 0}}},
                                3});
                // The inverted triangle is left out of the last cell of each row, where it would
                // reach past the slanted side. Its corners are listed in the same turning sense as
                // the other triangle's, so the pieces face the way the plate does.
                if (i + j < m - 1)
                    subs.push_back({{{{double(i + 1) / m, double(j) / m},
                                      {double(i + 1) / m, double(j + 1) / m},
                                      {double(i) / m, double(j + 1) / m},
                                      {0, 0}}},
                                    3});
            }
    } else {
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                subs.push_back({{{{double(i) / nx, double(j) / ny},
                                  {double(i + 1) / nx, double(j) / ny},
                                  {double(i + 1) / nx, double(j + 1) / ny},
                                  {double(i) / nx, double(j + 1) / ny}}},
                                4});
    }
    // Loads on the plate, case by case.
    struct OldLoad
    {
        CServiceCase* lc;
        const CPlanarLoad* load;
    };
    // These pointers serve only while the pieces are being built; the plate is removed after the
    // last use of them.
    std::vector<OldLoad> oldLoads;
    for (int cs = 1; cs <= theProject.loadCases(lcService); ++cs) {
        auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, cs));
        for (int i = 1; i <= lc->loads(lkPlanar); ++i) {
            auto* l = static_cast<const CPlanarLoad*>(lc->load(lkPlanar, i));
            if (l->objectId() == plate->id())
                oldLoads.push_back({lc, l});
        }
    }
    std::vector<std::unique_ptr<CPlanarLoad>> newLoads;
    std::vector<CServiceCase*> newLoadCases;
    std::vector<std::unique_ptr<CPlanar>> pieces;
    std::vector<CNode*> edgeNodes;
    for (const Sub& s : subs) {
        auto piece = std::make_unique<CPlanar>(*plate);
        piece->newId();
        piece->name(QString());
        for (int k = 0; k < 4; ++k) {
            CNode* n =
                k < s.corners ? nodeAt(pointAt(s.uv[size_t(k)].first, s.uv[size_t(k)].second), nullptr) : nullptr;
            if (k < s.corners && !n)
                return true;
            // A triangle's fourth node is set to null explicitly.
            piece->node(k + 1, n);
            // Takes in new nodes inside the plate as well as on its sides, and a node shared by
            // several pieces more than once; SplitMembersAtNodes drops the repeats.
            if (n && !plate->usesNode(n))
                edgeNodes.push_back(n);
        }
        for (const OldLoad& old : oldLoads) {
            auto load = std::make_unique<CPlanarLoad>(*old.load);
            load->newId();
            load->name(QString());
            load->unSelect();
            // The load points at the piece itself, whose address does not change when its
            // unique_ptr moves into the vector below.
            load->planar(piece.get());
            // A linear load is evaluated at each corner of the piece, so it runs on unbroken
            // across the cuts. Corner values 0, 10, 10, 0 with nx = 2 and ny = 1 give 0, 5, 5, 0
            // and 5, 10, 10, 5. Other types keep the magnitudes they were copied with.
            if (old.load->type() == plLinear)
                for (int k = 0; k < s.corners; ++k) {
                    const auto w = weights(s.uv[size_t(k)].first, s.uv[size_t(k)].second);
                    double value = 0;
                    for (int q = 0; q < (triangle ? 3 : 4); ++q)
                        value += w[size_t(q)] * old.load->magnitude(q);
                    load->magnitude(value, k);
                }
            // The two vectors are filled together, since the load at an index is later added to
            // the case at the same index.
            newLoads.push_back(std::move(load));
            newLoadCases.push_back(old.lc);
        }
        pieces.push_back(std::move(piece));
    }
    const QString name = plate->name();
    if (!theController.remove(plate))
        return true;
    pieces.front()->name(name);
    for (auto& p : pieces) {
        if (!theController.add(p.get(), nullptr, true))
            return true;
        p.release();
    }
    for (size_t i = 0; i < newLoads.size(); ++i) {
        CPlanarLoad* load = newLoads[i].release();
        if (!theController.add(newLoadCases[i], load, nullptr)) {
            delete load;
            return true;
        }
    }
    // Runs before done(), so cutting the members belongs to the same step as the plate, and a
    // failure there fails the whole split.
    if (splitMembers && !SplitMembersAtNodes(edgeNodes, nullptr))
        return true;
    step.done();
    return false;
}

// Cuts every untapered member that one of the nodes lies on, unless that node is already attached
// to it. Null and repeated nodes are ignored, and when nothing needs cutting the answer is still
// true.
bool SplitMembersAtNodes(const std::vector<CNode*>& nodes, QString* reason)
{
    // The members are listed before any is cut, so the loop does not depend on the model's element
    // list while pieces replace members in it.
    std::vector<CMember*> members;
    std::vector<CElement*> near;
    if (nodes.size() == 1 && nodes.front()
        && MembersNear(theModel, *nodes.front(), *nodes.front(), CCoordinate::tolerance, near)) {
        // Only the members around the one node (a generator's spatial index is open).
        for (CElement* e : near)
            members.push_back(static_cast<CMember*>(e));
    } else {
        for (CElement* element : theModel.elements(eeMember, EScope::All))
            members.push_back(static_cast<CMember*>(element));
    }
    CNormalCopy normal;
    CChangeGroup step(QStringLiteral("Split Members"), cgAllOrNothing);
    for (CMember* member : members) {
        if (member->isTapered())
            continue;
        std::vector<CNode*> joints;
        for (CNode* n : nodes)
            if (n && std::find(joints.begin(), joints.end(), n) == joints.end() && member->liesOnElement(*n)
                && !member->usesSubNode(n))
                joints.push_back(n);
        if (joints.empty())
            continue;
        // splitAtJoints needs the joints in order from node 1, while the nodes come in any order.
        // Left at distances 80 and 30, they would give pieces running 0 to 80 and then back to 30.
        std::sort(joints.begin(), joints.end(), [&](const CNode* p, const CNode* q) {
            return member->node(1)->distanceTo(*p) < member->node(1)->distanceTo(*q);
        });
        if (!splitAtJoints(member, joints, true, true, reason))
            return false;
    }
    step.done();
    return true;
}
