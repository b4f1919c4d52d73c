/*
 * Steps through theModel's areas by number from 1 and ends when the model returns null for a
 * number.
 */
#include "QMTData/AreaIterator.h"

#include "QMTData/Model.h"

CAreaIterator::CAreaIterator(bool selectedOnly) : m_selectedOnly(selectedOnly)
{
    reset();
}

CAreaIterator& CAreaIterator::operator++()
{
    m_current = theModel.area(++m_index, m_selectedOnly);
    return *this;
}

void CAreaIterator::reset()
{
    m_index = 1;
    m_current = theModel.area(1, m_selectedOnly);
}
