#pragma once
// The docking find tool: lists the model objects of the active window as the rows of one report
// table at a time, a tab per table type that applies to the model, and selects the objects of the
// rows the user picks. It docks at the bottom and starts hidden. It keeps its own copy of the
// active window's filter and works only while it is visible: a hidden tool holds no table.
//
// Rows come from a CReportTable in the tool's own report "Find Tool"; the list (a model/view
// table, control 1155) shows its cells as they are drawn, so large tables stay fast. Clicking a
// column heading sorts by that column (again: the other way round); double-clicking a heading edits
// the columns (TableEditDialog), which the tool keeps for that table type for the run.
//
// Selection: picking rows selects their objects (Ctrl adds to the selection, and takes a row's
// object out again when the row is unpicked); the frame hears WM_FIND_SELECTION_CHANGED (wParam 0)
// once, when the mouse leaves the tool. A double-click selects the row's object alone and sends
// wParam 1 at once, so that the view zooms to it.
#include "BVUser/ChangeCodes.h"
#include "QMTData/Report.h"
#include "QMTData/TableColumn.h"
#include "QMTData/WindowFilter.h"

#include <QDockWidget>
#include <QItemSelection>
#include <map>
#include <memory>
#include <vector>

class CFindListModel;
class CReportTable;
class QTabBar;
class QTableView;

class CFindTool : public QDockWidget
{
    Q_OBJECT

public:
    // The ids of the list and tab controls.
    static constexpr int IDC_FIND_LIST = 1155;
    static constexpr int IDC_FIND_TABS = 1156;

    explicit CFindTool(QWidget* parent = nullptr);
    ~CFindTool() override;
    bool Create(QWidget* parent, const QString& title);

    // The active window's filter. Unless forced, nothing while the tool is hidden; the filter is
    // taken over, and the tables are rebuilt when forced or when it changed.
    void OnWindowChange(const CWindowFilter& filter, bool force = false);
    // A model change, while visible: the filter is taken over and the tables rebuilt or refilled.
    void OnModelChange(const CWindowFilter& filter, ETChangeCode changeCode);
    // The model selection changed: the rows' selection marks follow, while visible.
    void refreshSelection();
    // Forgets the tables: the single tab "Nothing to Find!" and an empty list (a closed or new
    // project).
    void reset();

    const CWindowFilter& filter() const { return m_filter; }
    // The table types offered in a window type, in tab order (80: an empty place).
    static const std::vector<int>& tableTypes(int windowType);
    // The table type shown (80: none) and its table (null: none).
    int currentTableType() const { return m_tableType; }
    CReportTable* currentTable() const { return m_table; }
    const CReport& report() const { return *m_report; }
    QTabBar* tabs() const { return m_tabs; }
    QTableView* list() const { return m_list; }
    // How often the tables were rebuilt, refilled and their selection refreshed.
    int rebuilds() const { return m_rebuilds; }
    int refills() const { return m_refills; }
    int selectionRefreshes() const { return m_selectionRefreshes; }

    // Edits the columns of the table shown (the heading double-click); false when there is none or
    // the user cancelled.
    bool editColumns();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Copies the filter; true when it differs in what the tables depend on (window type, the
    // case of a model or result view, the unit style or decimal places).
    bool takeFilter(const CWindowFilter& filter);
    bool showable() const;
    void rebuildTabs();
    void rebuildTable();
    void fillList();
    // Empties the report and forgets the table (a hidden tool), once.
    void discard();
    void onTabChanged(int index);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void toggleDesignGroups(const QItemSelection& selected, const QItemSelection& deselected, bool ctrl);
    void onDoubleClicked(const QModelIndex& index);
    void onColumnClicked(int column);
    // The mouse left the tool: the selection made meanwhile is reported.
    void endBatch();
    bool ctrlHeld() const;
    void setHeadings();

    std::unique_ptr<CReport> m_report;
    int m_tableType = 80;
    CReportTable* m_table = nullptr;
    CWindowFilter m_filter;
    QTableView* m_list = nullptr;
    QTabBar* m_tabs = nullptr;
    CFindListModel* m_model = nullptr;
    bool m_busy = false;
    bool m_updating = false;
    bool m_selecting = false;
    bool m_selectionChanged = false;
    bool m_discarded = false;
    // The keyboard modifiers of the last mouse press or key press in the list.
    Qt::KeyboardModifiers m_modifiers;
    // Columns the user chose for a table type, for the run.
    std::map<int, std::vector<CTableColumn>> m_columns;
    int m_rebuilds = 0;
    int m_refills = 0;
    int m_selectionRefreshes = 0;
};
