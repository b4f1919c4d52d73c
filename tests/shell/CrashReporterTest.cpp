// The crash reporter: a real crash writes its report; the next start tells the user of it.
#include "shell/ShellTestSupport.h"

#include "common/ScriptedMessageBoxes.h"

#include <QProcess>
#include <csignal>

using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {
// Carries the report folder from the parent test to the crashing child. The probes copy it into
// BREVANT_SETTINGS_DIR, so a name of its own keeps it apart from the settings folder the parent
// runs with.
const char* kCrashFolderVariable = "BV_CRASH_PROBE_FOLDER";

// Leaves a hand-made report as an earlier crash would have, so that the next start() finds it
// without a real crash. Run count and drawing flag go into the Run and Drawing lines, from which
// the start has to choose its message.
QString writePending(const QString& name, int runCount, bool inDrawing)
{
    const QString path = QDir(CCrashReporter::reportFolder()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("Brevant crash report\nVersion: 10.00.0001\nRun: %1\nSignal: 11 SIGSEGV (invalid memory "
                           "access)\nDrawing: %2\nBacktrace:\n")
                .arg(runCount)
                .arg(inDrawing ? QStringLiteral("yes") : QStringLiteral("no"))
                .toUtf8());
    return path;
}
} // namespace

// The crashing side of the tests below: installs the reporter and crashes, outside or inside
// drawing.
TEST(ShellProbe, DISABLED_CrashAfterInstall)
{
    // Set before install(), because the parent looks for the report in the crash folder below this
    // one.
    qputenv("BREVANT_SETTINGS_DIR", qgetenv(kCrashFolderVariable));
    // Version and run count 3 are the values the parent looks for in the report. If install()
    // fails, the probe returns without crashing and the parent's check for a crash exit fails.
    ASSERT_TRUE(CCrashReporter::install(QStringLiteral("Brevant"), QStringLiteral("10.00.0042"), 3));
    std::raise(SIGSEGV);
}
TEST(ShellProbe, DISABLED_CrashWhileDrawing)
{
    qputenv("BREVANT_SETTINGS_DIR", qgetenv(kCrashFolderVariable));
    ASSERT_TRUE(CCrashReporter::install(QStringLiteral("Brevant"), QStringLiteral("10.00.0042"), 3));
    // Has to be a named object: it must still be alive when the signal is raised, and a temporary
    // would be gone by then.
    const CCrashReporter::Drawing drawing;
    std::raise(SIGSEGV);
}

// Runs a crashing probe in a child process and answers the text of the report it left.
QString crashReport(const char* probe, const QString& folder)
{
    // Reports left by an earlier run would break the count of exactly one below.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCrashFolderVariable), folder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // The child is this same test program, narrowed to one probe. The DISABLED_ prefix keeps the
    // probes out of ordinary runs, where they would bring down the whole test process, so the
    // second switch is needed to run one here.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ShellProbe.") + QLatin1String(probe),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the process still ends by its signal";
    const QStringList reports = QDir(folder + QStringLiteral("/crash")).entryList({QStringLiteral("*.pending")});
    EXPECT_EQ(reports.size(), 1);
    // An empty answer means there was not exactly one report; callers assert on it before using
    // the path.
    if (reports.size() != 1)
        return {};
    return folder + QStringLiteral("/crash/") + reports[0];
}

TEST(CrashReporter, ACrashWritesAReportWithVersionAndBacktrace)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("crashing"));
    const QString path = crashReport("DISABLED_CrashAfterInstall", folder);
    ASSERT_FALSE(path.isEmpty());
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Brevant crash report\nVersion: 10.00.0042\nRun: 3\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Signal: 11 SIGSEGV"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Backtrace:\n")));
    // Title, version, run, signal, drawing and backtrace heading take six line ends, so a seventh
    // shows at least one line below the heading.
    EXPECT_GT(text.count(QLatin1Char('\n')), 6) << "the backtrace has frames";
    EXPECT_EQ(CCrashReporter::reportRunCount(report.fileName()), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("\nDrawing: no\n"))) << text.toStdString();
    EXPECT_FALSE(CCrashReporter::reportInDrawing(path));
}

TEST(CrashReporter, ACrashWhileDrawingSaysSo)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("crashing-drawing"));
    const QString path = crashReport("DISABLED_CrashWhileDrawing", folder);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(CCrashReporter::reportInDrawing(path));
}

TEST_F(ShellTest, TheNextStartTellsOfACrashByRunCountAndKnownUpdates)
{
    // One earlier crash and what the next start makes of it: start holds the opening words of the
    // message, kept whether the report survives as a .txt file once the user has been told.
    struct Case
    {
        const char* name;
        int runCount;
        bool inDrawing;
        bool newerBuild;
        const char* start;
        bool kept;
    };
    const Case cases[] = {
        {"early run, crash while drawing", 2, true, false,
         "Something has gone wrong...you may need to update your video-card driver. Brevant "
         "graphics preferences will be reduced to lower quality.",
         true},
        {"early run, crash outside drawing", 2, false, false,
         "We're sorry, something has gone wrong in Brevant or the system.", true},
        {"later run", 5, true, false, "We're sorry, something has gone wrong in Brevant or the system.", true},
        {"a newer build exists", 2, true, true,
         "Brevant has crashed. Please download and install the latest update, which "
         "may have corrected this issue.",
         false},
    };
    for (const Case& c : cases) {
        // Runs again for every case, on top of the call gtest makes before the body: the second
        // case expects quality 3 although the first has just lowered it to 2.
        SetUp();
        // Must come before start(), which picks the message by whether a newer build is known.
        if (c.newerBuild)
            UpdateInfo::setLatest(QStringLiteral("BV10"), 99);
        const QString report = writePending(QStringLiteral("crash-earlier.pending"), c.runCount, c.inDrawing);
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        ASSERT_TRUE(start()) << c.name;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.name;
        EXPECT_TRUE(boxes.texts()[0].startsWith(QString::fromUtf8(c.start))) << boxes.texts()[0].toStdString();
        // The mask drops the button bits of the type, leaving the icon to compare.
        EXPECT_EQ(boxes.requests()[0].type & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_FALSE(QFile::exists(report)) << c.name << ": told once";
        // A kept report changes its ending from .pending to .txt, so a later start does not find
        // it as pending again; with a newer build neither file remains.
        EXPECT_EQ(QFile::exists(QString(report).replace(".pending", ".txt")), c.kept) << c.name;
        // Graphics are lowered for a crash in drawing on an early run with no newer build. Run 2
        // in drawing gives quality 2 without hardware acceleration; run 5 in drawing stays at 3
        // with it.
        const bool lowered = c.inDrawing && c.runCount < 5 && !c.newerBuild;
        EXPECT_EQ(ini.graphics().quality, lowered ? 2 : 3) << c.name;
        EXPECT_EQ(ini.graphics().hardwareAcceleration, !lowered) << c.name;
        EXPECT_TRUE(CCrashReporter::installed());
        finish();
    }
}
