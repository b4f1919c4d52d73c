/*
 * Splits a filter text into wildcard patterns and accepts a name when one of them covers it
 * completely.
 */
#include "QMTData/NameFilter.h"

#include <QRegularExpression>

void CNameFilter::set(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    m_patterns = text.split(separators, Qt::SkipEmptyParts);
}

bool CNameFilter::passes(const QString& name) const
{
    if (m_patterns.isEmpty())
        return true;
    for (const QString& pattern : m_patterns) {
        const QRegularExpression re(
            QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(name);
        // The expression is unanchored, so the match must span the whole name: "N1" matches two
        // characters of "N10" and is refused.
        if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == name.size())
            return true;
    }
    return false;
}
