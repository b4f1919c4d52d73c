// Create Areas Automatically tried as a new user would: the generated frame (3 x 3 bays, 3 storeys)
// in its model view, Model > Create Areas Automatically with "Try to find all possible areas",
// the areas shown in the view (generated-areas.png, with the method's dialog in
// generated-areas-choice.png), then Edit > Undo takes them all away in one step.
#include "shell/ShellTestSupport.h"

#include "../bench/FrameProjectGenerator.h"
#include "QMTCore/gui/ChoiceDlg.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedDialogs.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/EditCommandIds.h"
#include "shell/ModelCommandIds.h"
#include "shell/commands/ModelCommands.h"

#include <QTest>

using bvtest::CommandTest;
using bvtest::ScriptedDialogs;

TEST_F(CommandTest, TheGeneratedFrameGetsAnAreaInEveryPlaneAndUndoTakesThemAway)
{
    CModelCommands::areaGenerationChoice() = 0;
    f->resize(1400, 1000);
    {
        bvbench::FrameProject p;
        p.bays = 3;
        p.storeys = 3;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
    theController.clearUndoList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    view()->filter().setFlag(CWindowFilter::showLoads, false);
    // Turned so that the frames both ways and the floors are seen.
    view()->rotateX(25);
    view()->rotateY(-35);
    view()->zoomExtents(false);
    const int nodes = theModel.nodes(EScope::All).size(), members = theModel.elements(eeMember, EScope::All).size();
    ASSERT_EQ(nodes, 64);
    ASSERT_EQ(members, 120);
    EXPECT_TRUE(state(ID_CREATE_AREAS_AUTOMATICALLY).enabled);

    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Brevant"), [](QDialog& d) {
            // Nothing selected: exterior, all possible, cancel.
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_FIRST_CHOICE + 1),
                      QStringLiteral("Try to find all possible areas (internal and external)"));
            CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + 1);
            bvtest::saveShot(&d, "generated-areas-choice.png");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_CREATE_AREAS_AUTOMATICALLY);
    }
    // Every level with members: the four frames each way (their first storey hangs from the
    // bases alone, so each frame's area starts at the first floor) and the three floors.
    EXPECT_EQ(theModel.areas(EScope::All).size(), 4 + 4 + 3);
    EXPECT_TRUE(view()->filter().flag(CWindowFilter::showAreas));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generating Planes"));
    view()->update();
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "generated-areas.png");

    run(ID_EDIT_UNDO);
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), members);
}
