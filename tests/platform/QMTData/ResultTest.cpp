/*
 * Feeds a small two-node model and a hand-written set of numbers to CResultCase::setResults, then
 * checks what comes back for single objects, for extremes, for stresses and for the balance of
 * loads and reactions. A layout says which objects there are and in what order, and the value
 * lists are read by that order, so the two must be changed together. theModel and theProject are
 * shared by the tests, so the fixtures clear them before and after each one. The later tests cover
 * lists of result cases, kept in a fixed order and emptied without losing the case objects, and
 * how load cases and the project hold and count them.
 */
#include "QMTData/Cable.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Two nodes, one member between them along global X (local y = global Y) with three stations, a
// translational and a rotational spring; values chosen so that every number is distinct.
struct ResultFixture : ::testing::Test
{
    // Set afresh by SetUp. Nothing here deletes them after they are added to theModel, and
    // TearDown clears the model, so they must not be used after that.
    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    CMember* member = nullptr;
    CSpring* spring = nullptr;
    CSpring* turning = nullptr;

    // The nodes go in first because the member and the springs are built on them. A failed ASSERT
    // leaves SetUp at once, and GoogleTest then skips the test body, so tests can use the pointers
    // without checking them.
    void SetUp() override
    {
        theModel.clear();
        n1 = new CNode(0, 0, 0);
        n2 = new CNode(120, 0, 0);
        ASSERT_TRUE(theModel.add(n1));
        ASSERT_TRUE(theModel.add(n2));
        member = new CMember(n1, n2);
        ASSERT_TRUE(theModel.add(member));
        spring = new CSpring(n2);
        ASSERT_TRUE(theModel.add(spring));
        turning = new CSpring(n2);
        // The direction is set before the spring is added and has to agree with the flag that
        // layout() passes for it.
        turning->direction(CSpring::rotational);
        ASSERT_TRUE(theModel.add(turning));
    }
    void TearDown() override { theModel.clear(); }

    // The order of the add calls fixes where an object's numbers stand in values(): n1 owns
    // entries 0 to 5 of the nodal lists and n2 entries 6 to 11. A fresh layout is made on each
    // call, so a test can add to its own.
    std::shared_ptr<CResultLayout> layout() const
    {
        auto l = std::make_shared<CResultLayout>();
        l->addNode(n1->id(), 0, 0, 0);
        l->addNode(n2->id(), 120, 0, 0);
        // Each row is one local axis in global components. With the identity, local and global
        // displacements are equal, which keeps the expected numbers readable.
        const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        CResultLayout::Section s;
        s.area = 10;
        // The moduli differ on the two sides of each axis so that a mixed-up face shows: My 40
        // gives 40 / 20 = 2.0 at +z but 40 / 25 = 1.6 in size at -z.
        s.syPlusZ = 20;
        s.syMinusZ = 25;
        s.szPlusY = 40;
        s.szMinusY = 50;
        // Three stations mean 3 x 6 = 18 station forces, 3 x 3 = 9 displacements and 9 rotations
        // in the values.
        l->addMember(member->id(), axes, {0, 60, 120}, s);
        // The flag marks a rotational spring. It decides whether the spring's single number is
        // read under edX or edRX.
        l->addSpring(spring->id(), false);
        l->addSpring(turning->id(), true);
        l->setWeight(3.0, 60, 0, 0);
        return l;
    }

    // Returned by value, so a test may spoil or replace single lists without touching another
    // test. The list lengths have to match layout(), or setResults refuses the whole set.
    static CResultCase::Values values()
    {
        CResultCase::Values v;
        // Node 1 is supported: reaction 5 up and a moment 100 about Z; node 2 moves.
        v.nodeDisplacement = {0, 0, 0, 0, 0, 0, 0.1, -0.4, 0.0, 0, 0, -0.003};
        v.nodeReaction = {0, 5, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0};
        v.memberEndForce.assign(12, 0.0);
        // Six numbers per member end: index 1 is Y at end 1 and index 7 = 6 + 1 is Y at end 2.
        v.memberEndForce[1] = 5.0;
        v.memberEndForce[7] = -5.0;
        // N, Vy, Vz, T, My, Mz at the three stations.
        v.stationForce = {20, 5, 0, 0, 40, -600, //
                          20, 5, 0, 0, 20, -300, //
                          20, 5, 0, 0, 0,  0};
        // Three translations per station, with the rotations in a list of their own. The last
        // station repeats the movement of node 2, as the member ends there.
        v.stationDisplacement = {0, 0, 0, 0.05, -0.3, 0, 0.1, -0.4, 0};
        v.stationRotation = {0, 0, 0, 0, 0, -0.002, 0, 0, -0.003};
        // One number per spring in the order of the addSpring calls, so 7.5 belongs to the
        // translational spring and -2.0 to the rotational one.
        v.springForce = {7.5, -2.0};
        v.springDeformation = {0.25, -0.001};
        v.applied = {0, -5, 0, 0, 0, -700};
        v.selfWeight = {0, -3, 0};
        return v;
    }
};

// Location numbers depend on the kind of object: a node or a spring is read at 0, a member at its
// stations from 1. A direction or location that the object does not have gives 0.0 and no failure.
TEST_F(ResultFixture, ResultsAreFoundByObjectAndReadAsTheirKindAsks)
{
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    ASSERT_TRUE(rc.setResults("LC1", layout(), values()));
    EXPECT_EQ(rc.name(), "LC1");
    ASSERT_TRUE(rc.isValid());
    // Two nodes, one member and two springs.
    ASSERT_EQ(rc.results(), 5);

    const CResult* node = rc.result(n2);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isNode());
    EXPECT_EQ(node->locations(), 1);
    EXPECT_DOUBLE_EQ(node->displacement(edY, 0), -0.4);
    // The last argument asks for the size without the sign, so -0.4 becomes 0.4.
    EXPECT_DOUBLE_EQ(node->displacement(edY, 0, true), 0.4);
    EXPECT_DOUBLE_EQ(node->displacement(edRZ, 0), -0.003);
    EXPECT_DOUBLE_EQ(rc.result(n1)->force(edRZ, 0), 100.0);
    EXPECT_DOUBLE_EQ(node->displacement(3, 0), 0.0); // not a single direction

    const CResult* m = rc.result(member);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->locations(), 3);
    EXPECT_DOUBLE_EQ(m->location(2), 60.0);
    // Station 1, sixth component: entry (1 - 1) x 6 + 5 of stationForce, which is -600.
    EXPECT_DOUBLE_EQ(m->force(edRZ, 1), -600.0);
    EXPECT_DOUBLE_EQ(m->force(edRZ, 3), 0.0);
    EXPECT_DOUBLE_EQ(m->force(edRZ, 0), 0.0); // members have no location 0
    EXPECT_DOUBLE_EQ(m->force(edRZ, 4), 0.0);
    EXPECT_DOUBLE_EQ(m->displacement(edY, 2), -0.3);
    EXPECT_DOUBLE_EQ(m->displacement(edRZ, 3), -0.003);
    // The sign picks the extreme: -1 the lowest and 1 the highest signed value. Of -600, -300 and
    // 0 these are -600 and 0, so the highest is not the largest in size.
    EXPECT_DOUBLE_EQ(m->maxForce(edRZ, -1), -600.0);
    EXPECT_DOUBLE_EQ(m->maxForce(edRZ, 1), 0.0);
    EXPECT_DOUBLE_EQ(m->maxDisplacement(edY, -1), -0.4);
    EXPECT_DOUBLE_EQ(m->endForce(1, edY), 5.0);
    EXPECT_DOUBLE_EQ(m->endForce(2, edY), -5.0);
    // Deflection from the chord between the ends: -0.3 against the chord's -0.2 at mid-span.
    EXPECT_NEAR(m->drift(edY, 2), -0.1, 1e-15);
    // The ends lie on the chord itself, so their drift is 0 however far they move.
    EXPECT_DOUBLE_EQ(m->drift(edY, 1), 0.0);

    const CResult* s = rc.result(spring);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->force(edX, 0), 7.5);
    EXPECT_DOUBLE_EQ(s->displacement(edX, 0), 0.25);
    // A translational spring has no moment to give; its 7.5 must not turn up under the rotational
    // direction, and the rotational spring is checked the other way round below.
    EXPECT_DOUBLE_EQ(s->force(edRX, 0), 0.0);
    const CResult* t = rc.result(turning);
    EXPECT_DOUBLE_EQ(t->force(edRX, 0), -2.0);
    EXPECT_DOUBLE_EQ(t->displacement(edRX, 0), -0.001);
    EXPECT_DOUBLE_EQ(t->force(edX, 0), 0.0);

    // This node is neither in the model nor in the layout, so the lookup has to end in null and
    // not in some other node's numbers.
    CNode stranger(1, 2, 3);
    EXPECT_EQ(rc.result(&stranger), nullptr);
    EXPECT_EQ(rc.result(static_cast<const CData*>(nullptr)), nullptr);
}

// A cable's tension is read at its places from node 1 to node 2; its extremes take in every one
// of them, the ends as much as the places between.
TEST_F(ResultFixture, CableTensionExtremesCoverEveryPlaceAlongIt)
{
    auto* cable = new CCable(n1, n2);
    ASSERT_TRUE(theModel.add(cable));
    // One layout serves the three profiles. The cable comes on top of the fixture's objects and
    // has its own value lists, so the lists from values() still fit.
    const std::shared_ptr<CResultLayout> l = layout();
    l->addCable(cable->id());
    // The profiles below are written out with 11 numbers each; this stops the test early if the
    // number of places changes.
    ASSERT_EQ(CResultLayout::kCableStations, 11);
    struct Profile
    {
        const char* what;
        std::vector<double> tension; // from node 1
        double lowest, highest;
    };
    // The first two profiles have their low point at an end: a search that left that end out would
    // find 11, not 10. The third has it in between, where looking at the ends alone would give 19,
    // not 11.
    const Profile profiles[] = {
        {"lowest at node 2", {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}, 10, 20},
        {"lowest at node 1", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 10, 20},
        {"lowest between", {20, 18, 16, 14, 12, 11, 12, 14, 16, 18, 19}, 11, 20},
    };
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.what);
        CResultCase::Values v = values();
        v.cableTension = p.tension;
        // The first three numbers are taken from the profile so that they agree with the tension
        // list. The 8.0 lies below every tension used here, so a minimum that took it in would
        // fail.
        v.cableForce = {p.tension.front(), p.tension.back(), p.highest, 8.0};
        v.cableSag = {1.5};
        CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
        ASSERT_TRUE(rc.setResults("LC1", l, v));
        const CResult* r = rc.result(cable);
        ASSERT_TRUE(r && r->isCable());
        EXPECT_DOUBLE_EQ(r->maxForce(edX, -1), p.lowest);
        EXPECT_DOUBLE_EQ(r->maxForce(edX, 1), p.highest);
        // With one cable in the layout, the extremes over the whole case must equal those of the
        // cable. The false asks for all objects, not just the selected ones.
        EXPECT_DOUBLE_EQ(rc.minimumCableForce(false), p.lowest);
        EXPECT_DOUBLE_EQ(rc.maximumCableForce(false), p.highest);
    }
}

// A combined stress is the axial one plus one bending part per axis, each taken at the named face.
// At +y +z that is 2 + 2 + 15 = 19, at -y +z 2 + 2 - 12 = -8, at +y -z 2 - 1.6 + 15 = 15.4 and at
// -y -z 2 - 1.6 - 12 = -11.6; the maximum and minimum are picked from these four.
TEST_F(ResultFixture, MemberStressesFollowTheBendingSenses)
{
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    ASSERT_TRUE(rc.setResults("LC1", layout(), values()));
    const CResult* m = rc.result(member);
    // Station 1: N 20 (A 10), My 40 (Sy 20 / 25), Mz -600 (Sz 40 / 50). Negative Mz (hogging)
    // stretches the +y face; positive My stretches the +z face.
    const struct
    {
        int kind;
        double value;
    } cases[] = {
        {emsAxial, 2.0},
        {emsBendingYPlusZ, 2.0},
        {emsBendingYMinusZ, -1.6},
        {emsBendingZPlusY, 15.0},
        {emsBendingZMinusY, -12.0},
        {emsCombinedPlusYPlusZ, 19.0},
        {emsCombinedMinusYPlusZ, -8.0},
        {emsCombinedPlusYMinusZ, 15.4},
        {emsCombinedMinusYMinusZ, -11.6},
        {emsCombinedMax, 19.0},
        {emsCombinedMin, -11.6},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(m->stress(c.kind, 1), c.value, 1e-12) << "stress kind " << c.kind;
    // emsCount is one past the last kind, so it stands for any kind out of range.
    EXPECT_DOUBLE_EQ(m->stress(emsCount, 1), 0.0);
    EXPECT_NEAR(m->maxStress(emsBendingZPlusY, 1), 15.0, 1e-12);
    // Mz runs -600, -300, 0 over the stations, so the stress at +y is 15, 7.5 and 0. The lowest is
    // the 0 at the last station, not a negative number.
    EXPECT_NEAR(m->maxStress(emsBendingZPlusY, -1), 0.0, 1e-12);
}

// setResults takes a set as a whole or not at all: a single bad number, a list of the wrong length
// or a null layout makes it return false and leaves the case without results.
TEST_F(ResultFixture, ValuesThatAreNotNumbersOrDoNotFitAreNeverValid)
{
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    auto nan = values();
    // Entry 7 = 6 + 1 is Vy at station 2, in the middle of the list, so a check of the first and
    // last numbers would miss it.
    nan.stationForce[7] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(rc.setResults("LC1", layout(), nan));
    EXPECT_FALSE(rc.isValid());
    EXPECT_EQ(rc.result(n1), nullptr);

    auto inf = values();
    inf.applied[2] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(rc.setResults("LC1", layout(), inf));

    auto shortList = values();
    // Leaves 8 rotations where three stations need 9.
    shortList.stationRotation.pop_back();
    EXPECT_FALSE(rc.setResults("LC1", layout(), shortList));
    EXPECT_FALSE(rc.setResults("LC1", nullptr, values()));
    EXPECT_FALSE(rc.isValid());

    // A valid set replaced by a bad one leaves nothing valid behind.
    ASSERT_TRUE(rc.setResults("LC1", layout(), values()));
    EXPECT_FALSE(rc.setResults("LC1", layout(), nan));
    EXPECT_EQ(rc.result(member), nullptr);
    // An empty case sums to 0.0, the same as a real zero. Only isValid, or a null from result(),
    // tells the two apart.
    EXPECT_DOUBLE_EQ(rc.reactionResultant(edY), 0.0);
}

// Reactions are summed over the nodes with their lever arms about the origin: 100 + 3 x 120 = 460.
// The applied list is already such a sum, six numbers for the structure, and is returned as given.
TEST_F(ResultFixture, StaticsBalanceAboutTheOrigin)
{
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    auto v = values();
    v.nodeReaction = {0, 2, 0, 0, 0, 100, 0, 3, 0, 0, 0, 0}; // 3 up at x = 120 gives 360 about Z
    v.applied = {0, -5, 0, 0, 0, -460};
    ASSERT_TRUE(rc.setResults("LC1", layout(), v));
    EXPECT_DOUBLE_EQ(rc.reactionResultant(edY), 5.0);
    EXPECT_DOUBLE_EQ(rc.reactionResultant(edRZ), 460.0);
    EXPECT_DOUBLE_EQ(rc.appliedForceResultant(edRZ), -460.0);
    EXPECT_DOUBLE_EQ(rc.RelativeStaticsError(edY), 0.0);
    EXPECT_DOUBLE_EQ(rc.RelativeStaticsError(edX), 0.0); // nothing either way
    v.applied[1] = -4.0;
    ASSERT_TRUE(rc.setResults("LC1", layout(), v));
    // Reactions of 5 against loads of -4 leave 1 over, and 1 / 5 = 0.2.
    EXPECT_DOUBLE_EQ(rc.RelativeStaticsError(edY), 0.2);
    EXPECT_DOUBLE_EQ(rc.selfWeight(edY), -3.0);
    EXPECT_DOUBLE_EQ(rc.selfWeightLocation(edX), 60.0);
    EXPECT_DOUBLE_EQ(rc.selfWeight(edRX), 0.0);

    // Loads that sum to nothing (a temperature change, a settlement) with reactions that balance
    // up to rounding: near 0, not 1. Reactions that do not balance are still an error.
    const struct
    {
        const char* name;
        std::vector<double> reaction;
        // The scale is the sum of the reactions' sizes, not their net sum: 100 - 99 leaves 1, over
        // 100 + 99 = 199. Dividing by the net sum would give 1 for the balanced case too.
        double error; // in Y
    } selfBalanced[] = {
        {"balanced", {0, 100, 0, 0, 0, 0, 0, -100.0 + 3e-14, 0, 0, 0, -12000.0}, 0.0},
        {"off by 1 in 200", {0, 100, 0, 0, 0, 0, 0, -99, 0, 0, 0, -12000.0}, 1.0 / 199.0},
    };
    for (const auto& c : selfBalanced) {
        auto t = values();
        t.applied = {0, 0, 0, 0, 0, 0};
        t.nodeReaction = c.reaction;
        ASSERT_TRUE(rc.setResults("LC1", layout(), t));
        EXPECT_NEAR(rc.RelativeStaticsError(edY), c.error, 1e-12) << c.name;
    }

    // A structure that carries forces but has no reactions to speak of (a free expansion) is not
    // judged by the rounding in them.
    auto free = values();
    free.applied = {0, 0, 0, 0, 0, 0};
    free.nodeReaction = {0, 1e-15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(rc.setResults("LC1", layout(), free));
    // Measured against the reactions alone, 1e-15 / 1e-15 would be an error of 1. The forces in
    // the structure, such as the member's N of 20, have to set the scale here.
    EXPECT_LT(rc.RelativeStaticsError(edY), 1e-6);
}

// The bool argument limits the search to selected objects. The selection is read when the question
// is asked, so it can change after setResults without setting the results again.
TEST_F(ResultFixture, ExtremesCoverAllOrTheSelectedObjects)
{
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    ASSERT_TRUE(rc.setResults("LC1", layout(), values()));
    theModel.unSelectEverything();
    EXPECT_DOUBLE_EQ(rc.minimumDisplacement(edY, false), -0.4);
    EXPECT_DOUBLE_EQ(rc.maximumDisplacement(edY, false), 0.0);
    EXPECT_DOUBLE_EQ(rc.maximumReaction(edRZ, false), 100.0);
    EXPECT_DOUBLE_EQ(rc.minimumMemberResult(edRZ, false), -600.0);
    EXPECT_NEAR(rc.maximumMemberStressResult(emsBendingZPlusY, false), 15.0, 1e-12);
    EXPECT_NEAR(rc.minimumMemberDrift(edY, false), -0.1, 1e-15);

    n1->select();
    EXPECT_DOUBLE_EQ(rc.minimumDisplacement(edY, true), 0.0); // node 1 does not move
    n1->unSelect();
    // Members selected and no node: the members' own displacements.
    member->select();
    EXPECT_DOUBLE_EQ(rc.minimumDisplacement(edY, true), -0.4);
    EXPECT_DOUBLE_EQ(rc.maximumDisplacement(edX, true), 0.1);
    member->unSelect();

    // Tells a true 0.0 from no spring of the asked kind among those searched; the return value is
    // 0.0 in both cases.
    bool found = false;
    EXPECT_DOUBLE_EQ(rc.maximumSpringForceResult(false, found), 7.5);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(rc.minimumSpringMomentResult(false, found), -2.0);
    EXPECT_TRUE(found);
    turning->select();
    EXPECT_DOUBLE_EQ(rc.maximumSpringForceResult(true, found), 0.0);
    EXPECT_FALSE(found); // the only selected spring is rotational
    EXPECT_DOUBLE_EQ(rc.maximumSpringMomentResult(true, found), -2.0);
    EXPECT_TRUE(found);
}

TEST_F(ResultFixture, MemberTranslationsTurnIntoGlobalAxes)
{
    auto l = std::make_shared<CResultLayout>();
    // A member along global Y: local x = Y, local y = -X, local z = Z.
    const double axes[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    // This layout holds the member alone, so the nodal and spring lists may stay empty. Two
    // stations need 2 x 6 forces and 2 x 3 translations.
    l->addMember(member->id(), axes, {0, 120}, {});
    CResultCase::Values v;
    v.memberEndForce.assign(12, 0.0);
    v.stationForce.assign(12, 0.0);
    v.stationDisplacement = {0, 0, 0, 0.5, 2.0, -1.0};
    v.stationRotation.assign(6, 0.0);
    CResultCase rc(nullptr, kFirstOrderResultTime, ercStatic, ertFirstOrder);
    ASSERT_TRUE(rc.setResults("LC1", l, v));
    // Each local component is multiplied by its axis row and added up: 0.5 x (0, 1, 0) + 2 x (-1,
    // 0, 0) - 1 x (0, 0, 1) = (-2, 0.5, -1).
    const CVector3D g = rc.result(member)->globalDisplacement(2);
    EXPECT_DOUBLE_EQ(g.x, -2.0);
    EXPECT_DOUBLE_EQ(g.y, 0.5);
    EXPECT_DOUBLE_EQ(g.z, -1.0);
    // A member without sections gives no stresses rather than dividing by zero.
    EXPECT_DOUBLE_EQ(rc.result(member)->stress(emsCombinedMax, 1), 0.0);
}

// The cases are asked for out of order on purpose. Sorting by the plain time would not do: the
// maximum envelope sits at -3.0, yet it must come after the time steps.
TEST(ResultCaseList, KeepsCasesInTimeOrderAndEnvelopesLast)
{
    CResultCaseList list;
    CResultCase* min = list.obtain(kEnvelopeMinResultTime, ercTimeHistory, ertEnvelopeMin);
    CResultCase* step2 = list.obtain(0.2, ercTimeHistory, ertTimeStep);
    CResultCase* max = list.obtain(kEnvelopeMaxResultTime, ercTimeHistory, ertEnvelopeMax);
    CResultCase* step1 = list.obtain(0.1, ercTimeHistory, ertTimeStep);
    CResultCase* first = list.obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    // A time that is already there gives back the same object, not a second case. Pointers handed
    // out earlier must also outlive later insertions, as the comparison below relies on them.
    EXPECT_EQ(list.obtain(0.1, ercTimeHistory, ertTimeStep), step1);
    ASSERT_EQ(list.count(true), 5);
    // With false the two envelopes are left out: 5 - 2 = 3.
    EXPECT_EQ(list.count(false), 3);
    const CResultCase* order[] = {first, step1, step2, max, min};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(list.at(k), order[k - 1]) << k;
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.at(6), nullptr);
    EXPECT_DOUBLE_EQ(list.time(3), 0.2);
    EXPECT_EQ(list.atTime(-3.0), max);
    // No case was obtained for this time; atTime only looks and does not create one.
    EXPECT_EQ(list.atTime(-2.0), nullptr);
    EXPECT_EQ(step1->timeName(), "Time = 0.1");
    EXPECT_EQ(max->timeName(), "Maximum");
    EXPECT_FALSE(list.anyValid());
}

TEST_F(ResultFixture, DiscardedResultsKeepTheirCases)
{
    CResultCaseList list;
    CResultCase* rc = list.obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
    ASSERT_TRUE(rc->setResults("LC1", layout(), values()));
    EXPECT_TRUE(list.anyValid());
    EXPECT_TRUE(list.isValidAtTime(-1.0));
    EXPECT_EQ(list.validCount(), 1);
    // validAt numbers the valid cases alone, while at() numbers them all, so after invalidate the
    // same index 1 gives null here and the empty case there.
    EXPECT_EQ(list.validAt(1), rc);
    list.invalidate();
    EXPECT_EQ(list.at(1), rc); // the same object, empty
    EXPECT_FALSE(rc->isValid());
    EXPECT_EQ(rc->result(n1), nullptr);
    EXPECT_EQ(list.validCount(), 0);
    EXPECT_EQ(list.validAt(1), nullptr);
    EXPECT_DOUBLE_EQ(rc->minimumDisplacement(edY, false), 0.0);
}

} // namespace

namespace {

// Results held by load cases and counted by the project.
struct CaseResultsFixture : ResultFixture
{
    // The base must run first: it builds the objects whose ids layout() reads. TearDown undoes the
    // two steps in reverse.
    void SetUp() override
    {
        ResultFixture::SetUp();
        theProject.newProject();
    }
    void TearDown() override
    {
        theProject.newProject();
        ResultFixture::TearDown();
    }
    // Uses EXPECT because an ASSERT needs a function that returns void. The type follows from the
    // time, with -2.0 as second order and any other time as first order, so it suits these two
    // kinds only.
    CResultCase* fill(CLoadCase& lc, double time)
    {
        CResultCase* rc = lc.results().obtain(time, ercStatic, time == -2.0 ? ertSecondOrder : ertFirstOrder);
        EXPECT_TRUE(rc->setResults(lc.name(), layout(), values()));
        return rc;
    }
};

TEST_F(CaseResultsFixture, LoadCasesHoldTheirResultCasesAndCopiesStartWithout)
{
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theProject.add(dead));
    ASSERT_TRUE(theProject.add(live));
    EXPECT_FALSE(theProject.haveAnyResults());

    CResultCase* first = fill(*dead, kFirstOrderResultTime);
    CResultCase* second = fill(*dead, kSecondOrderResultTime);
    fill(*live, kFirstOrderResultTime);
    EXPECT_EQ(first->owner(), dead);
    EXPECT_EQ(dead->resultCaseCount(true), 2);
    EXPECT_EQ(dead->resultCase(2), second);
    // The argument's type picks the meaning: an int is a position from 1, a double is a time.
    // Writing -2 for -2.0 would ask for a position.
    EXPECT_EQ(dead->resultCase(-2.0), second);
    EXPECT_DOUBLE_EQ(dead->resultCaseTime(1), -1.0);
    EXPECT_TRUE(dead->areResultsValid(1));
    EXPECT_TRUE(dead->areResultsValid(-2.0));
    EXPECT_EQ(dead->list(4), "Yes");

    EXPECT_TRUE(theProject.haveAnyResults());
    EXPECT_FALSE(theProject.haveEnvelopeResults());
    // The project counts through its load cases in the order they were added: 1 and 2 are those of
    // dead, 3 is that of live.
    ASSERT_EQ(theProject.resultCases(), 3);
    EXPECT_EQ(theProject.resultCase(2), second);
    EXPECT_EQ(theProject.resultCase(3)->owner(), live);
    EXPECT_EQ(theProject.resultCase(4), nullptr);

    // A copy (the controller's scratch copy) has none; assigning keeps those of the target.
    CServiceCase copy(*dead);
    EXPECT_EQ(copy.resultCaseCount(true), 0);
    *dead = copy;
    // The source had no results, so this shows that assignment leaves the target's own in place
    // instead of emptying them.
    EXPECT_TRUE(dead->areAnyResultsValid());
    std::unique_ptr<CData> clone(dead->clone());
    EXPECT_FALSE(static_cast<CLoadCase*>(clone.get())->areAnyResultsValid());

    live->results().invalidate();
    // The project counts valid results only and drops from 3 to 2, while the load case still
    // counts its emptied one.
    EXPECT_EQ(theProject.resultCases(), 2);
    EXPECT_EQ(live->resultCaseCount(true), 1); // the case stays, empty
    theProject.invalidateAllResults();
    EXPECT_FALSE(theProject.haveAnyResults());
    EXPECT_EQ(dead->resultCase(1), first);
    EXPECT_EQ(dead->list(4), "No");
}

} // namespace
