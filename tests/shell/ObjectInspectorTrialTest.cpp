// The spring, plate and cable inspectors of the running program, tried as a new user would on a
// small space frame with a spring at a base node, two floor plates and a slack cable between the
// column tops. The harness selects objects through the model and tells the frame as the view
// would. The spring is turned to "-Y+X", both plates get a new thickness, the cable's sag is read;
// each change is undone. With BREVANT_SCREENSHOT_DIR set it saves cable-inspector.png (the slack
// cable selected, its sag on the Modify tab).
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Cable.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "dialogs/inspectors/CableInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/PlateInspector.h"
#include "dialogs/inspectors/SpringInspector.h"
#include "graphics/GraphicView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QTabWidget>
#include <QTest>

using bvtest::CommandTest;
using SI = CSpringInspector;
using PI = CPlateInspector;
using CI = CCableInspector;

using bvtest::ModifyTab;

TEST_F(CommandTest, SpringPlateAndCableInspectorsTurnThickenAndShowTheSag)
{
    CInspectorClassState::ResetAll();
    Units::resetToDefaults();
    f->resize(1200, 900);
    CNode* base[4] = {node(0, 0, 0), node(240, 0, 0), node(240, 0, 240), node(0, 0, 240)};
    CNode* top[4] = {node(0, 144, 0), node(240, 144, 0), node(240, 144, 240), node(0, 144, 240)};
    for (int k = 0; k < 4; ++k)
        member(base[k], top[k]);
    CNode* middle[2] = {node(120, 0, 0), node(120, 0, 240)};
    auto* spring = new CSpring(base[0]);
    spring->stiffness(50.0);
    ASSERT_TRUE(theController.add(spring));
    auto* plate1 = new CPlanar(base[0], middle[0], middle[1], base[3]);
    auto* plate2 = new CPlanar(middle[0], base[1], base[2], middle[1]);
    ASSERT_TRUE(theController.add(plate1));
    ASSERT_TRUE(theController.add(plate2));
    auto* cable = new CCable(top[0], top[2]);
    const double chord = top[0]->distanceTo(*top[2]);
    cable->catenaryLength(chord * 1.02);
    ASSERT_TRUE(theController.add(cable));

    CGraphicView* v = view();
    ASSERT_NE(v, nullptr);
    CProjectBar* bar = f->projectBar();
    ModifyTab tab{bar};
    const auto select = [&](std::initializer_list<CData*> objects) {
        theModel.unSelectEverything();
        for (CData* o : objects)
            o->select();
        sendMessage(f, WM_SELECTION_CHANGED, 0, 0);
        bar->tabs()->setCurrentIndex(CProjectBar::tabModify);
    };

    // The spring turned to -Y+X.
    select({spring});
    ASSERT_TRUE(dynamic_cast<SI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.valueOf(SI::rowDirection), "+X");
    tab.choose(SI::rowDirection, 6); // "-Y+X" in a space frame's list
    EXPECT_EQ(tab.valueOf(SI::rowDirection), "-Y+X");
    EXPECT_NEAR(spring->cosine(0), 0.70710678, 1e-8);
    EXPECT_NEAR(spring->cosine(1), -0.70710678, 1e-8);
    EXPECT_EQ(tab.valueOf(SI::rowStiffness), Units::show(unForcePerLength, 50.0, true));

    // Both plates a quarter inch thicker, in one step.
    select({plate1, plate2});
    ASSERT_TRUE(dynamic_cast<PI*>(tab.grid()->inspector()));
    EXPECT_EQ(tab.grid()->GetItemText(0, 1), "2 Plates");
    tab.type(PI::rowThickness, QStringLiteral("1.25"));
    EXPECT_DOUBLE_EQ(plate1->thickness(), Units::parse(unSmallLength, "1.25"));
    EXPECT_DOUBLE_EQ(plate2->thickness(), plate1->thickness());
    EXPECT_EQ(theController.undoMenu(), "Edit Plates");
    EXPECT_EQ(tab.valueOf(PI::rowThickness), Units::show(unSmallLength, plate1->thickness(), true));

    // The slack cable's sag, at mid-span.
    select({cable});
    ASSERT_TRUE(dynamic_cast<CI*>(tab.grid()->inspector()));
    const QString sag = tab.valueOf(CI::rowSag);
    EXPECT_EQ(sag, CI::InitialSag(*cable));
    EXPECT_TRUE(sag.startsWith('-')) << sag.toStdString();
    EXPECT_TRUE(sag.endsWith(QStringLiteral("(at %1)").arg(Units::show(unLength, chord / 2, true))))
        << sag.toStdString();
    EXPECT_EQ(tab.valueOf(CI::rowShapeSource), "Circular Shape");
    v->zoomExtents(false);
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "cable-inspector.png");

    // Each undone.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(plate1->thickness(), 1.0);
    EXPECT_DOUBLE_EQ(plate2->thickness(), 1.0);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(spring->cosine(0), 1.0);
    EXPECT_EQ(spring->cosine(1), 0.0);
}
