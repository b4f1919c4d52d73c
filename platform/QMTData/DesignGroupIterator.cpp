/*
 * Walks the manager's groups by 1-based index, asking for the next one until the manager answers
 * null, which ends the loop.
 */
#include "QMTData/DesignGroupIterator.h"

#include "QMTData/GroupManager.h"

CDesignGroupIterator::CDesignGroupIterator(bool selectedOnly) : m_selectedOnly(selectedOnly)
{
    reset();
}

CDesignGroupIterator& CDesignGroupIterator::operator++()
{
    m_current = theGroupManager.group(++m_index, m_selectedOnly);
    return *this;
}

void CDesignGroupIterator::reset()
{
    m_index = 1;
    m_current = theGroupManager.group(m_index, m_selectedOnly);
}
