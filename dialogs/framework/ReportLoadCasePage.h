#pragma once
// The page that chooses the load cases whose loads a report shows: every case, or the cases
// picked in the list. In the "New Custom Report" wizard it picks every case at first; outside it
// shows what the report holds. The choice is stored into the report when the page is left.
#include "dialogs/framework/BVPropertyPage.h"

class CBVListCtrl;
class CReport;

class TReportLoadCasePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3140, IDC_ALL = 1101, IDC_PICK = 1102, IDC_LABEL = 1103, IDC_CASES = 1104 };
    enum Column : int { colName, colType, colResults, colStrength, colService, kColumns };
    static const int smHelpContext[];

    // edit: outside the wizard.
    TReportLoadCasePage(CReport& report, bool edit);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

    CBVListCtrl* list() const { return m_list; }
    static QString cellText(const class CLoadCase& lc, int column);

private:
    void setOption(int option);
    void store();
    void onColumnClick(int sub);

    CReport& m_report;
    bool m_wizard;
    int m_option;
    CBVListCtrl* m_list = nullptr;
};
