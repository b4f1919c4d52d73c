// The node sheet driven as the user drives it: values typed in the user's units on the real pages,
// OK or Cancel pressed, the controller's calls recorded (or, where undo matters, the program's own
// controller).
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/model/NodePages.h"
#include "dialogs/model/SpringPages.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <cmath>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;

// What the user types for an internal value: the value in the current unit of the kind, with
// that unit's name.
QString typed(ETUnit kind, double value)
{
    // The unit name is appended so that the text states its own unit when the field is parsed.
    // Twelve significant digits keep a typed value such as 25 well inside the 1e-9 tolerance used
    // on the node handed over.
    const QString unit = Units::showUnit(kind);
    return QString::number(Units::displayValue(kind, value), 'g', 12) + (unit.isEmpty() ? QString() : " " + unit);
}
// The internal value a field shows.
double shown(QDialog& d, int id, ETUnit kind)
{
    // Parsing the text back into internal units lets tests compare against model values. Displayed
    // text may be rounded, so callers compare with a tolerance.
    return Units::parse(kind, CDlgItems::text(&d, id));
}

// Table tests also call SetUp and TearDown by hand around each case, so every case starts with its
// own project and cleared page memory. Since the framework calls both as well, SetUp runs twice in
// a row before the first case and TearDown twice after the last; both must keep tolerating that.
class NodeSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        // A space frame offers three coordinates and six support directions. Tests that need a
        // plane frame change the structure after this call and before adding nodes.
        theController.modify(esSpaceFrame);
        // New objects start from the default objects, whatever an earlier test entered in a sheet.
        theController.resetSeeds();
        // The pages keep their last entries in static state that outlives a sheet. Without these
        // resets, a case that types x 30 could make the next one open on 30 where the table
        // expects 0.
        TNodeLocationPage::resetRemembered();
        TNodeMovePage::resetRemembered();
        TNodeMassPage::resetRemembered();
        ResetSpringPagesMemory();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        // The copy flags belong to the class and not to a project, so closing the project is not
        // relied on to clear them for whichever test runs next.
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Adds through the program's controller. Tests call this before they construct a
    // RecordingController, so the setup does not appear among the recorded calls. The returned
    // pointer is the live model node, which tests use later to check that the sheet left it alone.
    static CNode* addNode(double x, double y, double z, bool selected = false)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theController.add(n));
        if (selected)
            n->select();
        return n;
    }
};

// Starting state of the model: two nodes with neither selected, two nodes with the one at x 20
// selected, or no nodes.
enum ESelection { none, second, emptyModel };

} // namespace

// Each case queues one scripted answer per expected appearance of the sheet, runs NodeDialog, then
// compares its result, the exact sequence of controller calls and the message boxes. A refused
// call is told apart from a cancel by the calls made and by whether the sheet comes back.
TEST_F(NodeSheet, ModeSelectionAndControllerAnswer)
{
    using L = TNodeLocationPage;
    // The two groups open at different moments. Editing a selection opens its group even when the
    // sheet is then cancelled, while a new node's group appears only once OK gets as far as
    // generating, so a cancelled new node records nothing.
    const std::string editGroup = "startGroupChange:Edit Nodes";
    const std::string newGroup = "startGroupChange:New Node";
    struct Run
    {
        double shownX;    // x shown on the first page (location: x; move: the distance)
        double typedX;    // typed into it (NAN: left as shown)
        const char* name; // typed as the name (null: left)
        int button;
    };
    struct Case
    {
        const char* what;
        ETDialog mode;
        ESelection selection;
        const char* refuse; // the controller call refused once (null: none)
        // One entry for each time the sheet is shown. An empty list means the sheet must not
        // appear, as when there is nothing to edit.
        std::vector<Run> runs;
        // 1 after an accepted OK; 2 after a cancel, or when a new node could not be made; 0 when
        // no sheet was shown.
        int result;
        Calls calls;
        QStringList boxes; // message boxes shown
    };
    // The model's nodes are at x 10 and 20 (in); the last location entered is x 0.
    const Case cases[] = {
        {"new: generated with its name",
         edNew,
         none,
         nullptr,
         {{0, 30, "N9", IDOK}},
         1,
         {"resetGenerateMessageCounts", newGroup, "generateNode", "modify", "endGroupChange"},
         {}},
        {"new: occupied place",
         edNew,
         none,
         nullptr,
         {{0, 20, "N9", IDOK}},
         2,
         {"resetGenerateMessageCounts"},
         {"A node already exists at this location."}},
        {"new: generate refused",
         edNew,
         second,
         "generateNode",
         {{0, 30, nullptr, IDOK}},
         2,
         {"resetGenerateMessageCounts", newGroup, "generateNode", "endGroupChange"},
         {}},
        {"new: name refused, the node taken back",
         edNew,
         none,
         "modify",
         {{0, 30, "N9", IDOK}},
         2,
         {"resetGenerateMessageCounts", newGroup, "generateNode", "modify", "takeBackTo", "endGroupChange"},
         {}},
        {"new: cancelled", edNew, none, nullptr, {{0, 30, "N9", IDCANCEL}}, 2, {}, {}},
        {"edit: the selected node", edEdit, second, nullptr, {{20, 25, nullptr, IDOK}}, 1, {"modify"}, {}},
        {"edit: refused, shown again as typed",
         edEdit,
         second,
         "modify",
         {{20, 25, "B", IDOK}, {25, 26, nullptr, IDOK}},
         1,
         {"modify", "modify"},
         {}},
        {"edit: nothing selected", edEdit, none, nullptr, {}, 0, {}, {}},
        {"selection: moved",
         edEditSelected,
         second,
         nullptr,
         {{0, 12, nullptr, IDOK}},
         1,
         {editGroup, "modifySelected", "endGroupChange"},
         {}},
        {"selection: nothing selected, OK without a change",
         edEditSelected,
         none,
         nullptr,
         {{0, NAN, nullptr, IDOK}},
         1,
         {editGroup, "endGroupChange"},
         {}},
        {"selection: refused, shown again",
         edEditSelected,
         second,
         "modifySelected",
         {{0, 12, nullptr, IDOK}, {12, 13, nullptr, IDOK}},
         1,
         {editGroup, "modifySelected", "modifySelected", "endGroupChange"},
         {}},
        {"selection: cancelled",
         edEditSelected,
         second,
         nullptr,
         {{0, 12, nullptr, IDCANCEL}},
         2,
         {editGroup, "endGroupChange"},
         {}},
        {"selection: empty model", edEditSelected, emptyModel, nullptr, {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework's own SetUp has run only once for the whole test, so the model, the seeds
        // and the remembered entries are renewed here for each case.
        SetUp();
        CNode* secondNode = nullptr;
        if (c.selection != emptyModel) {
            addNode(10, 0, 0);
            // Being added second, this node is named N2, which the name check further down relies
            // on when no name is typed.
            secondNode = addNode(20, 0, 0, c.selection == second);
        }
        {
            // The inner block ends the recorder and both scripts before the model is checked and
            // the project closed.
            RecordingController controller;
            // The refusal applies once, so the same call succeeds on the next attempt. That is why
            // the cases that show the sheet again list modify or modifySelected twice.
            if (c.refuse)
                controller.refuse(c.refuse);
            ScriptedDialogs dialogs;
            ScriptedMessageBoxes boxes;
            for (const QString& text : c.boxes)
                boxes.expect(text, IDOK);
            // Editing a selection opens on the move page, whose first field is a distance; the
            // other modes open on the location page. The rest of the script can then treat both
            // alike.
            const int first = c.mode == edEditSelected ? int(TNodeMovePage::IDC_VALUE_X) : int(L::IDC_VALUE1);
            for (const Run& r : c.runs) {
                // The lambda runs later, inside NodeDialog, when this loop has finished, so the
                // run is copied into it. The variables captured by reference outlive that call.
                dialogs.then([&, r](QDialog& d) {
                    // In a second run this proves that a refusal kept the entry: after 25 was
                    // typed and refused, the sheet must open on 25 and not on the model's 20.
                    EXPECT_NEAR(shown(d, first, unLength), r.shownX, 0.01);
                    // NAN marks a field to leave untouched. It needs isnan, because NAN compares
                    // unequal even to itself.
                    if (!std::isnan(r.typedX)) {
                        EXPECT_TRUE(CDlgItems::type(&d, first, typed(unLength, r.typedX)));
                    }
                    if (r.name) {
                        EXPECT_TRUE(CDlgItems::type(&d, L::IDC_NAME, QString::fromLatin1(r.name)));
                    }
                    EXPECT_TRUE(CDlgItems::click(&d, r.button));
                });
            }
            // The sheet is shown and answered within this call; the scripts queued above run here,
            // in order.
            EXPECT_EQ(NodeDialog(nullptr, c.mode), c.result);
            EXPECT_EQ(controller.calls(), c.calls);
            EXPECT_EQ(boxes.texts(), c.boxes);
            // Indexed by the dialog mode, so the order must follow the values of ETDialog. The
            // empty first entry fills index 0, which no case uses.
            const QString captions[] = {"", "New Node: ", "Edit Node: ", "Edit Selected Nodes"};
            for (const QString& title : dialogs.titles())
                EXPECT_TRUE(title.startsWith(captions[c.mode])) << title.toStdString();

            // What the last hand-over carried.
            const auto& calls = controller.calls();
            // Advances only on modify and modifySelected. With runs typing 25 and then 26, the
            // first modify must carry 25 and the second 26, although the first was refused.
            std::size_t run = 0; // the run whose OK made the call
            for (std::size_t i = 0; i < calls.size(); ++i) {
                if (calls[i] == "generateNode") {
                    // Recorded details are looked up by the position of the call in the list, so i
                    // must index the same sequence as calls.
                    const auto g = controller.generated(i);
                    EXPECT_EQ(g.x, 30);
                    EXPECT_TRUE(g.check);
                    // A plain new node must not split members it lands on, become selected, or
                    // silently reuse an existing node.
                    EXPECT_FALSE(g.splitMembers || g.select || g.useExisting);
                } else if (calls[i] == "modify" && c.mode == edNew) {
                    // The name does not travel with generateNode; it follows in a separate modify.
                    // This is why a refused name has a generated node to take back.
                    EXPECT_EQ(controller.sent<CNode>(i)->name(), "N9");
                    EXPECT_EQ(controller.flagsAt(i), (std::vector<int>{1, 1500, 1508}));
                } else if (calls[i] == "modify") {
                    // The target is the live node, while the node sent carries the new values
                    // separately. The check after this block, that the live node is still at 20,
                    // depends on the two being distinct.
                    EXPECT_EQ(controller.targetAt(i), secondNode);
                    EXPECT_NEAR(controller.sent<CNode>(i)->x(), c.runs[run++].typedX, 1e-9);
                    // The one edit case with two runs types B in the first and leaves the name
                    // alone in the second, so both hand-overs must carry B. With a single run
                    // nothing is typed and N2 stays.
                    EXPECT_EQ(controller.sent<CNode>(i)->name(), c.runs.size() > 1 ? "B" : "N2");
                } else if (calls[i] == "modifySelected") {
                    // For a selection, x of the node sent holds the distance to move and not a
                    // position: 12 means 12 further along, not x = 12.
                    EXPECT_NEAR(controller.sent<CNode>(i)->x(), c.runs[run++].typedX, 1e-9);
                    EXPECT_EQ(controller.flagsAt(i), (std::vector<int>{101}));
                }
            }
        }
        if (secondNode) {
            EXPECT_EQ(secondNode->x(), 20) << "the model changes only through the controller";
        }
        // The recorder notes generateNode without adding to the model, so the count stays at two
        // even in the cases that create a node.
        EXPECT_EQ(theModel.nodes(EScope::All).size(), c.selection == emptyModel ? 0 : 2);
        TearDown();
    }
}

// The point (3, 4, 5) in each coordinate system: shown after switching from Cartesian, and put
// back (rounded to 4 places) when OK is pressed.
TEST_F(NodeSheet, LocationInEveryCoordinateSystem)
{
    using L = TNodeLocationPage;
    struct Case
    {
        const char* what;
        ETStructure structure;
        int button;
        const char* labels[3];
        ETUnit units[3];
        // In the order of the three fields, in internal units. NAN skips the check of a value, as
        // for the third field in a plane.
        double values[3];
        const char* picture;
    };
    // About 0.927 rad, or 53.13 degrees. The other expected values follow from the same point: R =
    // sqrt(9 + 16) = 5, Rho = sqrt(9 + 16 + 25) = 7.071, and Phi = 45 degrees because R and Z are
    // both 5.
    const double theta = std::atan2(4.0, 3.0);
    const Case cases[] = {
        {"Cartesian",
         esSpaceFrame,
         L::IDC_CARTESIAN,
         {"&X:", "&Y:", "&Z:"},
         {unLength, unLength, unLength},
         {3, 4, 5},
         "IDB_CARTESIAN_3D"},
        {"cylindrical",
         esSpaceFrame,
         L::IDC_CYLINDRICAL,
         {"&R:", "&Theta:", "&Z:"},
         {unLength, unAngle, unLength},
         {5, theta, 5},
         "IDB_CYLINDRICAL_3D"},
        {"spherical",
         esSpaceFrame,
         L::IDC_SPHERICAL,
         {"&Rho:", "&Theta:", "&Phi:"},
         {unLength, unAngle, unAngle},
         {std::sqrt(50.0), theta, M_PI / 4},
         "IDB_SPHERICAL_3D"},
        {"polar, in a plane",
         esPlaneFrame,
         L::IDC_CYLINDRICAL,
         {"&R:", "&Theta:", "&Z:"},
         {unLength, unAngle, unLength},
         {5, theta, NAN},
         "IDB_POLAR_2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Set before the node is added and the sheet opened, since the captions and the enabled
        // fields checked below depend on the structure.
        theController.modify(c.structure);
        const bool plane = c.structure == esPlaneFrame;
        CNode* node = addNode(3, 4, plane ? 0 : 5, true);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Edit Node: N1", [&](QDialog& d) {
            // A plane keeps the cylindrical button but relabels it Polar, and disables the
            // spherical button and the third field.
            EXPECT_EQ(CDlgItems::text(&d, L::IDC_CYLINDRICAL), plane ? "&Polar" : "&Cylindrical");
            EXPECT_EQ(CDlgItems::isEnabled(&d, L::IDC_SPHERICAL), !plane);
            EXPECT_EQ(CDlgItems::isEnabled(&d, L::IDC_VALUE3), !plane);
            EXPECT_TRUE(CDlgItems::click(&d, c.button));
            for (int i = 0; i < 3; ++i) {
                // Label and value ids are reached by adding an index, so each group of three must
                // stay consecutive.
                EXPECT_EQ(CDlgItems::text(&d, L::IDC_LABEL1 + i), c.labels[i]);
                if (!std::isnan(c.values[i])) {
                    EXPECT_NEAR(shown(d, L::IDC_VALUE1 + i, c.units[i]), c.values[i], 0.01) << i;
                }
            }
            auto* page = dynamic_cast<L*>(static_cast<CPropertySheet&>(d).GetPage(0));
            EXPECT_EQ(page->pictureName(), c.picture);
            // Nothing was typed, so what is handed over comes from converting the displayed values
            // back to Cartesian.
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(NodeDialog(nullptr, edEdit), 1);
        ASSERT_EQ(controller.calls(), (Calls{"modify"}));
        const CNode* sent = controller.sent<CNode>(0);
        EXPECT_NEAR(sent->x(), 3, 1e-4);
        EXPECT_NEAR(sent->y(), 4, 1e-4);
        EXPECT_NEAR(sent->z(), plane ? 0 : 5, 1e-4);
        // The remembered system is the button's offset from the Cartesian one, so Cartesian is 0,
        // and the button ids must keep their order.
        EXPECT_EQ(L::rememberedSystem(), c.button - L::IDC_CARTESIAN);
        EXPECT_EQ(node->x(), 3);
        TearDown();
    }
}

// With x and y both 0 the angle is undefined. The sheet shows -90 degrees, where a plain atan2(0,
// 0) would give 0, so this case needs its own handling in the conversion.
TEST_F(NodeSheet, ANodeOnTheZAxisPointsDown)
{
    using L = TNodeLocationPage;
    addNode(0, 0, 5, true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        EXPECT_TRUE(CDlgItems::click(&d, L::IDC_CYLINDRICAL));
        EXPECT_NEAR(shown(d, L::IDC_VALUE2, unAngle), -M_PI / 2, 1e-6);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(NodeDialog(nullptr, edEdit), 2);
    EXPECT_TRUE(controller.calls().empty());
}

// A coordinate that does not read refuses OK with the edit's message; the sheet stays open on
// what was typed, and nothing reaches the controller.
TEST_F(NodeSheet, AnUnreadableCoordinateKeepsTheSheetOpen)
{
    using L = TNodeLocationPage;
    CNode* node = addNode(3, 4, 5, true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // Answers the box raised by the refused OK. A second answer is queued below for the refused
    // change of system; both are in place before NodeDialog runs.
    boxes.answer(IDOK);
    dialogs.then([](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, L::IDC_VALUE2, "four"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded()) << "still open";
        EXPECT_EQ(CDlgItems::text(&d, L::IDC_VALUE2), "four");
        // Switching the system needs readable fields too.
        EXPECT_TRUE(CDlgItems::click(&d, L::IDC_SPHERICAL));
        // The refused switch must put the radio button back to Cartesian, or the labels and the
        // numbers would belong to different systems.
        EXPECT_EQ(CDlgItems::checkedRadio(&d, L::IDC_CARTESIAN, L::IDC_SPHERICAL), int(L::IDC_CARTESIAN));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    boxes.answer(IDOK);
    EXPECT_EQ(NodeDialog(nullptr, edEdit), 2);
    // One box for OK and one for the switch; the final Cancel must not validate the unreadable
    // field and raise a third.
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(node->y(), 4);
}

TEST_F(NodeSheet, SupportsByTypeAndDirection)
{
    using S = TNodeSupportPage;
    addNode(0, 0, 0, true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        // Pages are addressed by position: 0 is location, 1 supports and 2 masses when the sheet
        // edits nodes.
        ASSERT_TRUE(sheet.SetActivePage(1));
        auto* page = dynamic_cast<S*>(sheet.GetPage(1));
        // A free node: the free picture, every box clear and disabled, the list off on its first item.
        EXPECT_EQ(page->pictureName(), "IDB_NODE_3DF_FREE");
        EXPECT_EQ(CDlgItems::checkedRadio(&d, S::IDC_FREE, S::IDC_SUPPORT_TYPE), int(S::IDC_FREE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, S::IDC_TYPE_LIST));
        EXPECT_EQ(CDlgItems::text(&d, S::IDC_TYPE_LIST), "Fixed");
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(CDlgItems::checkState(&d, S::IDC_DIRECTION + i), BST_UNCHECKED);
            EXPECT_FALSE(CDlgItems::isEnabled(&d, S::IDC_DIRECTION + i));
        }
        EXPECT_FALSE(CDlgItems::isShown(&d, S::IDC_WARPING));
        // Support type: the first item, a pin.
        EXPECT_TRUE(CDlgItems::click(&d, S::IDC_SUPPORT_TYPE));
        EXPECT_EQ(page->pictureName(), "IDB_NODE_3DF_PIN");
        // A pin holds the first three directions and leaves the last three free, which is 1 + 2 +
        // 4 = 7 in the support state.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(CDlgItems::checkState(&d, S::IDC_DIRECTION + i), i < 3 ? BST_CHECKED : BST_UNCHECKED) << i;
        // Other: the boxes are the user's.
        EXPECT_TRUE(CDlgItems::choose(&d, S::IDC_TYPE_LIST, 2));
        EXPECT_EQ(page->pictureName(), "IDB_NODE_3DF_OTHER");
        EXPECT_TRUE(CDlgItems::isEnabled(&d, S::IDC_DIRECTION + 5));
        EXPECT_TRUE(CDlgItems::click(&d, S::IDC_DIRECTION + 5));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NodeDialog(nullptr, edEdit), 1);
    ASSERT_EQ(controller.calls(), (Calls{"modify"}));
    const CNode* sent = controller.sent<CNode>(0);
    // 7 from the pin plus 32 (bit 5) from the sixth box, 39 together.
    EXPECT_EQ(sent->supportState(), 7 | 32);
    EXPECT_EQ(controller.flagsAt(0), (std::vector<int>{100, 1500}));
}

// Editing several nodes: a gray direction and an unchecked mass box leave each node's own.
TEST_F(NodeSheet, GroupEditSetsOnlyWhatTheUserSet)
{
    using S = TNodeSupportPage;
    using M = TNodeMassPage;
    struct Case
    {
        const char* what;
        bool setMass;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {"support X only", false, {1501, 1502}},
        {"and the masses", true, {1501, 1502, 1508}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // One node fixed in every direction beside a free one makes all six directions differ,
        // which is what turns every box gray.
        addNode(0, 0, 0, true)->fixSupport(edAll);
        addNode(10, 0, 0, true);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Edit Selected Nodes", [&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            ASSERT_TRUE(sheet.SetActivePage(1));
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(CDlgItems::checkState(&d, S::IDC_DIRECTION + i), BST_INDETERMINATE) << i;
            // Settles the first direction alone; the other five stay gray and must not reach the
            // flags.
            CDlgItems::setCheckState(&d, S::IDC_DIRECTION, BST_CHECKED);
            ASSERT_TRUE(sheet.SetActivePage(2));
            EXPECT_TRUE(CDlgItems::isShown(&d, M::IDC_SET_FOR_GROUP));
            // The mass field stays locked until the box for the group is clicked, so the masses
            // cannot be overwritten by accident.
            EXPECT_FALSE(CDlgItems::isEnabled(&d, M::IDC_MASS));
            if (c.setMass) {
                EXPECT_TRUE(CDlgItems::click(&d, M::IDC_SET_FOR_GROUP));
                EXPECT_TRUE(CDlgItems::type(&d, M::IDC_MASS, typed(unMass, 2.5)));
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(NodeDialog(nullptr, edEditSelected), 1);
        // Start of group, modifySelected, end of group. The flags are therefore read at index 1,
        // and this count has to hold first.
        ASSERT_EQ(controller.calls().size(), 3u);
        EXPECT_EQ(controller.flagsAt(1), c.flags);
        if (c.setMass) {
            EXPECT_NEAR(controller.sent<CNode>(1)->mass(0), 2.5, 1e-9);
        }
        TearDown();
    }
}

// Through the program's controller: a new node is one undo step, and redo brings it back with
// its name, supports and mass.
TEST_F(NodeSheet, RedoBringsBackANewNodesNameSupportsAndMass)
{
    using L = TNodeLocationPage;
    using S = TNodeSupportPage;
    // Leaves the new node as the sole entry, so the empty undo menu after one undo proves that
    // generating and naming it were joined into one step.
    theController.clearUndoList();
    ScriptedDialogs dialogs;
    dialogs.expect("New Node: ", [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, L::IDC_NAME, "TOP"));
        EXPECT_EQ(d.windowTitle(), "New Node: TOP") << "the caption follows the name";
        EXPECT_TRUE(CDlgItems::type(&d, L::IDC_VALUE2, typed(unLength, 120)));
        ASSERT_TRUE(static_cast<CPropertySheet&>(d).SetActivePage(1));
        EXPECT_TRUE(CDlgItems::click(&d, S::IDC_SUPPORT_TYPE));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // Puts the mass on the seed that a new node starts from. The script never visits the mass
    // page, so finding 0.75 later shows that the seed's value came through the sheet.
    theController.lastNode().mass(0.75, 0);
    ASSERT_EQ(NodeDialog(nullptr, edNew), 1);
    // Run once after creation and again after redo, so both states meet the same conditions. The
    // node is looked up anew each time, because a pointer from before the undo may no longer be
    // valid.
    const auto check = [](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 1);
        const CNode* n = theModel.node(1, EScope::All);
        EXPECT_EQ(n->name(), "TOP");
        EXPECT_EQ(n->y(), 120);
        EXPECT_EQ(n->supportState(), 7);
        EXPECT_EQ(n->mass(0), 0.75);
    };
    check("made");
    EXPECT_EQ(theController.undoMenu(), "New Node");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "one undo step";
    ASSERT_TRUE(theController.redoLastUndo());
    check("redone");
}

TEST_F(NodeSheet, MoveAndAlignChoices)
{
    using V = TNodeMovePage;
    struct Case
    {
        const char* what;
        ETStructure structure;
        // Clicked in this order, which matters in a plane: X and then Y yields the single flag
        // 103, so the second click replaced the first. In space, X and Z both stay and yield two
        // flags.
        std::vector<int> clicks; // align boxes clicked
        std::vector<int> enabledBoxes;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {"two axes disable the third",
         esSpaceFrame,
         {V::IDC_ALIGN_X, V::IDC_ALIGN_Z},
         {V::IDC_ALIGN_X, V::IDC_ALIGN_Z},
         {102, 104}},
        {"one axis at a time in a plane",
         esPlaneFrame,
         {V::IDC_ALIGN_X, V::IDC_ALIGN_Y},
         {V::IDC_ALIGN_X, V::IDC_ALIGN_Y},
         {103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        addNode(0, 0, 0, true);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::click(&d, V::IDC_ALIGN));
            EXPECT_FALSE(CDlgItems::isShown(&d, V::IDC_MOVE_X_LABEL));
            for (int id : c.clicks)
                EXPECT_TRUE(CDlgItems::click(&d, id));
            for (int id : {V::IDC_ALIGN_X, V::IDC_ALIGN_Y, V::IDC_ALIGN_Z}) {
                const bool expected =
                    std::find(c.enabledBoxes.begin(), c.enabledBoxes.end(), id) != c.enabledBoxes.end();
                // In a plane the Z box is hidden, so its enabled state is not compared; its
                // visibility is checked separately below.
                if (CDlgItems::isShown(&d, id)) {
                    EXPECT_EQ(CDlgItems::isEnabled(&d, id), expected) << id;
                }
            }
            EXPECT_EQ(CDlgItems::isShown(&d, V::IDC_ALIGN_Z), c.structure == esSpaceFrame);
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(NodeDialog(nullptr, edEditSelected), 1);
        // Index 0 is the start of the group, so the flags of modifySelected are at 1.
        EXPECT_EQ(controller.flagsAt(1), c.flags);
        TearDown();
    }
}

// A coordinate the model cannot hold (1e300, whose square overflows) keeps the sheet open on the
// field, with the range it takes; the node stays where it was.
TEST_F(NodeSheet, ACoordinateBeyondTheModelsReachKeepsTheSheetOpen)
{
    using L = TNodeLocationPage;
    CNode* node = addNode(3, 4, 5, true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    dialogs.then([](QDialog& d) {
        // Unlike the word typed in the earlier test, this reads as a number, so it has to be
        // stopped by the range check and not by parsing.
        EXPECT_TRUE(CDlgItems::type(&d, L::IDC_VALUE2, "1e300"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded()) << "still open";
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(NodeDialog(nullptr, edEdit), 2);
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the start of the message is compared, which leaves the limits and their units free to
    // change.
    EXPECT_TRUE(boxes.texts().at(0).startsWith(QStringLiteral("Please enter a value between")))
        << boxes.texts().at(0).toStdString();
    EXPECT_TRUE(controller.calls().empty());
    EXPECT_EQ(node->y(), 4);
}
