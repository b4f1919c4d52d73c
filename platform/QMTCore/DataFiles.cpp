#include "QMTCore/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

namespace {

std::mutex gMutex;
bool gSetUp = false;
QString gShared;
QString gUser;

// The executable's folder, also before the application object exists (defaults built while the
// program loads).
QString appDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

QString findSharedFolder()
{
    QStringList candidates;
    const QString env = qEnvironmentVariable("BREVANT_DATA_DIR");
    if (!env.isEmpty())
        candidates << env;
    // A build folder links bin/data to the source tree's data folder.
    // An installed program lives in <prefix>/lib/brevant, its data in <prefix>/share/brevant/data.
    candidates << QDir(appDir()).filePath(QStringLiteral("../share/brevant/data"))
               << QDir(appDir()).filePath(QStringLiteral("../../share/brevant/data"))
               << QDir(appDir()).filePath(QStringLiteral("data"));
    for (const QString& c : candidates) {
        const QFileInfo fi(c);
        if (fi.isDir())
            return QDir::cleanPath(fi.absoluteFilePath());
    }
    return {};
}

QString userFolder()
{
    const QString settings = qEnvironmentVariable("BREVANT_SETTINGS_DIR");
    if (!settings.isEmpty())
        return QDir::cleanPath(QDir(settings).filePath(QStringLiteral("data")));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("Brevant/data")));
}

// A relative name that stays inside its folder.
bool isPlainRelativeName(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QString clean = QDir::cleanPath(name);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

} // namespace

bool SetupQMTDataFiles(bool createUserFolder)
{
    const QString shared = findSharedFolder();
    const QString user = userFolder();
    const bool userOk = createUserFolder ? QDir().mkpath(user) : QFileInfo(user).isDir();
    std::lock_guard lock(gMutex);
    gSetUp = true;
    gShared = shared;
    // A folder left missing on purpose is still where the user's files are looked for (and found
    // missing).
    gUser = userOk || !createUserFolder ? user : QString();
    return !gShared.isEmpty() && userOk;
}

QString QMTDataFolder()
{
    std::lock_guard lock(gMutex);
    return gSetUp ? gShared : findSharedFolder();
}

QString QMTUserDataFolder()
{
    std::lock_guard lock(gMutex);
    return gUser;
}

QString QMTDataFile(const QString& name)
{
    if (!isPlainRelativeName(name))
        return {};
    std::lock_guard lock(gMutex);
    const QString shared = gSetUp ? gShared : findSharedFolder();
    for (const QString& folder : {gUser, shared}) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(QDir::cleanPath(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString finiteExePath()
{
    QString folder = QDir::fromNativeSeparators(appDir());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
