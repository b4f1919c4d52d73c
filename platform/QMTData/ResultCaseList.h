#pragma once
// CResultCaseList: the result cases of one load case, each under its time key (see ResultTypes.h):
// -1 first-order and -2 second-order static results, -5 response-spectrum results, a time of 0 or
// more for each step of a time history, and -3 and -4 for the maximum and minimum envelopes. The
// cases are kept in that order: static, response, steps by time, then the two envelopes; counts
// and indices (from 1) follow it.
//
// The list owns its result cases and keeps them for the life of the load case: discarding results
// empties the cases but keeps them, so a window that holds one never holds a dangling pointer.
#include "QMTData/ResultCase.h"

#include <memory>
#include <vector>

class CLoadCase;

class CResultCaseList
{
public:
    explicit CResultCaseList(CLoadCase* owner = nullptr) : m_owner(owner) {}
    CResultCaseList(const CResultCaseList&) = delete;
    CResultCaseList& operator=(const CResultCaseList&) = delete;
    ~CResultCaseList();

    CLoadCase* owner() const { return m_owner; }

    // Result cases from 1; withEnvelopes also counts the two envelopes (which come last).
    int count(bool withEnvelopes = true) const;
    CResultCase* at(int k) const;
    // The time key of case k; 0 outside.
    double time(int k) const;
    // The result case under a time key (compared within 1e-9); null when there is none.
    CResultCase* atTime(double time) const;

    // Valid results: of case k, of the case under a time key, of any case.
    bool isValid(int k) const;
    bool isValidAtTime(double time) const;
    bool anyValid() const;
    int validCount(bool withEnvelopes = true) const;
    // The k-th valid case (from 1); null outside.
    CResultCase* validAt(int k, bool withEnvelopes = true) const;

    // The case under a time key, made (empty and invalid) when there is none.
    CResultCase* obtain(double time, ETResultCase type, ETResultTime timeType);
    // Discards every case's results (the cases stay).
    void invalidate();
    // Deletes the cases themselves (when their load case goes away or is replaced).
    void clear();

    static bool isEnvelopeTime(double time);

private:
    std::vector<std::unique_ptr<CResultCase>> m_cases;
    CLoadCase* m_owner;
};
