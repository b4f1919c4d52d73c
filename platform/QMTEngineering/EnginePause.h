#pragma once
// CEnginePause: the engine's background work rests while a scope rewrites or reads the project,
// and starts again when the scope is left, by its end, an early return or an exception.
//
//     {
//         const CEnginePause pause;                          // the set-up stops (waits until idle)
//         theController.synchronizeModelWithDesign();
//     }                                                      // and starts again here
//
//     const CEnginePause pause({.stopRunningEngine = true, .restartEngine = true});
//
// What it does, in order:
//   on entry  the background engine, when it is running and stopRunningEngine is set, stops
//             (waitForEngine: returns once it has); then the set-up stops (waitForSetup: returns
//             once its thread is idle, else only asks it to stop);
//   on exit   the set-up starts again (resumeFresh: forgetting what was prepared before, as for a
//             new or newly read project; resumeLater: taking its snapshot from the event loop,
//             after the paints waiting there, see startSetupFEABackgroundProcessorLater); then,
//             with restartEngine, the background engine starts again when it was running on
//             entry.
// resume() does the exit early (once); the end of the scope then does nothing more. Pauses nest
// as the calls they stand for: an inner pause starts the set-up again when it ends.
class CAnalysisEngine;

class CEnginePause
{
public:
    struct Options
    {
        bool stopRunningEngine = false;
        bool waitForEngine = false;
        bool restartEngine = false;
        bool waitForSetup = true;
        bool resumeFresh = false;
        bool resumeLater = false;
    };

    CEnginePause();
    explicit CEnginePause(const Options& options);
    CEnginePause(const Options& options, CAnalysisEngine& engine);
    ~CEnginePause();
    CEnginePause(const CEnginePause&) = delete;
    CEnginePause& operator=(const CEnginePause&) = delete;

    void resume();
    // True when the background engine was running on entry.
    bool engineWasRunning() const { return m_wasRunning; }

private:
    CAnalysisEngine& m_engine;
    Options m_options;
    bool m_wasRunning = false;
    bool m_paused = true;
};
