#include "results/GraphView.h"

CGraphView::CGraphView(int windowType, QWidget* parent) : QWidget(parent), m_filter(windowType)
{
}

void CGraphView::refresh()
{
    update();
}

void CGraphView::setLoadCase(CLoadCase* lc)
{
    m_filter.setLoadCase(lc);
    update();
}

void CGraphView::updateSelection()
{
    update();
}

bool CGraphView::customizeGraph()
{
    return false;
}

void CGraphView::OnUpdate(CView*, LPARAM, CObject*)
{
    update();
}
