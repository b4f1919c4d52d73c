#include "QMTEngineering/EnginePause.h"

#include "EngineTestFrame.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Jobs whose preparation holds until released or stopped; the source counts the jobs it makes
// (each start of the set-up while results are lacking makes one).
struct Counts
{
    std::atomic<int> made{0}, prepares{0}, stopped{0};
    bool needed = true;
    bool hold = true;
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;

    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        cv.notify_all();
    }
};

class HeldJob : public CAnalysisJob
{
public:
    explicit HeldJob(Counts& c) : m_c(c) {}
    bool sameInput(const CAnalysisJob& other) const override { return dynamic_cast<const HeldJob*>(&other); }
    bool adopt(CAnalysisJob& other) override { return sameInput(other); }
    ETTaskError prepare(CAnalysisProgress& progress) override
    {
        ++m_c.prepares;
        std::unique_lock lock(m_c.mutex);
        while (m_c.hold && !m_c.released && !progress.cancelled())
            m_c.cv.wait_for(lock, std::chrono::milliseconds(2));
        if (progress.cancelled()) {
            ++m_c.stopped;
            return TASK_TIME_ABORT;
        }
        return TASK_SUCCESS;
    }
    ETTaskError solve(CAnalysisProgress&) override { return TASK_SUCCESS; }
    ETTaskError store(CAnalysisProgress&) override { return TASK_SUCCESS; }
    QStringList diagnostics() const override { return {}; }

private:
    Counts& m_c;
};

class CountingSource : public CAnalysisJobSource
{
public:
    explicit CountingSource(Counts& c) : m_c(c) {}
    std::unique_ptr<CAnalysisJob> makeJob() override
    {
        ++m_c.made;
        return std::make_unique<HeldJob>(m_c);
    }
    bool isAnalysisNeeded() const override { return m_c.needed; }

private:
    Counts& m_c;
};

struct EnginePauseTest : ::testing::Test
{
    Counts counts;
    CAnalysisEngine engine;

    void SetUp() override { engine.setJobSource(std::make_shared<CountingSource>(counts)); }
    void TearDown() override
    {
        counts.release();
        engine.stopSetupFEABackgroundProcessor(true);
    }

    // The set-up started afresh, with its job held in preparation on the background thread.
    void startHeld()
    {
        engine.stopSetupFEABackgroundProcessor(true);
        const int prepares = counts.prepares;
        engine.startSetupFEABackgroundProcessor(true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(enginetest::kWaitMs);
        while (counts.prepares == prepares && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GT(counts.prepares, prepares) << "the background thread took up no preparation";
        ASSERT_TRUE(engine.isRunning());
    }
};

// However the scope is left, the set-up that rested in it starts again once.
TEST_F(EnginePauseTest, TheSetUpStartsAgainHoweverTheScopeIsLeft)
{
    enum Exit { End, EarlyReturn, Exception };
    for (const Exit exit : {End, EarlyReturn, Exception}) {
        SCOPED_TRACE(int(exit));
        startHeld();
        const int made = counts.made;
        const int stopped = counts.stopped;
        bool pausedInside = false;
        const auto work = [&] {
            const CEnginePause pause({}, engine);
            // Stopped, and waited for: the job in hand has given up.
            pausedInside =
                engine.isBackgroundFEAThreadDisabled() && !engine.isRunning() && counts.stopped == stopped + 1;
            if (exit == EarlyReturn)
                return;
            if (exit == Exception)
                throw std::runtime_error("the rewrite failed");
            pausedInside = pausedInside && counts.made == made;
        };
        if (exit == Exception)
            EXPECT_THROW(work(), std::runtime_error);
        else
            work();
        EXPECT_TRUE(pausedInside);
        EXPECT_FALSE(engine.isBackgroundFEAThreadDisabled());
        EXPECT_TRUE(engine.isRunning());
        EXPECT_EQ(counts.made, made + 1);
    }
}

// resume() starts the set-up at once; the end of the scope then does nothing more.
TEST_F(EnginePauseTest, AnEarlyResumeIsTheOnlyOne)
{
    startHeld();
    {
        CEnginePause pause({}, engine);
        EXPECT_TRUE(engine.isBackgroundFEAThreadDisabled());
        pause.resume();
        EXPECT_FALSE(engine.isBackgroundFEAThreadDisabled());
        EXPECT_EQ(counts.made, 2);
        pause.resume();
        EXPECT_EQ(counts.made, 2);
    }
    EXPECT_EQ(counts.made, 2);
    EXPECT_TRUE(engine.isRunning());
}

// A pause that restarts the background engine starts it again only when it was running: the
// set-up's start and the engine's each take a snapshot.
TEST_F(EnginePauseTest, TheBackgroundEngineIsRestartedOnlyWhenItRan)
{
    const CEnginePause::Options restart{.stopRunningEngine = true, .restartEngine = true};
    startHeld();
    {
        const CEnginePause pause(restart, engine);
        EXPECT_TRUE(pause.engineWasRunning());
        EXPECT_FALSE(engine.isRunning());
    }
    EXPECT_EQ(counts.made, 3);
    EXPECT_TRUE(engine.isRunning());

    counts.release();
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    {
        const CEnginePause pause(restart, engine);
        EXPECT_FALSE(pause.engineWasRunning());
    }
    EXPECT_EQ(counts.made, 4);
}

// A later resume starts the set-up at once but takes its snapshot from the event loop, and none
// there when the set-up was stopped, or handed a job, in between.
TEST_F(EnginePauseTest, ALaterResumeTakesItsSnapshotFromTheEventLoop)
{
    const CEnginePause::Options later{.resumeFresh = true, .resumeLater = true};
    startHeld();
    const int made = counts.made;
    {
        const CEnginePause pause(later, engine);
    }
    EXPECT_FALSE(engine.isBackgroundFEAThreadDisabled());
    EXPECT_EQ(counts.made, made);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counts.made, made + 1);
    EXPECT_TRUE(engine.isRunning());

    {
        const CEnginePause pause(later, engine);
    }
    engine.stopSetupFEABackgroundProcessor(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counts.made, made + 1);

    {
        const CEnginePause pause(later, engine);
    }
    engine.startSetupFEABackgroundProcessor(false);
    EXPECT_EQ(counts.made, made + 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counts.made, made + 2);
}

// A fresh resume forgets what was prepared before the pause; a plain one keeps it for the run.
TEST_F(EnginePauseTest, AFreshResumeForgetsThePreparedSetUp)
{
    counts.hold = false;
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh);
        engine.startSetupFEABackgroundProcessor(true);
        ASSERT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
        const int prepares = counts.prepares;
        {
            const CEnginePause pause({.resumeFresh = fresh}, engine);
            counts.needed = false; // nothing new is prepared when the set-up starts again
        }
        counts.needed = true;
        EXPECT_EQ(engine.batchAnalyze(false, false), TASK_SUCCESS);
        EXPECT_EQ(counts.prepares, prepares + (fresh ? 1 : 0));
    }
}

// Without waiting, the pause asks the set-up to stop and goes on; the job in hand gives up all the
// same.
TEST_F(EnginePauseTest, APauseThatDoesNotWaitStillStopsTheJobInHand)
{
    startHeld();
    {
        const CEnginePause pause({.waitForSetup = false}, engine);
        EXPECT_TRUE(engine.isBackgroundFEAThreadDisabled());
        EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
        EXPECT_EQ(counts.stopped, 1);
    }
    EXPECT_TRUE(engine.isRunning());
}

} // namespace
