// The outline of tapered members, and what the selected members share.
#include "QMTData/MemberTaper.h"
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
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
        Points outline;
    };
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
        ASSERT_EQ(got.size(), c.outline.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), c.outline[i].x(), 1e-12) << i;
            EXPECT_NEAR(got[i].y(), c.outline[i].y(), 1e-12) << i;
        }
    }
}
