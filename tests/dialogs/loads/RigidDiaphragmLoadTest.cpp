// The rigid diaphragm load page through RigidDiaphragmLoadDialog: the components each plane takes,
// the nodes offered, the loads made for the selection (or the diaphragm chosen when none is
// selected) and the other modes.
#include "QMTData/RigidDiaphragmLoad.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/loads/LoadDialogProbes.h"
#include "dialogs/loads/RigidDiaphragmLoadPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using R = TRigidDiaphragmLoadPage;

namespace {

using Calls = std::vector<std::string>;

// The enabled component edits, as "Fx Fy Mz".
QString enabled(QDialog& d)
{
    // A component's index here is also its offset from R::IDC_FX, so the six edits must have
    // consecutive ids in the order Fx, Fy, Fz, Mx, My, Mz.
    static const char* const names[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    QStringList on;
    for (int c = 0; c < 6; ++c)
        if (CDlgItems::isEnabled(&d, R::IDC_FX + c))
            on << names[c];
    return on.join(' ');
}

// Each test starts from a new space-frame project with one service case, six nodes and two
// diaphragms that meet at nodes[0] and nodes[3]. The tests refer to nodes by their index in this
// order, so adding one in the middle would shift their expectations.
class RigidDiaphragmLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // This state is reached through statics and the global controller, not the fixture, so it
        // is reset here to keep one test's input out of the next one's page.
        R::resetRemembered();
        theController.lastRigidDiaphragmLoad() = CRigidDiaphragmLoad();
        CData::resetCopyFlags();
        lc = new CServiceCase("Dead");
        ASSERT_TRUE(theController.add(lc));
        // A floor at y = 120 (normal Y) over four nodes, a wall at x = 0 (normal X) over three, and
        // a node below the floor.
        for (auto [x, y, z] :
             {std::tuple{0, 120, 0}, {240, 120, 0}, {240, 120, 240}, {0, 120, 240}, {240, 0, 0}, {0, 0, 0}}) {
            // Indices 0 to 3 are the floor's corners, 4 is (240, 0, 0), which is on neither
            // diaphragm, and 5 is the origin, which is on the wall only.
            auto* n = new CNode(x, y, z);
            ASSERT_TRUE(theController.add(n));
            nodes.push_back(n);
        }
        floor = new CRigidDiaphragm(1, 120.0);
        wall = new CRigidDiaphragm(0, 0.0);
        for (int i = 0; i < 4; ++i)
            floor->addNode(nodes[i]);
        wall->addNode(nodes[0]);
        wall->addNode(nodes[3]);
        wall->addNode(nodes[5]);
        // The floor goes in before the wall: the page is expected to start on the floor, and index
        // 1 of its diaphragm list to be the wall.
        ASSERT_TRUE(theController.add(floor));
        ASSERT_TRUE(theController.add(wall));
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    CServiceCase* lc = nullptr;
    std::vector<CNode*> nodes;
    CRigidDiaphragm* floor = nullptr;
    CRigidDiaphragm* wall = nullptr;
};

} // namespace

TEST(RigidDiaphragmLoadPlane, ComponentsInEachPlane)
{
    // Components 0 to 2 are forces and 3 to 5 moments. A force acts in the plane when its axis is
    // not the normal, a moment when its axis is the normal: for normal 1 (Y) that leaves Fx, Fz
    // and My.
    const struct
    {
        int normal;
        bool inPlane[6];
    } cases[] = {
        {0, {false, true, true, true, false, false}},
        {1, {true, false, true, false, true, false}},
        {2, {true, true, false, false, false, true}},
    };
    for (const auto& c : cases)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(R::actsInPlane(k, c.normal), c.inPlane[k]) << "normal " << c.normal << " component " << k;
}

// With none selected the page offers the model's first diaphragm; OK loads the one chosen, here
// the wall after a change, whose plane sets the components and the nodes offered.
TEST_F(RigidDiaphragmLoad, NoneSelectedLoadsTheDiaphragmChosen)
{
    RecordingController controller;
    ScriptedDialogs dialogs;
    // The script runs while RigidDiaphragmLoadDialog is open further down, so it has to be queued
    // before that call.
    dialogs.expect("Create New Rigid Diaphragm Load(s)", [&](QDialog& d) {
        EXPECT_EQ(enabled(d), "Fx Fz My");
        EXPECT_EQ(bvtest::listItems(d, R::IDC_NODE),
                  (QStringList{nodes[0]->name(), nodes[1]->name(), nodes[2]->name(), nodes[3]->name()}));
        // Typed while the floor is shown, where Fx is enabled. The change to the wall disables Fx,
        // and the zero checked at the end shows that this 5 does not reach the load.
        EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FX, "5"));
        EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_DIAPHRAGM, 1));
        EXPECT_EQ(enabled(d), "Fy Fz Mx");
        EXPECT_EQ(bvtest::listItems(d, R::IDC_NODE),
                  (QStringList{nodes[0]->name(), nodes[3]->name(), nodes[5]->name()}));
        EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FY, "3"));
        // The index counts within the wall's own list of nodes 0, 3 and 5, so item 1 is nodes[3],
        // not nodes[1].
        EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_NODE, 1));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, lc), IDOK);
    ASSERT_EQ(controller.calls(), Calls{"addLoad"});
    const auto* load = controller.sent<CRigidDiaphragmLoad>(0);
    EXPECT_EQ(load->diaphragm(), wall);
    EXPECT_EQ(load->location(), nodes[3]);
    EXPECT_EQ(load->rdl_magnitude(edX), 0.0) << "out of the wall's plane";
    // The 3 was typed in display units, so the stored magnitude is converted back before it is
    // compared.
    EXPECT_NEAR(Units::displayValue(unForce, load->rdl_magnitude(edY)), 3.0, 1e-9);
}

TEST_F(RigidDiaphragmLoad, TwoSelectedInOneStep)
{
    // A second diaphragm at the floor's height with three of its four nodes. nodes[2], chosen
    // below, belongs to both, so one location fits both loads.
    auto* other = new CRigidDiaphragm(1, 120.0);
    for (int i = 0; i < 3; ++i)
        other->addNode(nodes[i]);
    ASSERT_TRUE(theController.add(other));
    floor->select();
    other->select();
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FX, "10"));
        EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_NODE, 2));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, lc), IDOK);
    ASSERT_EQ(lc->rigidDiaphragmLoads(), 2);
    // Loads are numbered from 1, and they are expected in the order floor, other.
    EXPECT_EQ(lc->rigidDiaphragmLoad(1)->diaphragm(), floor);
    EXPECT_EQ(lc->rigidDiaphragmLoad(2)->diaphragm(), other);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(lc->rigidDiaphragmLoad(i)->location(), nodes[2]);
        EXPECT_NEAR(Units::displayValue(unForce, lc->rigidDiaphragmLoad(i)->rdl_magnitude(edX)), 10.0, 1e-9);
    }
    EXPECT_EQ(theController.undoMenu(), "Create Rigid Diaphragm Loads");
    // A single undo has to remove both loads, which shows that they were made as one step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(lc->rigidDiaphragmLoads(), 0);
}

TEST_F(RigidDiaphragmLoad, BadInputAndTheOtherModes)
{
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    // No node chosen: told, and the sheet stays.
    floor->select();
    // The boxes are listed in the order they must appear. The first OK has neither a magnitude nor
    // a node and brings only the magnitude message, so the magnitude is checked before the node.
    boxes.expect("Please enter a non-zero load magnitude.", IDOK);
    boxes.expect("Please choose the node at which the load acts.", IDOK);
    dialogs.then([&](QDialog& d) {
        CDlgItems::click(&d, IDOK); // nothing typed: every component zero
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FX, "1"));
        CDlgItems::click(&d, IDOK);
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_NODE, 0));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, lc), IDOK);
    ASSERT_EQ(lc->rigidDiaphragmLoads(), 1);
    CRigidDiaphragmLoad* load = lc->rigidDiaphragmLoad(1);

    // Editing the selected loads: only Fz typed is flagged, and the locations stay.
    load->select();
    {
        // Recording is limited to this block. The calls after it must reach the program's
        // controller again, because the delete is checked by the number of loads left in lc.
        RecordingController controller;
        dialogs.expect("Edit Rigid Diaphragm Load Group", [&](QDialog& d) {
            EXPECT_FALSE(CDlgItems::isEnabled(&d, R::IDC_DIAPHRAGM));
            EXPECT_FALSE(CDlgItems::isEnabled(&d, R::IDC_NODE));
            // The load was made with Fx = 1, yet the edit opens blank; a blank component counts as
            // untouched, which is why typing Fz alone yields one flag.
            EXPECT_TRUE(CDlgItems::text(&d, R::IDC_FX).isEmpty());
            EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FZ, "4"));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edEditSelected, lc), IDOK);
        EXPECT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Rigid Diaphragm Loads", "modifySelectedLoads", "endGroupChange"}));
        // Index 1 is the second recorded call, modifySelectedLoads, which sits between the start
        // and the end of the group change.
        EXPECT_EQ(controller.flagsAt(1), std::vector<int>{605});
    }
    // Mode 4 and 5; nothing left to edit.
    boxes.expect("Programming Error - no rigid diaphragm load delete dialog anymore!", IDOK);
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edObsolete, lc), 0);
    EXPECT_EQ(lc->rigidDiaphragmLoads(), 1);
    // The load is still selected from the edit above, and the delete runs without a sheet, so no
    // dialog is scripted for it.
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edDeleteSelected, lc), 1);
    EXPECT_EQ(lc->rigidDiaphragmLoads(), 0);
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edEdit, lc), 0);
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edEditSelected, lc), 0);
}

TEST_F(RigidDiaphragmLoad, NoDiaphragmInTheModel)
{
    // This replaces the fixture's project, so the test makes its own service case and uses none of
    // the fixture's pointers.
    theController.closeProject();
    theController.openNewProject();
    auto* dead = new CServiceCase("Dead");
    ASSERT_TRUE(theController.add(dead));
    // No dialog is scripted: with no diaphragm to load the call returns 0.
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, dead), 0);
}

// A refused load: what that OK made is taken back and the sheet opens again.
TEST_F(RigidDiaphragmLoad, ARefusalThenOkLeavesOneLoadPerDiaphragm)
{
    floor->select();
    wall->select();
    RecordingController controller;
    controller.refuse("addLoad");
    ScriptedDialogs dialogs;
    // Two openings are scripted, one for the OK that meets the refusal and one for the sheet that
    // opens again.
    for (int run = 0; run < 2; ++run)
        dialogs.then([&](QDialog& d) {
            // Fz is the only component in both planes: the floor takes Fx, Fz and My, the wall Fy,
            // Fz and Mx. Likewise nodes[0], the first node of each, lies on both.
            EXPECT_TRUE(CDlgItems::type(&d, R::IDC_FZ, "2"));
            EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_NODE, 0));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, lc), IDOK);
    // One load for each of the two diaphragms; a load left over from the refused OK would raise
    // the count.
    EXPECT_EQ(controller.added().size(), 2u);
}

// As a user would: a load on the only diaphragm, none selected, through the program's controller;
// one undo takes it away.
TEST_F(RigidDiaphragmLoad, OnTheOnlyDiaphragmWithNoneSelected)
{
    ASSERT_TRUE(theController.remove(wall));
    ASSERT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 1);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, R::IDC_DIAPHRAGM), floor->name());
        EXPECT_TRUE(CDlgItems::type(&d, R::IDC_MY, "25 kip-ft"));
        // The picture is taken only when the variable names a directory; otherwise the test runs
        // the same steps without showing the sheet here.
        if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty()) {
            d.show();
            // Lets the pending show and paint events run before the sheet is grabbed.
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("rigid-diaphragm-load.png")));
        }
        EXPECT_TRUE(CDlgItems::choose(&d, R::IDC_NODE, 1));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(RigidDiaphragmLoadDialog(nullptr, edNew, lc), IDOK);
    ASSERT_EQ(lc->rigidDiaphragmLoads(), 1);
    const CRigidDiaphragmLoad* load = lc->rigidDiaphragmLoad(1);
    EXPECT_EQ(load->diaphragm(), floor);
    EXPECT_EQ(load->location(), nodes[1]);
    // The unit typed with the number is honoured: 25 kip-ft is 25 x 12 = 300 kip-in, compared here
    // as stored, without conversion to display units.
    EXPECT_NEAR(load->rdl_magnitude(edRY), 300.0, 1e-9);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(lc->rigidDiaphragmLoads(), 0);
}
