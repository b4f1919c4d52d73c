#include "results/GraphView.h"

#include "dialogs/framework/BVHelpPane.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

CGraphView::CGraphView(int windowType, QWidget* parent) : QWidget(parent), m_filter(windowType)
{
    setMouseTracking(true);
}

void CGraphView::mouseMoveEvent(QMouseEvent* event)
{
    BVHelpPane.updateActiveWindow(m_filter.windowType());
    QWidget::mouseMoveEvent(event);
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

void CGraphView::OnActivateView()
{
    BVHelpPane.forceActiveWindow(m_filter.windowType());
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_VIEW_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_filter));
}
