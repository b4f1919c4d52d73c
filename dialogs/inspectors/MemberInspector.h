#pragma once
// CMemberInspector: the selected frame members on the Modify tab. It shows and edits, for one
// member or all selected members at once, the section ("Shape": parametric, database, rigid link,
// a custom "blob" or one of the model's custom sections), the material and the stiffness
// factors, the end nodes and the connection type, the twelve end releases, the orientation,
// one-way action, framing type and centerline offsets, the taper, the end zones, the semi-rigid
// ends and read-only information. Every edit is applied as one undo step named after what was
// edited ("Edit Member Shape" and the like).
//
// Rows: 1 name; 2 Shape (3 source, 4 database shape, 5 custom blob, 6 parametric shape);
// 7 Material (8 name, 9-11 %Iz %Iy %J, 12-14 wood types); 15 Connections (16, 17 nodes, 18 type);
// 19 Releases (20-25 end 1, 26-31 end 2, by direction Fx Fy Fz Mx My Mz); 32 Options (33 alpha,
// 34 beta, 35 action, 36 framing, 37, 38 offsets); 39 Taper (40 type, 41 depth 2, 42 start x,
// 43 end x); 44 End Zones (45-47 end 1, 48-50 end 2); 51 Semi Rigid (four groups of five rows
// from 52, 57, 62, 67: end 1 about z, end 1 about y, end 2 about z, end 2 about y); 72
// Information (73 length, 74 weight, 75 combined).
//
// An edited custom blob that the model keeps among its sections is written to that section in
// the same undo step as the members, and taken back with them when the change is refused.
#include "QMTData/Member.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <optional>

namespace ShapeDB {
class CShape;
}

class CMemberInspector : public CInspector
{
public:
    enum : int {
        rowName = 1,
        rowShape = 2,
        rowSource = 3,
        rowDatabaseShape = 4,
        rowCustomBlob = 5,
        rowParametric = 6,
        rowMaterial = 7,
        rowMaterialName = 8,
        rowFactorZ = 9,
        rowFactorY = 10,
        rowFactorX = 11,
        rowWoodType = 12,
        rowConnections = 15,
        rowNode1 = 16,
        rowNode2 = 17,
        rowConnectionType = 18,
        rowReleases = 19,
        rowRelease1 = 20, // + the 0-based direction; end 2 from rowRelease2
        rowRelease2 = 26,
        rowOptions = 32,
        rowAlpha = 33,
        rowBeta = 34,
        rowAction = 35,
        rowFraming = 36,
        rowOffsetY = 37,
        rowOffsetZ = 38,
        rowTaper = 39,
        rowTaperType = 40,
        rowTaperDepth = 41,
        rowTaperStart = 42,
        rowTaperEnd = 43,
        rowEndZones = 44,
        rowEndZone1 = 45, // then percent and width; end 2 from rowEndZone2
        rowEndZone2 = 48,
        rowSemiRigid = 51,
        rowGroup1Z = 52, // end 1 about z; + 1 power n, + 2 stiffness 1, + 3 stiffness 2, + 4 moment
        rowGroup1Y = 57,
        rowGroup2Z = 62,
        rowGroup2Y = 67,
        rowInformation = 72,
        rowLength = 73,
        rowWeight = 74,
        rowCombined = 75,
        rowCount = 75
    };
    // The connection types of the Type row, and its entries.
    enum : int { ctRigid = 0, ctSimple = 1, ctSimpleRigid = 2, ctRigidSimple = 3, ctSeeReleases = 4, ctVaries = 5 };
    static const char* const ConnectionTypeName[6];
    // The node name that the model does not know.
    static constexpr const char* NoSuchNode = "Sorry, that node does not exist?";

    CMemberInspector();

    void Load() override;
    void UpdateShownRows() override { m_rows.UpdateShownRows(); }
    int Count() override { return m_rows.count(); }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override;
    QString RowValue(int row) override;
    int DropCount(int row) override;
    QString DropItem(int row, int index) override;
    int DropCurrent(int row) override;
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override;
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    bool SetText(int row, const QString& text, QString& error) override { return m_rows.SetText(row, text, error); }
    bool SelectDropItem(int row, int index) override;
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    int EllipsisPressed(int row) override;
    bool Apply() override;

    // The connection type of a member (ctRigid ... ctVaries) in the present structure.
    static int ConnectionType(const CMember& member);
    // The database shape remembered when the source left it (null: none yet).
    static const ShapeDB::CShape* LastDatabaseShape();

    // What the latest Load found beyond the scratch member (read by the row rules).
    struct SLoaded
    {
        bool rigid = false; // a selected member is a rigid link, a drag strut or has a rigid section
        bool canTaper = false;
        double firstLength = 0.0; // of the first selected member
        double length = 0.0;      // of all selected members
        double weight = 0.0;
    };
    static const SLoaded& Loaded();

private:
    // Sets the scratch member's section (both ends) and tells whether the shape brings a material.
    void setSection(const CProperty& section);

    TInspectorRows<CMember> m_rows;
    // A model section that an edited custom blob replaces on Apply (its number, the new values).
    std::optional<std::pair<int, CProperty>> m_modelSection;
};
