// The concrete design-group inspector: every row (label, cell, an edit and the copy flags its
// apply carries) on the recording controller; the rows of a beam and of a column, the width that
// follows the depth and the reinforcement of valid unity checks; the rebar pattern's entries; two
// groups; the stirrup legs; the Edit Bars button through the rebar dialogs; and an apply through
// the program's controller that undo takes back.
#include "DesignInspectorSupport.h"

#include "QMTData/ConcreteParameters.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/design/ConcreteInspector.h"
#include "toolkit/DlgItems.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using CI = CConcreteInspector;
using P = CConcreteParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// The second flag expected with each parameter edit below. An edit of the bars does not carry it.
constexpr int kOutOfDate = CDesignGroup::flagChecksOutOfDate;

// The group must have been made as a concrete beam or column; with other parameters the cast gives
// null and the dereference is undefined.
P& concrete(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}
// Reads through parameters(), so it also serves groups that are at hand only as const, and it has
// the same condition on the group's type.
const P& concrete(const CDesignGroup& g)
{
    return *dynamic_cast<const P*>(g.parameters());
}

// A section 20 deep and 12 wide, or square.
void section(CDesignGroup& g, bool square)
{
    CProperty p;
    if (square)
        p.setValues(144.0, 4.0, 4.0, 1.0, 2000.0, 2000.0, 12.0, 12.0);
    else
        p.setValues(240.0, 4.0, 4.0, 1.0, 2000.0, 500.0, 20.0, 12.0);
    g.property(p, 1);
}

class ConcreteInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // A beam group (a column with column set), with valid unity checks when checked is set.
    CDesignGroup* concreteGroup(const char* name, bool column, const std::function<void(P&)>& prepare = {},
                                bool checked = true, bool square = false)
    {
        return group(name, column ? ecvConcreteColumn : ecvConcreteBeam, [&](CDesignGroup& g) {
            section(g, square);
            if (checked)
                g.setCheckResults(QStringLiteral("16x20"), true);
            if (prepare)
                prepare(concrete(g));
        });
    }
};

struct RowCase
{
    int row;
    const char* label;
    ETCellType cell;
    bvtest::ETRowEdit edit;
    const char* input;
    int flag; // the row's copy flag; the apply carries the checks out of date with it
    // Whether the row is tried on a column or a beam, since many rows show for just one of the
    // two.
    bool column;
};

// Input is text for each kind of edit. A drop row gives the number of the entry to pick, counted
// from 1, and a check row gives 0 or 1. Rows may share a flag: both depth limits carry 601, both
// width limits 600, and the two increments 602.
const RowCase kRows[] = {
    {1, "Concrete", ctSection, eNone, "", 0, false},
    {2, "   Group Name", ctText, eText, "Girders", 1, false},
    {3, "   Specification:", ctReadOnly, eNone, "", 0, false},
    {4, "   Member Type:", ctDropList, eDrop, "1", 608, false},
    {5, "   Overstrength?", ctCheck, eCheck, "1", 503, false},
    {6, "   Disable Checks?", ctCheck, eCheck, "1", 2, false},
    {7, "   Members:", ctReadOnly, eNone, "", 0, false},
    {8, "   High Seismic?", ctCheck, eCheck, "1", 780, false},
    {9, "Design", ctSection, eNone, "", 0, false},
    {10, "   Design Selection:", ctEllipsis, eNone, "", 0, false},
    {11, "   Min. Depth:", ctText, eText, "12", 601, false},
    {12, "   Max. Depth:", ctText, eText, "30", 601, false},
    {13, "   Increment Depth:", ctText, eText, "2", 602, false},
    {14, "   Min. Width:", ctText, eText, "10", 600, false},
    {15, "   Max. Width:", ctText, eText, "24", 600, false},
    {16, "   Increment Width:", ctText, eText, "2", 602, false},
    {17, "Details", ctSection, eNone, "", 0, false},
    {18, "   Adjust Rebar:", ctEllipsis, eNone, "", 0, false},
    {19, "   Top Rebar:", ctReadOnly, eNone, "", 0, false},
    {20, "   Bottom Rebar:", ctReadOnly, eNone, "", 0, false},
    {21, "   Side Rebar:", ctReadOnly, eNone, "", 0, false},
    {22, "   Stirrup Spacing:", ctReadOnly, eNone, "", 0, false},
    {23, "   Column Rebar:", ctReadOnly, eNone, "", 0, true},
    {24, "Beam Options", ctSection, eNone, "", 0, false},
    {25, "   Rebar Pattern:", ctDropList, eDrop, "2", 800, true},
    {26, "   Main Fy:", ctText, eText, "75", 781, false},
    {27, "   f'c:", ctReadOnly, eNone, "", 0, false},
    {28, "   Beam Spacing:", ctText, eText, "144", 788, false},
    {29, "   Top Cover:", ctText, eText, "2", 786, false},
    {30, "   Bottom Cover:", ctText, eText, "2", 787, false},
    {31, "   Cover:", ctText, eText, "2", 793, true},
    {32, "   Splice Type:", ctDropList, eDrop, "3", 794, true},
    {33, "   Start Col. Width:", ctText, eText, "16", 783, false},
    {34, "   End Col. Width:", ctText, eText, "16", 784, false},
    {35, "Stirrups", ctSection, eNone, "", 0, false},
    {36, "   Fy:", ctText, eText, "40", 782, false},
    {37, "   Size:", ctDropList, eDrop, "3", 785, false},
    {38, "   Spacing:", ctReadOnly, eNone, "", 0, true},
    {39, "   Number of Legs:", ctText, eText, "4", 789, false},
    {40, "   Symmetric?", ctCheck, eCheck, "0", 790, false},
    {41, "Columns", ctSection, eNone, "", 0, true},
    {42, "   Parme Beta:", ctText, eText, "0.7", 796, true},
    {43, "   Is z Sidesway?", ctCheck, eCheck, "0", 605, true},
    {44, "   Manual Kz?", ctCheck, eCheck, "1", 606, true},
    {45, "      Strong Kz:", ctText, eText, "1.2", 606, true},
    {46, "   Is y Sidesway?", ctCheck, eCheck, "0", 605, true},
    {47, "   Manual Ky?", ctCheck, eCheck, "1", 606, true},
    {48, "      Weak Ky:", ctText, eText, "0.8", 606, true},
    {49, "   Mom. Magnifier z:", ctText, eText, "1.2", 797, true},
    {50, "   Mom. Magnifier y:", ctText, eText, "1.1", 798, true},
};

TEST_F(ConcreteInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlags)
{
    ASSERT_EQ(std::size(kRows), std::size_t(CI::rowCount));
    int n = 0;
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // Entries must run 1, 2, 3 without a gap or a repeat, so the table cannot cover one row
        // twice and miss another.
        ASSERT_EQ(c.row, ++n);
        // Both K overrides are on for every group, which is what lets rows 45 and 48 show. It also
        // means that rows 44 and 47 set a check that is already set, and the test expects this to
        // be taken as an edit.
        CDesignGroup* g = concreteGroup(qPrintable(QStringLiteral("G%1").arg(c.row)), c.column, [](P& p) {
            p.overrideK(false, true);
            p.overrideK(true, true);
        });
        selectGroups({g});
        auto i = inspector<CI>();
        ASSERT_TRUE(i);
        expandAll(*i);
        EXPECT_EQ(i->RowLabel(c.row), QString::fromLatin1(c.label));
        EXPECT_EQ(i->CellType(c.row), c.cell);
        if (c.edit == bvtest::eNone)
            continue;
        // Asserted before the edit, so that a hidden row fails here by name and not as an edit
        // refused for no visible reason.
        ASSERT_TRUE(i->IsRowShown(c.row));
        bvtest::RecordingController controller;
        bool taken = false;
        if (c.edit == eText)
            taken = typeInto(*i, c.row, QString::fromLatin1(c.input));
        else if (c.edit == eDrop)
            taken = i->SelectDropItem(c.row, atoi(c.input));
        else
            taken = i->SetCheck(c.row, atoi(c.input));
        ASSERT_TRUE(taken);
        EXPECT_TRUE(i->Apply());
        EXPECT_EQ(controller.calls(), Calls{"modify"});
        // The apply must carry the row's own flag together with the out-of-date one, and the group
        // sent must no longer count its checks as valid.
        bvtest::expectFlags(controller, 0, {c.flag, kOutOfDate});
        EXPECT_FALSE(controller.sent<CDesignGroup>(0)->areUnityChecksValid()) << "a new parameter, new checks";
    }
}

// Loads a new group for each case and compares the rows shown with two sets; rows named in neither
// are left unchecked. The cases cover what the rows depend on: beam or column, square or not, the
// rebar pattern, valid checks and the manual K.
TEST_F(ConcreteInspectorTest, BeamsAndColumnsShowTheirOwnRows)
{
    struct Case
    {
        const char* name;
        bool column;
        bool square;
        bool checked;
        void (*prepare)(P&);
        std::set<int> shown;
        std::set<int> hidden;
    };
    // A lambda without captures, so it converts to the plain function pointer the cases hold.
    const auto none = [](P&) {};
    // The width rows 14 to 16 go away for a square section, beam or column, and also for a column
    // of pattern 3 whose section is 20 by 12. Without valid unity checks the whole Details
    // section, rows 17 to 23, is hidden, while the beam options remain.
    const Case cases[] = {
        {"a beam",
         false,
         false,
         true,
         none,
         {1, 2, 3, 4, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 33, 34, 35, 39, 40},
         {10, 23, 25, 31, 32, 38, 41, 42, 50}},
        {"a square beam: the width follows the depth", false, true, true, none, {11, 12, 13}, {14, 15, 16}},
        {"a column",
         true,
         false,
         true,
         none,
         {14, 23, 25, 31, 32, 35, 36, 37, 38, 41, 42, 43, 44, 49, 50},
         {19, 20, 21, 22, 28, 29, 30, 33, 34, 39, 40, 45, 48}},
        {"a column with a round pattern", true, false, true, [](P& p) { p.rebarPattern = 3; }, {25}, {14, 15, 16}},
        {"a square column", true, true, true, none, {11}, {14, 15, 16}},
        {"without valid unity checks", false, false, false, none, {24}, {17, 18, 19, 20, 21, 22, 23}},
        {"a manual Kz", true, false, true, [](P& p) { p.overrideK(false, true); }, {45}, {48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignGroup* g = concreteGroup(c.name, c.column, c.prepare, c.checked, c.square);
        selectGroups({g});
        auto i = inspector<CI>();
        // Opens the sections before the rows are read, so that a folded section is not mistaken
        // for a row the group does not have.
        expandAll(*i);
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
    }
}

TEST_F(ConcreteInspectorTest, LabelsNameWhatTheMemberTypeHas)
{
    CDesignGroup* column = concreteGroup("C", true);
    // A flange of 48 over a stem of 12 makes the beam a tee, and its width rows then speak of the
    // stem.
    CDesignGroup* tee = concreteGroup("T", false, [](P& p) {
        p.flangeWidth = 48.0;
        p.stemWidth = 12.0;
    });
    selectGroups({column});
    auto i = inspector<CI>();
    EXPECT_EQ(i->RowLabel(CI::rowOptions), "Column Options");
    EXPECT_EQ(i->RowLabel(CI::rowStartWidth), "Start Beam Depth:");
    EXPECT_EQ(i->RowLabel(CI::rowEndWidth), "End Beam Depth:");
    EXPECT_EQ(i->RowLabel(CI::rowStirrups), "Confinement");
    EXPECT_EQ(i->RowLabel(CI::rowMinWidth), "   Min. Width:");
    selectGroups({tee});
    // The inspector is kept and loaded again after the selection changes; without this call the
    // labels would still be those of the column.
    i->Load();
    EXPECT_EQ(i->RowLabel(CI::rowOptions), "Beam Options");
    EXPECT_EQ(i->RowLabel(CI::rowMinWidth), "   Min. Stem Width:");
    EXPECT_EQ(i->RowLabel(CI::rowMaxWidth), "   Max. Stem Width:");
    EXPECT_EQ(i->RowValue(CI::rowSpecification), "ACI 318-08");
    EXPECT_EQ(i->RowValue(CI::rowAdjustRebar), "Edit Bars...");
}

TEST_F(ConcreteInspectorTest, TheRebarPatternOffersItsFamilyOnly)
{
    struct Case
    {
        int pattern;
        int count;
        int second; // the pattern of the second entry
    };
    // The list holds just the patterns related to the current one, so an entry's number is not the
    // pattern's number. Pattern 0 has two entries and the second is 1. Patterns 2 and 3 share a
    // list of three with 3 in second place. Pattern 6 is itself the second of two.
    for (const Case& c : {Case{0, 2, 1}, Case{3, 3, 3}, Case{2, 3, 3}, Case{6, 2, 6}}) {
        SCOPED_TRACE(c.pattern);
        CDesignGroup* g = concreteGroup(qPrintable(QStringLiteral("P%1").arg(c.pattern)), true,
                                        [&](P& p) { p.rebarPattern = c.pattern; });
        selectGroups({g});
        auto i = inspector<CI>();
        EXPECT_EQ(i->DropCount(CI::rowPattern), c.count);
        EXPECT_EQ(i->RowValue(CI::rowPattern), QString::fromLatin1(ColumnRebarPattern[c.pattern]).trimmed());
        EXPECT_EQ(i->DropItem(CI::rowPattern, 2), QString::fromLatin1(ColumnRebarPattern[c.second]).trimmed());
        bvtest::RecordingController controller;
        // For patterns 3 and 6 the second entry is the one in force. Picking it again is no edit,
        // so there is nothing to apply and the case ends here.
        if (c.pattern == c.second) {
            EXPECT_FALSE(i->SelectDropItem(CI::rowPattern, 2)) << "already the pattern";
            continue;
        }
        ASSERT_TRUE(i->SelectDropItem(CI::rowPattern, 2));
        EXPECT_TRUE(i->Apply());
        // Confirms that the entry was turned back into its pattern: entry 2 stores 1 for a column
        // of pattern 0 and 3 for one of pattern 2.
        EXPECT_EQ(concrete(*controller.sent<CDesignGroup>(0)).rebarPattern, c.second);
    }
}

// A beam and a column are selected together, so the member type itself varies, as do the covers of
// 1.5 and 2.
TEST_F(ConcreteInspectorTest, TwoGroupsShowWhatVaries)
{
    CDesignGroup* beam = concreteGroup("B", false, [](P& p) { p.topCover = 1.5; });
    CDesignGroup* column = concreteGroup("C", true, [](P& p) { p.topCover = 2.0; });
    selectGroups({beam, column});
    auto i = inspector<CI>();
    expandAll(*i);
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(CI::rowMemberType), "Varies");
    // Beam and column make two entries, and "Varies" is added as the third and current one while
    // the groups differ. Choosing it is refused.
    EXPECT_EQ(i->DropCount(CI::rowMemberType), 3);
    EXPECT_EQ(i->DropCurrent(CI::rowMemberType), 3);
    EXPECT_FALSE(i->SelectDropItem(CI::rowMemberType, 3)) << "Varies changes nothing";
    EXPECT_EQ(i->RowValue(CI::rowTopCover), "Varies");
    for (int row : {CI::rowName, CI::rowMembers, CI::rowDesignSelection})
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, CI::rowMainFy, "70"));
    EXPECT_TRUE(i->Apply());
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "2 DesignGroups");
}

TEST_F(ConcreteInspectorTest, StirrupLegsAreWholeFrom2To99AndCoversMayBeRetyped)
{
    CDesignGroup* g = concreteGroup("B", false);
    selectGroups({g});
    auto i = inspector<CI>();
    struct Case
    {
        const char* typed;
        bool taken;
        // Null and empty mean different things: null asks for some error text without fixing its
        // words, and empty asks for no error.
        const char* error; // null: the unit library's
    };
    // The limits are tested without rounding up: 1.9 is refused as below 2, while 99.9 is taken
    // and cut to 99. A plain 100 is too many. The entries "0" and "x" are refused with another
    // message than the one for the range.
    const Case cases[] = {
        {"1.9", false, CI::LegsOutOfRange},
        {"100", false, CI::LegsOutOfRange},
        {"0", false, nullptr},
        {"x", false, nullptr},
        {"99.9", true, ""},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(i->SetText(CI::rowLegs, QString::fromLatin1(c.typed), error), c.taken) << c.typed;
        if (c.error)
            EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.typed;
        else
            EXPECT_FALSE(error.isEmpty()) << c.typed;
    }
    EXPECT_EQ(i->RowValue(CI::rowLegs), Units::show(unNumber, 99.0, true));
    // Drops the 99 legs just typed, so that the apply below carries the cover's flag and not that
    // of the legs.
    i->Load();
    bvtest::RecordingController controller;
    // The text typed is the value already shown. It must still be taken and sent, unlike the
    // pattern above, where picking the current entry is refused.
    ASSERT_TRUE(typeInto(*i, CI::rowTopCover, i->RowValue(CI::rowTopCover))) << "the same cover, still an edit";
    EXPECT_TRUE(i->Apply());
    bvtest::expectFlags(controller, 0, {786, kOutOfDate});
}

TEST_F(ConcreteInspectorTest, ASquareSectionsWidthFollowsANewDepth)
{
    // The last argument asks for the square section. The other group is 20 by 12 with a width
    // range of its own, 8 to 16.
    CDesignGroup* square = concreteGroup("S", true, {}, true, true);
    CDesignGroup* deep = concreteGroup("D", false, [](P& p) { p.constrain(ecWidth, 8.0, 16.0); });
    selectGroups({square});
    auto i = inspector<CI>();
    {
        bvtest::RecordingController controller;
        ASSERT_TRUE(typeInto(*i, CI::rowMinDepth, "10"));
        ASSERT_TRUE(typeInto(*i, CI::rowMaxDepth, "20"));
        EXPECT_TRUE(i->Apply());
        // Just the depth was typed, yet the width's flag 600 goes along, and the sent width range
        // is the new depth range, 10 to 20, with its limit turned on.
        bvtest::expectFlags(controller, 0, {601, 600, kOutOfDate});
        const P& sent = concrete(*controller.sent<CDesignGroup>(0));
        EXPECT_DOUBLE_EQ(sent.minimum(ecWidth), 10.0);
        EXPECT_DOUBLE_EQ(sent.maximum(ecWidth), 20.0);
        EXPECT_TRUE(sent.isConstrained(ecWidth));
    }
    // The same inspector now takes the section that is not square. The first recording controller
    // ended with its block, so the one made next records this apply alone.
    selectGroups({deep});
    i->Load();
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, CI::rowMaxDepth, "40"));
    EXPECT_TRUE(i->Apply());
    bvtest::expectFlags(controller, 0, {601, kOutOfDate});
    // The depth limit of 40 leaves the width maximum at 16, and flag 600 is absent from the flags
    // above.
    EXPECT_DOUBLE_EQ(concrete(*controller.sent<CDesignGroup>(0)).maximum(ecWidth), 16.0) << "its own width";
}

// The member type decides both the dialog that opens and the flag that its OK carries, 791 for
// beam bars and 799 for column bars.
TEST_F(ConcreteInspectorTest, EditBarsRunsTheRebarDialogOfTheMemberType)
{
    CDesignGroup* beam = concreteGroup("B", false);
    CDesignGroup* column = concreteGroup("C", true);
    struct Case
    {
        CDesignGroup* group;
        const char* title;
        int flag;
    };
    for (const Case& c : {Case{beam, "Beam Reinforcement", 791}, Case{column, "Column Reinforcement", 799}}) {
        SCOPED_TRACE(c.title);
        selectGroups({c.group});
        auto i = inspector<CI>();
        expandAll(*i);
        bvtest::RecordingController controller;
        bvtest::ScriptedDialogs dialogs;
        // Given before the press, because the call returns once the dialog has closed. Cancel
        // answers 2 and leaves nothing to apply, so the apply after the second press is recorded
        // as a single modify.
        dialogs.expect(c.title, [](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
        EXPECT_EQ(i->EllipsisPressed(CI::rowAdjustRebar), 2);
        dialogs.expect(c.title, [](QDialog& d) {
            CDlgItems::type(&d, 1001, "5");
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(i->EllipsisPressed(CI::rowAdjustRebar), 1);
        EXPECT_TRUE(i->Apply());
        EXPECT_EQ(controller.calls(), Calls{"modify"});
        // The out-of-date flag is missing here on purpose: unlike the parameter rows, a change of
        // bars leaves the unity checks valid in the group sent.
        bvtest::expectFlags(controller, 0, {c.flag});
        EXPECT_TRUE(controller.sent<CDesignGroup>(0)->areUnityChecksValid()) << "new bars keep the checks";
    }
}

TEST_F(ConcreteInspectorTest, AnApplyIsOneUndoStepThatUndoTakesBack)
{
    CDesignGroup* a = concreteGroup("A", false);
    // B's bottom cover differs so that the test can tell a copy of the edited value from a copy of
    // the whole parameter set. After the apply both top covers are 2.5 and this one is still 3.
    CDesignGroup* b = concreteGroup("B", false, [](P& p) { p.bottomCover = 3.0; });
    selectGroups({a, b});
    const QByteArray before = bvtest::modelSnapshot();
    auto i = inspector<CI>();
    ASSERT_TRUE(typeInto(*i, CI::rowTopCover, "2.5"));
    EXPECT_TRUE(i->Apply());
    EXPECT_DOUBLE_EQ(concrete(*a).topCover, 2.5);
    EXPECT_DOUBLE_EQ(concrete(*b).topCover, 2.5);
    EXPECT_DOUBLE_EQ(concrete(*b).bottomCover, 3.0);
    // The new cover makes the checks invalid in both groups, but the section chosen earlier is
    // kept.
    EXPECT_FALSE(a->areUnityChecksValid());
    EXPECT_FALSE(b->areUnityChecksValid());
    EXPECT_EQ(b->designSelection(), "16x20") << "the selection stays";
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
    // The group is looked up by name again, so this check does not depend on the earlier pointer
    // still being good after the undo.
    EXPECT_TRUE(theGroupManager.group(QStringLiteral("A"))->areUnityChecksValid());
}

// Runs without the fixture and without a loaded group. Row 51 lies one past the last row, 50, and
// the Edit Bars button answers 2, the same as a cancelled dialog, so a caller sees no change.
TEST(ConcreteInspectorUnloaded, AnInspectorWithoutGroupsAnswersNeutrally)
{
    CConcreteInspector i;
    EXPECT_EQ(i.RowValue(CI::rowName), "!Error!");
    EXPECT_EQ(i.RowLabel(51), "!Error!");
    EXPECT_EQ(i.CheckState(CI::rowHighSeismic), 0);
    EXPECT_EQ(i.EllipsisPressed(CI::rowAdjustRebar), 2);
    EXPECT_FALSE(i.Apply());
}

} // namespace
