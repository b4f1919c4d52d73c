/*
 * Hands each store call straight to theModel and passes its answer back to the caller unchanged.
 */
#include "BVUser/ModelStore.h"

#include "QMTData/Model.h"

int CModelStore::take(CData* object)
{
    return theModel.remove(object);
}

bool CModelStore::put(CData* object, int position)
{
    return theModel.insert(object, position);
}

int CModelStore::position(const CData* object) const
{
    return theModel.index(object);
}
