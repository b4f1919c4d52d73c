#pragma once
// CNameFilter: which object names a window shows labels for or a pick takes. Its text is a list
// of patterns separated by commas or blanks; a pattern may hold the wildcards * (any run of
// characters) and ? (one character) and is compared without regard to case. An empty filter
// passes every name.
#include <QString>
#include <QStringList>

class CNameFilter
{
public:
    CNameFilter() = default;
    explicit CNameFilter(const QString& text) { set(text); }

    // Takes a new text (blanks around patterns are dropped).
    void set(const QString& text);
    // The text as the user reads it: the patterns joined by ", ".
    QString list() const { return m_patterns.join(QStringLiteral(", ")); }
    bool isEmpty() const { return m_patterns.isEmpty(); }
    // Whether a name passes.
    bool passes(const QString& name) const;

    bool operator==(const CNameFilter& other) const { return m_patterns == other.m_patterns; }

private:
    QStringList m_patterns;
};
