#pragma once
// The fixture of the program's start-up tests: each test starts the real application object with a
// command line of its own, on fresh settings, and ends it as the program does.
#include "common/ScriptedMessageBoxes.h"
#include "common/Settle.h"
#include "common/TestEnvironment.h"

#include "BVUser/AppState.h"
#include "BVUser/Controller.h"
#include "QMTCore/CrashFile.h"
#include "QMTCore/FirstInstance.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/TwoColGrid.h"
#include "shell/BVDocument.h"
#include "shell/CrashReporter.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ProjectBar.h"
#include "shell/UpdateCheck.h"
#include "shell/UpdateInfo.h"
#include "toolkit/CmdUI.h"
#include "toolkit/TreeCtrl.h"
#include "toolkit/core/CommandLineParser.h"
#include "toolkit/core/SettingsStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace bvtest {

// The single-instance locks of the tests live in the test run's own folder, so that a program
// running on the same desktop never meets them.
inline void usePrivateRuntimeFolder()
{
    static const bool done = [] {
        const QString folder = QDir(scratchDir()).filePath(QStringLiteral("runtime"));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        return true;
    }();
    (void)done;
}

inline void removeFolderContents(const QString& folder)
{
    QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(f);
}

// Runs the disabled test probe of this test program in a process of its own (no display) with
// the extra environment, and waits until it writes the line "held"; false when it ends or is
// silent for a minute first.
inline bool startProbe(QProcess& probe, const QString& test, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!probe.waitForStarted(30000))
        return false;
    // The probe's test framework writes its own lines first.
    const QDeadlineTimer deadline(60000);
    while (probe.state() == QProcess::Running && !deadline.hasExpired()) {
        if (!probe.canReadLine()) {
            probe.waitForReadyRead(1000);
            continue;
        }
        if (probe.readLine().trimmed() == "held")
            return true;
    }
    return false;
}

// The probe's side: says "held" and waits until its input ends, then leaves at once, without
// cleaning up (as a crash would).
[[noreturn]] inline void holdUntilInputEnds()
{
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char buffer[16];
    while (std::fread(buffer, 1, sizeof(buffer), stdin) > 0) {
    }
    std::_Exit(0);
}

// Saves a grab of the widget as name in the folder BREVANT_SCREENSHOT_DIR names (nothing when it
// is not set).
// The grid line that shows an inspector's row, or -1 when the row is not shown.
inline int lineOfRow(CGridCtrl* grid, int row)
{
    for (int line = 0; line < grid->GetRowCount(); ++line) {
        CGridItem item;
        item.row = line;
        item.col = 1;
        if (grid->GetItem(item) && item.property == row)
            return line;
    }
    return -1;
}

// The Modify tab of the project bar as a test drives it: a row's line and value, a choice from a
// row's list, a typed value.
struct ModifyTab
{
    CProjectBar* bar;

    CEditGrid* grid() const { return bar->editGrid(); }
    int lineOf(int row) const { return lineOfRow(grid(), row); }
    QString valueOf(int row) const { return grid()->GetItemText(lineOf(row), 1); }
    void choose(int row, int index) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        grid()->clickCell(line, 1);
        ASSERT_TRUE(grid()->chooseFromList(line, 1, index));
    }
    void type(int row, const QString& text) const
    {
        const int line = lineOf(row);
        ASSERT_GE(line, 0) << "row " << row << " is not shown";
        ASSERT_TRUE(grid()->editCell(line, 1, text));
    }
};

// Clicks the cell of a grid row (its value column by default) as a user would.
inline void clickRow(CTwoColGrid* grid, int row, int col = 1)
{
    const int line = lineOfRow(grid, row);
    ASSERT_GE(line, 0) << "row " << row << " is not shown";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(line, col).center());
}

inline void saveShot(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// The same as saveShot, but taken from the screen: OpenGL views appear as the window system
// composes them (a widget grab blends their framebuffer's alpha into the window instead).
inline void saveScreenShot(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget->screen())
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    widget->screen()->grabWindow(widget->winId()).save(QDir(dir).filePath(QString::fromLatin1(name)));
}

// The whole screen (popups and tips included) over the frame's rectangle, saved as name in the
// folder BREVANT_SCREENSHOT_DIR names (nothing when it is not set).
inline void saveScreenArea(QWidget* frame, const char* name)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty() || !frame->screen())
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    const QRect r = frame->frameGeometry();
    frame->screen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .save(QDir(dir).filePath(QString::fromLatin1(name)));
}

inline void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        usePrivateRuntimeFolder();
        QApplication::setQuitOnLastWindowClosed(false);
        // A batch run of an earlier test left the store read-only, as it leaves it to the end of
        // the program.
        CSettingsStore::setReadOnly(false);
        QFile::remove(CSettingsStore::fileName(ETSettingsScope::User));
        QFile::remove(CSettingsStore::fileName(ETSettingsScope::Machine));
        CSettingsStore::reset();
        removeFolderContents(RecoveryFolder());
        removeFolderContents(CCrashReporter::reportFolder());
        ReleaseInstance(QString::fromLatin1(kWindowClassName));
        UpdateInfo::reset();
        CUpdateCheck::instance().reset();
        if (theController.isProjectOpen())
            theController.closeProject();
        // What an earlier start of the program left for the rest of its process (a validation
        // run works the engine on this thread) goes with the rest of the program's state.
        appState().reset();
        ini.restoreDefaults(true, true);
        setStartupProject(0);
        setArguments({});
    }

    void TearDown() override { finish(); }

    static void setArguments(const QStringList& arguments)
    {
        CCommandLineParser::setProcessArguments(QStringList{QStringLiteral("Brevant10")} + arguments);
    }

    static void setStartupProject(int choice)
    {
        ini.desktop().startupProject = choice;
        ini.desktop().write();
    }

    // Constructs the application and runs InitInstance.
    BOOL start()
    {
        app = std::make_unique<CMainApp>();
        return app->InitInstance();
    }

    // Ends the application as the program does: ExitInstance gives the exit code.
    int finish()
    {
        if (!app)
            return 0;
        const int code = app->ExitInstance();
        app.reset();
        delete CBVDocument::current();
        flushDeferredDeletes();
        CCrashReporter::uninstall();
        return code;
    }

    CMainFrame* frame() const { return app ? app->mainFrame() : nullptr; }

    std::unique_ptr<CMainApp> app;
};

// The program started and shown with a new project (File New) and its first graphic window; at
// the end the project is let go without questions.
class NewProjectTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(start());
        f = frame();
        f->show();
        app->OnFileNew();
        ASSERT_NE(f->windows().activeGraphicFrame(), nullptr);
    }
    void TearDown() override
    {
        theController.setProjectChanged();
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        if (CBVDocument* doc = CBVDocument::current())
            doc->SetModifiedFlag(false);
        ShellTest::TearDown();
    }

    CMainFrame* f = nullptr;
};

// A new space frame project with the frame's commands at hand: a command's state as its menu item
// would show it, running it, and nodes and members added through the controller.
class CommandTest : public NewProjectTest
{
protected:
    void SetUp() override
    {
        NewProjectTest::SetUp();
        theStructure.setType(esSpaceFrame);
    }
    void TearDown() override
    {
        theStructure.setType(esSpaceFrame);
        NewProjectTest::TearDown();
    }

    struct State
    {
        bool enabled;
        QString reason;
        QString text;
    };
    State state(UINT id) const
    {
        f->disabledReasons().clear();
        CCmdUI ui(id);
        ui.DoUpdate(f);
        return {ui.enabled(), ui.enabled() ? QString() : f->disabledReasons().text(id), ui.text()};
    }
    // One line of an availability table: the command, whether it is enabled, the reason recorded
    // when not (null: none), and the item's text (null: not checked).
    struct Row
    {
        UINT id;
        bool enabled;
        const char* reason;
        const char* text = nullptr;
    };
    void checkRows(const char* what, const std::vector<Row>& rows) const
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(what) + ", command " + std::to_string(r.id));
            const State s = state(r.id);
            EXPECT_EQ(s.enabled, r.enabled);
            EXPECT_EQ(s.reason,
                      r.reason ? QStringLiteral("Not available because ") + QString::fromLatin1(r.reason) : QString());
            if (r.text)
                EXPECT_EQ(s.text, QString::fromLatin1(r.text));
        }
    }
    void run(UINT id) { f->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    CGraphicView* view() const { return f->windows().activeGraphicView(); }

    CNode* node(double x, double y, double z = 0)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    CMember* member(CNode* a, CNode* b)
    {
        auto* m = new CMember(a, b);
        EXPECT_TRUE(theController.add(m));
        return m;
    }
};

// Items of a tree control (the Create tab), found and clicked as the user does.
inline HTREEITEM child(const CTreeCtrl& tree, HTREEITEM parent, const QString& text)
{
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
        if (tree.GetItemText(i) == text)
            return i;
    return nullptr;
}

// A point on the item's label.
inline QPoint labelPoint(CTreeCtrl& tree, HTREEITEM item)
{
    tree.doItemsLayout(); // the items as they are now
    const QRect r = tree.visualItemRect(item);
    for (int x = r.left(); x < r.right(); ++x) {
        UINT flags = 0;
        if (tree.HitTest(QPoint(x, r.center().y()), &flags) == item && flags == TVHT_ONITEMLABEL)
            return QPoint(x + 4, r.center().y());
    }
    return r.center();
}

// A double click as the window system delivers it.
inline void doubleClick(CTreeCtrl& tree, HTREEITEM item)
{
    tree.EnsureVisible(item);
    const QPoint p = labelPoint(tree, item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, p);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, p, 10);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, p, 10);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, p, 10);
}

} // namespace bvtest
