#pragma once
// CGraphicWindowChildFrame: the MDI window of a graphic window. Its five tabs show the one
// graphic view in model, result and design mode (tabs 0 to 2), the window's report (tab 3) and a
// member result graph (tab 4). The report, grid, member and multi-member views are embedded in
// the frame from its construction.
#include <QMdiSubWindow>

class CGraphicView;
class CMemberView;
class CMultiMemberView;
class CObjGridView;
class CReportView;
class CView;
class CWindowFilter;
class QStackedWidget;

class CGraphicWindowChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // The frame with its graphic view (a new one when none is given; the frame takes it) and the
    // embedded views.
    explicit CGraphicWindowChildFrame(CGraphicView* view = nullptr, QWidget* parent = nullptr);

    CGraphicView* graphicView() const { return m_graphicView; }
    CReportView* reportView() const { return m_reportView; }
    CObjGridView* gridView() const { return m_gridView; }
    CMemberView* memberView() const { return m_memberView; }
    CMultiMemberView* multiMemberView() const { return m_multiMemberView; }

    // Activates tab 0 to 4 and gives the active filter that window type when it has another;
    // nothing for any other index.
    void selectTab(int index);
    int activeTab() const { return m_tab; }
    // Shows the report tab as a grid (true) or as rich text.
    void setReportAsGrid(bool grid);
    // The filter of the active tab: the report's in tab 3, the member graph's in tab 4, else the
    // graphic view's.
    CWindowFilter& activeFilter() const;
    // The view of the active tab.
    CView* activeView() const;

protected:
    // Closing the project's last window asks the project first (it closes with the window).
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* tabWidget(int index) const;
    // The window became the active one: so did the view of its active tab.
    void activateView();

    QStackedWidget* m_stack = nullptr;
    CGraphicView* m_graphicView = nullptr;
    CReportView* m_reportView = nullptr;
    CObjGridView* m_gridView = nullptr;
    CMemberView* m_memberView = nullptr;
    CMultiMemberView* m_multiMemberView = nullptr;
    int m_tab = 0;
    bool m_reportAsGrid = false;
};
