// The member-load inspector of the running program, tried as a new user would, on the portal
// frame example: the beam's dead load and a wind load on the left column, both on their full
// span, selected in the Dead case (the harness selects them through the model and tells the frame
// as the view would); "On Full Span" switched off shows each load's offsets, "Force Y" chosen
// for both, and both steps undone. With BREVANT_SCREENSHOT_DIR set it saves
// member-load-inspector.png (after the direction was chosen).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/MemberLoadInspector.h"
#include "graphics/GraphicView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::NewProjectTest;
using MLI = CMemberLoadInspector;

namespace {

struct ModifyTab
{
    CEditGrid* grid;

    int lineOf(int row) const { return bvtest::lineOfRow(grid, row); }
    QString valueOf(int row) const { return grid->GetItemText(lineOf(row), 1); }
};

} // namespace

TEST_F(NewProjectTest, MemberLoadInspectorFreesTheSpanAndTurnsTheLoads)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    auto* dead = dynamic_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
    ASSERT_TRUE(dead);
    ASSERT_EQ(dead->loads(lkMember), 1);
    auto* beamLoad = static_cast<CMemberLoad*>(dead->load(lkMember, 1));
    auto* column = static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
    ASSERT_NEAR(column->length(), 144.0, 1e-9);
    ASSERT_NEAR(beamLoad->member()->length(), 240.0, 1e-9);

    // A wind load on the left column, local y, on its full span.
    auto* windLoad = new CMemberLoad();
    windLoad->type(mlUniform);
    windLoad->member(column);
    windLoad->direction(edY);
    windLoad->magnitude(-0.02, 0);
    ASSERT_TRUE(theController.add(dead, windLoad));

    CGraphicView* view = f->windows().activeGraphicView();
    ASSERT_NE(view, nullptr);
    view->setLoadCase(dead);
    theModel.unSelectEverything();
    beamLoad->select();
    windLoad->select();
    sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
    CProjectBar* bar = f->projectBar();
    bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    ModifyTab tab{bar->editGrid()};
    ASSERT_TRUE(dynamic_cast<MLI*>(tab.grid->inspector()));
    EXPECT_EQ(tab.grid->GetItemText(0, 1), "2 Member Loads");
    EXPECT_EQ(tab.valueOf(MLI::rowDirection), "Varies");
    EXPECT_LT(tab.lineOf(MLI::rowOffset), 0) << "full-span loads show no offsets";

    // On Full Span off: each load its own offsets, mid-span where it had none.
    const int fullLine = tab.lineOf(MLI::rowFullSpan);
    ASSERT_GE(fullLine, 0);
    tab.grid->clickCell(fullLine, 1);
    EXPECT_FALSE(beamLoad->fullLength());
    EXPECT_FALSE(windLoad->fullLength());
    EXPECT_NEAR(beamLoad->offset(1), 120.0, 1e-9);
    EXPECT_NEAR(windLoad->offset(1), 72.0, 1e-9);
    EXPECT_EQ(theController.undoMenu(), "Edit Member Loads");
    ASSERT_GE(tab.lineOf(MLI::rowOffset), 0);
    EXPECT_EQ(tab.valueOf(MLI::rowOffset), Units::show(unLength, 0.0, true));
    EXPECT_EQ(tab.valueOf(MLI::rowEndOffset), "Varies");

    // Force Y for both (the fifth choice of a plane frame).
    const int directionLine = tab.lineOf(MLI::rowDirection);
    ASSERT_GE(directionLine, 0);
    tab.grid->clickCell(directionLine, 1);
    ASSERT_TRUE(tab.grid->chooseFromList(directionLine, 1, 4));
    EXPECT_EQ(tab.valueOf(MLI::rowDirection), "Force Y");
    EXPECT_EQ(windLoad->direction(), edY);
    EXPECT_TRUE(windLoad->isGlobal());
    EXPECT_TRUE(beamLoad->isGlobal());
    EXPECT_EQ(theController.undoMenu(), "Edit Member Loads");
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "member-load-inspector.png");

    // Each step undone.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_FALSE(windLoad->isGlobal());
    EXPECT_FALSE(windLoad->fullLength());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(windLoad->fullLength());
    EXPECT_TRUE(beamLoad->fullLength());
    EXPECT_EQ(windLoad->direction(), edY);
    EXPECT_FALSE(windLoad->isGlobal());
}
