// Quick Add Members from the Model menu: members one after another from coordinates, nodes or a
// length and angles, each its own undo step, with the refusals of bad entries.
#include "shell/ShellTestSupport.h"

#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/MemberAddDialog.h"
#include "shell/ModelCommandIds.h"
#include "toolkit/DlgItems.h"

#include <QComboBox>
#include <cmath>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using D = CMemberAddDialog;

namespace {

// Each test queues a handler by dialog title and then runs ID_CREATE_MEMBERS; the handler works
// the open dialog through its control ids and closes it with IDCANCEL. The model is checked both
// inside the handler and after the command returns. Lengths are compared in inches (typed "10 ft"
// reads back as 120) and angles in radians.
class QuickAddMembers : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // What the dialog remembers outlives the dialog object, so without this reset a test would
        // open on the point where an earlier one stopped instead of on the first proposal.
        D::resetRemembered();
    }
    void TearDown() override
    {
        D::resetRemembered();
        CommandTest::TearDown();
    }

    // Reads the control's numeric value, not its text, so checks don't depend on the display
    // format. A missing control, or one of another class, fails the test and yields 0, so the
    // caller carries on without touching a null pointer.
    static double edit(QDialog& d, int id)
    {
        auto* e = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, id));
        EXPECT_NE(e, nullptr) << "edit " << id;
        return e ? e->GetValue() : 0.0;
    }
    static CPoint3D point(QDialog& d, int x, int y, int z) { return {edit(d, x), edit(d, y), edit(d, z)}; }
    static CPoint3D startOf(QDialog& d) { return point(d, D::IDC_START_X, D::IDC_START_Y, D::IDC_START_Z); }
    static CPoint3D endOf(QDialog& d) { return point(d, D::IDC_END_X, D::IDC_END_Y, D::IDC_END_Z); }
    // Types the fields in the order X, Y, Z. A null tz leaves the Z field untouched.
    static void typePoint(QDialog& d, int x, const char* tx, int y, const char* ty, int z, const char* tz)
    {
        EXPECT_TRUE(CDlgItems::type(&d, x, QString::fromLatin1(tx)));
        EXPECT_TRUE(CDlgItems::type(&d, y, QString::fromLatin1(ty)));
        if (tz)
            EXPECT_TRUE(CDlgItems::type(&d, z, QString::fromLatin1(tz)));
    }
    // True means the button could be clicked, not that a member was made: the refusal tests also
    // get true here and then look at the member count.
    static bool create(QDialog& d) { return CDlgItems::click(&d, D::IDC_CREATE_MEMBER); }

    // The members of the model as (x1, y1, z1) - (x2, y2, z2), in model order.
    static std::vector<std::pair<CPoint3D, CPoint3D>> members()
    {
        std::vector<std::pair<CPoint3D, CPoint3D>> out;
        // Element nodes count from 1, so node(1) is the start and node(2) the end. The coordinates
        // are copied out, so the result stays usable after the model changes, as it does when the
        // first test undoes its members.
        for (const CElement* m : theModel.elements(eeMember, EScope::All)) {
            out.push_back({{m->node(1)->x(), m->node(1)->y(), m->node(1)->z()},
                           {m->node(2)->x(), m->node(2)->y(), m->node(2)->z()}});
        }
        return out;
    }
    static void expectPoint(const CPoint3D& p, double x, double y, double z)
    {
        EXPECT_NEAR(p.x, x, 1e-6);
        EXPECT_NEAR(p.y, y, 1e-6);
        EXPECT_NEAR(p.z, z, 1e-6);
    }
};

} // namespace

TEST_F(QuickAddMembers, FirstOpeningProposesAMemberUpYAndEachNextOneContinuesTheLast)
{
    ScriptedDialogs dialogs;
    // The handler must be queued before the command runs. An ASSERT that fails inside it leaves
    // only the handler, not the test, and so also skips the closing click.
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        // An empty model: no node to start or end at.
        EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_START_AT_NODE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_END_AT_NODE));
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_START_AT_POINT), UINT(BST_CHECKED));
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_END_AT_POINT), UINT(BST_CHECKED));
        expectPoint(startOf(d), 0, 0, 0);
        expectPoint(endOf(d), 0, 240, 0);
        EXPECT_NEAR(edit(d, D::IDC_LENGTH), 240, 1e-9);
        expectPoint(point(d, D::IDC_ANGLE_X, D::IDC_ANGLE_Y, D::IDC_ANGLE_Z), 0, 0, M_PI / 2);

        // A to B, then B to 2B - A, with the start now at the node standing at B.
        ASSERT_TRUE(create(d));
        expectPoint(startOf(d), 0, 240, 0);
        expectPoint(endOf(d), 0, 480, 0);
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_START_AT_NODE), UINT(BST_CHECKED));
        // The space after the name matters: without it a node whose name merely begins with the
        // same characters would also match.
        EXPECT_TRUE(CDlgItems::text(&d, D::IDC_START_NODE).startsWith(theModel.nodeAt(0, 240, 0)->name() + " "));
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_END_AT_POINT), UINT(BST_CHECKED));

        // A typed end coordinate: (10 ft, 20 ft, 0) from B.
        typePoint(d, D::IDC_END_X, "10 ft", D::IDC_END_Y, "20 ft", D::IDC_END_Z, "0");
        // From (0, 240, 0) to (120, 240, 0) the length is 120. It must follow the typed
        // coordinates at once, before Create is pressed.
        EXPECT_NEAR(edit(d, D::IDC_LENGTH), std::hypot(120.0, 0.0), 1e-9);
        ASSERT_TRUE(create(d));
        expectPoint(startOf(d), 120, 240, 0);
        // The same continuation rule again: 2 * (120, 240, 0) - (0, 240, 0) = (240, 240, 0).
        expectPoint(endOf(d), 240, 240, 0);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);

    const auto made = members();
    ASSERT_EQ(made.size(), 2u);
    expectPoint(made[0].first, 0, 0, 0);
    expectPoint(made[0].second, 0, 240, 0);
    expectPoint(made[1].first, 0, 240, 0);
    expectPoint(made[1].second, 120, 240, 0);
    // Three nodes, not four: the second member reuses the node at (0, 240, 0) where the first one
    // ends.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);

    // Each member is its own step; Close undid nothing.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
    // The nodes a member brought with it go in the same undo step, so two undos leave the model
    // empty.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);

    // The next opening goes on from where the last member left off.
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        // The model is empty by now, so this point comes from what the dialog remembered and not
        // from a node.
        expectPoint(startOf(d), 120, 240, 0);
        expectPoint(endOf(d), 240, 240, 0);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
}

TEST_F(QuickAddMembers, LengthAndAnglesGiveTheEndAndComeBackFromIt)
{
    struct Case
    {
        // An offset from the start point, not an absolute position.
        CPoint3D end;
        // A NaN component means that angle isn't compared. The slanted case uses this and is then
        // checked only through the way back to its end point.
        CPoint3D angles; // expected, radians
    };
    const double q = M_PI / 2;
    const std::vector<Case> cases = {
        {{240, 0, 0}, {0, 0, 0}}, {{0, 240, 0}, {0, 0, q}},          {{-100, 0, 0}, {0, 0, M_PI}},
        {{0, 0, 50}, {0, -q, 0}}, {{100, 100, 0}, {0, 0, M_PI / 4}}, {{30, -40, 120}, {0, std::nan(""), std::nan("")}},
    };
    // Away from the origin, so that a calculation which forgot to subtract or add the start would
    // fail.
    const CPoint3D start(12, -7, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << ", " << c.end.y << ", " << c.end.z);
        const CPoint3D end(start.x + c.end.x, start.y + c.end.y, start.z + c.end.z);
        CPoint3D angles;
        ASSERT_TRUE(D::anglesOf(start, end, angles));
        for (int i = 0; i < 3; ++i)
            if (!std::isnan(c.angles.coordinate(i)))
                EXPECT_NEAR(angles.coordinate(i), c.angles.coordinate(i), 1e-9) << "angle " << i;
        // For the offset (30, -40, 120) this is sqrt(900 + 1600 + 14400) = 130.
        const double length = std::sqrt(c.end.x * c.end.x + c.end.y * c.end.y + c.end.z * c.end.z);
        // Uses the angles just calculated, not the expected ones, so each case proves that endOf
        // undoes anglesOf.
        const CPoint3D back = D::endOf(start, length, angles);
        expectPoint(back, end.x, end.y, end.z);
    }
    CPoint3D angles(1, 2, 3);
    // Two equal points have no direction, so anglesOf must report failure.
    EXPECT_FALSE(D::anglesOf(start, start, angles));
}

TEST_F(QuickAddMembers, LengthAndAnglesTypedInTheDialogMakeTheMember)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        ASSERT_TRUE(CDlgItems::click(&d, D::IDC_END_BY_ANGLES));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, D::IDC_END_X));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, D::IDC_LENGTH));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, D::IDC_ANGLE_Y));
        // 10 ft at 90 degrees about Y points down Z (the turn is made from the negated angles).
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_LENGTH, QStringLiteral("10 ft")));
        // The dialog opens with 90 degrees about Z for the proposed member up Y, so that angle has
        // to be cleared before the Y angle alone sets the direction.
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_ANGLE_Z, QStringLiteral("0 deg")));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_ANGLE_Y, QStringLiteral("-90 deg")));
        // Minus 90 degrees about Y gives +Z, in line with the (0, 0, 50) case above. The end
        // fields are disabled in this mode but still show the calculated end.
        expectPoint(endOf(d), 0, 0, 120);
        ASSERT_TRUE(create(d));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
    const auto made = members();
    ASSERT_EQ(made.size(), 1u);
    expectPoint(made[0].second, 0, 0, 120);
}

TEST_F(QuickAddMembers, SelectedNodesSeedTheEndsAndTypedNamesPickNodes)
{
    // Selection is set before the node is added, and the command runs only after all three nodes
    // are in the model, since the dialog takes its ends from the selection when it opens.
    const auto named = [](double x, double y, const char* name, bool selected) {
        auto* n = new CNode(x, y, 0);
        n->name(name);
        if (selected)
            n->select();
        EXPECT_TRUE(theController.add(n));
    };
    named(0, 0, "A", true);
    named(120, 0, "B", true);
    named(120, 120, "C", false);
    ScriptedMessageBoxes boxes;
    // Queued in the order the handler provokes them: first the unknown end name, then the empty
    // start name.
    boxes.expect(QStringLiteral("'Q' is not a recognizable ending node, please select a node from the list or retype "
                                "the name."),
                 IDOK);
    boxes.expect(QStringLiteral("Please type a starting node name, or select one from the list."), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_START_AT_NODE), UINT(BST_CHECKED));
        EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_END_AT_NODE), UINT(BST_CHECKED));
        EXPECT_TRUE(CDlgItems::text(&d, D::IDC_START_NODE).startsWith(QStringLiteral("A ")));
        EXPECT_TRUE(CDlgItems::text(&d, D::IDC_END_NODE).startsWith(QStringLiteral("B ")));
        EXPECT_NEAR(edit(d, D::IDC_LENGTH), 120, 1e-9);
        // B lies straight along X from A, so the angle about Z is 0 and the length 120.
        EXPECT_NEAR(edit(d, D::IDC_ANGLE_Z), 0, 1e-9);

        // A misspelt end refuses and makes nothing.
        ASSERT_TRUE(CDlgItems::type(&d, D::IDC_END_NODE, QStringLiteral("Q")));
        ASSERT_TRUE(create(d));
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
        // A typed name picks its node.
        ASSERT_TRUE(CDlgItems::type(&d, D::IDC_END_NODE, QStringLiteral("C")));
        ASSERT_TRUE(create(d));
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
        // An empty start name is asked for.
        ASSERT_TRUE(CDlgItems::click(&d, D::IDC_START_AT_NODE));
        ASSERT_TRUE(CDlgItems::type(&d, D::IDC_START_NODE, QString()));
        ASSERT_TRUE(create(d));
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
    const auto made = members();
    ASSERT_EQ(made.size(), 1u);
    // The one member runs from the seeded start A to the typed end C; neither refused attempt left
    // anything behind.
    expectPoint(made[0].first, 0, 0, 0);
    expectPoint(made[0].second, 120, 120, 0);
}

TEST_F(QuickAddMembers, ZeroLengthAndOverlapsAreRefusedAndMakeNothing)
{
    // The member to collide with: it runs up Y from 0 to 240.
    member(node(0, 0), node(0, 240));
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The new member's length is zero, please modify the definition and try again."), IDOK);
    boxes.expect(QStringLiteral("The member would overlap a member of the model; it was not generated."), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        // The model already has nodes, so both ends are switched to coordinates explicitly before
        // anything is typed.
        ASSERT_TRUE(CDlgItems::click(&d, D::IDC_START_AT_POINT));
        ASSERT_TRUE(CDlgItems::click(&d, D::IDC_END_AT_POINT));
        typePoint(d, D::IDC_START_X, "5 ft", D::IDC_START_Y, "5 ft", D::IDC_START_Z, "0");
        // Start and end are both (60, 60, 0), which gives the zero length refusal.
        typePoint(d, D::IDC_END_X, "5 ft", D::IDC_END_Y, "5 ft", D::IDC_END_Z, "0");
        ASSERT_TRUE(create(d));
        typePoint(d, D::IDC_START_X, "0", D::IDC_START_Y, "0", D::IDC_START_Z, "0");
        // From (0, 0, 0) to (0, 120, 0) covers the lower half of the existing member, so it
        // overlaps without being identical to it.
        typePoint(d, D::IDC_END_X, "0", D::IDC_END_Y, "10 ft", D::IDC_END_Z, "0");
        ASSERT_TRUE(create(d));
        // Nothing moved on.
        expectPoint(startOf(d), 0, 0, 0);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    // Still the two original nodes: a refused member must not leave a stray one at (60, 60, 0) or
    // (0, 120, 0).
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
}

TEST_F(QuickAddMembers, APlaneStructureLeavesZAndTwoAnglesOut)
{
    // Set before the command runs, so the dialog already opens on a plane structure.
    theStructure.setType(esPlaneFrame);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        struct Row
        {
            int radio;
            std::vector<int> enabled, disabled;
        };
        // Each row picks a way to give the end and lists what it opens and closes. Length and the
        // Z angle are open only when the end is given by angles, the end coordinates only when it
        // is given as a point; the X and Y angles stay closed even in angle mode.
        const std::vector<Row> rows = {
            {D::IDC_END_AT_POINT,
             {D::IDC_START_X, D::IDC_START_Y, D::IDC_END_X, D::IDC_END_Y},
             {D::IDC_START_Z, D::IDC_START_Z_LABEL, D::IDC_END_Z, D::IDC_END_Z_LABEL, D::IDC_LENGTH, D::IDC_ANGLE_Z}},
            {D::IDC_END_BY_ANGLES,
             {D::IDC_LENGTH, D::IDC_LENGTH_LABEL, D::IDC_ANGLE_Z, D::IDC_ANGLE_Z_LABEL},
             {D::IDC_ANGLE_X, D::IDC_ANGLE_X_LABEL, D::IDC_ANGLE_Y, D::IDC_ANGLE_Y_LABEL, D::IDC_END_X, D::IDC_END_Z}},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.radio);
            ASSERT_TRUE(CDlgItems::click(&d, r.radio));
            for (int id : r.enabled)
                EXPECT_TRUE(CDlgItems::isEnabled(&d, id)) << id;
            for (int id : r.disabled)
                EXPECT_FALSE(CDlgItems::isEnabled(&d, id)) << id;
        }
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
}

TEST_F(QuickAddMembers, EnterCreatesTheMemberAndKeepsTheDialogOpen)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        // Calls the OK handler directly in place of a key press. Nothing was typed, so the member
        // created is the one proposed on opening.
        static_cast<CDialog&>(d).OnOK();
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    run(ID_CREATE_MEMBERS);
}
