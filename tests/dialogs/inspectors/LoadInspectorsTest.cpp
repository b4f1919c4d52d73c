// The plate-load, rigid-diaphragm-load and moving-load inspectors over a real project: plate-load
// rows by type and node count; edits as tables of (selection, row, input) to the copy flags and
// undo step sent to the controller and the values read back after the program's controller
// applied them; the location node after a diaphragm change, in and out of the new plane; the
// truck list with "<Add Truck>" answered OK and Cancel; and a change made in the moving-case
// dialog that the inspector keeps.
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Truck.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/MovingLoadInspector.h"
#include "dialogs/inspectors/PlateLoadInspector.h"
#include "dialogs/inspectors/RigidDiaphragmLoadInspector.h"
#include "dialogs/loads/MovingLoadCaseDlg.h"
#include "dialogs/loads/TruckDialog.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using PLI = CPlateLoadInspector;
using RLI = CRigidDiaphragmLoadInspector;
using MVI = CMovingLoadInspector;
using Calls = std::vector<std::string>;

// Fixture with a flat model at z = 0: a 120 by 120 plate on a, b, c, d, a three-node plate on b,
// e, f, and one service case. Tests put loads into that case through the helpers, which leave them
// selected, then build inspectors over lc.
class LoadInspectorsTest : public bvtest::ControllerFixture
{
protected:
    // The base fixture comes first because the nodes, plates and case go into the project it
    // provides. The inspectors' class state and the units are reset so that rows and parsed
    // numbers do not depend on an earlier test.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        c = node(120, 120, 0);
        d = node(0, 120, 0);
        e = node(240, 0, 0);
        f = node(240, 120, 0);
        quad = plate(new CPlanar(a, b, c, d));
        tri = plate(new CPlanar(b, e, f));
        lc = new CServiceCase(QStringLiteral("Dead"));
        // The case must be in the model before add() puts loads into it. A fatal failure here
        // keeps the test body from running, but a derived SetUp that called this one still carries
        // on.
        ASSERT_TRUE(theController.add(lc));
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // Uses EXPECT and not ASSERT, since the fatal form can only be used in functions returning
    // void.
    static CPlanar* plate(CPlanar* p)
    {
        EXPECT_TRUE(theController.add(p));
        return p;
    }
    // Puts the load into lc through the program's controller, then selects it, so that an
    // inspector loaded afterwards covers it. A test that wants a load left out calls unSelect() on
    // it.
    template <class L>
    L* add(L* l)
    {
        QString why;
        EXPECT_TRUE(theController.add(lc, l, &why)) << why.toStdString();
        l->select();
        return l;
    }
    // The plate is assigned before setup runs, and setup runs before the load joins the case. The
    // values it sets are therefore part of adding the load and make no undo step of their own.
    CPlanarLoad* plateLoad(CPlanar* on, const std::function<void(CPlanarLoad&)>& setup)
    {
        auto* l = new CPlanarLoad();
        l->planar(on);
        setup(*l);
        return add(l);
    }
    // Rows count from 1, so RowCount is itself a valid row and the loop includes it.
    static std::set<int> shown(CInspector& i)
    {
        std::set<int> rows;
        for (int row = 1; row <= i.RowCount(false); ++row)
            if (i.IsRowShown(row))
                rows.insert(row);
        return rows;
    }
    // Removes the first load until none of the kind is left, as the rest move up. The assertion
    // also ends the loop: it returns from this helper at the first refused removal, where the
    // count would otherwise never reach zero.
    void removeLoads(ETLoadKind kind)
    {
        while (lc->loads(kind) > 0)
            ASSERT_TRUE(theController.remove(lc, lc->load(kind, 1)));
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *f = nullptr;
    CPlanar *quad = nullptr, *tri = nullptr;
    CServiceCase* lc = nullptr;
};

using PlateSetup = std::function<void(CPlanarLoad&)>;
// Sets just the first magnitude and marks the load uniform; the edit table below expects the
// fourth magnitude to follow an edit as well.
const PlateSetup uniform = [](CPlanarLoad& l) {
    l.type(plUniform);
    l.magnitude(-0.1, 0);
    l.setUniform(true);
};
// Gives -0.1, -0.2, -0.3 and -0.4 to corners 0 to 3. All four are set on a three-node plate too,
// where the inspector shows three corner rows.
const PlateSetup linear = [](CPlanarLoad& l) {
    l.type(plLinear);
    for (int k = 0; k < 4; ++k)
        l.magnitude(-0.1 * (k + 1), k);
};
// Axis 1 is Y (axes count from 0), followed by the density and the fluid level. The level of 240
// is above both plates, which end at y = 120.
const PlateSetup hydrostatic = [](CPlanarLoad& l) { l.setHydrostatic(1, 0.0000361, 240.0); };
// Varies along axis 0 (X) from -0.1 at coordinate 0 to -0.3 at coordinate 240, the full width of
// the two plates together.
const PlateSetup acrossMesh = [](CPlanarLoad& l) { l.setLinearVarying(0, -0.1, -0.3, 0.0, 240.0); };
const PlateSetup change = [](CPlanarLoad& l) { l.setThermalIncrease(30.0); };
const PlateSetup gradient = [](CPlanarLoad& l) { l.setThermalGradient(2.0); };

} // namespace

TEST_F(LoadInspectorsTest, PlateLoadRowsByTypeAndNodeCount)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<CPlanar*, PlateSetup>> loads;
        std::set<int> rows;
    };
    // The corner pressures begin at row 4: a uniform load shows row 4, three nodes show 4 to 6,
    // four nodes 4 to 7. Three and four nodes together show the larger set. Row 22 appears in the
    // cases with a single load and is gone in those with two. Loads of different types keep just
    // rows 1, 2 and 21.
    const std::vector<Case> cases = {
        {"uniform", {{quad, uniform}}, {1, 2, 3, 4, 21, 22}},
        {"linear on three nodes", {{tri, linear}}, {1, 2, 3, 4, 5, 6, 21, 22}},
        {"linear on four nodes", {{quad, linear}}, {1, 2, 3, 4, 5, 6, 7, 21, 22}},
        {"linear on three and four nodes", {{tri, linear}, {quad, linear}}, {1, 2, 3, 4, 5, 6, 7, 21}},
        {"hydrostatic", {{quad, hydrostatic}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22}},
        {"two hydrostatic", {{quad, hydrostatic}, {tri, hydrostatic}}, {1, 2, 8, 9, 10, 11, 21}},
        {"across the mesh on three nodes", {{tri, acrossMesh}}, {1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22}},
        {"temperature change", {{quad, change}}, {1, 2, 12, 13, 21, 22}},
        {"temperature gradient", {{quad, gradient}}, {1, 2, 12, 14, 21, 22}},
        {"two types", {{quad, uniform}, {tri, change}}, {1, 2, 21}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const auto& [on, setup] : k.loads)
            plateLoad(on, setup);
        // Made after the loads, so that Load() finds this case's selection. The loads are removed
        // at the end of the turn, or the next case would see them as part of a mixed selection.
        PLI i(lc);
        i.Load();
        EXPECT_EQ(shown(i), k.rows);
        removeLoads(lkPlanar);
    }
    // One load across the mesh shows its corner pressures read-only; a uniform one takes typing.
    plateLoad(quad, hydrostatic);
    PLI one(lc);
    one.Load();
    EXPECT_EQ(one.CellType(PLI::rowNode1), ctReadOnly);
    // Y is the display of axis 1 from the hydrostatic setup.
    EXPECT_EQ(one.RowValue(PLI::rowVertical), "Y");
    EXPECT_EQ(one.RowValue(PLI::rowOnPlate), quad->name());
}

// One edit: flags and undo step sent, the loads changed by the program's controller, the rows
// read back, and the undo.
TEST_F(LoadInspectorsTest, PlateLoadEditsSendTheirFlagsAndReadBack)
{
    // One row of the edit table. The same edit runs twice, first against the recorder and then for
    // real, and check is applied both to the copies sent and to the loads in the model.
    struct Case
    {
        const char* what;
        PlateSetup setup;
        // With 1 the load is on quad; with 2 the second is on tri. The count also decides whether
        // a grouped change is expected.
        int loads;
        int row;
        std::function<bool(CInspector&)> edit;
        // Compared in this order, not as a set.
        std::vector<int> flags;
        QString readBack;
        std::function<void(const CPlanarLoad&)> check;
    };
    // The closure keeps the bare pointer to text, which is fine for the string literals passed
    // here. The error text is dropped, as the caller looks only at the result.
    const auto typed = [](int row, const char* text) {
        return [row, text](CInspector& i) {
            QString error;
            return i.SetText(row, text, error);
        };
    };
    // Parsed with the same units the inspector uses, so the expected number is in the model's own
    // units and not the typed -0.5 as such.
    const double p = Units::parse(unPressure, "-0.5");
    const std::vector<Case> cases = {
        {"uniform pressure",
         uniform,
         2,
         PLI::rowNode1,
         typed(PLI::rowNode1, "-0.5"),
         {CLoad::flagType, CLoad::flagMagnitude},
         Units::show(unPressure, p, true),
         [p](const CPlanarLoad& l) {
             EXPECT_EQ(l.type(), plUniform);
             // Typing into the first corner row of a uniform load must reach the last magnitude
             // too.
             EXPECT_NEAR(l.magnitude(3), p, 1e-12);
         }},
        {"type linear",
         uniform,
         2,
         PLI::rowType,
         [](CInspector& i) { return i.SelectDropItem(PLI::rowType, 2); },
         {CLoad::flagType, CLoad::flagMagnitude},
         "Linear",
         [](const CPlanarLoad& l) { EXPECT_EQ(l.type(), plLinear); }},
        {"fluid level",
         hydrostatic,
         2,
         PLI::rowLevel,
         typed(PLI::rowLevel, "10"),
         {CLoad::flagMagnitude},
         Units::show(unLength, Units::parse(unLength, "10"), true),
         [](const CPlanarLoad& l) { EXPECT_NEAR(l.fluidLevel(), Units::parse(unLength, "10"), 1e-9); }},
        {"vertical X",
         hydrostatic,
         2,
         PLI::rowVertical,
         [](CInspector& i) { return i.SelectDropItem(PLI::rowVertical, 1); },
         {CLoad::flagMagnitude},
         "X",
         [](const CPlanarLoad& l) {
             // List items count from 1 and axes from 0, so item 1, "X", gives axis 0. The fluid
             // level stays at 240 although it is now measured along another axis.
             EXPECT_EQ(l.axis(), 0);
             EXPECT_NEAR(l.fluidLevel(), 240.0, 1e-9);
         }},
        {"axis across the mesh",
         acrossMesh,
         2,
         PLI::rowVariation,
         [](CInspector& i) { return i.SelectDropItem(PLI::rowVariation, 2); },
         {CLoad::flagMagnitude},
         "Y",
         [](const CPlanarLoad& l) {
             EXPECT_EQ(l.type(), plLinearMesh);
             EXPECT_EQ(l.axis(), 1);
             // Changing the axis keeps the end coordinate: it stays 240 along Y, though the plates
             // reach only to 120 there.
             EXPECT_NEAR(l.endCoordinate(), 240.0, 1e-9);
         }},
        {"end pressure",
         acrossMesh,
         2,
         PLI::rowEndPressure,
         typed(PLI::rowEndPressure, "-0.5"),
         {CLoad::flagMagnitude},
         Units::show(unPressure, p, true),
         [p](const CPlanarLoad& l) {
             EXPECT_NEAR(l.endPressure(), p, 1e-12);
             // The start pressure is part of the same magnitude flag, so the copy sent must carry
             // its old value along with the new end pressure.
             EXPECT_NEAR(l.startPressure(), -0.1, 1e-12);
         }},
        {"temperature change of one load",
         change,
         1,
         PLI::rowChange,
         typed(PLI::rowChange, "45"),
         {CLoad::flagMagnitude},
         Units::show(unTemperatureChange, Units::parse(unTemperatureChange, "45"), true),
         [](const CPlanarLoad& l) { EXPECT_NEAR(l.magnitude(0), Units::parse(unTemperatureChange, "45"), 1e-12); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<CPlanarLoad*> made;
        for (int n = 0; n < k.loads; ++n)
            made.push_back(plateLoad(n ? tri : quad, k.setup));
        // Taken after the loads are added, so that undoing the edit alone must lead back to
        // exactly this state.
        const QByteArray model = bvtest::modelSnapshot();
        {
            // The recorder lives only in this block. It has to be gone before the second inspector
            // makes the same edit through the program's controller.
            bvtest::RecordingController controller;
            PLI i(lc);
            i.Load();
            ASSERT_TRUE(k.edit(i));
            ASSERT_TRUE(i.Apply());
            // With two loads, call 0 is startGroupChange and the modifications are calls 1 and 2;
            // a single load is sent without a group, so its modification is call 0.
            const std::size_t call = k.loads > 1 ? 1 : 0;
            ASSERT_EQ(controller.calls(),
                      k.loads > 1
                          ? (Calls{"startGroupChange:Edit Plate Loads", "modifyLoad", "modifyLoad", "endGroupChange"})
                          : Calls{"modifyLoad"});
            EXPECT_EQ(controller.flagsAt(call), k.flags);
            for (std::size_t n = 0; n < made.size(); ++n) {
                EXPECT_EQ(controller.targetAt(call + n), made[n]);
                // Each copy sent is checked in full, so a value that the edit should have left
                // alone is caught here before any controller applies it.
                k.check(*controller.sent<CPlanarLoad>(call + n));
            }
        }
        PLI i(lc);
        i.Load();
        ASSERT_TRUE(k.edit(i));
        ASSERT_TRUE(i.Apply());
        // The undo text follows the grouping: the group's name for two loads, the controller's own
        // for one.
        EXPECT_EQ(theController.undoMenu(), k.loads > 1 ? "Edit Plate Loads" : "Modify Load");
        for (CPlanarLoad* l : made)
            k.check(*l);
        i.Load();
        EXPECT_EQ(i.RowValue(k.row), k.readBack);
        // One undo step must take back the edit of both loads.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(bvtest::modelSnapshot(), model);
        removeLoads(lkPlanar);
    }
}

// A fluid level typed for two hydrostatic loads leaves each its own density and axis.
TEST_F(LoadInspectorsTest, APlateLoadEditKeepsEachLoadsOtherValues)
{
    // The two loads differ in axis, density and level, so copying one whole load over the other
    // would show up in the checks at the end.
    CPlanarLoad* water = plateLoad(quad, hydrostatic);
    CPlanarLoad* oil = plateLoad(tri, [](CPlanarLoad& l) { l.setHydrostatic(2, 0.00003, 100.0); });
    PLI i(lc);
    i.Load();
    EXPECT_EQ(i.RowValue(PLI::rowDensity), "Varies");
    QString error;
    ASSERT_TRUE(i.SetText(PLI::rowLevel, "20", error));
    ASSERT_TRUE(i.Apply());
    const double level = Units::parse(unLength, "20");
    EXPECT_NEAR(water->fluidLevel(), level, 1e-9);
    EXPECT_NEAR(oil->fluidLevel(), level, 1e-9);
    EXPECT_NEAR(water->density(), 0.0000361, 1e-15);
    EXPECT_NEAR(oil->density(), 0.00003, 1e-15);
    EXPECT_EQ(oil->axis(), 2);
}

// Goes from entries refused at the row to an accepted entry whose case disappears before Apply.
TEST_F(LoadInspectorsTest, RefusedPlateLoadEntriesChangeNothing)
{
    plateLoad(quad, uniform);
    const QByteArray model = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    PLI i(lc);
    i.Load();
    QString error;
    EXPECT_FALSE(i.SetText(PLI::rowNode1, "lots", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(i.SetText(PLI::rowOnPlate, "P2", error));
    // An item number beyond the list is refused and leaves nothing pending, so the Apply that
    // follows has nothing to send.
    EXPECT_FALSE(i.SelectDropItem(PLI::rowType, 7));
    EXPECT_FALSE(i.Apply());
    // This entry is valid and stays pending; the case is then removed, and Apply must refuse
    // because its loads are no longer in the model.
    ASSERT_TRUE(i.SetText(PLI::rowNode1, "-1", error));
    ASSERT_TRUE(theController.remove(lc));
    EXPECT_FALSE(i.Apply());
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(CreateInspector(itPlateLoad, nullptr, lc), nullptr);
    // Brings the case back with its load. The removal was the only change made since the snapshot,
    // so one undo is enough.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), model);
}

// Diaphragms in the planes z = 0 (nodes a to f), z = 120 (g, h, i), y = 0 (a, b, e, g, h) and
// z = 240 (none): where a load acts after its diaphragm changes, and which magnitudes it shows.
TEST_F(LoadInspectorsTest, DiaphragmLoadsKeepTheirNodeOnlyInTheNewPlane)
{
    // These nodes must exist before the diaphragms are made, because collectNodes() gathers the
    // nodes lying in the plane at that moment.
    CNode* g = node(0, 0, 120);
    CNode* h = node(120, 0, 120);
    node(120, 120, 120);
    // A plane with at least three nodes is added through the controller; one with fewer goes
    // straight into the model. For z = 240 no node is found, which gives the later refusal its
    // diaphragm.
    const auto diaphragm = [](int normal, double at) {
        auto* r = new CRigidDiaphragm(normal, at);
        r->simple(true);
        r->collectNodes();
        if (r->nodes() >= 3)
            EXPECT_TRUE(theController.add(r));
        else
            theModel.add(r); // a plane whose nodes have gone (as a file may hold it)
        return r;
    };
    CRigidDiaphragm* floor = diaphragm(ecZ, 0.0);
    CRigidDiaphragm* roof = diaphragm(ecZ, 120.0);
    CRigidDiaphragm* wall = diaphragm(ecY, 0.0);
    CRigidDiaphragm* empty = diaphragm(ecZ, 240.0);
    // Both loads act on the floor but at different nodes and with different X forces, so those two
    // rows read "Varies" while the diaphragm row shows a name.
    auto* first = new CRigidDiaphragmLoad();
    first->diaphragm(floor);
    first->location(a);
    first->rdl_magnitude(5.0, edX);
    add(first);
    auto* second = new CRigidDiaphragmLoad();
    second->diaphragm(floor);
    second->location(c);
    second->rdl_magnitude(7.0, edX);
    add(second);

    RLI i(lc);
    i.Load();
    EXPECT_EQ(i.RowValue(RLI::rowLoad), "2 Load(s)");
    EXPECT_EQ(i.RowValue(RLI::rowDiaphragm), floor->name());
    EXPECT_EQ(i.RowValue(RLI::rowLocationNode), "Varies");
    EXPECT_EQ(i.RowValue(RLI::rowForceX), "Varies");
    // The six floor nodes and one further entry.
    EXPECT_EQ(i.DropCount(RLI::rowLocationNode), 6 + 1);
    // The magnitude rows follow the plane: normal to Z shows offsets 0, 1 and 5, the two in-plane
    // forces and the moment about the normal. The wall, normal to Y, shows 0, 2 and 4 below.
    EXPECT_EQ(shown(i), (std::set<int>{1, 2, 3, 4, 5, RLI::rowForceX, RLI::rowForceX + 1, RLI::rowForceX + 5}));

    // The empty plane is refused and nothing changes.
    {
        // The refusal is reported in the help pane, which needs a window to be created in before
        // its text can be read.
        QWidget window;
        BVHelpPane.Create(&window);
        bvtest::RecordingController controller;
        EXPECT_FALSE(i.SelectDropItem(RLI::rowDiaphragm, theModel.index(empty)));
        EXPECT_TRUE(BVHelpPane.text().contains(empty->name()));
        EXPECT_FALSE(i.Apply());
        EXPECT_TRUE(controller.calls().empty());
    }
    // The wall (y = 0) holds a but not c: the first load stays at a, the second moves to the
    // wall's first node, a as well; the roof holds neither: both go to g.
    struct Case
    {
        // The members first and second are the nodes expected after the change; the outer
        // variables of the same names are the loads.
        CRigidDiaphragm* to;
        CNode* first;
        CNode* second;
        std::set<int> magnitudes;
    };
    const Case cases[] = {
        {wall, a, a, {RLI::rowForceX, RLI::rowForceX + 2, RLI::rowForceX + 4}},
        {roof, g, g, {RLI::rowForceX, RLI::rowForceX + 1, RLI::rowForceX + 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.to->name().toStdString());
        // A new inspector each turn, starting from the floor again because the turn before ended
        // with an undo.
        RLI edit(lc);
        edit.Load();
        ASSERT_TRUE(edit.SelectDropItem(RLI::rowDiaphragm, theModel.index(k.to)));
        ASSERT_TRUE(edit.Apply());
        EXPECT_EQ(theController.undoMenu(), "Edit Rigid Diaphragm Loads");
        EXPECT_EQ(first->diaphragm(), k.to);
        EXPECT_EQ(second->diaphragm(), k.to);
        EXPECT_EQ(first->location(), k.first);
        EXPECT_EQ(second->location(), k.second);
        EXPECT_NEAR(second->rdl_magnitude(edX), 7.0, 1e-12) << "the magnitudes stay each load's own";
        edit.Load();
        // Collects only the rows from rowForceX on, since the rows above them do not depend on the
        // plane.
        std::set<int> magnitudes;
        for (int row = RLI::rowForceX; row <= RLI::rowCount; ++row)
            if (edit.IsRowShown(row))
                magnitudes.insert(row);
        EXPECT_EQ(magnitudes, k.magnitudes);
        // One step must restore the diaphragm and the nodes of both loads; the next case relies on
        // it.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(first->location(), a);
        EXPECT_EQ(second->location(), c);
    }
    (void)h;

    // A force typed for both leaves each its own other forces.
    {
        // Only the Y force is typed. The X forces, 5 and 7, read "Varies" and must not be evened
        // out by the edit.
        RLI both(lc);
        both.Load();
        QString error;
        ASSERT_TRUE(both.SetText(RLI::rowForceX + 1, "4", error));
        ASSERT_TRUE(both.Apply());
        EXPECT_NEAR(first->rdl_magnitude(edY), Units::parse(unForce, "4"), 1e-12);
        EXPECT_NEAR(second->rdl_magnitude(edY), Units::parse(unForce, "4"), 1e-12);
        EXPECT_NEAR(first->rdl_magnitude(edX), 5.0, 1e-12);
        EXPECT_NEAR(second->rdl_magnitude(edX), 7.0, 1e-12);
        ASSERT_TRUE(theController.undoLastChange());
    }
    // Typed magnitudes, with the recording controller: one step also for one load.
    second->unSelect();
    bvtest::RecordingController controller;
    RLI one(lc);
    one.Load();
    EXPECT_EQ(one.RowValue(RLI::rowLocationNode), a->name());
    QString error;
    ASSERT_TRUE(one.SetText(RLI::rowForceX + 1, "3", error));
    ASSERT_TRUE(one.Apply());
    // Unlike a plate load, a single diaphragm load is still wrapped in a group.
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Edit Rigid Diaphragm Loads", "modifyLoad", "endGroupChange"}));
    // The diaphragm flag is sent with the magnitude even though only a force was typed.
    EXPECT_EQ(controller.flagsAt(1), (std::vector<int>{CRigidDiaphragmLoad::flagDiaphragm, CLoad::flagMagnitude}));
    EXPECT_FALSE(one.SetText(RLI::rowForceX, "five", error));
    EXPECT_FALSE(error.isEmpty());
}

// Adds two members in line along X, a to b and b to e, and one moving load for each in the same
// case.
class MovingLoadInspectorTest : public LoadInspectorsTest
{
protected:
    // The base SetUp must run first: the members need its nodes and the loads its case. The trucks
    // are cleared because the tests count on an empty manager, both for the list positions and for
    // truckCount().
    void SetUp() override
    {
        LoadInspectorsTest::SetUp();
        theMovingLoadManager.removeAllTrucks();
        m1 = member(a, b);
        m2 = member(b, e);
        for (CMember* m : {m1, m2})
            add(new CMovingLoad(QStringLiteral("Moving:%1").arg(m->name()), *m));
    }
    void TearDown() override
    {
        theMovingLoadManager.removeAllTrucks();
        LoadInspectorsTest::TearDown();
    }
    CMovingLoad* moving(int i) const { return lc->movingLoad(i, false); }
    CMember *m1 = nullptr, *m2 = nullptr;
};

TEST_F(MovingLoadInspectorTest, ATruckChosenGoesToTheWholeCase)
{
    // Only the first load stays selected, yet the member row must list both members and an edit
    // must reach both loads.
    moving(2)->unSelect();
    MVI i(lc);
    i.Load();
    EXPECT_EQ(i.RowValue(MVI::rowMember), m1->name() + ", " + m2->name());
    EXPECT_EQ(i.RowValue(MVI::rowTruck), TruckName[1]);
    // Two ready-made trucks and "<Add Truck>" as the last item.
    EXPECT_EQ(i.DropCount(MVI::rowTruck), 3);
    EXPECT_EQ(i.DropItem(MVI::rowTruck, 3), MVI::AddTruck);
    const int axles = moving(1)->truck().axleLoads();
    // One row for each axle of the truck, numbered from 1: axle k is at rowAxle1 + k - 1, and the
    // rows past the last axle are hidden.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(i.IsRowShown(MVI::rowAxle1 + k - 1), k <= axles) << k;
    EXPECT_FALSE(i.IsRowShown(MVI::rowMore));

    {
        bvtest::RecordingController controller;
        ASSERT_TRUE(i.SelectDropItem(MVI::rowTruck, 2));
        ASSERT_TRUE(i.Apply());
        ASSERT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Moving Loads", "modifyLoad", "modifyLoad", "endGroupChange"}));
        EXPECT_EQ(controller.flagsAt(1), std::vector<int>{CLoad::flagAll});
        // Call 0 opens the group, so call 2 is the second modification, the one for the load that
        // is not selected.
        EXPECT_EQ(controller.targetAt(2), moving(2));
    }
    MVI real(lc);
    real.Load();
    ASSERT_TRUE(real.SelectDropItem(MVI::rowTruck, 2));
    ASSERT_TRUE(real.Apply());
    EXPECT_EQ(theController.undoMenu(), "Edit Moving Loads");
    EXPECT_EQ(moving(1)->truck().name(), TruckName[2]);
    EXPECT_EQ(moving(2)->truck().name(), TruckName[2]);
    // All flags are sent, so the copy must carry each load's own member, or both loads would end
    // up on m1.
    EXPECT_EQ(moving(2)->member(), m2);
    ASSERT_TRUE(real.SetCheck(MVI::rowReversible, 1));
    ASSERT_TRUE(real.Apply());
    EXPECT_TRUE(moving(2)->reversible());
    EXPECT_FALSE(real.SetCheck(MVI::rowMovingLoad, 1)) << "the sections do not fold";
    // Two Apply calls made two steps: the first undo takes back the reversible flag, the second
    // the truck.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(moving(2)->truck().name(), TruckName[1]);
}

TEST_F(MovingLoadInspectorTest, AddTruckOkKeepsItAndCancelDeletesIt)
{
    MVI i(lc);
    i.Load();
    {
        // The answer has to be set up before the item is chosen, because choosing it opens the
        // dialog and returns only after it closes.
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("New Truck", [](QDialog& t) { EXPECT_TRUE(CDlgItems::click(&t, IDCANCEL)); });
        EXPECT_FALSE(i.SelectDropItem(MVI::rowTruck, 3));
    }
    // Cancel leaves no truck in the manager and no pending choice, so Apply has nothing to send.
    EXPECT_EQ(theMovingLoadManager.truckCount(), 0);
    EXPECT_FALSE(i.Apply());
    {
        bvtest::ScriptedDialogs dialogs;
        // The axle's magnitude and offset are typed before Add Axle is clicked, which takes them
        // into the truck; OK then closes with one axle.
        dialogs.expect("New Truck", [](QDialog& t) {
            CDlgItems::type(&t, CTruckDialog::IDC_NAME, "Crane");
            CDlgItems::type(&t, CTruckDialog::IDC_MAGNITUDE, "-20 kip");
            CDlgItems::type(&t, CTruckDialog::IDC_OFFSET, "0");
            EXPECT_TRUE(CDlgItems::click(&t, CTruckDialog::IDC_ADD_AXLE));
            EXPECT_TRUE(CDlgItems::click(&t, IDOK));
        });
        ASSERT_TRUE(i.SelectDropItem(MVI::rowTruck, 3));
    }
    // The truck is in the manager as soon as the dialog closes with OK; the loads get it only with
    // Apply.
    ASSERT_EQ(theMovingLoadManager.truckCount(), 1);
    ASSERT_TRUE(i.Apply());
    EXPECT_EQ(moving(1)->truck().name(), "Crane");
    i.Load();
    // The new truck takes position 3, after the two ready-made ones, and "<Add Truck>" moves to 4.
    EXPECT_EQ(i.DropCount(MVI::rowTruck), 4);
    EXPECT_EQ(i.DropItem(MVI::rowTruck, 3), "Crane");
    EXPECT_EQ(i.DropCurrent(MVI::rowTruck), 3);
    EXPECT_EQ(i.RowValue(MVI::rowTruck), "Crane");
}

// What the moving-case dialog behind the Member row changes stays after the inspector reloads.
TEST_F(MovingLoadInspectorTest, AChangeMadeInTheCaseDialogStays)
{
    moving(2)->unSelect();
    MVI i(lc);
    i.Load();
    EXPECT_EQ(i.CellType(MVI::rowMember), ctEllipsis);
    // The script clicks the check box once, which toggles it, so the load must start out not
    // reversible.
    ASSERT_FALSE(moving(1)->reversible());
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Moving Load Case", [](QDialog& dlg) {
            EXPECT_TRUE(CDlgItems::click(&dlg, CMovingLoadCaseDlg::IDC_REVERSIBLE));
            EXPECT_TRUE(CDlgItems::click(&dlg, IDOK));
        });
        EXPECT_EQ(i.EllipsisPressed(MVI::rowMember), 1);
    }
    // The grid applies and reloads after a change: nothing of the inspector's own is written.
    EXPECT_FALSE(i.Apply());
    // Rereads the model, so the row shows what the dialog wrote and not the value held from the
    // first Load().
    i.Load();
    EXPECT_TRUE(lc->movingLoad(1, false)->reversible());
    EXPECT_EQ(i.RowValue(MVI::rowReversible), "Yes");
}
