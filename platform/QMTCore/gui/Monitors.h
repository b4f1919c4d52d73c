#pragma once
// The monitors of the desktop: their areas and work areas (the area less panels and docks), the
// virtual desktop that holds them all, and whether a window rectangle can be seen on any of them,
// as the window layout reader needs to place a saved layout on the screens of today.
//
// A CMonitors object is a snapshot: built from the screens as they are now, or from a given
// arrangement (the functions then answer for that arrangement). The static functions answer for
// the screens as they are now. Rectangles are in device-independent desktop pixels.
#include <QRect>
#include <QString>
#include <QVector>

class CMonitors
{
public:
    struct Monitor
    {
        QRect area;     // the whole monitor
        QRect workArea; // the part windows may use
        bool primary = false;
        QString name;
    };

    // The screens now (none without a display).
    CMonitors();
    explicit CMonitors(QVector<Monitor> monitors);

    int count() const { return int(m_monitors.size()); }
    const Monitor& monitor(int index) const { return m_monitors.at(index); }
    // Index of the primary monitor; -1 without monitors.
    int primaryIndex() const;
    // The smallest rectangle holding every monitor; empty without monitors.
    QRect virtualDesktop() const;
    // The monitor sharing the largest part of the rectangle; -1 when it touches none.
    int monitorOf(const QRect& rect) const;
    // The monitor nearest to the rectangle (the one it overlaps most, else the closest); -1 without
    // monitors.
    int nearestMonitorOf(const QRect& rect) const;
    // Whether at least minVisible pixels of the rectangle in each direction lie on one monitor
    // (so the window can be seen and grabbed).
    bool isVisible(const QRect& rect, int minVisible = 1) const;
    // The rectangle moved (and, when larger, shrunk) into the work area of its nearest monitor.
    QRect fitToWorkArea(const QRect& rect) const;

    static int GetMonitorCount();
    static QRect GetVirtualDesktopRect();
    static QRect GetPrimaryMonitorRect();
    static bool IsOnScreen(const QRect& rect);

private:
    QVector<Monitor> m_monitors;
};
