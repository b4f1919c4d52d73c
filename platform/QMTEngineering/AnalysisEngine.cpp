#include "QMTEngineering/AnalysisEngine.h"

#include "BVUser/ChangeNotifier.h"
#include "QMTData/InfluenceSource.h"
#include "QMTData/Ini.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTEngineering/ProjectAnalysis.h"
#include "QMTEngineering/TaskGuard.h"
#include "QMTEngineering/fea/SolverThreads.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {
// The engine follows the model: a closed project is forgotten, what was prepared for it with it.
const QMetaObject::Connection gFollowsTheModel =
    QObject::connect(&changeNotifier(), &CChangeNotifier::modelChanged, [](ETChangeCode code) {
        if (code == ccProjectClosed)
            theEngine.cleanUp();
    });
} // namespace

namespace {

// The shares of the progress bar: taking the snapshot of the project, setting up and factoring
// the equations, solving and recovering the results, storing them. In proportion to the time
// each takes on large frames (AnalysisFeedbackBench), where the factorisation is most of it.
constexpr double kSnapshotShare = 0.08;
constexpr double kSolveStart = 0.8;
constexpr double kStoreStart = 0.97;

// Progress of a set-up run on the calling thread without anyone watching.
class CQuietProgress : public CAnalysisProgress
{
public:
    bool report(double, const QString&) override { return true; }
    bool cancelled() const override { return false; }
};

// A set-up that ran short of memory or failed outright is of no use: the cause may have passed, so
// the analysis prepares afresh.
bool worthTakingOver(ETTaskError e)
{
    return e != TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION && e != TASK_ERROR;
}

} // namespace

// The progress of batchAnalyze: maps each part of the work onto its share of the whole, sends the
// progress and diagnostic messages, and notes a request to stop (a 0 reply, when the caller allows
// it, or requestAnalysisCancellation).
class CAnalysisEngine::Notifier : public CAnalysisProgress
{
public:
    Notifier(CAnalysisEngine& engine, bool userCanCancel) : m_engine(engine), m_userCanCancel(userCanCancel) {}

    // The share of the whole that the next reports cover.
    void part(double from, double to)
    {
        m_from = from;
        m_to = to;
    }
    // Storing results is never broken off halfway.
    void holdCancel(bool hold) { m_hold = hold; }

    bool report(double fraction, const QString& text) override
    {
        const double p = m_from + std::clamp(fraction, 0.0, 1.0) * (m_to - m_from);
        const WPARAM w = WPARAM(std::lround(std::clamp(p, 0.0, 1.0) * 10000.0));
        LRESULT reply = 1;
        const bool sent = m_engine.send(mProgress, w, text.isEmpty() ? 0 : reinterpret_cast<LPARAM>(&text), &reply);
        if (sent && m_userCanCancel && reply == 0)
            m_stopped = true;
        return !cancelled();
    }
    bool cancelled() const override { return !m_hold && (m_stopped || m_engine.m_cancelRequested); }

    // Sends the lines of the list that have not been sent yet.
    void diagnostics(const QStringList& lines)
    {
        for (; m_sentLines < lines.size(); ++m_sentLines)
            m_engine.send(mDiagnostic, 0, reinterpret_cast<LPARAM>(&lines[m_sentLines]));
    }
    void diagnostic(const QString& line) { m_engine.send(mDiagnostic, 0, reinterpret_cast<LPARAM>(&line)); }

    // Runs a step of the job; an exception that leaves it ends the step with its task error and a
    // diagnostic.
    template <class Step>
    ETTaskError guarded(Step&& step)
    {
        QString failure;
        const ETTaskError e = guardedTask(std::forward<Step>(step), failure);
        if (!failure.isEmpty())
            m_failures << failure;
        return e;
    }
    void failure(const QString& line)
    {
        if (!line.isEmpty())
            m_failures << line;
    }
    // Sends the job's lines that have not been sent yet, then those of failed steps.
    void diagnostics(const CAnalysisJob& job)
    {
        diagnostics(job.diagnostics());
        failures();
    }
    void failures()
    {
        for (const QString& line : std::exchange(m_failures, {}))
            diagnostic(line);
    }

private:
    CAnalysisEngine& m_engine;
    QStringList m_failures;
    bool m_userCanCancel;
    bool m_stopped = false;
    bool m_hold = false;
    double m_from = 0.0, m_to = 1.0;
    qsizetype m_sentLines = 0;
};

// A step of a job on a thread of its own: what it reports, whether it was asked to stop, and how it
// ended. Shared by the step's thread and the engine, so that a step left to end by itself keeps
// what it works on.
struct CAnalysisEngine::OffThread
{
    std::mutex mutex;
    std::condition_variable changed;
    double fraction = 0.0;
    QString text;
    int reports = 0; // how many the step made
    bool done = false;
    ETTaskError result = TASK_SUCCESS;
    QString failure;
    std::atomic<bool> stop{false};

    // The step's progress: noted for the engine's thread to pass on.
    class Relay : public CAnalysisProgress
    {
    public:
        explicit Relay(OffThread& shared) : m_shared(shared) {}
        bool report(double fraction, const QString& text) override
        {
            {
                const std::lock_guard hold(m_shared.mutex);
                m_shared.fraction = fraction;
                if (!text.isEmpty())
                    m_shared.text = text;
                ++m_shared.reports;
            }
            return !cancelled();
        }
        bool cancelled() const override { return m_shared.stop.load(); }

    private:
        OffThread& m_shared;
    };

    void finish(ETTaskError e, const QString& why)
    {
        const std::lock_guard hold(mutex);
        result = e;
        failure = why;
        done = true;
        changed.notify_all();
    }
};

namespace {
// How often the progress of a step on its own thread is passed on, and how long a step asked to
// stop may take before it is left to end by itself.
constexpr auto kProgressInterval = std::chrono::milliseconds(80);
constexpr auto kStopGrace = std::chrono::milliseconds(500);
} // namespace

CAnalysisEngine::CAnalysisEngine() : m_source(std::make_shared<CProjectAnalysis>())
{
}

CAnalysisEngine::~CAnalysisEngine()
{
    m_background.shutdown();
    waitForLeftSteps(nullptr);
}

ETTaskError CAnalysisEngine::offThread(Notifier& notifier, const std::shared_ptr<CAnalysisJob>& job,
                                       ETTaskError (CAnalysisJob::*step)(CAnalysisProgress&))
{
    auto shared = std::make_shared<OffThread>();
    std::thread thread;
    try {
        thread = std::thread([shared, job, step] {
            OffThread::Relay relay(*shared);
            QString failure;
            const ETTaskError e = guardedTask([&] { return ((*job).*step)(relay); }, failure);
            shared->finish(e, failure);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the step runs here, its progress sent as it comes.
        return notifier.guarded([&] { return ((*job).*step)(notifier); });
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point stopAsked{};
    int passed = 0; // the step's reports passed on
    std::unique_lock lock(shared->mutex);
    while (!shared->done) {
        shared->changed.wait_for(lock, kProgressInterval);
        if (shared->done)
            break;
        const double fraction = shared->fraction;
        const QString text = shared->text;
        passed = shared->reports;
        lock.unlock();
        const bool goOn = notifier.report(fraction, text);
        lock.lock();
        if (!goOn && !shared->stop) {
            shared->stop = true;
            stopAsked = Clock::now();
        }
        if (shared->stop && !shared->done && Clock::now() - stopAsked > kStopGrace) {
            // The step is inside work it cannot break off: it ends by itself, unheeded.
            lock.unlock();
            thread.detach();
            m_leftSteps.push_back(std::move(shared));
            return TASK_TIME_ABORT;
        }
    }
    // The step's last word, when it came after the last one passed on.
    const bool last = shared->reports != passed;
    lock.unlock();
    thread.join();
    if (last)
        notifier.report(shared->fraction, shared->text);
    notifier.failure(shared->failure);
    return shared->result;
}

bool CAnalysisEngine::waitForLeftSteps(Notifier* notifier)
{
    const QString text = QStringLiteral("Stopping the previous analysis");
    for (auto it = m_leftSteps.begin(); it != m_leftSteps.end(); it = m_leftSteps.erase(it)) {
        OffThread& left = **it;
        std::unique_lock lock(left.mutex);
        while (!left.changed.wait_for(lock, kProgressInterval, [&] { return left.done; })) {
            if (!notifier)
                continue;
            lock.unlock();
            const bool goOn = notifier->report(0.0, text);
            lock.lock();
            if (!goOn)
                return false;
        }
    }
    return true;
}

void CAnalysisEngine::setMessageIDs(UINT modeShapes, UINT state, UINT notice, UINT diagnostic, UINT resultsReady,
                                    UINT progress, UINT stepDone, UINT redraw)
{
    m_messages = {modeShapes, state, notice, diagnostic, resultsReady, progress, stepDone, redraw};
}

bool CAnalysisEngine::send(Message m, WPARAM wParam, LPARAM lParam, LRESULT* reply) const
{
    if (!m_window || m_messages[m] == 0)
        return false;
    const LRESULT r = sendMessage(m_window, m_messages[m], wParam, lParam);
    if (reply)
        *reply = r;
    return true;
}

void CAnalysisEngine::setSetupProgressMessage(UINT message)
{
    static const QString text = QStringLiteral("Preparing the analysis %p%");
    if (!message) {
        m_background.setReporter(nullptr);
        return;
    }
    m_background.setReporter([this, message](int percent) {
        if (m_window)
            postMessage(m_window, message, WPARAM(percent), LPARAM(&text));
    });
}

void CAnalysisEngine::setJobSource(std::shared_ptr<CAnalysisJobSource> source)
{
    m_background.cancel(true);
    m_background.dropPrepared();
    m_prepared.reset();
    m_source = std::move(source);
}

// --- background set-up

void CAnalysisEngine::scheduleSetup()
{
    if (!m_setupStarted || m_threadDisabled || !m_source || !m_source->isAnalysisNeeded())
        return;
    scheduleJob();
}

void CAnalysisEngine::scheduleJob()
{
    // A snapshot that cannot be taken now is taken again by the analysis, which reports why.
    std::unique_ptr<CAnalysisJob> job;
    QString failure;
    CSolverThreads::setRequested(ini.desktop().analysisThreads);
    guardedTask(
        [&] {
            job = m_source->makeJob();
            return TASK_SUCCESS;
        },
        failure);
    if (job) {
        ++m_jobsScheduled;
        m_background.start(std::move(job));
    }
}

namespace {
// Runs the engine's deferred set-up start when its event comes: posted at low priority, it comes
// after the events waiting, the windows' paints included (which Qt posts at that priority too).
class CEngineLaterStart : public QObject
{
public:
    explicit CEngineLaterStart(std::function<void()> start) : m_start(std::move(start)) {}
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        m_start();
        return true;
    }

private:
    std::function<void()> m_start;
};
} // namespace

void CAnalysisEngine::startSetupFEABackgroundProcessorLater(bool fresh)
{
    if (!QCoreApplication::instance()) {
        startSetupFEABackgroundProcessor(fresh);
        return;
    }
    if (fresh) {
        m_background.cancel(false);
        m_background.dropPrepared();
        m_prepared.reset();
    }
    m_setupStarted = true;
    m_jobsWhenLater = m_jobsScheduled;
    if (!m_later)
        m_later = std::make_unique<CEngineLaterStart>([this] {
            if (m_jobsScheduled == m_jobsWhenLater)
                scheduleSetup();
        });
    static_cast<CEngineLaterStart*>(m_later.get())->post();
}

void CAnalysisEngine::startSetupFEABackgroundProcessor(bool fresh)
{
    if (fresh) {
        m_background.cancel(false);
        m_background.dropPrepared();
        m_prepared.reset();
    }
    m_setupStarted = true;
    scheduleSetup();
}

void CAnalysisEngine::stopSetupFEABackgroundProcessor(bool wait)
{
    m_setupStarted = false;
    m_background.cancel(wait);
}

ETTaskError CAnalysisEngine::waitForFeaTaskToComplete(int milliseconds)
{
    return m_background.waitIdle(milliseconds) ? TASK_SUCCESS : TASK_TIME_ABORT;
}

void CAnalysisEngine::disableBackgroundThread(bool disable)
{
    m_threadDisabled = disable;
    if (disable)
        m_background.shutdown();
}

void CAnalysisEngine::doSetupFEAThreadedTask()
{
    if (!m_source)
        return;
    if (m_threadDisabled) {
        std::shared_ptr<CAnalysisJob> job;
        QString failure;
        const ETTaskError e = guardedTask(
            [&] {
                job = m_source->makeJob();
                CQuietProgress quiet;
                return job ? job->prepare(quiet) : TASK_SUCCESS;
            },
            failure);
        if (job) {
            m_preparedResult = e;
            m_prepared = std::move(job);
        }
        return;
    }
    m_setupStarted = true;
    scheduleJob();
}

void CAnalysisEngine::stopBackgroundEngine(bool wait)
{
    m_background.cancel(wait);
}

void CAnalysisEngine::startBackgroundEngine()
{
    scheduleSetup();
}

void CAnalysisEngine::cleanUp()
{
    waitForLeftSteps(nullptr);
    if (CInfluenceSource* influence = CMovingLoadManager::influenceSource())
        influence->forget();
    m_background.cancel(true);
    m_background.dropPrepared();
    m_prepared.reset();
    m_modeShapes = 0;
    m_wantModeShapes = false;
    m_cancelRequested = false;
}

void CAnalysisEngine::reset()
{
    m_setupStarted = false;
    // A start asked of the event loop goes with its receiver.
    m_later.reset();
    m_jobsScheduled = 0;
    m_jobsWhenLater = 0;
    // The thread ends; the next job starts it again.
    m_background.shutdown();
    cleanUp();
    m_preparedResult = TASK_SUCCESS;
    m_threadDisabled = false;
    m_source = std::make_shared<CProjectAnalysis>();
}

// --- analyses

bool CAnalysisEngine::isAnalysisNeeded() const
{
    return m_source && m_source->isAnalysisNeeded();
}

std::shared_ptr<CAnalysisJob> CAnalysisEngine::takePrepared(const CAnalysisJob& job, Notifier& notifier,
                                                            ETTaskError& result)
{
    if (std::shared_ptr<CAnalysisJob> prepared = std::move(m_prepared);
        prepared && job.sameInput(*prepared) && worthTakingOver(m_preparedResult)) {
        result = m_preparedResult;
        return prepared;
    }
    const std::shared_ptr<CAnalysisJob> latest = m_background.latest();
    if (!latest || !job.sameInput(*latest))
        return nullptr;
    // The background thread works on this very model: wait for it as long as it takes, showing
    // how far it has come as the part of the run it stands for. A cancel leaves it at work.
    const QString text = QStringLiteral("Setting up the analysis model");
    notifier.part(kSnapshotShare, kSolveStart);
    while (!m_background.waitIdle(100))
        if (!notifier.report(m_background.progress(), text))
            return nullptr;
    std::shared_ptr<CAnalysisJob> prepared = m_background.takePrepared(result);
    if (!prepared || !job.sameInput(*prepared) || !worthTakingOver(result)) {
        result = TASK_SUCCESS;
        return nullptr;
    }
    return prepared;
}

ETTaskError CAnalysisEngine::batchAnalyze(bool userCanCancel, bool newSetup)
{
    if (m_analyzing) {
        // Called again from inside a running analysis (through the message loop).
        Notifier notifier(*this, false);
        notifier.diagnostic(QStringLiteral("An analysis is already running."));
        return TASK_PROGRAMMER_ERROR;
    }
    m_analyzing = true;
    m_cancelRequested = false;
    bool keepSetup = true;
    const ETTaskError result = analyze(userCanCancel, newSetup, keepSetup);
    if (!keepSetup) {
        m_background.dropPrepared();
        m_prepared.reset();
    }
    m_analyzing = false;
    m_cancelRequested = false;
    send(mState, WPARAM(result));
    return result;
}

ETTaskError CAnalysisEngine::analyze(bool userCanCancel, bool newSetup, bool& keepSetup)
{
    Notifier notifier(*this, userCanCancel);
    auto stopped = [&] {
        notifier.diagnostic(QStringLiteral("The analysis was stopped before it ended."));
        send(mStepDone, 0);
        return TASK_TIME_ABORT;
    };
    CSolverThreads::setRequested(ini.desktop().analysisThreads);
    notifier.part(0.0, kSnapshotShare);
    if (!waitForLeftSteps(&notifier))
        return stopped();
    notifier.report(0.0, QStringLiteral("Preparing the analysis model"));
    std::shared_ptr<CAnalysisJob> job;
    const ETTaskError made = notifier.guarded([&] {
        if (m_source)
            job = m_source->makeJob(notifier);
        return TASK_SUCCESS;
    });
    if (notifier.cancelled())
        return stopped();
    if (made != TASK_SUCCESS) {
        notifier.failures();
        send(mStepDone, 0);
        return made;
    }
    if (!job) {
        notifier.diagnostic(QStringLiteral("There is no analysis to run for this project."));
        send(mStepDone, 0);
        return TASK_PROGRAMMER_ERROR;
    }
    m_wantModeShapes = job->wantsAutoModeShapes();
    m_modeShapes = 0;

    ETTaskError result = TASK_SUCCESS;
    const std::shared_ptr<CAnalysisJob> prepared = newSetup ? nullptr : takePrepared(*job, notifier, result);
    if (notifier.cancelled()) {
        // Stopped before the run took anything over: what was prepared stays for the next one.
        if (prepared) {
            m_prepared = prepared;
            m_preparedResult = result;
        }
        return stopped();
    }
    // Whatever the background thread still has in hand is of no use now.
    keepSetup = false;
    m_background.cancel(false);
    m_background.dropPrepared();
    if (!(prepared && job->adopt(*prepared)) && !notifier.cancelled()) {
        notifier.part(kSnapshotShare, kSolveStart);
        result = offThread(notifier, job, &CAnalysisJob::prepare);
    }
    if (result == TASK_SUCCESS && !notifier.cancelled()) {
        notifier.part(kSolveStart, kStoreStart);
        result = offThread(notifier, job, &CAnalysisJob::solve);
    }
    if (notifier.cancelled()) {
        // A step left to end by itself still adds to the job's lines: none are read now.
        notifier.failures();
        return stopped();
    }
    notifier.diagnostics(*job);

    bool stored = false;
    if (!taskErrorLeavesResults(result))
        job->markNonConverged();
    if (taskErrorLeavesResults(result)) {
        // The last moment a cancel leaves the project as it was.
        notifier.part(kStoreStart, 1.0);
        if (!notifier.report(0.0, QStringLiteral("Storing the results")))
            return stopped();
        // The program makes the mode-shape cases anew for the modes found, before they take
        // their results.
        m_modeShapes = job->modeShapesFound();
        if (m_modeShapes > 0)
            send(mModeShapes, 2);
        notifier.holdCancel(true);
        result = notifier.guarded([&] { return job->store(notifier); });
        notifier.diagnostics(*job);
        stored = taskErrorLeavesResults(result);
        m_modeShapes = job->modeShapesFound();
        notifier.report(1.0, QString());
    }
    if (stored)
        send(mResultsReady);
    send(mStepDone, stored ? 1 : 0);
    return result;
}
