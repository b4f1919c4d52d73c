/*
 * Loads, saves and resets the name colours as one ini section, and finds the colour for an
 * object's name. The constructor fills in the defaults, so colours are there before any read.
 */
#include "QMTData/ObjectColorSection.h"

CObjectColorSection::CObjectColorSection()
{
    restoreDefaults();
}
bool CObjectColorSection::read(const QString& base)
{
    return IniReadSection(*this, base, "ObjectColors");
}
bool CObjectColorSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "ObjectColors");
}
void CObjectColorSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

COLORREF CObjectColorSection::defaultColor(int index)
{
    // A spread of distinct colours, one per row.
    static constexpr COLORREF kDefaults[kCount] = {
        RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(255, 128, 0), RGB(160, 0, 160), RGB(0, 160, 160),
        RGB(128, 64, 0),  RGB(255, 0, 128), RGB(96, 96, 96),  RGB(128, 128, 0), RGB(0, 96, 192),  RGB(192, 96, 96),
        RGB(96, 192, 96), RGB(96, 96, 192), RGB(192, 160, 0), RGB(0, 0, 0)};
    return index >= 0 && index < kCount ? kDefaults[index] : RGB(0, 0, 0);
}

bool CObjectColorSection::colorFor(const QString& name, COLORREF& color) const
{
    if (!useObjectColors)
        return false;
    // Rows are tried in order: with prefix B in row 0 and B1 in row 1, the name B12 gets row 0's
    // colour. Empty prefixes are passed over because every name starts with an empty string.
    for (int i = 0; i < kCount; ++i) {
        if (!prefixes[i].isEmpty() && name.startsWith(prefixes[i], Qt::CaseSensitive)) {
            color = colors[i];
            return true;
        }
    }
    return false;
}
