#pragma once
// CCableInspector: the selected cables on the Modify tab ("Cable"): name, catenary length,
// section (a round standard shape by its diameter, or a cable shape of the shape database),
// material and end nodes of one cable or all selected cables, with the straight length, the
// initial sag sampled along the hanging cable, the weight and the section area. An edit of
// several cables is one undo step named after what it changes ("Edit Cable Length" ...).
//
// Rows: 1 name; 2 catenary length (3 straight or total length, 4 initial sag); 5 Shape (6 source,
// 7 database name, 8 diameter); 9 Material (10 source, 11 name, 12 strength, 13 elasticity,
// 14 Poisson, 15 density, 16 thermal); 17 Connections (18, 19 nodes); 20 Information (21 weight,
// 22 area).
#include "QMTData/Cable.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CCableInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowCatenary = 2,
        rowLength = 3,
        rowSag = 4,
        rowShape = 5,
        rowShapeSource = 6,
        rowShapeName = 7,
        rowDiameter = 8,
        rowMaterial = 9,
        rowMaterialSource = 10,
        rowMaterialName = 11,
        rowStrength = 12,
        rowConnections = 17,
        rowNode1 = 18,
        rowNode2 = 19,
        rowInformation = 20,
        rowWeight = 21,
        rowAx = 22,
        rowCount = 22
    };
    // The warning of "Database Cable" when the shape database holds no cable shape.
    static constexpr const char* NoCableShapes = "The shape database holds no cable shapes.";

    // The initial sag of a cable as the Initial Sag row shows it: the largest sag sampled at 5 %
    // steps along the span, and where along the chord it is ("-3.2 in (at 10 ft)"); 0 for a taut
    // cable.
    static QString InitialSag(const CCable& cable);

    CCableInspector();

    void Load() override;
    bool Apply() override;
    bool SelectDropItem(int row, int index) override;
    int EllipsisPressed(int row) override;
    INSPECTOR_ROW_QUERIES(m_rows)
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }

private:
    TInspectorRows<CCable> m_rows;
};
