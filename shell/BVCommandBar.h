#pragma once
// The two command bars of the main frame, "ModelBar" and "ResultBar": toolbars of menu commands
// with four drop-down lists, all following the active window:
//   - the case list (41102): the load cases of a model window, the cases with results of a result
//     or member-graph window, or the design modes of a design window;
//   - the report list (41113): the project's saved reports and the custom report styles;
//   - the saved-view list (41112): the project's named views and the program-wide styles, grouped
//     by window type, and "Save This View...";
//   - the unit list (41110): the eleven unit styles and "Edit Units...".
// The main frame attaches the active window's filter to both bars and refills the lists when the
// project, the saved views, the reports or the units change.
#include "BVUser/ChangeCodes.h"
#include "shell/ImageComboBox.h"
#include "toolkit/core/WinTypes.h"

#include <QToolBar>
#include <cstdint>

class CCmdTarget;
class CCommandUpdater;
class CLoadCase;
class CReport;
class CSavedViewManager;
class CWindowFilter;

// The texts the report list gives a report by its type: 0 a run's temporary report (a model check
// or an analysis), 1 a report not yet kept in the project (also the list's prompt).
extern const char* const ReportTypeNames[2];

class BVCommandBar : public QToolBar
{
    Q_OBJECT

public:
    // Control ids of the lists.
    enum : UINT { IDC_CASE_LIST = 41102, IDC_REPORT_LIST = 41113, IDC_SAVED_VIEW_LIST = 41112, IDC_UNIT_LIST = 41110 };
    // The values of the saved-view list's own entries, and the offset of the program-wide views.
    // Item data of the saved-view list: the prompt, the named views (project views by position,
    // program-wide styles from kGlobalViewBase on), Save This View, and the standard views of the
    // view cube from kStandardViewBase on.
    enum : std::uint32_t {
        kQuickViews = 0,
        kGlobalViewBase = 10000,
        kSaveThisView = 99999,
        kStandardViewBase = 200000
    };
    // The values of the report list: custom styles from kStyleBase + 1, "New Custom Report...".
    enum : std::uint32_t { kStyleBase = 10000, kNewCustomReport = 20000 };
    // The entry of the unit list that opens the unit editor.
    static constexpr int kEditUnits = 11;
    // The height of the case and report lists when dropped.
    static constexpr int kDroppedHeight = 750;

    BVCommandBar(CSavedViewManager& views, bool resultBar, QWidget* parent = nullptr);
    ~BVCommandBar() override;

    // Builds the buttons from the bar's table (172 for the model bar, 173 for the result bar),
    // places the four lists and fills the saved views and the unit styles; false when the table
    // or a list cannot be made.
    bool Create(QWidget* parent, CCmdTarget* target, CCommandUpdater* updater, const QString& title);

    bool isResultBar() const { return m_resultBar; }
    CImageComboBox* list(UINT id) const;
    // Whether the bar shows a list (a list can be taken off the bar for a window that has no use
    // for it).
    bool isListShown(UINT id) const;
    bool caseListShown() const { return m_caseListShown; }

    // Project closed: the case, saved-view and unit lists are emptied and hidden and the filter
    // is forgotten.
    void detach();
    // A new or opened project: the lists are shown again and the saved views, units and reports
    // filled in.
    void showLists();

    // The active window: the bar follows its filter (not owned; null: no window).
    void OnWindowChange(CWindowFilter* filter);
    CWindowFilter* attachedFilter() const { return m_filter; }
    // A model change: the bar follows the filter; code 21 (saved views of a new project) also
    // refills the saved views.
    void OnModelChange(CWindowFilter* filter, ETChangeCode changeCode);

    void fillSavedViews();
    void fillReports();
    // The unit list, showing a unit style.
    void fillUnits(int style);
    int shownUnitStyle() const { return m_unitStyle; }
    // The report list names a report shown in a report window.
    void showReport(const CReport& report);
    // The name of the report last shown.
    const QString& shownReport() const { return m_reportName; }
    // The case list moves by step entries (going round at either end), and the window takes that
    // entry as if the user had chosen it. Nothing in a design window or without a window.
    void stepCase(int step);

    // The user chose an entry of a list (the entry selected in it).
    void OnCaseChosen();
    void OnReportChosen();
    void OnSavedViewChosen();
    void OnUnitsChosen();

private:
    void showList(UINT id, bool shown);
    void fillLoadCases();
    void fillResultCases();
    void fillDesignModes();
    void setDesignMode(int mode);
    CLoadCase* caseOf(int position) const;

    CSavedViewManager& m_views;
    bool m_resultBar;
    CImageComboBox* m_caseList = nullptr;
    CImageComboBox* m_reportList = nullptr;
    CImageComboBox* m_savedViewList = nullptr;
    CImageComboBox* m_unitList = nullptr;
    CWindowFilter* m_filter = nullptr;
    int m_caseListWidth = 175;
    int m_savedViewListWidth = 175;
    int m_unitListWidth = 84;
    int m_reportListWidth = 130;
    bool m_caseListShown = false;
    int m_unitStyle = -1;
    QString m_reportName;
};
