// The report tables of node results, member internal forces and stresses and spring results on an
// analysed cantilever whose tip rests on a spring: the values the tables give against what statics
// says they must be.
#include "ProjectBuilder.h"

#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"

using enginetest::close;

namespace {

class ReportResultTables : public enginetest::ProjectFixture
{
protected:
    // The table of a code built with offsets places along each member (0: the result stations).
    static std::unique_ptr<CReport> build(int code, int offsets = 0)
    {
        auto report = std::make_unique<CReport>();
        auto table = std::make_unique<CReportTable>(code);
        table->memberOffsets(offsets);
        report->addObject(std::move(table));
        report->create();
        return report;
    }
    static const CReportTable& table(const CReport& report) { return *static_cast<CReportTable*>(report.object(0)); }
    static double value(const CReportTable& t, int row, int field)
    {
        for (int c = 1; c <= t.columns(); ++c)
            if (t.column(c).field == field)
                return t.value(row, c);
        ADD_FAILURE() << "no column of field " << field;
        return 0.0;
    }
};

} // namespace

TEST_F(ReportResultTables, TablesOfAnAnalysedCantileverOnASpring)
{
    const double L = 120.0, P = 2.0, k = 5.0;
    const auto [root, tip, m, lc] = cantilever(L, P);
    CSpring* s = spring(tip, 0, 1, 0, k);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const CResult* tipResult = result(lc, tip);
    const CResult* springResult = result(lc, s);
    ASSERT_TRUE(tipResult && springResult);
    const double spring = springResult->force(edX, 0);
    const double shear = P + spring; // carried by the member, the spring taking the rest

    // Node results: a row per node, displacements and reactions together.
    {
        const auto report = build(tbNodeResults);
        const CReportTable& t = table(*report);
        ASSERT_EQ(t.rows(), 2);
        const int tipRow = t.rowObject(1) == tip ? 1 : 2;
        EXPECT_TRUE(close(value(t, tipRow, fdDisplacementY), tipResult->displacement(edY, 0)));
        EXPECT_TRUE(close(value(t, 3 - tipRow, fdReactionY), result(lc, root)->force(edY, 0)));
    }
    // Member internal forces at the ends and the middle: the shear is the same all along, the
    // moment grows from 0 at the tip to shear * L at the root.
    {
        const auto report = build(tbMemberInternalForces, 3);
        const CReportTable& t = table(*report);
        ASSERT_EQ(t.rows(), 3);
        EXPECT_EQ(t.rowObject(1), m);
        const double places[3] = {0.0, L / 2, L};
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_TRUE(close(value(t, row, fdStation), places[row - 1]));
            EXPECT_TRUE(close(std::abs(value(t, row, fdShearY)), std::abs(shear), 1.0));
            EXPECT_TRUE(close(std::abs(value(t, row, fdMomentZ)), std::abs(shear) * (L - places[row - 1]), 100.0));
        }
    }
    // Member stresses at the result stations: the largest and smallest combined stresses of a
    // bent member without axial force are equal and opposite.
    {
        const auto report = build(tbMemberStresses);
        const CReportTable& t = table(*report);
        ASSERT_GE(t.rows(), 2);
        EXPECT_TRUE(close(value(t, 1, fdAxialStress), 0.0, 1.0));
        EXPECT_TRUE(close(value(t, 1, fdMaxStress), -value(t, 1, fdMinStress), 1.0));
        EXPECT_GT(value(t, 1, fdMaxStress), 0.0);
    }
    // Spring results: its stretch and force, no rotation or moment.
    {
        const auto report = build(tbSpringResults);
        const CReportTable& t = table(*report);
        ASSERT_EQ(t.rows(), 1);
        EXPECT_EQ(t.rowObject(1), s);
        EXPECT_TRUE(close(value(t, 1, fdForce), spring));
        EXPECT_TRUE(close(value(t, 1, fdStretch), springResult->displacement(edX, 0)));
        EXPECT_TRUE(std::isnan(value(t, 1, fdMoment)));
        EXPECT_TRUE(std::isnan(value(t, 1, fdSpringRotation)));
    }
}

namespace {

// The row of a table whose object is o; 0 when none.
int rowOf(const CReportTable& t, const CData* o)
{
    for (int r = 1; r <= t.rows(); ++r)
        if (t.rowObject(r) == o)
            return r;
    return 0;
}

} // namespace

// A slab strip L x b (Poisson's ratio 0, so it bends as a beam) clamped along one short side by a
// very stiff beam fixed at both ends, loaded at the other short side in turn by a moment about
// the side, a pull along the strip and a force across the slab. Across the clamped side the area
// passes what statics says: the whole load as the resultant, spread evenly over the width. The
// long sides carry nothing across them.
TEST_F(ReportResultTables, AreaSideResultsOfAStripInBendingTensionAndShear)
{
    const double L = 240.0, b = 60.0, t = 4.0, M0 = 120.0, P = 3.0, V = 0.5;
    CNode* a = node(0, 0, 0, edAll);
    CNode* c = node(0, 0, b, edAll);
    member(a, c, 1e3, 1e7, 1e7, 1e7);
    CChain outline(ectArea);
    // Counter-clockwise seen from +Y: the area's local z is +Y.
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {0.0, b}, {L, b}, {L, 0.0}})
        outline.addPoint(CCoordinate(x, 0, z));
    CArea* strip = slabArea(outline, t, 0.0, 0.0);
    ASSERT_TRUE(theModel.add(strip));
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    CAreaSide* clamped = theModel.sideBetween(CCoordinate(0, 0, 0), CCoordinate(0, 0, b));
    CAreaSide* free = theModel.sideBetween(CCoordinate(L, 0, 0), CCoordinate(L, 0, b));
    CAreaSide* edge = theModel.sideBetween(CCoordinate(0, 0, 0), CCoordinate(L, 0, 0));
    ASSERT_TRUE(clamped && free && edge);
    const auto sideLoad = [&](const char* name, int dir, double value) {
        CServiceCase* lc = serviceCase(name);
        auto* l = new CAreaSideLoad(QString::fromLatin1(name));
        l->side(*free);
        l->type(nlLoad);
        l->direction(dir);
        l->magnitude(value, 0);
        EXPECT_TRUE(lc->add(l));
        return lc;
    };
    // A moment about +Z at the free end bends the strip concave up: its bottom face stretches.
    const CServiceCase* bend = sideLoad("Bend", edRZ, M0);
    sideLoad("Pull", edX, P);
    // Downward at the free end: the clamp holds the strip up.
    sideLoad("Shear", edY, -V);
    theAreaManager.totalElementCount(64);
    const ETTaskError run = analyze();
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    ASSERT_EQ(run, TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    // The plates meshed for the strip are found by their place in its mesh.
    const CResultCase* rc = bend->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc && rc->layout());
    int first = -1;
    const int count = rc->layout()->platesOf(strip->id(), first);
    EXPECT_GE(count, 32);
    EXPECT_EQ(rc->meshedPlateResult(strip->id(), 0), rc->result(strip));
    EXPECT_EQ(rc->meshedPlateResult(strip->id(), count - 1),
              rc->resultAt(rc->layout()->firstOf(CResultLayout::Kind::Plate) + first + count - 1));
    EXPECT_EQ(rc->meshedPlateResult(strip->id(), count), nullptr);

    // The area's result gives each side's results as the tables have them; the extremes over the
    // sides (or the selected ones) are the clamped side's.
    const CResult* r = rc->result(strip);
    ASSERT_TRUE(r);
    EXPECT_GE(r->areaSideInternalPointCount(1), 3);
    EXPECT_EQ(r->areaSidePointNode(1, 0), -1);
    EXPECT_NEAR(r->areaSideResultant(CAreaSideResults::askMoment, 1), M0, 0.01 * M0);
    EXPECT_NEAR(r->areaSideAverageSideUnitForce(CAreaSideResults::askMoment, 1), M0 / b, 0.01 * M0 / b);
    EXPECT_NEAR(r->areaSideUnitForce(CAreaSideResults::askMoment, 1, 1), M0 / b, 0.01 * M0 / b);
    EXPECT_EQ(r->areaSideUnitForce(CAreaSideResults::askMoment, 1, r->areaSideInternalPointCount(1) + 1), 0.0);
    EXPECT_EQ(r->areaSideInternalPointCount(5), 0);
    EXPECT_NEAR(rc->maximumAreaResultant(CAreaSideResults::askMoment, false), M0, 0.01 * M0);
    // Bent about the side alone, the strip passes no twisting moment across it.
    EXPECT_NEAR(r->areaSideResultant(CAreaSideResults::askTwist, 1), 0.0, 0.01 * M0);
    theModel.unSelectEverything();
    clamped->select();
    EXPECT_NEAR(rc->minimumAreaUnitForce(CAreaSideResults::askMoment, true), M0 / b, 0.01 * M0 / b);
    theModel.unSelectEverything();
    EXPECT_EQ(rc->maximumAreaResultant(CAreaSideResults::askMoment, true), 0.0) << "no side selected";

    struct Case
    {
        int table;
        int caseRow; // 0 Bend, 1 Pull, 2 Shear: the rows of each case follow each other
        int field;
        double expected;
        double tolerance;
        const CAreaSide* side;
    };
    const Case cases[] = {
        {tbAreaSideMoments, 0, fdSideMomentTotal, M0, 0.01 * M0, clamped},
        {tbAreaSideMoments, 0, fdSideMomentAverage, M0 / b, 0.01 * M0 / b, clamped},
        {tbAreaSideMoments, 0, fdSideMomentMax, M0 / b, 0.01 * M0 / b, clamped},
        {tbAreaSideMoments, 0, fdSideMomentMin, M0 / b, 0.01 * M0 / b, clamped},
        {tbAreaSideMoments, 0, fdSideMomentTotal, 0.0, 0.01 * M0, edge},
        {tbAreaSideForces, 0, fdSideNormalTotal, 0.0, 0.01 * M0 / b, clamped},
        {tbAreaSideForces, 1, fdSideNormalTotal, P, 0.01 * P, clamped},
        {tbAreaSideForces, 1, fdSideNormalAverage, P / b, 0.01 * P / b, clamped},
        {tbAreaSideForces, 1, fdSideShearTotal, 0.0, 0.01 * P, clamped},
        // Across the free long side: nothing but what the coarse mesh's corners leave.
        {tbAreaSideForces, 1, fdSideNormalTotal, 0.0, 0.02 * P, edge},
        // The transverse shear is the plate elements' own, which a mesh of 4 plates across gives
        // within a tenth (the moments and membrane forces are exact).
        {tbAreaSideShears, 2, fdSideQTotal, V, 0.1 * V, clamped},
        {tbAreaSideShears, 2, fdSideQAverage, V / b, 0.1 * V / b, clamped},
        {tbAreaSideShears, 1, fdSideQTotal, 0.0, 0.01 * V, clamped},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "table " << k.table << " case " << k.caseRow << " field " << k.field);
        const auto report = build(k.table);
        const CReportTable& t = table(*report);
        // A row per side of the strip and per case.
        ASSERT_EQ(t.rows(), 12);
        const int first = rowOf(t, k.side);
        ASSERT_GT(first, 0);
        const int row = first + 4 * k.caseRow;
        ASSERT_EQ(t.rowObject(row), k.side);
        EXPECT_NEAR(value(t, row, fdLength), k.side == edge ? L : b, 1e-9);
        EXPECT_NEAR(value(t, row, k.field), k.expected, k.tolerance);
    }
}

// A square plate on four equal ground springs under a uniform pressure: each corner carries a
// quarter of the load, so the ground presses with the load's own pressure everywhere. Without
// springs the result cases hold no bearing pressures.
TEST_F(ReportResultTables, PlateBearingPressuresOfAPlateOnSprings)
{
    const double side = 100.0, q = 0.002, k = 50.0;
    const int held = edX | edZ | edRY;
    CNode* n[4] = {node(0, 0, 0, held), node(side, 0, 0, held), node(side, 0, side, held), node(0, 0, side, held)};
    auto* plate = new CPlanar(n[0], n[1], n[2], n[3]);
    plate->thickness(6.0);
    CMaterial mat;
    mat.modulusOfElasticity(enginetest::kE);
    mat.poissonRatio(0.3);
    plate->material(mat);
    ASSERT_TRUE(theModel.add(plate));
    CServiceCase* lc = serviceCase("Dead");
    auto* load = new CPlanarLoad;
    load->planar(plate);
    // The plate's local z is -Y: a positive pressure pushes it down.
    load->magnitude(q, 0);
    ASSERT_TRUE(lc->add(load));
    for (CNode* corner : n)
        spring(corner, 0, 1, 0, k);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    ASSERT_TRUE(lc->resultCase(kFirstOrderResultTime));
    EXPECT_TRUE(lc->resultCase(kFirstOrderResultTime)->hasBearingPressures());
    const auto report = build(tbPlateBearingPressures);
    const CReportTable& t = table(*report);
    ASSERT_EQ(t.rows(), 4);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.rowObject(r), plate);
        EXPECT_NEAR(value(t, r, fdBearingPressure), q, 1e-6 * q);
    }
    // The plate's result, its contour value (plate result 21, Bearing Pressure) and the range the
    // result inspector shows read the same pressures, at the corners and the centre.
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    CPlateFilter contour;
    contour.resultType = 21;
    {
        const CResult* r = rc->result(plate);
        ASSERT_TRUE(r);
        for (int location = 0; location < kPlanarLocations; ++location) {
            EXPECT_NEAR(r->bearingPressure(location), q, 1e-6 * q) << location;
            EXPECT_NEAR(contour.resultValue(*plate, *r, location), q, 1e-6 * q) << location;
        }
        EXPECT_NEAR(rc->minimumPlanarBearingPressureResult(false), q, 1e-6 * q);
        EXPECT_NEAR(rc->maximumPlanarBearingPressureResult(false), q, 1e-6 * q);
    }

    // Without the springs (held by supports instead) there are none.
    for (CNode* corner : n)
        corner->supportState(edAll);
    for (int i = theModel.elements(eeSpring, EScope::All).size(); i >= 1; --i) {
        CElement* s = theModel.element(eeSpring, i, EScope::All);
        theModel.remove(s);
        delete s;
    }
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    rc = lc->resultCase(kFirstOrderResultTime);
    ASSERT_TRUE(rc);
    EXPECT_FALSE(rc->hasBearingPressures());
    EXPECT_EQ(table(*build(tbPlateBearingPressures)).rows(), 0);
    const CResult* r = rc->result(plate);
    ASSERT_TRUE(r);
    EXPECT_EQ(contour.resultValue(*plate, *r, 0), 0.0);
    EXPECT_EQ(rc->minimumPlanarBearingPressureResult(false), 0.0);
    EXPECT_EQ(rc->maximumPlanarBearingPressureResult(false), 0.0);
}

// A result table of many cases tells the report how far it has come case by case; a stop there
// ends the table and the build where they are.
TEST_F(ReportResultTables, ALongResultTableReportsItsProgressAndStopsWhenAsked)
{
    const auto [root, tip, m, lc] = cantilever(120.0, 2.0);
    CServiceCase* second = serviceCase("Second");
    nodalLoad(second, tip, edX, 1.0);
    combination("Both", {{lc, 1.0}, {second, 1.5}});
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    CReport report;
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    report.addObject(std::make_unique<CReportTable>(tbNodeDisplacements));
    std::vector<double> told;
    EXPECT_TRUE(report.create({}, [&](double done) {
        told.push_back(done);
        return true;
    }));
    EXPECT_EQ(table(report).rows(), 2 * 3) << "two ends of the member in each of three cases";
    ASSERT_EQ(told.size(), 6u) << "each table, case by case";
    EXPECT_EQ(told[0], 0.0);
    EXPECT_LT(told[1], told[2]);
    EXPECT_TRUE(report.partDone(0.5)) << "a part built without a listener goes on";

    // Stopped at the second case: the first table keeps the first case's rows, the build ends
    // there and answers false.
    told.clear();
    int asked = 0;
    EXPECT_FALSE(report.create({}, [&](double done) {
        told.push_back(done);
        return ++asked < 2;
    }));
    EXPECT_EQ(table(report).rows(), 2);
    EXPECT_EQ(told.size(), 2u) << "the second table is not built";
}
