#pragma once
// CAnalysisEngine (theEngine, owned by the engine state, EngineState.h): the analysis engine. It
// prepares the analysis of the open project in the background and runs analyses on request, and
// talks to the program only by the eight private messages it is given (setMessageIDs), sent to one window (setHWND).
//
// Background set-up. While it is started (startSetupFEABackgroundProcessor), the engine takes a
// snapshot of the project on the calling thread whenever it is started or restarted and the
// project lacks results, and prepares it (equations and factorisation) on its own thread. That
// thread works on the snapshot only and never reads the model; the callers stop it around project
// reading, saving and rewriting all the same. An analysis whose model and loads equal the
// prepared snapshot takes over the preparation (unless it ran short of memory or failed outright);
// any other analysis prepares its own.
//
// batchAnalyze runs the analysis on the calling thread and sends, to the window:
//   progress       wParam: progress in ten-thousandths (0 .. 10000); lParam: a const QString* with
//                  the step's text, or 0. The reply 0 asks the analysis to stop (when the caller
//                  allowed cancelling); any other reply lets it go on.
//   diagnostic     wParam 0; lParam: a const QString* with one line, for every problem found.
//   results ready  when results were stored in the project's result cases.
//   step done      wParam 1 when the step stored results, else 0.
//   mode shapes    wParam 2, before the results are stored, when the analysis found mode shapes
//                  (autoModeShapeCount tells how many).
//   state          wParam: the task result; sent last, when the engine is idle again.
// The texts live only while the message is handled. No message is sent before setMessageIDs, and
// none while the window is not set. The background thread sends nothing.
//
// The job's set-up and solution run on a thread of their own while the calling thread passes their
// progress on to the window every tenth of a second or so (the window sees every message on the
// calling thread, as before): the progress dialog keeps moving through the longest step, and a
// cancel is heard at once. A stopped step that has not ended half a second after it was asked to
// is left to end by itself (its thread then only finishes what it had in hand and is waited for
// before the next analysis), so that batchAnalyze returns within a second of a cancel whatever
// the step was doing. Storing the results is never broken off halfway: a cancel heard before it
// begins leaves the project as it was.
//
// Task results are ETTaskError values (TaskError.h); 0, 10, 11 and 16 leave results. No exception
// leaves the engine: a step that runs short of memory ends the run with
// TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, one that fails otherwise with TASK_ERROR, each with a
// diagnostic.
#include "QMTEngineering/AnalysisJobSource.h"
#include "QMTEngineering/BackgroundSetup.h"
#include "QMTEngineering/TaskError.h"
#include "toolkit/core/Message.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class QObject;

class CAnalysisEngine
{
public:
    CAnalysisEngine();
    CAnalysisEngine(const CAnalysisEngine&) = delete;
    CAnalysisEngine& operator=(const CAnalysisEngine&) = delete;
    ~CAnalysisEngine();

    // --- messages
    // The message numbers, in this order: mode shapes, state, notice, diagnostic, results ready,
    // progress, step done, redraw.
    void setMessageIDs(UINT modeShapes, UINT state, UINT notice, UINT diagnostic, UINT resultsReady, UINT progress,
                       UINT stepDone, UINT redraw);
    void setHWND(HWND window) { m_window = window; }
    HWND hwnd() const { return m_window; }
    // The background set-up posts its progress to the window with this message: percent in
    // wParam (above 100 when it has ended), its text (a QString that lives as long as the
    // program) in lParam. 0: it posts nothing. Given before the set-up first starts.
    void setSetupProgressMessage(UINT message);

    // --- background set-up
    // Starts the background set-up; fresh (a new or newly read project) also forgets what was
    // prepared for the previous one.
    void startSetupFEABackgroundProcessor(bool fresh);
    // The same, but the snapshot is taken from the event loop once the events waiting there (the
    // paints of windows just opened among them) have been handled: a project's first picture
    // does not wait for it. Nothing is taken then when the set-up was stopped, or handed a job,
    // in between. Without an event loop (no application object) it starts at once.
    void startSetupFEABackgroundProcessorLater(bool fresh);
    // Stops it until it is started again; with wait, returns once the background thread is idle.
    void stopSetupFEABackgroundProcessor(bool wait);
    // Waits, at most milliseconds (below 0: as long as it takes), for the background set-up to
    // finish: TASK_SUCCESS when it has (whatever it found), TASK_TIME_ABORT when it has not.
    ETTaskError waitForFeaTaskToComplete(int milliseconds);
    // Without the background thread, set-ups run on the calling thread when asked for
    // (doSetupFEAThreadedTask) or when an analysis runs.
    void disableBackgroundThread(bool disable);
    // True when no background set-up runs by itself: the thread is disabled or the set-up stopped.
    bool isBackgroundFEAThreadDisabled() const { return m_threadDisabled || !m_setupStarted; }
    // Runs a set-up of the project as it is now: on the background thread, or at once without it.
    void doSetupFEAThreadedTask();

    // --- the background engine
    // Stops the background work (with wait: returns once it has stopped) and starts it again.
    void stopBackgroundEngine(bool wait);
    void startBackgroundEngine();
    // True while the background thread works.
    bool isRunning() const { return m_background.isBusy(); }

    // --- analyses
    bool isAnalysisNeeded() const;
    // Runs the analysis on the calling thread. userCanCancel: a 0 reply to a progress message
    // stops it (else replies are not read); newSetup: prepare afresh even when the background
    // set-up has prepared the same model. Stopped analyses answer TASK_TIME_ABORT.
    ETTaskError batchAnalyze(bool userCanCancel, bool newSetup);
    // Asks a running analysis to stop at its next step (from any thread).
    void requestAnalysisCancellation() { m_cancelRequested = true; }
    bool cancellationRequested() const { return m_cancelRequested; }
    // Mode shapes of the last analysis: how many were found, and whether the project wanted them
    // found automatically.
    int autoModeShapeCount() const { return m_modeShapes; }
    bool wantAutoModeShapes() const { return m_wantModeShapes; }
    // Forgets everything about the project (when it is closed).
    void cleanUp();
    // Back to a fresh engine: the background set-up stopped and not started, its thread ended and
    // enabled again, nothing prepared, no results of a last analysis, no start waiting in the
    // event loop, and the linear static analysis of the open project to run. The window and the
    // message numbers stay.
    void reset();
    // Whether a set-up was prepared (on either thread) and is kept for an analysis to take over.
    bool hasPreparedSetup() const { return m_prepared || m_background.latest(); }
    // Whether the background set-up is started (it runs whenever the project needs it).
    bool isSetupStarted() const { return m_setupStarted; }

    // What the engine analyses: the linear static analysis of the open project unless replaced.
    void setJobSource(std::shared_ptr<CAnalysisJobSource> source);
    CAnalysisJobSource* jobSource() const { return m_source.get(); }

private:
    class Notifier;
    struct OffThread;
    enum Message { mModeShapes, mState, mNotice, mDiagnostic, mResultsReady, mProgress, mStepDone, mRedraw };

    // Sends a message to the window; false when it was not sent (no window, or no number yet).
    bool send(Message m, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT* reply = nullptr) const;
    void scheduleSetup();
    // Hands the background thread a job for the project as it is now.
    void scheduleJob();
    std::shared_ptr<CAnalysisJob> takePrepared(const CAnalysisJob& job, Notifier& notifier, ETTaskError& result);
    // keepSetup: left true when the run stopped before it had any use for the background set-up,
    // which then goes on (or stays prepared) for the next run.
    ETTaskError analyze(bool userCanCancel, bool newSetup, bool& keepSetup);
    // Runs a step of the job on a thread of its own, passing its progress on from this thread.
    ETTaskError offThread(Notifier& notifier, const std::shared_ptr<CAnalysisJob>& job,
                          ETTaskError (CAnalysisJob::*step)(CAnalysisProgress&));
    // Waits for the steps left to end by themselves; false when the user cancelled the wait
    // (with a notifier) first.
    bool waitForLeftSteps(Notifier* notifier);

    std::array<UINT, 8> m_messages{};
    HWND m_window = nullptr;
    std::shared_ptr<CAnalysisJobSource> m_source;
    CBackgroundSetup m_background;
    // A set-up prepared on the calling thread (background thread disabled).
    std::shared_ptr<CAnalysisJob> m_prepared;
    ETTaskError m_preparedResult = TASK_SUCCESS;
    bool m_setupStarted = false;
    // Jobs handed to the background thread so far, and their number when a start from the event
    // loop was asked for (startSetupFEABackgroundProcessorLater), whose receiver is m_later.
    std::uint64_t m_jobsScheduled = 0;
    std::uint64_t m_jobsWhenLater = 0;
    std::unique_ptr<QObject> m_later;
    bool m_threadDisabled = false;
    bool m_analyzing = false;
    std::atomic<bool> m_cancelRequested{false};
    // Steps of cancelled analyses that were left to end by themselves.
    std::vector<std::shared_ptr<OffThread>> m_leftSteps;
    int m_modeShapes = 0;
    bool m_wantModeShapes = false;
};

// The engine of the engine state (EngineState.h).
extern CAnalysisEngine& theEngine;
