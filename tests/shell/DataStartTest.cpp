// What start-up asks of the data library: its session, the building codes, the design modules
// and the area manager's binding to the frame.
#include "shell/ShellTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTCore/DataFiles.h"
#include "QMTData/AreaManager.h"
#include "QMTData/DataLibrary.h"
#include "QMTData/FileSection.h"
#include "QMTData/LoadComboManager.h"
#include "QMTData/Project.h"
#include "QMTData/SavedViewManager.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/core/PrivateMessages.h"

using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {

// Load combinations, data library and global view styles are program-wide and outlive a single
// test, so the fixture clears them before a test, and the combinations and styles again
// afterwards.
class DataStartTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadCombo::Manager::clear();
        resetDataLibrary();
        removeGlobalStyles();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        LoadCombo::Manager::clear();
        removeGlobalStyles();
    }

    // Removes both the file and the styles held in memory. Dropping the memory alone is not
    // enough, since the next start would read the file again.
    static void removeGlobalStyles()
    {
        SetupQMTDataFiles();
        QFile::remove(CSavedViewManager::globalStylesPath());
        CSavedViewManager::resetGlobalStyles();
    }

    // Call before start(), which loads the combinations from the file named here. The setting is
    // written out as well as changed in memory.
    static void useLoadCombinationFile(const QString& path)
    {
        ini.file().loadCombinationFile = path;
        ini.file().write();
    }

    // Writes a scratch file, replacing one of the same name, and answers its path. The file is
    // closed on return, so the content is complete when start() reads it.
    static QString scratch(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(bvtest::scratchDir()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
};

} // namespace

TEST_F(DataStartTest, InteractiveStartSetsUpTheDataLibraryAndBindsTheAreaManager)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(DataLibraryProgramFolder(), gProgramFolder);
    EXPECT_FALSE(isBatchMode());

    // The building codes of the shipped file, named by the settings.
    EXPECT_EQ(LoadCombo::Manager::fileName(), CFileSection::defaultLoadCombinationFile());
    EXPECT_GT(LoadCombo::Manager::findCode(QStringLiteral("ASCE 7-16 Strength (LRFD)")), 0);

    // No connection design module is installed beside the program.
    EXPECT_FALSE(theController.connectionDesignSoftwareIsPresent());
    EXPECT_TRUE(theController.designSoftwareIsPresent());

    // Binding is checked from both ends: start() ties the area manager to the frame and its
    // progress message, and finish() must untie it before the frame is gone.
    EXPECT_EQ(theAreaManager.controlWindow(), static_cast<CMsgTarget*>(frame()));
    EXPECT_EQ(theAreaManager.progressMessage(), WM_STATUS_PROGRESS);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(theAreaManager.controlWindow(), nullptr) << "a closed frame receives nothing";
}

TEST_F(DataStartTest, AMissingLoadCombinationFileLeavesNoBuildingCodesAndStartUpGoesOn)
{
    // The name is of a file that is not written, so the start meets a missing file. Unlike the
    // damaged file in the next test, this passes without a message.
    useLoadCombinationFile(QDir(bvtest::scratchDir()).filePath(QStringLiteral("no such file.txt")));
    ScriptedMessageBoxes boxes; // no box is expected
    ASSERT_TRUE(start());
    EXPECT_EQ(LoadCombo::Manager::codes(), 0);
    EXPECT_NE(frame(), nullptr);
}

TEST_F(DataStartTest, ADamagedLoadCombinationFileIsReportedAndLeftOut)
{
    useLoadCombinationFile(
        scratch(QStringLiteral("combos.txt"), "BVLOADCOMB 1\nCODE\tMine\nCOMB\tX\tstrength\t1.2 Dead\n"));
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("combos.txt, line 3: 'Dead' is not a load source.\n\n"
                                "The building-code combinations are not available."),
                 IDOK);
    ASSERT_TRUE(start());
    EXPECT_EQ(LoadCombo::Manager::codes(), 0);
    EXPECT_NE(frame(), nullptr);
}

TEST_F(DataStartTest, BatchAndValidationRunsPutTheDataLibraryInBatchMode)
{
    const QString dir = QDir(bvtest::scratchDir()).filePath(QStringLiteral("databatch"));
    // Emptied first, so that missing.std really is missing and the validation run finds no files
    // from an earlier run.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QStringList commandLines[] = {
        {QStringLiteral("-i:") + dir + QStringLiteral("/missing.std")},
        {QStringLiteral("-v"), dir},
    };
    for (const QStringList& arguments : commandLines) {
        setArguments(arguments);
        // Both runs end inside start(), which answers false as there is no window to go on with.
        // Batch mode is read before finish(), while the run's state still stands.
        EXPECT_FALSE(start());
        EXPECT_TRUE(isBatchMode()) << arguments.join(' ').toStdString();
        EXPECT_EQ(DataLibraryProgramFolder(), gProgramFolder);
        finish();
    }
    // The next interactive start works with a user again.
    setArguments({});
    // Batch mode is program-wide, so this start has to switch it off again after the two runs
    // above.
    ASSERT_TRUE(start());
    EXPECT_FALSE(isBatchMode());
}

TEST_F(DataStartTest, StartUpReadsTheUsersGlobalViewStyles)
{
    SetupQMTDataFiles();
    CWindowFilter style(wtResults);
    style.setName(QStringLiteral("Members only"));
    ASSERT_TRUE(theProject.savedViewManager().addView(svGlobal, style));
    // Forgets the style in memory but leaves its file, so finding it after start() proves that it
    // was read from disk.
    CSavedViewManager::resetGlobalStyles();

    ASSERT_TRUE(start());
    // Positions count from 1, and this is the sole style saved.
    EXPECT_EQ(theProject.savedViewManager().findView(svGlobal, QStringLiteral("Members only")), 1);
    finish();

    // A damaged styles file is reported; the program starts without the styles.
    QFile f(CSavedViewManager::globalStylesPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("damaged");
    // Closed explicitly because f lives to the end of the test; otherwise the text could still sit
    // in the buffer when start() reads the file.
    f.close();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The saved global view styles in '%1' cannot be read; they are left out.")
                     .arg(QDir::toNativeSeparators(CSavedViewManager::globalStylesPath())),
                 IDOK);
    ASSERT_TRUE(start());
    // The style read by the first start must be gone too, not left over in memory.
    EXPECT_EQ(theProject.savedViewManager().views(svGlobal), 0);
}
