// The graphic window's pictures in the running program, tried as a new user would on the portal
// frame example: File Print Preview and File Print to a PDF file, Edit Copy of the picture, and
// View Animate Results View recorded, played and saved from the movie player. With
// BREVANT_SCREENSHOT_DIR set it saves print-preview.png and movie-player.png.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/ResultCase.h"
#include "common/OfficeFiles.h"
#include "common/ScriptedDialogs.h"
#include "dialogs/framework/AnimationDialog.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/MoviePlayer.h"
#include "shell/EditCommandIds.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ViewCommandIds.h"
#include "shell/commands/ViewCommands.h"

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using bvtest::saveShot;

namespace {

class PicturesTrialTest : public bvtest::CommandTest
{};

} // namespace

TEST_F(PicturesTrialTest, ThePortalFrameIsPrintedCopiedAndAnimated)
{
    Units::resetToDefaults();
    f->resize(1200, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    ASSERT_NE(window, nullptr);
    // Only a result view animates.
    checkRows("model view",
              {{ID_ANIMATE_RESULTS, false,
                "there is no active Picture view, create a Picture View from the Window menu, or "
                "switch the active view type in the Status Bar."}});
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    CGraphicView* view = window->graphicView();
    ASSERT_EQ(view->windowType(), wtResults);
    ASSERT_TRUE(view->filter().resultCase() && view->filter().resultCase()->isValid()) << "the tab analysed it";
    checkRows("result view", {{ID_ANIMATE_RESULTS, true, nullptr}, {ID_FILE_PRINT_PREVIEW, true, nullptr}});
    bvtest::settle(f);

    // Print Preview: one page with the frame; the bars are hidden meanwhile.
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Print Preview"), [&](QDialog& d) {
            EXPECT_TRUE(f->barsHiddenForPreview());
            EXPECT_TRUE(CGraphicView::printPreviewActive());
            d.resize(900, 1000);
            d.show();
            bvtest::settle(&d);
            saveShot(&d, "print-preview.png");
            d.reject();
        });
        run(ID_FILE_PRINT_PREVIEW);
    }
    EXPECT_FALSE(f->barsHiddenForPreview());
    EXPECT_FALSE(CGraphicView::printPreviewActive());

    // File Print to a PDF file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("portal.pdf"));
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            auto& print = static_cast<QPrintDialog&>(d);
            EXPECT_EQ(print.minPage(), 1);
            EXPECT_EQ(print.maxPage(), 1);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            // The dialog's own file field, where it shows one.
            if (auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(pdf);
            print.done(QDialog::Accepted);
        });
        run(ID_FILE_PRINT);
    }
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    if (bvtest::HaveTool("pdfinfo"))
        EXPECT_EQ(bvtest::PdfPageCount(pdf), 1);

    // Edit Copy: the picture, as wide as the view cut to a multiple of 4 pixels.
    view->resize(view->width() - view->width() % 4 + 3, view->height());
    QGuiApplication::clipboard()->clear();
    run(ID_EDIT_COPY);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(view->width() - 3, view->height()));

    // Animate Results View: 8 frames recorded, played, saved under a name without a dot.
    QString movie;
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Animation Options"), [](QDialog& d) {
            EXPECT_TRUE(CDlgItems::choose(&d, CAnimationDialog::IDC_FRAMES, 1));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        dialogs.then([&](QDialog& d) {
            auto& player = static_cast<CMoviePlayer&>(d);
            movie = player.movieFile();
            EXPECT_TRUE(player.windowTitle().startsWith(QStringLiteral("Movie Player - AVI")));
            EXPECT_EQ(player.frameCount(), 8);
            EXPECT_TRUE(player.playing());
            EXPECT_TRUE(f->commands<CViewCommands>()->animationRunning());
            checkRows("while playing", {{ID_ANIMATE_RESULTS, false, nullptr}});
            player.show();
            bvtest::settle(&player);
            player.OnCommand(CMoviePlayer::IDM_END);
            player.OnCommand(CMoviePlayer::IDM_BACKSTEP);
            player.OnCommand(CMoviePlayer::IDM_BACKSTEP);
            bvtest::settle(&player);
            saveShot(&player, "movie-player.png");
            player.OnCommand(CMoviePlayer::IDM_SAVE);
            player.OnCommand(CMoviePlayer::IDM_EXIT);
        });
        dialogs.expect(QStringLiteral("Save"), [&](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            files.selectFile(dir.filePath(QStringLiteral("portal")));
            QMetaObject::invokeMethod(&files, "accept");
        });
        run(ID_ANIMATE_RESULTS);
    }
    EXPECT_FALSE(movie.isEmpty());
    EXPECT_FALSE(QFile::exists(movie)) << "the recording goes with the player";
    EXPECT_FALSE(f->commands<CViewCommands>()->animationRunning());
    CAVIReader saved;
    ASSERT_TRUE(saved.open(dir.filePath(QStringLiteral("portal.avi")))) << saved.errorMessage().toStdString();
    EXPECT_EQ(saved.frameCount(), 8);
    EXPECT_EQ(saved.width(), view->width() - view->width() % 4);
}
