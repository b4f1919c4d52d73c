// The inspectors of the parts of areas over a real project: area vertices and area sides. Edits
// reach the model through the program's controller as one undo step (checked against what the
// controller was asked, with the recording double, and against the model after apply, reload and
// undo); typed cylindrical and spherical values move each vertex by its own increment, all or
// nothing; an apply without an edit changes nothing.
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "dialogs/inspectors/AreaSideInspector.h"
#include "dialogs/inspectors/AreaVertexInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

using Point = std::array<double, 3>;

// Two square floors 120 in wide in the X-Y plane, A1 at the origin and A2 from X 200 with a small
// opening near its third vertex; their eight sides.
class AreaPartInspectorTest : public bvtest::ControllerFixture
{
protected:
    // The order matters: the project is set to a space frame before the areas are added, and the
    // sides are created only once both outlines stand. The undo list is cleared last among the
    // edits, so a test that expects an empty undo menu sees only its own steps.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        a1 = area({{0, 0, 0}, {120, 0, 0}, {120, 120, 0}, {0, 120, 0}});
        a2 = area({{200, 0, 0}, {320, 0, 0}, {320, 120, 0}, {200, 120, 0}});
        // The opening is put into a copy of A2, which is then handed to the controller together
        // with the original, so a2 still points at the area in the model.
        CArea opened(*a2);
        opened.addHole(chain({{290, 90, 0}, {310, 90, 0}, {310, 110, 0}, {290, 110, 0}}));
        // The copy flags belong to the class CData, not to one object, so flags left by an earlier
        // change are reset before this one.
        CData::resetCopyFlags();
        EXPECT_TRUE(theController.modify(a2, &opened));
        theModel.createMissingAreaSides();
        theController.clearUndoList();
        theModel.unSelectEverything();
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    // The points are taken in the given order and the first is not repeated at the end: four
    // points make a square with four vertices.
    static CChain chain(std::initializer_list<Point> points)
    {
        CChain c;
        for (const Point& p : points)
            c.addPoint(CCoordinate(p[0], p[1], p[2]));
        return c;
    }
    // The pointer is kept after the controller has taken the area, so that tests can reach its
    // vertices directly; the fixture does not delete it.
    CArea* area(std::initializer_list<Point> points)
    {
        auto* a = new CArea(chain(points));
        EXPECT_TRUE(theController.add(a));
        return a;
    }
    // Vertex i of area a (1 or 2).
    CCoordinate* vertex(int a, int i) { return (a == 1 ? a1 : a2)->vertex(i); }
    // Returns the coordinates by value, so a position taken before an edit stays as it was when
    // the vertex moves.
    static Point at(const CCoordinate* p) { return {p->x(), p->y(), p->z()}; }

    CArea* a1 = nullptr;
    CArea* a2 = nullptr;
};

// Both numbers count from 1: {1, 1} is the corner of A1 at the origin and {1, 3} the one at (120,
// 120).
struct VertexRef
{
    int area;
    int vertex;
};

// A typed text, what the controller is asked, and where the vertices are afterwards.
struct VertexEdit
{
    const char* what;
    std::vector<VertexRef> selected;
    int system;
    // Row number within the inspector. Rows from rowMove on hold increments, the ones before it
    // absolute values.
    int row;
    const char* input;
    std::vector<std::string> calls; // between the group's start and end
    std::vector<int> flags;         // copy flags at the first change
    // May also name vertices that were not selected, to show that they stay where they were.
    std::vector<std::pair<VertexRef, Point>> after;
};

// Expected results in inches. kRho13 is the distance of A1's third vertex from the origin, about
// 169.71; kR60 is X and Y of a point at radius 60 on the 45 degree line, about 42.43.
const double kC10 = std::cos(10.0 * M_PI / 180.0);
const double kS10 = std::sin(10.0 * M_PI / 180.0);
const double kRho13 = std::hypot(120.0, 120.0);
const double kR60 = 60.0 / std::sqrt(2.0);

// An increment shared by the whole selection goes out as one modifySelected, while a typed radius
// or angle needs one modify for each vertex. For R = 5 ft, vertex 3 of A1 comes in from 169.71 to
// 60 along 45 degrees, and vertex 1 of A2 from 200 to 60 along X. A typed Theta of 10 turns the
// first from 45 and vertex 2 of A2 from 0; a Theta move of 10 instead takes 0 to 10 and 45 to 55.
const VertexEdit kVertexEdits[] = {
    {"one vertex's Y keeps X and Z",
     {{1, 3}},
     ecsCartesian,
     5,
     "5 ft",
     {"modifySelected"},
     {100},
     {{{1, 3}, {120, 60, 0}}, {{1, 2}, {120, 0, 0}}}},
    {"X of two vertices",
     {{1, 2}, {1, 3}},
     ecsCartesian,
     4,
     "130 in",
     {"modifySelected"},
     {102},
     {{{1, 2}, {130, 0, 0}}, {{1, 3}, {130, 120, 0}}, {{1, 1}, {0, 0, 0}}}},
    {"Move X moves vertices of two areas",
     {{1, 2}, {2, 1}},
     ecsCartesian,
     14,
     "10 in",
     {"modifySelected"},
     {101},
     {{{1, 2}, {130, 0, 0}}, {{2, 1}, {210, 0, 0}}, {{1, 3}, {120, 120, 0}}}},
    {"R about Z brings each vertex to the radius",
     {{1, 3}, {2, 1}},
     ecsCylindricalZ,
     7,
     "5 ft",
     {"modify", "modify"},
     {107},
     {{{1, 3}, {kR60, kR60, 0}}, {{2, 1}, {60, 0, 0}}}},
    {"R of one vertex", {{1, 3}}, ecsCylindricalZ, 7, "5 ft", {"modify"}, {107}, {{{1, 3}, {kR60, kR60, 0}}}},
    {"a spherical Theta turns each vertex to the angle",
     {{1, 3}, {2, 2}},
     ecsSpherical,
     11,
     "10",
     {"modify", "modify"},
     {108},
     {{{1, 3}, {kRho13 * kC10, kRho13* kS10, 0}}, {{2, 2}, {320 * kC10, 320 * kS10, 0}}}},
    {"a spherical move of Theta turns both by the angle",
     {{1, 2}, {1, 3}},
     ecsSpherical,
     21,
     "10",
     {"modifySelected"},
     {108},
     {{{1, 2}, {120 * kC10, 120 * kS10, 0}},
      {{1, 3},
       {120 * std::cos(55 * M_PI / 180) * std::sqrt(2.0), 120 * std::sin(55 * M_PI / 180) * std::sqrt(2.0), 0}}}},
};

// The tolerance absorbs the rounding of the trigonometric conversions; the text tells which stage
// of a case failed.
void expectAt(const CCoordinate* p, const Point& where, const char* what)
{
    EXPECT_NEAR(p->x(), where[0], 1e-6) << what;
    EXPECT_NEAR(p->y(), where[1], 1e-6) << what;
    EXPECT_NEAR(p->z(), where[2], 1e-6) << what;
}

} // namespace

// Each case runs twice, first against the recording double and then against the real controller.
// This relies on the recorder leaving the model alone: a 10 in move applied in both passes would
// end at X 140 instead of 130. The undo at the end gives the next case the same geometry.
TEST_F(AreaPartInspectorTest, VertexEditsReachTheModelAsOneUndoStep)
{
    for (const VertexEdit& e : kVertexEdits) {
        SCOPED_TRACE(e.what);
        theModel.unSelectEverything();
        for (const VertexRef& v : e.selected)
            vertex(v.area, v.vertex)->select();
        // Filled in the order of e.after, since the check after undo pairs the two lists by index.
        std::vector<Point> before;
        for (const auto& [v, p] : e.after)
            before.push_back(at(vertex(v.area, v.vertex)));
        // The system is set on the class, before the inspectors are made, so both passes work in
        // the same one.
        CAreaVertexInspector::SetCoordinateSystem(e.system);

        // What the controller is asked.
        {
            bvtest::RecordingController recording;
            CAreaVertexInspector inspector;
            inspector.Load();
            EXPECT_EQ(inspector.Count(), int(e.selected.size()));
            QString error;
            ASSERT_TRUE(inspector.SetText(e.row, QString::fromUtf8(e.input), error)) << error.toStdString();
            EXPECT_TRUE(inspector.Apply());
            std::vector<std::string> expected{"startGroupChange:Edit Coordinate"};
            expected.insert(expected.end(), e.calls.begin(), e.calls.end());
            expected.push_back("endGroupChange");
            EXPECT_EQ(recording.calls(), expected);
            // Call 0 is the start of the group, so index 1 is the first change. Where two modify
            // calls follow, only the flags of the first are compared.
            EXPECT_EQ(recording.flagsAt(1), e.flags);
        }

        // What the model holds, reloaded, and after undo.
        CAreaVertexInspector inspector;
        inspector.Load();
        QString error;
        ASSERT_TRUE(inspector.SetText(e.row, QString::fromUtf8(e.input), error));
        EXPECT_TRUE(inspector.Apply());
        EXPECT_EQ(theController.undoMenu(), "Edit Coordinate");
        for (const auto& [v, p] : e.after)
            expectAt(vertex(v.area, v.vertex), p, "after");
        inspector.Load();
        // After the reload an absolute row shows the typed value, common to the whole selection,
        // and a move row is back at zero. Parsing and showing the input again gives the text in
        // the unit of the row, a length or an angle.
        const ETUnit unit = ETUnit(inspector.RowUnit(e.row));
        const QString shown =
            Units::show(unit, e.row < CAreaVertexInspector::rowMove ? Units::parse(unit, e.input) : 0.0, true);
        EXPECT_EQ(inspector.RowValue(e.row), shown);
        // One undo has to bring back every vertex listed, also where the edit took two modify
        // calls.
        ASSERT_TRUE(theController.undoLastChange());
        for (std::size_t i = 0; i < e.after.size(); ++i)
            expectAt(vertex(e.after[i].first.area, e.after[i].first.vertex), before[i], "undone");
    }
}

// The refusal is tried twice: the recorder forces it on the second modify to show the order of
// calls, then the real model refuses by itself. A radius of 60 would bring A2's third vertex from
// (320, 120) to about (56.2, 21.1), far from the opening between X 290 and 310.
TEST_F(AreaPartInspectorTest, AVertexThatCannotMoveTakesTheOthersBack)
{
    // A2's third vertex pulled in to a radius of 5 ft leaves the opening outside the area.
    vertex(1, 3)->select();
    vertex(2, 3)->select();
    CAreaVertexInspector::SetCoordinateSystem(ecsCylindricalZ);
    CAreaVertexInspector inspector;
    inspector.Load();
    QString error;
    ASSERT_TRUE(inspector.SetText(CAreaVertexInspector::rowCylR, "5 ft", error));
    {
        bvtest::RecordingController recording;
        int modifies = 0;
        // The second vertex is refused (the answer follows this hook).
        recording.onCall = [&](const std::string& call) {
            // The counter advances only for modify calls, so the start of the group does not shift
            // which vertex is refused.
            if (call == "modify" && ++modifies == 2)
                recording.refuse("modify");
        };
        EXPECT_FALSE(inspector.Apply());
        // What was already changed is taken back before the group is closed, so the group ends
        // without a partial edit in it.
        EXPECT_EQ(recording.calls(),
                  (std::vector<std::string>{"startGroupChange:Edit Coordinate", "modify", "modify", "takeBackTo",
                                            "endGroupChange"}));
    }
    // The recorder has gone out of scope, so this apply reaches the real controller and the
    // geometry decides.
    EXPECT_FALSE(inspector.Apply());
    expectAt(vertex(1, 3), {120, 120, 0}, "first vertex back");
    expectAt(vertex(2, 3), {320, 120, 0}, "second vertex unchanged");
    // A refused edit must not leave an empty step behind in the undo list.
    EXPECT_EQ(theController.undoMenu(), "");
}

TEST_F(AreaPartInspectorTest, VertexRowsFollowTheSystemAndTheSelection)
{
    vertex(1, 2)->select();
    CAreaVertexInspector one;
    one.Load();
    EXPECT_EQ(one.RowValue(CAreaVertexInspector::rowName), "A1-Vertex 2");
    EXPECT_FALSE(one.IsRowShown(CAreaVertexInspector::rowMove));
    EXPECT_TRUE(one.IsRowShown(CAreaVertexInspector::rowX));
    EXPECT_FALSE(one.IsRowShown(CAreaVertexInspector::rowCylR));
    // Choosing a system changes only what is shown.
    EXPECT_FALSE(one.SelectDropItem(CAreaVertexInspector::rowSystem, ecsCylindricalZ + 1));
    EXPECT_TRUE(one.IsRowShown(CAreaVertexInspector::rowCylR));
    EXPECT_FALSE(one.IsRowShown(CAreaVertexInspector::rowX));
    EXPECT_EQ(one.RowLabel(CAreaVertexInspector::rowCylR + 2), "   Z:");
    EXPECT_FALSE(one.Apply());

    vertex(2, 2)->select();
    // No system is chosen on this inspector; it shows the cylindrical rows because the choice made
    // in the first one is kept for the class.
    CAreaVertexInspector two;
    two.Load();
    EXPECT_FALSE(two.IsRowShown(CAreaVertexInspector::rowName));
    EXPECT_TRUE(two.IsRowShown(CAreaVertexInspector::rowMoveR));
    // The vertices lie at (120, 0) and (320, 0): their radii differ, so R varies, but both angles
    // are 0 and Theta shows a common value.
    EXPECT_EQ(two.RowValue(CAreaVertexInspector::rowCylR), "Varies");
    EXPECT_EQ(two.RowValue(CAreaVertexInspector::rowCylR + 1), Units::show(unAngle, 0.0, true));
    // Collapsing Location hides the system and the coordinates.
    two.SetCheck(CAreaVertexInspector::rowLocation, 1);
    EXPECT_FALSE(two.IsRowShown(CAreaVertexInspector::rowSystem));
    EXPECT_FALSE(two.IsRowShown(CAreaVertexInspector::rowCylR));
    QString error;
    // Text that cannot be read as a number is refused with a message for the user.
    EXPECT_FALSE(two.SetText(CAreaVertexInspector::rowMoveR, "abc", error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// An edit of the side rows, what the controller is asked, and what the sides hold afterwards.
struct SideEdit
{
    const char* what;
    std::vector<int> sides; // model order, from 1
    int zFixedOn;           // a side whose Z displacement is fixed beforehand (0 none)
    int row;
    int kind; // 0 text, 1 check, 2 drop
    // Used by text edits only; the other kinds take state, which is the check state or the number
    // of the list item.
    const char* text;
    int state;
    std::vector<int> flags;
    // Run on each edited side after the apply, not on the side prepared through zFixedOn unless it
    // is edited too.
    std::function<void(const CAreaSide&)> expect;
};

// The order of the cases counts. A side fixed through zFixedOn stays fixed for the cases after it,
// so the case that edits side 2 alone, and expects it free after undo, comes before those that
// prepare side 2.
const SideEdit kSideEdits[] = {
    {"a new name", {1}, 0, 1, 0, "South", 0, {1}, [](const CAreaSide& s) { EXPECT_EQ(s.name(), "South"); }},
    {"one side fixed in Z",
     {2},
     0,
     7,
     1,
     "",
     1,
     {1500},
     [](const CAreaSide& s) { EXPECT_EQ(s.support().code(), int(edZ)); }},
    {"the Z of two differing sides",
     {1, 2},
     2,
     7,
     1,
     "",
     1,
     {1501, 1502, 1503, 1504, 1505, 1506, 1507},
     [](const CAreaSide& s) { EXPECT_EQ(s.support().code(), int(edZ)); }},
    {"a type for two sides",
     {1, 3},
     0,
     4,
     2,
     "",
     2,
     {1501, 1502, 1503, 1504, 1505, 1506, 1507},
     [](const CAreaSide& s) { EXPECT_EQ(s.support().code(), StructureSupportType[esSpaceFrame][2].state); }},
    {"the override of two sides",
     {1, 2},
     2,
     11,
     1,
     "",
     1,
     {1509},
     [](const CAreaSide& s) { EXPECT_TRUE(s.overridesNodeSupport()); }},
};

} // namespace

TEST_F(AreaPartInspectorTest, SideEditsReachTheModelAsOneUndoStep)
{
    ASSERT_GE(theModel.areaSides(EScope::All).size(), 3);
    for (const SideEdit& e : kSideEdits) {
        SCOPED_TRACE(e.what);
        if (e.zFixedOn) {
            // Fixing Z on one side beforehand makes the selection differ, so the Z row starts out
            // mixed.
            CAreaSide fixed(*theModel.areaSide(e.zFixedOn, EScope::All));
            fixed.support().fixSupport(edZ);
            CData::resetCopyFlags();
            ASSERT_TRUE(theController.modify(theModel.areaSide(e.zFixedOn, EScope::All), &fixed));
            // The preparation is dropped from the undo list, so that the undo below can reach only
            // the edit under test and the fixed side survives it.
            theController.clearUndoList();
        }
        theModel.unSelectEverything();
        for (int i : e.sides)
            theModel.areaSide(i, EScope::All)->select();
        // Enters the same edit in both inspectors, the recorded one and the real one, and returns
        // whether the inspector took it as a change.
        const auto edit = [&e](CAreaSideInspector& inspector) {
            QString error;
            if (e.kind == 0)
                return inspector.SetText(e.row, QString::fromUtf8(e.text), error);
            if (e.kind == 1)
                return inspector.SetCheck(e.row, e.state);
            return inspector.SelectDropItem(e.row, e.state);
        };
        {
            bvtest::RecordingController recording;
            CAreaSideInspector inspector;
            inspector.Load();
            ASSERT_TRUE(edit(inspector));
            EXPECT_TRUE(inspector.Apply());
            EXPECT_EQ(recording.calls(),
                      (std::vector<std::string>{"startGroupChange:Edit Sides", "modifySelected", "endGroupChange"}));
            EXPECT_EQ(recording.flagsAt(1), e.flags);
        }
        CAreaSideInspector inspector;
        inspector.Load();
        ASSERT_TRUE(edit(inspector));
        EXPECT_TRUE(inspector.Apply());
        EXPECT_EQ(theController.undoMenu(), "Edit Sides");
        for (int i : e.sides)
            e.expect(*theModel.areaSide(i, EScope::All));
        inspector.Load();
        if (e.kind == 1)
            EXPECT_EQ(inspector.CheckState(e.row), e.state);
        ASSERT_TRUE(theController.undoLastChange());
        // Only the first side is looked at. It returns to code 0, or to edZ if it was the side
        // prepared as fixed.
        EXPECT_EQ(theModel.areaSide(e.sides[0], EScope::All)->support().code(),
                  e.zFixedOn == e.sides[0] ? int(edZ) : 0);
        theController.clearUndoList();
    }
}

TEST_F(AreaPartInspectorTest, SideRowsRefuseWhatChangesNothing)
{
    CAreaSide* side = theModel.areaSide(1, EScope::All);
    side->select();
    theModel.areaSide(2, EScope::All)->select();
    CAreaSideInspector inspector;
    inspector.Load();
    EXPECT_FALSE(inspector.IsRowShown(CAreaSideInspector::rowName));
    // An apply without an edit records no step.
    {
        bvtest::RecordingController recording;
        EXPECT_FALSE(inspector.Apply());
        // Not even the start of a group is recorded, so no empty undo step can arise.
        EXPECT_TRUE(recording.calls().empty());
    }
    // The closing entries of the support list and "May Vary" cannot be chosen.
    const int n = inspector.DropCount(CAreaSideInspector::rowSupportType);
    EXPECT_EQ(n, StructureSupportTypes[esSpaceFrame] + 1);
    EXPECT_EQ(inspector.DropItem(CAreaSideInspector::rowSupportType, n), SupportTypeName[12]);
    EXPECT_FALSE(inspector.SelectDropItem(CAreaSideInspector::rowSupportType, n));
    EXPECT_FALSE(inspector.SelectDropItem(CAreaSideInspector::rowSupportType, n + 1));

    // One side: its own name again is no edit; the areas it belongs to are shown.
    theModel.unSelectEverything();
    side->select();
    // Loading again makes the same inspector follow the new selection, now a single side.
    inspector.Load();
    QString error;
    EXPECT_FALSE(inspector.SetText(CAreaSideInspector::rowName, side->name(), error));
    EXPECT_EQ(inspector.RowValue(CAreaSideInspector::rowAreaNames), side->getAreaNames());
    EXPECT_FALSE(side->getAreaNames().isEmpty());
    // A tri-state row set back to its third state varies again and is left alone.
    CAreaSide fixed(*theModel.areaSide(2, EScope::All));
    fixed.support().fixSupport(edZ);
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(theModel.areaSide(2, EScope::All), &fixed));
    // Side 1 is still selected, so the selection now holds one free side and one fixed in Z.
    theModel.areaSide(2, EScope::All)->select();
    inspector.Load();
    EXPECT_EQ(inspector.CellType(CAreaSideInspector::rowFixity + 2), ctTriState);
    EXPECT_EQ(inspector.RowValue(CAreaSideInspector::rowFixity + 2), "Varies");
    // State 2 is the mixed state. Setting it asks for no common value, so it counts as no edit and
    // the two sides keep their different supports.
    EXPECT_FALSE(inspector.SetCheck(CAreaSideInspector::rowFixity + 2, 2));
    EXPECT_EQ(inspector.CheckState(CAreaSideInspector::rowFixity + 2), 2);
    bvtest::RecordingController recording;
    EXPECT_FALSE(inspector.Apply());
    EXPECT_TRUE(recording.calls().empty());
    // Collapsing Support hides its rows.
    inspector.SetCheck(CAreaSideInspector::rowSupport, 1);
    // The loop relies on the rows from the support type to the override being numbered without a
    // break.
    for (int row = CAreaSideInspector::rowSupportType; row <= CAreaSideInspector::rowOverride; ++row)
        EXPECT_FALSE(inspector.IsRowShown(row)) << row;
}
