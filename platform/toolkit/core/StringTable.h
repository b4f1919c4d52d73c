#pragma once
// A string table: numbered texts, read from files of lines "id<TAB>text" in the resource text
// format (see ResourceText.h), for example
//     5916	"Not available because "
//     39151	Draw members\nSet Drawing Mode: Draw Members
#include <QHash>
#include <QString>
#include <QStringList>

class CStringTable
{
public:
    // Adds the entries of one file. Malformed lines and ids already present are skipped and
    // reported in errors as "source:line: message"; the rest of the file still loads.
    void parse(const QString& content, const QString& source, QStringList* errors);

    bool contains(unsigned id) const { return m_texts.contains(id); }
    // The text of id; false (and text untouched) when the table has no such entry.
    bool lookup(unsigned id, QString* text) const;
    void insert(unsigned id, const QString& text) { m_texts.insert(id, text); }
    qsizetype size() const { return m_texts.size(); }
    QList<unsigned> ids() const { return m_texts.keys(); }

private:
    QHash<unsigned, QString> m_texts;
};
