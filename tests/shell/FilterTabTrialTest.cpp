// The Filter tab of the running program, tried as a user would: the portal frame example opened,
// members switched off and on again with a click, node labels switched on, and Shift-click on
// "Nodes" to show the nodes only. The active view's filter follows every click at once. With
// BREVANT_SCREENSHOT_DIR set it saves filter-tab.png (node names shown, members hidden) and
// filter-tab-members.png (members shown again, with their names). A second trial picks two plot
// types for the example's member graph on the Filter tab (member-graph-plots.png).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/WinInspector.h"
#include "QMTData/Structure.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MultiMemberView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"

#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

bool gShift = false;
bool shiftQuery() { return gShift; }

int lineOf(CTwoColGrid* grid, int row)
{
    for (int line = 0; line < grid->GetRowCount(); ++line) {
        CGridItem item;
        item.row = line;
        item.col = 1;
        if (grid->GetItem(item) && item.property == row)
            return line;
    }
    return -1;
}

void click(CTwoColGrid* grid, int row, int col = 1)
{
    const int line = lineOf(grid, row);
    ASSERT_GE(line, 0) << "row " << row << " is not shown";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(line, col).center());
}

} // namespace

TEST_F(NewProjectTest, FilterTabHidesMembersAndShowsNodeNamesInTheView)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    CWinInspector::SetShiftQuery(&shiftQuery);
    f->resize(1200, 800);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    CViewGrid* grid = bar->viewGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    CGraphicView* view = f->activeGraphicView();
    ASSERT_NE(view, nullptr);
    CWindowFilter& filter = view->filter();
    ASSERT_TRUE(filter.flag(CWindowFilter::showMembers));

    // Members off: the view's filter follows, Member Details goes away.
    click(grid, CWinInspector::rowMembers);
    EXPECT_FALSE(filter.flag(CWindowFilter::showMembers));
    EXPECT_EQ(grid->GetItemText(lineOf(grid, CWinInspector::rowMembers), 1), "Hidden");
    EXPECT_EQ(lineOf(grid, 50), -1);

    // Node Details open, names on.
    click(grid, 109, 0);
    click(grid, 110);
    EXPECT_TRUE(filter.flag(CWindowFilter::showNodeNames));
    QTest::qWait(100);
    saveShot(f, "filter-tab.png");

    // Members back with their names.
    click(grid, CWinInspector::rowMembers);
    EXPECT_TRUE(filter.flag(CWindowFilter::showMembers));
    click(grid, 50, 0);
    click(grid, 51);
    EXPECT_TRUE(filter.flag(CWindowFilter::showMemberNames));
    QTest::qWait(100);
    saveShot(f, "filter-tab-members.png");

    // Shift-click "Nodes": the nodes only; the Members switch goes off, Nodes stays on.
    gShift = true;
    click(grid, CWinInspector::rowNodes);
    gShift = false;
    EXPECT_TRUE(filter.flag(CWindowFilter::showNodes));
    EXPECT_FALSE(filter.flag(CWindowFilter::showMembers));
    EXPECT_EQ(grid->GetItemText(lineOf(grid, CWinInspector::rowMembers), 1), "Hidden");
    CWinInspector::SetShiftQuery(nullptr);
}

TEST_F(NewProjectTest, FilterTabPicksTwoPlotTypesForAMemberGraph)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->tabWindow()->tabControl()->setCurrentIndex(wtMemberGraph);
    CWindowFilter& graph = window->multiMemberView()->filter();
    ASSERT_EQ(graph.windowType(), wtMemberGraph);

    CProjectBar* bar = f->projectBar();
    // A graph window brings the Filter tab forward (its Modify tab is not offered).
    EXPECT_EQ(bar->tabs()->currentIndex(), CProjectBar::tabFilter);
    CViewGrid* grid = bar->viewGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    // Custom plots: Plot 1 and Plot 2 by the drop lists.
    const int styleLine = lineOf(grid, CWinInspector::rowPlotStyle);
    ASSERT_GE(styleLine, 0);
    click(grid, CWinInspector::rowPlotStyle);
    ASSERT_TRUE(grid->chooseFromList(styleLine, 1, 0)); // list places count from 0
    EXPECT_EQ(graph.memberGraphStyle(), 0);
    click(grid, CWinInspector::rowMemberPlot1);
    ASSERT_TRUE(grid->chooseFromList(lineOf(grid, CWinInspector::rowMemberPlot1), 1,
                                     theStructure.memberResultIndex(emrAxial) - 1));
    click(grid, CWinInspector::rowMemberPlot1 + 1);
    ASSERT_TRUE(grid->chooseFromList(lineOf(grid, CWinInspector::rowMemberPlot1 + 1), 1,
                                     theStructure.memberResultIndex(emrMomentZ) - 1));
    EXPECT_EQ(graph.memberFilter().getPlotType(0), emrAxial);
    EXPECT_EQ(graph.memberFilter().getPlotType(1), emrMomentZ);
    EXPECT_EQ(grid->GetItemText(lineOf(grid, CWinInspector::rowMemberPlot1 + 1), 1), QStringLiteral("Moment Mz"));
    QTest::qWait(100);
    saveShot(f, "member-graph-plots.png");
}
