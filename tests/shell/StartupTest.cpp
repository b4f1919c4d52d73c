// Start-up and shutdown of the program in each of its modes, driven through the real application
// object and main frame.
#include "shell/ShellTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/Units.h"
#include "QMTData/Model.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Structure.h"
#include "QMTData/StyleManager.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/StartupWizard.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "results/ValidationRunner.h"
#include "shell/BVMultiDocTemplate.h"
#include "shell/HelpWindow.h"
#include "toolkit/HelpContext.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandle.h"
#include "toolkit/core/SettingsStore.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {

// A file that is missing or cannot be opened gives an empty string, just as an empty file does.
// Tests that must tell these apart ask QFile::exists as well.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Makes the parent folders and replaces any earlier content. The file closes when f goes out of
// scope, so the content is in place on return. A failed ASSERT leaves only this helper, not the
// calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QString scratchFile(const QString& name)
{
    return QDir(bvtest::scratchDir()).filePath(name);
}

// A project file with one node, written through the controller.
void writeProject(const QString& path)
{
    // The project is closed again after saving and the model is checked to be empty. A node found
    // after a later start can therefore only have come from the file.
    QDir().mkpath(QFileInfo(path).path());
    theController.openNewProject();
    theController.newProjectSetup(true);
    ASSERT_NE(theController.generateNode(1.0, 2.0, 3.0), nullptr);
    ASSERT_TRUE(theController.saveProject(path)) << theController.lastFileError().toStdString();
    theController.closeProject();
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 0);
}

} // namespace

// The version code is (major × 16 + tens of the minor) × 16 + its ones. So 9.25 gives (9 × 16 + 2)
// × 16 + 5 = 2341, which is 0x925, and a single digit as in 10.5 counts as ones: 0xA05. All three
// parts must be present and divided by dots.
TEST(BuildValue, ParsesIntoBuildNumberAndVersionCode)
{
    struct Case
    {
        const char* text;
        bool ok;
        int build;
        int code;
    };
    const Case cases[] = {
        {"10.00.0001", true, 1, 0xA00},
        {"10.5.123", true, 123, (10 * 16 + 0) * 16 + 5},
        {"9.25.77", true, 77, (9 * 16 + 2) * 16 + 5},
        {"10.00.123456", true, 1234, 0xA00}, // four digits at most for the build
        {" 10.00.0042", true, 42, 0xA00},
        {"", false, 0, 0},
        {"ten", false, 0, 0},
        {"10.00", false, 0, 0},
        {"10.00.x", false, 0, 0},
        {"10-00-0001", false, 0, 0},
    };
    for (const Case& c : cases) {
        // The -7 is a value that no case expects, so a parser that reports success without filling
        // in both numbers is noticed. After a failure the numbers are not looked at.
        int build = -7, code = -7;
        EXPECT_EQ(CMainApp::parseBuildValue(QString::fromLatin1(c.text), &build, &code), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(build, c.build) << c.text;
            EXPECT_EQ(code, c.code) << c.text;
        }
    }
}

// The fallback is recognisable by its numbers: the text is 10.00.0001 but the build is 0 and the
// code 0x1000, whereas parsing that same text would give 1 and 0xA00.
TEST_F(ShellTest, BuildSettingGivesVersionTextOnlyWhenItParses)
{
    struct Case
    {
        const char* stored; // null: no value
        const char* text;
        int build;
        int code;
    };
    const Case cases[] = {
        {nullptr, "10.00.0001", 0, 0x1000},
        {"garbage", "10.00.0001", 0, 0x1000},
        {"10.00.0042", "10.00.0042", 42, 0xA00},
    };
    for (const Case& c : cases) {
        const QString key = CSettingsStore::productKey() + QStringLiteral("/Build");
        if (c.stored)
            CSettingsStore::setValue(ETSettingsScope::Machine, key, QString::fromLatin1(c.stored));
        else
            CSettingsStore::remove(ETSettingsScope::Machine, key);
        // Constructing the application is enough to read the setting, so the value has to be
        // stored before this line. The object is destroyed at the end of each pass, and the next
        // case constructs a new one.
        CMainApp constructed;
        EXPECT_EQ(gVersionText, QString::fromLatin1(c.text)) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(programState().buildNumber, c.build);
        EXPECT_EQ(programState().versionCode, c.code);
    }
}

// Covers three sessions in a row: a first run that counts 1, a second that carries on from the
// stored count, and starts from counts that cannot be used.
TEST_F(ShellTest, InteractiveStartShowsTheFrameWithItsMenusAndCountsTheRun)
{
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->isVisible());
    // The frame is cast to CMsgTarget so that both sides are compared as pointers to the same base
    // class.
    EXPECT_EQ(AfxGetMainWnd(), static_cast<CMsgTarget*>(frame()));
    EXPECT_EQ(GetMainFrame(), frame());
    QStringList titles;
    for (QAction* a : frame()->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              (QStringList{"&File", "&Edit", "&View", "&Model", "&Load", "&Analyze", "&Design", "&Report", "&Window",
                           "&Help"}));
    EXPECT_TRUE(app->isFirstInstance());
    EXPECT_FALSE(QGuiApplication::windowIcon().pixmap(32, 32).isNull()) << "the program's own icon";
    EXPECT_EQ(programState().runCount, 1);
    EXPECT_EQ(app->currentDocument(), nullptr) << "start-up action 0 does nothing";
    EXPECT_TRUE(gProgramFolder.endsWith(QDir::separator()));
    EXPECT_EQ(finish(), 0);

    ASSERT_TRUE(start());
    EXPECT_EQ(programState().runCount, 2);
    // The base key has to be chosen before readIniInt, which is given only the name of the value.
    // Reading it here shows that the count was stored and not just held in programState.
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    EXPECT_EQ(readIniInt(QStringLiteral("ExeCount")), 2);
    EXPECT_EQ(finish(), 0);

    // A count that cannot grow, or a damaged one, starts again.
    for (int stored : {std::numeric_limits<int>::max(), -7}) {
        // One more than the largest int would overflow, and a negative number is no count of runs.
        // Either way the run counts as the first.
        setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
        writeIniInt(QStringLiteral("ExeCount"), stored);
        ASSERT_TRUE(start());
        EXPECT_EQ(programState().runCount, 1) << stored;
        EXPECT_EQ(finish(), 0);
    }
}

// The preference is written before each start, since it is during start() that the action runs.
// The document must be unnamed and the undo list empty, as for a project the user has just begun.
TEST_F(ShellTest, StartupActionsByThePreferences)
{
    // Choices 1 to 4 make a new project of that structure type.
    struct Case
    {
        int choice;
        ETStructure type;
    };
    const Case cases[] = {{1, esPlaneTruss}, {2, esPlaneFrame}, {3, esSpaceTruss}, {4, esSpaceFrame}};
    for (const Case& c : cases) {
        setStartupProject(c.choice);
        ASSERT_TRUE(start());
        ASSERT_NE(app->currentDocument(), nullptr) << c.choice;
        EXPECT_FALSE(app->currentDocument()->isNamed());
        EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Brevant - 10.00.0001"));
        EXPECT_TRUE(theController.isProjectOpen());
        EXPECT_EQ(theStructure.type, c.type) << c.choice;
        EXPECT_TRUE(theController.undoMenu().isEmpty()) << "the type of a new project is no step to undo";
        // File New afterwards makes a space frame again.
        app->OnFileNew();
        // The type from the preference applies to the start-up project only. After choice 1, for
        // example, the start-up project is a plane truss and the next File New is a space frame.
        EXPECT_EQ(theStructure.type, esSpaceFrame) << c.choice;
        finish();
    }

    // 5 without a recent file does nothing.
    setStartupProject(5);
    ASSERT_TRUE(start());
    // The start itself succeeds; there is just no document.
    EXPECT_EQ(app->currentDocument(), nullptr);
}

TEST_F(ShellTest, StartupActionFiveOpensTheFirstRecentFile)
{
    const QString project = scratchFile(QStringLiteral("recent/first.bvp"));
    // The file exists but its content cannot be read as a project, so the failure comes from
    // opening it and not from a missing path.
    writeFile(project, "not a project");
    CRecentFileList recent;
    recent.Add(project);
    // start() works with a list of its own, so the entry must be written to the settings to be
    // found there.
    recent.WriteList();
    setStartupProject(5);

    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    ASSERT_TRUE(start());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(
        boxes.texts()[0].startsWith(QStringLiteral("Could not open '%1'.").arg(QDir::toNativeSeparators(project))))
        << boxes.texts()[0].toStdString();
    // A recent file that cannot be opened leaves the list.
    EXPECT_EQ(app->recentFiles().count(), 0);
}

// Three routes lead to an open project. Each must end with a named document, its one node in the
// model and its path at the head of the recent list. The preference for a new project, set in the
// last two cases, must not take effect.
TEST_F(ShellTest, ProjectsOpenFromTheRecentList_TheCommandLine_AndRecoveryCopies)
{
    struct Case
    {
        const char* name;
        // For a recovery copy this is not the path that was written: the copy is renamed before it
        // is opened, and the document carries the new name.
        std::function<QString()> prepare; // answers the path the project opens from
        bool toldOfRecovery;
    };
    const Case cases[] = {
        {"first recent file (start-up action 5)",
         [] {
             const QString path = scratchFile(QStringLiteral("open/recent.bvp"));
             writeProject(path);
             CRecentFileList recent;
             recent.Add(path);
             recent.WriteList();
             setStartupProject(5);
             return path;
         },
         false},
        {"command line",
         [] {
             const QString path = scratchFile(QStringLiteral("open/cmdline.bvp"));
             writeProject(path);
             setStartupProject(1); // suppressed by the file to open
             setArguments({path});
             return path;
         },
         false},
        {"recovery copy",
         [] {
             // The last 17 characters of the name, the tilde, 12 letters and .BV!, give way to
             // .BVP, so the project opens as Frame.BVP.
             writeProject(QDir(RecoveryFolder()).filePath(QStringLiteral("Frame~abcdefghijkl.BV!")));
             setStartupProject(1); // suppressed by the recovered project
             return QDir(RecoveryFolder()).filePath(QStringLiteral("Frame.BVP"));
         },
         true},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, so it is called by hand here to begin every case
        // afresh.
        SetUp();
        const QString path = c.prepare();
        // An answer is scripted only for the recovery case, which is the one expected to show a
        // message.
        ScriptedMessageBoxes boxes;
        if (c.toldOfRecovery)
            boxes.expect(
                QStringLiteral("The project '%1' has been opened up in the temporary file directory, you should "
                               "save it in a more permanent location as soon as possible.")
                    .arg(QDir::toNativeSeparators(path)),
                IDOK);
        ASSERT_TRUE(start()) << c.name;
        ASSERT_NE(app->currentDocument(), nullptr) << c.name;
        EXPECT_EQ(app->currentDocument()->GetPathName(), QDir::toNativeSeparators(path)) << c.name;
        EXPECT_TRUE(app->currentDocument()->isNamed()) << c.name;
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 1) << c.name;
        EXPECT_TRUE(theController.isProjectOpen());
        EXPECT_EQ(app->recentFiles()[0], QDir::toNativeSeparators(path)) << c.name;
        finish();
    }
}

// Choice 6 brings up the wizard. Cancelling it is not a failed start: start() still returns true,
// and the program runs without a project.
TEST_F(ShellTest, StartupWizardActsOnlyWhenFinished)
{
    setStartupProject(6);
    struct Case
    {
        const char* name;
        ScriptedDialogs::Step step;
        bool newProject;
    };
    const Case cases[] = {
        {"cancelled", ScriptedDialogs::press(IDCANCEL), false},
        {"finished with a new project", ScriptedDialogs::press(ID_WIZFINISH), true},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("New Project Setup"), c.step);
        ASSERT_TRUE(start()) << c.name;
        EXPECT_EQ(app->currentDocument() != nullptr, c.newProject) << c.name;
        finish();
    }
}

TEST_F(ShellTest, StartupWizardMakesANewProjectOfTheTypeChosen)
{
    setStartupProject(6);
    for (ETStructure type : {esPlaneTruss, esPlaneFrame, esSpaceTruss, esSpaceFrame}) {
        ScriptedDialogs dialogs;
        // The step runs later, inside start(), so the type is captured by value.
        dialogs.expect(QStringLiteral("New Project Setup"), [type](QDialog& d) {
            auto* structure = qobject_cast<QComboBox*>(CDlgItems::find(&d, CStartupWizard::IDC_STRUCTURE));
            ASSERT_NE(structure, nullptr);
            // The row is looked up by the structure type stored with it, so the test does not
            // depend on the order or wording of the list.
            structure->setCurrentIndex(structure->findData(int(type)));
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        ASSERT_TRUE(start()) << type;
        ASSERT_NE(app->currentDocument(), nullptr) << type;
        EXPECT_EQ(theStructure.type, type);
        EXPECT_TRUE(theController.undoMenu().isEmpty());
        finish();
    }
}

// The content of the listed file is no project, so trying to open it would bring up a message and
// drop it from the list. The count of 1 at the end shows that it was not tried.
TEST_F(ShellTest, StartupWizardRecentChoiceWithoutSelectionDoesNothing)
{
    const QString project = scratchFile(QStringLiteral("recent/only.bvp"));
    writeFile(project, "x");
    CRecentFileList recent;
    recent.Add(project);
    recent.WriteList();
    setStartupProject(6);

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("New Project Setup"), [](QDialog& d) {
        // The recent list offers the project; the user clears the selection and finishes.
        auto* list = qobject_cast<QListWidget*>(CDlgItems::find(&d, CStartupWizard::IDC_RECENT_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 1);
        list->setCurrentRow(-1);
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(app->currentDocument(), nullptr);
    EXPECT_EQ(app->recentFiles().count(), 1);
}

// The file on the command line cancels the start-up action even when it cannot be opened.
// Otherwise choice 1 would have left a new project here.
TEST_F(ShellTest, AProjectOnTheCommandLineSuppressesTheStartupAction)
{
    setStartupProject(1);
    const QString project = scratchFile(QStringLiteral("cmdline.bvp"));
    writeFile(project, "not a project");
    setArguments({project});

    ScriptedMessageBoxes boxes;
    boxes.answer(IDOK);
    // The file's reason is the only message; the program starts with no project, as after a
    // cancelled open.
    EXPECT_TRUE(start()) << "a file that cannot be opened does not end start-up";
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(
        boxes.texts()[0].startsWith(QStringLiteral("Could not open '%1'.").arg(QDir::toNativeSeparators(project))));
    // The parsed command stays FileOpen after the failure; it does not fall back to making a new
    // file.
    EXPECT_EQ(app->commandLineInfo().m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(app->currentDocument(), nullptr) << "no new project was made";
    EXPECT_TRUE(frame()->isVisible());
}

// A recovery copy that cannot be read does not cancel the start-up action, unlike an unreadable
// file named on the command line. The rename comes before the attempt to open, so the copy has its
// new name even though opening fails.
TEST_F(ShellTest, TheFirstInstanceTakesUpARecoveryCopyLeftByACrash)
{
    setStartupProject(1);
    const QString copy = QDir(RecoveryFolder()).filePath(QStringLiteral("Frame~abcdefghijkl.BV!"));
    writeFile(copy, "unsaved project");
    ScriptedMessageBoxes boxes;
    // The message about the unreadable copy has to be answered for start() to go on.
    boxes.answerDefaults();
    ASSERT_TRUE(start());
    // The copy is renamed to the project's title with ".BVP" (its last 17 characters replaced)
    // and opened from there.
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(QDir(RecoveryFolder()).filePath(QStringLiteral("Frame.BVP"))));
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Could not open"))) << boxes.texts()[0].toStdString();
    // It could not be read back, so the start-up action (a new project) ran.
    EXPECT_NE(app->currentDocument(), nullptr);
}

// When both a recovery copy and a named project are waiting, the user decides. No opens the named
// project and leaves the copy on disk, so the question can come again; Yes opens the copy under
// its new name.
TEST_F(ShellTest, ARecoveryCopyTakesThePlaceOfTheProjectOnTheCommandLineOnlyWhenTheUserSays)
{
    const QString named = scratchFile(QStringLiteral("cmdline/Named.bvp"));
    const QString copy = QDir(RecoveryFolder()).filePath(QStringLiteral("Lost~abcdefghijkl.BV!"));
    // Only the beginning of the question is compared, up to the point where the details of when
    // the copy was written follow. The part naming the project is looked for separately.
    const QString question =
        QStringLiteral("Brevant did not end normally and left a recovery copy of the unsaved project 'Lost', written ");
    const QString namedPart =
        QStringLiteral("in place of '%1', the project named on the command line?").arg(QDir::toNativeSeparators(named));
    for (int answer : {IDNO, IDYES}) {
        // Both answers need the same starting point, a named project and an untouched copy, so the
        // fixture and both files are set up again for each.
        SetUp();
        writeProject(named);
        writeProject(copy);
        setArguments({named});
        ScriptedMessageBoxes boxes;
        boxes.answer(answer);
        if (answer == IDYES)
            boxes.answer(IDOK); // where the recovered project now lies
        ASSERT_TRUE(start()) << answer;
        ASSERT_GE(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(question)) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(namedPart)) << boxes.texts()[0].toStdString();
        // The low four bits of a message box type hold its set of buttons. The mask drops the icon
        // and default button flags, which the test leaves open.
        EXPECT_EQ(boxes.requests()[0].type & 0xF, UINT(MB_YESNO));
        ASSERT_NE(app->currentDocument(), nullptr);
        if (answer == IDNO) {
            EXPECT_EQ(boxes.texts().size(), 1);
            EXPECT_EQ(app->currentDocument()->GetPathName(), QDir::toNativeSeparators(named));
            EXPECT_TRUE(QFile::exists(copy)) << "kept for the next start";
        } else {
            const QString recovered = QDir(RecoveryFolder()).filePath(QStringLiteral("Lost.BVP"));
            EXPECT_EQ(app->currentDocument()->GetPathName(), QDir::toNativeSeparators(recovered));
            EXPECT_FALSE(QFile::exists(copy));
        }
        finish();
    }
}

TEST_F(ShellTest, StartingUpRemovesUnfinishedWritesOfRecoveryCopiesOnly)
{
    const QDir folder(RecoveryFolder());
    // The name is that of a complete recovery copy with a temporary ending added. Because of the
    // ending it must be removed and not opened as a project.
    const QString unfinished = folder.filePath(QStringLiteral("Frame~abcdefghijkl.BV!.~brevant-x1.tmp"));
    const QString users = folder.filePath(QStringLiteral("notes.txt"));
    writeFile(unfinished, "a copy cut short");
    writeFile(users, "kept");
    // Access and modification times are both moved back by 60 seconds, so that the file looks like
    // a leftover and not like a write still going on.
    const struct timespec t = {std::time(nullptr) - 60, 0};
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(unfinished).constData(), times, 0), 0);
    ASSERT_TRUE(start());
    EXPECT_FALSE(QFile::exists(unfinished));
    EXPECT_TRUE(QFile::exists(users));
    EXPECT_EQ(app->currentDocument(), nullptr) << "nothing to recover: the start-up action (none) ran";
}

// Frame.BVP and Frame (2).BVP are both taken, so the next copy has to become Frame (3).BVP. The
// two earlier files are read back in full, because a file that merely still exists could have been
// overwritten.
TEST_F(ShellTest, ASecondRecoveredProjectOfTheSameNameNeverReplacesTheFirst)
{
    const QDir folder(RecoveryFolder());
    const QByteArray earlier("the project recovered after the first crash");
    writeFile(folder.filePath(QStringLiteral("Frame.BVP")), earlier);
    writeFile(folder.filePath(QStringLiteral("Frame (2).BVP")), earlier);
    const QString copy = folder.filePath(QStringLiteral("Frame~mnopqrstuvwx.BV!"));
    writeFile(copy, "unsaved project");
    ScriptedMessageBoxes boxes;
    boxes.answerDefaults();
    ASSERT_TRUE(start());
    EXPECT_FALSE(QFile::exists(copy));
    for (const char* kept : {"Frame.BVP", "Frame (2).BVP"}) {
        QFile f(folder.filePath(QString::fromLatin1(kept)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kept;
        EXPECT_EQ(f.readAll(), earlier) << kept;
    }
    QFile f(folder.filePath(QStringLiteral("Frame (3).BVP")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text is no project and cannot be opened, yet it is preserved byte for byte under the new
    // name.
    EXPECT_EQ(f.readAll(), QByteArray("unsaved project"));
}

// The other side of the second-instance test: holds the single-instance key until its input ends.
TEST(ShellProbe, DISABLED_HoldTheInstanceKey)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs; the next test starts it by name
    // in a process of its own. Exit code 3 means that the key was already taken. std::_Exit ends
    // the process at once, without destructors or exit handlers.
    if (!FirstInstance(QString::fromLatin1(kWindowClassName)))
        std::_Exit(3);
    bvtest::holdUntilInputEnds();
}

TEST_F(ShellTest, ASecondInstanceLeavesRecoveryCopiesButRunsTheStartupAction)
{
    QProcess first;
    // The probe must be running before start(), which then finds the key taken and counts itself
    // as a second instance.
    ASSERT_TRUE(bvtest::startProbe(first, QStringLiteral("ShellProbe.DISABLED_HoldTheInstanceKey")));

    setStartupProject(1);
    // The copy might belong to the instance that is still running, so only a first instance may
    // take it up.
    const QString copy = QDir(RecoveryFolder()).filePath(QStringLiteral("Frame~abcdefghijkl.BV!"));
    writeFile(copy, "unsaved project");
    ASSERT_TRUE(start());
    EXPECT_FALSE(app->isFirstInstance());
    EXPECT_TRUE(QFile::exists(copy)) << "a second instance leaves the copy alone";
    EXPECT_NE(app->currentDocument(), nullptr) << "the start-up action ran";

    // Closing the pipe ends the input the probe is waiting on, and so releases the key. Waiting
    // for the process keeps it from holding the key into the next test.
    first.closeWriteChannel();
    EXPECT_TRUE(first.waitForFinished(30000));
}

// In a batch run start() returns false because there is no interactive session to enter, so false
// is no sign of failure here. The outcome is in the exit code from finish() and in the text file
// beside the input.
TEST_F(ShellTest, BatchRunsEndWithTheirExitCodeAndHideTheFrame)
{
    struct Case
    {
        const char* name;
        QString input;
        QByteArray content; // empty: the file does not exist
        int exitCode;
        const char* output; // start of the output file; null: no output file
    };
    const QString dir = scratchFile(QStringLiteral("batch"));
    QDir(dir).removeRecursively();
    const Case cases[] = {
        {"missing input", dir + QStringLiteral("/missing.std"), {}, -1, "Could not open file: '"},
        {"a project file", dir + QStringLiteral("/frame.bvp"), "project", -1, nullptr},
        {"a STAAD file the reader refuses", dir + QStringLiteral("/frame.std"), "STAAD SPACE\nFINISH\n", -3,
         "No Joint Coordinates Found!"},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, so an output file found afterwards was written by
        // this run. The last two cases share the name frame.txt.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        if (!c.content.isEmpty())
            writeFile(c.input, c.content);
        setArguments({QStringLiteral("-i:") + c.input});
        EXPECT_FALSE(start()) << c.name;
        EXPECT_TRUE(gBatchMode);
        // Everything up to and including the last dot is kept and txt is added: frame.std gives
        // frame.txt.
        EXPECT_EQ(programState().batchOutputPath, c.input.left(c.input.lastIndexOf('.') + 1) + "txt");
        // A closed frame is deleted only when deferred deletes are processed, so this has to come
        // before the check that it is gone.
        bvtest::flushDeferredDeletes();
        EXPECT_EQ(frame(), nullptr) << c.name << ": the frame was closed";
        const QString output = readText(programState().batchOutputPath);
        if (c.output)
            EXPECT_TRUE(output.startsWith(QString::fromLatin1(c.output))) << c.name << ": " << output.toStdString();
        else
            EXPECT_FALSE(QFile::exists(programState().batchOutputPath)) << c.name;
        EXPECT_EQ(finish(), c.exitCode) << c.name;
    }
}

// The two projects are found although one lies in a subfolder and the other has its extension in
// capitals; notes.txt is not counted. Neither has a script beside it, so both are reported as
// missing one and the run ends with -1.
TEST_F(ShellTest, ValidationRunsWriteTheirLogAndReturnTheRunnersCode)
{
    const QString folder = scratchFile(QStringLiteral("validation"));
    QDir(folder).removeRecursively();
    writeFile(folder + QStringLiteral("/a/one.bvp"), "p");
    writeFile(folder + QStringLiteral("/two.BVP"), "p");
    writeFile(folder + QStringLiteral("/notes.txt"), "n");
    const QString log = scratchFile(QStringLiteral("validation.html"));
    QFile::remove(log);

    setArguments({QStringLiteral("-v"), folder, QStringLiteral("/o:") + log});
    EXPECT_FALSE(start());
    EXPECT_TRUE(gValidationMode);
    EXPECT_TRUE(gBatchMode);
    EXPECT_EQ(gValidationFolder, folder);
    const QString html = readText(log);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE HTML>\n<html>\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>We found 2 .bvp project files.</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p class='orange'><b>2</b> missing .TXT script(s)?</p>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>\n")));
    EXPECT_EQ(finish(), -1) << "no project was validated";

    // Without a log file nothing is validated.
    setArguments({QStringLiteral("-v"), folder});
    EXPECT_FALSE(start());
    // This code differs from the -1 above, so a missing log file can be told from a run in which
    // no project was validated.
    EXPECT_EQ(finish(), -3);

    // A folder that is not there, or holds no project, is a failure with its reason.
    const QString empty = scratchFile(QStringLiteral("validation-empty"));
    QDir().mkpath(empty);
    const struct
    {
        QString folder;
        QString reason;
    } failures[] = {
        {folder + QStringLiteral("-missing"),
         QStringLiteral("<p class='red'>The validation folder '%1' does not exist.</p>")
             .arg(QDir::toNativeSeparators(folder + QStringLiteral("-missing")))},
        {empty, QStringLiteral("<p class='orange'>No .bvp project files were found.</p>")},
    };
    for (const auto& f : failures) {
        // The log is removed first, so that a report left by the previous run cannot satisfy the
        // checks below.
        QFile::remove(log);
        setArguments({QStringLiteral("-v"), f.folder, QStringLiteral("/o:") + log});
        EXPECT_FALSE(start());
        const QString report = readText(log);
        EXPECT_FALSE(report.contains(QStringLiteral("SUCCESS"))) << f.folder.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("<h2 class='red'>FAILURE!</h2>\n") + f.reason))
            << report.toStdString();
        // Any code but 0 will do here; the reason is checked in the report.
        EXPECT_NE(finish(), 0) << f.folder.toStdString();
    }
}

TEST_F(ShellTest, ExitClosesTheFrameUnlessTheUserKeepsTheProject)
{
    setStartupProject(1); // a new project, changed and not saved
    ASSERT_TRUE(start());
    // The question about saving is expected only because the project is marked as changed.
    theController.setProjectChanged();
    // A QPointer turns null when its object is deleted, so it can be asked about the frame after
    // the frame has gone.
    QPointer<CMainFrame> mainFrame = frame();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDCANCEL);
        mainFrame->OnCommand(ID_APP_EXIT, 0);
    }
    // After Cancel the deferred deletes are carried out as well. A frame wrongly marked for
    // deletion would vanish here and fail the next check.
    bvtest::flushDeferredDeletes();
    ASSERT_FALSE(mainFrame.isNull());
    EXPECT_TRUE(mainFrame->isVisible());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDNO);
        mainFrame->OnCommand(ID_APP_EXIT, 0);
    }
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(mainFrame.isNull());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(finish(), 0);
}

// A failed write must not keep the program from ending. It shows one message and leaves the styles
// marked as unsaved, while a successful write shows none and clears the mark.
TEST_F(ShellTest, StylesNotYetWrittenAreWrittenAtExit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the style file's folder should be: nothing can be written there.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    // A path that runs through a plain file fails for every user, whereas a folder without write
    // permission would not stop an administrator.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case
    {
        const char* what;
        QString file;
        bool written;
    };
    const Case cases[] = {
        {"a writable file", dir.filePath(QStringLiteral("styles.bvstyles")), true},
        {"a file that cannot be written", dir.filePath(QStringLiteral("blocker/styles.bvstyles")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start());
        // Set after start() and before any style is added, so finish() writes to the test's own
        // file.
        theStyleManager().setStyleFile(c.file);
        // Only the style added here (the start may have read others from the user's file).
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
        // The style gets one table, so that the file read back can be checked for its content as
        // well as its name.
        auto style = std::make_unique<CReport>(QStringLiteral("Kept At Exit"));
        style->addObject(std::make_unique<CReportTable>(tbNodeCoordinates));
        ASSERT_TRUE(theStyleManager().addCustomStyle(std::move(style)).isEmpty());
        ASSERT_TRUE(theStyleManager().isDirty());
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        EXPECT_EQ(finish(), 0) << "the program ends either way";
        EXPECT_EQ(theStyleManager().isDirty(), !c.written);
        if (c.written) {
            EXPECT_TRUE(boxes.texts().isEmpty());
            // A second manager reads the file from disk, so what it finds cannot come from the
            // memory of the one that wrote it. An empty string from restoreFromFile means no
            // error.
            CStyleManager reread;
            reread.setStyleFile(c.file);
            ASSERT_TRUE(reread.restoreFromFile().isEmpty());
            ASSERT_EQ(reread.customStyles(), 1);
            EXPECT_EQ(reread.customStyle(1)->name(), QStringLiteral("Kept At Exit"));
            EXPECT_EQ(reread.customStyle(1)->objects(), 1);
        } else {
            ASSERT_EQ(boxes.texts().size(), 1);
            EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("Unable to save the report styles to")));
        }
        // The style manager is shared by the whole process. Its path and styles are cleared so
        // that later starts do not write into the temporary folder, which is deleted with this
        // test.
        theStyleManager().setStyleFile({});
        while (theStyleManager().customStyles() > 0)
            theStyleManager().removeCustomStyle(theStyleManager().customStyle(1), 2);
    }
}

// Each case runs two sessions: the first chooses units and ends, the second must come up with the
// same ones. Style 0 is tested after others have been stored, so a choice of the default has to
// replace them.
TEST_F(ShellTest, TheUnitsChosenAreKeptForTheNextSession)
{
    struct Case
    {
        int style;
        int decimals;
        const char* custom; // a custom length unit, or none
    };
    const Case cases[] = {{3, 2, nullptr}, {7, 5, nullptr}, {CustomUnitStyle, 4, "mm"}, {0, 3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(start());
        if (c.custom) {
            Units::resetCustomStyle(2);
            // Custom units are chosen by their index in UnitArray. Kind and name must both match,
            // and -1 remains if there is no such unit.
            int unit = -1;
            for (int i = 0; i < int(Units::UnitArray.size()); ++i)
                if (Units::UnitArray[i].kind == unLength
                    && QLatin1String(Units::UnitArray[i].name) == QLatin1String(c.custom))
                    unit = i;
            ASSERT_GE(unit, 0);
            ASSERT_TRUE(Units::setCustomUnit(unLength, unit));
        }
        // The style is chosen by a message to the frame, with its number as the last argument, and
        // the decimals are set directly.
        sendMessage(frame(), WM_SELECT_UNITS, 0, c.style);
        ASSERT_TRUE(Units::setDecimalPlaces(c.decimals));
        // The whole state is kept as text, so the comparison after the restart takes in the custom
        // unit as well as style and decimals.
        const QString chosen = Units::saveState();
        EXPECT_EQ(finish(), 0);

        // The next session starts from other units and takes up the ones chosen.
        Units::resetToDefaults();
        // The style set here must differ from the one expected, or the test would pass without
        // anything being restored. Style 3, for instance, is preceded by 1, and a chosen 1 would
        // be preceded by 2.
        Units::setStyle(c.style == 1 ? 2 : 1, false);
        ASSERT_TRUE(start());
        EXPECT_EQ(Units::currentStyle(), c.style);
        EXPECT_EQ(Units::decimalPlaces(), c.decimals);
        EXPECT_EQ(Units::saveState(), chosen);
        EXPECT_EQ(finish(), 0);
    }

    // A damaged value leaves the units as they are.
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    // There is no style 99, so the stored text must be ignored and the default style 0, set on the
    // next line, must survive the start.
    CSettingsStore::setValue(ETSettingsScope::User, iniKey(QStringLiteral("Units")), QStringLiteral("style=99"));
    Units::resetToDefaults();
    ASSERT_TRUE(start());
    EXPECT_EQ(Units::currentStyle(), 0);
    EXPECT_EQ(finish(), 0);
    // The units are shared by the process, so the defaults are put back for the tests that follow.
    Units::resetToDefaults();
}

// The application owns the main frame it made: an application that ends without ExitInstance (as
// when a test starts the program again in the same process) takes its frame along.
TEST_F(ShellTest, AnApplicationTakesItsMainFrameAlong)
{
    ASSERT_TRUE(start());
    QPointer<CMainFrame> first = frame();
    ASSERT_FALSE(first.isNull());
    // There is no finish() before this second start, so the first frame can only go together with
    // the application that owned it.
    ASSERT_TRUE(start());
    EXPECT_TRUE(first.isNull()) << "the first application's frame outlived it";
    ASSERT_NE(frame(), nullptr);
    // The main window must be the new frame; destroying the old one must not leave it cleared.
    EXPECT_EQ(AfxGetMainWnd(), static_cast<CMsgTarget*>(frame()));
    EXPECT_EQ(finish(), 0);
}

// Dialog code can leave its own resource module current. The first idle call, with count 0,
// switches back to the program's module and asks for more idle time; the call with count 1 returns
// false and leaves the module alone.
TEST_F(ShellTest, IdleTimeMakesTheProgramsResourcesCurrentAgain)
{
    ASSERT_TRUE(start());
    UseDialogResources();
    EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule());
    EXPECT_TRUE(app->OnIdle(0));
    EXPECT_EQ(AfxGetResourceHandle(), Brevant10Module());
    // The dialog resources are selected again so that a switch by the second call would show.
    UseDialogResources();
    EXPECT_FALSE(app->OnIdle(1));
    EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule()) << "only the first call of an idle period switches";
}

TEST_F(ShellTest, AHelpContextFromHelpModeOpensItsTopicWhileTheProgramRuns)
{
    ASSERT_TRUE(start());
    AfxShowHelpContext(DialogHelpContext(CStartupWizard::IDD));
    CHelpWindow* help = CHelpWindow::instance(false);
    ASSERT_NE(help, nullptr);
    // Only the end of the path is compared, since the folder holding the help files depends on
    // where the program runs.
    EXPECT_TRUE(help->currentUrl().path().endsWith(QStringLiteral("/topics/startup-wizard.html")))
        << help->currentUrl().toString().toStdString();
    // The window is hidden first, so that if it is visible at the end, the request made after
    // finish() must have opened it.
    help->hide();
    EXPECT_EQ(finish(), 0);
    AfxShowHelpContext(1);
    EXPECT_FALSE(help->isVisible()) << "no help opens once the program has ended";
}
