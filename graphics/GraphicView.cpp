#include "graphics/GraphicView.h"

#include "dialogs/framework/BVHelpPane.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "QMTData/Ini.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int kWindowBackground = 19;
}

CGraphicView::CGraphicView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CGraphicView::onFilterChanged()
{
    update();
}

void CGraphicView::refresh()
{
    update();
}

void CGraphicView::setLoadCase(CLoadCase* lc)
{
    m_filter.setLoadCase(lc);
    update();
}

void CGraphicView::applySavedView(const CWindowFilter& saved, int flags)
{
    m_filter.copyWindowFilter(saved, flags);
    update();
}

void CGraphicView::zoomExtents(bool)
{
    update();
}

void CGraphicView::OnUpdate(CView*, LPARAM, CObject*)
{
    update();
}

void CGraphicView::OnActivateView()
{
    BVHelpPane.forceActiveWindow(windowType());
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_VIEW_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_filter));
}

void CGraphicView::paintEvent(QPaintEvent* event)
{
    // The window background of the colour settings (COLORREF: red in the lowest byte).
    const COLORREF c = ini.color().color(kWindowBackground);
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
}
