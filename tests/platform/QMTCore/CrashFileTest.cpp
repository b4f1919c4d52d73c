/*
 * Checks which recovery copy is offered after a crash and where the copies are kept. The fixture
 * points the recovery folder at a new scratch folder before a test and clears that setting
 * afterwards, since the folder is state shared by the whole process. The tests fill the folder
 * through put, which gives files a chosen age, and then ask CrashFileExists for the newest file
 * that qualifies. One test drops the fixture's folder and lets the folder be found from the
 * environment instead.
 */
#include "QMTCore/CrashFile.h"

#include "common/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class CrashFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The random part of the name gives a test an empty folder, so copies from an earlier test
        // or run cannot turn up as the newest one.
        folder = QDir(bvtest::scratchDir())
                     .filePath(QStringLiteral("recovery-") + QUuid::createUuid().toString(QUuid::Id128));
        SetRecoveryFolder(folder);
    }
    void TearDown() override { SetRecoveryFolder(QString()); }

    QString put(const QString& name, const QByteArray& content, int ageSeconds = 0)
    {
        const QString path = QDir(RecoveryFolder()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.flush(); // written before the time is set, so closing does not touch the time again
        // The age is taken off the present time: 600 dates the file ten minutes back, whatever the
        // order in which the files are made.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
        return QFileInfo(path).absoluteFilePath();
    }

    QString folder;
};

} // namespace

TEST_F(CrashFile, TheFolderIsCreatedForTheUserAlone)
{
    const QFileInfo fi(RecoveryFolder());
    EXPECT_TRUE(fi.isDir());
    // The mask keeps the read and write bits of the group and of others, so the result is empty
    // just when none of them is set.
    EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(CrashFile, CopiesLiveInTheDataFolderAndThoseInTheOldCacheFolderMoveThere)
{
    const QDir home(
        QDir(bvtest::scratchDir()).filePath(QStringLiteral("xdg-") + QUuid::createUuid().toString(QUuid::Id128)));
    const QString data = home.filePath(QStringLiteral("data")), cache = home.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/Brevant/recovery")));
    QFile left(cache + QStringLiteral("/Brevant/recovery/Untitled~aaaaaaaaaaaa.BV!"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("unsaved work");
    left.close();
    // The environment the folder is found from, for this test only.
    struct Env
    {
        const char* name;
        bool set;
        QByteArray value;
    } saved[] = {{"XDG_DATA_HOME", false, {}}, {"XDG_CACHE_HOME", false, {}}, {"BREVANT_SETTINGS_DIR", false, {}}};
    for (Env& e : saved) {
        // Whether a variable was set is kept apart from its value, because qgetenv gives an empty
        // array both for an unset variable and for an empty one.
        e.set = qEnvironmentVariableIsSet(e.name);
        e.value = qgetenv(e.name);
    }
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
    qunsetenv("BREVANT_SETTINGS_DIR");
    // Clearing the fixture's folder makes the next RecoveryFolder call work from the variables, so
    // they must be set before it.
    SetRecoveryFolder(QString());
    const QString folder = RecoveryFolder();
    // The environment is put back before the first check, as a failing ASSERT leaves the test at
    // once and would pass the changed variables on to later tests.
    for (const Env& e : saved)
        e.set ? qputenv(e.name, e.value) : qunsetenv(e.name);

    EXPECT_EQ(folder, data + QStringLiteral("/Brevant/recovery"));
    QFile moved(folder + QStringLiteral("/Untitled~aaaaaaaaaaaa.BV!"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "unsaved work");
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/Brevant/recovery")));
}

TEST_F(CrashFile, FindsTheNewestLeftoverWithTheExtension)
{
    EXPECT_TRUE(CrashFileExists(QStringLiteral(".BV!")).isEmpty()) << "empty folder";
    put(QStringLiteral("Older~aaaaaaaaaaaa.BV!"), "project", 600);
    // The lower-case extension must match too: at 60 seconds this copy beats the one of 600, while
    // the two files of age 0 below would win if they were not passed over.
    const QString newest = put(QStringLiteral("Newer~bbbbbbbbbbbb.bv!"), "project", 60);
    put(QStringLiteral("Empty~cccccccccccc.BV!"), "", 0);        // nothing was written into it
    put(QStringLiteral("Other~dddddddddddd.bvp"), "project", 0); // another kind of file
    EXPECT_EQ(CrashFileExists(QStringLiteral(".BV!")), newest);
    EXPECT_TRUE(CrashFileExists(QString()).isEmpty());
}

TEST_F(CrashFile, ACopyThatARunningProcessHoldsIsNoLeftover)
{
    // The held copy is the newer one, 0 seconds against 300, so nothing but its lock can make the
    // search return the orphan.
    const QString held = put(QStringLiteral("Held~eeeeeeeeeeee.BV!"), "project", 0);
    const QString orphan = put(QStringLiteral("Orphan~ffffffffffff.BV!"), "project", 300);
    QLockFile lock(recoveryLockPath(held));
    ASSERT_TRUE(lock.tryLock(0));
    EXPECT_EQ(CrashFileExists(QStringLiteral(".BV!")), orphan);
    lock.unlock();
    EXPECT_EQ(CrashFileExists(QStringLiteral(".BV!")), held);
}
