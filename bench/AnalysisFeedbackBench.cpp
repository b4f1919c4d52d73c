// AnalysisFeedbackBench: what the user sees of an analysis of a frame of about 40,000 members
// (FrameProjectGenerator.h, 20 x 20 bays and 31 storeys, two load cases): how long each step of
// the run takes and how far the progress bar stands when it starts, the longest wait between two
// progress messages (how long the progress dialog would sit still), and the time a cancel takes
// to end the run, given half way through each step. A plain program (no display needed):
//
//   build/bin/AnalysisFeedbackBench [storeys [bays [whole]]]
//
// With "whole" it stops after the whole run (for profiling it). Processor seconds are those of all
// the process's threads: on a busy machine they tell the work apart from the waiting.
#include "FrameProjectGenerator.h"

#include "QMTData/ResultCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "toolkit/core/PrivateMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

double processorSeconds()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// Stands for the main frame: notes every progress message and, when told to, answers one with a
// cancel.
class Recorder : public CMsgTarget
{
public:
    struct Step
    {
        QString text;
        double start = 0.0;    // seconds into the run
        double fraction = 0.0; // the bar when it started
        double cpu = 0.0;      // processor seconds of the process when it started
    };

    // Cancels at the first message after `after` seconds into the run (never when below 0).
    void cancelAt(double after) { m_cancelAfter = after; }

    void begin()
    {
        m_steps.clear();
        m_longestGap = 0.0;
        m_cancelledAt = -1.0;
        m_last = 0.0;
        m_clock.start();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_ENGINE_PROGRESS)
            return 1;
        const double now = seconds();
        m_longestGap = std::max(m_longestGap, now - m_last);
        m_last = now;
        const QString text = lParam ? *reinterpret_cast<const QString*>(lParam) : QString();
        if (!text.isEmpty() && (m_steps.empty() || m_steps.back().text != text))
            m_steps.push_back({text, now, double(wParam) / 10000.0, processorSeconds()});
        if (m_cancelledAt >= 0.0)
            return 0;
        if (m_cancelAfter < 0.0 || now < m_cancelAfter)
            return 1;
        m_cancelledAt = now;
        return 0;
    }

    double seconds() const { return double(m_clock.nsecsElapsed()) * 1e-9; }
    const std::vector<Step>& steps() const { return m_steps; }
    double longestGap() const { return m_longestGap; }
    double cancelledAt() const { return m_cancelledAt; }

private:
    QElapsedTimer m_clock;
    std::vector<Step> m_steps;
    double m_longestGap = 0.0, m_last = 0.0, m_cancelledAt = -1.0;
    double m_cancelAfter = -1.0;
};

int validResultCases()
{
    int valid = 0;
    for (int i = 1; CResultCase* rc = theProject.resultCase(i); ++i)
        valid += rc->isValid() ? 1 : 0;
    return valid;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bvbench::FrameProject frame;
    frame.storeys = argc > 1 ? std::atoi(argv[1]) : 31;
    frame.bays = argc > 2 ? std::atoi(argv[2]) : 20;
    QString why;
    if (!bvbench::buildFrameProject(frame, &why)) {
        std::fprintf(stderr, "the frame was not built: %s\n", qPrintable(why));
        return 1;
    }
    std::printf("frame: %d nodes, %d members\n", theModel.nodes(EScope::All).size(),
                theModel.elements(eeMember, EScope::All).size());

    Recorder recorder;
    CAnalysisEngine engine;
    engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                         WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    engine.setHWND(&recorder);

    // A whole run: the steps as the progress dialog shows them.
    recorder.begin();
    const ETTaskError full = engine.batchAnalyze(true, true);
    const double total = recorder.seconds();
    const double totalCpu = processorSeconds();
    if (full != TASK_SUCCESS) {
        std::fprintf(stderr, "the analysis failed (%d)\n", int(full));
        return 1;
    }
    const std::vector<Recorder::Step> steps = recorder.steps();
    std::printf("\nwhole run: %.2f s; longest wait between progress messages %.2f s\n", total, recorder.longestGap());
    std::printf("%-44s %8s %8s %8s %8s\n", "step", "start s", "time s", "cpu s", "bar %");
    for (size_t i = 0; i < steps.size(); ++i) {
        const double end = i + 1 < steps.size() ? steps[i + 1].start : total;
        const double endCpu = i + 1 < steps.size() ? steps[i + 1].cpu : totalCpu;
        std::printf("%-44s %8.2f %8.2f %8.2f %8.0f\n", qPrintable(steps[i].text), steps[i].start, end - steps[i].start,
                    endCpu - steps[i].cpu, 100.0 * steps[i].fraction);
    }
    if (argc > 3 && std::strcmp(argv[3], "whole") == 0)
        return 0;

    // Cancels, each in a run of its own half way through a step of the whole run (steps shorter
    // than a tenth of a second are passed over): the time from the click (at the first progress
    // message after that moment, as the progress dialog hears it) until batchAnalyze returned, and
    // the results as they were before the run (none valid: each run starts without results).
    std::printf("\n%-44s %10s %12s %s\n", "cancelled in", "click s", "returned s", "results");
    auto cancelRun = [&](const QString& label, double after) {
        theController.invalidateAllResults(-1, true);
        recorder.cancelAt(after);
        recorder.begin();
        const ETTaskError e = engine.batchAnalyze(true, true);
        const double end = recorder.seconds();
        const double at = recorder.cancelledAt();
        std::printf("%-44s %10.2f %12.3f %s%s\n", qPrintable(label), at, at >= 0.0 ? end - at : 0.0,
                    validResultCases() == 0 ? "unchanged" : "CHANGED",
                    e == TASK_TIME_ABORT ? "" : " (not stopped: the run ended first)");
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const double end = i + 1 < steps.size() ? steps[i + 1].start : total;
        if (end - steps[i].start >= 0.1)
            cancelRun(steps[i].text, 0.5 * (steps[i].start + end));
    }
    engine.setHWND(nullptr);
    return 0;
}
