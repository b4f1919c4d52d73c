// The spring sheet and the element options driven as the user drives them: the real pages, OK or
// Cancel pressed, the controller's calls recorded.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/model/SpringPages.h"

#include <QComboBox>
#include <cmath>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;
using P = TSpringPropertiesPage;
using D = TSpringDirectionPage;
using O = TElementOptionsPage;

// One over the square root of 2, the X and Y parts of a unit vector at 45 degrees: (1, 1, 0) has
// length 1.4142, so it normalizes to (kHalf, kHalf, 0). The digits are written out in full because
// one test compares against it to 1e-12.
constexpr double kHalf = 0.70710678118654757;

// Writes an internal value the way a user would enter it: converted to the display unit, with
// twelve digits so that little is lost on the way back, and followed by the unit's name when the
// kind has one. The page under test then has to undo the conversion.
QString typed(ETUnit kind, double value)
{
    const QString unit = Units::showUnit(kind);
    return QString::number(Units::displayValue(kind, value), 'g', 12) + (unit.isEmpty() ? QString() : " " + unit);
}

// The cast is not checked at run time, so it holds only while the scripted dialog really is a
// property sheet, as the ones opened by SpringDialog are.
CPropertySheet& sheetOf(QDialog& d)
{
    return static_cast<CPropertySheet&>(d);
}

// Tests with a table of cases call SetUp and TearDown again for each row, inside the pair that
// gtest runs itself. SetUp therefore has to work while a project is still open, and TearDown after
// a row has already closed it.
class SpringSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // New objects start from the default objects, whatever an earlier test entered in a sheet.
        theController.resetSeeds();
        // The pages remember the last kind and direction entered after their sheet is gone, which
        // two tests below use on purpose. Without this reset the entries of one test would show up
        // in the sheet of the next.
        ResetSpringPagesMemory();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        // The copy flags are static state of CData and outlive the project. One left standing
        // would look like a field changed in the next sheet.
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Nodes lie on the X axis, told apart by x alone. The node is selected after the controller
    // has taken it, and the caller gets a pointer to compare with but does not delete it.
    static CNode* addNode(double x, bool selected)
    {
        auto* n = new CNode(x, 0, 0);
        EXPECT_TRUE(theController.add(n));
        if (selected)
            n->select();
        return n;
    }
    // Here direction() takes the kind of spring, displacement or rotational, while the vector
    // comes from cosines(). It is +X for every spring made here, which is the shared direction the
    // group edit test expects to read on the location page.
    static CSpring* addSpring(CNode* at, int kind, bool selected, double stiffness = 5)
    {
        auto* s = new CSpring(at);
        s->direction(kind);
        s->stiffness(stiffness);
        s->cosines(1, 0, 0);
        EXPECT_TRUE(theController.add(s));
        if (selected)
            s->select();
        return s;
    }
};

} // namespace

// The index is the place in the location page's list of standard directions. 0 stands for "Other",
// the answer when no standard direction fits; 3 is "+Y", the entry the group edit test chooses by
// that number.
TEST(SpringDirections, FindStandardSpringDirection)
{
    struct Case
    {
        ETStructure structure;
        double x, y, z;
        int index;
    };
    // The rows pin down the tolerance and the part played by the structure. A part of 0.995 still
    // counts as 1, but 0.98 does not. In a plane frame Z is ignored, so (1, 0, 0.5) is +X there
    // and nothing standard in a space frame, and (0, 0, 1) has nothing left to match. The
    // diagonals with an entry point towards -Y, so (kHalf, kHalf, 0) gives 0.
    const Case cases[] = {
        {esSpaceFrame, 0.995, 0.005, 0, 1},
        {esSpaceFrame, -1, 0, 0, 2},
        {esSpaceFrame, 0, 1, 0, 3},
        {esSpaceFrame, 0, -1, 0, 4},
        {esSpaceFrame, 0.7071, -0.7071, 0, 5},
        {esSpaceFrame, -0.7071, -0.7071, 0, 6},
        {esSpaceFrame, 0, 0, 1, 7},
        {esSpaceFrame, 0, 0, -1, 8},
        {esPlaneFrame, 0, 0, 1, 0},
        {esPlaneFrame, 1, 0, 0.5, 1},
        {esSpaceFrame, 1, 0, 0.5, 0},
        {esSpaceFrame, 0.98, 0, 0, 0},
        {esSpaceFrame, kHalf, kHalf, 0, 0},
    };
    theController.openNewProject();
    for (const Case& c : cases) {
        // The function takes no structure argument and reads the type from the current project, so
        // the type has to be set before each lookup.
        theController.modify(c.structure);
        EXPECT_EQ(FindStandardSpringDirection(c.x, c.y, c.z), c.index) << c.x << " " << c.y << " " << c.z;
    }
    theController.closeProject();
}

TEST(SpringDirections, NormalizeDirectionCosines)
{
    struct Case
    {
        double in[3];
        double out[3];
    };
    // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); (0, 0, -2) keeps its sign. A zero vector
    // has to come back as zeros, not as the result of a division by zero.
    const Case cases[] = {
        {{3, 4, 0}, {0.6, 0.8, 0}}, {{1, 1, 0}, {kHalf, kHalf, 0}}, {{0, 0, -2}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 0}},     {{1e-8, 0, 0}, {1e-8, 0, 0}}, // too short to have a direction: left as it is
    };
    for (const Case& c : cases) {
        double x = c.in[0], y = c.in[1], z = c.in[2];
        NormalizeDirectionCosines(x, y, z);
        EXPECT_NEAR(x, c.out[0], 1e-12);
        EXPECT_NEAR(y, c.out[1], 1e-12);
        EXPECT_NEAR(z, c.out[2], 1e-12);
    }
}

// Each row runs SpringDialog in one mode and compares its result, the controller calls in order
// and the message boxes. The result is 1 when the entry was carried out, 2 when it was cancelled,
// refused for mixed kinds or stopped by a refused add, and 0 when there was nothing to edit.
TEST_F(SpringSheet, ModeSelectionAndControllerAnswer)
{
    const std::string supports = "startGroupChange:Create Spring Supports";
    const std::string edit = "startGroupChange:Edit Springs";
    struct Case
    {
        const char* what;
        ETDialog mode;
        int selectedNodes;
        int springs;              // 0 none, 1 one displacement spring, 2 both kinds
        const char* refuse;       // refused once
        std::vector<int> buttons; // one per run of the sheet
        int result;
        Calls calls;
        QStringList boxes;
    };
    const QString mixed = QStringLiteral(
        "You cannot edit groups of rotational and translational springs together.  For group editing please "
        "restrict your groups to translational springs only or rotational springs only.");
    // New springs on several nodes are wrapped in one group change, while a single spring is a
    // bare "add". A refused call is still recorded: for a new spring it ends the run, but the
    // group is closed all the same, and for an edit the sheet comes up a second time, hence two
    // buttons and two "modify" calls. A group edit opens and closes its group even if nothing was
    // changed.
    const Case cases[] = {
        {"new on three nodes", edNew, 3, 0, nullptr, {IDOK}, 1, {supports, "add", "add", "add", "endGroupChange"}, {}},
        {"new on one node", edNew, 1, 0, nullptr, {IDOK}, 1, {"add"}, {}},
        {"new at the node chosen", edNew, 0, 0, nullptr, {IDOK}, 1, {"add"}, {}},
        {"new: the second refused stops the run",
         edNew,
         3,
         0,
         "add",
         {IDOK},
         2,
         {supports, "add", "endGroupChange"},
         {}},
        {"new: cancelled", edNew, 3, 0, nullptr, {IDCANCEL}, 2, {}, {}},
        {"edit: the selected spring", edEdit, 0, 1, nullptr, {IDOK}, 1, {"modify"}, {}},
        {"edit: refused, shown again", edEdit, 0, 1, "modify", {IDOK, IDOK}, 1, {"modify", "modify"}, {}},
        {"edit: nothing to edit", edEdit, 0, 0, nullptr, {}, 0, {}, {}},
        {"selection: OK without a change", edEditSelected, 0, 1, nullptr, {IDOK}, 1, {edit, "endGroupChange"}, {}},
        {"selection: both kinds", edEditSelected, 0, 2, nullptr, {}, 2, {}, {mixed}},
        {"selection: no spring at all", edEditSelected, 0, 0, nullptr, {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<CNode*> nodes;
        // The nodes stand at x = 0, 10, 20 and 30. Selection begins at index 1, so with three
        // selected nodes[0] stays out; the check of the added springs counts on this shift by one.
        for (int i = 0; i < 4; ++i)
            nodes.push_back(addNode(10.0 * i, i >= 1 && i <= c.selectedNodes));
        if (c.springs >= 1)
            addSpring(nodes[0], CSpring::displacement, true);
        if (c.springs == 2)
            addSpring(nodes[3], CSpring::rotational, true);
        // New springs start from the seed. A name put there must not reach them: the first takes
        // the typed "S1" and the later ones have to end up with no name rather than "SEED".
        theController.lastSpring().name(QStringLiteral("SEED"));
        {
            // The recorder is created after the nodes and springs were added, so those calls are
            // not among the ones compared, and its scope ends before TearDown closes the project.
            RecordingController controller;
            if (c.refuse)
                controller.refuse(c.refuse, 1, QStringLiteral("Refused."));
            ScriptedDialogs dialogs;
            ScriptedMessageBoxes boxes;
            for (const QString& text : c.boxes)
                boxes.expect(text, IDOK);
            if (c.refuse)
                boxes.expect("Refused.", IDOK);
            for (std::size_t run = 0; run < c.buttons.size(); ++run) {
                const int button = c.buttons[run];
                // The step runs later, inside SpringDialog, when this loop is over. run and button
                // are therefore captured by value; by reference they would point to variables that
                // no longer exist. A failing ASSERT inside the step leaves the step, not the test.
                dialogs.then([&, run, button](QDialog& d) {
                    // The pages, in order.
                    auto& sheet = sheetOf(d);
                    ASSERT_EQ(sheet.GetPageCount(), 3);
                    EXPECT_EQ(sheet.GetPage(0)->windowTitle(), "Properties");
                    EXPECT_EQ(sheet.GetPage(1)->windowTitle(), "Location");
                    EXPECT_EQ(sheet.GetPage(2)->windowTitle(), "Options");
                    if (c.mode == edNew) {
                        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_NAME, "S1"));
                        EXPECT_TRUE(CDlgItems::type(&d, P::IDC_STIFFNESS, typed(unForcePerLength, 12)));
                    }
                    // The first showing types 8 and the controller refuses it. The second showing
                    // types nothing and checks that the field still holds 8, so its OK has to send
                    // the same value again.
                    if (c.mode == edEdit) {
                        if (run == 0) {
                            EXPECT_TRUE(CDlgItems::type(&d, P::IDC_STIFFNESS, typed(unForcePerLength, 8)));
                        } else {
                            EXPECT_NEAR(Units::parse(unForcePerLength, CDlgItems::text(&d, P::IDC_STIFFNESS)), 8, 0.01)
                                << "shown again as typed";
                        }
                    }
                    // With no node selected the user picks one on the location page. Entry 2 of
                    // the list has to be nodes[2], the node at x = 20, as checked on the added
                    // spring below.
                    if (c.mode == edNew && c.selectedNodes == 0) {
                        ASSERT_TRUE(sheet.SetActivePage(1));
                        EXPECT_TRUE(CDlgItems::isEnabled(&d, D::IDC_NODE));
                        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_NODE, 2));
                    }
                    if (c.mode == edNew && c.selectedNodes > 0) {
                        ASSERT_TRUE(sheet.SetActivePage(1));
                        EXPECT_EQ(CDlgItems::text(&d, D::IDC_NODE), "All Selected");
                        EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_NODE));
                    }
                    EXPECT_TRUE(CDlgItems::click(&d, button));
                });
            }
            EXPECT_EQ(SpringDialog(nullptr, c.mode), c.result);
            EXPECT_EQ(controller.calls(), c.calls);
            EXPECT_EQ(boxes.texts(), c.boxes + (c.refuse ? QStringList{"Refused."} : QStringList{}));
            // The mode itself is the index, so the empty first entry is a filler and the order has
            // to follow the values of ETDialog.
            const QString captions[] = {"", "New Spring Element", "Edit Spring Element", "Edit Spring Element Group"};
            for (const QString& title : dialogs.titles())
                EXPECT_TRUE(title.startsWith(captions[c.mode])) << title.toStdString();
            if (c.mode == edNew && c.result == 1) {
                // One spring per selected node (or one at the node chosen), only the first named.
                const auto& added = controller.added();
                ASSERT_EQ(added.size(), std::size_t(std::max(1, c.selectedNodes)));
                for (std::size_t i = 0; i < added.size(); ++i) {
                    const auto& s = dynamic_cast<const CSpring&>(*added[i]);
                    // Springs have to be made in the order of the selected nodes: the first
                    // belongs to nodes[1], the second to nodes[2]. With none selected the single
                    // spring sits on the node picked in the list.
                    EXPECT_EQ(s.node(), c.selectedNodes ? nodes[i + 1] : nodes[2]);
                    EXPECT_EQ(s.name(), i == 0 ? "S1" : "") << i;
                    EXPECT_NEAR(s.stiffness(), 12, 1e-9);
                }
            }
            if (c.mode == edEdit && c.result == 1) {
                // The last call is the one that counts. In the refused row that is the second
                // "modify", which shows that the typed 8 survived the refusal.
                EXPECT_NEAR(controller.sent<CSpring>(controller.calls().size() - 1)->stiffness(), 8, 1e-9);
            }
        }
        TearDown();
    }
}

// A new displacement spring in a plane truss whose last direction was along Z: the direction
// numbers show 1, 1, 0 as "Other" and OK gives the spring (0.7071, 0.7071, 0); without visiting
// the direction page, the entry makes the same of a seed along Z. One along X keeps its direction.
TEST_F(SpringSheet, ADirectionAlongAnAxisTheNodesCannotUse)
{
    struct Case
    {
        const char* what;
        bool visitDirection;
        double seed[3];
        double expected[3];
    };
    // A plane truss has no use for Z, so a seed of (0, 0, 1) loses its one part. The direction
    // falls back to (1, 1, 0), which normalized is 0.7071 in X and Y. A seed along X has an
    // allowed part and is left alone.
    const Case cases[] = {
        {"through the page", true, {0, 0, 1}, {kHalf, kHalf, 0}},
        {"by the entry", false, {0, 0, 1}, {kHalf, kHalf, 0}},
        {"along X kept", false, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        {
            // The last direction entered was along Z, in a space frame.
            CSpring along;
            along.cosines(0, 0, 1);
            // Building the page from the spring is enough to store its direction as the last one
            // entered; the page is not shown. It has to come after SetUp, which clears that
            // memory, and before the change to a plane truss.
            TSpringDirectionPage remember(along, edEdit, false);
        }
        theController.modify(esPlaneTruss);
        addNode(0, true);
        theController.lastSpring().cosines(c.seed[0], c.seed[1], c.seed[2]);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_FALSE(CDlgItems::isEnabled(&d, P::IDC_ROTATIONAL)) << "a truss has no rotational springs";
            if (c.visitDirection) {
                ASSERT_TRUE(sheetOf(d).SetActivePage(1));
                EXPECT_EQ(CDlgItems::text(&d, D::IDC_STANDARD), "Other");
                // The fields show the direction numbers 1 and 1 before normalizing. The unit
                // vector appears in the spring after OK.
                EXPECT_EQ(CDlgItems::text(&d, D::IDC_X).toDouble(), 1);
                EXPECT_EQ(CDlgItems::text(&d, D::IDC_Y).toDouble(), 1);
                EXPECT_EQ(CDlgItems::text(&d, D::IDC_Z).toDouble(), 0);
                EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_Z));
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(SpringDialog(nullptr, edNew), 1);
        ASSERT_EQ(controller.added().size(), 1u);
        const auto& s = dynamic_cast<const CSpring&>(*controller.added()[0]);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(s.cosine(a), c.expected[a], 1e-6) << a;
        TearDown();
    }
}

// The seed points along X, yet the spring has to come out along Z. Switching the kind on the first
// page reduces the list on the location page to the single entry "+Z", which cannot be changed.
TEST_F(SpringSheet, ARotationalSpringOfAPlaneFrameTurnsAboutZOnly)
{
    theController.modify(esPlaneFrame);
    addNode(0, true);
    theController.lastSpring().cosines(1, 0, 0);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([](QDialog& d) {
        // The kind is chosen before the other pages are opened, because the checks below look at
        // how those pages follow from it.
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_ROTATIONAL));
        ASSERT_TRUE(sheetOf(d).SetActivePage(1));
        auto* list = CDlgItems::find(&d, D::IDC_STANDARD);
        EXPECT_EQ(static_cast<QComboBox*>(list)->count(), 1);
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_STANDARD), "+Z");
        EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_STANDARD));
        // No one-way action for a rotational spring.
        ASSERT_TRUE(sheetOf(d).SetActivePage(2));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, O::IDC_TENSION));
        EXPECT_EQ(CDlgItems::checkedRadio(&d, O::IDC_LINEAR, O::IDC_COMPRESSION), int(O::IDC_LINEAR));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(SpringDialog(nullptr, edNew), 1);
    ASSERT_EQ(controller.added().size(), 1u);
    const auto& s = dynamic_cast<const CSpring&>(*controller.added()[0]);
    EXPECT_TRUE(s.isRotational());
    EXPECT_NEAR(s.cosine(2), 1, 1e-12);
    EXPECT_NEAR(s.cosine(0), 0, 1e-12);
}

// Entry 0, "Other", is chosen so that X and Y can be typed. With both at 0 and Z not available in
// a plane truss, no direction is left, so OK brings up the message and the sheet stays open.
// Cancel then ends it with result 2, and the controller has not been called at all.
TEST_F(SpringSheet, ADirectionWithNoAllowedPartIsRefused)
{
    theController.modify(esPlaneTruss);
    addNode(0, true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please enter a valid spring direction.", IDOK);
    dialogs.then([](QDialog& d) {
        ASSERT_TRUE(sheetOf(d).SetActivePage(1));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_STANDARD, 0));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_X, "0"));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_Y, "0"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "the sheet stays open";
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(SpringDialog(nullptr, edNew), 2);
    EXPECT_TRUE(controller.calls().empty());
}

// Several springs of one kind and stiffness show that stiffness; an empty field and a gray box
// change neither, a typed stiffness sets it for all.
TEST_F(SpringSheet, GroupEditOfStiffness)
{
    struct Case
    {
        const char* what;
        double secondStiffness;
        const char* typedK; // null: left
        Calls calls;
        std::vector<int> flags;
    };
    // The first spring has stiffness 5, so 5 in the second makes it shared and 7 makes it differ.
    // A typed value goes out as one "modifySelected" for the whole group, between the start and
    // end of the group change, and raises the two flags listed.
    const Case cases[] = {
        {"shared and left", 5, nullptr, {"startGroupChange:Edit Springs", "endGroupChange"}, {}},
        {"differing and left", 7, nullptr, {"startGroupChange:Edit Springs", "endGroupChange"}, {}},
        {"differing, typed",
         7,
         "9",
         {"startGroupChange:Edit Springs", "modifySelected", "endGroupChange"},
         {1900, 1903}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        addSpring(addNode(0, false), CSpring::displacement, true, 5);
        addSpring(addNode(10, false), CSpring::displacement, true, c.secondStiffness);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Edit Spring Element Group", [&](QDialog& d) {
            const bool shared = c.secondStiffness == 5;
            EXPECT_EQ(CDlgItems::text(&d, P::IDC_NAME), "Group");
            EXPECT_FALSE(CDlgItems::isEnabled(&d, P::IDC_DISPLACEMENT));
            // When the stiffnesses differ the infinite box goes gray, although neither spring is
            // infinite, and the field below is empty. Both states mean "leave as it is" on OK.
            EXPECT_EQ(CDlgItems::checkState(&d, P::IDC_INFINITE), shared ? BST_UNCHECKED : BST_INDETERMINATE);
            if (shared) {
                EXPECT_NEAR(Units::parse(unForcePerLength, CDlgItems::text(&d, P::IDC_STIFFNESS)), 5, 0.01);
            } else {
                EXPECT_TRUE(CDlgItems::text(&d, P::IDC_STIFFNESS).isEmpty());
            }
            if (c.typedK) {
                EXPECT_TRUE(CDlgItems::type(&d, P::IDC_STIFFNESS, typed(unForcePerLength, 9)));
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(SpringDialog(nullptr, edEditSelected), 1);
        EXPECT_EQ(controller.calls(), c.calls);
        // Three calls occur in the row with a typed stiffness. Index 1 is then the
        // "modifySelected", and the spring sent with it is the template that carries the new value
        // 9.
        if (controller.calls().size() == 3) {
            EXPECT_EQ(controller.flagsAt(1), c.flags);
            if (c.typedK) {
                EXPECT_NEAR(controller.sent<CSpring>(1)->stiffness(), 9, 1e-9);
            }
        }
        TearDown();
    }
}

// The options page on a member: one-way actions always offered (also after a rotational spring),
// the offsets by structure type.
TEST_F(SpringSheet, MemberOptions)
{
    struct Case
    {
        const char* what;
        ETStructure structure;
        bool offsetsShown;
        bool offsetZEnabled;
    };
    // Bending is what makes the offsets matter to the page: both are open in a space frame, Z is
    // shown but disabled in a plane frame, and a plane truss hides them.
    const Case cases[] = {
        {"space frame", esSpaceFrame, true, true},
        {"plane frame: offset y only", esPlaneFrame, true, false},
        {"truss: no offsets", esPlaneTruss, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        // The last spring entered was rotational.
        {
            CSpring spring;
            spring.direction(CSpring::rotational);
            // Stores "rotational" as the last kind entered. The options page closes the one-way
            // buttons for a rotational spring, and this memory must not close them for a member.
            TSpringPropertiesPage remember(spring, edEdit, false);
        }
        CMember member;
        TPropertySheet sheet(QStringLiteral("Member"));
        TElementOptionsPage page(member, edEdit);
        sheet.AddPage(&page);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::isEnabled(&d, O::IDC_TENSION));
            EXPECT_TRUE(CDlgItems::click(&d, O::IDC_TENSION));
            EXPECT_EQ(page.pictureName(), "IDB_TENSION_ELEMENT");
            EXPECT_EQ(CDlgItems::isShown(&d, O::IDC_OFFSET_Y), c.offsetsShown);
            if (c.offsetsShown) {
                EXPECT_EQ(CDlgItems::isEnabled(&d, O::IDC_OFFSET_Z), c.offsetZEnabled);
                EXPECT_TRUE(CDlgItems::type(&d, O::IDC_OFFSET_Y, typed(unSmallLength, 2)));
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        // Cleared just before the sheet runs, so that a flag found set afterwards comes from this
        // sheet's OK.
        CData::resetCopyFlags();
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(member.isTensionOnly());
        EXPECT_TRUE(CData::isCopyFlagSet(CElement::flagOneWay));
        // The Y offset flag follows what was typed: it is set where the field was shown and filled
        // in, and stays clear for the truss.
        EXPECT_EQ(CData::isCopyFlagSet(CMember::flagOffsetY), c.offsetsShown);
        if (c.offsetsShown) {
            EXPECT_NEAR(member.centerlineOffset(edY), 2, 1e-9);
        }
        TearDown();
    }
}

// A group edit applies the direction and the one-way action only when the user chose them, also
// after visiting their pages.
TEST_F(SpringSheet, GroupEditOfDirectionAndOneWayAction)
{
    struct Case
    {
        const char* what;
        int standard;           // chosen on the location page (-1: none)
        int oneWay;             // button clicked on the options page (0: none)
        std::vector<int> flags; // empty: nothing applied
        double y;               // the template's direction along Y
    };
    // Choosing "+Y" raises flag 1901 and turns the template to y = 1. Choosing tension raises flag
    // 301 alone, and the template keeps the shared +X, so y stays 0.
    const Case cases[] = {
        {"pages visited, nothing changed", -1, 0, {}, 0},
        {"+Y chosen", 3, 0, {1901}, 1},
        {"tension only chosen", -1, O::IDC_TENSION, {301}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        addSpring(addNode(0, false), CSpring::displacement, true);
        addSpring(addNode(10, false), CSpring::displacement, true);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            // Every row opens both pages, including the one that changes nothing, because merely
            // showing a page must not count as a choice by the user.
            ASSERT_TRUE(sheetOf(d).SetActivePage(1));
            EXPECT_EQ(CDlgItems::text(&d, D::IDC_STANDARD), "+X") << "the direction they share";
            if (c.standard >= 0) {
                EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_STANDARD, c.standard));
            }
            ASSERT_TRUE(sheetOf(d).SetActivePage(2));
            EXPECT_EQ(CDlgItems::checkedRadio(&d, O::IDC_LINEAR, O::IDC_COMPRESSION), int(O::IDC_LINEAR));
            if (c.oneWay) {
                EXPECT_TRUE(CDlgItems::click(&d, c.oneWay));
            }
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(SpringDialog(nullptr, edEditSelected), 1);
        // No flag means no "modifySelected": the group is opened and closed with nothing in
        // between. Otherwise one modification stands at index 1.
        if (c.flags.empty()) {
            EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Springs", "endGroupChange"}));
        } else {
            ASSERT_EQ(controller.calls().size(), 3u);
            EXPECT_EQ(controller.flagsAt(1), c.flags);
            EXPECT_NEAR(controller.sent<CSpring>(1)->cosine(1), c.y, 1e-12);
        }
        TearDown();
    }
}
