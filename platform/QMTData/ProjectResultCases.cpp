/*
 * Gathers the open project's valid result cases in one pass, by kind, load case and result list.
 * The pointers are borrowed from the project, so they must not outlive its cases or results.
 */
#include "QMTData/ProjectResultCases.h"

#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"

std::vector<const CResultCase*> ProjectResultCases(bool withEnvelopes)
{
    std::vector<const CResultCase*> cases;
    for (int kind = 0; kind < kLoadCaseKinds; ++kind)
        for (int i = 1, n = theProject.loadCases(ETLoadCase(kind)); i <= n; ++i) {
            const CResultCaseList& list = theProject.loadCase(ETLoadCase(kind), i)->results();
            for (int k = 1, m = list.count(); k <= m; ++k) {
                const CResultCase* rc = list.at(k);
                if (rc->isValid() && (withEnvelopes || !CResultCaseList::isEnvelopeTime(rc->time())))
                    cases.push_back(rc);
            }
        }
    // The project's envelope is in none of the per-kind lists, so it is added last; asking
    // withResults gives null unless its results are valid.
    if (withEnvelopes)
        if (const CLoadCase* lc = theProject.envelopeLoadCase(1, true))
            for (int k = 1, m = lc->results().count(); k <= m; ++k)
                if (const CResultCase* rc = lc->results().at(k); rc->isValid())
                    cases.push_back(rc);
    return cases;
}
