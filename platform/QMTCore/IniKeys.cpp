/*
 * Turns a value name into a full store key from a per-thread base, and reads or writes it through
 * CSettingsStore. setIniBase must run first on the same thread, unless the default base is wanted.
 */
#include "QMTCore/IniKeys.h"

#include <QSettings>

namespace {

struct IniBase
{
    ETSettingsScope root = ETSettingsScope::User;
    QString key = CSettingsStore::productKey();
};

IniBase& base()
{
    thread_local IniBase b;
    return b;
}

} // namespace

QString normalizedIniPath(const QString& keyPath)
{
    QString p = keyPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("software"), Qt::CaseInsensitive) == 0)
        parts.front() = QStringLiteral("SOFTWARE");
    return parts.join(QLatin1Char('/'));
}

void setIniBase(ETSettingsScope root, const QString& keyPath)
{
    base().root = root;
    base().key = normalizedIniPath(keyPath);
}

ETSettingsScope iniBaseRoot()
{
    return base().root;
}

QString iniBaseKey()
{
    return base().key;
}

QString iniKey(const QString& name)
{
    const QString n = normalizedIniPath(name);
    if (n.isEmpty())
        return {};
    // With an empty base the name stands alone, without a leading slash.
    return base().key.isEmpty() ? n : base().key + QLatin1Char('/') + n;
}

long readIniString(const QString& name, QString& value)
{
    const QString key = iniKey(name);
    if (key.isEmpty())
        return INI_BAD_NAME;
    const QVariant v = CSettingsStore::value(base().root, key);
    if (!v.isValid())
        return INI_NOT_FOUND;
    value = v.toString();
    return INI_OK;
}

int readIniInt(const QString& name, int def)
{
    QString text;
    if (readIniString(name, text) != INI_OK)
        return def;
    bool ok = false;
    // The text " 42 " gives 42, while "4.5" or "abc" gives def.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

long writeIniInt(const QString& name, int value)
{
    const QString key = iniKey(name);
    if (key.isEmpty())
        return INI_BAD_NAME;
    CSettingsStore::setValue(base().root, key, value);
    // The flush comes first, so that status() can report a failed write.
    CSettingsStore::sync();
    return CSettingsStore::settings(base().root).status() == QSettings::NoError ? INI_OK : INI_WRITE_FAILED;
}
