// The aluminum design-group inspector: every row (label, cell, an edit and the copy flag its apply
// carries) on the recording controller; the rows shown by the group's values and the analysis;
// two groups; the refusals; and its copy flags 700 .. 712, which steel groups read as other
// fields, applied through the program's controller without touching a selected steel group.
#include "DesignInspectorSupport.h"

#include "QMTData/AluminumParameters.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/SteelParameters.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/AluminumInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using AI = CAluminumInspector;
using P = CAluminumParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// The group must hold aluminum parameters: the cast result is dereferenced unchecked, and a steel
// group's parameters would make it null. It returns a reference into the group itself, so writes
// through it change that group at once, without the controller and without an undo step.
P& aluminum(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}

// A section deeper than wide, so that both search limits show.
void deepSection(CDesignGroup& g)
{
    CProperty p;
    // The last two values, 12 and 6, are what make this section deeper than wide. The square case
    // further down passes 8 and 8 in their place.
    p.setValues(10.0, 4.0, 4.0, 1.0, 20.0, 200.0, 12.0, 6.0);
    g.property(p, 1);
}

// Adds only the aluminum flavour of the base fixture's group(). Each group gets the deep section
// first, so the rows that depend on the shape start from the same state in all tests.
class AluminumInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // The section is set before prepare runs, so prepare has the last word on the values. The
    // default is an empty std::function, which would throw if called, hence the test before the
    // call.
    CDesignGroup* aluminumGroup(const char* name, const std::function<void(P&)>& prepare = {})
    {
        return group(name, ecvAluminum, [&](CDesignGroup& g) {
            deepSection(g);
            if (prepare)
                prepare(aluminum(g));
        });
    }
};

using RowCase = bvtest::TRowCase<P>;

// For cases that need nothing beyond the deep section.
void none(P&)
{
}
// Gives the four welded strengths a value but leaves their override switches alone. The Heat
// Affected row (10) appears once all four are known; a single zero among them hides it again, as
// the "one welded strength missing" case shows.
void welded(P& p)
{
    for (int k : {P::Ftuw, P::Ftyw, P::Fcyw, P::Fsuw})
        p.overrides[k].value = 20.0;
}
// K is a template argument rather than a parameter so that each instance is a plain function,
// which converts to the function pointer in Case::prepare; a lambda capturing K would not. Only
// the switch is turned on, the value stays as it was.
template <int K>
void overridden(P& p)
{
    p.overrides[K].on = true;
}

// Each entry gives the row number, label, cell kind, how the row is edited, what is entered, the
// copy flag expected from the apply, and the preparation that makes the row appear. For example,
// row 51 is hidden on a plain group, so overridden<P::Ftu> turns the override on first; then 35 is
// typed and the apply must carry 702. Entries with eNone try no edit, and their flag is 0. Several
// rows share one flag: all bracing edits carry 603 and all deflection edits 604.
const RowCase kRows[] = {
    {1, "Aluminum", ctSection, eNone, "", 0, none},
    {2, "   Group Name", ctText, eText, "Mullions", 1, none},
    {3, "   Specification:", ctDropList, eNone, "", 0, none},
    {4, "   Structure Type:", ctDropList, eDrop, "2", 707, none},
    {5, "   Member Type:", ctDropList, eNone, "", 0, none},
    {6, "   Overstrength?", ctCheck, eCheck, "1", 503, none},
    {7, "   Shape Category:", ctEllipsis, eNone, "", 0, none},
    {8, "   Design Selection:", ctEllipsis, eNone, "", 0, none},
    {9, "   Disable Checks?", ctCheck, eCheck, "1", 2, none},
    {10, "   Heat Affected?", ctCheck, eCheck, "1", 708, welded},
    {11, "   Members:", ctReadOnly, eNone, "", 0, none},
    {12, "Bracing", ctSection, eNone, "", 0, none},
    {13, "   Lateral Top(+y):", ctDropList, eDrop, "2", 603, none},
    {14, "      Length:", ctText, eText, "10", 603, [](P& p) { p.setBraceType(eblTop, ebtLength); }},
    {15, "      Fractions:", ctText, eText, "0.25, 0.5", 603, [](P& p) { p.setBraceType(eblTop, ebtFractions); }},
    {16, "   Lateral Bottom(-y):", ctDropList, eDrop, "3", 603, none},
    {17, "      Length:", ctText, eText, "12", 603, [](P& p) { p.setBraceType(eblBottom, ebtLength); }},
    {18, "      Fractions:", ctText, eText, "0.5", 603, [](P& p) { p.setBraceType(eblBottom, ebtFractions); }},
    {19, "   Strong (z):", ctDropList, eDrop, "2", 603, none},
    {20, "      Length:", ctText, eText, "8", 603, [](P& p) { p.setBraceType(eblStrong, ebtLength); }},
    {21, "      Fractions:", ctText, eText, "0.3,0.6", 603, [](P& p) { p.setBraceType(eblStrong, ebtFractions); }},
    {22, "Deflections", ctSection, eNone, "", 0, none},
    {23, "   Strong (dy)", ctDropList, eDrop, "3", 604, none},
    {24, "      'L only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {25, "      'W or S only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {26, "      'D + L':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {27, "      Other:", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {28, "   Weak (dz)", ctDropList, eDrop, "2", 604, none},
    {29, "      'L only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {30, "      'W or S only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {31, "      'D + L':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {32, "      Other:", ctText, eText, "0.4", 604, [](P& p) { p.deflectionType(true, edtAbsolute); }},
    {33, "Columns:", ctSection, eNone, "", 0, none},
    {34, "   Manual Kz?", ctCheck, eCheck, "1", 606, none},
    {35, "      Is Sidesway?", ctCheck, eCheck, "0", 605, none},
    {36, "      Strong Kz:", ctText, eText, "1.2", 606, [](P& p) { p.overrideK(false, true); }},
    {37, "   Manual Ky?", ctCheck, eCheck, "1", 606, none},
    {38, "      Is Sidesway?", ctCheck, eCheck, "0", 605, none},
    {39, "      Weak Ky:", ctText, eText, "0.8", 606, [](P& p) { p.overrideK(true, true); }},
    {40, "Constraints", ctSection, eNone, "", 0, none},
    {41, "   Limit Depth?", ctCheck, eCheck, "1", 601, none},
    {42, "      Minimum:", ctText, eText, "6", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {43, "      Increment:", ctText, eText, "1", 602,
     [](P& p) {
         // The limit alone shows only Minimum and Maximum; the Increment row also needs the search
         // of parametric shapes. The case "depth limit on fixed sizes" checks the opposite, with
         // row 43 hidden.
         p.constrain(ecDepth, 4.0, 30.0);
         p.searchParametricShapes(true);
     }},
    {44, "      Maximum:", ctText, eText, "25", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {45, "   Limit Width?", ctCheck, eCheck, "1", 600, none},
    {46, "      Minimum:", ctText, eText, "3", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {47, "      Increment:", ctText, eText, "0.5", 602,
     [](P& p) {
         // Width follows the same rule as depth: an increment needs both the limit and the
         // parametric search. Both increments travel under flag 602, while the limits have flags
         // of their own.
         p.constrain(ecWidth, 2.0, 12.0);
         p.searchParametricShapes(true);
     }},
    {48, "      Maximum:", ctText, eText, "10", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {49, "Overrides", ctSection, eNone, "", 0, none},
    {50, "   Override Ftu?", ctCheck, eCheck, "1", 702, none},
    {51, "     Ftu:", ctText, eText, "35", 702, overridden<P::Ftu>},
    {52, "   Override Fty?", ctCheck, eCheck, "1", 703, none},
    {53, "     Fty:", ctText, eText, "30", 703, overridden<P::Fty>},
    {54, "   Override Fcy?", ctCheck, eCheck, "1", 704, none},
    {55, "     Fcy:", ctText, eText, "30", 704, overridden<P::Fcy>},
    {56, "   Override Fsu?", ctCheck, eCheck, "1", 705, none},
    {57, "     Fsu:", ctText, eText, "20", 705, overridden<P::Fsu>},
    {58, "   Override Ftuw?", ctCheck, eCheck, "1", 709, none},
    {59, "     Ftuw:", ctText, eText, "22", 709, overridden<P::Ftuw>},
    {60, "   Override Ftyw?", ctCheck, eCheck, "1", 710, none},
    {61, "     Ftyw:", ctText, eText, "15", 710, overridden<P::Ftyw>},
    {62, "   Override Fcyw?", ctCheck, eCheck, "1", 711, none},
    {63, "     Fcyw:", ctText, eText, "15", 711, overridden<P::Fcyw>},
    {64, "   Override Fsuw?", ctCheck, eCheck, "1", 712, none},
    {65, "     Fsuw:", ctText, eText, "13", 712, overridden<P::Fsuw>},
    {66, "   Override Ct?", ctCheck, eCheck, "1", 706, none},
    {67, "     Ct:", ctText, eText, "141", 706, overridden<P::Ct>},
    {68, "   Override Cb?", ctCheck, eCheck, "1", 701, none},
    {69, "     Cb Value:", ctText, eText, "1.3", 701, overridden<P::Cb>},
};

TEST_F(AluminumInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    // Ties the table to the inspector: a row added there without an entry here fails before any
    // row is tried.
    ASSERT_EQ(std::size(kRows), std::size_t(AI::rowCount));
    expectRowTable<AI, P>(kRows, ecvAluminum, &deepSection);
}

TEST_F(AluminumInspectorTest, RowsShowByTheGroupsValuesAndTheAnalysis)
{
    // Rows named in neither set are not checked, so a case lists just those its condition decides.
    struct Case
    {
        const char* name;
        void (*prepare)(P&);
        bool square;
        int analysis;
        std::set<int> shown;
        std::set<int> hidden;
    };
    const Case cases[] = {
        {"a plain group",
         none,
         false,
         saFirstOrder,
         {1, 2, 3, 4, 6, 7, 9, 11, 12, 22, 23, 33, 34, 35, 40, 41, 45, 49, 50},
         {5, 8, 10, 14, 15, 36, 42, 43, 44, 46, 51, 69}},
        {"welded strengths known", welded, false, saFirstOrder, {10}, {5}},
        {"one welded strength missing",
         [](P& p) {
             // Starts from the state that shows row 10 and takes one strength away, so that the
             // missing value alone accounts for the row hiding.
             welded(p);
             p.overrides[P::Fcyw].value = 0.0;
         },
         false,
         saFirstOrder,
         {},
         {10}},
        {"a square tube", none, true, saFirstOrder, {41}, {45, 46, 47, 48}},
        {"second-order analysis", none, false, saSecondOrder, {28, 40}, {33, 34, 35, 36, 37, 38, 39}},
        {"depth limit on fixed sizes",
         [](P& p) { p.constrain(ecDepth, 1.0, 9.0); },
         false,
         saFirstOrder,
         {42, 44},
         {43}},
        {"overridden Ct", overridden<P::Ct>, false, saFirstOrder, {67}, {51, 69}},
        {"manual Ky", [](P& p) { p.overrideK(true, true); }, false, saFirstOrder, {39, 35}, {38, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The analysis type belongs to the shared project, not to the group, so each case sets it
        // before its inspector is made.
        theProject.designCriteria().setStaticAnalysisType(ETStaticAnalysisType(c.analysis));
        CDesignGroup* g = aluminumGroup(c.name, c.prepare);
        // aluminumGroup has already applied the deep section, so the square one replaces it
        // afterwards, on a copy sent through the controller. The copy carries along whatever
        // prepare had set.
        if (c.square) {
            CProperty square;
            square.setValues(10.0, 4.0, 4.0, 1.0, 20.0, 20.0, 8.0, 8.0);
            CDesignGroup scratch(*g);
            scratch.property(square, 1);
            ASSERT_TRUE(theController.modify(g, &scratch));
        }
        selectGroups({g});
        auto i = inspector<AI>();
        // Columns and Overrides start collapsed, which would hide rows such as 34 and 50 for a
        // reason other than the one tested here.
        expandAll(*i);
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
    }
    // The cases write to the shared project, so first-order analysis is set again whichever case
    // ran last.
    theProject.designCriteria().setStaticAnalysisType(saFirstOrder);
}

TEST_F(AluminumInspectorTest, ColumnsAndOverridesStartCollapsed)
{
    CDesignGroup* g = aluminumGroup("A", overridden<P::Ftu>);
    selectGroups({g});
    auto i = inspector<AI>();
    // For a section row the check state 1 means collapsed and 0 expanded.
    EXPECT_EQ(i->CheckState(AI::rowColumns), 1);
    EXPECT_EQ(i->CheckState(AI::rowOverrides), 1);
    EXPECT_EQ(i->CheckState(AI::rowBracing), 0);
    // Row 51 is the telling one: its override is on, so only the collapsed section can be hiding
    // it.
    for (int row : {34, 39, 50, 51})
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    // Expanding returns false although it takes effect, as the next line shows; the result must
    // not be read as a failure.
    EXPECT_FALSE(i->SetCheck(AI::rowColumns, 0));
    EXPECT_TRUE(i->IsRowShown(34));
}

TEST_F(AluminumInspectorTest, TwoGroupsShowWhatVariesAndTheFirstGroupsOverrides)
{
    CDesignGroup* first = aluminumGroup("A", [](P& p) {
        p.structureType = 0;
        p.overrides[P::Ftu] = {true, 35.0};
    });
    CDesignGroup* second = aluminumGroup("B", [](P& p) {
        p.structureType = 1;
        p.overrides[P::Ftu] = {false, 38.0};
    });
    selectGroups({first, second});
    auto i = inspector<AI>();
    expandAll(*i);
    // The groups hold structure types 0 and 1. Drop positions count from 1, so a current position
    // of 3 among 3 items puts "Varies" last in the list.
    EXPECT_EQ(i->RowValue(AI::rowStructureType), "Varies");
    EXPECT_EQ(i->DropCount(AI::rowStructureType), 3);
    EXPECT_EQ(i->DropCurrent(AI::rowStructureType), 3);
    // Overrides do not show "Varies": the first group's switch and its 35 appear although the
    // second group has the switch off and holds 38.
    EXPECT_EQ(i->RowValue(AI::rowFirstOverride), "Yes");
    EXPECT_EQ(i->RowValue(AI::rowFirstOverride + 1), Units::show(unStress, 35.0, true));
    // These rows are not offered while two groups are selected.
    for (int row : {AI::rowName, AI::rowMembers, AI::rowDesignSelection, AI::rowMemberType})
        EXPECT_FALSE(i->IsRowShown(row)) << row;

    // Created only once the groups and the inspector exist, so the recorded calls are those of the
    // edit and its apply.
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, AI::rowFirstOverride + 1, "36"));
    EXPECT_TRUE(i->Apply());
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    // Call 0 opens the group change, so call 1 is the first modify. The group sent bears the
    // collective name "2 DesignGroups", which must not reach the real groups; with 702 as its only
    // flag the name, flag 1 in the table, is not copied.
    bvtest::expectFlags(controller, 1, {702});
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "2 DesignGroups");
}

TEST_F(AluminumInspectorTest, RefusalsChangeNothing)
{
    // The switches are turned on so that the rows tried below are present, and a refusal is due to
    // the value typed.
    CDesignGroup* g = aluminumGroup("A", [](P& p) {
        p.overrides[P::Ftu].on = true;
        p.overrideK(false, true);
        p.deflectionType(false, edtRatio);
    });
    selectGroups({g});
    auto i = inspector<AI>();
    expandAll(*i);
    const int ftu = AI::rowFirstOverride + 1;
    for (const char* typed : {"0", "-5", "abc"}) {
        QString error;
        EXPECT_FALSE(i->SetText(ftu, QString::fromLatin1(typed), error)) << typed;
        EXPECT_FALSE(error.isEmpty()) << "the unit library's reason for " << typed;
    }
    EXPECT_FALSE(typeInto(*i, AI::rowKz, "0"));
    // Typing the limit the group already has counts as no edit, so it is refused as well.
    EXPECT_FALSE(typeInto(*i, 24, QString::number(aluminum(*g).deflectionLimit(false, 0))));
    EXPECT_FALSE(i->SelectDropItem(AI::rowMemberType, 2)) << "never shown, takes nothing";
    bvtest::RecordingController controller;
    {
        // The inner scope ends the script right after the refused choice: the destructor fails the
        // test if the box did not appear.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(AI::NeedsLrfd, IDOK);
        EXPECT_FALSE(i->SelectDropItem(AI::rowSpecification, 2));
    }
    EXPECT_EQ(i->RowValue(AI::rowSpecification), QString::fromLatin1(AluminumCodeNames[0]).trimmed());
    // None of the refused entries may leave a pending change behind, so there is nothing to apply
    // and the controller receives no call.
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(AluminumInspectorTest, ItsCopyFlagsLeaveASelectedSteelGroupAloneAndUndoTakesThemBack)
{
    CDesignGroup* first = aluminumGroup("A");
    CDesignGroup* second = aluminumGroup("B", [](P& p) { p.structureType = 1; });
    CDesignGroup* steel = group("S", ecvSteel);
    selectGroups({first, second, steel});
    // Taken after all three groups are set up and selected, so that a single undo has to lead back
    // to exactly this state.
    const QByteArray before = bvtest::modelSnapshot();
    // A copy by value; comparing through the pointer would compare the steel group with itself.
    const CDesignGroup steelBefore(*steel);

    auto i = inspector<AI>();
    // Three groups are selected but the inspector takes up only the two aluminum ones.
    EXPECT_EQ(i->Count(), 2);
    expandAll(*i);
    // 702 is the aluminum Ftu; on a steel group it would be the Fy override.
    ASSERT_TRUE(i->SetCheck(AI::rowFirstOverride, 1));
    // No recording controller here: the program's own controller interprets the flags and changes
    // the groups.
    EXPECT_TRUE(i->Apply());
    i->Load();
    EXPECT_TRUE(aluminum(*first).overrides[P::Ftu].on);
    EXPECT_TRUE(aluminum(*second).overrides[P::Ftu].on);
    // B started with structure type 1. Copying every field from the edited group, instead of just
    // those under 702, could have overwritten it.
    EXPECT_EQ(aluminum(*second).structureType, 1) << "only the flagged field group moves";
    EXPECT_TRUE(steel->isEqual(steelBefore));
    // Looks at the very field that 702 would mean on a steel group, besides the comparison of the
    // whole group.
    EXPECT_FALSE(dynamic_cast<const CSteelParameters*>(steel->parameters())->overrideFy);
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");

    // One undo must take back the change to both groups, since they were modified within one group
    // change.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

// Uses no fixture: nothing is selected or loaded, and each query must still return a neutral value
// instead of reaching for a group.
TEST(AluminumInspectorUnloaded, AnInspectorWithoutGroupsAnswersNeutrally)
{
    CAluminumInspector i;
    EXPECT_EQ(i.RowValue(AI::rowName), "!Error!");
    // The rows run from 1 to 69, so 70 is the first one past the end.
    EXPECT_EQ(i.RowLabel(70), "!Error!");
    EXPECT_EQ(i.DropCurrent(AI::rowSpecification), 1);
    EXPECT_EQ(i.CheckState(AI::rowHeatAffected), 0);
    EXPECT_FALSE(i.SetCheck(AI::rowHeatAffected, 1));
    EXPECT_FALSE(i.Apply());
}

} // namespace
