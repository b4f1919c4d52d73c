// The placing of labels: turned boxes that overlap or not, a label moved along its slide or to its
// side when its own place is taken, the smaller of two values left out when nothing is free, a
// label never left out placed before larger ones, obstacles kept clear, and a crowd of labels that
// never overlap however many there are.
#include "graphics/LabelLayout.h"

#include <QRandomGenerator>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Box = CLabelLayout::Box;

Box textBox(double x, double y, double w, double h, double angle = 0.0)
{
    return Box::ofText(QPointF(x, y), QRectF(-w / 2, -h / 2, w, h), angle);
}

CLabelLayout::Slide along(QPointF direction, double length, bool bothWays = true, bool sideways = true)
{
    return {direction, length, bothWays, sideways};
}

} // namespace

TEST(LabelLayoutTest, TurnedBoxesOverlapOnlyWhereTheyDo)
{
    struct Case
    {
        const char* what;
        Box a, b;
        bool overlap;
    };
    const double diagonal = M_PI / 4;
    const Case cases[] = {
        {"the same place", textBox(50, 50, 40, 10), textBox(50, 50, 40, 10), true},
        {"side by side, touching", textBox(50, 50, 40, 10), textBox(90, 50, 40, 10), false},
        {"one pixel into each other", textBox(50, 50, 40, 10), textBox(89, 50, 40, 10), true},
        {"one above the other", textBox(50, 50, 40, 10), textBox(50, 61, 40, 10), false},
        // Two thin diagonal boxes side by side: their bounding rectangles overlap, they do not.
        {"parallel diagonals", textBox(50, 50, 60, 8, diagonal), textBox(60, 60, 60, 8, diagonal), false},
        {"crossing diagonals", textBox(50, 50, 60, 8, diagonal), textBox(50, 50, 60, 8, -diagonal), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.overlap) << c.what;
        EXPECT_EQ(c.b.intersects(c.a), c.overlap) << c.what;
    }
    // The text's box follows its alignment and turn: right-aligned, turned a quarter up, the text
    // runs up the screen and ends at its point.
    const Box up = Box::ofText(QPointF(100, 100), QRectF(-40, 0, 40, 10), M_PI / 2);
    EXPECT_NEAR(up.centre.x(), 105, 1e-9);
    EXPECT_NEAR(up.centre.y(), 120, 1e-9);
    EXPECT_NEAR(up.bounds().height(), 40, 1e-9);
}

TEST(LabelLayoutTest, ALabelWhosePlaceIsTakenMovesAlongItsSlideOrAside)
{
    CLabelLayout layout;
    layout.begin(QRectF(0, 0, 400, 300));
    // Two values at one joint, each sliding into its own member: one along x, one up.
    const int first = layout.add(textBox(100, 100, 60, 12), 18.9, true, along({1, 0}, 200, false));
    const int second = layout.add(textBox(100, 100, 60, 12), 10.1, true, along({0, -1}, 200, false));
    layout.place();
    ASSERT_TRUE(layout.isPlaced(first));
    ASSERT_TRUE(layout.isPlaced(second));
    EXPECT_EQ(layout.offset(first), QPointF(0, 0)) << "the larger keeps its own place";
    EXPECT_NEAR(layout.offset(second).x(), 0, 1e-9) << "the smaller moves up its own member";
    EXPECT_LT(layout.offset(second).y(), 0);
    EXPECT_FALSE(layout.placedBox(first).intersects(layout.placedBox(second)));

    // The moves tried, the shortest first: none, then half its height up the slide, and so on;
    // stepping aside, a whole width, comes after the steps up to that length.
    const std::vector<QPointF> tried = layout.candidates(second);
    ASSERT_GE(tried.size(), 6u);
    EXPECT_EQ(tried[0], QPointF(0, 0));
    EXPECT_EQ(tried[1], QPointF(0, -6));
    EXPECT_EQ(tried[2], QPointF(0, -12));
    for (size_t k = 1; k < tried.size(); ++k)
        EXPECT_LE(std::hypot(tried[k - 1].x(), tried[k - 1].y()), std::hypot(tried[k].x(), tried[k].y()));
}

TEST(LabelLayoutTest, WithoutRoomTheSmallerValueIsLeftOutButNeverALabelToKeep)
{
    CLabelLayout layout;
    layout.begin(QRectF(0, 0, 400, 300));
    const CLabelLayout::Slide none{{1, 0}, 0.0, false, false};
    // Three values at one point that may not move: the largest stays.
    const int small = layout.add(textBox(200, 150, 50, 12), 1.0, false, none);
    const int large = layout.add(textBox(200, 150, 50, 12), 3.0, false, none);
    const int middle = layout.add(textBox(200, 150, 50, 12), 2.0, false, none);
    // A smaller value that must be kept goes before them all; and one far off has room.
    const int kept = layout.add(textBox(205, 150, 50, 12), 0.5, true, none);
    const int apart = layout.add(textBox(50, 50, 50, 12), 0.1, false, none);
    layout.place();
    EXPECT_TRUE(layout.isPlaced(kept));
    EXPECT_FALSE(layout.isPlaced(large));
    EXPECT_FALSE(layout.isPlaced(middle));
    EXPECT_FALSE(layout.isPlaced(small));
    EXPECT_TRUE(layout.isPlaced(apart));

    // Outside the window: left out.
    layout.begin(QRectF(0, 0, 400, 300));
    const int outside = layout.add(textBox(500, 150, 50, 12), 9.0, true, along({1, 0}, 100));
    layout.place();
    EXPECT_FALSE(layout.isPlaced(outside));
}

TEST(LabelLayoutTest, LabelsKeepClearOfTheSymbolsTheyName)
{
    CLabelLayout layout;
    layout.begin(QRectF(0, 0, 400, 300));
    // A support symbol under a joint, and a reaction label that would stand on it: it slides down
    // and away from the joint, past the symbol.
    const QRectF support(180, 150, 40, 20);
    layout.addObstacle(support);
    const int reaction = layout.add(textBox(200, 165, 60, 12), 5.0, true, along({0, 1}, 100, false, false));
    layout.place();
    ASSERT_TRUE(layout.isPlaced(reaction));
    EXPECT_FALSE(layout.placedBox(reaction).intersects(CLabelLayout::Box::ofRect(support)));
    EXPECT_GT(layout.placedBox(reaction).centre.y(), 165);
}

TEST(LabelLayoutTest, ACrowdOfLabelsNeverOverlaps)
{
    CLabelLayout layout;
    layout.begin(QRectF(0, 0, 800, 600));
    QRandomGenerator random(117);
    for (int i = 0; i < 5000; ++i) {
        const double angle = random.bounded(2) ? 0.0 : random.bounded(3.0) - 1.5;
        layout.add(textBox(random.bounded(800.0), random.bounded(600.0), 30 + random.bounded(60.0), 12, angle),
                   random.bounded(100.0), random.bounded(10) == 0,
                   along({std::cos(angle), -std::sin(angle)}, random.bounded(200.0)));
    }
    layout.addObstacle(QRectF(0, 0, 200, 80));
    layout.place();
    std::vector<Box> placed;
    for (int i = 0; i < layout.labels(); ++i)
        if (layout.isPlaced(i))
            placed.push_back(layout.placedBox(i));
    EXPECT_GT(placed.size(), 200u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FALSE(placed[i].intersects(Box::ofRect(QRectF(0, 0, 200, 80)))) << i;
        for (size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_FALSE(placed[i].intersects(placed[j])) << i << " and " << j;
    }
}
