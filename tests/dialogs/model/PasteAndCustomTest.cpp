// Paste member properties and the custom section dialog, driven as the user drives them.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Property.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/ModelEntries.h"
#include "dialogs/model/CustomBlobDialog.h"
#include "dialogs/model/PasteMemberProperties.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;
using P = CPasteMemberProperties;

// Fixture for the paste and custom section tests: a space frame with four nodes on the X axis, 120
// in apart, and three members in a row between them. The first member is the source; the other two
// are selected and so receive the paste. Both dialogs keep static state, which outlives a single
// test, so SetUp clears it.
class PasteAndCustom : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CData::resetCopyFlags();
        CCustomBlobDialog::resetRemembered();
        for (double x : {0.0, 120.0, 240.0, 360.0}) {
            auto* n = new CNode(x, 0, 0);
            EXPECT_TRUE(theController.add(n));
            nodes.push_back(n);
        }
        // The source is not selected here, unlike the targets, so a paste onto the selection is
        // judged only on the other two members.
        source = new CMember(nodes[0], nodes[1]);
        EXPECT_TRUE(theController.add(source));
        // Members 1-2 and 2-3 by node index; the source already took 0-1.
        for (int i = 1; i < 3; ++i) {
            auto* m = new CMember(nodes[i], nodes[i + 1]);
            EXPECT_TRUE(theController.add(m));
            m->select();
            targets.push_back(m);
        }
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    std::vector<CNode*> nodes;
    CMember* source = nullptr;
    std::vector<CMember*> targets;
};

} // namespace

TEST_F(PasteAndCustom, SummaryOfAdditionalProperties)
{
    // The summary has one line per property group, and section() with '\n' picks a line by its
    // index.
    EXPECT_EQ(P::additionalSummary(*source).section('\n', 0, 0), "Releases:  None");
    source->releaseCode(1, edRY);
    source->releaseCode(2, edX | edRZ);
    source->oneWayAction(eowTensionOnly);
    const QString s = P::additionalSummary(*source);
    // Each release is followed by a comma and a blank, the last one too, so the trailing ", "
    // belongs to the expected text. The digit is the member end: edRY at end 1 gives "My 1", edX
    // with edRZ at end 2 gives "Fx 2, Mz 2".
    EXPECT_EQ(s.section('\n', 0, 0), "Releases:  My 1, Fx 2, Mz 2, ");
    EXPECT_EQ(s.section('\n', 1, 1), QStringLiteral("One-Way Action:  %1").arg(OneWayOptionName[eowTensionOnly]));
    EXPECT_TRUE(s.section('\n', 2, 2).startsWith("Offset y = "));
}

// Each group onto the two selected members through the program's controller, one undo step; and
// what the other groups keep.
TEST_F(PasteAndCustom, EachGroupOntoTwoMembersInOneStep)
{
    // property() is changed on a copy and handed back with property(section, 1). The source is set
    // up directly, not through the controller, so this preparation adds no undo step.
    CProperty section = source->property(1);
    section.standardType(estRectangle, true);
    section.name("R1");
    source->property(section, 1);
    double beta = 0.3;
    source->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
    source->releaseCode(2, edRZ);
    source->setCenterlineOffset(edY, 2.0);
    source->oneWayAction(eowCompressionOnly);
    // Both targets start out alike in the compared values, so one copy, taken before the first
    // paste, serves to judge both after an undo.
    const CMember before = *targets[0];
    struct Case
    {
        int box;
        bool section, beta, additional;
    };
    // One box is ticked per round, and the last round ticks none. The three bools name the groups
    // that must arrive; a false one checks that the group did not come along with another.
    for (const Case& c : {Case{P::IDC_SHAPE, true, false, false}, Case{P::IDC_BETA, false, true, false},
                          Case{P::IDC_ADDITIONAL, false, false, true}, Case{0, false, false, false}}) {
        SCOPED_TRACE(c.box);
        ScriptedDialogs dialogs;
        // The script is registered first because PasteMemberPropertiesDialog blocks until the
        // dialog is closed, which the click on IDOK in here does.
        dialogs.expect("Paste Member Properties", [&](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, P::IDC_SHAPE_TEXT), "R1");
            if (c.box)
                EXPECT_TRUE(CDlgItems::click(&d, c.box));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        // Kept for the round without a box: if OK did nothing, the undo entry still reads the same
        // afterwards.
        const QString undoBefore = theController.undoMenu();
        EXPECT_EQ(PasteMemberPropertiesDialog(nullptr, *source), IDOK);
        for (CMember* t : targets) {
            // Comparing two bools checks both directions. In the beta round, for instance, the
            // name must not be "R1" while beta must be 0.3.
            EXPECT_EQ(t->property(1).name() == "R1", c.section);
            EXPECT_NEAR(t->property(1).beta(), c.beta ? 0.3 : 0.0, 1e-12);
            EXPECT_EQ(t->releaseCode(2), c.additional ? edRZ : 0);
            EXPECT_EQ(t->oneWayAction(), c.additional ? eowCompressionOnly : eowTwoWay);
            EXPECT_NEAR(t->centerlineOffset(edY), c.additional ? 2.0 : 0.0, 1e-12);
        }
        if (c.box) {
            // A single undo has to take the paste back from both targets. The next round depends
            // on it: a section left over from the IDC_SHAPE round would fail the name check of the
            // IDC_BETA round.
            EXPECT_TRUE(theController.undoLastChange());
            for (CMember* t : targets)
                EXPECT_TRUE(t->isEqual(before) || t->property(1).name() == before.property(1).name());
        } else {
            EXPECT_EQ(theController.undoMenu(), undoBefore) << "nothing chosen: nothing done";
        }
    }
}

TEST_F(PasteAndCustom, ARefusalIsShownAndTheDialogStays)
{
    // The dialog function takes no controller argument; while this object lives, the dialog's
    // calls arrive here and are recorded.
    RecordingController controller;
    // Refuses one modifySelected call, so the first OK fails and the second goes through.
    controller.refuse("modifySelected", 1, "The members cannot take this section.");
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("The members cannot take this section.", IDOK);
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::click(&d, P::IDC_MATERIAL));
        CDlgItems::click(&d, IDOK);
        // A result of 0 means the dialog has not ended. The second click on IDOK then sends the
        // same choice again, which explains the two recorded calls.
        EXPECT_EQ(d.result(), 0) << "still open after the refusal";
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(PasteMemberPropertiesDialog(nullptr, *source), IDOK);
    EXPECT_EQ(controller.calls(), (Calls{"modifySelected", "modifySelected"}));
    // One box was ticked, so the call must carry exactly one flag.
    EXPECT_EQ(controller.flagsAt(0), std::vector<int>{300});
    EXPECT_EQ(boxes.texts(), QStringList{"The members cannot take this section."});
}

// The custom section: names, values and the plausibility question.
TEST_F(PasteAndCustom, CustomSection)
{
    using B = CCustomBlobDialog;
    // Puts a section named "USED" into the model by modifying the source with a changed copy. The
    // name test of the dialog needs a name that is already taken.
    CProperty named = source->property(1);
    named.name("USED");
    CMember changed = *source;
    changed.property(named, 1);
    CData::resetCopyFlags();
    // An ASSERT, because the cases below mean nothing if "USED" is not in the model.
    ASSERT_TRUE(theController.modify(source, &changed));
    struct Case
    {
        const char* what;
        bool edit;
        // Null leaves the name box as the dialog offers it; an empty string is really typed.
        const char* name;
        std::vector<std::pair<int, const char*>> typed; // value index, text
        std::vector<std::pair<QString, int>> boxes;     // messages and answers, in order
        bool accepted;
    };
    // Index 1 is Iz and index 4 is Sz. The plausibility question comes only when Sz is greater
    // than Iz: 1 against 1 passes silently, 2 against 1 asks, and 40 against 400 is far below. The
    // edited case keeps "USED" although the model already has it, since only a new section is
    // tested for a unique name.
    const Case cases[] = {
        {"new, accepted", false, "C1", {{0, "12 in^2"}, {1, "400 in^4"}, {4, "40 in^3"}}, {}, true},
        {"empty name", false, "", {}, {{"Please enter a name for this custom shape.", IDOK}}, false},
        {"name of a model section",
         false,
         "USED",
         {},
         {{"Please choose a unique name for this custom shape.", IDOK}},
         false},
        {"edited keeps its name, no name test", true, nullptr, {}, {}, true},
        {"negative value",
         false,
         "C2",
         {{3, "-1 in^4"}},
         {{"All basic properties (A,I,J,S) must be positive values.", IDOK}},
         false},
        {"unreadable value",
         false,
         "C3",
         {{2, "abc"}},
         {{"Unable to read \"abc\" as a moment of inertia.", IDOK}},
         false},
        {"Sz equal to Iz passes", false, "C4", {{1, "1 in^4"}, {4, "1 in^3"}}, {}, true},
        {"Sz above Iz asked, No keeps it open",
         false,
         "C5",
         {{1, "1 in^4"}, {4, "2 in^3"}},
         {{"It is unusual for 'civil/structural' section modulus values to be less than the corresponding moment of "
           "inertia.  Is this OK?",
           IDNO}},
         false},
        {"Sz above Iz asked, Yes",
         false,
         "C6",
         {{1, "1 in^4"}, {4, "2 in^3"}},
         {{"It is unusual for 'civil/structural' section modulus values to be less than the corresponding moment of "
           "inertia.  Is this OK?",
           IDYES}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Most cases type only some of the values, so the others must come from the same starting
        // values each time and not from what an earlier case entered.
        CCustomBlobDialog::resetRemembered();
        // A fresh copy per case, so target still carries "USED" when nothing was assigned.
        CProperty target = named;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.expect(text, answer);
        // then() is used without a caption because it differs between new and edit; the first
        // check covers it.
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.edit ? "Edit Custom 'Blob' Shape" : "New Custom 'Blob' Shape");
            if (c.name)
                EXPECT_TRUE(CDlgItems::type(&d, B::IDC_NAME, c.name));
            // The value boxes have consecutive ids from IDC_AREA on, so the index in a case is the
            // offset to its box.
            for (const auto& [i, text] : c.typed)
                EXPECT_TRUE(CDlgItems::type(&d, B::IDC_AREA + i, text));
            CDlgItems::click(&d, IDOK);
            // A refused entry leaves the dialog open, and DoModal would not return without the
            // Cancel.
            if (!c.accepted) {
                EXPECT_EQ(d.result(), 0) << "kept open";
                EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
            }
        });
        CCustomBlobDialog dialog(nullptr, target, c.edit);
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL);
        if (!c.accepted) {
            // Cases C2 to C5 typed another name before they were refused, so "USED" shows that the
            // entries stayed in the dialog.
            EXPECT_EQ(target.name(), "USED") << "nothing assigned";
            continue;
        }
        EXPECT_EQ(target.type(), eptCustom);
        EXPECT_EQ(target.name(), c.edit ? "USED" : c.name);
        // Only this case types the values compared here. The modulus at index 0 was not typed and
        // therefore shows the starting value.
        if (std::string(c.what) == "new, accepted") {
            EXPECT_NEAR(target.area(0), 12, 1e-9);
            EXPECT_NEAR(target.momentOfInertia(2), 400, 1e-9);
            EXPECT_NEAR(target.principalSectionModulus(2), 40, 1e-9);
            EXPECT_NEAR(target.principalSectionModulus(0), 0.5, 1e-9) << "the value offered at start";
            EXPECT_FALSE(target.canTaper());
        }
        EXPECT_EQ(source->property(1).name(), "USED") << "the model is untouched";
    }
}
