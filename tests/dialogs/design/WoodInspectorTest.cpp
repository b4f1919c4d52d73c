// The wood design-group inspector: every row (label, cell, an edit and the copy flag its apply
// carries) on the recording controller; the rows shown by the group's values, the adjustment
// factor rows among them; Lbi and the notch offset typed in feet and inches; two groups that
// differ; the refusals; and an apply through the program's controller that undo takes back.
#include "DesignInspectorSupport.h"

#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/ShapeFamily.h"
#include "QMTData/WoodParameters.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/WoodInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using WI = CWoodInspector;
using P = CWoodParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// Returns the group's wood parameters for direct reading and writing. The dynamic_cast gives null
// for parameters of another material and the result is dereferenced at once, so pass only groups
// made with ecvWood. The steel group of the undo test is never handed to it.
P& wood(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}

// Adds to the shared design-inspector fixture a way to make wood groups whose parameters are set
// before any inspector loads them. Tests change the model through the program's own controller
// unless they declare a RecordingController, which notes the calls and leaves the groups as they
// are.
class WoodInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // Makes a wood group and lets prepare adjust its parameters while the group is being built.
    // Without prepare the group keeps its default values, which several tests rely on: a sawn beam
    // under the first specification with temperature range 0.
    CDesignGroup* woodGroup(const char* name, const std::function<void(P&)>& prepare = {})
    {
        // prepare defaults to an empty std::function, and calling an empty one throws
        // std::bad_function_call, hence the test before the call. Capturing by reference relies on
        // group() running the lambda before it returns.
        return group(name, ecvWood, [&](CDesignGroup& g) {
            if (prepare)
                prepare(wood(g));
        });
    }
};

using RowCase = bvtest::TRowCase<P>;

// Stands in the prepare column for rows that need no setup, so that each table entry holds
// something callable.
void none(P&)
{
}
// Switches the group to a glulam category. The curvature row 69 depends on it: it shows for a
// glulam beam but not for a sawn beam or a glulam column.
void glulam(P& p)
{
    p.designAsCategory(QStringLiteral("Glulam/Western Species"), ShapeDB::spsGlulam);
}
// Turns on override K, without which its value row stays hidden. Being a template with no
// captures, each instance is an ordinary function that fits the table's prepare column, for
// example overridden<P::CM> for row 78.
template <int K>
void overridden(P& p)
{
    // Only the switch is set; the override keeps its default value until the table's edit types a
    // new one.
    p.overrides[K].on = true;
}

// One entry for each inspector row, in row order: number, label, cell type, kind of edit, the text
// or state to enter, the copy flag expected from the apply, and the setup that makes the row
// available. Rows with eNone carry flag 0 because they are not edited here. Related rows can share
// a flag: 71 and 72 both use 920. From row 71 on, overrides come in pairs of switch and value.
// Their flags skip 933, which belongs to the curvature row, so a flag cannot be worked out from
// the row number alone.
const RowCase kRows[] = {
    {1, "Wood", ctSection, eNone, "", 0, none},
    {2, "   Group Name", ctText, eText, "Purlins", 1, none},
    {3, "   Specification:", ctDropList, eNone, "", 0, none},
    {4, "   Member Type:", ctDropList, eDrop, "3", 608, none},
    {5, "   Shape Category:", ctEllipsis, eNone, "", 0, none},
    {6, "   Design Selection:", ctEllipsis, eNone, "", 0, none},
    {7, "   Overstrength?", ctCheck, eCheck, "1", 503, none},
    {8, "   Disable Checks?", ctCheck, eCheck, "1", 2, none},
    {9, "   Members:", ctReadOnly, eNone, "", 0, none},
    {10, "Bracing", ctSection, eNone, "", 0, none},
    {11, "   Lateral Top(+y):", ctDropList, eDrop, "2", 603, none},
    {12, "      Length:", ctText, eText, "10", 603, [](P& p) { p.setBraceType(eblTop, ebtLength); }},
    {13, "      Fractions:", ctText, eText, "0.25, 0.5", 603, [](P& p) { p.setBraceType(eblTop, ebtFractions); }},
    {14, "   Lateral Bottom(-y):", ctDropList, eDrop, "3", 603, none},
    {15, "      Length:", ctText, eText, "12", 603, [](P& p) { p.setBraceType(eblBottom, ebtLength); }},
    {16, "      Fractions:", ctText, eText, "0.5", 603, [](P& p) { p.setBraceType(eblBottom, ebtFractions); }},
    {17, "   Strong (z):", ctDropList, eDrop, "2", 603, none},
    {18, "      Length:", ctText, eText, "8", 603, [](P& p) { p.setBraceType(eblStrong, ebtLength); }},
    {19, "      Fractions:", ctText, eText, "0.3,0.6", 603, [](P& p) { p.setBraceType(eblStrong, ebtFractions); }},
    {20, "Constraints", ctSection, eNone, "", 0, none},
    {21, "   Limit Depth?", ctCheck, eCheck, "1", 601, none},
    {22, "      Minimum:", ctText, eText, "6", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {23, "      Increment:", ctText, eText, "1", 601, [](P& p) { p.searchParametricShapes(true); }},
    {24, "      Maximum:", ctText, eText, "25", 601, [](P& p) { p.constrain(ecDepth, 4.0, 30.0); }},
    {25, "   Limit Width?", ctCheck, eCheck, "1", 600, none},
    {26, "      Minimum:", ctText, eText, "3", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {27, "      Increment:", ctText, eText, "0.5", 600, [](P& p) { p.searchParametricShapes(true); }},
    {28, "      Maximum:", ctText, eText, "10", 600, [](P& p) { p.constrain(ecWidth, 2.0, 12.0); }},
    {29, "Configuration", ctSection, eNone, "", 0, none},
    {30, "   Has Bolt Holes", ctCheck, eCheck, "1", 901, none},
    {31, "      # bolts", ctText, eText, "4", 902, [](P& p) { p.boltHoles = true; }},
    {32, "      Hole Diameter:", ctText, eText, "0.75", 903, [](P& p) { p.boltHoles = true; }},
    {33, "   Multi-Piece Lams?", ctCheck, eCheck, "1", 904, none},
    {34, "Axial", ctSection, eNone, "", 0, none},
    {35, "   Manual Kz?", ctCheck, eCheck, "1", 606, none},
    {36, "   Is z Sidesway?", ctCheck, eCheck, "0", 605, none},
    {37, "      Strong Kz:", ctText, eText, "1.2", 606, [](P& p) { p.overrideK(false, true); }},
    {38, "   Manual Ky?", ctCheck, eCheck, "1", 606, none},
    {39, "   Is y Sidesway?", ctCheck, eCheck, "0", 605, none},
    {40, "      Weak Ky:", ctText, eText, "0.8", 606, [](P& p) { p.overrideK(true, true); }},
    {41, "Beam", ctSection, eNone, "", 0, none},
    {42, "   Beam Type", ctDropList, eDrop, "2", 905, none},
    {43, "   Loading Pattern", ctDropList, eDrop, "5", 906, none},
    {44, "   Use Lbi?", ctCheck, eCheck, "1", 907, none},
    {45, "      Lbi:", ctText, eText, "20", 908, [](P& p) { p.useLbi = true; }},
    {46, "   End Notch Type", ctDropList, eDrop, "2", 909, none},
    {47, "      Notch Depth d-dn:", ctText, eText, "1.5", 910, [](P& p) { p.notchType = 1; }},
    {48, "      Notch Offset e:", ctText, eText, "3", 911, [](P& p) { p.notchType = 2; }},
    {49, "Deflections", ctSection, eNone, "", 0, none},
    {50, "   Strong (dy)", ctDropList, eDrop, "3", 604, none},
    {51, "      'L only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {52, "      'W or S only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {53, "      'D + L':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {54, "      Other:", ctText, eText, "417", 604, [](P& p) { p.deflectionType(false, edtRatio); }},
    {55, "   Weak (dz)", ctDropList, eDrop, "2", 604, none},
    {56, "      'L only':", ctText, eText, "0.5", 604, [](P& p) { p.deflectionType(true, edtAbsolute); }},
    {57, "      'W or S only':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {58, "      'D + L':", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {59, "      Other:", ctText, eText, "417", 604, [](P& p) { p.deflectionType(true, edtRatio); }},
    {60, "C-Factors", ctSection, eNone, "", 0, none},
    {61, "   Repetitive Member?", ctCheck, eCheck, "1", 912, none},
    {62, "   Use Incising Factor?", ctCheck, eCheck, "1", 913, none},
    {63, "   Pressure Treated?", ctCheck, eCheck, "1", 914, none},
    {64, "   High Moisture Content?", ctCheck, eCheck, "1", 915, none},
    {65, "   Use Buck.Stiff.Fact?", ctCheck, eCheck, "1", 916, none},
    {66, "      KM Value:", ctDropList, eDrop, "2", 917, [](P& p) { p.bucklingStiffness = true; }},
    {67, "   Use Single Pile Fact?", ctCheck, eCheck, "1", 918, none},
    {68, "   Temperature Range", ctDropList, eDrop, "3", 919, none},
    {69, "   Curvature Cc", ctText, eText, "0.95", 933, glulam},
    {70, "Overrides", ctSection, eNone, "", 0, none},
    {71, "   Override SCL Fb Weak?", ctCheck, eCheck, "1", 920, none},
    {72, "      Fb Weak Value:", ctText, eText, "2.4", 920, overridden<P::SclFbWeak>},
    {73, "   Override SCL Fv Weak?", ctCheck, eCheck, "1", 921, none},
    {74, "      Fv Weak Value:", ctText, eText, "0.2", 921, overridden<P::SclFvWeak>},
    {75, "   Override Pole Ft?", ctCheck, eCheck, "1", 922, none},
    {76, "      Ft Value:", ctText, eText, "1.1", 922, overridden<P::PoleFt>},
    {77, "   Override CM?", ctCheck, eCheck, "1", 923, none},
    {78, "      CM Value:", ctText, eText, "0.85", 923, overridden<P::CM>},
    {79, "   Override Ct?", ctCheck, eCheck, "1", 924, none},
    {80, "      Ct Value:", ctText, eText, "0.9", 924, overridden<P::Ct>},
    {81, "   Override CL?", ctCheck, eCheck, "1", 925, none},
    {82, "      CL Value:", ctText, eText, "0.9", 925, overridden<P::CL>},
    {83, "   Override CP?", ctCheck, eCheck, "1", 926, none},
    {84, "      CP Value:", ctText, eText, "0.9", 926, overridden<P::CP>},
    {85, "   Override Ci?", ctCheck, eCheck, "1", 927, none},
    {86, "      Ci Value:", ctText, eText, "0.8", 927, overridden<P::Ci>},
    {87, "   Override Cr?", ctCheck, eCheck, "1", 928, none},
    {88, "      Cr Value:", ctText, eText, "1.15", 928, overridden<P::Cr>},
    {89, "   Override Cfu?", ctCheck, eCheck, "1", 929, none},
    {90, "      Cfu Value:", ctText, eText, "1.1", 929, overridden<P::Cfu>},
    {91, "   Override CF?", ctCheck, eCheck, "1", 930, none},
    {92, "      CF Value:", ctText, eText, "1.2", 930, overridden<P::CF>},
    {93, "   Override CV?", ctCheck, eCheck, "1", 931, none},
    {94, "      CV Value:", ctText, eText, "0.95", 931, overridden<P::CV>},
    {95, "   Override CT?", ctCheck, eCheck, "1", 932, none},
    {96, "      CT Value:", ctText, eText, "1.5", 932, overridden<P::CT>},
    {97, "   Override Csp?", ctCheck, eCheck, "1", 934, none},
    {98, "      Csp Value:", ctText, eText, "1.1", 934, overridden<P::Csp>},
    {99, "   Override Cu?", ctCheck, eCheck, "1", 935, none},
    {100, "      Cu Value:", ctText, eText, "1.05", 935, overridden<P::Cu>},
    {101, "   Override Ccs?", ctCheck, eCheck, "1", 936, none},
    {102, "      Ccs Value:", ctText, eText, "0.98", 936, overridden<P::Ccs>},
    {103, "   Override COV?", ctCheck, eCheck, "1", 937, none},
    {104, "      COV Value:", ctText, eText, "0.25", 937, overridden<P::COV>},
};

// Ties the table to the inspector: a row added to one and not the other fails on the count before
// any single row is compared, and the ASSERT stops there because the later entries could be out of
// step.
TEST_F(WoodInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    ASSERT_EQ(std::size(kRows), std::size_t(WI::rowCount));
    expectRowTable<WI, P>(kRows, ecvWood);
}

// Checks that loading turns stored values into the text of the cells, and that the drop lists have
// the expected number of entries.
TEST_F(WoodInspectorTest, ValuesShowTheGroupAndItsParameters)
{
    CDesignGroup* g = woodGroup("Purlins", [](P& p) {
        p.boltHoles = true;
        p.boltCount = 3;
        p.overrides[P::CM].on = true;
        p.overrides[P::CM].value = 0.85;
        p.setBraceType(eblTop, ebtFractions);
        // Three fractions are stored as numbers, and row 13 must show them as one text joined by a
        // comma and a space.
        p.setFractions(eblTop, {0.25, 0.5, 0.75});
    });
    selectGroups({g});
    auto i = inspector<WI>();
    ASSERT_TRUE(i);
    expandAll(*i);
    EXPECT_EQ(i->RowValue(WI::rowName), "Purlins");
    // The code and member type names are trimmed before comparing, as the inspector shows them
    // without the padding blanks.
    EXPECT_EQ(i->RowValue(WI::rowSpecification), QString::fromLatin1(WoodCodeNames[0]).trimmed());
    EXPECT_EQ(i->DropCount(WI::rowSpecification), 2);
    EXPECT_EQ(i->RowValue(WI::rowMemberType), QString::fromLatin1(DesignMemberTypeName[1]).trimmed());
    EXPECT_EQ(i->RowValue(WI::rowBolts), Units::show(unNumber, 3.0, true));
    EXPECT_EQ(i->RowValue(13), "0.25, 0.5, 0.75");
    // Override switch and value rows alternate from rowFirstOverride, which is row 71. CM is the
    // fourth pair, index 3, so its switch is at 71 + 2 * 3 = 77 and its value at 78. Inserting an
    // override before CM moves both offsets.
    EXPECT_EQ(i->RowValue(WI::rowFirstOverride + 6), "Yes");
    EXPECT_EQ(i->RowValue(WI::rowFirstOverride + 7), Units::show(unNumber, 0.85, true));
    EXPECT_EQ(i->DropCount(WI::rowLoadingPattern), 13);
    EXPECT_EQ(i->DropCount(WI::rowTemperature), 3);
}

// Builds a new group and inspector for each case and compares the visible rows with two lists. The
// lists are samples: a row in neither of them is not checked, so a new conditional row needs to be
// added to a case to be covered.
TEST_F(WoodInspectorTest, RowsShowByTheGroupsValues)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the cases must not capture anything.
        void (*prepare)(P&);
        std::set<int> shown;
        std::set<int> hidden;
    };
    // Several cases test two conditions at once. Curvature needs both glulam and a beam, so the
    // glulam column hides 69. Manual Kz replaces the z sidesway question, showing 37 and hiding
    // 36, while y still asks in 39 and hides its value in 40. Limits and increments are
    // independent: a depth limit alone shows 22 and 24 without 23, and a parametric search alone
    // shows 23 without 22.
    const Case cases[] = {
        {"a sawn beam",
         none,
         {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 20, 21, 25, 29, 30, 33, 41, 42, 43, 44, 46, 49, 50, 60, 65, 68, 70, 71},
         {6, 12, 13, 22, 23, 24, 26, 27, 28, 31, 32, 37, 40, 45, 47, 48, 66, 69, 72, 104}},
        {"a glulam beam: its curvature factor", glulam, {69}, {}},
        {"a glulam column: no beam, no curvature",
         [](P& p) {
             glulam(p);
             p.designMemberType(edmColumn);
         },
         {34, 35, 60},
         {41, 42, 45, 48, 49, 50, 55, 59, 69}},
        {"a beam-column", [](P& p) { p.designMemberType(edmBeamColumn); }, {41, 50}, {69}},
        {"the buckling stiffness factor: its KM", [](P& p) { p.bucklingStiffness = true; }, {66}, {}},
        {"notch type 1: the depth only", [](P& p) { p.notchType = 1; }, {47}, {48}},
        {"notch type 2: depth and offset", [](P& p) { p.notchType = 2; }, {47, 48}, {}},
        {"bolt holes", [](P& p) { p.boltHoles = true; }, {31, 32}, {}},
        {"Lbi used", [](P& p) { p.useLbi = true; }, {45}, {}},
        {"manual Kz", [](P& p) { p.overrideK(false, true); }, {37, 39}, {36, 40}},
        {"depth limit on fixed sizes", [](P& p) { p.constrain(ecDepth, 2.0, 20.0); }, {22, 24}, {23}},
        {"parametric search: increments", [](P& p) { p.searchParametricShapes(true); }, {23, 27}, {22, 26}},
        {"no strong deflection", [](P& p) { p.deflectionType(false, edtNone); }, {50}, {51, 52, 53, 54}},
        {"length bracing", [](P& p) { p.setBraceType(eblBottom, ebtLength); }, {15}, {16}},
        {"overrides of COV and CM",
         [](P& p) { p.overrides[P::COV].on = p.overrides[P::CM].on = true; },
         {78, 104},
         {72, 80, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignGroup* g = woodGroup(c.name, c.prepare);
        selectGroups({g});
        auto i = inspector<WI>();
        // Axial and Overrides start collapsed, and a collapsed section hides its rows whatever the
        // group holds. Without expanding, rows expected to show would be missing, and rows
        // expected to hide would pass for the wrong reason.
        expandAll(*i);
        const std::set<int> shown = shownRows(*i);
        for (int row : c.shown)
            EXPECT_TRUE(shown.count(row)) << "row " << row << " should show";
        for (int row : c.hidden)
            EXPECT_FALSE(shown.count(row)) << "row " << row << " should hide";
    }
}

// For a section row the check state means collapsed (1) or open (0). Setting it only changes the
// view, so SetCheck answers false even though it takes effect, and nothing reaches the controller.
TEST_F(WoodInspectorTest, SectionsStartAsTheProgramDoesAndCollapseWhatIsUnderThem)
{
    CDesignGroup* g = woodGroup("A", [](P& p) { p.overrides[P::COV].on = true; });
    selectGroups({g});
    auto i = inspector<WI>();
    for (int row : {WI::rowAxial, WI::rowOverrides})
        EXPECT_EQ(i->CheckState(row), 1) << row;
    // These seven sections start open; with Axial and Overrides above they make up all nine
    // section rows of the table.
    for (int row : {1, 10, 20, 29, 41, 49, 60})
        EXPECT_EQ(i->CheckState(row), 0) << row;
    EXPECT_FALSE(i->IsRowShown(104)) << "collapsed, though the COV override is on";
    bvtest::RecordingController controller;
    EXPECT_FALSE(i->SetCheck(WI::rowCFactors, 1));
    std::set<int> shown = shownRows(*i);
    // Rows 61 to 69 are everything between the C-Factors heading and the Overrides heading at 70.
    // The heading itself has to stay visible, or the section could not be opened again.
    for (int row = 61; row <= 69; ++row)
        EXPECT_FALSE(shown.count(row)) << row;
    EXPECT_TRUE(shown.count(WI::rowCFactors));
    // The collapsed state outlives the inspector that set it and is picked up by the next one.
    // Tests that read rows therefore expand everything first instead of counting on the starting
    // state.
    auto later = inspector<WI>();
    EXPECT_FALSE(later->IsRowShown(WI::rowRepetitive)) << "kept by the next inspector";
    // Opening Overrides brings back row 104, which was hidden by the collapsed section alone, as
    // the COV override has been on from the start.
    EXPECT_FALSE(later->SetCheck(WI::rowOverrides, 0));
    EXPECT_TRUE(later->IsRowShown(104));
    EXPECT_TRUE(controller.calls().empty());
}

// Types lengths in several notations, checks the text shown, then types that text back. The round
// trip catches a value that is shown in one unit and read in another, such as 12.5 feet coming
// back as 12.5 inches.
TEST_F(WoodInspectorTest, LbiAndTheNotchOffsetReadBackWhatWasTypedInFeetAndInches)
{
    // The unit style is global, so the test ends with resetToDefaults to keep this choice from
    // reaching later tests.
    Units::setStyle(0, false); // kip-ft: lengths in feet, section sizes in inches
    // Both rows exist only with these settings: Lbi needs useLbi, and the notch offset needs notch
    // type 2, since type 1 shows the depth alone.
    CDesignGroup* g = woodGroup("A", [](P& p) {
        p.useLbi = true;
        p.notchType = 2;
    });
    selectGroups({g});
    auto i = inspector<WI>();
    expandAll(*i);
    struct Case
    {
        int row;
        const char* typed;
        double inches;
        ETUnit unit;
    };
    // The expected values are in inches for both units: 12'6" is 12 * 12 + 6 = 150, and 20 ft is
    // 240. For each row the last case is the one left to be applied.
    const Case cases[] = {
        {WI::rowLbi, "12'6\"", 150.0, unLength},
        {WI::rowLbi, "20 ft", 240.0, unLength},
        {WI::rowNotchOffset, "0' 3-1/2\"", 3.5, unSmallLength},
        {WI::rowNotchOffset, "0' 4\"", 4.0, unSmallLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(typeInto(*i, c.row, QString::fromLatin1(c.typed)));
        const QString shown = i->RowValue(c.row);
        EXPECT_EQ(shown, Units::show(c.unit, c.inches, true));
        // Parses the displayed text instead of comparing strings, with a small tolerance for the
        // conversion between feet and inches.
        EXPECT_NEAR(Units::parse(c.unit, shown), c.inches, 1e-9) << "shown in the unit it is read in";
        // Typed back as shown, the value stays.
        ASSERT_TRUE(typeInto(*i, c.row, shown));
        EXPECT_EQ(i->RowValue(c.row), shown);
    }
    EXPECT_TRUE(i->Apply());
    // The apply stores inches although the style shows Lbi in feet: 240 and 4 are the last values
    // typed into the two rows.
    EXPECT_DOUBLE_EQ(wood(*g).lbi, 240.0);
    EXPECT_DOUBLE_EQ(wood(*g).notchOffset, 4.0);
    i->Load();
    // Zero and negative lengths are refused in both rows.
    for (int row : {int(WI::rowLbi), int(WI::rowNotchOffset)}) {
        EXPECT_FALSE(typeInto(*i, row, "0")) << row;
        EXPECT_FALSE(typeInto(*i, row, "-2")) << row;
    }
    Units::resetToDefaults();
}

// Covers the three ways a selection of several groups is shown: a differing check or drop list
// reads Varies, bolt count and overrides show the first group's value, and rows that belong to a
// single group disappear.
TEST_F(WoodInspectorTest, TwoGroupsShowWhatVariesAndHideTheirOwnRows)
{
    CDesignGroup* first = woodGroup("A", [](P& p) {
        p.boltHoles = true;
        p.boltCount = 2;
        p.repetitive = true;
        p.bucklingStiffness = true;
        p.overrides[P::CM].on = true;
        p.overrides[P::CM].value = 0.8;
    });
    CDesignGroup* second = woodGroup("B", [](P& p) {
        p.boltHoles = true;
        p.boltCount = 5;
        p.repetitive = false;
        p.bucklingStiffness = true;
        p.designMemberType(edmBeamColumn);
        // The second group has a CM value but leaves the override off, so the switch and the value
        // both differ between the groups. The checks below expect the first group's Yes and 0.8,
        // not Varies.
        p.overrides[P::CM].value = 0.9;
    });
    selectGroups({first, second});
    auto i = inspector<WI>();
    expandAll(*i);
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(WI::rowRepetitive), "Varies");
    EXPECT_EQ(i->CheckState(WI::rowRepetitive), 2);
    EXPECT_EQ(i->RowValue(WI::rowMemberType), "Varies");
    // Three member types plus the added Varies entry make four. Items count from 1, so Varies is
    // item 4 and is also the current one.
    EXPECT_EQ(i->DropCount(WI::rowMemberType), 4);
    EXPECT_EQ(i->DropItem(WI::rowMemberType, 4), "Varies");
    EXPECT_EQ(i->DropCurrent(WI::rowMemberType), 4);
    EXPECT_FALSE(i->SelectDropItem(WI::rowMemberType, 4)) << "the Varies entry changes nothing";
    EXPECT_EQ(i->RowValue(WI::rowBolts), Units::show(unNumber, 2.0, true)) << "the first group's count";
    EXPECT_EQ(i->RowValue(WI::rowFirstOverride + 6), "Yes") << "overrides show the first group's";
    EXPECT_EQ(i->CheckState(WI::rowFirstOverride + 6), 1);
    EXPECT_EQ(i->RowValue(WI::rowFirstOverride + 7), Units::show(unNumber, 0.8, true));
    // KM shows because the buckling stiffness factor is on in both groups.
    EXPECT_TRUE(i->IsRowShown(WI::rowKM));
    const std::set<int> shown = shownRows(*i);
    for (int row : {WI::rowName, WI::rowDesignSelection, WI::rowMembers})
        EXPECT_FALSE(shown.count(row)) << row;
    EXPECT_FALSE(typeInto(*i, WI::rowName, "One name")) << "no name for several groups";

    // Declared only now, so that it records the apply and nothing earlier.
    bvtest::RecordingController controller;
    ASSERT_TRUE(i->SetCheck(WI::rowIncised, 1));
    EXPECT_TRUE(i->Apply());
    // Several groups are changed by one modify each between a start and an end call, which makes
    // them one step. With the start call at index 0, the first modify is at index 1.
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    bvtest::expectFlags(controller, 1, {913});
    // The object sent carries a collective name in place of a real one. The names of the groups
    // survive because only the field behind flag 913 is marked for copying.
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "2 DesignGroups");
}

// Runs good and bad input through one inspector in sequence. A refused value must leave the cell
// as it was, including what an earlier accepted case has put there.
TEST_F(WoodInspectorTest, RefusedValuesLeaveTheScratchAsItWas)
{
    // Turns on what the tested rows depend on: glulam for curvature, bolt holes for count and
    // diameter, the CM and pole Ft overrides, manual Kz, and ratio limits for row 51.
    CDesignGroup* g = woodGroup("A", [](P& p) {
        glulam(p);
        p.boltHoles = true;
        p.overrides[P::CM].on = true;
        p.overrides[P::PoleFt].on = true;
        p.overrideK(false, true);
        p.deflectionType(false, edtRatio);
    });
    selectGroups({g});
    auto i = inspector<WI>();
    expandAll(*i);
    struct Case
    {
        int row;
        const char* typed;
        bool taken;
    };
    // The offsets follow the switch and value pairs: pole Ft is the third override, so its value
    // is at 71 + 5 = 76, and CM is the fourth, with its value at 78.
    const int cm = WI::rowFirstOverride + 7;
    const int ft = WI::rowFirstOverride + 5;
    // CM is taken from just above 0 up to and including 3, so 3 passes while 3.5 and 0 fail;
    // curvature refuses 3.01 likewise. Pole Ft has to be positive. Row 13, the top bracing
    // fractions, refuses an empty text, and the Members row is read-only and refuses everything
    // typed.
    const Case cases[] = {
        {cm, "3.5", false},
        {cm, "0", false},
        {cm, "0.001", true},
        {cm, "3", true},
        {WI::rowCurvature, "3.01", false},
        {WI::rowCurvature, "abc", false},
        {WI::rowCurvature, "0.001", true},
        {ft, "0", false},
        {ft, "-5", false},
        {ft, "1.2", true},
        {WI::rowBolts, "-1", false},
        {WI::rowBolts, "2.7", true},
        {WI::rowKz, "0", false},
        {WI::rowHoleDiameter, "0", false},
        {13, "", false},
        {WI::rowMembers, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.typed);
        const QString before = i->RowValue(c.row);
        QString error;
        // Calls SetText directly because the reason for a refusal is needed as well as the answer.
        EXPECT_EQ(i->SetText(c.row, QString::fromLatin1(c.typed), error), c.taken);
        if (!c.taken) {
            EXPECT_EQ(i->RowValue(c.row), before);
            // A reason is demanded only for these rows; for the others the test checks just the
            // refusal and the unchanged cell.
            if (c.row == cm || c.row == ft || c.row == WI::rowCurvature)
                EXPECT_FALSE(error.isEmpty()) << "the unit library's reason";
        }
    }
    // 2.7 bolts are accepted and cut down to 2, not rounded to 3.
    EXPECT_EQ(i->RowValue(WI::rowBolts), Units::show(unNumber, 2.0, true)) << "cut to whole bolts";

    // A deflection limit typed as it is is refused; the hole diameter as it is is taken.
    i->Load();
    EXPECT_FALSE(typeInto(*i, 51, QString::number(wood(*g).deflectionLimit(false, 0))));
    bvtest::RecordingController controller;
    ASSERT_TRUE(typeInto(*i, WI::rowHoleDiameter, QString::number(wood(*g).holeDiameter)));
    EXPECT_TRUE(i->Apply());
    // Flag 903 alone is expected, which also shows that the reload dropped the CM, curvature, Ft
    // and bolt edits accepted above. A single group is sent without start and end calls, so its
    // modify is at index 0.
    bvtest::expectFlags(controller, 0, {903});
}

// The second specification can be chosen only once a strength combination exists. Until then the
// choice brings up a message, the row keeps the first specification, and there is nothing to
// apply.
TEST_F(WoodInspectorTest, ASpecificationNeedsItsCombinations)
{
    CDesignGroup* g = woodGroup("A");
    selectGroups({g});
    auto i = inspector<WI>();
    bvtest::RecordingController controller;
    {
        // The scripted boxes live only in this block, so the later, accepted choice runs without
        // any message prepared for it.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(WI::NeedsLrfd, IDOK);
        EXPECT_FALSE(i->SelectDropItem(WI::rowSpecification, 2));
    }
    EXPECT_EQ(i->RowValue(WI::rowSpecification), QString::fromLatin1(WoodCodeNames[0]).trimmed());
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
    addCombination("LRFD 1", cmbStrength);
    ASSERT_TRUE(i->SelectDropItem(WI::rowSpecification, 2));
    EXPECT_TRUE(i->Apply());
    bvtest::expectFlags(controller, 0, {900});
    EXPECT_EQ(wood(*g).designCode, 0) << "the recording controller changes nothing";
}

// Uses the program's controller, so the groups really change and the undo can be compared with a
// snapshot of the whole model.
TEST_F(WoodInspectorTest, AnApplyIsOneUndoStepThatUndoTakesBack)
{
    CDesignGroup* first = woodGroup("A");
    CDesignGroup* second = woodGroup("B", [](P& p) { p.boltCount = 6; });
    // Selected together with the wood groups to show that the inspector leaves out other materials
    // and that the apply does not touch them.
    CDesignGroup* steel = group("S", ecvSteel);
    selectGroups({first, second, steel});
    // Taken after the groups are made and selected, so that the undo has only the apply to take
    // back.
    const QByteArray before = bvtest::modelSnapshot();
    const CDesignGroup steelBefore(*steel);

    auto i = inspector<WI>();
    EXPECT_EQ(i->Count(), 2) << "the steel group is not the wood inspector's";
    ASSERT_TRUE(i->SelectDropItem(WI::rowTemperature, 2));
    EXPECT_TRUE(i->Apply());
    i->Load();
    // Drop items count from 1 and the stored range from 0, so choosing item 2 stores 1 in both
    // groups.
    EXPECT_EQ(wood(*first).temperatureRange, 1);
    EXPECT_EQ(wood(*second).temperatureRange, 1);
    EXPECT_EQ(wood(*second).boltCount, 6) << "only the flagged field group moves";
    EXPECT_EQ(first->name(), "A");
    EXPECT_TRUE(steel->isEqual(steelBefore));
    EXPECT_EQ(theController.undoMenu(), "Edit Design Groups");

    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
    // Looks the groups up by name again instead of using first and second, so the values come from
    // what the model holds after the undo.
    for (const char* name : {"A", "B"})
        EXPECT_EQ(wood(*theGroupManager.group(QString::fromLatin1(name))).temperatureRange, 0) << name;
}

// Runs without the fixture, so the inspector has no groups. Reads then give fixed answers, the row
// numbers 0 and 105 just outside the table included, and edits and the apply return false.
TEST(WoodInspectorUnloaded, AnInspectorWithoutGroupsAnswersNeutrally)
{
    CWoodInspector i;
    EXPECT_EQ(i.RowValue(WI::rowName), "!Error!");
    EXPECT_EQ(i.RowLabel(105), "!Error!");
    EXPECT_EQ(i.CellType(0), ctReadOnly);
    EXPECT_EQ(i.DropCurrent(WI::rowSpecification), 1);
    EXPECT_EQ(i.CheckState(WI::rowRepetitive), 0);
    // With true the count is 0 as there is nothing to show, while false still gives the full table
    // of 104 rows.
    EXPECT_EQ(i.RowCount(true), 0);
    EXPECT_EQ(i.RowCount(false), 104);
    QString error;
    EXPECT_FALSE(i.SetText(WI::rowName, "x", error));
    EXPECT_FALSE(i.SelectDropItem(WI::rowSpecification, 1));
    EXPECT_FALSE(i.SetCheck(WI::rowRepetitive, 1));
    EXPECT_FALSE(i.Apply());
}

} // namespace
