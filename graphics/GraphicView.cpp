#include "graphics/GraphicView.h"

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
