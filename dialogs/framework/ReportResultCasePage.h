#pragma once
// The page that chooses the result cases whose results a report shows: an option of
// ResultCaseOptionName, and for "Selected Result Cases" the cases picked in the list. In the
// "New Custom Report" wizard it picks every case at first; outside it shows what the report
// holds. The choice is stored into the report when the page is left.
#include "dialogs/framework/BVPropertyPage.h"

class CBVListCtrl;
class CReport;
class CResultCase;

class TReportResultCasePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3141, IDC_OPTION = 1201, IDC_LABEL = 1202, IDC_CASES = 1203 };
    enum Column : int { colName, colType, colDesign, colSeismic, kColumns };
    static const int smHelpContext[];

    TReportResultCasePage(CReport& report, bool edit);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    CBVListCtrl* list() const { return m_list; }
    static QString cellText(const CResultCase& rc, int column);

private:
    void store();
    void onColumnClick(int sub);

    CReport& m_report;
    bool m_wizard;
    int m_option;
    CBVListCtrl* m_list = nullptr;
};
