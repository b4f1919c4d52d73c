// The main frame: its bars and their saved layout, the record of why commands are disabled,
// commands while a progress dialog is up, and its replies to the private messages.
#include "shell/ShellTestSupport.h"

#include "QMTCore/ProjectFilePath.h"

#include "BVUser/Controller.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Project.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "shell/AboutDlg.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/FindTool.h"
#include "shell/ProjectBar.h"
#include "shell/commands/ToolCommands.h"
#include "toolkit/CmdUI.h"
#include "toolkit/CommandUpdater.h"
#include "toolkit/ToolBarBuilder.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>
#include <QDataStream>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <sstream>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {

// Runs the target's own update query for the command and reads the answer back from the CCmdUI.
// The query has a side effect the tests use: when the frame refuses a command, its reason lands in
// disabledReasons().
bool commandEnabled(CCmdTarget* target, UINT id)
{
    CCmdUI ui(id);
    ui.DoUpdate(target, true);
    return ui.enabled();
}

// Reads the layout version in the settings. A missing entry gives -1, so it can be told from the 0
// that a failed start leaves behind. The ini base is set on each call, so the read does not depend
// on what an earlier call selected.
int toolbarVersion()
{
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    return readIniInt(QStringLiteral("ToolbarVersion"), -1);
}

// Stores a bar layout in which the bar floats at the given size. A frame never lets a floating bar
// shrink below what its contents need, so the size is written over in the saved layout.
void storeLayoutWithFloatingBar(CMainFrame* f, QDockWidget* bar, QSize size)
{
    // The bar must float before it gets its geometry, because a docked bar takes its size from the
    // frame's layout. 333 by 444 is an unusual pair, picked up again below as a byte pattern.
    bar->show();
    bar->setFloating(true);
    bar->setGeometry(50, 60, 333, 444);
    // Had the frame forced another size, the search for 333 and 444 in the saved bytes would find
    // nothing.
    ASSERT_EQ(bar->size(), QSize(333, 444));
    QByteArray layout = f->saveState(kToolbarVersion);
    QByteArray saved, wanted;
    // QDataStream writes each qint32 as four big-endian bytes, so 333, 444 becomes 00 00 01 4D 00
    // 00 01 BC, the form in which saveState() holds a size. The new size is encoded the same way
    // and is also eight bytes long, so everything after it in the layout keeps its offset.
    QDataStream(&saved, QIODevice::WriteOnly) << qint32(333) << qint32(444);
    QDataStream(&wanted, QIODevice::WriteOnly) << qint32(size.width()) << qint32(size.height());
    // Exactly one match is required, since replace() changes every occurrence and a second one
    // would alter something other than this bar's size.
    ASSERT_EQ(layout.count(saved), 1);
    layout.replace(saved, wanted);
    // The callers go straight to finish() after this and expect the next start to find this
    // layout, so nothing may save the real one over it in between.
    CSettingsStore::setValue(ETSettingsScope::User, iniKey(CMainFrame::barLayoutKey()), layout);
}

} // namespace

TEST_F(ShellTest, FrameCarriesItsBarsAsCreated)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    EXPECT_EQ(f->standardBar()->objectName(), QStringLiteral("StdToolbar"));
    EXPECT_NE(CToolBarBuilder::findAction(f->standardBar(), ID_FILE_NEW), nullptr);
    EXPECT_EQ(f->modelBar()->objectName(), QStringLiteral("ModelBar"));
    EXPECT_EQ(f->resultBar()->objectName(), QStringLiteral("ResultBar"));
    EXPECT_FALSE(f->modelBar()->isHidden()) << "a new frame shows the model bar";
    EXPECT_TRUE(f->resultBar()->isHidden());
    for (UINT id : {BVCommandBar::IDC_CASE_LIST, BVCommandBar::IDC_REPORT_LIST, BVCommandBar::IDC_SAVED_VIEW_LIST,
                    BVCommandBar::IDC_UNIT_LIST})
        EXPECT_NE(f->modelBar()->list(id), nullptr) << id;
    EXPECT_EQ(f->projectBar()->windowTitle(), QStringLiteral("Project Manager"));
    EXPECT_EQ(f->dockWidgetArea(f->projectBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(f->projectBar()->tabs()->count(), 5);
    EXPECT_EQ(f->dockWidgetArea(f->findTool()), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(f->findTool()->isHidden());
    EXPECT_NE(f->recovery(), nullptr);
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_PROJECT), QStringLiteral(" "));

    // Every button of the three bars shows an image; menu items of those commands show it too.
    for (QToolBar* bar :
         {f->standardBar(), static_cast<QToolBar*>(f->modelBar()), static_cast<QToolBar*>(f->resultBar())})
        for (QAction* a : bar->actions())
            if (CCommandUpdater::commandId(a) != 0)
                EXPECT_FALSE(a->icon().isNull())
                    << bar->objectName().toStdString() << " " << CCommandUpdater::commandId(a);
    // Finds the first item with this command id among the menus at any depth below the menu bar,
    // or null when there is none. The callers use the result unchecked, so ask only for commands
    // that are in a menu.
    const auto menuItem = [f](UINT id) -> QAction* {
        for (QMenu* menu : f->menuBar()->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (CCommandUpdater::commandId(a) == id)
                    return a;
        return nullptr;
    };
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_HELP_FINDER})
        EXPECT_FALSE(menuItem(id)->icon().isNull()) << id;
    EXPECT_TRUE(menuItem(ID_APP_EXIT)->icon().isNull()) << "a command without a button has no image";

    // Result windows swap the command bars; other types swap them back.
    f->showCommandBarFor(4);
    // Type 4 stands for a result window here and type 0 for one that uses the model bar. The two
    // bars replace each other in the same call.
    EXPECT_TRUE(f->modelBar()->isHidden());
    EXPECT_FALSE(f->resultBar()->isHidden());
    f->showCommandBarFor(0);
    EXPECT_FALSE(f->modelBar()->isHidden());

    // Print preview hides the bars and gives back those that were shown.
    f->findTool()->show();
    // The find tool was shown just before because it starts hidden: its return proves that the
    // preview remembers the state at that moment, not the default. The result bar, hidden
    // beforehand, has to stay hidden.
    f->hideBarsForPreview(true);
    EXPECT_TRUE(f->standardBar()->isHidden());
    EXPECT_TRUE(f->projectBar()->isHidden());
    f->hideBarsForPreview(false);
    EXPECT_FALSE(f->standardBar()->isHidden());
    EXPECT_FALSE(f->findTool()->isHidden());
    EXPECT_TRUE(f->resultBar()->isHidden());
}

// Three runs share the stored settings. The find tool tells the layouts apart: the default hides
// it, so finding it visible means a saved layout was restored.
TEST_F(ShellTest, BarLayoutIsKeptFromRunToRun)
{
    // A first start writes the layout version and uses the default layout.
    ASSERT_TRUE(start());
    EXPECT_EQ(toolbarVersion(), kToolbarVersion);
    frame()->findTool()->show();
    // The run ends through the exit command before finish(), so that the frame closes as it does
    // for a user and its layout is there for the next run.
    frame()->OnCommand(ID_APP_EXIT, 0);
    finish();

    ASSERT_TRUE(start());
    EXPECT_FALSE(frame()->findTool()->isHidden()) << "the saved layout shows the find tool";
    finish();

    // A layout of another version is not restored.
    setIniBase(HKEY_CURRENT_USER, QString::fromLatin1(REGISTRY_LOCATION));
    // Only the version number is changed; the layout with the visible find tool is still stored.
    // The hidden find tool below therefore shows that the version alone decides, and the start
    // then writes the current version back.
    writeIniInt(QStringLiteral("ToolbarVersion"), 1315);
    ASSERT_TRUE(start());
    EXPECT_TRUE(frame()->findTool()->isHidden());
    EXPECT_EQ(toolbarVersion(), kToolbarVersion);
}

TEST_F(ShellTest, ABrokenBarLayoutFailsOneStartAndIsIgnoredAfterwards)
{
    struct Case
    {
        const char* name;
        // Damages the stored settings while the first frame is still up; the damage has to outlast
        // finish() to reach the second start.
        std::function<void(CMainFrame*)> spoil;
    };
    const Case cases[] = {
        {"unreadable layout",
         [](CMainFrame*) {
             CSettingsStore::setValue(ETSettingsScope::User, iniKey(CMainFrame::barLayoutKey()), QByteArray("garbage"));
         }},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp once before the body; calling it again here lets each
        // case begin its own series of starts.
        SetUp();
        ASSERT_TRUE(start()) << c.name;
        c.spoil(frame());
        finish();

        // The message box has to be expected before start(), because it comes up during that call.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Failed to Load Frame Window?"), IDOK);
        EXPECT_FALSE(start()) << c.name;
        EXPECT_EQ(frame(), nullptr);
        // The failed start leaves version 0. That differs from kToolbarVersion, so the next start
        // treats the layout as one of another version and passes over the unreadable bytes instead
        // of failing again.
        EXPECT_EQ(toolbarVersion(), 0) << c.name;
        finish();

        EXPECT_TRUE(start()) << c.name << ": the next start uses the default layout";
        EXPECT_FALSE(frame()->projectBar()->isFloating());
        finish();
    }
}

// Each case writes one dimension of 10 pixels into an otherwise valid layout and checks that the
// next start restores the bar but enlarges it.
TEST_F(ShellTest, ASavedLayoutNeverRestoresABarTooSmallToUse)
{
    struct Case
    {
        const char* name;
        // A function rather than a pointer to the bar, since the frame of the first start is gone
        // by the second and the bar must be looked up again. The lambdas name QDockWidget* as
        // their return type because they would otherwise return two different classes and not
        // convert to this pointer.
        QDockWidget* (*bar)(CMainFrame*);
        QSize size;
    };
    const Case cases[] = {
        {"project bar 10 pixels wide", [](CMainFrame* f) -> QDockWidget* { return f->projectBar(); }, {10, 444}},
        {"find tool 10 pixels high", [](CMainFrame* f) -> QDockWidget* { return f->findTool(); }, {333, 10}},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(start()) << c.name;
        storeLayoutWithFloatingBar(frame(), c.bar(frame()), c.size);
        finish();

        ASSERT_TRUE(start()) << c.name;
        QDockWidget* bar = c.bar(frame());
        // Without this check the size checks would prove little: a start that dropped the layout
        // would show a bar of default size and pass them too.
        EXPECT_TRUE(bar->isFloating()) << c.name << ": the layout was restored";
        EXPECT_GE(bar->width(), 20) << c.name;
        EXPECT_GE(bar->height(), 20) << c.name;
        // A version of 0 here would mean that the small size had been handled as a broken layout.
        EXPECT_EQ(toolbarVersion(), kToolbarVersion) << c.name;
        finish();
    }
}

TEST_F(ShellTest, DisabledCommandsRecordWhyInARingOfTwentyFive)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    // These two queries are what fills the ring; the texts read below come from them. File New was
    // not queried and has no entry, so its text is empty.
    EXPECT_FALSE(commandEnabled(f, ID_FILE_SAVE));
    EXPECT_FALSE(commandEnabled(f, ID_FILE_PRINT));
    EXPECT_EQ(f->disabledReasons().text(ID_FILE_SAVE), QStringLiteral("Not available because no project is open."));
    EXPECT_EQ(f->disabledReasons().text(ID_FILE_PRINT),
              QStringLiteral("Not available because there is nothing valid to print."));
    EXPECT_EQ(f->disabledReasons().text(ID_FILE_NEW), QString());

    // The menu prompt shows the reason of a disabled command, the prompt of another.
    f->statusBar()->showMenuPrompt(ID_FILE_SAVE);
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_PROJECT),
              QStringLiteral("Not available because no project is open."));
    f->statusBar()->showMenuPrompt(ID_FILE_NEW);
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_PROJECT), QStringLiteral("Create a new project"));
    EXPECT_TRUE(f->statusBar()->menuPromptShown());

    // So does highlighting the item in its open menu; the item's own status tip does not cover it.
    f->show();
    // Making the first menu bar item active opens its popup, which needs the frame to be shown.
    // Only an open menu reports the highlighted item.
    f->menuBar()->setActiveAction(f->menuBar()->actions()[0]);
    QMenu* fileMenu = f->menuBar()->actions()[0]->menu();
    ASSERT_TRUE(fileMenu->isVisible());
    QAction* saveItem = nullptr;
    for (QAction* a : fileMenu->actions())
        if (CCommandUpdater::commandId(a) == ID_FILE_SAVE)
            saveItem = a;
    ASSERT_NE(saveItem, nullptr);
    fileMenu->setActiveAction(saveItem);
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_PROJECT),
              QStringLiteral("Not available because no project is open."));
    // Qt shows an action's status tip as a temporary message, and such a message hides the
    // ordinary panes. It must stay empty for the reason in the project pane to be seen.
    EXPECT_EQ(f->statusBar()->currentMessage(), QString());
    fileMenu->hide();

    // Close's update query empties the ring first.
    EXPECT_FALSE(commandEnabled(f, ID_FILE_CLOSE));
    // Save is still disabled, but its entry went when Close was queried. A test that needs a
    // reason has to read it before any query of Close.
    EXPECT_EQ(f->disabledReasons().text(ID_FILE_SAVE), QString());

    // The lowest slot holding a command decides; the 26th entry overwrites the first.
    f->disabledReasons().clear();
    // Command 1 takes the first slot and command 2 the next two with different reasons. The lookup
    // runs from the lowest slot up, so the older of the two reasons is returned.
    f->disabledReasons().record(1, IDS_REASON_NO_PROJECT);
    f->disabledReasons().record(2, IDS_REASON_NOTHING_TO_PRINT);
    f->disabledReasons().record(2, IDS_REASON_NO_PROJECT);
    EXPECT_EQ(f->disabledReasons().text(2), QStringLiteral("Not available because there is nothing valid to print."));
    // Three slots are taken, so the loop adds 22 entries, for i from 3 to 24, and fills all 25.
    // Command 1 must still be found then; one more entry wraps round to the first slot and removes
    // it.
    for (int i = 3; i < CDisabledReasons::kSlots; ++i)
        f->disabledReasons().record(100, IDS_REASON_NO_PROJECT);
    EXPECT_FALSE(f->disabledReasons().text(1).isEmpty());
    f->disabledReasons().record(100, IDS_REASON_NO_PROJECT); // the 26th
    EXPECT_EQ(f->disabledReasons().text(1), QString());
    // No reason id, or one without a string, gives no text.
    f->disabledReasons().record(7, 0);
    // Both entries are accepted by record(); it is the lookup of the text that comes back empty.
    f->disabledReasons().record(8, 99999);
    EXPECT_EQ(f->disabledReasons().text(7), QString());
    EXPECT_EQ(f->disabledReasons().text(8), QString());
}

TEST_F(ShellTest, ProjectCommandsFollowTheOpenProject)
{
    // The startup choice must be set before start(), which is when the project is opened.
    setStartupProject(1);
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    EXPECT_TRUE(commandEnabled(f, ID_FILE_SAVE));
    EXPECT_TRUE(commandEnabled(f, ID_FILE_PRINT));
    // Preview does more than hide the bars: while it is on, Print is refused even though a project
    // is open.
    f->hideBarsForPreview(true);
    EXPECT_FALSE(commandEnabled(f, ID_FILE_PRINT)) << "no printing from print preview";
    f->hideBarsForPreview(false);
    for (UINT id : {ID_VIEW_PROJECT_MANAGER, ID_QUICK_START_TUTORIALS, ID_CANCEL_MODE, ID_HELP_FINDER})
        EXPECT_TRUE(commandEnabled(f, id)) << id;

    // Close asks to save the changed project; after it the project commands are disabled again.
    theController.setProjectChanged();
    ScriptedMessageBoxes boxes;
    // Answering No lets the close go on without saving, so no file dialog has to be scripted.
    boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDNO);
    f->OnCommand(ID_FILE_CLOSE, 0);
    EXPECT_FALSE(theController.isProjectOpen());
    EXPECT_FALSE(commandEnabled(f, ID_FILE_SAVE));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Brevant - 10.00.0001"));

    // The project's title names it; without one, its file does.
    SetCurrentProjectFilePath(QStringLiteral("/projects/Warehouse.bvp"));
    EXPECT_EQ(ProjectFileTitle(), QStringLiteral("Warehouse"));
    theProject.title(QStringLiteral("Warehouse extension"));
    EXPECT_EQ(ProjectFileTitle(), QStringLiteral("Warehouse extension"));
    theProject.title(QString());
    SetCurrentProjectFilePath(QString());
    // With title and path both empty, the only name left is the last project's path in the ini
    // file. The result must be "Untitled", or a new project would carry the name of an old one.
    ini.file().currentProjectPath = QStringLiteral("/projects/Warehouse.bvp");
    EXPECT_EQ(ProjectFileTitle(), QStringLiteral("Untitled")) << "the last project's file names no other project";
}

TEST_F(ShellTest, CommandsAreSwallowedWhileAProgressDialogIsUp)
{
    ASSERT_TRUE(start());
    // With its windows turned off the progress dialog still counts as running, which is all the
    // command check looks at. The setting outlives this test, so it is turned on again below.
    SetProgressDialogWindowsEnabled(false);
    ASSERT_TRUE(StartProgressDialog(QStringLiteral("Reading project file")));
    // A dialog would fail the test: the command reports handled and does nothing.
    EXPECT_TRUE(frame()->OnCommand(ID_APP_ABOUT, 0));
    // OnCommand and OnCmdMsg are separate ways into command handling, and both have to be blocked.
    EXPECT_TRUE(frame()->OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr));
    KillProgressDialog();
    SetProgressDialogWindowsEnabled(true);

    // The same command now opens its dialog, which shows that the progress dialog alone was
    // holding it back.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("About Brevant"), [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, CAboutDlg::IDC_VERSION), QStringLiteral("Version: 10.00.0001"));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_TRUE(frame()->OnCommand(ID_APP_ABOUT, 0));
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("About Brevant")});
}

TEST_F(ShellTest, PrivateMessagesGetTheirReplies)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LRESULT reply;
    };
    // The messages go to one frame in this order, with an lParam of 0. The two layout messages
    // thus get no stream and answer 8 for reading and 10 for writing; with a stream both answer 0.
    const Case cases[] = {
        {WM_MODEL_CHANGED, 3, 1},      {WM_VIEW_ACTIVE, 0, 1},
        {WM_REPORT_ACTIVE, 0, 1},      {WM_FILTER_CHANGED, 2, 1},
        {WM_APPLY_SAVED_VIEW, 1, 0},   {WM_SELECT_CASE, 0, 1},
        {WM_SELECT_UNITS, 0, 1},       {WM_LAYERS_CHANGED, 3, 1},
        {WM_SELECTION_CHANGED, 0, 1},  {WM_FIND_SELECTION_CHANGED, 1, 1},
        {WM_READ_WINDOW_LAYOUT, 0, 8}, {WM_WRITE_WINDOW_LAYOUT, 0, 10},
        {WM_SHOW_QUICK_REPORT, 0, 1},  {WM_GRAPH_NOTIFY, 0, 1},
        {WM_FOCUS_WINDOW, 0, 0},       {WM_START_NEW_PROJECT, 0, 0},
        {WM_ENGINE_MODE_SHAPES, 0, 1}, {WM_ENGINE_STATE, 0, 1},
        {WM_ENGINE_DIAGNOSTIC, 1, 1},  {WM_ENGINE_RESULTS_READY, 0, 1},
        {WM_ENGINE_PROGRESS, 5000, 1}, {WM_STATUS_PROGRESS, 101, 1},
        {WM_ENGINE_STEP_DONE, 0, 1},   {WM_ENGINE_REDRAW, 0, 1},
        {WM_SHOW_TOOL_REPORT, 0, 1},   {WM_GET_REPORT_STREAM, 0, 1},
        {WM_CREATE_OBJECT, 7, 1},      {WM_REPORT_DEFINITION_CHANGED, 0, 1},
        {WM_SHOW_SHORTCUTS, 0, 0},     {WM_CUSTOMIZE_GRAPH, 0, 1},
        {WM_CANCEL_ANALYSIS, 0, 1},    {WM_SAVE_PROJECT_COPY, 0, 0},
    };
    // The shortcut dialog opens for WM_SHOW_SHORTCUTS; cancelled, it changes nothing (0).
    ScriptedDialogs dialogs;
    dialogs.expect("Keyboard Shortcuts", [](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
    for (const Case& c : cases)
        EXPECT_EQ(sendMessage(f, c.message, c.wParam, 0), c.reply) << "message 0x" << std::hex << c.message;

    // The status progress shows a bar up to 100 percent and hides above.
    const QString text = QStringLiteral("Meshing areas");
    // The lParam carries the address of a QString, which must live until sendMessage returns.
    EXPECT_EQ(sendMessage(f, WM_STATUS_PROGRESS, 100, LPARAM(&text)), 1);
    EXPECT_FALSE(f->statusBar()->progressBar()->isHidden());
    EXPECT_EQ(f->statusBar()->progressBar()->value(), 100);
    EXPECT_EQ(sendMessage(f, WM_STATUS_PROGRESS, 101, 0), 1);
    EXPECT_TRUE(f->statusBar()->progressBar()->isHidden());

    // The tools library gets the open report stream, or null.
    std::ostringstream report;
    // The pointer starts out non-null on purpose: finding it null afterwards proves that the frame
    // wrote to it, not that it was left alone.
    std::ostream* stream = &report;
    EXPECT_EQ(sendMessage(f, WM_GET_REPORT_STREAM, 0, LPARAM(&stream)), 1);
    EXPECT_EQ(stream, nullptr);
    f->commands<CToolCommands>()->setReportStream(&report);
    EXPECT_EQ(sendMessage(f, WM_GET_REPORT_STREAM, 0, LPARAM(&stream)), 1);
    EXPECT_EQ(stream, &report);
    // The report is a local of this test, so the frame must let go of it before the test ends.
    f->commands<CToolCommands>()->setReportStream(nullptr);

    // WM_CLOSE closes the frame.
    QPointer<CMainFrame> closing = f;
    // The frame is deleted later, not inside the message, so the pending deletes are run before
    // looking. The QPointer turns null by itself when the frame is destroyed, while f would
    // dangle.
    EXPECT_EQ(sendMessage(f, WM_CLOSE), 0);
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(closing.isNull());
}

TEST_F(ShellTest, WindowLayoutRecordRoundTripsAndRefusesImplausibleData)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    obfstream out;
    ASSERT_EQ(sendMessage(f, WM_WRITE_WINDOW_LAYOUT, 0, LPARAM(&out)), 0);
    const QByteArray record = out.data();
    ibfstream in(record);
    EXPECT_EQ(sendMessage(f, WM_READ_WINDOW_LAYOUT, 0, LPARAM(&in)), 0);
    EXPECT_TRUE(in.atEnd()) << "the whole record was read";

    // A header outside 7 .. 12, a screen of no size and a frame of no size are not read.
    const auto patched = [&record](int offset, QByteArray bytes) {
        // Overwrites bytes in a copy of the good record. As many bytes are removed as put in, so
        // the later fields keep their offsets and each bad record has a single fault.
        QByteArray r = record;
        r.replace(offset, bytes.size(), bytes);
        return r;
    };
    // The header is a little-endian 16-bit number: 06 00 is 6 and 0D 00 is 13, the nearest values
    // outside the range. The length 2 is given because the zero byte would otherwise end the
    // string. Copying bytes 16 to 19 over 12 to 15 makes the frame's right edge equal its left, a
    // width of 0. The last record breaks off after 10 bytes, before the frame's position.
    const QByteArray bad[] = {
        patched(0, QByteArray("\x06\x00", 2)),
        patched(0, QByteArray("\x0d\x00", 2)),
        patched(2, QByteArray(4, '\0')),
        patched(12, record.mid(16, 4)), // left = right
        record.left(10),
    };
    for (const QByteArray& b : bad) {
        ibfstream badIn(b);
        // The reply is the same 8 that reading without a stream gives.
        EXPECT_EQ(sendMessage(f, WM_READ_WINDOW_LAYOUT, 0, LPARAM(&badIn)), 8);
    }
}

// Each command inverts the present state, so the starting states matter: the project manager
// begins shown and the find tool hidden.
TEST_F(ShellTest, TogglesOfTheProjectManagerAndFindTool)
{
    ASSERT_TRUE(start());
    CMainFrame* f = frame();
    EXPECT_FALSE(f->projectBar()->isHidden());
    f->OnCommand(ID_VIEW_PROJECT_MANAGER, 0);
    EXPECT_TRUE(f->projectBar()->isHidden());
    f->OnCommand(ID_VIEW_FIND_TOOL, 0);
    EXPECT_FALSE(f->findTool()->isHidden());
}

TEST_F(ShellTest, KeyboardShortcutsRunTheirCommands)
{
    ASSERT_TRUE(start());
    frame()->activateWindow();
    // Qt runs window shortcuts only in the active window, so keys sent earlier would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    ASSERT_EQ(app->currentDocument(), nullptr);
    QTest::keyClick(frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(app->currentDocument(), nullptr) << "Ctrl+N makes a new project";
    {
        ScriptedDialogs dialogs;
        // The new project has no file yet, so Save has to ask for a name. Rejecting the dialog
        // leaves the project unsaved.
        dialogs.expect(QStringLiteral("Save As"), [](QDialog& d) { d.reject(); });
        QTest::keyClick(frame(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("Save As")}) << "Ctrl+S saves the project";
    }
    // A changed project makes closing ask whether to save, and no answer is scripted here, so the
    // flag is cleared before finish().
    app->currentDocument()->SetModifiedFlag(false);
    EXPECT_EQ(finish(), 0);
}
