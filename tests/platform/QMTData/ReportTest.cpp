// Report objects: the statics tables and their columns by structure type, sorting, plain text,
// copies and the tab-delimited file.
#include "QMTData/Report.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ReportFile.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives the field numbers of a table's columns from left to right, counting columns from 1.
// Comparing the whole vector at once catches a missing, extra or misplaced column.
std::vector<int> fields(const CReportTable& t)
{
    std::vector<int> out;
    for (int c = 1; c <= t.columns(); ++c)
        out.push_back(t.column(c).field);
    return out;
}

// Sets each structure type in turn and compares the columns of the three statics tables with those
// its directions call for. A truss still gets the moments table, but with only the leading column
// 234, as it has no moments to sum.
TEST(ReportTest, StaticsTablesHaveTheColumnsOfTheDirectionsTheStructureAllows)
{
    struct Row
    {
        ETStructure type;
        std::vector<int> differences, forces, moments;
    };
    const std::vector<Row> rows = {
        {esPlaneTruss, {234, 399, 393, 394}, {234, 182, 188, 183, 189}, {234}},
        {esPlaneFrame, {234, 399, 393, 394, 398}, {234, 182, 188, 183, 189}, {234, 187, 193}},
        {esSpaceTruss, {234, 399, 393, 394, 395}, {234, 182, 188, 183, 189, 184, 190}, {234}},
        {esSpaceFrame,
         {234, 399, 393, 394, 395, 396, 397, 398},
         {234, 182, 188, 183, 189, 184, 190},
         {234, 185, 191, 186, 192, 187, 193}},
    };
    // theStructure is shared by the whole program, so its type is put back at the end for the
    // tests that follow.
    const int saved = theStructure.type;
    for (const Row& row : rows) {
        SCOPED_TRACE(StructureName[row.type]);
        theStructure.setType(row.type);
        CReport report(QStringLiteral("Result Validation Report"), 0);
        AddStaticsTables(report);
        ASSERT_EQ(report.objects(), 3);
        const QStringList names{"Statics: Differences", "Statics: Forces", "Statics: Moments"};
        const std::vector<int>* expected[] = {&row.differences, &row.forces, &row.moments};
        for (int i = 0; i < 3; ++i) {
            // The cast proves that the part is a table at all; the names and expected columns are
            // listed in the order in which AddStaticsTables() adds its parts.
            const auto* t = dynamic_cast<const CReportTable*>(report.object(i));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->code(), tbStatics);
            EXPECT_EQ(t->name(), names[i]);
            EXPECT_EQ(fields(*t), *expected[i]);
        }
    }
    theStructure.setType(ETStructure(saved));
}

// Two service cases with results: "Dead" balanced, "Wind" off by 0.5 kips along X.
struct StaticsFixture : ::testing::Test
{
    void SetUp() override
    {
        // Starts from an empty state, so the two cases below are the only ones and the tests can
        // rely on exactly two rows. It comes before the structure type is set, so the reset cannot
        // undo that.
        modelState().reset();
        theStructure.setType(esPlaneFrame);
        auto* n = new CNode(0, 0, 0);
        ASSERT_TRUE(theModel.add(n));
        // The six values are three forces, then three moments, for the loads applied and for the
        // reaction. Dead sums to -20 + 20 = 0 along Y; Wind sums to 10.5 - 10 = 0.5 along X.
        addCase(*n, "Dead", {0, -20, 0, 0, 0, 0}, {0, 20, 0, 0, 0, 0});
        addCase(*n, "Wind", {10.5, 0, 0, 0, 0, 0}, {-10, 0, 0, 0, 0, 0});
    }
    void TearDown() override { modelState().reset(); }
    static void addCase(const CNode& n, const char* name, std::array<double, 6> applied, std::array<double, 6> reaction)
    {
        auto* sc = new CServiceCase(QString::fromLatin1(name));
        ASSERT_TRUE(theProject.add(sc));
        // The layout says which node the result values belong to. With one node there are six
        // displacements and six reactions; the displacements stay zero because only the balance of
        // forces is tested.
        auto layout = std::make_shared<CResultLayout>();
        layout->addNode(n.id(), n.x(), n.y(), n.z());
        CResultCase::Values v;
        v.nodeDisplacement.assign(6, 0.0);
        v.nodeReaction.assign(reaction.begin(), reaction.end());
        v.applied = applied;
        ASSERT_TRUE(
            sc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)->setResults(sc->name(), layout, v));
    }
};

// Reads the differences table as built, then changes its sorting. Column 1 is the case, column 2
// the error in percent and column 3 the difference along X.
TEST_F(StaticsFixture, TheDifferencesTableListsEveryResultCaseAndSorts)
{
    CReport report(QStringLiteral("Statics"));
    AddStaticsTables(report);
    report.create();
    const auto* t = dynamic_cast<CReportTable*>(report.object(0));
    ASSERT_EQ(t->rows(), 2);
    EXPECT_EQ(t->cell(1, 1), "Dead");
    EXPECT_EQ(t->cell(2, 1), "Wind");
    EXPECT_DOUBLE_EQ(t->value(1, 2), 0.0);
    // The error is the difference as a percentage of the load applied: 0.5 of 10.5 is about 4.76.
    EXPECT_NEAR(t->value(2, 2), 100.0 * 0.5 / 10.5, 1e-9);
    EXPECT_DOUBLE_EQ(t->value(2, 3), 0.5) << "applied plus reaction along X";

    // The same table as t, this time without const, because sorting changes it. The rows are put
    // in order again without another create().
    auto* sorted = dynamic_cast<CReportTable*>(report.object(0));
    // A column chosen for the first time sorts ascending, so Dead with an error of 0 comes before
    // Wind with 4.76.
    sorted->setFirstSortColumn(2);
    EXPECT_EQ(sorted->cell(1, 1), "Dead");
    sorted->setFirstSortColumn(2);
    EXPECT_FALSE(sorted->sortAscending());
    EXPECT_EQ(sorted->cell(1, 1), "Wind") << "the same column again turns the order round";
    // Moving to another column starts ascending again, although the last order was descending:
    // Dead comes before Wind by name.
    sorted->setFirstSortColumn(1);
    EXPECT_EQ(sorted->cell(1, 1), "Dead");

    const QString text = report.text();
    EXPECT_TRUE(text.startsWith("Statics: Differences\n"));
    EXPECT_TRUE(text.contains("Statics: Moments\n"));
}

// Writes the same report by two routes, from a finished report and while it is being created, and
// expects the same bytes. Both routes must refuse a folder that does not exist.
TEST_F(StaticsFixture, ATabDelimitedFileHoldsEveryPartAndReplacesTheOldFileOnlyWhenWritten)
{
    CReport report(QStringLiteral("Result Validation Report"), 0);
    // The summary is part 0 and the three statics tables follow, which gives the four parts
    // counted further down.
    report.addObject(std::make_unique<CReportSummary>(smCheckMessages, QStringLiteral("Result Validation Checks"),
                                                      QStringList{QStringLiteral("PROBLEM: Wind: off")}, false, true));
    AddStaticsTables(report);
    report.create();
    // The folder and whatever the test writes into it are deleted when this object goes out of
    // scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    QString error;
    ASSERT_TRUE(report.writeTabDelimitedFile(path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines in the file end with a carriage return and a line feed, whereas text() uses a line
    // feed alone.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"Result Validation Checks", "PROBLEM: Wind: off", "", "Statics: Differences"}));
    EXPECT_TRUE(lines[4].startsWith("Result Case\tStatics Error\tDifference FX\tDifference FY\tDifference MZ"));
    EXPECT_TRUE(lines[6].startsWith("Dead\t0.000\t"));
    // Five columns are separated by four tabs, so no tab follows the last cell.
    EXPECT_EQ(lines[7].count(QLatin1Char('\t')), 4);

    // A folder that does not exist: refused with a reason, nothing written.
    const QString bad = dir.filePath(QStringLiteral("missing/report.txt"));
    EXPECT_FALSE(report.writeTabDelimitedFile(bad, &error));
    EXPECT_TRUE(error.contains(bad));
    EXPECT_FALSE(QFile::exists(bad));

    // Created and written in one go, each part written while the next is created: the same file,
    // every part created in order; a missing folder refused the same way.
    for (const bool fullPrecision : {false, true}) {
        // Replaces the file of the previous pass and serves as the expected content for the second
        // route at the same precision.
        ASSERT_TRUE(report.writeTabDelimitedFile(path, &error, fullPrecision)) << error.toStdString();
        // The second route creates its own copy of the report, so the finished original stays as
        // it is for the next pass.
        CReport again(report);
        std::vector<int> created;
        const QString second = dir.filePath(QStringLiteral("again.txt"));
        // The callback receives the number of each part as it is created. Although writing
        // overlaps with creating, the numbers must arrive in order from 0 to 3.
        ASSERT_TRUE(CreateAndWriteTabDelimitedFile(again, second, &error, fullPrecision, [&](int k) {
            created.push_back(k);
        })) << error.toStdString();
        EXPECT_EQ(created, (std::vector<int>{0, 1, 2, 3}));
        QFile one(path), two(second);
        ASSERT_TRUE(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
        EXPECT_EQ(one.readAll(), two.readAll());
        EXPECT_FALSE(CreateAndWriteTabDelimitedFile(again, bad, &error, fullPrecision));
        EXPECT_TRUE(error.contains(bad));
        EXPECT_FALSE(QFile::exists(bad));
    }
}

// Covers the two ways a summary can mark its lines, by numbers or by a count in the heading, and
// then checks that copying a report copies its parts.
TEST(ReportTest, SummariesNumberOrCountTheirLinesAndReportsCopyTheirParts)
{
    CReportSummary numbered(smCheckMessages, QStringLiteral("Check Model For Errors"),
                            {QStringLiteral("WARNING: a"), QStringLiteral("-- Loads"), QStringLiteral("PROBLEM: b")},
                            false, true);
    EXPECT_EQ(numbered.text(), "Check Model For Errors\n1. WARNING: a\nLoads\n2. PROBLEM: b\n");
    EXPECT_TRUE(numbered.isLineSubHeading(1));
    // No name is given, so the summary takes the standard name of its code, and the count flag
    // adds the number of lines, 2, in brackets.
    CReportSummary counted(smAnalysisDiagnostics, {}, {QStringLiteral("x"), QStringLiteral("y")}, true, false);
    EXPECT_EQ(counted.name(), SummaryName(smAnalysisDiagnostics));
    EXPECT_EQ(counted.text(), "Analysis Diagnostics (2)\nx\ny\n");

    CReport original(QStringLiteral("Analysis Report"), 0);
    original.addObject(std::make_unique<CReportSummary>(counted));
    CReport copy = original;
    // The original grows to three lines after the copy was made; the copy must still have two.
    static_cast<CReportSummary*>(original.object(0))->addLine(QStringLiteral("z"));
    EXPECT_EQ(static_cast<CReportSummary*>(copy.object(0))->lines().size(), 2) << "a copy has parts of its own";
    EXPECT_EQ(copy.reportType(), 0);
}

TEST(ReportTest, EveryCodeHasANameOnce)
{
    QStringList names;
    for (int t = 0; t < tbTableCount; ++t) {
        EXPECT_FALSE(TableName(t).isEmpty()) << t;
        EXPECT_LE(TableName(t).size(), 50);
        names << TableName(t);
    }
    // Removing duplicates leaves the count unchanged only if each name is used once.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), int(tbTableCount));
    EXPECT_TRUE(TableName(tbTableCount).isEmpty());
    for (int s = 0; s < smSummaryCount; ++s)
        EXPECT_FALSE(SummaryName(s).isEmpty()) << s;
    EXPECT_TRUE(SummaryName(-1).isEmpty());
}

// The catalogue holds each code once, in code order, and its columns agree with one another.
TEST(ReportTest, TheTableCatalogueIsConsistent)
{
    for (int t = 0; t < tbTableCount; ++t) {
        SCOPED_TRACE(t);
        const STableEntry* entry = TableEntry(t);
        // Stops here if there is no entry, because everything below reads through the pointer.
        ASSERT_NE(entry, nullptr);
        // The entry found for a code must carry that same code, so an entry inserted or moved in
        // the catalogue without care shows up here.
        EXPECT_EQ(entry->code, t);
        EXPECT_EQ(TableName(t), QString::fromLatin1(entry->name));
        EXPECT_EQ(TableObjectKind(t), entry->objects);
        // A table of results of result cases shows the case in its first column; a load table the
        // load case; design results need the design add-on.
        if (entry->results && entry->fields.size() > 0)
            EXPECT_EQ(*entry->fields.begin(), fdResultCase);
        // The size check comes first because an empty field list has no first element to read.
        if (entry->kind == tkLoads && entry->fields.size() > 0)
            EXPECT_EQ(*entry->fields.begin(), fdLoadCase);
        // Works in one direction only: a table that needs the add-on is a design table, but a
        // design table need not require it.
        if (entry->needsDesign)
            EXPECT_EQ(entry->kind, tkDesign);
        // The structures value has one bit for each structure type, so shifting 1 by the type
        // picks out its bit.
        EXPECT_NE(entry->structures & (1u << esSpaceFrame), 0u) << "a space frame takes every table";
    }
    EXPECT_EQ(TableEntry(-1), nullptr);
    EXPECT_EQ(TableEntry(tbTableCount), nullptr);

    // What the catalogue decides for the tables of one code.
    struct Case
    {
        int code;
        int structure;
        bool used, design, results, memberResults, plateStresses;
    };
    // Some codes appear with two structure types, where only the used answer changes: plate
    // moments are refused for a plane truss and accepted for a space frame, yet count as results
    // in both rows.
    const Case cases[] = {
        {tbNodeCoordinates, esPlaneTruss, true, false, false, false, false},
        {tbMemberEndForces, esPlaneFrame, true, false, true, true, false},
        {tbPlateMoments, esPlaneTruss, false, false, true, false, false}, // plates bend in space frames only
        {tbPlateMoments, esSpaceFrame, true, false, true, false, false},
        {tbPlateStresses, esSpaceTruss, true, false, true, false, true},
        {tbPlateBendingStresses, esPlaneFrame, false, false, true, false, true},
        {42, esSpaceTruss, false, false, false, false, false}, // member releases: trusses have none
        {42, esPlaneFrame, true, false, false, false, false},
        {tbStatics, esPlaneTruss, true, false, false, false, false}, // its rows are the cases' sums
        {65, esSpaceFrame, true, true, true, false, false},          // design group forces
        {78, esSpaceFrame, true, true, false, true, false},          // member design forces
        {tbConnectionGroups, esUnknown, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CReportTable::useTableForStructure(c.code, c.structure), c.used) << c.structure;
        EXPECT_EQ(CReportTable::tableNeedsDesign(c.code), c.design);
        // The table is made from its code alone, so these answers cannot depend on the structure
        // type set at the time.
        const CReportTable table(c.code);
        EXPECT_EQ(table.hasResults(), c.results);
        EXPECT_EQ(table.hasMemberResults(), c.memberResults);
        EXPECT_EQ(table.hasPlanarStressResults(), c.plateStresses);
    }
    // A space frame takes every table in the catalogue, so the refusal here can only come from the
    // code, which is one past the last.
    EXPECT_FALSE(CReportTable::useTableForStructure(tbTableCount, esSpaceFrame));
    EXPECT_TRUE(CReportTable(tbCableResults).hasCableResults());
    // The table of the cables themselves is not a results table, though it concerns the same
    // objects.
    EXPECT_FALSE(CReportTable(tbCables).hasCableResults());
}

} // namespace
