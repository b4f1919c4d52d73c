// The data tip: its timers, when it asks its owner for a text, and where its balloon stands. The
// timers are driven directly (never by waiting); the cursor and the screen are the test's.
#include "dialogs/framework/XInfoTip.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The graphic view as the tip sees it: a window that answers the text request.
class Owner : public QWidget, public CMsgTarget
{
public:
    QString answer = QStringLiteral("Member M12\nLength 12 ft");
    int requests = 0;
    QPoint askedAt;
    CXInfoTip* tip = nullptr;

    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message != WM_GET_TIP_TEXT)
            return 0;
        ++requests;
        tip->GetPoint(askedAt);
        *reinterpret_cast<QString*>(lParam) = answer;
        return 1;
    }
};

// A tip on a 1600 x 1200 screen whose cursor the test places.
class TestTip : public CXInfoTip
{
public:
    QPoint cursor;
    QWidget* under = nullptr;

protected:
    QPoint cursorPos() const override { return cursor; }
    QWidget* widgetAt(const QPoint&) const override { return under; }
    QRect screenRect(const QPoint&) const override { return QRect(0, 0, 1600, 1200); }
};

class InfoTipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        owner.setGeometry(0, 0, 1600, 1200); // client coordinates are screen coordinates
        owner.tip = &tip;
        tip.Create(&owner);
        tip.under = &owner;
    }
    void TearDown() override { tip.Hide(); }

    // The mouse moves to p over the owner.
    void moveTo(QPoint p)
    {
        tip.cursor = owner.mapToGlobal(p);
        const QMouseEvent move(QEvent::MouseMove, QPointF(p), owner.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        tip.RelayEvent(&move);
    }
    // The mouse rests at p until the balloon is shown.
    void restAt(QPoint p)
    {
        moveTo(p);
        tip.OnTimer(tip.hoverTimer());
        tip.OnTimer(tip.hoverTimer());
        ASSERT_EQ(tip.runningTimer(), tip.showTimer());
        tip.OnTimer(tip.showTimer());
    }

    Owner owner;
    TestTip tip;
};

} // namespace

TEST(InfoTip, EachTipHasTimersOfItsOwn)
{
    CXInfoTip::resetTimerCount();
    CXInfoTip first;
    CXInfoTip second;
    EXPECT_EQ(std::vector<unsigned>({first.showTimer(), first.hideTimer(), first.hoverTimer()}),
              std::vector<unsigned>({100, 101, 102}));
    EXPECT_EQ(std::vector<unsigned>({second.showTimer(), second.hideTimer(), second.hoverTimer()}),
              std::vector<unsigned>({200, 201, 202}));
    EXPECT_EQ(first.runningTimer(), 0u);
}

TEST_F(InfoTipTest, NoTextIsAskedForWhileTheMouseKeepsMoving)
{
    moveTo({400, 700});
    EXPECT_EQ(tip.runningTimer(), tip.hoverTimer());
    tip.OnTimer(tip.hoverTimer()); // the first tick compares with the point of construction
    for (int i = 1; i <= 10; ++i) {
        moveTo({400 + 6 * i, 700 + 6 * i});
        tip.OnTimer(tip.hoverTimer());
        EXPECT_EQ(owner.requests, 0) << "tick " << i;
    }
    // Movements of up to 5 pixels across and 5 down count as resting.
    moveTo({465, 765});
    tip.OnTimer(tip.hoverTimer());
    EXPECT_EQ(owner.requests, 1);
    EXPECT_EQ(owner.askedAt, QPoint(465, 765));
    EXPECT_EQ(tip.runningTimer(), tip.showTimer());
}

TEST_F(InfoTipTest, AnEmptyAnswerShowsNothingAndTheNextTickAsksAgain)
{
    owner.answer.clear();
    moveTo({400, 700});
    for (int i = 0; i < 3; ++i)
        tip.OnTimer(tip.hoverTimer());
    EXPECT_EQ(owner.requests, 2);
    EXPECT_EQ(owner.askedAt, QPoint(400, 700)) << "the point stays where the cursor rests";
    EXPECT_EQ(tip.runningTimer(), tip.hoverTimer());
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(InfoTipTest, ShownUntilTheMouseMovesAButtonIsPressedOrTheCursorLeaves)
{
    restAt({400, 700});
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), owner.answer);
    EXPECT_EQ(tip.runningTimer(), tip.hideTimer());
    tip.OnTimer(tip.hideTimer());
    EXPECT_TRUE(tip.isVisible()) << "the mouse still rests";

    moveTo({401, 700});
    tip.OnTimer(tip.hideTimer());
    EXPECT_FALSE(tip.isVisible());
    EXPECT_TRUE(tip.text().isEmpty());
    EXPECT_EQ(tip.runningTimer(), 0u);

    restAt({400, 700});
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 700), QPointF(400, 700), Qt::RightButton,
                            Qt::RightButton, Qt::NoModifier);
    tip.RelayEvent(&press);
    EXPECT_FALSE(tip.isVisible());

    restAt({400, 700});
    tip.cursor = QPoint(1700, 700); // off the owner
    tip.OnTimer(tip.hideTimer());
    EXPECT_FALSE(tip.isVisible());

    // A window of another top-level window under the cursor hides the tip at once.
    restAt({400, 700});
    QWidget other;
    tip.under = &other;
    moveTo({402, 700});
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(InfoTipTest, BalloonStandsByTheScreenQuarterOfThePoint)
{
    struct Case
    {
        QPoint point;
        int location;
        QPoint leaderTip; // where the leader's tip stands, relative to the point
    };
    const Case cases[] = {
        {{400, 900}, tlLowerLeft, {0, 0}},   {{1200, 900}, tlLowerRight, {0, 0}}, {{400, 300}, tlUpperLeft, {0, 5}},
        {{1200, 300}, tlUpperRight, {0, 5}}, {{800, 600}, tlLowerRight, {0, 0}}, // the middle belongs to the right and
                                                                                 // lower halves
    };
    QSize first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        restAt(c.point);
        const CXInfoTip::Placement p = tip.GetWindowRegion();
        EXPECT_EQ(p.location, c.location);
        // The same text gives the same size wherever it stands; the leader adds 25 below or above.
        if (first.isEmpty())
            first = p.size;
        EXPECT_EQ(p.size, first);
        EXPECT_TRUE(QRect(QPoint(0, 0), p.size).contains(p.region.boundingRect()));
        EXPECT_GE(p.region.boundingRect().height(), p.size.height() - 10) << "balloon and leader";
        // The leader's tip: at the lower edge for points in the lower half, the upper edge else,
        // 12 pixels in from the side the balloon stands on.
        const bool upper = c.location >= tlUpperLeft;
        const bool right = c.location == tlLowerRight || c.location == tlUpperRight;
        const QPoint tipInBalloon(right ? p.size.width() - 12 : 12, upper ? 0 : p.size.height() - 10);
        EXPECT_EQ(p.position + tipInBalloon - c.point, c.leaderTip);
        EXPECT_TRUE(p.region.contains(tipInBalloon + QPoint(right ? -2 : 2, upper ? 4 : -4))) << "the leader";
        // Balloon and leader are painted as one filled shape.
        const QImage painted = tip.grab().toImage();
        EXPECT_EQ(painted.pixelColor(tipInBalloon + QPoint(right ? -4 : 4, upper ? 12 : -12)),
                  QApplication::palette().color(QPalette::ToolTipBase));
        // The balloon lies on the side away from the point's edges of the screen.
        EXPECT_EQ(p.position.y() < c.point.y(), !upper);
        EXPECT_EQ(p.position.x() < c.point.x() - 12, right);
        EXPECT_EQ(tip.geometry(), QRect(p.position, p.size));
        tip.Hide();
    }
    EXPECT_GE(first.width(), 24 + 1);
    EXPECT_GE(first.height(), 20 + 25 + 2 * 1);
}

TEST_F(InfoTipTest, WithoutLeaderAPlainBoxUnderThePoint)
{
    tip.SetLeaderOff(true);
    restAt({800, 300});
    const CXInfoTip::Placement p = tip.GetWindowRegion();
    EXPECT_EQ(p.region, QRegion(QRect(QPoint(0, 0), p.size)));
    EXPECT_EQ(p.position.x() + p.size.width() / 2, 800);
    EXPECT_EQ(p.position.y(), 300 + 24);
}
