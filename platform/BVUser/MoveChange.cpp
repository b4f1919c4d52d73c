/*
 * Undo and redo carry one object between two stores, each using the position recorded for the
 * receiving side.
 */
#include "BVUser/MoveChange.h"

#include "BVUser/ObjectStore.h"

CMoveChange::CMoveChange(std::shared_ptr<CObjectStore> from, int fromAt, std::shared_ptr<CObjectStore> to, int toAt,
                         CData* object)
    : m_from(std::move(from)), m_to(std::move(to)), m_fromAt(fromAt), m_toAt(toAt), m_object(object)
{
}

void CMoveChange::undo()
{
    // An answer of 0 means m_to did not hold the object, so m_from is left alone.
    if (m_to->take(m_object) > 0)
        m_from->put(m_object, m_fromAt);
}

void CMoveChange::redo()
{
    if (m_from->take(m_object) > 0)
        m_to->put(m_object, m_toAt);
}
