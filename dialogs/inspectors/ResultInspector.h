#pragma once
// CResultInspector: the key results of a result view on the Modify tab, read-only. One fixed table
// of 73 rows in ten sections (displacements, reactions, members, plates, cables, springs, statics
// check, self weight, modal results, area-side results) gives the extremes of the window's result
// case over the whole model, or over the selected objects when anything is selected. Which rows
// show follows ordered rules over what the case is (a mode shape, a static case), what the model
// holds and what is selected. Only the direction of the statics check and the collapsed sections
// can be changed; both are shared by every result inspector for the run of the program.
//
// The inspector goes stale when its window shows another result case, or when the project no
// longer holds the window's load case: it then shows one empty row until the tab builds a new one.
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/InspectorRows.h"

#include <cstdint>

class CLoadCase;
class CResultCase;
class CWindowFilter;

// What the rows and rules of the result inspector see: the window's cases and what the visibility
// pass found.
struct SResultView
{
    CWindowFilter* filter = nullptr;
    // The window's result case; minima are read from minCase and maxima from maxCase, which differ
    // from it for the envelopes of a time history.
    const CResultCase* resultCase = nullptr;
    const CResultCase* minCase = nullptr;
    const CResultCase* maxCase = nullptr;
    // The window's load case, by its id (the project may drop it while the window lives).
    std::uint32_t loadCaseId = 0;
    bool modeShape = false;
    // The case's results are there to read.
    bool valid = false;
    // Statics check and self weight apply.
    bool statics = false, weight = false;
    // What the model holds.
    bool members = false, plates = false, cables = false, springs = false;
    // What is selected: nodes, members, plates, cables, springs, area sides.
    bool N = false, M = false, P = false, C = false, S = false, A = false;
    bool selection = false;
};

class CResultInspector : public CInspector
{
public:
    enum : int {
        rowDisplacements = 1,
        rowDX = 2,
        rowRZ = 7,
        rowDriftDy = 8,
        rowDriftDz = 9,
        rowReactions = 10,
        rowFX = 11,
        rowMZ = 16,
        rowMembers = 17,
        rowMemberFx = 18,
        rowMemberMz = 23,
        rowFbz = 26,
        rowPlates = 27,
        rowBearing = 35,
        rowCables = 36,
        rowSprings = 39,
        rowSpringF = 40,
        rowSpringM = 41,
        rowStatics = 42,
        rowDirection = 43,
        rowApplied = 44,
        rowReaction = 45,
        rowBalance = 46,
        rowError = 47,
        rowSelfWeight = 48,
        rowModal = 55,
        rowFrequency = 56,
        rowAreaSides = 64,
        rowCount = 73
    };
    // Help of the headings without their own and of rows outside the table.
    static constexpr unsigned DefaultHelpId = 20766;

    explicit CResultInspector(CWindowFilter* filter);

    // True while the window still shows the inspector's result case of a load case the project
    // holds; a window that shows another result case makes the inspector stale for good.
    bool IsCurrent();
    // Current, and the load case has results to show.
    bool HasResults();

    void Load() override { UpdateShownRows(); }
    void UpdateShownRows() override;
    int Count() override { return 1; }
    int RowCount(bool shownOnly) override;
    bool IsRowShown(int row) override;
    ETCellType CellType(int row) override;
    QString RowLabel(int row) override;
    QString RowValue(int row) override;
    int DropCount(int row) override { return m_rows.DropCount(row); }
    QString DropItem(int row, int index) override { return m_rows.DropItem(row, index); }
    int DropCurrent(int row) override { return m_rows.DropCurrent(row); }
    int CheckState(int row) override { return m_rows.CheckState(row); }
    unsigned HelpId(int row) override { return m_rows.HelpId(row); }
    bool SetText(int, const QString&, QString& error) override
    {
        error.clear();
        return false;
    }
    // Sets the statics direction; nothing to apply.
    bool SelectDropItem(int row, int index) override;
    // Sections only; nothing to apply.
    bool SetCheck(int row, int state) override { return m_rows.SetCheck(row, state); }
    bool Apply() override { return true; }

    // The statics direction (ETDirection) shared by every result inspector.
    static int StaticsDirection();

private:
    // The visibility pass: what the case is, what the model holds, what is selected.
    void study();

    TInspectorRows<SResultView> m_rows;
};
