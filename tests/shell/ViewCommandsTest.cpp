// The View and Window menus of the main frame and the display toggles: when each command is
// available and why not, the toggles with and without Shift, the decimal places going round,
// zoom, turn and pan on the active view, Update Saved View and the member graph's refusal.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/LayerManager.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/SavedViewManager.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/AnimationDialog.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/MoviePlayer.h"
#include "graphics/ViewCamera.h"
#include "shell/AxisAlignedLayerDialog.h"
#include "shell/LayerTree.h"
#include "shell/MdiWindowMenu.h"
#include "shell/ProjectBar.h"

#include "shell/ModelCommandIds.h"
#include "shell/ViewCommandIds.h"
#include "shell/commands/ViewCommands.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>

using bvtest::ScriptedMessageBoxes;

namespace {

// Drives the view and window commands by id through a main frame whose active model view shows a
// service case, and checks the filter, camera, menus, layers and dialogs they change. The fixture
// gives that load case because, without one, the view commands would be refused for that reason
// before the one under test. Each test builds its own nodes and members, runs commands and reads
// the result back from the view or the global managers. The Shift key is forced through a hook,
// never read from the keyboard in tests that set it, and the global decimal places are saved and
// put back.
class ViewCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the controller and the view used below belong to the frame
        // it prepares.
        CommandTest::SetUp();
        m_places = Units::decimalPlaces();
        auto* dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(dead));
        // A view with a load case is what makes zoom, turn and pan available even while the
        // project has no nodes.
        view()->setLoadCase(dead);
    }
    void TearDown() override
    {
        // The tests force Shift with 0 and 1. The value -1 is neither, so no forced key state
        // carries over into the next test.
        CViewCommands::setShiftHeldForTests(-1);
        Units::setDecimalPlaces(m_places);
        CommandTest::TearDown();
    }
    // Leaves Shift forced to "not held" afterwards, whatever it was before. A plain run() that
    // follows therefore never sees the held key.
    void runWithShift(UINT id)
    {
        CViewCommands::setShiftHeldForTests(1);
        run(id);
        CViewCommands::setShiftHeldForTests(0);
    }

    // The user's setting as SetUp found it. Units keeps the value globally, so TearDown must write
    // it back; the 3 here is overwritten before a test body starts.
    int m_places = 3;
};

} // namespace

// The places run from 0 to 7 and wrap at both ends: 7 goes up to 0, and 0 with Shift goes down to
// 7. In between the step is one, so 3 becomes 4, or 2 with Shift.
TEST_F(ViewCommandsTest, DecimalPlacesGoRoundBothWays)
{
    CViewCommands::setShiftHeldForTests(0);
    struct Case
    {
        int before;
        bool shift;
        int after;
    };
    for (const Case& c : {Case{7, false, 0}, Case{0, true, 7}, Case{3, false, 4}, Case{3, true, 2}}) {
        SCOPED_TRACE(std::to_string(c.before) + (c.shift ? " with Shift" : ""));
        // Each case sets its own starting value, so the cases do not depend on their order.
        Units::setDecimalPlaces(c.before);
        if (c.shift)
            runWithShift(ID_DECIMAL_PLACES);
        else
            run(ID_DECIMAL_PLACES);
        EXPECT_EQ(Units::decimalPlaces(), c.after);
    }
}

// A plain toggle flips its own kind. With Shift it shows that kind alone and hides the others.
// Supports have a flag of their own but follow the nodes.
TEST_F(ViewCommandsTest, DisplayTogglesWithAndWithoutShift)
{
    // The toggles are refused while the project has no nodes or members, so one member with its
    // two ends is needed first.
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    member(a, b);
    CViewCommands::setShiftHeldForTests(0);
    CWindowFilter& filter = view()->filter();
    // Walks the kinds by number from nodes to loads, so a kind placed between these two in the
    // enumeration is switched on as well.
    for (int k = CWindowFilter::skNodes; k <= CWindowFilter::skLoads; ++k)
        filter.setShow(k, true);
    filter.setShowSupports(true);

    struct Step
    {
        UINT id;
        bool shift;
        bool nodes, supports, members, loads; // shown afterwards
        bool checked;                         // the toggle's check mark afterwards
    };
    // The steps build on each other and must stay in this order. Loads vanish at the first step
    // and nothing brings them back, so they are false throughout. At the fourth step nodes are
    // already shown; Shift keeps them on rather than flipping them, and the fifth step then hides
    // them together with the supports.
    const Step steps[] = {
        {ID_TOGGLE_MEMBERS, true, false, false, true, false, true},  // only members
        {ID_TOGGLE_NODES, false, true, true, true, false, true},     // nodes (with supports) come back
        {ID_TOGGLE_MEMBERS, false, true, true, false, false, false}, // members go
        {ID_TOGGLE_NODES, true, true, true, false, false, true},     // only nodes
        {ID_TOGGLE_NODES, false, false, false, false, false, false}, // and nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("command " + std::to_string(s.id) + (s.shift ? " with Shift" : ""));
        if (s.shift)
            runWithShift(s.id);
        else
            run(s.id);
        EXPECT_EQ(filter.shows(CWindowFilter::skNodes), s.nodes);
        EXPECT_EQ(filter.showsSupports(), s.supports);
        EXPECT_EQ(filter.shows(CWindowFilter::skMembers), s.members);
        EXPECT_EQ(filter.shows(CWindowFilter::skLoads), s.loads);
        // Asks the frame for the command's state as a menu would, so the check mark is tested
        // against the filter after the command has run.
        CCmdUI ui(s.id);
        ui.DoUpdate(f);
        EXPECT_EQ(ui.check(), s.checked ? 1 : 0);
    }
}

// The project grows from stage to stage, and each stage lists the commands whose answer it
// settles. Rows with nullptr carry no expected reason text.
TEST_F(ViewCommandsTest, EachCommandSaysWhenItIsAvailableAndWhyNot)
{
    const auto check = [this](const char* what, const std::vector<Row>& rows) { checkRows(what, rows); };
    const char* noView = "there is no active Model View, or there is no load case shown in the Model View.";
    check(
        "an empty model view",
        {{ID_ZOOM_IN, true, nullptr},
         {ID_ROTATE_Y_PLUS, true, nullptr},
         {ID_PAN_LEFT, true, nullptr},
         {ID_TOGGLE_NODES, false, "there are no nodes in the project."},
         {ID_TOGGLE_MEMBERS, false, "there are no members in the project."},
         {ID_TOGGLE_SPRINGS, false, "there are no spring supports in the project."},
         {ID_TOGGLE_CABLES, false, "cables are not available in trusses or the plane grid structure type."},
         {ID_TOGGLE_RIGID_DIAPHRAGMS, false, "no rigid diaphragms are in the model, or diaphragms are not available."},
         {ID_UPDATE_SAVED_VIEW, false, "there are no named views to edit."},
         {ID_DECIMAL_PLACES, true, nullptr},
         {ID_NEW_GRAPHIC_VIEW, true, nullptr},
         {ID_PICTURE_VIEW_MODE, true, nullptr}});

    // One member brings its two nodes along, which makes the nodes toggle available. The fixture's
    // case still has no loads, so the loads toggle stays refused.
    member(node(0, 0), node(100, 0))->select();
    check("a member selected in the model view",
          {{ID_TOGGLE_NODES, true, nullptr},
           {ID_TOGGLE_LOADS, false, "there are no loads in the project."},
           {ID_MEMBER_GRAPH, false,
            "there is no active Result View.  Create a Result View from the Window menu, or switch the active view "
            "type in the Status Bar."}});

    // A name on the window's filter is enough to make the command available; no view of that name
    // has been saved in the project.
    view()->filter().setName(QStringLiteral("Elevation"));
    check("a named view", {{ID_UPDATE_SAVED_VIEW, true, nullptr}});

    // Report and graph windows have no picture to zoom or turn.
    f->windows().switchActiveWindowType(wtReport);
    ASSERT_EQ(f->windows().activeGraphicView(), nullptr);
    // The member still exists here, yet the members toggle gives the missing view as its reason:
    // that check counts before the one for members.
    check("a report window",
          {{ID_ZOOM_IN, false, noView},
           {ID_ZOOM_NORMAL, false, noView},
           {ID_ROTATE_X_PLUS, false, noView},
           {ID_PAN_DOWN, false, noView},
           {ID_TOGGLE_MEMBERS, false, noView}});
}

// With no graphic view there is no filter to take a check mark from, so the update must settle on
// disabled and unchecked without one.
TEST_F(ViewCommandsTest, TheLoadsToggleOfAnEmptyProjectInAReportWindowIsOff)
{
    // Nothing carries loads and no model view is active (a new project's report tab).
    f->windows().switchActiveWindowType(wtReport);
    ASSERT_EQ(f->windows().activeGraphicView(), nullptr);
    CCmdUI ui(ID_TOGGLE_LOADS);
    ui.DoUpdate(f);
    EXPECT_FALSE(ui.enabled());
    EXPECT_EQ(ui.check(), 0);
}

TEST_F(ViewCommandsTest, ZoomTurnAndPanMoveTheActiveCamera)
{
    member(node(0, 0), node(100, 0));
    CViewCommands::setShiftHeldForTests(0);
    // Fits the camera to the member first, so the values compared below start from a settled view.
    view()->zoomExtents(false);
    // Returns copies of the camera's values, so an earlier snapshot stays as it was while later
    // commands move the camera.
    const auto snapshot = [this] {
        CPoint3D extents, centre, angles;
        double zoom = 0;
        view()->camera().getView(extents, centre, angles, zoom);
        return std::tuple{centre, angles, zoom};
    };
    const auto [centre0, angles0, zoom0] = snapshot();
    run(ID_ZOOM_IN);
    EXPECT_NE(std::get<2>(snapshot()), zoom0);
    run(ID_ZOOM_NORMAL);
    run(ID_ROTATE_Y_PLUS);
    const CPoint3D turned = std::get<1>(snapshot());
    EXPECT_FALSE(turned == angles0);
    run(ID_ROTATE_Y_MINUS);
    const CPoint3D back = std::get<1>(snapshot());
    // Turning there and back adds and subtracts in floating point, so the angle is compared with a
    // tolerance and not for equality.
    EXPECT_NEAR(back.y, angles0.y, 1e-9);
}

// The rotate items of the View menu and their keys, as the user reaches them, turn the active view
// by the nudge angle of the settings: about the horizontal with Ctrl+Down and Ctrl+Up, about the
// vertical with Ctrl+Right and Ctrl+Left.
TEST_F(ViewCommandsTest, TheRotateItemsAndKeysTurnByTheNudgeAngle)
{
    member(node(0, 0), node(100, 0));
    CViewCommands::setShiftHeldForTests(0);
    // Finds an entry of the Rotate submenu by the text before the tab, since the key is written
    // after it. The submenu is told that it is about to show before its entries are read, so that
    // their state is up to date. The result is null when a level of the menu is missing.
    const auto item = [this](const QString& text) -> QAction* {
        for (QAction* top : f->menuBar()->actions())
            if (top->text() == QStringLiteral("&View") && top->menu())
                for (QAction* sub : top->menu()->actions())
                    if (sub->text() == QStringLiteral("Rotate") && sub->menu()) {
                        emit sub->menu()->aboutToShow();
                        for (QAction* a : sub->menu()->actions())
                            if (a->text().section(QLatin1Char('\t'), 0, 0) == text)
                                return a;
                    }
        return nullptr;
    };
    QAction* horizontal = item(QStringLiteral("Rotate about Horizontal"));
    QAction* vertical = item(QStringLiteral("Rotate about Vertical"));
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(horizontal->isEnabled());
    // The increment is in radians: five degrees are about 0.0873.
    const double step = ini.filter().rotationIncrement;
    ASSERT_NEAR(step, 5.0 * M_PI / 180.0, 1e-9) << "five degrees unless the user sets another";
    const CPoint3D start = view()->camera().angles;
    horizontal->trigger();
    EXPECT_NEAR(view()->camera().angles.x, start.x + step, 1e-12);
    vertical->trigger();
    EXPECT_NEAR(view()->camera().angles.y, start.y + step, 1e-12);

    // Another nudge angle in the settings turns by that.
    ini.filter().rotationIncrement = 0.25;
    // The turns add up: 0.0873 from the first trigger and 0.25 from this one, about 0.3373 from
    // the start. The same action is used again, which shows that the angle is read when it is
    // triggered and not when the menu is built.
    horizontal->trigger();
    EXPECT_NEAR(view()->camera().angles.x, start.x + step + 0.25, 1e-12);
    // Put back before the keys are tried, because the checks below expect the first step again.
    ini.filter().rotationIncrement = step;

    // The keys, in the active window.
    f->activateWindow();
    view()->setFocus();
    // Shortcuts work in the active window, and activation may come late from the window system, so
    // the test waits for up to five seconds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, 5000));
    const CPoint3D before = view()->camera().angles;
    QTest::keyClick(view(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_NEAR(view()->camera().angles.x, before.x + step, 1e-12) << "Ctrl+Down";
    QTest::keyClick(view(), Qt::Key_Up, Qt::ControlModifier);
    // Two presses: the first undoes the turn of Ctrl+Down, the second goes one step below the
    // start, which gives before.x - step. Left and Right below follow the same pattern.
    QTest::keyClick(view(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(view()->camera().angles.x, before.x - step, 1e-12) << "Ctrl+Up";
    QTest::keyClick(view(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(view()->camera().angles.y, before.y + step, 1e-12) << "Ctrl+Right";
    QTest::keyClick(view(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_NEAR(view()->camera().angles.y, before.y - step, 1e-12) << "Ctrl+Left";
}

// The filter carries a name that the project's saved views do not hold. The command must then add
// the view instead of failing to find one to update.
TEST_F(ViewCommandsTest, UpdateSavedViewSavesANamedViewWhoseCopyIsGone)
{
    view()->filter().setName(QStringLiteral("North elevation"));
    CSavedViewManager& views = theProject.savedViewManager();
    ASSERT_EQ(views.findView(svProject, QStringLiteral("North elevation")), CSavedViewManager::kNotFound);
    run(ID_UPDATE_SAVED_VIEW);
    EXPECT_NE(views.findView(svProject, QStringLiteral("North elevation")), CSavedViewManager::kNotFound);
    // Saving also stores the camera in the window's own filter.
    EXPECT_TRUE(view()->filter().camera().valid);
}

// Calls the handler directly, because the frame reports this command as unavailable in a model
// view. The member exists but has no results, so the handler must stop at the message.
TEST_F(ViewCommandsTest, MemberGraphRefusesWithoutMembersWithResults)
{
    member(node(0, 0), node(100, 0));
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No members with results are available to graph?"), IDOK);
    f->commands<CViewCommands>()->OnMemberGraph();
}

TEST_F(ViewCommandsTest, InfluenceDiagramRefusesMovingLoadsOnTooManyPositions)
{
    // Ten members in a row, a truck on each; 1000 positions per member make 10000 in all.
    auto* trucks = new CServiceCase(QStringLiteral("Trucks"));
    ASSERT_TRUE(theController.add(trucks));
    CNode* last = node(0, 0);
    CMember* first = nullptr;
    for (int i = 1; i <= 10; ++i) {
        CNode* next = node(100.0 * i, 0);
        CMember* m = member(last, next);
        // Keeps the first member of the row, the one selected below; later rounds leave it alone.
        first = first ? first : m;
        ASSERT_TRUE(trucks->add(new CMovingLoad(QStringLiteral("T1"), *m)));
        // Each member starts at the node where the one before it ended, so the ten form one line
        // from x = 0 to x = 1000.
        last = next;
    }
    first->select();
    CGraphicView* results = f->windows().switchActiveWindowType(wtResults);
    ASSERT_NE(results, nullptr);
    results->setLoadCase(trucks);
    // The manager is global, so its stepping count is kept and put back at the end of the test.
    const int stepping = theMovingLoadManager.steppingPoints();
    theMovingLoadManager.setSteppingPoints(1000);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Your moving load is on too many members. Unable to show the multi-member ."),
                     IDOK);
        f->commands<CViewCommands>()->OnInfluenceDiagram();
    }
    theMovingLoadManager.setSteppingPoints(stepping);
}

// First checks when the command is available, then runs it three times: accepted, refused for a
// name already taken, and cancelled.
TEST_F(ViewCommandsTest, CutViewFromSelectedNeedsASpaceStructureAndAVolume)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(240, 0, 0);
    CNode* c = node(240, 144, 0);
    // The one node off the plane z = 0. It lies outside the box of a, b and c, which is what the
    // visibility check below rests on.
    CNode* d = node(0, 144, 300);
    CMember* ab = member(a, b);
    CMember* cd = member(c, d);
    struct Case
    {
        const char* what;
        ETStructure structure;
        std::vector<CData*> selected;
        bool enabled;
        const char* reason;
    };
    // Three nodes are enough, even in one plane, and so are two members or a member with two
    // nodes. A member with one node is refused although ab and c touch the same three points as a,
    // b and c, so a member's ends do not count as selected nodes.
    const Case cases[] = {
        {"nothing selected", esSpaceFrame, {}, false, "there are no valid items selected."},
        {"a plane structure",
         esPlaneFrame,
         {a, b, c},
         false,
         "this feature is only available in a space frame or space truss model."},
        {"two nodes", esSpaceFrame, {a, b}, false, nullptr},
        {"three nodes in a plane", esSpaceFrame, {a, b, c}, true, nullptr},
        {"two members", esSpaceTruss, {ab, cd}, true, nullptr},
        {"a member and two nodes", esSpaceFrame, {ab, c, d}, true, nullptr},
        {"a member and a node", esSpaceFrame, {ab, c}, false, nullptr},
    };
    for (const Case& k : cases) {
        // Selection adds up, so it is cleared before each case.
        theModel.unSelectEverything();
        for (CData* o : k.selected)
            o->select();
        theStructure.setType(k.structure);
        checkRows(k.what, {{ID_CUT_VIEW_FROM_SELECTED, k.enabled, k.reason}});
    }

    // The selection's box becomes the window's only cut view; the Cut tab shows it checked.
    theStructure.setType(esSpaceFrame);
    theModel.unSelectEverything();
    for (CData* o : {static_cast<CData*>(a), static_cast<CData*>(b), static_cast<CData*>(c)})
        o->select();
    CLayerSet& set = view()->filter().layerSet();
    // Layers are ignored at the start, so the later check proves that the command itself switched
    // them on.
    set.setIgnoreLayers(true);
    QString proposed;
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), [&](QDialog& dlg) {
            // The name holds a running number, so it is taken from the dialog and used to look up
            // the layer afterwards. It lives outside the callback because the dialog is gone by
            // then.
            proposed = CDlgItems::text(&dlg, CAxisAlignedLayerDialog::IDC_NAME);
            EXPECT_EQ(CDlgItems::checkState(&dlg, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED), 1u);
            CDlgItems::click(&dlg, IDOK);
        });
        run(ID_CUT_VIEW_FROM_SELECTED);
    }
    EXPECT_TRUE(proposed.startsWith("My Cut View ")) << proposed.toStdString();
    const CLayer* layer = theLayerManager.findLayer(proposed, lkCustom);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(set.ignoreLayers());
    ASSERT_EQ(set.layers(), 1);
    // Layers in a set are numbered from 1, so the single one is layer(1).
    EXPECT_EQ(set.layer(1), layer);
    EXPECT_TRUE(view()->filter().isVisible(c));
    EXPECT_FALSE(view()->filter().isVisible(d)) << "outside the selection's box";
    EXPECT_FALSE(theController.isProjectSaved());
    CProjectBar* bar = f->projectBar();
    EXPECT_EQ(bar->tabs()->currentIndex(), int(CProjectBar::tabCut));
    CLayerTree* tree = bar->layerTree();
    HTREEITEM item = tree->itemOf(layer);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(tree->GetCheck(item));
    // Show All and a chosen cut exclude each other here: the tree must follow the filter, which no
    // longer ignores layers.
    EXPECT_FALSE(tree->GetCheck(tree->showAllItem()));

    // The same name again: refused, nothing made.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), [&](QDialog& dlg) {
            EXPECT_NE(CDlgItems::text(&dlg, CAxisAlignedLayerDialog::IDC_NAME), proposed) << "the number goes on";
            CDlgItems::type(&dlg, CAxisAlignedLayerDialog::IDC_NAME, proposed);
            // QLineEdit emits this signal on Return or when it loses focus. Sending it here marks
            // the typed name as finished before OK is pressed.
            emit static_cast<QLineEdit*>(CDlgItems::find(&dlg, CAxisAlignedLayerDialog::IDC_NAME))->editingFinished();
            CDlgItems::click(&dlg, IDOK);
        });
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Layer with this name already exists."), IDOK);
        run(ID_CUT_VIEW_FROM_SELECTED);
    }
    // Still the one layer of the first run: the refused name added none.
    EXPECT_EQ(theLayerManager.layers(lkCustom), 1);
    // Cancelled: nothing either.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Custom View Volume"), bvtest::ScriptedDialogs::press(IDCANCEL));
        run(ID_CUT_VIEW_FROM_SELECTED);
    }
    EXPECT_EQ(theLayerManager.layers(lkCustom), 1);
}

// The Window menu offers Cascade and Tile and ends with the open windows, numbered in the order
// they were opened, the active one checked; an entry activates its window, and Cascade and Tile
// bring a maximised window back to its normal size. With BREVANT_SCREENSHOT_DIR set it saves
// window-menu.png.
TEST_F(ViewCommandsTest, TheWindowMenuListsTheOpenWindowsAndArrangesThem)
{
    f->resize(1000, 700);
    QMdiSubWindow* first = f->windows().activeGraphicFrame();
    run(ID_NEW_GRAPHIC_VIEW);
    QMdiSubWindow* second = f->windows().activeGraphicFrame();
    ASSERT_NE(second, first);
    // The menu entries are built from the titles, and an empty one would make the comparisons
    // below say little.
    ASSERT_FALSE(first->windowTitle().isEmpty());

    QMenu* menu = nullptr;
    for (QAction* top : f->menuBar()->actions())
        if (top->text() == QStringLiteral("&Window"))
            menu = top->menu();
    ASSERT_NE(menu, nullptr);
    // Signals that the menu is about to show, then lists its visible entries without separators
    // and keys, marking checked ones with " (on)". Call it again after a window changes, so that
    // the window list is current.
    const auto open = [menu] {
        emit menu->aboutToShow();
        QStringList texts;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                texts << a->text().section(QLatin1Char('\t'), 0, 0) + (a->isChecked() ? QStringLiteral(" (on)") : "");
        return texts;
    };
    // Looks among the actions present now and compares the whole text, so it is called after
    // open() has brought the list up to date.
    const auto item = [menu](const QString& text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    const QStringList commands = {"&New Graphic View",      "Member &Graph", "New N&ode Graph",
                                  "New In&fluence Diagram", "&Cascade",      "&Tile"};
    EXPECT_EQ(open(), (commands + QStringList{"&1 " + first->windowTitle(), "&2 " + second->windowTitle() + " (on)"}));

    // The windows are maximised; the menu is open over them.
    second->showMaximized();
    if (!qEnvironmentVariableIsEmpty("BREVANT_SCREENSHOT_DIR")) {
        // popup() returns at once, unlike exec(), so the test can wait for the menu, save the
        // picture and hide it again.
        menu->popup(f->mapToGlobal(f->menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
        bvtest::saveScreenArea(f, "window-menu.png");
        menu->hide();
    }

    // The first entry brings the first window to the front.
    QAction* entry = item("&1 " + first->windowTitle());
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(f->mdiArea()->currentSubWindow(), first);
    EXPECT_EQ(open(), (commands + QStringList{"&1 " + first->windowTitle() + " (on)", "&2 " + second->windowTitle()}));

    // Cascade and Tile leave no window maximised; Tile puts them side by side.
    for (const char* command : {"&Cascade", "&Tile"}) {
        SCOPED_TRACE(command);
        // Maximised anew for each command, so that a normal size afterwards is the work of that
        // command and not of the one before.
        first->showMaximized();
        ASSERT_TRUE(first->isMaximized());
        open();
        QAction* arrange = item(QString::fromLatin1(command));
        ASSERT_NE(arrange, nullptr);
        ASSERT_TRUE(arrange->isEnabled());
        arrange->trigger();
        EXPECT_FALSE(first->isMaximized());
        EXPECT_FALSE(second->isMaximized());
    }
    // Tile ran last, so the geometry left here is its own; cascaded windows would overlap.
    EXPECT_FALSE(first->geometry().intersects(second->geometry())) << "tiled";
}

// First opens the options for three kinds of result case and cancels, then records two of them and
// counts the frames in the player.
TEST_F(ViewCommandsTest, AnimationOptionsKnowTheModeShapesFrequencyAndTimeStepsRecordEachStep)
{
    // Results as an analysis leaves them, and the view showing them.
    const auto giveResults = [](CLoadCase* lc, double time, ETResultCase type, ETResultTime timeType) {
        CResultCase::Values values;
        ASSERT_TRUE(lc->results()
                        .obtain(time, type, timeType)
                        ->setResults(lc->name(), std::make_shared<CResultLayout>(), values));
        theController.successfulAnalysis(0);
    };
    // The window becomes a result view and is refreshed before the result case is chosen. An
    // ASSERT in this lambda leaves the lambda alone, not the test, so a failure here does not stop
    // the checks that follow.
    const auto show = [this](CLoadCase* lc, double time) {
        view()->setLoadCase(lc);
        view()->filter().setWindowType(wtResults);
        view()->refreshResults();
        view()->filter().setResultCase(lc->resultCase(time));
        ASSERT_EQ(view()->resultCase(), lc->resultCase(time));
    };
    auto* fast = new CModeShapeCase(1);
    fast->setModalResults(40.0, {}, {});
    // Gets no modal results, unlike the first mode, and so has no frequency for the dialog to
    // offer.
    auto* still = new CModeShapeCase(2);
    auto* steps = new CServiceCase(QStringLiteral("Steps"));
    steps->setTimeHistoryType(thHarmonic);
    steps->timeSteps(7);
    for (CLoadCase* lc : std::initializer_list<CLoadCase*>{fast, still, steps})
        ASSERT_TRUE(theProject.add(lc));
    theProject.setAutoModeShapes(true, 2);
    giveResults(fast, kFirstOrderResultTime, ercModeShape, ertModeShape);
    giveResults(still, kFirstOrderResultTime, ercModeShape, ertModeShape);
    // Three times have results although the case is set to 7 steps. The recording below yields 3
    // frames, one for each time with results. The time 0.1 must be among them, as both tables show
    // it.
    for (double time : {0.0, 0.1, 0.2})
        giveResults(steps, time, ercTimeHistory, ertTimeStep);

    // What the dialog is offered: the true frequency for a mode shape that has one; Cancel makes
    // nothing.
    struct Offer
    {
        const char* what;
        CLoadCase* lc;
        double time;
        bool trueFrequency;
        const char* frames;
    };
    for (const Offer& o : {Offer{"a 40 Hz mode", fast, kFirstOrderResultTime, true, "20"},
                           Offer{"a mode without a frequency", still, kFirstOrderResultTime, false, "20"},
                           Offer{"a time-step case", steps, 0.1, false, "12"}}) {
        SCOPED_TRACE(o.what);
        show(o.lc, o.time);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Animation Options"), [&](QDialog& d) {
            // The true frequency can be chosen for the 40 Hz mode alone; the other two find the
            // box disabled.
            EXPECT_EQ(CDlgItems::isEnabled(&d, CAnimationDialog::IDC_TRUE_FREQUENCY), o.trueFrequency);
            EXPECT_EQ(qobject_cast<QComboBox*>(CDlgItems::find(&d, CAnimationDialog::IDC_FRAMES))->currentText(),
                      QString::fromLatin1(o.frames));
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        run(ID_ANIMATE_RESULTS);
    }

    // Recorded: the 40 Hz mode at its frequency is held to 60 frames a second, three frames of a
    // cycle; the time-step case gives one frame per step whatever the frames chosen.
    struct Recording
    {
        const char* what;
        CLoadCase* lc;
        double time;
        const char* message;
        int frames;
    };
    for (const Recording& r :
         {Recording{"a 40 Hz mode", fast, kFirstOrderResultTime,
                    "The frequency of this mode shape is so high that it will be displayed at 60 frames/sec. and "
                    "the total number of frames will be reduced.",
                    3},
          Recording{"a time-step case", steps, 0.1, nullptr, 3}}) {
        SCOPED_TRACE(r.what);
        show(r.lc, r.time);
        // Stays -1 if the player never opens, which the final check tells apart from a recording
        // without frames.
        int recorded = -1;
        bvtest::ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        // The time-step case must bring no message, so none is scripted for it.
        if (r.message)
            boxes.expect(QString::fromLatin1(r.message), IDOK);
        dialogs.expect(QStringLiteral("Animation Options"), [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::choose(&d, CAnimationDialog::IDC_FRAMES, 0));
            // The box is enabled for the mode with a frequency, so it is ticked in that case only.
            if (r.message)
                EXPECT_TRUE(CDlgItems::setCheckState(&d, CAnimationDialog::IDC_TRUE_FREQUENCY, BST_CHECKED));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        dialogs.then([&](QDialog& d) {
            // The cast is unchecked: it relies on the player being the dialog that opens directly
            // after the options.
            auto& player = static_cast<CMoviePlayer&>(d);
            recorded = player.frameCount();
            // Closes the player from within its callback, after the count is read, so that run()
            // below can return.
            player.OnCommand(CMoviePlayer::IDM_EXIT);
        });
        run(ID_ANIMATE_RESULTS);
        EXPECT_EQ(recorded, r.frames);
    }
}
