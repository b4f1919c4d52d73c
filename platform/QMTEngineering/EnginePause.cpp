/*
 * Stops the engine's background work on construction and starts it again once, through resume(),
 * called by hand or by the destructor; m_paused makes a second call do nothing.
 */
#include "QMTEngineering/EnginePause.h"

#include "QMTEngineering/AnalysisEngine.h"

CEnginePause::CEnginePause() : CEnginePause(Options{}, theEngine)
{
}

CEnginePause::CEnginePause(const Options& options) : CEnginePause(options, theEngine)
{
}

// m_wasRunning is read in the initialiser list, before the stop below could change the answer
// resume() relies on.
CEnginePause::CEnginePause(const Options& options, CAnalysisEngine& engine)
    : m_engine(engine), m_options(options), m_wasRunning(engine.isRunning())
{
    if (m_options.stopRunningEngine && m_wasRunning)
        m_engine.stopBackgroundEngine(m_options.waitForEngine);
    m_engine.stopSetupFEABackgroundProcessor(m_options.waitForSetup);
}

CEnginePause::~CEnginePause()
{
    resume();
}

void CEnginePause::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (m_options.resumeLater)
        m_engine.startSetupFEABackgroundProcessorLater(m_options.resumeFresh);
    else
        m_engine.startSetupFEABackgroundProcessor(m_options.resumeFresh);
    if (m_options.restartEngine && m_wasRunning)
        m_engine.startBackgroundEngine();
}
