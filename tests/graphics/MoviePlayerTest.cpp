// The movie player on a recorded animation of five frames, each of its own colour: opening,
// playing forwards and backwards over and over, seeking and stepping, saving a copy, a file it
// cannot read, and PlayMovie from start to close.
#include "graphics/MoviePlayer.h"

#include "QMTCore/gui/AVIGenerator.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Five colours far apart, so a picture can be told from its colour alone; the index of a colour is
// the number of its frame.
const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

// The frame a picture shows (by its colour); -1 when none.
int frameOf(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    // SetUp fills a frame with one colour, so the middle pixel speaks for all of it: (24, 16) in a
    // picture of 48 x 32.
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The three channel differences are added up. Any two of the colours differ by at least 255
    // (red and yellow by 255 in green alone), so a limit of 60 forgives changed shades and still
    // matches one colour at most.
    for (int i = 0; i < 5; ++i)
        if (std::abs(c.red() - kColours[i].red()) + std::abs(c.green() - kColours[i].green())
                + std::abs(c.blue() - kColours[i].blue())
            < 60)
            return i;
    return -1;
}

class MoviePlayerTest : public testing::Test
{
protected:
    // Writes a new clip before each test. A failed ASSERT here also keeps gtest from running the
    // test body, so no test works on half a movie.
    void SetUp() override
    {
        movie = dir.filePath(QStringLiteral("clip.avi"));
        CAVIGenerator avi;
        // 25 frames a second give 40 ms a frame; the waits of the clock test are measured against
        // that.
        avi.SetRate(25);
        // A row takes 48 * 3 = 144 bytes, a multiple of four, so the rows need no padding and 48 *
        // 32 * 3 bytes hold the whole frame.
        avi.SetBitmapHeader(48, 32);
        avi.SetFileName(movie);
        ASSERT_EQ(avi.InitEngine(), 0);
        for (const QColor& c : kColours) {
            std::vector<unsigned char> bits(48 * 32 * 3);
            // The bytes go in as blue, green, red. With a single colour in the frame, the order of
            // the rows makes no difference.
            for (size_t p = 0; p < bits.size(); p += 3)
                bits[p] = uchar(c.blue()), bits[p + 1] = uchar(c.green()), bits[p + 2] = uchar(c.red());
            ASSERT_EQ(avi.AddFrame(bits.data()), 0);
        }
        ASSERT_TRUE(avi.ReleaseEngine());
    }

    // Removes itself with the clip and the copies when the fixture is destroyed, so one test's
    // files never reach the next.
    QTemporaryDir dir;
    QString movie;
};

TEST_F(MoviePlayerTest, OpensAMovieSizedToItsPicturesAtTheFirstFrame)
{
    CMoviePlayer player;
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Movie Player"));
    EXPECT_FALSE(player.playAction()->isEnabled());
    ASSERT_TRUE(player.openMovie(movie));
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Movie Player - clip.avi"));
    EXPECT_TRUE(player.playAction()->isEnabled());
    EXPECT_EQ(player.frameCount(), 5);
    EXPECT_EQ(player.picture().size(), QSize(48, 32));
    EXPECT_EQ(frameOf(player.picture()), 0);
    EXPECT_FALSE(player.playing());
    // The menus as the user sees them.
    QStringList items;
    // The search goes through all descendants, and a menu's title is the text of its own action:
    // that is how "&File" turns up beside the commands.
    for (QAction* a : player.findChildren<QAction*>())
        if (!a->text().isEmpty())
            items << a->text();
    for (const char* text : {"&Save...", "E&xit", "&Play", "&About", "&File", "&Movie", "&Help"})
        EXPECT_TRUE(items.contains(QString::fromLatin1(text))) << text;
}

TEST_F(MoviePlayerTest, CommandsSeekStepAndPlayBothWaysOverAndOver)
{
    CMoviePlayer player;
    ASSERT_TRUE(player.openMovie(movie));
    struct Step
    {
        int command; // 0: a tick of the playback clock
        int frame;
        bool playing, backwards;
    };
    // Each row starts from the state the row before left, so the order counts. Stepping stops at
    // the ends (4 stays 4, 0 stays 0), while playing wraps round: a tick takes 4 to 0 forwards and
    // 0 to 4 backwards. A second IDM_REVERSE or IDM_PLAY in the same direction stops the player.
    const Step steps[] = {
        {CMoviePlayer::IDM_STEP, 1, false, false},
        {CMoviePlayer::IDM_STEP, 2, false, false},
        {CMoviePlayer::IDM_BACKSTEP, 1, false, false},
        {CMoviePlayer::IDM_END, 4, false, false},
        {CMoviePlayer::IDM_STEP, 4, false, false},
        {CMoviePlayer::IDM_HOME, 0, false, false},
        {CMoviePlayer::IDM_BACKSTEP, 0, false, false},
        {CMoviePlayer::IDM_PLAY, 0, true, false},
        {0, 1, true, false},
        {CMoviePlayer::IDM_END, 4, false, false},
        {CMoviePlayer::IDM_PLAY, 4, true, false},
        {0, 0, true, false}, // over again from the start
        {CMoviePlayer::IDM_REVERSE, 0, true, true},
        {0, 4, true, true}, // backwards from the end
        {0, 3, true, true},
        {CMoviePlayer::IDM_REVERSE, 3, false, false},
        {0, 3, false, false},
        {CMoviePlayer::IDM_PLAY, 3, true, false},
        {CMoviePlayer::IDM_PLAY, 3, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.command)
            EXPECT_TRUE(player.OnCommand(s.command));
        else
            player.advance();
        // The position and the colour of the picture are compared separately, so a position that
        // moves without its picture is caught.
        EXPECT_EQ(player.position(), s.frame) << "step " << n;
        EXPECT_EQ(frameOf(player.picture()), s.frame) << "step " << n;
        EXPECT_EQ(player.playing(), s.playing) << "step " << n;
        EXPECT_EQ(player.playingBackwards(), s.backwards) << "step " << n;
        ++n;
    }
    EXPECT_FALSE(player.OnCommand(99));
}

TEST_F(MoviePlayerTest, TheKeysAndTheClockDriveAShownPlayer)
{
    CMoviePlayer player;
    ASSERT_TRUE(player.openMovie(movie));
    player.show();
    player.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&player, 5000));
    QTest::keyClick(&player, Qt::Key_Right);
    EXPECT_EQ(player.position(), 1);
    QTest::keyClick(&player, Qt::Key_End);
    EXPECT_EQ(player.position(), 4);
    QTest::keyClick(&player, Qt::Key_Left);
    EXPECT_EQ(player.position(), 3);
    QTest::keyClick(&player, Qt::Key_Space);
    EXPECT_TRUE(player.playing());
    // 25 frames per second: the clock moves on past the end and round again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() == 0; }, 5000));
    // Reaching 0 from frame 3 shows the wrap past the end; reaching 2 afterwards shows that the
    // clock keeps running after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() == 2; }, 5000));
    QTest::keyClick(&player, Qt::Key_Space);
    EXPECT_FALSE(player.playing());
    // Read with no event handled since the stop. The 200 ms that follow leave room for five frames
    // of 40 ms.
    const int stopped = player.position();
    // Long enough for frames to follow at the player's pace: none does.
    EXPECT_FALSE(QTest::qWaitFor([&] { return player.position() != stopped; }, 200));
    EXPECT_EQ(player.position(), stopped);
}

TEST_F(MoviePlayerTest, SaveCopiesTheMovieAndGivesANameWithoutADotTheAviExtension)
{
    CMoviePlayer player;
    ASSERT_TRUE(player.openMovie(movie));
    // Starts playing first; otherwise neither the pause during the dialog nor the playing again
    // after it could be seen.
    player.OnCommand(CMoviePlayer::IDM_PLAY);
    QFile original(movie);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    struct Case
    {
        QString typed, saved;
    };
    const Case cases[] = {{QStringLiteral("copy"), QStringLiteral("copy.avi")},
                          {QStringLiteral("copy.movie"), QStringLiteral("copy.movie")}};
    for (const Case& c : cases) {
        bvtest::ScriptedDialogs dialogs;
        // Registered before IDM_SAVE is sent, because the handler has to answer while that command
        // is still waiting in its dialog.
        dialogs.expect(QStringLiteral("Save"), [&](QDialog& d) {
            EXPECT_FALSE(player.playing()) << "paused while the name is asked";
            auto& files = static_cast<QFileDialog&>(d);
            files.selectFile(dir.filePath(c.typed));
            // QFileDialog makes accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(&files, "accept");
        });
        player.OnCommand(CMoviePlayer::IDM_SAVE);
        QFile saved(dir.filePath(c.saved));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.saved.toStdString();
        EXPECT_EQ(saved.readAll(), bytes);
        EXPECT_TRUE(player.playing()) << "playing again";
    }
    // A copy over an older file replaces it.
    EXPECT_TRUE(player.saveMovie(dir.filePath(QStringLiteral("copy"))));
    // The first case left copy.avi behind, so this second copy meets an existing file, and
    // saveMovie adds the extension without any dialog.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("copy.avi"))).size(), bytes.size());
}

TEST_F(MoviePlayerTest, AFileThatIsNoMovieLeavesThePlayerEmpty)
{
    const QString bad = dir.filePath(QStringLiteral("bad.avi"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The letters RIFF and AVI stand where a real file has them, but nothing usable follows.
    file.write("RIFF0000AVI nonsense");
    file.close();
    CMoviePlayer player;
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Unable to open Movie"), IDOK);
    EXPECT_FALSE(player.openMovie(bad));
    EXPECT_FALSE(player.movieOpen());
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Movie Player"));
    EXPECT_FALSE(player.playAction()->isEnabled());
    player.OnCommand(CMoviePlayer::IDM_PLAY);
    EXPECT_FALSE(player.playing());
}

TEST_F(MoviePlayerTest, PlayMovieShowsThePlayerPlayingUntilItIsClosed)
{
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Movie Player - clip.avi"), [](QDialog& d) {
        auto& player = static_cast<CMoviePlayer&>(d);
        EXPECT_TRUE(player.playing());
        EXPECT_EQ(player.pos(), QPoint(30, 20));
        player.OnCommand(CMoviePlayer::IDM_EXIT);
    });
    // PlayMovie returns only after the dialog has closed, which the handler does with IDM_EXIT.
    // The arguments 20, 30 put the window at x = 30, y = 20: the top comes before the left.
    EXPECT_EQ(PlayMovie(nullptr, movie, 20, 30), 0);
    EXPECT_EQ(dialogs.titles(), QStringList{QStringLiteral("Movie Player - clip.avi")});
}

} // namespace
