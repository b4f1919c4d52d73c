// The inspector contract as the row engine gives it, over an inspector with a row of every cell
// kind: neutral answers, "Varies", refusals, tri-state cycling, sections and the copy-flag
// protocol of Apply.
#include "SampleInspector.h"
#include "common/RecordingController.h"

#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"

#include <gtest/gtest.h>

using bvtest::SampleInspector;

namespace {

// Rules name single rows and runs of rows, the last row of a run included.
static_assert(CRowSet{1, {7, 9}}.has(1) && CRowSet{1, {7, 9}}.has(7) && CRowSet{1, {7, 9}}.has(9));
// The neighbours 6 and 10 lie just outside the run 7 to 9 and must not match. The last check
// covers a set made of one run alone, up to its end at 255.
static_assert(!CRowSet{1, {7, 9}}.has(6) && !CRowSet{1, {7, 9}}.has(10) && CRowSet{{200, 255}}.has(255));

// Gives the tests two nodes that differ in name, X and scissor joint but agree in their supports,
// so an inspector over both has rows that vary and rows that agree. Some tests alter a node
// further, and that has to happen before the Load that is meant to see it.
class InspectorContract : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        // The copy flags are static in CData and shared by all nodes, so they are cleared before a
        // test and again after it.
        CData::resetCopyFlags();
        a.name(QStringLiteral("N1"));
        b.name(QStringLiteral("N2"));
        a.x(120.0);
        b.x(240.0); // X differs
        a.fixSupport(edAll);
        b.fixSupport(edAll); // supports agree
        b.isScissor(true);   // the scissor joint differs
    }
    void TearDown() override { CData::resetCopyFlags(); }

    // Inspectors hold these by address; as fixture members they outlive the inspectors in the test
    // bodies.
    CNode a, b;
};

} // namespace

TEST_F(InspectorContract, RowsOutsideTheTableAndOfAnotherKindGetTheNeutralAnswers)
{
    SampleInspector inspector({&a});
    inspector.Load();
    // The sample has ten rows, so 11 is the first number past the end, while 0 and -3 lie before
    // the first row.
    for (int row : {0, -3, 11, 200}) {
        SCOPED_TRACE(row);
        // Filled beforehand to show that SetText clears the message even when it refuses a row
        // without giving a reason.
        QString error = QStringLiteral("stale");
        EXPECT_FALSE(inspector.IsRowShown(row));
        EXPECT_EQ(inspector.CellType(row), ctReadOnly);
        EXPECT_EQ(inspector.RowLabel(row), "!Error!");
        EXPECT_EQ(inspector.RowValue(row), "!Error!");
        EXPECT_EQ(inspector.DropCount(row), -1);
        EXPECT_EQ(inspector.DropItem(row, 1), "!Error!");
        EXPECT_EQ(inspector.DropCurrent(row), 0);
        EXPECT_EQ(inspector.CheckState(row), -1);
        EXPECT_EQ(inspector.HelpId(row), MODIFY_TAB_HELP_ID);
        EXPECT_FALSE(inspector.SetText(row, QStringLiteral("1"), error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_FALSE(inspector.SelectDropItem(row, 1));
        EXPECT_FALSE(inspector.SetCheck(row, 1));
        // 2 is the answer for a press that was not served.
        EXPECT_EQ(inspector.EllipsisPressed(row), 2);
    }
    // Each slot refuses rows of the kinds it does not serve, and changes nothing.
    struct Case
    {
        int row;
        const char* slot;
    };
    // Pairs a row with an entry point that does not serve its kind, such as a drop choice on a
    // text row.
    const Case cases[] = {
        {SampleInspector::rowX, "drop"},        {SampleInspector::rowX, "check"},
        {SampleInspector::rowX, "ellipsis"},    {SampleInspector::rowSupport, "text"},
        {SampleInspector::rowSupport, "check"}, {SampleInspector::rowScissor, "text"},
        {SampleInspector::rowScissor, "drop"},  {SampleInspector::rowDetails, "check"},
        {SampleInspector::rowDetails, "text"},  {SampleInspector::rowPreset, "text"},
        {SampleInspector::rowRemark, "text"},   {SampleInspector::rowRemark, "check"},
        {SampleInspector::rowLocation, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.slot);
        QString error;
        // Makes the comparisons below compare text; with const char* they would compare addresses.
        const std::string slot = c.slot;
        if (slot == "text")
            EXPECT_FALSE(inspector.SetText(c.row, QStringLiteral("5"), error));
        else if (slot == "drop")
            EXPECT_FALSE(inspector.SelectDropItem(c.row, 1));
        else if (slot == "check")
            EXPECT_FALSE(inspector.SetCheck(c.row, 1));
        else
            EXPECT_EQ(inspector.EllipsisPressed(c.row), 2);
        // Only the support row has a drop list, so a count of 0 or more must go together with that
        // row; the others answer -1.
        EXPECT_EQ(inspector.DropCount(c.row) >= 0, c.row == SampleInspector::rowSupport);
    }
    EXPECT_EQ(SampleInspector::presses(), 0);
    EXPECT_FALSE(inspector.Apply()); // nothing was edited
    EXPECT_EQ(inspector.scratch().x(), a.x());

    // With nothing to edit there is nothing to apply to, whatever was typed.
    bvtest::RecordingController controller;
    // The result of SetText is left open. What counts is that Apply then reports false and the
    // controller hears nothing.
    SampleInspector none({});
    none.Load();
    EXPECT_EQ(none.Count(), 0);
    QString error;
    none.SetText(SampleInspector::rowX, QStringLiteral("5"), error);
    EXPECT_FALSE(none.Apply());
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(InspectorContract, SeveralObjectsReadVariesWhereTheyDifferAndAVariesEntryChangesNothing)
{
    bvtest::RecordingController controller;
    SampleInspector inspector({&a, &b});
    inspector.Load();
    EXPECT_EQ(inspector.Count(), 2);
    // The name is for one node only: read-only now.
    EXPECT_EQ(inspector.CellType(SampleInspector::rowName), ctReadOnly);
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowName), "2 Nodes");
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowX), "Varies");
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowSupport), "Fixed");
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowScissor), "Varies");
    // State 2 marks differing values, even for this plain check box, which refuses 2 when a caller
    // tries to set it.
    EXPECT_EQ(inspector.CheckState(SampleInspector::rowScissor), 2);
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowFixX), "Fixed");
    EXPECT_EQ(inspector.CheckState(SampleInspector::rowFixX), 1);
    // The rules see the scratch, the first node (no scissor joint): the mass row shows.
    EXPECT_TRUE(inspector.IsRowShown(SampleInspector::rowMass));

    // A varying drop list lists its entries plus "Varies", which is current.
    b.supportState(edTranslations);
    // The node changed after the first Load, and the inspector has to load again to find that the
    // supports now differ.
    inspector.Load();
    const int support = SampleInspector::rowSupport;
    // Three entries of its own plus "Varies" make 4. The checks below use 4 as the varying entry
    // and 5 as the first number past the list.
    ASSERT_EQ(inspector.DropCount(support), 4);
    EXPECT_EQ(inspector.DropItem(support, 4), "Varies");
    EXPECT_EQ(inspector.DropCurrent(support), 4);
    EXPECT_EQ(inspector.RowValue(support), "Varies");
    // Choosing "Varies" is no edit, and 5 and 0 lie outside the list. After all three Apply still
    // has nothing to send.
    EXPECT_FALSE(inspector.SelectDropItem(support, 4));
    EXPECT_FALSE(inspector.SelectDropItem(support, 5));
    EXPECT_FALSE(inspector.SelectDropItem(support, 0));
    EXPECT_FALSE(inspector.Apply());
    EXPECT_TRUE(controller.calls().empty());
    // The entry that the first node has is still a change for the other.
    EXPECT_TRUE(inspector.SelectDropItem(support, 3));
    // Entry 3 equals the support of the first node, which the scratch was taken from. Comparing
    // with the scratch alone would lose this edit and leave the second node as it was.
    EXPECT_TRUE(inspector.Apply());
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Edit Nodes", "modifySelected", "endGroupChange"}));
    // Index 1 is the modifySelected call, between the start and the end of the group. Its flags
    // name just the supports, so the differing X values are not sent along.
    EXPECT_EQ(controller.flagsAt(1), std::vector<int>{CNode::flagSupports});
    EXPECT_EQ(controller.sent<CNode>(1)->supportState(), int(edAll));
}

TEST_F(InspectorContract, OneObjectAppliesWithoutAGroupAndChoosingTheCurrentEntryChangesNothing)
{
    bvtest::RecordingController controller;
    SampleInspector inspector({&a});
    inspector.Load();
    EXPECT_FALSE(inspector.SelectDropItem(SampleInspector::rowSupport, 3)); // already fixed
    QString error;
    // Typing the value the node already has is no change, and its own name is not refused as a
    // duplicate.
    EXPECT_FALSE(inspector.SetText(SampleInspector::rowName, QStringLiteral("N1"), error)); // its own name
    EXPECT_TRUE(inspector.SetText(SampleInspector::rowName, QStringLiteral("Top"), error));
    EXPECT_TRUE(inspector.Apply());
    EXPECT_EQ(controller.calls(), std::vector<std::string>{"modifySelected"});
    // Without the group calls modifySelected is the first call, hence index 0 here and 1 in the
    // tests with two nodes.
    EXPECT_EQ(controller.flagsAt(0), std::vector<int>{CData::flagName});
    EXPECT_EQ(controller.sent<CNode>(0)->name(), "Top");
}

TEST_F(InspectorContract, RefusedTextsChangeNothingAndSayWhy)
{
    bvtest::RecordingController controller;
    SampleInspector inspector({&a});
    inspector.Load();
    struct Case
    {
        int row;
        const char* text;
        bool messageExpected;
    };
    // Four ways to fail: no number, an empty text, a force unit for a length, and a negative mass.
    const Case cases[] = {
        {SampleInspector::rowX, "abc", true},
        {SampleInspector::rowX, "", true},
        {SampleInspector::rowX, "3 kip", true},
        {SampleInspector::rowMass, "-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(inspector.SetText(c.row, QString::fromUtf8(c.text), error));
        EXPECT_EQ(!error.isEmpty(), c.messageExpected) << error.toStdString();
    }
    // The scratch must still hold the old values, otherwise a later Apply would send a refused
    // entry along with a good one.
    EXPECT_EQ(inspector.scratch().x(), a.x());
    EXPECT_EQ(inspector.scratch().mass(0), a.mass(0));
    EXPECT_FALSE(inspector.Apply());
    EXPECT_TRUE(controller.calls().empty());

    // A hidden row refuses, whatever the text.
    CNode scissor = a;
    // The scissor joint hides the mass row, so the same row that takes a mass for an ordinary node
    // must refuse here. The change is made on a copy and leaves the fixture's node as it is.
    scissor.isScissor(true);
    SampleInspector hidden({&scissor});
    hidden.Load();
    EXPECT_FALSE(hidden.IsRowShown(SampleInspector::rowMass));
    QString error;
    EXPECT_FALSE(hidden.SetText(SampleInspector::rowMass, QStringLiteral("2"), error));
    EXPECT_EQ(hidden.scratch().mass(0), 0.0);
}

TEST_F(InspectorContract, TriStateCyclesAndVariesWritesNothing)
{
    bvtest::RecordingController controller;
    // Done before Load, so the row starts in the varying state 2.
    b.freeSupport(edX); // the X fixity differs
    SampleInspector inspector({&a, &b});
    inspector.Load();
    const int row = SampleInspector::rowFixX;
    EXPECT_EQ(inspector.CheckState(row), 2);
    EXPECT_EQ(inspector.RowValue(row), "Varies");
    // 2 -> 0 -> 1 -> 2 -> 0: setting 0 or 1 is a change, setting 2 gives the objects back their
    // own values.
    struct Step
    {
        int state;
        bool change;
        int checkState;
    };
    // The flag serves two checks: the result of SetCheck and whether the row counts as edited
    // afterwards. Going back to 2 must remove the edited mark, or Apply would write one value to
    // both nodes.
    const Step steps[] = {{0, true, 0}, {1, true, 1}, {2, false, 2}, {0, true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        EXPECT_EQ(inspector.SetCheck(row, s.state), s.change);
        EXPECT_EQ(inspector.CheckState(row), s.checkState);
        EXPECT_EQ(inspector.rows().isEdited(row), s.change);
    }
    // A plain check box has no third state.
    EXPECT_FALSE(inspector.SetCheck(SampleInspector::rowScissor, 2));
    // The last step left the row at 0 and edited, so there is something to send. The single check
    // box travels under the flag for the supports as a whole.
    EXPECT_TRUE(inspector.Apply());
    EXPECT_EQ(controller.lastFlags(), std::vector<int>{CNode::flagSupports});
}

TEST_F(InspectorContract, SectionsCollapseForEveryInspectorOfTheClassAndNeverAskForAnApply)
{
    bvtest::RecordingController controller;
    {
        // The block ends this inspector's life before the next one is built, so the collapsed
        // state can only survive in the class.
        SampleInspector first({&a});
        first.Load();
        EXPECT_EQ(first.RowCount(false), 10);
        EXPECT_EQ(first.RowCount(true), 10);
        EXPECT_FALSE(first.SetCheck(SampleInspector::rowLocation, 1));
        EXPECT_EQ(first.CheckState(SampleInspector::rowLocation), 1);
        for (int row = SampleInspector::rowX; row <= SampleInspector::rowFixX; ++row)
            EXPECT_FALSE(first.IsRowShown(row)) << row;
        EXPECT_TRUE(first.IsRowShown(SampleInspector::rowLocation));
        EXPECT_TRUE(first.IsRowShown(SampleInspector::rowMass)); // after the heading
        // Four rows, from rowX to rowFixX, are hidden under the heading: 10 - 4 = 6. The heading
        // itself stays, or the section could not be opened again.
        EXPECT_EQ(first.RowCount(true), 6);
        EXPECT_FALSE(first.Apply());
    }
    // Another inspector over another node: the collapsed state is tied neither to the object shown
    // nor to the inspector that set it.
    SampleInspector next({&b});
    next.Load();
    EXPECT_EQ(next.CheckState(SampleInspector::rowLocation), 1);
    EXPECT_FALSE(next.IsRowShown(SampleInspector::rowX));
    // A collapsed row refuses like any hidden row.
    QString error;
    EXPECT_FALSE(next.SetText(SampleInspector::rowX, QStringLiteral("1"), error));
    // Opening a section gives false as well; like collapsing, it leaves nothing to apply.
    EXPECT_FALSE(next.SetCheck(SampleInspector::rowLocation, 0));
    EXPECT_TRUE(next.IsRowShown(SampleInspector::rowX));
    EXPECT_TRUE(controller.calls().empty());

    // The reset puts the class back to its start (every section expanded).
    next.SetCheck(SampleInspector::rowLocation, 1);
    CInspectorClassState::ResetAll();
    // Built after the reset, so its section state comes from the class at its start and not from
    // the collapse just above.
    SampleInspector fresh({&a});
    fresh.Load();
    EXPECT_EQ(fresh.CheckState(SampleInspector::rowLocation), 0);
}

TEST_F(InspectorContract, ComputedHelpGoesThroughTheGlobalHelpStringAndLabelsStayAsTyped)
{
    SampleInspector inspector({&a});
    inspector.Load();
    EXPECT_EQ(inspector.HelpId(SampleInspector::rowX), 20661u);
    EXPECT_EQ(inspector.HelpId(SampleInspector::rowMass), 0u); // the grid's default
    setGlobalHelpString(QString());
    // Asking for the id has a side effect: it puts the row's text into the global help string, and
    // the returned id tells the caller to read it there. The string was emptied just before, so
    // the text checked next must come from this call.
    EXPECT_EQ(inspector.HelpId(SampleInspector::rowRemark), GLOBAL_HELP_STRING_ID);
    EXPECT_EQ(globalHelpString(), QString::fromLatin1(SampleInspector::remarkHelp));
    // The string is global and would otherwise carry over into later tests.
    setGlobalHelpString(QString());
    EXPECT_EQ(inspector.RowLabel(SampleInspector::rowRemark), "   <b>Remark</b>:");
    // Tags and entities come back as plain characters, neither interpreted nor escaped again.
    EXPECT_EQ(inspector.RowValue(SampleInspector::rowRemark), "<i>&amp;</i>");
    EXPECT_EQ(inspector.RowUnit(SampleInspector::rowX), int(unLength));
    // -1 marks a row without a unit.
    EXPECT_EQ(inspector.RowUnit(SampleInspector::rowName), -1);
}

TEST_F(InspectorContract, ARefusedApplyShowsTheControllersReasonAndKeepsTheGroupPaired)
{
    bvtest::RecordingController controller;
    // Set up before Apply runs: the controller will turn down modifySelected and give this reason.
    controller.refuse("modifySelected", 1, QStringLiteral("Node N2 would lie on N1."));
    SampleInspector inspector({&a, &b});
    inspector.Load();
    QString error;
    ASSERT_TRUE(inspector.SetText(SampleInspector::rowX, QStringLiteral("10"), error));
    EXPECT_FALSE(inspector.Apply());
    // The group is closed although the change inside it was refused. Without endGroupChange the
    // controller would be left with an open group.
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:Edit Nodes", "modifySelected", "endGroupChange"}));
    EXPECT_EQ(controller.flagsAt(1), std::vector<int>{CCoordinate::flagAlignX});
    // With default units the typed 10 means feet and is stored as 10 * 12 = 120 inches. That
    // equals the X of the first node, yet it is sent, because the second node stands at 240.
    EXPECT_DOUBLE_EQ(controller.sent<CNode>(1)->x(), 120.0); // 10 ft
}
