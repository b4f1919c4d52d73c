// The move, rotate, split, rename and find dialogs, driven as the user drives them.
#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/model/CopyTestSupport.h"
#include "dialogs/model/MemberSplitDialog.h"
#include "dialogs/model/MoveDialog.h"
#include "dialogs/model/PlateSplitDialog.h"
#include "dialogs/model/RenameDialog.h"
#include "dialogs/model/RotateDialog.h"
#include "dialogs/model/SearchDialog.h"
#include "dialogs/model/SplitCableDlg.h"
#include "toolkit/ListCtrl.h"

#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;

// With BREVANT_SCREENSHOT_DIR set, the dialog as it stands is saved there under name.
void saveShot(QDialog& dialog, const char* name)
{
    // An unset or empty variable ends the function before any folder is made or picture drawn, so
    // the saveShot calls in the tests cost nothing in an ordinary run.
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // The dialog is fitted to its contents before it is drawn, so that the saved picture does not
    // depend on the size it happened to have.
    dialog.adjustSize();
    dialog.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// Fixture for the tests that need a model. Controller and model are globals shared by the whole
// test program, so each test opens its own project and closes it again. The helpers add objects
// through the controller and return the raw pointers, which the tests keep in order to read
// positions and names after a dialog has run.
class ModelTools : public testing::Test
{
protected:
    void SetUp() override
    {
        // The project has to be open before its structure type can be set. A space frame is the
        // starting point because most tests use all three axes; RotateAxisChoices switches to a
        // plane frame itself.
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // The copy flags are static in CData and so outlive a project. They are reset here and
        // again in TearDown, so that neither an earlier test nor a later one sees flags left over.
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // A name is given before the node is handed to the controller, so it is already in place when
    // the node joins the model. Without one, the node keeps whatever name it gets otherwise.
    CNode* node(double x, double y, double z, const QString& name = QString())
    {
        auto* n = new CNode(x, y, z);
        if (!name.isEmpty())
            n->name(name);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns one. A failed add is reported and the test runs on.
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    CMember* member(CNode* a, CNode* b)
    {
        auto* m = new CMember(a, b);
        EXPECT_TRUE(theController.add(m));
        return m;
    }
    static std::vector<double> xs(int kind)
    {
        std::vector<double> out;
        for (const CElement* e : theModel.elements(kind, EScope::All)) {
            out.push_back(e->node(2)->x());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void expectNear(const std::vector<double>& got, const std::vector<double>& want)
    {
        // The sizes must agree before the loop indexes both vectors. A failure here leaves this
        // helper alone; the test that called it carries on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Split members

TEST(MemberSplitFractions, MethodsGiveTheirSplitPoints)
{
    using D = TMemberSplitDialog;
    // One call of splitFractions and its result. The even method goes by pieces, the other two by
    // values, and the field not in use is 0 or empty. The points are fractions of the length
    // measured from node 1, in rising order and without the two ends.
    struct Case
    {
        const char* what;
        D::ETMethod method;
        int pieces;
        std::vector<double> values;
        double length;
        std::vector<double> points;
    };
    // Lengths are laid end to end from node 1. On 12, the sums 5 and 10 give 5/12 and 10/12 and
    // leave a rest of 2. On 10, the second sum falls on node 2 and adds no point. On 4, the first
    // length already passes the end, so nothing is cut. With 5 and 4.9999 the rest would be
    // 0.0001, so the second cut is dropped.
    const Case cases[] = {
        {"even quarters", D::smEven, 4, {}, 10.0, {0.25, 0.5, 0.75}},
        {"fractions unsorted with a duplicate", D::smFractions, 0, {0.5, 0.25, 0.5}, 10.0, {0.25, 0.5}},
        {"5, 5 on 12", D::smLengths, 0, {5, 5}, 12.0, {5.0 / 12, 10.0 / 12}},
        {"5, 5 on 10: the second reaches node 2", D::smLengths, 0, {5, 5}, 10.0, {0.5}},
        {"5, 5 on 4: left whole", D::smLengths, 0, {5, 5}, 4.0, {}},
        {"a rest too short to be a piece", D::smLengths, 0, {5, 4.9999}, 10.0, {0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function is static and works on plain numbers, which is why this test needs neither
        // the fixture nor an open project.
        const std::vector<double> got = D::splitFractions(c.method, c.pieces, c.values, c.length);
        ASSERT_EQ(got.size(), c.points.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.points[i], 1e-12);
    }
}

// Fractions 0.5, 0.25, 0.5 on a member of 120 in: pieces ending at 30, 60 and 120, one undo step.
TEST_F(ModelTools, MemberSplitAtFractionsIsOneStepAndRigidLinksAreNotListed)
{
    // The beam runs along X from 0 to 120, so the x of a piece's second node is also its distance
    // from node 1. The link shares node b and rises in Y from there.
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CNode* c = node(120, 120, 0);
    CMember* beam = member(a, b);
    CMember* link = member(b, c);
    link->setAsRigidLink(true);
    beam->select();
    ScriptedDialogs dialogs;
    // The script is registered before the dialog is opened. SplitMemberDialog returns once the
    // dialog has ended, so the clicks that end it have to be waiting beforehand.
    dialogs.expect("Split Members", [&](QDialog& d) {
        auto* list = d.findChild<CListCtrl*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetItemCount(), 1) << "the rigid link is not listed";
        EXPECT_TRUE(CDlgItems::click(&d, TMemberSplitDialog::IDC_FRACTIONS));
        // The fractions are out of order and hold 0.5 twice. Sorted and with the duplicate dropped
        // they are 0.25 and 0.5, which cut 120 at 30 and 60 into three pieces.
        EXPECT_TRUE(CDlgItems::type(&d, TMemberSplitDialog::IDC_FRACTION_EDIT, "0.5, 0.25, 0.5"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(SplitMemberDialog(nullptr), IDOK);
    EXPECT_EQ(theController.undoMenu(), "Split Members");
    std::vector<double> ends;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        const CMember* m = static_cast<const CMember*>(e);
        // The link's second node is at x = 120 as well. Without this test the list would be 30,
        // 60, 120, 120 and the comparison would fail on its size.
        if (!m->isARigidLink())
            ends.push_back(m->node(2)->x());
    }
    // The order in which the model lists the pieces is not part of what is tested, so the ends are
    // sorted before they are compared.
    std::sort(ends.begin(), ends.end());
    expectNear(ends, {30, 60, 120});
    // One undo has to bring back the beam and the link, two members in all. If each cut were a
    // step of its own, pieces would be left over here.
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
}

// Fractions outside 0 to 1 are refused with the message, the edit in red, and nothing is split.
TEST_F(ModelTools, MemberSplitRefusesFractionsOutsideTheOpenRange)
{
    member(node(0, 0, 0), node(120, 0, 0))->select();
    // Created after the member has been added, so its record holds just what the dialog asks for.
    // An empty record at the end shows that the refusal came before any change was begun.
    RecordingController controller;
    ScriptedMessageBoxes boxes;
    boxes.expect("Fractions must be in the range of (0 - 1).", IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Split Members", [&](QDialog& d) {
        CDlgItems::click(&d, TMemberSplitDialog::IDC_FRACTIONS);
        // 0.5 is a good fraction; the 1 is what gets refused, since a cut there would fall on the
        // member's own end. One bad value turns down the whole entry.
        CDlgItems::type(&d, TMemberSplitDialog::IDC_FRACTION_EDIT, "0.5, 1");
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(d.isVisible() || !static_cast<CDialog&>(d).isEnded()) << "the dialog stays open";
        // The script has to end the dialog itself after a refused OK. The IDCANCEL expected below
        // also proves the refusal, because an accepted OK would have returned IDOK.
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(SplitMemberDialog(nullptr), IDCANCEL);
    EXPECT_TRUE(controller.calls().empty());
}

// Two members of 60 and 120 split in two give pieces of 30 and of 60; the split hands the
// controller the pieces' ends along each member; a combined member gets the ends only.
TEST_F(ModelTools, MemberSplitHandsEachMemberItsOwnPieces)
{
    // The two lengths differ on purpose: had the dialog worked out the ends for one member and
    // used them for both, the midpoints 30 and 60 could not both be right.
    CMember* m1 = member(node(0, 0, 0), node(60, 0, 0));
    CMember* m2 = member(node(0, 100, 0), node(120, 100, 0));
    m1->select();
    m2->select();
    // Both passes work on the same two members and expect the same ends, so the recorded split of
    // the first pass must leave the model as it is.
    for (bool combined : {false, true}) {
        SCOPED_TRACE(combined);
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect("Split Members", [&](QDialog& d) {
            if (combined)
                CDlgItems::click(&d, TMemberSplitDialog::IDC_COMBINED);
            // The number of pieces is not typed. The script relies on the dialog offering an even
            // split into two.
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(SplitMemberDialog(nullptr), IDOK);
        const std::string split = combined ? "InsertNodesInCombinedMember" : "SplitMemberUp";
        // The positions in this list are the indexes used below: 0 is the start of the group, 1
        // the split of m1 and 2 the split of m2.
        ASSERT_EQ(controller.calls(), (Calls{"startGroupChange:Split Members", split, split, "endGroupChange"}));
        EXPECT_EQ(controller.targetAt(1), m1);
        EXPECT_NEAR(controller.splitAt(1).ends[0].x(), 30, 1e-9);
        // ends[i] is where piece i stops, counted from node 1. On m2 the pieces are 0 to 60 and 60
        // to 120, so the ends are 60 and 120, and the second piece starts where the first one
        // stops.
        EXPECT_NEAR(controller.splitAt(2).ends[0].x(), 60, 1e-9);
        EXPECT_NEAR(controller.splitAt(2).ends[1].x(), 120, 1e-9);
        if (!combined) {
            EXPECT_NEAR(controller.splitAt(2).starts[1].x(), 60, 1e-9);
            EXPECT_TRUE(controller.splitAt(1).keepName && controller.splitAt(1).keepSelection);
        }
    }
}

// A node lying on a member without being connected is attached; nothing to fix makes no step.
TEST_F(ModelTools, FixDisconnectedNodesAttachesTheNodesOnAMember)
{
    // The member lies on the X axis. The node at (40, 0, 0) is on it and the one at (40, 10, 0) is
    // 10 off it, so exactly one addSubNode may appear in the record.
    CMember* m = member(node(0, 0, 0), node(120, 0, 0));
    CNode* on = node(40, 0, 0);
    node(40, 10, 0);
    m->select();
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Split Members", [&](QDialog& d) {
        CDlgItems::click(&d, TMemberSplitDialog::IDC_FIX);
        EXPECT_EQ(CDlgItems::text(&d, TMemberSplitDialog::IDC_HINT), "Fixes nodes 'on' but not connected.");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(SplitMemberDialog(nullptr), IDOK);
    // The step carries a name of its own, not that of a split. The results are invalidated before
    // the member is changed, which puts addSubNode at index 2, the entry looked at below.
    ASSERT_EQ(controller.calls(),
              (Calls{"startGroupChange:Fix Nodes On Members", "invalidateAllResults", "addSubNode", "endGroupChange"}));
    EXPECT_EQ(controller.mergedInto(2), on);
}

// ---------------------------------------------------------------------------------------------
// Rotate and move

TEST(RotationMatrix, KnownTurns)
{
    // Each component of a unit vector along (1, 1, 1), so that every axis in the table has length
    // 1.
    const double s = 1 / std::sqrt(3.0);
    struct Case
    {
        const char* what;
        double axis[3];
        double angle;
        double from[3], to[3];
    };
    // Positive angles turn by the right-hand rule. A third of a turn about the diagonal passes the
    // axes round, X to Y, Y to Z and Z to X; the last two rows test two of these steps, with an
    // axis that has all three components.
    const Case cases[] = {
        {"90 about Z", {0, 0, 1}, std::numbers::pi / 2, {1, 0, 0}, {0, 1, 0}},
        {"90 about X", {1, 0, 0}, std::numbers::pi / 2, {0, 1, 0}, {0, 0, 1}},
        {"120 about (1, 1, 1)", {s, s, s}, 2 * std::numbers::pi / 3, {1, 0, 0}, {0, 1, 0}},
        {"120 about (1, 1, 1), again", {s, s, s}, 2 * std::numbers::pi / 3, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = TRotateDialog::rotation(c.axis[0], c.axis[1], c.axis[2], c.angle);
        // The matrix is applied to a column vector, with row i giving component i. For 90 degrees
        // about Z the rows are (0, -1, 0), (1, 0, 0) and (0, 0, 1), so (1, 0, 0) becomes (0, 1,
        // 0). A transposed matrix would give (0, -1, 0).
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(r[i][0] * c.from[0] + r[i][1] * c.from[1] + r[i][2] * c.from[2], c.to[i], 1e-12);
    }
}

// A symmetric square frame turned 90 and 180 degrees about its centre: every node lands where
// another stood, and the turn is one undo step that undo takes back.
TEST_F(ModelTools, SymmetricFrameTurnsOntoItsOwnPlaces)
{
    // The corners are listed counter-clockwise, so a quarter turn sends each to the place of the
    // next. All of these places are still taken when the turn begins, so comparing a moved node
    // with nodes yet to be turned would find false clashes.
    std::vector<CNode*> corners{node(-60, -60, 0), node(60, -60, 0), node(60, 60, 0), node(-60, 60, 0)};
    // The remainder closes the ring: for i = 3 the second node is corner 0 again.
    for (int i = 0; i < 4; ++i)
        member(corners[std::size_t(i)], corners[std::size_t((i + 1) % 4)]);
    for (const char* angle : {"90 deg", "180 deg"}) {
        SCOPED_TRACE(angle);
        ScriptedDialogs dialogs;
        dialogs.expect("Rotate Model", [&](QDialog& d) {
            // Nothing is selected, so the dialog is expected to open set for the entire model.
            EXPECT_EQ(CDlgItems::checkState(&d, TRotateDialog::IDC_ENTIRE), UINT(BST_CHECKED));
            CDlgItems::type(&d, TRotateDialog::IDC_ANGLE, angle);
            CDlgItems::click(&d, TRotateDialog::IDC_POINT_RADIO);
            for (int id : {TRotateDialog::IDC_X, TRotateDialog::IDC_Y, TRotateDialog::IDC_Z})
                CDlgItems::type(&d, id, "0 in");
            CDlgItems::choose(&d, TRotateDialog::IDC_AXIS_LIST, 2); // Z-Axis
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(RotateDialog(nullptr), IDOK);
        EXPECT_EQ(theController.undoMenu(), "Rotate Model");
        const double turn = QString::fromLatin1(angle).startsWith("90") ? std::numbers::pi / 2 : std::numbers::pi;
        // The plane rotation x' = x cos - y sin, y' = x sin + y cos, applied to (-60, -60). At 90
        // degrees it gives (60, -60), the old place of corner 1; at 180 degrees it gives (60, 60),
        // the old place of corner 2.
        const double x0 = -60 * std::cos(turn) + 60 * std::sin(turn);
        const double y0 = -60 * std::sin(turn) - 60 * std::cos(turn);
        EXPECT_NEAR(corners[0]->x(), x0, 1e-9);
        EXPECT_NEAR(corners[0]->y(), y0, 1e-9);
        EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 0) << "no node is selected afterwards";
        // Besides testing undo, this puts the frame back so that the second angle starts from the
        // same corners as the first.
        EXPECT_TRUE(theController.undoLastChange());
        EXPECT_NEAR(corners[0]->x(), -60, 1e-9);
        EXPECT_NEAR(corners[0]->y(), -60, 1e-9);
    }
}

// A one-way floor turned a quarter about Z: a span direction of its own turns with it (it still
// spans onto the same beams); a global span axis stays the axis it names.
TEST_F(ModelTools, AOneWayAreasOwnSpanDirectionTurnsWithIt)
{
    for (const bool global : {false, true}) {
        SCOPED_TRACE(global ? "global X span" : "span of its own along X");
        // A quarter turn about Z takes X to Y.
        const CVector3D after = global ? CVector3D(1, 0, 0) : CVector3D(0, 1, 0);
        // Each pass needs a model of its own. The floor of the first pass would otherwise still be
        // there, and both the count of one area and the lookup of area 1 would go wrong.
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CData::resetCopyFlags();
        ASSERT_NE(bvtest::oneWayFloor(0.0, global), nullptr);
        const double centre[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        QString reason;
        // The turn is called directly, without the dialog. The centre is the origin, the axis is Z
        // and the angle is in radians; when it fails, the text in reason is added to the test's
        // message.
        ASSERT_TRUE(TRotateDialog::rotate(false, centre, axis, std::numbers::pi / 2, reason)) << reason.toStdString();
        ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
        const CArea* turned = theModel.area(1, EScope::All);
        // A quarter turn about Z through the origin makes y' equal to the old x, so a vertex that
        // stood at x = 240 is now at y = 240. This shows that the outline turned in both passes,
        // whatever the span did.
        EXPECT_NEAR(turned->vertex(2)->y(), 240.0, 1e-9) << "the outline turned";
        EXPECT_EQ(turned->usesGlobalSpanDirection(), global);
        // The stored global axis stays X in both passes, also for the floor that does not use it;
        // only the direction the area reports may differ.
        EXPECT_EQ(turned->globalSpanDirection(), int(ecX));
        const CVector3D span = turned->spanDirection();
        EXPECT_NEAR(span.x, after.x, 1e-12);
        EXPECT_NEAR(span.y, after.y, 1e-12);
        EXPECT_NEAR(span.z, after.z, 1e-12);
        EXPECT_TRUE(theController.undoLastChange());
        // The area is looked up again rather than read through turned, so the check does not
        // depend on undo keeping the same object. Both kinds of floor spanned along X at the
        // start, so one expected value serves both.
        EXPECT_NEAR(theModel.area(1, EScope::All)->spanDirection().x, 1.0, 1e-12) << "undo turns it back";
    }
}

// A plane structure offers the Z axis only and turns in its plane; two selected nodes in space
// give the axis from the first to the second; the same node twice is a zero axis, refused.
TEST_F(ModelTools, RotateAxisChoices)
{
    // The first node minus the second is (0, 0, -120), which has length 120 and normalises to (0,
    // 0, -1). This is the -1 expected in the script below.
    CNode* a = node(0, 0, 0);
    CNode* b = node(0, 0, 120);
    a->select();
    b->select();
    {
        // The block ends the life of this message and dialog script before the plane frame half
        // sets up its own.
        ScriptedMessageBoxes boxes;
        boxes.expect("Please enter a nonzero rotation axis.", IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Rotate Model", [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::checkState(&d, TRotateDialog::IDC_NODES_RADIO), UINT(BST_CHECKED));
            EXPECT_NEAR(TRotateDialog::mZA, -1.0, 1e-12) << "first minus second, normalised";
            // Entry 0 makes the second node the same as the first. Their difference is then (0, 0,
            // 0), which has no direction to normalise, and OK has to be refused.
            CDlgItems::choose(&d, TRotateDialog::IDC_NODE2, 0);
            CDlgItems::click(&d, IDOK);
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(RotateDialog(nullptr), IDCANCEL);
        EXPECT_NEAR(b->z(), 120, 1e-12);
    }
    theModel.unSelectEverything();
    // The selection is cleared first, so that the second dialog is not preset by the two nodes.
    // Node b keeps its z of 120 in the plane frame and is looked at again at the end.
    theController.modify(esPlaneFrame);
    CNode* c = node(120, 0, 0);
    ScriptedDialogs dialogs;
    dialogs.expect("Rotate Model", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, TRotateDialog::IDC_AXIS_LIST), "Z-Axis");
        EXPECT_FALSE(CDlgItems::isEnabled(&d, TRotateDialog::IDC_NODES_RADIO));
        // With Z disabled, the script below enters just X and Y for the point. Turning (120, 0) by
        // 90 degrees about the origin gives (0, 120).
        EXPECT_FALSE(CDlgItems::isEnabled(&d, TRotateDialog::IDC_Z));
        CDlgItems::type(&d, TRotateDialog::IDC_ANGLE, "90 deg");
        CDlgItems::click(&d, TRotateDialog::IDC_POINT_RADIO);
        CDlgItems::type(&d, TRotateDialog::IDC_X, "0 in");
        CDlgItems::type(&d, TRotateDialog::IDC_Y, "0 in");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(RotateDialog(nullptr), IDOK);
    EXPECT_NEAR(c->x(), 0, 1e-9);
    EXPECT_NEAR(c->y(), 120, 1e-9);
    EXPECT_NEAR(b->z(), 120, 1e-9) << "z is left alone in a plane structure";
}

// One selected node: the origin radio moves the whole model by exactly its negated coordinates.
TEST_F(ModelTools, MoveOriginToTheSelectedNode)
{
    CNode* a = node(10.3, 20.7, 5.1);
    CNode* b = node(100, 0, 0);
    a->select();
    ScriptedDialogs dialogs;
    dialogs.expect("Move Model", [&](QDialog& d) {
        // A single selected node presets the origin choice. The distances then come from that node
        // and not from the edits, which is why X is disabled.
        EXPECT_EQ(CDlgItems::checkState(&d, TMoveDialog::IDC_ORIGIN), UINT(BST_CHECKED));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, TMoveDialog::IDC_X));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(MoveDialog(nullptr), IDOK);
    // Compared exactly, because a number plus its own negative is exactly 0 in floating point. A
    // result merely close to 0 would mean that the distance had been rounded on the way, for
    // instance by passing through the text of an edit.
    EXPECT_EQ(a->x(), 0.0);
    EXPECT_EQ(a->y(), 0.0);
    EXPECT_EQ(a->z(), 0.0);
    EXPECT_NEAR(b->x(), 100 - 10.3, 1e-12);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 0);
    EXPECT_EQ(theController.undoMenu(), "Move Model");
}

// A selected cable alone moves its two end nodes; zero distances are refused.
TEST_F(ModelTools, MoveSelectedCableMovesItsEndNodes)
{
    // The cable is selected but its nodes are not, so the move has to reach a and b through the
    // cable. The third node belongs to nothing selected and must stay at z = 0.
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CNode* other = node(0, 120, 0);
    auto* cable = new CCable(a, b);
    ASSERT_TRUE(theController.add(cable));
    cable->select();
    ScriptedMessageBoxes boxes;
    boxes.expect("Please enter a nonzero move distance in at least one direction.", IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Move Model", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, TMoveDialog::IDC_SELECTED), UINT(BST_CHECKED));
        saveShot(d, "move-model-dialog.png");
        for (int id : {TMoveDialog::IDC_X, TMoveDialog::IDC_Y, TMoveDialog::IDC_Z})
            CDlgItems::type(&d, id, "0 in");
        CDlgItems::click(&d, IDOK); // refused: nothing to move by
        // The refused OK leaves the dialog open with X and Y still at 0, so this one entry makes
        // the distance (0, 0, 12).
        CDlgItems::type(&d, TMoveDialog::IDC_Z, "12 in");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(MoveDialog(nullptr), IDOK);
    EXPECT_NEAR(a->z(), 12, 1e-12);
    EXPECT_NEAR(b->z(), 12, 1e-12);
    EXPECT_NEAR(other->z(), 0, 1e-12);
}

// A selected node moved or turned onto the other end of its member, which stays put, is refused
// with the member named and leaves every node where it was; moves and turns that keep the member
// in length (a half turn of the whole member about its middle among them) are taken.
TEST_F(ModelTools, MoveAndRotateNeverLeaveAMemberWithoutLength)
{
    struct Case
    {
        const char* what;
        bool both;     // both ends selected, else the first alone
        bool rotate;   // half turn about Z through (60, 0, 0), else a move by dx
        const char* dx;
        bool taken;
        double ax, bx; // the ends' x afterwards
    };
    // The half turn about x = 60 gives x' = 120 - x. Turning a alone takes it from 0 to 120, onto
    // b; turning both makes them change places, 0 to 120 and 120 to 0. In the last row a lands
    // where b stood, but b has gone on to 240, so the length is still 120. What counts is the
    // final positions of both ends.
    const Case cases[] = {
        {"one end moved onto the other", false, false, "120 in", false, 0, 120},
        {"one end moved short of the other", false, false, "60 in", true, 60, 120},
        {"one end turned onto the other", false, true, "", false, 0, 120},
        {"both ends turned through each other's places", true, true, "", true, 120, 0},
        {"both ends moved by the member's length", true, false, "120 in", true, 120, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each row, since the accepted rows leave their member moved and the
        // next row needs its ends at 0 and 120 again.
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CData::resetCopyFlags();
        CNode* a = node(0, 0, 0);
        CNode* b = node(120, 0, 0);
        CMember* m = member(a, b);
        a->select();
        if (c.both)
            b->select();
        // Built after the member has joined the model, so that it holds the name the dialog will
        // show. The name is filled in before this text goes into the rotation message, which has a
        // placeholder of its own.
        const QString refusal =
            QStringLiteral("The member %1 would have two of its nodes at the same place.").arg(m->name());
        ScriptedMessageBoxes boxes;
        // A message is expected just for the refused rows. A move shows the refusal as it is,
        // while a rotation wraps it in advice to try another angle.
        if (!c.taken)
            boxes.expect(c.rotate ? QStringLiteral("Rotation was cancelled because: '%1'  You might try a "
                                                   "different rotation angle to avoid this problem.")
                                        .arg(refusal)
                                  : refusal,
                         IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(c.rotate ? "Rotate Model" : "Move Model", [&](QDialog& d) {
            if (c.rotate) {
                CDlgItems::click(&d, TRotateDialog::IDC_SELECTED);
                CDlgItems::type(&d, TRotateDialog::IDC_ANGLE, "180 deg");
                CDlgItems::click(&d, TRotateDialog::IDC_POINT_RADIO);
                CDlgItems::type(&d, TRotateDialog::IDC_X, "60 in");
                CDlgItems::type(&d, TRotateDialog::IDC_Y, "0 in");
                CDlgItems::type(&d, TRotateDialog::IDC_Z, "0 in");
                CDlgItems::click(&d, TRotateDialog::IDC_AXIS_RADIO);
                CDlgItems::choose(&d, TRotateDialog::IDC_AXIS_LIST, 2); // Z-Axis
            } else {
                // With one node selected the dialog opens on the origin choice with X disabled, as
                // MoveOriginToTheSelectedNode shows, so this choice has to be made before a
                // distance can be typed.
                CDlgItems::click(&d, TMoveDialog::IDC_SELECTED);
                CDlgItems::type(&d, TMoveDialog::IDC_X, c.dx);
                CDlgItems::type(&d, TMoveDialog::IDC_Y, "0 in");
                CDlgItems::type(&d, TMoveDialog::IDC_Z, "0 in");
            }
            CDlgItems::click(&d, IDOK);
            // A refused OK leaves the dialog open, and the script has to cancel it. After an
            // accepted OK there is nothing left to click.
            if (!c.taken)
                CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(c.rotate ? RotateDialog(nullptr) : MoveDialog(nullptr), c.taken ? IDOK : IDCANCEL);
        EXPECT_NEAR(a->x(), c.ax, 1e-9);
        EXPECT_NEAR(b->x(), c.bx, 1e-9);
        EXPECT_NEAR(a->y(), 0, 1e-9);
        EXPECT_NEAR(b->y(), 0, 1e-9);
        EXPECT_FALSE(a->isAt(*b));
    }
}

namespace {
// Refuses every change of an area.
class AreaRefusingController : public RecordingController
{
public:
    bool modify(CData* object, const CData& changed, QString* reason) override
    {
        // The base class is called first, so that the change is in the record even when it is then
        // refused. For anything that is not an area its answer is passed on unchanged.
        const bool ok = RecordingController::modify(object, changed, reason);
        if (!dynamic_cast<CArea*>(object))
            return ok;
        // The caller may pass no place for the reason, so the pointer is tested before it is
        // written.
        if (reason)
            *reason = QStringLiteral("The area would fold over itself.");
        return false;
    }
};
} // namespace

// An area the controller refuses: the reason is shown, the dialog stays open, what was moved is
// taken back and the selection is as it was.
TEST_F(ModelTools, MoveWithARefusedAreaChangesNothing)
{
    CNode* a = node(0, 0, 0);
    CChain boundary;
    for (auto p : {std::array<double, 3>{0, 0, 0}, {120, 0, 0}, {120, 120, 0}})
        boundary.addPoint(CCoordinate(p[0], p[1], p[2]));
    ASSERT_TRUE(theController.add(new CArea(boundary)));
    // This is the one selected node, while node a is not. The script moves the entire model, so
    // the selection the user made differs from what is moved, and the test can tell whether it
    // comes back.
    node(5, 5, 5)->select();
    AreaRefusingController controller;
    ScriptedMessageBoxes boxes;
    boxes.expect("The area would fold over itself.", IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Move Model", [&](QDialog& d) {
        CDlgItems::click(&d, TMoveDialog::IDC_ENTIRE);
        CDlgItems::type(&d, TMoveDialog::IDC_X, "10 in");
        CDlgItems::click(&d, IDOK);
        // Cancel closes the dialog that the refusal left open. Had the first OK been taken, the
        // result would be IDOK.
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(MoveDialog(nullptr), IDCANCEL);
    // Both nodes moved, the area refused: all taken back.
    EXPECT_EQ(controller.calls(),
              (Calls{"startGroupChange:Move Model", "modify", "modify", "modify", "takeBackTo", "endGroupChange"}));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Rename

TEST_F(ModelTools, RenameNumbersInTheChosenOrder)
{
    // The nodes are created in the order C, A, B, which differs from their order along X.
    // Numbering them by creation would therefore give other names than the table expects.
    CNode* c = node(240, 0, 0, "C");
    CNode* a = node(0, 0, 0, "A");
    CNode* b = node(120, 0, 0, "B");
    struct Case
    {
        const char* start;
        QStringList names; // of a, b, c
    };
    // Numbers are padded to three digits and grow beyond that when needed: 1 becomes N001, while
    // 998 counts on through N999 to N1000. The second pass renames the nodes that the first has
    // already named.
    for (const Case& k : {Case{"1", {"N001", "N002", "N003"}}, Case{"998", {"N998", "N999", "N1000"}}}) {
        SCOPED_TRACE(k.start);
        ScriptedDialogs dialogs;
        dialogs.expect("Rename", [&](QDialog& d) {
            // The selected kinds come first; nothing is selected, so all nodes are chosen.
            EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_WHAT), "Selected Nodes");
            const auto* what = qobject_cast<QComboBox*>(CDlgItems::find(&d, TRenameDialog::IDC_WHAT));
            // The entry is looked up by its text, because its place in the list depends on which
            // kinds are offered before it.
            CDlgItems::choose(&d, TRenameDialog::IDC_WHAT, what->findText("All Nodes"));
            EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_ORDER), "X, Y, Z");
            CDlgItems::setText(&d, TRenameDialog::IDC_PREFIX, "N");
            CDlgItems::type(&d, TRenameDialog::IDC_START, k.start);
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(RenameDialog(nullptr), IDOK);
        EXPECT_EQ((QStringList{a->name(), b->name(), c->name()}), k.names);
        EXPECT_EQ(theController.undoMenu(), "Rename Nodes");
    }
    // Swapped names: the temporary pass lets the set take its own names in another order.
    a->name("N003");
    // At this point a is N003, c is N001 and b is still N999 from the last pass. Going by X, a has
    // to become N001 while c still holds that name, so giving the final names straight away would
    // clash within the set.
    c->name("N001");
    QString reason;
    EXPECT_EQ(TRenameDialog::rename(TRenameDialog::rcAllNodes, esoXYZ, "N", 1, 1, reason), TRenameDialog::rrDone);
    EXPECT_EQ((QStringList{a->name(), b->name(), c->name()}), (QStringList{"N001", "N002", "N003"}));
}

// A final name that a node left out already has takes the whole step back and names the clash.
TEST_F(ModelTools, RenameClashTakesEverythingBack)
{
    // With prefix J and numbers from 1, a would become J001 and b J002. The third node already has
    // J002 and is not selected, so it keeps its name and the clash is with a node outside the set.
    CNode* a = node(0, 0, 0, "A");
    CNode* b = node(120, 0, 0, "B");
    node(240, 0, 0, "J002");
    a->select();
    b->select();
    // The label of the newest undo step is kept from before the dialog. Finding the same label
    // afterwards shows that the failed rename left no step of its own.
    const QString undoBefore = theController.undoMenu();
    ScriptedMessageBoxes boxes;
    // The box is answered without fixing its text in advance; the checks below look for the
    // clashing name in it instead of comparing every word.
    boxes.answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Rename", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_WHAT), "Selected Nodes");
        CDlgItems::setText(&d, TRenameDialog::IDC_PREFIX, "J");
        CDlgItems::click(&d, IDOK);
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(RenameDialog(nullptr), IDCANCEL);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("J002")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(b->name(), "B");
    EXPECT_EQ(theController.undoMenu(), undoBefore);
}

// The start and step belong to the project; an empty model offers nothing and no OK.
TEST_F(ModelTools, RenameNumbersResetWithAnotherProject)
{
    // One node is needed for the first two dialogs, since OK is disabled when there is nothing to
    // rename.
    node(0, 0, 0);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rename", [&](QDialog& d) {
            CDlgItems::type(&d, TRenameDialog::IDC_START, "5");
            CDlgItems::type(&d, TRenameDialog::IDC_STEP, "10");
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(RenameDialog(nullptr), IDOK);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rename", [&](QDialog& d) {
            // Read as a number, so that the check holds however the edit formats it. The 5 has
            // outlived the first dialog because the project is still the same.
            EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_START).toDouble(), 5.0);
            CDlgItems::click(&d, IDCANCEL);
        });
        RenameDialog(nullptr);
    }
    // Changing the project does two things for the last part: the numbers go back to 1, and the
    // model no longer holds a node.
    theController.closeProject();
    theController.openNewProject();
    ScriptedDialogs dialogs;
    dialogs.expect("Rename", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_START).toDouble(), 1.0);
        EXPECT_EQ(CDlgItems::text(&d, TRenameDialog::IDC_STEP).toDouble(), 1.0);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, IDOK)) << "nothing to rename";
        CDlgItems::click(&d, IDCANCEL);
    });
    RenameDialog(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Split plates and cables

namespace {
// Takes the plate out of the model instead of splitting it, as a split that merged nodes would.
class LosingController : public RecordingController
{
public:
    bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers) override
    {
        // The call is recorded while the plate is still in the model, and the plate is removed
        // afterwards. The dialog then finds it gone, which is what the warning in the test below
        // depends on.
        RecordingController::SplitPlateUp(plate, nx, ny, splitMembers);
        theController.remove(plate);
        return false;
    }
};
} // namespace

// Drives the plate dialog through three pairs of divisions for a quad, then a mixed selection,
// then a triangle alone. The recorder notes the split without cutting the plate, so the same quad
// can serve every row.
TEST_F(ModelTools, PlateSplitCounts)
{
    // The first four nodes are the quad's corners. The fifth, at (240, 0, 0), forms the later
    // triangle together with the two corners at x = 120.
    CNode* n[5] = {node(0, 0, 0), node(120, 0, 0), node(120, 120, 0), node(0, 120, 0), node(240, 0, 0)};
    auto* quad = new CPlanar(n[0], n[1], n[2], n[3]);
    ASSERT_TRUE(theController.add(quad));
    quad->select();
    struct Case
    {
        const char *x, *y;
        const char* message; // null: accepted
    };
    const Case cases[] = {
        {"2", "1", nullptr},
        {"1", "1", "Divisions must be at least two(2) in one direction.  Please correct your entries or cancel."},
        {"0", "3", nullptr /* refused by the edit itself */},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " by " + c.y);
        RecordingController controller;
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(c.message, IDOK);
        // A null message alone does not mean that the row is accepted: the row with 0 has none
        // either, because the edit refuses it with words this test does not fix. That row is
        // therefore sorted out by its x, and its box is answered whatever it says.
        const bool accepted = !c.message && std::string(c.x) != "0";
        if (!accepted && !c.message)
            boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Split Plate(s)", [&](QDialog& d) {
            EXPECT_FALSE(CDlgItems::isShown(&d, TPlateSplitDialog::IDC_SIDE));
            CDlgItems::type(&d, TPlateSplitDialog::IDC_X, c.x);
            CDlgItems::type(&d, TPlateSplitDialog::IDC_Y, c.y);
            CDlgItems::click(&d, IDOK);
            if (!accepted)
                CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(SplitPlateDialog(nullptr), accepted ? IDOK : IDCANCEL);
        if (accepted) {
            // Resetting the message counts comes before the split, so SplitPlateUp stands at index
            // 2, both here and in the triangle part.
            ASSERT_EQ(controller.calls(),
                      (Calls{"startGroupChange:Split Plate(s)", "resetGenerateMessageCounts", "SplitPlateUp",
                             "endGroupChange"}));
            EXPECT_EQ(controller.splitAt(2).nx, 2);
            EXPECT_EQ(controller.splitAt(2).ny, 1);
            EXPECT_TRUE(controller.splitAt(2).splitMembers);
        } else {
            EXPECT_TRUE(controller.calls().empty());
        }
    }
    // A triangle with n side nodes passes n + 1 and -1.
    auto* tri = new CPlanar(n[1], n[4], n[2]);
    ASSERT_TRUE(theController.add(tri));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Both 3-noded and 4-noded plates selected.  The split plate feature operates differently on "
                     "these two types.  Please select only one type of element to split.",
                     IDOK);
        tri->select();
        // The quad is still selected from above, so this makes the selection mixed. The entry has
        // to answer before it opens a window, and so there is no dialog script in this block.
        EXPECT_EQ(SplitPlateDialog(nullptr), IDCANCEL);
    }
    // Leaves the triangle as the sole selected plate, which makes the dialog show the side edit in
    // place of the two divisions.
    quad->unSelect();
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Split Plate(s)", [&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::isShown(&d, TPlateSplitDialog::IDC_SIDE));
        CDlgItems::type(&d, TPlateSplitDialog::IDC_SIDE, "3");
        saveShot(d, "split-plates-dialog.png");
        // Member splitting is on by default, as the quad rows show; this click turns it off, and
        // the flag passed on must be false.
        CDlgItems::click(&d, TPlateSplitDialog::IDC_MEMBERS);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(SplitPlateDialog(nullptr), IDOK);
    EXPECT_EQ(controller.splitAt(2).nx, 4);
    EXPECT_EQ(controller.splitAt(2).ny, -1);
    EXPECT_FALSE(controller.splitAt(2).splitMembers);
}

// The plate has left the model by the time the split returns, and the dialog has to notice and say
// so. It still ends with IDOK, since the message leaves it to the user to undo the step.
TEST_F(ModelTools, PlateSplitThatLosesPlatesWarns)
{
    auto* quad = new CPlanar(node(0, 0, 0), node(120, 0, 0), node(120, 120, 0), node(0, 120, 0));
    ASSERT_TRUE(theController.add(quad));
    quad->select();
    LosingController controller;
    ScriptedMessageBoxes boxes;
    boxes.expect("Plates did not appear to split properly.  Your 'Nodal Tolerance' may be too large for these plates. "
                 "Use Undo if necessary, then decrease the tolerance in the Design Criteria settings.",
                 IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Split Plate(s)", ScriptedDialogs::press(IDOK));
    EXPECT_EQ(SplitPlateDialog(nullptr), IDOK);
}

// Equal segments on a taut cable of 120 in: nodes at 30, 60 and 90 (the one at 60 already there is
// used), four segments whose lengths add up to the cable's, one undo step.
TEST_F(ModelTools, CableSplitIntoEqualSegmentsReusesANode)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    // Lies exactly on the second of the three cuts at 30, 60 and 90. Two new nodes are therefore
    // enough, and the total goes from 3 to 5 rather than to 6.
    CNode* middle = node(60, 0, 0);
    auto* cable = new CCable(a, b);
    ASSERT_TRUE(theController.add(cable));
    cable->select();
    ScriptedDialogs dialogs;
    dialogs.expect("Split Cable", [&](QDialog& d) {
        CDlgItems::type(&d, CSplitCableDlg::IDC_COUNT, "4");
        saveShot(d, "split-cable-dialog.png");
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(SplitCableDialog(nullptr), IDOK);
    EXPECT_EQ(theController.undoMenu(), "Split Cable");
    EXPECT_EQ(theModel.elements(eeCable, EScope::All).size(), 4);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 5) << "the node at the middle is used, not doubled";
    double total = 0;
    bool usesMiddle = false;
    for (int i = 1; i <= 4; ++i) {
        const auto* s = static_cast<const CCable*>(theModel.element(eeCable, i, EScope::All));
        total += s->catenaryLength();
        // Looks for a segment that starts at this very node, the one from 60 to 90. Comparing
        // pointers tells the existing node from a new one at the same place.
        usesMiddle = usesMiddle || s->node(1) == middle;
    }
    EXPECT_NEAR(total, 120, 1e-6);
    EXPECT_TRUE(usesMiddle);
    // One undo has to join the four segments and remove the two added nodes, while the node at 60,
    // which was there before, stays. That gives one cable and three nodes.
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeCable, EScope::All).size(), 1);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
}

// Lengths: an exact total drops the last length; a longer total is refused; a refusal by the
// controller takes the step back and says why.
TEST_F(ModelTools, CableSplitAtLengths)
{
    auto* cable = new CCable(node(0, 0, 0), node(120, 0, 0));
    ASSERT_TRUE(theController.add(cable));
    cable->select();
    {
        RecordingController controller;
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Split Cable", [&](QDialog& d) {
            CDlgItems::click(&d, CSplitCableDlg::IDC_EXACT);
            // These add up to 150 on a cable of 120 and are refused. The second entry adds up to
            // exactly 120, so its last length just reaches the end and a single cut at 40 remains.
            CDlgItems::type(&d, CSplitCableDlg::IDC_LENGTHS, "60 in, 60 in, 30 in");
            CDlgItems::click(&d, IDOK); // longer than the cable
            CDlgItems::type(&d, CSplitCableDlg::IDC_LENGTHS, "40 in, 80 in");
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(SplitCableDialog(nullptr), IDOK);
        // A single box for two clicks on OK shows that the first entry was refused and the second
        // taken without complaint.
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith("The total of the segments you have entered"));
        // One new node at 40, two segments, the cable removed.
        EXPECT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Split Cable", "add", "add", "add", "remove", "endGroupChange"}));
        // Index 1 is the first add, the new node. It has to come before the two segments, since
        // both of them end on it.
        EXPECT_NEAR(controller.sent<CNode>(1)->x(), 40, 1e-6);
    }
    RecordingController controller;
    // The first add is refused, which is the new node for the cut into two. The step is taken back
    // at once, so the record below has neither a segment nor a remove.
    controller.refuse("add", 1, "No room for a node there.");
    ScriptedMessageBoxes boxes;
    boxes.expect("Split cable failed, so the cable was left as it was: No room for a node there.", IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect("Split Cable", [&](QDialog& d) {
        CDlgItems::type(&d, CSplitCableDlg::IDC_COUNT, "2");
        CDlgItems::click(&d, IDOK);
        // The failure leaves the dialog open for another try, so the script has to cancel it.
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(SplitCableDialog(nullptr), IDCANCEL);
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Split Cable", "add", "takeBackTo", "endGroupChange"}));
}

// The entry: no cable selected answers 2 without a window; a split cable declined stays split.
TEST_F(ModelTools, SplitCableEntryCases)
{
    CNode* a = node(0, 0, 0);
    CNode* b = node(120, 0, 0);
    CNode* sub = node(60, 0, 0);
    auto* cable = new CCable(a, b);
    ASSERT_TRUE(theController.add(cable));
    EXPECT_EQ(SplitCableDialog(nullptr), IDCANCEL);
    // A node attached along the cable is what makes it count as already split; subNodes() then
    // gives 1.
    ASSERT_TRUE(cable->addSubNode(sub));
    cable->select();
    const QString question =
        QStringLiteral("This cable (%1) has already been split.  It will have to be unsplit before "
                       "you can split it again.  Would you like to automatically do this now?")
            .arg(cable->name());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, IDNO);
        // Answering No ends the entry before the dialog opens, so no dialog script is set up in
        // this block.
        EXPECT_EQ(SplitCableDialog(nullptr), IDCANCEL);
        EXPECT_EQ(cable->subNodes(), 1);
    }
    ScriptedMessageBoxes boxes;
    boxes.expect(question, IDYES);
    ScriptedDialogs dialogs;
    // The dialog is cancelled at once. The cable stays joined all the same: the unsplit was agreed
    // to in the question and is not undone by Cancel.
    dialogs.expect("Split Cable", ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(SplitCableDialog(nullptr), IDCANCEL);
    EXPECT_EQ(cable->subNodes(), 0) << "joined again before the dialog opened";
}

// ---------------------------------------------------------------------------------------------
// Find

TEST_F(ModelTools, FindLooksForANodeFirstThenSpringMemberPlateCable)
{
    // Two names are given twice to test the order of the search: X1 to this node and a member, S1
    // to a spring and a plate. The node and the spring have to win.
    CNode* a = node(0, 0, 0, "X1");
    CNode* b = node(120, 0, 0);
    CNode* c = node(120, 120, 0);
    CMember* m = member(a, b);
    m->name("X1");
    auto* spring = new CSpring(c);
    spring->name("S1");
    ASSERT_TRUE(theController.add(spring));
    auto* plate = new CPlanar(a, b, c);
    plate->name("S1");
    ASSERT_TRUE(theController.add(plate));
    auto* cable = new CCable(a, c);
    cable->name("K1");
    ASSERT_TRUE(theController.add(cable));
    struct Case
    {
        const char* name;
        const CData* found;
        ETElement kind;
    };
    // This plate and the member below have names of their own, so finding them shows that the
    // search goes on past the kinds where nothing matched.
    auto* lone = new CPlanar(a, c, b);
    lone->name("P9");
    ASSERT_TRUE(theController.add(lone));
    auto* named = new CMember(b, c);
    named->name("M9");
    ASSERT_TRUE(theController.add(named));
    for (const Case& k : {Case{"X1", a, ETElement(0)}, Case{"S1", spring, eeSpring}, Case{"M9", named, eeMember},
                          Case{"P9", lone, eePlanar}, Case{"K1", cable, eeCable}}) {
        SCOPED_TRACE(k.name);
        // This flag is static and outlives the dialog, so it is set before each one is made; the
        // dialog then opens ready for a name to be typed.
        CSearchDialog::smByName = true;
        // The dialog is made here rather than through an entry function, because what it found is
        // read from the object after DoModal has returned.
        CSearchDialog dialog(nullptr);
        ScriptedDialogs dialogs;
        dialogs.expect("Find Model Objects", [&](QDialog& d) {
            CDlgItems::type(&d, CSearchDialog::IDC_NAME, k.name);
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // A hit is either an element or a node. The cast brings both branches to the common base
        // type, so that one comparison covers all rows.
        const CData* found =
            dialog.foundElement() ? static_cast<const CData*>(dialog.foundElement()) : dialog.foundNode();
        EXPECT_EQ(found, k.found);
        // The kind is checked for elements alone; the 0 in the node's row is a filler that is not
        // compared.
        if (dialog.foundElement())
            EXPECT_EQ(dialog.foundElementType(), k.kind);
    }
    // Nothing of that name: the notice shows, the dialog stays; the list then finds the member,
    // and the next use opens in list mode.
    CSearchDialog dialog(nullptr);
    ScriptedDialogs dialogs;
    dialogs.expect("Find Model Objects", [&](QDialog& d) {
        CDlgItems::type(&d, CSearchDialog::IDC_NAME, "nothing");
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(CDlgItems::isShown(&d, CSearchDialog::IDC_NOTICE));
        CDlgItems::click(&d, CSearchDialog::IDC_LIST_RADIO);
        // Nothing is picked in the list before OK, so the entry it starts on is the one that is
        // found.
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.foundElement(), named) << "the list starts at the first name, M9 before X1";
    EXPECT_EQ(dialog.foundElementType(), eeMember);
    EXPECT_FALSE(CSearchDialog::smByName);
    // Put back to name mode because the static would otherwise carry list mode into whatever opens
    // this dialog next in the same run.
    CSearchDialog::smByName = true;
}
