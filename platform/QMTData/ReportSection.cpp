/*
 * Loads, saves and resets the report defaults through the shared Ini helpers, under the section
 * name "Report".
 */
#include "QMTData/ReportSection.h"

CReportSection::CReportSection()
{
    restoreDefaults();
}
bool CReportSection::read(const QString& base)
{
    return IniReadSection(*this, base, "Report");
}
bool CReportSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Report");
}
void CReportSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
