// The project document as a user meets it: new projects, Save and Save As, failed saves, the save
// prompt when a project closes, files that cannot be read, and the windows over the project.
#include "shell/ShellTestSupport.h"

#include "BVFile/QMTFileType.h"
#include "BVUser/Controller.h"
#include "BVUser/HistoryFiles.h"
#include "BVUser/ProjectFile.h"
#include "QMTCore/ProjectLock.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/ProjectAnalysis.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/ProjectDialog.h"
#include "dialogs/framework/ProjectPartsBox.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/NodeView.h"
#include "shell/BVStatusBar.h"
#include "shell/EditCommandIds.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "tools/ExFinishPage1.h"
#include "tools/ExIntroPage1.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::ShellTest;

namespace {

const QString kUnableToSave = QStringLiteral("Unable to save the project using the name you specify.  Check for "
                                             "available disk space and make sure the file is not read-only.");
const QString kSavePrompt = QStringLiteral("Current project is not saved. Save before closing?");
// File | Import | STD/SDNF File.
constexpr UINT kImportStdFile = 39511;

QString scratchFile(const QString& name)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The nodes of the model as text: enough to tell two models apart.
QStringList modelNodes()
{
    QStringList out;
    for (const CNode* n : theModel.nodes(EScope::All)) {
        out << QStringLiteral("%1 %2 %3 %4").arg(n->name()).arg(n->x()).arg(n->y()).arg(n->z());
    }
    return out;
}

// A Save As dialog step that chooses the file and presses Save.
ScriptedDialogs::Step chooseFile(const QString& path, QString* proposed = nullptr)
{
    return [path, proposed](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
        if (proposed)
            *proposed = chooser.selectedFiles().value(0);
        chooser.selectFile(path);
        QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
    };
}

ScriptedDialogs::Step cancel()
{
    return [](QDialog& d) { d.reject(); };
}

// Temporary files of the save fallback left in the temporary folder.
QStringList saveLeftovers()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("BVP*")}, QDir::Files);
}

class DocumentTest : public ShellTest
{
protected:
    // The program started with no project, then File New.
    CBVDocument* newProject()
    {
        EXPECT_TRUE(start());
        app->OnFileNew();
        return app->currentDocument();
    }

    void addNode(double x, double y, double z) { ASSERT_NE(theController.generateNode(x, y, z), nullptr); }

    void command(UINT id) { frame()->OnCommand(id, 0); }

    // A new project with two nodes saved as path.
    CBVDocument* savedProject(const QString& path)
    {
        CBVDocument* doc = newProject();
        addNode(0, 0, 0);
        addNode(120, 0, 0);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
        command(ID_FILE_SAVE);
        EXPECT_TRUE(QFile::exists(path));
        return doc;
    }

    int graphicWindows() const
    {
        int n = 0;
        for (QMdiSubWindow* w : frame()->mdiArea()->subWindowList())
            n += dynamic_cast<CGraphicWindowChildFrame*>(w) && w->isVisible() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(DocumentTest, ANewProjectOpensItsWindowAndIsSavedEditedSavedAgainAndReadBackEqual)
{
    CBVDocument* doc = newProject();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->isNamed());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Brevant - %1").arg(gVersionText));
    EXPECT_EQ(graphicWindows(), 1) << "a new project opens its first graphic window";
    ASSERT_NE(frame()->windows().activeGraphicView(), nullptr);
    EXPECT_EQ(frame()->windows().activeWindowType(), 0);

    addNode(0, 0, 0);
    addNode(144, 0, 0);
    const QString path = scratchFile(QStringLiteral("roundtrip/frame.bvp"));
    {
        // Save of a project without a file asks for a name.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
        command(ID_FILE_SAVE);
    }
    EXPECT_TRUE(doc->isNamed());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(doc->GetPathName(), QDir::toNativeSeparators(path));
    EXPECT_EQ(ini.file().currentProjectPath, QDir::toNativeSeparators(path));
    EXPECT_EQ(app->recentFiles()[0], QDir::toNativeSeparators(path));
    EXPECT_EQ(frame()->windowTitle(),
              QStringLiteral("%1 - Brevant - %2").arg(QDir::toNativeSeparators(path), gVersionText));

    // Edited and saved again: Save writes to the file without asking.
    addNode(144, 120, 0);
    EXPECT_FALSE(theController.isProjectSaved());
    command(ID_FILE_SAVE);
    EXPECT_TRUE(theController.isProjectSaved());
    const QStringList saved = modelNodes();
    ASSERT_EQ(saved.size(), 3);

    // Closed, then opened again from the file: the same model, a window, the file's name.
    command(ID_FILE_CLOSE);
    EXPECT_TRUE(doc->isClosed());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    EXPECT_FALSE(theController.isProjectOpen());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Brevant - %1").arg(gVersionText));
    bvtest::flushDeferredDeletes();
    EXPECT_EQ(graphicWindows(), 0) << "the project's windows close with it";

    CBVDocument* reopened = app->OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(modelNodes(), saved);
    EXPECT_TRUE(reopened->isNamed());
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(graphicWindows(), 1);
    EXPECT_EQ(frame()->windowTitle(),
              QStringLiteral("%1 - Brevant - %2").arg(QDir::toNativeSeparators(path), gVersionText));
}

TEST_F(DocumentTest, AnOpenedProjectIsCompiledOnceForItsWindowAndASaveCompilesNothing)
{
    // The passes of a window drawn as it opens on a project stay when the project's cut views are
    // made and its opening is announced after it, and a save leaves them too: a large model is
    // compiled once.
    const QString path = scratchFile(QStringLiteral("compiled/two nodes.bvp"));
    savedProject(path);
    command(ID_FILE_CLOSE);
    frame()->show();
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    CGraphicView* view = frame()->windows().activeGraphicView();
    ASSERT_NE(view, nullptr);
    QTRY_VERIFY(view->scene().rebuilds() > 0);
    const auto settled = [view] {
        view->update();
        int before = -1;
        while (before != view->scene().rebuilds() + view->scene().replays()) {
            before = view->scene().rebuilds() + view->scene().replays();
            QTest::qWait(50);
        }
        return view->scene().rebuilds();
    };
    const int opened = settled();
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    EXPECT_EQ(settled(), opened) << "a save compiles nothing";
    // The same picture drawn anew compiles each pass it draws once: as many as the opening did.
    view->scene().invalidate();
    const int once = settled() - opened;
    EXPECT_GT(once, 0);
    EXPECT_EQ(opened, once) << "the opening compiled each pass once";
}

TEST_F(DocumentTest, AnOpenedProjectIsDrawnBeforeTheEngineSetUpTakesItsSnapshot)
{
    // The engine's set-up of an opened project starts once the project's window has drawn it, its
    // snapshot taken from the event loop after the paints waiting there: that snapshot of a large
    // model would hold up the first picture, and its threads slow it.
    struct Watch : CAnalysisJobSource
    {
        CMainFrame* frame = nullptr;
        std::vector<int> rebuilds; // of the active graphic view at each snapshot
        std::unique_ptr<CAnalysisJob> makeJob() override
        {
            CGraphicView* view = frame->windows().activeGraphicView();
            rebuilds.push_back(view ? view->scene().rebuilds() : -1);
            return nullptr;
        }
        bool isAnalysisNeeded() const override { return true; }
    };
    const QString path = scratchFile(QStringLiteral("setup/two nodes.bvp"));
    savedProject(path);
    command(ID_FILE_CLOSE);
    frame()->show();
    auto watch = std::make_shared<Watch>();
    watch->frame = frame();
    theEngine.setJobSource(watch);
    const auto restore = qScopeGuard([] { theEngine.setJobSource(std::make_shared<CProjectAnalysis>()); });
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(watch->rebuilds.empty()) << "no snapshot before the event loop";
    ASSERT_FALSE(theEngine.isBackgroundFEAThreadDisabled());
    QTRY_VERIFY2(!watch->rebuilds.empty(), "the set-up started on the opened project");
    EXPECT_GT(watch->rebuilds.front(), 0) << "the window drew the project before the snapshot";
}

TEST_F(DocumentTest, SaveAsWritesAnotherFileAndLeavesTheFirst)
{
    const QString first = scratchFile(QStringLiteral("saveas/first.bvp"));
    CBVDocument* doc = savedProject(first);
    const QByteArray firstBytes = fileBytes(first);
    addNode(0, 240, 0);

    const QString second = scratchFile(QStringLiteral("saveas/second.bvp"));
    QString proposed;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(second, &proposed));
        command(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(QDir::toNativeSeparators(proposed), QDir::toNativeSeparators(first))
        << "a named project proposes its file";
    EXPECT_EQ(doc->GetPathName(), QDir::toNativeSeparators(second));
    EXPECT_EQ(fileBytes(first), firstBytes);
    EXPECT_EQ(app->recentFiles()[0], QDir::toNativeSeparators(second));
    EXPECT_EQ(app->recentFiles()[1], QDir::toNativeSeparators(first));

    // Choosing a file that exists asks before replacing it; No keeps the dialog open.
    addNode(0, 360, 0);
    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        boxes.expect(
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(first)),
            IDNO);
        dialogs.expect(QStringLiteral("Save As"), [&first](QDialog& d) {
            chooseFile(first)(d);
            EXPECT_EQ(d.result(), 0) << "still open";
            d.reject();
        });
        command(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(fileBytes(first), firstBytes);
    EXPECT_FALSE(theController.isProjectSaved());
}

TEST_F(DocumentTest, SaveAsProposesTheProjectTitleAsAFileName)
{
    EXPECT_EQ(CBVDocument::proposedFileName(QString()), QStringLiteral("untitled.bvp"));
    EXPECT_EQ(CBVDocument::proposedFileName(QStringLiteral("a/b:c")), QStringLiteral("a-b-c"));
    EXPECT_EQ(CBVDocument::proposedFileName(QStringLiteral("x\\y*z?\"<>|")), QStringLiteral("x-y-z-----"));

    newProject();
    theProject.title(QStringLiteral("Bay 3/4: roof"));
    QString proposed;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Save As"), [&proposed](QDialog& d) {
        proposed = QFileInfo(static_cast<QFileDialog&>(d).selectedFiles().value(0)).completeBaseName();
        d.reject();
    });
    command(ID_FILE_SAVE_AS);
    EXPECT_EQ(proposed, QStringLiteral("Bay 3-4- roof"));
}

TEST_F(DocumentTest, TheStatusLineNamesTheProjectThatIsOpen)
{
    const QString path = scratchFile(QStringLiteral("status/Warehouse.bvp"));
    savedProject(path);
    EXPECT_EQ(frame()->statusBar()->paneText(ID_INDICATOR_PROJECT), QStringLiteral("Warehouse"));
    app->OnFileNew();
    EXPECT_EQ(frame()->statusBar()->paneText(ID_INDICATOR_PROJECT), QStringLiteral("Untitled"))
        << "a new project is not the one before it";
    EXPECT_NE(app->OpenDocumentFile(path), nullptr);
    EXPECT_EQ(frame()->statusBar()->paneText(ID_INDICATOR_PROJECT), QStringLiteral("Warehouse"));
}

TEST_F(DocumentTest, LongPathsAreShortenedInTheTitleOfASavedProject)
{
    const QChar s = QDir::separator();
    const QString shortPath = QStringLiteral("%1home%1me%1frame.bvp").arg(s);
    EXPECT_EQ(CBVDocument::savedProjectTitle(shortPath, QStringLiteral("10.00.0001")),
              shortPath + QStringLiteral(" - Brevant - 10.00.0001"));
    const QString deep =
        QStringLiteral("%1home%1").arg(s) + QString(60, QLatin1Char('d')) + s + QStringLiteral("frame.bvp");
    EXPECT_EQ(CBVDocument::savedProjectTitle(deep, QStringLiteral("V")),
              QStringLiteral("%1home...%1frame.bvp - Brevant - V").arg(s));
}

TEST_F(DocumentTest, AFailedSaveKeepsTheOldFileSaysSoAndLeavesTheProjectUnsaved)
{
    struct Case
    {
        const char* name;
        // Makes saving into the folder fail until the returned function undoes it.
        std::function<std::function<void()>(const QString& folder)> fail;
        // The reason the message gives after its first paragraph (its start, for a reason that
        // names a length).
        std::function<QString(const QString& path)> reason;
        // Makes the folder a disk of its own first; false when this process may not.
        std::function<bool(const QString& folder)> prepare = nullptr;
    };
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    const Case cases[] = {
        {"full disk",
         [](const QString&) {
             // No file of the process may grow beyond a few bytes.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             rlimit tiny = old;
             tiny.rlim_cur = 16;
             setrlimit(RLIMIT_FSIZE, &tiny);
             return std::function<void()>([old] { setrlimit(RLIMIT_FSIZE, &old); });
         },
         [&](const QString& path) { return QStringLiteral("'%1' is too large for the disk.").arg(native(path)); }},
        {"read-only folder",
         [](const QString& folder) {
             QFile::setPermissions(folder,
                                   QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                       | QFileDevice::ExeOther);
             // The superuser writes anywhere: the save runs as an ordinary user.
             const bool root = geteuid() == 0;
             if (root)
                 EXPECT_EQ(seteuid(65534), 0);
             return std::function<void()>([folder, root] {
                 if (root)
                     EXPECT_EQ(seteuid(0), 0);
                 QFile::setPermissions(folder,
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
             });
         },
         [&](const QString& path) {
             return QStringLiteral("You have no permission to write in the folder '%1'.")
                 .arg(native(QFileInfo(path).path()));
         }},
        {"small disk filled up",
         [](const QString& folder) {
             // Another file takes every block that is left.
             const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
             QFile f(filler);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
             const QByteArray block(4096, 'x');
             while (f.write(block) == block.size()) {
             }
             f.close();
             return std::function<void()>([filler] { QFile::remove(filler); });
         },
         [&](const QString& path) {
             return QStringLiteral("There is not enough space on the disk for '%1'.").arg(native(path));
         },
         [](const QString& folder) {
             return ::mount("none", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
         }},
        {"disk that loses what it is given",
         [](const QString&) {
             CSafeFile::setFaultForTests([](CSafeFile::Step step, std::int64_t, std::int64_t) {
                 return step == CSafeFile::Step::Write ? CSafeFile::kDropBytes : 0;
             });
             return std::function<void()>([] { CSafeFile::setFaultForTests(nullptr); });
         },
         [&](const QString& path) {
             return QStringLiteral("'%1' could not be written whole (the disk holds 0 of its ").arg(native(path));
         }},
        {"disk full when the file is synced",
         [](const QString&) {
             CSafeFile::setFaultForTests([](CSafeFile::Step step, std::int64_t, std::int64_t) {
                 return step == CSafeFile::Step::Sync ? ENOSPC : 0;
             });
             return std::function<void()>([] { CSafeFile::setFaultForTests(nullptr); });
         },
         [&](const QString& path) {
             return QStringLiteral("There is not enough space on the disk for '%1'.").arg(native(path));
         }},
    };
    for (const Case& c : cases) {
        const QString path = scratchFile(QStringLiteral("failed/%1/project.bvp").arg(QString::fromLatin1(c.name)));
        const QString folder = QFileInfo(path).path();
        if (c.prepare && !c.prepare(folder)) {
            std::cout << "[   INFO   ] " << c.name
                      << ": no disk of its own can be made here; the injected failures stand in\n";
            continue;
        }
        SetUp();
        CBVDocument* doc = savedProject(path);
        const QByteArray old = fileBytes(path);
        const QStringList leftovers = saveLeftovers();
        addNode(0, 120, 0);
        const QString title = frame()->windowTitle();
        {
            ScriptedMessageBoxes boxes;
            boxes.answer(IDOK);
            const std::function<void()> undo = c.fail(folder);
            command(ID_FILE_SAVE);
            undo();
            ASSERT_EQ(boxes.texts().size(), 1) << c.name;
            const QString expected = kUnableToSave + QStringLiteral("\n\n") + c.reason(path);
            EXPECT_TRUE(boxes.texts()[0].startsWith(expected)) << c.name << "\n"
                                                               << boxes.texts()[0].toStdString() << "\nexpected\n"
                                                               << expected.toStdString();
        }
        EXPECT_EQ(fileBytes(path), old) << c.name;
        // The project file and the lock that marks it open, nothing else.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".project.bvp.lock"), QStringLiteral("project.bvp")}))
            << c.name;
        EXPECT_EQ(saveLeftovers(), leftovers) << c.name;
        EXPECT_FALSE(theController.isProjectSaved()) << c.name;
        EXPECT_TRUE(doc->IsModified() || !theController.isProjectSaved()) << c.name;
        EXPECT_EQ(frame()->windowTitle(), title) << c.name;

        // A failed save leaves the project without a file it can be saved to directly: Save asks
        // for a name again; once the disk takes it, the project is written.
        EXPECT_FALSE(doc->isNamed()) << c.name;
        {
            ScriptedDialogs dialogs;
            ScriptedMessageBoxes boxes;
            dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
            boxes.expect(
                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                IDYES);
            command(ID_FILE_SAVE);
        }
        EXPECT_TRUE(theController.isProjectSaved()) << c.name;
        EXPECT_NE(fileBytes(path), old) << c.name;
        finish();
        if (c.prepare)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
}

TEST_F(DocumentTest, ClosingAChangedProjectAnswersEachButtonOfThePrompt)
{
    struct Case
    {
        const char* name;
        int answer;
        bool named;        // the project has a file already
        bool cancelSaveAs; // the Save As dialog that Yes opens for a project without a file
        bool closed;
        bool fileUpdated;
    };
    const Case cases[] = {
        {"yes, with a file", IDYES, true, false, true, true},
        {"yes, without a file, saved as", IDYES, false, false, true, true},
        {"yes, without a file, Save As cancelled", IDYES, false, true, false, false},
        {"no", IDNO, true, false, true, false},
        {"cancel", IDCANCEL, true, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const QString path = scratchFile(QStringLiteral("prompt/%1.bvp").arg(QString::fromLatin1(c.name)));
        CBVDocument* doc = nullptr;
        QByteArray before;
        if (c.named) {
            doc = savedProject(path);
            before = fileBytes(path);
        } else {
            doc = newProject();
            addNode(0, 0, 0);
        }
        addNode(240, 0, 0);
        const QStringList changed = modelNodes();
        {
            ScriptedMessageBoxes boxes;
            ScriptedDialogs dialogs;
            boxes.expect(kSavePrompt, c.answer);
            if (c.answer == IDYES && !c.named) {
                dialogs.expect(QStringLiteral("Save As"), c.cancelSaveAs ? cancel() : chooseFile(path));
            }
            command(ID_FILE_CLOSE);
        }
        EXPECT_EQ(doc->isClosed(), c.closed) << c.name;
        EXPECT_EQ(theController.isProjectOpen(), !c.closed) << c.name;
        if (!c.closed) {
            EXPECT_EQ(modelNodes(), changed) << c.name;
            EXPECT_EQ(graphicWindows(), 1) << c.name;
        }
        if (c.fileUpdated) {
            ASSERT_NE(fileBytes(path), before) << c.name;
            ScriptedMessageBoxes quiet;
            if (c.closed) {
                ASSERT_NE(app->OpenDocumentFile(path), nullptr) << c.name;
                EXPECT_EQ(modelNodes(), changed) << c.name;
            }
        } else if (c.named) {
            EXPECT_EQ(fileBytes(path), before) << c.name;
        }
        finish();
    }
}

TEST_F(DocumentTest, ClosingTheLastWindowClosesTheProject)
{
    // A saved project without nodes closes with its last window silently.
    newProject();
    QPointer<QMdiSubWindow> window = frame()->mdiArea()->subWindowList().value(0);
    ASSERT_FALSE(window.isNull());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(scratchFile(QStringLiteral("last/empty.bvp"))));
        command(ID_FILE_SAVE);
    }
    window->close();
    // The project closes with the window, while its views are whole (not from their destructors,
    // which would hand the close's model-changed message to views half torn down).
    EXPECT_TRUE(app->currentDocument()->isClosed());
    EXPECT_FALSE(window.isNull());
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(theController.isProjectOpen());
    EXPECT_TRUE(app->currentDocument()->isClosed());

    // A saved project with nodes asks; No keeps the window and the project.
    savedProject(scratchFile(QStringLiteral("last/nodes.bvp")));
    window = frame()->mdiArea()->subWindowList().value(0);
    const QString question = QStringLiteral("You are about to close all of the project windows.  Would you like to "
                                            "close this saved project?");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, IDNO);
        window->close();
    }
    bvtest::flushDeferredDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(theController.isProjectOpen());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, IDYES);
        window->close();
    }
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(theController.isProjectOpen());

    // An unsaved project asks to be saved; Cancel keeps it.
    newProject();
    addNode(1, 2, 3);
    window = frame()->mdiArea()->subWindowList().value(0);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDCANCEL);
        window->close();
    }
    bvtest::flushDeferredDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1);
}

TEST_F(DocumentTest, AFileThatCannotBeReadLeavesTheOpenProjectAsItWas)
{
    const QString good = scratchFile(QStringLiteral("corrupt/good.bvp"));
    CBVDocument* doc = savedProject(good);
    addNode(0, 0, 99); // unsaved change: the save prompt comes first
    const QStringList open = modelNodes();
    const QString title = frame()->windowTitle();

    QByteArray damaged = fileBytes(good);
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* file;
    };
    const Case cases[] = {
        {"damaged project", damaged, "damaged.bvp"},
        {"truncated project", fileBytes(good).left(100), "truncated.bvp"},
        {"not a project", QByteArray("hello"), "text.bvp"},
    };
    for (const Case& c : cases) {
        const QString path = scratchFile(QStringLiteral("corrupt/") + QString::fromLatin1(c.file));
        writeFile(path, c.bytes);
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDNO).answer(IDOK);
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr) << c.name;
        ASSERT_EQ(boxes.texts().size(), 2) << c.name;
        EXPECT_TRUE(
            boxes.texts()[1].startsWith(QStringLiteral("Could not open '%1'.\n\n").arg(QDir::toNativeSeparators(path))))
            << boxes.texts()[1].toStdString();
        EXPECT_EQ(app->currentDocument(), doc) << c.name;
        EXPECT_FALSE(doc->isClosed()) << c.name;
        EXPECT_TRUE(theController.isProjectOpen()) << c.name;
        EXPECT_EQ(modelNodes(), open) << c.name;
        EXPECT_EQ(graphicWindows(), 1) << c.name;
        EXPECT_EQ(frame()->windowTitle(), title) << c.name;
        EXPECT_EQ(doc->GetPathName(), QDir::toNativeSeparators(good)) << c.name;
        // The project that stays open keeps its changes marked and its file: a later close still
        // asks, and Save writes its file without asking for a name.
        EXPECT_TRUE(doc->IsModified()) << c.name;
        EXPECT_TRUE(doc->isNamed()) << c.name;
    }
}

// Every file that cannot be opened gets its own reason and leaves the open project as it was; a
// pipe named like a project is refused without waiting on it; a folder whose name holds ".std" or
// ".dxf" says nothing about the files inside.
TEST_F(DocumentTest, OpenFaultsGiveTheirTrueReasonAndChangeNothing)
{
    const QString good = scratchFile(QStringLiteral("faults/good.bvp"));
    CBVDocument* doc = savedProject(good);
    const QStringList open = modelNodes();
    const QString title = frame()->windowTitle();
    QByteArray badHeader = fileBytes(good);
    badHeader[10] = char(badHeader[10] ^ 0x01);
    // An unreadable file lies in a folder that everyone may search.
    QTemporaryDir shared(QDir(bvtest::systemTempDir()).filePath(QStringLiteral("brevant-shared-XXXXXX")));
    QFile::setPermissions(shared.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);

    struct Case
    {
        const char* name;
        QString path;
        std::function<void(const QString&)> make;
        QString reason; // %1: the path, native
        bool asOtherUser = false;
    };
    const Case cases[] = {
        {"missing", scratchFile(QStringLiteral("faults/missing.bvp")), [](const QString&) {},
         QStringLiteral("The file '%1' does not exist.")},
        {"folder", scratchFile(QStringLiteral("faults/folder.bvp")), [](const QString& p) { QDir().mkpath(p); },
         QStringLiteral("'%1' is a folder, not a file.")},
        {"pipe", scratchFile(QStringLiteral("faults/pipe.bvp")),
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         QStringLiteral("'%1' is not a regular file (it is a pipe, a device or a socket).")},
        {"unreadable", QDir(shared.path()).filePath(QStringLiteral("locked.bvp")),
         [&](const QString& p) {
             writeFile(p, fileBytes(good));
             QFile::setPermissions(p, QFileDevice::WriteOwner);
         },
         QStringLiteral("You have no permission to read '%1'."), true},
        {"damaged header", scratchFile(QStringLiteral("faults/header.bvp")),
         [&](const QString& p) { writeFile(p, badHeader); },
         QStringLiteral("The project file is damaged (its header is corrupt).")},
        {"empty", scratchFile(QStringLiteral("faults/empty.bvp")), [&](const QString& p) { writeFile(p, {}); },
         QStringLiteral("'%1' is empty.")},
        {"text", scratchFile(QStringLiteral("faults/text.bvp")), [&](const QString& p) { writeFile(p, "hello"); },
         QStringLiteral("'%1' is not a project file.")},
    };
    for (const Case& c : cases) {
        c.make(c.path);
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        // The superuser reads anything: the open runs as an ordinary user.
        const bool switchUser = c.asOtherUser && geteuid() == 0;
        if (switchUser)
            ASSERT_EQ(seteuid(65534), 0);
        CDocument* opened = app->OpenDocumentFile(c.path);
        if (switchUser)
            ASSERT_EQ(seteuid(0), 0);
        EXPECT_EQ(opened, nullptr) << c.name;
        ASSERT_EQ(boxes.texts().size(), 1) << c.name;
        const QString native = QDir::toNativeSeparators(c.path);
        EXPECT_TRUE(boxes.texts()[0].startsWith(
            QStringLiteral("Could not open '%1'.\n\n%2\n\n")
                .arg(native, c.reason.contains(QLatin1String("%1")) ? c.reason.arg(native) : c.reason)))
            << c.name << ": " << boxes.texts()[0].toStdString();
        EXPECT_EQ(app->currentDocument(), doc) << c.name;
        EXPECT_EQ(modelNodes(), open) << c.name;
        EXPECT_EQ(frame()->windowTitle(), title) << c.name;
    }

    // A project in a folder named like STAAD input or a drawing is a project.
    for (const char* folder : {"projects.std", "old.dxf.files"}) {
        const QString path = scratchFile(QStringLiteral("faults/%1/frame.bvp").arg(QLatin1String(folder)));
        writeFile(path, fileBytes(good));
        addNode(0, 0, 77);
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDNO);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr) << folder;
        EXPECT_EQ(modelNodes(), open) << folder;
        doc = CBVDocument::current();
    }
}

// The other side of the two-instance test: opens the project named in its environment, says so,
// and keeps it open until its input ends; it leaves without cleaning up, as a crash would.
TEST_F(DocumentTest, DISABLED_ProbeKeepsAProjectOpen)
{
    ScriptedMessageBoxes boxes;
    boxes.answerDefaults();
    if (!start() || !app->OpenDocumentFile(qEnvironmentVariable("BREVANT_PROBE_PROJECT")))
        std::_Exit(3);
    bvtest::holdUntilInputEnds();
}

TEST_F(DocumentTest, AProjectOpenInAnotherInstanceOpensOnlyWhenTheUserAgrees)
{
    const QString path = scratchFile(QStringLiteral("twice/frame.bvp"));
    savedProject(path);
    const QStringList saved = modelNodes();
    app->OnFileNew(); // lets the file go
    EXPECT_FALSE(QFile::exists(CProjectLock::lockPathOf(path)));
    const QStringList fresh = modelNodes();

    QProcess other;
    QProcessEnvironment env;
    env.insert(QStringLiteral("BREVANT_PROBE_PROJECT"), path);
    ASSERT_TRUE(bvtest::startProbe(other, QStringLiteral("DocumentTest.DISABLED_ProbeKeepsAProjectOpen"), env))
        << "the other instance opened the project";

    const QString warning = QStringLiteral("'%1' is already open in process %2 of ")
                                .arg(QDir::toNativeSeparators(path))
                                .arg(other.processId());
    for (int answer : {IDNO, IDYES}) {
        ScriptedMessageBoxes boxes;
        boxes.answer(answer);
        CDocument* opened = app->OpenDocumentFile(path);
        ASSERT_EQ(boxes.texts().size(), 1) << "only the warning, no 'Could not open'";
        EXPECT_TRUE(boxes.texts()[0].startsWith(warning)) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Whichever of the two saves it last overwrites")));
        EXPECT_EQ(boxes.requests()[0].type & 0xF, UINT(MB_YESNO));
        if (answer == IDNO) {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(modelNodes(), fresh) << "the open project stays";
        } else {
            EXPECT_NE(opened, nullptr);
            EXPECT_EQ(modelNodes(), saved);
        }
    }

    // Once the other instance has gone (without removing its lock), the file opens without a word
    // and this instance holds it.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    app->OnFileNew();
    {
        ScriptedMessageBoxes boxes;
        EXPECT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(CProjectLock::lockPathOf(path)));
    app->OnFileNew();
    EXPECT_FALSE(QFile::exists(CProjectLock::lockPathOf(path))) << "closing the project lets the file go";
}

TEST_F(DocumentTest, FileOpenThatOpensNothingLeavesTheProjectMarkedChanged)
{
    const QString good = scratchFile(QStringLiteral("fileopen/good.bvp"));
    CBVDocument* doc = savedProject(good);
    addNode(0, 0, 99);
    const QString damaged = scratchFile(QStringLiteral("fileopen/text.bvp"));
    writeFile(damaged, "hello");

    for (bool chooseDamaged : {false, true}) {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDNO);
        if (chooseDamaged)
            boxes.answer(IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Open"), [&](QDialog& d) {
            if (!chooseDamaged) {
                d.reject();
                return;
            }
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(damaged);
            QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
        });
        app->OnFileOpen();
        EXPECT_EQ(app->currentDocument(), doc) << chooseDamaged;
        EXPECT_TRUE(doc->IsModified()) << "a later close still asks; damaged file chosen: " << chooseDamaged;
    }
}

// An example opens under its own name: saving it never writes over the project opened before,
// although the example does not become the settings' last project.
TEST_F(DocumentTest, AnOpenedExampleIsSavedToItselfNotToTheProjectBefore)
{
    const QString before = scratchFile(QStringLiteral("example/before.bvp"));
    savedProject(before);
    const QByteArray beforeBytes = fileBytes(before);
    const QString example = scratchFile(QStringLiteral("example/Examples/bay.bvp"));
    ASSERT_TRUE(QFile::copy(before, example));

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Open"), [&example](QDialog& d) {
        auto& chooser = static_cast<QFileDialog&>(d);
        chooser.selectFile(example);
        QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
    });
    app->OnFileOpenExample();
    CBVDocument* doc = app->currentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), QDir::toNativeSeparators(example));

    // The settings as stored keep the project before as the last one.
    CIni stored;
    ASSERT_TRUE(stored.file().read());
    EXPECT_EQ(stored.file().currentProjectPath, QDir::toNativeSeparators(before));

    // Edited and saved: the example's file changes, the project before stays as it was.
    addNode(0, 0, 77);
    command(ID_FILE_SAVE);
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(fileBytes(before), beforeBytes);
    EXPECT_NE(fileBytes(example), beforeBytes);
    EXPECT_EQ(frame()->windowTitle(),
              QStringLiteral("%1 - Brevant - %2").arg(QDir::toNativeSeparators(example), gVersionText));
}

TEST_F(DocumentTest, STAADAndDXFFilesAreReportedAndChangeNothing)
{
    const QString good = scratchFile(QStringLiteral("foreign/good.bvp"));
    CBVDocument* doc = savedProject(good);
    const QStringList open = modelNodes();
    // STAAD input without joints, the second named like a drawing (the contents decide): the
    // reader refuses both.
    for (const char* file : {"frame.std", "plan.dxf"}) {
        const char* says = "No Joint Coordinates Found!";
        const QString path = scratchFile(QStringLiteral("foreign/") + QString::fromLatin1(file));
        writeFile(path, "STAAD SPACE\nFINISH\n");
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK).answer(IDOK);
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr) << file;
        ASSERT_EQ(boxes.texts().size(), 2) << file;
        EXPECT_TRUE(boxes.texts()[0].contains(QString::fromLatin1(says))) << boxes.texts()[0].toStdString();
        EXPECT_TRUE(boxes.texts()[1].startsWith(QStringLiteral("Could not open"))) << file;
        EXPECT_EQ(app->currentDocument(), doc);
        EXPECT_EQ(modelNodes(), open);
    }
}

// A STAAD file opened that the reader follows only in part opens, and a note lists the lines
// the model leaves out; one it follows whole opens without a word.
TEST_F(DocumentTest, AStaadFileReadInPartOpensWithANoteOfTheLinesLeftOut)
{
    newProject();
    const QString path = scratchFile(QStringLiteral("foreign/partly.std"));
    writeFile(path,
              "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\nMEMBER INCIDENCES\n1 1 2\n"
              "SUPPORTS\n1 FIXED\n9 PINNED\nPERFORM ANALYSIS\nFINISH\n");
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDOK);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts()[0],
                  QStringLiteral("The file was read, but the model differs from it: these lines "
                                 "were left out, in whole or in part.\n\nLine 9: joint 9 does "
                                 "not exist: 9 PINNED"));
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    }
    {
        // The model read is a project of its own, not saved yet.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDNO);
        newProject();
    }
    const QString whole = scratchFile(QStringLiteral("foreign/whole.std"));
    writeFile(whole,
              "STAAD SPACE\nJOINT COORDINATES\n1 0 0 0\n2 120 0 0\nMEMBER INCIDENCES\n1 1 2\n"
              "PERFORM ANALYSIS\nFINISH\n");
    ScriptedMessageBoxes none;
    ASSERT_NE(app->OpenDocumentFile(whole), nullptr);
    EXPECT_TRUE(none.texts().isEmpty());
}

// File > Import of a STAAD file puts a project of its own in place of the open one: that project
// has no file. Save, Save As and Yes to the closing question ask for a name; the file of the
// project before keeps every byte, also when the user cancels the name.
TEST_F(DocumentTest, AnImportThatReplacesTheProjectNeverWritesOverTheFileBefore)
{
    const QString before = scratchFile(QStringLiteral("import/before.bvp"));
    CBVDocument* doc = savedProject(before);
    const QByteArray beforeBytes = fileBytes(before);
    const QString input = scratchFile(QStringLiteral("import/frame.std"));
    writeFile(input,
              "STAAD PLANE\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0; 2 0 144 0; 3 240 144 0\n"
              "MEMBER INCIDENCES\n1 1 2; 2 2 3\nFINISH\n");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("File Transfer"), [&input](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            CPropertyPage* intro = sheet.GetPage(sheet.GetActiveIndex());
            CDlgItems::click(intro, CExIntroPage1::IDC_IMPORT);
            CDlgItems::type(intro, CExIntroPage1::IDC_FILE, input);
            CDlgItems::click(&d, ID_WIZNEXT);
            ASSERT_EQ(sheet.GetPage(sheet.GetActiveIndex())->templateId(), UINT(CExFinishPage1::IDD));
            CDlgItems::click(&d, ID_WIZFINISH);
        });
        command(kImportStdFile);
    }
    ASSERT_EQ(theModel.nodes(EScope::All).size(), 3) << "the STAAD model replaced the project";
    EXPECT_EQ(app->currentDocument(), doc);
    EXPECT_FALSE(doc->isNamed());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Brevant - %1").arg(gVersionText));

    // Save asks for a name (the project's title, not the file before); cancelled, nothing is written.
    QString proposed;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), [&proposed](QDialog& d) {
            proposed = static_cast<QFileDialog&>(d).selectedFiles().value(0);
            d.reject();
        });
        command(ID_FILE_SAVE);
    }
    EXPECT_NE(QFileInfo(proposed).fileName(), QFileInfo(before).fileName());
    EXPECT_FALSE(theController.isProjectSaved());
    EXPECT_EQ(fileBytes(before), beforeBytes);

    // Yes to the closing question asks for a name too; cancelled, the project stays open.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDYES);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), cancel());
        command(ID_FILE_CLOSE);
    }
    EXPECT_FALSE(doc->isClosed());
    EXPECT_EQ(fileBytes(before), beforeBytes);

    // A name chosen: the imported project goes there, and from then on Save writes it there.
    const QString imported = scratchFile(QStringLiteral("import/imported.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(imported));
        command(ID_FILE_SAVE);
    }
    EXPECT_TRUE(theController.isProjectSaved());
    addNode(0, 0, 50);
    command(ID_FILE_SAVE);
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(fileBytes(before), beforeBytes);
    ASSERT_NE(app->OpenDocumentFile(imported), nullptr);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 4);
    ASSERT_NE(app->OpenDocumentFile(before), nullptr);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
}

// While the area mesher meshes, Save and Save As are refused with the reason (no name is asked
// for, the file stays as it was); once meshing has ended they save.
TEST_F(DocumentTest, SavingWaitsUntilTheAreasAreMeshed)
{
    const QString meshing = QStringLiteral("Auto-meshing is in progress, we cannot save the 'partial' project. Please "
                                           "wait until it finishes, or disable auto-meshing on your areas.");
    const QString path = scratchFile(QStringLiteral("meshing/slab.bvp"));
    savedProject(path);
    const QByteArray saved = fileBytes(path);
    CChain outline(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {120.0, 0.0}, {120.0, 120.0}, {0.0, 120.0}})
        outline.addPoint(CCoordinate(x, 0, z));
    auto* area = new CArea(outline);
    area->generatesPlates(true);
    ASSERT_TRUE(theController.add(area));
    // The mesher's job is over only once the event loop handed its meshes to the areas.
    if (!theAreaManager.meshingInProgress())
        ASSERT_TRUE(theAreaManager.startMeshing());
    for (const UINT id : {UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS)}) {
        ScriptedMessageBoxes boxes;
        boxes.expect(meshing, IDOK);
        ASSERT_TRUE(theAreaManager.meshingInProgress());
        command(id);
        EXPECT_EQ(boxes.texts().size(), 1) << id;
        EXPECT_FALSE(theController.isProjectSaved()) << id;
        EXPECT_EQ(fileBytes(path), saved) << id;
    }
    // Closing asks to save; Yes is refused the same way and the project stays open.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDYES);
        boxes.expect(meshing, IDOK);
        command(ID_FILE_CLOSE);
    }
    EXPECT_TRUE(theController.isProjectOpen());
    EXPECT_EQ(fileBytes(path), saved);

    theAreaManager.finishMeshing();
    EXPECT_TRUE(area->isMeshed());
    command(ID_FILE_SAVE);
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_NE(fileBytes(path), saved);
}

TEST_F(DocumentTest, GraphWindowsOpenOverTheProjectMaximisedWhenTheActiveWindowIs)
{
    newProject();
    addNode(0, 0, 0);
    addNode(120, 0, 0);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    CNode* node = theModel.node(1, EScope::All);

    // Without a case, a node or a member nothing opens.
    EXPECT_EQ(frame()->windows().openNodeGraph(node, nullptr), nullptr);
    EXPECT_EQ(frame()->windows().openNodeGraph(nullptr, dead), nullptr);
    EXPECT_EQ(frame()->windows().openInfluenceGraph(nullptr, nullptr, dead), nullptr);
    EXPECT_EQ(frame()->windows().openMultiInfluenceGraph({}, nullptr, nullptr, dead, app->docTemplate(3)), nullptr);
    EXPECT_EQ(frame()->mdiArea()->subWindowList().size(), 1);
    // Nor does a node graph of a case without results.
    EXPECT_EQ(frame()->windows().openNodeGraph(node, dead), nullptr);
    EXPECT_EQ(frame()->mdiArea()->subWindowList().size(), 1);
    ASSERT_TRUE(dead->results()
                    .obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)
                    ->setResults(dead->name(), std::make_shared<CResultLayout>(), {}));

    // A node graph beside a normal window opens normal, with the node and the case.
    QMdiSubWindow* graph = frame()->windows().openNodeGraph(node, dead);
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->isMaximized());
    ASSERT_NE(frame()->windows().activeNodeGraph(), nullptr);
    EXPECT_EQ(frame()->windows().activeNodeGraph()->filter().node(), node);
    EXPECT_EQ(frame()->windows().activeNodeGraph()->filter().loadCase(), dead);
    EXPECT_EQ(frame()->windows().activeNodeGraph()->filter().windowType(), wtNodeGraph);
    EXPECT_EQ(frame()->windows().activeNodeGraph()->GetDocument(), app->currentDocument());

    // With a maximised active window the next graph opens maximised.
    graph->showMaximized();
    QMdiSubWindow* second = frame()->windows().openNodeGraph(theModel.node(2, EScope::All), dead);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(frame()->mdiArea()->subWindowList().size(), 3);

    // Closing the project closes its graphs too.
    ScriptedMessageBoxes boxes;
    boxes.expect(kSavePrompt, IDNO);
    command(ID_FILE_CLOSE);
    bvtest::flushDeferredDeletes();
    EXPECT_TRUE(frame()->mdiArea()->subWindowList().isEmpty());
}

TEST_F(DocumentTest, RecoveryCopiesFollowTheProjectThroughSaveAndClose)
{
    newProject();
    CFileRecovery* recovery = frame()->recovery();
    ASSERT_NE(recovery, nullptr);
    EXPECT_TRUE(recovery->isActive()) << "a new project is copied for recovery";
    addNode(0, 0, 0);
    ASSERT_TRUE(recovery->saveCopyNow());
    ASSERT_TRUE(recovery->hasCopy());
    const QString copy = recovery->copyPath();

    // Saved: the copy is no longer needed, and none is made of a saved project.
    const QString path = scratchFile(QStringLiteral("recovery/frame.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
        command(ID_FILE_SAVE);
    }
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(recovery->saveCopyNow());

    // Changed again: copies again; closed: the copy goes and copies stop.
    addNode(0, 120, 0);
    ASSERT_TRUE(recovery->saveCopyNow());
    const QString second = recovery->copyPath();
    ASSERT_TRUE(QFile::exists(second));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDNO);
        command(ID_FILE_CLOSE);
    }
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_FALSE(recovery->isActive());
}

// The Files preferences choose whether recovery copies are timed and how often: at start and
// whenever the preferences change.
TEST_F(DocumentTest, TimedBackupsFollowThePreferences)
{
    struct Case
    {
        bool timed;
        int minutes;
        int milliseconds;
    };
    const Case cases[] = {{true, 1, 60000}, {true, 999, 999 * 60000}, {false, 10, 0}, {true, 10, 600000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timed << " " << c.minutes);
        ini.file().timedBackups = c.timed;
        ini.file().backupInterval = c.minutes;
        ASSERT_TRUE(ini.file().write());
        newProject();
        ASSERT_NE(frame()->recovery(), nullptr);
        EXPECT_EQ(frame()->recovery()->interval(), c.milliseconds) << "at start";

        // Changed in the preferences while the program runs.
        ini.file().timedBackups = !c.timed;
        theController.haveNewIniValues();
        EXPECT_EQ(frame()->recovery()->interval(), c.timed ? 0 : c.minutes * 60000);
        ini.file().timedBackups = c.timed;
        theController.haveNewIniValues();
        EXPECT_EQ(frame()->recovery()->interval(), c.milliseconds);
        finish();
    }
}

// The history files of the Files preferences: off, opening a project leaves no copy; on, each
// opening keeps the file as it was in the history folder, up to the number chosen; a folder that
// is gone is said and the project opens all the same.
TEST_F(DocumentTest, HistoryFilesFollowThePreferences)
{
    newProject();
    addNode(0, 0, 0);
    const QString path = scratchFile(QStringLiteral("history/portal.bvp"));
    const QString folder = scratchFile(QStringLiteral("history/kept"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
        command(ID_FILE_SAVE);
    }
    struct Row
    {
        const char* name;
        bool history;
        QString folder;
        int count;
        int versions; // in the kept folder after the opening
        QString message;
    };
    const QString gone = scratchFile(QStringLiteral("history/gone"));
    const Row rows[] = {
        {"off", false, folder, 2, 0, {}},
        {"on", true, folder, 2, 1, {}},
        {"on again", true, folder, 2, 2, {}},
        {"on, the oldest goes", true, folder, 2, 2, {}},
        {"a folder that is gone", true, gone, 2, 2,
         QStringLiteral("No history file was made of 'portal.bvp': the history folder '%1' does not exist.")
             .arg(QDir::toNativeSeparators(gone))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ini.file().historyFile = row.history;
        ini.file().historyDirectory = row.folder;
        ini.file().maxHistoryFiles = row.count;
        command(ID_FILE_CLOSE);
        ScriptedMessageBoxes boxes;
        if (!row.message.isEmpty())
            boxes.expect(row.message, IDOK);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(CHistoryFiles::versions(path, folder).size(), qsizetype(row.versions));
    }
    EXPECT_EQ(QFileInfo(CHistoryFiles::versions(path, folder).first()).fileName(), "portal.bvp.2.bak");
    ini.file().historyFile = false;
}

TEST_F(DocumentTest, AProjectReopensWithTheGraphicWindowsItWasSavedWith)
{
    newProject();
    addNode(0, 0, 0);
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(dead));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    ASSERT_TRUE(theController.add(live));
    CGraphicWindowChildFrame* second = frame()->windows().openGraphicWindow();
    ASSERT_NE(second, nullptr);
    second->graphicView()->camera().setAngles(CPoint3D(0.25, -0.5, 0.0));
    second->graphicView()->filter().setLoadCase(live);
    second->graphicView()->filter().setShow(CWindowFilter::skPlates, false);
    ASSERT_EQ(graphicWindows(), 2);

    const QString path = scratchFile(QStringLiteral("layout/two.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), chooseFile(path));
        command(ID_FILE_SAVE);
    }
    ASSERT_TRUE(theController.isProjectSaved());
    command(ID_FILE_CLOSE);
    bvtest::flushDeferredDeletes();
    ASSERT_EQ(graphicWindows(), 0);

    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    bvtest::flushDeferredDeletes();
    ASSERT_EQ(graphicWindows(), 2) << "the saved windows, and no more";
    const QList<QMdiSubWindow*> windows = frame()->mdiArea()->subWindowList();
    auto* reopened = qobject_cast<CGraphicWindowChildFrame*>(windows.value(1));
    ASSERT_NE(reopened, nullptr);
    const CGraphicView* view = reopened->graphicView();
    EXPECT_DOUBLE_EQ(view->camera().angles.x, 0.25);
    EXPECT_DOUBLE_EQ(view->camera().angles.y, -0.5);
    ASSERT_NE(view->filter().loadCase(), nullptr);
    EXPECT_EQ(view->filter().loadCase()->name(), QStringLiteral("Live"));
    EXPECT_FALSE(view->filter().shows(CWindowFilter::skPlates));
    EXPECT_EQ(view->windowType(), wtModel);
}

// Tried as a new user would: Save As without the analysis results, the file opened again without
// its window layout (confirmed), and two lines of project notes written, undone and redone. With
// BREVANT_SCREENSHOT_DIR set it saves save-as-options.png.
TEST_F(DocumentTest, SaveAsWithoutResultsOpenWithoutLayoutAndNotesThatUndo)
{
    newProject();
    addNode(0, 0, 0);
    addNode(120, 0, 0);
    ASSERT_NE(frame()->windows().openGraphicWindow(), nullptr);
    ASSERT_EQ(graphicWindows(), 2);

    const QString path = scratchFile(QStringLiteral("parts/frame.bvp"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save As"), [&path](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_EQ(CDlgItems::checkState(&d, CProjectPartsBox::IDC_RESULTS), UINT(BST_CHECKED));
            EXPECT_TRUE(CDlgItems::click(&d, CProjectPartsBox::IDC_RESULTS));
            chooser.selectFile(path);
            chooser.resize(760, 560);
            bvtest::saveShot(&chooser, "save-as-options.png");
            QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
        });
        command(ID_FILE_SAVE_AS);
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(theController.withResults()) << "saved without the results";
    command(ID_FILE_CLOSE);
    bvtest::flushDeferredDeletes();

    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Open"), [&path](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_TRUE(CDlgItems::click(&d, CProjectPartsBox::IDC_LAYOUT));
            chooser.selectFile(path);
            QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
        });
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("You have chosen to ignore information that may be in the file, please confirm "
                                    "this is OK."),
                     IDYES);
        app->OnFileOpen();
    }
    bvtest::flushDeferredDeletes();
    ASSERT_NE(app->currentDocument(), nullptr);
    EXPECT_EQ(modelNodes().size(), 2);
    EXPECT_EQ(graphicWindows(), 1) << "the saved layout of two windows was left out";

    // Two lines of notes: one step to undo and redo, the project changed.
    ASSERT_TRUE(theController.isProjectSaved());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Project Notes"), [](QDialog& d) {
            auto* notes = qobject_cast<QPlainTextEdit*>(CDlgItems::find(&d, TProjectDialog::IDC_NOTES));
            ASSERT_NE(notes, nullptr);
            notes->setPlainText(QStringLiteral("Portal of the workshop\nwind from the north"));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(ProjectNotesDialog(frame()), IDOK);
    }
    EXPECT_TRUE(app->currentDocument()->IsModified());
    command(ID_EDIT_UNDO);
    EXPECT_TRUE(theProject.annotation().isEmpty());
    command(ID_EDIT_REDO);
    EXPECT_EQ(theProject.annotation(), QStringLiteral("Portal of the workshop\nwind from the north"));
    app->currentDocument()->SetModifiedFlag(false);
    // The switches the dialogs chose stay with the controller for the next read or write; the
    // tests after this one start from the usual ones.
    theController.initializeFileSaveVariables();
}

namespace {

// Sets a file's modification time to seconds before now.
void setAge(const QString& path, int seconds)
{
    const struct timespec t = {std::time(nullptr) - seconds, 0};
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

} // namespace

TEST_F(DocumentTest, SavesThatNeverFinishedAreRemovedOrTheWholeOneOfferedWhenTheProjectOpens)
{
    const QString path = scratchFile(QStringLiteral("unfinished/frame.bvp"));
    savedProject(path);
    const QStringList twoNodes = modelNodes();
    const QByteArray twoBytes = fileBytes(path);
    // What a save of three nodes wrote before the program was stopped: the whole file, and a file
    // cut short.
    addNode(240, 0, 0);
    const QStringList threeNodes = modelNodes();
    const QString three = scratchFile(QStringLiteral("unfinished/three.bin"));
    QString error;
    ASSERT_TRUE(CProjectFile::write(three, CProjectFile::WriteOptions{}, &error)) << error.toStdString();
    const QByteArray threeBytes = fileBytes(three);
    QFile::remove(three);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(kSavePrompt, IDNO);
        app->OnFileNew(); // lets the file go
    }
    const QString whole = path + QStringLiteral(".~brevant-k1.tmp");
    const QString cut = path + QStringLiteral(".~brevant-k2.tmp");
    const QString users = path + QStringLiteral(".tmp"); // the user's own file, never ours
    const auto leaveUnfinishedSaves = [&](int wholeAge) {
        writeFile(whole, threeBytes);
        writeFile(cut, threeBytes.left(threeBytes.size() / 2));
        writeFile(users, "the user's");
        setAge(path, 60);
        setAge(whole, wholeAge);
        setAge(cut, 50);
        setAge(users, 70);
    };
    const QString question = QStringLiteral("Saving '%1' did not finish").arg(QDir::toNativeSeparators(path));

    // No: the project as it was saved, and nothing of the unfinished saves left.
    leaveUnfinishedSaves(30);
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDNO);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].startsWith(question)) << boxes.texts()[0].toStdString();
        EXPECT_EQ(boxes.requests()[0].type & 0xF, UINT(MB_YESNO));
    }
    EXPECT_EQ(modelNodes(), twoNodes);
    EXPECT_EQ(fileBytes(path), twoBytes);
    EXPECT_FALSE(QFile::exists(whole));
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_EQ(fileBytes(users), QByteArray("the user's"));
    app->OnFileNew();

    // Yes: the whole one takes the file's place and opens.
    leaveUnfinishedSaves(30);
    {
        ScriptedMessageBoxes boxes;
        boxes.answer(IDYES);
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_EQ(boxes.texts().size(), 1);
    }
    EXPECT_EQ(modelNodes(), threeNodes);
    EXPECT_EQ(fileBytes(path), threeBytes);
    EXPECT_FALSE(QFile::exists(whole));
    EXPECT_FALSE(QFile::exists(cut));
    app->OnFileNew();

    // Written before the file (a later save went through): removed without a question.
    writeFile(path, twoBytes);
    leaveUnfinishedSaves(90);
    {
        ScriptedMessageBoxes boxes;
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_EQ(modelNodes(), twoNodes);
    EXPECT_FALSE(QFile::exists(whole));
    EXPECT_FALSE(QFile::exists(cut));
    app->OnFileNew();

    // A save going on right now (its writer holds its file) is left alone.
    CSafeFile saving(path);
    ASSERT_TRUE(saving.open());
    ASSERT_TRUE(saving.writeAt(0, threeBytes.constData(), threeBytes.size()));
    QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& f : before)
        if (f.contains(QStringLiteral("~brevant-")))
            setAge(QDir(QFileInfo(path).path()).filePath(f), 30);
    {
        ScriptedMessageBoxes boxes;
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("~brevant-")),
              before.filter(QStringLiteral("~brevant-")));
    saving.abandon();
    app->OnFileNew();
}
