/*
 * Loads, saves and resets the defaults of the graphic windows through the shared ini helpers,
 * under "Filter".
 */
#include "QMTData/FilterSection.h"

CFilterSection::CFilterSection()
{
    restoreDefaults();
}
bool CFilterSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Filter");
}
bool CFilterSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Filter");
}
void CFilterSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
