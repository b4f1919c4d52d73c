/*
 * Serves settings from two INI files opened on first use, or from in-memory copies while the store
 * is read-only. Each public call that touches the store takes gMutex and then asks memory() for a
 * map; a null answer sends it to the QSettings object from open(). Switching read-only mode or
 * calling reset() drops the maps, so the next read-only access copies the files' values afresh.
 */
#include "toolkit/core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <mutex>
#include <optional>

namespace {
// Not recursive: the helpers below expect the caller to hold it and don't lock themselves.
std::mutex gMutex;
// Slot 0 is the machine scope and slot 1 the user scope, here and in gMemory.
std::unique_ptr<QSettings> gScopes[2];
// While the store is read-only: its values, read from the files once, changed in memory only.
bool gReadOnly = false;
std::optional<QMap<QString, QVariant>> gMemory[2];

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
    // The path is worked out only when a scope is opened, so a changed BREVANT_SETTINGS_DIR has no
    // effect until reset() drops the open object. cleanPath folds the "..": /opt/app/bin/../etc
    // becomes /opt/app/etc.
    if (!s)
        s = std::make_unique<QSettings>(QDir::cleanPath(scopeFile(scope)), QSettings::IniFormat);
    return *s;
}

// The values of a scope while the store is read-only; null while it is not.
QMap<QString, QVariant>* memory(ETSettingsScope scope)
{
    if (!gReadOnly)
        return nullptr;
    auto& m = gMemory[scope == ETSettingsScope::Machine ? 0 : 1];
    // The copy is made once per scope; after that, reads and writes see the map alone, so later
    // changes to the file go unnoticed.
    if (!m) {
        QSettings& file = open(scope);
        m.emplace();
        for (const QString& key : file.allKeys())
            m->insert(key, file.value(key));
    }
    // Points into gMemory, so it may be used only while the caller still holds the lock.
    return &*m;
}

// A key as QSettings keeps it: no slash at either end, none doubled.
QString normalised(const QString& key)
{
    QString k = key;
    // One pass isn't enough for longer runs: a////b becomes a//b, and the next pass makes it a/b.
    while (k.contains(QLatin1String("//")))
        k.replace(QLatin1String("//"), QLatin1String("/"));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    return k;
}
} // namespace

QString CSettingsStore::productKey()
{
    return QStringLiteral("SOFTWARE/QMT/Brevant/10.0");
}

QVariant CSettingsStore::value(ETSettingsScope scope, const QString& key, const QVariant& def)
{
    std::lock_guard lock(gMutex);
    // The map compares keys literally, so they are normalised here; QSettings does that itself on
    // the other path.
    if (const auto* m = memory(scope))
        return m->value(normalised(key), def);
    return open(scope).value(key, def);
}

void CSettingsStore::setValue(ETSettingsScope scope, const QString& key, const QVariant& value)
{
    std::lock_guard lock(gMutex);
    if (auto* m = memory(scope))
        m->insert(normalised(key), value);
    else
        open(scope).setValue(key, value);
}

bool CSettingsStore::contains(ETSettingsScope scope, const QString& key)
{
    std::lock_guard lock(gMutex);
    if (const auto* m = memory(scope))
        return m->contains(normalised(key));
    return open(scope).contains(key);
}

void CSettingsStore::remove(ETSettingsScope scope, const QString& key)
{
    std::lock_guard lock(gMutex);
    if (auto* m = memory(scope)) {
        // The key and every key below it, as QSettings removes a group; an empty key removes all.
        const QString k = normalised(key);
        // The added slash keeps siblings: removing A/B also takes A/B/C but leaves A/BC. erase()
        // returns the next entry, so the iterator advances on both branches.
        for (auto it = m->begin(); it != m->end();)
            it = k.isEmpty() || it.key() == k || it.key().startsWith(k + QLatin1Char('/')) ? m->erase(it) : ++it;
        return;
    }
    open(scope).remove(key);
}

void CSettingsStore::sync()
{
    std::lock_guard lock(gMutex);
    if (gReadOnly)
        return;
    for (auto& s : gScopes)
        if (s)
            s->sync();
}

void CSettingsStore::setReadOnly(bool readOnly)
{
    std::lock_guard lock(gMutex);
    // Repeating the current mode must not reach the resets below, which would discard the changes
    // held in memory.
    if (readOnly == gReadOnly)
        return;
    // Changes made before the switch reach the files first; changes made while read-only are
    // forgotten with it.
    if (readOnly)
        for (auto& s : gScopes)
            if (s)
                s->sync();
    gReadOnly = readOnly;
    // Needed in both directions: on entry the next access copies the files just synced, on leaving
    // the in-memory changes go.
    for (auto& m : gMemory)
        m.reset();
}

bool CSettingsStore::isReadOnly()
{
    std::lock_guard lock(gMutex);
    return gReadOnly;
}

QString CSettingsStore::fileName(ETSettingsScope scope)
{
    std::lock_guard lock(gMutex);
    return open(scope).fileName();
}

QSettings& CSettingsStore::settings(ETSettingsScope scope)
{
    std::lock_guard lock(gMutex);
    // The lock covers the opening, not the caller's later use; the reference lasts until reset()
    // destroys the object.
    return open(scope);
}

void CSettingsStore::reset()
{
    std::lock_guard lock(gMutex);
    for (auto& s : gScopes) {
        if (s && !gReadOnly)
            s->sync();
        s.reset();
    }
    // The read-only flag itself survives, so the next access copies the values of the newly opened
    // files.
    for (auto& m : gMemory)
        m.reset();
}
