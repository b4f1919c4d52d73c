/*
 * Checks the geometry of CMonitors: the bounding desktop, which monitor a rectangle belongs to,
 * and how a window is moved or shrunk to fit. Most tests use a made-up pair of monitors, so their
 * numbers hold on whatever machine runs them. The last test reads the real display and therefore
 * checks relations between rectangles, not sizes.
 */
#include "QMTCore/gui/Monitors.h"

#include <gtest/gtest.h>

namespace {

// A 1920 x 1080 primary monitor with a 40-pixel panel at the bottom, and a 1280 x 1024 monitor to
// its right whose top is 56 pixels lower.
CMonitors twoMonitors()
{
    return CMonitors({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true, QStringLiteral("left")},
                      {QRect(1920, 56, 1280, 1024), QRect(1920, 56, 1280, 1024), false, QStringLiteral("right")}});
}

} // namespace

TEST(Monitors, TheVirtualDesktopHoldsEveryMonitor)
{
    const CMonitors m = twoMonitors();
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.primaryIndex(), 0);
    // The width is 1920 + 1280 = 3200; the right monitor ends at 56 + 1024 = 1080, level with the
    // left one.
    EXPECT_EQ(m.virtualDesktop(), QRect(0, 0, 3200, 1080));
    EXPECT_TRUE(CMonitors(QVector<CMonitors::Monitor>{}).virtualDesktop().isEmpty());
    EXPECT_EQ(CMonitors(QVector<CMonitors::Monitor>{}).primaryIndex(), -1);
}

TEST(Monitors, RectanglesOnAndOffTheMonitors)
{
    const CMonitors m = twoMonitors();
    struct Case
    {
        QRect rect;
        bool visible;
        int monitor;
        int nearest;
    };
    // The larger overlap decides: the second rectangle has 120 columns on the left monitor and 680
    // on the right. With no overlap monitorOf gives -1, while nearestMonitorOf still names a
    // monitor, even for an empty rectangle.
    const Case cases[] = {
        {QRect(100, 100, 800, 600), true, 0, 0},
        {QRect(1800, 300, 800, 600), true, 1, 1},   // mostly on the right monitor
        {QRect(1900, 300, 40, 600), true, 0, 0},    // half and half: the first wins
        {QRect(2000, 0, 300, 50), false, -1, 1},    // in the gap above the right monitor
        {QRect(3300, 100, 400, 300), false, -1, 1}, // beyond the right edge
        {QRect(-900, 100, 800, 600), false, -1, 0}, // left of everything
        {QRect(-799, 100, 800, 600), true, 0, 0},   // one column still on screen
        {QRect(100, 100, 0, 600), false, -1, 0},    // empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.isVisible(c.rect), c.visible) << c.rect.x() << "," << c.rect.y();
        EXPECT_EQ(m.monitorOf(c.rect), c.monitor) << c.rect.x() << "," << c.rect.y();
        EXPECT_EQ(m.nearestMonitorOf(c.rect), c.nearest) << c.rect.x() << "," << c.rect.y();
    }
    // The second argument is the least visible extent: from x = -799 one column shows, from -780
    // exactly 20 do, which is enough.
    EXPECT_FALSE(m.isVisible(QRect(-799, 100, 800, 600), 20)) << "a sliver too thin to grab";
    EXPECT_TRUE(m.isVisible(QRect(-780, 100, 800, 600), 20));
}

TEST(Monitors, FittingMovesAndShrinksIntoTheWorkArea)
{
    const CMonitors m = twoMonitors();
    EXPECT_EQ(m.fitToWorkArea(QRect(100, 100, 800, 600)), QRect(100, 100, 800, 600));
    // Moved, not shrunk: x = 1920 - 800 = 1120 and y = 1040 - 600 = 440.
    EXPECT_EQ(m.fitToWorkArea(QRect(1500, 800, 800, 600)), QRect(1120, 440, 800, 600)) << "kept above the panel";
    EXPECT_EQ(m.fitToWorkArea(QRect(-50, -50, 2500, 1300)), QRect(0, 0, 1920, 1040));
    // Off both monitors, so the nearer right one takes it: x = 3200 - 400 and y = 1080 - 300.
    EXPECT_EQ(m.fitToWorkArea(QRect(3500, 2000, 400, 300)), QRect(2800, 780, 400, 300));
}

TEST(Monitors, TheScreensOfThisDisplay)
{
    const CMonitors now;
    ASSERT_GE(CMonitors::GetMonitorCount(), 1);
    const QRect desktop = CMonitors::GetVirtualDesktopRect();
    EXPECT_FALSE(desktop.isEmpty());
    EXPECT_TRUE(desktop.contains(CMonitors::GetPrimaryMonitorRect()));
    EXPECT_TRUE(CMonitors::IsOnScreen(QRect(desktop.topLeft(), QSize(100, 100))));
    // Shifted by its own width, the rectangle starts one column past the desktop's right edge.
    EXPECT_FALSE(CMonitors::IsOnScreen(desktop.translated(desktop.width(), 0)));
    EXPECT_TRUE(now.monitor(0).area.contains(now.monitor(0).workArea));
}
