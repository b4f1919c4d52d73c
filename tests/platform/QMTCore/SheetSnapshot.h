#pragma once
// Everything a spreadsheet's cells hold, as text, to compare a whole grid before and after.
#include "QMTCore/Spreadsheet.h"

#include <QStringList>

namespace bvtest {

inline QStringList SheetSnapshot(const CSpreadsheet& s)
{
    QStringList cells;
    cells << QStringLiteral("%1x%2").arg(s.rowCount()).arg(s.colCount());
    for (int r = 1; r <= s.rowCount(); ++r)
        for (int c = 1; c <= s.colCount(); ++c)
            if (!s.value(r, c).isEmpty() || s.poolStyleOf(r, c) != 0)
                cells << QStringLiteral("%1,%2=%3/%4").arg(r).arg(c).arg(s.value(r, c)).arg(s.poolStyleOf(r, c));
    return cells;
}

} // namespace bvtest
