#pragma once
// CAreaVertexInspector: the selected vertices of area boundaries on the Modify tab ("Area
// Vertex"). It shows the first vertex's location in a coordinate system chosen in the grid (the
// node inspector's rows: Cartesian, three cylindrical systems, spherical) and moves vertices: one
// by typing its coordinates, several by setting one coordinate for all or by moving them
// together. Every edit is one undo step "Edit Coordinate".
//
// Rows: 1 name ("A1-Vertex 3"); 2 Location (3 system, 4-6 X Y Z, 7-9 R Theta axial,
// 10-12 Rho Theta Phi); 13 Move (14-22, the moves in the same order).
//
// A typed R, Theta, axial position, Rho, Theta or Phi is applied vertex by vertex: each vertex
// gets the increment that brings it to the typed value, all in one undo step, and when the
// controller refuses any area the areas changed before it are taken back.
#include "QMTData/Coordinate.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CAreaVertexInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowLocation = 2,
        rowSystem = 3,
        rowX = 4,
        rowCylR = 7,
        rowSphRho = 10,
        rowMove = 13,
        rowMoveX = 14,
        rowMoveR = 17,
        rowMoveRho = 20,
        rowCount = 22
    };
    static constexpr const char* UndoLabel = "Edit Coordinate";

    CAreaVertexInspector();

    void Load() override;
    bool Apply() override;
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

    // The class-wide coordinate system (ETCoordinateSystem) in which locations are shown.
    static int CoordinateSystem();
    static void SetCoordinateSystem(int system);

private:
    bool applyPerVertex(int row);

    TInspectorRows<CCoordinate> m_rows;
};
