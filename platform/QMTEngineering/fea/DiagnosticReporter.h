#pragma once
// Collects the problems of one step of an analysis into its diagnostics list: the first problem's
// code is the step's outcome, and the list stops growing at a limit (the outcome still counts
// every problem). Element kinds report through it while they set up, take their loads and
// recover their results.
#include "QMTEngineering/fea/AnalysisDiagnostic.h"

#include <string>
#include <vector>

class CDiagnosticReporter
{
public:
    using Object = CAnalysisDiagnostic::Object;

    CDiagnosticReporter(std::vector<CAnalysisDiagnostic>& list, int limit) : mList(list), mLimit(limit) {}

    void add(ETTaskError code, Object object, int index, unsigned direction, int loadCase, std::string text)
    {
        if (mWorst == TASK_SUCCESS)
            mWorst = code;
        if (int(mList.size()) < mLimit)
            mList.push_back({code, object, index, direction, loadCase, std::move(text)});
    }

    // TASK_SUCCESS while nothing was reported, else the code of the first problem.
    ETTaskError worst() const { return mWorst; }
    bool failed() const { return mWorst != TASK_SUCCESS; }

private:
    std::vector<CAnalysisDiagnostic>& mList;
    int mLimit;
    ETTaskError mWorst = TASK_SUCCESS;
};
