/*
 * Finds the element by identifier at every call, keeping no pointer.
 */
#include "QMTData/ElementLoad.h"

#include "QMTData/ModelLookup.h"

CElement* CElementLoad::element() const
{
    return modelLookup::element(objectId());
}

void CElementLoad::element(const CElement* e)
{
    setObjectId(e ? e->id() : 0);
}
