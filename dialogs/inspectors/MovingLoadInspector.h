#pragma once
// CMovingLoadInspector: the moving loads of a moving-load case on the Modify tab ("Moving Load").
// A moving-load case holds one moving load per member of the truck's path, all with one truck and
// one reversible flag, so the inspector edits the whole case at once: an edit is written to every
// moving load of the case, each keeping its member, as one undo step "Edit Moving Loads".
//
// Rows: 1 Moving Load (2 the path's members, whose button opens the moving-case dialog,
// 3 reversible, 4 truck: the two built-in trucks, the user's trucks and "<Add Truck>");
// 5 Truck Details: (6 lane load, 7-11 axles 1 to 5, 12 the number of axles beyond five).
//
// A change made in the moving-case dialog stays: the inspector only reloads after it and writes
// only its own edits.
#include "QMTData/MovingLoad.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CServiceCase;

class CMovingLoadInspector : public CInspector
{
public:
    enum : int {
        rowMovingLoad = 1,
        rowMember = 2,
        rowReversible = 3,
        rowTruck = 4,
        rowDetails = 5,
        rowLaneLoad = 6,
        rowAxle1 = 7, // + the axle from 0, up to axle 5 (11)
        rowMore = 12,
        rowCount = 12
    };
    static constexpr const char* UndoLabel = "Edit Moving Loads";
    static constexpr const char* AddTruck = "<Add Truck>";

    // lc: the moving-load case (not owned).
    explicit CMovingLoadInspector(CServiceCase* lc);

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override { return m_rows.RowValue(row); }
    int CheckState(int row) override;
    bool SelectDropItem(int row, int index) override;
    bool SetCheck(int row, int state) override;
    int EllipsisPressed(int row) override;
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override { return m_rows.RowLabel(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int, const QString&, QString& error) override
    {
        error.clear();
        return false;
    }

    // The members of the case's moving loads, as the Member row shows them.
    static QString MemberText(const CServiceCase* lc);

private:
    TInspectorRows<CMovingLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
