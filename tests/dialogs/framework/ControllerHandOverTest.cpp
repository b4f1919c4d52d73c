// The hand-over of an entry function's result to the controller: which calls, in which order,
// and when the sheet runs again; checked with the recording controller.
#include "dialogs/framework/ControllerHandOver.h"
#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/framework/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;

namespace {

// A model object with one value and a count of the living copies (to see that refused objects
// are deleted).
class Probe : public CData
{
public:
    // The page in this file and the tests set this flag to say that the value was changed. Without
    // it a change to the selection is not sent.
    enum : int { flagValue = 10 };
    static inline int alive = 0;
    double value = 0;

    // Both constructors count and the destructor takes one off, so the number stays right for
    // copies too. Assignment creates no object and leaves it alone. Clones go through the copy
    // constructor and are counted.
    Probe() { ++alive; }
    Probe(const Probe& other) : CData(other), value(other.value) { ++alive; }
    Probe& operator=(const Probe&) = default;
    ~Probe() override { --alive; }
    CData* clone() const override { return new Probe(*this); }
};

using Calls = std::vector<std::string>;

// A run that answers from a list of results and notes the scratch value it was shown.
struct Runs
{
    explicit Runs(std::vector<int> answers, const Probe* shownScratch = nullptr)
        : results(std::move(answers)), scratch(shownScratch)
    {
    }
    std::vector<int> results;
    // Not owned. It may be null, and then no values are noted.
    const Probe* scratch = nullptr;
    std::vector<double> shown;
    std::size_t next = 0;
    int operator()()
    {
        // The value is noted at the start of the run, before the caller's code changes the
        // scratch, so it is what a sheet would display on opening.
        if (scratch)
            shown.push_back(scratch->value);
        // Once the list is used up, each further run answers Cancel. Code that runs the sheet too
        // often therefore ends with a wrong result and does not loop for ever.
        return next < results.size() ? results[next++] : IDCANCEL;
    }
};

// The copy flags are static state of CData shared by all objects, so they are reset on both sides
// of each test.
class HandOverTest : public testing::Test
{
protected:
    void SetUp() override { CData::resetCopyFlags(); }
    void TearDown() override { CData::resetCopyFlags(); }
    // While a recording controller lives, the hand-over calls go to it in place of the program's
    // controller. A test that constructs another one gets the calls there until that one is
    // destroyed.
    RecordingController controller;
    bvtest::ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(HandOverTest, NewObjectIsAddedOnOk)
{
    // The scratch holds the entered values, and the object to add is made from it by the second
    // argument. The value 4 has to arrive in the added object by that route.
    Probe scratch;
    scratch.value = 4;
    Runs runs{{IDOK}};
    const int result = CControllerHandOver::addNew(
        std::ref(runs), [&] { return new Probe(scratch); }, CControllerHandOver::StopWhenRefused);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(controller.calls(), Calls{"add"});
    ASSERT_EQ(controller.added().size(), 1u);
    EXPECT_EQ(dynamic_cast<const Probe&>(*controller.added()[0]).value, 4);
}

TEST_F(HandOverTest, RefusedNewObjectIsDeletedAndTheSheetRunsAgainWhereAsked)
{
    struct Case
    {
        CControllerHandOver::ERefusal onRefusal;
        std::vector<int> results;
        Calls calls;
        int result;
        std::size_t added;
    };
    // In the first row the first add is refused, the sheet runs again and the second add succeeds:
    // two calls, one object. In the third row the sheet is not run again, yet the result is still
    // IDOK. The result says how the sheet was closed, not whether the object was accepted.
    const Case cases[] = {
        {CControllerHandOver::RunAgainWhenRefused, {IDOK, IDOK}, {"add", "add"}, IDOK, 1},
        {CControllerHandOver::RunAgainWhenRefused, {IDOK, IDCANCEL}, {"add"}, IDCANCEL, 0},
        {CControllerHandOver::StopWhenRefused, {IDOK, IDOK}, {"add"}, IDOK, 0},
        // A wizard's Finish confirms as OK does.
        {CControllerHandOver::RunAgainWhenRefused, {ID_WIZFINISH, ID_WIZFINISH}, {"add", "add"}, ID_WIZFINISH, 1},
    };
    for (const Case& c : cases) {
        RecordingController local;
        local.refuse("add");
        const int before = Probe::alive;
        Probe scratch;
        Runs runs{c.results};
        const int result = CControllerHandOver::addNew(
            std::ref(runs), [&] { return new Probe(scratch); }, c.onRefusal);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(local.calls(), c.calls);
        EXPECT_EQ(local.added().size(), c.added);
        // The scratch and what the controller keeps are all that live.
        EXPECT_EQ(Probe::alive, before + 1 + int(c.added) + int(c.calls.size()));
    }
}

TEST_F(HandOverTest, CancelHandsNothingOver)
{
    Probe object;
    Probe scratch;
    Runs runs{{IDCANCEL}};
    EXPECT_EQ(CControllerHandOver::addNew(
                  std::ref(runs), [&] { return new Probe(scratch); }, CControllerHandOver::RunAgainWhenRefused),
              IDCANCEL);
    // The only listed answer was used by the call above. This run gets Cancel because the list is
    // exhausted.
    EXPECT_EQ(CControllerHandOver::modifyOne(std::ref(runs), object, scratch), IDCANCEL);
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(HandOverTest, EditedObjectIsModifiedAndTheSheetRunsAgainWithTheUsersValues)
{
    Probe object;
    object.value = 1;
    Probe scratch = object;
    controller.refuse("modify");
    Runs runs{{IDOK, IDOK}, &scratch};
    int run = 0;
    // The order inside matters: the run first notes what it was shown, then the scratch takes the
    // new value. Run one is shown 1 and leaves 10, which is refused. Run two is shown 10 and
    // leaves 11, which is accepted. Filling the scratch from the object again between runs would
    // show 1 twice.
    auto userRun = [&] {
        const int r = runs();
        scratch.value = 10 + run++; // what the user typed in this run
        return r;
    };
    EXPECT_EQ(CControllerHandOver::modifyOne(userRun, object, scratch), IDOK);
    EXPECT_EQ(controller.calls(), (Calls{"modify", "modify"}));
    // The target is the model's own object, while the new values travel separately in the scratch.
    EXPECT_EQ(controller.targetAt(0), &object);
    EXPECT_EQ(controller.sent<Probe>(1)->value, 11);
    // The second run showed what the user entered in the first.
    EXPECT_EQ(runs.shown, (std::vector<double>{1, 10}));
}

TEST_F(HandOverTest, SelectionIsOneGroupAroundEveryRun)
{
    struct Case
    {
        const char* what;
        std::vector<int> results;
        bool flagged;
        int refusals;
        Calls calls;
        int result;
    };
    // One group encloses all the runs. In "refused, then applied" there is one start, two attempts
    // and one end, so the user gets a single undo step. The group is also closed after Cancel and
    // when there was nothing to apply.
    const Case cases[] = {
        {"applied", {IDOK}, true, 0, {"startGroupChange:Edit Nodes", "modifySelected", "endGroupChange"}, IDOK},
        {"nothing flagged", {IDOK}, false, 0, {"startGroupChange:Edit Nodes", "endGroupChange"}, IDOK},
        {"cancelled", {IDCANCEL}, true, 0, {"startGroupChange:Edit Nodes", "endGroupChange"}, IDCANCEL},
        {"refused, then applied",
         {IDOK, IDOK},
         true,
         1,
         {"startGroupChange:Edit Nodes", "modifySelected", "modifySelected", "endGroupChange"},
         IDOK},
        {"refused, then cancelled",
         {IDOK, IDCANCEL},
         true,
         1,
         {"startGroupChange:Edit Nodes", "modifySelected", "endGroupChange"},
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingController local;
        local.refuse("modifySelected", c.refusals);
        CData::resetCopyFlags();
        Probe scratch;
        // The flag is set before the answer is known, so the cancelled row has it set as well.
        // That row shows that Cancel alone is enough to keep the change from being sent.
        auto run = [&, runs = Runs{c.results}]() mutable {
            if (c.flagged)
                CData::setCopyFlag(Probe::flagValue, true); // what a page does for a changed field
            return runs();
        };
        EXPECT_EQ(CControllerHandOver::modifySelection(run, "Edit Nodes", scratch), c.result);
        EXPECT_EQ(local.calls(), c.calls);
        EXPECT_EQ(local.openGroups(), 0);
    }
}

TEST_F(HandOverTest, RunOnceFormsAnswerOneOrTwo)
{
    Probe object;
    Probe scratch;
    // One list serves both calls, each of which takes a single answer.
    Runs accepted{{IDOK, IDOK}};
    EXPECT_EQ(CControllerHandOver::addOnce(std::ref(accepted), [&] { return new Probe(scratch); }), 1);
    EXPECT_EQ(CControllerHandOver::modifyOnce(std::ref(accepted), object, scratch), 1);
    controller.refuse("add");
    controller.refuse("modify");
    // Counting starts after the two accepted calls, so their objects and copies are already
    // included and only the refused and cancelled calls can change the number.
    const int before = Probe::alive;
    Runs refused{{IDOK, IDOK}};
    // These forms do not run the sheet again: a refusal gives 2 at once, the same answer as
    // Cancel. The second IDOK in the list is therefore left for the modify call.
    EXPECT_EQ(CControllerHandOver::addOnce(std::ref(refused), [&] { return new Probe(scratch); }), 2);
    EXPECT_EQ(CControllerHandOver::modifyOnce(std::ref(refused), object, scratch), 2);
    Runs cancelled{{IDCANCEL, IDCANCEL}};
    EXPECT_EQ(CControllerHandOver::addOnce(std::ref(cancelled), [&] { return new Probe(scratch); }), 2);
    EXPECT_EQ(CControllerHandOver::modifyOnce(std::ref(cancelled), object, scratch), 2);
    EXPECT_EQ(controller.calls(), (Calls{"add", "modify", "add", "modify"}));
    EXPECT_EQ(Probe::alive, before + 2); // the copies the double keeps of the two refused calls
}

TEST_F(HandOverTest, GroupChangeIsPairedOnEveryPath)
{
    {
        // With false as its second argument the object opens no group and must not close one
        // either. The recorded list holds one start and one end although two objects were
        // destroyed.
        CGroupChange closed("Create Nodal Loads", false);
        CGroupChange open("Create Nodal Loads");
        EXPECT_TRUE(open.isOpen());
        EXPECT_EQ(controller.openGroups(), 1);
    }
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Create Nodal Loads", "endGroupChange"}));
}

namespace {

// An entry function as the library writes them, on a sheet of one page that edits the probe's
// value: mode 2 edits the given object, mode 3 the selection with it as the template.
class ValuePage : public CBVPropertyPage
{
public:
    enum { IDC_VALUE = 1300 };
    static const int smHelpContext[];
    // This refers to the caller's scratch, which outlives the page. Values entered here are still
    // there when the sheet is built again after a refusal.
    Probe& probe;
    int mode;

    ValuePage(Probe& p, int m)
        : CBVPropertyPage(2200, QStringLiteral("Value"), smHelpContext, "value"), probe(p), mode(m)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(SetDlgCtrlID(new QLineEdit(this), IDC_VALUE));
    }
    BOOL OnInitDialog() override
    {
        SetDlgItemText(IDC_VALUE, QString::number(probe.value));
        return TRUE;
    }
    BOOL OnApply() override
    {
        bool ok = false;
        const double v = GetDlgItemText(IDC_VALUE).toDouble(&ok);
        // Text that is not a number stops the apply before the scratch or the flag is touched.
        if (!ok)
            return FALSE;
        // For a selection, an untouched value must not be flagged, or every selected object would
        // be given the template's value. With 2 on show and 2 read back, mode 3 sets nothing and
        // mode 2 still writes and flags it.
        if (v != probe.value || mode != 3) {
            probe.value = v;
            CData::setCopyFlag(Probe::flagValue, true);
        }
        return TRUE;
    }
};
const int ValuePage::smHelpContext[] = {IDC_VALUE, 20410, 0};

int ValueDialog(Probe& object, int mode)
{
    Probe scratch;
    // Flags left by an earlier dialog would count as changes made in this one, so they are cleared
    // before the sheet runs.
    CData::resetCopyFlags();
    scratch = object;
    // Each run builds a new sheet and page from the same scratch. That is how a sheet that comes
    // back after a refusal shows what the user typed and not the object's old value.
    auto run = [&] {
        TPropertySheet sheet(mode == 2 ? QStringLiteral("Edit Value") : QStringLiteral("Edit Selected Values"));
        ValuePage page(scratch, mode);
        sheet.AddPage(&page);
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
        return int(sheet.DoModal());
    };
    if (mode == 2)
        return CControllerHandOver::modifyOne(run, object, scratch);
    return CControllerHandOver::modifySelection(run, "Edit Values", scratch);
}

} // namespace

TEST_F(HandOverTest, RefusalIsShownWithTheControllersReason)
{
    Probe object;
    Probe scratch;
    controller.refuse("modify", 1, QStringLiteral("The node is not part of the model."));
    controller.refuse("modifySelected", 1, QStringLiteral("Members need two different nodes."));
    // The expected boxes are listed in the order of the two calls below. In each call the first OK
    // is refused and its reason shown, then the sheet runs again and is cancelled.
    boxes.expect(QStringLiteral("The node is not part of the model."), IDOK);
    boxes.expect(QStringLiteral("Members need two different nodes."), IDOK);
    Runs edit{{IDOK, IDCANCEL}};
    EXPECT_EQ(CControllerHandOver::modifyOne(std::ref(edit), object, scratch), IDCANCEL);
    // Without a flag the selection would not be sent at all, and there would be nothing to refuse.
    CData::setCopyFlag(Probe::flagValue, true);
    Runs selection{{IDOK, IDCANCEL}};
    EXPECT_EQ(CControllerHandOver::modifySelection(std::ref(selection), QStringLiteral("Edit Members"), scratch),
              IDCANCEL);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(HandOverTest, EntryFunctionDrivenAsTheUserDrivesIt)
{
    Probe object;
    object.value = 2;
    controller.refuse("modify");
    ScriptedDialogs dialogs;
    // One script is needed for each time the sheet opens. The refused first OK makes that two for
    // a single call of the entry function.
    dialogs.expect("Edit Value", [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::type(&d, ValuePage::IDC_VALUE, QStringLiteral("7.5")));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // Refused: the sheet comes back with the value the user typed.
    dialogs.expect("Edit Value", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, ValuePage::IDC_VALUE), QStringLiteral("7.5"));
        EXPECT_TRUE(CDlgItems::type(&d, ValuePage::IDC_VALUE, QStringLiteral("8")));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(ValueDialog(object, 2), IDOK);
    EXPECT_EQ(controller.calls(), (Calls{"modify", "modify"}));
    // The first record still holds 7.5 although the scratch has moved on to 8, so the recording
    // controller keeps a copy made at the time of the call.
    EXPECT_EQ(controller.sent<Probe>(0)->value, 7.5);
    EXPECT_EQ(controller.sent<Probe>(1)->value, 8);
    EXPECT_EQ(object.value, 2); // the model changes only through the controller

    // OK without a change applies nothing to the selection, in an undo group all the same.
    RecordingController selection;
    ScriptedDialogs more;
    more.expect("Edit Selected Values", ScriptedDialogs::press(IDOK));
    EXPECT_EQ(ValueDialog(object, 3), IDOK);
    EXPECT_EQ(selection.calls(), (Calls{"startGroupChange:Edit Values", "endGroupChange"}));
}

TEST_F(HandOverTest, WizardFinishedHandsItsNewObjectOver)
{
    // A design wizard as the library builds them: the object is made when the user finishes.
    Probe scratch;
    auto wizard = [&] {
        TPropertySheet sheet(QStringLiteral("Create New Design Group"));
        ValuePage page(scratch, 1);
        sheet.AddPage(&page);
        sheet.m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
        return int(sheet.DoModal());
    };
    ScriptedDialogs dialogs;
    // Finish closes the wizard with its own result, ID_WIZFINISH, and the hand-over has to treat
    // that as a confirmation and pass it on unchanged.
    dialogs.expect("Create New Design Group", ScriptedDialogs::press(ID_WIZFINISH));
    EXPECT_EQ(CControllerHandOver::addNew(
                  wizard, [&] { return new Probe(scratch); }, CControllerHandOver::StopWhenRefused),
              ID_WIZFINISH);
    EXPECT_EQ(controller.calls(), Calls{"add"});
    dialogs.expect("Create New Design Group", ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(CControllerHandOver::addNew(
                  wizard, [&] { return new Probe(scratch); }, CControllerHandOver::StopWhenRefused),
              IDCANCEL);
    // The one entry is from the finished wizard above; the cancelled one added nothing to the
    // list.
    EXPECT_EQ(controller.calls(), Calls{"add"});
}

TEST(ProgramController, ChangesReachTheProgramsControllerAndItsRefusalsAreShown)
{
    // This test does not use the fixture, so no recording controller is alive and the calls reach
    // the real one. It also has to reset the copy flags itself.
    theController.openNewProject();
    auto* node = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(node));

    // Mode 3 of an entry function on the real controller: one undo step under the label.
    node->select();
    CData::resetCopyFlags();
    CNode scratch = *node;
    scratch.x(5);
    // A change to the selection needs both parts: the node selected above, and a flag for the
    // field. The scratch's x of 5 then replaces the node's 0.
    CData::setCopyFlag(CCoordinate::flagAlignX, true);
    EXPECT_EQ(CControllerHandOver::modifySelection([] { return int(IDOK); }, QStringLiteral("Edit Nodes"), scratch),
              IDOK);
    EXPECT_EQ(node->x(), 5);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Edit Nodes"));

    // A refused addition: the controller's reason is shown, the object deleted.
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Objects of this kind cannot be added to the model."), IDOK);
    const int before = Probe::alive;
    EXPECT_EQ(CControllerHandOver::addOnce([] { return int(IDOK); }, [] { return new Probe; }), IDCANCEL);
    // The real controller keeps no record of its calls, so the count must return exactly to its
    // earlier value. One more would mean that the refused object was not deleted.
    EXPECT_EQ(Probe::alive, before);
    CData::resetCopyFlags();
    theController.closeProject();
}

TEST(ProgramController, MergeReachesTheControllerAndTheDouble)
{
    theController.openNewProject();
    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(0, 0, 0.001);
    ASSERT_TRUE(theController.add(a));
    ASSERT_TRUE(theController.add(b));
    {
        RecordingController controller;
        controller.refuse("merge");
        EXPECT_FALSE(DialogController().merge(b, a));
        // The refusal is used up by the first call, so the same request now succeeds. Both appear
        // in the record, as refused calls are noted too.
        EXPECT_TRUE(DialogController().merge(b, a));
        EXPECT_EQ(controller.calls(), (Calls{"merge", "merge"}));
        EXPECT_EQ(controller.targetAt(1), b);
        EXPECT_EQ(controller.mergedInto(1), a);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 2) << "the double changes nothing";
    }
    // The recording controller was destroyed at the end of the block, so the same call now goes to
    // the real controller. The first argument is merged into the second: b disappears and a
    // remains as node 1.
    EXPECT_TRUE(DialogController().merge(b, a));
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
    EXPECT_EQ(theModel.node(1, EScope::All), a);
    theController.closeProject();
}
