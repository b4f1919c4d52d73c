/*
 * Hands the analysis settings to the shared ini helpers; the constructor fills in defaults, so
 * reading is optional.
 */
#include "QMTData/AnalysisSection.h"

CAnalysisSection::CAnalysisSection()
{
    restoreDefaults();
}
bool CAnalysisSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Analysis");
}
bool CAnalysisSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Analysis");
}
void CAnalysisSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
