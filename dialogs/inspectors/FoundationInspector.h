#pragma once
// CFoundationInspector: the selected foundations on the Modify tab ("Foundation"). One foundation
// is edited (name and thickness) and shows the columns and plates that rest on it; several are
// only shown, read-only (the thickness is the first one's). An edit applies only the row edited.
//
// Rows: 1 name; 2 thickness; 3 Information (4 columns, 5 plates).
#include "QMTData/Foundation.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CFoundationInspector : public CInspector
{
public:
    enum : int { rowName = 1, rowThickness = 2, rowInformation = 3, rowColumns = 4, rowPlates = 5, rowCount = 5 };

    CFoundationInspector();

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override;
    INSPECTOR_ROW_EDITS(m_rows)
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

private:
    TInspectorRows<CFoundation> m_rows;
};
