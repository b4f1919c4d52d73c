#include "QMTEngineering/EngineState.h"

#include "QMTData/MovingLoadManager.h"

namespace {
CEngineState gEngineState;
} // namespace

// A reference into the one state, constant-initialised (see QMTData/ModelState.cpp).
constinit CAnalysisEngine& theEngine = gEngineState.engine;

CEngineState& engineState()
{
    return gEngineState;
}

// The application state's library is loaded, and its state built, before this one's.
CEngineState::CEngineState()
{
    appState().enrol(*this);
    CMovingLoadManager::setInfluenceSource(&influenceLines);
}

CEngineState::~CEngineState()
{
    if (CMovingLoadManager::influenceSource() == &influenceLines)
        CMovingLoadManager::setInfluenceSource(nullptr);
    appState().leave(*this);
}
