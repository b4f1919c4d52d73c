// The spring inspector over a real model: the direction classes of cosines and the lists offered
// by structure type and spring kind as tables; edits as a table of (selection, row, input) to the
// spring sent, its copy flags and the calls of the controller; the rows shown per case; the
// remembered stiffness; refused entries that change nothing; and an edit of two springs undone
// through the program's controller.
#include "InspectorTestSupport.h"
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Spring.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/SpringInspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using SI = CSpringInspector;
using Calls = std::vector<std::string>;

// Nodes a, b and c lie on the X axis at 0, 120 and 240. The spring on a points along +X with
// stiffness 10, the one on b along -Y with stiffness 20, so the pair differs in node, direction
// and stiffness. Node c carries no spring and serves as the target when a spring is moved.
class SpringInspectorTest : public bvtest::ControllerFixture
{
protected:
    // The base fixture runs first because the calls below use the controller and the model. Class
    // state and units are reset as well, since both are global and a test that ran earlier in the
    // same process could have changed them.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        a = node(0, 0, 0);
        b = node(120, 0, 0);
        c = node(240, 0, 0);
        first = spring(a, 1, 0, 0, 10.0);
        second = spring(b, 0, -1, 0, 20.0);
    }
    // Runs in the reverse order of SetUp: the selection and the class state go first, and the base
    // fixture comes last.
    void TearDown() override
    {
        theModel.unSelectEverything();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // Adds a spring through the real controller. The tests keep the returned pointer and read the
    // model through it after later edits. The check is an EXPECT because a gtest ASSERT cannot be
    // used in a function that returns a value.
    CSpring* spring(CNode* at, double cx, double cy, double cz, double k)
    {
        auto* s = new CSpring(at);
        s->cosines(cx, cy, cz);
        s->stiffness(k);
        QString why;
        EXPECT_TRUE(theController.add(s, &why)) << why.toStdString();
        return s;
    }
    // Clears the old selection first, so that exactly the springs listed are selected. An
    // inspector takes its springs from the selection, so this has to come before inspector().
    void select(std::initializer_list<CSpring*> springs)
    {
        theModel.unSelectEverything();
        for (CSpring* s : springs)
            s->select();
    }
    // Load reads the selection and the model as they are at that moment. After a change made
    // directly through the controller a test therefore needs a new inspector, or another Load, to
    // see it.
    static std::unique_ptr<SI> inspector()
    {
        auto i = std::make_unique<SI>();
        i->Load();
        return i;
    }
    // The entry of a direction's name in the list offered.
    static int entry(SI& i, const char* name)
    {
        // Drop entries count from 1 up to and including DropCount, unlike the class indices of
        // DirectionClasses, which start at 0.
        for (int k = 1; k <= i.DropCount(SI::rowDirection); ++k)
            if (i.DropItem(SI::rowDirection, k) == name)
                return k;
        // No entry has this number. A name that the current structure type and spring kind do not
        // offer ends here.
        return -1;
    }
    CNode *a = nullptr, *b = nullptr, *c = nullptr;
    CSpring *first = nullptr, *second = nullptr;
};

TEST(SpringDirections, CosinesFallIntoTheirClass)
{
    struct Case
    {
        double x, y, z;
        const char* name;
    };
    // The rows pin down the tolerance and the scaling. Stray components of 0.005 and 0.009 still
    // count as zero, but 0.02 does not. Length does not matter along an axis: 0.3 in Z is +Z just
    // as 1 would be. A diagonal needs equal parts, so (0.6, -0.8, 0) is "Other", and so is
    // (0.7071, 0.7071, 0), because only the two diagonals towards -Y have a class.
    const Case cases[] = {
        {1, 0, 0, "+X"},
        {-0.5, 0.005, 0, "-X"},
        {0, 1, 0, "+Y"},
        {0.009, -1, 0, "-Y"},
        {0, 0, 0.3, "+Z"},
        {0, 0, -1, "-Z"},
        {0.7071, -0.7071, 0, "-Y+X"},
        {-0.70710678, -0.70710678, 0, "-Y-X"},
        {0.6, -0.8, 0, "Other"},
        {0.7071, 0.7071, 0, "Other"},
        {0.7071, -0.7071, 0.02, "Other"},
        {0, 0, 0, "Other"},
        {0.02, 1, 0, "Other"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // DirectionClass gives an index into DirectionClasses. Comparing names keeps the table
        // above readable and also checks that the index and the name belong together.
        EXPECT_STREQ(SI::DirectionClasses[SI::DirectionClass(k.x, k.y, k.z)].name, k.name)
            << k.x << ", " << k.y << ", " << k.z;
    }
    // A named class's own cosines are recognised as that class.
    for (int cls = 0; cls < SI::classOther; ++cls) {
        const double* v = SI::DirectionClasses[cls].cosines;
        EXPECT_EQ(SI::DirectionClass(v[0], v[1], v[2]), cls);
    }
}

TEST(SpringDirections, OfferedByStructureTypeAndSpringKind)
{
    struct Case
    {
        ETStructure type;
        bool rotational;
        std::vector<std::string> names;
    };
    // The displacement list for both plane structures leaves out +Z and -Z, as movement stays in
    // the XY plane. Rotation in a plane frame is the opposite case and offers only those two.
    const std::vector<std::string> plane = {"+X", "-X", "+Y", "-Y", "-Y+X", "-Y-X", "Other"};
    const std::vector<Case> cases = {
        {esPlaneTruss, false, plane},
        {esPlaneTruss, true, {"+X"}},
        {esPlaneFrame, false, plane},
        {esPlaneFrame, true, {"+Z", "-Z"}},
        {esSpaceTruss, false, {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "-Y+X", "-Y-X", "Other"}},
        {esSpaceTruss, true, {"+X"}},
        {esSpaceFrame, false, {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "-Y+X", "-Y-X", "Other"}},
        {esSpaceFrame, true, {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "-Y+X", "-Y-X", "Other"}},
        {esUnknown, false, {}},
        {esUnknown, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << (k.rotational ? " rotational" : " displacement"));
        // The result holds a count and an array of class indices. Only the first count entries are
        // read, and their order is the order in which the names appear in the drop list, so the
        // comparison below covers order too.
        const SI::SOffered& list = SI::OfferedDirections(k.type, k.rotational);
        std::vector<std::string> names;
        for (int i = 0; i < list.count; ++i)
            names.push_back(SI::DirectionClasses[list.classes[i]].name);
        EXPECT_EQ(names, k.names);
    }
    // The type may also be a plain number. One without a list gives a count of zero, so callers
    // have to cope with an empty offer.
    EXPECT_EQ(SI::OfferedDirections(9, false).count, 0);
}

// What one edit sends: the calls, the copy flags and the spring they carry.
TEST_F(SpringInspectorTest, EditsSendTheirGroupAndOnlyTheEditedFields)
{
    // setUp runs before the selection is made, both selects the two springs instead of the first
    // alone, and edit returns whether the inspector accepted the entry. The flags and check are
    // then applied to the spring that was sent.
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        bool both;
        std::function<bool(SI&)> edit;
        std::vector<int> flags;
        std::function<void(const CSpring&)> check;
    };
    // The first spring starts at (1, 0, 0). Typing 1 for Y gives (1, 1, 0), whose length is the
    // square root of 2, so both cosines become 1/sqrt(2) = sqrt(0.5), about 0.7071.
    const double r = std::sqrt(0.5);
    const std::vector<Case> cases = {
        {"direction -Y+X",
         [] {},
         false,
         [](SI& i) { return i.SelectDropItem(SI::rowDirection, entry(i, "-Y+X")); },
         {CSpring::flagDirection},
         [](const CSpring& s) {
             // The Z cosine is compared exactly, because the class has a true zero there; the
             // other two are rounded square roots and need a tolerance.
             EXPECT_NEAR(s.cosine(0), 0.70710678, 1e-8);
             EXPECT_NEAR(s.cosine(1), -0.70710678, 1e-8);
             EXPECT_EQ(s.cosine(2), 0.0);
         }},
        {"stiffness of two",
         [] {},
         true,
         [](SI& i) { return bvtest::typeInto(i, SI::rowStiffness, "25"); },
         {CSpring::flagStiffness},
         [](const CSpring& s) {
             // The typed 25 is in the display unit, while the spring holds the internal one.
             // Parsing the same text gives the expected number without writing a conversion factor
             // here.
             EXPECT_NEAR(s.stiffness(), Units::parse(unForcePerLength, "25"), 1e-12);
             // The springs sit on different nodes and have different names, so the copy sent for
             // both carries no node and a summary in place of a name. The stiffness flag keeps
             // these from being taken as edits.
             EXPECT_EQ(s.node(), nullptr);
             EXPECT_EQ(s.name(), "2 Springs");
         }},
        {"rotational in a space frame keeps the direction",
         [] {},
         true,
         [](SI& i) { return i.SelectDropItem(SI::rowType, 2); },
         {CSpring::flagStiffness},
         [](const CSpring& s) { EXPECT_TRUE(s.isRotational()); }},
        {"rotational in a plane frame turns about Z",
         [] { theController.modify(esPlaneFrame); },
         false,
         [](SI& i) { return i.SelectDropItem(SI::rowType, 2); },
         {CSpring::flagStiffness, CSpring::flagDirection},
         [](const CSpring& s) {
             // The first spring points along +X, which a rotational spring in a plane frame is not
             // offered. The change of kind therefore moves the direction to class 4, +Z, and sends
             // the direction flag along. In a space frame +X stays valid and only the stiffness
             // flag is sent.
             EXPECT_TRUE(s.isRotational());
             EXPECT_EQ(SI::DirectionClass(s), 4);
         }},
        {"typed cosine is normalised",
         [] {},
         false,
         [](SI& i) { return bvtest::typeInto(i, SI::rowCosineX + 1, "1"); },
         {CSpring::flagDirection},
         [r](const CSpring& s) {
             EXPECT_NEAR(s.cosine(0), r, 1e-12);
             EXPECT_NEAR(s.cosine(1), r, 1e-12);
         }},
        {"node",
         [] {},
         false,
         [this](SI& i) { return bvtest::typeInto(i, SI::rowNode, c->name().toLatin1().constData()); },
         {CSpring::flagNode},
         [this](const CSpring& s) { EXPECT_EQ(s.node(), c); }},
        {"name",
         [] {},
         false,
         [](SI& i) { return bvtest::typeInto(i, SI::rowName, "Pad"); },
         {CData::flagName},
         [](const CSpring& s) { EXPECT_EQ(s.name(), "Pad"); }},
        {"tension only",
         [] {},
         true,
         [](SI& i) { return i.SelectDropItem(SI::rowAction, 2); },
         {CElement::flagOneWay},
         [](const CSpring& s) { EXPECT_EQ(s.oneWayAction(), eowTensionOnly); }},
        {"both infinite",
         [] {},
         true,
         [](SI& i) { return i.SetCheck(SI::rowInfinite, 1); },
         {CSpring::flagStiffness},
         [](const CSpring& s) { EXPECT_TRUE(s.isInfinite()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // One case switches to a plane frame, so the type is put back before each case's own
        // setUp. The springs need no such repair, as the edits go to the recording controller.
        theController.modify(esSpaceFrame);
        k.setUp();
        if (k.both)
            select({first, second});
        else
            select({first});
        // Created after setUp and the selection, and new for each case, so its list starts empty
        // and the call positions checked below are fixed.
        bvtest::RecordingController controller;
        auto i = inspector();
        // The edit only changes what the inspector holds; nothing is sent until Apply. A failed
        // ASSERT here ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        // Two springs are wrapped in a group so that they form one undo step. A single spring is
        // sent with modifySelected alone.
        const Calls expected = k.both ? Calls{"startGroupChange:Edit Springs", "modifySelected", "endGroupChange"}
                                      : Calls{"modifySelected"};
        ASSERT_EQ(controller.calls(), expected);
        // The position of modifySelected in the list: 1 when startGroupChange comes before it,
        // otherwise 0.
        const std::size_t call = k.both ? 1 : 0;
        bvtest::expectFlags(controller, call, k.flags);
        const CSpring* sent = controller.sent<CSpring>(call);
        ASSERT_TRUE(sent);
        k.check(*sent);
    }
}

TEST_F(SpringInspectorTest, RowsShownPerCase)
{
    struct Case
    {
        const char* what;
        std::function<void()> set;
        std::set<int> shownRows;
    };
    // Edits a copy and passes it to the controller, so the model changes the way the program
    // changes it. The copy flags are static and shared by all data, so they are reset first; flags
    // left from an earlier edit could otherwise affect what is copied. A failing ASSERT leaves
    // only this lambda, not the test.
    const auto change = [](CSpring* s, const std::function<void(CSpring&)>& edit) {
        CSpring copy = *s;
        edit(copy);
        CData::resetCopyFlags();
        ASSERT_TRUE(theController.modify(s, &copy));
    };
    // The lambdas reach first and second through the fixture when they run, not when the table is
    // built. That matters because the loop below replaces both springs before each case.
    const std::vector<Case> cases = {
        {"one finite spring", [this] { select({first}); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"two in different directions",
         [this] {
             // Rows 1 and 2 go as soon as there are two springs. Rows 7 to 9 go as well because +X
             // and -Y differ; the next case turns both springs along +X and gets them back.
             select({first, second});
         },
         {3, 4, 5, 6, 10}},
        {"two of different stiffness along one direction",
         [&] {
             change(second, [](CSpring& s) { s.cosines(1, 0, 0); });
             select({first, second});
         },
         {3, 4, 5, 6, 7, 8, 9, 10}},
        {"infinite",
         [&] {
             // An infinite spring loses row 5 and keeps the others.
             change(first, [](CSpring& s) { s.setInfinite(); });
             select({first});
         },
         {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"rotational",
         [&] {
             change(first, [](CSpring& s) { s.direction(CSpring::rotational); });
             select({first});
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"plane frame",
         [this] {
             theController.modify(esPlaneFrame);
             select({first});
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"one finite, one infinite",
         [&] {
             // Row 5 is hidden even though only one of the two springs is infinite. Rows 7 to 9
             // are missing for the other reason, the differing directions.
             change(second, [](CSpring& s) { s.setInfinite(); });
             select({first, second});
         },
         {3, 4, 6, 10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases change the springs and the structure type for real, so the model is torn down
        // and built again each time. SetUp then gives first and second new springs; pointers kept
        // from an earlier case must not be used.
        ControllerFixture::TearDown();
        CInspectorClassState::ResetAll();
        SetUp();
        k.set();
        auto i = inspector();
        EXPECT_EQ(bvtest::shownRows(*i), k.shownRows);
    }
}

TEST_F(SpringInspectorTest, TwoSpringsReadAsOneSummary)
{
    select({first, second});
    auto i = inspector();
    EXPECT_EQ(i->Count(), 2);
    // The values are +X against -Y and 10 against 20. A row whose values differ reads "Varies"
    // instead of showing the first spring's value.
    EXPECT_EQ(i->RowValue(SI::rowDirection), "Varies");
    EXPECT_EQ(i->RowValue(SI::rowStiffness), "Varies");
    EXPECT_EQ(i->CellType(SI::rowName), ctReadOnly);
    // "Varies" is added as the last entry of the list while the directions differ, so its number
    // is DropCount.
    EXPECT_EQ(i->DropItem(SI::rowDirection, i->DropCount(SI::rowDirection)), "Varies");
    // The "Varies" entry changes nothing.
    EXPECT_FALSE(i->SelectDropItem(SI::rowDirection, i->DropCount(SI::rowDirection)));
    // Infinite and finite: a question mark that cycles back to "Varies" without an apply.
    CSpring copy = *second;
    copy.setInfinite();
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(second, &copy));
    // The earlier inspector was loaded while both springs were finite, so a new one is needed to
    // see the mixture.
    i = inspector();
    EXPECT_EQ(i->CellType(SI::rowInfinite), ctTriState);
    // State 2 stands for differing values, next to 0 for finite and 1 for infinite. Setting it
    // returns false, which tells the grid that there is nothing to apply.
    EXPECT_EQ(i->CheckState(SI::rowInfinite), 2);
    EXPECT_FALSE(i->SetCheck(SI::rowInfinite, 2));

    // Truss: displacement only, read-only; a project that neglects nonlinear effects: two-way only.
    theController.modify(esSpaceTruss);
    theProject.setNeglectNonlinear(true);
    // The spring itself is made tension only, yet the row reads the first option name. The project
    // setting takes precedence over what the spring holds, and the row cannot be edited while it
    // is on.
    CSpring tension = *first;
    tension.oneWayAction(eowTensionOnly);
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(first, &tension));
    select({first});
    i = inspector();
    EXPECT_EQ(i->CellType(SI::rowType), ctReadOnly);
    EXPECT_EQ(i->RowValue(SI::rowType), "Displacement");
    EXPECT_EQ(i->CellType(SI::rowAction), ctReadOnly);
    EXPECT_EQ(i->RowValue(SI::rowAction), OneWayOptionName[0]);
    // The setting belongs to the global project, so it is switched off again for the tests that
    // follow.
    theProject.setNeglectNonlinear(false);
}

TEST_F(SpringInspectorTest, AFiniteSpringTakesBackTheStiffnessLastShown)
{
    CSpring infinite = *second;
    // Zero means that the spring has no stiffness to return to, which is the condition for using
    // the remembered one.
    infinite.stiffness(0);
    infinite.setInfinite();
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(second, &infinite));
    // The first spring's stiffness is shown...
    select({first});
    auto i = inspector();
    EXPECT_EQ(i->RowValue(SI::rowInfinite), "No");
    // Loading an inspector on a finite spring is enough to remember its stiffness; no edit was
    // made. The value is static and so outlives the inspector that showed it.
    EXPECT_DOUBLE_EQ(SI::RememberedStiffness(), 10.0);
    // ...and an infinite spring without one of its own gets it when it is made finite.
    select({second});
    // Loading the infinite spring must leave the remembered 10 alone. If its own 0 were
    // remembered, the spring would become finite with no stiffness.
    i = inspector();
    EXPECT_EQ(i->RowValue(SI::rowInfinite), "Yes");
    ASSERT_TRUE(i->SetCheck(SI::rowInfinite, 0));
    ASSERT_TRUE(i->Apply());
    EXPECT_FALSE(second->isInfinite());
    EXPECT_DOUBLE_EQ(second->stiffness(), 10.0);
    // One that has its own keeps it.
    CSpring again = *second;
    // The value 33 differs from the remembered 10, so the result shows which of the two was used.
    again.stiffness(33);
    again.setInfinite();
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(second, &again));
    i = inspector();
    ASSERT_TRUE(i->SetCheck(SI::rowInfinite, 0));
    ASSERT_TRUE(i->Apply());
    EXPECT_DOUBLE_EQ(second->stiffness(), 33.0);
}

TEST_F(SpringInspectorTest, BadEntriesAreRefusedAndChangeNothing)
{
    // The error has three forms: null asks for some text without fixing its wording, an empty
    // string leaves the text unchecked, and anything else must match exactly.
    struct Case
    {
        int row;
        const char* text;
        const char* error; // empty: the grid's general message
    };
    // Cosines outside -1 to 1 are refused. A zero is within range, but the selected spring is (1,
    // 0, 0), so typing 0 for X would leave (0, 0, 0), which cannot be normalised.
    const Case cases[] = {
        {SI::rowStiffness, "0", "Please enter a value greater than zero."},
        {SI::rowStiffness, "-5", "Please enter a value greater than zero."},
        {SI::rowCosineX, "2", nullptr},
        {SI::rowCosineX + 1, "-1.5", nullptr},
        {SI::rowCosineX, "0", SI::NoDirection},
        {SI::rowNode, "NOSUCHNODE", ""},
        {SI::rowStiffness, "abc", nullptr},
    };
    select({first});
    // Taken once before all entries and compared at the end, so a change to anything the snapshot
    // covers is noticed, not only one to the edited field.
    const QByteArray before = bvtest::modelSnapshot();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.row << " " << k.text);
        // A new inspector for each case keeps an entry from being influenced by the one before it.
        // Apply returning false then shows that this entry left nothing pending.
        auto i = inspector();
        QString error;
        EXPECT_FALSE(i->SetText(k.row, k.text, error));
        if (!k.error)
            EXPECT_FALSE(error.isEmpty()) << "the unit library says why";
        else if (*k.error)
            EXPECT_EQ(error, k.error);
        EXPECT_FALSE(i->Apply());
    }
    // The spring's own node, and a name it already has, change nothing either.
    auto i = inspector();
    QString error;
    // SetText returns false for an unchanged value as well as for a refused one, so false alone
    // does not mean that the entry was bad.
    EXPECT_FALSE(i->SetText(SI::rowNode, a->name(), error));
    EXPECT_FALSE(i->SetText(SI::rowName, first->name(), error));
    // "Other" has no cosines of its own.
    EXPECT_FALSE(i->SelectDropItem(SI::rowDirection, entry(*i, "Other")));
    EXPECT_FALSE(i->Apply());
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

TEST_F(SpringInspectorTest, ACosineTypedForSeveralKeepsEachSpringsOthers)
{
    const auto turn = [](CSpring* s, double cx, double cy, double cz) {
        CSpring copy = *s;
        copy.cosines(cx, cy, cz);
        CData::resetCopyFlags();
        ASSERT_TRUE(theController.modify(s, &copy));
    };
    // Both vectors have length 1 and share only the X cosine of 0.6. Neither fits a named class,
    // so the direction row reads "Other" for both rather than "Varies", and the cosine rows stay
    // available.
    turn(first, 0.6, -0.8, 0);
    turn(second, 0.6, 0, 0.8);
    select({first, second});
    auto i = inspector();
    EXPECT_EQ(i->RowValue(SI::rowDirection), "Other");
    EXPECT_EQ(i->RowValue(SI::rowCosineX), Units::show(unNumber, 0.6, true));
    EXPECT_EQ(i->RowValue(SI::rowCosineX + 1), "Varies");
    // The typed 0 replaces X in each spring's own vector, which is then normalised: (0, -0.8, 0)
    // becomes (0, -1, 0) and (0, 0, 0.8) becomes (0, 0, 1). Sending one common vector would give
    // both springs the same direction.
    ASSERT_TRUE(bvtest::typeInto(*i, SI::rowCosineX, "0"));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), SI::UndoLabel);
    EXPECT_NEAR(first->cosine(1), -1.0, 1e-12);
    EXPECT_NEAR(first->cosine(2), 0.0, 1e-12);
    EXPECT_NEAR(second->cosine(1), 0.0, 1e-12);
    EXPECT_NEAR(second->cosine(2), 1.0, 1e-12);
    for (CSpring* s : {first, second})
        EXPECT_NEAR(s->cosine(0), 0.0, 1e-12);
    // One undo takes back the whole group. The Z cosine of 0.8 also shows that the old value
    // returns, not the normalised 1.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_NEAR(second->cosine(2), 0.8, 1e-12);
}

TEST_F(SpringInspectorTest, TwoSpringsTurnedTogetherInOneUndoStep)
{
    select({first, second});
    // The factory returns a raw pointer that the caller owns. Load is not called before the first
    // edit, so the inspector has to arrive already filled from the selection.
    std::unique_ptr<CInspector> i(CreateInspector(itSpring, nullptr, nullptr));
    // Checked before the static_cast below, which is valid only if the factory really made this
    // class.
    ASSERT_TRUE(dynamic_cast<SI*>(i.get()));
    ASSERT_TRUE(i->SelectDropItem(SI::rowDirection, entry(static_cast<SI&>(*i), "+Z")));
    ASSERT_TRUE(i->Apply());
    for (CSpring* s : {first, second}) {
        EXPECT_EQ(SI::DirectionClass(*s), 4);
        // Only the direction is copied to the two springs. If the stiffness went along, both would
        // end with the same value instead of 10 and 20.
        EXPECT_EQ(s->stiffness(), s == first ? 10.0 : 20.0) << "the stiffness is each spring's own";
    }
    EXPECT_EQ(theController.undoMenu(), "Edit Springs");
    i->Load();
    EXPECT_EQ(i->RowValue(SI::rowDirection), "+Z");
    ASSERT_TRUE(theController.undoLastChange());
    // A single undo restored both springs: class 0 is +X and class 3 is -Y, the directions given
    // in SetUp.
    EXPECT_EQ(SI::DirectionClass(*first), 0);
    EXPECT_EQ(SI::DirectionClass(*second), 3);
}

} // namespace
