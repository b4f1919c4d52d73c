/*
 * Looks up the display name of a file kind in a table indexed by the kind's number.
 */
#include "BVFile/QMTFileType.h"

QString FileTypeName(int kind)
{
    // A new kind needs its name at the matching index.
    static const char* const names[kQMTFileTypes] = {
        "Unknown",        "DXF Drawing",    "STAAD Script",   "BV 3.0 Project",  "BV 4.0 Project",
        "BV 4.5 Project", "BV 5.0 Project", "BV 5.5 Project", "BV 6.0 Project",  "BV 6.5 Project",
        "BV 7.0 Project", "BV 8.0 Project", "BV 9.0 Project", "BV 10.0 Project",
    };
    if (kind < 0 || kind >= kQMTFileTypes)
        kind = qftUnknown;
    return QString::fromLatin1(names[kind]);
}
