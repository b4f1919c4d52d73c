#include "graphics/GraphicWindowChildFrame.h"

#include "graphics/GraphicView.h"
#include "results/MemberView.h"
#include "results/MultiMemberView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"

#include "shell/BVDocument.h"

#include <QCloseEvent>
#include <QStackedWidget>

CGraphicWindowChildFrame::CGraphicWindowChildFrame(CGraphicView* view, QWidget* parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_stack = new QStackedWidget(this);
    m_graphicView = view ? view : new CGraphicView;
    m_reportView = new CReportView;
    m_gridView = new CObjGridView;
    m_memberView = new CMemberView;
    m_multiMemberView = new CMultiMemberView;
    for (QWidget* w : std::initializer_list<QWidget*>{m_graphicView, m_reportView, m_gridView, m_memberView,
                                                      m_multiMemberView})
        m_stack->addWidget(w);
    setWidget(m_stack);
    const int type = m_graphicView->windowType();
    m_tab = type >= 0 && type <= 2 ? type : 0;
    m_stack->setCurrentWidget(m_graphicView);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
            activateView();
    });
}

void CGraphicWindowChildFrame::activateView()
{
    switch (m_tab) {
    case 3:
        if (!m_reportAsGrid)
            m_reportView->OnActivateView();
        break;
    case 4:
        m_memberView->OnActivateView();
        break;
    default:
        m_graphicView->OnActivateView();
        break;
    }
}

QWidget* CGraphicWindowChildFrame::tabWidget(int index) const
{
    switch (index) {
    case 3:
        return m_reportAsGrid ? static_cast<QWidget*>(m_gridView) : m_reportView;
    case 4:
        return m_memberView;
    default:
        return m_graphicView;
    }
}

void CGraphicWindowChildFrame::selectTab(int index)
{
    if (index < 0 || index > 4)
        return;
    m_tab = index;
    m_stack->setCurrentWidget(tabWidget(index));
    CWindowFilter& filter = activeFilter();
    if (filter.windowType() != index)
        filter.setWindowType(index);
}

void CGraphicWindowChildFrame::setReportAsGrid(bool grid)
{
    m_reportAsGrid = grid;
    if (m_tab == 3)
        m_stack->setCurrentWidget(tabWidget(3));
}

CWindowFilter& CGraphicWindowChildFrame::activeFilter() const
{
    switch (m_tab) {
    case 3:
        return m_reportView->filter();
    case 4:
        return m_memberView->filter();
    default:
        return m_graphicView->filter();
    }
}

CView* CGraphicWindowChildFrame::activeView() const
{
    switch (m_tab) {
    case 3:
        return m_reportAsGrid ? static_cast<CView*>(m_gridView) : m_reportView;
    case 4:
        return m_memberView;
    default:
        return m_graphicView;
    }
}

void CGraphicWindowChildFrame::closeEvent(QCloseEvent* event)
{
    // A window whose project has closed goes without asking.
    if (m_graphicView && m_graphicView->GetDocument() && !ConfirmCloseProject()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The views leave the project while they are whole: when they are its last, the project closes
    // now, not from their destructors (which would send the model-changed message of the close to
    // views half torn down).
    for (CView* view : std::initializer_list<CView*>{m_graphicView, m_reportView, m_gridView, m_memberView, m_multiMemberView})
        if (view && view->GetDocument())
            view->GetDocument()->RemoveView(view);
}
