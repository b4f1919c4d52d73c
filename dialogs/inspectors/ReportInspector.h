#pragma once
// CReportInspector: the definition of a report window's report on the Modify tab ("Report"): its
// name, its contents, which objects, loads and cases it covers and their name filters, whether it
// shows as a spreadsheet, deleting its saved copy, and the options of the table and the design
// block the report window has made current. Larger edits open the report dialogs.
//
// Edits change the window's report in place (no controller: a report definition is no part of the
// model). After every accepted edit the definition is saved into the project's saved reports (a
// report not saved yet becomes a saved report under its name) and the main frame is told to
// rebuild the report window. A change of the spreadsheet view alone rewrites no saved copy.
//
// Rows: 1 report type, 2 name, 3 contents; 4 Filters (5 load cases, 6 result cases, 7-16 nodes,
// members, plates, springs and area sides with their name filters, 17-21 the load kinds and design
// groups); 22 Options (23 spreadsheet view, 24 delete the saved copy); 25 Table Options (26 name,
// 27 columns, 28 results filter, 29 result offsets, 30-32 plate surfaces); 33 Design (34 name,
// 35 report type, 36 echo input).
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <climits>

class CReport;

// What the rows see: the window's report and where its saved copy is.
struct SReportView
{
    // Not owned: the report window's.
    CReport* report = nullptr;
    // Position (from 1) among the project's saved reports; -1 when it is not a saved report;
    // DeletedSaved after its saved copy was deleted, until the next apply.
    int saved = -1;
    static constexpr int DeletedSaved = INT_MIN;
};

class CReportInspector : public CInspector
{
public:
    enum : int {
        rowType = 1,
        rowName = 2,
        rowContents = 3,
        rowFilters = 4,
        rowLoadCases = 5,
        rowResultCases = 6,
        rowNodes = 7,
        rowNodeNames = 8,
        rowMembers = 9,
        rowMemberNames = 10,
        rowPlates = 11,
        rowPlateNames = 12,
        rowSprings = 13,
        rowSpringNames = 14,
        rowSides = 15,
        rowSideNames = 16,
        rowNodalLoads = 17,
        rowMemberLoads = 18,
        rowPlateLoads = 19,
        rowSideLoads = 20,
        rowDesignGroups = 21,
        rowOptions = 22,
        rowSpreadsheet = 23,
        rowDeleteSaved = 24,
        rowTableOptions = 25,
        rowTableName = 26,
        rowColumns = 27,
        rowResultsFilter = 28,
        rowOffsets = 29,
        rowMidPlane = 30,
        rowTopFace = 31,
        rowBottomFace = 32,
        rowDesign = 33,
        rowDesignName = 34,
        rowDesignReport = 35,
        rowEchoInput = 36,
        rowCount = 36
    };
    // A name no saved report may take: the report list's entry for an unsaved report.
    static constexpr const char* UnsavedName = "*Unsaved*";

    explicit CReportInspector(CReport* report);

    void Load() override;
    bool Apply() override;
    // One report.
    int Count() override { return 1; }
    bool SetCheck(int row, int state) override;

    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override { return m_rows.RowLabel(row); }
    QString RowValue(int row) override { return m_rows.RowValue(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SelectDropItem(int row, int index) override { return m_rows.SelectDropItem(row, index); }
    int EllipsisPressed(int row) override { return m_rows.EllipsisPressed(row); }

    CReport* report() const { return m_rows.scratch().report; }
    // The report's position among the saved reports (see SReportView::saved).
    int savedIndex() const { return m_rows.scratch().saved; }

private:
    TInspectorRows<SReportView> m_rows;
};
