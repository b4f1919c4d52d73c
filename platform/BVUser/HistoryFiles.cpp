/*
 * Versions are tracked only by their file names: both public calls list the history folder afresh
 * and read the numbers back from it. A new copy is made first, and only when it exists are the
 * oldest ones deleted.
 */
#include "BVUser/HistoryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QDir historyFolder(const QString& folder)
{
    return folder.trimmed().isEmpty() ? QDir::current() : QDir(QDir::fromNativeSeparators(folder.trimmed()));
}

// The versions of name in dir with their numbers, oldest (lowest number) first.
std::vector<std::pair<qint64, QString>> numbered(const QDir& dir, const QString& name)
{
    // The name is escaped so that its dots match only dots. For "a.prj", "a.prj.12.bak" counts and
    // "a.prj.old.bak" does not. Nine digits at most keep the number well inside a qint64.
    const QRegularExpression pattern(QStringLiteral("^%1\\.(\\d{1,9})\\.bak$").arg(QRegularExpression::escape(name)));
    std::vector<std::pair<qint64, QString>> out;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(entry);
        if (m.hasMatch())
            out.emplace_back(m.captured(1).toLongLong(), dir.filePath(entry));
    }
    // Pairs compare by number first, so version 10 comes after version 9, which sorting by file
    // name would not give.
    std::sort(out.begin(), out.end());
    return out;
}

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

QStringList CHistoryFiles::versions(const QString& path, const QString& folder)
{
    QStringList out;
    for (const auto& version : numbered(historyFolder(folder), QFileInfo(path).fileName()))
        out << version.second;
    return out;
}

bool CHistoryFiles::keep(const QString& path, const QString& folder, int count, QString* reason)
{
    const QFileInfo source(path);
    const QDir dir = historyFolder(folder);
    if (!dir.exists())
        return fail(reason,
                    QStringLiteral("No history file was made of '%1': the history folder '%2' does not exist.")
                        .arg(source.fileName(), QDir::toNativeSeparators(dir.path())));
    const auto existing = numbered(dir, source.fileName());
    // One above the highest number present, so a gap lower down is not filled and the order by
    // number stays the order of age.
    const qint64 next = existing.empty() ? 1 : existing.back().first + 1;
    const QString copy = dir.filePath(QStringLiteral("%1.%2.bak").arg(source.fileName()).arg(next));
    QFile file(path);
    if (!file.copy(copy))
        return fail(reason,
                    QStringLiteral("No history file was made of '%1' in '%2': %3")
                        .arg(source.fileName(), QDir::toNativeSeparators(dir.path()), file.errorString()));
    // The new copy counts as one of the versions kept.
    const qsizetype drop = qsizetype(existing.size()) + 1 - std::max(count, 1);
    // With 5 versions present and a count of 3, drop is 5 + 1 - 3 = 3: two old versions and the
    // new one stay. A negative drop removes nothing.
    for (qsizetype i = 0; i < drop; ++i)
        QFile::remove(existing[size_t(i)].second);
    return true;
}
