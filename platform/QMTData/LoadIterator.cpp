/*
 * Walks a service case's loads of one kind, skipping null entries and, on request, unselected
 * loads; construction, reset and operator++ share advance.
 */
#include "QMTData/LoadIterator.h"

#include "QMTData/Load.h"
#include "QMTData/ServiceCase.h"

CLoadIterator::CLoadIterator(const CServiceCase* sc, ETLoadKind kind, bool selectedOnly)
    : m_case(sc), m_kind(kind), m_selectedOnly(selectedOnly)
{
    reset();
}

void CLoadIterator::reset()
{
    m_index = 0;
    advance();
}

CLoadIterator& CLoadIterator::operator++()
{
    advance();
    return *this;
}

void CLoadIterator::advance()
{
    m_current = nullptr;
    // Without a case the iterator is at its end from the start.
    if (!m_case)
        return;
    const int n = m_case->loads(m_kind, false);
    while (m_index < n) {
        CLoad* l = m_case->load(m_kind, ++m_index, false);
        if (l && (!m_selectedOnly || l->isSelected())) {
            m_current = l;
            return;
        }
    }
}
