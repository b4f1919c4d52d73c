// The plate load dialog through PlanarLoadDialog in its five modes: what an edited load seeds the
// dialog with, the hydrostatic pressures shown, the copy flags of a group edit, and the entry flows.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/loads/LoadDialogProbes.h"
#include "dialogs/loads/PlanarLoadDialog.h"

#include <QApplication>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using P = TPlanarLoadDialog;

namespace {

using Calls = std::vector<std::string>;

// A space frame project with two quadrilateral plates, a triangle and two load cases. Plates 0 and
// 1 share the edge between nodes 1 and 2, and the triangle lies over half of plate 0. Tests pick
// plates by these positions.
class PlateLoadDialog : public testing::Test
{
protected:
    // Opens the project first, then clears the values that outlive a test: the dialog's remembered
    // entries, the controller's last plate load and the copy flags. What a new dialog proposes
    // depends on these.
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        P::resetRemembered();
        theController.lastPlanarLoad() = CPlanarLoad();
        CData::resetCopyFlags();
        dead = addCase("Dead");
        live = addCase("Live");
        // Two square plates side by side in the X-Z plane at y = 0 .. 120, and a triangle.
        for (auto [x, y, z] :
             {std::tuple{0, 0, 0}, {120, 0, 0}, {120, 120, 0}, {0, 120, 0}, {240, 0, 0}, {240, 120, 0}}) {
            // All six nodes have z = 0. Nodes 0 to 3 go round the first square, and 4 and 5 are
            // the far corners of the second, at x = 240.
            auto* n = new CNode(x, y, z);
            ASSERT_TRUE(theController.add(n));
            nodes.push_back(n);
        }
        // The corners are node positions in order round the plate. The first plate has y = 0, 0,
        // 120, 120 at its four nodes, which the hydrostatic test relies on.
        for (auto corners : {std::array{0, 1, 2, 3}, std::array{1, 4, 5, 2}}) {
            auto* p = new CPlanar(nodes[corners[0]], nodes[corners[1]], nodes[corners[2]], nodes[corners[3]]);
            ASSERT_TRUE(theController.add(p));
            plates.push_back(p);
        }
        // Built with three nodes, so this plate has no fourth node. It is the one the per-node
        // test uses for that case.
        auto* t = new CPlanar(nodes[0], nodes[1], nodes[3]);
        ASSERT_TRUE(theController.add(t));
        plates.push_back(t);
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    static CServiceCase* addCase(const char* name)
    {
        auto* lc = new CServiceCase(name);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    // Puts a load on a plate in Dead and, by default, selects it, since the edit and delete modes
    // work on selected loads. The plate is assigned before the callback runs, so the callback
    // receives a load that already knows its plate.
    CPlanarLoad* addLoad(CPlanar* plate, const std::function<void(CPlanarLoad&)>& set, bool selected = true)
    {
        auto* load = new CPlanarLoad;
        load->planar(plate);
        set(*load);
        load->loadCase(dead);
        EXPECT_TRUE(theController.add(dead, load));
        if (selected)
            load->select();
        return load;
    }
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
    std::vector<CNode*> nodes;
    std::vector<CPlanar*> plates;
};

} // namespace

// An edited load seeds the dialog: its type checked and its values shown.
TEST_F(PlateLoadDialog, AnEditedLoadSeedsTheDialog)
{
    // One row per load type: how to build the load, which radio button must be checked, and pairs
    // of control id and expected value.
    struct Case
    {
        const char* what;
        std::function<void(CPlanarLoad&)> set;
        int radio;
        std::vector<std::pair<int, double>> values;
    };
    // The first node lies at y = 0, so with the level at 240 along axis 1 the hydrostatic row
    // expects 240 * 0.0000361 = 0.008664 there. Several rows also expect a zero in a neighbouring
    // field, so a value written to the wrong box is noticed.
    const Case cases[] = {
        {"uniform",
         [](CPlanarLoad& l) {
             // A uniform load has its value at node 0, and the dialog shows it in the first box
             // alone; the second box must read 0.
             l.magnitude(0.002, 0);
             l.setUniform(true);
         },
         P::IDC_UNIFORM,
         {{P::IDC_NODE1, 0.002}, {P::IDC_NODE1 + 1, 0.0}}},
        {"per node",
         [](CPlanarLoad& l) {
             // Four different values, 0.001 to 0.004, so that swapped nodes would show up in the
             // first or last box.
             for (int k = 0; k < 4; ++k)
                 l.magnitude(0.001 * (k + 1), k);
             l.type(plLinear);
         },
         P::IDC_LINEAR,
         {{P::IDC_NODE1, 0.001}, {P::IDC_NODE1 + 3, 0.004}}},
        {"hydrostatic",
         [](CPlanarLoad& l) { l.setHydrostatic(1, 0.0000361, 240.0); },
         P::IDC_HYDROSTATIC,
         {{P::IDC_LEVEL, 240.0}, {P::IDC_DENSITY, 0.0000361}, {P::IDC_NODE1, 240.0 * 0.0000361}}},
        {"linear across the mesh",
         [](CPlanarLoad& l) { l.setLinearVarying(0, 0.003, 0.001, 0.0, 120.0); },
         P::IDC_LINEAR_MESH,
         {{P::IDC_START_PRESSURE, 0.003}, {P::IDC_END_PRESSURE, 0.001}, {P::IDC_END_COORD, 120.0}}},
        {"temperature change",
         [](CPlanarLoad& l) { l.setThermalIncrease(25.0); },
         P::IDC_TEMP_CHANGE,
         {{P::IDC_TEMP_CHANGE_VALUE, 25.0}, {P::IDC_TEMP_GRADIENT_VALUE, 0.0}}},
        {"temperature gradient",
         [](CPlanarLoad& l) { l.setThermalGradient(3.0); },
         P::IDC_TEMP_GRADIENT,
         {{P::IDC_TEMP_GRADIENT_VALUE, 3.0}, {P::IDC_TEMP_CHANGE_VALUE, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the load of the row before, so the one added next is the only selected load to
        // edit.
        dead->removeAllLoads();
        addLoad(plates[0], c.set);
        ScriptedDialogs dialogs;
        // The title is the same in edit mode as for a new load, so it does not tell the two apart.
        dialogs.expect("Create Plate Load", [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::checkState(&d, c.radio), BST_CHECKED);
            for (auto [id, value] : c.values)
                EXPECT_NEAR(bvtest::editValue(d, id), value, 1e-12) << id;
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(PlanarLoadDialog(nullptr, edEdit, dead), IDCANCEL);
    }
}

// In a space truss the plates leave a single load type available. The dialog must also start on
// that type, because the user could not move away from a disabled one.
TEST_F(PlateLoadDialog, PlatesThatOnlyStretchTakeATemperatureChange)
{
    theController.modify(esSpaceTruss);
    plates[0]->select();
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        // The loop relies on the type buttons having consecutive ids from IDC_UNIFORM to
        // IDC_TEMP_GRADIENT. A new type placed outside that range would go unchecked.
        for (int id = P::IDC_UNIFORM; id <= P::IDC_TEMP_GRADIENT; ++id)
            EXPECT_EQ(CDlgItems::isEnabled(&d, id), id == P::IDC_TEMP_CHANGE) << id;
        EXPECT_EQ(CDlgItems::checkState(&d, P::IDC_TEMP_CHANGE), BST_CHECKED);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDCANCEL);
}

// Follows one load from the typed level and density, through the pressures shown, to the load sent
// on OK. The pressure at a node is the density times the height of the fluid level above it.
TEST_F(PlateLoadDialog, HydrostaticPressuresFollowTheFluidLevel)
{
    plates[0]->select();
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        // The type is chosen first, because it brings up the level field and locks the node boxes,
        // whose values are now calculated.
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_HYDROSTATIC));
        EXPECT_TRUE(CDlgItems::isShown(&d, P::IDC_LEVEL));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, P::IDC_AXIS_Y));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, P::IDC_NODE1));
        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_DENSITY, Units::show(unWeightDensity, 0.0000361)));
        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_LEVEL, Units::show(unLength, 120.0)));
        // Nodes at y 0, 0, 120, 120: 120 and 0 inches of fluid above them.
        const double density = bvtest::editValue(d, P::IDC_DENSITY);
        // The density passed through text and lost some digits, so the wide tolerance applies
        // here, and the checks below use the value read back instead of the original constant.
        EXPECT_NEAR(density, 0.0000361, 1e-7);
        // At y = 0 the depth is 120 - 0, about 0.00433 in pressure. The third node, at y = 120,
        // lies level with the surface and gets nothing.
        EXPECT_NEAR(bvtest::editValue(d, P::IDC_NODE1), 120 * density, 1e-12);
        EXPECT_NEAR(bvtest::editValue(d, P::IDC_NODE1 + 2), 0.0, 1e-12);
        // Raising the level to 240 puts 120 of fluid above the third node. The box must follow as
        // the level is typed, without another click.
        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_LEVEL, Units::show(unLength, 240.0)));
        EXPECT_NEAR(bvtest::editValue(d, P::IDC_NODE1 + 2), 120 * density, 1e-12);
        if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty()) {
            d.show();
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("plate-load-dialog.png")));
        }
        // An axis chosen leaves the type as it is.
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_AXIS_X));
        // Returns to Y, so that the load sent on OK has axis 1 as checked below.
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_AXIS_Y));
        EXPECT_EQ(CDlgItems::checkState(&d, P::IDC_HYDROSTATIC), BST_CHECKED);
        EXPECT_EQ(CDlgItems::checkState(&d, P::IDC_AXIS_X), BST_UNCHECKED);
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDOK);
    // Asserted because the load is dereferenced below without a null check. One plate gives a bare
    // addLoad, with no group.
    ASSERT_EQ(controller.calls(), Calls{"addLoad"});
    const auto* load = controller.sent<CPlanarLoad>(0);
    EXPECT_EQ(load->type(), plHydrostatic);
    EXPECT_EQ(load->axis(), 1);
    EXPECT_NEAR(load->fluidLevel(), 240.0, 1e-12);
    // Compared with the load's own density, since the typed one was rounded. The first node is now
    // 240 below the surface.
    EXPECT_NEAR(load->magnitude(0), 240 * load->density(), 1e-12);
}

// Per node: a triangle alone leaves the fourth node off and writes three values.
TEST_F(PlateLoadDialog, TheFourthNodeCountsOnlyForQuadrilaterals)
{
    for (bool quad : {false, true}) {
        SCOPED_TRACE(quad);
        // Clears the selection of the pass before. Otherwise the triangle would still be selected
        // when the quadrilateral is tested.
        for (CPlanar* p : plates)
            p->unSelect();
        // Plate 2 is the triangle, plate 0 a quadrilateral.
        plates[quad ? 0 : 2]->select();
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::click(&d, P::IDC_LINEAR));
            EXPECT_EQ(CDlgItems::isEnabled(&d, P::IDC_NODE1 + 3), quad);
            // Types 1, 2, 3 and, for the quadrilateral, 4, in internal pressure units. Units::show
            // turns each into text the field can read in the current units.
            for (int k = 0; k < (quad ? 4 : 3); ++k)
                EXPECT_TRUE(CDlgItems::type(&d, P::IDC_NODE1 + k, Units::show(unPressure, k + 1.0)));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDOK);
        const auto* load = controller.sent<CPlanarLoad>(0);
        ASSERT_TRUE(load);
        EXPECT_EQ(load->type(), plLinear);
        // The third value is 3 for both shapes. The fourth must be 4 or, for the triangle, exactly
        // nothing, so no leftover value from the disabled box gets into the load.
        EXPECT_NEAR(load->magnitude(2), 3.0, 1e-12);
        EXPECT_NEAR(load->magnitude(3), quad ? 4.0 : 0.0, 1e-12);
    }
}

// A pressure on two plates in one step, and the undo.
TEST_F(PlateLoadDialog, APressureOnTwoPlatesIsOneStep)
{
    plates[0]->select();
    plates[1]->select();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // Queued here but used up inside the handler, when OK is pressed with a zero pressure.
    boxes.expect("Please enter a non-zero load magnitude.", IDOK);
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, P::IDC_SELECTION), "2 Plates");
        EXPECT_TRUE(CDlgItems::text(&d, P::IDC_AREA).startsWith("Area = "));
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_UNIFORM));
        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_NODE1, "0"));
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0) << "a pressure of nothing";
        // One internal pressure unit is 144 ksf, or 144000 psf, so this is -50 psf, about
        // -0.000347. Being negative, it also shows that the zero check does not reject suction.
        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_NODE1, Units::show(unPressure, -50.0 / 144000.0)));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDOK);
    ASSERT_EQ(dead->elementLoads(eePlanar), 2);
    // Loads are numbered from 1 and plates from 0, so load i belongs to plates[i - 1].
    for (int i = 1; i <= 2; ++i) {
        auto* load = static_cast<CPlanarLoad*>(dead->elementLoad(eePlanar, i));
        EXPECT_EQ(load->planar(), plates[i - 1]);
        // Only the first box was typed, yet the fourth node reads the same pressure, because the
        // load is uniform.
        EXPECT_NEAR(load->magnitude(3), -50.0 / 144000.0, 1e-12);
    }
    // The name comes from the group around the two adds, and one undo empties the case again.
    EXPECT_EQ(theController.undoMenu(), "Create Plate Loads");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->elementLoads(eePlanar), 0);
}

// Walks through the modes in turn. The recorders live in inner blocks, so each starts with an
// empty call list, while the setup between them and the deletion at the end run without one and
// change the real model.
TEST_F(PlateLoadDialog, EntryFlowsOfEachMode)
{
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    {
        // Nothing selected, nothing to edit, the obsolete mode.
        RecordingController controller;
        boxes.expect(
            "Please select one or more plates to load (graphically or in the Find Tool), then use this command.", IDOK);
        // Only the new-load mode tells the user to select something. Both edit modes return 0 with
        // no message scripted.
        EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), 0);
        EXPECT_EQ(PlanarLoadDialog(nullptr, edEdit, dead), 0);
        EXPECT_EQ(PlanarLoadDialog(nullptr, edEditSelected, dead), 0);
        boxes.expect("Programming Error - no plate load delete dialog anymore!", IDOK);
        EXPECT_EQ(PlanarLoadDialog(nullptr, edObsolete, dead), 0);
        // Deleting with nothing selected still returns 1, although no call is made. The other
        // modes return 0 here, including the unlisted mode value 7.
        EXPECT_EQ(PlanarLoadDialog(nullptr, edDeleteSelected, dead), 1);
        EXPECT_EQ(PlanarLoadDialog(nullptr, ETDialog(7), dead), 0);
        EXPECT_TRUE(controller.calls().empty());
    }
    const auto uniform = [](CPlanarLoad& l) { l.magnitude(0.001, 0); };
    // The first two loads are selected and the third is not. The third is there to show that
    // deletion spares what is not selected.
    CPlanarLoad* first = addLoad(plates[0], uniform);
    CPlanarLoad* second = addLoad(plates[1], uniform);
    addLoad(plates[2], uniform, false);
    {
        // One load moved to another case in one change.
        RecordingController controller;
        boxes.expect("You have selected a load case that is not currently displayed in the Model View.  The load will "
                     "not appear until you select that load case in the command bar.",
                     IDOK);
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::choose(&d, P::IDC_CASE, 1));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(PlanarLoadDialog(nullptr, edEdit, dead), IDOK);
        // A change of case is a single move, not a delete and an add, so the load object stays the
        // same. Two loads are selected, and this mode takes the first.
        EXPECT_EQ(controller.calls(), Calls{"moveLoad"});
        EXPECT_EQ(controller.targetAt(0), first);
        EXPECT_EQ(controller.caseAt(0), dead);
        EXPECT_EQ(controller.newCaseAt(0), live);
    }
    {
        // The selected loads edited in one step, with what the dialog wrote flagged.
        RecordingController controller;
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::click(&d, P::IDC_TEMP_CHANGE));
            EXPECT_TRUE(CDlgItems::type(&d, P::IDC_TEMP_CHANGE_VALUE, "30"));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(PlanarLoadDialog(nullptr, edEditSelected, dead), IDOK);
        // One modifySelectedLoads covers both loads, and its position 1 in the list is the index
        // used for the flags and the sent load.
        EXPECT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Plate Loads", "modifySelectedLoads", "endGroupChange"}));
        // The whole list is compared, so an extra flag fails as well as a missing one. The flags
        // tell which properties a group edit copies to the other loads.
        EXPECT_EQ(controller.flagsAt(1), (std::vector<int>{601, 602, 605}));
        EXPECT_EQ(controller.sent<CPlanarLoad>(1)->type(), plTempChange);
    }
    // Deleting the two selected ones: one step.
    EXPECT_EQ(PlanarLoadDialog(nullptr, edDeleteSelected, dead), 1);
    EXPECT_EQ(dead->elementLoads(eePlanar), 1);
    EXPECT_FALSE(dead->contains(first));
    EXPECT_FALSE(dead->contains(second));
    EXPECT_EQ(theController.undoMenu(), "Delete Plate Loads");
}

// A refused load: what that OK made is taken back and the dialog opens again; the next OK loads each
// plate once.
TEST_F(PlateLoadDialog, ARefusalThenOkLeavesOneLoadPerPlate)
{
    plates[0]->select();
    plates[1]->select();
    RecordingController controller;
    // One refusal is consumed by one call: the first addLoad fails and the later ones succeed.
    controller.refuse("addLoad");
    ScriptedDialogs dialogs;
    // Two handlers are queued because the refusal makes the dialog open a second time. Plain OK is
    // enough, since the proposed pressure is not zero.
    dialogs.then(ScriptedDialogs::press(IDOK));
    dialogs.then(ScriptedDialogs::press(IDOK));
    EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDOK);
    EXPECT_EQ(controller.added().size(), 2u);
    // The first attempt stops at the refused plate without trying the second, takes back its work
    // and closes its group. The retry opens a new group and adds both, so three addLoad calls
    // leave two loads.
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Create Plate Loads", "addLoad", "takeBackTo", "endGroupChange",
                     "startGroupChange:Create Plate Loads", "addLoad", "addLoad", "endGroupChange"}));
}

// A new plate load proposes a floor pressure and water's density as round numbers of the user's
// units (never one internal unit, which reads 144 ksf); the linear-across-mesh pressures are their
// own. A table over unit styles.
TEST_F(PlateLoadDialog, ANewLoadProposesSensibleValuesInTheUsersUnits)
{
    struct Case
    {
        int style;
        const char* pressure; // uniform and at each node, as proposed (the box may show fewer digits)
        const char* density;
    };
    // The proposals are round in their own units and not conversions of one value: 100 psf is
    // about 4.79 kPa, yet the metric row expects 5. The second row is the first converted to
    // inches: 0.1 ksf / 144 = 0.000694 ksi.
    const Case cases[] = {
        {0, "0.1 ksf", "0.0624 kcf"},   {1, "0.000694 ksi", "0.0000361 kip/in^3"},
        {2, "100 psf", "62.4 pcf"},     {4, "5 kPa", "9.81 kN/m^3"},
        {6, "5000 Pa", "9810 N/m^3"},   {8, "510 kgf/m^2", "1000 kgf/m^3"},
        {9, "0.51 tf/m^2", "1 tf/m^3"},
    };
    // The unit style is global, so it is saved here and put back after the loop for the tests that
    // follow.
    const int style = Units::currentStyle();
    plates[0]->select();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(Units::setStyle(c.style, false));
        // Must follow the change of style and precede the dialog. The previous pass ended with OK,
        // and its remembered values would otherwise replace the proposals for the new units.
        P::resetRemembered();
        ScriptedDialogs dialogs;
        dialogs.then([&c](QDialog& d) {
            // What the boxes show, to the digits they show.
            const double pressure = Units::parse(unPressure, QString::fromLatin1(c.pressure));
            // Reads the box text and not the stored value, since the point is what the user sees.
            // Text has few digits, hence the tolerance of one percent.
            for (int k = 0; k < 4; ++k) {
                const double shown = Units::parse(unPressure, CDlgItems::text(&d, P::IDC_NODE1 + k));
                EXPECT_NEAR(shown, pressure, pressure * 0.01) << k;
            }
            const double density = Units::parse(unWeightDensity, CDlgItems::text(&d, P::IDC_DENSITY));
            const double water = Units::parse(unWeightDensity, QString::fromLatin1(c.density));
            EXPECT_NEAR(density, water, water * 0.01);
            // The pressures along the mesh stay the ones this dialog has always started with.
            EXPECT_NEAR(Units::parse(unPressure, CDlgItems::text(&d, P::IDC_START_PRESSURE)), 0.0006, 0.0006 * 0.01);
            const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
            // One picture is enough, so only the row with style 0 takes it.
            if (c.style == 0 && !dir.isEmpty()) {
                d.show();
                QApplication::processEvents();
                EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("plate-load-new-defaults.png")));
            }
            // Accepts the proposals untouched, so the load sent below holds exactly what the
            // dialog offered.
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        RecordingController controller;
        EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDOK);
        ASSERT_EQ(controller.calls(), Calls{"addLoad"});
        // Much tighter than the check of the boxes: the load must get the full proposed value, not
        // the rounded text on display.
        EXPECT_NEAR(controller.sent<CPlanarLoad>(0)->magnitude(0),
                    Units::parse(unPressure, QString::fromLatin1(c.pressure)), 1e-12);
    }
    // Restores the style and drops the proposals remembered in the last row's units.
    Units::setStyle(style, false);
    P::resetRemembered();
}

// The dialog says which way a positive pressure acts, along the plate's local z axis, for every
// kind of pressure; the temperature loads have no pressure and grey the sentence out.
TEST_F(PlateLoadDialog, ItSaysWhichWayAPositivePressureActs)
{
    plates[0]->select();
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        // Checked before a type is clicked, because the sentence itself is fixed; the type changes
        // only whether it is enabled.
        EXPECT_EQ(CDlgItems::text(&d, P::IDC_PRESSURE_SIGN),
                  QStringLiteral("A positive pressure acts along the plate's local z axis (normal to the plate, by "
                                 "the right-hand rule over its nodes in order), a negative one against it."));
        // The six type buttons have consecutive ids. Offsets 0 to 3 are the pressure types, 4 and
        // 5 the temperature loads.
        for (int type = 0; type < 6; ++type) {
            SCOPED_TRACE(type);
            EXPECT_TRUE(CDlgItems::click(&d, P::IDC_UNIFORM + type));
            EXPECT_EQ(CDlgItems::isEnabled(&d, P::IDC_PRESSURE_SIGN), type < 4);
        }
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    RecordingController controller;
    EXPECT_EQ(PlanarLoadDialog(nullptr, edNew, dead), IDCANCEL);
}
