// The hand-over of the load entries' results: loads go to the controller with their service case,
// new loads of one run are one undo step, a load the dialog put in another case is moved there,
// and the selected loads of a case are gathered before any is deleted. Checked with the recording
// controller, then on the program's controller.
#include "BVUser/Controller.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ServiceCase.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "toolkit/WaitCursor.h"
#include "toolkit/core/MessageBox.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <gtest/gtest.h>

using bvtest::RecordingController;

namespace {

using Calls = std::vector<std::string>;

// A nodal load with a count of the living copies (to see that refused loads are deleted).
class CountedLoad : public CNodalLoad
{
public:
    // Shared by the whole class, so a test reads it before and after a stretch of work and takes
    // the difference. A load that is leaked or wrongly kept shows as a surplus of one.
    static inline int alive = 0;
    CountedLoad() { ++alive; }
    // Copying has to count as well, because clone() and the loads made from a scratch both come
    // through here. Without it the destructor would take off more than was added and the count
    // would fall too low.
    CountedLoad(const CountedLoad& other) : CNodalLoad(other) { ++alive; }
    // Assignment creates no object, so the count stays as it is.
    CountedLoad& operator=(const CountedLoad&) = default;
    ~CountedLoad() override { --alive; }
    // Copies made through a CData pointer stay CountedLoads and are counted like the others.
    CData* clone() const override { return new CountedLoad(*this); }
};

// A run that answers from a list of results (IDCANCEL when the list is used up), and may act as
// the dialog does before it answers.
struct Runs
{
    // One answer per run, in order. The list {IDOK, IDCANCEL} accepts the first run and cancels
    // the second.
    std::vector<int> results;
    // Receives the zero-based number of the run, which lets a test enter something different each
    // time. It may be left empty.
    std::function<void(std::size_t run)> dialog;
    // Moves on only while answers remain. With the single result IDOK, the first call sees run 0
    // and the second sees run 1 and is cancelled; a third call would see run 1 again.
    std::size_t next = 0;
    int operator()()
    {
        // The dialog acts before the answer is given, so its edits are in the scratch even on a
        // run that ends in IDCANCEL.
        if (dialog)
            dialog(next);
        return next < results.size() ? results[next++] : IDCANCEL;
    }
};

// Opens a new project with two service cases for each test. The loads start in "dead"; "live" is
// the other case, to which a dialog may move them.
class LoadHandOverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The copy flags are static in CData and do not belong to the project, so opening a new
        // one is not relied on to clear them.
        CData::resetCopyFlags();
        theController.openNewProject();
        dead = new CServiceCase("Dead");
        live = new CServiceCase("Live");
        // A fatal failure here keeps the test body from running with cases the project does not
        // hold.
        ASSERT_TRUE(theController.add(dead));
        ASSERT_TRUE(theController.add(live));
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }

    // Both cases are handed to the controller in SetUp, and the fixture does not delete them
    // itself.
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
    bvtest::ScriptedMessageBoxes boxes;
};

} // namespace

// Each row runs addLoads against its own recording controller and compares four things: the
// answer, the exact order of calls, how many loads were kept, and how many loads are still alive.
TEST_F(LoadHandOverTest, NewLoadsGoWithTheirCaseOneUndoStepPerRun)
{
    const std::string start = "startGroupChange:Create Nodal Loads";
    struct Case
    {
        const char* what;
        // Loads offered in one run. More than one also makes the row ask for an undo group.
        int objects;
        int refuseAdd; // the n-th load handed over (over all runs) is refused; 0 none
        CControllerHandOver::ERefusal onRefusal;
        std::vector<int> results;
        Calls calls;
        // The answer of the last run, not a sign of success: a refusal with StopWhenRefused still
        // gives IDOK.
        int result;
        // Loads the controller holds at the end, so those taken back are not in it. When the
        // second of three loads is refused, StopWhenRefused keeps 1, while running again keeps the
        // 3 of the second run.
        std::size_t added;
    };
    const Case cases[] = {
        {"one object: no undo group", 1, 0, CControllerHandOver::StopWhenRefused, {IDOK}, {"addLoad"}, IDOK, 1},
        {"three objects: one undo group",
         3,
         0,
         CControllerHandOver::StopWhenRefused,
         {IDOK},
         {start, "addLoad", "addLoad", "addLoad", "endGroupChange"},
         IDOK,
         3},
        {"a refusal ends the creation",
         3,
         2,
         CControllerHandOver::StopWhenRefused,
         {IDOK, IDOK},
         {start, "addLoad", "addLoad", "endGroupChange"},
         IDOK,
         1},
        // The refused run takes its first load back: the rerun loads each object once.
        {"a refusal runs the dialog again",
         3,
         2,
         CControllerHandOver::RunAgainWhenRefused,
         {IDOK, IDOK},
         {start, "addLoad", "addLoad", "takeBackTo", "endGroupChange", start, "addLoad", "addLoad", "addLoad",
          "endGroupChange"},
         IDOK,
         3},
        {"run again, then cancelled",
         3,
         2,
         CControllerHandOver::RunAgainWhenRefused,
         {IDOK, IDCANCEL},
         {start, "addLoad", "addLoad", "takeBackTo", "endGroupChange"},
         IDCANCEL,
         0},
        {"cancelled", 3, 0, CControllerHandOver::RunAgainWhenRefused, {IDCANCEL}, {}, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read outside the inner block, so that it can be compared once more after the controller
        // and the scratch are gone.
        const int before = CountedLoad::alive;
        {
            RecordingController controller;
            CountedLoad scratch;
            // The loads are copied from the scratch, so this is the case each addLoad is expected
            // to carry.
            scratch.loadCase(dead);
            // Counts on over the runs. With refuseAdd 2 the first run hands over loads 1 and 2 and
            // stops; the second run hands over 3, 4 and 5, and none of them is refused.
            int handed = 0;
            auto create = [&](const CControllerHandOver::AddLoad& addLoad) {
                for (int i = 1; i <= c.objects; ++i) {
                    // The refusal is armed just before the load is handed over, so it strikes
                    // exactly this call.
                    if (++handed == c.refuseAdd)
                        controller.refuse("addLoad");
                    auto* load = new CountedLoad(scratch);
                    load->magnitude(i, 0);
                    // From here the load belongs to the hand-over, refused or not, and must not be
                    // deleted or used by the creator. Returning false passes the refusal on and
                    // ends the creation.
                    if (!addLoad(load))
                        return false;
                }
                return true;
            };
            // The answer list is copied into a new Runs for each row, so every row starts at its
            // first result. The function after the title decides on the undo group: it is true for
            // three objects and false for one.
            const int result = CControllerHandOver::addLoads(
                Runs{c.results, nullptr}, scratch, dead, QStringLiteral("Create Nodal Loads"),
                [&] { return c.objects > 1; }, create, c.onRefusal);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(controller.calls(), c.calls);
            EXPECT_EQ(controller.added().size(), c.added);
            // caseAt takes the position in the list of all calls, group calls included, so the
            // loop walks the whole list and picks out the addLoad entries.
            for (std::size_t i = 0; i < controller.calls().size(); ++i) {
                if (controller.calls()[i] == "addLoad") {
                    EXPECT_EQ(controller.caseAt(i), dead);
                }
            }
            // Living: the scratch, what the controller kept, and the double's copies of the calls.
            const int loadCalls = int(std::count(c.calls.begin(), c.calls.end(), "addLoad"));
            // In the row that runs again this is 1 scratch, 3 kept loads and 5 recorded copies (2
            // calls in the first run, 3 in the second), so 9 above the start. A refused or
            // taken-back load that was not deleted would make it more.
            EXPECT_EQ(CountedLoad::alive, before + 1 + int(c.added) + loadCalls);
        }
        EXPECT_EQ(CountedLoad::alive, before);
    }
}

// The case passed to addLoads is put back into the scratch before the dialog runs again. A choice
// made in a refused run therefore does not become the starting point of the next one.
TEST_F(LoadHandOverTest, RunAgainGivesTheScratchItsCaseBack)
{
    RecordingController controller;
    controller.refuse("addLoad", 1, QStringLiteral("The load is not on an object of the model."));
    boxes.expect(QStringLiteral("The load is not on an object of the model."), IDOK);
    CNodalLoad scratch;
    scratch.loadCase(dead);
    std::vector<const CLoadCase*> shown;
    // The case is noted before it is changed, so the list holds what each run found on opening,
    // not what it left behind.
    Runs runs{{IDOK, IDOK}, [&](std::size_t run) {
                  shown.push_back(scratch.loadCase());
                  if (run == 0)
                      scratch.loadCase(live); // the user chose another case in the dialog
              }};
    auto create = [&](const CControllerHandOver::AddLoad& addLoad) { return addLoad(new CNodalLoad(scratch)); };
    // std::ref lets the hand-over work on this Runs object instead of a copy. With no group
    // function there is no undo group, and the only load of the first run was refused, so the
    // expected calls are just the two addLoads.
    EXPECT_EQ(CControllerHandOver::addLoads(std::ref(runs), scratch, dead, QStringLiteral("Create Plate Loads"),
                                            nullptr, create, CControllerHandOver::RunAgainWhenRefused),
              IDOK);
    EXPECT_EQ(shown, (std::vector<const CLoadCase*>{dead, dead}));
    EXPECT_EQ(controller.calls(), (Calls{"addLoad", "addLoad"}));
    EXPECT_EQ(controller.caseAt(0), live); // each load goes with the case it is in
    EXPECT_EQ(controller.caseAt(1), dead);
    // Only the first run was refused, so the reason was shown once.
    EXPECT_EQ(boxes.texts().size(), 1);
}

// The case in the scratch after the run decides the call: if it is still the original case the
// load is modified, otherwise it is moved. The original load is the target in both.
TEST_F(LoadHandOverTest, EditedLoadIsModifiedInItsCaseOrMovedWhereTheDialogPutIt)
{
    struct Case
    {
        const char* what;
        bool moved;
        // How many times the expected call is refused, from the first one on. With 0 nothing is
        // refused.
        int refusals;
        CControllerHandOver::ERefusal onRefusal;
        std::vector<int> results;
        Calls calls;
        int result;
    };
    const Case cases[] = {
        {"same case", false, 0, CControllerHandOver::RunAgainWhenRefused, {IDOK}, {"modifyLoad"}, IDOK},
        {"another case", true, 0, CControllerHandOver::RunAgainWhenRefused, {IDOK}, {"moveLoad"}, IDOK},
        {"refused, run again",
         false,
         1,
         CControllerHandOver::RunAgainWhenRefused,
         {IDOK, IDOK},
         {"modifyLoad", "modifyLoad"},
         IDOK},
        {"move refused, run again, cancelled",
         true,
         1,
         CControllerHandOver::RunAgainWhenRefused,
         {IDOK, IDCANCEL},
         {"moveLoad"},
         IDCANCEL},
        {"refused, no retry", false, 1, CControllerHandOver::StopWhenRefused, {IDOK, IDOK}, {"modifyLoad"}, IDOK},
        {"cancelled", true, 0, CControllerHandOver::RunAgainWhenRefused, {IDCANCEL}, {}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingController controller;
        // The refusal has to be armed on the call this row leads to, or it would never strike.
        const std::string kind = c.moved ? "moveLoad" : "modifyLoad";
        controller.refuse(kind, c.refusals);
        CNodalLoad load;
        load.loadCase(dead);
        // The dialog edits this copy. The original is only named as the target, so a cancelled run
        // leaves it untouched.
        CNodalLoad scratch = load;
        Runs runs{c.results, [&](std::size_t run) {
                      // Run 0 enters 1 and run 1 enters 2, so a recorded magnitude tells which run
                      // it came from.
                      scratch.magnitude(double(run + 1), 0);
                      if (c.moved)
                          scratch.loadCase(live);
                  }};
        EXPECT_EQ(CControllerHandOver::modifyLoad(std::ref(runs), dead, load, scratch, c.onRefusal), c.result);
        EXPECT_EQ(controller.calls(), c.calls);
        for (std::size_t i = 0; i < controller.calls().size(); ++i) {
            EXPECT_EQ(controller.targetAt(i), &load);
            // This is the case the load comes from, also for a move; the destination is recorded
            // separately and is null for a plain modification.
            EXPECT_EQ(controller.caseAt(i), dead);
            EXPECT_EQ(controller.newCaseAt(i), c.moved ? live : nullptr);
            // Every accepted run makes one call, so call i belongs to run i. After a refusal the
            // first call must still show 1 although the scratch has since been given 2.
            EXPECT_EQ(controller.sent<CNodalLoad>(i)->magnitude(), double(i + 1)); // what was entered in that run
        }
    }
}

// One group spans all runs of the dialog, the refused one included. It is opened and closed even
// when the dialog is cancelled or no field is flagged; in those two rows it stays empty.
TEST_F(LoadHandOverTest, SelectedLoadsAreEditedInTheScratchsCaseInOneGroup)
{
    const std::string start = "startGroupChange:Edit Plate Loads";
    struct Case
    {
        const char* what;
        // Whether the dialog marks a field as changed. Without a mark there is nothing to copy to
        // the selected loads, and modifySelectedLoads is not called.
        bool flagged;
        int refusals;
        std::vector<int> results;
        Calls calls;
        int result;
    };
    const Case cases[] = {
        {"applied", true, 0, {IDOK}, {start, "modifySelectedLoads", "endGroupChange"}, IDOK},
        {"nothing flagged", false, 0, {IDOK}, {start, "endGroupChange"}, IDOK},
        {"refused, then applied",
         true,
         1,
         {IDOK, IDOK},
         {start, "modifySelectedLoads", "modifySelectedLoads", "endGroupChange"},
         IDOK},
        {"cancelled", true, 0, {IDCANCEL}, {start, "endGroupChange"}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingController controller;
        controller.refuse("modifySelectedLoads", c.refusals);
        // The flags outlive a row. The row without flags follows one that sets the magnitude flag,
        // and would otherwise find it still set and make a call.
        CData::resetCopyFlags();
        CPlanarLoad scratch;
        // The case is not an argument of modifySelectedLoads; it is taken from the scratch.
        scratch.loadCase(live);
        Runs runs{c.results, [&](std::size_t) {
                      if (c.flagged)
                          CData::setCopyFlag(CLoad::flagMagnitude, true);
                  }};
        EXPECT_EQ(CControllerHandOver::modifySelectedLoads(std::ref(runs), QStringLiteral("Edit Plate Loads"), scratch),
                  c.result);
        EXPECT_EQ(controller.calls(), c.calls);
        for (std::size_t i = 0; i < controller.calls().size(); ++i) {
            if (controller.calls()[i] == "modifySelectedLoads") {
                EXPECT_EQ(controller.caseAt(i), live);
            }
        }
    }
}

TEST_F(LoadHandOverTest, SelectedLoadsOfOneKindAreDeleted)
{
    // Three plate loads and a nodal load in the case; which of them are selected varies.
    std::vector<CLoad*> plates;
    for (int i = 0; i < 3; ++i) {
        plates.push_back(new CPlanarLoad);
        // Added to the case directly, before any recording controller exists, so these additions
        // do not appear among the recorded calls.
        ASSERT_TRUE(dead->add(plates.back()));
    }
    auto* nodal = new CNodalLoad;
    ASSERT_TRUE(dead->add(nodal));
    // Stays selected in every row but is of another kind. The target check would fail if the
    // deletion took it along.
    nodal->select();
    const std::string start = "startGroupChange:Delete Plate Loads";
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        Calls calls;
    };
    // The undo group appears only from two loads on. A single load is removed without one, and an
    // empty selection makes no call at all.
    const Case cases[] = {
        {"two selected: one undo group", {0, 2}, {start, "removeLoad", "removeLoad", "endGroupChange"}},
        {"one selected: no group", {1}, {"removeLoad"}},
        {"none selected", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same three loads serve every row, since the recording controller leaves them in the
        // case. The selection of the row before has to be cleared first.
        for (CLoad* load : plates)
            load->unSelect();
        for (int i : c.selected)
            plates[std::size_t(i)]->select();
        RecordingController controller;
        // The answer is 1 in every row, also when nothing was selected, so it does not tell
        // whether a load was removed.
        EXPECT_EQ(CControllerHandOver::removeSelectedLoads(dead, lkPlanar, QStringLiteral("Delete Plate Loads")), 1);
        EXPECT_EQ(controller.calls(), c.calls);
        // The last in the list first.
        std::size_t removed = 0;
        for (std::size_t i = 0; i < controller.calls().size(); ++i) {
            if (controller.calls()[i] != "removeLoad")
                continue;
            EXPECT_EQ(controller.caseAt(i), dead);
            // With loads 0 and 2 selected, the first removal is compared with entry 2 - 1 - 0 = 1,
            // which is load 2, and the second with entry 0, which is load 0.
            EXPECT_EQ(controller.targetAt(i), plates[std::size_t(c.selected[c.selected.size() - 1 - removed++])]);
        }
    }
    RecordingController controller;
    // Without a case the answer is the same, and the controller is not called.
    EXPECT_EQ(CControllerHandOver::removeSelectedLoads(nullptr, lkPlanar, QStringLiteral("Delete Plate Loads")), 1);
    EXPECT_TRUE(controller.calls().empty());
}

// The steps build on each other: the loads created first are then moved, edited, deleted and
// restored. Changing the count or order in one step alters what the later ones find.
TEST_F(LoadHandOverTest, LoadChangesReachTheProgramsController)
{
    auto* node = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(node));
    CNodalLoad scratch;
    scratch.loadCase(dead);
    // The program's controller refuses a load that lies on no object, as the last step shows, so
    // the scratch needs a node before loads are copied from it.
    scratch.node(node);
    scratch.direction(edY);
    auto ok = [] { return int(IDOK); };

    // Three loads made in one run: one undo step.
    auto three = [&](const CControllerHandOver::AddLoad& addLoad) {
        // Three different magnitudes let the later steps tell the loads apart by value.
        for (double p : {-1.0, -2.0, -3.0}) {
            auto* load = new CNodalLoad(scratch);
            load->magnitude(p, 0);
            if (!addLoad(load))
                return false;
        }
        return true;
    };
    EXPECT_EQ(CControllerHandOver::addLoads(
                  ok, scratch, dead, QStringLiteral("Create Nodal Loads"), [] { return true; }, three,
                  CControllerHandOver::StopWhenRefused),
              IDOK);
    ASSERT_EQ(dead->nodalLoads(), 3);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Create Nodal Loads"));

    // The second load moved to the other case with a new magnitude.
    CLoad* second = dead->nodalLoad(2);
    CNodalLoad edited(*dead->nodalLoad(2));
    auto move = [&] {
        edited.magnitude(-8, 0);
        edited.loadCase(live);
        return int(IDOK);
    };
    EXPECT_EQ(CControllerHandOver::modifyLoad(move, dead, *second, edited, CControllerHandOver::StopWhenRefused), IDOK);
    EXPECT_EQ(dead->nodalLoads(), 2);
    ASSERT_EQ(live->nodalLoads(), 1);
    // The same object has changed its case, so pointers to it stay valid after the move.
    EXPECT_EQ(live->nodalLoad(1), second);
    EXPECT_EQ(live->nodalLoad(1)->magnitude(), -8);

    // The selected loads of a case take the flagged fields of the template.
    second->select();
    CData::resetCopyFlags();
    // The copy also takes over the case of the load, "live", and so names the case whose selected
    // loads are edited.
    CNodalLoad templ(*live->nodalLoad(1));
    templ.magnitude(-4, 0);
    auto flag = [] {
        CData::setCopyFlag(CLoad::flagMagnitude, true);
        return int(IDOK);
    };
    EXPECT_EQ(CControllerHandOver::modifySelectedLoads(flag, QStringLiteral("Edit Nodal Loads"), templ), IDOK);
    EXPECT_EQ(live->nodalLoad(1)->magnitude(), -4);
    // The first load is neither selected nor in the case of the template, so it keeps the -1 it
    // was created with.
    EXPECT_EQ(dead->nodalLoad(1)->magnitude(), -1);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Nodal Loads"));
    CData::resetCopyFlags();

    // The other two, selected, deleted in one step; undone together.
    CNodalLoad* const firstLoad = dead->nodalLoad(1);
    CNodalLoad* const secondLoad = dead->nodalLoad(2);
    firstLoad->select();
    secondLoad->select();
    EXPECT_EQ(CControllerHandOver::removeSelectedLoads(dead, lkNodal, QStringLiteral("Delete Nodal Loads")), 1);
    EXPECT_EQ(dead->nodalLoads(), 0);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Delete Nodal Loads"));
    // A single undo brings both loads back, which shows that the two removals were one step.
    ASSERT_TRUE(theController.undoLastChange());
    ASSERT_EQ(dead->nodalLoads(), 2);
    EXPECT_EQ(dead->nodalLoad(1), firstLoad);
    EXPECT_EQ(dead->nodalLoad(2), secondLoad);

    // A load on no object is refused with the controller's reason, and deleted.
    boxes.expect(QStringLiteral("The load is not on an object of the model."), IDOK);
    CountedLoad loose;
    loose.loadCase(dead);
    // Read after "loose" was created, so the count may return to this value only if the refused
    // copy has been deleted.
    const int before = CountedLoad::alive;
    auto one = [&](const CControllerHandOver::AddLoad& addLoad) { return addLoad(new CountedLoad(loose)); };
    EXPECT_EQ(CControllerHandOver::addLoads(ok, loose, dead, QStringLiteral("Create Nodal Loads"), nullptr, one,
                                            CControllerHandOver::StopWhenRefused),
              IDOK);
    EXPECT_EQ(CountedLoad::alive, before);
    EXPECT_EQ(dead->nodalLoads(), 2);
}

namespace {
// Answers every box with OK and notes whether the wait cursor was shown while it was up.
class CursorAtBoxes : public CMessageBoxResponder
{
public:
    std::vector<bool> waiting;
    // Takes the place of the current responder for its own lifetime and puts that one back at the
    // end. Objects of this kind must therefore end in the reverse order of their creation.
    CursorAtBoxes() : m_previous(AfxSetMessageBoxResponder(this)) {}
    ~CursorAtBoxes() override { AfxSetMessageBoxResponder(m_previous); }
    int respond(const Request&) override
    {
        // Sampled while the box is being answered, the moment at which the user would see the
        // cursor.
        waiting.push_back(IsWaitCursorShown());
        return IDOK;
    }

private:
    CMessageBoxResponder* m_previous;
};
} // namespace

// Every form is refused once and then run again. The controller must be called under the wait
// cursor, while the sheet and the box with the reason must be shown without it.
TEST_F(LoadHandOverTest, ControllerWorksUnderTheWaitCursorAndTheArrowIsBackForTheUser)
{
    auto* load = new CNodalLoad;
    ASSERT_TRUE(dead->add(load));
    // Needed by the deletion at the end, which works on the selected loads of the case.
    load->select();
    CNode object(0, 0, 0);
    CNodalLoad scratch;
    scratch.loadCase(dead);
    using Form = std::function<int(const CControllerHandOver::Run& run)>;
    struct Case
    {
        const char* what;
        const char* refused; // the call refused once, with a reason
        Form form;
    };
    const Case cases[] = {
        {"new object", "add",
         [&](const auto& run) {
             return CControllerHandOver::addNew(
                 run, [&] { return new CNode(object); }, CControllerHandOver::RunAgainWhenRefused);
         }},
        {"edited object", "modify",
         [&](const auto& run) { return CControllerHandOver::modifyOne(run, object, object); }},
        {"edited selection", "modifySelected",
         [&](const auto& run) {
             return CControllerHandOver::modifySelection(run, QStringLiteral("Edit Nodes"), object);
         }},
        {"new object, once", "add",
         [&](const auto& run) { return CControllerHandOver::addOnce(run, [&] { return new CNode(object); }); }},
        {"new loads", "addLoad",
         [&](const auto& run) {
             // The && stops after a refused first load, so the second is not made in that run.
             auto create = [&](const CControllerHandOver::AddLoad& addLoad) {
                 return addLoad(new CNodalLoad(scratch)) && addLoad(new CNodalLoad(scratch));
             };
             return CControllerHandOver::addLoads(
                 run, scratch, dead, QStringLiteral("Create Nodal Loads"), [] { return true; }, create,
                 CControllerHandOver::RunAgainWhenRefused);
         }},
        {"edited load", "modifyLoad",
         [&](const auto& run) {
             return CControllerHandOver::modifyLoad(run, dead, *load, scratch,
                                                    CControllerHandOver::RunAgainWhenRefused);
         }},
        {"edited loads", "modifySelectedLoads",
         [&](const auto& run) {
             return CControllerHandOver::modifySelectedLoads(run, QStringLiteral("Edit Nodal Loads"), scratch);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingController controller;
        controller.refuse(c.refused, 1, QStringLiteral("Refused."));
        CursorAtBoxes shown;
        std::vector<bool> sheetWaiting;
        int runs = 0;
        // Run 1 meets the refusal and run 2 is accepted. A form that goes on asking is ended by
        // the cancel of run 3, so the test cannot loop for ever.
        auto run = [&] {
            sheetWaiting.push_back(IsWaitCursorShown());
            // The edits of a selection make no call when no field is flagged, and then there would
            // be neither a refusal nor a cursor to look at.
            CData::setCopyFlag(CLoad::flagMagnitude, true); // a changed field
            return ++runs <= 2 ? IDOK : IDCANCEL;
        };
        c.form(run);
        // The list has exactly one entry, so this also checks that the reason was shown once.
        EXPECT_EQ(shown.waiting, std::vector<bool>{false}) << "the refusal is shown with the arrow";
        // Compared with a list of the same length, because the forms differ in how often they run
        // the sheet.
        EXPECT_EQ(sheetWaiting, std::vector<bool>(sheetWaiting.size(), false)) << "the user works in the sheet";
        std::size_t changes = 0;
        for (std::size_t i = 0; i < controller.calls().size(); ++i) {
            // The group calls are left out, as the wait cursor is required only for the changes
            // themselves. The start call carries the title after its name and is matched by its
            // beginning.
            if (controller.calls()[i].rfind("startGroupChange", 0) == 0 || controller.calls()[i] == "endGroupChange")
                continue;
            ++changes;
            EXPECT_TRUE(controller.waitingAt(i)) << controller.calls()[i];
        }
        // Without a recorded change the loop above would have checked nothing and still passed.
        EXPECT_GE(changes, 1u);
        EXPECT_FALSE(IsWaitCursorShown());
        // Qt keeps override cursors on a stack and gives null when it is empty, so each cursor
        // that was set has also been taken off.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // Deleting the selected loads has no dialog: the whole of it waits.
    RecordingController controller;
    EXPECT_EQ(CControllerHandOver::removeSelectedLoads(dead, lkNodal, QStringLiteral("Delete Nodal Loads")), 1);
    ASSERT_EQ(controller.calls(), Calls{"removeLoad"});
    EXPECT_TRUE(controller.waitingAt(0));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Where the recording controller only shows the call that takes loads back, this checks its effect
// on the case and on the undo list.
TEST_F(LoadHandOverTest, RefusedRunLeavesNoneOfItsLoadsOnTheProgramsController)
{
    CNode* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = new CNode(i, 0, 0);
        ASSERT_TRUE(theController.add(nodes[i]));
    }
    boxes.expect(QStringLiteral("The load is not on an object of the model."), IDOK);
    CNodalLoad scratch;
    scratch.loadCase(dead);
    scratch.direction(edY);
    int run = 0;
    auto runs = [&] {
        // Counted before the loads of the run are made, so the creation below sees 1 in the first
        // run and 2 in the second.
        ++run;
        return int(IDOK);
    };
    // The first run's third load lies on no node (refused); the second run loads all three.
    auto create = [&](const CControllerHandOver::AddLoad& addLoad) {
        for (int i = 0; i < 3; ++i) {
            auto* load = new CNodalLoad(scratch);
            // In the first run loads 0 and 1 are accepted before load 2 is refused. Two loads are
            // then already in the case and have to be taken back.
            load->node(run == 1 && i == 2 ? nullptr : nodes[i]);
            if (!addLoad(load))
                return false;
        }
        return true;
    };
    EXPECT_EQ(CControllerHandOver::addLoads(
                  runs, scratch, dead, QStringLiteral("Create Nodal Loads"), [] { return true; }, create,
                  CControllerHandOver::RunAgainWhenRefused),
              IDOK);
    EXPECT_EQ(run, 2);
    // If the two loads of the refused run had stayed, there would be 5.
    ASSERT_EQ(dead->nodalLoads(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CNodalLoad*>(dead->nodalLoad(i + 1))->node(), nodes[i]) << "load " << i + 1;
    // One undo step, the accepted run's; the refused run left none behind.
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Create Nodal Loads"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->nodalLoads(), 0);
    // With the accepted run undone, a step of the same name here would be one left by the refused
    // run.
    EXPECT_NE(theController.undoMenu(), QStringLiteral("Create Nodal Loads"));
}
