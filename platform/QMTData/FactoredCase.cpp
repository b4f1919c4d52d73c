/*
 * Looks up a contributing case by its position in the base class's list to read or replace its
 * factor.
 */
#include "QMTData/FactoredCase.h"

double CFactoredCase::factor(const CLoadCase* lc, bool) const
{
    const int i = findCase(lc);
    return i < 0 ? 0.0 : m_cases[size_t(i)].factor;
}

bool CFactoredCase::factor(const CLoadCase* lc, double value)
{
    const int i = findCase(lc);
    if (i < 0)
        return false;
    m_cases[size_t(i)].factor = value;
    return true;
}
