/*
 * Holds four pixel sizes that are loaded and saved through the ini helpers under the name "Size",
 * and gives access to them by index as well. size() and setSize() must keep the same numbering.
 */
#include "QMTData/SizeSection.h"

CSizeSection::CSizeSection()
{
    restoreDefaults();
}
bool CSizeSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Size");
}
bool CSizeSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Size");
}
void CSizeSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

int CSizeSection::size(int index) const
{
    switch (index) {
    case 0:
        return smallWidth;
    case 1:
        return largeWidth;
    case 2:
        return smallLength;
    case 3:
        return largeLength;
    default:
        return 0;
    }
}

// Stores pixels unchecked; keeping it within 1 to 300 is up to the caller.
void CSizeSection::setSize(int index, int pixels)
{
    switch (index) {
    case 0:
        smallWidth = pixels;
        break;
    case 1:
        largeWidth = pixels;
        break;
    case 2:
        smallLength = pixels;
        break;
    case 3:
        largeLength = pixels;
        break;
    default:
        break;
    }
}
