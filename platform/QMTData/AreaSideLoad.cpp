/*
 * Ties a load to its side by the side's id alone, looked up again at each call of side(), so no
 * pointer is kept that could outlive the side.
 */
#include "QMTData/AreaSideLoad.h"

#include "QMTData/AreaSide.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/NodalLoad.h"

CAreaSide* CAreaSideLoad::side() const
{
    return modelLookup::areaSide(objectId());
}

void CAreaSideLoad::side(const CAreaSide& s)
{
    setObjectId(s.id());
}

void CAreaSideLoad::side(const CAreaSide* s)
{
    setObjectId(s ? s->id() : 0);
}

QString CAreaSideLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CAreaSide* s = side();
        // The load can outlast its side in the model; the name is then empty.
        return s ? s->name() : QString();
    }
    case 4:
        return ConcentratedLoadName(type(), direction());
    case 5:
        return QString::number(magnitude(), 'g', 6);
    default:
        return CConcentratedLoad::list(field, a, b, c, d);
    }
}
