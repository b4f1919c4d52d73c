/*
 * Checks how a data file's name is turned into a path: the user's copy comes first, then the
 * shared file, and an empty string means there is none. SetupQMTDataFiles takes the folders from
 * environment variables, so a test sets these, calls it and then asks for files. The folders
 * outlive the test as shared state, which is why the second test puts its variable back and runs
 * the setup again.
 */
#include "QMTCore/DataFiles.h"

#include "common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE leaves just this helper, not the calling test, which goes on with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(DataFiles, TheUsersCopyStandsBeforeTheSharedFile)
{
    const QString shared = QDir(bvtest::scratchDir()).filePath(QStringLiteral("shared-data"));
    write(QDir(shared).filePath(QStringLiteral("shapes.dat")), "shipped");
    write(QDir(shared).filePath(QStringLiteral("materials.dat")), "shipped");
    qputenv("BREVANT_DATA_DIR", shared.toLocal8Bit());
    ASSERT_TRUE(SetupQMTDataFiles());
    // The shared folder was taken over during setup, so the checks below still find it with the
    // variable gone.
    qunsetenv("BREVANT_DATA_DIR");

    EXPECT_EQ(QMTDataFolder(), QDir::cleanPath(shared));
    const QString user = QMTUserDataFolder();
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_TRUE(user.startsWith(qEnvironmentVariable("BREVANT_SETTINGS_DIR")))
        << "tests keep user files in their folder";

    // With a user copy of materials.dat alone, one name must lead to the user's folder and the
    // other fall back to the shared one.
    write(QDir(user).filePath(QStringLiteral("materials.dat")), "edited");
    EXPECT_EQ(QMTDataFile(QStringLiteral("shapes.dat")), QDir(shared).filePath(QStringLiteral("shapes.dat")));
    EXPECT_EQ(QMTDataFile(QStringLiteral("materials.dat")), QDir(user).filePath(QStringLiteral("materials.dat")));

    // The third name leads to a file that exists when taken from the shared folder, so it is
    // refused for its form and not because nothing is there.
    const char* refused[] = {"missing.dat", "", "../shared-data/shapes.dat", "sub/../../x.dat"};
    for (const char* name : refused)
        EXPECT_TRUE(QMTDataFile(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_TRUE(QMTDataFile(QDir(shared).filePath(QStringLiteral("shapes.dat"))).isEmpty()) << "absolute paths";
}

TEST(DataFiles, ARunThatWritesNothingLeavesAMissingUserFolderMissing)
{
    const QString settings = QDir(bvtest::scratchDir()).filePath(QStringLiteral("no-user-data"));
    const QByteArray before = qgetenv("BREVANT_SETTINGS_DIR");
    qputenv("BREVANT_SETTINGS_DIR", settings.toLocal8Bit());
    // The argument false keeps the setup from creating the user folder; the result is false as
    // long as that folder is missing, yet its path is still known below.
    EXPECT_FALSE(SetupQMTDataFiles(false));
    EXPECT_FALSE(QFileInfo::exists(settings));
    EXPECT_EQ(QMTUserDataFolder(), QDir::cleanPath(QDir(settings).filePath(QStringLiteral("data"))));
    EXPECT_EQ(QMTDataFile(QStringLiteral("own.dat")), QString());
    // Its shared files are found all the same; a user folder that exists is read.
    write(QDir(settings).filePath(QStringLiteral("data/own.dat")), "the user's");
    EXPECT_TRUE(SetupQMTDataFiles(false));
    EXPECT_EQ(QMTDataFile(QStringLiteral("own.dat")), QDir(settings).filePath(QStringLiteral("data/own.dat")));
    qputenv("BREVANT_SETTINGS_DIR", before);
    ASSERT_TRUE(SetupQMTDataFiles());
}
