#pragma once
// CGraphView: the base of the result graph views (member, multi-member, node and influence
// graphs). A graph keeps its own filter (window type, case, member or node) and draws again when
// the filter, the case or the selection changes.
#include "QMTData/WindowFilter.h"
#include "toolkit/View.h"

#include <QWidget>

class CGraphView : public QWidget, public CView
{
    Q_OBJECT

public:
    explicit CGraphView(int windowType, QWidget* parent = nullptr);

    CWindowFilter& filter() { return m_filter; }
    const CWindowFilter& filter() const { return m_filter; }

    // Draws the graph again.
    virtual void refresh();
    // Shows another case.
    virtual void setLoadCase(CLoadCase* lc);
    // The model selection changed (member graphs follow the selected member).
    virtual void updateSelection();
    // Opens the graph's customisation dialog; true when the user changed the graph.
    virtual bool customizeGraph();
    // The graph became the active view: the help pane shows the graph tips afresh and the main
    // window hears of it with the graph's filter (WM_VIEW_ACTIVE).
    virtual void OnActivateView();

    // Set while the window is being destroyed: the frame no longer hands it messages.
    bool isBeingDestroyed() const { return m_destroying; }
    void setBeingDestroyed() { m_destroying = true; }

    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

protected:
    // The help pane shows the graph tips while the mouse is over the graph.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CWindowFilter m_filter;
    bool m_destroying = false;
};
