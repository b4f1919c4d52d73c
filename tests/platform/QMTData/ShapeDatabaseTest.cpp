/*
 * Holds the shape database to its shipped text file: the number of shapes, known figures, values
 * derived from them, outlines, look-ups, and a fresh conversion that must give the same bytes.
 * Most tests share one database, loaded on first use and only read afterwards. Tests of damaged or
 * older tables write their text to a temporary directory and load it into a database of their own,
 * while the helper functions are tested through g_ShapeDatabase. Counts are compared exactly, so
 * adding or removing shapes in the data means changing the numbers here too.
 */
#include "QMTData/ShapeDatabase.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace ShapeDB;

namespace {

QString committedFile()
{
    return QDir(bvtest::sourceDir()).filePath(QStringLiteral("data/ShapeDatabase.txt"));
}

const CShapeDatabase& database()
{
    // Both statics are set up on the first call, so the file is read once per run. The expectation
    // stands outside that set-up and is checked on each call, so a failed load shows in every test
    // that comes here, not just the first.
    static CShapeDatabase db;
    static const bool loaded = db.load(committedFile());
    EXPECT_TRUE(loaded) << db.lastError().toStdString();
    return db;
}

// Area enclosed by the shape's outlines (holes count negative).
double outlineArea(const CShape& s)
{
    double area = 0.0;
    for (int g = 0; g < s.NumGeometries(); ++g) {
        const QList<QPointF> p = s.GetGeometry(g)->polygon(0.02);
        for (int i = 0; i < p.size(); ++i) {
            const QPointF& a = p[i];
            // The remainder joins the last point back to the first; without it the closing edge
            // would be left out of the sum.
            const QPointF& b = p[(i + 1) % p.size()];
            // Half the cross product of each edge's ends. A rectangle (0,0), (2,0), (2,3), (0,3)
            // gives 0 + 3 + 3 + 0 = 6; run the other way round it gives -6, which is how a hole
            // subtracts itself.
            area += (a.x() * b.y() - b.x() * a.y()) / 2.0;
        }
    }
    return area;
}

// Each call overwrites the same file, so a path returned earlier then leads to the new text. The
// file is closed when f goes out of scope, before the caller loads it, and lasts as long as the
// caller's dir.
QString writeTemp(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("shapes.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(ShapeDatabase, HoldsEveryAiscShapeAndTheGeneratedSizes)
{
    const CShapeDatabase& db = database();
    EXPECT_EQ(db.shapesWith(spsSteelDesign).size(), 2091u);
    EXPECT_EQ(db.count(), 2457);
    EXPECT_EQ(db.shapesOfType(kShapeI).size(), 283u + 18u + 28u + 22u);
    EXPECT_EQ(db.shapesOfType(kShapeDoubleAngle).size(), 639u);
    // Asked for in lower case on purpose: the look-up ignores case, while path() below gives the
    // spelling stored in the table.
    const CShapeCategory* w = db.root().find(QStringLiteral("steel\\aisc\\w shapes"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->entries().size(), 283u);
    EXPECT_EQ(w->path(), QStringLiteral("Steel\\AISC\\W Shapes"));
    const CShapeCategory* wood = db.root().find(QStringLiteral("Wood"));
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->categories(), 2);
}

struct Known
{
    const char* name;
    double area, ix, iy, j, depth, width;
};

TEST(ShapeDatabase, KnownShapesKeepTheirPublishedFigures)
{
    // The double angle's width is worked out from its parts: two legs of 3 and a gap of 3/4 make
    // 6.75. Its torsion constant is expected to be 0.
    const Known cases[] = {
        {"W14X90", 26.5, 999, 362, 4.06, 14, 14.5},     {"HSS6X6X1/2", 9.74, 48.3, 48.3, 81.1, 6, 6},
        {"L4X4X1/2", 3.75, 5.52, 5.52, 0.322, 4, 4},    {"C10X30", 8.81, 103, 3.93, 1.22, 10, 3.03},
        {"Pipe4STD", 2.96, 6.82, 6.82, 13.6, 4.5, 4.5}, {"2L4X3X1/2X3/4LLBB", 6.5, 10, 14, 0, 4, 6.75},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(k.name);
        const CShape* s = database().FindShape(QString::fromLatin1(k.name));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->area(), k.area);
        EXPECT_EQ(s->inertiaX(), k.ix);
        EXPECT_EQ(s->inertiaY(), k.iy);
        EXPECT_EQ(s->torsionConstant(), k.j);
        EXPECT_DOUBLE_EQ(s->depth(), k.depth);
        EXPECT_DOUBLE_EQ(s->width(), k.width);
    }
    // No null check is needed here: the loop's first case looks up the same name, and its
    // assertion would have ended the test.
    const CShape* w = database().FindShape(QStringLiteral("W14X90"));
    EXPECT_EQ(w->GetPropertyValue(QStringLiteral("Sx")), 143);
    EXPECT_EQ(w->GetPropertyValue(QStringLiteral("Cw")), 16000);
    EXPECT_FALSE(w->HasProperty(QStringLiteral("OD")));
    // A property the shape lacks reads as 0, so HasProperty is what tells a missing value from a
    // real zero.
    EXPECT_EQ(w->GetPropertyValue(QStringLiteral("OD")), 0.0);
    EXPECT_EQ(w->GetPath(true), QStringLiteral("Steel\\AISC\\W Shapes\\W14X90"));
    EXPECT_FALSE(w->UseMaterial());
    EXPECT_TRUE(w->GetAssociatedFile().isEmpty());
}

TEST(ShapeDatabase, SectionModuliAndShearAreasFollowTheSectionSides)
{
    const CShape* wt = database().FindShape(QStringLiteral("WT22X167.5"));
    ASSERT_NE(wt, nullptr);
    // Flange on top: the stem tip is the far fibre and gives the tabulated Sx.
    EXPECT_NEAR(wt->sectionModulus(0, false), 131, 131 * 0.01);
    // The second argument picks the side: true is the top, here the flange, 5.53 from the
    // centroid, which gives about 392. The stem's 131 corresponds to a distance of about 16.6.
    EXPECT_NEAR(wt->sectionModulus(0, true), 2170 / 5.53, 0.01);
    const CShape* c = database().FindShape(QStringLiteral("C10X30"));
    // The flange tips are 3.03 - 0.649 = 2.381 from the centroid, and 3.93 / 2.381 = 1.65; the
    // web's back is only 0.649 away and gives about 6.06.
    EXPECT_NEAR(c->sectionModulus(1, true), 1.65, 0.01);
    EXPECT_NEAR(c->sectionModulus(1, false), 3.93 / 0.649, 0.01);
    // Exactly the tabulated figure: inertia over half the depth would give 103 / 5 = 20.6.
    EXPECT_EQ(c->sectionModulus(0, true), 20.7);
    const CShape* w = database().FindShape(QStringLiteral("W14X90"));
    // Along the web the shear area is the full depth times the web thickness; across it, 5/6 of
    // each of the two flanges, hence the 5/3.
    EXPECT_DOUBLE_EQ(w->shearArea(1), 14 * 0.44);
    EXPECT_DOUBLE_EQ(w->shearArea(0), 5.0 / 3.0 * 14.5 * 0.71);
}

TEST(ShapeDatabase, OutlinesEncloseTheAreaAndMatchThePublishedPerimeter)
{
    // PB is the full perimeter that AISC publishes for the I-shapes (the outline draws the sloped
    // flanges of S shapes parallel, so only the parallel-flange W shapes are held to it).
    int checked = 0;
    for (const CShape* s : database().root().find(QStringLiteral("Steel\\AISC\\W Shapes"))->entries()) {
        if (!s->HasProperty(QStringLiteral("PB")))
            continue;
        SCOPED_TRACE(s->name().toStdString());
        EXPECT_NEAR(s->perimeter(), s->GetPropertyValue(QStringLiteral("PB")),
                    0.02 * s->GetPropertyValue(QStringLiteral("PB")));
        ++checked;
    }
    // Shapes without PB are skipped above, so this count is what stops the loop from passing with
    // few or no shapes checked.
    EXPECT_EQ(checked, 283);
    // Every outline encloses the shape's area (within what fillets, sloped flanges and design
    // wall thicknesses account for); a strand's outline is its circle, not its metallic area.
    for (int i = 0; i < database().count(); ++i) {
        const CShape* s = database().shape(i);
        SCOPED_TRACE(s->name().toStdString());
        ASSERT_GT(s->NumGeometries(), 0);
        if (s->type() != kShapeCable)
            EXPECT_NEAR(outlineArea(*s), s->area(), 0.07 * s->area());
    }
    const CShape* w = database().FindShape(QStringLiteral("W14X90"));
    // Much tighter than the 7% above. Plain rectangles for flanges and web make 2 x 14.5 x 0.71 +
    // 12.58 x 0.44 = 26.1, short of 26.5 by more than the 0.265 allowed, so the fillets have to be
    // in the outline.
    EXPECT_NEAR(outlineArea(*w), w->area(), 0.01 * w->area());
    const CShape* tube = database().FindShape(QStringLiteral("HSS6X6X1/2"));
    ASSERT_EQ(tube->NumGeometries(), 2);
    EXPECT_FALSE(tube->GetGeometry(0)->isHole());
    EXPECT_TRUE(tube->GetGeometry(1)->isHole());
    const CShape* strand = database().FindShape(QStringLiteral("STRAND1"));
    // A circle of diameter 1. The tolerance demands the true arc length: chords in steps of 0.02
    // rad would fall short by about 5e-5.
    EXPECT_NEAR(strand->perimeter(), M_PI, 1e-9);
}

TEST(ShapeDatabase, LookUpsByNameAliasPathAndPropertySet)
{
    const CShapeDatabase& db = database();
    EXPECT_EQ(db.FindShape(QStringLiteral(" w14x90 ")), db.FindShape(QStringLiteral("W14X90")));
    EXPECT_EQ(db.FindShape(QStringLiteral("HSS6X6X.500")), db.FindShape(QStringLiteral("HSS6X6X1/2")));
    EXPECT_EQ(db.FindShape(QStringLiteral("W14X91")), nullptr);
    EXPECT_EQ(db.FindShape(QString()), nullptr);
    const CShape* w = db.FindShape(QStringLiteral("W14X90"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(db.FindShapeByPath(w->GetPath(true)), w);
    // The name exists, but in another category: the whole path has to match, not just its last
    // part.
    EXPECT_EQ(db.FindShapeByPath(QStringLiteral("Steel\\AISC\\C Channels\\W14X90")), nullptr);
    ASSERT_NE(db.GetFirstShapeWith(spsCable), nullptr);
    EXPECT_EQ(db.GetFirstShapeWith(spsCable)->name(), QStringLiteral("STRAND1/2"));
    EXPECT_EQ(db.GetFirstShapeWith(spsColdFormed), nullptr);
    const CShape* joist = db.FindShape(QStringLiteral("2X8"));
    ASSERT_NE(joist, nullptr);
    EXPECT_TRUE(joist->SupportsPropertySet(spsSawnLumber));
    // Lumber is named by its nominal size, which is kept as a property of its own; a 2X8 really
    // measures less.
    EXPECT_EQ(joist->GetPropertyValue(QStringLiteral("nominal_d")), 8);
}

TEST(ShapeDatabase, GlobalDatabaseLoadsOnFirstUseAndServesTheHelpers)
{
    // Nothing here calls load(): asking for a shape is what loads the global database, so this has
    // to come before the isLoaded() check.
    ASSERT_NE(GetAnyDBShape(), nullptr) << g_ShapeDatabase.lastError().toStdString();
    EXPECT_TRUE(g_ShapeDatabase.isLoaded());
    EXPECT_TRUE(GetAnyDBShape()->SupportsPropertySet(spsAnalysis));
    const CShape* tube = g_ShapeDatabase.FindShape(QStringLiteral("HSS6X6X1/2"));
    // With -1 a shape of any type is accepted; a given type must agree with the shape found, so
    // the same name asked for as kShapeI gives null.
    EXPECT_EQ(GetDBShapeFromLegacyData(QStringLiteral("hss6x6x0.500"), -1), tube);
    EXPECT_EQ(GetDBShapeFromLegacyData(QStringLiteral("HSS6X6X.500"), kShapeRectTube), tube);
    EXPECT_EQ(GetDBShapeFromLegacyData(QStringLiteral("HSS6X6X.500"), kShapeI), nullptr);

    int allowed[16] = {};
    // Set beforehand to show that the helper clears entries that do not apply instead of only
    // adding to them.
    allowed[3] = 1;
    EXPECT_EQ(GetOKDesignMaterials(g_ShapeDatabase.FindShape(QStringLiteral("W14X90")), allowed), 2);
    EXPECT_EQ(allowed[MatDB::mpsAnalysis], 1);
    EXPECT_EQ(allowed[MatDB::mpsSteel], 1);
    EXPECT_EQ(allowed[3], 0);
    EXPECT_EQ(GetOKDesignMaterials(g_ShapeDatabase.FindShape(QStringLiteral("GLDF5-1/8X12")), allowed), 2);
    EXPECT_EQ(allowed[MatDB::mpsWood], 1);
    EXPECT_EQ(GetOKDesignMaterials(nullptr, allowed), 0);
}

TEST(ShapeDatabase, MissingOrDamagedFilesLeaveItEmptyWithAMessage)
{
    QTemporaryDir dir;
    CShapeDatabase db;
    EXPECT_FALSE(db.load(dir.filePath(QStringLiteral("none.txt"))));
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("could not be opened")));
    EXPECT_EQ(db.count(), 0);

    const QByteArray good = "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\t2\nEND\t1\n";
    ASSERT_TRUE(db.load(writeTemp(dir, good))) << db.lastError().toStdString();
    EXPECT_EQ(db.count(), 1);

    // Most cases are the good table with one thing wrong. "inf" is refused although Qt's number
    // parsing accepts it, and 1X2 and 1x2 clash because names are looked up without regard to
    // case.
    const struct
    {
        const char* what;
        QByteArray text;
        const char* message;
    } bad[] = {
        {"other file", "PK\x03\x04 not a table", "not a BVSHAPEDB table"},
        {"newer version", "BVSHAPEDB\t3\nEND\t0\n", "version 3"},
        {"cut off", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\t2\n", "ends before"},
        {"count off", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\t2\nEND\t2\n", "line 4"},
        {"not a number", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\tinf\t2\nEND\t1\n", "line 3"},
        {"short row", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\nEND\t1\n", "line 3"},
        {"no area", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\t\nEND\t1\n", "area"},
        {"twice", "BVSHAPEDB\t1\nF\tX\tRECT\tTest\t2\tb\td\tA\n1X2\t\t1\t2\t2\n1x2\t\t1\t2\t2\nEND\t2\n", "twice"},
        {"unknown kind", "BVSHAPEDB\t1\nF\tX\tBLOB\tTest\t2\tb\td\tA\nEND\t0\n", "BLOB"},
        {"row first", "BVSHAPEDB\t1\n1X2\t\t1\t2\t2\nEND\t1\n", "before the first family"},
        {"empty", "", "empty"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(db.load(writeTemp(dir, c.text)));
        EXPECT_TRUE(db.lastError().contains(QLatin1String(c.message))) << db.lastError().toStdString();
        // One db serves all the cases and held the good table before the first, so a failed load
        // must drop the old content. It must also drop what it had already read: the table without
        // END fails only after its row.
        EXPECT_EQ(db.count(), 0);
        EXPECT_EQ(db.FindShape(QStringLiteral("1X2")), nullptr);
        EXPECT_EQ(db.root().categories(), 0);
    }
}

TEST(ShapeDatabase, ConverterOutputMatchesTheCommittedFile)
{
    // The converter's input is kept in the tree beside its output (BREVANT_AISC_CSV: another).
    const QDir source(bvtest::sourceDir());
    QString csv = qEnvironmentVariable("BREVANT_AISC_CSV");
    if (csv.isEmpty())
        csv = source.filePath(QStringLiteral("data/sources/aisc-shapes-v15/Shapes-US.csv"));
    ASSERT_TRUE(QFileInfo(csv).isFile()) << csv.toStdString();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("ShapeDatabase.txt"));
    QProcess p;
    p.start(QStringLiteral("python3"),
            {source.filePath(QStringLiteral("data/tools/make_shape_database.py")), QStringLiteral("--csv"), csv,
             QStringLiteral("--out"), out});
    // False on a timeout, here two minutes, and also when python3 could not be started; the exit
    // code means something only after this has passed.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile made(out), committed(committedFile());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a difference does not print both files. They are opened
    // without text translation, so line endings count too.
    EXPECT_TRUE(made.readAll() == committed.readAll()) << "data/ShapeDatabase.txt differs from a fresh conversion";
}

// Shape files of the first table version numbered lumber plies 13 and glulam 15.
TEST(ShapeDatabase, FirstVersionFilesHaveTheirSetsRenumbered)
{
    const QByteArray v1 = "BVSHAPEDB\t1\n"
                          "F\tGL\tRECT\tWood\\Glulam\t2,15\tb\td\tA\nGL3X6\t\t3\t6\t18\n"
                          "F\tPLY\tRECT\tWood\\Plies\t2,13\tb\td\tA\nPLY2X4\t\t1.5\t3.5\t5.25\n"
                          "END\t2\n";
    QTemporaryDir dir;
    CShapeDatabase db;
    ASSERT_TRUE(db.load(writeTemp(dir, v1))) << db.lastError().toStdString();
    // Old set 15 becomes 13, the number that plies had before. Renumbering in two passes, 15 to 13
    // and then 13 onwards, would put both shapes in one set; the sizes of 1 rule that out.
    ASSERT_EQ(db.shapesWith(spsGlulam).size(), 1u);
    EXPECT_EQ(db.shapesWith(spsGlulam)[0]->name(), QStringLiteral("GL3X6"));
    ASSERT_EQ(db.shapesWith(spsLumberPly).size(), 1u);
    EXPECT_EQ(db.shapesWith(spsLumberPly)[0]->name(), QStringLiteral("PLY2X4"));
    // The shipped file is of the present version: its glulam sizes are in set 13.
    EXPECT_FALSE(database().shapesWith(13).empty());
    EXPECT_TRUE(database().shapesWith(15).empty());
}
