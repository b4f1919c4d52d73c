/*
 * Runs the preparation of analysis jobs on one worker thread and keeps the last one that ended
 * without being cancelled. A job moves from m_waiting to m_current to m_prepared, each change
 * being made under m_mutex; m_changed wakes both the worker and callers waiting for it to go idle.
 * Cancelling is cooperative: m_cancel is raised, and the job learns of it when it next reports or
 * asks.
 */
#include "QMTEngineering/BackgroundSetup.h"

#include "QMTEngineering/TaskGuard.h"

#include <algorithm>
#include <chrono>
#include <system_error>

// The worker's progress: notes how far the job has come, passes each new whole percent to the
// reporter, stops when the job in hand is cancelled.
class CBackgroundSetup::Progress : public CAnalysisProgress
{
public:
    Progress(const std::atomic<bool>& cancel, std::atomic<double>& fraction, const std::function<void(int)>& reporter)
        : m_cancel(cancel), m_fraction(fraction), m_reporter(reporter)
    {
    }
    bool report(double fraction, const QString&) override
    {
        m_fraction = std::clamp(fraction, 0.0, 1.0);
        const int percent = std::clamp(int(fraction * 100.0), 0, 100);
        // m_percent starts at -1, so 0 is passed on too; 0.251 and then 0.258 are both 25 and are
        // passed once.
        if (m_reporter && percent != m_percent)
            m_reporter(percent);
        m_percent = percent;
        return !cancelled();
    }
    bool cancelled() const override { return m_cancel.load(); }

private:
    const std::atomic<bool>& m_cancel;
    std::atomic<double>& m_fraction;
    const std::function<void(int)>& m_reporter;
    int m_percent = -1;
};

// Destroying a std::thread that is still joinable would end the program, so it is joined first.
CBackgroundSetup::~CBackgroundSetup()
{
    shutdown();
}

bool CBackgroundSetup::start(std::shared_ptr<CAnalysisJob> job)
{
    if (!job)
        return false;
    std::unique_lock lock(m_mutex);
    // True before the first job and again after shutdown(), so a later start brings up a new
    // thread.
    if (!m_thread.joinable()) {
        m_stop = false;
        try {
            // The new thread blocks on m_mutex until start() lets go of it, and by then finds the
            // job waiting.
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    // Replaces a job still waiting, which is then never prepared.
    m_waiting = std::move(job);
    m_prepared.reset();
    if (m_current)
        m_cancel = true;
    m_changed.notify_all();
    return true;
}

// A job already prepared is kept; dropPrepared() is for that.
void CBackgroundSetup::cancel(bool wait)
{
    std::unique_lock lock(m_mutex);
    m_waiting.reset();
    if (m_current)
        m_cancel = true;
    if (wait)
        m_changed.wait(lock, [this] { return !m_current; });
}

bool CBackgroundSetup::waitIdle(int milliseconds)
{
    std::unique_lock lock(m_mutex);
    auto idle = [this] { return !m_current && !m_waiting; };
    if (milliseconds < 0) {
        m_changed.wait(lock, idle);
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), idle);
}

bool CBackgroundSetup::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_current || m_waiting;
}

std::shared_ptr<CAnalysisJob> CBackgroundSetup::latest() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting ? m_waiting : m_current ? m_current : m_prepared;
}

std::shared_ptr<CAnalysisJob> CBackgroundSetup::takePrepared(ETTaskError& result)
{
    std::lock_guard lock(m_mutex);
    // Written even when null is returned, so result means something only together with a job. A
    // job that failed is handed over too, with its error code.
    result = m_preparedResult;
    return std::move(m_prepared);
}

void CBackgroundSetup::dropPrepared()
{
    std::lock_guard lock(m_mutex);
    m_prepared.reset();
}

void CBackgroundSetup::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
        if (m_current)
            m_cancel = true;
        m_changed.notify_all();
    }
    // Joined outside the lock, because the worker needs m_mutex to finish its round and see
    // m_stop.
    if (m_thread.joinable())
        m_thread.join();
}

void CBackgroundSetup::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_waiting; });
        if (m_stop)
            return;
        m_current = std::move(m_waiting);
        // Cleared under the lock as the job is taken, so a request meant for the previous job
        // cannot stop this one.
        m_cancel = false;
        m_progress = 0.0;
        // Released while preparing, so that callers are not held up. m_current can be read without
        // the lock here because only this thread changes it.
        lock.unlock();
        Progress progress(m_cancel, m_progress, m_reporter);
        // No exception may end the thread: a job that throws ends with its task error.
        QString failure;
        const ETTaskError result = guardedTask([&] { return m_current->prepare(progress); }, failure);
        // Sent before the lock is taken again, so isBusy() still answers true at this moment.
        if (m_reporter)
            m_reporter(101);
        lock.lock();
        // A cancelled job is not kept even if it ran to its end.
        if (!m_cancel) {
            m_prepared = m_current;
            m_preparedResult = result;
        }
        m_current.reset();
        m_progress = 0.0;
        m_changed.notify_all();
    }
}
