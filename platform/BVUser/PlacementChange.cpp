/*
 * Undoing an addition and redoing a removal both take the object out, the other two cases put it
 * back, and m_inStore records who owns it.
 */
#include "BVUser/PlacementChange.h"

#include "BVUser/ObjectStore.h"
#include "QMTData/Data.h"

CPlacementChange::CPlacementChange(std::shared_ptr<CObjectStore> store, CData* object, int position, bool added)
    : m_store(std::move(store)), m_object(object), m_position(position), m_added(added), m_inStore(added)
{
}

CPlacementChange::~CPlacementChange()
{
    if (!m_inStore)
        delete m_object;
}

void CPlacementChange::takeOut()
{
    if (!m_inStore)
        return;
    const int at = m_store->take(m_object);
    if (at > 0)
        m_position = at;
    m_inStore = false;
}

void CPlacementChange::putBack()
{
    if (m_inStore)
        return;
    // A refused put leaves m_inStore false, so the change still owns the object and its destructor
    // deletes it.
    m_inStore = m_store->put(m_object, m_position);
}

void CPlacementChange::undo()
{
    if (m_added)
        takeOut();
    else
        putBack();
}

void CPlacementChange::redo()
{
    if (m_added)
        putBack();
    else
        takeOut();
}
