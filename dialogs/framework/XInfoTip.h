#pragma once
// CXInfoTip: the data tip of the graphic view. A small topmost balloon, with a leader pointing at
// the point where the mouse rests, whose text the owner supplies on request.
//
// The owner (a widget that is also a message target, the graphic view) creates one tip
// (Create), feeds it every mouse event it receives (RelayEvent), hides it when it likes (Hide)
// and answers the tip's text request: WM_GET_TIP_TEXT, wParam 0, lParam the address of an empty
// QString to fill, read with GetPoint (owner's client coordinates). An empty text shows no tip.
//
// Timers, one running at a time: hover (the settings' flyover delay) -> the mouse has rested
// (moved at most 5 pixels across and 5 down since the previous tick) -> the owner is asked ->
// show (500 ms) -> the balloon is shown -> hide (every 500 ms) -> any movement, a button, a key,
// or the cursor leaving the owner takes it away. A tip constructed when k tips were constructed
// before it has the timer ids show 100k + 100, hide 100k + 101, hover 100k + 102.
//
// Tips show no icon.
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

class QEvent;

// Where the balloon stands, by the screen quarter that holds the point.
enum ETTipLocation : int {
    tlLowerLeft = 0,  // point in the left, lower half: balloon above and to the right
    tlLowerRight = 1, // right, lower: above and to the left
    tlUpperLeft = 2,  // left, upper: below and to the right
    tlUpperRight = 3, // right, upper: below and to the left
};

class CXInfoTip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WORD_WRAP_WIDTH = 300;
    static constexpr int SHOW_DELAY_MS = 500; // show and hide timers

    CXInfoTip();
    ~CXInfoTip() override;

    // Makes the tip a topmost popup over owner. True on success.
    bool Create(QWidget* owner);
    QWidget* owner() const { return m_owner.data(); }

    // A mouse event the owner received (positions in the owner's coordinates).
    void RelayEvent(const QEvent* event);
    // Hides the tip, empties its text and stops its timer.
    void Hide();
    // The point where the cursor rests, in the owner's coordinates.
    void GetPoint(QPoint& point) const { point = m_current; }
    QPoint point() const { return m_current; }
    void SetShowDelay(int milliseconds) { m_showDelay = milliseconds; }
    int showDelay() const { return m_showDelay; }
    void SetFont(const QFont& font);
    // Off: a plain rectangle without leader, centred under the point.
    void SetLeaderOff(bool off);

    // The tip's timers: ids and the one running (0: none).
    unsigned showTimer() const { return m_showTimer; }
    unsigned hideTimer() const { return m_hideTimer; }
    unsigned hoverTimer() const { return m_hoverTimer; }
    unsigned runningTimer() const { return m_running; }
    const QString& text() const { return m_text; }
    // A timer's tick (the tip's own timer calls it; tests drive it directly).
    void OnTimer(unsigned id);

    // Shape, size and screen position of the balloon for the current point and text.
    struct Placement
    {
        QRegion region;
        QSize size;
        QPoint position;
        int location = tlLowerRight;
    };
    Placement GetWindowRegion() const;

    // Counts the tips constructed (their timer ids follow from it); back to 0 for a test.
    static unsigned timerCount() { return g_TimerCount; }
    static void resetTimerCount() { g_TimerCount = 0; }

protected:
    // Where the screen cursor is, which of the program's windows is under it, and the screen
    // that holds a point (overridden by tests).
    virtual QPoint cursorPos() const;
    virtual QWidget* widgetAt(const QPoint& global) const;
    virtual QRect screenRect(const QPoint& global) const;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool cursorInsideOwner() const;
    // The cursor is over a window of the owner's top-level window.
    bool overOwnWindow() const;
    void setTimer(unsigned id, int milliseconds);
    void killTimer();
    void updateWindowPositionAndSize();
    QRect textRect() const;

    static inline unsigned g_TimerCount = 0;

    int m_showDelay;
    QPoint m_current;
    QPoint m_shown;
    QPoint m_previous{10, 10};
    QString m_text;
    unsigned m_running = 0;
    QFont m_font;
    QPointer<QWidget> m_owner;
    int m_cornerWidth = 0, m_cornerHeight = 0;
    int m_leaderWidth = 0, m_leaderHeight = 0;
    bool m_leader = false;
    int m_location = tlLowerRight;
    unsigned m_showTimer, m_hideTimer, m_hoverTimer;
    QTimer m_timer;
};
