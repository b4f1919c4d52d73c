// The area and area-load inspectors over a real project: edits as tables of (selection, row,
// input) to the copy flags and undo step sent to the controller and the values read back after
// the program's controller applied them; the span point search and the span picked from two
// points; "Varies" chosen changes nothing; hand-made plates switch meshing off; the linear
// variation reset along an axis and the linear rows that edit what they show; a stale case.
#include "common/RecordingController.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/inspectors/AreaInspector.h"
#include "dialogs/inspectors/AreaLoadInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using AI = CAreaInspector;
using ALI = CAreaLoadInspector;
using Calls = std::vector<std::string>;
using Point = std::array<double, 3>;

// A 240 x 120 floor A1 in the X-Y plane on nodes at two of its corners, a second floor A2 beside
// it that generates plates, and a wall A3 in the X-Z plane; a service case "Dead".
class AreaInspectorsTest : public bvtest::ControllerFixture
{
protected:
    // The base class has to set up before the areas are added through the controller. The undo
    // list and the selection are cleared last, so a test starts with no undo step of the set-up
    // and nothing selected.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // This state is shared by the inspectors, so a heading collapsed in one test would hide
        // rows in the next. It is reset on both sides of a test.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        node(0, 0, 0);
        node(240, 0, 0);
        node(0, 0, 300); // not in the floors' plane
        a1 = area({{0, 0, 0}, {240, 0, 0}, {240, 120, 0}, {0, 120, 0}});
        a2 = area({{300, 0, 0}, {420, 0, 0}, {420, 120, 0}, {300, 120, 0}});
        a3 = area({{0, 0, 0}, {240, 0, 0}, {240, 0, 120}, {0, 0, 120}});
        // An edit goes through a changed copy that modify takes over into the area. The copy flags
        // are shared state of CData, so they are cleared first and none set by an earlier edit
        // applies.
        CArea meshed(*a2);
        meshed.generatesPlates(true);
        CData::resetCopyFlags();
        EXPECT_TRUE(theController.modify(a2, &meshed));
        lc = new CServiceCase(QStringLiteral("Dead"));
        EXPECT_TRUE(theController.add(lc));
        theController.clearUndoList();
        theModel.unSelectEverything();
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    // The points become the vertices in order and vertices count from 1, so vertex(1) of A1 is the
    // origin. The new area goes to the controller, and the fixture keeps a plain pointer that it
    // does not delete.
    CArea* area(std::initializer_list<Point> points)
    {
        CChain c;
        for (const Point& p : points)
            c.addPoint(CCoordinate(p[0], p[1], p[2]));
        auto* a = new CArea(c);
        EXPECT_TRUE(theController.add(a));
        return a;
    }
    CArea* areaNo(int i) const { return i == 1 ? a1 : i == 2 ? a2 : a3; }
    void select(std::initializer_list<int> areas)
    {
        theModel.unSelectEverything();
        for (int i : areas)
            areaNo(i)->select();
    }
    // Puts a load on A1 into the case Dead. setup runs before the directions are chosen and before
    // the add, so it describes the load from scratch and makes no undo step of its own. The load
    // stays selected, so two calls in a row leave two loads for an inspector.
    CAreaLoad* load(const std::function<void(CAreaLoad&)>& setup)
    {
        auto* l = new CAreaLoad();
        l->area(*a1);
        setup(*l);
        l->chooseGoodDirections();
        QString why;
        EXPECT_TRUE(theController.add(lc, l, &why)) << why.toStdString();
        l->select();
        return l;
    }
    CArea* a1 = nullptr;
    CArea* a2 = nullptr;
    CArea* a3 = nullptr;
    CServiceCase* lc = nullptr;
};

// The three entries hold the points of the variation: x, y and z are the place and w the pressure
// there. The array must have room for three, as getMagnitudes gets no size.
std::array<CVector3D, 3> magnitudesOf(const CAreaLoad& l)
{
    std::array<CVector3D, 3> p;
    l.getMagnitudes(p.data());
    return p;
}

// An edit: a typed text (kind 0), a check (1) or a list entry (2).
struct Edit
{
    int row;
    int kind;
    // Read for kind 0 alone. In the load table null stands for a pressure filled in when the test
    // runs.
    const char* text;
    int state;
};

// Hands the input to the inspector and returns whether it was accepted. The model is not changed
// until Apply; the error text is dropped, as the tables hold entries that must be accepted.
bool apply(CInspector& inspector, const Edit& e)
{
    QString error;
    if (e.kind == 0)
        return inspector.SetText(e.row, QString::fromUtf8(e.text), error);
    if (e.kind == 1)
        return inspector.SetCheck(e.row, e.state);
    return inspector.SelectDropItem(e.row, e.state);
}

struct AreaEdit
{
    const char* what;
    std::vector<int> areas;
    Edit edit;
    std::vector<int> flags;
    std::function<void(const CArea&)> expect;
    const char* shown; // the row's value read back (null: not compared)
};

const AreaEdit kAreaEdits[] = {
    {"a new name",
     {1},
     {AI::rowName, 0, "Floor", 0},
     {1},
     [](const CArea& a) { EXPECT_EQ(a.name(), "Floor"); },
     "Floor"},
    {"Global Y moves both",
     {1, 2},
     {AI::rowGlobalX + 1, 0, "2 in", 0},
     {3110},
     [](const CArea& a) { EXPECT_DOUBLE_EQ(a.vertex(1)->y(), 2.0); },
     nullptr},
    {"one-way span",
     {1},
     {AI::rowSpanType, 2, "", 1},
     {3105},
     [](const CArea& a) { EXPECT_TRUE(a.isOneWay()); },
     "One Way"},
    {"generate plates",
     {1},
     {AI::rowGeneratePlates, 1, "", 1},
     {3106},
     [](const CArea& a) { EXPECT_TRUE(a.generatesPlates()); },
     "Yes"},
    {"mesh thickness",
     {2},
     {AI::rowMeshThickness, 0, "8 in", 0},
     {3107},
     [](const CArea& a) { EXPECT_DOUBLE_EQ(a.meshThickness(), 8.0); },
     nullptr},
    {"load braces of two",
     {1, 2},
     {AI::rowLoadBraces, 1, "", 1},
     {3111},
     [](const CArea& a) { EXPECT_TRUE(a.loadBraces()); },
     "Yes"},
};

} // namespace

TEST_F(AreaInspectorsTest, AreaEditsReachTheModelAsOneUndoStep)
{
    // Each edit runs twice: first against a recording controller, which shows the calls and flags,
    // then against the real one, which changes the model.
    for (const AreaEdit& e : kAreaEdits) {
        SCOPED_TRACE(e.what);
        theModel.unSelectEverything();
        for (int i : e.areas)
            areaNo(i)->select();
        {
            bvtest::RecordingController recording;
            AI inspector;
            inspector.Load();
            ASSERT_TRUE(apply(inspector, e.edit));
            EXPECT_TRUE(inspector.Apply());
            EXPECT_EQ(recording.calls(), (Calls{"startGroupChange:Edit Areas", "modifySelected", "endGroupChange"}));
            // Call 1 is modifySelected, between the start and the end of the group; its flags say
            // which values are copied to the areas.
            EXPECT_EQ(recording.flagsAt(1), e.flags);
        }
        const std::unique_ptr<CInspector> inspector(CreateInspector(itArea, nullptr, nullptr));
        ASSERT_TRUE(inspector);
        ASSERT_TRUE(apply(*inspector, e.edit));
        EXPECT_TRUE(inspector->Apply());
        EXPECT_EQ(theController.undoMenu(), "Edit Areas");
        for (int i : e.areas)
            e.expect(*areaNo(i));
        inspector->Load();
        if (e.shown)
            EXPECT_EQ(inspector->RowValue(e.edit.row), e.shown);
        // One undo has to take back the whole group, also when two areas were edited. It also
        // returns the model to its start for the next entry of the table.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(a1->name(), "A1");
        EXPECT_DOUBLE_EQ(a1->vertex(1)->y(), 0.0);
        EXPECT_FALSE(a1->isOneWay());
        EXPECT_FALSE(a1->loadBraces());
    }
}

TEST_F(AreaInspectorsTest, SpanPointSearchFindsAPairAlongTheSpan)
{
    // Numbered from 1: points 1 and 2 coincide at the origin, 3 lies along X, 4 along Y and 5 on
    // the diagonal. With a span along Y and none stored, 1 to 2 has no length and 1 to 3 runs
    // along X, so 1 to 4 is found.
    const std::vector<CCoordinate> points = {{0, 0, 0}, {0, 0, 0}, {120, 0, 0}, {0, 120, 0}, {120, 120, 0}};
    struct Case
    {
        const char* what;
        CVector3D span;
        // Go in as the stored pair and come out as the pair found; -1 means none stored. When the
        // search fails they keep their values, as the last two cases show.
        int from, to; // stored
        bool found;
        int wantFrom, wantTo;
    };
    const Case cases[] = {
        {"the stored pair along the span stays", {1, 0, 0}, 4, 5, true, 4, 5},
        {"a stored pair across is searched again", {1, 0, 0}, 1, 4, true, 1, 3},
        {"none stored: the first pair, coincident points skipped", {0, 1, 0}, -1, -1, true, 1, 4},
        {"a diagonal", {1, 1, 0}, -1, -1, true, 1, 5},
        {"coincident stored points fail", {1, 0, 0}, 1, 2, false, 1, 2},
        {"no pair along the span", {0, 0, 1}, -1, -1, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArea area(*a1);
        area.spanDirection(c.span);
        int from = c.from, to = c.to;
        EXPECT_EQ(AI::FindSpanPoints(area, points, from, to), c.found);
        EXPECT_EQ(from, c.wantFrom);
        EXPECT_EQ(to, c.wantTo);
    }
}

TEST_F(AreaInspectorsTest, AOneWayAreaSpansBetweenTwoPickedPoints)
{
    select({1});
    const std::unique_ptr<CInspector> inspector(CreateInspector(itArea, nullptr, nullptr));
    ASSERT_TRUE(inspector);
    EXPECT_FALSE(inspector->IsRowShown(AI::rowUseGlobal)); // two-way
    ASSERT_TRUE(inspector->SelectDropItem(AI::rowSpanType, 1));
    ASSERT_TRUE(inspector->Apply());
    inspector->Load();
    // In the X-Y plane: X and Y offered while the box is ticked.
    EXPECT_EQ(inspector->RowValue(AI::rowUseGlobal), "Yes");
    EXPECT_EQ(inspector->DropCount(AI::rowGlobalDirection), 2);
    EXPECT_EQ(inspector->DropItem(AI::rowGlobalDirection, 2), "Y");
    EXPECT_FALSE(inspector->IsRowShown(AI::rowSpanFrom));
    ASSERT_TRUE(inspector->SetCheck(AI::rowUseGlobal, 0));
    ASSERT_TRUE(inspector->Apply());
    inspector->Load();
    EXPECT_FALSE(inspector->IsRowShown(AI::rowGlobalDirection));
    ASSERT_TRUE(inspector->IsRowShown(AI::rowSpanFrom));
    // The two nodes in the plane, then the four vertices; the pair found runs along X.
    ASSERT_EQ(inspector->DropCount(AI::rowSpanFrom), 6);
    // The six entries are node 1 (0, 0), node 2 (240, 0), then V01 (0, 0), V02 (240, 0), V03 (240,
    // 120) and V04 (0, 120). The third node, at z = 300, is off the plane and left out.
    EXPECT_EQ(inspector->DropItem(AI::rowSpanFrom, 1),
              QStringLiteral("N1:(%1,%1,%2)").arg(Units::show(unLength, 0.0, false), Units::show(unLength, 0.0, true)));
    EXPECT_EQ(inspector->DropItem(AI::rowSpanFrom, 3).left(4), "V01:");
    EXPECT_EQ(inspector->DropCurrent(AI::rowSpanFrom), 1);
    EXPECT_EQ(inspector->DropCurrent(AI::rowSpanTo), 2);

    // From V01 to V04: along Y.
    EXPECT_FALSE(inspector->SelectDropItem(AI::rowSpanTo, 1)); // the From point itself
    EXPECT_FALSE(inspector->SelectDropItem(AI::rowSpanTo, 3)); // V01 lies on N1
    ASSERT_TRUE(inspector->SelectDropItem(AI::rowSpanFrom, 3));
    // Entry 3 is (0, 0) and entry 6 is (0, 120), so the span becomes (0, 1, 0).
    ASSERT_TRUE(inspector->SelectDropItem(AI::rowSpanTo, 6));
    {
        bvtest::RecordingController recording;
        EXPECT_TRUE(inspector->Apply());
        EXPECT_EQ(recording.flagsAt(1), (std::vector<int>{3105}));
    }
    // The recorded Apply did not reach the model and the entry is still pending, so applying again
    // sends the same edit to the real controller.
    ASSERT_TRUE(inspector->Apply());
    EXPECT_EQ(theController.undoMenu(), "Edit Areas");
    EXPECT_TRUE(a1->spanDirection() == CVector3D(0, 1, 0));
    EXPECT_FALSE(a1->usesGlobalSpanDirection());
    inspector->Load();
    // A fresh search would stop at entry 1 for a span along Y, since 1 to 6 fits as well. Getting
    // 3 back shows that the picked pair is remembered.
    EXPECT_EQ(inspector->DropCurrent(AI::rowSpanFrom), 3);
    EXPECT_EQ(inspector->DropCurrent(AI::rowSpanTo), 6);
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_TRUE(a1->spanDirection() == CVector3D(1, 0, 0));
}

TEST_F(AreaInspectorsTest, VariesChosenChangesNothing)
{
    CArea oneWay(*a1);
    oneWay.isOneWay(true);
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(a1, &oneWay));
    theController.clearUndoList();
    select({1, 2});
    AI inspector;
    inspector.Load();
    EXPECT_EQ(inspector.RowValue(AI::rowSpanType), "Varies");
    // The two real types come first; Varies is added as a third entry because the selected areas
    // disagree. Choosing it is refused, so there is nothing for Apply to send.
    ASSERT_EQ(inspector.DropCount(AI::rowSpanType), 3);
    EXPECT_EQ(inspector.DropItem(AI::rowSpanType, 3), "Varies");
    EXPECT_EQ(inspector.DropCurrent(AI::rowSpanType), 3);
    EXPECT_FALSE(inspector.SelectDropItem(AI::rowSpanType, 3));
    bvtest::RecordingController recording;
    EXPECT_FALSE(inspector.Apply());
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_TRUE(a1->isOneWay());
    EXPECT_FALSE(a2->isOneWay());
    // Two areas: the sum of their areas; what only one area has is not shown.
    EXPECT_EQ(inspector.RowLabel(AI::rowNetArea), "   Total Area");
    // 240 x 120 and 120 x 120 give 28800 + 14400 = 43200 square inches.
    EXPECT_EQ(inspector.RowValue(AI::rowNetArea), Units::show(unArea, 240.0 * 120 + 120.0 * 120, true));
    EXPECT_EQ(inspector.CellType(AI::rowName), ctReadOnly);
    for (int row : {AI::rowHoles, AI::rowCentroid, AI::rowMeshedPlates, AI::rowMeshDifference, AI::rowSpanFrom})
        EXPECT_FALSE(inspector.IsRowShown(row)) << row;
    // Areas in different planes share no span data.
    select({1, 3});
    inspector.Load();
    EXPECT_EQ(inspector.RowValue(AI::rowNormal), "Varies");
    // The loop relies on the span rows being numbered without a gap from rowSpanData to rowSpanTo;
    // a row put between them is checked too.
    for (int row = AI::rowSpanData; row <= AI::rowSpanTo; ++row)
        EXPECT_FALSE(inspector.IsRowShown(row)) << row;
}

TEST_F(AreaInspectorsTest, BadEntriesChangeNothing)
{
    select({2});
    AI inspector;
    inspector.Load();
    QString error;
    EXPECT_FALSE(inspector.SetText(AI::rowMeshThickness, "0", error));
    EXPECT_FALSE(inspector.SetText(AI::rowMeshThickness, "-2 in", error));
    EXPECT_FALSE(inspector.SetText(AI::rowMeshThickness, "thick", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(inspector.SetText(AI::rowGlobalX, "far", error));
    // Nothing was accepted, so Apply has nothing to send and says so; the 6.0 below is the
    // thickness the area had before.
    EXPECT_FALSE(inspector.Apply());
    EXPECT_DOUBLE_EQ(a2->meshThickness(), 6.0);
    // Collapsing Meshing hides its rows here and in the next area inspector.
    inspector.SetCheck(AI::rowMeshing, 1);
    // Collapsing is kept in state the inspectors share, not in one inspector, so it shows up in a
    // new one without an Apply.
    AI next;
    next.Load();
    EXPECT_FALSE(next.IsRowShown(AI::rowGeneratePlates));
    EXPECT_EQ(next.CheckState(AI::rowMeshing), 1);
}

TEST_F(AreaInspectorsTest, AHandMadePlateInThePlaneSwitchesMeshingOff)
{
    CNode* c1 = theModel.node(1, EScope::All);
    CNode* c2 = theModel.node(2, EScope::All);
    // Together with nodes 1 and 2, at (0, 0) and (240, 0), this makes a triangle inside the floor
    // A1.
    CNode* c3 = node(240, 120, 0);
    ASSERT_TRUE(theController.add(new CPlanar(c1, c2, c3)));
    select({1});
    AI inspector;
    inspector.Load();
    EXPECT_TRUE(AI::Loaded().manualPlates);
    EXPECT_EQ(inspector.RowValue(AI::rowGeneratePlates), "Off (manual plates)");
    EXPECT_EQ(inspector.CellType(AI::rowGeneratePlates), ctReadOnly);
    EXPECT_FALSE(inspector.IsRowShown(AI::rowMeshThickness));
    // The wall is crossed by the plate's edge only: it may mesh.
    select({3});
    inspector.Load();
    EXPECT_FALSE(AI::Loaded().manualPlates);
    EXPECT_EQ(inspector.CellType(AI::rowGeneratePlates), ctCheck);
}

// --- area loads

namespace {

struct LoadEdit
{
    const char* what;
    int loads; // 1: the first uniform load; 2: both uniform loads; 3: the linear load
    Edit edit;
    std::vector<int> flags;
    std::function<void(const CAreaLoad&, int i)> expect; // i: the load's place among those edited
};

const double kP = 0.001; // kip/in^2

// Entries without a text get the pressure 3 kP from the test. The flags follow the number of
// loads: a pressure edit of one sends 601 as well, one of two does not.
const LoadEdit kLoadEdits[] = {
    {"a uniform pressure of two, each keeping its corridor pressure",
     2,
     {ALI::rowUniform, 0, nullptr, 0},
     {602, 605},
     [](const CAreaLoad& l, int i) {
         EXPECT_NEAR(l.magnitude(0), 3 * kP, 1e-9);
         // The first load keeps 10 kP and the second 20 kP, so (i + 1) * 10 gives the corridor
         // pressure each started with.
         EXPECT_DOUBLE_EQ(l.corridorMagnitude(), (i + 1) * 10 * kP);
     }},
    {"the corridor pressure of one",
     1,
     {ALI::rowCorridor, 0, nullptr, 0},
     {601, 602, 605},
     [](const CAreaLoad& l, int) { EXPECT_NEAR(l.corridorMagnitude(), 3 * kP, 1e-9); }},
    {"plates for one",
     1,
     {ALI::rowApplyTo, 2, "", 2},
     {601, 3101},
     [](const CAreaLoad& l, int) { EXPECT_TRUE(l.loadPlates()); }},
    {"the end pressure of a linear load",
     3,
     {ALI::rowEndPressure, 0, nullptr, 0},
     {601, 602, 605},
     [](const CAreaLoad& l, int) { EXPECT_NEAR(magnitudesOf(l)[1].w, 3 * kP, 1e-9); }},
};

} // namespace

TEST_F(AreaInspectorsTest, AreaLoadEditsReachTheModelAsOneUndoStep)
{
    CAreaLoad* u1 = load([](CAreaLoad& l) {
        l.magnitude(kP, 0);
        l.corridorMagnitude(10 * kP);
    });
    CAreaLoad* u2 = load([](CAreaLoad& l) {
        l.magnitude(2 * kP, 0);
        l.corridorMagnitude(20 * kP);
    });
    CAreaLoad* lin = load([](CAreaLoad& l) {
        l.loadType(CAreaLoad::altLinear);
        // The pressure rises from kP at x = 0 to 2 kP at x = 240; the end pressure edited by the
        // last table entry is the w of point 1. The third point stays at zero.
        CVector3D p[3] = {{0, 0, 0, kP}, {240, 0, 0, 2 * kP}, {}};
        l.setMagnitudes(p);
    });
    theController.clearUndoList();
    // Used as the typed text and as the value expected in the row. Going through text can round
    // the number, so the table compares with EXPECT_NEAR.
    const QString pressure = Units::show(unPressure, 3 * kP, true);
    for (const LoadEdit& e : kLoadEdits) {
        SCOPED_TRACE(e.what);
        // load() leaves what it makes selected, so the three loads are deselected before the ones
        // of this entry are picked.
        lc->selectAllLoads(false);
        std::vector<CAreaLoad*> edited = e.loads == 1 ? std::vector<CAreaLoad*>{u1}
            : e.loads == 2                            ? std::vector<CAreaLoad*>{u1, u2}
                                                      : std::vector<CAreaLoad*>{lin};
        for (CAreaLoad* l : edited)
            l->select();
        Edit edit = e.edit;
        // edit.text points into these bytes, so they must live until the second apply further
        // down.
        const QByteArray text = pressure.toUtf8();
        if (!edit.text)
            edit.text = text.constData();
        {
            bvtest::RecordingController recording;
            ALI inspector(lc);
            inspector.Load();
            ASSERT_TRUE(apply(inspector, edit));
            EXPECT_TRUE(inspector.Apply());
            Calls expected{"startGroupChange:Edit Area Loads"};
            for (std::size_t i = 0; i < edited.size(); ++i)
                expected.push_back("modifyLoad");
            expected.push_back("endGroupChange");
            // One load is changed by a single modifyLoad without a group; two are wrapped as
            // start, modifyLoad, modifyLoad, end. The flags are therefore read from call 0 or call
            // 1.
            if (edited.size() == 1)
                expected = {"modifyLoad"};
            EXPECT_EQ(recording.calls(), expected);
            EXPECT_EQ(recording.flagsAt(edited.size() == 1 ? 0 : 1), e.flags);
        }
        const std::unique_ptr<CInspector> inspector(CreateInspector(itAreaLoad, nullptr, lc));
        ASSERT_TRUE(inspector);
        ASSERT_TRUE(apply(*inspector, edit));
        EXPECT_TRUE(inspector->Apply());
        for (std::size_t i = 0; i < edited.size(); ++i)
            e.expect(*edited[i], int(i));
        inspector->Load();
        if (edit.kind == 0)
            EXPECT_EQ(inspector->RowValue(edit.row), pressure);
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_DOUBLE_EQ(u1->magnitude(0), kP);
        EXPECT_DOUBLE_EQ(u1->corridorMagnitude(), 10 * kP);
        EXPECT_FALSE(u1->loadPlates());
        EXPECT_DOUBLE_EQ(magnitudesOf(*lin)[1].w, 2 * kP);
    }
}

TEST_F(AreaInspectorsTest, LinearRowsEditWhatTheyShowAndAnAxisStartsOver)
{
    CAreaLoad* lin = load([](CAreaLoad& l) {
        l.loadType(CAreaLoad::altLinear);
        // Both points have x = 10, so the line runs parallel to the Y axis, 10 beside it. After
        // the edit the points are (0, 5) and (0, 200): writing along the axis drops the offset,
        // while the pressures stay.
        CVector3D p[3] = {{10, 0, 0, kP}, {10, 200, 0, 2 * kP}, {}};
        l.setMagnitudes(p);
    });
    ALI inspector(lc);
    inspector.Load();
    // The variation runs along Y from points off the Y axis: the coordinates read along Y, and
    // typing edits Y.
    EXPECT_EQ(inspector.RowValue(ALI::rowStartCoordinate), Units::show(unLength, 0.0, true));
    EXPECT_EQ(inspector.RowValue(ALI::rowEndCoordinate), Units::show(unLength, 200.0, true));
    QString error;
    ASSERT_TRUE(inspector.SetText(ALI::rowStartCoordinate, "5 in", error)) << error.toStdString();
    ASSERT_TRUE(inspector.Apply());
    std::array<CVector3D, 3> p = magnitudesOf(*lin);
    EXPECT_TRUE(p[0] == CVector3D(0, 5, 0));
    EXPECT_TRUE(p[1] == CVector3D(0, 200, 0));
    EXPECT_DOUBLE_EQ(p[0].w, kP);
    inspector.Load();
    EXPECT_EQ(inspector.RowValue(ALI::rowStartCoordinate), Units::show(unLength, 5.0, true));

    // A linear axis starts the variation over along it: origin to 120 times the axis.
    const int axes = inspector.DropCount(ALI::rowLinearAxis);
    ASSERT_EQ(axes, lin->linearAxisCount());
    ASSERT_GE(axes, 2);
    // Takes an entry that is not the current one, so the choice is a change: entry 2 if 1 is
    // current, otherwise 1.
    const int other = inspector.DropCurrent(ALI::rowLinearAxis) == 1 ? 2 : 1;
    ASSERT_TRUE(inspector.SelectDropItem(ALI::rowLinearAxis, other));
    ASSERT_TRUE(inspector.Apply());
    p = magnitudesOf(*lin);
    EXPECT_TRUE(p[0] == CVector3D(0, 0, 0));
    // List entries count from 1 and linearAxisDirection from 0, hence the - 1.
    EXPECT_TRUE(p[1] == lin->linearAxisDirection(other - 1) * 120.0);
    EXPECT_DOUBLE_EQ(p[0].w, kP);
    EXPECT_DOUBLE_EQ(p[1].w, 2 * kP);
    inspector.Load();
    EXPECT_EQ(inspector.DropCurrent(ALI::rowLinearAxis), other);
}

TEST_F(AreaInspectorsTest, AreaLoadVariesAndAStaleCaseChangeNothing)
{
    CAreaLoad* u = load([](CAreaLoad& l) { l.magnitude(kP, 0); });
    // Differs from the first load in type and in what it loads, so both lists show Varies as a
    // third entry.
    CAreaLoad* lin = load([](CAreaLoad& l) {
        l.loadType(CAreaLoad::altLinear);
        l.loadPlates(true);
    });
    ALI inspector(lc);
    inspector.Load();
    EXPECT_EQ(inspector.RowValue(ALI::rowAreaLoad), "2 Load(s)");
    EXPECT_EQ(inspector.RowValue(ALI::rowType), "Varies");
    ASSERT_EQ(inspector.DropCount(ALI::rowType), 3);
    EXPECT_EQ(inspector.DropItem(ALI::rowType, 3), "Varies");
    for (int row = ALI::rowUniform; row <= ALI::rowRoofAngle; ++row)
        EXPECT_FALSE(inspector.IsRowShown(row)) << row;
    EXPECT_FALSE(inspector.IsRowShown(ALI::rowExposure)); // not a wind case
    EXPECT_FALSE(inspector.SelectDropItem(ALI::rowType, 3));
    ASSERT_EQ(inspector.DropCount(ALI::rowApplyTo), 3);
    EXPECT_FALSE(inspector.SelectDropItem(ALI::rowApplyTo, 3));
    {
        bvtest::RecordingController recording;
        EXPECT_FALSE(inspector.Apply());
        EXPECT_TRUE(recording.calls().empty());
    }
    EXPECT_FALSE(u->loadPlates());
    EXPECT_TRUE(lin->loadPlates());
    EXPECT_EQ(u->loadType(), CAreaLoad::altUniform);

    // A pressure typed, then the case goes away before the apply.
    QString error;
    ASSERT_TRUE(inspector.SetText(ALI::rowCorridor, Units::show(unPressure, 5 * kP, true), error));
    // The inspector was made for this case. Apply must notice that it is no longer in the model
    // and send nothing; Load then finds no loads.
    ASSERT_TRUE(theController.remove(lc));
    EXPECT_FALSE(inspector.Apply());
    inspector.Load();
    EXPECT_EQ(inspector.Count(), 0);
}
