#include "QMTEngineering/EngineState.h"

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
}

CEngineState::~CEngineState()
{
    appState().leave(*this);
}
