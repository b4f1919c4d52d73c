/*
 * Keeps a load case's result cases sorted by time key and finds them by position, by time or among
 * the valid ones. Entries enter through obtain, which reuses the case already at a time or inserts
 * a new one in rank order, so walking the list gives that order without sorting. Positions count
 * from 1, and lookups that find nothing return null, zero or false.
 */
#include "QMTData/ResultCaseList.h"

#include <algorithm>
#include <cmath>

namespace {

// Absolute, not relative: two steps no further apart than this count as one case, so obtain hands
// back the first for both.
constexpr double kTimeTolerance = 1e-9;

bool sameTime(double a, double b)
{
    return std::abs(a - b) <= kTimeTolerance;
}

// Order of the time keys: first-order, second-order, response, the steps by time, the maximum and
// the minimum envelope.
std::pair<int, double> rank(double time)
{
    if (sameTime(time, kFirstOrderResultTime))
        return {0, 0.0};
    if (sameTime(time, kSecondOrderResultTime))
        return {1, 0.0};
    if (sameTime(time, kResponseResultTime))
        return {2, 0.0};
    if (sameTime(time, kEnvelopeMaxResultTime))
        return {4, 0.0};
    if (sameTime(time, kEnvelopeMinResultTime))
        return {5, 0.0};
    // A step at 0.5 gets {3, 0.5}: after the response case {2, 0} and before the maximum envelope
    // {4, 0}.
    return {3, time};
}

} // namespace

CResultCaseList::~CResultCaseList() = default;

bool CResultCaseList::isEnvelopeTime(double time)
{
    return sameTime(time, kEnvelopeMaxResultTime) || sameTime(time, kEnvelopeMinResultTime);
}

int CResultCaseList::count(bool withEnvelopes) const
{
    if (withEnvelopes)
        return int(m_cases.size());
    return int(std::count_if(m_cases.begin(), m_cases.end(), [](const auto& c) { return !isEnvelopeTime(c->time()); }));
}

CResultCase* CResultCaseList::at(int k) const
{
    return k >= 1 && k <= int(m_cases.size()) ? m_cases[size_t(k - 1)].get() : nullptr;
}

double CResultCaseList::time(int k) const
{
    const CResultCase* c = at(k);
    return c ? c->time() : 0.0;
}

CResultCase* CResultCaseList::atTime(double time) const
{
    for (const auto& c : m_cases)
        if (sameTime(c->time(), time))
            return c.get();
    return nullptr;
}

bool CResultCaseList::isValid(int k) const
{
    const CResultCase* c = at(k);
    return c && c->isValid();
}

bool CResultCaseList::isValidAtTime(double time) const
{
    const CResultCase* c = atTime(time);
    return c && c->isValid();
}

bool CResultCaseList::anyValid() const
{
    return std::any_of(m_cases.begin(), m_cases.end(), [](const auto& c) { return c->isValid(); });
}

int CResultCaseList::validCount(bool withEnvelopes) const
{
    int n = 0;
    for (const auto& c : m_cases)
        if (c->isValid() && (withEnvelopes || !isEnvelopeTime(c->time())))
            ++n;
    return n;
}

CResultCase* CResultCaseList::validAt(int k, bool withEnvelopes) const
{
    // k drops only on cases that pass both tests, so with valid cases at positions 1 and 3, k = 2
    // gives position 3. A k below 1 never reaches zero and yields null.
    for (const auto& c : m_cases)
        if (c->isValid() && (withEnvelopes || !isEnvelopeTime(c->time())) && --k == 0)
            return c.get();
    return nullptr;
}

CResultCase* CResultCaseList::obtain(double time, ETResultCase type, ETResultTime timeType)
{
    // An existing case keeps its own type and timeType; the arguments passed here are ignored.
    if (CResultCase* c = atTime(time))
        return c;
    auto made = std::make_unique<CResultCase>(m_owner, time, type, timeType);
    const auto key = rank(time);
    const auto at = std::find_if(m_cases.begin(), m_cases.end(), [&](const auto& c) { return key < rank(c->time()); });
    return m_cases.insert(at, std::move(made))->get();
}

void CResultCaseList::invalidate()
{
    // The objects stay in place, so pointers to them remain usable, unlike after clear, which
    // destroys them.
    for (const auto& c : m_cases)
        c->invalidate();
}

void CResultCaseList::clear()
{
    m_cases.clear();
}
