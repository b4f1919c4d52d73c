/*
 * Checks the shipped material table by its counts, standard values and look-ups, then feeds small
 * hand-written tables to the reader to see damaged ones refused and first-version ones renumbered.
 * The tests of the table's content share one database that is filled at its first use and handed
 * out const. The tests that load files of their own build separate CMaterialDatabase objects, so a
 * failed load cannot reach the shared one. Materials made from a position are compared with
 * g_MaterialDatabase instead, because their constructor is given no database.
 */
#include "QMTData/MaterialDatabase.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MatDB;

namespace {

// The file is read once per process. A failed load is reported in each test that calls this,
// because the expectation runs on every call while the load does not.
const CMaterialDatabase& database()
{
    static CMaterialDatabase db;
    // Initialised after db, which it fills. The path starts at the source directory, so the
    // working directory of the run does not matter.
    static const bool loaded = db.load(QDir(bvtest::sourceDir()).filePath(QStringLiteral("data/MaterialDatabase.txt")));
    EXPECT_TRUE(loaded) << db.lastError().toStdString();
    return db;
}

} // namespace

TEST(MaterialDatabase, HoldsTheCommonMaterialsOfEveryFamily)
{
    const CMaterialDatabase& db = database();
    // 20 + 9 + 12 + 13 + 6 = 60, so no material stands outside these five families. A material
    // added to the data file changes this total, its family's count and the counts of the sets it
    // belongs to.
    EXPECT_EQ(db.count(), 60);
    EXPECT_EQ(db.materialsOf(kMaterialSteel).size(), 20u);
    EXPECT_EQ(db.materialsOf(kMaterialColdFormed).size(), 9u);
    EXPECT_EQ(db.materialsOf(kMaterialConcrete).size(), 12u);
    EXPECT_EQ(db.materialsOf(kMaterialWood).size(), 13u);
    EXPECT_EQ(db.materialsOf(kMaterialAluminum).size(), 6u);
    EXPECT_EQ(db.materialsWith(mpsAnalysis).size(), 60u);
    EXPECT_EQ(db.materialsWith(mpsSteel).size(), 29u); // steels and cold-formed steels
    EXPECT_EQ(db.materialsWith(mpsWood).size(), 13u);
    EXPECT_EQ(db.materialsWith(mpsAluminum).size(), 6u);
    // Stops the test on null, as the next line dereferences the same look-up.
    ASSERT_NE(db.root().find(QStringLiteral("Wood\\Sawn Lumber")), nullptr);
    EXPECT_EQ(db.root().find(QStringLiteral("Wood\\Sawn Lumber"))->categories(), 4);
}

struct Known
{
    const char* name;
    const char* property;
    double value;
};

TEST(MaterialDatabase, KnownMaterialsHaveTheirStandardProperties)
{
    const Known cases[] = {
        {"A992", "Fy", 50},
        {"A992", "Fu", 65},
        {"A992", "E", 29000},
        {"A36", "Fy", 36},
        {"A500 Gr C Rect", "Fy", 50},
        {"A53 Gr B", "Fy", 35},
        {"A653 SS Gr 50 Class 1", "E", 29500},
        {"Concrete 4000 psi", "fc", 4.0},
        {"Concrete 4000 psi", "E", 3605},
        {"Lightweight Concrete 3000 psi", "E", 2229},
        {"DF-L No.2", "Fb", 0.9},
        {"DF-L No.2", "E", 1600},
        {"6061-T6", "Fty", 35},
        {"6061-T6", "E", 10100},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + k.property);
        const CDBMaterial* m = database().FindMaterial(QString::fromLatin1(k.name));
        ASSERT_NE(m, nullptr);
        EXPECT_DOUBLE_EQ(m->GetPropertyValue(QString::fromLatin1(k.property)), k.value);
    }
    const CDBMaterial* steel = database().FindMaterial(QStringLiteral("A992"));
    // The density is stored in kips per cubic inch: 1728 cubic inches to the cubic foot and 1000
    // pounds to the kip turn about 0.00028356 into 490.
    EXPECT_NEAR(steel->weightDensity() * 1728.0 * 1000.0, 490.0, 0.01); // pounds per cubic foot
    EXPECT_EQ(steel->yieldStress(), 50);
    EXPECT_EQ(steel->legacyType(), -1);
    EXPECT_FALSE(steel->isConcrete());
    const CDBMaterial* concrete = database().FindMaterial(QStringLiteral("Concrete 5000 psi"));
    EXPECT_TRUE(concrete->isConcrete());
    EXPECT_EQ(concrete->concreteStrength(), 5.0);
    // G = E / (2 (1 + 0.2)) = E / 2.4, with a Poisson's ratio of 0.2.
    EXPECT_NEAR(concrete->shearModulus(), concrete->modulusOfElasticity() / 2.4, 0.01);
    EXPECT_EQ(concrete->legacyType(), -4);
    EXPECT_EQ(database().FindMaterial(QStringLiteral("SP No.2"))->legacyType(), -2);
    EXPECT_EQ(database().FindMaterial(QStringLiteral("6063-T5"))->legacyType(), -3);
}

TEST(MaterialDatabase, LookUpsByNameCategoryAndPath)
{
    const CMaterialDatabase& db = database();
    const CDBMaterial* a572 = db.FindMaterial(QStringLiteral("A572 Gr 50"));
    ASSERT_NE(a572, nullptr);
    // Case and spaces do not count in a name, and the same object comes back, not an equal one.
    EXPECT_EQ(db.FindMaterial(QStringLiteral("a572 gr50")), a572);
    EXPECT_EQ(db.FindMaterial(QStringLiteral("A572 Gr 50"), "Steel"), a572);
    EXPECT_EQ(db.FindMaterial(QStringLiteral("A572 Gr 50"), "Concrete"), nullptr);
    // A category has to be named in full: the beginning of Hot Rolled does not find it.
    EXPECT_EQ(db.FindMaterial(QStringLiteral("A572 Gr 50"), "Steel\\Hot"), nullptr);
    EXPECT_EQ(db.FindMaterial(QStringLiteral("Unobtainium")), nullptr);
    EXPECT_EQ(a572->GetPath(true), QStringLiteral("Steel\\Hot Rolled\\A572 Gr 50"));
    // Each path has to lead back to its own material, so two materials with the same path would
    // fail here.
    for (int i = 0; i < db.count(); ++i)
        EXPECT_EQ(db.FindMaterialByPath(db.material(i)->GetPath(true)), db.material(i));
    // A992 exists, yet a path without its full chain of categories finds nothing.
    EXPECT_EQ(db.FindMaterialByPath(QStringLiteral("Steel\\A992")), nullptr);
    EXPECT_EQ(db.material(0, 0)->name(), QStringLiteral("A36"));
    EXPECT_EQ(db.material(99, 0), nullptr);
}

TEST(MaterialDatabase, MaterialsByDatabasePositionAndTheBlankMaterial)
{
    const CDBMaterial blank(0, -1, -1, -1);
    EXPECT_TRUE(blank.isBlank());
    EXPECT_EQ(blank.family(), kMaterialNone);
    // The look-up below is dereferenced without a check, so an unloaded database has to end the
    // test here.
    ASSERT_TRUE(g_MaterialDatabase.isLoaded()) << g_MaterialDatabase.lastError().toStdString();
    const CDBMaterial first(kMaterialSteel, 0, 0, -1);
    EXPECT_EQ(first, *g_MaterialDatabase.FindMaterial(QStringLiteral("A36")));
    EXPECT_NE(first, blank);
    // Another family at that position, or a grade, gives a blank of the family asked for.
    EXPECT_TRUE(CDBMaterial(kMaterialWood, 0, 0, -1).isBlank());
    EXPECT_TRUE(CDBMaterial(kMaterialSteel, 0, 0, 2).isBlank());
}

TEST(MaterialDatabase, DamagedFilesLeaveItEmptyWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("materials.txt"));
    // The message is a piece of the error each text must give. In the twice case S 1 and s1 are
    // the same name, as case and spaces are dropped. The number after END is the count of
    // materials; the cut off text lacks that line.
    const struct
    {
        const char* what;
        QByteArray text;
        const char* message;
    } bad[] = {
        {"unknown family", "BVMATDB\t1\nF\tX\tPLASTIC\tX\t2\tE\nP1\t\t100\nEND\t1\n", "PLASTIC"},
        {"no modulus", "BVMATDB\t1\nF\tX\tSTEEL\tX\t2\tE\tFy\nS1\t\t\t50\nEND\t1\n", "modulus"},
        {"negative", "BVMATDB\t1\nF\tX\tSTEEL\tX\t2\tE\tFy\nS1\t\t29000\t-50\nEND\t1\n", "negative Fy"},
        {"twice", "BVMATDB\t1\nF\tX\tSTEEL\tX\t2\tE\nS 1\t\t29000\ns1\t\t29000\nEND\t2\n", "twice"},
        {"cut off", "BVMATDB\t1\nF\tX\tSTEEL\tX\t2\tE\nS1\t\t29000\n", "ends before"},
        {"shape file", "BVSHAPEDB\t1\nEND\t0\n", "not a BVMATDB table"},
    };
    CMaterialDatabase db;
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        // Closing flushes the text to disk before load opens the same path.
        f.close();
        EXPECT_FALSE(db.load(path));
        EXPECT_TRUE(db.lastError().contains(QLatin1String(c.message))) << db.lastError().toStdString();
        EXPECT_EQ(db.count(), 0);
        EXPECT_EQ(db.material(0), nullptr);
    }
    EXPECT_FALSE(db.load(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(db.count(), 0);
}

// A user's own database file of the first table version numbered design strengths 1, wood 4 and
// cold-formed steel 6; the program reads it in the present numbers, and so does the file the
// converter makes of it.
TEST(MaterialDatabase, FirstVersionFilesAndTheirConversionHaveTheSetsRenumbered)
{
    const QByteArray v1 = "BVMATDB\t1\n"
                          "F\tS\tSTEEL\tSteel\t1,2,5\tE\nA36\t\t29000\n"
                          "F\tCF\tCOLDFORMED\tCold\t1,2,6\tE\nCF33\t\t29500\n"
                          "F\tW\tWOOD\tWood\t1,2,4\tE\nDF\t\t1600\n"
                          "END\t3\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MaterialDatabase.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(v1);
    f.close();
    const QString converted = dir.filePath(QStringLiteral("converted.txt"));
    QProcess p;
    p.start(
        QStringLiteral("python3"),
        {QDir(bvtest::sourceDir()).filePath(QStringLiteral("data/tools/convert_database_sets.py")), path, converted});
    // This is also false when python3 cannot be started, so the test needs it on the path.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Sets 5 and 6 of the old file both end up in mpsSteel, and 4 in mpsWood. The converted file
    // has the new numbers already, so it must not be mapped a second time.
    for (const QString& file : {path, converted}) {
        SCOPED_TRACE(file.toStdString());
        CMaterialDatabase db;
        ASSERT_TRUE(db.load(file)) << db.lastError().toStdString();
        auto names = [&](int set) {
            QStringList out;
            for (const CDBMaterial* m : db.materialsWith(set))
                out << m->name();
            return out.join(QLatin1Char(' '));
        };
        EXPECT_EQ(names(mpsSteel), QStringLiteral("A36 CF33"));
        EXPECT_EQ(names(mpsWood), QStringLiteral("DF"));
        EXPECT_EQ(names(mpsDesign), QStringLiteral("A36 CF33 DF"));
        // 6 was the cold-formed set of the first version; CF33 must have left it, not just joined
        // mpsSteel.
        EXPECT_EQ(names(6), QString());
    }
    QFile made(converted);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll().startsWith("BVMATDB\t2\n"));

    // The converter refuses what is not a first-version table and writes nothing.
    const QString again = dir.filePath(QStringLiteral("again.txt"));
    p.start(
        QStringLiteral("python3"),
        {QDir(bvtest::sourceDir()).filePath(QStringLiteral("data/tools/convert_database_sets.py")), converted, again});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(again));
}
