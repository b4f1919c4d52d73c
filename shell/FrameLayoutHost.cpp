#include "shell/FrameLayoutHost.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/Monitors.h"
#include "QMTData/Ini.h"
#include "shell/MainFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
// Project files of this program always carry the layout record's header (older files without it
// are not read by this program).
constexpr int kProjectFileVersionWithLayoutHeader = 49;

QRect frameScreen(const CMainFrame& frame)
{
    const QScreen* screen = frame.windowHandle() ? frame.windowHandle()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

CWindowLayout::Rect toRect(const QRect& r)
{
    return {r.left(), r.left() + r.width(), r.top(), r.top() + r.height()};
}
} // namespace

int CFrameLayoutHost::screenWidth() const
{
    return frameScreen(m_frame).width();
}

int CFrameLayoutHost::screenHeight() const
{
    return frameScreen(m_frame).height();
}

int CFrameLayoutHost::monitorCount() const
{
    return CMonitors::GetMonitorCount();
}

CWindowLayout::Rect CFrameLayoutHost::virtualDesktop() const
{
    return toRect(CMonitors::GetVirtualDesktopRect());
}

bool CFrameLayoutHost::frameMaximised() const
{
    return m_frame.isMaximized();
}

CWindowLayout::Placement CFrameLayoutHost::framePlacement() const
{
    CWindowLayout::Placement p;
    p.showCommand = m_frame.isMaximized() ? CWindowLayout::SW_SHOWMAXIMIZED
                    : m_frame.isMinimized() ? CWindowLayout::SW_SHOWMINIMIZED
                                            : CWindowLayout::SW_SHOWNORMAL;
    const QRect normal = m_frame.normalGeometry().isValid() ? m_frame.normalGeometry() : m_frame.geometry();
    p.normal = toRect(normal);
    return p;
}

void CFrameLayoutHost::setFramePlacement(const CWindowLayout::Placement& placement)
{
    const CWindowLayout::Rect& r = placement.normal;
    if (!r.isEmpty())
        m_frame.setGeometry(r.left, r.top, r.width(), r.height());
    if (!m_frame.isVisible())
        return;
    if (placement.showCommand == CWindowLayout::SW_SHOWMAXIMIZED)
        m_frame.showMaximized();
    else if (placement.showCommand == CWindowLayout::SW_SHOWMINIMIZED)
        m_frame.showMinimized();
    else
        m_frame.showNormal();
}

bool CFrameLayoutHost::ignoreSavedPlacement() const
{
    return ini.file().ignoreWindowLayout;
}

int CFrameLayoutHost::projectFileVersion() const
{
    return kProjectFileVersionWithLayoutHeader;
}

bool CFrameLayoutHost::designPresent() const
{
    return theController.designSoftwareIsPresent();
}
