/*
 * Resets, reads and writes the design defaults under "Design"; construction resets too, so
 * spanRatios starts at 360, 240, 240, 180 instead of zeros.
 */
#include "QMTData/DesignSection.h"

CDesignSection::CDesignSection()
{
    restoreDefaults();
}
bool CDesignSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Design");
}
bool CDesignSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Design");
}
void CDesignSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
