#include "graphics/GraphicView.h"

#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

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
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_VIEW_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_filter));
}
