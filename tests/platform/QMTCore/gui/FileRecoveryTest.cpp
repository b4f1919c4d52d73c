/*
 * Checks when the recovery copy of an unsaved project is written, found again and deleted.
 * CFileRecovery sends WM_SAVE_PROJECT_COPY to a fake main window, which counts the request and
 * writes a few bytes to the path it gets, so a test can look at the requests as well as at the
 * files in the folder. The fixture gives each of its tests a new recovery folder and clears the
 * current project path. For the crash case the executable starts itself again as a child that ends
 * without running destructors, and the parent searches the shared folder afterwards.
 */
#include "QMTCore/gui/FileRecovery.h"
#include "QMTCore/CrashFile.h"
#include "QMTCore/ProjectFilePath.h"
#include "QMTCore/gui/ProgressDialog.h"

#include "common/TestEnvironment.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kExt = QStringLiteral(".BV!");
const QString kRegistry = QStringLiteral("SOFTWARE\\QMT\\Brevant\\10.0");

// The main window's side of the recovery copy: writes the "project" to the path it is given when
// the project is not saved, and reports the project's path.
class FakeFrame : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_SAVE_PROJECT_COPY)
            return 0;
        // Counted before the early returns, so a test can tell a request that was declined from
        // one that was never sent.
        ++requests;
        const QString& path = *reinterpret_cast<const QString*>(wParam);
        // Runs in the middle of a request, before the file exists, so that a test can change the
        // recovery object's state while saveCopyNow() waits for the answer.
        if (during)
            during();
        if (saved || path.isEmpty())
            return 0;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        // The answer has two parts: the file gets the content, and the string behind lParam gets
        // the project path that copyProjectPath() is expected to return.
        f.write(content);
        *reinterpret_cast<QString*>(lParam) = projectPath;
        return 1;
    }

    int requests = 0;
    bool saved = false;
    QByteArray content = "project v1";
    QString projectPath;
    std::function<void()> during;
};

class FileRecovery : public testing::Test
{
protected:
    void SetUp() override
    {
        // The new UUID keeps the tests apart: several expect an empty folder and would fail on a
        // copy left by another.
        SetRecoveryFolder(QDir(bvtest::scratchDir())
                              .filePath(QStringLiteral("recovery-") + QUuid::createUuid().toString(QUuid::Id128)));
        SetCurrentProjectFilePath(QString());
    }
    void TearDown() override { SetRecoveryFolder(QString()); }

    static QStringList filesInFolder() { return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden); }

    FakeFrame frame;
};

// Environment variable that hands the folder to the child process, which shares no variables in
// memory with its parent.
const char* kProbeFolder = "BV_RECOVERY_PROBE_FOLDER";

} // namespace

TEST_F(FileRecovery, AnOpenUnsavedProjectGetsAPrivateUniqueCopy)
{
    CFileRecovery recovery(kRegistry, &frame, kExt);
    EXPECT_FALSE(recovery.saveCopyNow()) << "no project yet";
    // Without a project the object declines by itself; the window is not even asked.
    EXPECT_EQ(frame.requests, 0);

    frame.projectPath = QStringLiteral("/home/eng/Bridge deck.bvp");
    recovery.openProject(frame.projectPath);
    EXPECT_TRUE(recovery.isActive());
    ASSERT_TRUE(recovery.saveCopyNow());
    EXPECT_EQ(frame.requests, 1);
    const QString copy = recovery.copyPath();
    EXPECT_TRUE(recovery.hasCopy());
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(RecoveryFolder()).absoluteFilePath());
    // Project name, "~", 12 letters or digits and the extension. What follows the project name is
    // thus 1 + 12 + 4 = 17 characters, the number the crash test cuts off.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Bridge deck~[A-Za-z0-9]{12}\\.BV!$"))
                    .match(QFileInfo(copy).fileName())
                    .hasMatch())
        << copy.toStdString();
    EXPECT_EQ(recovery.copyProjectPath(), frame.projectPath);
    // The file is on disk by now, so the empty answer shows that CrashFileExists() passes over
    // copies still in use.
    EXPECT_TRUE(CrashFileExists(kExt).isEmpty()) << "this running process holds its copy";

    // Later rounds write the same copy again.
    frame.content = "project v2";
    ASSERT_TRUE(recovery.saveCopyNow());
    EXPECT_EQ(recovery.copyPath(), copy);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("project v2"));

    // A second object (another window, another instance) never shares the name.
    FakeFrame other;
    CFileRecovery second(kRegistry, &other, kExt);
    second.openProject(frame.projectPath);
    ASSERT_TRUE(second.saveCopyNow());
    EXPECT_NE(second.copyPath(), copy);
}

TEST_F(FileRecovery, SavingOrClosingTheProjectRemovesTheCopy)
{
    CFileRecovery recovery(kRegistry, &frame, kExt);
    recovery.newProject();
    ASSERT_TRUE(recovery.saveCopyNow());
    const QString untitled = recovery.copyPath();
    EXPECT_TRUE(QFileInfo(untitled).fileName().startsWith(QStringLiteral("Untitled~")));

    // The new path has to be set before the next copy, which takes its name from it: "Tower~" in
    // place of "Untitled~".
    SetCurrentProjectFilePath(QStringLiteral("/home/eng/Tower.bvp"));
    recovery.projectWasSaved();
    EXPECT_FALSE(QFileInfo::exists(untitled));
    frame.saved = true;
    EXPECT_FALSE(recovery.saveCopyNow()) << "a saved project gets no copy";
    EXPECT_FALSE(recovery.hasCopy());

    frame.saved = false; // changed again
    // Saving removes the copy but leaves the object active, so a later change gets a new one
    // without another openProject().
    ASSERT_TRUE(recovery.saveCopyNow());
    EXPECT_TRUE(QFileInfo(recovery.copyPath()).fileName().startsWith(QStringLiteral("Tower~")));

    recovery.closeProject();
    EXPECT_FALSE(recovery.isActive());
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(recovery.saveCopyNow()) << "no copies after closing";

    recovery.newProject();
    ASSERT_TRUE(recovery.saveCopyNow());
    recovery.newRegistry(); // a new project record drops the old copy
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(FileRecovery, TheCopyEndsWithTheProgramButOutlivesACrash)
{
    {
        // The block ends the object's life while the process runs on, so its destructor has to
        // delete the file.
        CFileRecovery recovery(kRegistry, &frame, kExt);
        recovery.newProject();
        ASSERT_TRUE(recovery.saveCopyNow());
    }
    EXPECT_TRUE(filesInFolder().isEmpty()) << "a normal end leaves nothing behind";

    // Another process writes a copy and dies without clean-up.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kProbeFolder), RecoveryFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // The probe is disabled to keep it out of normal runs. Both flags are needed: the filter picks
    // it alone, the other lets it run although disabled.
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=FileRecoveryProbe.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // 10 comes only from a probe that wrote its copy. A failed copy gives 11, and a failed
    // assertion ends in gtest's own exit code of 1.
    ASSERT_EQ(child.exitCode(), 10) << child.readAllStandardOutput().toStdString();

    const QString leftover = CrashFileExists(kExt);
    ASSERT_FALSE(leftover.isEmpty());
    EXPECT_TRUE(QFileInfo(leftover).fileName().startsWith(QStringLiteral("Crashed~")));
    // The start-up turns the last 17 characters into ".BVP": "Crashed.BVP".
    EXPECT_EQ(QFileInfo(leftover.left(leftover.size() - 17) + QStringLiteral(".BVP")).fileName(),
              QStringLiteral("Crashed.BVP"));
}

// The crashing process's side, run only by the test above.
TEST(FileRecoveryProbe, DISABLED_WriteACopyAndDie)
{
    const QString folder = qEnvironmentVariable(kProbeFolder);
    // Without the variable the probe stops here, before it has set a folder or written a file.
    ASSERT_FALSE(folder.isEmpty());
    SetRecoveryFolder(folder);
    FakeFrame frame;
    CFileRecovery recovery(kRegistry, &frame, kExt);
    recovery.openProject(QStringLiteral("/tmp/Crashed.bvp"));
    // _Exit skips the destructors, as a crash would. A normal return would let the recovery object
    // delete its copy and leave the parent nothing to find.
    std::_Exit(recovery.saveCopyNow() ? 10 : 11);
}

TEST_F(FileRecovery, NoCopyWhileAProgressDialogIsUp)
{
    CFileRecovery recovery(kRegistry, &frame, kExt);
    recovery.newProject();
    SetProgressDialogWindowsEnabled(false);
    StartProgressDialog(QStringLiteral("Analyzing"));
    EXPECT_FALSE(recovery.saveCopyNow());
    EXPECT_EQ(frame.requests, 0);
    KillProgressDialog();
    SetProgressDialogWindowsEnabled(true);
    // The same object copies again once the dialog is gone; the refusal leaves no lasting state.
    EXPECT_TRUE(recovery.saveCopyNow());
}

TEST_F(FileRecovery, ACopyWrittenWhileTheProjectClosesIsNotLeftBehind)
{
    CFileRecovery recovery(kRegistry, &frame, kExt);
    recovery.newProject();
    // closeProject() runs before the frame writes, so it finds no new file to delete. The file
    // appears afterwards, and saveCopyNow() has to notice the closing, remove it and return false.
    frame.during = [&] { recovery.closeProject(); };
    EXPECT_FALSE(recovery.saveCopyNow());
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(QLatin1Char(' ')).toStdString();
}

TEST_F(FileRecovery, TheTimerAsksForCopiesAtTheSetInterval)
{
    // Settings a timer cannot wait for (or no number at all) give the default of 5 minutes; the
    // product is taken in 64 bits (71583 minutes once came out as 12.7 seconds).
    const QString key = QStringLiteral("SOFTWARE/QMT/Brevant/10.0/RecoveryMinutes");
    // The interval is an int in milliseconds, at most 2147483647. 35791 minutes give 2147460000
    // and fit; 35792 give 2147520000 and fall back to 300000. Zero is kept as it is and does not
    // count as a bad setting.
    const struct
    {
        QVariant setting;
        int interval;
    } settings[] = {
        {2, 2 * 60 * 1000},
        {0, 0},
        {35791, 35791 * 60 * 1000},
        {35792, 5 * 60 * 1000},
        {71583, 5 * 60 * 1000},
        {-1, 5 * 60 * 1000},
        {QStringLiteral("ten"), 5 * 60 * 1000},
        {QVariant(qint64(1) << 40), 5 * 60 * 1000},
    };
    for (const auto& s : settings) {
        CSettingsStore::setValue(ETSettingsScope::User, key, s.setting);
        // The setting is read on construction, so each row needs an object of its own.
        EXPECT_EQ(CFileRecovery(kRegistry, &frame, kExt).interval(), s.interval) << s.setting.toString().toStdString();
    }
    CSettingsStore::setValue(ETSettingsScope::User, key, 2);
    CFileRecovery recovery(kRegistry, &frame, kExt);
    EXPECT_EQ(recovery.interval(), 2 * 60 * 1000);
    CSettingsStore::remove(ETSettingsScope::User, key);

    // Milliseconds here, while the stored setting counts minutes.
    recovery.setInterval(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.requests, 0) << "the timer runs only while a project is open";
    recovery.newProject();
    const QDeadlineTimer deadline(10000);
    // A timer fires only while events are processed, so the loop keeps pumping them. Two requests
    // show that it repeats; the deadline ends the wait after 10 seconds if it does not.
    while (frame.requests < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_GE(frame.requests, 2);
    EXPECT_TRUE(recovery.hasCopy());
    recovery.closeProject();
    const int after = frame.requests;
    // Twenty intervals of 1 ms pass, so a timer still running would be due at the next
    // processEvents() and raise the count.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.requests, after);
}
