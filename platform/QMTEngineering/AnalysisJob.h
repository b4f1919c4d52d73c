#pragma once
// CAnalysisJob: one analysis of the open project, made by a CAnalysisJobSource from a snapshot of
// the model and loads that it takes on the user-interface thread. Preparing and solving work only
// on the job's own copy, so they may run on the engine's background thread while the user goes on
// changing the model; storing writes the results into the project and runs on the user-interface
// thread only. A job made afresh for an analysis may take over what an earlier job of the same
// input prepared (adopt), and stores with its own, current view of the project.
#include "QMTEngineering/AnalysisProgress.h"
#include "QMTEngineering/TaskError.h"

#include <QStringList>

class CAnalysisJob
{
public:
    virtual ~CAnalysisJob() = default;

    // True when this job analyses the same model and loads as other, so that other's preparation
    // (equations and factorisation) serves this one.
    virtual bool sameInput(const CAnalysisJob& other) const = 0;
    // Takes over the preparation of other (a job of the same input that has been prepared), so
    // that this job need not prepare; false when it cannot. The job then goes on with solve.
    virtual bool adopt(CAnalysisJob& other) = 0;
    // Sets up the equations and factors them. Any thread; the job's own data only.
    virtual ETTaskError prepare(CAnalysisProgress& progress) = 0;
    // Solves the prepared equations and recovers the results. Any thread; own data only.
    virtual ETTaskError solve(CAnalysisProgress& progress) = 0;
    // Writes the results into the project's result cases (user-interface thread). Answers the
    // analysis's final result; a code that leaves results means that results were stored.
    virtual ETTaskError store(CAnalysisProgress& progress) = 0;
    // The problems found so far, one line each, as the diagnostics list shows them.
    virtual QStringList diagnostics() const = 0;
    // After an analysis that stored nothing: marks the load cases whose own solution did not
    // converge (user-interface thread). Jobs without an iteration have none to mark.
    virtual void markNonConverged() {}

    // Mode shapes: whether the analysed project asked for them to be found automatically, and how
    // many were found.
    virtual bool wantsAutoModeShapes() const { return false; }
    virtual int modeShapesFound() const { return 0; }
};
