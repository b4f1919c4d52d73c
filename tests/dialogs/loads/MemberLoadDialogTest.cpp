// The member load dialog driven as the user drives it through NewMemberLoadDialog: the fields each
// load type shows, what OK accepts and refuses, the rows of point loads, one-way members, the
// undo step and a refusal of the controller.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"
#include "dialogs/loads/NewMemberLoadDlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using D = CNewMemberLoadDlg;

namespace {

using Calls = std::vector<std::string>;
using Step = std::function<void(QDialog&)>;

// Every test gets a chain of four members, each 240 in (20 ft) long, and three service cases with
// different load sources. Tests that create a RecordingController inspect the calls sent to it;
// the others let the loads reach the project and look at the case and the undo step.
class MemberLoadDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // The dialog's remembered entries, the controller's last member load and the copy flags
        // all outlive a dialog. They are reset here so that no test depends on what an earlier one
        // typed.
        CNewMemberLoadDlg::resetRemembered();
        theController.lastMemberLoad() = CMemberLoad();
        CData::resetCopyFlags();
        // The order of these three calls matters: the tables below pick the cases by position in
        // the case list, 0 for Dead, 1 for Wind and 2 for Ice.
        dead = addCase("Dead", lsDead);
        wind = addCase("Wind", 10);
        ice = addCase("Ice", 5);
        // Five nodes at X = 0, 240, 480, 720 and 960 give the four members below their ends.
        for (int i = 0; i <= 4; ++i) {
            auto* n = new CNode(240.0 * i, 0, 0);
            EXPECT_TRUE(theController.add(n));
            nodes.push_back(n);
        }
        for (int i = 0; i < 4; ++i) {
            auto* m = new CMember(nodes[i], nodes[i + 1]);
            EXPECT_TRUE(theController.add(m));
            members.push_back(m);
        }
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function that
    // returns void.
    static CServiceCase* addCase(const char* name, int source)
    {
        auto* lc = new CServiceCase(name);
        lc->setLoadSource(source);
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    // Selects the first count members and unselects the rest, so a second call in a test replaces
    // the selection and select(0) clears it. Members a test adds itself are not touched.
    void select(int count)
    {
        for (int i = 0; i < 4; ++i)
            i < count ? members[i]->select() : members[i]->unSelect();
    }
    static QString label(QDialog& d, int id) { return CDlgItems::text(&d, id); }
    // Returns the member loads of the recorded "addLoad" calls, in call order. Every caller keeps
    // the recorder in scope while it reads the pointers.
    static std::vector<const CMemberLoad*> sentLoads(const RecordingController& c)
    {
        std::vector<const CMemberLoad*> loads;
        // The index runs over all calls, not just the loads, because sent() takes the position of
        // the call.
        for (std::size_t i = 0; i < c.calls().size(); ++i)
            if (c.calls()[i] == "addLoad")
                loads.push_back(c.sent<CMemberLoad>(i));
        return loads;
    }

    CServiceCase* dead = nullptr;
    CServiceCase* wind = nullptr;
    CServiceCase* ice = nullptr;
    std::vector<CNode*> nodes;
    std::vector<CMember*> members;
};

} // namespace

// What each type shows when it is chosen (in a case of its own source).
TEST_F(MemberLoadDialog, EachTypeLaysOutItsFields)
{
    // shown lists every field of allFields that must be visible; a field missing from it must be
    // hidden. An empty value2, start or end means that label is not checked, while value1 is
    // checked for each type.
    struct Case
    {
        ETMemberLoad type;
        int caseIndex;
        std::vector<int> shown;
        QString value1, value2, start, end;
    };
    const std::vector<int> allFields{D::IDC_VALUE1,    D::IDC_VALUE2,     D::IDC_START, D::IDC_END,
                                     D::IDC_COUNT,     D::IDC_SPAN_ENDS,  D::IDC_ASCE7, D::IDC_COMPUTED1,
                                     D::IDC_COMPUTED2, D::IDC_START_LABEL};
    // Several types reuse the same fields with another meaning. Wind takes the ice thickness in
    // VALUE1 and the pressure in VALUE2, evenly spaced points take the spacing in END, and
    // fractional points show the START label next to the count while the START field itself is
    // hidden.
    const Case cases[] = {
        {mlPoint, 0, {D::IDC_VALUE1, D::IDC_START, D::IDC_START_LABEL}, "&Force:", "", "&Offset:", ""},
        {mlUniform, 0, {D::IDC_VALUE1}, "&Force:", "", "", ""},
        {mlLinear, 0, {D::IDC_VALUE1, D::IDC_VALUE2}, "Start &force:", "E&nd force:", "", ""},
        {mlTempChange, 0, {D::IDC_VALUE1}, "&Temp. change:", "", "", ""},
        {mlTempGradient, 0, {D::IDC_VALUE1}, "&Temp. gradient:", "", "", ""},
        {mlWind,
         1,
         {D::IDC_ASCE7, D::IDC_VALUE1, D::IDC_VALUE2, D::IDC_COMPUTED2},
         "&Ice thickness:",
         "&Wind pressure:",
         "",
         ""},
        {mlIce, 2, {D::IDC_ASCE7, D::IDC_VALUE1, D::IDC_COMPUTED1}, "&Ice thickness:", "", "", ""},
        {mlEvenPoints,
         0,
         {D::IDC_VALUE1, D::IDC_START, D::IDC_END, D::IDC_START_LABEL},
         "&Force:",
         "",
         "&Offset:",
         "&Spacing:"},
        {mlFractionalPoints,
         0,
         {D::IDC_VALUE1, D::IDC_COUNT, D::IDC_SPAN_ENDS, D::IDC_START_LABEL},
         "&Force:",
         "",
         "&Loads @ 1/",
         ""},
    };
    select(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(MemberLoadTypeName[c.type]);
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Member Load(s)", [&](QDialog& d) {
            // The case comes before the type: the dialog opens on Dead, where choosing wind or ice
            // would be refused and the old type put back.
            EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_CASE, c.caseIndex));
            // The enum value doubles as the position in the type list, so the two must keep the
            // same order.
            EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, c.type));
            for (int id : allFields) {
                const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                EXPECT_EQ(CDlgItems::isShown(&d, id), expected) << "field " << id;
            }
            EXPECT_EQ(label(d, D::IDC_VALUE1_LABEL), c.value1);
            if (!c.value2.isEmpty())
                EXPECT_EQ(label(d, D::IDC_VALUE2_LABEL), c.value2);
            if (!c.start.isEmpty())
                EXPECT_EQ(label(d, D::IDC_START_LABEL), c.start);
            if (!c.end.isEmpty())
                EXPECT_EQ(label(d, D::IDC_END_LABEL), c.end);
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDCANCEL);
    }
}

// What OK takes and refuses, per type: a refusal leaves the dialog open with its message and
// creates nothing; an accepted entry gives the member one load with what was typed.
TEST_F(MemberLoadDialog, OkChecksEachType)
{
    // t and click do nothing yet; they build steps that run later, once the dialog is open. The
    // text is captured as a pointer, which is fine for the string literals used here but not for a
    // temporary string.
    const auto t = [](int id, const char* text) {
        return [id, text](QDialog& d) { EXPECT_TRUE(CDlgItems::type(&d, id, text)) << id; };
    };
    const auto click = [](int id) { return [id](QDialog& d) { EXPECT_TRUE(CDlgItems::click(&d, id)) << id; }; };
    // A row has either a refusal text or a check, never both. The refusal decides which result is
    // expected, and a null check means that no load may have been sent.
    struct Case
    {
        const char* what;
        ETMemberLoad type;
        int caseIndex;
        std::vector<Step> entries;
        QString refusal; // empty: accepted
        std::function<void(const std::vector<const CMemberLoad*>&)> check;
    };
    const Case cases[] = {
        {"zero point load", mlPoint, 0, {t(D::IDC_VALUE1, "0")}, "Please enter a non-zero load magnitude.", nullptr},
        {"point load",
         mlPoint,
         0,
         {t(D::IDC_VALUE1, "-2 kip"), t(D::IDC_START, "5 ft")},
         "",
         [](auto& loads) {
             // -2 kip is stored as -2 and 5 ft as 60, so internal units are kips and inches.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_EQ(loads[0]->type(), mlPoint);
             EXPECT_NEAR(loads[0]->magnitude(0), -2.0, 1e-9);
             EXPECT_NEAR(loads[0]->offset(0), 60.0, 1e-9);
         }},
        {"uniform ending before it starts",
         mlUniform,
         0,
         {click(D::IDC_FULL_LENGTH), t(D::IDC_START, "10 ft"), t(D::IDC_END, "5 ft")},
         "Please make sure the end offset is greater than the start offset.",
         nullptr},
        {"uniform on part of the member",
         mlUniform,
         0,
         {click(D::IDC_FULL_LENGTH), t(D::IDC_VALUE1, "-0.5 kip/ft"), t(D::IDC_START, "5 ft"), t(D::IDC_END, "15 ft")},
         "",
         [](auto& loads) {
             // The click on the full-length box turns it off, which lets the typed offsets count:
             // 5 ft and 15 ft become 60 and 180. The force is divided by 12 because it is held per
             // inch: -0.5 kip/ft is about -0.0417 kip/in.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_FALSE(loads[0]->fullLength());
             EXPECT_NEAR(loads[0]->offset(0), 60.0, 1e-9);
             EXPECT_NEAR(loads[0]->offset(1), 180.0, 1e-9);
             EXPECT_NEAR(loads[0]->magnitude(0), -0.5 / 12.0, 1e-12);
         }},
        {"linear, zero at both ends",
         mlLinear,
         0,
         {t(D::IDC_VALUE1, "0"), t(D::IDC_VALUE2, "0")},
         "Please enter a non-zero load magnitude for at least one end.",
         nullptr},
        {"temperature change of zero",
         mlTempChange,
         0,
         {t(D::IDC_VALUE1, "0")},
         "",
         [](auto& loads) {
             // Unlike a force, a temperature change of zero is accepted. The direction is edX
             // although the row chooses none.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_EQ(loads[0]->direction(), edX);
         }},
        {"temperature gradient",
         mlTempGradient,
         0,
         {},
         "",
         [](auto& loads) {
             // Nothing is typed, so the values the dialog opens with must pass. The type alone
             // fixes the direction edRZ and local axes.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_EQ(loads[0]->direction(), edRZ);
             EXPECT_FALSE(loads[0]->isGlobal());
         }},
        {"wind without pressure",
         mlWind,
         1,
         {t(D::IDC_VALUE2, "0")},
         "Please enter a non-zero value for the wind pressure.",
         nullptr},
        {"ASCE 7 wind with Cf 12",
         mlWind,
         1,
         {click(D::IDC_ASCE7), click(D::IDC_OVERRIDE_CF), t(D::IDC_CF, "12")},
         "Please enter a positive Cf value.  Typical values range from 0.5 to 2.0",
         nullptr},
        {"ASCE 7 wind with Cf 1.2",
         mlWind,
         1,
         {click(D::IDC_ASCE7), click(D::IDC_OVERRIDE_CF), t(D::IDC_CF, "1.2")},
         "",
         [](auto& loads) {
             // The override box is clicked before Cf is typed. The row above shows that 12 is
             // refused with the same steps, so the number alone makes the difference.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_TRUE(loads[0]->useASCE7IceWind());
             EXPECT_DOUBLE_EQ(loads[0]->Cf(), 1.2);
         }},
        {"negative ice",
         mlWind,
         1,
         {t(D::IDC_VALUE1, "-1")},
         "Please enter a non-negative value for the ice thickness.",
         nullptr},
        {"ice of nothing",
         mlIce,
         2,
         {t(D::IDC_VALUE1, "0")},
         "Please enter a non-zero value for either the ice thickness or the wind load.",
         nullptr},
        {"ice",
         mlIce,
         2,
         {t(D::IDC_VALUE1, "1 in")},
         "",
         [](auto& loads) {
             // The row sets only the thickness; the global Y direction comes with the ice type.
             ASSERT_EQ(loads.size(), 1u);
             EXPECT_NEAR(loads[0]->iceThickness(), 1.0, 1e-12);
             EXPECT_TRUE(loads[0]->isGlobal());
             EXPECT_EQ(loads[0]->direction(), edY);
         }},
        {"spacing of zero",
         mlEvenPoints,
         0,
         {t(D::IDC_START, "0"), t(D::IDC_END, "0")},
         "Please enter a non-zero load spacing.",
         nullptr},
        {"spacing left empty keeps none",
         mlEvenPoints,
         0,
         {t(D::IDC_START, ""), t(D::IDC_END, "")},
         "Please enter a non-zero load spacing.",
         nullptr},
        {"evenly spaced points",
         mlEvenPoints,
         0,
         {t(D::IDC_START, "0"), t(D::IDC_END, "5 ft")},
         "",
         [](auto& loads) {
             // A spacing of 60 from offset 0 on a member of 240 gives points at 0, 60, 120, 180
             // and 240. The point exactly at the far end is kept, and each point arrives as a
             // single point load of its own.
             ASSERT_EQ(loads.size(), 5u);
             for (int i = 0; i < 5; ++i) {
                 EXPECT_EQ(loads[i]->type(), mlPoint);
                 EXPECT_NEAR(loads[i]->offset(0), 60.0 * i, 1e-9);
             }
         }},
        {"one span point",
         mlFractionalPoints,
         0,
         {t(D::IDC_COUNT, "1")},
         "Please enter a value 2 or greater for the fractional span locations.",
         nullptr},
        {"quarter points with the ends",
         mlFractionalPoints,
         0,
         {t(D::IDC_COUNT, "4"), click(D::IDC_SPAN_ENDS)},
         "",
         [](auto& loads) {
             // A count of 4 divides the member into quarters of 60; with the span ends that is 4 +
             // 1 = 5 loads, from 0 to 240.
             ASSERT_EQ(loads.size(), 5u);
             for (int i = 0; i < 5; ++i)
                 EXPECT_NEAR(loads[i]->offset(0), 60.0 * i, 1e-9);
         }},
    };
    // With one member selected, the number of loads sent is the number made per member.
    select(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is not passed to the dialog; it receives the calls by being in scope. A new
        // one for each row starts with an empty list, so the loads counted belong to this row.
        RecordingController controller;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (!c.refusal.isEmpty())
            boxes.expect(c.refusal, IDOK);
        dialogs.then([&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_CASE, c.caseIndex));
            EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, c.type));
            // Entries run after the case and the type are chosen, since the type decides which
            // fields are there to type in.
            for (const Step& e : c.entries)
                e(d);
            CDlgItems::click(&d, IDOK);
            if (!c.refusal.isEmpty()) {
                EXPECT_EQ(d.result(), 0) << "stays open";
                // A refused dialog is still running its modal loop, and without this Cancel
                // NewMemberLoadDialog would not return.
                EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
            }
        });
        const int result = NewMemberLoadDialog(nullptr, dead);
        EXPECT_EQ(result, c.refusal.isEmpty() ? IDOK : IDCANCEL);
        const auto loads = sentLoads(controller);
        if (c.check) {
            // A fatal assertion inside the check leaves only the lambda, so the remaining rows
            // still run.
            c.check(loads);
            for (const CMemberLoad* l : loads)
                EXPECT_EQ(l->member(), members[0]);
        } else {
            EXPECT_TRUE(loads.empty());
        }
    }
}

TEST_F(MemberLoadDialog, WindOrIceOutsideTheirCasesAreRefused)
{
    select(1);
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Wind loads should only be applied in a service case using a 'wind' load source.", IDOK);
    boxes.expect("Ice loads should only be applied in a service case using an 'ice' load source.", IDOK);
    dialogs.then([&](QDialog& d) {
        // Linear is chosen first so that there is a known type to fall back to when wind and ice
        // are refused.
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlLinear));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlWind));
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_TYPE), "Linear");
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlIce));
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_TYPE), "Linear");
        // The second value belongs to the linear layout and is hidden for ice, so the fields have
        // stayed with the type that is shown.
        EXPECT_TRUE(CDlgItems::isShown(&d, D::IDC_VALUE2));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDCANCEL);
    // A wind template seeded into a dead-load case opens, but its OK is refused.
    theController.lastMemberLoad().type(mlWind);
    boxes.expect("Wind loads should only be applied in a service case using a 'wind' load source.", IDOK);
    // The wind type comes in with the template, not by a choice in the list, so the refusal at the
    // choice never runs and OK has to check again.
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_TYPE), "Wind (+ice area)");
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    // Created after the first dialog, so an empty call list speaks for the refused OK alone.
    RecordingController controller;
    EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDCANCEL);
    EXPECT_TRUE(controller.calls().empty());
}

// Going from a force to a moment changes the unit of the value field. The number the user sees
// must stay -3, so the internal value has to be reinterpreted in the new unit.
TEST_F(MemberLoadDialog, DirectionChangeKeepsTheTypedNumber)
{
    select(1);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlPoint));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 7)); // Force Y
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_DIRECTION), "Force Y");
        // No unit is typed, so the number is taken in the field's display unit.
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_VALUE1, "-3"));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_DIRECTION, 11)); // Moment Z
        EXPECT_EQ(label(d, D::IDC_VALUE1_LABEL), "&Moment:");
        auto* value = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, D::IDC_VALUE1));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Unit(), unMoment);
        // Compared through displayValue because the internal number depends on the unit: the same
        // -3 stands for a different internal value when moments are displayed in a larger or
        // smaller unit.
        EXPECT_NEAR(Units::displayValue(unMoment, value->GetValue()), -3.0, 1e-9);
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
    const auto loads = sentLoads(controller);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->direction(), edRZ);
    EXPECT_TRUE(loads[0]->isGlobal());
    EXPECT_NEAR(Units::displayValue(unMoment, loads[0]->magnitude(0)), -3.0, 1e-9);
}

// The span-ends choice reaches the creation for every count: N - 1 loads strictly inside the
// member, or N + 1 from end to end (once read from the offsets, some counts loaded the ends too).
TEST_F(MemberLoadDialog, SpanEndChoiceReadBackForEveryCount)
{
    // The spans are 240 / n apart. For n = 2 that is one load at 120 without the ends, and three
    // loads at 0, 120 and 240 with them.
    select(1);
    // Starts at 2, the smallest count OK accepts. Many of the fractions, such as 240 / 7, are not
    // exact in floating point, hence the tolerance on the offsets.
    for (int n = 2; n <= 100; ++n) {
        for (bool ends : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (ends ? " with ends" : " without ends"));
            RecordingController controller;
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlFractionalPoints));
                EXPECT_TRUE(CDlgItems::type(&d, D::IDC_COUNT, QString::number(n)));
                // The box is expected to be off each time the dialog opens, even right after a run
                // with the ends: n = 3 without ends follows n = 2 with them. If the choice were
                // remembered, this click would turn it off.
                if (ends)
                    EXPECT_TRUE(CDlgItems::click(&d, D::IDC_SPAN_ENDS));
                EXPECT_TRUE(CDlgItems::click(&d, IDOK));
            });
            ASSERT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
            const auto loads = sentLoads(controller);
            ASSERT_EQ(loads.size(), std::size_t(ends ? n + 1 : n - 1));
            EXPECT_NEAR(loads.front()->offset(0), ends ? 0.0 : 240.0 / n, 1e-9);
            EXPECT_NEAR(loads.back()->offset(0), ends ? 240.0 : 240.0 * (n - 1) / n, 1e-9);
        }
    }
}

// Through the program's controller: uniform loads on three members and quarter points on two,
// each one undo step "Create Member Loads".
TEST_F(MemberLoadDialog, CreatedLoadsAreOneUndoStep)
{
    // No RecordingController here, so the loads really enter the Dead case and can be undone.
    select(3);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_SELECTION), "3 Members");
        EXPECT_TRUE(CDlgItems::text(&d, D::IDC_LENGTH).startsWith("Length = "));
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlUniform));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_VALUE1, "-1 kip/ft"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    ASSERT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
    EXPECT_EQ(dead->elementLoads(eeMember), 3);
    EXPECT_EQ(theController.undoMenu(), "Create Member Loads");
    // Loads are numbered from 1 and the members vector from 0; load i belongs to member i - 1.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, i))->member(), members[i - 1]);
    // A single undo has to remove all three loads, which shows they were created as one group.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->elementLoads(eeMember), 0);

    // Replaces the earlier selection of three, so the second dialog works on two members.
    select(2);
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    dialogs.then([&](QDialog& d) {
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlFractionalPoints));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_COUNT, "4"));
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_VALUE1, "-5 kip"));
        if (!dir.isEmpty()) {
            d.show();
            QApplication::processEvents();
            EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("member-load-dialog.png")));
        }
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    ASSERT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
    // Quarter points without the ends are 3 per member, so 6 for two members.
    ASSERT_EQ(dead->elementLoads(eeMember), 6);
    for (int i = 1; i <= 6; ++i) {
        auto* load = static_cast<CMemberLoad*>(dead->elementLoad(eeMember, i));
        EXPECT_EQ(load->type(), mlPoint);
        // Loads come member by member, three at a time. For i = 4, (4 - 1) / 3 = 1 gives the
        // second member, and 3 % 3 + 1 = 1 gives its first quarter point at 60.
        EXPECT_EQ(load->member(), members[(i - 1) / 3]);
        EXPECT_NEAR(load->offset(0), 60.0 * ((i - 1) % 3 + 1), 1e-9);
    }
    EXPECT_EQ(theController.undoMenu(), "Create Member Loads");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->elementLoads(eeMember), 0);
}

TEST_F(MemberLoadDialog, OneWayMembersAreSkippedWithOneWarning)
{
    select(4);
    // Set after the selection: one-way members can be selected, and it is the dialog that leaves
    // them out.
    members[1]->oneWayAction(eowTensionOnly);
    members[3]->oneWayAction(eowCompressionOnly);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // One box is queued although two of the members are one-way, one of each kind.
    boxes.expect("One-way members may not be loaded in Brevant.  Any members with this setting will be skipped.", IDOK);
    dialogs.then(ScriptedDialogs::press(IDOK));
    EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
    const auto loads = sentLoads(controller);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]->member(), members[0]);
    EXPECT_EQ(loads[1]->member(), members[2]);
    // The type word holds button and icon flags together; the mask leaves just the icon bits to
    // compare.
    EXPECT_EQ(boxes.requests().front().type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

// A load the controller refuses (a point beyond the end of the shorter member): what that OK made
// is taken back and the dialog opens again on what was typed, so the next OK loads each member once.
TEST_F(MemberLoadDialog, ARefusalThenOkLeavesOneLoadPerMember)
{
    // Lies 120 above the first node, so the new member is half as long as those of the fixture.
    auto* top = new CNode(0, 120, 0);
    ASSERT_TRUE(theController.add(top));
    auto* shorter = new CMember(nodes[0], top);
    ASSERT_TRUE(theController.add(shorter));
    // select() only knows the four fixture members, so the shorter one is selected by itself
    // below.
    select(0);
    members[0]->select();
    shorter->select();
    members[2]->select();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // answer() takes whatever text the controller gives; only the number of boxes is checked at
    // the end.
    boxes.answer(IDOK); // the controller's reason
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_LENGTH), "Length: [varies]");
        EXPECT_TRUE(CDlgItems::choose(&d, D::IDC_TYPE, mlPoint));
        // 15 ft is 180, which fits the members of 240 but lies beyond the end of the one of 120.
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_START, "15 ft"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // The second step belongs to the same NewMemberLoadDialog call, which opens the dialog again
    // by itself after the refusal.
    dialogs.then([&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, D::IDC_TYPE), "Single Point") << "what was chosen stays";
        EXPECT_TRUE(CDlgItems::type(&d, D::IDC_START, "5 ft"));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(NewMemberLoadDialog(nullptr, dead), IDOK);
    // One load for each of the three members. Loads left over from the first OK would raise the
    // count or show up at offset 180.
    ASSERT_EQ(dead->elementLoads(eeMember), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, i))->offset(0), 60.0, 1e-9);
    EXPECT_EQ(boxes.texts().size(), 1);
    // This one undo must empty the case.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(dead->elementLoads(eeMember), 0) << "the loads of the refused OK left no undo step of their own";
}
