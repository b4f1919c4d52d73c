// The Edit and Load menus of the main frame, through their command handlers: when each command
// is available and why not, the item texts, Delete over areas with points, holes and corridors,
// the truss question of New Member Loads, the current load case, Scale Loads and the format
// painter.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Spreadsheet.h"
#include "QMTCore/gui/GridFindDlg.h"
#include "QMTCore/gui/SpreadsheetGrid.h"
#include "QMTData/Area.h"
#include "QMTData/AreaMesh.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/loads/LoadScaleDialog.h"
#include "dialogs/model/GenerateCopyPages.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ObjGridView.h"
#include "shell/EditCommandIds.h"
#include "shell/ShortcutKeys.h"
#include "shell/commands/EditCommands.h"
#include "toolkit/AcceleratorTable.h"
#include "toolkit/CmdUI.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// Runs the Edit and Load commands by id on a live frame, then checks either the real model or the
// calls that a RecordingController logged. Every test starts with a service case that is added
// through the controller and shown in the view, so new loads have a case to go into. Answers to
// message boxes and dialogs are scripted before the command that raises them is run. Tests that
// check undo clear the undo list once their model is built, so the undo name and an empty list
// afterwards speak of the command alone.
class EditLoadCommandsTest : public bvtest::CommandTest
{
protected:
    // The base class is set up first, since the controller and the view are used right after it.
    void SetUp() override
    {
        CommandTest::SetUp();
        dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(dead));
        view()->setLoadCase(dead);
    }
    // Adds the load through the controller to the Dead case and returns it so that the caller can
    // select it. A failed add is reported with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    CNodalLoad* nodalLoad(CNode* n, double magnitude)
    {
        auto* load = new CNodalLoad;
        load->node(n);
        load->type(nlLoad);
        load->direction(edY);
        load->magnitude(magnitude, 0);
        EXPECT_TRUE(theController.add(dead, load));
        return load;
    }
    // The order of the list becomes the numbering of the points, counted from 1: point(2) is the
    // second triple. Holes and corridors must pass their own type, as the default makes an area
    // boundary.
    static CChain chain(std::initializer_list<std::array<double, 3>> points, int type = ectArea)
    {
        CChain c(type);
        for (const auto& p : points)
            c.addPoint(CCoordinate(p[0], p[1], p[2]));
        return c;
    }

    // Set anew for each test in SetUp and not deleted by the fixture. Tests read the loads back
    // through it, numbered from 1.
    CServiceCase* dead = nullptr;
};

} // namespace

// Each row gives a command, whether it is enabled, the reason when it is not, and the item text.
// The tables follow one another on the same model, so each step below changes only what the next
// table is about.
TEST_F(EditLoadCommandsTest, EachCommandSaysWhenItIsAvailableAndWhyNot)
{
    // An empty model with a service case shown.
    const auto check = [this](const char* what, const std::vector<Row>& rows) { checkRows(what, rows); };
    // SetUp added the Dead case through the controller, so without this Undo could have something
    // to undo and the first rows would fail.
    theController.clearUndoList();
    check("empty model",
          {
              {ID_EDIT_UNDO, false, "there is nothing to undo, or undo is not supported for the previous action.",
               "Can't &Undo\tCtrl+Z"},
              {ID_EDIT_REDO, false, "there is nothing to undo, or undo is not supported for the previous action.",
               "Can't &Redo\tCtrl+Y"},
              {ID_EDIT_PASTE, false, "there are no valid items selected.", "&Paste\tCtrl+V"},
              {ID_EDIT_DELETE, false, "there are no valid items selected.", "&Delete\tDel"},
              {ID_EDIT_COPY, true, nullptr, nullptr},
              {ID_EDIT_FIND, false, "there are no objects in the project to find.", nullptr},
              {ID_LOAD_CASE_MANAGER, true, nullptr, nullptr},
              {ID_NEW_NODAL_LOADS, false, "there are no nodes in the project.", nullptr},
              {ID_NEW_MEMBER_LOADS, false, "there are no elements in the model.", nullptr},
              {ID_NEW_PLATE_LOADS, false, "there are no plates in the model.", nullptr},
              {ID_NEW_AREA_LOADS, false, "there are no areas in the project.", nullptr},
              {ID_NEW_RIGID_DIAPHRAGM_LOADS, false,
               "no rigid diaphragms are in the model, or diaphragms are not available.", nullptr},
              {ID_SCALE_LOADS, false, "no loads are selected.  Select one or more loads in a Model View.", nullptr},
          });

    // The nodes and the member come before the load because the next table expects the last step
    // to be "Add Load".
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CMember* m = member(a, b);
    m->select();
    nodalLoad(a, -5)->select();
    check("a member and a load selected",
          {
              {ID_EDIT_UNDO, true, nullptr, "&Undo Add Load\tCtrl+Z"},
              {ID_EDIT_PASTE, true, nullptr, "&Paste (Quick Copies)\tCtrl+V"},
              {ID_EDIT_DELETE, true, nullptr, "&Delete Selected Items\tDel"},
              {ID_EDIT_FIND, true, nullptr, nullptr},
              {ID_NEW_NODAL_LOADS, true, nullptr, nullptr},
              {ID_NEW_MEMBER_LOADS, true, nullptr, nullptr},
              {ID_SCALE_LOADS, true, nullptr, nullptr},
          });
    // With the load out of the selection a single member is left. Delete then names the member
    // instead of "Selected Items", and Scale Loads has nothing to work on.
    dead->nodalLoad(1)->unSelect();
    check("one member selected",
          {{ID_EDIT_DELETE, true, nullptr, "&Delete Member\tDel"},
           {ID_SCALE_LOADS, false, "no loads are selected.  Select one or more loads in a Model View.", nullptr}});

    // This is an ordinary service case until a moving load is put in it; no other setting marks it
    // as a moving-load case.
    auto* moving = new CServiceCase(QStringLiteral("Trucks"));
    ASSERT_TRUE(theController.add(moving));
    ASSERT_TRUE(moving->add(new CMovingLoad(QStringLiteral("T1"), *m)));
    view()->setLoadCase(moving);
    const char* movingReason = "you cannot apply additional loads directly in a moving load case.  The moving load "
                               "case is only for analysis of the moving loads.";
    check("a moving-load case shown",
          {{ID_NEW_NODAL_LOADS, false, movingReason, nullptr},
           {ID_NEW_MEMBER_LOADS, false, movingReason, nullptr},
           {ID_LOAD_CASE_MANAGER, true, nullptr, nullptr}});
    // Back to the Dead case, so that the read-only mode and not the moving loads is what disables
    // New Nodal Loads in the next table.
    view()->setLoadCase(dead);

    // The member is still selected and the undo list still has steps, so Undo, Paste and Delete
    // would be available but for the mode. Even the Load Case Manager, enabled in the tables
    // before, is refused.
    theProject.mode(pmReadOnly);
    check("read only",
          {{ID_EDIT_UNDO, false, "the project is in a 'read only' mode.", nullptr},
           {ID_EDIT_PASTE, false, "the project is in a 'read only' mode.", nullptr},
           {ID_EDIT_DELETE, false, "the project is in a 'read only' mode.", nullptr},
           {ID_NEW_NODAL_LOADS, false, "the project is in a 'read only' mode.", nullptr},
           {ID_LOAD_CASE_MANAGER, false, "the project is in a 'read only' mode.", nullptr}});
    // The project is a global object, so the mode is put back for whatever runs next.
    theProject.mode(pmNormal);
}

// The rule under test is that a chain losing a point survives while enough points are left. The
// square goes from 4 points to 3, its hole from 4 to 3 and its corridor from 5 to 4, but the
// triangle would be left with 2 and is removed whole.
TEST_F(EditLoadCommandsTest, DeleteRemovesAreaPointsHolesAndCorridorsInOneStep)
{
    // A triangle whose selected corner takes the whole area; a square with a hole and a corridor
    // each losing a point; a square nobody selected.
    auto* triangle = new CArea(chain({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}));
    ASSERT_TRUE(theController.add(triangle));
    auto* square = new CArea(chain({{200, 0, 0}, {400, 0, 0}, {400, 200, 0}, {200, 200, 0}}));
    square->addHole(chain({{250, 50, 0}, {300, 50, 0}, {300, 100, 0}, {250, 100, 0}}, ectHole));
    square->addCorridor(chain({{320, 20, 0}, {380, 20, 0}, {380, 180, 0}, {320, 180, 0}, {300, 180, 0}}, ectCorridor));
    ASSERT_TRUE(theController.add(square));
    auto* untouched = new CArea(chain({{500, 0, 0}, {600, 0, 0}, {600, 100, 0}}));
    ASSERT_TRUE(theController.add(untouched));
    // The chains hand out their points as const, so the cast is needed to select a point in place.
    // Points count from 1: point(2) of the triangle is (100, 0) and point(3) of the square is
    // (400, 200).
    const_cast<CCoordinate*>(triangle->boundary().point(2))->select();
    const_cast<CCoordinate*>(square->boundary().point(3))->select();
    const_cast<CCoordinate*>(square->hole(1)->point(1))->select();
    const_cast<CCoordinate*>(square->corridor(1)->point(5))->select();
    // A copy by value, because the delete changes the live square and the undo is judged against
    // its earlier shape.
    const CArea before = *square;
    // With an empty list to start from, one Undo that empties it again proves that all the
    // removals made a single step.
    theController.clearUndoList();
    ASSERT_TRUE(state(ID_EDIT_DELETE).enabled);

    ScriptedMessageBoxes boxes;
    boxes.answer(IDYES);
    run(ID_EDIT_DELETE);
    ASSERT_EQ(theModel.areas(EScope::All).size(), 2);
    // Areas are numbered from 1 in model order. With the triangle gone the square moves up from 2
    // to 1 and the untouched area from 3 to 2.
    const CArea* left = theModel.area(1, EScope::All);
    EXPECT_EQ(left->id(), square->id());
    EXPECT_EQ(left->boundary().points(), 3);
    ASSERT_EQ(left->holes(), 1);
    EXPECT_EQ(left->hole(1)->points(), 3);
    ASSERT_EQ(left->corridors(), 1);
    EXPECT_EQ(left->corridor(1)->points(), 4);
    EXPECT_EQ(theModel.area(2, EScope::All)->boundary().points(), 3);
    EXPECT_EQ(theController.undoMenu(), "Delete Selected Items");

    run(ID_EDIT_UNDO);
    ASSERT_EQ(theModel.areas(EScope::All).size(), 3);
    // The triangle has its first place back, so the square is area 2 again.
    EXPECT_TRUE(theModel.area(2, EScope::All)->isEqual(before));
    EXPECT_EQ(theController.undoMenu(), QString());
}

// A refusal ends the work but not the bookkeeping: the group that was started must still be
// closed, or later changes would fall into it.
TEST_F(EditLoadCommandsTest, DeleteStopsAtTheFirstRefusalInsideOneStep)
{
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CNode* c = node(240, 0);
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    m1->select();
    m2->select();
    c->select();
    // Two members, one node and this load make the 4 objects that the question counts.
    nodalLoad(a, -1)->select();
    // Created only after the model is built, so its log holds nothing but the calls of the
    // command.
    RecordingController controller;
    // Only calls logged as "remove" are refused. Loads go through "removeLoad", which is why the
    // load still passes.
    controller.refuse("remove");
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Delete the 4 selected objects?"), IDYES);
    run(ID_EDIT_DELETE);
    // The load went first, then the last selected member was refused: nothing after it was tried.
    EXPECT_EQ(
        controller.calls(),
        (std::vector<std::string>{"startGroupChange:Delete Selected Items", "removeLoad", "remove", "endGroupChange"}));
    // Calls are counted from 0, so 2 is the refused "remove" after the group start and the load.
    // Its target is m2 and not m1: members are taken from the last to the first, and node c is not
    // reached.
    EXPECT_EQ(controller.targetAt(2), m2);
}

// The same command against the real controller, followed through undo, redo and undo again, with
// the number of members going 2, 1, 2, 1, 2 and 1.
TEST_F(EditLoadCommandsTest, DeleteRemovesTheSelectionOfTheRealModelAndUndoBringsItBack)
{
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    CNode* c = node(240, 0);
    // Kept in a variable to tell which member survives; a count alone would not show that the
    // right one went.
    CMember* m1 = member(a, b);
    member(b, c)->select();
    // This load is left unselected, so the question speaks of one object and uses its singular
    // wording.
    nodalLoad(c, -2);
    theController.clearUndoList();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Delete the selected object?"), IDYES);
    run(ID_EDIT_DELETE);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
    EXPECT_EQ(theModel.element(eeMember, 1, EScope::All), m1);
    EXPECT_EQ(state(ID_EDIT_UNDO).text, "&Undo Delete Selected Items\tCtrl+Z");
    run(ID_EDIT_UNDO);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 2);
    EXPECT_EQ(state(ID_EDIT_REDO).text, "&Redo Delete Selected Items\tCtrl+Y");
    run(ID_EDIT_REDO);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);

    // Ctrl+Shift+Z redoes as well as the menu's own key.
    run(ID_EDIT_UNDO);
    // The table entry only shows that the key is assigned. The action is looked up as well,
    // because it is what the window responds to.
    ASSERT_EQ(f->shortcuts().table().commandOf(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))), ID_EDIT_REDO);
    QAction* key = nullptr;
    for (QAction* a : f->actions())
        if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+Z")))
            key = a;
    ASSERT_NE(key, nullptr);
    key->trigger();
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
}

// The preference to warn before deleting objects: on, Delete (the menu item or its Del key) asks
// first and No deletes nothing; off, it deletes without a question. A Yes is one undo step.
TEST_F(EditLoadCommandsTest, DeleteAsksFirstWhenThePreferenceSaysSo)
{
    // One run of the command. This local type hides the Row that the availability tables of the
    // first test use.
    struct Row
    {
        bool warn;
        int answer; // 0: no question expected
        // True triggers the frame's action whose shortcut is Del; false runs the command by its
        // id. Both ways must ask the same question.
        bool byKey;
        bool deleted;
    };
    const Row rows[] = {
        {true, IDYES, false, true}, {true, IDNO, false, false}, {true, IDNO, true, false},
        {true, IDYES, true, true},  {false, 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "warn " << row.warn << ", answer " << row.answer << ", key " << row.byKey);
        CNode* a = node(0, 0);
        CNode* b = node(120, 0);
        CMember* m = member(a, b);
        m->select();
        b->select();
        nodalLoad(a, -1)->select();
        theController.clearUndoList();
        // Set after the model is built and just before the command, which has to follow the
        // current value each time.
        ini.desktop().warnDelete = row.warn;
        {
            // The block ends the life of the scripted boxes before the results are checked and the
            // model is emptied.
            ScriptedMessageBoxes boxes;
            if (row.answer)
                boxes.expect(QStringLiteral("Delete the 3 selected objects?"), row.answer);
            if (row.byKey) {
                QAction* key = nullptr;
                for (QAction* action : f->actions())
                    if (action->shortcut() == QKeySequence(Qt::Key_Delete))
                        key = action;
                ASSERT_NE(key, nullptr);
                key->trigger();
            } else {
                run(ID_EDIT_DELETE);
            }
        }
        // The member, node b and the load are the 3 selected objects. Node a is not selected, so a
        // delete leaves 1 of the 2 nodes.
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), row.deleted ? 0 : 1);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), row.deleted ? 1 : 2);
        EXPECT_EQ(dead->nodalLoads(), row.deleted ? 0 : 1);
        // Answering No must not leave an empty step behind, so the undo list has to be as bare as
        // it was after being cleared.
        EXPECT_EQ(theController.undoMenu(), row.deleted ? QStringLiteral("Delete Selected Items") : QString());
        if (row.deleted) {
            run(ID_EDIT_UNDO);
            EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
            EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
            EXPECT_EQ(dead->nodalLoads(), 1);
        }
        // The next row starts from an empty model.
        ini.desktop().warnDelete = false;
        // Only the nodes are selected here by hand. The member and the load have to go with them,
        // as the next row counts exactly one of each again.
        for (CNode* n : theModel.nodes(EScope::All))
            n->select();
        run(ID_EDIT_DELETE);
        ASSERT_EQ(theModel.nodes(EScope::All).size(), 0);
    }
    // Other tests script the delete question without setting the preference, so they depend on it
    // being on.
    ini.desktop().warnDelete = true;
}

// Each truss type has a matching frame type: plane goes to plane and space to space. No leaves the
// type alone and ends the command, while Yes converts and goes on to the loads dialog.
TEST_F(EditLoadCommandsTest, NewMemberLoadsOnATrussAsksToMakeItAFrame)
{
    const QString question = QStringLiteral("Member loads are not permitted on 'pure' truss models.Would you like to "
                                            "first convert this model to a frame?");
    const QString converted = QStringLiteral("The model is now a frame. You may wish to release the moments at ends of "
                                             "truss members in this frame.");
    // The command is disabled in a model without elements, so one member has to exist before it
    // can ask.
    member(node(0, 0), node(120, 0))->select();
    const struct
    {
        ETStructure type;
        int answer;
        ETStructure after;
    } cases[] = {
        {esPlaneTruss, IDNO, esPlaneTruss},
        {esPlaneTruss, IDYES, esPlaneFrame},
        {esSpaceTruss, IDNO, esSpaceTruss},
        {esSpaceTruss, IDYES, esSpaceFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.answer == IDYES ? " yes" : " no"));
        theStructure.setType(c.type);
        ScriptedMessageBoxes boxes;
        boxes.expect(question, c.answer);
        ScriptedDialogs dialogs;
        // Only a Yes leads to the second message and the dialog. The dialog is cancelled, so no
        // member load may appear in either case.
        if (c.answer == IDYES) {
            boxes.expect(converted, IDOK);
            dialogs.then(ScriptedDialogs::press(IDCANCEL));
        }
        // Counted before the command runs, to show that the conversion changes the type of the
        // structure and not its members.
        const int elements = theModel.elements(eeMember, EScope::All).size();
        run(ID_NEW_MEMBER_LOADS);
        EXPECT_EQ(theStructure.type, c.after);
        EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), elements);
        EXPECT_EQ(dead->elementLoads(eeMember), 0);
    }
}

// The current case follows what the view shows. Loads are put in service cases, so a combination
// leaves no current case, and the command answers with a message instead of its dialog.
TEST_F(EditLoadCommandsTest, AShownCombinationClearsTheCurrentCase)
{
    node(0, 0)->select();
    {
        ScriptedDialogs dialogs;
        // Cancelling is enough here: the case is current although no load is created.
        dialogs.then(ScriptedDialogs::press(IDCANCEL));
        run(ID_NEW_NODAL_LOADS);
    }
    EXPECT_EQ(CurrentLoadCase(), dead);

    auto* combination = new CFactoredCase(QStringLiteral("1.4D"));
    ASSERT_TRUE(theController.add(combination));
    view()->setLoadCase(combination);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Please switch to a Model View before creating loads."), IDOK);
    run(ID_NEW_NODAL_LOADS);
    EXPECT_EQ(CurrentLoadCase(), nullptr);
    EXPECT_EQ(dead->nodalLoads(), 0);
}

// Scaling is checked twice, first by the calls it makes and then by the magnitudes in the real
// model, with a cancelled dialog at the end.
TEST_F(EditLoadCommandsTest, ScaleLoadsPassesEverySelectedLoadInOneStep)
{
    CNode* a = node(0, 0);
    CNode* b = node(120, 0);
    nodalLoad(a, -4)->select();
    nodalLoad(b, -6)->select();
    nodalLoad(b, 9); // not selected: left alone
    {
        // The block limits the recorder to this part, so the next run changes the real loads. OK
        // without typing a factor still sends both selected loads through modifyLoad.
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Scale Loads"), ScriptedDialogs::press(IDOK));
        run(ID_SCALE_LOADS);
        EXPECT_EQ(controller.calls(),
                  (std::vector<std::string>{"startGroupChange:Adjust Selected Loads", "modifyLoad", "modifyLoad",
                                            "endGroupChange"}));
    }

    theController.clearUndoList();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Scale Loads"), [](QDialog& d) {
        // A factor of 2 takes -4 to -8 and -6 to -12, while the unselected 9 stays.
        EXPECT_TRUE(CDlgItems::type(&d, CLoadScaleDialog::IDC_FACTOR, QStringLiteral("2")));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    run(ID_SCALE_LOADS);
    EXPECT_DOUBLE_EQ(dead->nodalLoad(1)->magnitude(), -8);
    EXPECT_DOUBLE_EQ(dead->nodalLoad(2)->magnitude(), -12);
    EXPECT_DOUBLE_EQ(dead->nodalLoad(3)->magnitude(), 9);
    EXPECT_EQ(theController.undoMenu(), "Adjust Selected Loads");
    // One Undo restores both loads and empties the list, so the two changes were one step.
    run(ID_EDIT_UNDO);
    EXPECT_DOUBLE_EQ(dead->nodalLoad(1)->magnitude(), -4);
    EXPECT_DOUBLE_EQ(dead->nodalLoad(2)->magnitude(), -6);
    EXPECT_EQ(theController.undoMenu(), QString());

    // Cancelled: still one (empty) group, nothing changed.
    RecordingController controller;
    ScriptedDialogs cancel;
    cancel.expect(QStringLiteral("Scale Loads"), ScriptedDialogs::press(IDCANCEL));
    run(ID_SCALE_LOADS);
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Adjust Selected Loads", "endGroupChange"}));
}

// The source is set by Copy and used by the painter, so the order is copy first, then select the
// target. Without a source the painter only explains itself.
TEST_F(EditLoadCommandsTest, FormatPainterNeedsACopiedMember)
{
    CMember* source = member(node(0, 0), node(120, 0));
    CMember* target = member(node(0, 100), node(120, 100));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("This command works like 'Copy and Paste', first Select and Copy a member, then "
                                    "select members to 'Format Paint'!"),
                     IDOK);
        run(ID_FORMAT_PAINTER);
    }
    source->select();
    run(ID_EDIT_COPY);
    // The painter remembers the member itself, as a pointer, and not a copy of its properties.
    EXPECT_EQ(f->commands<CEditCommands>()->formatPainterSource(), source);
    // The source is taken out of the selection so that the target is the only member to be
    // painted.
    source->unSelect();
    target->select();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Paste Member Properties"), ScriptedDialogs::press(IDCANCEL));
    run(ID_FORMAT_PAINTER);

    // A copy of nothing forgets the source.
    theModel.unSelectEverything();
    run(ID_EDIT_COPY);
    EXPECT_EQ(f->commands<CEditCommands>()->formatPainterSource(), nullptr);
}

// No Copy is run first: with a member selected, Paste itself takes the selection and opens the
// copy wizard on it.
TEST_F(EditLoadCommandsTest, PasteWithAMemberSelectedGeneratesCopiesOfTheSelection)
{
    member(node(0, 0), node(120, 0))->select();
    EXPECT_EQ(state(ID_EDIT_PASTE).text, "&Paste (Quick Copies)\tCtrl+V");
    theController.clearUndoList();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Generate By Copy"), [](QDialog& d) {
        CDlgItems::click(&d, ID_WIZNEXT); // a rectangular pattern, spaced at the member's length
        // The count field is on the page reached by Next. A count of 2 means two new members
        // besides the original: 0 to 120 is repeated at 120 to 240 and 240 to 360, which gives 3
        // members and a node at 240.
        CDlgItems::type(&d, TGenerateRectangularPage::countId(0), "2");
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    run(ID_EDIT_PASTE);
    // The selected member was put on the program's clipboard of objects by Paste.
    EXPECT_EQ(theController.objects(cbMember), 1);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_NE(theModel.nodeAt(240, 0, 0), nullptr);
    EXPECT_EQ(theController.undoMenu(), "Generate Copies");
    // One undo takes away both copies, so they were generated as one step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 1);
}

// Plates made from an area's mesh are rebuilt when the mesh changes. Delete must keep them fixed
// while it works, or the plates could be replaced in the middle of its loop.
TEST_F(EditLoadCommandsTest, DeleteHoldsTheMeshedPlatesWhileItRemoves)
{
    // An area meshed into plates of its own, selected with a member.
    CChain edge(ectArea);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {200.0, 0.0}, {200.0, 200.0}, {0.0, 200.0}})
        edge.addPoint(CCoordinate(x, y, 0));
    auto* area = new CArea(edge);
    area->generatesPlates(true);
    CAreaMesh mesh;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {200.0, 0.0}, {200.0, 200.0}, {0.0, 200.0}})
        mesh.points.emplace_back(x, y, 0.0);
    // Plate corners are indexes into the mesh points and count from 0, unlike the numbers of
    // objects in the model.
    mesh.plates.push_back({0, 1, 2, 3});
    area->mesh(mesh);
    ASSERT_TRUE(theController.add(area));
    area->select();
    member(node(0, 300), node(120, 300))->select();
    // A lock and unlock come before the count so that the plates have been made from the mesh by
    // then.
    theModel.meshed_lockData();
    theModel.meshed_unlockData();
    ASSERT_EQ(theModel.meshed_planars(), 1);
    // While Delete runs, the area's mesh changes under it: the meshed plates given out stay as
    // they were until Delete lets them go.
    CAreaMesh split = mesh;
    // The two new points are numbers 4 and 5, halfway along the lower and upper edges. They divide
    // the plate at x = 100 into a left half {0, 4, 5, 3} and a right half {4, 1, 2, 5}.
    split.points.emplace_back(100.0, 0.0, 0.0);
    split.points.emplace_back(100.0, 200.0, 0.0);
    split.plates.clear();
    split.plates.push_back({0, 4, 5, 3});
    split.plates.push_back({4, 1, 2, 5});
    // The recorder logs the removals and leaves the area in the model. The callback and the last
    // count both need it there.
    RecordingController controller;
    std::vector<int> plates;
    controller.onCall = [&](const std::string& call) {
        // The group start and end are logged as well, and the mesh is to change only while objects
        // are being removed.
        if (call != "remove")
            return;
        area->mesh(split);
        // This lock falls inside the one that Delete holds, so it must not bring the new plates
        // in.
        theModel.meshed_lockData();
        plates.push_back(theModel.meshed_planars());
        theModel.meshed_unlockData();
    };
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Delete the 2 selected objects?"), IDYES);
    run(ID_EDIT_DELETE);
    // One reading for each of the two removed objects, the area and the member. Both show 1 plate
    // although the mesh already has 2.
    EXPECT_EQ(plates, (std::vector<int>{1, 1}));
    theModel.meshed_lockData();
    EXPECT_EQ(theModel.meshed_planars(), 2) << "made again once Delete is done";
    theModel.meshed_unlockData();
}

// In a model window Copy remembers the selected member for the painter; in a results window it
// forgets it, even though the same member is still selected.
TEST_F(EditLoadCommandsTest, CopyInAResultsWindowCopiesOnlyThePicture)
{
    CMember* m = member(node(0, 0), node(120, 0));
    m->select();
    f->windows().activeGraphicFrame()->resize(400, 300);
    run(ID_EDIT_COPY);
    EXPECT_EQ(f->commands<CEditCommands>()->formatPainterSource(), m);
    // Emptied so that the picture found below can only come from the second Copy.
    QGuiApplication::clipboard()->clear();
    ASSERT_NE(f->windows().switchActiveWindowType(wtResults), nullptr);
    run(ID_EDIT_COPY);
    EXPECT_EQ(f->commands<CEditCommands>()->formatPainterSource(), nullptr);
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    // The view's own picture: drawn afresh, its width a multiple of four.
    EXPECT_EQ(picture.width() % 4, 0);
    EXPECT_EQ(picture.height(), view()->height());
    // Rounding down to a multiple of four loses at most 3 columns: a view 391 wide gives a picture
    // 388 wide.
    EXPECT_LE(view()->width() - picture.width(), 3);
}

// In a design window the painter works on design groups: the copied member stands for its group,
// and the selected member for the group to be painted. Each obstacle has its own message, and only
// a Yes between two groups of one type changes anything.
TEST_F(EditLoadCommandsTest, FormatPainterInADesignWindowPaintsTheCopiedGroupsSettings)
{
    CNode* a = node(0, 0);
    CNode* b = node(0, 144);
    CNode* c = node(240, 144);
    CNode* d = node(240, 0);
    CMember* col1 = member(a, b);
    CMember* col2 = member(d, c);
    CMember* beam = member(b, c);
    CMember* loose = member(a, c);
    // Two groups are of the same design type when they get the same number here, as Columns and
    // Others do; Beams gets a different one. The lambda returns a pointer, so a failed add is
    // reported with EXPECT.
    const auto group = [](const char* name, int type, std::initializer_list<CMember*> members) {
        auto* g = new CDesignGroup(name, type);
        for (CMember* m : members)
            g->addMember(m);
        EXPECT_TRUE(theController.add(g));
        return g;
    };
    CDesignGroup* columns = group("Columns", 6, {col1});
    CDesignGroup* others = group("Others", 6, {col2});
    CDesignGroup* beams = group("Beams", 7, {beam});
    // Makes the settings of Columns differ from those of Others. If they were equal from the
    // start, the comparison after each row could not tell painted from unpainted.
    columns->non_const_parameters()->constrain(ecDepth, 8, 14);
    columns->reductionFactor(0.6);
    // Gives Others a chosen section and valid checks, so that the end of the test can see the
    // checks go out of date while the section stays.
    others->setCheckResults(QStringLiteral("W8X31"), true);
    ASSERT_NE(f->windows().switchActiveWindowType(wtDesign), nullptr);
    theModel.unSelectEverything();
    col1->select();
    run(ID_EDIT_COPY);
    ASSERT_EQ(f->commands<CEditCommands>()->formatPainterSource(), col1);

    const QString other = QStringLiteral("Copy the design parameters of design group Columns to design group Others?  "
                                         "The unity checks of Others will be out of date.");
    // The accepted row has to come last, since it changes Others and the rows before it expect the
    // settings to differ.
    const struct
    {
        const char* what;
        CMember* target;
        QString message;
        int answer;
        bool painted;
    } rows[] = {
        {"declined", col2, other, IDNO, false},
        {"a member of no group", loose,
         QStringLiteral("Member %1 is not in a design group.  Select a member of the design group to paint.")
             .arg(loose->name()),
         IDOK, false},
        {"the copied group itself", col1,
         QStringLiteral("Member %1 is in design group Columns, whose design parameters were copied.  Select a member "
                        "of another design group to paint.")
             .arg(col1->name()),
         IDOK, false},
        {"another design type", beam,
         QStringLiteral("Design group Columns is a %1 group and design group Beams a %2 group.  Design parameters are "
                        "painted only between groups of the same design type.")
             .arg(columns->designName(), beams->designName()),
         IDOK, false},
        {"accepted", col2, other, IDYES, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared for each row, so that an entry in the undo list means exactly that this row
        // painted.
        theController.clearUndoList();
        theModel.unSelectEverything();
        r.target->select();
        ScriptedMessageBoxes boxes;
        boxes.expect(r.message, r.answer);
        run(ID_FORMAT_PAINTER);
        // One box per run: a refusal is not followed by the question, nor the question by a second
        // message.
        EXPECT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(others->parameters()->isEqual(*columns->parameters()), r.painted);
        EXPECT_EQ(theController.undoMenu().isEmpty(), !r.painted);
    }
    // The settings, not the group: its members, name and design selection stay; its checks are
    // out of date.
    EXPECT_DOUBLE_EQ(others->reductionFactor(), 0.6);
    EXPECT_EQ(others->memberIndex(col2), 1);
    EXPECT_EQ(others->members(), 1);
    EXPECT_EQ(others->name(), QStringLiteral("Others"));
    EXPECT_EQ(others->designSelection(), QStringLiteral("W8X31"));
    EXPECT_FALSE(others->areUnityChecksValid());
    // Undo also restores the validity of the checks and the reduction factor of 1.0 that Others
    // had before it was painted.
    run(ID_EDIT_UNDO);
    EXPECT_FALSE(others->parameters()->isEqual(*columns->parameters()));
    EXPECT_DOUBLE_EQ(others->reductionFactor(), 1.0);
    EXPECT_TRUE(others->areUnityChecksValid());
}

// While a report is shown as a grid, the same command ids are handled by the grid. The checks on
// the model and on the clipboard of objects make sure that nothing leaks through to them.
TEST_F(EditLoadCommandsTest, EditCommandsInTheGridViewWorkOnItsCells)
{
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    CObjGridView* gridView = window->gridView();
    ASSERT_NE(gridView, nullptr);
    // The report is switched to its grid form before its tab is selected, and the grid has to be
    // the active view for the commands to reach it.
    window->setReportAsGrid(true);
    window->selectTab(wtReport);
    ASSERT_EQ(f->windows().activeGridView(), gridView);
    CSpreadsheetGrid* grid = gridView->grid();
    CSpreadsheet& sheet = grid->sheet();
    // Two cells hold "Beam" for the search, at (1, 1) and (4, 2). The cell with 12.5 is there to
    // be deleted and the one with "Column C1" to be copied.
    sheet.setValue(1, 1, QStringLiteral("Beam B1"));
    sheet.setValue(2, 1, QStringLiteral("12.5"));
    sheet.setValue(4, 2, QStringLiteral("Beam B2"));
    sheet.setValue(6, 1, QStringLiteral("Column C1"));
    grid->selectRange(CGridRange::cell(2, 1));

    // Delete empties the selected cells in one grid step; Undo takes it back.
    EXPECT_EQ(state(ID_EDIT_DELETE).enabled, true);
    EXPECT_EQ(state(ID_EDIT_DELETE).text, "&Delete\tDel");
    run(ID_EDIT_DELETE);
    EXPECT_EQ(sheet.value(2, 1), QString());
    EXPECT_EQ(state(ID_EDIT_UNDO).text, "&Undo Grid Editing\tCtrl+Z");
    run(ID_EDIT_UNDO);
    EXPECT_EQ(sheet.value(2, 1), QStringLiteral("12.5"));
    EXPECT_TRUE(theModel.elements(eeMember, EScope::All).size() == 0);

    // Find, then Find Next repeats it from the current cell, wrapping round.
    grid->setCurrentCell(1, 1);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Find and Replace"), [](QDialog& d) {
            // Typed in small letters, so the search has to ignore case. It starts after the
            // current cell: (1, 1) matches too, but the first hit is (4, 2).
            CDlgItems::type(&d, CGridFindDlg::IDC_FIND_WHAT, QStringLiteral("beam"));
            CDlgItems::click(&d, CGridFindDlg::IDC_FIND_NEXT);
            CDlgItems::click(&d, IDCANCEL);
        });
        run(ID_EDIT_FIND);
    }
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentCol(), 2);
    EXPECT_TRUE(state(57640).enabled);
    // From (4, 2) there is no further match below, so the search wraps to (1, 1), and the next run
    // goes on to (4, 2) again.
    run(57640);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentCol(), 1);
    run(57640);
    EXPECT_EQ(grid->currentRow(), 4);

    // Copy and Paste go to the grid, not to the model or the program's clipboard of objects.
    const int boardMembers = theController.objects(cbMember);
    grid->selectRange(CGridRange::cell(6, 1));
    run(ID_EDIT_COPY);
    // The target differs from the source in both row and column, so the value found there can only
    // have come from the paste.
    grid->selectRange(CGridRange::cell(8, 3));
    ASSERT_TRUE(state(ID_EDIT_PASTE).enabled);
    run(ID_EDIT_PASTE);
    EXPECT_EQ(sheet.value(8, 3), QStringLiteral("Column C1"));
    EXPECT_EQ(theController.objects(cbMember), boardMembers);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
}
