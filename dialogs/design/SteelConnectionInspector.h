#pragma once
// CSteelConnectionInspector: the selected connection groups on the Modify tab: the group's name
// (one group only), its connection type, count, supporting member shape and axis, its design
// status, and two actions: the connection design of the one selected group and its report. Both
// need the connection design module; without it the design says so and changes nothing, and the
// report reads "N.A.". With several groups the actions read "N.A." (one design never stands for
// several groups).
#include "QMTData/ConnectionGroup.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CSteelConnectionInspector : public CInspector
{
public:
    enum : int {
        rowInformation = 1,
        rowName = 2,
        rowType = 3,
        rowConnections = 4,
        rowShape = 5,
        rowAxis = 6,
        rowStatus = 7,
        rowActions = 8,
        rowDesign = 9,
        rowReport = 10,
        rowCount = 10
    };
    static constexpr const char* UndoLabel = "Edit Connection Groups";
    static constexpr const char* NoConnectionModule = "No connection design module is installed.";
    static constexpr const char* ReportByModule =
        "The connection design report is shown by the connection design module.";
    // The refusals of a design whose results the design criteria ask for are missing.
    static constexpr const char* NoServiceResults =
        "You have elected to export Service Results (Design Criteria) but no service case results exist. Please "
        "correct the design criteria setting or analyze the service cases (Load Case Manager).";
    static constexpr const char* NotAllServiceResults =
        "You have elected to export Service Results (Design Criteria) but not all of your service cases were "
        "analyzed. Please correct the design criteria setting or analyze all of the service cases (Load Case "
        "Manager).";
    static constexpr const char* NoStrengthResults =
        "You have elected to export Factored Results (Design Criteria) but no Strength (LRFD) results exist. "
        "Please correct the design criteria setting or fix up your design load combinations (Load Case Manager).";
    static constexpr const char* NotAllStrengthResults =
        "You have elected to export Factored Results (Design Criteria) but not all of your Strength (LRFD) Make "
        "sure all your design combinations have results.";

    // Whether the results the connection design works on (design criteria) exist at all.
    static bool HasDesignCases();

    CSteelConnectionInspector();

    void Load() override;
    bool Apply() override;
    int EllipsisPressed(int row) override;
    QString RowValue(int row) override;
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override { return m_rows.RowLabel(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SelectDropItem(int row, int index) override { return m_rows.SelectDropItem(row, index); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }

private:
    static const TInspectorRow<CConnectionGroup> smRows[rowCount];
    static const TInspectorTable<CConnectionGroup> smTable;
    TInspectorRows<CConnectionGroup> m_rows;
};
