#pragma once
// The recent-file list of the File menu: the last projects opened or saved, newest first, kept in
// the user's settings ("Recent File List", File1 .. FileN).
#include <QString>
#include <QStringList>

class CRecentFileList
{
public:
    explicit CRecentFileList(int size = 4) : m_size(size) {}

    int size() const { return m_size; }
    // Reads the list from the settings; entries beyond the size are dropped.
    void ReadList();
    void WriteList() const;

    // The entry (0-based); empty when there is none.
    QString operator[](int index) const { return index >= 0 && index < m_names.size() ? m_names[index] : QString(); }
    int count() const { return int(m_names.size()); }
    const QStringList& names() const { return m_names; }

    // The path moves to the front (a path already listed is not listed twice).
    void Add(const QString& path);
    void Remove(int index);
    void clear() { m_names.clear(); }

    // The settings group that holds the list.
    static QString settingsGroup();

private:
    int m_size;
    QStringList m_names;
};
