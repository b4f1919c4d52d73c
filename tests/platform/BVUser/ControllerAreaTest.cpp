// The controller keeps one area per outline: an area on the boundary of one already in the model
// is refused with its reason, and the model stays as it was.
#include "ControllerTestSupport.h"

#include "QMTData/Area.h"
#include "QMTData/Chain.h"

#include <array>
#include <memory>
#include <vector>

using bvtest::ControllerFixture;
using bvtest::modelSnapshot;

namespace {

CChain outline(const std::vector<std::array<double, 3>>& points)
{
    CChain c(ectArea);
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], p[2]));
    return c;
}

} // namespace

TEST_F(ControllerFixture, AnAreaOnTheOutlineOfAnotherIsRefusedWithItsReason)
{
    auto* first = new CArea(outline({{0, 0, 0}, {120, 0, 0}, {120, 120, 0}, {0, 120, 0}}));
    ASSERT_TRUE(theController.add(first));
    const QString firstName = first->name();
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 3>> points;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"the same corners from another one", {{120, 120, 0}, {0, 120, 0}, {0, 0, 0}, {120, 0, 0}}, false},
        {"the same corners the other way round", {{0, 0, 0}, {0, 120, 0}, {120, 120, 0}, {120, 0, 0}}, false},
        {"the same outline in another plane", {{0, 0, 144}, {120, 0, 144}, {120, 120, 144}, {0, 120, 144}}, true},
        {"a part of it", {{0, 0, 0}, {60, 0, 0}, {60, 120, 0}, {0, 120, 0}}, true},
        {"its outline with a point more on a side",
         {{0, 0, 0}, {60, 0, 0}, {120, 0, 0}, {120, 120, 0}, {0, 120, 0}},
         true},
    };
    for (const Case& c : cases) {
        const QByteArray before = modelSnapshot();
        const QString undoBefore = theController.undoMenu();
        auto area = std::make_unique<CArea>(outline(c.points));
        QString why;
        const bool taken = theController.add(area.get(), &why);
        EXPECT_EQ(taken, c.taken) << c.what;
        if (taken) {
            area.release();
            EXPECT_TRUE(why.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(why, QStringLiteral("Area %1 already has the same boundary.").arg(firstName)) << c.what;
        EXPECT_EQ(modelSnapshot(), before) << c.what;
        EXPECT_EQ(theController.undoMenu(), undoBefore) << c.what;
    }
    EXPECT_EQ(theModel.areas(EScope::All).size(), 4);

    // Once the first is undone, its outline is free again.
    const int taken = 3;
    for (int i = 0; i < taken; ++i)
        ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_EQ(theModel.areas(EScope::All).size(), 0);
    auto again = std::make_unique<CArea>(outline({{0, 120, 0}, {0, 0, 0}, {120, 0, 0}, {120, 120, 0}}));
    EXPECT_TRUE(theController.add(again.get()));
    again.release();
}
