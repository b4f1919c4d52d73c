#include "results/ReportView.h"

#include "dialogs/framework/BVHelpPane.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

CReportView::CReportView(QWidget* parent) : QWidget(parent), m_report(QStringLiteral("Empty?"))
{
    setMouseTracking(true);
}

void CReportView::mouseMoveEvent(QMouseEvent* event)
{
    BVHelpPane.updateActiveWindow(wtReport);
    QWidget::mouseMoveEvent(event);
}

void CReportView::SetReport(const CReport& report)
{
    m_report = report;
    m_report.windowFilter().setWindowType(wtReport);
    update();
}

void CReportView::OnModelMessage(int, bool)
{
    update();
}

void CReportView::OnObjectsChanged(bool)
{
    update();
}

void CReportView::OnUpdate(CView*, LPARAM, CObject*)
{
    update();
}

void CReportView::OnActivateView()
{
    BVHelpPane.forceActiveWindow(wtReport);
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_REPORT_ACTIVE, 0, reinterpret_cast<LPARAM>(&m_report));
}
