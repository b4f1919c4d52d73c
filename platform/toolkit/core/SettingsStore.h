#pragma once
// The settings store that stands where the program expects the registry: two scopes, the machine
// (the installation's etc folder) and the user (the user's config folder), each an INI file whose
// keys are the registry paths with forward slashes ("SOFTWARE/QMT/Brevant/10.0/ExeCount").
// BREVANT_SETTINGS_DIR points both scopes at one folder (tests, portable runs).
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

enum class ETSettingsScope { Machine, User };

class CSettingsStore
{
public:
    // The key of the program's own settings under either scope.
    static QString productKey();

    static QVariant value(ETSettingsScope scope, const QString& key, const QVariant& def = {});
    static void setValue(ETSettingsScope scope, const QString& key, const QVariant& value);
    static bool contains(ETSettingsScope scope, const QString& key);
    static void remove(ETSettingsScope scope, const QString& key);
    static void sync();

    // The INI file behind a scope.
    static QString fileName(ETSettingsScope scope);
    // Direct access for code that walks groups (bar layouts, recent files).
    static QSettings& settings(ETSettingsScope scope);

    // Re-reads BREVANT_SETTINGS_DIR and drops the open files (tests point the store elsewhere).
    static void reset();

    // A store made read-only keeps every change in memory for the rest of the run and never
    // writes its files (the unattended runs read the user's settings and change none). It reads
    // the files as they are when it is first asked after the switch. Direct access (settings())
    // still reaches the files: it is for reading only then.
    static void setReadOnly(bool readOnly);
    static bool isReadOnly();
};
