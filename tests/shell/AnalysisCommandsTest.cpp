// The Analyze menu of the main frame and its replies to the analysis engine: what an analysis
// run ends with for every result the engine can give, the progress and diagnostics it collects,
// the mode-shape cases it rebuilds, the model check and the analysis options.
#include "shell/ShellTestSupport.h"

#include "BVUser/ChangeNotifier.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/CheckManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ResponseCase.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "QMTEngineering/ProjectAnalysis.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/AnalysisOptionsDialog.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/BVStatusBar.h"
#include "shell/commands/AnalysisCommands.h"
#include "toolkit/CmdUI.h"
#include "toolkit/core/PrivateMessages.h"

#include <QDateTime>
#include <QDialog>
#include <QMdiArea>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using bvtest::ScriptedMessageBoxes;

namespace {

// What the scripted analysis does: the result it ends with and the diagnostic lines it sends.
struct Script
{
    // An int and not an ETTaskError, so that a test can also script a value the engine has no name
    // for, such as 77; ScriptedJob casts it on the way out.
    int code = TASK_SUCCESS;
    QStringList lines;
    // Handed to the engine through modeShapesFound() and wantsAutoModeShapes(). With the defaults
    // a script finds no mode shapes and asks for none.
    int modesFound = 0;
    bool wantModes = false;
};

// Plays a Script back through the engine's job interface without analyzing anything: prepare()
// succeeds after one progress report, and the scripted code comes from the steps after it.
class ScriptedJob : public CAnalysisJob
{
public:
    explicit ScriptedJob(const Script& s) : m_s(s) {}
    // No job counts as equal to another and adopt() refuses too, so a run cannot take over work
    // prepared under an earlier script.
    bool sameInput(const CAnalysisJob&) const override { return false; }
    bool adopt(CAnalysisJob&) override { return false; }
    ETTaskError prepare(CAnalysisProgress& p) override
    {
        p.report(0.5, QStringLiteral("Factoring"));
        return TASK_SUCCESS;
    }
    // solve() and store() end with the same code, so a script of success has to succeed in both
    // steps, and a failing one fails in the first of them that is called.
    ETTaskError solve(CAnalysisProgress&) override { return ETTaskError(m_s.code); }
    ETTaskError store(CAnalysisProgress&) override { return ETTaskError(m_s.code); }
    QStringList diagnostics() const override { return m_s.lines; }
    bool wantsAutoModeShapes() const override { return m_s.wantModes; }
    int modeShapesFound() const override { return m_s.modesFound; }

private:
    // A copy, so the job does not depend on the test's local Script, which may be gone or changed
    // while the engine still holds the job.
    Script m_s;
};

// Gives the engine a new ScriptedJob with its own copy of the script for each request, so one
// source can serve several runs with the same outcome.
class ScriptedSource : public CAnalysisJobSource
{
public:
    explicit ScriptedSource(const Script& s) : m_s(s) {}
    std::unique_ptr<CAnalysisJob> makeJob() override { return std::make_unique<ScriptedJob>(m_s); }
    // The answer stays true even after a test has marked earlier results as valid, so the source
    // itself gives no ground for skipping a run.
    bool isAnalysisNeeded() const override { return true; }

private:
    Script m_s;
};

// A background set-up that holds until released or stopped. Every job of the source is of the
// same model, so a run waits for the one the background thread has in hand and takes it over.
struct HeldSetUp
{
    // Guards released, which the test's side sets and the job's thread reads. The counters below
    // are atomic because the test reads them without this lock.
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    // prepares counts the set-ups begun, holding those that have reported their progress and
    // reached the wait, stopped those that ended by cancellation and not by release().
    std::atomic<int> prepares{0}, holding{0}, stopped{0};

    void release()
    {
        // The flag changes under the lock the waiting job holds while it tests it, so the change
        // cannot fall unseen between the job's test and its wait.
        const std::lock_guard lock(mutex);
        released = true;
        cv.notify_all();
    }
};

// A job whose prepare() blocks until the test lets it go, while solve() and store() succeed at
// once. What a test sees of such a run is therefore the wait for the set-up and little else.
class HeldJob : public CAnalysisJob
{
public:
    explicit HeldJob(HeldSetUp& s) : m_s(s) {}
    // The cast gives null for a job of another type, so any two HeldJobs are the same input, and a
    // job of another kind is not.
    bool sameInput(const CAnalysisJob& other) const override { return dynamic_cast<const HeldJob*>(&other); }
    // There is no prepared data to move over; the answer alone tells the caller that the other
    // job's set-up can stand in for this one's.
    bool adopt(CAnalysisJob& other) override { return sameInput(other); }
    ETTaskError prepare(CAnalysisProgress& p) override
    {
        // Counted on entry, so a second set-up would show as 2 even if it were stopped at once.
        ++m_s.prepares;
        p.report(0.5, QStringLiteral("Factoring"));
        // Raised after the progress report. A test that has seen holding reach 1 knows that the
        // 0.5 has been reported already, which the check of the bar's position builds on.
        ++m_s.holding;
        std::unique_lock lock(m_s.mutex);
        // Cancellation does not notify the condition variable, so the wait wakes every 2 ms to ask
        // p.cancelled(). A plain wait() would sleep through a cancel until somebody called
        // release().
        while (!m_s.released && !p.cancelled())
            m_s.cv.wait_for(lock, std::chrono::milliseconds(2));
        // Release is looked at first: a set-up both released and cancelled ends as a success and
        // is not counted as stopped.
        if (m_s.released)
            return TASK_SUCCESS;
        ++m_s.stopped;
        return TASK_TIME_ABORT;
    }
    ETTaskError solve(CAnalysisProgress&) override { return TASK_SUCCESS; }
    ETTaskError store(CAnalysisProgress&) override { return TASK_SUCCESS; }
    QStringList diagnostics() const override { return {}; }
    bool wantsAutoModeShapes() const override { return false; }
    int modeShapesFound() const override { return 0; }

private:
    // A reference, since the test and the jobs have to see the same flag and counters. The
    // HeldSetUp must outlive the source and the jobs made from it.
    HeldSetUp& m_s;
};

class HeldSetUpSource : public CAnalysisJobSource
{
public:
    explicit HeldSetUpSource(HeldSetUp& s) : m_s(s) {}
    // Jobs made here share one HeldSetUp, so its counters add up over all of them and one
    // release() frees whichever is waiting.
    std::unique_ptr<CAnalysisJob> makeJob() override { return std::make_unique<HeldJob>(m_s); }
    bool isAnalysisNeeded() const override { return true; }

private:
    HeldSetUp& m_s;
};

// Stands in for the user before the analysis progress dialog: once the dialog shows the wait for
// the set-up, notes where its bar stands and does what it is given (from its own thread).
class WaitWatcher
{
public:
    // The thread starts in the constructor, so a watcher has to be created before the command it
    // watches: that command blocks the test's own thread until the dialog is done with.
    explicit WaitWatcher(std::function<void()> act)
        : m_thread([this, act = std::move(act)] {
              // The limit of 60 seconds ends the thread if the dialog never shows the expected
              // text. seen then stays false and act is not called.
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              while (ProgressDialogText(1) != QStringLiteral("Setting up the analysis model")
                     && std::chrono::steady_clock::now() < deadline)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              // The loop also ends when the time is up, so the text is asked for once more to tell
              // the two endings apart.
              if (ProgressDialogText(1) != QStringLiteral("Setting up the analysis model"))
                  return;
              // Let the wait go on for a while, as a user's does.
              std::this_thread::sleep_for(std::chrono::milliseconds(300));
              // Read before act() runs, because act may cancel or end the wait, and the dialog's
              // position would no longer be that of the set-up.
              GetProgressDialogData(&position, nullptr, 1);
              seen = true;
              act();
          })
    {
    }
    // Destroying a std::thread that is still joinable terminates the program. Joining here covers
    // a test that leaves its block early through a failed ASSERT.
    ~WaitWatcher() { join(); }
    void join()
    {
        // Makes a second call harmless: a test joins by hand to read the values, and the
        // destructor then joins again.
        if (m_thread.joinable())
            m_thread.join();
    }
    std::atomic<bool> seen{false};
    // A plain double, written by the watcher's thread. Read it only after join(), which makes the
    // write visible to the test's thread.
    double position = 0.0;

private:
    // Declared last on purpose: members are initialized in the order of declaration, so seen and
    // position exist before the thread that writes them starts.
    std::thread m_thread;
};

// Starts each test with a new project and a blank analysis state, and offers short ways to the
// state, the scripted engine and the report on screen. Tests that want the real analysis set a
// CProjectAnalysis as the source themselves.
class AnalysisCommandsTest : public bvtest::NewProjectTest
{
protected:
    // The frame's live state by reference, not a copy: tests set running and checking through it
    // to put the frame into a situation without a run.
    CAnalysisState& analysis() const { return f->commands<CAnalysisCommands>()->analysisState(); }
    void SetUp() override
    {
        NewProjectTest::SetUp();
        // Comes after the base set-up, since analysis() reaches the state through the frame f.
        analysis() = {};
    }
    void TearDown() override
    {
        // The engine is shared beyond the single test, so the real source goes back in; otherwise
        // a scripted one would stay in place for whatever runs next.
        theEngine.setJobSource(std::make_shared<CProjectAnalysis>());
        // Has to precede the base tear-down, for the same reason that the reset in SetUp() follows
        // the base set-up: it needs the frame.
        analysis() = {};
        NewProjectTest::TearDown();
    }

    // Replaces the source as a whole, so the new script holds for the runs started after this
    // call.
    void script(const Script& s) { theEngine.setJobSource(std::make_shared<ScriptedSource>(s)); }
    CGraphicWindowChildFrame* window() const { return f->windows().activeGraphicFrame(); }
    const CReport& shownReport() const { return window()->reportView()->report(); }
};

// The answer of runAnalysis for each result of the engine, with and without diagnostic texts.
struct RunCase
{
    // Kept as an int so that a row can hold a value outside the engine's results.
    int code;
    bool diagnostics;
    bool report; // the "Analysis Report" is shown
    bool kept;   // valid results afterwards
    bool answer; // what runAnalysis answers
    int tab;     // the tab Analyze Now leaves the window on (it starts on the model tab)
};

// Builds the table of expectations: codes 0 to 16, each without and with diagnostics, make 34
// rows, and the two for the unknown code 77 bring it to 36.
std::vector<RunCase> runCases()
{
    std::vector<RunCase> rows;
    for (int code = 0; code <= 16; ++code)
        for (bool diag : {false, true}) {
            // Starts from no report, no results kept and the answer true; the branches change only
            // what differs. The tab given here is a placeholder that each branch overwrites.
            RunCase r{code, diag, false, false, true, wtModel};
            switch (code) {
            case TASK_SUCCESS:
                r.kept = true;
                r.tab = wtResults;
                break;
            // Results are kept, but with remarks. With diagnostics the report is shown and
            // runAnalysis answers false although the results are valid; without them the run ends
            // like a plain success.
            case TASK_INTERVAL_HALVING_WAS_REQUIRED:
            case TASK_NOT_ALL_DESIGN_CASES_VALID:
                r.kept = true;
                r.report = diag;
                r.answer = !diag;
                r.tab = diag ? wtReport : wtResults;
                break;
            case TASK_TIME_ABORT:
                // The user's cancel: nothing to explain, and the earlier results stay.
                r.kept = true;
                // The results tab, as after a success: the results that stay are the earlier ones,
                // and the answer remains true.
                r.tab = wtResults;
                break;
            default:
                // Every other result is a failure, values that are not numbers (16) included.
                r.report = true;
                r.answer = false;
                r.tab = wtReport;
                break;
            }
            rows.push_back(r);
        }
    // 77 lies beyond the codes of the loop and stands for a result without a name. It must be
    // treated as a failure and not slip through as a success.
    for (bool diag : {false, true})
        rows.push_back({77, diag, true, false, false, wtReport});
    return rows;
}

} // namespace

TEST_F(AnalysisCommandsTest, EveryEngineResultEndsTheRunAsItShould)
{
    // A static message that outlives the run. It is set once for the whole table, though only the
    // row for failed area load generation expects to see it, and is cleared at the end of the
    // test.
    CAreaLoadGenerator::lastErrorMessage = QStringLiteral("Area A1 has no span direction.");
    for (const RunCase& row : runCases()) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << (row.diagnostics ? " with" : " without")
                                        << " diagnostics");
        Script s;
        s.code = row.code;
        if (row.diagnostics)
            s.lines = QStringList{QStringLiteral("Node N2 is unstable in X.")};
        script(s);
        // Earlier results, and a window on its model tab showing no report.
        theController.successfulAnalysis();
        // A report with a name of its own serves as a marker: if it is still there after the run,
        // the command has shown no report.
        window()->reportView()->SetReport(CReport(QStringLiteral("Empty?")));
        window()->selectTab(wtModel);

        ScriptedMessageBoxes boxes;
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        // No box was scripted and none may come up: failures are explained in the report alone.
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_EQ(theController.hasValidResults(-1), row.kept);
        EXPECT_EQ(window()->activeTab(), row.tab);
        // The project has to be back in its normal mode after failures and cancels as well as
        // after successes.
        EXPECT_EQ(theProject.mode(), pmNormal);
        EXPECT_FALSE(analysis().running);
        if (row.report) {
            // An ASSERT, since the checks below reach into the report's first object and mean
            // nothing for another report.
            ASSERT_EQ(shownReport().name(), "Analysis Report");
            EXPECT_EQ(shownReport().reportType(), 0);
            ASSERT_EQ(shownReport().objects(), 1);
            const auto* summary = dynamic_cast<const CReportSummary*>(shownReport().object(0));
            ASSERT_NE(summary, nullptr);
            EXPECT_EQ(summary->name(), "Analysis Diagnostics");
            // The order of these cases is the rule under test. A failed area load generation shows
            // the generator's message even when diagnostics exist, diagnostics come before the
            // general text, and that text names the result: 77 without diagnostics gives "Analysis
            // Failed: unknown result 77".
            QStringList expected;
            if (row.code == TASK_AREA_LOAD_GENERATION_FAILED)
                expected << CAreaLoadGenerator::lastErrorMessage;
            else if (row.diagnostics)
                expected << QStringLiteral("Node N2 is unstable in X.");
            else if (row.code == 77)
                expected << QStringLiteral("Analysis Failed: unknown result 77");
            else
                expected
                    << QStringLiteral("Analysis Failed: %1").arg(QLatin1String(taskErrorName(ETTaskError(row.code))));
            EXPECT_EQ(summary->lines(), expected);
            // Checks the text the view displays as well, since a report can be set without having
            // been laid out on screen.
            EXPECT_TRUE(window()->reportView()->shownText().contains(expected.first()));
        } else {
            EXPECT_EQ(shownReport().name(), "Empty?");
        }

        // runAnalysis answers the same when called on its own (as the results tab does).
        window()->selectTab(wtModel);
        // The run above may have discarded the results, so they are made valid again and both ways
        // of starting a run begin from the same state.
        theController.successfulAnalysis();
        EXPECT_EQ(f->runAnalysis(), row.answer);
    }
    // Clears the static message, which would otherwise carry over into later tests.
    CAreaLoadGenerator::lastErrorMessage.clear();
}

TEST_F(AnalysisCommandsTest, AnAnalysisStartedDuringAnotherOneDoesNothing)
{
    Script s;
    // A failing script on purpose: had the second run gone ahead, it would have answered false and
    // dropped the results, so the two checks below show that it never started.
    s.code = TASK_ERROR;
    script(s);
    theController.successfulAnalysis();
    // Set by hand to look like a run in progress. runAnalysis has to see it before it touches
    // anything and answer true, as nothing has failed.
    analysis().running = true;
    EXPECT_TRUE(f->runAnalysis());
    EXPECT_TRUE(theController.hasValidResults(-1)) << "the running analysis decides about the results";
    analysis().running = false;
}

TEST_F(AnalysisCommandsTest, AReportOfAnEarlierRunDoesNotStayOnScreenDuringTheNext)
{
    script(Script{});
    // The second argument is the report type, and it decides what a new run does with the report:
    // 0 is cleared away, 1 stays. The scripted runs succeed without diagnostics, so they put no
    // report of their own in its place.
    CReport old(QStringLiteral("Check Model Report"), 0);
    window()->reportView()->SetReport(old);
    EXPECT_TRUE(f->runAnalysis());
    // The old report gives way to an unnamed one of type 1, so the view is left with an empty
    // report and not with none.
    EXPECT_TRUE(shownReport().name().isEmpty());
    EXPECT_EQ(shownReport().reportType(), 1);

    CReport own(QStringLiteral("Member Forces"), 1);
    window()->reportView()->SetReport(own);
    EXPECT_TRUE(f->runAnalysis());
    EXPECT_EQ(shownReport().name(), "Member Forces") << "the user's own reports stay";
}

TEST_F(AnalysisCommandsTest, ProgressIsClampedAndNeverGoesBack)
{
    // The dialog has to exist, because the handler both moves its bar and asks it whether the user
    // has cancelled.
    ASSERT_TRUE(StartProgressDialog(QStringLiteral("Analyzing"), true, true, true, nullptr, 1));
    const QString first = QStringLiteral("Factoring");
    // The progress comes in ten-thousandths, so 4000 means 0.4, and the text as a pointer to a
    // QString. The reply 1 tells the engine to go on.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_PROGRESS, 4000, reinterpret_cast<LPARAM>(&first)), 1);
    EXPECT_DOUBLE_EQ(analysis().progress, 0.4);
    EXPECT_EQ(analysis().progressText, first);
    const QString empty;
    // 2500 would be 0.25, below the 0.4 already reached, so the higher value is kept.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_PROGRESS, 2500, reinterpret_cast<LPARAM>(&empty)), 1);
    EXPECT_DOUBLE_EQ(analysis().progress, 0.4) << "a lower value does not move the bar back";
    EXPECT_EQ(analysis().progressText, first) << "an empty text keeps the last one";
    // 25000 would be 2.5 and is cut to 1.0. The message comes without a text here, so the handler
    // has to cope with a null pointer.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_PROGRESS, 25000, 0), 1);
    EXPECT_DOUBLE_EQ(analysis().progress, 1.0);
    double position = 0;
    GetProgressDialogData(&position, nullptr, 1);
    EXPECT_DOUBLE_EQ(position, 1.0);

    CancelProgressDialog(1);
    // The reply is the only way back to the engine in this exchange: 0 asks it to stop, whatever
    // the progress value is.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_PROGRESS, 10000, 0), 0) << "the user's cancel reaches the engine";
    KillProgressDialog(1);
    EXPECT_EQ(sendMessage(f, WM_ENGINE_PROGRESS, 10000, 0), 1) << "no dialog is left to cancel with";
}

TEST_F(AnalysisCommandsTest, DiagnosticsArriveOnlyDuringARunOrACheck)
{
    const QString line = QStringLiteral("Member M1 has no section.");
    // Neither running nor checking is set, so the line is dropped.
    sendMessage(f, WM_ENGINE_DIAGNOSTIC, 0, reinterpret_cast<LPARAM>(&line));
    EXPECT_TRUE(analysis().diagnostics.isEmpty());
    analysis().running = true;
    sendMessage(f, WM_ENGINE_DIAGNOSTIC, 0, reinterpret_cast<LPARAM>(&line));
    analysis().running = false;
    // Either flag is enough by itself, so running is switched off before checking is tried.
    analysis().checking = true;
    sendMessage(f, WM_ENGINE_DIAGNOSTIC, 0, reinterpret_cast<LPARAM>(&line));
    analysis().checking = false;
    // The same line sent twice is listed twice: the frame neither merges nor filters what it
    // collects.
    EXPECT_EQ(analysis().diagnostics, (QStringList{line, line}));
    // A 1 in the first parameter empties the list and needs no text. It works with both flags off,
    // so the list can be cleared outside a run.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_DIAGNOSTIC, 1, 0), 1);
    EXPECT_TRUE(analysis().diagnostics.isEmpty());
}

TEST_F(AnalysisCommandsTest, ModeShapesFoundRebuildTheModeShapeCases)
{
    Script s;
    s.modesFound = 4;
    s.wantModes = true;
    script(s);
    ASSERT_EQ(theEngine.batchAnalyze(false, true), TASK_SUCCESS);
    // The analysis announced its modes: the frame made their cases.
    EXPECT_EQ(theProject.loadCases(lcModeShape), 4);
    // A fifth case that repeats mode 1. It makes a rebuild visible: the count stays at 5 if the
    // cases are left alone and falls to 4 if they are made anew.
    auto* old = new CModeShapeCase(1);
    ASSERT_TRUE(theProject.add(old));

    // Neither bit: only the count of modes is taken.
    CResponseCase::smModes = 0;
    EXPECT_EQ(sendMessage(f, WM_ENGINE_MODE_SHAPES, 1, 0), 1);
    // The count goes from 0 to 4 although neither parameter of the message holds a 4, and the
    // mode-shape cases stay as they are, the extra one included.
    EXPECT_EQ(CResponseCase::smModes, 4);
    EXPECT_EQ(theProject.loadCases(lcModeShape), 5);

    // With 2 the cases are rebuilt: the extra one disappears, and the four that remain carry the
    // modes 1 to 4, once each and in order.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_MODE_SHAPES, 2, 0), 1);
    ASSERT_EQ(theProject.loadCases(lcModeShape), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(static_cast<CModeShapeCase*>(theProject.loadCase(lcModeShape, i))->mode(), i);
}

TEST_F(AnalysisCommandsTest, CheckModelShowsItsReportOrCongratulates)
{
    {
        ScriptedMessageBoxes boxes;
        // The model is still empty here, which the check reports as no problem, so the box appears
        // and no report does.
        boxes.expect(QStringLiteral("Congratulations, no problems were found in your model.\n"
                                    "However, Brevant is not able to detect all types of errors!"),
                     IDOK);
        f->commands<CAnalysisCommands>()->OnCheckModel();
    }
    // A single node with nothing attached, which gives exactly one warning.
    auto* free = new CNode(120, 0, 0);
    ASSERT_TRUE(theModel.add(free));
    f->commands<CAnalysisCommands>()->OnCheckModel();
    EXPECT_EQ(theProject.mode(), pmNormal);
    ASSERT_EQ(shownReport().name(), "Check Model Report");
    EXPECT_EQ(window()->activeTab(), wtReport);
    const auto* summary = dynamic_cast<const CReportSummary*>(shownReport().object(0));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->name(), "Check Model For Errors");
    // The name is read from the node after it was added, so the test does not depend on how the
    // model names its nodes.
    EXPECT_EQ(summary->lines(),
              QStringList{QStringLiteral("WARNING: Node %1 is not connected to any element.").arg(free->name())});
    // The number "1." belongs to the view's layout; the summary's own lines, compared above, do
    // not have it.
    EXPECT_TRUE(window()->reportView()->shownText().contains(QStringLiteral("1. WARNING: Node")));
}

TEST_F(AnalysisCommandsTest, AnalysisOptionsDiscardResultsOnlyWhenAValueChanged)
{
    AnalysisOptionValues same;
    // Filled from the project's current values, so that applying them changes nothing. A field
    // left at its default could count as a change and discard the results.
    same.autoModeShapes = theProject.wantAutoModeShapes();
    same.modeShapeCount = theProject.autoModeShapeCount();
    same.forceTolerance = theProject.nonlinearForceTolerance();
    same.displacementTolerance = theProject.nonlinearDisplacementTolerance();
    same.steppingPoints = theMovingLoadManager.steppingPoints();
    theController.successfulAnalysis();
    EXPECT_FALSE(f->commands<CAnalysisCommands>()->applyAnalysisOptions(same));
    EXPECT_TRUE(theController.hasValidResults(-1));

    AnalysisOptionValues more = same;
    more.steppingPoints = same.steppingPoints + 4.4;
    EXPECT_TRUE(f->commands<CAnalysisCommands>()->applyAnalysisOptions(more));
    // The dialog's value may have a fraction, while the manager stores a whole number: starting
    // from 20, the 24.4 entered would be kept as 24.
    EXPECT_EQ(theMovingLoadManager.steppingPoints(), int(same.steppingPoints) + 4);
    EXPECT_FALSE(theController.hasValidResults(-1));
    // A real change also marks the project as unsaved.
    EXPECT_FALSE(theController.isProjectSaved());
}

// Advanced Analysis Options from the menu: what the dialog writes itself (the response settings)
// and what the frame applies (the mode shapes) are one undo step; Cancel leaves no step.
TEST_F(AnalysisCommandsTest, AnalysisOptionsFromTheMenuAreOneUndoStep)
{
    using Dlg = CAnalysisOptionsDialog;
    ASSERT_TRUE(theController.add(new CNode(0, 0, 0)));
    // Adding the node leaves a step of its own. The list has to be empty here, because the checks
    // below count steps by whether it is empty.
    theController.clearUndoList();
    // The response settings are static and could come from an earlier test. The reset gives the
    // known start that the undo has to return to, rmCQC.
    CResponseCase::resetSettings();
    const bool modes = theProject.wantAutoModeShapes();
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Advanced Analysis Options"), bvtest::ScriptedDialogs::press(IDCANCEL));
        f->OnCommand(ID_ANALYSIS_OPTIONS, 0);
    }
    EXPECT_TRUE(theController.undoMenu().isEmpty());
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Advanced Analysis Options"), [](QDialog& d) {
            // A click toggles the box, so it is clicked only when it is not checked yet; otherwise
            // the test would switch the mode shapes off.
            if (CDlgItems::checkState(&d, Dlg::IDC_MODES) != BST_CHECKED)
                EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_MODES));
            EXPECT_TRUE(CDlgItems::type(&d, Dlg::IDC_MODE_COUNT, QStringLiteral("2")));
            EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_SRSS));
            bvtest::saveShot(&d, "analysis-options.png");
            CDlgItems::click(&d, IDOK);
        });
        f->OnCommand(ID_ANALYSIS_OPTIONS, 0);
    }
    // The values from here on come from both places: the two mode-shape settings live in the
    // project, the response method in a static of CResponseCase.
    EXPECT_TRUE(theProject.wantAutoModeShapes());
    EXPECT_EQ(theProject.autoModeShapeCount(), 2);
    EXPECT_EQ(CResponseCase::smResponseMethod, rmSRSS);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Analysis Options"));
    // One undo must bring back both kinds of setting. If the dialog and the frame each recorded a
    // step, one of them would still be changed and the undo list would not be empty.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theProject.wantAutoModeShapes(), modes);
    EXPECT_EQ(CResponseCase::smResponseMethod, rmCQC);
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "one step";

    // Performance vs. Accuracy opens its dialog; Cancel changes nothing.
    const int performance = theProject.performance();
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Analysis Performance"), [](QDialog& d) {
            bvtest::saveShot(&d, "analysis-performance.png");
            CDlgItems::click(&d, IDCANCEL);
        });
        f->OnCommand(ID_PERFORMANCE, 0);
    }
    EXPECT_EQ(theProject.performance(), performance);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

TEST_F(AnalysisCommandsTest, TheMenuSaysWhyItsCommandsAreNotAvailable)
{
    // Runs the frame's update for one command, as a menu does before it opens, and gives an empty
    // string when the command is enabled or else the reason the frame recorded.
    const auto state = [this](UINT id) {
        CCmdUI ui(id);
        ui.DoUpdate(f);
        return ui.enabled() ? QString() : f->disabledReasons().text(id);
    };
    EXPECT_EQ(state(ID_CHECK_MODEL), "Not available because there are no elements in the model.");
    EXPECT_EQ(state(ID_ANALYZE_NOW), "Not available because there are no elements in the model.");
    EXPECT_EQ(state(ID_TOSS_RESULTS), "Not available because there are no results available to destroy.");

    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(120, 0, 0);
    ASSERT_TRUE(theModel.add(a));
    ASSERT_TRUE(theModel.add(b));
    auto* m = new CMember(a, b);
    ASSERT_TRUE(theModel.add(m));
    // One member between two nodes is enough to enable the command, although the model has neither
    // supports nor loads.
    EXPECT_EQ(state(ID_ANALYZE_NOW), QString());
    theProject.mode(pmReadOnly);
    // The model has an element now, so the mode is the only reason left for refusing.
    EXPECT_EQ(state(ID_CHECK_MODEL), "Not available because the project is in a 'read only' mode.");
    theProject.mode(pmNormal);
}

TEST_F(AnalysisCommandsTest, ResultValidationShowsItsChecksWithTheStaticsTables)
{
    auto* n = new CNode(0, 0, 0);
    ASSERT_TRUE(theModel.add(n));
    auto* sc = new CServiceCase(QStringLiteral("Wind"));
    ASSERT_TRUE(theProject.add(sc));
    auto layout = std::make_shared<CResultLayout>();
    layout->addNode(n->id(), 0, 0, 0);
    CResultCase::Values v;
    // Six values for the single node of the layout. The reactions and the applied loads below have
    // six components as well.
    v.nodeDisplacement.assign(6, 0.0);
    v.nodeReaction = {-10, 0, 0, 0, 0, 0};
    // The first components do not cancel: 12 applied against a reaction of -10 leaves 2, which the
    // validation must report as a problem.
    v.applied = {12, 0, 0, 0, 0, 0};
    ASSERT_TRUE(
        sc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)->setResults(sc->name(), layout, v));

    // True means that problems were found and a report is on screen; the balanced case below
    // answers false.
    EXPECT_TRUE(f->commands<CAnalysisCommands>()->validateResults());
    EXPECT_EQ(theProject.mode(), pmNormal);
    ASSERT_EQ(shownReport().name(), "Result Validation Report");
    // The checks come first and the statics tables follow them, so the findings are what the user
    // reads first.
    ASSERT_EQ(shownReport().objects(), 4);
    EXPECT_EQ(shownReport().object(0)->name(), "Result Validation Checks");
    EXPECT_EQ(shownReport().object(1)->name(), "Statics: Differences");
    const QString shown = window()->reportView()->shownText();
    EXPECT_TRUE(shown.contains("1. PROBLEM: Wind: the reactions do not balance")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Statics: Moments"));

    // Balanced: the box instead of a report.
    v.applied[0] = 10;
    // Sets the results again for the same time and type, now with 10 - 10 = 0 in the first
    // component.
    ASSERT_TRUE(
        sc->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder)->setResults(sc->name(), layout, v));
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Congratulations! No problems were found in your results.\n"
                                "However, Brevant is not able to detect all kinds of result problems.\n"
                                "Please verify that results are reasonable and correct!"),
                 IDOK);
    EXPECT_FALSE(f->commands<CAnalysisCommands>()->validateResults());
}

TEST_F(AnalysisCommandsTest, ExcludedDesignCombinationsAreAskedAboutOnlyWithDesignGroups)
{
    auto* lc = new CFactoredCase(QStringLiteral("1.2D+1.6L"));
    lc->setCombinationType(cmbStrength);
    // Excludes the strength combination from the analysis, which is what gives rise to the
    // question.
    lc->ignoreFlag(true);
    ASSERT_TRUE(theController.add(lc));
    script(Script{});
    const QString question = QStringLiteral("You have excluded one or more 'Design' load cases. Design checks will "
                                            "include only those cases analyzed.  Continue anyway?");
    {
        SCOPED_TRACE("no design group");
        // Results are dropped before each run, so valid results afterwards can only come from the
        // run itself.
        theController.invalidateAllResults(-1, false);
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(f->runAnalysis());
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_TRUE(theController.hasValidResults(-1));
    }
    ASSERT_TRUE(theController.add(new CDesignGroup("DG1", ecvSteel)));
    // Both replies make runAnalysis answer true, because declining is not a failure. Only the
    // results tell them apart: after No there are none, after Yes the scripted success has made
    // them valid.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        theController.invalidateAllResults(-1, false);
        ScriptedMessageBoxes boxes;
        boxes.expect(question, answer);
        EXPECT_TRUE(f->runAnalysis());
        EXPECT_EQ(boxes.texts(), QStringList{question});
        EXPECT_EQ(theController.hasValidResults(-1), answer == IDYES);
        // The early way out through No must not leave the flag set, or every later run would be
        // taken for a second one and do nothing.
        EXPECT_FALSE(analysis().running);
    }
}

TEST_F(AnalysisCommandsTest, ARunTheUserAgreedToWithExcludedDesignCasesShowsNoNoteAboutThem)
{
    ASSERT_TRUE(theController.add(new CDesignGroup("G1", ecvSteel)));
    auto* strength = new CFactoredCase(QStringLiteral("1.2D + 1.6L"));
    strength->setCombinationType(cmbStrength);
    strength->ignoreFlag(true);
    ASSERT_TRUE(theController.add(strength));
    Script s;
    // In the table of results this code with a diagnostic line means a report and the answer
    // false. The user's Yes changes that: the answer is true, the line is dropped and no report
    // appears.
    s.code = TASK_NOT_ALL_DESIGN_CASES_VALID;
    s.lines = QStringList{QStringLiteral("Design case 1.2D + 1.6L has no results.")};
    script(s);
    ScriptedMessageBoxes boxes;
    boxes.answer(IDYES);
    EXPECT_TRUE(f->runAnalysis());
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_TRUE(analysis().diagnostics.isEmpty());
    EXPECT_NE(shownReport().name(), "Analysis Report");
}

TEST_F(AnalysisCommandsTest, AModelWithoutElementsIsExplainedAndKeepsNoResults)
{
    // The real analysis of the open project: one node and a load, nothing to carry it.
    theEngine.setJobSource(std::make_shared<CProjectAnalysis>());
    auto* n = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(n));
    auto* sc = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(sc));
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(f->runAnalysis());
    EXPECT_FALSE(theController.hasValidResults(-1));
    ASSERT_EQ(shownReport().name(), "Analysis Report");
    const auto* summary = dynamic_cast<const CReportSummary*>(shownReport().object(0));
    ASSERT_NE(summary, nullptr);
    // Only that there is some explanation is checked, not its wording.
    EXPECT_FALSE(summary->lines().isEmpty());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 1) << "the model is as it was";
}

TEST_F(AnalysisCommandsTest, TossAllResultsAsksTheControllerAndGoesBackToTheModel)
{
    theController.successfulAnalysis();
    // Starts on the results tab, so that staying there after No and moving to the model after Yes
    // can both be seen.
    window()->selectTab(wtResults);
    {
        // The controller asks; No leaves everything as it was.
        ScriptedMessageBoxes boxes;
        boxes.answer(IDNO);
        f->commands<CAnalysisCommands>()->OnTossResults();
        // Exactly one question: the command must not ask again on top of the controller.
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(theController.hasValidResults(-1));
        EXPECT_EQ(window()->activeTab(), wtResults);
    }
    ScriptedMessageBoxes boxes;
    boxes.answer(IDYES);
    f->commands<CAnalysisCommands>()->OnTossResults();
    EXPECT_FALSE(theController.hasValidResults(-1));
    EXPECT_EQ(window()->activeTab(), wtModel);
}

TEST_F(AnalysisCommandsTest, TheEnginesStateTurnsIntoAResultsChangeOnlyForResultsKept)
{
    // What the views and the others that follow the model hear.
    QList<int> heard;
    {
        // The connection ends with this object, so after the block no later signal can reach the
        // lambda.
        QObject follower;
        QObject::connect(&changeNotifier(), &CChangeNotifier::modelChanged, &follower,
                         [&heard](ETChangeCode code) { heard << code; });
        // 0, 10 and 11 are the states that keep results; 16, 1 and 7 are failures and must not
        // announce any.
        for (int code : {0, 10, 11, 16, 1, 7}) {
            heard.clear();
            EXPECT_EQ(sendMessage(f, WM_ENGINE_STATE, WPARAM(code), 0), 1);
            const bool results = code == 0 || code == 10 || code == 11;
            // Looks only for ccResults, so other change codes may be heard for any of the states
            // without failing the test.
            EXPECT_EQ(heard.contains(ccResults), results) << code;
        }
    }
    // The end of a step has to hide the progress bar in the status bar.
    EXPECT_EQ(sendMessage(f, WM_ENGINE_STEP_DONE, 1, 0), 1);
    EXPECT_TRUE(f->statusBar()->progressBar()->isHidden());
    EXPECT_EQ(sendMessage(f, WM_ENGINE_RESULTS_READY, 0, 0), 1);
    EXPECT_EQ(sendMessage(f, WM_ENGINE_REDRAW, 0, 0), 1);
}

TEST_F(AnalysisCommandsTest, AMechanismIsReportedWithItsNodeAndDirection)
{
    // A cantilever whose root was never supported.
    theEngine.setJobSource(std::make_shared<CProjectAnalysis>());
    auto* a = new CNode(0, 0, 0);
    auto* b = new CNode(120, 0, 0);
    ASSERT_TRUE(theController.add(a));
    ASSERT_TRUE(theController.add(b));
    auto* m = new CMember(a, b);
    CProperty section;
    section.setValues(10, 5, 5, 1, 100, 200, 12.0, 6.0);
    m->property(section, 1);
    ASSERT_TRUE(theController.add(m));
    auto* sc = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(sc));
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(f->runAnalysis());
    EXPECT_FALSE(theController.hasValidResults(-1));
    ASSERT_EQ(shownReport().name(), "Analysis Report");
    const auto* summary = dynamic_cast<const CReportSummary*>(shownReport().object(0));
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(summary->lines().isEmpty());
    // Accepts either node and any of the three axes: the unsupported member can move in several
    // ways, and which one the solver names first is not part of the rule.
    const QRegularExpression named(QStringLiteral("at node (%1|%2) in direction [XYZ]").arg(a->name(), b->name()));
    EXPECT_TRUE(summary->lines().join('\n').contains(named)) << summary->lines().join('\n').toStdString();
}

// Every run leaves an entry in the project's record of analysis operations (when, what, how it
// ended); Clear Analysis History (a command of no menu, enabled with a project open) forgets them
// as one undo step and keeps the results.
TEST_F(AnalysisCommandsTest, RunsAreRecordedAndClearAnalysisHistoryForgetsThem)
{
    auto* lc = new CServiceCase(QStringLiteral("Dead"));
    ASSERT_TRUE(theController.add(lc));
    // Taken before the first run. With the time read after the last one it brackets the recorded
    // times without relying on exact values.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    script(Script{});
    f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    Script failing;
    failing.code = TASK_EIGENVALUES_FAILED;
    script(failing);
    // Switched on after the first run, so its entry names only the load case, while the second
    // adds "4 mode shape(s)".
    theProject.setAutoModeShapes(true, 4);
    f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    script(Script{});
    // A third, successful run is needed because the failed one discarded the results, and the test
    // goes on to show that clearing the history keeps them.
    f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    const auto& runs = theProject.analysisHistory();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].what, "First Order analysis of 1 load case(s): completed");
    EXPECT_EQ(runs[1].what, "First Order analysis of 1 load case(s), 4 mode shape(s): failed (EIGENVALUES_FAILED)");
    EXPECT_GE(runs[0].when, before);
    EXPECT_LE(runs[2].when, QDateTime::currentMSecsSinceEpoch());
    EXPECT_LE(runs[0].when, runs[1].when);
    EXPECT_FALSE(theController.isProjectSaved()) << "the record is saved with the project";
    ASSERT_TRUE(theController.hasValidResults(-1));

    // Goes through the frame's command dispatch and not straight to a method, since no menu leads
    // to this command.
    EXPECT_TRUE(f->OnCommand(ID_CLEAR_ANALYSIS_HISTORY, 0));
    EXPECT_TRUE(theProject.analysisHistory().empty());
    EXPECT_TRUE(theController.hasValidResults(-1)) << "the results stay";
    EXPECT_EQ(theController.undoMenu(), "Clear Analysis History");
    EXPECT_TRUE(theController.undoLastChange());
    // All three entries come back with one undo, and the redo below removes them together again.
    EXPECT_EQ(theProject.analysisHistory().size(), 3u);
    EXPECT_TRUE(theController.redoLastUndo());
    EXPECT_TRUE(theProject.analysisHistory().empty());

    // Enabled with a project open, with no reason recorded when not.
    CCmdUI open(ID_CLEAR_ANALYSIS_HISTORY);
    open.DoUpdate(f);
    EXPECT_TRUE(open.enabled());
    {
        ScriptedMessageBoxes boxes;
        boxes.answerDefaults();
        // With the modified flag cleared, closing has no unsaved changes to ask about.
        CBVDocument::current()->SetModifiedFlag(false);
        f->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
    }
    ASSERT_FALSE(theController.isProjectOpen());
    // Removes reasons left by earlier updates, so an empty text below shows that this update
    // recorded none.
    f->disabledReasons().clear();
    CCmdUI closed(ID_CLEAR_ANALYSIS_HISTORY);
    closed.DoUpdate(f);
    EXPECT_FALSE(closed.enabled());
    EXPECT_TRUE(f->disabledReasons().text(ID_CLEAR_ANALYSIS_HISTORY).isEmpty());
}

// A run the user cancelled leaves the project as it was: its results, its record of runs, its
// saved state, its undo list, and the project's wish for mode shapes that the run turned on for
// its response case.
TEST_F(AnalysisCommandsTest, ACancelledRunLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(theController.add(new CServiceCase(QStringLiteral("Dead"))));
    // A response case needs mode shapes, so a run turns them on in the project by itself. A
    // cancelled run has to take that back.
    ASSERT_TRUE(theController.add(new CResponseCase(QStringLiteral("Quake"))));
    script(Script{});
    f->commands<CAnalysisCommands>()->OnAnalyzeNow();
    ASSERT_EQ(theProject.analysisHistory().size(), 1u);
    // Set after the successful run, which may have changed the setting. The 5 makes it possible to
    // tell the user's own count from one a run put in.
    theProject.setAutoModeShapes(false, 5);
    QTemporaryDir dir;
    // Saving gives a clean state to compare with: any trace the cancelled run left in the project
    // would show as unsaved.
    ASSERT_TRUE(theController.saveProject(dir.filePath(QStringLiteral("cancel.bvp")), qftCurrent, false));
    const QString undo = theController.undoMenu();

    Script cancelled;
    cancelled.code = TASK_TIME_ABORT;
    script(cancelled);
    ScriptedMessageBoxes boxes;
    // A cancel is not a failure, so the answer is true and no box explains it.
    EXPECT_TRUE(f->runAnalysis());
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_EQ(theProject.analysisHistory().size(), 1u);
    EXPECT_TRUE(theController.isProjectSaved());
    EXPECT_EQ(theController.undoMenu(), undo);
    EXPECT_FALSE(theProject.wantAutoModeShapes());
    EXPECT_EQ(theProject.autoModeShapeCount(), 5);
    EXPECT_EQ(theProject.mode(), pmNormal);
}

// Analyze Now while the engine's background set-up of the model is still at work: the command
// waits for it as long as it takes under the analysis progress dialog, whose bar shows how far
// the set-up has come; Cancel there ends the command at once and leaves the project as it was and
// the set-up at work, which the next Analyze Now takes over.
TEST_F(AnalysisCommandsTest, AnalyzeWaitsForTheSetUpInHandAndCancelLeavesTheProjectAsItWas)
{
    ASSERT_TRUE(theController.add(new CServiceCase(QStringLiteral("Dead"))));
    HeldSetUp setUp;
    theEngine.setJobSource(std::make_shared<HeldSetUpSource>(setUp));
    theEngine.startSetupFEABackgroundProcessor(false);
    // Waits for the background thread to be inside the held set-up. Without this, Analyze Now
    // might come first, and there would be no set-up in hand to wait for.
    QTRY_COMPARE_WITH_TIMEOUT(setUp.holding.load(), 1, 60000);
    const QString undo = theController.undoMenu();
    const bool saved = theController.isProjectSaved();

    {
        ScriptedMessageBoxes boxes;
        // The dialog as it waits, saved as analysis-waits-for-set-up.png with BREVANT_SCREENSHOT_DIR.
        f->show();
        // Runs on the test's own thread while the command keeps events going under its dialog, so
        // the picture is taken where widgets may be touched.
        QTimer shot;
        QObject::connect(&shot, &QTimer::timeout, [&shot] {
            QDialog* dialog = ProgressDialogWindow(1);
            if (!dialog || ProgressDialogText(1) != QStringLiteral("Setting up the analysis model"))
                return;
            // Stops after the first picture; otherwise the timer would save it again every 20 ms.
            shot.stop();
            bvtest::saveShot(dialog, "analysis-waits-for-set-up.png");
        });
        shot.start(20);
        // The cancel has to come from another thread, because OnAnalyzeNow() does not return until
        // the wait is over.
        WaitWatcher user([] { CancelProgressDialog(1); });
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        user.join();
        ASSERT_TRUE(user.seen) << "the command waited under the analysis progress dialog";
        // The set-up's own progress is fitted into a part of the bar that starts at 0.08 and is
        // 0.72 wide: half done gives 0.08 + 0.36 = 0.44.
        EXPECT_NEAR(user.position, 0.08 + 0.5 * 0.72, 1e-3) << "the bar stands where the set-up is";
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_FALSE(IsProgressDialogActive(1));
    EXPECT_FALSE(theController.hasValidResults(-1));
    EXPECT_TRUE(theProject.analysisHistory().empty());
    EXPECT_EQ(theController.undoMenu(), undo);
    EXPECT_EQ(theController.isProjectSaved(), saved);
    EXPECT_EQ(theProject.mode(), pmNormal);
    EXPECT_FALSE(analysis().running);
    EXPECT_EQ(window()->activeTab(), wtModel);
    EXPECT_TRUE(theEngine.isRunning()) << "the set-up goes on";
    // The cancel ended only the command's wait. Had it been passed on to the job, prepare() would
    // have counted a stop and returned TASK_TIME_ABORT.
    EXPECT_EQ(setUp.stopped, 0);

    // Asked again, the command waits until the set-up ends, however long it takes, and takes it
    // over.
    {
        ScriptedMessageBoxes boxes;
        // Releases the set-up only once the command is seen waiting, so the second run really goes
        // through the wait and does not find the work finished.
        WaitWatcher user([&setUp] { setUp.release(); });
        f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        user.join();
        EXPECT_TRUE(user.seen);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_TRUE(theController.hasValidResults(-1));
    EXPECT_EQ(theProject.analysisHistory().size(), 1u);
    // Still 1 after two commands: the second run took over the set-up begun before the first, so
    // the cancel cost no work.
    EXPECT_EQ(setUp.prepares, 1) << "the set-up was taken over, not made again";
    EXPECT_EQ(window()->activeTab(), wtResults);
    EXPECT_EQ(theProject.mode(), pmNormal);
}
