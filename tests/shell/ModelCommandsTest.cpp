// The Model menu of the main frame, through its command handlers: when each command is available
// and why not, the Create tree's requests, Extend Members, Reverse Local Axes, rigid diaphragm
// names, Split Area Side, Adjust Spring Stiffness, Consolidate Close Nodes, the drawing modes,
// Invert Selection and the custom view volume dialog. Every change is checked to undo in one step.
#include "shell/ShellTestSupport.h"

#include "BVUser/CombineMembers.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/model/MirrorCopyDialog.h"
#include "dialogs/model/RigidDiaphragmDlg.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/AxisAlignedLayerDialog.h"
#include "shell/ChangeSpringDialog.h"
#include "shell/ExtendMemberDialog.h"
#include "shell/ModelCommandIds.h"
#include "shell/commands/GeometryCommands.h"
#include "shell/commands/ModelCommands.h"
#include "toolkit/CmdUI.h"
#include "toolkit/DlgItems.h"
#include "toolkit/core/PrivateMessages.h"

#include <QLineEdit>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// Drives the Model menu commands by id against a small model built afresh in each test, then
// compares the model, the undo text and the state after undoing with worked-out values. Dialogs
// and message boxes are scripted before the command runs, because the command returns only after
// they have closed. The tests share the global project, model and controller plus some static
// settings, so the fixture resets these around each test. Longer cases are tables whose rows hold
// both the input and the expected result.
class ModelCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below work on the project, the controller and
        // the view.
        CommandTest::SetUp();
        // 1 stands for Y as the vertical axis, which the cable drawing command insists on; the
        // drawing mode test switches to 2 to get its refusal.
        theProject.designCriteria().setVerticalDirection(1);
        // The dialog's settings are static and outlive a test. The refusal test expects a
        // remembered length of 100 without typing it, so values accepted in an earlier test must
        // not linger.
        CExtendMemberDialog::resetSettings();
        CArea::setLastHit({});
        auto* dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(dead));
        view()->setLoadCase(dead);
        // Adding the load case is itself an undoable change. It is dropped here so that tests
        // expecting an empty undo menu, or a single step, see just their own work.
        theController.clearUndoList();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT while in read-only mode skips its own reset, so the
        // mode is put back here before the base class cleans up.
        theProject.mode(pmNormal);
        CExtendMemberDialog::resetSettings();
        CArea::setLastHit({});
        CommandTest::TearDown();
    }

    // Model elements are counted from 1, so a loop over them runs from 1 up to and including
    // members().
    static CMember* memberAt(int i) { return static_cast<CMember*>(theModel.element(eeMember, i, EScope::All)); }
    static int members() { return theModel.elements(eeMember, EScope::All).size(); }
    // Builds the chain from the corner (x0, y0) along +X, then +Y, then back, so side n starts at
    // point n. For square(0, 0, 100) side 2 runs from (100, 0) to (100, 100). The type is set to
    // area; callers that want a hole or a corridor change it afterwards.
    static CChain square(double x0, double y0, double size)
    {
        CChain c(ectArea);
        for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}})
            c.addPoint(CCoordinate(x, y, 0));
        return c;
    }
    // The shown report's summary lines.
    QStringList shownSummaryLines() const
    {
        // Report objects are counted from 0, unlike model elements. The first summary found
        // supplies the lines, and a report without one gives an empty list, which is why callers
        // check the size or use value().
        const CReport& report = f->windows().activeGraphicFrame()->reportView()->report();
        for (int i = 0; i < report.objects(); ++i)
            if (auto* s = dynamic_cast<const CReportSummary*>(report.object(i)))
                return s->lines();
        return {};
    }
};

const QString because = QStringLiteral("Not available because ");

// What the user types for an internal value of the kind, in the current units.
QString typed(ETUnit kind, double value)
{
    // Seventeen significant digits carry a double through text and back unchanged. The default of
    // six could shift a converted length by more than the tolerances the tests compare with.
    return QString::number(Units::displayValue(kind, value), 'g', 17);
}

// A null reason becomes an empty string rather than the bare prefix, matching commands that are
// disabled without an explanation.
QString reasonText(const char* reason)
{
    return reason ? because + QString::fromLatin1(reason) : QString();
}

// These are the sentence endings that follow the common prefix. They stay plain C strings so that
// a table row can hold nullptr where no reason is expected.
const char* const kReadOnly = "the project is in a 'read only' mode.";
const char* const kNoProject = "no project is open.";
const char* const kNoModelWindow = "there is no active Model Edit window.";
const char* const kThreeNodes = "this operation requires at least three nodes in the model.";
const char* const kTwoNodes = "this operation requires at least two nodes in the model.";
const char* const kNotFrame = "this feature is only available in frame type projects.";
const char* const kNotSpace = "this feature is only available in a space frame or space truss model.";
const char* const kNoMembers = "there are no members in the project.";
const char* const kRigidLinks = "rigid links may not be split or combined.";
const char* const kMixed = "multiple types of items are selected, operation cannot be performed.";

} // namespace

// One model is carried through a series of stages, and each check relies on the selection and
// types left by the stage before it. Moving or removing a stage changes what the later ones see.
TEST_F(ModelCommandsTest, EachCommandSaysWhenItIsAvailableAndWhyNot)
{
    const auto check = [this](const char* what, const std::vector<Row>& rows) { checkRows(what, rows); };
    check("empty model",
          {
              {ID_NEW_NODE, true, nullptr},
              {ID_CREATE_NODES, true, nullptr},
              {ID_CREATE_MEMBERS, true, nullptr},
              {ID_NEW_PLATE, false, kThreeNodes},
              {ID_NEW_SPRING, false, "there are no nodes in the project."},
              {ID_NEW_CABLE, true, nullptr},
              {ID_CREATE_RIGID_DIAPHRAGM, false, kThreeNodes},
              {ID_DRAW_MEMBERS, true, nullptr},
              {ID_DRAW_AREAS, true, nullptr},
              {ID_COMBINE_MEMBERS, false, kTwoNodes},
              {ID_EXTEND_MEMBERS, false, kNoMembers},
              {ID_CONSOLIDATE_NODES, false, kTwoNodes},
              {ID_REVERSE_LOCAL_AXES, false, nullptr},
              {ID_SPLIT_MEMBER, false, kNoMembers},
              {ID_GENERATE_COPIES, true, nullptr},
              {ID_MIRROR_COPY, false, nullptr},
              {ID_ADJUST_SPRING_STIFFNESS, false, nullptr},
              {ID_INVERT_SELECTION, false, nullptr},
              {ID_CONVERT_AUTOMESH, false, nullptr},
          });

    // The first three nodes lie on one line, so ab and bc can be combined. The fourth is off that
    // line, which keeps ad as a separate plain member for the mixed selection further down.
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    CNode* c = node(200, 0);
    CNode* d = node(0, 100);
    CMember* ab = member(a, b);
    CMember* bc = member(b, c);
    CMember* ad = member(a, d);
    ab->select();
    bc->select();
    check("two plain members selected",
          {
              {ID_NEW_PLATE, true, nullptr},
              {ID_CREATE_RIGID_DIAPHRAGM, true, nullptr},
              {ID_COMBINE_MEMBERS, true, nullptr},
              {ID_EXTEND_MEMBERS, true, nullptr},
              {ID_REVERSE_LOCAL_AXES, true, nullptr},
              {ID_SPLIT_MEMBER, true, nullptr, "&Split Member...\tCtrl+Shift+S"},
              {ID_MIRROR_COPY, true, nullptr},
              {ID_INVERT_SELECTION, true, nullptr},
          });

    // The combiner works on the current selection, here ab and bc, and CanCombine is asked before
    // combining. The result is then selected, because the split command changes both its text and
    // its meaning for a combined member.
    CCombineMembers combiner(false, false);
    ASSERT_EQ(combiner.CanCombine(false), ecCanCombine);
    ASSERT_TRUE(combiner.CombineMembers());
    CMember* combined = combiner.combined();
    ASSERT_NE(combined, nullptr);
    combined->select();
    check("a combined member selected", {{ID_SPLIT_MEMBER, true, nullptr, "&Split Combined Member"}});
    // This adds to the selection rather than replacing it: the combined member stays selected,
    // which makes the selection mixed and brings the plain menu text back.
    ad->select();
    check("a combined and a plain member", {{ID_SPLIT_MEMBER, false, kMixed, "&Split Member...\tCtrl+Shift+S"}});
    // The combined member is still selected too, so the check also shows that the rigid link
    // reason takes precedence over the mixed selection one.
    ad->setAsRigidLink(true);
    check("a rigid link selected", {{ID_SPLIT_MEMBER, false, kRigidLinks}, {ID_EXTEND_MEMBERS, false, kRigidLinks}});
    ad->setAsRigidLink(false);

    // A plane truss is neither a frame nor a space structure, so it brings out both reasons at
    // once: plates, combining and areas ask for a frame, the diaphragm asks for a space model.
    theStructure.setType(esPlaneTruss);
    check("a plane truss",
          {{ID_NEW_PLATE, false, kNotFrame},
           {ID_COMBINE_MEMBERS, false, kNotFrame},
           {ID_DRAW_AREAS, false, kNotFrame},
           {ID_CREATE_RIGID_DIAPHRAGM, false, kNotSpace}});
    theStructure.setType(esSpaceFrame);

    // Members are still selected, so the commands that need a selection are held back by the mode
    // alone. Generating copies differs: it names the clipboard or the view instead of the
    // read-only mode.
    theProject.mode(pmReadOnly);
    check("read only",
          {{ID_NEW_NODE, false, kReadOnly},
           {ID_NEW_CABLE, false, kReadOnly},
           {ID_EXTEND_MEMBERS, false, kReadOnly},
           {ID_REVERSE_LOCAL_AXES, false, kReadOnly},
           {ID_MIRROR_COPY, false, kReadOnly},
           {ID_GENERATE_COPIES, false, "there is nothing on the clipboard or no model view is active."}});
    // Back to normal before the window is switched, otherwise the read-only reason could stand in
    // for the window reason checked next.
    theProject.mode(pmNormal);

    ASSERT_NE(f->windows().switchActiveWindowType(wtResults), nullptr);
    check("a results window",
          {{ID_NEW_NODE, false, kNoModelWindow},
           {ID_DRAW_MEMBERS, false, kNoModelWindow},
           {ID_EXTEND_MEMBERS, false, kNoModelWindow},
           {ID_REVERSE_LOCAL_AXES, false, kNoModelWindow},
           {ID_GENERATE_COPIES, false, kNoModelWindow},
           {ID_MIRROR_COPY, false, kNoModelWindow}});
}

// The mirror plane is put at x = -60, so a node at x lands at 2 * (-60) - x with y unchanged: (0,
// 0) goes to (-120, 0) and (100, 50) to (-220, 50). With one of the two members selected the count
// rises from 2 to 3, and nothing may appear at (-220, 100), where the unselected member's end
// would have gone.
TEST_F(ModelCommandsTest, MirrorCopyMirrorsTheSelectionAndUndoesInOneStep)
{
    CMember* ab = member(node(0, 0), node(100, 50));
    member(node(0, 100), node(100, 100)); // not selected: not mirrored
    ab->select();
    // Building the members left undo steps behind; without them the single undo below can take
    // back nothing but the copy.
    theController.clearUndoList();
    ScriptedDialogs dialogs;
    // The script is queued before run(), because the command does not return while the dialog is
    // open. The value goes in as text in the current units, as a user would type it.
    dialogs.expect(QStringLiteral("Mirror Copy Plane Definition"), [](QDialog& d) {
        CDlgItems::type(&d, TMirrorCopyDialog::editId(0, 0), Units::show(unLength, -60, true)); // Global-X
        CDlgItems::click(&d, IDOK);
    });
    run(ID_MIRROR_COPY);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_NE(theModel.nodeAt(-120, 0, 0), nullptr);
    EXPECT_NE(theModel.nodeAt(-220, 50, 0), nullptr);
    EXPECT_EQ(theModel.nodeAt(-220, 100, 0), nullptr);
    EXPECT_EQ(theController.undoMenu(), "Mirror Copy");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);

    // Cancel changes nothing.
    dialogs.expect(QStringLiteral("Mirror Copy Plane Definition"), ScriptedDialogs::press(IDCANCEL));
    run(ID_MIRROR_COPY);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
}

// Closing the project also takes away the model window's content, yet the reason expected is the
// missing project, so that condition outranks the others.
TEST_F(ModelCommandsTest, ReverseLocalAxesWithoutAProjectNamesTheMissingProject)
{
    theController.closeProject();
    EXPECT_EQ(state(ID_REVERSE_LOCAL_AXES).reason, reasonText(kNoProject));
    EXPECT_EQ(state(ID_NEW_NODE).reason, reasonText(kNoProject));
}

// Sends the create request to the frame as a message instead of running a menu command. The reply
// is 1 in each case, whether the object was made, refused with a message or of an unknown kind, so
// the outcome is read from the message box and the object counts.
TEST_F(ModelCommandsTest, CreateTreeRequestsSayWhatIsMissing)
{
    struct Case
    {
        // Sent as the message's WPARAM. The value 99 in the last row is a kind for which neither a
        // message nor an object is expected.
        int kind;
        int nodes;    // nodes in the model, in a row along X
        int selected; // the first ones selected
        // True makes the structure a space frame, false a plane frame; this decides whether a
        // rigid diaphragm is possible.
        bool space;
        const char* message; // null: the object is made
        // Objects of each kind expected in the model after the request.
        int cables, plates, diaphragms;
    };
    // The two diaphragm rows fail for different reasons under one message: the first has enough
    // nodes but a plane structure, the second a space structure with only two nodes. The cable
    // rows show that the selection counts, not the nodes present: three nodes with one selected
    // are refused, with two selected accepted.
    const Case cases[] = {
        {ecoPlate, 2, 0, true, "Please create at least three nodes created before you try to create a plate.", 0, 0, 0},
        {ecoCable, 3, 1, true, "Please select exactly two nodes to hang the cable between before doing this.", 0, 0, 0},
        {ecoCable, 3, 2, true, nullptr, 1, 0, 0},
        {ecoSpring, 1, 0, true, "Please create at least two nodes created before you try to create a spring support.",
         0, 0, 0},
        {ecoRigidDiaphragm, 4, 0, false,
         "You must have a 3-d structure (Space Frame or Truss) and have at least 3 nodes to create a rigid diaphragm.",
         0, 0, 0},
        {ecoRigidDiaphragm, 2, 0, true,
         "You must have a 3-d structure (Space Frame or Truss) and have at least 3 nodes to create a rigid diaphragm.",
         0, 0, 0},
        {99, 4, 0, true, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", " + std::to_string(c.nodes) + " nodes");
        // Each row starts from an empty model, so the counts at the end are the row's own.
        theModel.clear();
        theStructure.setType(c.space ? esSpaceFrame : esPlaneFrame);
        for (int i = 0; i < c.nodes; ++i) {
            // Y alternates between 0 and 50, giving (0, 0), (100, 50), (200, 0) and so on, which
            // keeps three or more nodes from lying on one line.
            CNode* n = node(100.0 * i, 50.0 * (i % 2));
            if (i < c.selected)
                n->select();
        }
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message), IDOK);
        ScriptedDialogs dialogs;
        // A null message alone does not mean that a dialog opens: the unknown kind has none
        // either. Only the accepted cable request gets a dialog script.
        if (!c.message && c.kind == ecoCable)
            dialogs.expect("Cable Edit", ScriptedDialogs::press(IDOK));
        EXPECT_EQ(f->SendMessage(WM_CREATE_OBJECT, WPARAM(c.kind), 0), 1);
        EXPECT_EQ(theModel.elements(eeCable, EScope::All).size(), c.cables);
        EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), c.plates);
        EXPECT_EQ(theModel.rigidDiaphragms(EScope::All).size(), c.diaphragms);
    }

    // A node opens the new-node sheet; cancelled, nothing is made.
    theModel.clear();
    ScriptedDialogs dialogs;
    dialogs.then(ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(f->SendMessage(WM_CREATE_OBJECT, ecoNode, 0), 1);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
}

namespace {

// One run of Extend Members over the member from (0, 0) to (100, 0) and the other members given.
struct ExtendCase
{
    const char* what;
    std::vector<std::array<double, 4>> others; // x1 y1 x2 y2
    // What the script ticks in the dialog, whether or not the box is enabled there.
    bool forward, backward, stop, combine;
    // The length typed, in internal units. It applies where no crossing stops the extension: 60
    // takes the end from x = 100 to x = 160.
    double length;
    // What the dialog offers.
    bool forwardEnabled, backwardEnabled, stopEnabled;
    // The member pieces along y = 0 afterwards, as (x1, x2) sorted; a combined member shows as one.
    std::vector<std::pair<double, double>> along;
    // Whether a piece along y = 0 is a combined member, told by its exposed sub-nodes.
    bool combined;
};

} // namespace

// Each case builds its own model, runs the command through the scripted dialog, gathers what now
// lies along y = 0 and compares that with the table. A single undo must then bring back the member
// count from before the command.
TEST_F(ModelCommandsTest, ExtendMembersStopsAtTheFirstCrossingAndUndoesInOneStep)
{
    // In the first row the crossing at x = 140 wins over the typed length of 100, so the new piece
    // is 100 to 140, not 100 to 200. In the second the crossing at 100.3 is too near the end to
    // count and the one at 150 stops it. Without a crossing the stop box is disabled and the
    // length decides, although the script ticks it. Extending both ways by 30 and combining gives
    // one member from -30 to 130. A co-linear neighbour disables its end, while a duplicate of the
    // member does not.
    const ExtendCase cases[] = {
        {"a crossing 40 beyond the end stops it",
         {{140, -50, 140, 50}},
         true,
         false,
         true,
         true,
         100,
         true,
         true,
         true,
         {{0, 100}, {100, 140}},
         false},
        {"a crossing 0.3 beyond the end is passed over",
         {{100.3, -50, 100.3, 50}, {150, -50, 150, 50}},
         true,
         false,
         true,
         true,
         100,
         true,
         true,
         true,
         {{0, 100}, {100, 150}},
         false},
        {"without a crossing the whole length, combined",
         {},
         true,
         false,
         true,
         true,
         60,
         true,
         true,
         false,
         {{0, 160}},
         true},
        {"without a crossing, not combined",
         {},
         true,
         false,
         false,
         false,
         60,
         true,
         true,
         false,
         {{0, 100}, {100, 160}},
         false},
        {"both ways with stop: backward only",
         {{140, -50, 140, 50}},
         true,
         true,
         true,
         true,
         30,
         true,
         true,
         true,
         {{-30, 0}, {0, 100}},
         false},
        {"both ways without stop, then combined",
         {},
         true,
         true,
         false,
         true,
         30,
         true,
         true,
         false,
         {{-30, 130}},
         true},
        {"a co-linear member blocks that end",
         {{100, 0, 200, 0}},
         true,
         true,
         false,
         false,
         30,
         false,
         true,
         false,
         {{-30, 0}, {0, 100}, {100, 200}},
         false},
        {"a duplicate does not block",
         {{0, 0, 100, 0}},
         true,
         false,
         false,
         false,
         50,
         true,
         true,
         false,
         {{0, 100}, {0, 100}, {100, 150}},
         false},
    };
    for (const ExtendCase& c : cases) {
        SCOPED_TRACE(c.what);
        theModel.clear();
        theController.clearUndoList();
        CMember* m = member(node(0, 0), node(100, 0));
        for (const auto& o : c.others) {
            // An existing node at the same point is reused, so the other member is really
            // connected to the extended one. In the co-linear case the two share the node at (100,
            // 0); in the duplicate case they share both ends.
            CNode* p = theModel.nodeAt(o[0], o[1], 0);
            CNode* q = theModel.nodeAt(o[2], o[3], 0);
            auto* other = new CMember(p ? p : node(o[0], o[1]), q ? q : node(o[2], o[3]));
            ASSERT_TRUE(theController.add(other, nullptr, false));
        }
        m->select();
        // Counted after the other members were added, so it is the number that one undo must
        // restore.
        const int before = members();

        // Filled in by the script through references and compared after the command has returned.
        // They start as false, so a dialog that did not open fails wherever a box should be
        // enabled.
        bool forwardEnabled = false, backwardEnabled = false, stopEnabled = false;
        ScriptedDialogs dialogs;
        dialogs.expect("Extend Members", [&](QDialog& d) {
            // The enabled states are read before anything is ticked or typed, so they show what
            // the dialog offers on opening for this selection.
            forwardEnabled = CDlgItems::isEnabled(&d, CExtendMemberDialog::IDC_FORWARD);
            backwardEnabled = CDlgItems::isEnabled(&d, CExtendMemberDialog::IDC_BACKWARD);
            stopEnabled = CDlgItems::isEnabled(&d, CExtendMemberDialog::IDC_STOP);
            CDlgItems::setCheckState(&d, CExtendMemberDialog::IDC_FORWARD, c.forward);
            CDlgItems::setCheckState(&d, CExtendMemberDialog::IDC_BACKWARD, c.backward);
            CDlgItems::setCheckState(&d, CExtendMemberDialog::IDC_STOP, c.stop);
            CDlgItems::setCheckState(&d, CExtendMemberDialog::IDC_COMBINE, c.combine);
            CDlgItems::type(&d, CExtendMemberDialog::IDC_LENGTH, typed(unLength, c.length));
            CDlgItems::click(&d, IDOK);
        });
        run(ID_EXTEND_MEMBERS);
        EXPECT_EQ(forwardEnabled, c.forwardEnabled);
        EXPECT_EQ(backwardEnabled, c.backwardEnabled);
        EXPECT_EQ(stopEnabled, c.stopEnabled);

        std::vector<std::pair<double, double>> along;
        bool combined = false;
        for (int i = 1; i <= members(); ++i) {
            const CMember* piece = memberAt(i);
            // Both ends must lie on y = 0. Crossing members have ends at y = -50 and 50 and drop
            // out here, leaving only the original, its extensions and co-linear members.
            if (!equal(piece->node(1)->y(), 0) || !equal(piece->node(2)->y(), 0))
                continue;
            // Ordering the two ends makes the comparison independent of the direction in which a
            // new piece was drawn.
            along.emplace_back(std::min(piece->node(1)->x(), piece->node(2)->x()),
                               std::max(piece->node(1)->x(), piece->node(2)->x()));
            combined = combined || piece->hasExposedSubNodes();
        }
        // Sorted by start and then by end, as in the table, so the order in which the command
        // created the pieces does not matter.
        std::sort(along.begin(), along.end());
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(along.size(), c.along.size());
        for (size_t i = 0; i < along.size(); ++i) {
            EXPECT_NEAR(along[i].first, c.along[i].first, 1e-6);
            EXPECT_NEAR(along[i].second, c.along[i].second, 1e-6);
        }
        EXPECT_EQ(combined, c.combined);

        // One undo takes the whole extension back.
        EXPECT_EQ(theController.undoMenu(), "Extend Members");
        // An extension may add pieces at both ends and combine them as well; all of it has to be a
        // single step for the count to return to its former value.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(members(), before);
    }
}

// Covers two refusals at different moments: one before the dialog opens, because neither end is
// free, and one on OK inside the dialog, because the length is zero.
TEST_F(ModelCommandsTest, ExtendMembersRefusesWhatCannotBeExtended)
{
    // Both ends continue in co-linear members: the message, and nothing changes.
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    // The neighbours use the nodes a and b themselves, which is what blocks both ends. With one
    // end free the dialog would open instead, as in the table of the previous test.
    member(node(-100, 0), a);
    CMember* m = member(a, b);
    member(b, node(200, 0));
    m->select();
    const int before = members();
    ScriptedMessageBoxes boxes;
    boxes.expect(
        QStringLiteral("Cannot extend selected member(s), both ends are connected to other co-linear elements"), IDOK);
    run(ID_EXTEND_MEMBERS);
    EXPECT_EQ(members(), before);

    // A zero length is no length: the dialog stays open until cancelled.
    theModel.clear();
    member(node(0, 0), node(100, 0))->select();
    ScriptedDialogs dialogs;
    // Set only by the script, so the check after the command also fails if the dialog did not open
    // at all.
    bool stayedOpen = false;
    dialogs.expect("Extend Members", [&](QDialog& d) {
        CDlgItems::type(&d, CExtendMemberDialog::IDC_LENGTH, QStringLiteral("0"));
        // The refusal box appears while the OK click is being handled, inside this script, so its
        // answer has to be set up here, before the click.
        ScriptedMessageBoxes refusal;
        refusal.answer(IDOK);
        CDlgItems::click(&d, IDOK);
        stayedOpen = d.isVisible() || !static_cast<CDialog&>(d).isEnded();
        // The dialog is still open after the refusal; without this cancel the command would not
        // return.
        CDlgItems::click(&d, IDCANCEL);
    });
    run(ID_EXTEND_MEMBERS);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(members(), 1);
    // The remembered length is still the first one.
    EXPECT_DOUBLE_EQ(CExtendMemberDialog::settings().length, 100.0);
}

// Reversing swaps corners 1 and 2 and, for a quadrilateral, also 3 and 4: a, b, c, d becomes b, a,
// d, c, which runs round the same outline the other way. A triangle a, b, c becomes b, a, c, and a
// member exchanges its ends. All three elements are selected together and come back with one undo.
TEST_F(ModelCommandsTest, ReverseLocalAxesSwapsTriangleAndQuadrilateralCornersInOneStep)
{
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    CNode* c = node(100, 100);
    CNode* d = node(0, 100);
    auto* quad = new CPlanar;
    // Corners are numbered from 1, so the counter starts there and moves on with each node.
    for (int i = 1; CNode * n : {a, b, c, d})
        quad->node(i++, n);
    ASSERT_TRUE(theController.add(quad));
    auto* tri = new CPlanar;
    // Only three corners are set. The fourth stays null, and that is how the plate is known as a
    // triangle in the checks below.
    for (int i = 1; CNode * n : {a, b, c})
        tri->node(i++, n);
    ASSERT_TRUE(theController.add(tri, nullptr, false));
    CMember* m = member(a, b);
    quad->select();
    tri->select();
    m->select();
    theController.clearUndoList();

    run(ID_REVERSE_LOCAL_AXES);
    EXPECT_EQ(quad->node(1), b);
    EXPECT_EQ(quad->node(2), a);
    EXPECT_EQ(quad->node(3), d);
    EXPECT_EQ(quad->node(4), c);
    EXPECT_EQ(tri->node(1), b);
    EXPECT_EQ(tri->node(2), a);
    EXPECT_EQ(tri->node(3), c);
    // The empty fourth corner must stay where it is. Swapping 3 and 4 as for a quadrilateral would
    // leave the gap at corner 3.
    EXPECT_EQ(tri->node(4), nullptr);
    EXPECT_EQ(m->node(1), b);
    EXPECT_EQ(m->node(2), a);

    EXPECT_EQ(theController.undoMenu(), "reverse nodal connectivity");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(quad->node(1), a);
    EXPECT_EQ(quad->node(4), d);
    EXPECT_EQ(tri->node(1), a);
    EXPECT_EQ(m->node(1), a);
}

// Follows the name counter through three requests. It starts at 9998; the cancelled request uses
// up a number, so the second offers 10000. The user renames that one to 9999. With 10001 and 10002
// then taken, the third request arrives at 10003.
TEST_F(ModelCommandsTest, RigidDiaphragmNamesCountOnPastTakenOnesAndTheFirstShowsTheDiaphragms)
{
    // Three floors of four nodes: Z = 120, 240 and 360.
    std::vector<CNode*> floors[3];
    // Within this loop f is the floor index and hides the fixture's frame pointer of the same
    // name.
    for (int f = 0; f < 3; ++f)
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
            floors[f].push_back(node(x, y, 120.0 * (f + 1)));
    for (CNode* n : floors[0])
        n->select();
    // Switched off first, so that finding it on after the first diaphragm proves the command
    // turned it on.
    view()->filter().setFlag(CWindowFilter::showRigidDiaphragms, false);
    // The accessor returns a reference, so the shared counter can be set directly. Later numbers
    // in this test depend on this start.
    CModelCommands::rigidDiaphragmCounter() = 9998;

    // The diaphragm is offered in its dialog first; cancelled, nothing is made.
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rigid Diaphragm", ScriptedDialogs::press(IDCANCEL));
        run(ID_CREATE_RIGID_DIAPHRAGM);
        EXPECT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 0);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rigid Diaphragm", [](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, CRigidDiaphragmDlg::IDC_NAME), "Rigid Diaphragm 10000");
            // Replaces the offered name by a lower number, showing that the typed name is kept and
            // that the counter is not set back by it.
            CDlgItems::type(&d, CRigidDiaphragmDlg::IDC_NAME, "Rigid Diaphragm 9999");
            CDlgItems::click(&d, IDOK);
        });
        run(ID_CREATE_RIGID_DIAPHRAGM);
    }
    ASSERT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 1);
    const CRigidDiaphragm* first = theModel.rigidDiaphragm(1, EScope::All);
    EXPECT_EQ(first->name(), "Rigid Diaphragm 9999");
    EXPECT_EQ(first->normalDirection(), 2); // the XY plane the nodes lie in
    EXPECT_DOUBLE_EQ(first->planeCoordinate(), 120.0);
    EXPECT_EQ(first->nodes(), 4);
    EXPECT_TRUE(view()->filter().flag(CWindowFilter::showRigidDiaphragms));

    // Names taken beyond 10000 are passed over; a later diaphragm leaves the display alone.
    view()->filter().setFlag(CWindowFilter::showRigidDiaphragms, false);
    // These two are added through the controller, not the command, so they occupy names without
    // moving the counter. They lie at Z = 240, away from the floors used by the command.
    for (const char* taken : {"Rigid Diaphragm 10001", "Rigid Diaphragm 10002"}) {
        auto* rd = new CRigidDiaphragm;
        rd->defineAsSimple(2, 240.0);
        rd->name(QString::fromLatin1(taken));
        ASSERT_TRUE(theController.add(rd, nullptr, false));
    }
    // The first floor has to be released; otherwise nodes at Z = 120 and Z = 360 would be selected
    // together and not lie in one plane.
    for (CNode* n : floors[0])
        n->unSelect();
    for (CNode* n : floors[2])
        n->select();
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Rigid Diaphragm", ScriptedDialogs::press(IDOK));
        run(ID_CREATE_RIGID_DIAPHRAGM);
    }
    // One from the command, two added directly and the new one, which is therefore number 4.
    ASSERT_EQ(theModel.rigidDiaphragms(EScope::All).size(), 4);
    EXPECT_EQ(theModel.rigidDiaphragm(4, EScope::All)->name(), "Rigid Diaphragm 10003");
    EXPECT_FALSE(view()->filter().flag(CWindowFilter::showRigidDiaphragms));
}

// The two squares share the side at x = 100. Splitting it from the left one must add the midpoint
// (100, 50) to both, so that their outlines still match, and one undo must restore both.
TEST_F(ModelCommandsTest, SplitAreaSideSplitsASharedSideInBothAreasAsOneStep)
{
    auto* left = new CArea(square(0, 0, 100));
    ASSERT_TRUE(theController.add(left));
    auto* right = new CArea(square(100, 0, 100));
    ASSERT_TRUE(theController.add(right));
    // Copies by value, because the command changes the areas in place and the pointers go on
    // showing the changed ones.
    const CArea leftBefore = *left;
    const CArea rightBefore = *right;
    theController.clearUndoList();

    // The side from (100, 0) to (100, 100): the left square's second side.
    CArea::setLastHit({left->id(), CArea::ahBoundary, 0, 2});
    // The command takes its side from the last hit, not from the selection; neither area is
    // selected here.
    run(ID_SPLIT_AREA_SIDE);
    ASSERT_EQ(left->vertices(), 5);
    ASSERT_EQ(right->vertices(), 5);
    // Side 2 runs from vertex 2 to vertex 3, so the midpoint takes position 3 and the former third
    // vertex moves to 4.
    EXPECT_TRUE(left->vertex(3)->isAt(CCoordinate(100, 50, 0)));
    // The shared side is the last one of the right square, running from (100, 100) back to (100,
    // 0). The position of the new vertex in that list is left open, so each one is looked at.
    bool rightHasMiddle = false;
    for (int i = 1; i <= right->vertices(); ++i)
        rightHasMiddle = rightHasMiddle || right->vertex(i)->isAt(CCoordinate(100, 50, 0));
    EXPECT_TRUE(rightHasMiddle);

    EXPECT_EQ(theController.undoMenu(), "Split Area Side");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(left->isEqual(leftBefore));
    EXPECT_TRUE(right->isEqual(rightBefore));

    // A hit outside the chain splits nothing.
    CArea::setLastHit({left->id(), CArea::ahHole, 1, 1});
    // The area has no holes, so this hit matches no side of its outline. The count stays at the 4
    // that the undo restored.
    run(ID_SPLIT_AREA_SIDE);
    EXPECT_EQ(left->vertices(), 4);
}

// Each stiffness becomes factor * old + increment, with separate increments for axial and
// rotational springs, starting from 10 and 100. A result that is not positive leaves that spring
// as it was and puts its name in the message, while the others are still changed.
TEST_F(ModelCommandsTest, AdjustSpringStiffnessKeepsStiffnessPositiveAndNamesTheSpringsLeftAlone)
{
    const auto spring = [this](double x, int type, double k, bool infinite) {
        auto* s = new CSpring(node(x, 0));
        s->direction(type);
        s->cosines(0, 1, 0);
        s->stiffness(k);
        s->setInfinite(infinite);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda
        // returning a pointer does not allow.
        EXPECT_TRUE(theController.add(s));
        s->select();
        return s;
    };
    struct Case
    {
        double factor, axial, rotational;
        double axialAfter, rotationalAfter;
        const char* refused; // the names in the message, null: no message
    };
    // Factor 2 gives 20 and 200. Factor 0 with an axial increment of 5 gives 5, but 0 for the
    // rotational spring, so S2 stays at 100. Factor 1 with -20 and 50 gives -10, so S1 stays at
    // 10, and 150. With -20 and -200 both results are negative and both springs are named.
    const Case cases[] = {
        {2, 0, 0, 20, 200, nullptr},
        {0, 5, 0, 5, 100, "S2"},
        {1, -20, 50, 10, 150, "S1"},
        {1, -20, -200, 10, 100, "S1, S2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " " + std::to_string(c.axial) + " " + std::to_string(c.rotational));
        theModel.clear();
        CSpring* axial = spring(0, CSpring::displacement, 10, false);
        axial->name(QStringLiteral("S1"));
        CSpring* rotational = spring(100, CSpring::rotational, 100, false);
        rotational->name(QStringLiteral("S2"));
        // Selected along with the others, yet the command must leave it infinite, and its name is
        // not expected in the message.
        CSpring* rigid = spring(200, CSpring::displacement, 1, true);
        theController.clearUndoList();

        ScriptedDialogs dialogs;
        dialogs.expect("Adjust Spring Stiffness", [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::isEnabled(&d, CChangeSpringDialog::IDC_AXIAL));
            EXPECT_TRUE(CDlgItems::isEnabled(&d, CChangeSpringDialog::IDC_ROTATIONAL));
            CDlgItems::type(&d, CChangeSpringDialog::IDC_MULTIPLIER, QString::number(c.factor));
            // The increments are converted to display units because the dialog reads them as the
            // user would type them; the expected stiffnesses are in internal units.
            CDlgItems::type(&d, CChangeSpringDialog::IDC_AXIAL, typed(unForcePerLength, c.axial));
            CDlgItems::type(&d, CChangeSpringDialog::IDC_ROTATIONAL, typed(unRotationalStiffness, c.rotational));
            if (c.factor == 2)
                bvtest::saveShot(&d, "adjust-spring-stiffness.png");
            CDlgItems::click(&d, IDOK);
        });
        ScriptedMessageBoxes boxes;
        if (c.refused)
            boxes.expect(QStringLiteral("The stiffness of these springs would not be positive, so they were left "
                                        "unchanged: %1.")
                             .arg(QString::fromLatin1(c.refused)),
                         IDOK);
        run(ID_ADJUST_SPRING_STIFFNESS);
        EXPECT_NEAR(axial->stiffness(), c.axialAfter, 1e-9);
        EXPECT_NEAR(rotational->stiffness(), c.rotationalAfter, 1e-9);
        EXPECT_TRUE(rigid->isInfinite());
        // Both still at their starting values means the command changed nothing, so there must be
        // no undo step and the undo checks below do not apply.
        if (c.axialAfter == 10 && c.rotationalAfter == 100) {
            // Every spring left alone: no step to undo.
            EXPECT_TRUE(theController.undoMenu().isEmpty());
            continue;
        }
        EXPECT_EQ(theController.undoMenu(), "Change spring stiffness");
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_DOUBLE_EQ(axial->stiffness(), 10);
        EXPECT_DOUBLE_EQ(rotational->stiffness(), 100);
    }
}

// Two ways of having nothing to do: a selection with no finite spring, refused before the dialog,
// and zeros in all the fields, refused inside it.
TEST_F(ModelCommandsTest, AdjustSpringStiffnessRefusesNothingToDo)
{
    // Only infinitely stiff springs: the message, no dialog.
    auto* s = new CSpring(node(0, 0));
    s->cosines(0, 1, 0);
    s->setInfinite(true);
    ASSERT_TRUE(theController.add(s));
    s->select();
    {
        // The block ends this script before the second part, which sets up its own dialog and
        // message box.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Make sure that at least 1 spring selected does not have an infinite stiffness for "
                                    "this operation."),
                     IDOK);
        run(ID_ADJUST_SPRING_STIFFNESS);
    }

    // Only axial springs: no rotational increment; all zero is refused and the dialog stays.
    s->setInfinite(false);
    // Set directly on the spring, and the undo list is cleared afterwards, so the final check for
    // an empty menu concerns the command alone.
    s->stiffness(10);
    theController.clearUndoList();
    ScriptedDialogs dialogs;
    dialogs.expect("Adjust Spring Stiffness", [](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isEnabled(&d, CChangeSpringDialog::IDC_ROTATIONAL));
        CDlgItems::type(&d, CChangeSpringDialog::IDC_MULTIPLIER, QStringLiteral("0"));
        CDlgItems::type(&d, CChangeSpringDialog::IDC_AXIAL, QStringLiteral("0"));
        // Set up inside the dialog's script because the box opens during the OK click. The dialog
        // must still be running afterwards, and the cancel then closes it.
        ScriptedMessageBoxes refusal;
        refusal.expect(QStringLiteral("You must enter a nonzero value for something"), IDOK);
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    run(ID_ADJUST_SPRING_STIFFNESS);
    EXPECT_DOUBLE_EQ(s->stiffness(), 10);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// With nodes 100 apart nothing merges, but the report must still be shown, with its count of 0 and
// the hint about the tolerance.
TEST_F(ModelCommandsTest, ConsolidateCloseNodesReportsEvenWhenNoneWereClose)
{
    node(0, 0);
    node(100, 0);
    run(ID_CONSOLIDATE_NODES);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    const QStringList lines = shownSummaryLines();
    // Stops the test on a wrong count, since both lines are read by index next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0 nodes were consolidated (to within "))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "To change the nodal tolerance use the Design Criteria settings in Project Manager.");
    EXPECT_EQ(f->windows().activeGraphicFrame()->reportView()->report().name(), "Node Merge Report");

    // Two nodes within the tolerance become one, one undo step.
    node(100.001, 0);
    // The third node lies 0.001 from the one at (100, 0). Clearing here keeps the merge as the
    // only step, so undoing it leads back to 3 nodes, not to 2.
    theController.clearUndoList();
    run(ID_CONSOLIDATE_NODES);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    // value(0) gives an empty string for an empty list, so a missing summary fails the check
    // instead of reading past the end. The wording changes to the singular for one node.
    EXPECT_TRUE(shownSummaryLines().value(0).startsWith(QStringLiteral("1 node was consolidated")));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
}

// Each mode command sets the drawing mode in the active view's filter, and the menu check mark is
// derived from that state. A refused command has to leave the former mode in place.
TEST_F(ModelCommandsTest, DrawingModesFollowTheActiveViewAndCablesNeedYVertical)
{
    run(ID_DRAW_MEMBERS);
    EXPECT_EQ(view()->filter().drawingMode(), CGraphicView::dtMembers);
    // Asks the frame for the command's state the way a menu does before it is shown; 1 means
    // ticked.
    CCmdUI ui(ID_DRAW_MEMBERS);
    ui.DoUpdate(f);
    EXPECT_EQ(ui.check(), 1);

    // Any axis but Y will do for the refusal. The mode checked afterwards is still member drawing,
    // set at the start of the test.
    theProject.designCriteria().setVerticalDirection(2);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Sorry, cable elements only work properly when 'Y' is used for the vertical "
                                    "direction.  Set this in the Design Criteria under Project Manager, Modify."),
                     IDOK);
        run(ID_DRAW_CABLES);
    }
    EXPECT_EQ(view()->filter().drawingMode(), CGraphicView::dtMembers);
    theProject.designCriteria().setVerticalDirection(1);
    run(ID_DRAW_CABLES);
    EXPECT_EQ(view()->filter().drawingMode(), CGraphicView::dtCables);
    run(ID_DRAW_NOTHING);
    EXPECT_EQ(view()->filter().drawingMode(), CGraphicView::dtNone);
}

// Only kinds with something selected are inverted. With node a selected, b and c take its place,
// while the member, unselected before, stays unselected instead of being picked up as well.
TEST_F(ModelCommandsTest, InvertSelectionWithOnlyNodesSelectedLeavesTheOtherKindsAlone)
{
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    CNode* c = node(200, 0);
    CMember* m = member(a, b);
    a->select();
    run(ID_INVERT_SELECTION);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(c->isSelected());
    EXPECT_FALSE(m->isSelected());
}

TEST_F(ModelCommandsTest, UncombiningTaperedMembersAsksAndOneMemberIsItsOwnStep)
{
    CNode* a = node(0, 0);
    CNode* b = node(100, 0);
    CNode* c = node(200, 0);
    member(a, b)->select();
    member(b, c)->select();
    CCombineMembers combiner(false, false);
    ASSERT_EQ(combiner.CanCombine(false), ecCanCombine);
    ASSERT_TRUE(combiner.CombineMembers());
    CMember* combined = combiner.combined();
    // Set directly on the member, without an undo step. The taper belongs to the combined member
    // as a whole, which is why splitting it needs a confirmation.
    combined->setTaper(1, 10, 5);
    combined->select();
    ASSERT_EQ(CGeometryCommands::GetSplitMembersMode(), smmCombined);
    theController.clearUndoList();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Uncombining will destroy member tapering.  OK to continue?"), IDNO);
        // Answering No must leave the member combined and add no undo step; the cleared undo list
        // makes the latter visible.
        run(ID_SPLIT_MEMBER);
    }
    EXPECT_EQ(members(), 1);
    EXPECT_TRUE(theController.undoMenu().isEmpty());

    // With the taper gone the same command splits without a question, so no message box is
    // scripted for it. The two original pieces return, and one undo combines them again.
    combined->setTaper(0, 0, 0);
    run(ID_SPLIT_MEMBER);
    EXPECT_EQ(members(), 2);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(members(), 1);
}

// Opens the dialog directly, without a command, in three ways: a new volume cancelled, a new
// volume edited and accepted, and an existing volume. While it is open the view shows a preview
// box, which must be gone after either way of closing.
TEST_F(ModelCommandsTest, ViewVolumeDialogFitsTheSelectionAndCancelLeavesNoPreview)
{
    // The model spans x from 0 to 100, but both selected nodes are at x = 100. Fitting to the
    // selection therefore gives a width of 0 centred on 100, and fitting to the model a width of
    // 100, so the two are easy to tell apart.
    node(0, 0);
    CNode* b = node(100, 0);
    CNode* c = node(100, 50);
    b->select();
    c->select();
    {
        // A new volume with a selection: fitted to it, the model's box when unchecked.
        CAxisAlignedLayerDialog dialog(QStringLiteral("Cut 1"), f);
        ScriptedDialogs dialogs;
        dialogs.expect("Custom View Volume", [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::isEnabled(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED));
            EXPECT_EQ(CDlgItems::checkState(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED), 1u);
            EXPECT_TRUE(view()->previewShown());
            EXPECT_NEAR(view()->previewBox().Width(), 0.0, 1e-9);
            EXPECT_NEAR(view()->previewBox().Center().x, 100.0, 1e-9);
            // The click clears the box, and the preview must follow at once, while the dialog is
            // still open. The second click ticks it again before the picture is taken.
            CDlgItems::click(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED);
            EXPECT_NEAR(view()->previewBox().Width(), 100.0, 1e-9);
            EXPECT_EQ(CDlgItems::text(&d, CAxisAlignedLayerDialog::IDC_NAME), "Cut 1");
            CDlgItems::click(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED);
            bvtest::saveShot(&d, "custom-view-volume.png");
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(view()->previewShown());
    }
    {
        // Typing a centre and leaving the edit moves the volume; OK hands it over, without preview.
        CAxisAlignedLayerDialog dialog(QStringLiteral("Cut 2"), f);
        ScriptedDialogs dialogs;
        dialogs.expect("Custom View Volume", [&](QDialog& d) {
            CDlgItems::type(&d, CAxisAlignedLayerDialog::IDC_X_CENTER, typed(unLength, 300));
            // Typing through the helper does not move the focus, so the signal that ends editing
            // is sent by hand; the dialog takes over the new centre on that signal.
            emit static_cast<QLineEdit*>(CDlgItems::find(&d, CAxisAlignedLayerDialog::IDC_X_CENTER))->editingFinished();
            // A centre of 300 no longer fits the selection at x = 100, so the dialog has to clear
            // the fit box itself.
            EXPECT_EQ(CDlgItems::checkState(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED), 0u);
            EXPECT_NEAR(view()->previewBox().Center().x, 300.0, 1e-9);
            CDlgItems::type(&d, CAxisAlignedLayerDialog::IDC_NAME, QStringLiteral("Upper floor"));
            emit static_cast<QLineEdit*>(CDlgItems::find(&d, CAxisAlignedLayerDialog::IDC_NAME))->editingFinished();
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The accepted volume and name are read from the dialog object, which is still alive after
        // DoModal has returned.
        EXPECT_NEAR(dialog.volume.Center().x, 300.0, 1e-9);
        EXPECT_EQ(dialog.name, "Upper floor");
        EXPECT_FALSE(view()->previewShown());
    }
    {
        // Editing a volume that exists never fits at opening.
        const COrientedBox box(CPoint3D(10, 20, 30), 40, 50, 60, CPoint3D());
        CAxisAlignedLayerDialog dialog(box, QStringLiteral("Old"), f);
        ScriptedDialogs dialogs;
        dialogs.expect("Custom View Volume", [&](QDialog& d) {
            // Nodes b and c are still selected, so the box is disabled because the volume already
            // exists, not for want of a selection. The height of 50 is the second size given
            // above, which shows that the volume was kept.
            EXPECT_FALSE(CDlgItems::isEnabled(&d, CAxisAlignedLayerDialog::IDC_FIT_TO_SELECTED));
            EXPECT_NEAR(view()->previewBox().Height(), 50.0, 1e-9);
            CDlgItems::click(&d, IDCANCEL);
        });
        dialog.DoModal();
    }
}

// The commands act on the single selected area and on the item number marked in it. The remove
// hole command reads that number as a hole, the remove corridor command as a corridor, and each
// removal is an undo step of its own.
TEST_F(ModelCommandsTest, RemoveAreaHoleTakesTheMarkedHoleOfTheOneSelectedArea)
{
    CChain hole = square(20, 20, 10);
    hole.chainType(ectHole);
    CChain corridor = square(50, 50, 10);
    corridor.chainType(ectCorridor);
    auto* area = new CArea(square(0, 0, 100));
    // The same hole is added twice, so that both 1 and 2 are valid marks and one hole remains
    // after the removal.
    area->addHole(hole);
    area->addHole(hole);
    area->addCorridor(corridor);
    ASSERT_TRUE(theController.add(area));
    theController.clearUndoList();

    // Not selected, or a mark out of range: nothing.
    area->markItem(2);
    // The mark is valid here but the area is not selected, so nothing may be removed.
    run(ID_REMOVE_AREA_HOLE);
    EXPECT_EQ(area->holes(), 2);
    area->select();
    // Now the area is selected, but 3 lies beyond its two holes.
    area->markItem(3);
    run(ID_REMOVE_AREA_HOLE);
    EXPECT_EQ(area->holes(), 2);

    area->markItem(2);
    run(ID_REMOVE_AREA_HOLE);
    EXPECT_EQ(area->holes(), 1);
    EXPECT_EQ(area->corridors(), 1);
    // The mark is set again because it now counts among the corridors, of which there is one.
    area->markItem(1);
    run(ID_REMOVE_AREA_CORRIDOR);
    EXPECT_EQ(area->corridors(), 0);
    // Two removals were made, so two undos are needed: the first brings the corridor back, the
    // second the hole.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(area->holes(), 2);
    EXPECT_EQ(area->corridors(), 1);
}
