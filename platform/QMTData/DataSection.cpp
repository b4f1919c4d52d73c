#include "QMTData/DataSection.h"

CDataSection::CDataSection()
{
    restoreDefaults();
}

bool CDataSection::read(const QString& base)
{
    bool ok = IniReadSection(*this, base, "Data");
    // North and vertical must lie on different axes; a stored pair that breaks this is refused.
    if (northAxis(northDirection) == verticalAxis) {
        const CDataSection d;
        verticalAxis = d.verticalAxis;
        northDirection = d.northDirection;
        ok = false;
    }
    return ok;
}

bool CDataSection::write(const QString& base) const
{
    return IniWriteSection(*this, base, "Data");
}
void CDataSection::restoreDefaults()
{
    IniDefaultSection(*this);
}
