#include "graphics/GraphChildFrame.h"

#include "results/GraphView.h"

CGraphChildFrame::CGraphChildFrame(CGraphView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive) && m_view)
            m_view->OnActivateView();
    });
}
