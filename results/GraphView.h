#pragma once
// CGraphView: the base of the result graph views (member, multi-member, node and influence
// graphs) on the chart of CMemberGraph (with the time-graph loading of CNodeGraph, which the node
// graph uses). A graph keeps its own filter (window type, case, member or
// node) and fills its chart again when the filter, the case or the selection changes. It answers
// the chart's commands ("&Customize This...", "&Zoom out"), prints and previews the chart on one
// page with one-inch margins, and offers the context menu of the graphs.
#include "QMTCore/gui/NodeGraph.h"
#include "QMTData/WindowFilter.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/View.h"

#include <QList>

#include <utility>

class CReport;
class QMenu;
class QPainter;
class QPrinter;

class CGraphView : public CNodeGraph, public CView, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CGraphView(int windowType, QWidget* parent = nullptr);
    ~CGraphView() override;

    CWindowFilter& filter() { return m_filter; }
    const CWindowFilter& filter() const { return m_filter; }

    // Fills the graph again from the filter.
    virtual void refresh();
    // Shows another case: its first valid result case (second-order, first-order, envelope, then
    // any); the graph is filled again.
    virtual void setLoadCase(CLoadCase* lc);
    // The model selection changed (member graphs follow the selected member).
    virtual void updateSelection();
    // Opens the graph's customisation dialog; true when the user changed the graph.
    virtual bool customizeGraph();
    // The graph became the active view: the help pane shows the graph tips afresh and the main
    // window hears of it with the graph's filter (WM_VIEW_ACTIVE).
    virtual void OnActivateView();
    // The graph leaves the active view for another: its chart settings are stored.
    virtual void OnDeactivated();
    // Reports the filter to the main window (WM_VIEW_ACTIVE) and returns its answer.
    LRESULT OnFilterChanged() override;

    // Whether a window may be made for the graph as its filter stands (the node graph needs a
    // node and results).
    virtual bool canCreateWindow() { return true; }

    // Set while the window is being destroyed: the frame no longer hands it messages.
    bool isBeingDestroyed() const { return m_destroying; }
    void setBeingDestroyed() { m_destroying = true; }

    // The graph follows the changes of the model (to OnModelMessage) and of the selection for
    // itself, and is repainted (FollowProjectChanges).
    // A model change (WM_MODEL_CHANGED code and value) or a case to show; the graph alone does
    // nothing.
    virtual void OnModelMessage(int code, LPARAM value);
    // Set once the graph's results are no longer valid; it stays set.
    bool isOutOfDate() const { return m_outOfDate; }

    // The window's context-help id; also stored as the last one asked (gLastHelpId).
    UINT OnHelpHitTest() const;

    // --- report
    // The text of the Report Selected item ("%s\tCtrl+Q" in the main menu).
    virtual QString ReportMenuText();
    // Fills an empty report with what the graph shows; the graph alone adds nothing.
    virtual void AddResultsToReport(CReport* report);
    // Whether the context menu leaves out the report item.
    virtual bool hidesReportItem() const { return true; }

    // --- printing
    // Prints the chart on one page of the printer (one-inch margins); false, and nothing printed,
    // when the filter has no result case.
    bool PrintTo(QPrinter& printer, bool preview);
    void OnGraphPrint() override;
    // Draws the chart onto a page of the printer: a picture of 300 dots per inch inside one-inch
    // margins.
    virtual void drawPrintPicture(QPainter& painter, QPrinter& printer);
    void OnGraphPrintPreview() override;
    // Prints on the default printer without asking.
    void OnGraphPrintDirect();

    // --- context menu
    void ShowContextMenu(UINT flags, QPoint point) override;
    // The items of the last context menu built (0: a separator).
    QList<std::pair<int, QString>> contextMenuItems() const { return m_menuItems; }

protected:
    // The help pane shows the graph tips while the mouse is over the graph.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A text the view writes over an empty graph (empty: none).
    virtual QString emptyGraphText() const { return {}; }
    // Builds the context menu (see ShowContextMenu).
    void buildContextMenu();
    // Sets the out-of-date flag and tells the main window (WM_GRAPH_NOTIFY).
    void markOutOfDate();
    // Report Selected: a report of that name filled by AddResultsToReport, built and handed to
    // the main window to show; nothing while the graph is out of date or offers no report.
    void reportSelected(const QString& name);

    bool m_outOfDate = false;

    QMenu* m_popupMenu = nullptr;

private:
    // Runs a command of the menu through the main window's command route (the view's own without
    // a main window).
    void runCommand(UINT id);

    CWindowFilter m_filter;
    bool m_destroying = false;
    QList<std::pair<int, QString>> m_menuItems;
};
