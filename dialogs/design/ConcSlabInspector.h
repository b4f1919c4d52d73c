#pragma once
// CConcSlabInspector: the selected design meshes (concrete walls and slabs) on the Modify tab, in
// 21 rows: the mesh's name and specification, its seismic and minimum reinforcement options and
// the concrete's f'c; the design thickness and the four bar layers (a button to the slab details
// dialog); the steel Fy, the bar layers, the outside layer and the covers.
//
// With one centred bar layer the bottom bars and both covers are not shown and the top bars read
// as the x and y bars. Several meshes share the name "%d Design Meshes" and edit no bars; an
// apply to several is one undo step "Edit Design Meshes".
#include "QMTData/DesignMesh.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CConcSlabInspector : public CInspector
{
public:
    enum : int {
        rowWallSlab = 1,
        rowName = 2,
        rowSpecification = 3,
        rowHighSeismic = 4,
        rowSpecifyRho = 5,
        rowRhoY = 6,
        rowRhoX = 7,
        rowWallMinimum = 8,
        rowStrength = 9,
        rowDetails = 10,
        rowThickness = 11,
        rowTopX = 12, // 12 .. 15 the bars of ETSlabBars 0 .. 3
        rowTopY = 13,
        rowBottomX = 14,
        rowBottomY = 15,
        rowReinforcement = 16,
        rowFy = 17,
        rowLayers = 18,
        rowOutside = 19,
        rowTopCover = 20,
        rowBottomCover = 21,
        rowCount = 21
    };

    static constexpr const char* UndoLabel = "Edit Design Meshes";

    CConcSlabInspector();

    INSPECTOR_ROW_QUERIES(m_rows)
    INSPECTOR_ROW_EDITS(m_rows)
    void Load() override;
    bool Apply() override;

private:
    TInspectorRows<CDesignMesh> m_rows;
};
