#include "QMTEngineering/ProjectAnalysis.h"

#include "QMTEngineering/ModelMapper.h"
#include "QMTEngineering/StaticAnalysisJob.h"

std::unique_ptr<CAnalysisJob> CProjectAnalysis::makeJob()
{
    return std::make_unique<CStaticAnalysisJob>(CModelMapper::snapshot());
}

bool CProjectAnalysis::isAnalysisNeeded() const
{
    return CModelMapper::isAnalysisNeeded();
}
