// Report definitions: every option kept through copy, assignment and the project file; the table
// catalogue; the case options; damaged definitions refused.
#include "LoadFixture.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <set>

namespace {

// Adds three service cases, Dead, Live and Wind, to what LoadFixture sets up; the tests find them
// again by name through theProject. everyOption() builds the report that the round trip and the
// damaged definitions start from, while the other tests set up small reports of their own. It
// dereferences the Live and Dead cases directly, so it can run only after SetUp() has added them.
struct ReportDefinitionTest : LoadFixture
{
    void SetUp() override
    {
        LoadFixture::SetUp();
        for (const char* name : {"Dead", "Live", "Wind"})
            ASSERT_TRUE(theProject.add(new CServiceCase(QString::fromLatin1(name))));
    }

    // A report that sets every option away from its default.
    static std::unique_ptr<CReport> everyOption()
    {
        auto r = std::make_unique<CReport>(QStringLiteral("Frame check"), 1);
        r->setNodeOption(ooNamed);
        r->setNodeFilter(CNameFilter(QStringLiteral("N1*, N2?")));
        // The index picks one of four element kinds. k % 3 gives the options 0, 1, 2, 0, and the
        // filters run from E0* to E3*, so kinds 0 and 3, which share an option, still differ by
        // their filter. A copy that mixes up two kinds therefore shows.
        for (int k = 0; k < 4; ++k) {
            r->setElementOption(k, k % 3);
            r->setElementFilter(k, CNameFilter(QStringLiteral("E%1*").arg(k)));
        }
        r->setSideOption(ooSelected);
        r->setSideFilter(CNameFilter(QStringLiteral("S*")));
        r->setNodalLoadOption(ooSelected);
        r->setElementLoadOption(1, ooSelected);
        r->setElementLoadOption(2, ooSelected);
        r->setDesignGroupOption(ooSelected);
        r->setLoadCaseOption(1);
        // Live goes in before Dead, the reverse of the order in which the project got them, so the
        // check of cases() after reading shows that the report keeps its own order.
        r->addCase(*theProject.loadCase(QStringLiteral("Live")));
        r->addCase(*theProject.loadCase(QStringLiteral("Dead")));
        r->setResultCaseOption(rcoEnvelopes);
        r->windowFilter().setName(QStringLiteral("Report window"));
        // Parts are numbered from 0 in the order they are added. The tests reach the table as
        // object(1) and as parts[1] of the JSON, so a new part must not go in before it.
        r->addObject(std::make_unique<CReportSummary>(smModel));
        // The report takes over the part and hands back a plain pointer, through which the table
        // is set up in place.
        auto* table = static_cast<CReportTable*>(r->addObject(std::make_unique<CReportTable>(tbMemberEndForces)));
        // Fills in the default columns, so that the column numbers used below exist. Columns count
        // from 1, unlike parts.
        table->ensureColumns();
        table->column(2).heading1 = QStringLiteral("Beam");
        table->column(4).decimals = 3;
        table->column(5).sort = 1;
        // Removing column 3 moves the later ones down by one: the column with 3 decimals goes from
        // 4 to 3, and the one marked for sorting from 5 to 4. The checks after reading use the new
        // numbers.
        table->removeColumn(3);
        // Column 4 already carries sort = 1 from the lines above, and choosing the same sort
        // column again turns its order round. That is why the table read back is expected to sort
        // by column 4, descending.
        table->setFirstSortColumn(4);
        table->setOption(1);
        table->memberOffsets(21);
        table->cableOffsets(7);
        // One flag is switched off and another on, so a flag that is lost or stuck at one value is
        // noticed either way.
        table->setPlanarStress(0, false);
        table->setPlanarStress(2, true);
        r->addObject(std::make_unique<CReportDesign>(5, QString(), 2));
        r->addObject(std::make_unique<CReportPageSet>(0));
        return r;
    }
};

// Takes the report through the copy constructor, assignment, and a write and read of the whole
// project. isEqual() is the broad check; the single values compared after reading guard against an
// option that isEqual() itself might overlook.
TEST_F(ReportDefinitionTest, EveryOptionSurvivesCopyAssignmentAndTheProjectFile)
{
    const auto original = everyOption();

    const CReport copy(*original);
    EXPECT_TRUE(copy.isEqual(*original));
    CReport assigned;
    assigned = *original;
    EXPECT_TRUE(assigned.isEqual(*original));
    // A change of one column of the copy is not a change of the original.
    static_cast<CReportTable*>(assigned.object(1))->column(1).decimals = 5;
    // Also shows that isEqual() looks into the columns of a table: one changed number of decimals
    // is enough to make the reports differ.
    EXPECT_FALSE(assigned.isEqual(*original));
    // -1 is the value column 1 had before the change, so the assigned report must own a table of
    // its own and not share the original's.
    EXPECT_EQ(static_cast<CReportTable*>(original->object(1))->column(1).decimals, -1);

    // Kept by the project and written with it.
    auto* stored = new CReport(*original);
    // The type moves from 1 to 2, so the stored report differs from the original and the value
    // read back can only be the stored one. For the same reason the report read is compared with
    // stored, not with original.
    stored->setReportType(2);
    // The first report saved answers 1, and savedReport(1) fetches it below: saved reports count
    // from 1.
    ASSERT_EQ(theProject.saveReport(stored), 1);
    obfstream out;
    theProject.write(out);
    ASSERT_TRUE(out.good());
    CProject reread;
    // The new project gets the factory for saved reports before it reads. The dynamic_cast below
    // then checks that the object made while reading really is a CReport.
    reread.savedReports().setFactory(theProject.savedReports().factory());
    ibfstream in(out.data());
    ASSERT_TRUE(reread.read(in));
    ASSERT_EQ(reread.savedReportCount(), 1);
    const auto* back = dynamic_cast<const CReport*>(reread.savedReport(1));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(*stored));
    EXPECT_EQ(back->name(), QStringLiteral("Frame check"));
    EXPECT_EQ(back->reportType(), 2);
    // The filter of kind k was set to E, k and a star, so kind 2 must come back as E2* and not
    // with a neighbour's pattern.
    EXPECT_EQ(back->elementFilter(2).list(), QStringLiteral("E2*"));
    EXPECT_EQ(back->cases(), (QStringList{QStringLiteral("Live"), QStringLiteral("Dead")}));
    const auto* table = static_cast<const CReportTable*>(back->object(1));
    EXPECT_EQ(table->column(2).heading1, QStringLiteral("Beam"));
    // Only column 2 was given a heading. Column 1 must still count as uncustomised after reading,
    // or default headings would have been saved as if the user had typed them.
    EXPECT_TRUE(table->column(2).hasCustomHeading());
    EXPECT_FALSE(table->column(1).hasCustomHeading());
    EXPECT_EQ(table->column(3).decimals, 3);
    EXPECT_EQ(table->firstSortColumn(), 4);
    EXPECT_FALSE(table->sortAscending());
    EXPECT_TRUE(table->planarStress(2));
    EXPECT_FALSE(table->planarStress(0));
    EXPECT_TRUE(back->windowFilter() == original->windowFilter());
    // Compares the projects as a whole, so damage that the saved report causes to whatever is read
    // after it shows too.
    EXPECT_TRUE(reread.isEqual(theProject));
}

// Compares, for each table code, the list of catalogue fields with the columns a new table of that
// code gets.
TEST_F(ReportDefinitionTest, TheCatalogueOffersEachFieldOnceAndHoldsTheDefaultColumns)
{
    for (int code = 0; code < tbTableCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(TableName(code).isEmpty());
        const std::vector<int> fields = CReportTable::catalogueFields(code);
        // A set drops repeats, so the two sizes agree only when no field is listed twice.
        EXPECT_EQ(std::set<int>(fields.begin(), fields.end()).size(), fields.size()) << "a field twice";
        for (int f : fields)
            EXPECT_FALSE(FieldHeading(f).isEmpty()) << "field " << f;
        CReportTable table(code);
        table.ensureColumns();
        // Both sides are true or false, so this fails in either direction: default columns without
        // a catalogue, or a catalogue without default columns.
        EXPECT_EQ(table.columns() > 0, !fields.empty()) << "defaults exactly for the tables with a catalogue";
        // Each default column must come from the catalogue; otherwise the sum of available and
        // included columns checked below could agree by accident.
        for (int c = 1; c <= table.columns(); ++c)
            EXPECT_NE(std::find(fields.begin(), fields.end(), table.column(c).field), fields.end());
        // Available and included columns together are the catalogue.
        EXPECT_EQ(table.availableColumns() + table.includedColumns(), int(fields.size()));
        for (int c = 1; c <= table.availableColumns(); ++c)
            EXPECT_FALSE(table.availableColumn(c).hasCustomHeading());
    }
}

// The list of cases matters only with load case option 1; with option 0 the report covers every
// case, listed or not. The report is also shown to keep a case's name after the project has let
// the case go.
TEST_F(ReportDefinitionTest, LoadCaseOptionsListOrTakeEveryCaseAndStaleNamesAreDropped)
{
    CReport report;
    const CLoadCase& dead = *theProject.loadCase(QStringLiteral("Dead"));
    const CLoadCase& live = *theProject.loadCase(QStringLiteral("Live"));
    report.addCase(live);
    report.addCase(live);
    EXPECT_EQ(report.cases().size(), 1) << "a case is listed once";
    struct Row
    {
        int option;
        bool dead, live;
    };
    // Only Live is listed at this point. Option 0 still includes Dead, while option 1 leaves it
    // out.
    for (const Row& row : {Row{0, true, true}, Row{1, false, true}}) {
        report.setLoadCaseOption(row.option);
        EXPECT_EQ(report.includesCase(dead), row.dead) << row.option;
        EXPECT_EQ(report.includesCase(live), row.live) << row.option;
    }
    // A case the project no longer holds is stale: named, then dropped.
    report.addCase(*theProject.loadCase(QStringLiteral("Wind")));
    theProject.remove(theProject.loadCase(QStringLiteral("Wind")));
    EXPECT_EQ(report.staleCases(), QStringList{QStringLiteral("Wind")});
    // Only the stale name goes; Live is still in the project and stays listed.
    report.dropStaleCases();
    EXPECT_EQ(report.cases(), QStringList{QStringLiteral("Live")});
    for (int option = 0; option < rcoCount; ++option)
        EXPECT_FALSE(ResultCaseOptionName(option).isEmpty());
    // rcoCount is one past the last option, so it has no name; the loop above covers the valid
    // range from 0 to rcoCount - 1.
    EXPECT_TRUE(ResultCaseOptionName(rcoCount).isEmpty());
}

// The object options decide the rows of a table: every object, the selected ones, or the named
// ones (nodes by the node filter, members by the member filter; loads by the member they are on).
TEST_F(ReportDefinitionTest, ObjectOptionsChooseTheRowsOfATable)
{
    // Names and selection are crossed so that each option gives a different answer: N* matches n1
    // and n2 but only n2 is selected, and B* matches m1 while m2 is the selected member. An option
    // that is ignored or confused with another cannot pass.
    n1->name(QStringLiteral("N1"));
    n2->name(QStringLiteral("N2"));
    n3->name(QStringLiteral("X3"));
    n4->name(QStringLiteral("X4"));
    m1->name(QStringLiteral("B1"));
    m2->name(QStringLiteral("C2"));
    n2->select();
    m2->select();
    auto* dead = static_cast<CServiceCase*>(theProject.loadCase(QStringLiteral("Dead")));
    for (CMember* m : {m1, m2}) {
        auto* load = new CMemberLoad; // uniform
        load->member(m);
        ASSERT_TRUE(dead->add(load));
    }
    // Sets the options first, then adds the table and calls create(), which makes the rows under
    // those options. The report owns the table, so t is good only inside this lambda. The ids come
    // back sorted because the test is about which rows appear, not their order.
    const auto objects = [](int table, const std::function<void(CReport&)>& options) {
        CReport report;
        options(report);
        auto* t = static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(table)));
        report.create();
        std::vector<std::uint32_t> ids;
        for (int row = 1; row <= t->rows(); ++row)
            ids.push_back(t->rowDataObject(row));
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Sorts the expected ids the same way, so the two vectors can be compared directly.
    const auto ids = [](std::initializer_list<const CData*> list) {
        std::vector<std::uint32_t> v;
        for (const CData* d : list)
            v.push_back(d->id());
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(objects(tbNodeCoordinates, [](CReport&) {}), ids({n1, n2, n3, n4}));
    EXPECT_EQ(objects(tbNodeCoordinates, [](CReport& r) { r.setNodeOption(ooSelected); }), ids({n2}));
    EXPECT_EQ(objects(tbNodeCoordinates,
                      [](CReport& r) {
                          r.setNodeOption(ooNamed);
                          r.setNodeFilter(CNameFilter(QStringLiteral("N*")));
                      }),
              ids({n1, n2}));
    // Kind 1 of the element options stands for members, as the member table answers to it; the
    // element load options below use the same number.
    EXPECT_EQ(objects(tbMemberProperties, [](CReport& r) { r.setElementOption(1, ooSelected); }), ids({m2}));
    EXPECT_EQ(objects(tbMemberProperties,
                      [](CReport& r) {
                          r.setElementOption(1, ooNamed);
                          r.setElementFilter(1, CNameFilter(QStringLiteral("B*")));
                      }),
              ids({m1}));
    // The node option leaves the member table alone.
    EXPECT_EQ(objects(tbMemberProperties, [](CReport& r) { r.setNodeOption(ooSelected); }), ids({m1, m2}));
    // A load row gives the id of the member it acts on, not of the load itself, so the expected
    // list holds m2. Both members carry a load, and the one on m1 drops out because m1 is not
    // selected.
    EXPECT_EQ(objects(tbMemberUniformLoads, [](CReport& r) { r.setElementLoadOption(1, ooSelected); }), ids({m2}));
}

// Each row changes one thing in a definition that is otherwise good, and expects both a null
// result and a message naming that thing.
TEST_F(ReportDefinitionTest, DamagedDefinitionsAreRefusedWithTheirReason)
{
    const QJsonObject good = everyOption()->toJson();
    QString why;
    // The unchanged definition must load first; only then does a refusal below point to the change
    // made in its row.
    ASSERT_NE(CReport::fromJson(good, why), nullptr) << why.toStdString();

    // Qt's JSON objects and arrays are values, so toArray() and toObject() give copies. The
    // changed table has to be put back into the array, and the array back into the object, or the
    // change is lost. The good definition itself stays as it was for the next row.
    const auto withPart = [&good](const char* key, const QJsonValue& value) {
        QJsonObject o = good;
        QJsonArray parts = o[QStringLiteral("parts")].toArray();
        QJsonObject table = parts[1].toObject();
        table[QString::fromLatin1(key)] = value;
        parts[1] = table;
        o[QStringLiteral("parts")] = parts;
        return o;
    };
    struct Row
    {
        QJsonObject definition;
        const char* reason;
    };
    QJsonObject noParts = good;
    noParts.remove(QStringLiteral("parts"));
    // In the decimals row only the 8 is out of bounds; the -1 entries are the lowest value
    // allowed. In the fields row 3 is paired with 99999 to supply the bad field. The reasons are
    // fragments, looked for inside the full message.
    const Row rows[] = {
        {noParts, "list of report parts"},
        {withPart("decimals", QJsonArray{-1, 8, -1, -1, -1, -1, -1, -1}), "decimals outside -1 to 7"},
        {withPart("fields", QJsonArray{3, 99999}), "not one of the program's fields"},
        {withPart("code", 80), "not one of the program's tables"},
        {withPart("kind", 7), "unknown kind"},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so a message left by the previous refusal cannot satisfy the
        // check.
        why.clear();
        EXPECT_EQ(CReport::fromJson(row.definition, why), nullptr) << row.reason;
        EXPECT_TRUE(why.contains(QString::fromLatin1(row.reason))) << why.toStdString();
    }

    // A saved report whose definition is not JSON fails the stream.
    obfstream out;
    everyOption()->write(out);
    QByteArray bytes = out.data();
    // Finds where the JSON text starts inside the stream. Overwriting that one byte keeps every
    // length as written, so the read fails over the text and not because the stream is cut short
    // or shifted.
    const qsizetype at = bytes.indexOf("{\"");
    ASSERT_GE(at, 0);
    bytes[at] = '<';
    CReport broken;
    ibfstream in(bytes);
    EXPECT_FALSE(broken.read(in));
}

} // namespace
