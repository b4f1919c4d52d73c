// The controller's changes: messages to the frame, refusals, copy flags, group steps, removal and
// merge, undo and redo against snapshots of the whole model.
#include "ControllerTestSupport.h"

#include "QMTData/Cable.h"
#include "QMTData/Planar.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Spring.h"
#include "common/ScriptedMessageBoxes.h"

#include <random>

namespace {

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

TEST_F(ControllerFixture, EveryAcceptedChangeTellsTheFrameAndGroupsTellOnce)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccAdd, ccAdd}));
    frame.clear();

    theController.startGroupChange("Two members");
    member(a, b);
    theController.startGroupChange("Inner");
    node(0, 120, 0);
    theController.endGroupChange();
    EXPECT_TRUE(frame.codes().empty()) << "nothing is told before the outer group ends";
    theController.endGroupChange();
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccAdd}));
    EXPECT_EQ(frame.messages.back().value, 2);
    EXPECT_EQ(theController.undoMenu(), "Two members");

    frame.clear();
    theController.startGroupChange("Nothing");
    theController.endGroupChange();
    EXPECT_TRUE(frame.codes().empty());

    CNode refused(0, 0, 0);
    refused.name(a->name());
    // Whatever the controller makes of the copy, a copy it refuses stays the caller's.
    auto* copy = new CNode(refused);
    if (!theController.add(copy))
        delete copy;
    frame.clear();
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].code, WPARAM(ccModify));
    EXPECT_EQ(frame.messages[0].value, kUndoValue);
}

TEST_F(ControllerFixture, RefusalsGiveAReasonAndChangeNothing)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(10, 0, 0);
    const QByteArray before = modelSnapshot();
    frame.clear();

    CNode outside(5, 5, 5);
    struct Case
    {
        const char* what;
        CData* object;
        const char* reason;
    };
    auto* dupName = new CNode(1, 1, 1);
    dupName->name(a->name());
    Case cases[] = {
        {"element on a node outside the model", new CMember(a, &outside),
         "The member refers to a node that is not in the model."},
        {"duplicate name", dupName, "The name 'N1' is already used by another node."},
        {"zero length", new CMember(a, a), nullptr},
        {"not a model kind", new CCoordinate(1, 2, 3), "Objects of this kind cannot be added to the model."},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(theController.add(c.object, &why)) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        if (c.reason)
            EXPECT_EQ(why.toStdString(), c.reason) << c.what;
        delete c.object;
    }
    QString why;
    EXPECT_FALSE(theController.add(a, &why));
    EXPECT_EQ(why, "The node is already in the model.");

    CMember bad(a, b);
    CMember* m = member(a, b);
    bad.node(2, &outside);
    frame.clear();
    const QByteArray withMember = modelSnapshot();
    EXPECT_FALSE(theController.modify(m, &bad, &why));
    EXPECT_EQ(modelSnapshot(), withMember);
    EXPECT_TRUE(frame.codes().empty());
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(ControllerFixture, ModifyTakesEverythingOrOnlyTheMarkedGroups)
{
    CNode* n = node(0, 0, 0);
    CNode copy(*n);
    copy.set(5, 6, 7);
    copy.fixSupport(7);
    copy.select();

    CData::resetCopyFlags();
    CData::setCopyFlag(CNode::flagSupports);
    ASSERT_TRUE(theController.modify(n, &copy));
    EXPECT_EQ(n->x(), 0.0) << "the location was not marked";
    EXPECT_TRUE(n->isFixed(7));
    EXPECT_FALSE(n->isSelected());

    CData::resetCopyFlags();
    copy.name("Corner");
    ASSERT_TRUE(theController.modify(n, &copy));
    EXPECT_EQ(n->x(), 5.0);
    EXPECT_EQ(n->name(), "Corner");
    EXPECT_TRUE(n->isSelected()) << "a normal modify replaces the node by the copy";

    theController.undoLastChange();
    EXPECT_EQ(n->x(), 0.0);
    EXPECT_FALSE(n->isSelected());
    EXPECT_EQ(theController.undoMenu(), "Modify Node");
    theController.undoLastChange();
    EXPECT_FALSE(n->isFixed(7));
}

TEST_F(ControllerFixture, ModifySelectedAppliesMarkedGroupsToSelectedObjectsOfTheKindAsOneStep)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(10, 0, 0);
    CNode* c = node(20, 0, 0);
    a->select();
    c->select();
    const QByteArray before = modelSnapshot();
    frame.clear();

    CNode templ(99, 99, 99);
    templ.fixSupport(63);
    CData::resetCopyFlags();
    EXPECT_TRUE(theController.modifySelected(&templ)) << "no flag: nothing to apply";
    EXPECT_EQ(modelSnapshot(), before);

    CData::setCopyFlag(CNode::flagSupports);
    ASSERT_TRUE(theController.modifySelected(&templ));
    EXPECT_TRUE(a->isFixed(63));
    EXPECT_FALSE(b->isFixed(63));
    EXPECT_TRUE(c->isFixed(63));
    EXPECT_EQ(a->x(), 0.0);
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccModify}));
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    // A refusal on the second node takes back the first one too.
    CData::resetCopyFlags();
    CData::setCopyFlag(CData::flagName);
    templ.name(b->name());
    QString why;
    EXPECT_FALSE(theController.modifySelected(&templ, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(ControllerFixture, RemovingANodeRemovesItsElementsAndUndoPutsEverythingBack)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(10, 0, 0);
    CNode* c = node(10, 10, 0);
    member(a, b);
    member(b, c);
    auto* s = new CSpring(b);
    s->cosines(1, 0, 0);
    s->stiffness(5);
    ASSERT_TRUE(theController.add(s));
    const QByteArray before = modelSnapshot();

    ASSERT_TRUE(theController.remove(b));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
    EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 0);
    EXPECT_EQ(theController.undoMenu(), "Delete Node");
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
    theController.redoLastUndo();
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);

    theController.undoLastChange();
    auto* rd = new CRigidDiaphragm;
    rd->addNode(a);
    rd->addNode(c);
    rd->addNode(node(0, 10, 0));
    ASSERT_TRUE(theController.add(rd));
    EXPECT_FALSE(theController.remove(a)) << "a diaphragm still holds it";
}

TEST_F(ControllerFixture, MergeMovesElementsOntoTheRemainingNodeAndDropsDegenerateOnes)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(10, 0, 0);
    CNode* b2 = node(10, 0.001, 0);
    CNode* c = node(20, 0, 0);
    member(a, b);
    CMember* m2 = member(b2, c);
    CMember* m3 = member(b, b2);
    (void)m3;
    const QByteArray before = modelSnapshot();
    ASSERT_TRUE(theController.merge(b2, b));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
    EXPECT_EQ(m2->node(1), b);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2) << "the member from b to b2 is gone";
    EXPECT_EQ(theController.undoMenu(), "Merge Nodes");
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);

    EXPECT_EQ(theController.removeCloseNodes(0.01), 1);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
}

// Two nodes at one place merged: the node that stays is held wherever either was, so a support
// of the node merged away is not lost; undo gives both nodes back as they were.
TEST_F(ControllerFixture, MergeKeepsTheSupportsOfBothNodes)
{
    struct Case
    {
        const char* what;
        int kept, merged, after;
    };
    const Case cases[] = {
        {"a fixed node merged into a free one", 0, edAll, edAll},
        {"a roller merged into a pin", edTranslations, edY, edTranslations},
        {"a pin merged into a roller", edY, edTranslations, edTranslations},
        {"an X roller merged into a Y roller", edY, edX, edX | edY},
        {"two free nodes", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theController.openNewProject();
        CNode* keep = node(0, 0, 0);
        CNode* gone = node(0, 0.001, 0);
        keep->supportState(c.kept);
        gone->supportState(c.merged);
        member(gone, node(120, 0, 0));
        const QByteArray before = modelSnapshot();
        ASSERT_TRUE(theController.merge(gone, keep));
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
        EXPECT_EQ(keep->supportState(), c.after);
        theController.undoLastChange();
        EXPECT_EQ(modelSnapshot(), before);
        ASSERT_TRUE(theController.redoLastUndo());
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
        EXPECT_EQ(keep->supportState(), c.after);
    }
}

// Merged nodes carry the lumped masses of both, summed, whichever way they merge: one node merged
// into another, or three close nodes consolidated into one. Undo gives every node its own back.
TEST_F(ControllerFixture, MergedNodesCarryTheMassesOfBoth)
{
    struct Case
    {
        const char* what;
        bool consolidate;
        double masses[3], rotational[3]; // of the node that stays, then of the others
        double mass, rotationalMass;     // of the node that stays, afterwards
    };
    const Case cases[] = {
        {"a node with a mass merged into one without", false, {0, 0.5, 0}, {0, 0, 0}, 0.5, 0},
        {"two masses merged", false, {0.25, 0.5, 0}, {2, 3, 0}, 0.75, 5},
        {"a node without a mass merged into one with", false, {0.25, 0, 0}, {4, 0, 0}, 0.25, 4},
        {"three close nodes consolidated", true, {0.125, 0.25, 0.5}, {1, 2, 4}, 0.875, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theController.openNewProject();
        CNode* nodes[3] = {node(0, 0, 0), node(0, 0.001, 0), c.consolidate ? node(0.001, 0, 0) : nullptr};
        for (int i = 0; i < 3; ++i)
            if (nodes[i]) {
                nodes[i]->mass(c.masses[i], 0);
                nodes[i]->mass(c.rotational[i], 63);
            }
        member(nodes[1], node(120, 0, 0));
        const QByteArray before = modelSnapshot();
        if (c.consolidate)
            ASSERT_EQ(theController.removeCloseNodes(0.01), 2);
        else
            ASSERT_TRUE(theController.merge(nodes[1], nodes[0]));
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 2);
        const CNode* kept = theModel.node(1, EScope::All);
        EXPECT_DOUBLE_EQ(kept->mass(0), c.mass);
        EXPECT_DOUBLE_EQ(kept->mass(63), c.rotationalMass);
        theController.undoLastChange();
        EXPECT_EQ(modelSnapshot(), before);
        ASSERT_TRUE(theController.redoLastUndo());
        EXPECT_DOUBLE_EQ(theModel.node(1, EScope::All)->mass(0), c.mass);
    }
}

// Long random sequences of changes, single and grouped: undoing and redoing any number of steps
// brings back the snapshot of that step exactly.
TEST_F(ControllerFixture, RandomSequencesOfChangesUndoAndRedoToEverySnapshot)
{
    std::mt19937 rng(2024);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    std::vector<QByteArray> snaps{modelSnapshot()};
    int steps = 0;
    for (int round = 0; round < 150; ++round) {
        const bool group = pick(3) == 0;
        if (group)
            theController.startGroupChange("Group");
        bool any = false;
        for (int k = 0, n = group ? 1 + pick(4) : 1; k < n; ++k) {
            const int nodes = theModel.nodes(EScope::All).size();
            const int op = nodes < 2 ? 0 : pick(7);
            if (op == 0) {
                auto* nd = new CNode(pick(20) * 12.0, pick(20) * 12.0, pick(3) * 12.0);
                if (pick(2))
                    nd->select();
                if (theController.add(nd))
                    any = true;
                else
                    delete nd;
            } else if (op == 1) {
                auto* m = new CMember(theModel.node(1 + pick(nodes), EScope::All),
                                      theModel.node(1 + pick(nodes), EScope::All));
                if (theController.add(m))
                    any = true;
                else
                    delete m;
            } else if (op == 2) {
                CNode* nd = theModel.node(1 + pick(nodes), EScope::All);
                CNode copy(*nd);
                copy.set(nd->x() + 1, nd->y(), nd->z() - 2);
                if (pick(2))
                    copy.toggleSelect();
                CData::resetCopyFlags();
                any |= theController.modify(nd, &copy);
            } else if (op == 3) {
                CNode templ;
                templ.fixSupport(1 + pick(63));
                CData::resetCopyFlags();
                CData::setCopyFlag(CNode::flagSupports);
                const QByteArray was = modelSnapshot();
                theController.modifySelected(&templ);
                any |= modelSnapshot() != was;
                CData::resetCopyFlags();
            } else if (op == 4) {
                any |= theController.remove(theModel.node(1 + pick(nodes), EScope::All));
            } else if (op == 5 && theModel.elements(eeMember, EScope::All).size() > 0) {
                any |= theController.remove(
                    theModel.element(eeMember, 1 + pick(theModel.elements(eeMember, EScope::All).size()), EScope::All));
            } else if (op == 6) {
                any |= theController.merge(theModel.node(1 + pick(nodes), EScope::All),
                                           theModel.node(1 + pick(nodes), EScope::All));
            }
        }
        if (group)
            theController.endGroupChange();
        if (!any)
            continue;
        ++steps;
        snaps.push_back(modelSnapshot());
        if (pick(5) == 0) {
            const int back = 1 + pick(std::min(steps, 6));
            for (int b = 1; b <= back; ++b) {
                ASSERT_TRUE(theController.undoLastChange());
                ASSERT_EQ(modelSnapshot(), snaps[snaps.size() - 1 - size_t(b)]) << "round " << round;
            }
            for (int b = back - 1; b >= 0; --b) {
                ASSERT_TRUE(theController.redoLastUndo());
                ASSERT_EQ(modelSnapshot(), snaps[snaps.size() - 1 - size_t(b)]) << "round " << round;
            }
        }
    }
    ASSERT_GT(steps, 50);
    for (size_t k = snaps.size() - 1; k-- > 0;) {
        ASSERT_TRUE(theController.undoLastChange());
        ASSERT_EQ(modelSnapshot(), snaps[k]);
    }
    EXPECT_FALSE(theController.undoLastChange());
    for (size_t k = 1; k < snaps.size(); ++k) {
        ASSERT_TRUE(theController.redoLastUndo());
        ASSERT_EQ(modelSnapshot(), snaps[k]);
    }
}

TEST_F(ControllerFixture, StructureTypeChangesAreUndoable)
{
    ASSERT_TRUE(theController.modify(esPlaneTruss));
    EXPECT_EQ(theStructure.type, esPlaneTruss);
    EXPECT_EQ(theController.undoMenu(), "Modify Structure");
    theController.undoLastChange();
    EXPECT_EQ(theStructure.type, esSpaceFrame);
    EXPECT_FALSE(theController.modify(ETStructure(17)));
}

} // namespace
