// The result inspector over analysed models: the rows a selection shows, the values read from a
// frame whose reactions and end moments are known, ranges that agree, the statics direction kept
// across windows, the spring rows, mode shapes, and the stale and empty cases that show one row.
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaMesh.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Element.h"
#include "QMTData/Envelope.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/WindowFilter.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/ResultInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using RI = CResultInspector;

class ResultInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        theEngine.disableBackgroundThread(true);
    }
    void TearDown() override
    {
        theEngine.cleanUp();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    CNode* fixedNode(double x, double y, double z)
    {
        CNode* n = node(x, y, z);
        n->fixSupport(edAll);
        return n;
    }
    CSpring* spring(CNode* n, double k, bool rotational = false)
    {
        auto* s = new CSpring(n);
        s->cosines(0, 1, 0);
        s->stiffness(k);
        if (rotational)
            s->direction(CSpring::rotational);
        EXPECT_TRUE(theModel.add(s));
        return s;
    }
    CServiceCase* serviceCase(const char* name)
    {
        auto* c = new CServiceCase(QString::fromLatin1(name));
        EXPECT_TRUE(theProject.add(c));
        return c;
    }
    void load(CServiceCase* c, CNode* n, int dir, double value)
    {
        auto* l = new CNodalLoad;
        l->node(n);
        l->direction(dir);
        l->magnitude(value, 0);
        EXPECT_TRUE(c->add(l));
    }
    // An L-shaped frame in the X-Y plane: a column fixed at its base, a beam of 240 in cantilevered
    // from its top, 5 k down at the beam's tip. Base reactions: FY 5 k, MZ 5 x 240 = 1200 k-in.
    void lFrame()
    {
        base = fixedNode(0, 0, 0);
        knee = node(0, 120, 0);
        tip = node(240, 120, 0);
        column = member(base, knee);
        beam = member(knee, tip);
        lc = serviceCase("Tip");
        load(lc, tip, edY, -5.0);
    }
    void analyze()
    {
        ASSERT_EQ(theEngine.batchAnalyze(false, true), TASK_SUCCESS);
        theController.successfulAnalysis(0);
        show(lc);
    }
    void show(CLoadCase* c, double time = kFirstOrderResultTime)
    {
        filter.setLoadCase(c);
        filter.setResultCase(c->resultCase(time));
    }
    static void unselectAll() { theModel.unSelectEverything(); }
    static std::set<int> shown(RI& r)
    {
        std::set<int> rows;
        r.RowCount(true);
        for (int row = 1; row <= RI::rowCount; ++row)
            if (r.IsRowShown(row))
                rows.insert(row);
        return rows;
    }
    // A value without its sign.
    static QString unsigned_(QString text) { return text.startsWith(QLatin1Char('-')) ? text.mid(1) : text; }
    static QString force(double v) { return Units::report(unForce, v, -1, -1, true); }
    static QString moment(double v) { return Units::report(unMoment, v, -1, -1, true); }
    static QString range(ETUnit unit, double lo, double hi)
    {
        return Units::report(unit, lo, -1, -1, false) + QStringLiteral(" -> ") + Units::report(unit, hi, -1, -1, true);
    }

    CNode *base = nullptr, *knee = nullptr, *tip = nullptr;
    CMember *column = nullptr, *beam = nullptr;
    CServiceCase* lc = nullptr;
    CWindowFilter filter{wtResults};
};

TEST_F(ResultInspectorTest, RowsShownBySelection)
{
    lFrame();
    CSpring* support = spring(tip, 10.0);
    analyze();

    struct Case
    {
        const char* what;
        std::function<void()> select;
        std::set<int> shownRows;
        std::set<int> hiddenRows;
        std::map<int, const char*> labels;
    };
    const std::set<int> displacements{1, 2, 3, 4, 5, 6, 7};
    const std::vector<Case> cases = {
        {"nothing",
         [] {},
         {1, 2, 7, 10, 11, 16, 17, 18, 26, 39, 40, 41, 42, 43, 44, 45, 46, 47},
         {8, 9, 27, 28, 36, 37, 55, 56, 64},
         {{1, "Displacements"}, {2, "  DX"}, {42, "Statics Check"}}},
        {"a node",
         [&] { base->select(); },
         {1, 2, 3, 4, 5, 6, 7, 10, 11, 16},
         {8, 9, 17, 18, 39, 42, 43, 48},
         {{1, "Sel. Displacements"}, {10, "Sel. Reactions"}, {2, "  DX"}}},
        {"a member",
         [&] { beam->select(); },
         {1, 2, 3, 4, 8, 9, 17, 18, 23, 24, 26},
         {5, 6, 7, 10, 11, 39, 42, 43},
         {{1, "Sel. Displacements"}, {2, "  Dx"}, {3, "  Dy"}, {4, "  Dz"}, {17, "Sel. Members"}, {8, "  Drift Dy"}}},
        {"a node and a member",
         [&] { base->select(), beam->select(); },
         {10, 11, 17, 18},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 42},
         {{10, "Sel. Reactions"}, {17, "Sel. Members"}}},
        {"a spring",
         [&] { support->select(); },
         {39, 40, 41},
         {1, 2, 8, 10, 17, 42},
         {{39, "Sel. Springs"}, {40, "  F"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unselectAll();
        c.select();
        RI r(&filter);
        r.Load();
        ASSERT_TRUE(r.IsCurrent());
        const std::set<int> rows = shown(r);
        for (int row : c.shownRows)
            EXPECT_TRUE(rows.count(row)) << "row " << row << " should show";
        for (int row : c.hiddenRows)
            EXPECT_FALSE(rows.count(row)) << "row " << row << " should be hidden";
        for (const auto& [row, label] : c.labels)
            EXPECT_EQ(r.RowLabel(row), QString::fromLatin1(label)) << "row " << row;
        EXPECT_EQ(r.RowCount(true), int(rows.size()));
    }
}

TEST_F(ResultInspectorTest, ValuesOfAFrameWithKnownReactionsAndMoments)
{
    lFrame();
    analyze();
    RI r(&filter);
    r.Load();
    ASSERT_TRUE(r.HasResults());
    shown(r);
    // Over the whole model: the free nodes react with nothing.
    EXPECT_EQ(r.RowValue(12), range(unForce, 0.0, 5.0)); // FY
    // The statics check picks the direction in which the load acts.
    EXPECT_EQ(r.StaticsDirection(), edY);
    EXPECT_EQ(r.RowValue(RI::rowDirection), QStringLiteral("Y Forces"));
    EXPECT_EQ(r.RowValue(RI::rowApplied), force(-5.0));
    EXPECT_EQ(r.RowValue(RI::rowReaction), force(5.0));
    EXPECT_EQ(r.RowValue(RI::rowBalance), force(0.0));

    // The base alone: one value, no range.
    base->select();
    shown(r);
    EXPECT_EQ(r.RowValue(12), force(5.0));
    EXPECT_EQ(r.RowValue(16), moment(1200.0)); // MZ = 5 k x 240 in
    EXPECT_EQ(r.RowValue(11), force(0.0));

    // The beam: no axial force, 5 k of shear, the moment from 0 at the tip to 1200 k-in at the
    // knee (hogging).
    unselectAll();
    beam->select();
    shown(r);
    EXPECT_EQ(r.RowValue(18), force(0.0));
    EXPECT_EQ(unsigned_(r.RowValue(19)), force(5.0));
    const QString mz = r.RowValue(RI::rowMemberMz);
    EXPECT_TRUE(mz == range(unMoment, -1200.0, 0.0) || mz == range(unMoment, 0.0, 1200.0)) << mz.toStdString();
    // The column carries the 5 k as compression and the full moment along its height.
    unselectAll();
    column->select();
    shown(r);
    EXPECT_EQ(r.RowValue(18), force(-5.0));
    EXPECT_EQ(unsigned_(r.RowValue(RI::rowMemberMz)), moment(1200.0));
    EXPECT_EQ(r.RowValue(RI::rowMembers), column->name());
}

TEST_F(ResultInspectorTest, RangesThatAgreeAndLongHeadings)
{
    // Two cantilever columns loaded 5 and 5.0005 k: their base reactions differ by 0.0005 and read
    // as one value.
    CNode* b1 = fixedNode(0, 0, 0);
    CNode* t1 = node(0, 120, 0);
    CNode* b2 = fixedNode(240, 0, 0);
    CNode* t2 = node(240, 120, 0);
    member(b1, t1);
    member(b2, t2);
    lc = serviceCase("Near");
    load(lc, t1, edY, -5.0);
    load(lc, t2, edY, -5.0005);
    b1->name(QStringLiteral("Column-Base-Left"));
    b2->name(QStringLiteral("Column-Base-Right"));
    t2->name(QStringLiteral("Top-Right"));
    analyze();
    RI r(&filter);
    b1->select();
    b2->select();
    shown(r);
    EXPECT_EQ(r.RowValue(12), force(5.0005));
    // The heading names the selection and stops just past 22 characters.
    EXPECT_EQ(r.RowValue(RI::rowReactions), QStringLiteral("Column-Base-Left, Column-Base-Right"));
    t2->select();
    shown(r);
    EXPECT_EQ(r.RowValue(RI::rowReactions), QStringLiteral("Column-Base-Left, Column-Base-Right..."));
}

TEST_F(ResultInspectorTest, StaticsDirectionIsSharedAndPlanarModelsTurnItToY)
{
    lFrame();
    analyze();
    {
        RI first(&filter);
        shown(first);
        ASSERT_EQ(first.DropCount(RI::rowDirection), 6);
        EXPECT_EQ(first.DropItem(RI::rowDirection, 3), QStringLiteral("Z Forces"));
        // Choosing changes nothing in the model: nothing to apply.
        EXPECT_FALSE(first.SelectDropItem(RI::rowDirection, 6));
        EXPECT_EQ(RI::StaticsDirection(), edRZ);
        EXPECT_EQ(first.RowValue(RI::rowApplied), moment(-1200.0));
        EXPECT_FALSE(first.SelectDropItem(RI::rowDirection, 3));
    }
    // Another window keeps the direction chosen.
    CWindowFilter other{wtResults};
    other.setLoadCase(lc);
    other.setResultCase(lc->resultCase(kFirstOrderResultTime));
    RI second(&other);
    shown(second);
    EXPECT_EQ(RI::StaticsDirection(), edZ);
    EXPECT_EQ(second.RowValue(RI::rowDirection), QStringLiteral("Z Forces"));

    // In a plane frame Z becomes Y; the list offers X, Y and the moment about Z.
    theStructure.setType(esPlaneFrame);
    RI planar(&other);
    EXPECT_EQ(RI::StaticsDirection(), edY);
    shown(planar);
    ASSERT_EQ(planar.DropCount(RI::rowDirection), 3);
    EXPECT_EQ(planar.DropItem(RI::rowDirection, 3), QStringLiteral("Z Moment"));
    EXPECT_EQ(planar.DropCurrent(RI::rowDirection), 2);
    planar.SelectDropItem(RI::rowDirection, 3);
    EXPECT_EQ(RI::StaticsDirection(), edRZ);
    // A moment about Z stays in a planar model.
    RI again(&other);
    EXPECT_EQ(RI::StaticsDirection(), edRZ);
}

TEST_F(ResultInspectorTest, SpringRowsRunFromMinimumToMaximum)
{
    lFrame();
    CSpring* soft = spring(tip, 2.0);
    CSpring* stiff = spring(knee, 50.0);
    analyze();
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    const double a = rc->result(soft)->force(edX, 0), b = rc->result(stiff)->force(edX, 0);
    ASSERT_NE(a, b);
    RI r(&filter);
    shown(r);
    EXPECT_EQ(r.RowValue(RI::rowSpringF), range(unForce, std::min(a, b), std::max(a, b)));
    // No rotational spring: no moment.
    EXPECT_EQ(r.RowValue(RI::rowSpringM), QStringLiteral("N.A."));
    // One spring selected: its own force alone.
    soft->select();
    shown(r);
    EXPECT_EQ(r.RowValue(RI::rowSpringF), force(a));
    EXPECT_EQ(r.RowValue(RI::rowSpringM), QStringLiteral("N.A."));
}

TEST_F(ResultInspectorTest, ModeShapesShowMagnitudesAndModalResults)
{
    theController.modify(esPlaneFrame);
    CNode* b1 = fixedNode(0, 0, 0);
    CNode* b2 = fixedNode(240, 0, 0);
    CNode* t1 = node(0, 144, 0);
    CNode* t2 = node(240, 144, 0);
    member(b1, t1);
    member(b2, t2);
    member(t1, t2);
    t1->mass(0.2, 0);
    t2->mass(0.2, 0);
    lc = serviceCase("Sway");
    load(lc, t1, edX, 1.0);
    theProject.setAutoModeShapes(true, 1);
    ASSERT_EQ(theEngine.batchAnalyze(false, true), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    auto* mode = dynamic_cast<CModeShapeCase*>(theProject.loadCase(lcModeShape, 1));
    ASSERT_TRUE(mode);
    show(mode);
    RI r(&filter);
    const std::set<int> rows = shown(r);
    for (int row : {1, 2, 3, 7, 55, 56, 57, 58, 59, 61, 62})
        EXPECT_TRUE(rows.count(row)) << row;
    for (int row : {4, 5, 6, 60, 63, 8, 10, 11, 17, 18, 39, 42, 43})
        EXPECT_FALSE(rows.count(row)) << row;
    EXPECT_TRUE(r.RowValue(2).startsWith(QString::fromUtf8("\u00b1 "))) << r.RowValue(2).toStdString();
    EXPECT_NE(r.RowValue(2), QString::fromUtf8("\u00b1 ") + Units::report(unSmallLength, 0.0, -1, -1, true));
    EXPECT_EQ(r.RowValue(56), Units::report(unNumber, mode->frequency(), -1, -1, true));
    EXPECT_GT(mode->frequency(), 0.0);
    EXPECT_EQ(r.RowValue(61), Units::report(unMass, mode->modalMass(0), -1, -1, true));
}

TEST_F(ResultInspectorTest, AnEnvelopeRunsFromItsMinimumToItsMaximum)
{
    lFrame();
    CServiceCase* up = serviceCase("Up");
    load(up, tip, edY, 2.0);
    auto* both = new CFactoredCase(QStringLiteral("Both"));
    ASSERT_TRUE(theProject.add(both));
    ASSERT_TRUE(both->addLoadCase(lc) && both->factor(lc, 1.0) && both->addLoadCase(up) && both->factor(up, 1.0));
    theProject.calculateEnvelopes(true);
    analyze();
    CLoadCase* envelope = theProject.envelopeLoadCase(1, true);
    ASSERT_TRUE(envelope);
    const CResultCase* high = envelope->envelopeCase()->maximum();
    const CResultCase* low = envelope->envelopeCase()->minimum();
    // Whichever of the two the window shows, the ranges take the minimum from the one and the
    // maximum from the other: the base moment of "Tip" (1200) and of "Up" (-480).
    for (const CResultCase* shownCase : {high, low}) {
        filter.setLoadCase(envelope);
        filter.setResultCase(const_cast<CResultCase*>(shownCase));
        RI r(&filter);
        shown(r);
        const double lo = low->minimumReaction(edRZ, false), hi = high->maximumReaction(edRZ, false);
        EXPECT_NEAR(std::abs(lo - hi), 1200.0 + 480.0, 1e-6);
        EXPECT_EQ(r.RowValue(RI::rowFX + 5), range(unMoment, lo, hi));
        EXPECT_EQ(r.RowValue(RI::rowMemberMz),
                  range(unMoment, low->minimumMemberResult(edRZ, false), high->maximumMemberResult(edRZ, false)));
    }
}

// A slab strip clamped along one short side by a stiff beam and bent by a moment along its other
// side: the plates meshed from the area count as plates, and a selected side shows its twisting
// moment beside its bending moment.
TEST_F(ResultInspectorTest, PlatesMeshedFromAnAreaAndTheTwistAcrossASide)
{
    const double L = 240.0, b = 60.0;
    CNode* a = fixedNode(0, 0, 0);
    CNode* c = fixedNode(0, 0, b);
    member(a, c);
    CChain outline(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {0.0, b}, {L, b}, {L, 0.0}})
        outline.addPoint(CCoordinate(x, 0, z));
    auto* strip = new CArea(outline);
    strip->generatesPlates(true);
    strip->meshThickness(4.0);
    CMaterial concrete;
    concrete.modulusOfElasticity(4000.0);
    strip->meshMaterial(concrete);
    // Its mesh as the area manager would have made it: four triangles about its centre.
    CAreaMesh mesh;
    mesh.points = {CCoordinate(0, 0, 0), CCoordinate(0, 0, b), CCoordinate(L, 0, b), CCoordinate(L, 0, 0),
                   CCoordinate(L / 2, 0, b / 2)};
    mesh.plates = {{0, 1, 4, -1}, {1, 2, 4, -1}, {2, 3, 4, -1}, {3, 0, 4, -1}};
    strip->mesh(mesh);
    ASSERT_TRUE(theModel.add(strip));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    CAreaSide* clamped = theModel.sideBetween(CCoordinate(0, 0, 0), CCoordinate(0, 0, b));
    CAreaSide* free = theModel.sideBetween(CCoordinate(L, 0, 0), CCoordinate(L, 0, b));
    ASSERT_TRUE(clamped && free);
    lc = serviceCase("Bend");
    auto* moment = new CAreaSideLoad(QStringLiteral("Bend"));
    moment->side(*free);
    moment->type(nlLoad);
    moment->direction(edRZ);
    moment->magnitude(120.0, 0);
    ASSERT_TRUE(lc->add(moment));
    analyze();
    ASSERT_EQ(theModel.elements(eePlanar, EScope::All).size(), 0) << "plates of the mesh only";
    {
        RI r(&filter);
        const std::set<int> rows = shown(r);
        for (int row : {27, 28, 29, 30, 31, 32, 33, 34})
            EXPECT_TRUE(rows.count(row)) << row;
    }
    clamped->select();
    RI r(&filter);
    const std::set<int> rows = shown(r);
    for (int row : {64, 67, 72, 73})
        EXPECT_TRUE(rows.count(row)) << row;
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    EXPECT_EQ(r.RowLabel(73), QStringLiteral("  Mot"));
    const double lo = rc->minimumAreaResultant(CAreaSideResults::askTwist, true),
                 hi = rc->maximumAreaResultant(CAreaSideResults::askTwist, true);
    EXPECT_EQ(r.RowValue(73),
              std::abs(hi - lo) < 0.001 ? Units::report(unMoment, hi, -1, -1, true) : range(unMoment, lo, hi));
}

TEST_F(ResultInspectorTest, EmptyAndStaleInspectorsShowOneEmptyRow)
{
    lFrame();
    analyze();
    struct Case
    {
        const char* what;
        std::function<void(CWindowFilter&)> set;
    };
    const std::vector<Case> cases = {
        {"no load case", [](CWindowFilter& f) { f.setLoadCase(nullptr); }},
        {"no result case", [](CWindowFilter& f) { f.setResultCase(nullptr); }},
        {"a model view",
         [&](CWindowFilter& f) {
             CWindowFilter model{wtModel};
             model.setLoadCase(lc);
             model.setResultCase(lc->resultCase(kFirstOrderResultTime));
             f = model;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWindowFilter f{wtResults};
        f.setLoadCase(lc);
        f.setResultCase(lc->resultCase(kFirstOrderResultTime));
        c.set(f);
        RI r(&f);
        r.Load();
        EXPECT_FALSE(r.IsCurrent());
        EXPECT_EQ(r.RowCount(false), 1);
        EXPECT_EQ(r.RowCount(true), 1);
        EXPECT_TRUE(r.IsRowShown(1));
        EXPECT_EQ(r.RowValue(1), QString());
        EXPECT_EQ(r.RowValue(12), QString());
    }

    // The window moves to another result case: stale for good, even back on the first case.
    RI r(&filter);
    ASSERT_GT(r.RowCount(true), 1);
    CResultCase* first = filter.resultCase();
    CResultCase* second = lc->results().obtain(kSecondOrderResultTime, ercStatic, ertSecondOrder);
    filter.setResultCase(second);
    EXPECT_EQ(r.RowCount(true), 1);
    filter.setResultCase(first);
    EXPECT_EQ(r.RowCount(true), 1);
    EXPECT_EQ(r.RowValue(12), QString());

    // The project drops the window's case: stale, nothing read from it.
    RI gone(&filter);
    ASSERT_GT(gone.RowCount(true), 1);
    ASSERT_TRUE(theController.remove(lc));
    EXPECT_FALSE(gone.IsCurrent());
    EXPECT_EQ(gone.RowCount(true), 1);
    EXPECT_EQ(gone.RowValue(12), QString());
}

TEST_F(ResultInspectorTest, ModifyTabShowsTheResultInspectorOfAResultView)
{
    lFrame();
    CEditGrid grid;
    grid.resize(300, 600);
    // Before the analysis the case has no results: the window is not accepted, yet inspected.
    show(lc);
    filter.setResultCase(lc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder));
    EXPECT_FALSE(grid.OnWindowChange(filter, nullptr));
    ASSERT_TRUE(dynamic_cast<RI*>(grid.inspector()));
    analyze();
    EXPECT_TRUE(grid.OnWindowChange(filter, nullptr));
    auto* r = dynamic_cast<RI*>(grid.inspector());
    ASSERT_TRUE(r);
    EXPECT_EQ(grid.GetRowCount(), r->RowCount(true));
    // A section click collapses it for every later result inspector, and applies nothing.
    EXPECT_FALSE(r->SetCheck(RI::rowReactions, 1));
    EXPECT_FALSE(r->IsRowShown(12));
    EXPECT_TRUE(grid.OnWindowChange(filter, nullptr));
    auto* next = dynamic_cast<RI*>(grid.inspector());
    ASSERT_TRUE(next);
    next->RowCount(true);
    EXPECT_EQ(next->CheckState(RI::rowReactions), 1);
    EXPECT_FALSE(next->IsRowShown(12));
    EXPECT_TRUE(next->IsRowShown(RI::rowReactions));
}

} // namespace
