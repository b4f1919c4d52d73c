/*
 * Takes a snapshot of the desktop's screens, or a given arrangement, and answers geometric
 * questions about it. Window placement runs in stages: the monitor with the largest overlap is
 * sought first, the smallest gap decides when nothing overlaps, and the rectangle is then shrunk
 * and moved into that monitor's work area. The static functions build a fresh snapshot on each
 * call, so they follow screen changes while an existing object does not.
 */
#include "QMTCore/gui/Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace {

qint64 overlapArea(const QRect& a, const QRect& b)
{
    // The width is widened to 64 bits before multiplying, so the product of two large sides cannot
    // overflow an int.
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

// Distance between two rectangles (0 when they touch or overlap), in the larger axis gap.
int gap(const QRect& a, const QRect& b)
{
    // QRect::right() is left + width - 1, hence the extra -1: a right edge at 99 and a left edge
    // at 100 give 100 - 99 - 1 = 0, which is touching.
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

} // namespace

CMonitors::CMonitors()
{
    // Screens exist only under a QGuiApplication; with no application object, or a plain
    // QCoreApplication, the list stays empty.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens())
        m_monitors.push_back({s->geometry(), s->availableGeometry(), s == primary, s->name()});
}

CMonitors::CMonitors(QVector<Monitor> monitors) : m_monitors(std::move(monitors))
{
}

int CMonitors::primaryIndex() const
{
    for (int i = 0; i < count(); ++i)
        if (m_monitors[i].primary)
            return i;
    return m_monitors.isEmpty() ? -1 : 0;
}

QRect CMonitors::virtualDesktop() const
{
    QRect r;
    for (const Monitor& m : m_monitors)
        r = r.united(m.area);
    return r;
}

int CMonitors::monitorOf(const QRect& rect) const
{
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < count(); ++i) {
        const qint64 a = overlapArea(rect, m_monitors[i].area);
        // Starting from 0 with a strict comparison leaves -1 when nothing overlaps, and gives a
        // tie to the earlier monitor.
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    return best;
}

int CMonitors::nearestMonitorOf(const QRect& rect) const
{
    const int over = monitorOf(rect);
    if (over >= 0)
        return over;
    int best = -1;
    int bestGap = INT_MAX;
    for (int i = 0; i < count(); ++i) {
        const int g = gap(rect.normalized(), m_monitors[i].area);
        if (g < bestGap) {
            bestGap = g;
            best = i;
        }
    }
    return best;
}

bool CMonitors::isVisible(const QRect& rect, int minVisible) const
{
    if (rect.isEmpty())
        return false;
    const int need = std::max(1, minVisible);
    return std::any_of(m_monitors.begin(), m_monitors.end(), [&](const Monitor& m) {
        const QRect i = rect.intersected(m.area);
        // The demand is capped at the rectangle's own size: with minVisible 50, a window 30 wide
        // needs just its 30 pixels.
        return !i.isEmpty() && i.width() >= std::min(need, rect.width()) && i.height() >= std::min(need, rect.height());
    });
}

QRect CMonitors::fitToWorkArea(const QRect& rect) const
{
    const int index = nearestMonitorOf(rect);
    if (index < 0 || rect.isEmpty())
        return rect;
    const QRect work = m_monitors[index].workArea.isEmpty() ? m_monitors[index].area : m_monitors[index].workArea;
    // The size is cut before the position is clamped; otherwise the upper bound could fall below
    // the lower one, which std::clamp does not allow. For a work area from 0 to 1919 and a width
    // of 800, left is held within 0 to 1120.
    QRect r(rect.topLeft(), QSize(std::min(rect.width(), work.width()), std::min(rect.height(), work.height())));
    r.moveLeft(std::clamp(r.left(), work.left(), work.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), work.top(), work.bottom() - r.height() + 1));
    return r;
}

int CMonitors::GetMonitorCount()
{
    return CMonitors().count();
}

QRect CMonitors::GetVirtualDesktopRect()
{
    return CMonitors().virtualDesktop();
}

QRect CMonitors::GetPrimaryMonitorRect()
{
    const CMonitors m;
    const int i = m.primaryIndex();
    return i < 0 ? QRect() : m.monitor(i).area;
}

bool CMonitors::IsOnScreen(const QRect& rect)
{
    return CMonitors().isVisible(rect);
}
