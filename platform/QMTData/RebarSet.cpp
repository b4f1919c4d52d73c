/*
 * Turns a bar count and size index into display text.
 */
#include "QMTData/RebarSet.h"

#include "QMTData/DesignNames.h"

QString SRebarSet::text(bool emptyIfNone) const
{
    if (count <= 0)
        return emptyIfNone ? QString() : QStringLiteral("-None-");
    // Indexes outside 0 to 18 never reach the array: count 4, size 19 gives "4-?".
    const char* name = size >= 0 && size < 19 ? RebarSizeName[size] : "?";
    return QStringLiteral("%1-%2").arg(count).arg(QString::fromLatin1(name));
}
