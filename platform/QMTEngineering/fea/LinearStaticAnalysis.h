#pragma once
// Linear static analysis of a CAnalysisModel: checks the model, sets up the elements and the
// equations, assembles the sparse stiffness and the loads of every case, factors the stiffness
// once, solves all cases as one block of right-hand sides and recovers the results.
//
// The steps can be run one by one (set-up, factorisation, solution, recovery) or together with
// run(). Each returns TASK_SUCCESS or the task error that stops the analysis, with diagnostics
// that name the node, member or spring, the direction and the load case. A case whose solution
// holds NaN is left invalid and the run ends with TASK_NANS_FOUND.
//
// Directions the structure type does not use are removed from the equations. A rotation of a
// node that nothing is stiff in (a node where only truss members, springs or fully released ends
// meet) is held, unless a nodal moment loads it; a translation that nothing is stiff in is a
// mechanism. Mechanisms that only show in the factorisation (a pivot that loses nearly all of its
// diagonal) are reported at the node and direction of that pivot.
#include "QMTEngineering/TaskError.h"
#include "QMTEngineering/fea/AnalysisDiagnostic.h"
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/AnalysisResults.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDofMap;

class CLinearStaticAnalysis
{
public:
    struct Options
    {
        int memberStations = 11;        // result stations along every member, ends included
        std::vector<int> memberStationCounts; // per member (at least 2 each), replacing memberStations
        double pivotTolerance = 1e-11;  // pivot / diagonal below this marks a mechanism
        double rigidFactor = 1e8;       // penalty of infinitely stiff springs, x the largest diagonal
        int maxDiagnostics = 100;       // problems listed before the list is cut short
    };

    explicit CLinearStaticAnalysis(const CAnalysisModel& model);
    CLinearStaticAnalysis(const CAnalysisModel& model, const Options& options);
    ~CLinearStaticAnalysis();

    ETTaskError setUp();
    ETTaskError factor();
    ETTaskError solve();
    ETTaskError recover();
    ETTaskError run();

    ETTaskError status() const { return mStatus; }
    const std::vector<CAnalysisDiagnostic>& diagnostics() const { return mDiagnostics; }
    const CAnalysisResults& results() const { return mResults; }
    CAnalysisResults& results() { return mResults; }

    const CDofMap& dofMap() const;
    int equationCount() const;
    std::int64_t stiffnessNonZeros() const;
    std::int64_t factorNonZeros() const;
    double factorFlops() const;
    // Frees the stiffness matrix and the factor (after the solution they are no longer needed).
    void releaseFactor();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    ETTaskError mStatus = TASK_SUCCESS;
    std::vector<CAnalysisDiagnostic> mDiagnostics;
    CAnalysisResults mResults;
};
