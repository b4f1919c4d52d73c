// The report tables of node results, member internal forces and stresses and spring results on an
// analysed cantilever whose tip rests on a spring: the values the tables give against what statics
// says they must be.
#include "ProjectBuilder.h"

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
