// The nodal and side load dialogs through NewNodalLoadDialog and NewSideLoadDialog: the choices
// each structure allows, what a direction change does to the typed value, the undo step, the
// case chosen in the dialog, and what OK refuses.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Chain.h"
#include "QMTData/Coordinate.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/loads/LoadDialogProbes.h"
#include "dialogs/loads/NewNodeLoadDlg.h"
#include "dialogs/loads/NewSideLoadDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using D = CConcentratedLoadDlg;

namespace {

using Calls = std::vector<std::string>;

// Converts the magnitude field's stored value to the current display unit, so a test can compare
// it with the figure it typed. It returns 0.0 when no such field is found, so an expected 0.0 does
// not show that the field exists.
double shownValue(QDialog& d)
{
    auto* edit = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, D::IDC_MAGNITUDE));
    return edit ? Units::displayValue(edit->Unit(), edit->GetValue()) : 0.0;
}

// A new space frame project per test, with load cases Dead and Live and three nodes along the X
// axis. The tests open dialogs for Dead, so Live is the other case to switch to.
class NodalLoadDialog : public testing::Test
{
protected:
    // The project must be open before the structure, cases and nodes go into it. A failed ASSERT
    // here makes gtest skip the test body, so no test runs on a half-built model.
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // The remembered dialog values, the controller's last loads and the copy flags are shared
        // state that outlives one test. Without these resets, a value typed in one test could
        // appear as the starting value in the next.
        CNewNodeLoadDlg::resetRemembered();
        CNewSideLoadDlg::resetRemembered();
        theController.lastNodalLoad() = CNodalLoad();
        theController.lastAreaSideLoad() = CAreaSideLoad();
        CData::resetCopyFlags();
        dead = new CServiceCase("Dead");
        live = new CServiceCase("Live");
        ASSERT_TRUE(theController.add(dead));
        ASSERT_TRUE(theController.add(live));
        for (int i = 0; i < 3; ++i) {
            // The nodes stand at x = 0, 120 and 240, and nodes[i] keeps the order in which they
            // were added.
            auto* n = new CNode(120.0 * i, 0, 0);
            ASSERT_TRUE(theController.add(n));
            nodes.push_back(n);
        }
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
    std::vector<CNode*> nodes;
};

} // namespace

// Opens the dialog once per structure type and cancels it, so the rows differ in structure alone.
// Both the entries and their order matter, since other tests choose a direction by its position in
// this list.
TEST_F(NodalLoadDialog, ChoicesFollowTheStructure)
{
    struct Case
    {
        ETStructure structure;
        QStringList choices;
    };
    const Case cases[] = {
        {esPlaneFrame, {"Force X", "Force Y", "Moment Z", "Settlement X", "Settlement Y", "Rotation Z"}},
        {esPlaneTruss, {"Force X", "Force Y", "Settlement X", "Settlement Y"}},
        {esSpaceTruss, {"Force X", "Force Y", "Force Z", "Settlement X", "Settlement Y", "Settlement Z"}},
        {esSpaceFrame,
         {"Force X", "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z", "Settlement X", "Settlement Y",
          "Settlement Z", "Rotation X", "Rotation Y", "Rotation Z"}},
    };
    // One selection serves the whole table. Without a selected node the entry function shows a
    // message instead of the dialog.
    nodes[0]->select();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        theController.modify(c.structure);
        // A Z force where the structure has no Z starts as "Force X".
        theController.lastNodalLoad().direction(edZ);
        ScriptedDialogs dialogs;
        // The handler is queued before the call that opens the dialog, because NewNodalLoadDialog
        // returns only after the dialog has closed.
        dialogs.expect("Create New Nodal Load(s)", [&](QDialog& d) {
            EXPECT_EQ(bvtest::listItems(d, D::IDC_DIRECTION), c.choices);
            // The remembered Z force survives in the two space structures. In the plane ones the
            // list has no Z force, so the choice falls back to the first entry.
            EXPECT_EQ(CDlgItems::text(&d, D::IDC_DIRECTION), theStructure.space ? "Force Z" : "Force X");
            EXPECT_EQ(CDlgItems::text(&d, D::IDC_SELECTION), nodes[0]->name());
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDCANCEL);
    }
}

// Nodal: a value typed is kept for its kind; side: the new kind's remembered value replaces it.
TEST_F(NodalLoadDialog, DirectionChangeAndTheTypedValue)
{
    nodes[0]->select();
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        // Positions count from 0 in the space frame list: 1 is Force Y, 5 is Moment Z and 6 is
        // Settlement X.
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 1)); // Force Y
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "5"));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 5)); // Moment Z
        // The 5 belongs to the force kind. The moment has a value of its own, still zero after the
        // reset in SetUp.
        EXPECT_EQ(shownValue(d), 0.0);
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 1));
        EXPECT_NEAR(shownValue(d), 5.0, 1e-9);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDCANCEL);

    // The side dialog shows the remembered force again instead.
    CChain boundary;
    // Three points give a triangular area, which has enough sides for the two selected below.
    boundary.addPoint(CCoordinate(0, 0, 0));
    boundary.addPoint(CCoordinate(120, 0, 0));
    boundary.addPoint(CCoordinate(120, 120, 0));
    ASSERT_TRUE(theController.add(new CArea(boundary)));
    // Sides are made here only if adding the area has not already produced them.
    if (theAreaManager.areaSideCount(false) == 0)
        theModel.createMissingAreaSides();
    ASSERT_GE(theAreaManager.areaSideCount(false), 2);
    // Side numbers start at 1, which is why a count of at least 2 is asserted first.
    theAreaManager.areaSide(1, false)->select();
    theAreaManager.areaSide(2, false)->select();
    // Created after the area is in the model, so the expected list below holds nothing but the
    // dialog's own calls.
    RecordingController controller;
    dialogs.expect("Create New Side Load(s)", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_SELECTION), "2 sides");
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 1)); // Force Y
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "5"));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 5)); // Moment Z
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 1));
        EXPECT_EQ(shownValue(d), 0.0) << "the typed value is dropped";
        // The picture is written only when the environment variable names a directory. Events are
        // processed after show() so that the dialog is laid out and painted before it is grabbed.
        if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty()) {
            d.show();
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("side-load-dialog.png")));
        }
        // The field is back at zero by now, so a new value is needed before OK can succeed.
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "3"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NewSideLoadDialog(nullptr, dead), IDOK);
    // Two sides make two adds inside one group. The positions in this list are the indexes used
    // below: 0 opens the group, 1 and 2 are the loads, 3 closes it.
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Create Area Side Loads", "addLoad", "addLoad", "endGroupChange"}));
    const auto* load = controller.sent<CAreaSideLoad>(2);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->side(), theAreaManager.areaSide(2, false));
    EXPECT_NEAR(load->magnitude(0), 3.0, 1e-12);
}

// One node gives a bare addLoad, with no group around it. Three nodes are wrapped in a group, so
// that one undo can remove them together.
TEST_F(NodalLoadDialog, OneNodeWithoutGroupThreeInOneStep)
{
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        // Sets the state of all three nodes on both passes, so neither depends on what was
        // selected before.
        for (int i = 0; i < 3; ++i)
            i < count ? nodes[i]->select() : nodes[i]->unSelect();
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, D::IDC_SELECTION), count == 1 ? nodes[0]->name() : QString("3 Nodes"));
            EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 1));
            // The unit is typed with the number, so the expected -10 does not depend on the
            // display units. The sign shows that a negative load is accepted.
            EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "-10 kip"));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDOK);
        const Calls expected = count == 1
            ? Calls{"addLoad"}
            : Calls{"startGroupChange:Create Nodal Loads", "addLoad", "addLoad", "addLoad", "endGroupChange"};
        EXPECT_EQ(controller.calls(), expected);
        // n counts loads while i counts calls. With three nodes the adds are calls 1, 2 and 3,
        // which belong to nodes 0, 1 and 2.
        int n = 0;
        for (std::size_t i = 0; i < controller.calls().size(); ++i) {
            if (controller.calls()[i] != "addLoad")
                continue;
            const auto* load = controller.sent<CNodalLoad>(i);
            ASSERT_TRUE(load);
            EXPECT_EQ(load->node(), nodes[n++]);
            // One entry in the direction list sets two properties: Force Y becomes direction edY
            // and type nlLoad.
            EXPECT_EQ(load->direction(), edY);
            EXPECT_EQ(load->type(), nlLoad);
            EXPECT_NEAR(load->magnitude(0), -10.0, 1e-12);
            EXPECT_EQ(controller.caseAt(i), dead);
        }
    }
}

// No recording controller here: the loads must really reach the case, and the undo must really
// remove them.
TEST_F(NodalLoadDialog, ThroughTheControllerOneUndoStep)
{
    for (CNode* n : nodes)
        n->select();
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 6)); // Settlement X
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "0.5 in"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDOK);
    // Asserted rather than expected, because the lines below fetch loads 1 and 3. These numbers
    // start at 1.
    ASSERT_EQ(dead->nodalLoads(), 3);
    EXPECT_EQ(dead->nodalLoad(1)->type(), nlSettlement);
    EXPECT_NEAR(dead->nodalLoad(3)->magnitude(0), 0.5, 1e-12);
    // The undo entry carries the name given to the group, so a single undo takes back the three
    // loads.
    EXPECT_EQ(theController.undoMenu(), "Create Nodal Loads");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->nodalLoads(), 0);
}

// Goes through the refusals from the outside in: no selection, no case, then bad values inside the
// open dialog. The recording controller shows at the end that none of them sent a change.
TEST_F(NodalLoadDialog, BadInputChangesNothing)
{
    RecordingController controller;
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    // Nothing selected.
    boxes.expect("Please select one or more nodes to load (graphically or in the Find Tool), then use this command.",
                 IDOK);
    EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDCANCEL);
    EXPECT_EQ(boxes.requests().back().type & MB_ICONMASK, MB_ICONINFORMATION);
    boxes.expect("Please select one or more sides to load (graphically or in the Find Tool), then use this command.",
                 IDOK);
    EXPECT_EQ(NewSideLoadDialog(nullptr, dead), IDCANCEL);
    // No case.
    nodes[0]->select();
    // A node is selected first, so the cancel comes from the null case and not from an empty
    // selection. No message is scripted for it.
    EXPECT_EQ(NewNodalLoadDialog(nullptr, nullptr), IDCANCEL);
    // A zero magnitude, then a word.
    boxes.expect("Please enter a non zero load magnitude.", IDOK);
    boxes.answer(IDOK); // the field's own report
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "0"));
        CDlgItems::click(&d, IDOK);
        // QDialog keeps result 0 until it is closed with another code, so 0 after OK means the
        // dialog is still open for a correction.
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "lots"));
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDCANCEL);
    // Requests count from 0: the two selection messages are 0 and 1, the zero magnitude is 2. The
    // selection message has an information icon, this one a stop icon.
    EXPECT_EQ(boxes.requests()[2].type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(controller.calls().empty());
}

// Two nodes are loaded but the notice is scripted once, so it belongs to the dialog's OK and not
// to the single loads.
TEST_F(NodalLoadDialog, AnotherCaseIsToldOnceAndTakesTheLoads)
{
    nodes[0]->select();
    nodes[1]->select();
    RecordingController controller;
    ScriptedMessageBoxes boxes;
    boxes.expect("You have selected a load case that is not currently displayed in the Model View.  The load will not "
                 "appear until you select that load case in the command bar.",
                 IDOK);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_CASE), "Dead");
        // Position 1 is Live, the second case added in SetUp.
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_CASE, 1));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_MAGNITUDE, "2"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NewNodalLoadDialog(nullptr, dead), IDOK);
    // Counting the adds guards the loop: with no addLoad recorded, the check of the case would
    // pass without having run.
    int adds = 0;
    for (std::size_t i = 0; i < controller.calls().size(); ++i)
        if (controller.calls()[i] == "addLoad") {
            EXPECT_EQ(controller.caseAt(i), live);
            ++adds;
        }
    EXPECT_EQ(adds, 2);
}
