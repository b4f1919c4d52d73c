#pragma once
// CRDInspector: the selected rigid diaphragms on the Modify tab ("Rigid Diaphragm"): name, plane,
// type (simple or advanced), plane coordinate, nodes, mass and mass location of the first one
// selected, and whether it is well defined. The rows show the first diaphragm; an edit gives
// every selected diaphragm the row edited and nothing else (each keeps its own name, nodes and
// plane otherwise), in one undo step "Edit Rigid Diaphragms" for several. A simple diaphragm
// takes the nodes of its plane again when its plane or coordinate changes. One diaphragm's nodes
// are picked in the node dialog (CNodeListDlg) and applied with the other edits, once.
//
// Rows: 1 name; 2 plane; 3 type; 4 coordinate; 5 nodes; 6 mass; 7-9 mass location X, Y, Z;
// 10 status.
#include "QMTData/RigidDiaphragm.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CRDInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowPlane = 2,
        rowType = 3,
        rowCoordinate = 4,
        rowNodes = 5,
        rowMass = 6,
        rowMassX = 7, // + the axis, up to Z (9)
        rowStatus = 10,
        rowCount = 10
    };
    static constexpr const char* UndoLabel = "Edit Rigid Diaphragms";

    // The Status row of a diaphragm: "<3 Nodes!", "Not Planar!", "OK" or "Check Model!".
    static QString Status(const CRigidDiaphragm& diaphragm);

    CRDInspector();

    void Load() override;
    bool Apply() override;
    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)

private:
    TInspectorRows<CRigidDiaphragm> m_rows;
};
