#include "graphics/GraphChildFrame.h"

#include "results/GraphView.h"
#include "toolkit/Document.h"

#include <QCloseEvent>

CGraphChildFrame::CGraphChildFrame(CGraphView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive) && m_view)
            m_view->OnActivateView();
    });
}

void CGraphChildFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // The view leaves the project while it is whole: when it is the project's last, the project
    // closes now, not from the view's destructor.
    if (event->isAccepted() && m_view)
        if (CDocument* doc = m_view->GetDocument())
            doc->RemoveView(m_view);
}
