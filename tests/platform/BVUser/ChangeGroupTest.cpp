// The change group: one undo step on every way out of a block, and the all-or-nothing group that
// leaves the model as it was unless it was told it is done.
#include "ControllerTestSupport.h"

#include "BVUser/ChangeGroup.h"

#include <stdexcept>

namespace {

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

struct GroupCase
{
    const char* name;
    ETGroupEnd end;
    bool done;
    bool throws;
    bool changesStay;
};

TEST_F(ControllerFixture, AGroupEndsOnEveryPathAndTakesBackWhatItMayNotKeep)
{
    const GroupCase cases[] = {
        {"kept", cgKeep, false, false, true},
        {"kept, left by an exception", cgKeep, false, true, true},
        {"all or nothing, done", cgAllOrNothing, true, false, true},
        {"all or nothing, not done", cgAllOrNothing, false, false, false},
        {"all or nothing, left by an exception", cgAllOrNothing, false, true, false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        theController.openNewProject();
        CNode* a = node(0, 0, 0);
        const QByteArray before = modelSnapshot();
        frame.clear();
        try {
            CChangeGroup group(QStringLiteral("Two Nodes"), c.end);
            EXPECT_TRUE(theController.inGroupChange());
            node(120, 0, 0);
            member(a, node(240, 0, 0));
            if (c.done)
                group.done();
            if (c.throws)
                throw std::runtime_error("left half way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(theController.inGroupChange());
        if (c.changesStay) {
            EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
            EXPECT_EQ(frame.codes(), std::vector<int>{ccAdd}) << "one notice for the group";
            EXPECT_EQ(theController.undoMenu(), "Two Nodes");
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(modelSnapshot(), before) << "undone as one step";
        } else {
            EXPECT_EQ(modelSnapshot(), before);
            EXPECT_TRUE(frame.codes().empty()) << "nothing changed, nothing told";
            EXPECT_EQ(theController.undoMenu(), "Add Node") << "no step of its own";
        }
    }
}

TEST_F(ControllerFixture, TakingBackInsideAnOuterGroupKeepsWhatCameBefore)
{
    CChangeGroup outer(QStringLiteral("Outer"));
    node(0, 0, 0);
    {
        CChangeGroup inner(QStringLiteral("Inner"), cgAllOrNothing);
        node(120, 0, 0);
        node(240, 0, 0);
        inner.takeBack();
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 1) << "taken back at once";
        node(360, 0, 0);
        inner.done();
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2) << "the change after the take-back stays";
    EXPECT_TRUE(frame.codes().empty()) << "told when the outer group ends";
}

TEST_F(ControllerFixture, AClosedGroupDoesNothing)
{
    {
        TChangeGroup<CController> none(theController, QStringLiteral("None"), cgAllOrNothing, false);
        EXPECT_FALSE(none.isOpen());
        EXPECT_FALSE(theController.inGroupChange());
        node(0, 0, 0);
        none.takeBack();
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1) << "a change outside any group is its own step";
    EXPECT_EQ(theController.undoMenu(), "Add Node");
}

} // namespace
