#pragma once
// Preferences "Behavior::Reports": the report defaults as a check tree: the page-count warning,
// member output sections, the four page margins (inches) and seven report switches. The page
// edits a copy of the report settings and puts it into the settings on Apply; a value outside
// its range is refused with a message and the tree shows the stored value again.
#include "QMTData/ReportSection.h"
#include "dialogs/framework/IniPage.h"
#include "toolkit/TreeCtrl.h"

class TCheckTreeCtrl;

class TIniReportsPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3406, IDC_TREE = 533 };
    static const int smHelpContext[];

    TIniReportsPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    TCheckTreeCtrl* tree() const { return m_tree; }
    const CReportSection& settings() const { return m_report; }
    // An edited value label: true when the text was stored (else the message).
    bool endLabelEdit(HTREEITEM item, const QString& text);

private:
    void buildTree();

    TCheckTreeCtrl* m_tree = nullptr;
    CReportSection m_report;
};
