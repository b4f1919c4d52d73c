// A project saved with its graphic window maximised comes back maximised: the window fills the
// frame's window area, and its picture fills the window, as the user left it; the same after the
// frame grows.
#include "shell/ShellTestSupport.h"

#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/ViewCamera.h"

#include <QDir>
#include <QMdiArea>
#include <QTest>

using bvtest::CommandTest;

namespace {

QString scratchProject(const QString& name)
{
    const QString folder = QDir(bvtest::scratchDir()).filePath(QStringLiteral("reopen"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    return path;
}

// The window fills the frame's window area and its view draws over the whole of itself.
void expectFilling(CMainFrame* f)
{
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->geometry(), f->mdiArea()->viewport()->rect());
    CGraphicView* view = window->graphicView();
    ASSERT_NE(view, nullptr);
    view->grabFramebuffer();
    EXPECT_EQ(view->camera().viewportWidth, view->deviceRect().width());
    EXPECT_EQ(view->camera().viewportHeight, view->deviceRect().height());
}

// Waits until the active window is maximised over the frame's window area (the window system
// resizes the frame in its own time).
void waitForFilling(CMainFrame* f)
{
    bvtest::waitUntil(
        [f] {
            const CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
            return window && window->isMaximized() && window->geometry() == f->mdiArea()->viewport()->rect();
        },
        5000);
    bvtest::settle(f);
}

} // namespace

TEST_F(CommandTest, AProjectSavedMaximisedReopensMaximisedFillingTheFrame)
{
    f->resize(1600, 1200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    member(node(0, 0), node(240, 144));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    waitForFilling(f);
    const QString path = scratchProject(QStringLiteral("Maximised.bvp"));
    ASSERT_TRUE(CBVDocument::current()->OnSaveDocument(path));
    CBVDocument::current()->SetModifiedFlag(false);
    app->OnFileNew();

    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    waitForFilling(f);
    ASSERT_NO_FATAL_FAILURE(expectFilling(f));
    bvtest::saveScreenArea(f, "reopened-maximised.png");

    // The frame grows: the window grows with it.
    f->resize(1700, 1250);
    waitForFilling(f);
    ASSERT_NO_FATAL_FAILURE(expectFilling(f));
}

// At start-up the project named on the command line opens while the frame is shown but not yet
// laid out at its own size; the frame takes that size afterwards.
TEST_F(CommandTest, AProjectSavedMaximisedOpenedAtStartUpFillsTheFrameItTakes)
{
    f->resize(1600, 1200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    member(node(0, 0), node(240, 144));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    waitForFilling(f);
    const QString path = scratchProject(QStringLiteral("MaximisedAtStart.bvp"));
    ASSERT_TRUE(CBVDocument::current()->OnSaveDocument(path));
    CBVDocument::current()->SetModifiedFlag(false);
    app->OnFileNew();

    f->hide();
    f->resize(640, 480);
    f->show();
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    f->resize(1600, 1200);
    waitForFilling(f);
    ASSERT_NO_FATAL_FAILURE(expectFilling(f));
}
