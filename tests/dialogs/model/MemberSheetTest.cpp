// The member sheet driven as the user drives it through MemberDialog: the pages each mode shows,
// the end nodes of a new member, the hand-over to the (recording) controller and the sheet shown
// again with what was typed after a refusal; the connection page's release rules and checks.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "QMTData/gui/DatabaseTreeDlg.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/model/EndZoneOrientationPages.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberConnectionPage.h"
#include "dialogs/model/MemberSemiRigidPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/MemberTaperPage.h"
#include "dialogs/model/SpringPages.h"
#include "toolkit/PropertySheet.h"

#include "QMTCore/Units.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;
using Conn = TMemberConnectionPage;

// Collects the page titles in sheet order. The cast is unchecked, so the dialog passed in must be
// the member sheet itself; any other QDialog would be undefined behaviour.
QStringList pageNames(QDialog& d)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    QStringList names;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        names << sheet.GetPage(i)->windowTitle();
    return names;
}

// Finds the page's index through its title and activates it. A page may decline to open, as Taper
// and Semi-Rigid do in some tests, so a test that depends on the outcome compares the active page
// afterwards. The assertion returns from this helper only: on a missing title the calling handler
// carries on with the page that was active before.
void showPage(QDialog& d, const QString& name)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    // A title that is not in the sheet gives -1, which the assertion below catches before it is
    // used as an index.
    const int index = int(pageNames(d).indexOf(name));
    ASSERT_GE(index, 0) << name.toStdString();
    sheet.SetActivePage(index);
}

// The tests work on the process-wide theController and theModel. Table-driven tests call SetUp and
// TearDown themselves for their rows, inside the pair gtest already runs, so SetUp must work with
// a project still open and TearDown must bear being called twice in a row.
class MemberSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        // The structure is set after the project is opened because it belongs to the new project.
        // Tests that need a truss or a plane frame modify it again after this.
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // New objects start from the default objects, whatever an earlier test entered in a sheet.
        theController.resetSeeds();
        // The pages keep what was last entered in static memory that outlives a dialog. Without
        // these resets the values shown for a member would depend on which test ran before.
        TMaterialPage::resetRemembered();
        TMemberShapePage::resetRemembered();
        TMemberConnectionPage::resetRemembered();
        TMemberEndZonePage::resetRemembered();
        TMemberOrientationPage::resetRemembered();
        TMemberTaperPage::resetRemembered();
        TMemberSemiRigidPage::resetRemembered();
        ResetSpringPagesMemory();
        // Copy flags are static on CData and mark what an edit changed. They are cleared here and
        // again in TearDown so that marks from one test cannot show up in the next one's flag
        // lists.
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Puts a node on the x axis through the controller. The test keeps the raw pointer for
    // comparisons and does not delete it. The models are built before a RecordingController is
    // created, since the tests compare its recorded calls as a whole list.
    static CNode* addNode(double x, bool selected = false)
    {
        // EXPECT is used rather than ASSERT because gtest's fatal assertions can only stand in
        // functions returning void, and this one returns the node.
        auto* n = new CNode(x, 0, 0);
        EXPECT_TRUE(theController.add(n));
        if (selected)
            n->select();
        return n;
    }
    // Joins two nodes already added to the model, a as end 1 and b as end 2. Selecting the member
    // is what makes it the subject of an edit in MemberDialog.
    static CMember* addMember(CNode* a, CNode* b, bool selected = false)
    {
        auto* m = new CMember(a, b);
        EXPECT_TRUE(theController.add(m));
        if (selected)
            m->select();
        return m;
    }
};

} // namespace

// Each row gets a fresh project, queues one handler per expected showing of the sheet, runs
// MemberDialog and then compares the result, the recorded calls and the objects sent. The name
// typed in the first showing identifies the row's data all the way to the controller.
TEST_F(MemberSheet, PagesHandOverAndRefusalByModeSelectionAndStructure)
{
    // With emptyModel nothing is added at all. The other choices share one model of three nodes
    // with a member between the first two, and differ only in what is selected.
    enum ESelection { noneSelected, oneNode, twoNodes, memberSelected, emptyModel };
    struct Case
    {
        const char* what;
        ETDialog mode;
        bool shapeOnly;
        ETStructure structure;
        ESelection selection;
        // The controller call to be turned down, or null. The refusal holds for the first such
        // call: the rows using it expect the same call twice and a final result of 1.
        const char* refuse;
        // An empty list means that no sheet may appear, as no handler is queued for one.
        std::vector<int> buttons; // one run of the sheet per button
        // The rows expect 1 after OK, 2 after Cancel and 0 when no sheet is shown.
        int result;
        Calls calls;
        QStringList pages; // of the first run (empty: no sheet)
        // Read only when an "add" was recorded, so rows without one hold 0, which would not be a
        // valid 1-based number.
        int node1, node2;  // the new member's end nodes (1-based into the model's nodes)
    };
    // The order matters as well as the content: an edit has Properties before Material, while the
    // sheet for a new member has them the other way round.
    const QStringList full = {"Shape",   "Properties", "Material",  "Orientation", "Connections",
                              "Options", "Taper",      "End Zones", "Semi-Rigid"};
    const QStringList fullNew = {"Shape",   "Material", "Properties", "Orientation", "Connections",
                                 "Options", "Taper",    "End Zones",  "Semi-Rigid"};
    // A group edit is bracketed by this call and "endGroupChange" even when it is cancelled or
    // nothing was changed; the rows then expect the two calls with nothing between them.
    const std::string group = "startGroupChange:Edit Members";
    // End nodes of a new member: two selected nodes, here 2 and 3, become its ends in that order.
    // With node 2 alone selected, or none, the member is expected to run from node 1 to node 2.
    // The last row passes a mode value for which no sheet may open and no call may be made.
    const Case cases[] = {
        {"new, shape and material only, one node of three selected",
         edNew,
         true,
         esSpaceFrame,
         oneNode,
         nullptr,
         {IDOK},
         1,
         {"add"},
         {"Shape", "Material"},
         1,
         2},
        {"new, two selected nodes", edNew, false, esSpaceFrame, twoNodes, nullptr, {IDOK}, 1, {"add"}, fullNew, 2, 3},
        {"new, refused then taken as typed",
         edNew,
         false,
         esSpaceFrame,
         noneSelected,
         "add",
         {IDOK, IDOK},
         1,
         {"add", "add"},
         fullNew,
         1,
         2},
        {"new, cancelled", edNew, false, esSpaceFrame, noneSelected, nullptr, {IDCANCEL}, 2, {}, fullNew, 0, 0},
        {"edit, truss keeps the connections",
         edEdit,
         false,
         esPlaneTruss,
         memberSelected,
         nullptr,
         {IDOK},
         1,
         {"modify"},
         {"Shape", "Properties", "Material", "Connections", "Options", "Taper"},
         0,
         0},
        {"edit, the shape-only flag is ignored",
         edEdit,
         true,
         esSpaceFrame,
         memberSelected,
         nullptr,
         {IDOK},
         1,
         {"modify"},
         full,
         0,
         0},
        {"edit, refused then shown again",
         edEdit,
         false,
         esSpaceFrame,
         memberSelected,
         "modify",
         {IDOK, IDOK},
         1,
         {"modify", "modify"},
         full,
         0,
         0},
        {"edit, nothing selected", edEdit, false, esSpaceFrame, noneSelected, nullptr, {}, 0, {}, {}, 0, 0},
        {"selection, truss: no connections",
         edEditSelected,
         false,
         esSpaceTruss,
         memberSelected,
         nullptr,
         {IDCANCEL},
         2,
         {group, "endGroupChange"},
         {"Shape", "Properties", "Material", "Options", "Taper"},
         0,
         0},
        {"selection, nothing selected, OK without a change applies nothing",
         edEditSelected,
         false,
         esSpaceFrame,
         noneSelected,
         nullptr,
         {IDOK},
         1,
         {group, "endGroupChange"},
         full,
         0,
         0},
        {"selection, empty model", edEditSelected, false, esSpaceFrame, emptyModel, nullptr, {}, 0, {}, {}, 0, 0},
        {"bad mode", ETDialog(4), false, esSpaceFrame, memberSelected, nullptr, {}, 0, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the row on a new project, so nodes and members of the previous row are gone and
        // numbering begins again at 1.
        SetUp();
        // Must follow SetUp, which sets a space frame.
        theController.modify(c.structure);
        std::vector<CNode*> nodes;
        CMember* edited = nullptr;
        if (c.selection != emptyModel) {
            // The nodes lie at 0, 120 and 240. For oneNode the middle one is selected (i is 1),
            // for twoNodes the second and third (i is 1 and 2).
            for (int i = 0; i < 3; ++i)
                nodes.push_back(
                    addNode(120.0 * i, (c.selection == oneNode && i == 1) || (c.selection == twoNodes && i > 0)));
            // The member is added in the rows for a new member too, but selected only for
            // memberSelected. The "nothing selected" edit row therefore has a member it could
            // wrongly pick up.
            edited = addMember(nodes[0], nodes[1], c.selection == memberSelected);
        }
        // The row's position in the table, so the names are B0, B1 and so on. This works only
        // because the loop takes the row by reference; a copy would not lie inside the array.
        const QString name = QStringLiteral("B%1").arg(int(&c - cases));
        {
            // The recorder and the scripts live in this inner scope so that they are gone before
            // TearDown closes the project through the real controller.
            RecordingController controller;
            if (c.refuse)
                controller.refuse(c.refuse);
            ScriptedDialogs dialogs;
            for (std::size_t run = 0; run < c.buttons.size(); ++run) {
                const int button = c.buttons[run];
                // run and button are captured by value because they change or end with the loop,
                // while the handler runs later, inside MemberDialog. The row and the name outlive
                // the call and can be held by reference.
                dialogs.then([&, run, button](QDialog& d) {
                    // The shape page must come first in every mode, so the check goes by the
                    // page's type at index 0 rather than by its title.
                    auto* shape = dynamic_cast<TMemberShapePage*>(static_cast<CPropertySheet&>(d).GetPage(0));
                    ASSERT_NE(shape, nullptr);
                    EXPECT_NE(shape->materialPage(), nullptr) << "the shape page reaches the sheet's material page";
                    // The first showing is typed into; a later one follows a refusal and must
                    // already hold the typed name, so nothing is typed again.
                    if (run == 0) {
                        EXPECT_EQ(pageNames(d), c.pages);
                        // The group sheet is left untouched, since its OK row expects that nothing
                        // is applied.
                        if (c.mode != edEditSelected)
                            EXPECT_TRUE(CDlgItems::type(&d, TMemberShapePage::IDC_NAME, name));
                    } else {
                        EXPECT_EQ(CDlgItems::text(&d, TMemberShapePage::IDC_NAME), name) << "typed value kept";
                    }
                    EXPECT_TRUE(CDlgItems::click(&d, button));
                });
            }
            // The handlers are queued beforehand because this call returns only after the last
            // showing of the sheet has been closed.
            EXPECT_EQ(MemberDialog(nullptr, c.mode, c.shapeOnly), c.result);
            EXPECT_EQ(controller.calls(), c.calls);
            // Refused attempts are checked as well: in a row with two "add" calls both objects
            // must carry the typed name and the same end nodes, which shows that nothing was lost
            // on the way back to the sheet.
            for (std::size_t i = 0; i < controller.calls().size(); ++i) {
                if (controller.calls()[i] == "add") {
                    const auto* m = controller.sent<CMember>(i);
                    EXPECT_EQ(m->name(), name);
                    EXPECT_EQ(m->node(1), nodes[c.node1 - 1]);
                    EXPECT_EQ(m->node(2), nodes[c.node2 - 1]);
                } else if (controller.calls()[i] == "modify") {
                    // The target is the model's own member, while the new values travel in the
                    // object that was sent.
                    EXPECT_EQ(controller.targetAt(i), edited);
                    EXPECT_EQ(controller.sent<CMember>(i)->name(), name);
                }
            }
        }
        // The recorder keeps the changes from the model, so the member must not have taken a name
        // such as B4. The pointer is null in the row with the empty model.
        if (edited) {
            EXPECT_EQ(edited->name().startsWith('B'), false) << "the model changes only through the controller";
        }
        // Closes this row's project. After the last row gtest runs TearDown once more on its own.
        TearDown();
    }
}

// The release rules while the user clicks, and what reaches the member on OK.
TEST_F(MemberSheet, ReleaseRules)
{
    // The boxes in clicks are clicked in the order given, and the boxes in disabled are looked at
    // once all clicks are done. Boxes that are not listed are not checked.
    struct Case
    {
        const char* what;
        ETStructure structure;
        std::vector<int> clicks;
        std::vector<int> disabled; // boxes cleared and disabled after the clicks
        // A code combines one bit per released direction: releasing Fy and Mz at an end gives edY
        // | edRZ.
        int release1, release2;    // the release codes sent on OK
    };
    // The members start without releases, so the codes follow from the clicks alone. In the row
    // with Fy and Mz at node 1, the same two boxes at node 2 are cleared and disabled, and the
    // member is sent with edY | edRZ at end 1 and 0 at end 2. The row that clicks axial twice
    // returns to 0 at both ends.
    const Case cases[] = {
        {"axial at node 1 locks node 2", esSpaceFrame, {Conn::IDC_AXIAL1}, {Conn::IDC_AXIAL2}, edX, 0},
        {"axial clicked twice frees node 2 again", esSpaceFrame, {Conn::IDC_AXIAL1, Conn::IDC_AXIAL1}, {}, 0, 0},
        {"torsion at node 2 locks node 1", esSpaceFrame, {Conn::IDC_TORSION2}, {Conn::IDC_TORSION1}, 0, edRX},
        {"weak bending at both ends fixes the Fz shear",
         esSpaceFrame,
         {Conn::IDC_WEAK1, Conn::IDC_WEAK2},
         {Conn::IDC_SHEARZ1, Conn::IDC_SHEARZ2},
         edRY,
         edRY},
        {"a Fy shear release with strong bending at node 1 fixes node 2's",
         esSpaceFrame,
         {Conn::IDC_SHEARY1, Conn::IDC_STRONG1},
         {Conn::IDC_SHEARY2, Conn::IDC_STRONG2},
         edY | edRZ,
         0},
        {"Mz released at node 2", esSpaceFrame, {Conn::IDC_STRONG2}, {}, 0, edRZ},
        {"plane frame: out-of-plane boxes off",
         esPlaneFrame,
         {Conn::IDC_STRONG1},
         {Conn::IDC_SHEARZ1, Conn::IDC_SHEARZ2, Conn::IDC_WEAK1, Conn::IDC_WEAK2, Conn::IDC_TORSION1},
         edRZ,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        CNode* a = addNode(0);
        CNode* b = addNode(120);
        CMember* m = addMember(a, b, true);
        if (c.structure == esPlaneFrame)
            m->releaseCode(1, edRY | edZ); // out of plane: kept as it is
        // Taken before the dialog runs, to show afterwards that the model's member was not
        // touched.
        const int before1 = m->releaseCode(1);
        {
            RecordingController controller;
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                showPage(d, "Connections");
                // Order counts, because a click toggles the box and may lock others; a locked box
                // could no longer be clicked.
                for (int id : c.clicks)
                    EXPECT_TRUE(CDlgItems::click(&d, id)) << id;
                // A locked box must also be cleared. In the plane frame this holds although end 1
                // has edRY and edZ stored: the boxes do not show those releases.
                for (int id : c.disabled) {
                    EXPECT_FALSE(CDlgItems::isEnabled(&d, id)) << id;
                    EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(BST_UNCHECKED)) << id;
                }
                EXPECT_TRUE(CDlgItems::click(&d, IDOK));
            });
            EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
            ASSERT_EQ(controller.calls(), Calls{"modify"});
            const auto* sent = controller.sent<CMember>(0);
            // In the plane frame the hidden releases must survive the edit: clicking strong
            // bending at node 1 sends edRZ together with the stored edRY | edZ. Dropping them
            // because their boxes are clear would lose data the user never saw.
            const int outOfPlane = c.structure == esPlaneFrame ? (edRY | edZ) : 0;
            EXPECT_EQ(sent->releaseCode(1), c.release1 | outOfPlane);
            EXPECT_EQ(sent->releaseCode(2), c.release2);
            // The connection page also holds the node lists, so an edit of the releases alone must
            // send the same end nodes.
            EXPECT_EQ(sent->node(1), a);
            EXPECT_EQ(sent->node(2), b);
        }
        EXPECT_EQ(m->releaseCode(1), before1);
        TearDown();
    }
}

// The member runs from node 1 to node 2. Choosing node 1 for end 2 makes OK fail with a message,
// and the same handler then goes on working with the sheet that is still open.
TEST_F(MemberSheet, EqualEndNodesAreRefusedAndTheSheetStays)
{
    CNode* a = addNode(0);
    addNode(120);
    // Nodes are numbered from 1 in the model, whereas the entries of the sheet's node list used
    // below count from 0.
    addMember(a, theModel.node(2, EScope::All), true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The message must be queued before the dialog runs, since it comes up in the middle of the
    // handler's click on OK.
    boxes.expect("Please select two distinct nodes.", IDOK);
    dialogs.then([&](QDialog& d) {
        showPage(d, "Connections");
        EXPECT_TRUE(CDlgItems::choose(&d, Conn::IDC_NODE2, 0));
        CDlgItems::click(&d, IDOK);
        // A sheet that had closed on OK would be hidden and have a non-zero result, so both halves
        // would fail. The first half alone would not do for a sheet that is not visible while
        // scripted.
        EXPECT_TRUE(d.isVisible() || !d.result()) << "the sheet stays open";
        // Puts node 2 back, which shows that the list still works after the refusal, and then
        // leaves by Cancel.
        EXPECT_TRUE(CDlgItems::choose(&d, Conn::IDC_NODE2, 1));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
    EXPECT_EQ(boxes.texts(), QStringList{"Please select two distinct nodes."});
    // The check on the nodes comes before the hand-over, so not even a refused "modify" may be
    // recorded.
    EXPECT_TRUE(controller.calls().empty());
}

// A group edit: a release some members have shows indeterminate and, left so, changes nothing; a
// box the user sets is copied with its flag only.
TEST_F(MemberSheet, GroupEditOfReleases)
{
    CNode* a = addNode(0);
    CNode* b = addNode(120);
    CNode* c = addNode(240);
    CMember* m1 = addMember(a, b, true);
    addMember(b, c, true);
    // Only the first of the two selected members gets this release. Mz at end 1 is therefore
    // mixed, while at end 2 both members agree on no release.
    m1->releaseCode(1, edRZ);
    // Both passes use the same two members. That works because the recorder leaves the model
    // alone, so the second pass starts from the same releases as the first.
    for (const bool setTorsion : {false, true}) {
        SCOPED_TRACE(setTorsion ? "torsion released" : "left as shown");
        // SetUp does not run between the passes, so the flags of the first must be cleared here
        // for the second pass to compare its own.
        CData::resetCopyFlags();
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "Connections");
            // A group has no common pair of end nodes to edit, so the node list is locked.
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Conn::IDC_NODE1));
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG1), UINT(BST_INDETERMINATE));
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG2), UINT(BST_UNCHECKED));
            if (setTorsion)
                EXPECT_TRUE(CDlgItems::click(&d, Conn::IDC_TORSION1));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEditSelected, false), 1);
        if (!setTorsion) {
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "endGroupChange"}));
        } else {
            ASSERT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "modifySelected", "endGroupChange"}));
            // The flag list is compared as a whole, so a mark left by the indeterminate box, which
            // the user did not touch, would fail the pass. Index 1 is the call between the two
            // group calls.
            EXPECT_EQ(controller.flagsAt(1), (std::vector<int>{703, 712}));
        }
    }
}

// A one-way member shows the fixed pattern and keeps its releases whatever the boxes show.
TEST_F(MemberSheet, ATensionOnlyMemberKeepsItsReleases)
{
    // C++ does not fix which of the two addNode calls runs first, so the node numbers need not
    // follow x when a member is built in this form. Tests that do so reach the nodes through the
    // member, not by number.
    CMember* m = addMember(addNode(0), addNode(120), true);
    m->oneWayAction(eowTensionOnly);
    // A release at end 2 only, which differs from the pattern the boxes will show, so the two
    // cannot be confused in the values sent.
    m->releaseCode(2, edRY);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        showPage(d, "Connections");
        // Goes through all twelve boxes. Five are checked: both bending boxes at each end and
        // torsion at end 1. All are disabled.
        for (int dir : {edX, edY, edZ, edRX, edRY, edRZ})
            for (int end : {1, 2}) {
                const int id = Conn::boxId(end, dir);
                EXPECT_FALSE(CDlgItems::isEnabled(&d, id));
                const bool on = dir == edRY || dir == edRZ || (dir == edRX && end == 1);
                EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(on ? BST_CHECKED : BST_UNCHECKED));
            }
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
    ASSERT_EQ(controller.calls(), Calls{"modify"});
    // The displayed pattern must not be written back: end 1 shows three checked boxes yet is sent
    // as 0, and end 2 keeps the stored edRY.
    EXPECT_EQ(controller.sent<CMember>(0)->releaseCode(1), 0);
    EXPECT_EQ(controller.sent<CMember>(0)->releaseCode(2), edRY);
}

// The scenario a new user tries, on the program's own controller: a new member with Mz released
// at end 2, reopened showing it, one undo step. Writes the screenshot when BREVANT_SCREENSHOT_DIR
// is set.
TEST_F(MemberSheet, NewMemberWithAReleaseReopensShowingIt)
{
    // No RecordingController is created in this test, so OK really changes the model and the undo
    // at the end has something to undo.
    addNode(0);
    addNode(240);
    // Empty when the variable is not set; then no pictures are taken and no files are written.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    QList<QImage> shots;
    {
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            d.resize(560, 520);
            d.show();
            EXPECT_TRUE(CDlgItems::type(&d, TMemberShapePage::IDC_NAME, "B1"));
            CDlgItems::click(&d, TMemberShapePage::IDC_DATABASE);
            // This click opens the shape picker, which is answered by the handler registered for
            // its title below. The picker has closed by the time the click returns, so the next
            // line can already read the chosen name.
            EXPECT_TRUE(CDlgItems::click(&d, TMemberShapePage::IDC_CHOOSE));
            EXPECT_EQ(CDlgItems::text(&d, TMemberShapePage::IDC_DB_NAME), "W14X90");
            showPage(d, "Connections");
            EXPECT_TRUE(CDlgItems::click(&d, Conn::IDC_STRONG2));
            // Lets pending layout and paint events run, so that the grabbed picture shows the page
            // as it is after the click.
            QApplication::processEvents();
            if (!dir.isEmpty()) {
                shots << d.grab().toImage();
                showPage(d, "End Zones");
                // Runs only when pictures are wanted, so the member then gets a panel zone as
                // well. The checks further down do not look at end zones and hold either way.
                EXPECT_TRUE(CDlgItems::click(&d, TMemberEndZonePage::IDC_PANEL));
                showPage(d, "Orientation");
                QApplication::processEvents();
                // The pictures are stored in the order connections, orientation, end zones; the
                // file names at the end of the test rely on these positions.
                shots << d.grab().toImage();
                showPage(d, "End Zones");
                QApplication::processEvents();
                shots << d.grab().toImage();
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        // The shape picker, found by typing the name into its find box.
        dialogs.expect(QStringLiteral("Choose a Shape"), [](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, CDatabaseTreeDlg::IDC_FIND, "W14X90"));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(MemberDialog(nullptr, edNew, false), 1);
    }
    // Must stop the test on failure, since the next line fetches the member by its number and the
    // pointer is then used unchecked.
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    auto* m = static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
    EXPECT_EQ(m->name(), "B1");
    EXPECT_EQ(m->property(1).dbShapeName(), "W14X90");
    EXPECT_NEAR(m->property(1).depth(), 14.0, 1e-9);
    EXPECT_EQ(m->releaseCode(2), edRZ);
    EXPECT_EQ(m->node(1), theModel.node(1, EScope::All));
    EXPECT_EQ(m->node(2), theModel.node(2, EScope::All));
    // The edit mode works on the selected member; with nothing selected no sheet would open.
    m->select();
    {
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Edit Member: B1");
            EXPECT_EQ(CDlgItems::text(&d, TMemberShapePage::IDC_DB_NAME), "W14X90");
            showPage(d, "Connections");
            // Reads the release back from the stored member, closing the circle from the click in
            // the first sheet to the display in the second.
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG2), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(&d, Conn::IDC_NODE2), theModel.node(2, EScope::All)->name());
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
    }
    // The name, the shape and the release were entered on different pages, yet a single undo must
    // remove the member with all of them.
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
    if (!dir.isEmpty()) {
        ASSERT_FALSE(shots.isEmpty());
        ASSERT_EQ(shots.size(), 3);
        EXPECT_TRUE(shots[0].save(QDir(dir).filePath("member-sheet.png")));
        EXPECT_TRUE(shots[1].save(QDir(dir).filePath("member-orientation-page.png")));
        EXPECT_TRUE(shots[2].save(QDir(dir).filePath("member-end-zone-page.png")));
    }
}

// End zones as the user sets them, per end: what is shown for the member's stored zones, which
// boxes are enabled, and what reaches the member on OK (only the ends touched).
TEST_F(MemberSheet, EndZones)
{
    using Z = TMemberEndZonePage;
    // The stored values and the shown values are separate columns because they may differ. What is
    // shown must not be written back unless the user touches that end.
    struct Case
    {
        const char* what;
        int storedType2;
        double storedWidth2, storedFraction2;
        int shownButton2;     // the button checked for end 2
        double shownPercent2; // shown for end 2
        std::function<void(QDialog&)> act;
        std::vector<int> flags; // zone flags marked
        int type1, type2;       // sent
        double width2, fraction2;
    };
    // Entry 1 of the node list is end 2. The rows' actions hold this helper by reference, which is
    // fine as it lives as long as the table.
    const auto choose2 = [](QDialog& d) { EXPECT_TRUE(CDlgItems::choose(&d, Z::IDC_NODE, 1)); };
    // Stored fractions are shown in percent. The stored 2.5 is shown as 75 but is sent unchanged
    // because nothing was typed, whereas a typed 40 is sent as 0.4. Choosing rigid where no zone
    // was stored sends the 0.75 that was on display, not the stored 0, along with the typed width
    // of 3.
    const Case cases[] = {
        {"a rigid zone of width 0 shows as none", eezRigid, 0, 0.5, Z::IDC_NONE, 50, nullptr, {}, 0, eezRigid, 0, 0.5},
        {"a stored 250 % shows as 75", eezFlexible, 6, 2.5, Z::IDC_PANEL, 75, nullptr, {}, 0, eezFlexible, 6, 2.5},
        {"percent typed at end 2 writes end 2 only",
         eezFlexible,
         6,
         0.5,
         Z::IDC_PANEL,
         50,
         [&](QDialog& d) {
             choose2(d);
             EXPECT_TRUE(CDlgItems::isEnabled(&d, Z::IDC_PERCENT));
             EXPECT_TRUE(CDlgItems::type(&d, Z::IDC_PERCENT, "40"));
         },
         {718},
         0,
         eezFlexible,
         6,
         0.4},
        {"rigid chosen at end 2: width only",
         eezNone,
         0,
         0,
         Z::IDC_NONE,
         75,
         [&](QDialog& d) {
             choose2(d);
             // The type decides which boxes can be used: none locks the width, and rigid opens the
             // width but not the percentage.
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Z::IDC_WIDTH));
             EXPECT_TRUE(CDlgItems::click(&d, Z::IDC_RIGID));
             EXPECT_TRUE(CDlgItems::isEnabled(&d, Z::IDC_WIDTH));
             EXPECT_FALSE(CDlgItems::isEnabled(&d, Z::IDC_PERCENT));
             EXPECT_TRUE(CDlgItems::type(&d, Z::IDC_WIDTH, "3 in"));
         },
         {718},
         0,
         eezRigid,
         3,
         0.75},
        {"a bad width is ignored until corrected",
         eezRigid,
         5,
         0.75,
         Z::IDC_RIGID,
         75,
         [&](QDialog& d) {
             choose2(d);
             // The negative width is not taken over: the stored 5 is sent, no zone flag is marked,
             // and OK closes the sheet without a message.
             EXPECT_TRUE(CDlgItems::type(&d, Z::IDC_WIDTH, "-2"));
         },
         {},
         0,
         eezRigid,
         5,
         0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CMember* m = addMember(addNode(0), addNode(120), true);
        // Only end 2 is given a zone, so end 1 must be sent with type 0 in every row.
        m->setEndZone(c.storedType2, 2, c.storedWidth2, c.storedFraction2);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "End Zones");
            EXPECT_EQ(CDlgItems::text(&d, Z::IDC_NODE), "Node 1: " + m->node(1)->name());
            EXPECT_TRUE(CDlgItems::choose(&d, Z::IDC_NODE, 1));
            EXPECT_EQ(CDlgItems::checkState(&d, c.shownButton2), UINT(BST_CHECKED));
            // Compares the parsed number rather than the text, so the check does not depend on how
            // the percentage is formatted.
            EXPECT_NEAR(Units::parse(unNumber, CDlgItems::text(&d, Z::IDC_PERCENT)), c.shownPercent2, 1e-9);
            // Goes back to end 1, so a row's action has to choose end 2 itself. Having looked at
            // both ends must not mark either: the first two rows do nothing more and expect no
            // flags.
            EXPECT_TRUE(CDlgItems::choose(&d, Z::IDC_NODE, 0));
            if (c.act)
                c.act(d);
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
        ASSERT_EQ(controller.calls(), Calls{"modify"});
        const auto* sent = controller.sent<CMember>(0);
        std::vector<int> zoneFlags;
        // Other flags may be marked by the same OK; this test looks only at the two that belong to
        // the zones.
        for (int f : controller.flagsAt(0))
            if (f == 717 || f == 718)
                zoneFlags.push_back(f);
        EXPECT_EQ(zoneFlags, c.flags);
        EXPECT_EQ(sent->endZoneType(1), c.type1);
        EXPECT_EQ(sent->endZoneType(2), c.type2);
        EXPECT_NEAR(sent->endZoneDistance(2), c.width2, 1e-9);
        EXPECT_NEAR(sent->endZonePercent(2), c.fraction2, 1e-9);
        TearDown();
    }
}

// A group edit of end zones: an end whose types differ shows no type and the unknown picture; a
// type chosen there goes to every selected member.
TEST_F(MemberSheet, GroupEditOfEndZones)
{
    using Z = TMemberEndZonePage;
    CNode* a = addNode(0);
    CNode* b = addNode(120);
    CMember* m1 = addMember(a, b, true);
    addMember(b, addNode(240), true);
    // Only the first member gets a zone at end 1, so the types differ there and the page has no
    // common type to check.
    m1->setEndZone(eezRigid, 1, 4, 0.75);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        showPage(d, "End Zones");
        // Valid only while End Zones is the active page, which the line above has just arranged.
        auto* page = static_cast<Z*>(static_cast<CPropertySheet&>(d).GetActivePage());
        EXPECT_EQ(CDlgItems::text(&d, Z::IDC_NODE), "Node 1: (varies)");
        for (int id : {int(Z::IDC_NONE), int(Z::IDC_RIGID), int(Z::IDC_PANEL)})
            EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(BST_UNCHECKED));
        EXPECT_EQ(page->pictureName(), "IDB_ZONE_UNKNOWN");
        EXPECT_TRUE(CDlgItems::click(&d, Z::IDC_PANEL));
        // The picture must follow the click at once, without leaving the page or pressing OK.
        EXPECT_EQ(page->pictureName(), "IDB_ZONE_PANEL");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEditSelected, false), 1);
    ASSERT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "modifySelected", "endGroupChange"}));
    // Only the flag of the end that was shown is marked, so end 2 is not part of the change for
    // any selected member.
    EXPECT_EQ(controller.flagsAt(1), std::vector<int>{717});
    EXPECT_EQ(controller.sent<CMember>(1)->endZoneType(1), eezFlexible);
    EXPECT_NEAR(controller.sent<CMember>(1)->endZonePercent(1), 0.75, 1e-9);
    // The width of 4 stored on the first member is not carried over: the chosen panel zone is sent
    // with 6.0 and 0.75.
    EXPECT_NEAR(controller.sent<CMember>(1)->endZoneDistance(1), 6.0, 1e-9) << "the width a project starts with";
}

// The beta angle by structure and selection: shown, typed, and copied only when changed.
TEST_F(MemberSheet, BetaAngle)
{
    // The first member always has 0.5 rad, which is 0.5 * 180 / pi = 28.6479 degrees. A typed 30
    // must arrive as pi / 6, because the member stores radians.
    struct Case
    {
        const char* what;
        ETStructure structure;
        ETDialog mode;
        double beta2;  // the second selected member's beta (the first has 0.5 rad)
        QString shown; // the box's text in degrees ("" empty)
        bool enabled;
        const char* typed; // null: left
        bool flagged;
        double sent;
    };
    const Case cases[] = {
        {"space frame, one member: typed", esSpaceFrame, edEdit, 0.5, "28.6479", true, "30", true, M_PI / 6},
        {"plane frame: 0, disabled, nothing marked", esPlaneFrame, edEdit, 0.5, "0", false, nullptr, false, 0.5},
        {"group, equal angles shown, OK without change", esSpaceFrame, edEditSelected, 0.5, "28.6479", true, nullptr,
         false, 0.5},
        {"group, angles differ: empty, left", esSpaceFrame, edEditSelected, 0.2, "", true, nullptr, false, 0.5},
        {"group, angles differ: typed", esSpaceFrame, edEditSelected, 0.2, "", true, "90", true, M_PI / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        CNode* a = addNode(0);
        CNode* b = addNode(120);
        CMember* m1 = addMember(a, b, true);
        // Selected only for the group rows. In the single edit the second member is there but
        // stays out of it, so its angle matters only to the group.
        CMember* m2 = addMember(b, addNode(240), c.mode == edEditSelected);
        double beta = 0.5;
        m1->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
        beta = c.beta2;
        m2->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "Orientation");
            // An empty text is checked on its own, because it stands for differing angles and has
            // no number to compare. Otherwise both texts are parsed, with a tolerance that allows
            // for the rounding of the displayed degrees.
            const QString text = CDlgItems::text(&d, TMemberOrientationPage::IDC_BETA);
            if (c.shown.isEmpty())
                EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            else
                EXPECT_NEAR(Units::parse(unAngle, text), Units::parse(unAngle, c.shown), 1e-3);
            // The plane frame shows 0 in a locked box although 0.5 rad is stored; that 0 must not
            // be marked as a change.
            EXPECT_EQ(CDlgItems::isEnabled(&d, TMemberOrientationPage::IDC_BETA), c.enabled);
            if (c.typed)
                EXPECT_TRUE(CDlgItems::type(&d, TMemberOrientationPage::IDC_BETA, c.typed));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, c.mode, false), 1);
        const auto& calls = controller.calls();
        // In a group edit the first recorded call is the start of the group, so the member was
        // sent with the second.
        const std::size_t at = c.mode == edEdit ? 0 : 1;
        // Without a marked change a group sends no member at all. A single edit still sends its
        // "modify", so there the missing flag is what has to be checked.
        if (c.mode == edEditSelected && !c.flagged) {
            EXPECT_EQ(calls, (Calls{"startGroupChange:Edit Members", "endGroupChange"}));
        } else {
            ASSERT_GT(calls.size(), at);
            const auto flags = controller.flagsAt(at);
            EXPECT_EQ(std::count(flags.begin(), flags.end(), 1701), c.flagged ? 1 : 0);
            if (c.flagged)
                EXPECT_NEAR(controller.sent<CMember>(at)->property(1).beta(), c.sent, 1e-6);
        }
        TearDown();
    }
}

// The taper page: a section without cross-section data keeps the user off it; a type chosen with
// its depth and offsets goes into the member; bad offsets keep the user on the page.
TEST_F(MemberSheet, Taper)
{
    using T = TMemberTaperPage;
    // A type of -1 leaves the type list alone, and a null depth2 means that nothing is typed in
    // the three boxes. Result 2 stands for an OK that is refused and followed by Cancel.
    struct Case
    {
        const char* what;
        bool taperable;
        int type;
        const char* depth2;
        const char* start;
        const char* end;
        QStringList boxes; // messages shown
        int result;
        int sentType;
    };
    // Offsets are typed in feet and arrive in inches: 2 ft is sent as 24. With that start, an end
    // of 1 ft is refused, while an end of 0 is accepted and sent as 0.
    const Case cases[] = {
        {"untaperable section: message, page not shown",
         false,
         -1,
         nullptr,
         nullptr,
         nullptr,
         {"This shape has not been stored with the necessary cross section information for tapering.\nPlease "
          "select a different type of shape."},
         1,
         etNone},
        {"single taper typed", true, etSingle, "20 in", "2 ft", "0 ft", {}, 1, etSingle},
        {"end before start refused",
         true,
         etSingle,
         "20 in",
         "2 ft",
         "1 ft",
         {"Please make the End Offset greater-than or equal-to the start offset."},
         2,
         etNone},
        {"no taper disables every box", true, etNone, nullptr, nullptr, nullptr, {}, 1, etNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CMember* m = addMember(addNode(0), addNode(240), true);
        if (c.taperable) {
            // Edits a copy of the member's section; it takes effect only when it is handed back
            // below. Without these values the member has no cross-section data and behaves as in
            // the first row.
            CProperty p = m->property(1);
            p.setUpFromDatabase("W14X90", estIBeam, {14.0, 14.5, 0.71, 0.44}, 26.5, 6.2, 14.9, 4.06, 362, 999, 14.0,
                                14.5);
            m->property(p, 1);
        }
        RecordingController controller;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        for (const QString& text : c.boxes)
            boxes.expect(text, IDOK);
        dialogs.then([&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            showPage(d, "Taper");
            // True only if the page really became the active one. For the untaperable section the
            // attempt brings up the message and the sheet stays on another page.
            const bool shown = pageNames(d).indexOf("Taper") == sheet.GetPageIndex(sheet.GetActivePage());
            EXPECT_EQ(shown, c.taperable);
            if (c.type >= 0) {
                EXPECT_TRUE(CDlgItems::choose(&d, T::IDC_TYPE, c.type));
                for (int id : {int(T::IDC_DEPTH2), int(T::IDC_START), int(T::IDC_END)})
                    EXPECT_EQ(CDlgItems::isEnabled(&d, id), c.type != etNone);
            }
            if (c.depth2) {
                EXPECT_TRUE(CDlgItems::type(&d, T::IDC_DEPTH2, c.depth2));
                EXPECT_TRUE(CDlgItems::type(&d, T::IDC_START, c.start));
                EXPECT_TRUE(CDlgItems::type(&d, T::IDC_END, c.end));
                const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
                // Leaves out the refused row, so its values cannot overwrite the picture of the
                // accepted taper.
                if (!dir.isEmpty() && c.result == 1) {
                    d.resize(560, 520);
                    d.show();
                    QApplication::processEvents();
                    EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("member-taper-page.png")));
                }
            }
            // In the refused row this click brings up the message and the sheet stays, so Cancel
            // is needed to end the dialog.
            CDlgItems::click(&d, IDOK);
            if (c.result == 2)
                EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), c.result);
        EXPECT_EQ(boxes.texts(), c.boxes);
        // The refused row ends in Cancel and sends nothing, so there is no member to look at.
        if (c.result == 1) {
            ASSERT_EQ(controller.calls(), Calls{"modify"});
            const auto* sent = controller.sent<CMember>(0);
            EXPECT_EQ(sent->taperType(), c.sentType);
            if (c.sentType == etSingle) {
                EXPECT_NEAR(sent->taperStartOffset(), 24, 1e-9);
                EXPECT_NEAR(sent->taperEndOffset(), 0, 1e-9);
                EXPECT_NEAR(sent->taperDepth(2), 20, 1e-9);
                const auto flags = controller.flagsAt(0);
                EXPECT_EQ(std::count(flags.begin(), flags.end(), 716), 1);
                EXPECT_EQ(std::count(flags.begin(), flags.end(), 1700), 1);
            }
        }
        EXPECT_EQ(m->taperType(), etNone) << "the model changes only through the controller";
        TearDown();
    }
}

// Mode 3: what the selected members share is shown, a group left untouched applies nothing, and
// choosing a type copies the taper to every member.
TEST_F(MemberSheet, GroupEditOfTaper)
{
    using T = TMemberTaperPage;
    // The first member has a single taper from 24 to 0 with depth 20 in every row; the fields
    // describe how the second one differs and what the page then shows.
    struct Case
    {
        const char* what;
        double secondLength;
        int secondType; // the second member's taper (the first has a single taper)
        bool secondTaperable;
        int listed;          // the type the list shows (-1: none)
        bool offsetsEnabled; // the start and end boxes
        int choose;          // a type the engineer picks (-1: none)
    };
    // A shared type is listed even if the lengths differ (240 and 120), but the offset boxes are
    // then locked. If the types differ, the list shows none until one is chosen. One member
    // without section data is enough to keep the page from opening.
    const Case cases[] = {
        {"shared taper, left alone", 240, etSingle, true, etSingle, true, -1},
        {"shared taper, lengths differ", 120, etSingle, true, etSingle, false, -1},
        {"tapers differ, a type chosen", 240, etDouble, true, -1, false, etDouble},
        {"an untaperable member", 240, etNone, false, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CData::resetCopyFlags();
        const auto taperable = [](CMember* m) {
            CProperty p = m->property(1);
            p.setUpFromDatabase("W14X90", estIBeam, {14.0, 14.5, 0.71, 0.44}, 26.5, 6.2, 14.9, 4.06, 362, 999, 14.0,
                                14.5);
            m->property(p, 1);
        };
        CMember* m1 = addMember(addNode(0), addNode(240), true);
        // The second member starts at 480, apart from the first, which ends at 240. Its length can
        // then vary by row without moving a shared node.
        CNode* far = addNode(480);
        CMember* m2 = addMember(far, addNode(480 + c.secondLength), true);
        taperable(m1);
        if (c.secondTaperable)
            taperable(m2);
        // Sets the taper directly on the model's members before the recorder exists, so this is
        // the stored state the page has to read.
        m1->setTaper(etSingle, 24, 0);
        m1->setTaperDepth(20);
        if (c.secondType != etNone) {
            m2->setTaper(c.secondType, 24, 0);
            m2->setTaperDepth(20);
        }
        RecordingController controller;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (!c.secondTaperable)
            boxes.expect(QStringLiteral("This shape has not been stored with the necessary cross section information "
                                        "for tapering.\nPlease select a different type of shape."),
                         IDOK);
        dialogs.then([&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            showPage(d, "Taper");
            const bool shown = pageNames(d).indexOf("Taper") == sheet.GetPageIndex(sheet.GetActivePage());
            EXPECT_EQ(shown, c.secondTaperable);
            if (shown) {
                auto* page = static_cast<T*>(sheet.GetActivePage());
                // The list's index is -1 when no type is selected, which is the value the rows use
                // for differing tapers.
                EXPECT_EQ(CDlgItems::find(&d, T::IDC_TYPE)->property("currentIndex").toInt(), c.listed);
                EXPECT_EQ(CDlgItems::isEnabled(&d, T::IDC_START), c.offsetsEnabled);
                EXPECT_EQ(CDlgItems::isEnabled(&d, T::IDC_DEPTH2), c.listed > etNone);
                // The drawing needs a known type, so it is hidden while the tapers differ and must
                // appear as soon as a type is chosen.
                EXPECT_EQ(!page->view()->isHidden(), c.listed >= 0);
                if (c.listed == etSingle)
                    EXPECT_EQ(CDlgItems::text(&d, T::IDC_DEPTH2), "20 in");
                if (c.choose >= 0) {
                    EXPECT_TRUE(CDlgItems::choose(&d, T::IDC_TYPE, c.choose));
                    EXPECT_FALSE(page->view()->isHidden());
                }
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEditSelected, false), 1);
        // In the row with the untaperable member nothing is chosen either, so it too expects an
        // empty group.
        if (c.choose < 0) {
            EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "endGroupChange"}));
        } else {
            ASSERT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "modifySelected", "endGroupChange"}));
            const auto flags = controller.flagsAt(1);
            EXPECT_EQ(std::count(flags.begin(), flags.end(), 716), 1);
            EXPECT_EQ(std::count(flags.begin(), flags.end(), 1700), 1);
            EXPECT_EQ(controller.sent<CMember>(1)->taperType(), c.choose);
        }
        TearDown();
    }
}

// Semi-rigid slots by structure, the shape factor's range, and a group edit leaving a differing
// slot alone.
TEST_F(MemberSheet, SemiRigidSlotsAndShapeFactor)
{
    using S = TMemberSemiRigidPage;
    for (const ETStructure structure : {esPlaneFrame, esSpaceFrame}) {
        SCOPED_TRACE(structure);
        SetUp();
        theController.modify(structure);
        addMember(addNode(0), addNode(120), true);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "Semi-Rigid");
            const auto* list = static_cast<QComboBox*>(CDlgItems::find(&d, S::IDC_SLOT));
            // The list has two entries in a plane frame and four in a space frame, so an entry's
            // index depends on the structure.
            EXPECT_EQ(list->count(), structure == esSpaceFrame ? 4 : 2);
            EXPECT_EQ(list->itemText(0), "Node 1: Rotation: rz");
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
        TearDown();
    }
    // Starts again with the space frame that SetUp provides, in which entry 2 of the slot list is
    // end 2, rz.
    SetUp();
    // One member serves all the typed values below; it stays without connections because the
    // recorder keeps the changes from the model.
    CMember* m = addMember(addNode(0), addNode(120), true);
    struct Case
    {
        const char* typed;
        int n;
        QStringList boxes;
    };
    // A typed 3.5 is cut to 3 and reported in a message. A typed 1 is dropped without a message,
    // leaving 2.
    const Case cases[] = {
        {"5", 5, {}},
        {"3.5", 3, {"Only positive, integer values are acceptable here, 3 will be used."}},
        {"25", 2, {"Only positive, integer values are acceptable here, 2 will be used."}},
        {"1", 2, {}}, // outside 2 .. 1000: ignored, the default stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The page remembers earlier entries. Without this reset the last row would find the
        // number of a previous row instead of the default 2.
        TMemberSemiRigidPage::resetRemembered();
        RecordingController controller;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        for (const QString& text : c.boxes)
            boxes.expect(text, IDOK);
        dialogs.then([&](QDialog& d) {
            showPage(d, "Semi-Rigid");
            EXPECT_TRUE(CDlgItems::choose(&d, S::IDC_SLOT, 2)); // end 2, rz
            // The power model has to be chosen first; its number box is used only after that, and
            // the next line checks that it is enabled.
            EXPECT_TRUE(CDlgItems::click(&d, S::IDC_POWER));
            EXPECT_TRUE(CDlgItems::isEnabled(&d, S::IDC_POWER_N));
            EXPECT_TRUE(CDlgItems::type(&d, S::IDC_POWER_N, c.typed));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
        EXPECT_EQ(boxes.texts(), c.boxes);
        ASSERT_EQ(controller.calls(), Calls{"modify"});
        const auto* sent = controller.sent<CMember>(0);
        // Must stop the test on failure, because the next lines use the connection pointer without
        // checking it.
        ASSERT_TRUE(sent->isSemiRigid(2, edRZ));
        EXPECT_EQ(sent->semiRigidConnection(2, edRZ)->type(), CSemiRigidConnection::powerModel);
        EXPECT_EQ(sent->semiRigidConnection(2, edRZ)->powerModelN(), c.n);
        // Choosing a model for one slot must leave the same direction at the other end alone.
        EXPECT_FALSE(sent->isSemiRigid(1, edRZ));
        const auto flags = controller.flagsAt(0);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 725), 1);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 723), 0);
        EXPECT_FALSE(m->isSemiRigid(2, edRZ));
    }
    TearDown();

    // Two selected members whose end 2 rz connections differ: that slot varies and OK leaves it.
    SetUp();
    CNode* a = addNode(0);
    CNode* b = addNode(120);
    CMember* m1 = addMember(a, b, true);
    addMember(b, addNode(240), true);
    CSemiRigidConnection k;
    k.constantStiffness(5000);
    // Only the first member gets the stiffness of 5000; the second has an ordinary connection
    // there, so end 2, rz differs within the group.
    m1->setSemiRigid(2, edRZ, k);
    {
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "Semi-Rigid");
            auto* page = static_cast<S*>(static_cast<CPropertySheet&>(d).GetActivePage());
            // The page opens on the first slot, where neither member has a connection, so it does
            // not report a difference yet.
            EXPECT_EQ(page->pictureName(), "IDB_ZONE_NONE");
            EXPECT_TRUE(CDlgItems::choose(&d, S::IDC_SLOT, 2));
            EXPECT_EQ(page->pictureName(), "IDB_SEMI_VARIES");
            // None of the four choices may look selected, since each would be wrong for one of the
            // members.
            for (int id : {int(S::IDC_NORMAL), int(S::IDC_CONSTANT), int(S::IDC_BILINEAR), int(S::IDC_POWER)})
                EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(BST_UNCHECKED));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEditSelected, false), 1);
        // Merely looking at a slot that varies must not mark it, so the group is closed without a
        // change to the members.
        EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "endGroupChange"}));
    }
    TearDown();
}

// A one-way member cannot open the semi-rigid page.
TEST_F(MemberSheet, OneWayMembersHaveNoSemiRigidPage)
{
    CMember* m = addMember(addNode(0), addNode(120), true);
    m->oneWayAction(eowCompressionOnly);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    const QString text = "One-way members cannot use semi-rigid connections. Please change the option before trying "
                         "to define a semi-rigid connection.";
    // Queued before the dialog because the message comes up while the page is being activated.
    boxes.expect(text, IDOK);
    dialogs.then([&](QDialog& d) {
        // The page is still listed in the sheet, so it is found by its title; it is the activation
        // that is turned down.
        showPage(d, "Semi-Rigid");
        // Which page stays active is left open; it must just not be this one.
        EXPECT_NE(static_cast<CPropertySheet&>(d).GetActivePage()->windowTitle(), "Semi-Rigid");
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
    EXPECT_EQ(boxes.texts(), QStringList{text});
}
