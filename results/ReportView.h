#pragma once
// CReportView: the rich-text view of a report, embedded in the report tab of a graphic window or
// shown on its own. It keeps its report and the report's filter, and shows the report's parts
// as plain text.
#include "QMTData/Report.h"
#include "toolkit/View.h"

#include <QWidget>

class QPlainTextEdit;

class CReportView : public QWidget, public CView
{
    Q_OBJECT

public:
    explicit CReportView(QWidget* parent = nullptr);

    CReport& report() { return m_report; }
    const CReport& report() const { return m_report; }
    CWindowFilter& filter() { return m_report.windowFilter(); }

    // Shows a report (a copy of it).
    virtual void SetReport(const CReport& report);
    // A change of the model or of the units (code 29); active: the view is the active window.
    virtual void OnModelMessage(int code, bool active);
    // The selection changed; active: the view is the active window.
    virtual void OnObjectsChanged(bool active);
    // The view became the active one: the help pane shows the report tips afresh and the main
    // window hears of its report (WM_REPORT_ACTIVE).
    virtual void OnActivateView();

    // The tab a report is shown in when the caller forces one (-1: the report's own).
    int forcedTab() const { return m_forcedTab; }
    void setForcedTab(int tab) { m_forcedTab = tab; }

    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // The report as the view shows it: its parts as plain text.
    QString shownText() const;

protected:
    // The help pane shows the report tips while the mouse is over the report.
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CReport m_report;
    QPlainTextEdit* m_text = nullptr;
    int m_forcedTab = -1;
};
