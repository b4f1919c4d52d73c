/*
 * Walks the project's cases of one kind, skipping null entries and, on request, unselected cases.
 */
#include "QMTData/LoadCaseIterator.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"

CLoadCaseIterator::CLoadCaseIterator(ETLoadCase kind, bool selectedOnly) : m_kind(kind), m_selectedOnly(selectedOnly)
{
    reset();
}

void CLoadCaseIterator::reset()
{
    m_index = 0;
    operator++();
}

CLoadCaseIterator& CLoadCaseIterator::operator++()
{
    m_current = nullptr;
    const int n = theProject.loadCases(m_kind);
    // m_index holds the number of the last case examined, so the next call resumes after it; the
    // increment before use gives 1 to n.
    while (m_index < n) {
        CLoadCase* lc = theProject.loadCase(m_kind, ++m_index);
        if (lc && (!m_selectedOnly || lc->isSelected())) {
            m_current = lc;
            break;
        }
    }
    return *this;
}
