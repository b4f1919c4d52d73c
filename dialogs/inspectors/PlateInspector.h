#pragma once
// CPlateInspector: the selected plate elements on the Modify tab ("Plate"): name, thickness,
// membrane-only flag, material and corner nodes of one plate or all selected plates, with their
// total area and weight. An edit of several plates is one undo step "Edit Plates".
//
// Rows: 1 name; 2 thickness; 3 membrane only; 4 Material (5 source, 6 name, 7 strength,
// 8 elasticity, 9 Poisson, 10 density, 11 thermal); 12 Connections (13-16 nodes 1 to 4);
// 17 Information (18 area, 19 weight).
#include "QMTData/Planar.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CPlateInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowThickness = 2,
        rowMembrane = 3,
        rowMaterial = 4,
        rowSource = 5,
        rowMaterialName = 6,
        rowStrength = 7,
        rowConnections = 12,
        rowNode1 = 13, // + the corner - 1, up to node 4 (16)
        rowInformation = 17,
        rowArea = 18,
        rowWeight = 19,
        rowCount = 19
    };
    static constexpr const char* UndoLabel = "Edit Plates";

    CPlateInspector();

    void Load() override;
    bool Apply() override;
    bool SelectDropItem(int row, int index) override;
    INSPECTOR_ROW_QUERIES(m_rows)
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    int EllipsisPressed(int row) override { return m_rows.EllipsisPressed(row); }

private:
    TInspectorRows<CPlanar> m_rows;
};
