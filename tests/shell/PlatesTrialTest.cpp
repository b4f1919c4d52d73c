// Plates and areas in the running program, tried as a new user would: the generated frame with a
// first floor of plates, springs at its corner columns and a roof area with a hole, shown in its
// model view; then the Result View tab (which analyses it) with the plate results "Displacement"
// chosen on the Filter tab and the loads hidden: the slab coloured by its deflection with the
// plate legend (plates-areas.png, and plates-areas-model.png for the model view).
#include "shell/ShellTestSupport.h"

#include "../bench/FrameProjectGenerator.h"
#include "QMTCore/Units.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/WinInspector.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"

#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;

TEST_F(NewProjectTest, TheGeneratedFloorOfPlatesShowsItsDeflectionInTheResultView)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1400, 1000);
    {
        bvbench::FrameProject p;
        p.bays = 3;
        p.storeys = 3;
        p.plateFloor = true;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 144);
    EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
    EXPECT_EQ(theModel.area(1, EScope::All)->holes(), 1);
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    CGraphicView* view = window->graphicView();
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    CViewGrid* grid = bar->viewGrid();
    ASSERT_NE(grid->inspector(), nullptr);
    CWindowFilter& filter = view->filter();
    // The areas and springs shown, the loads hidden, the springs named.
    if (!filter.flag(CWindowFilter::showAreas))
        bvtest::clickRow(grid, CWinInspector::rowAreas);
    EXPECT_TRUE(filter.flag(CWindowFilter::showAreas));
    if (!filter.CanShowSprings())
        bvtest::clickRow(grid, CWinInspector::rowSpringSupports);
    EXPECT_TRUE(filter.CanShowSprings());
    bvtest::clickRow(grid, 11);
    EXPECT_FALSE(filter.flag(CWindowFilter::showLoads));
    filter.setFlag(CWindowFilter::showSpringNames, true);
    view->camera().dragRotate(-30, 25);
    view->zoomExtents(false);
    view->update();
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "plates-areas-model.png");

    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    ASSERT_EQ(view->windowType(), wtResults);
    const CResultCase* rc = view->filter().resultCase();
    ASSERT_TRUE(rc && rc->isValid()) << "the tab analysed the frame";

    bar->tabs()->setCurrentIndex(CProjectBar::tabFilter);
    ASSERT_NE(grid->inspector(), nullptr);
    // Plate results: Displacement.
    bvtest::clickRow(grid, 24);
    ASSERT_TRUE(grid->chooseFromList(bvtest::lineOfRow(grid, 24), 1, theStructure.plateResultIndex(1) - 1));
    EXPECT_EQ(filter.plateFilter().resultType, 1);
    if (filter.flag(CWindowFilter::showLoads))
        bvtest::clickRow(grid, 11);
    EXPECT_FALSE(filter.flag(CWindowFilter::showLoads));
    view->update();
    view->grabFramebuffer();
    CGraphicScene& scene = view->scene();
    EXPECT_TRUE(scene.plateContourOn());
    EXPECT_GT(std::abs(scene.plateBar().maximum()), 0.0);
    EXPECT_EQ(scene.plateBar().label(), QStringLiteral("Plate: Displacement"));
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "plates-areas.png");
}
