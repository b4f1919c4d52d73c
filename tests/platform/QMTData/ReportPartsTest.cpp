// The parts a report view writes besides tables and summaries: data tables (spans, widths, the
// widest text), page sets and design blocks as spreadsheet text, and a report's cancellable build,
// page estimate and object kinds.
#include "QMTData/DataTable.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include <gtest/gtest.h>

// Follows one data table from its cells to its text, then places the same table in a page set and
// in a design block to see that each finds it again.
TEST(ReportParts, DataTableSpansWidthsAndSpreadsheetText)
{
    CDataTable t(3, 1);
    t.setTitle(QStringLiteral("Checks"));
    // The last number of the second cell is its span. It covers columns 1 and 2, so two cells fill
    // a row of three columns.
    t.addRow({{QStringLiteral("Member"), true}, {QStringLiteral("Ratio and limit"), true, false, 2}});
    t.addRow({{QStringLiteral("M1")}, {QStringLiteral("0.95")}, {QStringLiteral("1.00")}});
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.cell(0, 2).text, QStringLiteral("Ratio and limit")) << "a column inside a span gives the span";
    EXPECT_EQ(t.cell(0, 1).columnSpan, 2);
    EXPECT_EQ(t.cell(5, 0).text, QString()) << "out of range: an empty cell";
    // The widest text is the heading Ratio and limit, with 15 characters; its full length counts
    // although it spans two columns.
    EXPECT_EQ(t.maxWidth(), 15);
    // Until proportions are set, the three columns share the width equally.
    EXPECT_DOUBLE_EQ(t.columnProportion(1), 1.0 / 3);
    t.setColumnProportions({0.5, 0.25, 0.25});
    EXPECT_DOUBLE_EQ(t.columnProportion(0), 0.5);
    t.setRightJustified(2, true);
    EXPECT_TRUE(t.isRightJustified(2));
    EXPECT_FALSE(t.isRightJustified(0));
    QString out;
    QTextStream s(&out);
    t.writeTabDelimited(s, true);
    s.flush();
    // A spanning cell is written once, with no extra tab for the column it covers, so the heading
    // line has one tab and the data line two. An empty line closes the table.
    EXPECT_EQ(out, QStringLiteral("Checks\nMember\tRatio and limit\nM1\t0.95\t1.00\n\n"));

    CReportPage page(QStringLiteral("Page"));
    page.addSection({QStringLiteral("Section"), {t}, QStringLiteral("/tmp/picture.png")});
    CReportPageSet set(0, QStringLiteral("Set"));
    EXPECT_FALSE(set.hasGraphics());
    set.addPage(page);
    // The picture's path alone makes the set count as having graphics; the test creates no such
    // file.
    EXPECT_TRUE(set.hasGraphics());
    // Pages and the tables of a section count from 0, so index 1 is past the end here and gives
    // null, not an error.
    EXPECT_EQ(set.page(1), nullptr);
    EXPECT_EQ(set.page(0)->sectionDataTable(0, 1), nullptr);
    EXPECT_TRUE(set.text().startsWith(QStringLiteral("Set\nPage\nSection\nChecks\nMember\t")));

    CReportDesign design(0, QStringLiteral("Design"));
    design.addBlock(QStringLiteral("Group A"), 8, true, true);
    // The first list is empty and the second holds the table, so the group has one check table but
    // no design mesh check tables.
    design.addDesignGroup({}, {t});
    EXPECT_TRUE(design.hasCheckTables(1));
    EXPECT_FALSE(design.hasCheckTables(2));
    EXPECT_FALSE(design.hasDesignMeshCheckTables(1));
    EXPECT_EQ(design.checkTables(1).size(), 1u);
}

TEST(ReportParts, BuildStopsWhenCancelledAndEstimatesPages)
{
    CReport r(QStringLiteral("Report"));
    r.addObject(std::make_unique<CReportSummary>(smNotes, QStringLiteral("A"), QStringList{QStringLiteral("a")}));
    r.addObject(std::make_unique<CReportSummary>(smNotes, QStringLiteral("B"), QStringList{QStringLiteral("b")}));
    r.addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
    int steps = 0;
    // The callback is asked once for each part, three in all, and returning true lets the build go
    // on.
    EXPECT_TRUE(r.create([&] { return ++steps > 0; }));
    EXPECT_EQ(steps, 3);
    steps = 0;
    // Returns true at step 1 and false at step 2, so the third part is not reached and create()
    // reports failure.
    EXPECT_FALSE(r.create([&] { return ++steps < 2; }));
    EXPECT_EQ(steps, 2) << "the build stops at the step that cancelled";
    EXPECT_EQ(r.estimatedPages(), 3) << "a page per part without rows";
    // The kinds come from the parts: the report has a table of nodes and none of members.
    EXPECT_TRUE(r.hasObjectType(roNode));
    EXPECT_FALSE(r.hasObjectType(roMember));
    EXPECT_FALSE(r.hasGraphics());
    r.setNodeOption(1);
    r.setElementOption(2, 1);
    r.setElementLoadOption(2, 1);
    const CReport copy(r);
    EXPECT_EQ(copy.nodeOption(), 1);
    EXPECT_EQ(copy.elementOption(2), 1);
    // Only kind 2 was set, so kind 1 must still be 0 in the copy; a kind that does not exist, such
    // as 7, also answers 0.
    EXPECT_EQ(copy.elementOption(1), 0);
    EXPECT_EQ(copy.elementLoadOption(2), 1);
    EXPECT_EQ(copy.elementOption(7), 0) << "out of range";
}
