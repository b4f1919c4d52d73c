#include "results/ReportView.h"

#include "dialogs/framework/BVHelpPane.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CReportView::CReportView(QWidget* parent) : QWidget(parent), m_report(QStringLiteral("Empty?"))
{
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->viewport()->setMouseTracking(true);
    m_text->viewport()->installEventFilter(this);
    layout->addWidget(m_text);
}

bool CReportView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        BVHelpPane.updateActiveWindow(wtReport);
    return QWidget::eventFilter(watched, event);
}

void CReportView::mouseMoveEvent(QMouseEvent* event)
{
    BVHelpPane.updateActiveWindow(wtReport);
    QWidget::mouseMoveEvent(event);
}

QString CReportView::shownText() const
{
    return m_text->toPlainText();
}

void CReportView::SetReport(const CReport& report)
{
    m_report = report;
    m_report.windowFilter().setWindowType(wtReport);
    m_text->setPlainText(m_report.text());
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
        sendMessage(main, WM_REPORT_ACTIVE, raReport, reinterpret_cast<LPARAM>(&m_report));
}
