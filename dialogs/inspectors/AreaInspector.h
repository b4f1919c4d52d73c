#pragma once
// CAreaInspector: the selected areas on the Modify tab ("Area"). It shows and edits the name, a
// move along local or global axes, how area loads span (one-way or two-way, and the span
// direction: a global axis of the plane, or the line between two points picked from the nodes in
// the plane and the area's vertices), the meshing settings (generate plates, thickness and
// material of the generated plates), whether bracing members stay unloaded, and shows the areas,
// holes, corridors, centroid, normal and meshed plates. Every edit is one undo step "Edit Areas".
//
// Rows: 1 name; 2 Move (3-5 local x y z, 6-8 global X Y Z); 9 Span Data (10 span type, 11 use
// global direction, 12 global direction, 13 span from, 14 span to); 15 Meshing (16 generate
// plates, 17 mesh thickness, 18 mesh material, 19 quadrilaterals); 20 Options (21 load braces);
// 22 Information (23 net or total area, 24 holes, 25 hole area, 26 corridors, 27 corridor area,
// 28 centroid, 29 normal, 30 meshed plates, 31 mesh area difference).
#include "QMTData/Area.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <QStringList>
#include <vector>

class CAreaInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowMove = 2,
        rowLocalX = 3,
        rowGlobalX = 6,
        rowSpanData = 9,
        rowSpanType = 10,
        rowUseGlobal = 11,
        rowGlobalDirection = 12,
        rowSpanFrom = 13,
        rowSpanTo = 14,
        rowMeshing = 15,
        rowGeneratePlates = 16,
        rowMeshThickness = 17,
        rowMeshMaterial = 18,
        rowQuads = 19,
        rowOptions = 20,
        rowLoadBraces = 21,
        rowInformation = 22,
        rowNetArea = 23,
        rowHoles = 24,
        rowHoleArea = 25,
        rowCorridors = 26,
        rowCorridorArea = 27,
        rowCentroid = 28,
        rowNormal = 29,
        rowMeshedPlates = 30,
        rowMeshDifference = 31,
        rowCount = 31
    };
    static constexpr const char* UndoLabel = "Edit Areas";

    // What a loaded inspector found (read by its row rules).
    struct SLoaded
    {
        double totalArea = 0.0;    // of all selected areas
        bool manualPlates = false; // a plate lies in a selected area's plane with a corner on it
        // One area: the candidate points of the span direction (the nodes in its plane, then its
        // vertices), their names, and the pair chosen (1-based; -1 none yet).
        std::vector<CCoordinate> points;
        QStringList names;
        int spanFrom = -1;
        int spanTo = -1;
    };
    static const SLoaded& Loaded();

    CAreaInspector();

    void Load() override;
    bool Apply() override;
    bool SetText(int row, const QString& text, QString& error) override;
    QString RowLabel(int row) override;
    QString RowValue(int row) override;
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SelectDropItem(int row, int index) override { return m_rows.SelectDropItem(row, index); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    int EllipsisPressed(int row) override { return m_rows.EllipsisPressed(row); }

    // The span point search: the pair of points (1-based) whose line runs along the area's span
    // direction: the pair given when it still does, else the first that does; false when none.
    static bool FindSpanPoints(const CArea& area, const std::vector<CCoordinate>& points, int& from, int& to);

private:
    TInspectorRows<CArea> m_rows;
};
