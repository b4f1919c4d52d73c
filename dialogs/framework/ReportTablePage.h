#pragma once
// The page that chooses, for a report table, the columns it shows and their order, and sets each
// included column's heading, sort direction and decimal places. It edits the tables of the report
// in place: every table of the report ("Edit Report"), or one given table (the table sheet).
#include "dialogs/framework/BVPropertyPage.h"

class CReport;
class CReportTable;
class CTableColumn;
class CUnitsEditCtrl;
class QComboBox;
class QListWidget;

class TReportTablePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3138,
        IDC_TABLE = 1401,
        IDC_AVAILABLE = 1402,
        IDC_INCLUDED = 1403,
        IDC_IN = 1404,
        IDC_OUT = 1405,
        IDC_UP = 1406,
        IDC_DOWN = 1407,
        IDC_CUSTOM = 1408,
        IDC_HEADING = 1409,
        IDC_SORT = 1410,
        IDC_DECIMALS = 1411,
        IDC_RESET = 1412,
    };
    static const int smHelpContext[];

    // table: the one table to edit; null for every table of the report.
    TReportTablePage(CReport& report, CReportTable* table = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    CReportTable* shownTable() const { return m_table; }

private:
    void chooseTable(int index);
    void fillColumns();
    void updateButtons();
    void onIn();
    void onOut();
    void onMove(int direction);
    void onIncludedSelection();
    // Keeps the sort direction and heading of the column edited.
    void keepColumnEdits();
    void onCustomHeading();
    void disableColumnProperties();
    void onReset();
    CTableColumn* columnOfRow(int row) const;
    bool storeDecimals();

    CReport& m_report;
    CReportTable* m_table;
    bool m_single;
    int m_decimals = 2;
    // The included column edited, as its position (from 1) in the table shown; 0 none.
    int m_edited = 0;
    QString m_heading;
    QComboBox* m_tables = nullptr;
    QListWidget* m_available = nullptr;
    QListWidget* m_included = nullptr;
    CUnitsEditCtrl* m_decimalsEdit = nullptr;
};
