// The generic design-group inspector: every row with its edit and copy flag on the recording
// controller (the stress checks carry their limit's flag, so no apply replaces a group whole);
// the rows shown for one and for several groups; the compression limit stored negative; and the
// check state of varying values.
#include "DesignInspectorSupport.h"

#include "QMTData/GenericParameters.h"
#include "common/RecordingController.h"
#include "dialogs/design/GenericInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using GI = CGenericInspector;
using P = CGenericParameters;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;
using bvtest::eCheck;
using bvtest::eDrop;
using bvtest::eNone;
using bvtest::eText;

// The group must hold generic parameters, because the result of the cast is used without a check.
// The reference is to the group's own parameters, so changes through it act on the group.
P& generic(CDesignGroup& g)
{
    return *dynamic_cast<P*>(g.non_const_parameters());
}

class GenericInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // Gives the strong deflection a ratio type, which makes its limit rows 8 to 11 appear; the
    // weak one is left unset. prepare runs last and so can override this, as group B does with
    // edtAbsolute.
    CDesignGroup* genericGroup(const char* name, const std::function<void(P&)>& prepare = {})
    {
        return group(name, ecvGeneric, [&](CDesignGroup& g) {
            generic(g).deflectionType(false, edtRatio);
            if (prepare)
                prepare(generic(g));
        });
    }
};

struct RowCase
{
    int row;
    const char* label;
    ETCellType cell;
    bvtest::ETRowEdit edit;
    // Typed text for eText; for eDrop and eCheck a number as text, the list entry or the check
    // state.
    const char* input;
    // The copy flag expected on the modify; not read for rows with eNone.
    int flag;
};

// Rows 13 to 16 have no edit because they stay hidden while the weak deflection has no type, yet
// their labels and cells can still be read. The three rows of one stress check share a flag, for
// example 842 for rows 19 to 21.
const RowCase kRows[] = {
    {1, "Stress Checks", ctSection, eNone, "", 0},
    {2, "   Group Name", ctText, eText, "Bracing", 1},
    {3, "   Overstrength?", ctCheck, eCheck, "1", 503},
    {4, "   Disable Checks?", ctCheck, eCheck, "1", 2},
    {5, "   Members:", ctReadOnly, eNone, "", 0},
    {6, "Deflections", ctSection, eNone, "", 0},
    {7, "   Strong (dy)", ctDropList, eDrop, "3", 604},
    {8, "      'L only':", ctText, eText, "417", 604},
    {9, "      'W or S only':", ctText, eText, "417", 604},
    {10, "      'D + L':", ctText, eText, "417", 604},
    {11, "      Other:", ctText, eText, "417", 604},
    {12, "   Weak (dz)", ctDropList, eDrop, "2", 604},
    {13, "      'L only':", ctText, eNone, "", 0},
    {14, "      'W or S only':", ctText, eNone, "", 0},
    {15, "      'D + L':", ctText, eNone, "", 0},
    {16, "      Other:", ctText, eNone, "", 0},
    {17, "Stress Limits", ctSection, eNone, "", 0},
    {18, "   ASD or LRFD?", ctDropList, eDrop, "2", 841},
    {19, "  Axial?", ctCheck, eCheck, "0", 842},
    {20, "    Tension", ctText, eText, "25", 842},
    {21, "    Compression", ctText, eText, "18", 842},
    {22, "  Strong Bending?", ctCheck, eCheck, "0", 843},
    {23, "     Tension", ctText, eText, "25", 843},
    {24, "     Compression", ctText, eText, "18", 843},
    {25, "  Weak Bending?", ctCheck, eCheck, "0", 844},
    {26, "     Tension", ctText, eText, "25", 844},
    {27, "     Compression", ctText, eText, "18", 844},
    {28, "  Combined?", ctCheck, eCheck, "0", 845},
    {29, "     Tension", ctText, eText, "25", 845},
    {30, "     Compression", ctText, eText, "18", 845},
};

TEST_F(GenericInspectorTest, EveryRowHasItsLabelCellEditAndCopyFlag)
{
    // A row added to the inspector without a case here fails at once.
    ASSERT_EQ(std::size(kRows), std::size_t(GI::rowCount));
    int n = 0;
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        ASSERT_EQ(c.row, ++n);
        // A new group for each row, since the edit before has changed its own group or left the
        // inspector with a pending value. Row 7 works on G7.
        CDesignGroup* g = genericGroup(qPrintable(QStringLiteral("G%1").arg(c.row)));
        selectGroups({g});
        auto i = inspector<GI>();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->RowLabel(c.row), QString::fromLatin1(c.label));
        EXPECT_EQ(i->CellType(c.row), c.cell);
        // The helper demands that the row is shown, so hidden rows must not reach it.
        if (c.edit != bvtest::eNone)
            bvtest::expectEditCarries(*i, c.row, c.edit, c.input, c.flag, g);
    }
}

// The sign lives in the stored value alone: 20 typed in row 21 is sent as -20 and shown as 20
// again.
TEST_F(GenericInspectorTest, LimitsAreTypedAsMagnitudesAndTheCompressionStoredNegative)
{
    CDesignGroup* g = genericGroup("G");
    selectGroups({g});
    auto i = inspector<GI>();
    EXPECT_EQ(i->RowValue(GI::rowAxial), "Checked");
    ASSERT_TRUE(typeInto(*i, 21, "20"));
    bvtest::RecordingController controller;
    ASSERT_TRUE(i->Apply());
    const CDesignGroup* sent = controller.sent<CDesignGroup>(0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(dynamic_cast<const P*>(sent->parameters())->limit(edcAxial).compression, -20.0);
    EXPECT_EQ(i->RowValue(21), Units::show(ETUnit(P::limitUnitType(edcAxial)), 20.0, true));
    // Zero is refused for both limits, and so is text that is not a number.
    EXPECT_FALSE(typeInto(*i, 21, "0"));
    EXPECT_FALSE(typeInto(*i, 20, "0"));
    EXPECT_FALSE(typeInto(*i, 20, "abc"));
    EXPECT_FALSE(typeInto(*i, GI::rowAxial, "1")) << "a check takes no text";
}

TEST_F(GenericInspectorTest, AStressCheckTurnedOffHidesItsLimits)
{
    CDesignGroup* g = genericGroup("G", [](P& p) {
        // Changes a copy of the present limit, so the tension and compression values stay as they
        // were.
        CGenericLimit off = p.limit(edcWeakBending);
        off.check = 0;
        p.setLimit(edcWeakBending, off);
    });
    selectGroups({g});
    auto i = inspector<GI>();
    std::set<int> shown = shownRows(*i);
    EXPECT_FALSE(shown.count(26));
    EXPECT_FALSE(shown.count(27));
    // The check's own row stays visible, otherwise the check could not be turned on again.
    EXPECT_TRUE(shown.count(GI::rowWeakBending));
    EXPECT_EQ(i->RowValue(GI::rowWeakBending), "Not Checked");
    // The rows follow the check at once; no apply is needed before 20 and 21 disappear.
    ASSERT_TRUE(i->SetCheck(GI::rowAxial, 0));
    shown = shownRows(*i);
    EXPECT_FALSE(shown.count(20));
    EXPECT_FALSE(shown.count(21));
    EXPECT_FALSE(shown.count(13)) << "no weak deflection type";
}

// The groups differ in case type and in the strong deflection type, and agree on overstrength. The
// first two show as varying, while overstrength keeps its common value.
TEST_F(GenericInspectorTest, SeveralGroupsHideTheirStressChecksAndShareTheRest)
{
    CDesignGroup* first = genericGroup("A");
    CDesignGroup* second = genericGroup("B", [](P& p) {
        p.setCaseType(2);
        p.deflectionType(false, edtAbsolute);
    });
    selectGroups({first, second});
    auto i = inspector<GI>();
    EXPECT_EQ(i->Count(), 2);
    const std::set<int> shown = shownRows(*i);
    for (int row = GI::rowAxial; row <= GI::rowCount; ++row)
        EXPECT_FALSE(shown.count(row)) << row;
    for (int row : {GI::rowName, GI::rowMembers})
        EXPECT_FALSE(shown.count(row)) << row;
    for (int row : {GI::rowStressLimits, GI::rowCaseType, GI::rowOverstrength})
        EXPECT_TRUE(shown.count(row)) << row;
    EXPECT_FALSE(shown.count(8)) << "the strong types vary";
    EXPECT_EQ(i->RowValue(GI::rowCaseType), "Varies");
    // While the values differ, the list has "Varies" as its third entry. Choosing entry 2 further
    // down sets one value for both groups.
    EXPECT_EQ(i->DropItem(GI::rowCaseType, 3), "Varies");
    EXPECT_EQ(i->CheckState(GI::rowAxial), -1) << "a varying check draws no box";
    EXPECT_EQ(i->CheckState(GI::rowOverstrength), 0);

    bvtest::RecordingController controller;
    ASSERT_TRUE(i->SelectDropItem(GI::rowCaseType, 2));
    EXPECT_TRUE(i->Apply());
    // The start and end calls bracket one modify per group, so index 0 is the start and the first
    // modify is at index 1.
    EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Design Groups", "modify", "modify", "endGroupChange"}));
    bvtest::expectFlags(controller, 1, {841});
    // The copy sent bears a collective name. A name edit carries flag 1, as row 2 of the table
    // shows, and here 841 is the only flag.
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->name(), "2 Design Groups");
}

// No recorder is used here, so the apply really changes the project and can be undone.
TEST_F(GenericInspectorTest, AnEditOfOneGroupIsOneUndoStep)
{
    CDesignGroup* g = genericGroup("G");
    selectGroups({g});
    auto i = inspector<GI>();
    ASSERT_TRUE(i->SetCheck(GI::rowCombined, 0));
    EXPECT_TRUE(i->Apply());
    EXPECT_EQ(generic(*g).limit(edcCombined).check, 0);
    EXPECT_EQ(g->name(), "G");
    ASSERT_TRUE(theController.undoLastChange());
    // Looks the group up by name after the undo instead of relying on the earlier pointer. A
    // single undo must bring the check back from 0 to 1.
    CDesignGroup* back = theGroupManager.group(QStringLiteral("G"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(generic(*back).limit(edcCombined).check, 1);
}

} // namespace
