#pragma once
// CMemberLoadInspector: the selected member loads of one service case on the Modify tab ("Member
// Load"). Eighteen rows in three collapsible sections; which rows show follows the load type
// (point, uniform, linear, temperature change and gradient, wind with its ice area, ice weight),
// the direction list is the shared one of MemberLoadDirections.h, and wind and ice loads carry
// their ASCE 7 settings. Every edit goes to the controller with the copy flags of the rows
// edited, load by load so that each keeps its own values in the rows not edited, as one undo step
// "Edit Member Loads" when several loads are edited.
//
// Rows: 1 Member Load (2 type, 3 direction, 4 on projected length); 5 Magnitude (6 use ASCE 7,
// 7 ice thickness, 8 end value, 9 reverse, 10 wind pressure, 11 override Cf, 12 Cf, 13 the value
// by type); 14 Location (15 on full span, 16 start offset, 17 end offset, 18 the member of one
// load).
//
// A load whose direction is not among its type's choices on this structure (one left from a
// space frame on a plane frame) shows its own direction and no current entry in the list.
// Switching On Full Span off gives each load back its own offsets, an end offset of zero being
// taken as mid-span of that load's member. The two pattern types, which the creation dialog
// spreads into point loads, show their type and their values read-only.
#include "QMTData/MemberLoad.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CServiceCase;

class CMemberLoadInspector : public CInspector
{
public:
    enum : int {
        rowMemberLoad = 1,
        rowType = 2,
        rowDirection = 3,
        rowProjected = 4,
        rowMagnitude = 5,
        rowUseASCE7 = 6,
        rowIceThickness = 7,
        rowEndValue = 8,
        rowReverse = 9,
        rowWindPressure = 10,
        rowOverrideCf = 11,
        rowCf = 12,
        rowValue = 13,
        rowLocation = 14,
        rowFullSpan = 15,
        rowOffset = 16,
        rowEndOffset = 17,
        rowOnMember = 18,
        rowCount = 18
    };
    // The undo label of an edit of several loads.
    static constexpr const char* UndoLabel = "Edit Member Loads";
    // The types the Type row offers (the pattern types are not offered).
    static constexpr int OfferedTypes = 7;
    // A Cf must stay below this.
    static constexpr double CfLimit = 100.0;

    // lc: the service case whose selected member loads are edited (not owned).
    explicit CMemberLoadInspector(CServiceCase* lc);

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override;
    unsigned HelpId(int row) override;
    bool SetText(int row, const QString& text, QString& error) override;
    bool SelectDropItem(int row, int index) override;
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override { return m_rows.RowLabel(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }

    CServiceCase* serviceCase() const { return m_lc; }
    // The Cf of the first load of the latest Load: what checking Override Cf? gives back.
    static double StoredCf();
    // The name of the direction a load holds (local or global), whether its type offers it or not.
    static QString DirectionName(const CMemberLoad& load);

private:
    TInspectorRows<CMemberLoad> m_rows;
    CServiceCase* m_lc = nullptr;
    // The shortest member under the loads of the latest Load: an offset must lie on every one.
    double m_shortest = 0.0;
};
