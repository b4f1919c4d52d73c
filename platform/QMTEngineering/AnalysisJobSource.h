#pragma once
// CAnalysisJobSource: what the engine analyses: it makes jobs from the open project and tells
// whether the project lacks results. Both run on the user-interface thread.
#include "QMTEngineering/AnalysisJob.h"

#include <memory>

class CAnalysisJobSource
{
public:
    virtual ~CAnalysisJobSource() = default;

    // A job over a snapshot of the project as it is now.
    virtual std::unique_ptr<CAnalysisJob> makeJob() = 0;
    // The same, telling how far the snapshot has come; null when the progress asked to stop.
    virtual std::unique_ptr<CAnalysisJob> makeJob(CAnalysisProgress& progress)
    {
        (void)progress;
        return makeJob();
    }
    // True when some case that the analysis gives results for has no valid results.
    virtual bool isAnalysisNeeded() const = 0;
};
