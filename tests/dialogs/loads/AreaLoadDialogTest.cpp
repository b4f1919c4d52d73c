// The area load dialog through AreaLoadDialog: where the loads can go, the projected box, the
// outward answer of a wind load (proposed for a new one, kept on edit), linear loads along a
// negative axis, the wind checks and summary, and the entry flows.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/Chain.h"
#include "QMTData/Coordinate.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/loads/AreaLoad.h"
#include "dialogs/loads/LoadDialogProbes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using A = TAreaLoad;

namespace {

using Calls = std::vector<std::string>;

// Turns x, y, z triples into a boundary. The last point is not repeated to close it. The order of
// the points matters, since going round the other way turns the area's normal over.
CChain chain(std::initializer_list<std::array<double, 3>> points)
{
    CChain c;
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], p[2]));
    return c;
}

// Offers a project with a dead and a wind case and three areas, but no members or plates: what the
// model can carry loads on is itself under test, so a test adds those when it needs them. Tests
// queue the user's actions in ScriptedDialogs, call AreaLoadDialog and then look at the commands
// recorded or at the model.
class AreaLoadDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // The controller remembers the last area load. It is replaced by a plain one, so that a
        // test does not start from values another left there. The copy flags reset below are
        // shared in the same way.
        theController.lastAreaLoad() = CAreaLoad();
        CData::resetCopyFlags();
        dead = addCase("Dead", lsDead);
        wind = addCase("Wind", 10);
        // 100 * 12.0 gives 1200, the value a later test puts back. With this length at zero the
        // dialog does not accept a wind load.
        wind->windLoadDesign().sideLength = 100 * 12.0;
        wind->windLoadDesign().projectedWidth = 100 * 12.0;
        // The criteria are a copy. The setters change nothing in the project until the copy is
        // handed back below.
        CDesignCriteria criteria = theProject.designCriteria();
        criteria.setWindRoofHeight(30 * 12.0);
        criteria.setWindSpeed(115.0);
        criteria.setWindGustFactor(0.85);
        theProject.designCriteria(criteria);
        // A box frame 240 wide and deep, 120 high: a floor on top, a wall at x = 0 and a roof
        // rising along Z.
        floor = addArea(chain({{0, 120, 0}, {240, 120, 0}, {240, 120, 240}, {0, 120, 240}}));
        // Stands in the plane x = 0, so a load on it can vary along Y, as the linear load test
        // needs.
        wall = addArea(chain({{0, 0, 0}, {0, 240, 0}, {0, 240, 240}, {0, 0, 240}}));
        // Rises 90 over a run of 120 along Z, about 37 degrees, and is level along X. Its normal
        // therefore has a Y and a Z part but none along X, which is why the dialog offers Global Y
        // and Global Z for it and no Global X.
        roof = addArea(chain({{0, 120, 0}, {240, 120, 0}, {240, 210, 120}, {0, 210, 120}}));
    }
    void TearDown() override
    {
        // The flags are static and would otherwise reach tests of other fixtures.
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // The load source is set before the case is added, because it decides what the dialog offers
    // for the case. The pointer stays in use after the controller has taken the case.
    static CServiceCase* addCase(const char* name, int source)
    {
        auto* lc = new CServiceCase(name);
        lc->setLoadSource(source);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    // Goes through the controller, which refuses an area that is not plane. The test of a broken
    // area has to add its own directly to the model.
    static CArea* addArea(const CChain& boundary)
    {
        auto* a = new CArea(boundary);
        EXPECT_TRUE(theController.add(a));
        return a;
    }
    // The nodes are added before the member that joins them. Most tests need no more than this one
    // member, so that there is something for an area load to go to.
    static void addMember()
    {
        auto* a = new CNode(0, 0, 0);
        auto* b = new CNode(0, 120, 0);
        EXPECT_TRUE(theController.add(a));
        EXPECT_TRUE(theController.add(b));
        EXPECT_TRUE(theController.add(new CMember(a, b)));
    }
    static void addPlate()
    {
        CNode* n[3];
        for (int i = 0; i < 3; ++i) {
            // Gives the corners (500, 0, 0), (620, 0, 0) and (500, 120, 0) for i = 0, 1 and 2. The
            // triangle stands clear of the fixture's areas, which end at x = 240.
            n[i] = new CNode(500.0 + 120 * (i % 2), 120.0 * (i / 2), 0);
            EXPECT_TRUE(theController.add(n[i]));
        }
        EXPECT_TRUE(theController.add(new CPlanar(n[0], n[1], n[2])));
    }
    // Makes a stored load without the dialog and leaves it selected, because the edit modes work
    // on the selected loads. A test that goes on to create a load has to unselect it first.
    CAreaLoad* addLoad(CArea* area, CServiceCase* lc, int type)
    {
        auto* load = new CAreaLoad;
        load->area(area);
        load->loadCase(lc);
        load->loadType(type);
        load->magnitude(0.001, 0);
        // Comes after the area and the load type are set, since the directions are chosen to suit
        // them.
        load->chooseGoodDirections();
        EXPECT_TRUE(theController.add(lc, load));
        load->select();
        return load;
    }

    CServiceCase* dead = nullptr;
    CServiceCase* wind = nullptr;
    CArea* floor = nullptr;
    CArea* wall = nullptr;
    CArea* roof = nullptr;
};

} // namespace

// Opens the dialog three times while the model grows. Nothing is removed between the steps, so
// plates alone must come before plates with members.
TEST_F(AreaLoadDialogTest, PlacementFollowsWhatTheModelHas)
{
    // A new load goes to the selected areas, so without a selection the dialog would not open at
    // all.
    floor->select();
    struct Step
    {
        const char* what;
        void (*add)();
        bool membersOn, platesOn, membersEnabled, platesEnabled;
    };
    const Step steps[] = {
        {"neither: members", nullptr, true, false, true, false},
        {"plates but no members: plates", addPlate, false, true, false, true},
        {"both: as the load says", addMember, true, false, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.add)
            s.add();
        ScriptedDialogs dialogs;
        // The call to AreaLoadDialog returns only when the dialog is closed, so the user's part is
        // queued beforehand and has to end by closing it.
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_MEMBERS) == BST_CHECKED, s.membersOn);
            EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_PLATES) == BST_CHECKED, s.platesOn);
            EXPECT_EQ(CDlgItems::isEnabled(&d, A::IDC_MEMBERS), s.membersEnabled);
            EXPECT_EQ(CDlgItems::isEnabled(&d, A::IDC_PLATES), s.platesEnabled);
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDCANCEL);
    }
}

TEST_F(AreaLoadDialogTest, TheProjectedBoxFollowsTheDirection)
{
    addMember();
    // From here on the dialog's commands are recorded, and the load it hands over can be read back
    // with sent().
    RecordingController controller;
    ScriptedDialogs dialogs;
    // A horizontal floor offers its normal alone.
    floor->select();
    dialogs.then([&](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isEnabled(&d, A::IDC_DIRECTION));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, A::IDC_PROJECTED));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDCANCEL);
    // The sloped roof: a global direction may act on the projected area, its normal may not.
    floor->unSelect();
    // The floor was unselected first, so that the dialog shows the directions of the roof alone.
    roof->select();
    dialogs.then([&](QDialog& d) {
        auto* list = qobject_cast<QComboBox*>(CDlgItems::find(&d, A::IDC_DIRECTION));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), 3) << "Global Y, Global Z and the normal";
        // Entries count from 0 here: 0 is Global Y, 1 is Global Z and 2 the normal.
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_DIRECTION, 0));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, A::IDC_PROJECTED));
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_PROJECTED));
        // The box is checked at this moment. Going to the normal must clear it as well as disable
        // it, or a load along the normal could still be made as projected.
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_DIRECTION, 2));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, A::IDC_PROJECTED));
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_PROJECTED), BST_UNCHECKED);
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_DIRECTION, 0));
        // The box stays clear on the way back to Global Y, so one click checks it again.
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_PROJECTED));
        // The pressure is written as the dialog would show it, in the units in force, so that it
        // reads back as the value meant.
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, Units::show(unPressure, -0.0003)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDOK);
    const auto* load = controller.sent<CAreaLoad>(0);
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->onProjectedArea());
    // Parallel leaves the sign open; the next test settles which way a load pushes.
    EXPECT_TRUE(load->loadDirection().is_parallel(CVector3D::Y_AXIS));
}

// The hint says which way a positive pressure acts, and the load made then pushes that way: along
// the area's normal, whichever way round the floor is drawn, or along the positive global axis
// chosen.
TEST_F(AreaLoadDialogTest, TheHintSaysWhichWayAPositivePressureActs)
{
    addMember();
    // The normal follows the first two sides. The fixture's floor goes along X and then Z, and X
    // cross Z is -Y. This area goes along Z and then X, which gives +Y.
    CArea* drawnBack = addArea(chain({{0, 240, 0}, {0, 240, 240}, {240, 240, 240}, {240, 240, 0}}));
    struct Case
    {
        CArea* area;
        int direction; // the entry chosen; -1: as offered
        const char* hint;
        const char* way;
    };
    // The two floors keep the direction offered, their normal. The roof is tried with entries 0
    // and 1, its two global axes.
    const Case cases[] = {
        {floor, -1, "A positive pressure acts along the area's normal, its local z axis (-Y here).", "-Y"},
        {drawnBack, -1, "A positive pressure acts along the area's normal, its local z axis (+Y here).", "+Y"},
        {roof, 0, "A positive pressure acts along +Y.", "+Y"},
        {roof, 1, "A positive pressure acts along +Z.", "+Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // Leaves the one area of this entry selected, whatever the entry before had chosen.
        theModel.unSelectEverything();
        c.area->select();
        // A new recorder for each entry, so that sent(0) is the load of this entry.
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            if (c.direction >= 0)
                EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_DIRECTION, c.direction));
            EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, Units::show(unPressure, 0.0003)));
            // Only the end of the hint is compared, so other text may stand before it.
            EXPECT_TRUE(CDlgItems::text(&d, A::IDC_HINT).endsWith(QString::fromLatin1(c.hint)))
                << CDlgItems::text(&d, A::IDC_HINT).toStdString();
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDOK);
        const auto* load = controller.sent<CAreaLoad>(0);
        ASSERT_TRUE(load);
        // The direction is asked of the generator, which works out the force from the load. The
        // hint is thus held against what the load does and not against another text of the dialog.
        EXPECT_EQ(CAreaLoadGenerator::forcePerArea(*load, CCoordinate(120, 150, 60)).directionText(),
                  QString::fromLatin1(c.way));
    }
}

// A new wind load proposes the outward answer; an edited one shows (and keeps) the answer stored.
TEST_F(AreaLoadDialogTest, TheStoredOutwardAnswerIsKeptOnEdit)
{
    addMember();
    CAreaLoad* load = addLoad(floor, wind, CAreaLoad::altWind);
    const bool guess = TAreaLoad::outwardGuess(*load);
    // Stores the opposite of what the dialog would propose. With the guess itself stored, an
    // answer kept and an answer guessed anew would look alike.
    load->areaNormalIsOutward(!guess);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Edit Area Load", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, !guess ? A::IDC_YES : A::IDC_NO), BST_CHECKED);
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edEdit, wind), IDOK);
    // OK sends a single change. It carries the stored answer although nobody touched the two
    // buttons.
    ASSERT_EQ(controller.calls(), Calls{"modifyLoad"});
    EXPECT_EQ(controller.sent<CAreaLoad>(0)->areaNormalIsOutward(), !guess);
    EXPECT_EQ(load->areaNormalIsOutward(), !guess) << "nothing written into the load itself";

    // Cancelled, the dialog wrote nothing either.
    load->unSelect();
    // The existing load was unselected above, so the dialog now starts a new one on the same floor
    // and has no stored answer to show.
    floor->select();
    dialogs.expect("Create New Area Load", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, guess ? A::IDC_YES : A::IDC_NO), BST_CHECKED) << "a new load: the guess";
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, wind), IDCANCEL);
    // Still the one call from the edit: cancelling sent nothing.
    EXPECT_EQ(controller.calls().size(), 1u);
}

// A linear load running towards -Y on the wall shows its coordinates along Y and writes them back.
TEST_F(AreaLoadDialogTest, ALinearLoadAlongMinusYIsWrittenBack)
{
    addMember();
    CAreaLoad* load = addLoad(wall, dead, CAreaLoad::altLinear);
    // Each point is x, y, z and the pressure there. It grows from 0.001 at y = 240 to 0.002 at y =
    // 0. The third point has the same y and pressure as the second, so nothing varies along Z.
    CVector3D points[3] = {{0, 240, 0, 0.001}, {0, 0, 0, 0.002}, {0, 0, 240, 0.002}};
    load->setMagnitudes(points);
    // Makes sure the load is sound before the dialog sees it, so that a later failure points at
    // the dialog.
    ASSERT_TRUE(load->checkIntegrity().isEmpty()) << load->checkIntegrity().toStdString();
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, A::IDC_AXIS), "Global Y");
        EXPECT_NEAR(bvtest::editValue(d, A::IDC_START_COORDINATE), 240.0, 1e-9);
        EXPECT_NEAR(bvtest::editValue(d, A::IDC_END_COORDINATE), 0.0, 1e-9);
        // Two fields are changed: the start moves from 240 to 120 and the end pressure from 0.002
        // to 0.003. The rest must come back as it was.
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_START_COORDINATE, Units::show(unLength, 120.0)));
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_END_PRESSURE, Units::show(unPressure, 0.003)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edEdit, dead), IDOK);
    const auto* sent = controller.sent<CAreaLoad>(0);
    ASSERT_TRUE(sent);
    CVector3D out[3];
    sent->getMagnitudes(out);
    EXPECT_NEAR(out[0].y, 120.0, 1e-9);
    EXPECT_NEAR(out[1].y, 0.0, 1e-9);
    EXPECT_NEAR(out[0].w, 0.001, 1e-12);
    // The end pressure belongs to two points. If only one took the new value, the pressure would
    // begin to vary along Z as well.
    EXPECT_NEAR(out[1].w, out[2].w, 1e-15);
    EXPECT_NEAR(out[2].z, 240.0, 1e-9) << "the third point keeps its place";
}

// Takes away one requirement at a time. The message box is queued before the click that raises it.
TEST_F(AreaLoadDialogTest, WindNeedsTheBuildingSizeAndRoofHeight)
{
    addMember();
    floor->select();
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    wind->windLoadDesign().sideLength = 0.0;
    boxes.expect("You must enter projected width and building length (L and B) in the load case properties dialog "
                 "before you can define a wind load.  See Load..Load Case Manager for this.",
                 IDOK);
    dialogs.then([&](QDialog& d) {
        // The click is refused with the message, and the dialog goes back to the uniform load with
        // its own fields shown.
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_WIND));
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_UNIFORM), BST_CHECKED);
        EXPECT_TRUE(CDlgItems::isShown(&d, A::IDC_UNIFORM_PRESSURE));
        EXPECT_FALSE(CDlgItems::isShown(&d, A::IDC_SURFACE));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, wind), IDCANCEL);
    // Put back, so that the next click gets past the building size and stops at the roof height.
    wind->windLoadDesign().sideLength = 1200.0;
    CDesignCriteria criteria = theProject.designCriteria();
    criteria.setWindRoofHeight(0.0);
    theProject.designCriteria(criteria);
    boxes.expect(
        "You must enter the 'Mean Roof Height' (H) in the project design criteria before you can define a wind "
        "load.  See the Modify tab of the Project Manager for this.",
        IDOK);
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_WIND));
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_WIND), BST_UNCHECKED);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, wind), IDCANCEL);
    // A case that is not a wind case offers no wind.
    dialogs.then([&](QDialog& d) {
        // The roof height is still zero, but no message is queued: with the button disabled the
        // wind checks are not reached.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, A::IDC_WIND));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDCANCEL);
}

// As a user would: an ASCE 7 wind load on the roof with its pressure summary, then reopened with
// its answer kept, and undone.
TEST_F(AreaLoadDialogTest, AWindLoadWithItsSummary)
{
    addMember();
    roof->select();
    // When this variable names a folder, a picture of the dialog is saved there. Otherwise nothing
    // is written and the checks are the same.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    ScriptedDialogs dialogs;
    QString outwardYes;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_WIND));
        EXPECT_TRUE(CDlgItems::isShown(&d, A::IDC_SURFACE));
        // The direction cannot be chosen for a wind load.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, A::IDC_DIRECTION));
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_SURFACE, 4)); // windward roof
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_YES));
        const QString yes = CDlgItems::text(&d, A::IDC_HINT);
        EXPECT_TRUE(yes.startsWith("Pressures are based on load case and design criteria settings."));
        // The roof angle is part of the summary for a roof surface; the side wall chosen below has
        // none.
        EXPECT_TRUE(yes.contains("Theta = ")) << yes.toStdString();
        EXPECT_TRUE(yes.contains("Total = "));
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_SURFACE, 2)); // side wall: no roof angle
        EXPECT_FALSE(CDlgItems::text(&d, A::IDC_HINT).contains("Theta"));
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_NO));
        // Yes and No exclude each other, so choosing one has to clear the other.
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_NO), BST_CHECKED);
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_YES), BST_UNCHECKED);
        const QString no = CDlgItems::text(&d, A::IDC_HINT);
        EXPECT_NE(no, CDlgItems::text(&d, A::IDC_HINT).isEmpty() ? QString() : yes);
        // Back to the windward roof before OK. The load stored below thus has surface 4 with the
        // answer No, which was given while the side wall was chosen.
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_SURFACE, 4));
        if (!dir.isEmpty()) {
            // The dialog is shown and its pending events handled first, so that it is laid out and
            // painted when the picture is taken.
            d.show();
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("area-wind-load.png")));
        }
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // No recorder is in place, so the load really enters the wind case and can be undone.
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, wind), IDOK);
    ASSERT_EQ(wind->areaLoads(), 1);
    CAreaLoad* load = wind->areaLoad(1);
    EXPECT_EQ(load->loadType(), CAreaLoad::altWind);
    EXPECT_EQ(load->windSurface(), 4);
    EXPECT_FALSE(load->areaNormalIsOutward());
    double external = 0.0, internal = 0.0;
    // Fills both arguments. The pressure summary in the dialog is text, so this checks that the
    // stored load itself yields an external pressure.
    load->setupWindPressures(external, internal);
    EXPECT_NE(external, 0.0);

    load->select();
    dialogs.expect("Edit Area Load", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, A::IDC_NO), BST_CHECKED);
        EXPECT_EQ(CDlgItems::text(&d, A::IDC_SURFACE), "Windward Roof");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edEdit, wind), IDOK);
    EXPECT_FALSE(wind->areaLoad(1)->areaNormalIsOutward());
    // Two steps back: the edit, which counts as a step although it was confirmed unchanged, and
    // then the creation.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(wind->areaLoads(), 0);
}

// First runs the modes with nothing selected, then creates, moves, cancels and deletes. The parts
// share one model, so the counts below build on each other.
TEST_F(AreaLoadDialogTest, EntryFlowsOfEachMode)
{
    addMember();
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    {
        // Lives in a block of its own, since the rest of the test needs its changes to reach the
        // model.
        RecordingController controller;
        // One message is queued for the three calls below. It asks for areas and so belongs to the
        // new load; the two edit modes return 0 without a word.
        boxes.expect(
            "Please select one or more areas to load (graphically or in the Find Tool), then use this command.", IDOK);
        EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), 0);
        EXPECT_EQ(AreaLoadDialog(nullptr, edEdit, dead), 0);
        EXPECT_EQ(AreaLoadDialog(nullptr, edEditSelected, dead), 0);
        boxes.expect("Programming Error - no area load delete dialog anymore!", IDOK);
        EXPECT_EQ(AreaLoadDialog(nullptr, edObsolete, dead), 0);
        // Returns 1 even though nothing is selected, and sends no command.
        EXPECT_EQ(AreaLoadDialog(nullptr, edDeleteSelected, dead), 1);
        EXPECT_TRUE(controller.calls().empty());
    }
    // Uniform loads on two areas in one step; a zero pressure is refused first.
    floor->select();
    roof->select();
    boxes.expect("Please enter a non-zero load magnitude.", IDOK);
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, A::IDC_AREA_TEXT), "Area to Load:  Selected Areas");
        EXPECT_TRUE(CDlgItems::click(&d, A::IDC_UNIFORM));
        // Both pressures are set to zero, so that neither is left to make the load count as
        // non-zero.
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, "0"));
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_CORRIDOR_PRESSURE, "0"));
        // The result of this click is not checked. What matters is that the dialog is not
        // accepted, which its result of 0 shows, and that the same dialog can go on with a proper
        // value.
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, Units::show(unPressure, -0.0003)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edNew, dead), IDOK);
    ASSERT_EQ(dead->areaLoads(), 2);
    EXPECT_EQ(dead->areaLoad(1)->area(), floor);
    EXPECT_EQ(dead->areaLoad(2)->area(), roof);
    // Two loads but one entry in the undo menu, named in the plural.
    EXPECT_EQ(theController.undoMenu(), "Create Area Loads");

    // One moved to another case in one change.
    dead->areaLoad(1)->select();
    // Added as the third case, which makes it entry 2 in the dialog's list, behind Dead and Wind.
    auto* live = addCase("Live", 1);
    // Answers a message box without checking its text.
    boxes.answer(IDOK);
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::choose(&d, A::IDC_CASE, 2));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edEdit, dead), IDOK);
    // The load has left the dead case, 2 down to 1, and has not been copied: the live case now
    // holds the floor's load.
    EXPECT_EQ(dead->areaLoads(), 1);
    ASSERT_EQ(live->areaLoads(), 1);
    EXPECT_EQ(live->areaLoad(1)->area(), floor);

    // Both edited as a group: cancelled, nothing changes; the selected ones deleted in one step.
    dead->areaLoad(1)->select();
    dialogs.expect("Edit Area Load Group", ScriptedDialogs::press(IDCANCEL));
    const QString before = theController.undoMenu();
    EXPECT_EQ(AreaLoadDialog(nullptr, edEditSelected, dead), IDCANCEL);
    // Deletes without opening a dialog and reports 1; the dead case goes from one load to none.
    EXPECT_EQ(AreaLoadDialog(nullptr, edDeleteSelected, dead), 1);
    EXPECT_EQ(dead->areaLoads(), 0);
}

// An area that does not lie in a plane takes no load: the controller says why.
TEST_F(AreaLoadDialogTest, ABrokenAreaTakesNoLoad)
{
    addMember();
    // The controller takes no such area; one can come with a file all the same.
    auto* twisted = new CArea(chain({{0, 0, 0}, {240, 0, 0}, {240, 60, 240}, {0, 0, 240}}));
    // Three corners lie at y = 0 and one at y = 60, so no plane holds all four. Adding to the
    // model directly gets past the refusal of the controller.
    ASSERT_TRUE(theModel.add(twisted));
    twisted->select();
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK); // the controller's reason
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, Units::show(unPressure, -0.0003)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // The returned value is left unchecked. What counts is that no load was made and that one
    // message gave the reason.
    AreaLoadDialog(nullptr, edNew, dead);
    EXPECT_EQ(dead->areaLoads(), 0);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("plane")) << boxes.texts()[0].toStdString();
}

// The selected loads edited with one template, through the program's controller: one undo step.
TEST_F(AreaLoadDialogTest, TheSelectedLoadsEditedInOneStep)
{
    addMember();
    // addLoad leaves its load selected, so both loads are in the group when the dialog opens.
    CAreaLoad* first = addLoad(floor, dead, CAreaLoad::altUniform);
    CAreaLoad* second = addLoad(roof, dead, CAreaLoad::altUniform);
    ScriptedDialogs dialogs;
    dialogs.expect("Edit Area Load Group", [&](QDialog& d) {
        // Only the pressure is typed. The template must not carry an area over to the loads, or
        // both would end up on the same one.
        EXPECT_TRUE(CDlgItems::type(&d, A::IDC_UNIFORM_PRESSURE, Units::show(unPressure, -0.0005)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(AreaLoadDialog(nullptr, edEditSelected, dead), IDOK);
    EXPECT_EQ(theController.undoMenu(), "Edit Area Loads");
    // The pressure went through text in display units, so a looser tolerance is used than after
    // the undo, which brings back numbers that were never text. The pointers taken before the edit
    // still serve after both.
    EXPECT_NEAR(first->magnitude(0), -0.0005, 1e-9);
    EXPECT_NEAR(second->magnitude(0), -0.0005, 1e-9);
    EXPECT_EQ(first->area(), floor);
    EXPECT_EQ(second->area(), roof) << "each keeps its area";
    // A single undo has to bring back both loads.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_NEAR(first->magnitude(0), 0.001, 1e-12);
    EXPECT_NEAR(second->magnitude(0), 0.001, 1e-12);
}
