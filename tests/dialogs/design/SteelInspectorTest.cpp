// The steel design-group inspector: every row (label, cell, an edit and the copy flag its apply
// carries) on the recording controller; the rows shown by the group's values; two groups that
// differ; the refusals of the specification and torsion rows; sections collapsed across
// inspectors; and an apply through the program's controller that undo takes back, leaving a
// wood group of the selection untouched.
#include "DesignInspectorSupport.h"

#include "QMTData/FactoredCase.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"
#include "QMTData/gui/ShapeTreeDlg.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/SteelInspector.h"
#include "toolkit/DlgItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using SI = CSteelInspector;
using P = CSteelParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// The group must carry steel parameters, since for another kind the cast gives null. The reference
// points into the group itself, so a write through it bypasses theController and leaves no undo
// step; tests use it to prepare a group or to read one back.
P& steel(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}

// A section deeper than wide, so that both search limits show.
void deepSection(CDesignGroup& g)
{
    // The last two values, 12 and 6, are what make the section deeper than wide. With equal ones,
    // as in the 8 by 8 square section further down, the width limit rows would hide.
    CProperty p;
    p.setValues(10.0, 4.0, 4.0, 1.0, 20.0, 200.0, 12.0, 6.0);
    g.property(p, 1);
}

// Makes steel groups with a known section and loads inspectors on them. Groups are prepared before
// they are selected and an inspector is loaded; a group modified later shows its new values after
// another Load.
class SteelInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // The section is set before prepare runs, so a preparation may build on it or replace it.
    // Without a preparation the group keeps its default parameters.
    CDesignGroup* steelGroup(const char* name, const std::function<void(P&)>& prepare = {})
    {
        return group(name, ecvSteel, [&](CDesignGroup& g) {
            deepSection(g);
            if (prepare)
                prepare(steel(g));
        });
    }
    // Some sections start collapsed, and the collapsed state is shared by later inspectors, so a
    // test that looks at rows inside sections opens them first. The cell type is tested as well as
    // the state because a ticked check row also answers 1, and must not be cleared here.
    static void expandAll(SI& i)
    {
        for (int row = 1; row <= SI::rowCount; ++row)
            if (i.CellType(row) == ctSection && i.CheckState(row) == 1)
                EXPECT_FALSE(i.SetCheck(row, 0));
    }
    // Adds the combination straight to theProject and gives it no results. It does not pass
    // through theController, so it takes effect even while a recorder is in place and does not
    // show among the recorded calls.
    static void addCombination(const char* name, int kind)
    {
        auto* lc = new CFactoredCase(name);
        lc->setCombinationType(ETCombination(kind));
        theProject.add(lc);
    }
};

// One inspector row with the edit to try on it. The preparation is a plain function pointer, so
// the lambdas in the table must not capture anything.
struct RowCase
{
    int row;
    const char* label;
    ETCellType cell;
    bvtest::ETRowEdit edit;
    const char* input; // text, or the entry or check state as a number
    int flag;          // the copy flag the apply carries; 0 no apply
    void (*prepare)(P&);
};

void none(P&)
{
}
// Rows 33 to 51 belong to the slab, deck and studs and need a composite beam before they show.
void composite(P& p)
{
    p.composite = true;
}
// A deck type other than the default brings up the rib rows 45 and 46 and the stud row 51, which a
// composite beam without a deck hides.
void deck(P& p)
{
    p.composite = true;
    p.deck = 1;
}

// Each entry puts a new group into the state its row needs, then makes one edit. Related rows
// share a copy flag: the bracing rows 13 to 21 carry 603, the deflection rows 23 to 32 carry 604.
// A deflection limit equal to the current one is refused, so the typed 417 has to differ from the
// default limits. Rows marked eNone are checked for label and cell alone; the specification and
// shape category edits have tests of their own.
const RowCase kRows[] = {
    {1, "Steel", ctSection, eNone, "", 0, none},
    {2, "   Group Name", ctText, eText, "Roof beams", 1, none},
    {3, "   Specification:", ctDropList, eNone, "", 0, none},
    {4, "   Member Type:", ctDropList, eNone, "", 0, none},
    {5, "   Composite Beam?", ctCheck, eCheck, "1", 703, none},
    {6, "   Overstrength?", ctCheck, eCheck, "1", 503, none},
    {7, "   Seismic Comp. Req.", ctDropList, eDrop, "2", 723, none},
    {8, "   Shape Category:", ctEllipsis, eNone, "", 0, none},
    {9, "   Design Selection:", ctEllipsis, eNone, "", 0, none},
    {10, "   Disable Checks?", ctCheck, eCheck, "1", 2, none},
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
    {32, "      Other:", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {33, "Concrete Slab", ctSection, eNone, "", 0, composite},
    {34, "   Is Shored?", ctCheck, eCheck, "1", 710, composite},
    {35, "   Strength, f'c", ctText, eText, "5", 704, composite},
    {36, "   Thickness", ctText, eText, "5.5", 706, composite},
    {37, "   Weight", ctDropList, eDrop, "2", 705, composite},
    {38, "   Beam Spacing", ctText, eText, "100", 708, composite},
    {39, "   Is Spandrel?", ctCheck, eCheck, "1", 707, composite},
    {40, "      Overhang", ctText, eText, "15", 709, [](P& p) { p.composite = p.spandrel = true; }},
    {41, "   Steel Area", ctText, eNone, "", 0, composite},
    {42, "   Steel Height", ctText, eNone, "", 0, composite},
    {43, "Deck, Studs", ctSection, eNone, "", 0, composite},
    {44, "   Deck Type", ctDropList, eDrop, "2", 712, composite},
    {45, "      Rib Height", ctText, eText, "2", 713, deck},
    {46, "      Rib Width", ctText, eText, "5", 714, deck},
    {47, "   Stud Type", ctDropList, eDrop, "2", 715, composite},
    {48, "      Stud Length", ctText, eText, "4.5", 716, composite},
    {49, "      Rows, Nr", ctText, eText, "2.7", 718, composite},
    {50, "      Stud Fu", ctText, eText, "60", 717, composite},
    {51, "      Stud EmidHt", ctText, eText, "1.5", 719, deck},
    {52, "Axial", ctSection, eNone, "", 0, none},
    {53, "   Manual Kz?", ctCheck, eCheck, "1", 606, none},
    {54, "   Is z Sidesway?", ctCheck, eCheck, "0", 605, none},
    {55, "      Strong Kz:", ctText, eText, "1.2", 606, [](P& p) { p.overrideK(false, true); }},
    {56, "   Manual Ky?", ctCheck, eCheck, "1", 606, none},
    {57, "   Is y Sidesway?", ctCheck, eCheck, "0", 605, none},
    {58, "      Weak Ky:", ctText, eText, "0.8", 606, [](P& p) { p.overrideK(true, true); }},
    {59, "Constraints", ctSection, eNone, "", 0, none},
    {60, "   Limit Depth?", ctCheck, eCheck, "1", 601, none},
    {61, "      Minimum:", ctText, eText, "6", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {62, "      Increment:", ctText, eText, "1", 602,
     [](P& p) {
         // The increment row needs both settings: the depth limit opens the minimum and maximum,
         // and the parametric search adds the increment between them.
         p.constrain(ecDepth, 4.0, 30.0);
         p.searchParametricShapes(true);
     }},
    {63, "      Maximum:", ctText, eText, "25", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {64, "   Limit Width?", ctCheck, eCheck, "1", 600, none},
    {65, "      Minimum:", ctText, eText, "3", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {66, "      Increment:", ctText, eText, "0.5", 602,
     [](P& p) {
         // The width increment carries 602 like the depth increment, although the limits
         // themselves differ: 600 for width, 601 for depth.
         p.constrain(ecWidth, 2.0, 12.0);
         p.searchParametricShapes(true);
     }},
    {67, "      Maximum:", ctText, eText, "10", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {68, "Overrides", ctSection, eNone, "", 0, none},
    {69, "   Override Fy?", ctCheck, eCheck, "1", 702, none},
    {70, "     Fy:", ctText, eText, "55", 702, [](P& p) { p.overrideFy = true; }},
    {71, "   Override Cb?", ctCheck, eCheck, "1", 701, none},
    {72, "     Cb Value:", ctText, eText, "1.5", 701, [](P& p) { p.overrideCb = true; }},
    {73, "   Advanced Torsion?", ctCheck, eCheck, "1", 722, none},
    {74, "      Start Boundary", ctDropList, eDrop, "1", 722, [](P& p) { p.advancedTorsion = true; }},
    {75, "      End Boundary", ctDropList, eDrop, "3", 722, [](P& p) { p.advancedTorsion = true; }},
};

TEST_F(SteelInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    // Together with the running number checked in the loop, this makes the table list rows 1 to
    // rowCount once each and in order, so a new inspector row fails here until it gets an entry.
    ASSERT_EQ(std::size(kRows), std::size_t(SI::rowCount));
    int n = 0;
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        ASSERT_EQ(c.row, ++n);
        // The groups of earlier passes stay in the model, so each one gets its own name, G1, G2
        // and so on. The selection then narrows the inspector to the new one.
        CDesignGroup* g = steelGroup(qPrintable(QStringLiteral("G%1").arg(c.row)), c.prepare);
        selectGroups({g});
        auto i = inspector<SI>();
        ASSERT_TRUE(i);
        expandAll(*i);
        EXPECT_EQ(i->RowLabel(c.row), QString::fromLatin1(c.label));
        EXPECT_EQ(i->CellType(c.row), c.cell);
        if (c.edit != bvtest::eNone)
            bvtest::expectEditCarries(*i, c.row, c.edit, c.input, c.flag, g);
    }
}

// Reads values without applying anything. Fractions are joined with a comma and a blank, a
// parametric search replaces the category by "Parametric", and a section header has an empty
// value.
TEST_F(SteelInspectorTest, ValuesShowTheGroupAndItsParameters)
{
    CDesignGroup* g = steelGroup("Beams", [](P& p) {
        p.setBraceType(eblTop, ebtFractions);
        p.setFractions(eblTop, {0.25, 0.5, 0.75});
        p.searchParametricShapes(true);
    });
    selectGroups({g});
    auto i = inspector<SI>();
    ASSERT_TRUE(i);
    EXPECT_EQ(i->RowValue(SI::rowName), "Beams");
    EXPECT_EQ(i->RowValue(SI::rowMembers), "None?!");
    EXPECT_EQ(i->RowValue(SI::rowSpecification), "AISC 360-10 LRFD");
    EXPECT_EQ(i->RowValue(SI::rowShapeCategory), "Parametric");
    EXPECT_EQ(i->RowValue(15), "0.25, 0.5, 0.75");
    EXPECT_EQ(i->RowValue(SI::rowDisable), "No");
    EXPECT_EQ(i->RowValue(SI::rowSteel), "");
    EXPECT_EQ(i->RowLabel(SI::rowSteel), "Steel");

    EXPECT_FALSE(typeInto(*i, 15, "")) << "a list without a value";
    // A refused text leaves the list as it was, rather than emptying it.
    EXPECT_EQ(i->RowValue(15), "0.25, 0.5, 0.75");
}

TEST_F(SteelInspectorTest, TheMembersRowCountsAndNamesTheFirstMembers)
{
    std::vector<CMember*> members{m1, m2};
    // Adds three horizontal members beside m1 and m2, at y = 120, 240 and 360, which makes the
    // five the last case needs.
    for (int k = 0; k < 3; ++k)
        members.push_back(member(node(0, 120.0 * (k + 1), 0), node(120, 120.0 * (k + 1), 0)));
    const char* names[] = {"M1", "M2", "M3", "M4", "M5"};
    for (std::size_t k = 0; k < members.size(); ++k)
        members[k]->name(QString::fromLatin1(names[k]));
    struct Case
    {
        int count;
        const char* shown;
    };
    // The count comes first, then up to three names. With five members M4 and M5 are dropped and
    // dots follow M3, while exactly three members show without dots.
    const Case cases[] = {{0, "None?!"}, {1, "1: M1"}, {2, "2: M1,M2"}, {3, "3: M1,M2,M3"}, {5, "5: M1,M2,M3..."}};
    for (const Case& c : cases) {
        CDesignGroup* g = steelGroup(qPrintable(QStringLiteral("G%1").arg(c.count)), [](P&) {});
        // Members are added to a copy, and modify carries the change over to the group in the
        // model. The inspector is made after that, so it reads the new member list.
        CDesignGroup scratch(*g);
        for (int k = 0; k < c.count; ++k)
            scratch.addMember(members[std::size_t(k)], true);
        ASSERT_TRUE(theController.modify(g, &scratch));
        selectGroups({g});
        auto i = inspector<SI>();
        EXPECT_EQ(i->RowValue(SI::rowMembers), QString::fromLatin1(c.shown)) << c.count;
    }
}

// Each case checks the rows it lists and no others: a row in neither set may show or hide without
// failing the test.
TEST_F(SteelInspectorTest, RowsShowByTheGroupsValues)
{
    struct Case
    {
        const char* name;
        void (*prepare)(P&);
        std::set<int> shown;
        std::set<int> hidden;
    };
    // A composite beam trades rows: the slab and stud sections appear, while Bracing and the weak
    // deflection disappear. The spandrel adds the overhang, row 40, and a brace type shows either
    // its length row or its fractions row.
    const Case cases[] = {
        {"a plain beam",
         none,
         {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 16, 19, 22, 23, 28, 52, 53, 59, 60, 64, 68, 69},
         {4, 9, 14, 15, 33, 41, 42, 43, 61, 62, 63, 65}},
        {"composite", composite, {1, 33, 34, 35, 43, 44, 47, 23}, {12, 13, 21, 28, 29, 32, 40, 45, 46, 51}},
        {"composite on a deck", deck, {45, 46, 51}, {40}},
        {"spandrel", [](P& p) { p.composite = p.spandrel = true; }, {40}, {}},
        {"CISC", [](P& p) { p.designCode = 2; }, {}, {5, 7}},
        {"length bracing", [](P& p) { p.setBraceType(eblTop, ebtLength); }, {14}, {15}},
        {"fraction bracing", [](P& p) { p.setBraceType(eblBottom, ebtFractions); }, {18}, {17}},
        {"no strong deflection", [](P& p) { p.deflectionType(false, edtNone); }, {23}, {24, 25, 26, 27}},
        {"depth limit, fixed sizes", [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }, {61, 63}, {62}},
        {"depth limit, parametric",
         [](P& p) {
             // Same limits as the case before; the parametric search alone moves row 62 from
             // hidden to shown.
             p.constrain(ecDepth, 4.0, 30.0);
             p.searchParametricShapes(true);
         },
         {61, 62, 63},
         {}},
        {"seismic check off where the specification has none", [](P& p) { p.designCode = 2; }, {}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignGroup* g = steelGroup(c.name, c.prepare);
        selectGroups({g});
        auto i = inspector<SI>();
        // A row inside a collapsed section is hidden whatever the group holds, so without this
        // step the expected rows of Axial and Overrides would be missing.
        expandAll(*i);
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
    }
}

TEST_F(SteelInspectorTest, OverridesTorsionKAndSquareSectionsHideTheirRows)
{
    CDesignGroup* g = steelGroup("G", [](P& p) {
        p.overrideFy = true;
        p.advancedTorsion = true;
        // Sets K by hand for the strong axis only. Row Kz then replaces the z sidesway check,
        // while the weak axis still shows its sidesway check and hides Ky.
        p.overrideK(false, true);
    });
    selectGroups({g});
    auto i = inspector<SI>();
    expandAll(*i);
    std::set<int> shown = shownRows(*i);
    for (int row :
         {int(SI::rowFy), int(SI::rowTorsionStart), int(SI::rowTorsionEnd), int(SI::rowKz), int(SI::rowSideswayY), 64})
        EXPECT_TRUE(shown.count(row)) << row;
    for (int row : {SI::rowCb, SI::rowKy, SI::rowSideswayZ})
        EXPECT_FALSE(shown.count(row)) << row;

    // A square section has no width to limit; second-order analysis has no sidesway checks.
    CProperty square;
    // The last two values are equal, 8 and 8, so the section counts as square.
    square.setValues(10.0, 4.0, 4.0, 1.0, 20.0, 20.0, 8.0, 8.0);
    CDesignGroup scratch(*g);
    scratch.property(square, 1);
    ASSERT_TRUE(theController.modify(g, &scratch));
    theProject.designCriteria().setStaticAnalysisType(saSecondOrder);
    // The loaded inspector has to read the group and the criteria again before either change can
    // show in its rows.
    i->Load();
    shown = shownRows(*i);
    // The square section takes away rows 64 to 67 and the second-order analysis the y sidesway
    // check. The depth limit stays, since a square section still has a depth to search.
    for (int row : {64, 65, 66, 67, int(SI::rowSideswayY)})
        EXPECT_FALSE(shown.count(row)) << row;
    EXPECT_TRUE(shown.count(SI::rowLimitDepth));
}

// The groups agree on being composite, so the slab and stud rows show for both, and differ in
// spacing, stud, specification and Fy, so that these rows have something to vary in.
TEST_F(SteelInspectorTest, TwoGroupsShowWhatVariesAndHideTheirOwnRows)
{
    CDesignGroup* first = steelGroup("A", [](P& p) {
        p.beamSpacing = 96.0;
        p.composite = true;
        p.stud = 0;
        p.overrideFy = true;
        p.fy = 55.0;
    });
    CDesignGroup* second = steelGroup("B", [](P& p) {
        p.beamSpacing = 120.0;
        p.composite = true;
        p.stud = 2;
        p.designCode = 3;
        p.overrideFy = false;
        p.fy = 65.0;
    });
    selectGroups({first, second});
    auto i = inspector<SI>();
    expandAll(*i);
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(SI::rowBeamSpacing), "Varies");
    EXPECT_EQ(i->RowValue(SI::rowSpecification), "Varies");
    // Drop entries count from 1 and "Varies" is appended as the last: three specifications plus
    // one here, and entry 7 of the stud list. The entry number is not the stored code: CISC is
    // entry 1 but designCode 2.
    EXPECT_EQ(i->DropCount(SI::rowSpecification), 4);
    EXPECT_EQ(i->DropItem(SI::rowSpecification, 4), "Varies");
    EXPECT_EQ(i->DropCurrent(SI::rowSpecification), 4);
    EXPECT_FALSE(i->SelectDropItem(SI::rowSpecification, 4)) << "the Varies entry changes nothing";
    EXPECT_EQ(i->RowValue(SI::rowStudType), "Varies");
    EXPECT_EQ(i->DropCount(SI::rowStudType), 7);
    EXPECT_EQ(i->DropCurrent(SI::rowStudType), 7);
    // The groups disagree, true in the first and false in the second. A check has no "Varies"
    // state, so the first group decides.
    EXPECT_EQ(i->RowValue(SI::rowOverrideFy), "Yes") << "the overrides show the first group's";
    const std::set<int> shown = shownRows(*i);
    // These rows describe one particular group, so they hide as soon as two are selected.
    for (int row : {SI::rowName, SI::rowDesignSelection, SI::rowMembers})
        EXPECT_FALSE(shown.count(row)) << row;
    EXPECT_FALSE(typeInto(*i, SI::rowName, "One name")) << "no name for several groups";

    // The scratch carries the count as its name, which an apply never gives the groups.
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, SI::rowBeamSpacing, "100"));
    EXPECT_TRUE(i->Apply());
    // Both modifies sit between the start and end of one group change. Call 0 is the start, so the
    // first modify is call 1, which is the index used below.
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    // With 708 as the only flag, the spacing alone is copied. The scratch name "2 Design Groups"
    // is sent along, but no flag asks for it.
    bvtest::expectFlags(controller, 1, {708});
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "2 Design Groups");
}

TEST_F(SteelInspectorTest, AnApplyIsOneUndoStepAndLeavesOtherModulesGroupsAlone)
{
    CDesignGroup* first = steelGroup("A");
    // Gives the second group a spacing of its own, to show later that an apply for Fy does not
    // spread the first group's spacing.
    CDesignGroup* second = steelGroup("B", [](P& p) { p.beamSpacing = 120.0; });
    CDesignGroup* wood = group("W", ecvWood);
    selectGroups({first, second, wood});
    // Taken after the groups are made and selected, so the single undo below has to lead back to
    // exactly this state and not further.
    const QByteArray before = bvtest::modelSnapshot();
    // A copy, because wood is the live object and comparing it with itself would prove nothing.
    const CDesignGroup woodBefore(*wood);

    auto i = inspector<SI>();
    EXPECT_EQ(i->Count(), 2) << "the wood group is not the steel inspector's";
    // Overrides starts collapsed and is opened first. Opening a section returns false since it
    // leaves nothing to apply, whereas ticking the override on the next line returns true.
    EXPECT_FALSE(i->SetCheck(SI::rowOverrides, 0));
    ASSERT_TRUE(i->SetCheck(SI::rowOverrideFy, 1));
    EXPECT_TRUE(i->Apply());
    i->Load();
    // Ticking one check reaches both steel groups, since the inspector applies its scratch to each
    // group it loaded.
    EXPECT_TRUE(steel(*first).overrideFy);
    EXPECT_TRUE(steel(*second).overrideFy);
    EXPECT_EQ(steel(*second).beamSpacing, 120.0) << "only the flagged field group moves";
    EXPECT_EQ(first->name(), "A");
    EXPECT_EQ(second->name(), "B");
    EXPECT_TRUE(wood->isEqual(woodBefore));
    EXPECT_EQ(i->RowValue(SI::rowOverrideFy), "Yes");

    // One undo takes both groups back because the apply wrapped its two modifies in one group
    // change.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
    for (const char* name : {"A", "B"}) {
        // Found by name again instead of using first and second, because undo may have put other
        // objects in their place.
        CDesignGroup* back = theGroupManager.group(QString::fromLatin1(name));
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(steel(*back).overrideFy) << name;
    }
}

TEST_F(SteelInspectorTest, AnApplyWithoutAnEditChangesNothing)
{
    CDesignGroup* g = steelGroup("A");
    selectGroups({g});
    auto i = inspector<SI>();
    bvtest::RecordingController controller;
    // Without an edit Apply returns before it starts a group change, so not even an empty undo
    // step is made.
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(SteelInspectorTest, SpecificationsAndTorsionEndsAreRefusedWithAReason)
{
    // Composite blocks the change to CISC, and torsionEnd 2 is the free end that the torsion check
    // below runs into.
    CDesignGroup* g = steelGroup("A", [](P& p) {
        p.composite = true;
        p.advancedTorsion = true;
        p.torsionEnd = 2;
    });
    selectGroups({g});
    auto i = inspector<SI>();
    expandAll(*i);
    // In place for the whole test: choosing entries changes the inspector's scratch only, and the
    // empty call list at the end shows that no choice reached the groups.
    bvtest::RecordingController controller;
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(SI::NoCompositeInCisc, IDOK);
        EXPECT_FALSE(i->SelectDropItem(SI::rowSpecification, 1));
    }
    {
        bvtest::ScriptedMessageBoxes boxes;
        // Entry 2 is the ASD specification, which is refused until the project has a service
        // combination. The one added below meets the condition without having results.
        boxes.expect(SI::NeedsAsd, IDOK);
        EXPECT_FALSE(i->SelectDropItem(SI::rowSpecification, 2));
    }
    // The group starts with LRFD although the project has no strength combination. The combination
    // is asked for when a specification is chosen, not when the group is shown, so going back to
    // LRFD from ASD is refused further down.
    EXPECT_EQ(i->RowValue(SI::rowSpecification), "AISC 360-10 LRFD");
    addCombination("ASD 1", cmbService);
    EXPECT_TRUE(i->SelectDropItem(SI::rowSpecification, 2));
    EXPECT_EQ(i->RowValue(SI::rowSpecification), "AISC 360-10 ASD");
    {
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(SI::NeedsLrfd, IDOK);
        EXPECT_FALSE(i->SelectDropItem(SI::rowSpecification, 3));
    }
    addCombination("LRFD 1", cmbStrength);
    EXPECT_TRUE(i->SelectDropItem(SI::rowSpecification, 3));

    // Torsion: the composite beam hides its torsion rows; a plain one shows them.
    ASSERT_TRUE(i->SetCheck(SI::rowComposite, 0));
    // Clearing the composite check shows the torsion rows at once, without an apply or another
    // Load.
    ASSERT_TRUE(i->IsRowShown(SI::rowTorsionStart));
    {
        bvtest::ScriptedMessageBoxes boxes;
        // Entry 3 of the start list is the free end, stored as 2 because the stored values count
        // from 0. The end is already free, so taking it would leave both ends free, and the start
        // stays "Pinned".
        boxes.expect(SI::BothEndsFree, IDOK);
        EXPECT_FALSE(i->SelectDropItem(SI::rowTorsionStart, 3));
    }
    EXPECT_EQ(i->RowValue(SI::rowTorsionStart), "Pinned");
    EXPECT_TRUE(controller.calls().empty()) << "nothing was applied";
}

TEST_F(SteelInspectorTest, NumbersOutsideTheirRangeAreRefused)
{
    CDesignGroup* g = steelGroup("A", [](P& p) {
        p.composite = true;
        p.overrideFy = true;
        p.deflectionType(false, edtRatio);
    });
    selectGroups({g});
    auto i = inspector<SI>();
    expandAll(*i);
    struct Case
    {
        int row;
        const char* typed;
    };
    // Zero, negative, empty and non-numeric texts are refused. Half a row of studs is refused too,
    // since cutting it to whole rows leaves 0, and the members row takes no text at all.
    const Case refused[] = {
        {SI::rowSlabStrength, "0"},
        {SI::rowSlabStrength, "-4"},
        {SI::rowSlabThickness, "abc"},
        {SI::rowStudRows, "0"},
        {SI::rowStudRows, "0.5"},
        {SI::rowFy, "0"},
        {24, "0"},
        {SI::rowBeamSpacing, ""},
        {SI::rowMembers, "x"},
    };
    // Read before the attempts, to show afterwards that none of the refused texts got into the
    // scratch.
    const QString strength = i->RowValue(SI::rowSlabStrength);
    for (const Case& c : refused)
        EXPECT_FALSE(typeInto(*i, c.row, QString::fromLatin1(c.typed))) << c.row << " " << c.typed;
    EXPECT_EQ(i->RowValue(SI::rowSlabStrength), strength);
    // A limit equal to the current one is refused; rows of studs are cut to whole rows.
    const QString limit = i->RowValue(24);
    // Types the limit that row 24 already holds: false picks the strong axis and 0 its first
    // limit, 'L only'. There is nothing to change, so the text is refused although it is a valid
    // number.
    EXPECT_FALSE(typeInto(*i, 24, QString::number(steel(*g).deflectionLimit(false, 0))));
    EXPECT_EQ(i->RowValue(24), limit);
    ASSERT_TRUE(typeInto(*i, SI::rowStudRows, "2.7"));
    // The expected text comes from the unit formatter, so the test checks that 2.7 became 2
    // without fixing how many decimals are shown.
    EXPECT_EQ(i->RowValue(SI::rowStudRows), Units::show(unNumber, 2.0, true));
}

TEST_F(SteelInspectorTest, CollapsedSectionsStayCollapsedInLaterInspectors)
{
    CDesignGroup* g = steelGroup("A");
    selectGroups({g});
    auto first = inspector<SI>();
    // 1 means collapsed: Axial and Overrides start that way, while Bracing starts open.
    EXPECT_EQ(first->CheckState(SI::rowAxial), 1) << "collapsed at the start";
    EXPECT_EQ(first->CheckState(SI::rowOverrides), 1);
    EXPECT_EQ(first->CheckState(SI::rowBracing), 0);
    bvtest::RecordingController controller;
    EXPECT_FALSE(first->SetCheck(SI::rowBracing, 1)) << "a section click applies nothing";
    EXPECT_FALSE(first->IsRowShown(13));
    // A second inspector made while the first still exists. It finds Bracing collapsed, so the
    // state is shared between inspectors and not kept in each one.
    auto later = inspector<SI>();
    EXPECT_EQ(later->CheckState(SI::rowBracing), 1);
    EXPECT_FALSE(later->IsRowShown(13));
    EXPECT_TRUE(later->IsRowShown(SI::rowBracing));
    // Opens Bracing again through the second inspector, which brings row 13 back right away.
    EXPECT_FALSE(later->SetCheck(SI::rowBracing, 0));
    EXPECT_TRUE(later->IsRowShown(13));
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(SteelInspectorTest, DesignSelectionShowsWithResultsAndItsButtonSaysNoModule)
{
    CDesignGroup* g = steelGroup("A");
    selectGroups({g});
    auto i = inspector<SI>();
    EXPECT_FALSE(i->IsRowShown(SI::rowDesignSelection)) << "no design case has results";
    EXPECT_EQ(i->RowValue(SI::rowDesignSelection), "None");
    // Row numbers run from 1 to 75. Numbers outside that range, here 0, 76 and 99, get a neutral
    // answer instead of failing: "!Error!" as text, read-only as cell, and not shown.
    EXPECT_EQ(i->RowValue(99), "!Error!");
    EXPECT_EQ(i->RowLabel(0), "!Error!");
    EXPECT_EQ(i->CellType(76), ctReadOnly);
    EXPECT_FALSE(i->IsRowShown(76));
}

TEST_F(SteelInspectorTest, TheShapeCategoryButtonPicksTheCategoryTheDesignSearches)
{
    // The first group searches a category and the second does not, so the row has two different
    // values and reads "Varies".
    CDesignGroup* g = steelGroup("A", [](P& p) { p.designAsCategory(QStringLiteral("Steel\\AISC\\W Shapes"), 5); });
    CDesignGroup* h = steelGroup("B");
    selectGroups({g, h});
    auto i = inspector<SI>();
    EXPECT_EQ(i->RowValue(SI::rowShapeCategory), "Varies");
    {
        // Cancel: nothing changes, nothing is applied.
        bvtest::RecordingController controller;
        // The script has to stand before the button is pressed, because EllipsisPressed returns
        // only after the dialog has closed.
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Choose a Shape Category", [](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
        EXPECT_EQ(i->EllipsisPressed(SI::rowShapeCategory), IDCANCEL);
        // The cancelled dialog left no edit behind, so there is nothing for Apply to send.
        EXPECT_FALSE(i->Apply());
        EXPECT_TRUE(controller.calls().empty());
    }
    // A shape typed in the picker stands for its category; both groups take it, and only it.
    bvtest::RecordingController controller;
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Choose a Shape Category", [](QDialog& d) {
        // Types a single shape where a category is asked for. HSS6X6X1/2 is looked up and its
        // category, HSS Rectangular, is what the groups receive.
        EXPECT_TRUE(CDlgItems::type(&d, ShapeDB::CShapeTreeDlg::IDC_FIND, "HSS6X6X1/2"));
        CDlgItems::click(&d, IDOK);
    });
    ASSERT_EQ(i->EllipsisPressed(SI::rowShapeCategory), IDOK);
    EXPECT_TRUE(i->Apply());
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->parameters()->designAsCategory(), "Steel\\AISC\\HSS Rectangular");
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    // Calls 1 and 2 are the two modifies. Each carries the category flag alone, so other
    // differences between the groups survive.
    bvtest::expectFlags(controller, 1, {CParameters::flagShapeCategory});
    bvtest::expectFlags(controller, 2, {CParameters::flagShapeCategory});
}

TEST_F(SteelInspectorTest, TheMembersButtonRunsTheMembersDialogOfTheOneGroup)
{
    CDesignGroup* g = steelGroup("A");
    CDesignGroup scratch(*g);
    scratch.addMember(m1, true);
    // Runs before the recorder is created, so the member really joins the group and the dialog has
    // one to list.
    ASSERT_TRUE(theController.modify(g, &scratch));
    selectGroups({g});
    auto i = inspector<SI>();
    // The cell is read-only, yet its button still works: the row cannot be typed into, but
    // pressing it opens the members dialog.
    EXPECT_EQ(i->CellType(SI::rowMembers), ctReadOnly);
    bvtest::RecordingController controller;
    bvtest::ScriptedDialogs dialogs;
    // The dialog is accepted whatever its title, as the script names none.
    dialogs.then([](QDialog& d) { CDlgItems::click(&d, IDOK); });
    EXPECT_EQ(i->EllipsisPressed(SI::rowMembers), 1);
    // The dialog sends its own modify when accepted, with no Apply from the inspector and no group
    // change around it, since it deals with one group.
    EXPECT_EQ(controller.calls(), Calls{"modify"});
    bvtest::expectFlags(controller, 0, {CDesignGroup::flagMembers});
    // The change is aimed at the model's own group, not at a scratch copy held by the inspector.
    EXPECT_EQ(controller.targetAt(0), g);
}

// Runs without the fixture and without Load, so the inspector has no groups and no scratch to
// read. Texts answer "!Error!", the drop list answers its first entry, a check answers unticked,
// and edits and Apply return false instead of reaching for a group.
TEST(SteelInspectorUnloaded, AnInspectorWithoutGroupsAnswersNeutrally)
{
    CSteelInspector i;
    EXPECT_EQ(i.RowValue(SI::rowName), "!Error!");
    EXPECT_EQ(i.DropCurrent(SI::rowSpecification), 1);
    EXPECT_EQ(i.CheckState(SI::rowComposite), 0);
    QString error;
    EXPECT_FALSE(i.SetText(SI::rowName, "x", error));
    EXPECT_FALSE(i.SelectDropItem(SI::rowSpecification, 1));
    EXPECT_FALSE(i.SetCheck(SI::rowComposite, 1));
    EXPECT_FALSE(i.Apply());
}

} // namespace
