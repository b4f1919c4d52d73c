#pragma once
// CGraphicWindowChildFrame: the MDI window of a graphic window. Its five tabs show the one
// graphic view in model, result and design mode (tabs 0 to 2), the window's report (tab 3, as
// rich text or as a grid) and a member result graph (tab 4). The report, grid, member and
// multi-member views are embedded in the frame from its construction.
//
// A tab the user picks arrives as WM_TAB_SELECTED and follows the rules of OnTabSelected: the
// results tab runs the analysis first and falls back to the model tab without valid results, the
// design tab brings the unity checks up to date. selectTab switches tabs for the program's own
// commands without those steps.
#include "toolkit/core/Message.h"

#include <QMdiSubWindow>

class CGraphicTabWindow;
class CGraphicView;
class CMemberView;
class CMultiMemberView;
class CObjGridView;
class CReportView;
class CView;
class CWindowFilter;

class CGraphicWindowChildFrame : public QMdiSubWindow, public CMsgTarget
{
    Q_OBJECT

public:
    // Icon resources of the three graphic modes.
    enum : int { kModelIcon = 252, kResultsIcon = 253, kDesignIcon = 254 };

    // The frame with its graphic view (a new one when none is given; the frame takes it) and the
    // embedded views. It opens on the results tab when the view is a result view and the
    // project has results, on the design tab for a design view, else on the model tab.
    explicit CGraphicWindowChildFrame(CGraphicView* view = nullptr, QWidget* parent = nullptr);
    ~CGraphicWindowChildFrame() override;

    CGraphicView* graphicView() const { return m_graphicView; }
    CReportView* reportView() const { return m_reportView; }
    CObjGridView* gridView() const { return m_gridView; }
    CMemberView* memberView() const { return m_memberView; }
    CMultiMemberView* multiMemberView() const { return m_multiMemberView; }
    CGraphicTabWindow* tabWindow() const { return m_tabWindow; }

    // Activates tab 0 to 4 and gives the active filter that window type when it has another;
    // nothing for any other index. The results tab also has the view choose a result case when
    // its filter holds none of the current results; the graph tab's graph takes the load case and
    // result case the graphic view shows and graphs the members selected.
    void selectTab(int index);
    int activeTab() const;
    // The window's caption on the graph tab: the graph's own ("B1..B3 - Member Graph"), or the
    // tab's name while it shows none.
    QString graphCaption() const;
    // Shows the report tab as a grid (true) or as rich text.
    void setReportAsGrid(bool grid);
    bool reportAsGrid() const { return m_reportAsGrid; }
    // The filter of the active tab: the report's in tab 3, the shown graph's in tab 4, else the
    // graphic view's.
    CWindowFilter& activeFilter() const;
    // The view of the active tab.
    CView* activeView() const;
    // The resource number of the frame's icon (252 model, 253 results, 254 design).
    int iconId() const { return m_iconId; }

    // WM_TAB_SELECTED (wParam the tab).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTabSelected(int tab);

protected:
    // Closing one of several graphic windows closes it alone; closing the project's last one
    // asks the project first (it closes with the window).
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A press on the frame itself counts as a click of the graphic view, when that is the
    // active tab's view.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The member graph the graph tab holds (the single or the multi-member view).
    CMemberView* shownGraph() const;
    // The graph takes the load case and result case of the graphic view (which first chooses a
    // result case when it holds none of the current results).
    void graphFollowsView(CMemberView& graph);
    // The window of a tab as the report and graph settings have it.
    QWidget* tabWidget(int index) const;
    // Shows the tab with its window and the icon of its mode.
    void showTab(int index);
    void setIcon(int id);
    // The window became the active one: so did the view of its active tab.
    void activateView();
    // Fits the tab strip to the window: all tabs, but no wider than the window less 60 pixels.
    void sizeTabStrip();

    CGraphicTabWindow* m_tabWindow = nullptr;
    CGraphicView* m_graphicView = nullptr;
    QMetaObject::Connection m_stateConnection;
    CReportView* m_reportView = nullptr;
    CObjGridView* m_gridView = nullptr;
    CMemberView* m_memberView = nullptr;
    CMultiMemberView* m_multiMemberView = nullptr;
    bool m_reportAsGrid = false;
    int m_iconId = 0;
};

// The graphic windows of the main frame's MDI area (0 without a main frame).
int CountGraphicViews();
// The n-th of them (1 ... CountGraphicViews()), or null.
CGraphicView* NthGraphicView(int n);
