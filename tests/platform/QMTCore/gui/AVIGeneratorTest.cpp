// The animation files: what the writer puts down is read back frame by frame, in the right
// orientation and colours; a writer that cannot start or does not finish leaves no file; damaged
// files do not open.
#include "QMTCore/gui/AVIGenerator.h"
#include "QMTCore/gui/AVIReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A frame as the view hands it over: bottom-up rows of blue, green and red bytes, the lower half
// (the first rows) in one colour and the upper half in another.
std::vector<unsigned char> twoBands(int w, int h, QColor lower, QColor upper)
{
    // Rows follow each other without padding. That agrees with rows aligned to four bytes as long
    // as the width is a multiple of four: 64 pixels take 192 bytes.
    std::vector<unsigned char> bits(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a height of 40, rows 0 to 19 get the lower colour and rows 20 to 39 the upper
            // one.
            const QColor c = y < h / 2 ? lower : upper;
            // The cast makes the whole offset a size_t calculation. For x = 32, y = 35 and a width
            // of 64 it is (35 * 64 + 32) * 3 = 6816.
            unsigned char* p = bits.data() + (size_t(y) * w + x) * 3;
            p[0] = uchar(c.blue()), p[1] = uchar(c.green()), p[2] = uchar(c.red());
        }
    return bits;
}

// Adds up the differences of the three channels and allows a total below 40, so small colour
// shifts pass. Red against blue gives 255 + 255 = 510 and fails clearly.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

TEST(AVIGeneratorTest, EveryFrameIsReadBackUprightInItsColours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.avi"));
    CAVIGenerator avi;
    avi.SetRate(12);
    // The frames below are therefore built 64 wide; rows of 66 pixels would not match the size the
    // writer works with.
    avi.SetBitmapHeader(66, 40); // cut to 64 wide
    avi.SetFileName(path);
    ASSERT_EQ(avi.InitEngine(), 0) << avi.GetLastErrorMessage().toStdString();
    // Five colours serve four frames: the upper colour of one frame is the lower colour of the
    // next. Frame 0 is red under blue, frame 1 blue under green, so a flipped picture or a frame
    // out of order shows up as a wrong colour.
    const QColor colours[] = {Qt::red, Qt::blue, Qt::green, Qt::white, Qt::black};
    for (int i = 0; i < 4; ++i) {
        const auto bits = twoBands(64, 40, colours[i], colours[i + 1]);
        ASSERT_EQ(avi.AddFrame(bits.data()), 0);
    }
    // Not there before the writer has finished.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(avi.ReleaseEngine()) << avi.GetLastErrorMessage().toStdString();

    CAVIReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorMessage().toStdString();
    EXPECT_EQ(reader.frameCount(), 4);
    EXPECT_EQ(reader.width(), 64);
    EXPECT_EQ(reader.height(), 40);
    EXPECT_DOUBLE_EQ(reader.frameRate(), 12.0);
    for (int i = 0; i < 4; ++i) {
        const QImage frame = reader.frame(i);
        ASSERT_EQ(frame.size(), QSize(64, 40));
        // The first rows handed over are the bottom of the picture.
        EXPECT_TRUE(near(frame.pixelColor(32, 35), colours[i])) << "frame " << i;
        // QImage counts rows from the top, so its row 4 is row 39 - 4 = 35 of the data handed
        // over, which lies in the upper band.
        EXPECT_TRUE(near(frame.pixelColor(32, 4), colours[i + 1])) << "frame " << i;
    }
    // Frames are numbered from 0, so 4 is the first index past the end and gives a null image.
    EXPECT_TRUE(reader.frame(4).isNull());
}

TEST(AVIGeneratorTest, TheWidthIsCutToAMultipleOfFourAndAWindowGivesItsClientSize)
{
    struct Case
    {
        int w, h, width, height;
    };
    // 1003 is cut down to 1000, never rounded up. A width of 3 is cut to nothing, and once either
    // side is zero both are reported as zero, which makes the image size zero too.
    const Case cases[] = {{1003, 20, 1000, 20}, {1000, 20, 1000, 20}, {4, 1, 4, 1}, {3, 10, 0, 0}, {10, 0, 0, 0}};
    for (const Case& c : cases) {
        CAVIGenerator avi;
        avi.SetBitmapHeader(c.w, c.h);
        EXPECT_EQ(avi.GetBitmapHeader().width, c.width) << c.w;
        EXPECT_EQ(avi.GetBitmapHeader().height, c.height) << c.w;
        // For 1003 by 20 this is 1000 * 20 * 3 = 60000 bytes, counted from the cut width.
        EXPECT_EQ(avi.GetBitmapHeader().sizeImage, qint64(c.width) * c.height * 3) << c.w;
    }
    QWidget window;
    // The window's 203 pixels are cut to 200 by the same rule; the height of 51 stays because only
    // the width is cut.
    window.resize(203, 51);
    CAVIGenerator avi;
    avi.SetBitmapHeader(&window);
    EXPECT_EQ(avi.GetBitmapHeader().width, 200);
    EXPECT_EQ(avi.GetBitmapHeader().height, 51);
}

TEST(AVIGeneratorTest, AWriterThatCannotStartSaysWhyAndMakesNoFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        int rate, w, h;
        QString path;
    };
    // Each case spoils one setting and keeps the others usable, so the failure can be traced to
    // it. The width of 2 is cut to 0, which leaves no picture.
    const Case cases[] = {
        {"no file name", 10, 64, 40, QString()},
        {"rate 0", 0, 64, 40, dir.filePath(QStringLiteral("a.avi"))},
        {"no picture size", 10, 2, 40, dir.filePath(QStringLiteral("b.avi"))},
        {"a folder that is not there", 10, 64, 40, dir.filePath(QStringLiteral("none/c.avi"))},
    };
    for (const Case& c : cases) {
        CAVIGenerator avi;
        avi.SetRate(c.rate);
        avi.SetBitmapHeader(c.w, c.h);
        avi.SetFileName(c.path);
        EXPECT_LT(avi.InitEngine(), 0) << c.what;
        EXPECT_FALSE(avi.GetLastErrorMessage().isEmpty()) << c.what;
        const auto bits = twoBands(64, 40, Qt::red, Qt::red);
        // After a failed start the later calls must fail as well, so a caller that goes on
        // regardless still gets no movie.
        EXPECT_LT(avi.AddFrame(bits.data()), 0) << c.what;
        EXPECT_FALSE(avi.ReleaseEngine()) << c.what;
    }
    // Folders are listed too: the missing folder must not have been created on the way.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(AVIGeneratorTest, AnUnfinishedRecordingLeavesAnOlderFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.avi"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older movie");
    }
    // The writer lives inside the loop body, so it is destroyed at the end of each pass, once
    // after Abandon() and once with the recording still open.
    for (bool abandon : {true, false}) {
        CAVIGenerator avi;
        avi.SetRate(10);
        avi.SetBitmapHeader(16, 16);
        avi.SetFileName(path);
        ASSERT_EQ(avi.InitEngine(), 0);
        const auto bits = twoBands(16, 16, Qt::red, Qt::blue);
        ASSERT_EQ(avi.AddFrame(bits.data()), 0);
        if (abandon)
            avi.Abandon(); // else the writer is destroyed unfinished
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older movie"));
    // One entry means that no working file of either pass was left beside the old movie.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(AVIReaderTest, FilesThatAreNotAnimationsDoNotOpen)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.avi"));
    {
        CAVIGenerator avi;
        avi.SetRate(10);
        avi.SetBitmapHeader(16, 16);
        avi.SetFileName(good);
        ASSERT_EQ(avi.InitEngine(), 0);
        for (int i = 0; i < 3; ++i) {
            const auto bits = twoBands(16, 16, Qt::red, Qt::blue);
            ASSERT_EQ(avi.AddFrame(bits.data()), 0);
        }
        ASSERT_TRUE(avi.ReleaseEngine());
    }
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The wave file is a valid RIFF start with another form type, so checking the first four bytes
    // alone would let it through. Its length of 12 is given because the text contains zero bytes;
    // without it the array would end after 5 bytes.
    const struct
    {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"text", QByteArray("this is not a movie")},
        {"empty", QByteArray()},
        {"cut short", bytes.left(bytes.size() / 2)},
        {"a wave file", QByteArray("RIFF\x04\x00\x00\x00WAVE", 12)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.avi"));
        QFile bad(path);
        // The cases share one file name, so the old contents are truncated; otherwise the tail of
        // a longer case would remain behind a shorter one.
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(c.contents);
        // Closing flushes the bytes to disk before the reader opens the same path.
        bad.close();
        CAVIReader reader;
        EXPECT_FALSE(reader.open(path)) << c.what;
        EXPECT_FALSE(reader.errorMessage().isEmpty()) << c.what;
        EXPECT_FALSE(reader.isOpen()) << c.what;
        EXPECT_EQ(reader.frameCount(), 0) << c.what;
    }
    CAVIReader reader;
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing.avi"))));
}

} // namespace
