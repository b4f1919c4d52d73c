#pragma once
// CProjectAnalysis: what the engine analyses by default: the linear static analysis of the open
// project (CModelMapper, CStaticAnalysisJob).
#include "QMTEngineering/AnalysisJobSource.h"

class CProjectAnalysis : public CAnalysisJobSource
{
public:
    std::unique_ptr<CAnalysisJob> makeJob() override;
    std::unique_ptr<CAnalysisJob> makeJob(CAnalysisProgress& progress) override;
    bool isAnalysisNeeded() const override;
};
