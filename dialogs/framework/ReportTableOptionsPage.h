#pragma once
// The page that sets, for each result table of a report, whether it lists all results or only the
// extreme rows, which plate stress surfaces it reports, and at how many sections along a member or
// cable it reports results. It edits the tables in place: every result table of the report
// ("Edit Report") or one given table (the table sheet, also for the find tool, where the table
// type cannot be changed).
#include "dialogs/framework/BVPropertyPage.h"

class CReport;
class CReportTable;
class CUnitsEditCtrl;
class QListWidget;

class TReportTableOptionsPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3139,
        IDC_TABLES = 1501,
        IDC_DETAILED = 1502,
        IDC_EXTREMES = 1503,
        IDC_EVERY_OFFSET = 1504,
        IDC_MID_PLANE = 1505,
        IDC_TOP_FACE = 1506,
        IDC_BOTTOM_FACE = 1507,
        IDC_SECTIONS_LABEL = 1508,
        IDC_SECTIONS = 1509,
        IDC_SECTIONS_NOTE = 1510,
    };
    static const int smHelpContext[];

    TReportTableOptionsPage(CReport& report, bool findTool, CReportTable* table = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    CReportTable* shownTable() const { return m_table; }

private:
    void chooseTable();
    void loadControls();
    // report: a refused entry is explained to the user.
    void storeSections(bool report);

    CReport& m_report;
    CReportTable* m_table;
    bool m_single;
    bool m_findTool;
    int m_sections = 10;
    QListWidget* m_tables = nullptr;
    CUnitsEditCtrl* m_sectionsEdit = nullptr;
};
