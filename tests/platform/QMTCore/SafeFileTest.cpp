// A file replaced only when the new one is whole on the disk: every failure on the way leaves the
// old file as it was, no new file behind, and a reason the user can act on.
#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes bytes through a CSafeFile in two runs, the second first (as a writer that goes back to
// fill in its header); the content check, when given, sees the complete file.
bool save(const QString& path, const QByteArray& bytes, QString* error, const CSafeFile::ContentCheck& check = {})
{
    CSafeFile file(path);
    const qsizetype half = bytes.size() / 2;
    const bool ok = file.open() && file.writeAt(half, bytes.constData() + half, bytes.size() - half)
        && file.writeAt(0, bytes.constData(), half) && file.commit(bytes.size(), check);
    *error = file.errorString();
    return ok;
}

struct SafeFileTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path;
    const QByteArray old = QByteArray("the project as it was saved before");
    const QByteArray next = QByteArray(100000, 'n');

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("frame.bvp"));
        put(path, old);
    }
    void TearDown() override { CSafeFile::setFaultForTests(nullptr); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

} // namespace

TEST_F(SafeFileTest, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QString error;
    QString seen;
    ASSERT_TRUE(save(path, next, &error, [&](const QString& written) {
        seen = written;
        return bytesOf(written) == next ? QString() : QStringLiteral("not what was written");
    })) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(bytesOf(path), next);
    EXPECT_EQ(QFileInfo(seen).path(), dir.path()) << "the new file is written beside the old one";
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(files(), QStringList{QStringLiteral("frame.bvp")});
}

TEST_F(SafeFileTest, SavingThroughALinkReplacesTheFileItPointsTo)
{
    const QString link = dir.filePath(QStringLiteral("link.bvp"));
    ASSERT_TRUE(QFile::link(path, link));
    QString error;
    ASSERT_TRUE(save(link, next, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(path), next);
}

TEST_F(SafeFileTest, EveryFailureLeavesTheOldFileAndSaysWhy)
{
    struct Case
    {
        const char* name;
        CSafeFile::Step step;
        int fault;
        const char* reason; // %1 the file, %2 its folder (native separators)
    };
    const Case cases[] = {
        {"no space for the new file", CSafeFile::Step::Create, ENOSPC,
         "There is not enough space on the disk for '%1'."},
        {"no space for the data", CSafeFile::Step::Write, ENOSPC, "There is not enough space on the disk for '%1'."},
        {"disk full at the sync", CSafeFile::Step::Sync, ENOSPC, "There is not enough space on the disk for '%1'."},
        {"quota reached", CSafeFile::Step::Write, EDQUOT, "There is not enough space on the disk for '%1'."},
        {"no permission", CSafeFile::Step::Create, EACCES, "You have no permission to write in the folder '%2'."},
        {"read-only disk", CSafeFile::Step::Create, EROFS, "The folder '%2' is on a read-only disk."},
        {"disk error", CSafeFile::Step::Sync, EIO, "The disk reported an error while '%1' was written."},
        {"rename refused", CSafeFile::Step::Rename, EACCES, "You have no permission to write in the folder '%2'."},
        {"data lost without a word", CSafeFile::Step::Write, CSafeFile::kDropBytes,
         "'%1' could not be written whole (the disk holds 0 of its 100000 bytes)."},
    };
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    for (const Case& c : cases) {
        CSafeFile::setFaultForTests(
            [&](CSafeFile::Step step, std::int64_t, std::int64_t) { return step == c.step ? c.fault : 0; });
        QString error;
        EXPECT_FALSE(save(path, next, &error)) << c.name;
        EXPECT_EQ(error.toStdString(),
                  QString::fromLatin1(c.reason)
                      .replace(QStringLiteral("%1"), file)
                      .replace(QStringLiteral("%2"), folder)
                      .toStdString())
            << c.name;
        EXPECT_EQ(bytesOf(path), old) << c.name;
        EXPECT_EQ(files(), QStringList{QStringLiteral("frame.bvp")}) << c.name;
    }
}

TEST_F(SafeFileTest, ContentsThatDoNotReadBackRightAreNotPutInPlace)
{
    QString error;
    EXPECT_FALSE(
        save(path, next, &error, [](const QString&) { return QStringLiteral("Its checksum does not match."); }));
    EXPECT_EQ(error,
              QStringLiteral("'%1' could not be written correctly: Its checksum does not match.")
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(files(), QStringList{QStringLiteral("frame.bvp")});
}

TEST_F(SafeFileTest, TargetsThatAreNoWritableFileAreRefusedBeforeAnythingIsWritten)
{
    const QString folder = dir.filePath(QStringLiteral("projects.bvp"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = dir.filePath(QStringLiteral("pipe.bvp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(save(folder, next, &error));
    EXPECT_EQ(error, QStringLiteral("'%1' is a folder.").arg(QDir::toNativeSeparators(folder)));
    EXPECT_FALSE(save(fifo, next, &error));
    EXPECT_EQ(error, QStringLiteral("'%1' is not a regular file.").arg(QDir::toNativeSeparators(fifo)));
    if (::geteuid() != 0) { // the superuser writes a read-only file anyway
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
        EXPECT_FALSE(save(path, next, &error));
        EXPECT_EQ(
            error,
            QStringLiteral("'%1' is read-only.").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        EXPECT_EQ(bytesOf(path), old);
    }
    EXPECT_FALSE(save(dir.filePath(QStringLiteral("gone/frame.bvp")), next, &error));
    EXPECT_EQ(error,
              QStringLiteral("The folder '%1' does not exist.")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone")))));
}

namespace {

// Puts a file's modification time a minute back, as a file left by a write long ago.
void age(const QString& path)
{
    const struct timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

} // namespace

TEST_F(SafeFileTest, TheNewFileIsNamedAfterItsTargetAndOnlyOneLeftByAnEndedWriterIsStale)
{
    // While a save goes on its new file is plainly the target's, and it is not stale: its writer
    // holds it, however old it is.
    CSafeFile writing(path);
    ASSERT_TRUE(writing.open()) << writing.errorString().toStdString();
    ASSERT_TRUE(writing.writeAt(0, next.constData(), next.size()));
    QStringList beside = files();
    beside.removeOne(QStringLiteral("frame.bvp"));
    ASSERT_EQ(beside.size(), 1);
    const QString live = beside.first();
    EXPECT_TRUE(live.startsWith(QStringLiteral("frame.bvp.~brevant-"))) << live.toStdString();
    EXPECT_TRUE(live.endsWith(QStringLiteral(".tmp"))) << live.toStdString();
    EXPECT_TRUE(CSafeFile::isTemporaryName(live, QStringLiteral("frame.bvp")));
    EXPECT_FALSE(CSafeFile::isTemporaryName(live, QStringLiteral("rame.bvp")));
    age(dir.filePath(live));
    EXPECT_TRUE(CSafeFile::staleTemporariesOf(path).isEmpty());

    // Left by writers that ended (their locks went with them): the old ones are stale, the newest
    // first; one written a moment ago is not yet (its writer may not have locked it yet).
    const QString older = dir.filePath(QStringLiteral("frame.bvp.~brevant-abc123.tmp"));
    const QString newer = dir.filePath(QStringLiteral("frame.bvp.~brevant-zz9.tmp"));
    const QString fresh = dir.filePath(QStringLiteral("frame.bvp.~brevant-q1.tmp"));
    for (const QString& f : {older, newer, fresh})
        put(f, next);
    age(older);
    const struct timespec newerTime[2] = {{std::time(nullptr) - 30, 0}, {std::time(nullptr) - 30, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(newer).constData(), newerTime, 0), 0);
    // Files that only look alike are the user's or another target's, never ours.
    const char* const others[] = {"frame.bvp.tmp",
                                  "frame.bvp.~brevant-.tmp",
                                  "frame.bvp.~brevant-ABC.tmp",
                                  "frame.bvp.~brevant-abc.tmp.keep",
                                  "frame.bvp.~brevant-a_c.tmp",
                                  "frame.bvp.~brevant-0123456789abcd.tmp",
                                  "other.bvp.~brevant-abc.tmp",
                                  "xframe.bvp.~brevant-abc.tmp",
                                  "frame.bvp~brevant-abc.tmp"};
    for (const char* name : others) {
        put(dir.filePath(QString::fromLatin1(name)), "the user's");
        age(dir.filePath(QString::fromLatin1(name)));
    }
    EXPECT_EQ(CSafeFile::staleTemporariesOf(path), (QStringList{newer, older}));
    // In a folder of the program's own files every target's count.
    const QStringList all = CSafeFile::staleTemporariesIn(dir.path());
    EXPECT_EQ(all.size(), 4) << all.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(all.contains(dir.filePath(QStringLiteral("other.bvp.~brevant-abc.tmp"))));
    EXPECT_TRUE(all.contains(dir.filePath(QStringLiteral("xframe.bvp.~brevant-abc.tmp"))));

    // The save ends: its file takes the target's place and nothing of it is left beside it.
    ASSERT_TRUE(writing.commit(next.size())) << writing.errorString().toStdString();
    EXPECT_EQ(bytesOf(path), next);
    EXPECT_FALSE(QFile::exists(dir.filePath(live)));
}
