/*
 * Walks theModel by one-based position, looking one node up per step; the first null ends the
 * walk.
 */
#include "QMTData/NodeIterator.h"

#include "QMTData/Model.h"

CNodeIterator::CNodeIterator(bool selectedOnly) : m_selectedOnly(selectedOnly)
{
    reset();
}

CNodeIterator& CNodeIterator::operator++()
{
    m_current = theModel.node(++m_index, m_selectedOnly);
    return *this;
}

void CNodeIterator::reset()
{
    m_index = 1;
    m_current = theModel.node(1, m_selectedOnly);
}
