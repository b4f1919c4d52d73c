/*
 * Hands the view settings to shared section helpers for loading, saving and resetting.
 */
#include "QMTData/GraphicsSection.h"

CGraphicsSection::CGraphicsSection()
{
    restoreDefaults();
}
bool CGraphicsSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Graphics");
}
bool CGraphicsSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Graphics");
}
void CGraphicsSection::restoreDefaults()
{
    IniDefaultSection(*this);
}

void CGraphicsSection::reduceQuality()
{
    // Other settings, transparency and lighting among them, keep their values.
    quality = 2;
    hardwareAcceleration = false;
    antiAliasedText = false;
}
