/*
 * Adapts a service case's own load list to the position-based take and put of the undo machinery.
 */
#include "BVUser/LoadStore.h"

#include "QMTData/Load.h"
#include "QMTData/ServiceCase.h"

int CLoadStore::take(CData* object)
{
    auto* load = dynamic_cast<CLoad*>(object);
    const int at = m_case->index(load);
    // The position is read before removal; 0 means nothing was taken.
    return at > 0 && m_case->take(load) ? at : 0;
}

bool CLoadStore::put(CData* object, int position)
{
    return m_case->insert(dynamic_cast<CLoad*>(object), position);
}

int CLoadStore::position(const CData* object) const
{
    return m_case->index(dynamic_cast<const CLoad*>(object));
}
