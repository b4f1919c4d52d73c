/*
 * Walks the list from the front with QString::compare and stops at the first match.
 */
#include "QMTCore/StringArrayEx.h"

int CStringArrayEx::FindString(const QString& text, bool ignoreCase) const
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < size(); ++i)
        if (at(i).compare(text, cs) == 0)
            return i;
    return -1;
}
