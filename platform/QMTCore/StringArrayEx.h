#pragma once
// CStringArrayEx: a list of texts that can find one of them. Names may be stored more than once;
// FindString answers the first.
#include <QString>
#include <QStringList>

class CStringArrayEx : public QStringList
{
public:
    using QStringList::QStringList;

    // The index (0-based) of the first entry equal to text: exactly, or without regard to letter
    // case when ignoreCase; -1 when no entry is.
    int FindString(const QString& text, bool ignoreCase = false) const;
};
