#include "toolkit/core/SettingsStore.h"
#include "common/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(SettingsStore, ScopesAreSeparateFilesInTheTestFolder)
{
    const QString key = CSettingsStore::productKey() + QStringLiteral("/ExeCount");
    CSettingsStore::setValue(ETSettingsScope::User, key, 7);
    CSettingsStore::setValue(ETSettingsScope::Machine, key, 3);
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toInt(), 7);
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::Machine, key).toInt(), 3);
    CSettingsStore::sync();

    const QString user = CSettingsStore::fileName(ETSettingsScope::User);
    EXPECT_TRUE(user.startsWith(QDir(bvtest::scratchDir()).canonicalPath()) || user.startsWith(bvtest::scratchDir()));
    EXPECT_NE(user, CSettingsStore::fileName(ETSettingsScope::Machine));
    EXPECT_TRUE(QFileInfo::exists(user));

    // Values survive dropping the open files, as they survive a restart of the program.
    CSettingsStore::reset();
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key).toInt(), 7);
    CSettingsStore::remove(ETSettingsScope::User, key);
    EXPECT_FALSE(CSettingsStore::contains(ETSettingsScope::User, key));
    EXPECT_EQ(CSettingsStore::value(ETSettingsScope::User, key, 42).toInt(), 42);
}
