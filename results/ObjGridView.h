#pragma once
// CObjGridView: a report shown as a spreadsheet grid.
#include "QMTData/Report.h"
#include "toolkit/View.h"

#include <QWidget>
#include <memory>

class CObjGridView : public QWidget, public CView
{
    Q_OBJECT

public:
    explicit CObjGridView(QWidget* parent = nullptr);

    // The report shown; null while the grid holds none.
    CReport* report() const { return m_report.get(); }
    void setReport(const CReport& report);

    // Builds the report again from the model (CReport::create), fills the grid from it
    // (FillFromReport) and redraws.
    virtual void rebuildReport();

    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

private:
    std::unique_ptr<CReport> m_report;
};
