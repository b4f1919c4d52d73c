#pragma once
// The two command bars of the main frame, "ModelBar" and "ResultBar": toolbars of menu commands
// with four drop-down lists (the case list 41102, the report list 41113, the saved-view list 41112
// and the unit list 41110). The lists follow the active window; until windows exist they stay
// empty and disabled.
#include "toolkit/core/WinTypes.h"

#include <QToolBar>

class CCmdTarget;
class CCommandUpdater;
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

    // Project closed: the case, saved-view and unit lists are emptied and hidden.
    void detach();
    // A new or opened project: the lists are shown again.
    void showLists();

private:
    bool m_resultBar;
    QComboBox* m_lists[4] = {};
};
