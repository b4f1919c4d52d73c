#pragma once
// The two command bars of the main frame, "ModelBar" and "ResultBar": toolbars of menu commands
// with four drop-down lists (the case list 41102, the report list 41113, the saved-view list 41112
// and the unit list 41110). The lists follow the active window; until windows exist they stay
// empty and disabled.
#include "BVUser/ChangeCodes.h"
#include "toolkit/core/WinTypes.h"

#include <QToolBar>

class CCmdTarget;
class CCommandUpdater;
class CReport;
class CWindowFilter;
class QComboBox;

class BVCommandBar : public QToolBar
{
    Q_OBJECT

public:
    // Control ids of the lists.
    enum : UINT { IDC_CASE_LIST = 41102, IDC_REPORT_LIST = 41113, IDC_SAVED_VIEW_LIST = 41112, IDC_UNIT_LIST = 41110 };

    explicit BVCommandBar(bool resultBar, QWidget* parent = nullptr);

    // Builds the buttons from the bar's table (172 for the model bar, 173 for the result bar) and
    // places the four lists; false when the table is missing.
    bool Create(QWidget* parent, CCmdTarget* target, CCommandUpdater* updater, const QString& title);

    bool isResultBar() const { return m_resultBar; }
    QComboBox* list(UINT id) const;

    // Project closed: the case, saved-view and unit lists are emptied and disabled and the filter
    // is forgotten.
    void detach();
    // A new or opened project: the lists are shown again and the saved views and the unit style
    // filled in.
    void showLists();

    // The active window: the bar follows its filter (not owned; null: no window).
    void OnWindowChange(CWindowFilter* filter);
    CWindowFilter* attachedFilter() const { return m_filter; }
    // A model change: the bar follows the filter; code 21 (saved views of a new project) also
    // refills the saved views.
    void OnModelChange(CWindowFilter* filter, ETChangeCode changeCode);
    // The saved-view list from the project's named views.
    void fillSavedViews();
    // The unit list shows a unit style.
    void fillUnits(int style);
    int shownUnitStyle() const { return m_unitStyle; }
    // The report list shows a report's name.
    void showReport(const CReport& report);
    const QString& shownReport() const { return m_reportName; }

private:
    bool m_resultBar;
    QComboBox* m_lists[4] = {};
    CWindowFilter* m_filter = nullptr;
    int m_unitStyle = -1;
    QString m_reportName;
};
