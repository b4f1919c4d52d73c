#pragma once
// CEngineState (engineState()): the owner of the analysis engine (theEngine is a reference into
// it) and of the influence lines the moving-load manager asks (CMovingLoadManager's influence
// source from the state's construction to its end). The engine stands above the controller's
// library, so the application state (BVUser/AppState.h) cannot hold it: the engine state enrols in
// it instead, and CAppState::reset() resets the engine first (its background work stopped, nothing
// prepared, no results kept), before the controller and the model go back to a fresh program's.

#include "BVUser/AppState.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/InfluenceLines.h"

class CEngineState final : public CStatePart
{
public:
    CEngineState();
    ~CEngineState();
    CEngineState(const CEngineState&) = delete;
    CEngineState& operator=(const CEngineState&) = delete;

    void reset() override { engine.reset(); }

    // Before the engine, so that they outlive it.
    CInfluenceLines influenceLines;
    CAnalysisEngine engine;
};

// The program's one engine state.
CEngineState& engineState();
