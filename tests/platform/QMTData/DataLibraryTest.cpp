// The data library's session services and the area manager.
#include "QMTData/DataLibrary.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Chain.h"
#include "QMTData/Model.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Start-up state, batch mode, prefixes and copy flags are shared by the whole process, so the
// reset runs on both sides of a test. The tests rely on it: one expects an empty program folder
// before the first good start, another expects batch mode to be off.
struct DataLibraryTest : testing::Test
{
    void SetUp() override { resetDataLibrary(); }
    void TearDown() override { resetDataLibrary(); }

    // Deletes what an earlier run left before making the folder again. A stale module file there
    // would turn the first "not installed" checks around and make QFile::copy fail.
    static QString folder(const QString& name)
    {
        const QString path = QDir(bvtest::scratchDir()).filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }
};

} // namespace

TEST_F(DataLibraryTest, StartsOnlyForAnExistingProgramFolderAndItsOwnInterface)
{
    const QString program = folder(QStringLiteral("program"));
    EXPECT_FALSE(initializeDataLibrary(program + QStringLiteral("/missing"), kDataLibraryInterface, true));
    EXPECT_FALSE(initializeDataLibrary(QString(), kDataLibraryInterface, true));
    EXPECT_FALSE(initializeDataLibrary(program, kDataLibraryInterface + 1, true));
    // The three refused calls must leave no trace: a missing folder, an empty path and a wrong
    // interface number set no program folder.
    EXPECT_TRUE(DataLibraryProgramFolder().isEmpty());

    // The prefix and the copy flag serve as markers that show whether start-up resets the session.
    // The trailing 7 is dropped, so "Joint" is what gets stored.
    smartPrefix(pkNode, QStringLiteral("Joint7"));
    CData::setCopyFlag(CData::flagName);
    ASSERT_TRUE(initializeDataLibrary(program, kDataLibraryInterface, false));
    EXPECT_EQ(smPrefix[pkNode], QStringLiteral("Joint")); // not a fresh session: kept
    EXPECT_EQ(DataLibraryProgramFolder(), QDir::toNativeSeparators(QDir(program).absolutePath()) + QDir::separator());

    // With true as the last argument the same call restores the default prefix "N" and clears the
    // copy flag set above.
    ASSERT_TRUE(initializeDataLibrary(program, kDataLibraryInterface, true));
    EXPECT_EQ(smPrefix[pkNode], QStringLiteral("N"));
    EXPECT_TRUE(CData::isCopyNormal());
}

TEST_F(DataLibraryTest, BatchModeIsKeptUntilSwitchedOff)
{
    EXPECT_FALSE(isBatchMode());
    setBatchMode();
    EXPECT_TRUE(isBatchMode());
    setBatchMode(false);
    EXPECT_FALSE(isBatchMode());
}

TEST_F(DataLibraryTest, ConnectionToolsNeedTheirModuleInTheProgramFolder)
{
    // Before start-up, and in a program folder without the module.
    EXPECT_FALSE(ConnectionToolsAreInstalled());
    const QString program = folder(QStringLiteral("program"));
    ASSERT_TRUE(initializeDataLibrary(program, kDataLibraryInterface, false));
    EXPECT_FALSE(ConnectionToolsAreInstalled());

    // A file of the module's name that is no library, a library without the module's entry, and
    // the module itself.
    const QString moduleFile =
        QDir(program).filePath(QStringLiteral("lib%1.so").arg(QLatin1String(kConnectionModuleName)));
    {
        // The enclosing block closes the file through its destructor, so the text is on disk
        // before the next check looks at it.
        QFile f(moduleFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    EXPECT_FALSE(ConnectionToolsAreInstalled());
    const QString modules = QStringLiteral(BV_TEST_MODULE_DIR);
    // QFile::copy does not overwrite, so the old file has to go before the next candidate takes
    // its name.
    QFile::remove(moduleFile);
    ASSERT_TRUE(QFile::copy(modules + QStringLiteral("/libBVNoEntryProbe.so"), moduleFile));
    EXPECT_FALSE(ConnectionToolsAreInstalled());
    QFile::remove(moduleFile);
    ASSERT_TRUE(QFile::copy(modules + QStringLiteral("/libBVConnectProbe.so"), moduleFile));
    // The same path answered no twice before this, so an answer remembered from an earlier call
    // would fail here.
    EXPECT_TRUE(ConnectionToolsAreInstalled());

    // Only the program folder counts.
    ASSERT_TRUE(initializeDataLibrary(folder(QStringLiteral("other")), kDataLibraryInterface, false));
    // The first folder still holds the working module. A false answer shows that the new start-up
    // replaced the folder that is searched.
    EXPECT_FALSE(ConnectionToolsAreInstalled());
}

TEST(AreaManager, AnswersTheSidesOfTheModelsAreasAndRunsNoMeshing)
{
    // This test has no fixture and works on the global model, so it clears the model itself, here
    // and at the end.
    theModel.clear();
    CChain boundary;
    boundary.addPoint(CCoordinate(0, 0, 0));
    boundary.addPoint(CCoordinate(120, 0, 0));
    boundary.addPoint(CCoordinate(120, 120, 0));
    ASSERT_TRUE(theModel.add(new CArea(boundary)));
    // Three points give three sides, because the edge from the last point back to the first counts
    // too.
    ASSERT_EQ(theModel.createMissingAreaSides(), 3);

    EXPECT_EQ(theAreaManager.areaSideCount(false), 3);
    EXPECT_EQ(theAreaManager.areaSideCount(true), 0);
    theModel.areaSide(2, EScope::All)->select();
    EXPECT_EQ(theAreaManager.areaSideCount(true), 1);
    // Numbering starts at 1 and runs over the chosen set only: side 2 of the model is number 1
    // among the selected sides. Numbers outside the set, such as 0, give null.
    EXPECT_EQ(theAreaManager.areaSide(1, true), theModel.areaSide(2, EScope::All));
    EXPECT_EQ(theAreaManager.areaSide(3, false), theModel.areaSide(3, EScope::All));
    EXPECT_EQ(theAreaManager.areaSide(2, true), nullptr);
    EXPECT_EQ(theAreaManager.areaSide(0, false), nullptr);

    EXPECT_FALSE(theAreaManager.meshingInProgress());
    // Cancelling with no meshing under way has to be harmless.
    theAreaManager.cancelMeshing();
    EXPECT_FALSE(theAreaManager.meshingInProgress());
    theModel.clear();
    EXPECT_EQ(theAreaManager.areaSideCount(false), 0);
}
