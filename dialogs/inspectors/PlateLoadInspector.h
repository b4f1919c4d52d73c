#pragma once
// CPlateLoadInspector: the selected plate loads of one service case on the Modify tab ("Plate
// Load"). Each of the six types shows its own section: the pressure (uniform) or the pressure at
// each corner node (linear: three on three-node plates, four on four-node ones), the fluid of a
// hydrostatic load (vertical axis, level, density), the temperature change or gradient, or the
// pressure varying along an axis between two coordinates. A single across-the-mesh load also shows
// the corner pressures it works out, read-only. An edit of several loads is one undo step "Edit
// Plate Loads".
//
// Rows: 1 Plate Load (2 type); 3 Pressure (4-7 at node 1 to 4); 8 Hydrostatic(mesh) (9 vertical
// axis, 10 level, 11 density); 12 Temperature (13 change, 14 gradient); 15 Linear(mesh) (16 axis,
// 17, 18 start and end coordinate, 19, 20 start and end pressure); 21 Location (22 the plate of one
// load).
#include "QMTData/PlanarLoad.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CServiceCase;

class CPlateLoadInspector : public CInspector
{
public:
    enum : int {
        rowPlateLoad = 1,
        rowType = 2,
        rowPressure = 3,
        rowNode1 = 4, // + the corner, up to 7
        rowHydrostatic = 8,
        rowVertical = 9,
        rowLevel = 10,
        rowDensity = 11,
        rowTemperature = 12,
        rowChange = 13,
        rowGradient = 14,
        rowLinearMesh = 15,
        rowVariation = 16,
        rowStartCoordinate = 17,
        rowEndCoordinate = 18,
        rowStartPressure = 19,
        rowEndPressure = 20,
        rowLocation = 21,
        rowOnPlate = 22,
        rowCount = 22
    };
    static constexpr const char* UndoLabel = "Edit Plate Loads";

    // lc: the service case whose selected plate loads are edited (not owned).
    explicit CPlateLoadInspector(CServiceCase* lc);

    void Load() override;
    bool Apply() override;
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

    // Whether the latest Load found only plates of three nodes under the loads that show corners.
    static bool Triangle();

private:
    TInspectorRows<CPlanarLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
