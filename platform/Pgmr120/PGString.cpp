/*
 * Decodes bytes for display, choosing one encoding for the whole text: a single invalid UTF-8
 * sequence sends all of it through Latin-1.
 */
#include "Pgmr120/PGString.h"

#include <QStringDecoder>

QString PGString::toString() const
{
    return toString(m_bytes);
}

QString PGString::toString(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}
