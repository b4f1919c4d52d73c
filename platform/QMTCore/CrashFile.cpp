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

QString RecoveryFolder()
{
    QString folder;
    {
        std::lock_guard lock(gMutex);
        folder = gOverride;
    }
    if (folder.isEmpty()) {
        const QString settings = qEnvironmentVariable("BREVANT_SETTINGS_DIR");
        if (!settings.isEmpty()) {
            folder = QDir(settings).filePath(QStringLiteral("recovery"));
        } else {
            QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
            if (base.isEmpty())
                base = QDir::homePath() + QStringLiteral("/.cache");
            folder = QDir(base).filePath(QStringLiteral("Brevant/recovery"));
        }
    }
    folder = QDir::cleanPath(folder);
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
    if (extension.isEmpty())
        return {};
    const QDir dir(RecoveryFolder());
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& fi : files) { // newest first
        if (!fi.fileName().endsWith(extension, Qt::CaseInsensitive) || fi.size() == 0)
            continue;
        QLockFile owner(recoveryLockPath(fi.absoluteFilePath()));
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0))
            continue; // a running process still writes this copy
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
