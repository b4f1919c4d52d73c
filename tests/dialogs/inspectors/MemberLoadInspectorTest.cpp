// The member-load inspector over a real project: the rows each load type shows; edits as a table
// of (selection, row, input) to the copy flags and undo step sent to the controller and the value
// read back after the program's controller applied them; thermal loads compared one by one; On Full
// Span switched off on loads of their own offsets; a direction the plane frame does not offer;
// the two pattern types; and entries that are refused and change nothing.
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/MemberLoadInspector.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using MLI = CMemberLoadInspector;
using Calls = std::vector<std::string>;
using Edit = std::function<void(CMemberLoad&)>;

class MemberLoadInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        c = node(360, 0, 0);
        first = member(a, b);  // 120 long
        second = member(b, c); // 240 long
        lc = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(lc));
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // A selected load of the type on the member, with its own settings.
    CMemberLoad* load(CMember* on, ETMemberLoad type, const Edit& edit = {})
    {
        auto* l = new CMemberLoad();
        l->type(type);
        l->member(on);
        l->magnitude(-1.0, 0);
        l->magnitude(-1.0, 1);
        if (edit)
            edit(*l);
        QString why;
        EXPECT_TRUE(theController.add(lc, l, &why)) << why.toStdString();
        l->select();
        return l;
    }
    std::unique_ptr<MLI> inspector()
    {
        auto i = std::make_unique<MLI>(lc);
        i->Load();
        return i;
    }
    static std::set<int> shown(MLI& i)
    {
        std::set<int> rows;
        for (int row = 1; row <= MLI::rowCount; ++row)
            if (i.IsRowShown(row))
                rows.insert(row);
        return rows;
    }
    static std::vector<int> sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    static QString shownValue(ETUnit unit, const char* typed)
    {
        return Units::show(unit, Units::parse(unit, typed), true);
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr;
    CMember *first = nullptr, *second = nullptr;
    CServiceCase* lc = nullptr;
};

const Edit global = [](CMemberLoad& l) { l.setGlobal(true); };
const Edit partSpan = [](CMemberLoad& l) {
    l.setFullLength(false);
    l.offset(10.0, 0);
    l.offset(50.0, 1);
};
const Edit asce7 = [](CMemberLoad& l) {
    l.setUseASCE7IceWind(true);
    l.setCf(1.5);
};

} // namespace

TEST_F(MemberLoadInspectorTest, RowsShownByTypeAndSelection)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<ETMemberLoad, Edit>> loads;
        std::set<int> rows;
        const char* valueLabel;
    };
    const Edit yShear = [](CMemberLoad& l) { l.direction(edY); };
    const Edit zShear = [](CMemberLoad& l) { l.direction(edZ); };
    const Case cases[] = {
        {"point", {{mlPoint, {}}}, {1, 2, 3, 5, 13, 14, 16, 18}, "   Value:"},
        {"uniform, local, full span", {{mlUniform, {}}}, {1, 2, 3, 5, 13, 14, 15, 18}, "   Start Value:"},
        {"uniform, global, part span",
         {{mlUniform,
           [](CMemberLoad& l) {
               global(l);
               partSpan(l);
           }}},
         {1, 2, 3, 4, 5, 13, 14, 15, 16, 17, 18},
         "   Start Value:"},
        {"linear, part span", {{mlLinear, partSpan}}, {1, 2, 3, 5, 8, 13, 14, 15, 16, 17, 18}, "   Start Value:"},
        {"temperature change", {{mlTempChange, {}}}, {1, 2, 3, 5, 13, 14, 15, 18}, "   Temp. Change:"},
        {"temperature gradient", {{mlTempGradient, {}}}, {1, 2, 3, 5, 13, 14, 15, 18}, "   Temp. Gradient:"},
        {"wind", {{mlWind, {}}}, {1, 2, 3, 5, 6, 7, 10, 13, 14, 18}, "   Wind Load:"},
        {"wind, ASCE 7", {{mlWind, asce7}}, {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 18}, "   Wind Load:"},
        {"ice weight", {{mlIce, {}}}, {1, 2, 3, 5, 7, 8, 13, 14, 18}, "   Ice Load:"},
        {"evenly spaced points", {{mlEvenPoints, {}}}, {1, 2, 3, 5, 13, 14, 16, 18}, "   Value:"},
        {"two winds", {{mlWind, {}}, {mlWind, {}}}, {1, 2, 3, 5, 6, 7, 10, 14}, "   Wind Load:"},
        {"two winds, one with ASCE 7", {{mlWind, {}}, {mlWind, asce7}}, {1, 2, 3, 5, 6, 7, 10, 14}, "   Wind Load:"},
        {"two types", {{mlUniform, {}}, {mlPoint, {}}}, {1, 2, 5, 14, 15}, "   Start Value:"},
        {"two directions", {{mlUniform, yShear}, {mlUniform, zShear}}, {1, 2, 3, 5, 14, 15}, "   Start Value:"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CMember* on[] = {first, second};
        std::vector<CMemberLoad*> made;
        for (std::size_t n = 0; n < k.loads.size(); ++n)
            made.push_back(load(on[n % 2], k.loads[n].first, k.loads[n].second));
        auto i = inspector();
        EXPECT_EQ(i->Count(), int(k.loads.size()));
        EXPECT_EQ(shown(*i), k.rows);
        EXPECT_EQ(i->RowLabel(MLI::rowValue), k.valueLabel);
        EXPECT_EQ(i->RowCount(true), int(k.rows.size()));
        for (CMemberLoad* l : made)
            ASSERT_TRUE(theController.remove(lc, l));
    }
}

// One edit: what reaches the controller (flags, undo step, the load sent) and what the rows read
// once the program's controller has applied it; undone, the loads are as they were.
TEST_F(MemberLoadInspectorTest, EditsSendTheirFlagsAndReadBackAfterApply)
{
    struct Case
    {
        const char* what;
        ETMemberLoad type;
        Edit setup;
        int loads;
        int row;
        std::function<bool(MLI&)> edit;
        std::vector<int> flags;
        QString readBack;
        std::function<void(const CMemberLoad&)> check;
    };
    const auto typed = [](int row, const char* text) {
        return [row, text](MLI& i) {
            QString e;
            return i.SetText(row, text, e);
        };
    };
    const auto chosen = [](int row, int index) {
        return [row, index](MLI& i) { return i.SelectDropItem(row, index); };
    };
    const auto clicked = [](int row, int state) { return [row, state](MLI& i) { return i.SetCheck(row, state); }; };
    const Case cases[] = {
        {"start value of two uniform loads",
         mlUniform,
         {},
         2,
         MLI::rowValue,
         typed(MLI::rowValue, "-2.5"),
         {CLoad::flagMagnitude},
         shownValue(unForcePerLength, "-2.5"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.magnitude(0), Units::parse(unForcePerLength, "-2.5"), 1e-12); }},
        {"end value of two linear loads",
         mlLinear,
         partSpan,
         2,
         MLI::rowEndValue,
         typed(MLI::rowEndValue, "3"),
         {CLoad::flagMagnitude},
         shownValue(unForcePerLength, "3"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.magnitude(1), Units::parse(unForcePerLength, "3"), 1e-12); }},
        {"direction Force Y",
         mlUniform,
         {},
         2,
         MLI::rowDirection,
         chosen(MLI::rowDirection, 8),
         {CLoad::flagDirection},
         "Force Y",
         [](const CMemberLoad& l) {
             EXPECT_EQ(l.direction(), edY);
             EXPECT_TRUE(l.isGlobal());
         }},
        {"type linear",
         mlUniform,
         {},
         2,
         MLI::rowType,
         chosen(MLI::rowType, 3),
         {CLoad::flagType, CLoad::flagDirection},
         "Linear",
         [](const CMemberLoad& l) { EXPECT_EQ(l.type(), mlLinear); }},
        {"type temperature gradient",
         mlUniform,
         global,
         2,
         MLI::rowType,
         chosen(MLI::rowType, 5),
         {CLoad::flagType, CLoad::flagDirection},
         "Temp. Gradient",
         [](const CMemberLoad& l) {
             EXPECT_EQ(l.direction(), edRY);
             EXPECT_FALSE(l.isGlobal());
         }},
        {"on projected length",
         mlUniform,
         global,
         2,
         MLI::rowProjected,
         clicked(MLI::rowProjected, 1),
         {CLoad::flagDirection},
         "Yes",
         [](const CMemberLoad& l) { EXPECT_TRUE(l.onProjectedLength()); }},
        {"offset of one point load",
         mlPoint,
         {},
         1,
         MLI::rowOffset,
         typed(MLI::rowOffset, "5"),
         {CMemberLoad::flagStartOffset},
         shownValue(unLength, "5"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.offset(0), Units::parse(unLength, "5"), 1e-9); }},
        {"end offset of two uniform loads",
         mlUniform,
         partSpan,
         2,
         MLI::rowEndOffset,
         typed(MLI::rowEndOffset, "7"),
         {CMemberLoad::flagEndOffset},
         shownValue(unLength, "7"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.offset(1), Units::parse(unLength, "7"), 1e-9); }},
        {"wind pressure",
         mlWind,
         {},
         2,
         MLI::rowWindPressure,
         typed(MLI::rowWindPressure, "0.03"),
         {CMemberLoad::flagWindPressure},
         shownValue(unPressure, "0.03"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.windPressure(), Units::parse(unPressure, "0.03"), 1e-12); }},
        {"use ASCE 7",
         mlWind,
         {},
         2,
         MLI::rowUseASCE7,
         clicked(MLI::rowUseASCE7, 1),
         {CMemberLoad::flagASCE7},
         "Yes",
         [](const CMemberLoad& l) { EXPECT_TRUE(l.useASCE7IceWind()); }},
        {"reverse",
         mlWind,
         asce7,
         2,
         MLI::rowReverse,
         clicked(MLI::rowReverse, 1),
         {CMemberLoad::flagReverse},
         "Yes",
         [](const CMemberLoad& l) { EXPECT_TRUE(l.reverseASCE7WindDirection()); }},
        {"Cf",
         mlWind,
         asce7,
         2,
         MLI::rowCf,
         typed(MLI::rowCf, "99.9"),
         {CMemberLoad::flagCf},
         shownValue(unNumber, "99.9"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.Cf(), 99.9, 1e-12); }},
        {"no Cf override",
         mlWind,
         asce7,
         2,
         MLI::rowOverrideCf,
         clicked(MLI::rowOverrideCf, 0),
         {CMemberLoad::flagCf},
         "No",
         [](const CMemberLoad& l) { EXPECT_FALSE(l.hasOverrideCf()); }},
        {"ice thickness",
         mlIce,
         {},
         2,
         MLI::rowIceThickness,
         typed(MLI::rowIceThickness, "0.5"),
         {CMemberLoad::flagIceThickness},
         shownValue(unSmallLength, "0.5"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.iceThickness(), Units::parse(unSmallLength, "0.5"), 1e-12); }},
        {"temperature change",
         mlTempChange,
         {},
         1,
         MLI::rowValue,
         typed(MLI::rowValue, "40"),
         {CLoad::flagMagnitude},
         shownValue(unTemperatureChange, "40"),
         [](const CMemberLoad& l) { EXPECT_NEAR(l.magnitude(0), Units::parse(unTemperatureChange, "40"), 1e-12); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<CMemberLoad*> made;
        std::vector<QByteArray> before;
        for (int n = 0; n < k.loads; ++n)
            made.push_back(load(n % 2 ? second : first, k.type, k.setup));
        const QByteArray model = bvtest::modelSnapshot();
        const std::string label = k.loads > 1 ? "Edit Member Loads" : "Modify Load";
        {
            bvtest::RecordingController controller;
            auto i = inspector();
            ASSERT_TRUE(i->IsRowShown(k.row));
            ASSERT_TRUE(k.edit(*i));
            ASSERT_TRUE(i->Apply());
            const Calls expected = k.loads > 1
                ? Calls{"startGroupChange:Edit Member Loads", "modifyLoad", "modifyLoad", "endGroupChange"}
                : Calls{"modifyLoad"};
            ASSERT_EQ(controller.calls(), expected);
            const std::size_t call = k.loads > 1 ? 1 : 0;
            EXPECT_EQ(controller.flagsAt(call), sorted(k.flags));
            EXPECT_EQ(controller.caseAt(call), lc);
            for (std::size_t n = 0; n < made.size(); ++n) {
                EXPECT_EQ(controller.targetAt(call + n), made[n]);
                const CMemberLoad* sent = controller.sent<CMemberLoad>(call + n);
                ASSERT_TRUE(sent);
                k.check(*sent);
            }
        }
        auto i = inspector();
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        EXPECT_EQ(theController.undoMenu().toStdString(), label);
        for (CMemberLoad* l : made)
            k.check(*l);
        i->Load();
        EXPECT_EQ(i->RowValue(k.row), k.readBack);
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(bvtest::modelSnapshot(), model);
        for (CMemberLoad* l : made)
            ASSERT_TRUE(theController.remove(lc, l));
    }
}

// An edit changes what the row shows and nothing else: two linear loads given one start value keep
// their own end values, though the magnitudes travel to the controller as one group.
TEST_F(MemberLoadInspectorTest, AnEditKeepsEachLoadsOtherValues)
{
    CMemberLoad* one = load(first, mlLinear, [](CMemberLoad& l) {
        partSpan(l);
        l.magnitude(2.0, 1);
    });
    CMemberLoad* other = load(second, mlLinear, [](CMemberLoad& l) {
        partSpan(l);
        l.magnitude(-3.0, 1);
        l.offset(30.0, 0);
    });
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MLI::rowEndValue), "Varies");
    EXPECT_EQ(i->RowValue(MLI::rowOffset), "Varies");
    QString error;
    ASSERT_TRUE(i->SetText(MLI::rowValue, "-1.5", error));
    ASSERT_TRUE(i->Apply());
    const double typed = Units::parse(unForcePerLength, "-1.5");
    EXPECT_NEAR(one->magnitude(0), typed, 1e-12);
    EXPECT_NEAR(other->magnitude(0), typed, 1e-12);
    EXPECT_NEAR(one->magnitude(1), 2.0, 1e-12);
    EXPECT_NEAR(other->magnitude(1), -3.0, 1e-12);
    i->Load();
    ASSERT_TRUE(i->SetText(MLI::rowEndOffset, "8", error));
    ASSERT_TRUE(i->Apply());
    EXPECT_NEAR(one->offset(0), 10.0, 1e-12);
    EXPECT_NEAR(other->offset(0), 30.0, 1e-12);
    EXPECT_EQ(theController.undoMenu(), "Edit Member Loads");
}

// Every thermal load is compared, not only the first with the last.
TEST_F(MemberLoadInspectorTest, ThermalLoadsOfDifferentDirectionsVary)
{
    load(first, mlTempGradient, [](CMemberLoad& l) { l.direction(edRY); });
    load(second, mlTempGradient, [](CMemberLoad& l) { l.direction(edRZ); });
    load(first, mlTempGradient, [](CMemberLoad& l) { l.direction(edRY); });
    auto i = inspector();
    EXPECT_EQ(i->Count(), 3);
    EXPECT_EQ(i->RowValue(MLI::rowType), "Temp. Gradient");
    EXPECT_EQ(i->RowValue(MLI::rowDirection), "Varies");
    EXPECT_EQ(i->DropCount(MLI::rowDirection), 3);
    EXPECT_EQ(i->DropItem(MLI::rowDirection, 3), "Varies");
    EXPECT_EQ(i->DropCurrent(MLI::rowDirection), 3);
    EXPECT_FALSE(i->IsRowShown(MLI::rowValue));
    // The "Varies" entry changes nothing; "Moment z" gives it to all three in one step.
    bvtest::RecordingController controller;
    EXPECT_FALSE(i->SelectDropItem(MLI::rowDirection, 3));
    EXPECT_FALSE(i->Apply());
    ASSERT_TRUE(i->SelectDropItem(MLI::rowDirection, 2));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(controller.lastFlags(), std::vector<int>{CLoad::flagDirection});
    EXPECT_EQ(controller.sent<CMemberLoad>(1)->direction(), edRZ);
}

// Loads that differ in direction still differ in where they lie.
TEST_F(MemberLoadInspectorTest, OffsetsOfLoadsInOtherDirectionsAreCompared)
{
    load(first, mlUniform, partSpan);
    load(second, mlUniform, [](CMemberLoad& l) {
        partSpan(l);
        l.offset(80.0, 1);
        l.direction(edZ);
    });
    CMemberLoad* point = load(first, mlPoint);
    auto mixed = inspector();
    EXPECT_EQ(mixed->RowValue(MLI::rowFullSpan), "Varies");
    point->unSelect();
    auto i = inspector();
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(MLI::rowDirection), "Varies");
    EXPECT_EQ(i->RowValue(MLI::rowFullSpan), "No");
    EXPECT_EQ(i->RowValue(MLI::rowOffset), Units::show(unLength, 10.0, true));
    EXPECT_EQ(i->RowValue(MLI::rowEndOffset), "Varies");
}

// Switched off on two loads, On Full Span gives each load its own offsets, mid-span where the
// end offset was zero; one undo step takes it back.
TEST_F(MemberLoadInspectorTest, FullSpanOffKeepsEachLoadsOwnOffsets)
{
    CMemberLoad* own = load(first, mlUniform, [](CMemberLoad& l) {
        l.offset(10.0, 0);
        l.offset(50.0, 1);
    });
    CMemberLoad* none = load(second, mlUniform);
    ASSERT_TRUE(own->fullLength() && none->fullLength());
    const QByteArray model = bvtest::modelSnapshot();
    {
        bvtest::RecordingController controller;
        auto i = inspector();
        EXPECT_EQ(i->CheckState(MLI::rowFullSpan), 1);
        ASSERT_TRUE(i->SetCheck(MLI::rowFullSpan, 0));
        ASSERT_TRUE(i->Apply());
        ASSERT_EQ(controller.calls(),
                  (Calls{"startGroupChange:Edit Member Loads", "modifyLoad", "modifyLoad", "endGroupChange"}));
        EXPECT_EQ(controller.flagsAt(1), (std::vector<int>{CMemberLoad::flagFullLength, CMemberLoad::flagEndOffset}));
        EXPECT_EQ(controller.targetAt(1), own);
        EXPECT_EQ(controller.targetAt(2), none);
        EXPECT_NEAR(controller.sent<CMemberLoad>(1)->storedOffset(1), 50.0, 1e-12);
        EXPECT_NEAR(controller.sent<CMemberLoad>(2)->storedOffset(1), 120.0, 1e-12);
    }
    auto i = inspector();
    ASSERT_TRUE(i->SetCheck(MLI::rowFullSpan, 0));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), "Edit Member Loads");
    EXPECT_FALSE(own->fullLength());
    EXPECT_FALSE(none->fullLength());
    EXPECT_NEAR(own->offset(0), 10.0, 1e-12);
    EXPECT_NEAR(own->offset(1), 50.0, 1e-12);
    EXPECT_NEAR(none->offset(0), 0.0, 1e-12);
    EXPECT_NEAR(none->offset(1), 120.0, 1e-12); // mid-span of 240
    i->Load();
    EXPECT_TRUE(i->IsRowShown(MLI::rowOffset));
    EXPECT_EQ(i->RowValue(MLI::rowOffset), "Varies");
    EXPECT_EQ(i->RowValue(MLI::rowEndOffset), "Varies");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(bvtest::modelSnapshot(), model);

    // One load alone gets its own offsets back too, without a group of its own.
    none->unSelect();
    auto one = inspector();
    ASSERT_TRUE(one->SetCheck(MLI::rowFullSpan, 0));
    EXPECT_EQ(one->RowValue(MLI::rowEndOffset), Units::show(unLength, 50.0, true));
    ASSERT_TRUE(one->Apply());
    EXPECT_NEAR(own->offset(1), 50.0, 1e-12);
    EXPECT_TRUE(none->fullLength());
}

// On a plane frame a load whose direction the list does not offer shows its own direction and
// no current entry; only an entry the user picks changes it.
TEST_F(MemberLoadInspectorTest, ADirectionThePlaneFrameDoesNotOfferShowsAsItIs)
{
    CMemberLoad* l = load(first, mlPoint, [](CMemberLoad& x) { x.direction(edZ); });
    ASSERT_TRUE(theController.modify(esPlaneFrame));
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MLI::rowDirection), "Shear z");
    EXPECT_EQ(i->DropCount(MLI::rowDirection), 6);
    EXPECT_EQ(i->DropCurrent(MLI::rowDirection), 0);
    EXPECT_EQ(l->direction(), edZ);
    bvtest::RecordingController controller;
    ASSERT_TRUE(i->SelectDropItem(MLI::rowDirection, 3)); // "Moment z": a real change
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(controller.sent<CMemberLoad>(0)->direction(), edRZ);
}

TEST_F(MemberLoadInspectorTest, PatternTypesShowTheirNameAndReadOnlyValues)
{
    load(first, mlEvenPoints, [](CMemberLoad& l) {
        l.magnitude(-3.0, 0);
        l.offset(12.0, 0);
        l.offset(24.0, 1);
    });
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MLI::rowType), "Evenly Spaced Points");
    EXPECT_EQ(i->DropCount(MLI::rowType), 7);
    EXPECT_EQ(i->DropCurrent(MLI::rowType), 0);
    EXPECT_EQ(i->RowLabel(MLI::rowValue), "   Value:");
    EXPECT_EQ(i->RowValue(MLI::rowValue), Units::show(unForce, -3.0, true));
    EXPECT_EQ(i->CellType(MLI::rowValue), ctReadOnly);
    EXPECT_EQ(i->RowLabel(MLI::rowOffset), "   Offset:");
    EXPECT_EQ(i->RowValue(MLI::rowOffset), Units::show(unLength, 12.0, true));
    EXPECT_EQ(i->CellType(MLI::rowOffset), ctReadOnly);
    QString error;
    EXPECT_FALSE(i->SetText(MLI::rowValue, "5", error));
    // A type from the list turns it into that type.
    bvtest::RecordingController controller;
    ASSERT_TRUE(i->SelectDropItem(MLI::rowType, 1));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(controller.sent<CMemberLoad>(0)->type(), mlPoint);
}

// Refused entries leave a message in the help pane (or the grid's own) and change nothing.
TEST_F(MemberLoadInspectorTest, BadEntriesAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* what;
        ETMemberLoad type;
        Edit setup;
        int row;
        const char* text;
        bool message;
    };
    const Case cases[] = {
        {"Cf of 100", mlWind, asce7, MLI::rowCf, "100", true},
        {"Cf of 0", mlWind, asce7, MLI::rowCf, "0", true},
        {"Cf without override", mlWind, [](CMemberLoad& l) { l.setUseASCE7IceWind(true); }, MLI::rowCf, "3", false},
        {"zero uniform load", mlUniform, {}, MLI::rowValue, "0", true},
        {"unreadable magnitude", mlPoint, {}, MLI::rowValue, "abc", true},
        {"negative offset", mlPoint, {}, MLI::rowOffset, "-1", true},
        {"offset beyond the member", mlUniform, partSpan, MLI::rowEndOffset, "121", true},
        {"negative ice", mlIce, {}, MLI::rowIceThickness, "-0.5", true},
        {"computed wind value", mlWind, {}, MLI::rowValue, "2", false},
        {"ice thickness with ASCE 7", mlWind, asce7, MLI::rowIceThickness, "2", false},
        {"the member of a load", mlPoint, {}, MLI::rowOnMember, "M2", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CMemberLoad* l = load(first, k.type, k.setup);
        const QByteArray model = bvtest::modelSnapshot();
        bvtest::RecordingController controller;
        auto i = inspector();
        QString error;
        EXPECT_FALSE(i->SetText(k.row, k.text, error));
        EXPECT_EQ(!error.isEmpty(), k.message) << error.toStdString();
        EXPECT_FALSE(i->Apply());
        EXPECT_TRUE(controller.calls().empty());
        EXPECT_EQ(bvtest::modelSnapshot(), model);
        ASSERT_TRUE(theController.remove(lc, l));
    }
    // A linear load may start at zero.
    load(first, mlLinear, partSpan);
    auto i = inspector();
    QString error;
    EXPECT_TRUE(i->SetText(MLI::rowValue, "0", error));
}

TEST_F(MemberLoadInspectorTest, VariesEntriesAndAStaleCaseChangeNothing)
{
    QWidget window;
    BVHelpPane.Create(&window);
    load(first, mlUniform);
    load(second, mlPoint);
    bvtest::RecordingController controller;
    auto i = inspector();
    EXPECT_EQ(i->RowValue(MLI::rowType), "Varies");
    EXPECT_EQ(i->DropCount(MLI::rowType), 8);
    EXPECT_EQ(i->DropCurrent(MLI::rowType), 8);
    EXPECT_FALSE(i->SelectDropItem(MLI::rowType, 8));
    EXPECT_TRUE(BVHelpPane.text().contains("Each load keeps its own type."));
    EXPECT_FALSE(i->SelectDropItem(MLI::rowType, 9));
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());

    // The case leaves the project under the inspector.
    ASSERT_TRUE(i->SelectDropItem(MLI::rowType, 2));
    ASSERT_TRUE(theController.remove(lc));
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
    i->Load();
    EXPECT_EQ(i->Count(), 0);
    EXPECT_EQ(CreateInspector(itMemberLoad, nullptr, lc), nullptr);
}

TEST_F(MemberLoadInspectorTest, OverrideCfGivesBackTheFirstLoadsCf)
{
    load(first, mlWind, asce7);
    load(second, mlWind, asce7);
    bvtest::RecordingController controller;
    auto i = inspector();
    EXPECT_DOUBLE_EQ(MLI::StoredCf(), 1.5);
    EXPECT_EQ(i->CellType(MLI::rowCf), ctText);
    EXPECT_EQ(i->CellType(MLI::rowIceThickness), ctReadOnly);
    EXPECT_EQ(i->CellType(MLI::rowWindPressure), ctReadOnly);
    ASSERT_TRUE(i->SetCheck(MLI::rowOverrideCf, 0));
    EXPECT_EQ(i->CellType(MLI::rowCf), ctReadOnly);
    ASSERT_TRUE(i->SetCheck(MLI::rowOverrideCf, 1));
    ASSERT_TRUE(i->Apply());
    EXPECT_DOUBLE_EQ(controller.sent<CMemberLoad>(1)->Cf(), 1.5);
    EXPECT_TRUE(controller.sent<CMemberLoad>(1)->hasOverrideCf());
}

TEST_F(MemberLoadInspectorTest, TheFactoryBuildsItAndSectionsStayCollapsed)
{
    load(first, mlUniform);
    std::unique_ptr<CInspector> made(CreateInspector(itMemberLoad, nullptr, lc));
    auto* i = dynamic_cast<MLI*>(made.get());
    ASSERT_TRUE(i);
    EXPECT_EQ(i->Count(), 1);
    EXPECT_EQ(i->RowValue(MLI::rowOnMember), first->name());
    EXPECT_EQ(CreateInspector(itMemberLoad, nullptr, nullptr), nullptr);
    EXPECT_FALSE(i->SetCheck(MLI::rowMagnitude, 1));
    for (int row = MLI::rowUseASCE7; row <= MLI::rowValue; ++row)
        EXPECT_FALSE(i->IsRowShown(row)) << row;
    auto next = inspector();
    EXPECT_EQ(next->CheckState(MLI::rowMagnitude), 1);
    EXPECT_FALSE(next->IsRowShown(MLI::rowValue));
    EXPECT_TRUE(next->IsRowShown(MLI::rowFullSpan));
}
