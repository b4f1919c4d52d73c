#include "BVUser/ModelStore.h"

#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Foundation.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"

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
    if (auto* n = dynamic_cast<const CNode*>(object))
        return theModel.index(n);
    if (auto* e = dynamic_cast<const CElement*>(object))
        return theModel.index(e);
    if (auto* a = dynamic_cast<const CArea*>(object))
        return theModel.index(a);
    if (auto* s = dynamic_cast<const CAreaSide*>(object))
        return theModel.index(s);
    if (auto* r = dynamic_cast<const CRigidDiaphragm*>(object))
        return theModel.index(r);
    if (auto* f = dynamic_cast<const CFoundation*>(object))
        return theModel.index(f);
    return 0;
}
