// The cold-formed steel design-group inspector: every row (label, cell, an edit and the copy flag
// its apply carries) on the recording controller; the rows shown by the group's values and the
// analysis; the search limits turned on; two groups; and the refusals.
#include "DesignInspectorSupport.h"

#include "QMTData/CFSParameters.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "common/RecordingController.h"
#include "dialogs/design/CFSInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using CI = CCFSInspector;
using P = CCFSParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// The group must hold cold-formed parameters: for another kind the dynamic_cast gives null and the
// dereference is undefined. The reference leads into the group itself, so a test can set values
// before the inspector loads and read them back after an apply.
P& coldFormed(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}

class CFSInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // Makes a group of type ecvColdFormed and lets prepare set its parameters while the group is
    // being made. The default is an empty std::function, which must be tested first because
    // calling it would throw std::bad_function_call.
    CDesignGroup* cfsGroup(const char* name, const std::function<void(P&)>& prepare = {})
    {
        return group(name, ecvColdFormed, [&](CDesignGroup& g) {
            if (prepare)
                prepare(coldFormed(g));
        });
    }
};

using RowCase = bvtest::TRowCase<P>;

// Fills the prepare column for the rows and cases that need no setup.
void none(P&)
{
}

// An entry holds the row number, label, cell type, kind of edit, the edit's input as text, the
// copy flag expected from the apply, and the setup that makes the row editable. Rows that belong
// together share a flag: the nine bracing rows 13 to 21 carry 603 and the ten deflection rows 23
// to 32 carry 604. Entries with eNone have no edit, so their input is empty and their flag is 0.
// Rows 4, 6 and 7 are among them although their cells are a drop list and buttons.
const RowCase kRows[] = {
    {1, "Cold-Formed", ctSection, eNone, "", 0, none},
    {2, "   Group Name", ctText, eText, "Studs", 1, none},
    {3, "   Specification:", ctDropList, eDrop, "4", 1100, none},
    {4, "   Member Type:", ctDropList, eNone, "", 0, none},
    {5, "   Overstrength?", ctCheck, eCheck, "1", 503, none},
    {6, "   Shape Category:", ctEllipsis, eNone, "", 0, none},
    {7, "   Design Selection:", ctEllipsis, eNone, "", 0, none},
    {8, "   Disable Checks?", ctCheck, eCheck, "1", 2, none},
    {9, "   Members:", ctReadOnly, eNone, "", 0, none},
    {10, "   Strength Increase?", ctCheck, eCheck, "1", 1101, none},
    {11, "   Flange Conn. K-Phi", ctText, eText, "0.5", 1102, none},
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
    {32, "      Other:", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {33, "Axial", ctSection, eNone, "", 0, none},
    {34, "   Manual Kz?", ctCheck, eCheck, "1", 606, none},
    {35, "   Is z Sidesway?", ctCheck, eCheck, "0", 605, none},
    {36, "      Strong Kz:", ctText, eText, "1.2", 606, [](P& p) { p.overrideK(false, true); }},
    {37, "   Manual Ky?", ctCheck, eCheck, "1", 606, none},
    {38, "   Is y Sidesway?", ctCheck, eCheck, "0", 605, none},
    {39, "      Weak Ky:", ctText, eText, "0.8", 606, [](P& p) { p.overrideK(true, true); }},
    {40, "Constraints", ctSection, eNone, "", 0, none},
    {41, "   Limit Depth?", ctCheck, eCheck, "1", 601, none},
    {42, "      Minimum:", ctText, eText, "6", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {43, "      Maximum:", ctText, eText, "25", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {44, "   Limit Width?", ctCheck, eCheck, "1", 600, none},
    {45, "      Minimum:", ctText, eText, "3", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {46, "      Maximum:", ctText, eText, "10", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {47, "Overrides", ctSection, eNone, "", 0, none},
    {48, "   Override Cb?", ctCheck, eCheck, "1", 1103, none},
    {49, "     Cbz:", ctText, eText, "1.3", 1103, [](P& p) { p.overrideCb = true; }},
    {50, "     Cby:", ctText, eText, "1.1", 1103, [](P& p) { p.overrideCb = true; }},
    {51, "   Override Cm?", ctCheck, eCheck, "1", 1104, none},
    {52, "     Cmz:", ctText, eText, "0.6", 1104, [](P& p) { p.overrideCm = true; }},
    {53, "     Cmy:", ctText, eText, "0.6", 1104, [](P& p) { p.overrideCm = true; }},
};

TEST_F(CFSInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    // Ties the table to the inspector: a row added to CCFSInspector without an entry here stops
    // the test before the table is walked.
    ASSERT_EQ(std::size(kRows), std::size_t(CI::rowCount));
    expectRowTable<CI, P>(kRows, ecvColdFormed);
}

// Builds a new group for each case, loads it into a new inspector and compares the rows shown with
// two sets. A row named in neither set is not checked, so a case lists just the rows its setting
// is about.
TEST_F(CFSInspectorTest, RowsShowByTheGroupsValuesAndTheAnalysis)
{
    struct Case
    {
        const char* name;
        void (*prepare)(P&);
        int analysis;
        std::set<int> shown;
        std::set<int> hidden;
    };
    // The first argument of overrideK and deflectionType picks the axis: false is strong (z), true
    // is weak (y). So overrideK(false, true) brings up row 36, Strong Kz, and takes away row 35,
    // the z sidesway check, while row 38 for y stays and row 39, Weak Ky, remains hidden.
    // Second-order analysis hides the whole Axial section, rows 33 to 39, but leaves its
    // neighbours 28 and 40.
    const Case cases[] = {
        {"a plain group",
         none,
         saFirstOrder,
         {1, 2, 3, 5, 6, 8, 9, 10, 11, 33, 34, 35, 41, 44, 48, 51},
         {4, 7, 36, 39, 42, 43, 45, 46, 49, 50, 52, 53}},
        {"second-order analysis", none, saSecondOrder, {28, 40}, {33, 34, 35, 36, 37, 38, 39}},
        {"Cb overridden", [](P& p) { p.overrideCb = true; }, saFirstOrder, {49, 50}, {52, 53}},
        {"Cm overridden", [](P& p) { p.overrideCm = true; }, saFirstOrder, {52, 53}, {49, 50}},
        {"width limit", [](P& p) { p.constrain(ecWidth, 1.0, 6.0); }, saFirstOrder, {45, 46}, {42, 43}},
        {"manual Kz", [](P& p) { p.overrideK(false, true); }, saFirstOrder, {36, 38}, {35, 39}},
        {"no weak deflection", [](P& p) { p.deflectionType(true, edtNone); }, saFirstOrder, {28}, {29, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The analysis type belongs to the project, not to the group, so it is set before the
        // inspector is made and its rows are read.
        theProject.designCriteria().setStaticAnalysisType(c.analysis);
        CDesignGroup* g = cfsGroup(c.name, c.prepare);
        // Groups of earlier cases are not removed inside the loop, so the selection decides which
        // one the inspector takes.
        selectGroups({g});
        auto i = inspector<CI>();
        // Sections are opened first, so that a row missing from the set is missing because of the
        // group's values and not because its section is folded.
        expandAll(*i);
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
    }
    // theProject outlives this test, so first-order analysis is put back for the tests that
    // follow. The loop above uses EXPECT and not ASSERT, so a failed row does not leave the test
    // before this line.
    theProject.designCriteria().setStaticAnalysisType(saFirstOrder);
}

TEST_F(CFSInspectorTest, ALimitTurnedOnTakesItsStoredRangeOrADefaultOne)
{
    // The ranges are stored without turning the limits on. Width gets -2 to -1, which cannot serve
    // as a size range, and depth gets a usable 3 to 12.
    CDesignGroup* g = cfsGroup("A", [](P& p) {
        p.minimum(ecWidth, -2.0);
        p.maximum(ecWidth, -1.0);
        p.minimum(ecDepth, 3.0);
        p.maximum(ecDepth, 12.0);
    });
    selectGroups({g});
    auto i = inspector<CI>();
    ASSERT_TRUE(i->SetCheck(CI::rowLimitWidth, 1));
    ASSERT_TRUE(i->SetCheck(CI::rowLimitDepth, 1));
    EXPECT_TRUE(i->Apply());
    EXPECT_TRUE(coldFormed(*g).isConstrained(ecWidth));
    // The negative width range is replaced by the default 0 to 100, while the depth range below
    // comes back as stored, 3 to 12.
    EXPECT_DOUBLE_EQ(coldFormed(*g).minimum(ecWidth), 0.0);
    EXPECT_DOUBLE_EQ(coldFormed(*g).maximum(ecWidth), 100.0);
    EXPECT_DOUBLE_EQ(coldFormed(*g).minimum(ecDepth), 3.0);
    EXPECT_DOUBLE_EQ(coldFormed(*g).maximum(ecDepth), 12.0);
}

TEST_F(CFSInspectorTest, ThreeGroupsAreOneUndoStepUnderTheirCountName)
{
    // The codes 1, 2, 1 differ, which is what makes the specification show as varying; the first
    // and third groups agree on purpose.
    CDesignGroup* a = cfsGroup("A", [](P& p) { p.designCode = 1; });
    CDesignGroup* b = cfsGroup("B", [](P& p) { p.designCode = 2; });
    CDesignGroup* c = cfsGroup("C", [](P& p) { p.designCode = 1; });
    selectGroups({a, b, c});
    auto i = inspector<CI>();
    EXPECT_EQ(i->Count(), 3);
    // While the groups differ, the list has one more entry at its end, "Varies", and that entry is
    // the current one: number 11 after ten real specifications. Picking it is refused, as it
    // stands for no value.
    EXPECT_EQ(i->DropCount(CI::rowSpecification), 11);
    EXPECT_EQ(i->DropCurrent(CI::rowSpecification), 11);
    EXPECT_FALSE(i->SelectDropItem(CI::rowSpecification, 11)) << "Varies";
    for (int row : {CI::rowName, CI::rowMembers, CI::rowDesignSelection})
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    {
        // The recording controller lives only inside these braces. It takes the calls of the first
        // apply, and the second apply, after the block, goes to the program's controller and
        // changes the model.
        bvtest::RecordingController controller;
        // Entries count from 1 and design codes from 0, so entry 2 is code 1, as the check after
        // the second apply shows. Group A already has that code, yet the choice must count as an
        // edit because B differs.
        ASSERT_TRUE(i->SelectDropItem(CI::rowSpecification, 2)) << "the first group's own, taken";
        EXPECT_TRUE(i->Apply());
        EXPECT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "modify", "endGroupChange"}));
        bvtest::expectFlags(controller, 2, {1100});
        // The object sent bears the count name, but the sole flag is 1100 and not 1, the flag of
        // the name row. That is why B is still called "B" after the real apply.
        EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "3 DesignGroups");
    }
    // Loads the inspector again from the groups, which the recorded apply left as they were, so
    // the same choice can be made a second time.
    i->Load();
    const QByteArray before = bvtest::modelSnapshot();
    ASSERT_TRUE(i->SelectDropItem(CI::rowSpecification, 2));
    EXPECT_TRUE(i->Apply());
    for (CDesignGroup* g : {a, b, c})
        EXPECT_EQ(coldFormed(*g).designCode, 1) << g->name().toStdString();
    EXPECT_EQ(b->name(), "B");
    // One undo must bring back all three groups, which the comparison with the snapshot proves.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

TEST_F(CFSInspectorTest, RefusalsChangeNothing)
{
    // Manual Kz, the Cb override and the strong deflection ratios are turned on so that rows 36,
    // 49 and 24 can be edited. No brace type is set, although row 15 needs ebtFractions in the
    // table above.
    CDesignGroup* g = cfsGroup("A", [](P& p) {
        p.overrideK(false, true);
        p.overrideCb = true;
        p.deflectionType(false, edtRatio);
    });
    selectGroups({g});
    auto i = inspector<CI>();
    expandAll(*i);
    struct Case
    {
        int row;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {CI::rowKz, "0", false},    {CI::rowKz, "1.5", true}, {CI::rowKPhi, "-1", false},   {CI::rowKPhi, "x", false},
        {CI::rowCbz, "-0.5", true}, {15, "", false},          {CI::rowMembers, "M", false},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because an accepted entry such as Kz 1.5 changes what later
        // rows are compared with.
        const QString before = i->RowValue(c.row);
        EXPECT_EQ(typeInto(*i, c.row, QString::fromLatin1(c.typed)), c.taken) << c.row << " " << c.typed;
        if (!c.taken)
            EXPECT_EQ(i->RowValue(c.row), before);
    }
    // Typing the limit that row 24 already holds is no edit, so it is refused like a wrong value.
    EXPECT_FALSE(typeInto(*i, 24, QString::number(coldFormed(*g).deflectionLimit(false, 0))));
    EXPECT_FALSE(i->SelectDropItem(CI::rowMemberType, 1));
}

// A plain TEST without the fixture: the inspector is constructed directly and has loaded no group.
// Row 54 is one past the last row, 53, and must get the same neutral answers instead of reading
// beyond the rows.
TEST(CFSInspectorUnloaded, AnInspectorWithoutGroupsAnswersNeutrally)
{
    CCFSInspector i;
    EXPECT_EQ(i.RowValue(CI::rowName), "!Error!");
    EXPECT_EQ(i.RowLabel(54), "!Error!");
    EXPECT_EQ(i.CellType(54), ctReadOnly);
    EXPECT_FALSE(i.IsRowShown(54));
    EXPECT_EQ(i.CheckState(CI::rowOverrideCb), 0);
    EXPECT_FALSE(i.Apply());
}

} // namespace
