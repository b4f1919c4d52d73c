// Combined members, sub-nodes and splitting through the controller library: attaching nodes,
// combining a chain and splitting it again, splitting members and plates with their loads,
// unsplitting cables; each one undo step that undo takes back exactly.
#include "ControllerTestSupport.h"

#include "BVUser/CombineMembers.h"
#include "BVUser/ElementSplitting.h"
#include "BVUser/NormalCopy.h"
#include "QMTData/Cable.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ServiceCase.h"

#include <cmath>
#include <random>

namespace {

// The nodes of a non-owning pointer array, in order.
std::vector<CNode*> asVector(const TPointerArray<CNode>& nodes)
{
    std::vector<CNode*> out;
    // TPointerArray counts from 1, so the loop runs from 1 up to and including count; a loop from
    // 0 would miss the last node.
    for (int i = 1; i <= nodes.count; ++i)
        out.push_back(nodes[i]);
    return out;
}

using bvtest::modelSnapshot;

// Gives each test a fresh project with one service case to hang loads on. The base SetUp has to
// run first, since it binds the controller to the frame and opens the project that the case goes
// into.
class SubNodeFixture : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        dead = new CServiceCase("Dead");
        ASSERT_TRUE(theController.add(dead));
        // Adding the case is part of the setup, so whatever it sent is dropped and a test's
        // recorded codes start from its own changes.
        frame.clear();
    }
    // Puts a vertical global load on a member. Leaving a at its default of -1 makes the load run
    // the full length; with a >= 0 both offsets are set, as distances from node 1. A point load is
    // given with a == b and v0 == v1, because both slots are filled whatever the type.
    CMemberLoad* memberLoad(CMember* on, ETMemberLoad type, double v0, double v1, double a = -1, double b = -1)
    {
        auto* l = new CMemberLoad;
        l->member(on);
        l->type(type);
        l->direction(edY);
        l->setGlobal(true);
        l->magnitude(v0, 0);
        l->magnitude(v1, 1);
        l->setFullLength(a < 0);
        if (a >= 0) {
            l->offset(a, 0);
            l->offset(b, 1);
        }
        QString why;
        EXPECT_TRUE(theController.add(dead, l, &why)) << why.toStdString();
        return l;
    }
    // Total of the vertical member loads of the case (force over the span, or the point force),
    // and its moment about x = 0: both stay put whatever the members are split or combined into.
    std::pair<double, double> memberLoadResultant() const
    {
        // Sums are taken in global x rather than along each member, so the result can be compared
        // before and after members are replaced, reversed or joined. It holds for girders lying
        // along x, which is how the tests that call it build them.
        double force = 0, moment = 0;
        for (int i = 1; i <= dead->loads(lkMember); ++i) {
            auto* l = static_cast<CMemberLoad*>(dead->load(lkMember, i));
            const CMember* m = l->member();
            const double x0 = std::min(m->node(1)->x(), m->node(2)->x());
            const bool forward = m->node(1)->x() <= m->node(2)->x();
            // Turns a distance from node 1 into a global x. A member running from 250 to 100 with
            // a load at 30 has it at 250 - 30 = 220, not at 130.
            auto X = [&](double s) { return forward ? m->node(1)->x() + s : m->node(1)->x() - s; };
            if (l->type() == mlPoint) {
                force += l->magnitude(0);
                moment += l->magnitude(0) * X(l->offset(0));
            } else {
                // Full-length loads take this path too, so offset() must also give the ends of
                // their span.
                const double a = l->offset(0), b = l->offset(1), w0 = l->magnitude(0), w1 = l->magnitude(1);
                const double f = (w0 + w1) / 2 * (b - a);
                // Centroid of a trapezoid, measured from node 1. For -0.2 to -0.4 between 10 and
                // 40, f is -9 and c is 10 + 30 * 1.0 / 1.8 = 26.67. The test on f avoids dividing
                // by zero when the two intensities cancel out.
                const double c = f == 0 ? 0 : a + (b - a) * (w0 + 2 * w1) / (3 * (w0 + w1));
                force += f;
                moment += f * X(c);
            }
            (void)x0;
        }
        return {force, moment};
    }

    CServiceCase* dead = nullptr;
};

TEST_F(SubNodeFixture, AttachingANodeIsOneStepThatUndoTakesBack)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CMember* m = member(a, b);
    CNode* on = node(40, 0.005, 0); // within the design criteria's node tolerance
    CNode* off = node(40, 5, 0);
    const QByteArray before = modelSnapshot();
    // Building the model has sent messages of its own; without this the empty list expected after
    // the refusal could not hold.
    frame.clear();

    QString why;
    // The node is 5 off the member's line. A refusal must give a reason, leave the model byte for
    // byte as it was and send no message.
    EXPECT_FALSE(addSubNode(m, off, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_TRUE(frame.codes().empty());

    ASSERT_TRUE(addSubNode(m, on, &why)) << why.toStdString();
    EXPECT_TRUE(m->containsExposedSubNode(on));
    // A single code for the whole operation: the frame is told once, not once per object touched.
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccModify}));
    EXPECT_EQ(theController.undoMenu(), "Attach Node");
    const QByteArray after = modelSnapshot();
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(modelSnapshot(), before);
    ASSERT_TRUE(theController.redoLastUndo());
    EXPECT_EQ(modelSnapshot(), after);

    // Deleting the sub-node keeps the member; merging it into an end drops it.
    ASSERT_TRUE(theController.remove(on));
    EXPECT_TRUE(theModel.contains(m));
    EXPECT_EQ(m->subNodes(), 0);
    // The node is used again below through the same pointer, so undoing the removal must bring
    // back that very object and its place on the member.
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), after);
    CNode* other = node(80, 0, 0);
    ASSERT_TRUE(addSubNode(m, other));
    // Both nodes are sub-nodes of the member here, at 40 and 80. After the merge the list must
    // hold the surviving node once, not twice.
    ASSERT_TRUE(theController.merge(on, other));
    EXPECT_EQ(m->subNodes(), 1);
    EXPECT_EQ(m->subNode(1), other);
}

TEST_F(SubNodeFixture, ChainsAreFoundOrRefusedByShape)
{
    CNode* n0 = node(0, 0, 0);
    CNode* n1 = node(100, 0, 0);
    CNode* n2 = node(200, 0, 0);
    CNode* n3 = node(300, 0, 0);
    CNode* up = node(200, 100, 0);
    CMember* m01 = member(n0, n1);
    CMember* m21 = member(n2, n1); // runs against the chain
    CMember* m23 = member(n2, n3);
    // This member and the next touch the chain at n2 and n3 throughout. The cases that leave them
    // out still get their answer, so members of the model that are not in the list do not count.
    CMember* bent = member(n2, up);
    CMember* gapped = member(n3, node(400, 0, 0));
    (void)gapped;

    struct Case
    {
        std::vector<CMember*> members;
        bool sameDirection;
        ETCombine answer;
    };
    // The first pair lists the members out of order, so the order given does not matter; asking
    // for one direction fails because m21 runs from 200 to 100. With bent alone the path turns
    // upward at n2, but with m23 as well three members meet there and branching is the answer.
    // Leaving out m21 opens a gap from 100 to 200.
    const Case cases[] = {
        {{m23, m01, m21}, false, ecCanCombine},   {{m23, m01, m21}, true, ecReversed},
        {{m01, m21, bent}, false, ecNotStraight}, {{m01, m21, m23, bent}, false, ecBranched},
        {{m01, m23}, false, ecNotConnected},      {{m01}, false, ecTooFew},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCombineMembers(c.members).CanCombine(c.sameDirection), c.answer) << c.members.size();

    CCombineMembers combiner(std::vector<CMember*>{m23, m21, m01});
    ASSERT_EQ(combiner.CanCombine(false), ecCanCombine);
    // The chain comes back sorted from n0 to n3 although the members were handed over from the far
    // end. Its index starts at 1.
    TPointerArray<const CMember> chain = combiner.GetChain();
    ASSERT_EQ(chain.count, 3);
    EXPECT_EQ(chain[1], m01);
    EXPECT_EQ(chain[2], m21);
    EXPECT_EQ(chain[3], m23);

    // A rigid link may be part of a chain that is only to be found, never of a combination.
    CMember link(*m23);
    // The change is made on a copy and passed to modify(), so m23 itself becomes the link and the
    // pointer stays usable in the lists below.
    link.setAsRigidLink(true);
    CNormalCopy normal;
    ASSERT_TRUE(theController.modify(m23, &link));
    // The second argument decides whether rigid links are accepted: the same three members are
    // refused with false and taken with true.
    EXPECT_EQ(CCombineMembers(std::vector<CMember*>{m01, m21, m23}, false).CanCombine(false), ecNotCombinable);
    EXPECT_EQ(CCombineMembers(std::vector<CMember*>{m01, m21, m23}, true).CanCombine(false), ecCanCombine);
    // Over the selection.
    m01->select();
    m21->select();
    // With no list given, the selected members are judged: m01 and m21, neither of them the link.
    // They meet at n1 but run in opposite directions, hence the second answer.
    EXPECT_EQ(CCombineMembers(false, false).CanCombine(false), ecCanCombine);
    EXPECT_EQ(CCombineMembers(false, false).CanCombine(true), ecReversed);
}

TEST_F(SubNodeFixture, CombiningAndUncombiningKeepTheLoadsAndUndoRestoresExactly)
{
    CNode* n0 = node(0, 0, 0);
    CNode* n1 = node(100, 0, 0);
    CNode* n2 = node(250, 0, 0);
    CNode* n3 = node(300, 0, 0);
    CMember* m01 = member(n0, n1);
    // Runs backwards on purpose: its point load at 30 from n2 stands at x = 220, and combining has
    // to measure it afresh from n0.
    CMember* m21 = member(n2, n1);
    CMember* m23 = member(n2, n3);
    m01->name("B1");
    m01->releaseCode(1, edRZ);
    memberLoad(m01, mlUniform, -0.1, -0.1);
    memberLoad(m21, mlPoint, -5, -5, 30, 30);
    memberLoad(m23, mlLinear, -0.2, -0.4, 10, 40);
    // Worked out: -10 at 50, -5 at 220 and -9 at 276.67 give a force of -24 and a moment of -4090.
    const auto resultant = memberLoadResultant();
    const QByteArray before = modelSnapshot();
    frame.clear();

    CCombineMembers combiner(std::vector<CMember*>{m01, m21, m23});
    QString why;
    ASSERT_TRUE(combiner.CombineMembers(&why)) << why.toStdString();
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccModify}));
    EXPECT_EQ(theController.undoMenu(), "Combine Members");
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    CMember* c = combiner.combined();
    // Name and start release both come from m01, the member at the start of the chain.
    EXPECT_EQ(c->name(), "B1");
    EXPECT_EQ(c->node(1), n0);
    EXPECT_EQ(c->node(2), n3);
    EXPECT_EQ(c->releaseCode(1), edRZ);
    // The former joints stay in the model as sub-nodes, in order along the member; splitting later
    // needs them to know where to cut.
    EXPECT_EQ(asVector(c->exposedSubNodes(false)), (std::vector<CNode*>{n1, n2}));
    EXPECT_EQ(dead->loads(lkMember), 3);
    auto combined = memberLoadResultant();
    EXPECT_NEAR(combined.first, resultant.first, 1e-9);
    // The moment gets a looser tolerance than the force because it sums products with distances in
    // the hundreds, where rounding is larger.
    EXPECT_NEAR(combined.second, resultant.second, 1e-6);
    const QByteArray afterCombine = modelSnapshot();

    ASSERT_TRUE(SplitCombinedMember(c, &why)) << why.toStdString();
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    // Each inner joint is again shared by two separate members instead of lying on one.
    EXPECT_EQ(theModel.elementsAt(n1, EScope::All), 2);
    auto split = memberLoadResultant();
    EXPECT_NEAR(split.first, resultant.first, 1e-9);
    EXPECT_NEAR(split.second, resultant.second, 1e-6);

    // Split and combine are two steps, so the first undo must stop at the combined member and the
    // second at the three originals.
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), afterCombine);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
    theController.redoLastUndo();
    EXPECT_EQ(modelSnapshot(), afterCombine);

    // A plain member is not uncombined; members with a hinge between them are not combined.
    theController.undoLastChange();
    EXPECT_FALSE(SplitCombinedMember(m01, &why));
    // m21 runs from n2 to n1, so its end 2 is the joint with m01 and the release puts a hinge
    // right there. It is set directly on the member, outside the undo history, which is why it
    // comes last.
    m21->releaseCode(2, edRZ);
    EXPECT_FALSE(CCombineMembers(std::vector<CMember*>{m01, m21}).CombineMembers(&why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(SubNodeFixture, SplittingAMemberSpreadsItsLoadsAndUsesNodesThatStandThere)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(300, 0, 0);
    // Stands on the member's line without being attached to it; the split has to find it by its
    // place.
    CNode* there = node(100, 0, 0);
    CMember* m = member(a, b);
    m->name("G1");
    memberLoad(m, mlUniform, -0.1, -0.1);
    memberLoad(m, mlPoint, -4, -4, 250, 250);
    // Crosses both cuts, at 100 and 200, so each of the three pieces must carry a part of it. The
    // intensity at the cuts is -0.175 and -0.325.
    memberLoad(m, mlLinear, -0.1, -0.4, 50, 250);
    const auto resultant = memberLoadResultant();
    const QByteArray before = modelSnapshot();
    const int nodesBefore = theModel.nodes(EScope::All).size();

    // Piece i runs from starts[i] to ends[i], and each start repeats the end before it.
    const CCoordinate starts[3] = {CCoordinate(0, 0, 0), CCoordinate(100, 0, 0), CCoordinate(200, 0, 0)};
    const CCoordinate ends[3] = {CCoordinate(100, 0, 0), CCoordinate(200, 0, 0), CCoordinate(300, 0, 0)};
    QString why;
    ASSERT_TRUE(SplitMemberUp(3, starts, ends, m, true, true, &why)) << why.toStdString();
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodesBefore + 1) << "the node at 100 is used";
    // The first piece keeps the name, and ends at the node that was already there.
    EXPECT_EQ(theModel.element(eeMember, "G1")->node(2), there);
    const auto after = memberLoadResultant();
    EXPECT_NEAR(after.first, resultant.first, 1e-9);
    EXPECT_NEAR(after.second, resultant.second, 1e-6);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    // Points off the member, and pieces that do not follow one another, are refused untouched.
    const CCoordinate badEnds[2] = {CCoordinate(100, 3, 0), CCoordinate(300, 0, 0)};
    const CCoordinate badStarts[2] = {CCoordinate(0, 0, 0), CCoordinate(100, 3, 0)};
    // These pieces do join up, but at a point 3 off the member. The next call also breaks the
    // joint: piece one ends at (100, 3, 0) and piece two starts at (100, 0, 0).
    EXPECT_FALSE(SplitMemberUp(2, badStarts, badEnds, m, true, true, &why));
    EXPECT_FALSE(SplitMemberUp(2, starts, badEnds, m, true, true, &why));
    EXPECT_EQ(modelSnapshot(), before);

    // Inserting the nodes instead makes one combined member.
    ASSERT_TRUE(InsertNodesInCombinedMember(m, ends, 3, &why)) << why.toStdString();
    // Three points go in but two sub-nodes come out, because the last point is the member's own
    // end at 300.
    EXPECT_EQ(m->exposedSubNodes(false).count, 2);
    EXPECT_EQ(m->subNode(1), there);
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(SubNodeFixture, UnsplittingACableDropsOnlyTheNodesNothingElseNeeds)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(200, 0, 0);
    auto* cable = new CCable(a, b);
    cable->catenaryLength(220);
    ASSERT_TRUE(theController.add(cable));
    // The cable is 220 long over a 200 span, so it sags; nodes meant to be its sub-nodes are
    // placed on the curve, not on the straight line between the ends.
    const CCoordinate p1 = cable->catenaryLocation(0.3), p2 = cable->catenaryLocation(0.6);
    CNode* bare = node(p1.x(), p1.y(), p1.z());
    CNode* loaded = node(p2.x(), p2.y(), p2.z());
    ASSERT_TRUE(addSubNode(cable, bare));
    ASSERT_TRUE(addSubNode(cable, loaded));
    // This load is the sole difference between the two sub-nodes, and the reason one of them
    // outlives the unsplitting.
    auto* l = new CNodalLoad;
    l->node(loaded);
    l->direction(edY);
    l->magnitude(-2, 0);
    ASSERT_TRUE(theController.add(dead, l));
    const QByteArray before = modelSnapshot();

    ASSERT_TRUE(UnsplitCable(cable));
    EXPECT_EQ(cable->subNodes(), 0);
    EXPECT_FALSE(theModel.contains(bare));
    EXPECT_TRUE(theModel.contains(loaded));
    EXPECT_EQ(theController.undoMenu(), "Unsplit Cable");
    EXPECT_FALSE(UnsplitCable(cable)) << "no longer split";
    // The refused second call must have recorded no step, or this undo would not reach the state
    // before the cable was unsplit.
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(SubNodeFixture, SplittingPlatesMakesTheGridCarriesLoadsAndSplitsEdgeMembers)
{
    CNode* c1 = node(0, 0, 0);
    CNode* c2 = node(200, 0, 0);
    CNode* c3 = node(200, 100, 0);
    CNode* c4 = node(0, 100, 0);
    auto* plate = new CPlanar(c1, c2, c3, c4);
    ASSERT_TRUE(theController.add(plate));
    member(c1, c2);
    auto* pressure = new CPlanarLoad;
    pressure->planar(plate);
    pressure->type(plLinear);
    // Corner values 1, 2, 3 and 4, all different, so that a mix-up of corners shows and the mean
    // at the centre is 10 / 4 = 2.5.
    for (int k = 0; k < 4; ++k)
        pressure->magnitude(double(k + 1), k);
    ASSERT_TRUE(theController.add(dead, pressure));
    const QByteArray before = modelSnapshot();

    // Refused: one by one, a triangle's count for a quadrilateral.
    EXPECT_TRUE(SplitPlateUp(plate, 1, 1, true));
    EXPECT_TRUE(SplitPlateUp(plate, 3, -1, true));
    EXPECT_EQ(modelSnapshot(), before);

    // SplitPlateUp returns true when it refuses and false when it has split, the reverse of the
    // member and cable functions.
    EXPECT_FALSE(SplitPlateUp(plate, 2, 2, true));
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 4);
    // Two by two plates need a grid of three by three nodes: the 4 old corners, 4 at mid-edge and
    // 1 in the centre.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 9);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2) << "the edge member is split at the new node";
    ASSERT_EQ(dead->loads(lkPlanar), 4);
    // The centre node (100, 50) takes the mean of the four corner values.
    for (int i = 1; i <= 4; ++i) {
        auto* l = static_cast<CPlanarLoad*>(dead->load(lkPlanar, i));
        // Nodes count from 1 and magnitudes from 0, hence k - 1. Each of the four plates has the
        // centre as one corner.
        for (int k = 1; k <= 4; ++k)
            if (l->planar()->node(k)->isAt(CCoordinate(100, 50, 0)))
                EXPECT_NEAR(l->magnitude(k - 1), 2.5, 1e-12);
    }
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    auto* tri = new CPlanar(c1, c2, c3, nullptr);
    ASSERT_TRUE(theController.add(tri));
    // Three divisions per side cut a triangle into 3 * 3 = 9 small ones; the added 1 is the
    // quadrilateral, whole again after the undo.
    EXPECT_FALSE(SplitPlateUp(tri, 3, -1, false));
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 1 + 9);
}

TEST_F(SubNodeFixture, RandomSplitsAndCombinationsUndoAndRedoToEverySnapshot)
{
    // A straight girder of members with loads, then a random run of operations; undoing walks
    // back through every snapshot taken, redoing walks forward again.
    std::vector<CNode*> nodes;
    for (int i = 0; i <= 6; ++i)
        nodes.push_back(node(100.0 * i, 0, 0));
    for (int i = 0; i < 6; ++i) {
        CMember* m = member(nodes[size_t(i)], nodes[size_t(i + 1)]);
        // Members alternate between a full-length uniform load and a point load at 40, each of a
        // different size, so a load lost or moved to the wrong place shows in the resultant.
        memberLoad(m, i % 2 ? mlPoint : mlUniform, -1.0 - i, -1.0 - i, i % 2 ? 40 : -1, i % 2 ? 40 : -1);
    }
    std::vector<QByteArray> snapshots{modelSnapshot()};
    const auto resultant = memberLoadResultant();
    // The fixed seed makes each run go through the same operations, so a failing step can be
    // repeated.
    std::mt19937 random(7);
    auto members = [] {
        std::vector<CMember*> out;
        for (CElement* e : theModel.elements(eeMember, EScope::All))
            out.push_back(static_cast<CMember*>(e));
        return out;
    };
    for (int step = 0; step < 40; ++step) {
        // Fetched again at each step, since the operations replace members and older pointers may
        // no longer be in the model.
        std::vector<CMember*> all = members();
        CMember* pick = all[random() % all.size()];
        bool changed = false;
        switch (random() % 4) {
        case 0: { // combine the picked member with its neighbours along the girder
            std::vector<CMember*> chain;
            for (CMember* m : all)
                if (m == pick || m->usesNode(pick->node(1)) || m->usesNode(pick->node(2)))
                    chain.push_back(m);
            // May well be refused, for instance when the picked member has no neighbour; that
            // counts as no change.
            changed = CCombineMembers(chain).CombineMembers();
            break;
        }
        case 1:
            changed = SplitCombinedMember(pick);
            break;
        case 2: {
            const CCoordinate a = *pick->node(1), b = *pick->node(2);
            // The girder lies on the x axis, so y and z of the midpoint are plainly 0.
            const CCoordinate mid((a.x() + b.x()) / 2, 0, 0);
            const CCoordinate starts[2] = {a, mid}, ends[2] = {mid, b};
            changed = SplitMemberUp(2, starts, ends, pick, true, true);
            break;
        }
        default: {
            // Tries the original nodes in order and attaches the first that still exists, lies on
            // the member and is not yet its sub-node. The check that the model contains the node
            // comes before it is dereferenced. The break leaves this loop, not the switch.
            for (CNode* n : nodes)
                if (theModel.contains(n) && pick->liesOnElement(*n) && !pick->usesSubNode(n)) {
                    changed = addSubNode(pick, n);
                    break;
                }
        }
        }
        // One snapshot per successful operation keeps the list in step with the undo history:
        // going from snapshot i to i - 1 takes exactly one undo. A refused operation that still
        // recorded a step would upset the walk below.
        if (changed)
            snapshots.push_back(modelSnapshot());
        const auto now = memberLoadResultant();
        ASSERT_NEAR(now.first, resultant.first, 1e-9) << step;
        ASSERT_NEAR(now.second, resultant.second, 1e-6) << step;
    }
    // Makes sure at least ten operations really changed something, so the walk is not passed by a
    // run of refusals.
    ASSERT_GT(snapshots.size(), 10u);
    // Needs an undo history that holds all the steps taken, up to 40.
    for (size_t i = snapshots.size() - 1; i > 0; --i) {
        ASSERT_TRUE(theController.undoLastChange());
        ASSERT_EQ(modelSnapshot(), snapshots[i - 1]) << i;
    }
    // Starts from the first snapshot, where the undo loop ended, and compares after each redo with
    // the state that step had produced.
    for (size_t i = 1; i < snapshots.size(); ++i) {
        ASSERT_TRUE(theController.redoLastUndo());
        ASSERT_EQ(modelSnapshot(), snapshots[i]) << i;
    }
}

} // namespace
