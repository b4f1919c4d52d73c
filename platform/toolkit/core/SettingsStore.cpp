#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <mutex>

namespace {
std::mutex gMutex;
std::unique_ptr<QSettings> gScopes[2];

QString scopeFile(ETSettingsScope scope)
{
    const QString overrideDir = qEnvironmentVariable("BREVANT_SETTINGS_DIR");
    const bool machine = scope == ETSettingsScope::Machine;
    if (!overrideDir.isEmpty())
        return QDir(overrideDir).filePath(machine ? QStringLiteral("machine.ini") : QStringLiteral("user.ini"));
    if (machine) {
        // The installation's etc folder: <prefix>/etc/brevant beside <prefix>/bin.
        const QString appDir =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        return QDir(appDir).filePath(QStringLiteral("../etc/brevant/machine.ini"));
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir(base).filePath(QStringLiteral("Brevant/user.ini"));
}

QSettings& open(ETSettingsScope scope)
{
    auto& s = gScopes[scope == ETSettingsScope::Machine ? 0 : 1];
    if (!s)
        s = std::make_unique<QSettings>(QDir::cleanPath(scopeFile(scope)), QSettings::IniFormat);
    return *s;
}
} // namespace

QString CSettingsStore::productKey()
{
    return QStringLiteral("SOFTWARE/QMT/Brevant/10.0");
}

QVariant CSettingsStore::value(ETSettingsScope scope, const QString& key, const QVariant& def)
{
    std::lock_guard lock(gMutex);
    return open(scope).value(key, def);
}

void CSettingsStore::setValue(ETSettingsScope scope, const QString& key, const QVariant& value)
{
    std::lock_guard lock(gMutex);
    open(scope).setValue(key, value);
}

bool CSettingsStore::contains(ETSettingsScope scope, const QString& key)
{
    std::lock_guard lock(gMutex);
    return open(scope).contains(key);
}

void CSettingsStore::remove(ETSettingsScope scope, const QString& key)
{
    std::lock_guard lock(gMutex);
    open(scope).remove(key);
}

void CSettingsStore::sync()
{
    std::lock_guard lock(gMutex);
    for (auto& s : gScopes)
        if (s)
            s->sync();
}

QString CSettingsStore::fileName(ETSettingsScope scope)
{
    std::lock_guard lock(gMutex);
    return open(scope).fileName();
}

QSettings& CSettingsStore::settings(ETSettingsScope scope)
{
    std::lock_guard lock(gMutex);
    return open(scope);
}

void CSettingsStore::reset()
{
    std::lock_guard lock(gMutex);
    for (auto& s : gScopes) {
        if (s)
            s->sync();
        s.reset();
    }
}
