/*
 * Drives the analysis engine with scripted jobs in place of real structural models, so that
 * outcomes, failures, delays and cancels can be set up at will. The fixture's source makes jobs
 * that share one script; the engine calls prepare, solve and store on them, and the script counts
 * the calls and notes the preparing threads. A recording frame stands in for the window, and its
 * reply to a progress message can ask for a stop. A job copies its input number and mode wish when
 * it is made but reads the rest of the script live. The last tests turn to the global engine and
 * the application state's reset.
 */
#include "QMTEngineering/AnalysisEngine.h"
#include "EngineTestFrame.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTEngineering/EngineState.h"
#include "QMTEngineering/ProjectAnalysis.h"
#include "toolkit/core/PrivateMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// What a scripted job does and what happened to it. Shared by the jobs of one source.
struct Script
{
    int input = 1; // jobs of equal input serve each other
    // The codes the three steps return when they run to their end without a stop or a throw.
    ETTaskError prepared = TASK_SUCCESS, solved = TASK_SUCCESS, stored = TASK_SUCCESS;
    QStringList prepareLines, solveLines;
    bool holdPrepare = false; // prepare waits for release() or a stop
    // The source's answer to whether an analysis is needed; false keeps the background from
    // preparing anything.
    bool needed = true;
    bool wantModes = false;
    int modesFound = 0;
    // When set, the step throws what these throw.
    std::function<void()> prepareThrows, solveThrows, storeThrows;

    // Guards released and prepareThreads while a job runs. The tests read prepareThreads without
    // it, but only after a wait or a run has shown that the preparation is over.
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    // Atomic because the background thread counts while the test's thread polls without taking the
    // mutex.
    std::atomic<int> prepares{0}, solves{0}, stores{0}, cancelledPrepares{0};
    std::atomic<int> holding{0}; // preparations that have come to their hold
    std::vector<std::thread::id> prepareThreads;

    // Lets held preparations go on. The flag is not cleared again, so after this call a later
    // preparation in the same test passes its hold at once, even with holdPrepare still set.
    void release()
    {
        std::lock_guard lock(mutex);
        released = true;
        cv.notify_all();
    }
};

class ScriptedJob : public CAnalysisJob
{
public:
    // The input number is copied here so that the job stands for the model as it was when the job
    // was made. Changing script.input afterwards makes the next job differ from this one, which is
    // how the tests play a change of the model.
    ScriptedJob(Script& s) : m_s(s), m_input(s.input), m_wantModes(s.wantModes) {}

    bool sameInput(const CAnalysisJob& other) const override
    {
        auto* o = dynamic_cast<const ScriptedJob*>(&other);
        return o && o->m_input == m_input;
    }
    // Takes over a preparation made by another job. The lines come along, so what the set-up had
    // to say is still reported by the run that adopts it; a job of another input is refused and
    // changes nothing.
    bool adopt(CAnalysisJob& other) override
    {
        auto* o = dynamic_cast<ScriptedJob*>(&other);
        if (!o || !sameInput(other))
            return false;
        m_lines = o->m_lines;
        return true;
    }
    // Notes the thread, counts itself, reports half way, holds if asked to, then throws or returns
    // the scripted code. Tests depend on this order: a preparation is already counted while it
    // holds, and one that throws adds no lines.
    ETTaskError prepare(CAnalysisProgress& progress) override
    {
        {
            // The lock has its own block because the hold below locks the same mutex, which is not
            // recursive; keeping it until then would deadlock.
            std::lock_guard lock(m_s.mutex);
            m_s.prepareThreads.push_back(std::this_thread::get_id());
        }
        // Counted after the thread is noted, so whoever sees the new count can rely on the
        // thread's entry being there.
        ++m_s.prepares;
        // A stop noticed here ends the preparation before its hold and is not counted in
        // cancelledPrepares, which covers only preparations stopped while holding.
        if (!progress.report(0.5, QStringLiteral("Factoring")))
            return TASK_TIME_ABORT;
        if (m_s.holdPrepare) {
            ++m_s.holding;
            std::unique_lock lock(m_s.mutex);
            // The short timed wait is needed because only release() signals the condition
            // variable. A stop shows up in progress.cancelled() alone, so the loop has to wake by
            // itself, every 2 ms, to see it.
            while (!m_s.released && !progress.cancelled())
                m_s.cv.wait_for(lock, std::chrono::milliseconds(2));
            // Asked again after the loop, so a stop wins when it comes together with a release.
            if (progress.cancelled()) {
                ++m_s.cancelledPrepares;
                return TASK_TIME_ABORT;
            }
        }
        if (m_s.prepareThrows)
            m_s.prepareThrows();
        m_lines += m_s.prepareLines;
        return m_s.prepared;
    }
    ETTaskError solve(CAnalysisProgress& progress) override
    {
        ++m_s.solves;
        // The answer is ignored on purpose of the script: this step runs to its end even when a
        // stop is asked for, so ending the run is then left to the engine.
        progress.report(0.5, QString());
        if (m_s.solveThrows)
            m_s.solveThrows();
        m_lines += m_s.solveLines;
        return m_s.solved;
    }
    ETTaskError store(CAnalysisProgress&) override
    {
        // Counted before the throw, so a store that fails still counts as one that was called.
        ++m_s.stores;
        if (m_s.storeThrows)
            m_s.storeThrows();
        return m_s.stored;
    }
    QStringList diagnostics() const override { return m_lines; }
    bool wantsAutoModeShapes() const override { return m_wantModes; }
    int modeShapesFound() const override { return m_s.modesFound; }

private:
    Script& m_s;
    int m_input;
    bool m_wantModes;
    QStringList m_lines;
};

class ScriptedSource : public CAnalysisJobSource
{
public:
    explicit ScriptedSource(Script& s) : m_s(s) {}
    // The jobs keep a reference to the script, so the script has to outlive them and the engine
    // that holds them.
    std::unique_ptr<CAnalysisJob> makeJob() override { return std::make_unique<ScriptedJob>(m_s); }
    bool isAnalysisNeeded() const override { return m_s.needed; }

private:
    Script& m_s;
};

// Waits until the background thread has taken up the n-th preparation; fails the test when it
// has not within the deadline.
void waitForPrepares(const Script& s, int n)
{
    // The deadline keeps a background thread that never starts from hanging the whole test
    // program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(enginetest::kWaitMs);
    while (s.prepares < n) {
        if (std::chrono::steady_clock::now() > deadline) {
            // This marks the test as failed but does not end it; the caller goes on with its next
            // line.
            ADD_FAILURE() << "the background thread took up " << s.prepares << " preparations, not " << n;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct EngineFixture : ::testing::Test
{
    // The order of these members matters: they are destroyed from the last to the first, so the
    // engine goes before the frame and the script it refers to.
    Script script;
    enginetest::RecordingFrame frame;
    CAnalysisEngine engine;

    void SetUp() override
    {
        engine.setJobSource(std::make_shared<ScriptedSource>(script));
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&frame);
    }
    void TearDown() override
    {
        // Released before the stop, so that a preparation still held when a test ends early can
        // finish and the waiting stop returns.
        script.release();
        engine.stopSetupFEABackgroundProcessor(true);
    }
};

TEST_F(EngineFixture, ASuccessfulRunReportsProgressThenResultsThenItsState)
{
    script.solveLines = {QStringLiteral("Member M1: check the section.")};
    // The first argument says whether a zero reply to a progress message may cancel the run, the
    // second whether the run must prepare afresh instead of taking over a finished set-up. Other
    // tests here show both at work.
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 1);
    EXPECT_EQ(script.solves, 1);
    EXPECT_EQ(script.stores, 1);

    // Progress messages are left out of the comparison because they come in between the others in
    // numbers that depend on the steps.
    const std::vector<UINT> order{WM_ENGINE_DIAGNOSTIC, WM_ENGINE_RESULTS_READY, WM_ENGINE_STEP_DONE, WM_ENGINE_STATE};
    EXPECT_EQ(frame.messagesBut(WM_ENGINE_PROGRESS), order);
    EXPECT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC)[0].text, "Member M1: check the section.");
    EXPECT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC)[0].wParam, 0u);
    // 1 tells that the run left results and 0 that it did not; the code itself travels with the
    // state message, which is the last of all.
    EXPECT_EQ(frame.of(WM_ENGINE_STEP_DONE)[0].wParam, 1u);
    EXPECT_EQ(frame.of(WM_ENGINE_STATE)[0].wParam, WPARAM(TASK_SUCCESS));
    EXPECT_EQ(frame.calls.back().message, WM_ENGINE_STATE);

    // Progress in ten-thousandths, never going back, ending at the whole.
    const auto progress = frame.of(WM_ENGINE_PROGRESS);
    // Guards the front and back calls below against an empty list, and makes sure there is
    // something between start and end to compare.
    ASSERT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].wParam, progress[i - 1].wParam);
    EXPECT_EQ(progress.front().wParam, 0u);
    EXPECT_EQ(progress.back().wParam, 10000u);
    EXPECT_EQ(progress.front().text, "Preparing the analysis model");
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const auto& c) { return c.text == "Factoring"; }));
}

// A code other than success does not by itself mean that there are no results. Failures in
// preparing, or a lack of memory in solving, end the run before store, while NaNs found and design
// cases not all valid still store and announce results. In both kinds the run returns the code and
// sends it as its state.
TEST_F(EngineFixture, CodesThatLeaveResultsStoreThemAndOthersDoNot)
{
    const struct
    {
        ETTaskError prepared, solved, stored, expected;
        bool results;
    } cases[] = {
        {TASK_NONPOSITIVE_DEFINITE_STIFFNESS, TASK_SUCCESS, TASK_SUCCESS, TASK_NONPOSITIVE_DEFINITE_STIFFNESS, false},
        {TASK_EQUATION_SETUP_FAILED, TASK_SUCCESS, TASK_SUCCESS, TASK_EQUATION_SETUP_FAILED, false},
        {TASK_SUCCESS, TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION, TASK_SUCCESS, TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION,
         false},
        {TASK_SUCCESS, TASK_NANS_FOUND, TASK_NANS_FOUND, TASK_NANS_FOUND, true},
        {TASK_SUCCESS, TASK_SUCCESS, TASK_NOT_ALL_DESIGN_CASES_VALID, TASK_NOT_ALL_DESIGN_CASES_VALID, true},
    };
    for (const auto& c : cases) {
        // The frame and the counter add up over runs, so both are emptied to make the checks below
        // speak of this case alone.
        frame.calls.clear();
        script.stores = 0;
        script.prepared = c.prepared;
        script.solved = c.solved;
        script.stored = c.stored;
        // The line comes from prepare, the first step, so it must be reported even by the runs
        // that fail right there.
        script.prepareLines = {QStringLiteral("The structure is unstable at node N2 in direction Y.")};
        EXPECT_EQ(engine.batchAnalyze(true, false), c.expected);
        EXPECT_EQ(script.stores, c.results ? 1 : 0);
        EXPECT_EQ(frame.of(WM_ENGINE_RESULTS_READY).size(), c.results ? 1u : 0u);
        EXPECT_EQ(frame.of(WM_ENGINE_STEP_DONE).at(0).wParam, c.results ? 1u : 0u);
        EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, WPARAM(c.expected));
        EXPECT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC).at(0).text, "The structure is unstable at node N2 in direction Y.");
    }
}

// No exception leaves a step of the analysis: a lack of memory and any other failure end the run
// with their codes and a line that says why, and nothing is stored.
TEST_F(EngineFixture, AStepThatThrowsEndsTheRunWithItsCode)
{
    auto noMemory = [] { throw std::bad_alloc(); };
    auto broken = [] { throw std::runtime_error("the matrix is lost"); };
    const struct
    {
        // Points at one of the script's three throwing functions, so a single loop can break any
        // step and mend it again before the next case.
        std::function<void()>* step;
        std::function<void()> thrower;
        ETTaskError expected;
        const char* line;
    } cases[] = {
        {&script.prepareThrows, noMemory, TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION,
         "There is not enough memory to analyse the model."},
        {&script.solveThrows, broken, TASK_ERROR, "The analysis failed: the matrix is lost"},
        {&script.storeThrows, [] { throw 42; }, TASK_ERROR, "The analysis failed for a reason it could not name."},
    };
    for (const auto& c : cases) {
        frame.calls.clear();
        *c.step = c.thrower;
        // The failure decides code and line: bad_alloc becomes the memory code, a standard
        // exception is reported with its own text after "The analysis failed: ", and a thrown int,
        // which has no text, gets the general line.
        EXPECT_EQ(engine.batchAnalyze(true, false), c.expected);
        *c.step = nullptr;
        EXPECT_TRUE(frame.of(WM_ENGINE_RESULTS_READY).empty());
        EXPECT_EQ(frame.of(WM_ENGINE_STEP_DONE).at(0).wParam, 0u);
        EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, WPARAM(c.expected));
        ASSERT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC).size(), 1u);
        EXPECT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC)[0].text, c.line);
    }
    EXPECT_EQ(script.stores, 1); // only the run whose store threw
    // After three runs that threw, the same engine still completes a normal one.
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
}

// A set-up that throws or runs short of memory, on the background thread or without it, is not
// taken over: the analysis prepares afresh. One that found the model faulty is.
TEST_F(EngineFixture, ASetUpThatFailedByAccidentIsPreparedAgainByTheRun)
{
    script.prepareThrows = [] { throw std::bad_alloc(); };
    engine.startSetupFEABackgroundProcessor(true);
    // Success here means only that no set-up is at work any more. It says nothing of how the
    // set-up ended, which in this case was by an exception.
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(script.prepares, 1);
    // The script is changed only after the wait, because the background thread reads its plain
    // fields without a lock.
    script.prepareThrows = nullptr;
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 2);
    EXPECT_NE(script.prepareThreads.back(), script.prepareThreads.front()) << "the run's own, not the background's";

    // The same accident told by a return code instead of an exception. The set-up makes the third
    // preparation, and since it is not taken over, the run makes the fourth.
    script.prepared = TASK_NOT_ENOUGH_MEMORY_FOR_DECOMPOSITION;
    engine.startSetupFEABackgroundProcessor(false);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 3);
    script.prepared = TASK_SUCCESS;
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 4);

    // This code is a finding about the model, so repeating the work would give the same answer.
    // The run takes over the failed set-up and returns its code, and the count stays at the
    // set-up's 5.
    script.prepared = TASK_EQUATION_SETUP_FAILED;
    engine.startSetupFEABackgroundProcessor(false);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_EQUATION_SETUP_FAILED);
    EXPECT_EQ(script.prepares, 5);
    script.prepared = TASK_SUCCESS;

    engine.disableBackgroundThread(true);
    script.prepareThrows = [] { throw std::runtime_error("no"); };
    // With the thread disabled the set-up runs inside this call, so the exception would reach the
    // test if the engine did not catch it.
    engine.doSetupFEAThreadedTask();
    EXPECT_EQ(script.prepares, 6);
    script.prepareThrows = nullptr;
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 7);
}

TEST_F(EngineFixture, AZeroProgressReplyStopsTheRunOnlyWhenCancellingIsAllowed)
{
    // Progress is counted in ten-thousandths, so 500 is 5 % of the run: the first messages are
    // answered with "go on" and the later ones with "stop".
    frame.progressReply = [](WPARAM w) { return LRESULT(w >= 500 ? 0 : 1); };
    // Cancelling is not allowed in this run, so the zero replies have no effect and the results
    // are stored.
    EXPECT_EQ(engine.batchAnalyze(false, false), TASK_SUCCESS);
    EXPECT_EQ(script.stores, 1);

    frame.calls.clear();
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_TIME_ABORT);
    EXPECT_EQ(script.stores, 1); // nothing stored the second time
    // Still the one solve of the first run: the second was stopped before it came to solving.
    EXPECT_EQ(script.solves, 1);
    EXPECT_TRUE(frame.of(WM_ENGINE_RESULTS_READY).empty());
    EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, WPARAM(TASK_TIME_ABORT));

    // A request from anywhere stops it too, and is forgotten by the next run.
    frame.progressReply = [](WPARAM) { return LRESULT(1); };
    // This asks the engine directly rather than through a reply, and so works even though the run
    // is started with cancelling not allowed.
    frame.onProgress = [&] { engine.requestAnalysisCancellation(); };
    EXPECT_EQ(engine.batchAnalyze(false, false), TASK_TIME_ABORT);
    frame.onProgress = nullptr;
    EXPECT_EQ(engine.batchAnalyze(false, false), TASK_SUCCESS);
}

// The progress message is sent while the run is under way, so its handler is a place from which a
// second run can be started. The inner call is turned away with TASK_PROGRAMMER_ERROR and the
// outer run goes on undisturbed, storing once.
TEST_F(EngineFixture, ARunStartedFromInsideARunIsRefused)
{
    ETTaskError inner = TASK_SUCCESS;
    frame.onProgress = [&] {
        frame.onProgress = nullptr;
        inner = engine.batchAnalyze(true, false);
    };
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(inner, TASK_PROGRAMMER_ERROR);
    EXPECT_EQ(script.stores, 1);
}

TEST_F(EngineFixture, NothingIsSentWithoutAWindowOrMessageNumbers)
{
    // This engine has a window but no message numbers, and the fixture's engine below has the
    // numbers but no window. Both still analyse, which makes two stores, and neither sends
    // anything.
    CAnalysisEngine quiet;
    quiet.setJobSource(std::make_shared<ScriptedSource>(script));
    quiet.setHWND(&frame);
    EXPECT_EQ(quiet.batchAnalyze(true, false), TASK_SUCCESS); // no numbers yet
    engine.setHWND(nullptr);
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(script.stores, 2);

    // Without a job source there is nothing to analyse: no need is reported, and a run fails with
    // an error code and one diagnostic line.
    CAnalysisEngine empty;
    empty.setJobSource(nullptr);
    empty.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                        WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    empty.setHWND(&frame);
    EXPECT_FALSE(empty.isAnalysisNeeded());
    EXPECT_EQ(empty.batchAnalyze(true, false), TASK_PROGRAMMER_ERROR);
    EXPECT_EQ(frame.of(WM_ENGINE_DIAGNOSTIC).size(), 1u);
}

TEST_F(EngineFixture, TheBackgroundSetUpPreparesOnItsOwnThreadAndTheRunTakesItOver)
{
    // A new engine has its background thread switched off until a set-up is first started.
    EXPECT_TRUE(engine.isBackgroundFEAThreadDisabled());
    engine.startSetupFEABackgroundProcessor(true);
    EXPECT_FALSE(engine.isBackgroundFEAThreadDisabled());
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_FALSE(engine.isRunning());
    ASSERT_EQ(script.prepares, 1);
    // Safe to read the list here because the wait has shown the preparation to be over.
    EXPECT_NE(script.prepareThreads[0], std::this_thread::get_id());

    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 1); // taken over, not prepared again
    EXPECT_EQ(script.solves, 1);

    // Asked for a new set-up, or after a change of the model, the run prepares its own.
    engine.startSetupFEABackgroundProcessor(false);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 2);
    // The second argument asks for a fresh preparation, so the finished set-up is passed over
    // although its input is the same: the set-up was the second preparation and the run makes the
    // third.
    EXPECT_EQ(engine.batchAnalyze(true, true), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 3);
    engine.startSetupFEABackgroundProcessor(false);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    script.input = 2;
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    // The fourth preparation is the background's, made for input 1. The run's job has input 2 and
    // cannot adopt it, so it makes the fifth itself.
    EXPECT_EQ(script.prepares, 5);
    EXPECT_NE(script.prepareThreads.back(), script.prepareThreads.front()) << "the run's own, not the background's";
}

TEST_F(EngineFixture, TheRunWaitsForASetUpOfTheSameModelInHand)
{
    script.holdPrepare = true;
    engine.startSetupFEABackgroundProcessor(true);
    // The preparation is held, so this short wait must run out; the timeout leaves the set-up at
    // work.
    EXPECT_EQ(engine.waitForFeaTaskToComplete(20), TASK_TIME_ABORT);
    EXPECT_TRUE(engine.isRunning());
    waitForPrepares(script, 1);
    int waits = 0;
    // The set-up is let go only at the third progress message. The run can therefore finish only
    // if it keeps sending progress while it waits, which is also what keeps a window alive and a
    // cancel possible.
    frame.onProgress = [&] {
        if (++waits == 3)
            script.release();
    };
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 1);
    EXPECT_GE(waits, 3);
    EXPECT_FALSE(engine.isRunning());
    // The wait shows how far the set-up has come (half of it) as the part of the run it stands
    // for: past taking the snapshot, short of solving.
    const auto progress = frame.of(WM_ENGINE_PROGRESS);
    const auto waiting = std::find_if(progress.begin(), progress.end(), [](const enginetest::RecordingFrame::Call& c) {
        return c.text == QStringLiteral("Setting up the analysis model");
    });
    ASSERT_NE(waiting, progress.end());
    // The held preparation has reported 0.5 of itself, and the engine shows this as 4400 of 10000
    // for the whole run. The figure follows from how the engine shares out the run among its
    // steps, so it has to change with that share.
    EXPECT_EQ(waiting->wParam, 4400u);
}

// A cancel while the run waits for the set-up stops the run at once and leaves the set-up at
// work; the next run takes it over.
TEST_F(EngineFixture, ACancelWhileWaitingForTheSetUpLeavesItAtWork)
{
    script.holdPrepare = true;
    engine.startSetupFEABackgroundProcessor(true);
    waitForPrepares(script, 1);
    int waits = 0;
    // The third progress message is answered with zero while the set-up is still held, so the
    // cancel falls within the run's wait.
    frame.progressReply = [&](WPARAM) { return LRESULT(++waits == 3 ? 0 : 1); };
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_TIME_ABORT);
    // No further message is sent once the cancel has been given.
    EXPECT_EQ(waits, 3);
    EXPECT_TRUE(engine.isRunning()) << "the set-up goes on";
    // The cancel belongs to the run alone. If it reached the set-up, the held preparation would
    // count itself here and the next run would have to start over.
    EXPECT_EQ(script.cancelledPrepares, 0);
    EXPECT_EQ(script.solves, 0);
    EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, WPARAM(TASK_TIME_ABORT));

    script.release();
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    frame.progressReply = [](WPARAM) { return LRESULT(1); };
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 1) << "taken over, not prepared again";
    EXPECT_EQ(script.solves, 1);
}

// A set-up of a model that has changed since is not waited for: the run prepares its own at once
// and the set-up in hand is stopped.
TEST_F(EngineFixture, TheRunDoesNotWaitForASetUpOfAnEarlierModel)
{
    script.holdPrepare = true;
    engine.startSetupFEABackgroundProcessor(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(enginetest::kWaitMs);
    // Waits for the hold itself and not just for the preparation's start. Clearing holdPrepare too
    // early would let the preparation slip past its hold, and a stop noticed before the hold would
    // not be counted.
    while (script.holding == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(script.holding, 1);
    // From here on new jobs stand for another model, while the held job keeps input 1.
    script.input = 2;
    // Lets the run's own preparation pass. The held one stays in its loop, which looks only at
    // released and at a stop.
    script.holdPrepare = false;
    EXPECT_EQ(engine.batchAnalyze(true, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 2);
    EXPECT_EQ(script.solves, 1);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    // release() has not been called, so the held preparation can have ended only by being stopped.
    EXPECT_EQ(script.cancelledPrepares, 1);
}

TEST_F(EngineFixture, StoppingTheSetUpStopsTheJobInHand)
{
    script.holdPrepare = true;
    engine.startSetupFEABackgroundProcessor(true);
    EXPECT_TRUE(engine.isRunning());
    waitForPrepares(script, 1);
    // With true the call returns only after the job has ended, so the checks below need no wait of
    // their own.
    engine.stopSetupFEABackgroundProcessor(true);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(script.cancelledPrepares, 1);
    EXPECT_TRUE(engine.isBackgroundFEAThreadDisabled());
    // A timeout of zero is enough, since nothing is in hand.
    EXPECT_EQ(engine.waitForFeaTaskToComplete(0), TASK_SUCCESS);

    // Stopping the background engine without waiting also stops it; starting it again resumes.
    engine.startSetupFEABackgroundProcessor(false);
    waitForPrepares(script, 2);
    // With false the call may return while the job is still ending, hence the wait before the
    // count is read.
    engine.stopBackgroundEngine(false);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.cancelledPrepares, 2);
    script.holdPrepare = false;
    // The set-up was still wanted when the background engine was stopped, so starting the engine
    // again prepares it without another request: the third preparation.
    engine.startBackgroundEngine();
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 3);
    // A stopped set-up is not restarted by starting the background engine.
    engine.stopSetupFEABackgroundProcessor(true);
    engine.startBackgroundEngine();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(script.prepares, 3);
}

TEST_F(EngineFixture, NoSetUpIsPreparedWhileResultsAreValid)
{
    script.needed = false;
    EXPECT_FALSE(engine.isAnalysisNeeded());
    // The start is accepted, but the source says no analysis is needed, so no preparation follows.
    engine.startSetupFEABackgroundProcessor(true);
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 0);
    script.needed = true;
    EXPECT_TRUE(engine.isAnalysisNeeded());
}

TEST_F(EngineFixture, WithoutTheBackgroundThreadSetUpsRunWhenAskedFor)
{
    engine.disableBackgroundThread(true);
    // With the thread disabled a start neither enables it nor prepares anything; the set-up waits
    // for doSetupFEAThreadedTask.
    engine.startSetupFEABackgroundProcessor(true);
    EXPECT_TRUE(engine.isBackgroundFEAThreadDisabled());
    EXPECT_EQ(script.prepares, 0);
    // Runs the preparation on the calling thread before it returns, so the count can be checked at
    // once. The run below then takes this set-up over just as it would one from the background.
    engine.doSetupFEAThreadedTask();
    ASSERT_EQ(script.prepares, 1);
    EXPECT_EQ(script.prepareThreads[0], std::this_thread::get_id());
    EXPECT_EQ(engine.batchAnalyze(false, false), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 1);

    engine.disableBackgroundThread(false);
    // The same call now hands the set-up to the background thread, so it has to be waited for.
    engine.doSetupFEAThreadedTask();
    EXPECT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    EXPECT_EQ(script.prepares, 2);
    EXPECT_NE(script.prepareThreads[1], std::this_thread::get_id());
}

TEST_F(EngineFixture, ModeShapeFiguresComeFromTheLastRunAndCleanUpForgetsThem)
{
    script.wantModes = true;
    script.modesFound = 4;
    EXPECT_EQ(engine.batchAnalyze(false, false), TASK_SUCCESS);
    EXPECT_TRUE(engine.wantAutoModeShapes());
    EXPECT_EQ(engine.autoModeShapeCount(), 4);
    engine.cleanUp();
    EXPECT_FALSE(engine.wantAutoModeShapes());
    EXPECT_EQ(engine.autoModeShapeCount(), 0);
}

// The moving loads' influence lines are the engine state's own, from the library's start, and
// the application state's reset leaves them in place.
TEST(EngineState, OwnsTheInfluenceLinesOfTheMovingLoads)
{
    EXPECT_EQ(CMovingLoadManager::influenceSource(), &engineState().influenceLines);
    // Making a second engine must not redirect the moving loads to influence lines of its own.
    CAnalysisEngine another;
    appState().reset();
    EXPECT_EQ(CMovingLoadManager::influenceSource(), &engineState().influenceLines);
}

// The application state's reset reaches the engine, which enrols through its engine state: the
// mode shapes of the last run, a set-up prepared on the calling thread, one in hand on the
// background thread and a start waiting in the event loop are all gone; the background thread
// is enabled again, and the engine analyses the open project again. The window stays.
TEST(EngineState, TheApplicationStateResetLeavesAFreshEngine)
{
    EXPECT_EQ(&theEngine, &engineState().engine);
    // The global engine is shared by the tests of this program, so it is first cleared of whatever
    // an earlier one left.
    appState().reset();
    Script script;
    script.wantModes = true;
    script.modesFound = 3;
    enginetest::RecordingFrame frame;
    theEngine.setJobSource(std::make_shared<ScriptedSource>(script));
    theEngine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                            WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    theEngine.setHWND(&frame);
    ASSERT_EQ(theEngine.batchAnalyze(false, false), TASK_SUCCESS);
    ASSERT_EQ(theEngine.autoModeShapeCount(), 3);
    ASSERT_TRUE(theEngine.wantAutoModeShapes());
    theEngine.disableBackgroundThread(true);
    // The second preparation, after that of the run, done on this thread and kept ready for a run
    // to take over.
    theEngine.doSetupFEAThreadedTask();
    ASSERT_TRUE(theEngine.hasPreparedSetup());
    theEngine.disableBackgroundThread(false);
    script.holdPrepare = true;
    // A new input makes the set-up in hand one of a different model from the set-up already
    // prepared, so the engine holds both when it is reset.
    script.input = 2;
    theEngine.startSetupFEABackgroundProcessor(false);
    waitForPrepares(script, 3);
    ASSERT_TRUE(theEngine.isRunning());
    // This start only waits in the event loop. It must not run before the reset, so no events are
    // processed until after it.
    theEngine.startSetupFEABackgroundProcessorLater(false);

    appState().reset();
    EXPECT_FALSE(theEngine.isRunning());
    EXPECT_EQ(script.cancelledPrepares, 1) << "the set-up in hand was stopped";
    EXPECT_FALSE(theEngine.hasPreparedSetup());
    EXPECT_FALSE(theEngine.isSetupStarted());
    EXPECT_EQ(theEngine.autoModeShapeCount(), 0);
    EXPECT_FALSE(theEngine.wantAutoModeShapes());
    // The reset puts the project's own job source back, and the engine no longer makes jobs from
    // the local script.
    EXPECT_NE(dynamic_cast<CProjectAnalysis*>(theEngine.jobSource()), nullptr);
    EXPECT_EQ(theEngine.hwnd(), &frame);
    // Gives the start left waiting its chance to run. The count staying at 3 shows that the reset
    // withdrew it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(theEngine.isRunning());
    EXPECT_EQ(script.prepares, 3);
    theEngine.startSetupFEABackgroundProcessor(true);
    EXPECT_FALSE(theEngine.isBackgroundFEAThreadDisabled());

    // The reset keeps the window, and the frame is a local of this test, so the global engine has
    // to let go of it before the frame is destroyed. The last reset also ends the set-up started
    // just above.
    theEngine.setHWND(nullptr);
    appState().reset();
}

} // namespace
