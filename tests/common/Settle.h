#pragma once
// Waits on a condition instead of a fixed time.
//
// settle(widget): the widget's window is on the screen (exposed) and every event already posted
// has been handled: the updates, resizes and layouts a change asked for, and the private
// messages sent meanwhile. What a test used to hope for from QTest::qWait, without waiting any
// longer than the window system takes. False when the window did not come up within the timeout.
//
// For a state that comes later (a popup that opens, a timer's tick, a report that appears), wait
// for that state itself: EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)),
// or waitUntil(...) when the next assertion checks it.
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace bvtest {

inline bool settle(QWidget* widget, int timeoutMs = 5000)
{
    QWidget* window = widget ? widget->window() : nullptr;
    const bool exposed =
        !window || !window->isVisible() || window->isMinimized() || QTest::qWaitForWindowExposed(window, timeoutMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return exposed;
}

// Waits until condition() holds, at most timeoutMs; the assertion that follows says whether it
// came. For a state that the test then checks in its own words.
template <class Condition>
void waitUntil(Condition condition, int timeoutMs = 5000)
{
    if (!condition())
        (void)QTest::qWaitFor(condition, timeoutMs);
}

} // namespace bvtest
