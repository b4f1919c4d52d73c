/*
 * Writes small shape files into the scratch folder, loads them through ReadData and checks what
 * the generator then answers about them. Shapes are numbered from 1 in the order of their title
 * lines, and the queries read the loaded lines, so a successful ReadData has to come first. The
 * title line carries the name in square brackets and the structure codes and category keywords in
 * braces. The file's version decides whether that block counts at all.
 */
#include "dialogs/model/StandardStructureGenerator.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>

TEST(StandardStructureGenerator, ReadsLinesShapesAndVersion)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("GenerateStandard6.txt"));
    // The file object closes when the lambda returns, so the content is on disk before ReadData
    // opens the same path.
    const auto write = [&path](const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    CStandardStructureGenerator g;

    // Mixed line ends: CR LF counts as one end, and a lone CR ends a line too. The indices are 0
    // version, 1 Pratt, 2 its picture, 3 empty, 4 Portal, 5 its picture, which makes six lines
    // with shapes at 1 and 4.
    write("~Version 3\r\n[Pratt Truss] {PT ST TRUSS}\r\npratt.bmp\r\n\r\n[Portal]{PF}\r\nportal.bmp\rtrailing");
    ASSERT_TRUE(g.ReadData(path));
    EXPECT_EQ(g.umGetNumberOfMeshes(), 2);
    EXPECT_EQ(g.umGetShapeFileVersion(), 3);
    EXPECT_EQ(g.lines().size(), 6) << "bytes after the last line end form no line";
    EXPECT_EQ(g.shapeLine(1), 1);
    EXPECT_EQ(g.shapeLine(2), 4);
    EXPECT_EQ(g.shapeLine(3), -1);

    // The same generator is loaded again, so version 3 of the first file must not survive. The 300
    // bytes at index 1 are cut to the line limit.
    write("[A]\n" + QByteArray(300, 'x') + "\n~Version 11\n");
    ASSERT_TRUE(g.ReadData(path));
    EXPECT_EQ(g.lines()[1].size(), CStandardStructureGenerator::kMaxLineLength);
    EXPECT_EQ(g.umGetShapeFileVersion(), -1) << "a version above 10 counts as none";

    // The failed read also drops the one shape that the previous load left.
    EXPECT_FALSE(g.ReadData(path + QStringLiteral(".missing")));
    EXPECT_EQ(g.umGetNumberOfMeshes(), 0) << "a missing file loads nothing";
}

namespace {

// A generator loaded from the given file content.
void load(CStandardStructureGenerator& g, const QByteArray& content)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("ShapeQueries.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    // Closing flushes the buffered bytes; ReadData would otherwise find an incomplete file.
    f.close();
    ASSERT_TRUE(g.ReadData(path));
}

} // namespace

TEST(StandardStructureGenerator, TitlesStructureTypesAndCategoriesOfTheTitleLines)
{
    CStandardStructureGenerator g;
    load(g,
         "~Version 2\n"
         "[Pratt Truss] {SF ST TRUSS}\n" // 1
         "[Hip Roof] {PF roof truss}\n"  // 2: TRUSS comes before ROOF; keywords in any case
         "[Lower] {pt pf st sf WALL}\n"  // 3: codes are case-sensitive
         "[No Block]\n"                  // 4
         "[]{PT FOOTING}\n"              // 5: "]" right after "[" keeps the whole rest
         "[Open {PT PF} Tank}\n"         // 6: no "]"
         "[Shed] {}ROOF SF\n");          // 7: "}" right after "{"
    // An ASSERT inside load leaves just the helper, so the count is checked here before the rows
    // rely on it.
    ASSERT_EQ(g.umGetNumberOfMeshes(), 7);

    // The rows show the order of the flags: PT sets index 1, PF 2, ST 3 and SF 4. A block without
    // a matching code still succeeds with all flags clear, as in row 3, while a missing block
    // gives 0, as in row 4.
    struct Row
    {
        int shape;
        const char* title;
        bool types[6];
        int typesResult;
        ETMeshCategory category;
        int categoryResult;
    };
    const Row rows[] = {
        {1, "Pratt Truss", {false, false, false, true, true, false}, 1, mcTrusses, 1},
        {2, "Hip Roof", {false, false, true, false, false, false}, 1, mcTrusses, 1},
        {3, "Lower", {false, false, false, false, false, false}, 1, mcWalls, 1},
        {4, "No Block", {false, false, false, false, false, false}, 0, mcOther, 0},
        {5, "]{PT FOOTING}", {false, true, false, false, false, false}, 1, mcFootings, 1},
        {6, "Open {PT PF} Tank}", {false, true, true, false, false, false}, 1, mcOther, 1},
        {7, "Shed", {false, false, false, false, true, false}, 1, mcRoofSystems, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        QString title;
        EXPECT_EQ(g.umGetMeshTitle(row.shape, title), meshSuccess);
        EXPECT_EQ(title, QString::fromLatin1(row.title));
        // All flags start true, so a false one afterwards was written by the call.
        bool types[6] = {true, true, true, true, true, true};
        EXPECT_EQ(int(g.umGetMeshStructureTypes(row.shape, types)), row.typesResult);
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(types[t], row.types[t]) << "type " << t;
        ETMeshCategory category = mcFrames;
        EXPECT_EQ(int(g.umGetMeshGroupType(row.shape, &category)), row.categoryResult);
        EXPECT_EQ(category, row.category);
    }

    // Outside the shapes: failures, the structure types untouched; the built-in meshes are
    // plates and tanks.
    QString title = QStringLiteral("kept");
    EXPECT_EQ(g.umGetMeshTitle(0, title), meshFailure);
    EXPECT_EQ(g.umGetMeshTitle(8, title), meshFailure);
    EXPECT_EQ(title, QStringLiteral("kept"));
    // An alternating pattern shows that the failing call neither clears nor sets the flags.
    bool types[6] = {true, false, true, false, true, false};
    EXPECT_EQ(g.umGetMeshStructureTypes(8, types), meshFailure);
    EXPECT_TRUE(types[0] && !types[1] && types[4]);
    ETMeshCategory category = mcFrames;
    for (int builtIn : {-2, -1, 0}) {
        EXPECT_EQ(g.umGetMeshGroupType(builtIn, &category), meshSuccess);
        EXPECT_EQ(category, mcPlatesTanks);
    }
    // The number below the built-in meshes fails, yet the category is still written as Other.
    EXPECT_EQ(g.umGetMeshGroupType(-3, &category), meshFailure);
    EXPECT_EQ(category, mcOther);
    EXPECT_EQ(g.umGetMeshGroupType(8, &category), meshFailure);
    EXPECT_EQ(g.umGetMeshGroupType(1, nullptr), meshFailure);
    EXPECT_STREQ(MeshCategoryName[mcPlatesTanks], "Plates & Tanks");
    EXPECT_STREQ(MeshCategoryName[mcOther], "Other");
}

TEST(StandardStructureGenerator, FilesBeforeVersionTwoOfferEveryShapeEverywhereAsOther)
{
    CStandardStructureGenerator g;
    // The block of the first shape would mean SF and trusses in a version 2 file; here it is
    // ignored, and the shape without a block succeeds as well.
    load(g, "~Version 1\n[Pratt Truss] {SF TRUSS}\n[Plain]\n");
    for (int shape : {1, 2}) {
        bool types[6] = {};
        EXPECT_EQ(g.umGetMeshStructureTypes(shape, types), meshSuccess);
        for (bool allowed : types)
            EXPECT_TRUE(allowed);
        ETMeshCategory category = mcTrusses;
        EXPECT_EQ(g.umGetMeshGroupType(shape, &category), meshSuccess);
        EXPECT_EQ(category, mcOther);
    }
}
