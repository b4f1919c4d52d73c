#pragma once
// The docking "Project Manager" bar: a tab window with the tabs "Create", "Modify", "Filter",
// "Grid" and "Cut" over the help pane. The tabs follow the active window, the selection and the
// project; they are disabled while no project window has been shown. The tab window takes 83 %
// of the bar's height (truncated), the help pane the rest.
#include "toolkit/core/PrivateMessages.h"

#include <QDockWidget>

class CCreateTree;
class CEditGrid;
class CGridGrid;
class CLayerTree;
class CLoadCase;
class CReport;
class CViewGrid;
class CWindowFilter;
class QMenu;
class QTabWidget;

class CProjectBar : public QDockWidget
{
    Q_OBJECT

public:
    // The tabs.
    enum : int { tabCreate = 0, tabModify = 1, tabFilter = 2, tabGrid = 3, tabCut = 4 };
    // The bar's context-help id.
    static constexpr DWORD kHelpId = 20777;

    explicit CProjectBar(QWidget* parent = nullptr);

    // Creates the tabs and the help pane.
    bool Create(QWidget* parent, const QString& title);

    QTabWidget* tabs() const { return m_tabs; }
    // The creation tree of the "Create" tab.
    CCreateTree* createTree() const { return m_createTree; }
    // The creation tree refills (a project was opened or made).
    void refreshCreateTree();
    // Ends a drag out of the creation tree (the cancel command).
    void cancelCreateDrag();
    // The bar's context menu: the main window's menu of bars, and "&Print Grid" (3103) while a
    // project is open.
    void OnExtendContextMenu(QMenu* menu);
    // Prints the active tab's window when it is a grid (the Modify, Filter or Grid tab); false
    // otherwise or when the print was cancelled.
    bool OnPrintGrid();
    // The grids of the Modify, Filter and Grid tabs.
    CEditGrid* editGrid() const { return m_editGrid; }
    CViewGrid* viewGrid() const { return m_viewGrid; }
    CGridGrid* gridGrid() const { return m_gridGrid; }
    // The cut-view tree of the "Cut" tab.
    CLayerTree* layerTree() const { return m_layerTree; }
    // Project closed: every tab is disabled until the next window change.
    void clear();
    int lastWindowType() const { return m_lastWindowType; }

    // The active window (its filter and, for a report window, its report): the tabs that apply to
    // its window type are enabled, tab 1 is labelled "Modify" or "Results", and report and graph
    // windows bring their own tab to the front.
    void OnWindowChange(const CWindowFilter& filter, const CReport* report = nullptr);
    // The selection changed; lc: the load case of the active model window (null: none); active:
    // the filter of the active graphic view (null: none). When the Modify tab takes the change in
    // a model, result or design view it comes to the front.
    void OnSelectionChange(CLoadCase* lc, const CWindowFilter* active = nullptr);
    CLoadCase* selectionCase() const { return m_selectionCase; }
    // The project changed: the tabs refresh and tab 1 comes to the front unless tab 1 or tab 3 is
    // shown.
    void OnProjectChange(const CWindowFilter& filter);
    // The cut views changed (1 from a cut view, 3 from the layer tree): the "Cut" tab comes to
    // the front and the cut-view tree takes the change.
    void showLayers(ETLayersChange changeKind);
    int lastLayerChange() const { return m_layerChange; }
    // A report window shows a table or a design block.
    void OnReportTableChange(const void* table, const void* designBlock);
    const void* reportTable() const { return m_reportTable; }
    const void* designBlock() const { return m_designBlock; }

    // The help-mode hit test at a point of the bar's inside (lParam: MAKELPARAM(x, y)). Below the
    // tab strip the active tab answers: the Create and Cut trees with their own hit test, the
    // grid tabs with the bar's own (answered at once: the grids give their rows' help
    // themselves), any other with the bar's context-help id; the id found is stored as the last
    // help id. Over the tab strip the last help id stands. The last help id is returned, the
    // bar's context-help id when there is none.
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void activateTab(int tab);
    // Places the tab window over the help pane in the inside of the bar.
    void layoutInside();

    QWidget* m_inside = nullptr;
    QTabWidget* m_tabs = nullptr;
    CCreateTree* m_createTree = nullptr;
    CEditGrid* m_editGrid = nullptr;
    CViewGrid* m_viewGrid = nullptr;
    CGridGrid* m_gridGrid = nullptr;
    CLayerTree* m_layerTree = nullptr;
    int m_lastWindowType = -1;
    CLoadCase* m_selectionCase = nullptr;
    int m_layerChange = 0;
    const void* m_reportTable = nullptr;
    const void* m_designBlock = nullptr;
};
