#pragma once
// CGridInspector: the drawing grids on the Grid tab. It lists the visibility of the first eight
// grids and shows and edits the current grid: its visibility and dots, spacing, location,
// extents, orientation and, for an irregular grid, the size of every segment. The first row opens
// the grid manager. The 39 fixed rows are a table on the row engine; the segment rows after them
// are built from the current irregular grid, in blocks X, Y, Z: a heading per direction with
// segments and, unless that heading is collapsed, a row per segment.
//
// Every accepted edit changes the grid at once and applies: the controller records the grids'
// change (gridModify) and the main frame hears WM_MODEL_CHANGED with code 30, so every view
// redraws its grids. Opening or closing a section changes nothing but the rows shown.
//
// The current grid (1-based) and the collapsed state of "Visibility" are shared by all grid
// inspectors for the run of the program; the other sections open with every new inspector.
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

class CGraphicGrid;

// What the rows of the grid inspector see: the window's filter (kept, not owned).
struct SGridView
{
    CWindowFilter* filter = nullptr;
};

class CGridInspector : public CInspector
{
public:
    enum : int {
        rowGridManager = 1,
        rowVisibility = 2,
        rowFirstGrid = 3,
        rowEditGrid = 11,
        rowCurrentGrid = 12,
        rowVisible = 13,
        rowBigDots = 14,
        rowSpacing = 15,
        rowXSpacing = 16,
        rowYSpacing = 17,
        rowZSpacing = 18,
        rowRSpacing = 19,
        rowPhiSpacing = 20,
        rowLocation = 21,
        rowXLocation = 22,
        rowExtents = 25,
        rowXPoints = 26,
        rowYPoints = 27,
        rowZPoints = 28,
        rowRPoints = 29,
        rowSectors = 30,
        rowPhiPoints = 31,
        rowOrientation = 32,
        rowXOrientation = 33,
        rowSegments = 36,
        rowXSegments = 37,
        rowYSegments = 38,
        rowZSegments = 39,
        fixedRows = 39,
        firstSegmentRow = 40
    };

    explicit CGridInspector(CWindowFilter* filter);
    // Binds another filter: true when the inspector offers anything for its window.
    bool SetFilter(CWindowFilter* filter);
    bool offers() const { return m_spaceView || m_modelView; }

    // The current grid (1-based), shared by every grid inspector; valid from 1 to the grid count.
    static int CurrentGrid();
    static void SetCurrentGrid(int index);
    // The current grid, or null when the index is not valid.
    static CGraphicGrid* currentGrid();

    void Load() override {}
    void UpdateShownRows() override {}
    int Count() override { return 1; }
    int RowCount(bool shownOnly) override;
    bool IsRowShown(int row) override;
    ETCellType CellType(int row) override;
    QString RowLabel(int row) override;
    QString RowValue(int row) override;
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override;
    unsigned HelpId(int row) override;
    int RowUnit(int row) override;
    bool SetText(int row, const QString& text, QString& error) override;
    bool SelectDropItem(int row, int index) override;
    bool SetCheck(int row, int state) override;
    // The grids changed: gridModify, then WM_MODEL_CHANGED with code 30. True.
    bool Apply() override;
    int EllipsisPressed(int row) override;

private:
    // A segment row: its direction (0 X, 1 Y, 2 Z) and 0 for the heading or the segment's number;
    // axis -1 for a row that maps to nothing.
    struct SSegment
    {
        int axis = -1;
        int n = 0;
    };
    void refresh();
    std::vector<SSegment> segmentRows();
    SSegment segmentAt(int row);

    TInspectorRows<SGridView> m_rows;
    // The segment-size headings of X, Y and Z: collapsed.
    bool m_segmentsCollapsed[3] = {false, false, false};
    // Set from the window: a space structure in a model, result or design view; a model view.
    bool m_spaceView = false;
    bool m_modelView = false;
};
