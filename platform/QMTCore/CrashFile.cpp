/*
 * Settles where recovery copies are kept and finds the ones left behind there. Every look-up goes
 * through RecoveryFolder, which takes the override first, then BREVANT_SETTINGS_DIR, then the
 * default data folder. Whether a copy is still in use is decided by trying its lock file, not by
 * its age.
 */
#include "QMTCore/CrashFile.h"

#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <mutex>

namespace {
std::mutex gMutex;
QString gOverride;
} // namespace

namespace {
// Recovery copies are unsaved work, not a cache: they live in the user's data folder. Copies that
// an earlier version left in the cache folder are moved over, so none is lost on the way.
QString defaultRecoveryFolder()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = QDir(data).filePath(QStringLiteral("Brevant/recovery"));
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir legacy(QDir(cache).filePath(QStringLiteral("Brevant/recovery")));
    // The paths are compared so that a cache and data location that coincide are not moved onto
    // themselves. A copy whose name is already taken in the new folder stays where it is, and the
    // old folder then stays too.
    if (legacy.exists() && QDir::cleanPath(legacy.absolutePath()) != QDir::cleanPath(folder)) {
        QDir().mkpath(folder);
        for (const QString& name : legacy.entryList(QDir::Files | QDir::Hidden)) {
            const QString target = QDir(folder).filePath(name);
            if (!QFileInfo::exists(target))
                QFile::rename(legacy.filePath(name), target);
        }
        legacy.rmdir(legacy.absolutePath()); // only when every copy has moved
    }
    return folder;
}
} // namespace

QString RecoveryFolder()
{
    QString folder;
    {
        // Held just long enough to copy the override, so the file system work below runs without
        // the mutex.
        std::lock_guard lock(gMutex);
        folder = gOverride;
    }
    if (folder.isEmpty()) {
        const QString settings = qEnvironmentVariable("BREVANT_SETTINGS_DIR");
        folder = settings.isEmpty() ? defaultRecoveryFolder() : QDir(settings).filePath(QStringLiteral("recovery"));
    }
    folder = QDir::cleanPath(folder);
    // Permissions are set only when the folder is created here; those of an existing folder are
    // left alone.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

void SetRecoveryFolder(const QString& folder)
{
    std::lock_guard lock(gMutex);
    gOverride = folder;
}

QString recoveryLockPath(const QString& copyPath)
{
    return copyPath + QStringLiteral(".lock");
}

QString CrashFileExists(const QString& extension)
{
    // Every name ends with an empty text, so without this test any file would match, lock files
    // included.
    if (extension.isEmpty())
        return {};
    const QDir dir(RecoveryFolder());
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& fi : files) { // newest first
        if (!fi.fileName().endsWith(extension, Qt::CaseInsensitive) || fi.size() == 0)
            continue;
        QLockFile owner(recoveryLockPath(fi.absoluteFilePath()));
        // Zero turns off expiry by age, which QLockFile otherwise applies after 30 seconds, so a
        // long-running owner keeps its copy. A lock whose process has ended can still be taken
        // over.
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0))
            continue; // a running process still writes this copy
        // The lock was taken only as a test; the caller receives the copy unlocked.
        owner.unlock();
        return fi.absoluteFilePath();
    }
    return {};
}

int RemoveUnfinishedRecoveryFiles()
{
    int removed = 0;
    for (const QString& path : CSafeFile::staleTemporariesIn(RecoveryFolder()))
        removed += QFile::remove(path) ? 1 : 0;
    return removed;
}
