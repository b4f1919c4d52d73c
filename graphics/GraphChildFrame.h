#pragma once
// CGraphChildFrame: the plain MDI window of a node graph or an influence graph.
#include <QMdiSubWindow>

class CGraphView;

class CGraphChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // The frame takes the view.
    explicit CGraphChildFrame(CGraphView* view, QWidget* parent = nullptr);

    CGraphView* graphView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CGraphView* m_view;
};
