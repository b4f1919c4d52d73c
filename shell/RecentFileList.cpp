/*
 * The list lives in memory, and only ReadList and WriteList touch the settings, so a change by
 * Add, Remove or clear lasts only once WriteList has run.
 */
#include "shell/RecentFileList.h"

#include "toolkit/core/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

QString CRecentFileList::settingsGroup()
{
    return CSettingsStore::productKey() + QStringLiteral("/Recent File List");
}

void CRecentFileList::ReadList()
{
    m_names.clear();
    for (int i = 1; i <= m_size; ++i) {
        const QString name =
            CSettingsStore::value(ETSettingsScope::User, settingsGroup() + QStringLiteral("/File%1").arg(i)).toString();
        if (!name.isEmpty() && !m_names.contains(name))
            m_names.append(name);
    }
}

void CRecentFileList::WriteList() const
{
    // Slots past the end of the list are removed: after a list shrinks from 4 names to 2, File3
    // and File4 would otherwise come back at the next ReadList.
    for (int i = 1; i <= m_size; ++i) {
        const QString key = settingsGroup() + QStringLiteral("/File%1").arg(i);
        if (i <= m_names.size())
            CSettingsStore::setValue(ETSettingsScope::User, key, m_names[i - 1]);
        else
            CSettingsStore::remove(ETSettingsScope::User, key);
    }
    CSettingsStore::sync();
}

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // One absolute spelling per path lets removeAll find the earlier entry; the comparison is
    // case-sensitive.
    const QString name = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_names.removeAll(name);
    m_names.prepend(name);
    while (m_names.size() > m_size)
        m_names.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_names.size())
        m_names.removeAt(index);
}
