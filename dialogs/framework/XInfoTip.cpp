/*
 * Shows a balloon with text from its owner once the mouse has rested over it. RelayEvent records
 * the mouse point and starts the hover timer; OnTimer then moves from hover to show to hide,
 * asking the owner for the text on the way. One QTimer serves the three stages, and m_running says
 * which is active, 0 meaning idle. GetWindowRegion works out shape and place from the point and
 * the text, updateWindowPositionAndSize applies them, and paintEvent draws the same shape. Hide()
 * returns to idle from any stage.
 */
#include "dialogs/framework/XInfoTip.h"

#include "QMTData/Ini.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The balloon: a rounded rectangle (corner ellipse 12 by 10) and the leader's triangle.
constexpr int kCornerWidth = 12;
constexpr int kCornerHeight = 10;
constexpr int kLeader = 25;
// The cursor's height, for a tip without a leader (placed three quarters of it below the point).
constexpr int kCursorHeight = 32;

QPainterPath balloonPath(int w, int h, int location)
{
    QPainterPath path;
    // Upper locations put the balloon below the point, so the body moves down by 25 to leave room
    // for the leader above it.
    const int top = location >= tlUpperLeft ? kLeader : 0;
    path.addRoundedRect(QRectF(0, top, w, h), kCornerWidth / 2.0, kCornerHeight / 2.0);
    QPolygon leader;
    switch (location) {
    case tlLowerLeft:
        leader << QPoint(12, h - 10) << QPoint(12, h + 15) << QPoint(37, h - 10);
        break;
    case tlLowerRight:
        leader << QPoint(w - 12, h - 10) << QPoint(w - 12, h + 15) << QPoint(w - 37, h - 10);
        break;
    case tlUpperLeft:
        leader << QPoint(12, 25) << QPoint(12, 0) << QPoint(37, 25);
        break;
    default:
        leader << QPoint(w - 12, 25) << QPoint(w - 12, 0) << QPoint(w - 37, 25);
        break;
    }
    path.addPolygon(leader);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path.simplified(); // one outline: the frame runs round balloon and leader together
}

} // namespace

CXInfoTip::CXInfoTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_showDelay(ini.filter().dataTipDelay), m_font(QApplication::font())
{
    const unsigned k = g_TimerCount++;
    m_showTimer = 100 * k + 100;
    m_hideTimer = 100 * k + 101;
    m_hoverTimer = 100 * k + 102;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setCursor(Qt::ArrowCursor);
    m_timer.setSingleShot(false);
    // The timer repeats, so a stage goes on ticking until OnTimer or Hide() ends it: hover asks
    // again, and hide checks again every 500 ms.
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(m_running); });
    SetLeaderOff(false);
}

CXInfoTip::~CXInfoTip() = default;

bool CXInfoTip::Create(QWidget* owner)
{
    m_owner = owner;
    m_font = QApplication::font();
    resize(0, 0);
    return true;
}

void CXInfoTip::RelayEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        m_current = static_cast<const QMouseEvent*>(event)->position().toPoint();
        // The point is recorded before this test, so the hide stage notices the movement even when
        // the event goes no further.
        if (!widgetAt(cursorPos()))
            return;
        if (cursorInsideOwner() && overOwnWindow()) {
            // Started from idle alone. Restarting on every move would put off the tick for as long
            // as the mouse moves, and would break off a show or hide stage under way.
            if (m_running == 0)
                setTimer(m_hoverTimer, m_showDelay);
            return;
        }
        Hide();
        return;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Hide();
        return;
    default:
        return;
    }
}

void CXInfoTip::Hide()
{
    hide();
    m_text.clear();
    killTimer();
}

void CXInfoTip::SetFont(const QFont& font)
{
    m_font = font;
    update();
}

void CXInfoTip::SetLeaderOff(bool off)
{
    m_leader = !off;
    m_cornerWidth = off ? 0 : kCornerWidth;
    m_cornerHeight = off ? 0 : kCornerHeight;
    m_leaderWidth = m_leaderHeight = off ? 0 : kLeader;
}

void CXInfoTip::OnTimer(unsigned id)
{
    if (id == 0)
        return;
    if (id == m_hoverTimer) {
        if (!cursorInsideOwner()) {
            Hide();
            return;
        }
        const int dx = std::abs(m_current.x() - m_previous.x());
        const int dy = std::abs(m_current.y() - m_previous.y());
        // The distance is measured from the previous tick, not the previous mouse event. With the
        // starting point (10, 10) and the mouse at rest on (200, 100), the first tick sees 190 by
        // 90 and just stores the point; the second sees 0 by 0 and asks the owner.
        if (widgetAt(cursorPos()) && dx <= 5 && dy < 6) {
            QString text;
            // The message must be sent, not posted, because it carries the address of a local
            // string. An owner that is no CMsgTarget is not asked, and the text stays empty.
            if (auto* target = dynamic_cast<CMsgTarget*>(m_owner.data()))
                sendMessage(target, WM_GET_TIP_TEXT, 0, reinterpret_cast<LPARAM>(&text));
            m_text = text;
            // With nothing to show the hover goes on: the next tick asks again. (The point stays
            // where the cursor rests, so that the owner always describes what lies under it.)
            if (!m_text.isEmpty() && isEnabled()) {
                killTimer();
                setTimer(m_showTimer, SHOW_DELAY_MS);
            }
        }
        m_previous = m_current;
    } else if (id == m_showTimer) {
        // No return is needed here: Hide() empties the text, so the next test fails and no balloon
        // appears.
        if (m_owner && !cursorInsideOwner())
            Hide();
        if (!m_text.isEmpty() && isEnabled()) {
            updateWindowPositionAndSize();
            killTimer();
            setTimer(m_hideTimer, SHOW_DELAY_MS);
        }
    } else if (id == m_hideTimer) {
        // Movement is found by comparing with the point stored when the balloon was shown, so the
        // tip goes at the next tick, not at the first mouse event.
        if (!cursorInsideOwner() || !isEnabled() || m_current != m_shown || m_text.isEmpty())
            Hide();
    }
}

CXInfoTip::Placement CXInfoTip::GetWindowRegion() const
{
    Placement p;
    const QPoint anchor = m_owner ? m_owner->mapToGlobal(QPoint(0, 0)) + m_current : m_current;
    if (m_owner) {
        const QRect screen = screenRect(anchor);
        const bool right = anchor.x() >= screen.left() + screen.width() / 2;
        const bool upper = anchor.y() < screen.top() + screen.height() / 2;
        // Gives the ETTipLocation values: right half adds 1, upper half adds 2. On a 1920 by 1080
        // screen at the origin, (1500, 200) gives 3, tlUpperRight. Without an owner the default
        // location stands.
        p.location = (upper ? 2 : 0) + (right ? 1 : 0);
    }
    QRect text = QFontMetrics(m_font).boundingRect(QRect(0, 0, WORD_WRAP_WIDTH, 0), Qt::TextWordWrap, m_text);
    text.moveTopLeft(QPoint(0, 0));
    if (m_leader) {
        const int w = text.width() + 2 * m_cornerWidth;
        const int h = text.height() + 2 * m_cornerHeight;
        p.region = QRegion(balloonPath(w, h, p.location).toFillPolygon().toPolygon());
        p.size = QSize(w, h + m_leaderHeight);
        // The offsets match the leader's apex in balloonPath. For a lower left point (300, 800)
        // and a body 40 high, the window goes to (288, 745); the apex at (12, 55) inside it then
        // lands on (300, 800). For upper locations the apex ends 5 pixels below the point.
        p.position.setX(p.location == tlLowerRight || p.location == tlUpperRight ? anchor.x() - w + 12
                                                                                 : anchor.x() - 12);
        p.position.setY(p.location <= tlLowerRight ? anchor.y() - h - 15 : anchor.y() + 5);
    } else {
        const int w = text.width() + 2;
        const int h = text.height() + 2;
        p.region = QRegion(0, 0, w, h);
        p.size = QSize(w, h);
        const QRect screen = screenRect(anchor);
        // Centred on the point but kept on the screen: on a screen 1024 wide, a tip 120 wide at x
        // 1000 would start at 940 and is moved to 904. The inner qMax keeps the upper bound from
        // falling below the lower one when the tip is wider than the screen.
        const int x = qBound(screen.left(), anchor.x() - w / 2, qMax(screen.left(), screen.right() + 1 - w));
        const int y = qMin(anchor.y() + kCursorHeight * 3 / 4, qMax(screen.top(), screen.bottom() + 1 - h));
        p.position = QPoint(x, y);
    }
    return p;
}

QPoint CXInfoTip::cursorPos() const
{
    return QCursor::pos();
}

QWidget* CXInfoTip::widgetAt(const QPoint& global) const
{
    return QApplication::widgetAt(global);
}

QRect CXInfoTip::screenRect(const QPoint& global) const
{
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void CXInfoTip::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = QApplication::palette();
    const Placement p = GetWindowRegion();
    const int w = p.size.width();
    const int h = m_leader ? p.size.height() - m_leaderHeight : p.size.height();
    // Uses the location stored when the tip was placed, not p.location, since the mouse may have
    // moved to another screen quarter since and the drawing has to fit the window's mask.
    const QPainterPath path = m_leader ? balloonPath(w, h, m_location) : [&] {
        QPainterPath r;
        r.addRect(QRectF(0, 0, w, h));
        return r;
    }();
    painter.fillPath(path, pal.color(QPalette::ToolTipBase));
    painter.strokePath(path, QPen(pal.color(QPalette::Mid), 3));
    painter.strokePath(path, QPen(pal.color(QPalette::ToolTipText), 1));
    painter.setFont(m_font);
    painter.setPen(pal.color(QPalette::ToolTipText));
    painter.drawText(textRect(), Qt::TextWordWrap, m_text);
}

void CXInfoTip::keyPressEvent(QKeyEvent* event)
{
    Hide();
    QWidget::keyPressEvent(event);
}

void CXInfoTip::focusOutEvent(QFocusEvent* event)
{
    Hide();
    QWidget::focusOutEvent(event);
}

bool CXInfoTip::cursorInsideOwner() const
{
    const QPoint cursor = cursorPos();
    if (!m_owner)
        return QRect(0, 0, 10001, 10001).contains(cursor);
    // Takes in one extra pixel at the right and bottom: for an owner 400 wide, offsets 0 to 400
    // count as inside.
    return QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size()).adjusted(0, 0, 1, 1).contains(cursor);
}

bool CXInfoTip::overOwnWindow() const
{
    const QWidget* under = widgetAt(cursorPos());
    // Compares top-level windows, so another widget in the owner's window still counts, while a
    // separate window lying over the owner does not.
    return under && (!m_owner || under->window() == m_owner->window());
}

void CXInfoTip::setTimer(unsigned id, int milliseconds)
{
    m_running = id;
    m_timer.start(milliseconds);
}

void CXInfoTip::killTimer()
{
    m_timer.stop();
    m_running = 0;
}

void CXInfoTip::updateWindowPositionAndSize()
{
    hide();
    if (!m_text.isEmpty()) {
        const Placement p = GetWindowRegion();
        // Kept for paintEvent and textRect, which must agree with the mask set below.
        m_location = p.location;
        setGeometry(QRect(p.position, p.size));
        setMask(p.region);
    }
    show();
    raise();
    m_shown = m_current;
}

QRect CXInfoTip::textRect() const
{
    // Wrapped at the width it was measured with, so that it breaks into the same lines.
    if (!m_leader)
        return QRect(2, 1, WORD_WRAP_WIDTH, height());
    // Starts the text one corner height below the top of the body: at 10 for lower locations, at
    // 35 for upper ones, where the leader takes the first 25.
    const int top = m_cornerHeight + (m_location >= tlUpperLeft ? m_leaderHeight : 0);
    return QRect(m_cornerWidth - m_cornerWidth / 2, top, WORD_WRAP_WIDTH, height());
}
