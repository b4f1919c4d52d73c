// The outline of tapered members, and what the selected members share.
#include "QMTData/MemberTaper.h"
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

namespace {
using Points = std::vector<QPointF>;
}

// Member 100 long from depth 10 to 20, taper from 10 to 40 (or as the case says).
TEST(TaperOutline, EveryTypeWithItsEndRules)
{
    struct Case
    {
        const char* what;
        int type;
        double start, end;
        // A closed polygon: along the negative side to the far end, back along the positive side,
        // and the first point again. Depth 10 gives y = -5 and 5, depth 20 gives -10 and 10. A
        // haunch puts the whole growth of 10 on the negative side, so it reaches -5 - 10 = -15.
        Points outline;
    };
    // Points that fall together are kept, so etSingle has 9 points also when its taper runs to the
    // member's end. etDouble mirrors its distances, 10 and 40 giving 90 and 60, and limits the end
    // to half the length, 70 becoming 50.
    const Case cases[] = {
        {"none", etNone, 10, 40, {{0, -5}, {100, -5}, {100, 5}, {0, 5}, {0, -5}}},
        {"single",
         etSingle,
         10,
         40,
         {{0, -5}, {10, -5}, {40, -10}, {100, -10}, {100, 10}, {40, 10}, {10, 5}, {0, 5}, {0, -5}}},
        {"single, end 0.0 runs to the member's end",
         etSingle,
         10,
         0,
         {{0, -5}, {10, -5}, {100, -10}, {100, -10}, {100, 10}, {100, 10}, {10, 5}, {0, 5}, {0, -5}}},
        {"single haunch keeps the top straight",
         etSingleHaunch,
         10,
         40,
         {{0, -5}, {10, -5}, {40, -15}, {100, -15}, {100, 5}, {0, 5}, {0, -5}}},
        {"double",
         etDouble,
         10,
         40,
         {{0, -5},
          {10, -5},
          {40, -10},
          {60, -10},
          {90, -5},
          {100, -5},
          {100, 5},
          {90, 5},
          {60, 10},
          {40, 10},
          {10, 5},
          {0, 5},
          {0, -5}}},
        {"double, end beyond mid-length stops there",
         etDouble,
         10,
         70,
         {{0, -5},
          {10, -5},
          {50, -10},
          {50, -10},
          {90, -5},
          {100, -5},
          {100, 5},
          {90, 5},
          {50, 10},
          {50, 10},
          {10, 5},
          {0, 5},
          {0, -5}}},
        {"double haunch",
         etDoubleHaunch,
         10,
         0,
         {{0, -5}, {10, -5}, {50, -15}, {50, -15}, {90, -5}, {100, -5}, {100, 5}, {0, 5}, {0, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Points got = TaperOutline(c.type, 100, c.start, c.end, 10, 20);
        // A different count ends the test before the loop reads past the shorter list.
        ASSERT_EQ(got.size(), c.outline.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), c.outline[i].x(), 1e-12) << i;
            EXPECT_NEAR(got[i].y(), c.outline[i].y(), 1e-12) << i;
        }
    }
}

TEST(SelectedMembersTaper, SharedValuesComeBackAsAValue)
{
    theModel.clear();
    // Builds an upright member whose length is the difference in Y of its nodes, and leaves it
    // selected, so each call adds to the selection.
    auto member = [](double x, double length, int type, double start, double end) {
        auto* a = new CNode(x, 0, 0);
        auto* b = new CNode(x, length, 0);
        theModel.add(a);
        theModel.add(b);
        auto* m = new CMember(a, b);
        theModel.add(m);
        m->setTaper(type, start, end);
        m->select();
        return m;
    };
    EXPECT_FALSE(selectedMembersSharedTaper()) << "nothing selected";
    // -1 stands for no shared length, both with nothing selected and with lengths that differ.
    EXPECT_EQ(selectedMembersSharedLength(), -1);

    CMember* a = member(0, 120, etSingle, 10, 40);
    CMember* b = member(100, 120, etSingle, 10, 50);
    // One taper type is enough for a result: the starts agree at 10, while the ends 40 and 50
    // leave -1 in that field alone.
    std::optional<STaperShared> shared = selectedMembersSharedTaper();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->start, 10);
    EXPECT_EQ(shared->end, -1) << "the ends differ";
    EXPECT_EQ(shared->length, 120);
    EXPECT_EQ(selectedMembersSharedLength(), 120);

    // Another taper type: nothing shared, but the lengths are compared over every member.
    CMember* c = member(200, 96, etDouble, 10, 40);
    EXPECT_FALSE(selectedMembersSharedTaper());
    EXPECT_EQ(selectedMembersSharedLength(), -1);
    c->unSelect();
    EXPECT_TRUE(selectedMembersSharedTaper());
    a->unSelect();
    b->unSelect();
    c->select();
    shared = selectedMembersSharedTaper();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->length, 96);
    EXPECT_EQ(shared->end, 40);
    theModel.clear();
}
