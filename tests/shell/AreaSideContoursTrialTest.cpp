// Area-side results in the running program, tried as a new user would: a square slab meshed into
// plates on stiff edge beams under its own weight; the Result View tab (which analyses it), then
// Area Side Results "Bending Moment" chosen on the Filter tab: each side coloured by the moment it
// passes, largest at its middle, with the area-side legend (area-side-contours.png). The same slab
// with its mesh made into plates of the model keeps its side contours.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/WinInspector.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "shell/commands/ModelCommands.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

using bvtest::NewProjectTest;

namespace {

constexpr double a = 240.0; // a 20 ft square slab, 8 in thick, in the XZ plane

// The slab on stiff edge beams held at the corners (held false: the corners are free for now), with
// its sides, and a "Dead" case of its own weight.
CArea* slabOnEdgeBeams(bool held = true)
{
    CNode* corners[4];
    const double at[4][2] = {{0, 0}, {0, a}, {a, a}, {a, 0}};
    for (int k = 0; k < 4; ++k) {
        corners[k] = new CNode(at[k][0], 0.0, at[k][1]);
        corners[k]->supportState(held ? edAll : 0);
        EXPECT_TRUE(theController.add(corners[k]));
    }
    for (int k = 0; k < 4; ++k) {
        auto* beam = new CMember(corners[k], corners[(k + 1) % 4]);
        CProperty p;
        p.setValues(1e3, 0.0, 0.0, 1e7, 1e7, 1e7, 24.0, 12.0);
        beam->property(p, 1);
        CMaterial steel;
        steel.modulusOfElasticity(29000.0);
        steel.weightDensity(0.0);
        beam->material(steel);
        EXPECT_TRUE(theController.add(beam));
    }
    CChain outline(ectArea);
    for (const auto& p : at)
        outline.addPoint(CCoordinate(p[0], 0.0, p[1]));
    auto* slab = new CArea(outline);
    slab->generatesPlates(true);
    slab->meshThickness(8.0);
    CMaterial concrete;
    concrete.modulusOfElasticity(3600.0);
    concrete.poissonRatio(0.2);
    concrete.weightDensity(150.0 / 1728.0 / 1000.0);
    slab->meshMaterial(concrete);
    EXPECT_TRUE(theController.add(slab));
    theModel.createMissingAreaSides();
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    dead->selfWeight(swVertical);
    EXPECT_TRUE(theController.add(dead));
    return slab;
}

// The active window's Result View with the Filter tab's Area Side Results set as a user sets them
// to the bending moment; the sides and their legend shown, the loads hidden; turned and fitted.
void showSideMoments(CMainFrame* f, CGraphicView*& view)
{
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    view = window->graphicView();
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_EQ(view->windowType(), wtResults);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc && rc->isValid()) << "the tab analysed the slab";

    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    CViewGrid* grid = bar->viewGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    CWindowFilter& filter = view->filter();
    if (!filter.flag(CWindowFilter::showAreas))
        bvtest::clickRow(grid, CWinInspector::rowAreas);
    EXPECT_TRUE(filter.flag(CWindowFilter::showAreas));
    bvtest::clickRow(grid, 40);
    ASSERT_TRUE(
        grid->chooseFromList(bvtest::lineOfRow(grid, 40), 1, theStructure.areaResultIndex(earBendingMoment) - 1));
    EXPECT_EQ(filter.areaFilter().resultType, earBendingMoment);
    // The sides shown (Area Details, Sides), the loads out of the way.
    filter.setFlag(CWindowFilter::showAreaSides, true);
    filter.setFlag(CWindowFilter::showLoads, false);
    filter.setFlag(CWindowFilter::showAreaSideLegend, true);
    view->camera().dragRotate(-30, 25);
    view->zoomExtents(false);
    view->onFilterChanged();
    view->grabFramebuffer();
}

} // namespace

TEST_F(NewProjectTest, ASlabsSidesShowTheMomentsTheyPassInTheResultView)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1400, 1000);
    CArea* slab = slabOnEdgeBeams();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicView* view = nullptr;
    showSideMoments(f, view);
    ASSERT_NE(view, nullptr);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc);
    CWindowFilter& filter = view->filter();
    // The list offers what the slab's plates carry; Bending Moment is its last entry.
    ASSERT_EQ(theStructure.areaResults(), 5);
    EXPECT_EQ(filter.areaFilter().resultKind, 0) << "the moment per length at each point";
    CGraphicScene& scene = view->scene();
    EXPECT_TRUE(scene.areaSideContourOn());
    // A clamped edge's moment, largest at the middle of each side: about q a^2 / 20 per length.
    const double q = 8.0 * 150.0 / 1728.0 / 1000.0;
    EXPECT_NEAR(std::abs(scene.areaSideBar().maximum()), 0.0513 * q * a * a, 0.25 * 0.0513 * q * a * a);
    EXPECT_EQ(scene.areaSideBar().label(), QStringLiteral("Area Side: Unit Force Bending Moment"));
    const CResult* r = rc->result(slab);
    ASSERT_TRUE(r);
    for (int side = 1; side <= 4; ++side) {
        SCOPED_TRACE(side);
        const int n = r->areaSideInternalPointCount(side);
        ASSERT_GE(n, 3);
        int largest = 1;
        for (int i = 1; i <= n; ++i)
            if (std::abs(filter.areaFilter().resultValue(*r, side, i))
                > std::abs(filter.areaFilter().resultValue(*r, side, largest)))
                largest = i;
        EXPECT_GT(largest, 1);
        EXPECT_LT(largest, n);
    }
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "area-side-contours.png");
}

// The slab's mesh made into plates of the model (Model | Make Automesh into Plate Elements) before
// the analysis: the area no longer generates plates, yet its sides still show the moments its
// plates pass, with the legend (area-side-contours-model-plates.png).
TEST_F(NewProjectTest, ASlabWhoseMeshBecamePlatesStillShowsTheMomentsItsSidesPass)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1400, 1000);
    CArea* slab = slabOnEdgeBeams(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    QDeadlineTimer deadline(60000);
    while (theAreaManager.meshingInProgress() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    ASSERT_FALSE(theAreaManager.meshingInProgress());
    ASSERT_TRUE(slab->isMeshed());
    slab->select();
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Converting an area mesh to regular plate elements disables auto-meshing for this "
                                    "area. Continue anyway?"),
                     IDYES);
        f->commands<CModelCommands>()->OnConvertAutoMesh();
    }
    ASSERT_FALSE(slab->generatesPlates());
    ASSERT_GT(theModel.elements(eePlanar, EScope::All).size(), 16);
    ASSERT_TRUE(slab->hasSideResultEntities());
    slab->unSelect();
    // The corners held now, so that the mesh's nodes stayed free.
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {0.0, a}, {a, a}, {a, 0.0}}) {
        CNode* corner = theModel.nodeAt(CCoordinate(x, 0.0, z));
        ASSERT_TRUE(corner);
        corner->supportState(edAll);
    }

    CGraphicView* view = nullptr;
    showSideMoments(f, view);
    ASSERT_NE(view, nullptr);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc);
    EXPECT_EQ(rc->result(slab), nullptr) << "the area has no result of its own";
    CWindowFilter& filter = view->filter();
    filter.setShow(CWindowFilter::skPlates, false);
    filter.setShow(CWindowFilter::skNodes, false); // the mesh's nodes are nodes of the model now
    view->onFilterChanged();
    view->grabFramebuffer();
    CGraphicScene& scene = view->scene();
    EXPECT_TRUE(scene.areaSideContourOn());
    const double q = 8.0 * 150.0 / 1728.0 / 1000.0;
    EXPECT_NEAR(std::abs(scene.areaSideBar().maximum()), 0.0513 * q * a * a, 0.25 * 0.0513 * q * a * a);
    EXPECT_EQ(scene.areaSideBar().label(), QStringLiteral("Area Side: Unit Force Bending Moment"));
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "area-side-contours-model-plates.png");
}
