// The Filter tab of the running program, tried as a user would: the portal frame example opened,
// members switched off and on again with a click, node labels switched on, and Shift-click on
// "Nodes" to show the nodes only. The active view's filter follows every click at once. With
// BREVANT_SCREENSHOT_DIR set it saves filter-tab.png (node names shown, members hidden) and
// filter-tab-members.png (members shown again, with their names). A second trial picks two plot
// types for the example's member graph on the Filter tab (member-graph-plots.png).
#include "shell/ShellTestSupport.h"

#include "../bench/FrameProjectGenerator.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/WinInspector.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MultiMemberView.h"
#include "shell/BVCommandBar.h"
#include "shell/ImageComboBox.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/DlgItems.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using bvtest::saveShot;

namespace {

bool gShift = false;
bool shiftQuery()
{
    return gShift;
}

int lineOf(CTwoColGrid* grid, int row)
{
    return bvtest::lineOfRow(grid, row);
}

void click(CTwoColGrid* grid, int row, int col = 1)
{
    bvtest::clickRow(grid, row, col);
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
    CGraphicView* view = f->windows().activeGraphicView();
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
    bvtest::settle(f);
    saveShot(f, "filter-tab.png");

    // Members back with their names.
    click(grid, CWinInspector::rowMembers);
    EXPECT_TRUE(filter.flag(CWindowFilter::showMembers));
    click(grid, 50, 0);
    click(grid, 51);
    EXPECT_TRUE(filter.flag(CWindowFilter::showMemberNames));
    bvtest::settle(f);
    saveShot(f, "filter-tab-members.png");

    // Shift-click "Nodes": the nodes only; the Members switch goes off, Nodes stays on.
    gShift = true;
    click(grid, CWinInspector::rowNodes);
    gShift = false;
    EXPECT_TRUE(filter.flag(CWindowFilter::showNodes));
    EXPECT_FALSE(filter.flag(CWindowFilter::showMembers));
    EXPECT_EQ(grid->GetItemText(lineOf(grid, CWinInspector::rowMembers), 1), "Hidden");

    // Another load case from the case list, one without loads: the view takes it, the list shows
    // it and the Filter tab refills for it (no loads, no Loads row).
    auto* empty = new CServiceCase(QStringLiteral("Empty Case"));
    ASSERT_TRUE(theController.add(empty));
    CLoadCase* first = filter.loadCase();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(lineOf(grid, 11), -1) << "the example's case has loads";
    CImageComboBox* cases = f->modelBar()->list(BVCommandBar::IDC_CASE_LIST);
    const int emptyEntry = cases->findText(empty->name(), Qt::MatchContains);
    ASSERT_GE(emptyEntry, 0);
    ASSERT_TRUE(CDlgItems::choose(f->modelBar(), BVCommandBar::IDC_CASE_LIST, emptyEntry));
    EXPECT_EQ(view->filter().loadCase(), empty);
    EXPECT_EQ(lineOf(grid, 11), -1);
    // And back.
    ASSERT_TRUE(CDlgItems::choose(f->modelBar(), BVCommandBar::IDC_CASE_LIST, 0));
    EXPECT_EQ(view->filter().loadCase(), first);
    EXPECT_NE(lineOf(grid, 11), -1);
    CWinInspector::SetShiftQuery(nullptr);
}

// A project without load cases: members drawn in a new project, then the same project saved and
// opened again. Every model change must leave the Filter tab on the view's own filter (it once went
// over to the frame's prototype filter, so its switches showed but the picture never changed).
TEST_F(NewProjectTest, FilterTabDrivesTheViewOfAProjectWithoutLoadCases)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(0, 120, 0);
    auto* c = new CNode(144, 120, 0);
    for (CData* object : std::initializer_list<CData*>{a, b, c, new CMember(a, b), new CMember(b, c)})
        ASSERT_TRUE(theController.add(object));
    ASSERT_EQ(theProject.loadCases(lcService), 0);
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("no-cases.bvp"));
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));

    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "opened from its file" : "drawn in a new project");
        if (reopened) {
            theController.setProjectChanged();
            if (CBVDocument* doc = CBVDocument::current())
                doc->SetModifiedFlag(false);
            ASSERT_NE(app->OpenDocumentFile(path), nullptr);
            ASSERT_EQ(theProject.loadCases(lcService), 0);
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
        CGraphicView* view = f->windows().activeGraphicView();
        ASSERT_NE(view, nullptr);
        CProjectBar* bar = f->projectBar();
        bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
        CViewGrid* grid = bar->viewGrid();
        ASSERT_NE(grid->inspector(), nullptr);
        EXPECT_EQ(grid->filter(), &view->filter()) << "the tab edits the active view's filter";
        CWindowFilter& filter = view->filter();
        const bool nodes = filter.flag(CWindowFilter::showNodes);
        const bool picture = filter.flag(CWindowFilter::pictureView);
        click(grid, CWinInspector::rowNodes);
        EXPECT_EQ(filter.flag(CWindowFilter::showNodes), !nodes);
        // A model change between two clicks keeps the tab on the view.
        // (New nodes: the reopened project has its own copies of a, b and c.)
        auto* d = new CNode(144, 0, 0);
        auto* e = new CNode(144, 0, 120);
        ASSERT_TRUE(theController.add(d));
        ASSERT_TRUE(theController.add(e));
        ASSERT_TRUE(theController.add(new CMember(d, e)));
        EXPECT_EQ(grid->filter(), &view->filter());
        bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
        click(grid, CWinInspector::rowPictureView);
        EXPECT_EQ(filter.flag(CWindowFilter::pictureView), !picture);
        bvtest::settle(f);
        if (reopened)
            saveShot(f, "filter-tab-applied.png");
    }
}

TEST_F(NewProjectTest, FilterTabPicksTwoPlotTypesForAMemberGraph)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 800);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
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
    // A plane frame's graph starts in a style its short list does not offer: the row names it.
    ASSERT_GE(graph.memberGraphStyle(), 3);
    EXPECT_EQ(grid->GetItemText(styleLine, 1), QString::fromLatin1(MemberGraphStyleName[graph.memberGraphStyle()]));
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
    bvtest::settle(f);
    saveShot(f, "member-graph-plots.png");
}

// The results of a real model, tried as a user would: the generated 3 x 3-bay, 10-storey frame,
// the Result View tab (which analyses it), then on the Filter tab member results "Moment Mz" drawn
// as colours, the loads hidden and the reactions FY and MZ shown. The view shows the displaced
// shape coloured by the moment with the member legend, and the reactions at the supports
// (results-contours.png).
TEST_F(NewProjectTest, TheGeneratedFrameShowsMomentContoursOnItsDisplacedShape)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1400, 1000);
    {
        bvbench::FrameProject p;
        p.bays = 3;
        p.storeys = 10;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    CGraphicView* view = window->graphicView();
    ASSERT_EQ(view->windowType(), wtResults);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc && rc->isValid()) << "the tab analysed the frame";

    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    CViewGrid* grid = bar->viewGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    CWindowFilter& filter = view->filter();

    // Member results: Moment Mz, as colours.
    click(grid, CWinInspector::rowMemberResults);
    ASSERT_TRUE(grid->chooseFromList(lineOf(grid, CWinInspector::rowMemberResults), 1,
                                     theStructure.memberResultIndex(emrMomentZ) - 1));
    EXPECT_EQ(filter.memberFilter().resultType, emrMomentZ);
    click(grid, CWinInspector::rowMemberGraphics);
    ASSERT_TRUE(grid->chooseFromList(lineOf(grid, CWinInspector::rowMemberGraphics), 1, 1));
    EXPECT_TRUE(filter.memberFilter().contour);
    EXPECT_FALSE(filter.memberFilter().diagram);
    // The reactions: the vertical force and the moment about Z only.
    click(grid, 32);
    EXPECT_TRUE(filter.flag(CWindowFilter::showReactions));
    for (int row : {33, 35, 36, 37})
        click(grid, row);
    EXPECT_TRUE(filter.flag(CWindowFilter::showReactionFY));
    EXPECT_TRUE(filter.flag(CWindowFilter::showReactionMZ));
    EXPECT_FALSE(filter.flag(CWindowFilter::showReactionFX));
    EXPECT_TRUE(filter.flag(CWindowFilter::showDisplaced));

    // The loads of the case are not wanted here.
    click(grid, 11);
    EXPECT_FALSE(filter.flag(CWindowFilter::showLoads));

    // Turned a little and fitted, as with View, Zoom Extents.
    view->camera().dragRotate(-25, 15);
    view->zoomExtents(false);

    view->update();
    view->grabFramebuffer();
    CGraphicScene& scene = view->scene();
    EXPECT_TRUE(scene.memberContourOn());
    // The legend spans the frame's moments: the end of larger magnitude at its red end.
    const double first = scene.memberBar().maximum(), second = scene.memberBar().minimum();
    EXPECT_GT(std::abs(first), 0.0);
    EXPECT_GE(std::abs(first), std::abs(second));
    EXPECT_EQ(scene.memberBar().label(), QStringLiteral("Member: Moment Mz"));
    const CGraphicsMember* g = scene.resultGraphics(eeMember, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->textureCoords().size(), g->points().size()) << "coloured along its stations";
    EXPECT_GT(g->distortionFactor(), 1.0) << "the displaced shape is drawn larger than life";
    bvtest::settle(f);
    saveShot(f, "results-contours.png");
}
