// The area inspectors of the running program, tried as a new user would on a floor of four columns
// under a 240 x 240 slab area with a linear area load in the Dead case. The harness selects
// through the model and tells the frame as the view would. The area is made one-way and its span
// picked from two of its vertices; the load's end pressure is set; two vertices move 12 in along X
// together; each change is undone. With BREVANT_SCREENSHOT_DIR set it saves area-inspector.png
// (the one-way area with its span points).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/inspectors/AreaInspector.h"
#include "dialogs/inspectors/AreaLoadInspector.h"
#include "dialogs/inspectors/AreaVertexInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "graphics/GraphicView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using AI = CAreaInspector;
using ALI = CAreaLoadInspector;
using AVI = CAreaVertexInspector;

using bvtest::ModifyTab;

TEST_F(CommandTest, AreaInspectorsSpanAnAreaSetALoadAndMoveVertices)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    const double corners[4][2] = {{0, 0}, {240, 0}, {240, 240}, {0, 240}};
    for (const auto& c : corners)
        member(node(c[0], c[1], -144), node(c[0], c[1], 0));
    CChain outline;
    for (const auto& c : corners)
        outline.addPoint(CCoordinate(c[0], c[1], 0));
    auto* slab = new CArea(outline);
    ASSERT_TRUE(theController.add(slab));
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    auto* pressure = new CAreaLoad();
    pressure->area(*slab);
    pressure->loadType(CAreaLoad::altLinear);
    CVector3D points[3] = {{0, 0, 0, -0.001}, {240, 0, 0, -0.001}, {}};
    pressure->setMagnitudes(points);
    pressure->chooseGoodDirections();
    ASSERT_TRUE(theController.add(dead, pressure));

    CGraphicView* v = view();
    ASSERT_NE(v, nullptr);
    v->setLoadCase(dead);
    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar};
    const auto tell = [&] {
        sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
        bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    };
    const auto selectArea = [&] {
        theModel.unSelectEverything();
        dead->selectAllLoads(false);
        slab->select();
        tell();
    };

    // One-way, spanning from the first vertex to the fourth (along Y).
    selectArea();
    ASSERT_TRUE(dynamic_cast<AI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(AI::rowSpanType), "Two Way");
    tab.choose(AI::rowSpanType, 0);
    EXPECT_TRUE(slab->isOneWay());
    EXPECT_EQ(tab.valueOf(AI::rowUseGlobal), "Yes");
    bvtest::clickRow(tab.grid(), AI::rowUseGlobal);
    EXPECT_FALSE(slab->usesGlobalSpanDirection());
    const int nodesInPlane = 4;
    tab.choose(AI::rowSpanFrom, nodesInPlane + 0); // V01
    tab.choose(AI::rowSpanTo, nodesInPlane + 3);   // V04
    EXPECT_TRUE(slab->spanDirection() == CVector3D(0, 1, 0));
    EXPECT_TRUE(tab.valueOf(AI::rowSpanFrom).startsWith("V01:"));
    EXPECT_TRUE(tab.valueOf(AI::rowSpanTo).startsWith("V04:"));
    EXPECT_EQ(theController.undoMenu(), "Edit Areas");
    v->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "area-inspector.png");

    // The linear load's end pressure.
    theModel.unSelectEverything();
    pressure->select();
    tell();
    ASSERT_TRUE(dynamic_cast<ALI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(ALI::rowType), "Linear");
    const QString end = Units::show(unPressure, -0.002, true);
    tab.type(ALI::rowEndPressure, end);
    CVector3D now[3];
    pressure->getMagnitudes(now);
    EXPECT_DOUBLE_EQ(now[1].w, -0.002);
    EXPECT_DOUBLE_EQ(now[0].w, -0.001);
    EXPECT_EQ(tab.valueOf(ALI::rowEndPressure), end);

    // Two vertices along X together.
    theModel.unSelectEverything();
    dead->selectAllLoads(false);
    slab->vertex(2)->select();
    slab->vertex(3)->select();
    tell();
    ASSERT_TRUE(dynamic_cast<AVI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.grid()->GetItemText(0, 1), "2 Area Vertexs");
    tab.type(AVI::rowMoveX, Units::show(unLength, 12.0, true));
    EXPECT_DOUBLE_EQ(slab->vertex(2)->x(), 252.0);
    EXPECT_DOUBLE_EQ(slab->vertex(3)->x(), 252.0);
    EXPECT_DOUBLE_EQ(slab->vertex(1)->x(), 0.0);
    EXPECT_EQ(theController.undoMenu(), "Edit Coordinate");

    // Each undone.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(slab->vertex(2)->x(), 240.0);
    ASSERT_TRUE(theController.undoLastChange());
    pressure->getMagnitudes(now);
    EXPECT_DOUBLE_EQ(now[1].w, -0.001);
    // The span points (the From point alone left the direction as it was), the global direction,
    // the span type.
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(theController.undoMenu(), "Edit Areas");
        ASSERT_TRUE(theController.undoLastChange());
    }
    EXPECT_FALSE(slab->isOneWay());
    EXPECT_TRUE(slab->usesGlobalSpanDirection());
}
