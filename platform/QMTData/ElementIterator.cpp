/*
 * Walks by asking theModel for the element at a 1-based index, until a null result ends the loop.
 */
#include "QMTData/ElementIterator.h"

#include "QMTData/Model.h"

CElementIterator::CElementIterator(int kind, bool selectedOnly) : m_kind(kind), m_selectedOnly(selectedOnly)
{
    reset();
}

CElementIterator& CElementIterator::operator++()
{
    m_current = theModel.element(m_kind, ++m_index, m_selectedOnly);
    return *this;
}

void CElementIterator::reset()
{
    m_index = 1;
    m_current = theModel.element(m_kind, 1, m_selectedOnly);
}
