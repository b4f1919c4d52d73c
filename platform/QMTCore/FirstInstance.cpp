#include "QMTCore/FirstInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex gMutex;
// Locks held by this process, by key; released when the process ends.
std::map<QString, std::unique_ptr<QLockFile>> gHeld;

QString runtimeFolder()
{
    // XDG_RUNTIME_DIR (checked by Qt to be the user's own, mode 0700), else a private folder Qt
    // creates for the user in the temporary folder. Looked up once: it does not change.
    static const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir;
}

QString fileStem(const QString& key)
{
    // Readable part plus a hash of the whole key, so keys that differ only in characters that
    // cannot stand in a file name still get their own lock.
    QString readable;
    for (QChar c : key.left(40))
        readable += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("Brevant-") + readable + QLatin1Char('-') + QString::fromLatin1(hash);
}

} // namespace

QString instanceLockPath(const QString& key)
{
    return QDir(runtimeFolder()).filePath(fileStem(key) + QStringLiteral(".lock"));
}

bool FirstInstance(const QString& key)
{
    std::lock_guard lock(gMutex);
    if (gHeld.count(key))
        return true;
    if (runtimeFolder().isEmpty())
        return false; // no private folder for the lock: this process cannot claim to be the only one
    const QString path = instanceLockPath(key);
    auto file = std::make_unique<QLockFile>(path);
    // Only a lock whose owner has gone is stale, however old it is.
    file->setStaleLockTime(0);
    if (!file->tryLock(0)) {
        // Held by a live process, or no lock can be made at all (unwritable folder): either way
        // this process cannot claim to be the only one.
        return false;
    }
    gHeld.emplace(key, std::move(file));
    return true;
}

void ReleaseInstance(const QString& key)
{
    std::lock_guard lock(gMutex);
    gHeld.erase(key);
}
