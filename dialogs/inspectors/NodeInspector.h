#pragma once
// CNodeInspector: the selected nodes on the Modify tab ("Node" and "Object Node"). It shows the
// location in one of five coordinate systems, moves several nodes at once, sets the support
// fixity per direction or by support type, the masses and the scissor joint, and applies every
// edit as one undo step "Edit Nodes". A single node typed onto another node's place is offered
// for merging.
//
// Rows: 1 name; 2 Location (3 system, 4-6 X Y Z, 7-9 R Theta axial, 10-12 Rho Theta Phi,
// 13 distance of two nodes); 14 Move (15-23, the moves in the same order); 24 Support (25 type,
// 26-31 fixity of X, Y, Z displacement and rotation); 32 Mass (33 translation, 34 rotation);
// 35 Special (36 scissor joint).
//
// A typed R, Theta, axial position, Rho, Theta or Phi is applied node by node: each node gets
// the increment that brings it to the typed value, all in one undo step, and when the
// controller refuses any node the nodes changed before it are taken back.
#include "QMTData/Node.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CNodeInspector : public CInspector
{
public:
    // The rows.
    enum : int {
        rowName = 1,
        rowLocation = 2,
        rowSystem = 3,
        rowX = 4,
        rowCylR = 7,
        rowSphRho = 10,
        rowDistance = 13,
        rowMove = 14,
        rowMoveX = 15,
        rowMoveR = 18,
        rowMoveRho = 21,
        rowSupport = 24,
        rowSupportType = 25,
        rowFixity = 26, // + the 0-based direction, up to 31
        rowMass = 32,
        rowTranslationMass = 33,
        rowRotationMass = 34,
        rowSpecial = 35,
        rowScissor = 36,
        rowCount = 36
    };
    // The undo label of every apply.
    static constexpr const char* UndoLabel = "Edit Nodes";
    // The merge question: the other node's name, then the edited node's.
    static constexpr const char* MergeQuestion =
        "Node %1 exists at the same location.  Would you like to merge this node (%2) with it?";

    // objectNodes: built for the "Object Node" type (kept; the rows are the same).
    explicit CNodeInspector(bool objectNodes = false);

    void Load() override;
    bool Apply() override;
    bool SetText(int row, const QString& text, QString& error) override;
    INSPECTOR_ROW_QUERIES(m_rows)
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    bool SelectDropItem(int row, int index) override { return m_rows.SelectDropItem(row, index); }
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    int EllipsisPressed(int row) override { return m_rows.EllipsisPressed(row); }

    bool objectNodes() const { return m_objectNodes; }
    // The class-wide coordinate system (ETCoordinateSystem) in which locations are shown.
    static int CoordinateSystem();
    static void SetCoordinateSystem(int system);

    // What a loaded inspector found (read by its row rules).
    struct SLoaded
    {
        double distance = 0;     // between the first two selected nodes
        bool overridden = false; // an area side overrides the support of a selected node
    };
    static const SLoaded& Loaded();

private:
    bool applyPerNode(int row);

    TInspectorRows<CNode> m_rows;
    bool m_objectNodes = false;
};
