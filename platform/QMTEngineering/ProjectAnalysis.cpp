/*
 * Hands the engine a static analysis job over a fresh snapshot of the open project; the form that
 * takes a progress passes on the null of a stopped snapshot, so its callers must check for it.
 */
#include "QMTEngineering/ProjectAnalysis.h"

#include "QMTEngineering/ModelMapper.h"
#include "QMTEngineering/StaticAnalysisJob.h"

std::unique_ptr<CAnalysisJob> CProjectAnalysis::makeJob()
{
    return std::make_unique<CStaticAnalysisJob>(CModelMapper::snapshot());
}

std::unique_ptr<CAnalysisJob> CProjectAnalysis::makeJob(CAnalysisProgress& progress)
{
    std::unique_ptr<CAnalysisSnapshot> snapshot = CModelMapper::snapshot(&progress);
    if (!snapshot)
        return nullptr;
    return std::make_unique<CStaticAnalysisJob>(std::move(snapshot));
}

bool CProjectAnalysis::isAnalysisNeeded() const
{
    return CModelMapper::isAnalysisNeeded();
}
