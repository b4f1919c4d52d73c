// The grid inspector over the project's grids: the rows shown for each kind of grid, the edits
// and their refusals, the segment rows of an irregular grid, sections that change nothing, and
// the current grid after the grid manager closes.
#include "common/ArrayValues.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/GridManager.h"
#include "QMTCore/IrregularGrid.h"
#include "QMTCore/Units.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/GridManagerDlg.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "toolkit/ListCtrl.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <set>

namespace {

using G = CGridInspector;

// Takes the place of the main window while a test runs. The fixture registers it with
// AfxSetMainWnd, so what the inspector reports to the main window lands in a list the tests can
// count.
class MainFrameDouble : public CMsgTarget
{
public:
    // Message and wParam pairs in order of arrival. Nothing here empties the list, so counts grow
    // through a test; a test that wants the effect of one step takes the count before it and
    // compares.
    std::vector<std::pair<UINT, WPARAM>> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        received.emplace_back(message, wParam);
        return 1;
    }
    // Both halves of the pair must match: WM_MODEL_CHANGED with another wParam is recorded but not
    // counted.
    int gridChanges() const
    {
        return int(std::count(received.begin(), received.end(), std::pair<UINT, WPARAM>(WM_MODEL_CHANGED, 30)));
    }
};

class GridInspectorTest : public bvtest::ControllerFixture
{
protected:
    // The frame double is registered last, so messages sent by the earlier setup steps do not
    // reach its list and gridChanges() starts at 0 in the test body.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        Units::setStyle(1, false); // lengths in inches, as the values below are written
        theController.modify(esSpaceFrame);
        AfxSetMainWnd(&mainFrame);
    }
    void TearDown() override
    {
        // The double is a member of the fixture and dies with it, so the global pointer is taken
        // back first.
        AfxSetMainWnd(nullptr);
        // Collapsed sections are kept for the inspector class, not for one inspector. Without this
        // reset a section collapsed in one test would stay collapsed in the next.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        ControllerFixture::TearDown();
    }
    // A second grid of the type, made current.
    CGraphicGrid* current(ETGraphicGridType type)
    {
        CGraphicGrid* g = theGridManager.addGrid(type, "Second");
        // Grids are numbered from 1 and a new one goes to the end, so the count after adding is
        // the number of the new grid.
        G::SetCurrentGrid(theGridManager.gridCount());
        return g;
    }
    // Collects the numbers of the visible rows. RowCount(false) counts hidden rows too, which
    // makes it the right bound for the loop; RowCount(true) would stop too early as soon as a row
    // in the middle is hidden.
    static std::set<int> shown(G& inspector)
    {
        std::set<int> rows;
        const int total = inspector.RowCount(false);
        for (int r = 1; r <= total; ++r)
            if (inspector.IsRowShown(r))
                rows.insert(r);
        return rows;
    }
    // Inspectors are given its address. As a fixture member it outlives the inspectors, which are
    // locals of the test bodies.
    CWindowFilter filter{wtModel};
    MainFrameDouble mainFrame;
};

TEST_F(GridInspectorTest, TheRowsShownFollowTheKindOfTheCurrentGrid)
{
    // Rows that a visible grid of any tested kind shows. Rows 3 and 4 are the visibility rows of
    // grids 1 and 2, so the set holds only while the project has exactly two grids.
    const std::set<int> common = {1, 2, 3, 4, 11, 12, 21, 22, 23, 24, 32, 33, 34, 35};
    auto with = [&](std::initializer_list<int> more) {
        std::set<int> s = common;
        s.insert(more);
        return s;
    };
    // Both ends are included: range(40, 57) gives 18 numbers.
    auto range = [](int first, int last) {
        std::vector<int> v;
        for (int r = first; r <= last; ++r)
            v.push_back(r);
        return v;
    };
    struct Case
    {
        const char* name;
        ETStructure structure;
        ETGraphicGridType type;
        std::set<int> rows;
    };
    // Order matters here: the loops below add the segment rows to entries 7 and 8 by index, so a
    // case inserted before them must shift those indexes. The plane frame variants lose the Z rows
    // of the same grid type, for example 18 and 28 for the Z line.
    std::vector<Case> cases = {
        {"X-Y", esSpaceFrame, ggtRectXY, with({15, 16, 17, 25, 26, 27})},
        {"3-D", esSpaceFrame, ggtRect3D, with({15, 16, 17, 18, 25, 26, 27, 28})},
        {"Z line", esSpaceFrame, ggtLineZ, with({15, 18, 25, 28})},
        {"Z line, plane frame", esPlaneFrame, ggtLineZ, with({15, 25})},
        {"polar", esSpaceFrame, ggtPolarZ, with({15, 18, 19, 25, 28, 29, 30})},
        {"polar, plane frame", esPlaneFrame, ggtPolarZ, with({15, 19, 25, 29, 30})},
        {"spherical", esSpaceFrame, ggtSpherical, with({15, 19, 20, 25, 29, 31})},
        {"irregular 3-D", esSpaceFrame, ggtIrregular3D, with({14, 36, 37, 38, 39})},
        {"irregular, plane frame", esPlaneFrame, ggtIrregularXY, with({14, 36, 37, 38})},
    };
    // Irregular grids: a heading and five segments per direction, X, Y and (in space) Z.
    for (int r : range(40, 57))
        cases[7].rows.insert(r);
    // Two directions of six rows each, 12 in total, end at row 51; the grid in space has three
    // directions, 18 rows, and ends at 57.
    for (int r : range(40, 51))
        cases[8].rows.insert(r);
    for (const Case& c : cases) {
        theController.modify(c.structure);
        // Drops the grid of the previous case, so the new one is again grid 2 and the visibility
        // rows in the common set stay right.
        theGridManager.reset();
        current(c.type);
        G inspector(&filter);
        EXPECT_EQ(shown(inspector), c.rows) << c.name;
        EXPECT_EQ(inspector.RowCount(true), int(c.rows.size())) << c.name;
    }
    // A hidden grid shows only how to pick it and show it again.
    theGridManager.reset();
    current(ggtPolarZ)->setVisibility(false);
    G inspector(&filter);
    EXPECT_EQ(shown(inspector), (std::set<int>{1, 2, 3, 4, 11, 12}));
    // Without a valid current grid nothing shows, and edits say why.
    G::SetCurrentGrid(7);
    // The project has two grids, so 7 names none of them. The inspector built before the switch
    // notices it, because the current grid belongs to the class and is not captured at
    // construction.
    EXPECT_EQ(inspector.RowCount(true), 0);
    QString error;
    EXPECT_FALSE(inspector.SetText(G::rowXLocation, "5", error));
    EXPECT_EQ(error, QStringLiteral("Invalid Grid"));
}

// The visibility list has rows for eight grids, rows 3 to 10. A ninth grid has no place there, so
// rowVisible appears while that grid is current.
TEST_F(GridInspectorTest, GridsBeyondTheEighthShowTheirOwnVisibleRow)
{
    // Starts at 2 because the project already holds one grid. Names and numbers then agree, "G8"
    // being grid 8, and nine grids exist after the loop.
    for (int i = 2; i <= 9; ++i)
        theGridManager.addGrid(ggtRectXY, QStringLiteral("G%1").arg(i));
    G::SetCurrentGrid(9);
    G inspector(&filter);
    EXPECT_TRUE(inspector.IsRowShown(G::rowVisible));
    // Grid n sits in row n + 2, so row 10 is grid 8, the last one the list can hold.
    EXPECT_EQ(inspector.RowLabel(10), QStringLiteral("G8"));
    G::SetCurrentGrid(8);
    inspector.RowCount(true); // a fill pass begins so
    EXPECT_FALSE(inspector.IsRowShown(G::rowVisible));
    // The drop list names every grid and makes the choice current.
    EXPECT_EQ(inspector.DropCount(G::rowCurrentGrid), 9);
    EXPECT_EQ(inspector.DropItem(G::rowCurrentGrid, 9), QStringLiteral("G9"));
    EXPECT_TRUE(inspector.SelectDropItem(G::rowCurrentGrid, 9));
    EXPECT_EQ(G::CurrentGrid(), 9);
    // Entries count from 1 and equal the grid numbers; 10 is one past the last grid and is
    // refused.
    EXPECT_FALSE(inspector.SelectDropItem(G::rowCurrentGrid, 10));
    // Hiding grid 2 from the list.
    EXPECT_TRUE(inspector.SetCheck(4, 0));
    EXPECT_FALSE(theGridManager.grid(2)->isVisible());
    EXPECT_EQ(inspector.RowValue(4), QStringLiteral("Hidden"));
}

TEST_F(GridInspectorTest, SectionsChangeOnlyTheRowsShown)
{
    current(ggtRect3D);
    G inspector(&filter);
    // Checking a heading with 1 collapses it. The result is false although the view changed,
    // because it tells the caller whether there is an edit to apply.
    EXPECT_FALSE(inspector.SetCheck(G::rowSpacing, 1));
    EXPECT_FALSE(inspector.IsRowShown(G::rowXSpacing));
    EXPECT_TRUE(inspector.IsRowShown(G::rowXPoints)) << "Extents stay as they were";
    EXPECT_FALSE(inspector.SetCheck(G::rowVisibility, 1));
    EXPECT_FALSE(inspector.IsRowShown(3));
    // Nothing was applied: no undo step, no message, the project unchanged.
    EXPECT_EQ(theController.undoMenu(), QString());
    EXPECT_EQ(mainFrame.gridChanges(), 0);
    // A new inspector keeps "Visibility" collapsed and opens the others.
    G next(&filter);
    EXPECT_FALSE(next.IsRowShown(3));
    EXPECT_TRUE(next.IsRowShown(G::rowXSpacing));
}

// The cases run in order on one grid, and each expected spacing and division triple includes what
// the earlier accepted edits left behind.
TEST_F(GridInspectorTest, EditsChangeTheGridAndRefusalsChangeNothing)
{
    CGraphicGrid* g = current(ggtRect3D);
    G inspector(&filter);
    struct Case
    {
        int row;
        const char* text;
        bool taken;
        // Expected message; "?" stands for some text whose wording is not compared.
        const char* error;
        CPoint3D spacing;
        CPoint3D divisions;
    };
    // Z shows how spacing and divisions are tied: spacing 0 also sets the divisions to 0, and the
    // next positive spacing, 2.5, brings back 1 division, not the earlier 10. Zero X points are
    // refused and leave both triples as they were.
    const Case cases[] = {
        {G::rowXSpacing, "24", true, "", {24, 120, 120}, {10, 10, 10}},
        {G::rowZSpacing, "0", true, "", {24, 120, 0}, {10, 10, 0}},     // no levels: a flat grid
        {G::rowZSpacing, "2.5", true, "", {24, 120, 2.5}, {10, 10, 1}}, // one level again
        {G::rowXPoints, "0", false, "Invalid Grid", {24, 120, 2.5}, {10, 10, 1}},
        {G::rowYPoints, "4", true, "", {24, 120, 2.5}, {10, 4, 1}},
        {G::rowXSpacing, "abc", false, "?", {24, 120, 2.5}, {10, 4, 1}},
    };
    int applied = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row));
        QString error;
        EXPECT_EQ(inspector.SetText(c.row, c.text, error), c.taken);
        if (c.error[0] == '?')
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(g->spacing(), c.spacing);
        EXPECT_EQ(g->divisions(), c.divisions);
        // Adds 1 for an accepted edit and 0 for a refused one, so a refusal that still told the
        // frame would break the count below.
        applied += c.taken;
        // Each accepted edit is applied: the frame hears that the grids changed.
        EXPECT_EQ(mainFrame.gridChanges(), applied);
    }
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Grids"));
    EXPECT_FALSE(theController.isProjectSaved());

    // A polar grid may be flat, so its Z-Points take 0.
    CGraphicGrid* polar = current(ggtPolarZ);
    // The inspector from above is used on purpose: its edits must now reach the polar grid, which
    // became current after the inspector was built.
    QString error;
    EXPECT_TRUE(inspector.SetText(G::rowZPoints, "0", error));
    EXPECT_EQ(polar->divisions().z, 0);
    EXPECT_FALSE(inspector.SetText(G::rowZPoints, "-1", error));
    EXPECT_EQ(error, QStringLiteral("Invalid Grid"));
    EXPECT_TRUE(inspector.SetText(G::rowXLocation, "36", error));
    // The typed 36 is stored unchanged because the fixture sets lengths to inches.
    EXPECT_EQ(polar->origin().x, 36);
}

TEST_F(GridInspectorTest, SegmentCountsRebuildTheSizeListsAndSegmentRowsEditThem)
{
    // The cast is unchecked and relies on the manager creating a CIrregularGrid for this type.
    auto* g = static_cast<CIrregularGrid*>(current(ggtIrregular3D));
    // The test starts from two X segments, one Y segment and no Z segments. Later cases build on
    // these lists, so the test stops if they are not accepted.
    ASSERT_TRUE(g->setPointSpacings(CPoint3D(), bvtest::arrayOf<double>({10, 20}), bvtest::arrayOf<double>({30}),
                                    bvtest::arrayOf<double>({})));
    G inspector(&filter);
    struct Case
    {
        int row;
        const char* text;
        bool taken;
        const char* error;
        std::vector<double> x, z;
    };
    // Growing a list repeats its last size: {10, 20} with count 4 becomes {10, 20, 20, 20}.
    // Shrinking cuts from the end, so count 1 leaves {10}. A negative count leaves both lists
    // alone.
    const Case cases[] = {
        {G::rowXSegments, "4", true, "", {10, 20, 20, 20}, {}},
        {G::rowZSegments, "2", true, "", {10, 20, 20, 20}, {120, 120}}, // an empty list fills with 120
        {G::rowXSegments, "1", true, "", {10}, {120, 120}},
        {G::rowXSegments, "-1", false, "Must be >=0", {10}, {120, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_EQ(inspector.SetText(c.row, c.text, error), c.taken);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(bvtest::valuesOf(g->pointSpacings(0)), c.x);
        EXPECT_EQ(bvtest::valuesOf(g->pointSpacings(2)), c.z);
    }
    // Blocks X (heading, 1 segment), Y (heading, 1), Z (heading, 2) after the fixed rows.
    ASSERT_EQ(inspector.RowCount(false), 39 + 7);
    // With the counts now 1, 1 and 2 the rows are 40 and 41 for X, 42 and 43 for Y, and 44 to 46
    // for Z.
    EXPECT_EQ(inspector.RowLabel(40), QStringLiteral("X Segment Sizes"));
    EXPECT_EQ(inspector.CellType(40), ctSection);
    EXPECT_EQ(inspector.RowLabel(44), QStringLiteral("Z Segment Sizes"));
    EXPECT_EQ(inspector.RowLabel(46), QStringLiteral("Segment #2"));
    QString error;
    EXPECT_TRUE(inspector.SetText(46, "60", error));
    EXPECT_EQ(bvtest::valuesOf(g->pointSpacings(2)), (std::vector<double>{120, 60}));
    EXPECT_FALSE(inspector.SetText(46, "0", error)) << "a segment has a length";
    EXPECT_FALSE(error.isEmpty());
    // Collapsing the Y heading takes its segment away.
    EXPECT_FALSE(inspector.SetCheck(42, 1));
    // The segment row leaves the total itself, from 46 to 45, and the rows behind it move up: the
    // Z heading goes from 44 to 43. Row numbers taken before a collapse are therefore stale after
    // it.
    EXPECT_EQ(inspector.RowCount(false), 39 + 6);
    EXPECT_EQ(inspector.RowLabel(43), QStringLiteral("Z Segment Sizes"));
}

TEST_F(GridInspectorTest, TheManagerMakesANewGridCurrentAndOtherwiseKeepsTheCurrentOne)
{
    theGridManager.addGrid(ggtRectXY, "Two");
    theGridManager.addGrid(ggtRectXY, "Three");
    G inspector(&filter);
    struct Case
    {
        const char* name;
        int current;
        bool add;
        int after;
    };
    // The adding case comes last because it leaves a fourth grid behind. The others count on the
    // three grids made above.
    const Case cases[] = {{"grid 1 current, nothing added", 1, false, 1},
                          {"grid 2 current, nothing added", 2, false, 2},
                          {"a grid added", 1, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G::SetCurrentGrid(c.current);
        const int changes = mainFrame.gridChanges();
        bvtest::ScriptedDialogs dialogs;
        // Registered before the press that opens the dialog. The lambda drives the dialog and has
        // to end with the Close click.
        dialogs.expect("Grid Manager", [&](QDialog& d) {
            auto* list = qobject_cast<CListCtrl*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_LIST));
            // Grid 1 current opens with nothing selected; another current grid is selected.
            EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), c.current == 1 ? -1 : c.current - 1);
            if (c.add) {
                // The entry is looked up by its type value, so the test does not depend on the
                // order of the combo box. Choosing it adds the grid at once, with no further
                // button.
                auto* types = qobject_cast<QComboBox*>(CDlgItems::find(&d, CGridManagerDlg::IDC_GRID_TYPE));
                CDlgItems::choose(&d, CGridManagerDlg::IDC_GRID_TYPE, types->findData(int(ggtLineX)));
            }
            CDlgItems::click(&d, CGridManagerDlg::IDC_CLOSE);
        });
        EXPECT_EQ(inspector.EllipsisPressed(G::rowGridManager), 1);
        EXPECT_EQ(G::CurrentGrid(), c.after);
        // Closing the manager reports one change even if no grid was added.
        EXPECT_EQ(mainFrame.gridChanges(), changes + 1);
    }
}

} // namespace
