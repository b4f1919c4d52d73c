// History files: each opening keeps a numbered copy of the project file in the history folder,
// and only the newest copies up to the chosen number stay.
#include "BVUser/HistoryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Truncate makes a second call on the same path replace the content, which lets the test rewrite
// the project before each opening. A failed ASSERT returns from this helper alone; the calling
// test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Drops the folder part and keeps the order, so a list can be compared without the temporary
// directory's random name.
QStringList names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

TEST(HistoryFiles, EachOpeningKeepsAVersionAndOnlyTheNewestStay)
{
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("Portal.bvp"));
    const QString folder = work.filePath(QStringLiteral("history"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Another project's versions in the same folder are left alone.
    writeFile(QDir(folder).filePath(QStringLiteral("Other.bvp.1.bak")), "other");
    // With a limit of 3, openings 1 to 5 make copies 1 to 5, and the fourth and fifth push out
    // copies 1 and 2. The project holds the opening's number, so a copy's content tells which
    // opening made it.
    for (int opening = 1; opening <= 5; ++opening) {
        writeFile(project, QByteArray::number(opening));
        QString why;
        ASSERT_TRUE(CHistoryFiles::keep(project, folder, 3, &why)) << why.toStdString();
    }
    const QStringList kept = CHistoryFiles::versions(project, folder);
    EXPECT_EQ(names(kept), QStringList({"Portal.bvp.3.bak", "Portal.bvp.4.bak", "Portal.bvp.5.bak"}));
    // The versions come oldest first, so the last one is copy 5.
    QFile newest(kept.last());
    ASSERT_TRUE(newest.open(QIODevice::ReadOnly));
    EXPECT_EQ(newest.readAll(), "5") << "the file as it was opened";
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Other.bvp.1.bak"))));

    // A smaller number takes away the oldest at the next opening.
    ASSERT_TRUE(CHistoryFiles::keep(project, folder, 1));
    // Numbering goes on from the highest copy, 5 + 1 = 6, and does not start again when older
    // copies go.
    EXPECT_EQ(names(CHistoryFiles::versions(project, folder)), QStringList({"Portal.bvp.6.bak"}));
}

TEST(HistoryFiles, NoFolderMeansTheCurrentDirectoryAndAMissingOneIsRefused)
{
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("Beam.bvp"));
    writeFile(project, "beam");
    // The current directory belongs to the whole process, so it is put back right after the call,
    // before QTemporaryDir removes the directory.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const bool kept = CHistoryFiles::keep(project, QString(), 5);
    QDir::setCurrent(here);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("Beam.bvp.1.bak"))));

    QString why;
    const QString missing = work.filePath(QStringLiteral("gone"));
    EXPECT_FALSE(CHistoryFiles::keep(project, missing, 5, &why));
    // The message names the project without its folder, but gives the missing folder in full with
    // the platform's separators.
    EXPECT_EQ(why,
              QStringLiteral("No history file was made of 'Beam.bvp': the history folder '%1' does not exist.")
                  .arg(QDir::toNativeSeparators(missing)));
}

} // namespace
