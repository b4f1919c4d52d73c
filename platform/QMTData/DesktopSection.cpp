/*
 * Starts the options at their defaults and stores them as the "Desktop" section through the shared
 * Ini helpers.
 */
#include "QMTData/DesktopSection.h"

CDesktopSection::CDesktopSection()
{
    restoreDefaults();
}
bool CDesktopSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Desktop");
}
bool CDesktopSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Desktop");
}
void CDesktopSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
