#pragma once
// CNodeView: the result graph of one node over the steps of its case (a window of its own):
// displacements, support forces and moments and, for a time history, velocities and
// accelerations, against the times of the case's result cases; at most six curves. The curves are
// the plots of the window's filter (its node-graph switches, in the order of its plot slots,
// CWindowFilter::nodeGraphPlots), so that plot k of the Project Manager is curve k; with none that
// the structure allows, the graph shows the node's displacements.
//
// The view follows the model as the member graphs do (a lost result marks it out of date; a new
// or changed case refills it), offers the node report (Report Selected) and prints the chart as
// lines and text fitted into the page.
#include "results/GraphView.h"

#include <vector>

class CResultCase;

// One curve a node graph can show: its filter switch, the result it reads (0 displacement, 1
// force, 2 velocity, 3 acceleration), the direction bit, the display unit and the label.
struct SNodeGraphCurve
{
    int flag;
    int quantity;
    int direction;
    int unit;
    const char* label;
};

class CNodeView : public CGraphView
{
    Q_OBJECT

public:
    explicit CNodeView(QWidget* parent = nullptr);
    ~CNodeView() override;

    // The curves a node graph can show, by filter switch.
    static const std::vector<SNodeGraphCurve>& Curves();

    // Loads the graph from the filter; stops, and the chart keeps what it showed, without a load
    // case with valid results or without a node.
    virtual void FillGraph();
    void FillGraph(const char*, int, int) override { FillGraph(); }
    void refresh() override;
    void OnActivateView() override;
    // A model change (WM_MODEL_CHANGED code and value) or a case to show.
    void OnModelMessage(int code, LPARAM value) override;

    // The filter switches the last fill plotted, in curve order.
    const std::vector<int>& plottedFlags() const { return m_plotted; }

    // The window needs a node and results: false (the window is not made) without them. The
    // filter's result case becomes its case's first.
    bool canCreateWindow() override;
    // "<node> - Node Graph"
    QString windowCaption() const;
    void UpdateWindowTitle();

    QString ReportMenuText() override;
    void AddResultsToReport(CReport* report) override;
    bool hidesReportItem() const override { return false; }

    CResultCase* graphResultCase() const { return m_resultCase; }

    // Prints the chart as lines and text into the page's printable rectangle, its aspect kept.
    void drawPrintPicture(QPainter& painter, QPrinter& printer) override;

protected:
    // In help mode ("What's This?") a click on the graph shows what the window is for in a
    // pop-up (the window's context-help string).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CResultCase* m_resultCase = nullptr;
    bool m_filled = false;
    std::vector<int> m_plotted;
};
