// The report tables of springs, plates, cables, areas, rigid diaphragms and area sides and of the
// loads on members, plates and areas: one row per object or load of the cases a report covers,
// the cells engineers read, and the object each row selects.
#include "LoadFixture.h"

#include "QMTCore/Units.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/Cable.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Foundation.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Spring.h"

#include <gtest/gtest.h>

namespace {

// Adds a spring at n4, a cable from n3 to n4 and the cases Dead and Live to LoadFixture's model.
// Dead holds a point force, a point moment and a temperature change on m1, a heated plate and a
// floor load; Live holds a gradient, a wind load and a uniform load on m1 and a pressure on the
// plate. The row counts in the tests follow from these, so a load added here changes them. Tests
// call build() for a finished report, then read it through table() and cell().
struct ReportObjectTablesTest : LoadFixture
{
    CSpring* spring = nullptr;
    CCable* cable = nullptr;
    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;

    void SetUp() override
    {
        LoadFixture::SetUp();
        // The expected texts are formatted in the current units, and one test spells out
        // kip-ft/ft, so units changed by an earlier test must not carry over.
        Units::resetToDefaults();
        spring = add(new CSpring(n4));
        // A unit vector pointing down the Y axis, which the springs table is expected to show as
        // -Y.
        spring->cosines(0, -1, 0);
        spring->stiffness(50.0);
        cable = add(new CCable(n3, n4));
        dead = new CServiceCase(QStringLiteral("Dead"));
        live = new CServiceCase(QStringLiteral("Live"));
        ASSERT_TRUE(theProject.add(dead));
        ASSERT_TRUE(theProject.add(live));
        // Puts a load on m1 and returns it so the caller can go on to set an offset. It uses
        // EXPECT_TRUE because ASSERT_TRUE returns without a value and cannot stand in a lambda
        // that returns the load.
        const auto memberLoad = [this](CServiceCase* lc, int type, double magnitude, int direction = edY) {
            auto* load = new CMemberLoad;
            load->member(m1);
            load->type(type);
            load->direction(direction);
            load->magnitude(magnitude, 0);
            EXPECT_TRUE(lc->add(load));
            return load;
        };
        memberLoad(dead, mlPoint, -5.0)->offset(60.0, 0);
        // The rotational direction makes this point load a moment. It is added after the force, so
        // it is row 2 of the point load table.
        memberLoad(dead, mlPoint, 12.0, edRZ);
        memberLoad(dead, mlTempChange, 40.0);
        memberLoad(live, mlTempGradient, 2.0);
        // A wind load of zero magnitude still has to get its row in the ice and wind table.
        memberLoad(live, mlWind, 0.0);
        memberLoad(live, mlUniform, -0.2);
        auto* pressure = new CPlanarLoad;
        pressure->planar(plate);
        pressure->magnitude(-0.01, 0);
        ASSERT_TRUE(live->add(pressure));
        // The second load on the same plate is thermal and sits in the other case, so choosing a
        // case also chooses whether the first row shows a pressure or a temperature.
        auto* heat = new CPlanarLoad;
        heat->planar(plate);
        heat->setThermalIncrease(30.0);
        ASSERT_TRUE(dead->add(heat));
        auto* floorLoad = new CAreaLoad;
        floorLoad->area(floor);
        floorLoad->magnitude(-0.005, 0);
        ASSERT_TRUE(dead->add(floorLoad));
    }

    // The table built for a report of the cases given (none: every case).
    static std::unique_ptr<CReport> build(int code, std::initializer_list<const CLoadCase*> cases = {})
    {
        auto report = std::make_unique<CReport>();
        // With no cases given the option keeps its default, which covers every case; option 1
        // limits the report to the cases added here.
        if (cases.size() > 0) {
            report->setLoadCaseOption(1);
            for (const CLoadCase* lc : cases)
                report->addCase(*lc);
        }
        report->addObject(std::make_unique<CReportTable>(code));
        // Makes the rows, so it comes after the cases and the table are in place.
        report->create();
        return report;
    }
    // The table belongs to the report. Callers keep the report in a variable of their own for as
    // long as they use the reference.
    static CReportTable& table(const CReport& report) { return *static_cast<CReportTable*>(report.object(0)); }
    // The cell of a row under a field's column; "<none>" when the table has no such column.
    static QString cell(const CReportTable& t, int row, int field)
    {
        // Looks the column up by field, so the tests do not depend on column order. The marker for
        // a missing column differs from an empty text, so a check that expects a blank cell also
        // proves that the column is there.
        for (int c = 1; c <= t.columns(); ++c)
            if (t.column(c).field == field)
                return t.cell(row, c);
        return QStringLiteral("<none>");
    }
};

// Formats an expected value with the same unit conversion as the program. The tests then check
// that a cell uses the right kind of unit and the right number, without fixing the text of each
// unit.
QString shown(ETUnit unit, double value)
{
    return Units::report(unit, value, 0, -1, false).trimmed();
}

} // namespace

// Each row names a table, its row count, the object behind row 1 and one cell of that row. A
// foundation under n1 is added here to give the foundations table its row.
TEST_F(ReportObjectTablesTest, ModelTablesHaveARowPerObjectThatSelectsIt)
{
    n1->supportState(edAll);
    auto* footing = add(new CFoundation);
    ASSERT_TRUE(footing->addNode(n1));
    footing->thickness(18.0);
    struct Row
    {
        int code;
        int rows;
        CData* object; // the object of the first row
        int field;
        QString text; // the first row's cell of that field
    };
    // The floor measures 240 by 240 in stored units, giving 57600 before conversion. The count of
    // area sides is asked from the model, so it follows the fixture's areas. The foundation's
    // column is m1, the member at its node n1.
    const Row rows[] = {
        {tbSprings, 1, spring, fdDirection, QStringLiteral("-Y")},
        {tbSprings, 1, spring, fdStiffness, shown(unForcePerLength, 50.0)},
        {tbSprings, 1, spring, fdNode, n4->name()},
        {tbPlates, 1, plate, fdNode4, n4->name()},
        {tbPlates, 1, plate, fdSectionArea, shown(unSectionArea, plate->area())},
        {tbCables, 1, cable, fdNode2, n4->name()},
        {tbCables, 1, cable, fdLength, shown(unLength, cable->length())},
        {tbAreas, 2, floor, fdVertices, QStringLiteral("4")},
        {tbAreas, 2, floor, fdSurface, shown(unArea, 240.0 * 240.0)},
        {tbRigidDiaphragms, 1, diaphragm, fdDirection, QStringLiteral("Y")},
        {tbRigidDiaphragms, 1, diaphragm, fdNodeCount, QStringLiteral("3")},
        {tbAreaSides, theModel.areaSides(EScope::All).size(), theModel.areaSide(1, EScope::All), fdLength,
         shown(unLength, 240.0)},
        {tbFoundations, 1, footing, fdThickness, shown(unSmallLength, 18.0)},
        {tbFoundations, 1, footing, fdColumns, m1->name()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(TableName(r.code).toStdString() + " field " + std::to_string(r.field));
        const auto report = build(r.code);
        const CReportTable& t = table(*report);
        ASSERT_EQ(t.rows(), r.rows);
        EXPECT_EQ(t.rowObject(1), r.object);
        EXPECT_EQ(cell(t, 1, r.field), r.text);
        // Selecting the object after the report was built must show on the row at once, so the row
        // asks the object and keeps no copy of its state. It is unselected again because several
        // rows share one object and each must start unselected.
        r.object->select();
        EXPECT_TRUE(t.isRowSelected(1));
        r.object->unSelect();
        EXPECT_FALSE(t.isRowSelected(1));
    }
    // A rigid spring says so; a displacement spring has no rotational stiffness.
    spring->setInfinite(true);
    const auto report = build(tbSprings);
    EXPECT_EQ(cell(table(*report), 1, fdStiffness), QStringLiteral("Rigid"));
    // An empty text, not the missing column marker: the column exists and the cell is blank.
    EXPECT_EQ(cell(table(*report), 1, fdRotationalStiffness), QString());
}

// Runs each load table with no cases named, which means all of them, or with one case, and checks
// that only loads of the right kind and case appear.
TEST_F(ReportObjectTablesTest, LoadTablesListTheLoadsOfTheirKindInTheCasesReported)
{
    struct Row
    {
        int code;
        // The array behind this list lives as long as the rows array, because the rows are
        // initialised in place by braces. A Row copied out of it would still point to that array.
        std::initializer_list<const CLoadCase*> cases;
        int rows;
        CData* object;
        int field;
        QString text;
    };
    // Dead's plate load was created after Live's, yet the plate table over all cases starts with
    // Dead: rows follow the order of the cases in the project. Where no rows are expected, the
    // object, field and text are placeholders that the loop does not read.
    const Row rows[] = {
        {tbMemberPointLoads, {}, 2, m1, fdForce, shown(unForce, -5.0)},
        {tbMemberPointLoads, {}, 2, m1, fdStation, shown(unLength, 60.0)},
        {tbMemberPointLoads, {dead}, 2, m1, fdMoment, QString()},
        {tbMemberPointLoads, {live}, 0, nullptr, 0, {}},
        {tbMemberThermalLoads, {}, 1, m1, fdTemperature, shown(unTemperatureChange, 40.0)},
        {tbMemberGradientLoads, {}, 1, m1, fdGradient, shown(unTemperatureGradient, 2.0)},
        {tbMemberIceWindLoads, {}, 1, m1, fdLoadType, QStringLiteral("Wind")},
        {tbMemberIceWindLoads, {dead}, 0, nullptr, 0, {}},
        {tbPlateLoads, {live}, 1, plate, fdPressure, shown(unPressure, -0.01)},
        {tbPlateLoads, {dead}, 1, plate, fdTemperature, shown(unTemperatureChange, 30.0)},
        {tbPlateLoads, {}, 2, plate, fdLoadCase, QStringLiteral("Dead")},
        {tbAreaLoads, {}, 1, floor, fdPressure, shown(unPressure, -0.005)},
        {tbAreaLoads, {live}, 0, nullptr, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(TableName(r.code).toStdString() + " field " + std::to_string(r.field));
        const auto report = build(r.code, r.cases);
        const CReportTable& t = table(*report);
        ASSERT_EQ(t.rows(), r.rows);
        if (r.rows == 0)
            continue;
        EXPECT_EQ(t.rowObject(1), r.object);
        EXPECT_EQ(cell(t, 1, r.field), r.text);
    }
    // The point moment shows under Moment, not Force.
    const auto report = build(tbMemberPointLoads);
    const CReportTable& t = table(*report);
    EXPECT_EQ(cell(t, 2, fdMoment), shown(unMoment, 12.0));
    // The reverse of the fdMoment row above, where the force left its moment cell blank: each
    // point load fills only the column of its own kind.
    EXPECT_EQ(cell(t, 2, fdForce), QString());
}

// The fixture's uniform force on m1 is row 1 and the moment added here is row 2, so both meanings
// of the magnitude column are seen in one table.
TEST_F(ReportObjectTablesTest, ADistributedMomentShowsAsAMomentPerLength)
{
    // The magnitude column is in force per length (kip/ft, 12 of the stored kip/in); a uniform
    // moment about the member's axis is a moment per length (kip-ft/ft, the stored kip-in/in).
    auto* twist = new CMemberLoad;
    twist->member(m1);
    twist->type(mlUniform);
    twist->direction(edRX);
    // 0.5 kip-in per inch is also 0.5 kip-ft per foot, since the factor 12 cancels. Treated as a
    // force per length it would be multiplied by 12 and read 6, just as the -0.2 of row 1 becomes
    // -2.4 kip/ft.
    twist->magnitude(0.5, 0);
    ASSERT_TRUE(live->add(twist));
    const auto report = build(tbMemberUniformLoads, {live});
    const CReportTable& t = table(*report);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(cell(t, 1, fdMagnitude), shown(unForcePerLength, -0.2));
    EXPECT_EQ(cell(t, 2, fdMagnitude), QStringLiteral("0.500 kip-ft/ft"));
}

// Rows must look their object up in the model each time they are asked; a row that kept a pointer
// would return the deleted cable.
TEST_F(ReportObjectTablesTest, RowsOfObjectsTheModelNoLongerHoldsSelectNothing)
{
    const auto report = build(tbCables);
    const CReportTable& t = table(*report);
    ASSERT_EQ(t.rows(), 1);
    // After remove() the cable belongs to the test, which deletes it and clears the fixture's
    // pointer so nothing uses it afterwards.
    ASSERT_GT(theModel.remove(cable), 0);
    delete cable;
    cable = nullptr;
    EXPECT_EQ(t.rowObject(1), nullptr);
    EXPECT_FALSE(t.isRowSelected(1));
    // Rows count from 1, so with one row both 0 and 2 are out of range and give null.
    EXPECT_EQ(t.rowObject(0), nullptr);
    EXPECT_EQ(t.rowObject(2), nullptr);
}

// The load case table names the factors of every kind of combination: by case, by load source
// (the case factor times its source's) and a superposition of result sets.
TEST_F(ReportObjectTablesTest, TheLoadCaseTableGivesTheFactorsOfEveryCombination)
{
    // The equations below hold factors per load source, so each case needs its source before they
    // can find a factor for it.
    dead->setLoadSource(lsDead);
    live->setLoadSource(lsLive);
    auto* factored = new CFactoredCase(QStringLiteral("By case"));
    ASSERT_TRUE(theProject.add(factored));
    ASSERT_TRUE(factored->addLoadCase(dead));
    ASSERT_TRUE(factored->factor(dead, 1.4));
    ASSERT_TRUE(factored->addLoadCase(live));
    // A negative factor is written as a subtraction, so the expected text is 1.4 Dead - 0.5 Live,
    // not a plus followed by a minus.
    ASSERT_TRUE(factored->factor(live, -0.5));
    auto* equation = new CFactoredSourceCase(QStringLiteral("By source"));
    ASSERT_TRUE(theProject.add(equation));
    equation->setFactor(lsDead, 1.2);
    equation->setFactor(lsLive, 1.6);
    // The case factor multiplies each source factor: 0.5 times 1.2 gives 0.6 for Dead, and 0.5
    // times 1.6 gives 0.8 for Live.
    equation->caseFactor(0.5);
    ASSERT_TRUE(equation->addLoadCase(dead));
    ASSERT_TRUE(equation->addLoadCase(live));
    // Contains both cases but gives a factor only to the dead source. Live therefore counts for
    // nothing and must be left out of the text, not shown with a zero.
    auto* zeroSource = new CFactoredSourceCase(QStringLiteral("Dead only"));
    ASSERT_TRUE(theProject.add(zeroSource));
    zeroSource->setFactor(lsDead, 0.9);
    ASSERT_TRUE(zeroSource->addLoadCase(dead));
    ASSERT_TRUE(zeroSource->addLoadCase(live));

    const auto report = build(tbLoadCases);
    const CReportTable& t = table(*report);
    struct Row
    {
        const CLoadCase* lc;
        const char* kind;
        QString combination;
    };
    const Row rows[] = {
        {dead, "Service", QString()},
        {factored, "Factored Combination", QStringLiteral("1.4 Dead - 0.5 Live")},
        {equation, "Building Code Combination", QStringLiteral("0.6 Dead + 0.8 Live")},
        {zeroSource, "Building Code Combination", QStringLiteral("0.9 Dead")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lc->name().toStdString());
        // Finds the row by case name, so the test does not depend on the order of cases in the
        // table. 0 means not found, since rows count from 1, and the assertion after the loop
        // stops there.
        int row = 0;
        for (int i = 1; i <= t.rows() && row == 0; ++i)
            if (cell(t, i, fdLoadCase) == r.lc->name())
                row = i;
        ASSERT_GT(row, 0);
        EXPECT_EQ(cell(t, row, fdCaseKind), QLatin1String(r.kind));
        EXPECT_EQ(cell(t, row, fdCombination), r.combination);
    }
}
