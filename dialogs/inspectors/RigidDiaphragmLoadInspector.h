#pragma once
// CRigidDiaphragmLoadInspector: the selected rigid-diaphragm loads of one service case on the
// Modify tab ("Rigid Diaph. Load"): the diaphragm, chosen from the model's diaphragms, the location
// node, chosen from the nodes in the diaphragm's plane, and the forces and moments that act in
// that plane. Every edit, also of one load, is one undo step "Edit Rigid Diaphragm Loads".
//
// Another diaphragm leaves each load its location node when the node lies in the new plane and
// takes the first node of the new plane otherwise; a diaphragm with no node in its plane is
// refused.
//
// Rows: 1 Rigid Dia. Load (2 diaphragm); 3 Location: (4 location node); 5 Magnitude: (6-8 forces
// X, Y, Z, 9-11 moments about X, Y, Z).
#include "QMTData/RigidDiaphragmLoad.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <vector>

class CNode;
class CRigidDiaphragm;
class CServiceCase;

class CRigidDiaphragmLoadInspector : public CInspector
{
public:
    enum : int {
        rowLoad = 1,
        rowDiaphragm = 2,
        rowLocation = 3,
        rowLocationNode = 4,
        rowMagnitude = 5,
        rowForceX = 6, // + the direction index, up to the moment about Z (11)
        rowCount = 11
    };
    static constexpr const char* UndoLabel = "Edit Rigid Diaphragm Loads";
    // The refusal of a diaphragm that has no node in its plane.
    static constexpr const char* NoPlaneNode = "Diaphragm %1 has no node in its plane for the load to act at.";

    // lc: the service case whose selected rigid-diaphragm loads are edited (not owned).
    explicit CRigidDiaphragmLoadInspector(CServiceCase* lc);

    void Load() override;
    bool Apply() override;
    QString RowValue(int row) override;
    bool SelectDropItem(int row, int index) override;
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
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }

    // The nodes of the model in the plane of a diaphragm, in the model's order.
    static std::vector<CNode*> PlaneNodes(const CRigidDiaphragm* diaphragm);

private:
    TInspectorRows<CRigidDiaphragmLoad> m_rows;
    CServiceCase* m_lc = nullptr;
};
