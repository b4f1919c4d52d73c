#include "Pgmr120/PGString.h"

#include <QStringDecoder>

QString PGString::toString() const
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(m_bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(m_bytes);
}
