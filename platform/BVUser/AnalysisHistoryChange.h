#pragma once
// The clearing of the project's record of analysis operations. Undo puts the cleared entries back
// before any entry that runs made since; redo clears them again (and keeps those later entries).
#include "BVUser/Change.h"
#include "QMTData/Project.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class CAnalysisHistoryChange : public CChange
{
public:
    explicit CAnalysisHistoryChange(std::vector<CProject::AnalysisRun> cleared) : m_cleared(std::move(cleared)) {}

    void undo() override
    {
        std::vector<CProject::AnalysisRun> history = m_cleared;
        const auto& later = theProject.analysisHistory();
        history.insert(history.end(), later.begin(), later.end());
        theProject.setAnalysisHistory(std::move(history));
    }
    void redo() override
    {
        std::vector<CProject::AnalysisRun> history = theProject.analysisHistory();
        const auto n = std::min(history.size(), m_cleared.size());
        history.erase(history.begin(), history.begin() + std::ptrdiff_t(n));
        theProject.setAnalysisHistory(std::move(history));
    }
    ETChangeCode code() const override { return ccModify; }

private:
    std::vector<CProject::AnalysisRun> m_cleared;
};
