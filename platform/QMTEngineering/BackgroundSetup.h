#pragma once
// CBackgroundSetup: the engine's background thread. It prepares one analysis job at a time (sets
// up and factors its equations) while the user-interface thread goes on; the job works on its own
// snapshot, so the thread never reads the model. A new job replaces the one in hand, which is
// asked to stop at its next report. The last job prepared to its end is kept, with its result,
// until the engine takes it or drops it.
//
// All calls come from one thread (the user-interface thread); the worker thread starts with the
// first job and ends with shutdown() or the destructor.
#include "QMTEngineering/AnalysisJob.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CBackgroundSetup
{
public:
    CBackgroundSetup() = default;
    CBackgroundSetup(const CBackgroundSetup&) = delete;
    CBackgroundSetup& operator=(const CBackgroundSetup&) = delete;
    ~CBackgroundSetup();

    // Hands the worker a job to prepare, stopping the one in hand; false when the thread cannot
    // be started (the job is then not taken).
    bool start(std::shared_ptr<CAnalysisJob> job);
    // Stops the job in hand and forgets a waiting one; with wait, returns once the worker is idle.
    void cancel(bool wait);
    // Waits until the worker is idle, at most milliseconds (below 0: as long as it takes); true
    // when it is idle.
    bool waitIdle(int milliseconds);
    // True while a job is being prepared or waits for the worker.
    bool isBusy() const;
    // How far the job in hand has come, 0 to 1 (0 while none is in hand).
    double progress() const { return m_progress.load(); }

    // The job being prepared or waiting, else the last one prepared; null when none.
    std::shared_ptr<CAnalysisJob> latest() const;
    // Takes the last job prepared to its end with its result; null when none is kept.
    std::shared_ptr<CAnalysisJob> takePrepared(ETTaskError& result);
    // Drops the prepared job.
    void dropPrepared();

    // Stops the job in hand and ends the thread.
    void shutdown();

    // Who hears how far the job in hand has come, on the worker thread: percent 0 to 100 as it
    // goes, above 100 when it has ended (prepared, failed or stopped). Set before the first job.
    void setReporter(std::function<void(int percent)> reporter) { m_reporter = std::move(reporter); }

private:
    class Progress;
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    std::shared_ptr<CAnalysisJob> m_waiting;
    std::shared_ptr<CAnalysisJob> m_current;
    std::shared_ptr<CAnalysisJob> m_prepared;
    ETTaskError m_preparedResult = TASK_SUCCESS;
    std::atomic<bool> m_cancel{false};
    std::atomic<double> m_progress{0.0};
    std::function<void(int)> m_reporter;
    bool m_stop = false;
};
