// The custom report styles: the name rules, the style file read back equal, damaged and unwritable
// files refused with the styles in memory kept.
#include "QMTData/StyleManager.h"
#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A report using every option a style keeps: selection options, a table with its own columns,
// sorted descending, with offsets and extreme rows only, a summary, a design block, a page set.
std::unique_ptr<CReport> fullReport(const QString& name)
{
    auto r = std::make_unique<CReport>(name);
    r->setNodeOption(1);
    // Element options go by index. Indices 0 and 3 are set and 1 is left alone, so the read-back
    // can tell a kept option (3 gives 1) from one that was never set (1 gives 0).
    r->setElementOption(0, 1);
    r->setElementOption(3, 1);
    r->setSideOption(1);
    r->setNodalLoadOption(1);
    r->setElementLoadOption(2, 1);
    r->setDesignGroupOption(1);
    r->addObject(std::make_unique<CReportSummary>(smProject, QStringLiteral("Our project")));
    // The report takes ownership of the table; addObject() answers a pointer to it, cast back to
    // the type it was just made as so that its columns can be set.
    auto* t = static_cast<CReportTable*>(r->addObject(std::make_unique<CReportTable>(tbMemberDeflections)));
    // A new table already holds the columns of its code. They go first, so that the four added
    // below are the whole list.
    t->removeAllColumns();
    t->addColumn(fdResultCase);
    t->addColumn(fdMember);
    t->addColumn(fdStation);
    t->addColumn(fdDeflectionX + 1);
    t->memberOffsets(11);
    t->cableOffsets(3);
    t->setOption(1);
    t->setFirstSortColumn(2);
    // Naming the same sort column again keeps the column at 2 and turns the direction round, so
    // sortAscending() is false afterwards.
    t->setFirstSortColumn(2); // descending
    // This table is left with the columns of its code, which takes the other path through the
    // style file: the reader has to fill the columns in again by itself.
    r->addObject(std::make_unique<CReportTable>(tbNodeCoordinates, QStringLiteral("Joints")));
    r->addObject(std::make_unique<CReportDesign>(2, QStringLiteral("Steel"), 1));
    r->addObject(std::make_unique<CReportPageSet>(1, QStringLiteral("Pages")));
    return r;
}

// Columns count from 1, so the loop runs up to and including columns(); the vector keeps their
// order, so two tables compare equal only with the same fields in the same places.
std::vector<int> fields(const CReportTable& t)
{
    std::vector<int> out;
    for (int c = 1; c <= t.columns(); ++c)
        out.push_back(t.column(c).field);
    return out;
}

// Gives each test a temporary folder of its own and a manager pointed at a file in it. The file
// does not exist until a test calls saveStyles() or write(). The folder is declared before the
// manager and so outlives it.
class StyleFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        styles.setStyleFile(dir.filePath(QStringLiteral("styles.bvstyles")));
    }
    // Replaces the style file behind the manager's back, leaving the styles in memory as they are.
    // Truncating matters when the new bytes are shorter than the old ones, and the file is closed
    // on return, so a following restoreFromFile() sees all of it. A failed assertion in here
    // leaves only this helper, not the calling test.
    void write(const QByteArray& bytes)
    {
        QFile f(dir.filePath(QStringLiteral("styles.bvstyles")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList names(const CStyleManager& m) const
    {
        QStringList out;
        // Custom styles count from 1, in the order they are held.
        for (int i = 1; i <= m.customStyles(); ++i)
            out << m.customStyle(i)->name();
        return out;
    }

    QTemporaryDir dir;
    CStyleManager styles;
};

TEST_F(StyleFile, AStyleUsingEveryOptionIsReadBackEqual)
{
    // The calls that change, save or read styles answer a message, and an empty one means success.
    // That is why success is tested with isEmpty() throughout.
    ASSERT_TRUE(styles.addCustomStyle(fullReport(QStringLiteral("Deflections"))).isEmpty());
    ASSERT_TRUE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("Empty"))).isEmpty());
    EXPECT_TRUE(styles.isDirty());
    ASSERT_TRUE(styles.saveStyles().isEmpty());
    EXPECT_FALSE(styles.isDirty());

    // The second manager shares only the path with the first, so whatever it holds must have come
    // through the file.
    CStyleManager other;
    other.setStyleFile(styles.getStyleFile());
    ASSERT_TRUE(other.restoreFromFile().isEmpty());
    // Equal bytes do not prove enough: an option the writer left out would be absent on both
    // sides. The checks below therefore read the options back one by one.
    EXPECT_EQ(other.toBytes(), styles.toBytes());
    ASSERT_EQ(names(other), (QStringList{QStringLiteral("Deflections"), QStringLiteral("Empty")}));

    const CReport& r = *other.customStyle(1);
    EXPECT_EQ(r.nodeOption(), 1);
    EXPECT_EQ(r.elementOption(3), 1);
    EXPECT_EQ(r.elementOption(1), 0);
    EXPECT_EQ(r.elementLoadOption(2), 1);
    EXPECT_EQ(r.designGroupOption(), 1);
    // The parts come back in the order they were added. Unlike customStyle(), object() counts from
    // 0.
    ASSERT_EQ(r.objects(), 5);
    EXPECT_EQ(r.object(0)->part(), rpSummary);
    EXPECT_EQ(r.object(0)->name(), QStringLiteral("Our project"));
    // A part of another kind gives null here, and the assertion stops the test before the pointer
    // is used.
    const auto* t = dynamic_cast<const CReportTable*>(r.object(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(fields(*t), (std::vector<int>{fdResultCase, fdMember, fdStation, fdDeflectionX + 1}));
    EXPECT_EQ(t->firstSortColumn(), 2);
    EXPECT_FALSE(t->sortAscending());
    EXPECT_EQ(t->memberOffsets(), 11);
    EXPECT_EQ(t->cableOffsets(), 3);
    EXPECT_EQ(t->option(), 1);
    // A table without its own columns gets its code's columns again.
    EXPECT_EQ(fields(*static_cast<const CReportTable*>(r.object(2))), fields(CReportTable(tbNodeCoordinates)));
    const auto* d = dynamic_cast<const CReportDesign*>(r.object(3));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->designKind(), 1);
    EXPECT_EQ(r.object(4)->part(), rpPageSet);
    EXPECT_FALSE(r.isTemporary());
}

TEST_F(StyleFile, NameRulesAnswerAMessageAndChangeNothing)
{
    ASSERT_TRUE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("Frame"))).isEmpty());
    ASSERT_TRUE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("N2 loads"))).isEmpty());
    // Saving clears the dirty flag, so a refused call that wrongly counted as a change would show
    // in the isDirty() check further down.
    ASSERT_TRUE(styles.saveStyles().isEmpty());
    const QByteArray before = styles.toBytes();

    // One character past the limit, to catch a length check that is off by one.
    const QString tooLong(CStyleManager::kMaxNameLength + 1, QLatin1Char('x'));
    // In turn: empty, blanks only, too long, and a name that differs from the existing "Frame"
    // only in case.
    for (const QString& name : {QString(), QStringLiteral("   "), tooLong, QStringLiteral("frame")})
        EXPECT_FALSE(styles.addCustomStyle(std::make_unique<CReport>(name)).isEmpty()) << name.toStdString();
    EXPECT_EQ(styles.addCustomStyle(std::make_unique<CReport>()),
              QStringLiteral("Please enter a name for this style."));

    struct Rename
    {
        QString from, to;
        bool failed;
    };
    // Every row either fails or renames a style to itself, so each one starts from the same two
    // styles and the rows do not depend on their order.
    const Rename renames[] = {
        {QStringLiteral("Frame"), QString(), true},
        {QStringLiteral("Frame"), QStringLiteral("N2 LOADS"), true}, // taken, whatever the case
        {QStringLiteral("Frame"), tooLong, true},
        {QStringLiteral("Missing"), QStringLiteral("Other"), true},
        {QStringLiteral("Frame"), QStringLiteral("Frame"), false}, // the same name: nothing to do
    };
    for (const Rename& r : renames)
        EXPECT_EQ(!styles.renameCustomStyle(r.from, r.to).isEmpty(), r.failed) << r.to.toStdString();
    // This covers the last row too: renaming "Frame" to "Frame" succeeds, yet must not mark the
    // styles as changed.
    EXPECT_EQ(styles.toBytes(), before);
    EXPECT_FALSE(styles.isDirty());
    EXPECT_FALSE(styles.modifyCustomStyle(CReport(QStringLiteral("Missing"))).isEmpty());
    // The report bears the name of a held style but is another object. Removal goes by the object
    // and not by its name, so this local report must be neither accepted nor deleted.
    CReport alien(QStringLiteral("Frame"));
    EXPECT_FALSE(styles.removeCustomStyle(&alien, 2).isEmpty());
    EXPECT_EQ(styles.toBytes(), before);

    // A rename in case only is a rename.
    EXPECT_TRUE(styles.renameCustomStyle(QStringLiteral("Frame"), QStringLiteral("FRAME")).isEmpty());
    // The check for taken names has to pass over the style being renamed, or "FRAME" would clash
    // with its own old name "Frame". The style also keeps its place in the list.
    EXPECT_EQ(names(styles), (QStringList{QStringLiteral("FRAME"), QStringLiteral("N2 loads")}));
    EXPECT_TRUE(styles.isDirty());
}

TEST_F(StyleFile, ReplaceRemoveAndRestoreKeepTheFileAsTheLastSave)
{
    ASSERT_TRUE(styles.addCustomStyle(fullReport(QStringLiteral("A"))).isEmpty());
    ASSERT_TRUE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("B"))).isEmpty());
    ASSERT_TRUE(styles.saveStyles().isEmpty());
    const QByteArray saved = styles.toBytes();

    // Replacing keeps the position and takes the new definition.
    CReport replacement(QStringLiteral("a"));
    // One table against the five parts of the old "A", so the count of objects tells which
    // definition is held. The name "a" finds "A" regardless of case, and its spelling is taken
    // over as well.
    replacement.addObject(std::make_unique<CReportTable>(tbNodeReactions));
    ASSERT_TRUE(styles.modifyCustomStyle(replacement).isEmpty());
    EXPECT_EQ(styles.customStyle(1)->objects(), 1);
    EXPECT_EQ(styles.customStyle(1)->name(), QStringLiteral("a"));
    // Mode 2 deletes; another mode hands the style back.
    std::unique_ptr<CReport> taken;
    ASSERT_TRUE(styles.removeCustomStyle(styles.customStyle(2), 1, &taken).isEmpty());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name(), QStringLiteral("B"));
    // Style 2 went first, so the replaced style still has number 1 here.
    ASSERT_TRUE(styles.removeCustomStyle(styles.customStyle(1), 2).isEmpty());
    EXPECT_EQ(styles.customStyles(), 0);
    EXPECT_TRUE(styles.isDirty());

    // Neither the replacement nor the removals were saved, so reading the file brings back both
    // original styles and clears the dirty flag.
    ASSERT_TRUE(styles.restoreFromFile().isEmpty());
    EXPECT_FALSE(styles.isDirty());
    EXPECT_EQ(styles.toBytes(), saved);
    // With two styles held, 0 and 3 are the numbers just outside the range; both answer null.
    EXPECT_EQ(styles.customStyle(0), nullptr);
    EXPECT_EQ(styles.customStyle(3), nullptr);
}

TEST_F(StyleFile, ADamagedFileIsRefusedAndTheStylesInMemoryStay)
{
    ASSERT_TRUE(styles.addCustomStyle(fullReport(QStringLiteral("Kept"))).isEmpty());
    ASSERT_TRUE(styles.saveStyles().isEmpty());
    const QByteArray good = styles.toBytes(); // what the file holds
    const QByteArray before = styles.toBytes();

    // Wraps one part in an otherwise valid file with a single style "S", so the part is the only
    // possible reason for a refusal. For example, {"kind":0,"code":80} becomes the one entry of
    // the "parts" list.
    const auto style = [](const char* parts) {
        return QByteArray(R"({"format":"Brevant report styles","version":1,"styles":[{"name":"S","parts":[)") + parts
            + "]}]}";
    };
    // Each row goes through the loop below, with its label printed on failure. The last row shows
    // that names in the file follow the same rule as added ones: "S" and "s" count as the same
    // name.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", "garbage {"},
        {"cut short", good.left(good.size() / 2)},
        {"another format", R"({"format":"something else","version":1,"styles":[]})"},
        {"a newer version", R"({"format":"Brevant report styles","version":99,"styles":[]})"},
        {"no list", R"({"format":"Brevant report styles","version":1})"},
        {"table code 80", style(R"({"kind":0,"code":80})")},
        {"table code below 0", style(R"({"kind":0,"code":-1})")},
        {"summary code 15", style(R"({"kind":1,"code":15})")},
        {"unknown part kind", style(R"({"kind":7,"code":0})")},
        {"unknown column", style(R"({"kind":0,"code":0,"fields":[99999]})")},
        {"no parts", R"({"format":"Brevant report styles","version":1,"styles":[{"name":"S"}]})"},
        {"empty name", R"({"format":"Brevant report styles","version":1,"styles":[{"name":"","parts":[]}]})"},
        {"two of a name",
         R"({"format":"Brevant report styles","version":1,"styles":[{"name":"S","parts":[]},{"name":"s","parts":[]}]})"},
    };
    for (const auto& c : cases) {
        write(c.bytes);
        // A style that is only in memory makes the manager differ from any file, so a reload that
        // cleared or replaced even part of the list would be noticed.
        ASSERT_TRUE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("Unsaved"))).isEmpty());
        const QByteArray inMemory = styles.toBytes();
        const QString problem = styles.restoreFromFile();
        EXPECT_TRUE(problem.contains(QStringLiteral("cannot be used"))) << c.what << ": " << problem.toStdString();
        EXPECT_EQ(styles.toBytes(), inMemory) << c.what;
        // The unsaved style still exists nowhere but in memory, so a failed read must not clear
        // the flag.
        EXPECT_TRUE(styles.isDirty()) << c.what;
        // Taken out again because the next round adds the same name, which would be refused as
        // taken.
        ASSERT_TRUE(styles.removeCustomStyle(styles.findCustomStyle(QStringLiteral("Unsaved")), 2).isEmpty());
    }
    EXPECT_EQ(styles.toBytes(), before);

    // The file that was accepted is still read.
    write(good);
    EXPECT_TRUE(styles.restoreFromFile().isEmpty());
    EXPECT_EQ(styles.toBytes(), before);
}

TEST_F(StyleFile, AFileThatCannotBeWrittenIsReportedAndTheChangesStayUnsaved)
{
    ASSERT_TRUE(styles.addCustomStyle(fullReport(QStringLiteral("A"))).isEmpty());
    // Two ways for a save to fail: /proc, where Linux lets no ordinary file be created, and a
    // folder that does not exist and that saving is not expected to create.
    for (const QString& path :
         {QStringLiteral("/proc/styles.bvstyles"), dir.filePath(QStringLiteral("no/such/folder/s"))}) {
        styles.setStyleFile(path);
        EXPECT_FALSE(styles.saveStyles().isEmpty()) << path.toStdString();
        EXPECT_TRUE(styles.isDirty());
        EXPECT_FALSE(QFile::exists(path));
    }
    // A folder where the file should be cannot be read either.
    styles.setStyleFile(dir.path());
    EXPECT_FALSE(styles.restoreFromFile().isEmpty());
    EXPECT_EQ(styles.customStyles(), 1);
}

TEST(StyleManagerTest, TheFileIsInTheUsersDataFolderUnlessSetElsewhere)
{
    CStyleManager m;
    // With false the answer is the bare file name, with true the full path. Only the name of the
    // default is compared, since its folder depends on the user.
    EXPECT_EQ(m.getStyleFile(false), QStringLiteral("ReportStyles.bvstyles"));
    m.setStyleFile(QStringLiteral("/tmp/x/mine.bvstyles"));
    EXPECT_EQ(m.getStyleFile(false), QStringLiteral("mine.bvstyles"));
    EXPECT_EQ(m.getStyleFile(true), QStringLiteral("/tmp/x/mine.bvstyles"));
}

} // namespace

TEST_F(StyleFile, EveryChangeOfTheStylesMovesTheRevisionAndARefusalDoesNot)
{
    int seen = styles.revision();
    // Tells whether the revision moved since the last call and then remembers the new value. Each
    // call thus covers only the steps after the previous one, and a step left without a call would
    // be counted with the next.
    const auto changed = [&] {
        const bool moved = styles.revision() != seen;
        seen = styles.revision();
        return moved;
    };
    ASSERT_TRUE(styles.addCustomStyle(fullReport(QStringLiteral("A"))).isEmpty());
    EXPECT_TRUE(changed()) << "added";
    EXPECT_FALSE(styles.addCustomStyle(std::make_unique<CReport>(QStringLiteral("a"))).isEmpty());
    EXPECT_FALSE(changed()) << "a taken name";
    ASSERT_TRUE(styles.renameCustomStyle(QStringLiteral("A"), QStringLiteral("B")).isEmpty());
    EXPECT_TRUE(changed()) << "renamed";
    ASSERT_TRUE(styles.modifyCustomStyle(CReport(QStringLiteral("B"))).isEmpty());
    EXPECT_TRUE(changed()) << "replaced";
    ASSERT_TRUE(styles.saveStyles().isEmpty());
    // Saving changes the file and the dirty flag but not the styles, so the revision stays.
    EXPECT_FALSE(changed()) << "saved";
    ASSERT_TRUE(styles.removeCustomStyle(styles.customStyle(1), 2).isEmpty());
    EXPECT_TRUE(changed()) << "removed";
    ASSERT_TRUE(styles.restoreFromFile().isEmpty());
    // The file still holds "B" from the save, so reading it undoes the removal, which is a change
    // of the list.
    EXPECT_TRUE(changed()) << "read again";
    write("not a style file");
    EXPECT_FALSE(styles.restoreFromFile().isEmpty());
    EXPECT_FALSE(changed()) << "a damaged file changes nothing";
}
