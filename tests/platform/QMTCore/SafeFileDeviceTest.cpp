// The device every report, export, log, picture and animation is written through: a file the disk
// refuses (full, too large, gone) is never put in place of the old one, and says why, whether the
// refusal comes in the middle of the writing or with its last bytes.
#include "QMTCore/SafeFileDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct SafeFileDeviceTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path;
    const QByteArray old = QByteArray("the report as it was written before\r\n");

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("report.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    void TearDown() override { CSafeFile::setFaultForTests(nullptr); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// A small limit on the size of the files this process writes, as a disk with that much room: a
// write beyond it fails with EFBIG (the signal it would raise is ignored meanwhile). Taken back at
// the end of the scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    struct rlimit m_before
    {};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

TEST_F(SafeFileDeviceTest, AWholeFileReplacesTheOldOneAndPatchesWrittenBackLand)
{
    CSafeFileDevice file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << file.errorString().toStdString();
    QTextStream text(&file);
    text << "RIFF....";
    for (int i = 0; i < 50000; ++i)
        text << "line " << i << "\r\n";
    text.flush();
    const QByteArray big(1 << 20, 'b'); // past the device's own buffer in one write
    ASSERT_EQ(file.write(big), big.size());
    ASSERT_TRUE(file.seek(4));
    ASSERT_EQ(file.write("SIZE", 4), 4);
    ASSERT_TRUE(file.seek(file.size()));
    ASSERT_EQ(file.write("end", 3), 3);
    EXPECT_EQ(bytesOf(path), old) << "nothing changes before the commit";
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    const QByteArray written = bytesOf(path);
    EXPECT_TRUE(written.startsWith("RIFFSIZEline 0\r\nline 1\r\n"));
    EXPECT_TRUE(written.endsWith(big + "end"));
    EXPECT_EQ(written.size(), file.size());
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.txt")});

    EXPECT_EQ(CSafeFileDevice::writeWhole(path, "short\r\n"), QString());
    EXPECT_EQ(bytesOf(path), QByteArray("short\r\n"));
}

TEST_F(SafeFileDeviceTest, ADiskThatRefusesAnyPartLeavesTheOldFileAndSaysWhy)
{
    const QString noSpace =
        QStringLiteral("There is not enough space on the disk for '%1'.").arg(QDir::toNativeSeparators(path));
    struct Case
    {
        const char* name;
        CSafeFile::Step step;
        std::int64_t fromByte; // the first write that reaches past this byte fails
        int size;              // bytes written, in runs of 100
    };
    const Case cases[] = {
        {"no room for the new file", CSafeFile::Step::Create, 0, 1000},
        {"full in the middle", CSafeFile::Step::Write, 300000, 1000000},
        // A small file stays in the buffer until the commit: its only write comes last (the write
        // QSaveFile loses).
        {"full with the last bytes", CSafeFile::Step::Write, 0, 1000},
        {"full at the sync", CSafeFile::Step::Sync, 0, 1000},
    };
    for (const Case& c : cases) {
        CSafeFile::setFaultForTests([&](CSafeFile::Step step, std::int64_t pos, std::int64_t count) {
            return step == c.step && (step != CSafeFile::Step::Write || pos + count > c.fromByte) ? ENOSPC : 0;
        });
        CSafeFileDevice file(path);
        bool ok = file.open(QIODevice::WriteOnly);
        const QByteArray run(100, 'x');
        for (int written = 0; ok && written < c.size; written += run.size())
            ok = file.write(run) == run.size();
        ok = ok && file.commit();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(file.errorString(), noSpace) << c.name;
        EXPECT_FALSE(file.commit()) << c.name << ": a failure sticks";
        EXPECT_EQ(bytesOf(path), old) << c.name;
        EXPECT_EQ(files(), QStringList{QStringLiteral("report.txt")}) << c.name;
    }
    CSafeFile::setFaultForTests(nullptr);

    // Dropped without a commit, or closed: the old file stays.
    {
        CSafeFileDevice file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abandoned");
    }
    CSafeFileDevice closed(path);
    ASSERT_TRUE(closed.open(QIODevice::WriteOnly));
    closed.write("closed");
    closed.close();
    EXPECT_FALSE(closed.commit());
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.txt")});
    // Reading, or adding to the old file, is no use of it.
    CSafeFileDevice reading(path);
    EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
    EXPECT_FALSE(reading.open(QIODevice::WriteOnly | QIODevice::Append));
}

TEST_F(SafeFileDeviceTest, ARealLimitOnTheFileSizeIsMetLikeAFullDisk)
{
    // No stand-in here: the system itself refuses the bytes past 64 kB, as a full disk would.
    const QByteArray report(100000, 'r');
    QString error;
    {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.ok());
        error = CSafeFileDevice::writeWhole(path, report);
    }
    EXPECT_EQ(error, QStringLiteral("'%1' is too large for the disk.").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(files(), QStringList{QStringLiteral("report.txt")});
    EXPECT_EQ(CSafeFileDevice::writeWhole(path, report), QString());
    EXPECT_EQ(bytesOf(path), report);
}
