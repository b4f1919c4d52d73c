/*
 * Exercises the settings store through its static calls, against real files in the tests' scratch
 * folder. Values go in by scope and key, a sync precedes each look at a file on disk, and a reset
 * makes the next read start from the files again. The store's state, the read-only switch
 * included, is shared by the whole process, so the second test turns that switch off again before
 * it ends.
 */
#include "toolkit/core/SettingsStore.h"
#include "common/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(SettingsStore, ScopesAreSeparateFilesInTheTestFolder)
{
    const QString key = CSettingsStore::productKey() + QStringLiteral("/ExeCount");
    // One key gets two values: if the scopes shared storage, the later 3 would replace the 7 and
    // the User read would fail.
    CSettingsStore::setValue(ETSettingsScope::User, key, 7);
    CSettingsStore::setValue(ETSettingsScope::Machine, key, 3);
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toInt(), 7);
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::Machine, key).toInt(), 3);
    CSettingsStore::sync();

    const QString user = CSettingsStore::fileName(ETSettingsScope::User);
    // Either spelling of the folder passes, since canonicalPath() resolves symbolic links and
    // scratchDir() may not.
    EXPECT_TRUE(user.startsWith(QDir(bvtest::scratchDir()).canonicalPath()) || user.startsWith(bvtest::scratchDir()));
    EXPECT_NE(user, CSettingsStore::fileName(ETSettingsScope::Machine));
    EXPECT_TRUE(QFileInfo::exists(user));

    // Values survive dropping the open files, as they survive a restart of the program.
    CSettingsStore::reset();
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toInt(), 7);
    CSettingsStore::remove(ETSettingsScope::User, key);
    EXPECT_FALSE(CSettingsStore::contains(ETSettingsScope::User, key));
    // The default 42 differs from the stored 7, so a leftover value can't pass for the default.
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key, 42).toInt(), 42);
}

TEST(SettingsStore, AReadOnlyStoreKeepsChangesInMemoryAndNeverWritesItsFiles)
{
    const QString key = CSettingsStore::productKey() + QStringLiteral("/Settings/Desktop/Kept");
    const QString group = CSettingsStore::productKey() + QStringLiteral("/Settings/Gone");
    CSettingsStore::setValue(ETSettingsScope::User, key, QStringLiteral("on the disk"));
    CSettingsStore::setValue(ETSettingsScope::User, group + QStringLiteral("/a"), 1);
    CSettingsStore::sync();
    const QString user = CSettingsStore::fileName(ETSettingsScope::User);
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed here because the same QFile is opened again below, and opening an open QFile fails.
    file.close();
    const QDateTime modified = QFileInfo(user).lastModified();
    // The listing catches additional files, hidden ones too, which the bytes and time of the
    // settings file alone would miss.
    const QStringList folder = QDir(QFileInfo(user).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);

    CSettingsStore::setReadOnly(true);
    EXPECT_TRUE(CSettingsStore::isReadOnly());
    // What the files hold is read; what is changed is seen by the run and written nowhere.
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toString(), QStringLiteral("on the disk"));
    CSettingsStore::setValue(ETSettingsScope::User, key, QStringLiteral("in memory"));
    // The stray slashes at both ends must be dropped in memory too: the value is read back below
    // under the plain key ending in 2.
    CSettingsStore::setValue(ETSettingsScope::User, QStringLiteral("/") + key + QStringLiteral("2/"), 5);
    CSettingsStore::setValue(ETSettingsScope::Machine, key, 3);
    CSettingsStore::remove(ETSettingsScope::User, group);
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toString(), QStringLiteral("in memory"));
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key + QStringLiteral("2")).toInt(), 5);
    // The file still holds 1 under this key, so the removal in memory has to hide it.
    EXPECT_FALSE(CSettingsStore::contains(ETSettingsScope::User, group + QStringLiteral("/a")));
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::Machine, key).toInt(), 3);
    CSettingsStore::sync();
    CSettingsStore::reset(); // as the end of a run: the files are closed
    EXPECT_TRUE(CSettingsStore::isReadOnly());
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toString(), QStringLiteral("on the disk"))
        << "changes made while read-only are forgotten";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(user).lastModified(), modified);
    EXPECT_EQ(QDir(QFileInfo(user).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden), folder);

    CSettingsStore::setReadOnly(false);
    CSettingsStore::setValue(ETSettingsScope::User, key, QStringLiteral("written"));
    CSettingsStore::sync();
    CSettingsStore::reset();
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toString(), QStringLiteral("written"));
    // The group needs removing again, as its read-only removal never reached the file.
    CSettingsStore::remove(ETSettingsScope::User, key);
    CSettingsStore::remove(ETSettingsScope::User, group);
}
