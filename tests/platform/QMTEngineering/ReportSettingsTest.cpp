// The report settings that shape the result tables built after they change, on an analysed
// two-member cantilever with two load cases: rows grouped by result case or by object.
#include "ProjectBuilder.h"

#include "QMTData/Ini.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

class ReportSettings : public enginetest::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        ini.report().restoreDefaults();
        root = node(0, 0, 0, edAll);
        middle = node(60, 0, 0);
        tip = node(120, 0, 0);
        inner = member(root, middle);
        outer = member(middle, tip);
        nodalLoad(serviceCase("A"), tip, edY, -1.0);
        nodalLoad(serviceCase("B"), middle, edY, -2.0);
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        labels = {{root, "root"}, {middle, "middle"}, {tip, "tip"}, {inner, "inner"}, {outer, "outer"}};
    }
    void TearDown() override
    {
        ini.report().restoreDefaults();
        ProjectFixture::TearDown();
    }
    // Each row of a table as "case:object".
    QStringList rowsOf(const CReportTable& t) const
    {
        int caseColumn = 0;
        for (int c = 1; c <= t.columns(); ++c)
            if (t.column(c).field == fdResultCase)
                caseColumn = c;
        QStringList out;
        for (int r = 1; r <= t.rows(); ++r) {
            const auto it = labels.find(t.rowObject(r));
            out << t.cell(r, caseColumn) + QLatin1Char(':')
                    + (it == labels.end() ? QStringLiteral("-") : QString::fromLatin1(it->second));
        }
        return out;
    }

    CNode *root = nullptr, *middle = nullptr, *tip = nullptr;
    CMember *inner = nullptr, *outer = nullptr;
    std::map<const CData*, const char*> labels;
};

} // namespace

TEST_F(ReportSettings, ResultRowsComeByLoadCaseOrByObject)
{
    const auto rows = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    const struct
    {
        bool byLoadCase;
        int code;
        int sortColumn; // -1: none
        const char* expected;
    } cases[] = {
        {true, tbNodeDisplacements, -1, "A:root A:middle A:tip B:root B:middle B:tip"},
        {false, tbNodeDisplacements, -1, "A:root B:root A:middle B:middle A:tip B:tip"},
        {true, tbMemberEndForces, -1, "A:inner A:inner A:outer A:outer B:inner B:inner B:outer B:outer"},
        {false, tbMemberEndForces, -1, "A:inner A:inner B:inner B:inner A:outer A:outer B:outer B:outer"},
        // Three places along each member: the ends and the middle.
        {false, tbMemberInternalForces, -1,
         "A:inner A:inner A:inner B:inner B:inner B:inner A:outer A:outer A:outer B:outer B:outer B:outer"},
        // One row per case, of no object: the same either way.
        {true, tbBaseReactions, -1, "A:- B:-"},
        {false, tbBaseReactions, -1, "A:- B:-"},
        // A sort by the case column sorts first; the rows of a case keep the objects' order.
        {false, tbNodeDisplacements, 1, "A:root A:middle A:tip B:root B:middle B:tip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "by load case " << c.byLoadCase << ", table " << c.code);
        ini.report().resultsByLoadCase = c.byLoadCase;
        CReport report;
        auto* table = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(c.code)));
        table->memberOffsets(3);
        table->ensureColumns();
        ASSERT_EQ(table->column(1).field, int(fdResultCase));
        table->setFirstSortColumn(c.sortColumn);
        report.create();
        EXPECT_EQ(rowsOf(*table), rows(c.expected));
    }
}

TEST_F(ReportSettings, NewTablesTakeTheExtremeRowsAndTheMemberSectionsOfTheSettings)
{
    const struct
    {
        bool extremeOnly;
        int sections;
        int code;
        int option;                 // the table's, as it is made
        int offsets;                // the table's member offsets, as it is made
        const char* offsetsOfInner; // the places of the inner member's rows in case A (length 60)
    } cases[] = {
        {false, 5, tbMemberInternalForces, 0, 5, "0 15 30 45 60"},
        {false, 2, tbMemberInternalForces, 0, 2, "0 60"},
        {false, 1, tbMemberInternalForces, 0, 1, "30"},
        {true, 3, tbMemberDeflections, 1, 3, "0 30 60"},
        {true, 5, tbNodeDisplacements, 1, 0, ""},
        {true, 5, tbNodeCoordinates, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "extreme only " << c.extremeOnly << ", sections " << c.sections << ", table "
                                        << c.code);
        ini.report().extremeTablesOnly = c.extremeOnly;
        ini.report().memberSections = c.sections;
        CReport report;
        CReportTable* table = AddNewTable(report, c.code);
        EXPECT_EQ(table->option(), c.option);
        EXPECT_EQ(table->memberOffsets(), c.offsets);
        report.create();
        ASSERT_GT(table->rows(), 0);

        QStringList places;
        int stationColumn = 0;
        for (int col = 1; col <= table->columns(); ++col)
            if (table->column(col).field == fdStation)
                stationColumn = col;
        for (int r = 1; r <= table->rows() && stationColumn; ++r)
            if (table->rowObject(r) == inner && table->cell(r, 1) == QLatin1String("A"))
                places << QString::number(table->value(r, stationColumn), 'g', 6);
        EXPECT_EQ(places.join(QLatin1Char(' ')), QString::fromLatin1(c.offsetsOfInner));

        // A file of the report holds only the extreme rows of a table that lists only them.
        int extremes = 0;
        for (int r = 1; r <= table->rows(); ++r)
            extremes += table->isExtreme(r) ? 1 : 0;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        QString error;
        ASSERT_TRUE(report.writeTabDelimitedFile(path, &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // The name, the heading lines, the rows and the end.
        const int shown = int(lines.size()) - 2 - table->headingLines();
        EXPECT_EQ(shown, c.option ? extremes : table->rows());
        if (c.option)
            EXPECT_LT(extremes, table->rows()) << "some rows are no extreme";
    }
}
