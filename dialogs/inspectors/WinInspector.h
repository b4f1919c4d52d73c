#pragma once
// CWinInspector: the display filter of one window on the Filter tab (every kind of window) and,
// for member and node graphs, on the Modify tab. One fixed table of 156 rows in twelve sections
// (Show or Hide, Results Display, Design Display, Member, Graph, Cable, Plate, Node, Spring and
// Area Details, Load Details, Window Options); which rows are shown depends on the window type,
// on what the model holds, on the window's case and on the filter's own switches, worked out by
// ordered rules over the row table. Every edit changes the filter in place (no scratch copy, no
// controller); the hosting grid tells the main frame afterwards, except a change of the case,
// which the inspector posts itself. The collapsed sections are shared by all window inspectors
// for the run of the program.
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <array>

class CResultCase;
class CServiceCase;

// What the rules of the window inspector see: the filter and what the visibility pass found.
struct SWinView
{
    CWindowFilter* filter = nullptr;
    CServiceCase* serviceCase = nullptr;
    CResultCase* resultCase = nullptr;
    int windowType = 0;
    bool hasResults = false;
    // The model, counted by the pass (a design view counts no nodes). plates: the plate elements,
    // or when there are none the plates meshed in areas; plateElements: the plate elements alone.
    int members = 0, nodes = 0, plates = 0, plateElements = 0, springs = 0, cables = 0, areas = 0, foundations = 0,
        diaphragms = 0, sides = 0, meshedPlates = 0;
    // The load kinds of the model view's service case.
    bool anyLoads = false, nodalLoads = false, memberLoads = false, plateLoads = false, areaLoads = false,
         diaphragmLoads = false, movingLoads = false;
    // Members needing the Taper, End Zone, One Way Action, Centerline Offset and %I Factors rows.
    bool taper = true, endZone = true, oneWay = true, offset = true, concrete = true;
    // The node kind (0 to 15) shown by node-graph plots 1 to 6.
    mutable std::array<int, 6> nodePlot{};
};

class CWinInspector : public CInspector
{
public:
    enum : int {
        rowDrawingMode = 1,
        rowShowOrHide = 2,
        rowMembers = 3,
        rowCables = 4,
        rowPlates = 5,
        rowNodes = 6,
        rowSpringSupports = 8,
        rowAreas = 10,
        rowResultsDisplay = 13,
        rowAnalysisType = 14,
        rowEnvelopeType = 15,
        rowTimeStep = 16,
        rowDisplaced = 17,
        rowFactor = 18,
        rowMemberResults = 20,
        rowMemberGraphics = 21,
        rowMemberSections = 67,
        rowGraphMember = 71,
        rowGraphNode = 72,
        rowStartOffset = 73,
        rowPlotStyle = 74,
        rowDetailsDialog = 75,
        rowMemberPlot1 = 76,
        rowNodePlot1 = 82,
        rowCableSections = 97,
        rowPictureView = 151,
        rowColorMode = 154,
        rowCount = 156
    };
    // The help id of rows outside the table.
    static constexpr unsigned DefaultHelpId = 21060;
    // The node result kinds of node-graph plots, by index.
    static const char* const NodeResultName[16];

    explicit CWinInspector(CWindowFilter* filter);
    // Shows another filter (or none).
    void SetFilter(CWindowFilter* filter);
    CWindowFilter* filter() const { return m_rows.scratch().filter; }

    void Load() override { UpdateShownRows(); }
    bool Apply() override
    {
        UpdateShownRows();
        return true;
    }
    void UpdateShownRows() override;
    int Count() override { return 1; }
    int RowCount(bool shownOnly) override { return m_rows.RowCount(shownOnly); }
    bool IsRowShown(int row) override { return m_rows.IsRowShown(row); }
    ETCellType CellType(int row) override { return m_rows.CellType(row); }
    QString RowLabel(int row) override;
    QString RowValue(int row) override;
    int DropCount(int row) override;
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override;
    int CheckState(int row) override;
    unsigned HelpId(int row) override { return m_rows.isRow(row) ? m_rows.HelpId(row) : DefaultHelpId; }
    int RowUnit(int row) override { return m_rows.RowUnit(row); }
    bool SetText(int row, const QString& text, QString& error) override;
    bool SelectDropItem(int row, int index) override;
    bool SetCheck(int row, int state) override;
    int EllipsisPressed(int row) override;

    // Whether the Shift key is down (the quick filters of the Show or Hide rows); tests give
    // their own answer, null restores the keyboard's.
    static void SetShiftQuery(bool (*query)());

private:
    void study();

    TInspectorRows<SWinView> m_rows;
};
