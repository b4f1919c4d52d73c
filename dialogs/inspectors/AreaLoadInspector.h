#pragma once
// CAreaLoadInspector: the selected area loads of one service case on the Modify tab ("Area
// Load"). It shows and edits the load type (uniform, linear along an axis, or ASCE 7 wind in a
// wind case), whether the loads go to members or plates, the direction, the pressures and the
// linear variation, the wind surface and face, and shows the case with its wind design data (the
// case itself is edited in its dialog behind the name's button). An edit is one undo step "Edit
// Area Loads"; each load keeps its own values in the rows not edited.
//
// Rows: 1 Area Load (2 type, 3 apply to, 4 direction, 5 area); 6 Magnitude (7 projected,
// 8 corridor pressure, 9 uniform pressure, 10 linear axis, 11-14 start and end coordinate and
// pressure, 15 wind surface, 16 outward, 17 wind magnitude, 18 roof angle); 19 Load Case (20 name,
// 21-26 exposure, enclosure, projected width, side length, internal pressure, roof load).
//
// The start and end coordinates are those along the axis the variation runs along (the largest
// component from start to end; between coincident points x when either has a non-zero x, else y
// when either has a non-zero y, else z); they are shown and typed by the same rule.
#include "QMTData/AreaLoad.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CServiceCase;

class CAreaLoadInspector : public CInspector
{
public:
    enum : int {
        rowAreaLoad = 1,
        rowType = 2,
        rowApplyTo = 3,
        rowDirection = 4,
        rowArea = 5,
        rowMagnitude = 6,
        rowProjected = 7,
        rowCorridor = 8,
        rowUniform = 9,
        rowLinearAxis = 10,
        rowStartCoordinate = 11,
        rowStartPressure = 12,
        rowEndCoordinate = 13,
        rowEndPressure = 14,
        rowWindSurface = 15,
        rowOutward = 16,
        rowWindMagnitude = 17,
        rowRoofAngle = 18,
        rowLoadCase = 19,
        rowCaseName = 20,
        rowExposure = 21,
        rowRoofLoad = 26,
        rowCount = 26
    };
    static constexpr const char* UndoLabel = "Edit Area Loads";

    // lc: the service case whose selected area loads are edited (not owned).
    explicit CAreaLoadInspector(CServiceCase* lc);

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override;
    int EllipsisPressed(int row) override;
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
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SelectDropItem(int row, int index) override { return m_rows.SelectDropItem(row, index); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }

    // The axis (0 x, 1 y, 2 z) along which the start and end coordinates of a linear load are
    // shown and typed.
    static int VaryingAxis(const CAreaLoad& load);

private:
    TInspectorRows<CAreaLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
