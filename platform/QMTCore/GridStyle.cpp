/*
 * Merges cell styles attribute by attribute; whichever style is applied last wins, so the more
 * general ones must go first.
 */
#include "QMTCore/GridStyle.h"

bool CGridStyle::isEmpty() const
{
    return !baseStyle && !face && !size && !bold && !italic && !colour && !align && !floatText && !decimals;
}

void CGridStyle::apply(const CGridStyle& over)
{
    if (over.baseStyle)
        baseStyle = over.baseStyle;
    if (over.face)
        face = over.face;
    if (over.size)
        size = over.size;
    // Tests whether bold is set, not whether it is true: an explicit false replaces an inherited
    // true.
    if (over.bold)
        bold = over.bold;
    if (over.italic)
        italic = over.italic;
    if (over.colour)
        colour = over.colour;
    if (over.align)
        align = over.align;
    if (over.floatText)
        floatText = over.floatText;
    if (over.decimals)
        decimals = over.decimals;
}

CGridStyle CGridStyle::standard()
{
    // baseStyle and decimals stay unset.
    CGridStyle s;
    s.face = QStringLiteral("Arial");
    s.size = 10.0;
    s.bold = false;
    s.italic = false;
    s.colour = 0;
    s.align = ETGridAlign::General;
    s.floatText = false;
    return s;
}
