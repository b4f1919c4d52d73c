// ProjectOpenBench: opening a large saved project as a user does, the program started with the
// project on its command line (fresh settings, a window of 1600 x 1200 at most). Prints
//  - the time until the graphic window has drawn the model once (first drawn view), and the
//    processor time of the user-interface thread by then (the figure a busy machine stretches least),
//  - the time the program is back in its event loop, showing the picture and answering the user,
//  - the time of the last rebuild of its drawing while the program settles (the view settled),
//  - the peak memory when the view was first drawn (the model and its view: the engine's set-up
//    starts after that drawing), when it settled, and once the set-up has ended (with it),
//  - the processor time the program spends, on all its threads, in the ten seconds after the view
//    settled (work left running), how long of it the engine's background set-up was busy and
//    whether the status bar showed it all that time,
//  - when the set-up ended (waited for up to five minutes more).
// With --turns N, once the view settled the view is turned N times instead (by the View menu's
// rotate commands, about X and Y in turn, each drawn before the next) and the program leaves: the
// wall time of each turn until the view has drawn it, the processor time of the user-interface
// thread in it, and how many of the view's passes were built again and replayed.
// Goals on the 50,430-joint project below: first drawn view < 5 s, peak < 1.5 GB, nothing left
// running 10 s after the view is drawn but the engine's set-up (shown in the status bar).
//
//   ProjectOpenBench [--no-setup] [--turns N] project.bvp [screenshot.png]
//
// --no-setup opens the project with the engine's background set-up held off (its thread disabled),
// so that the peak memory is what the model and its view cost; the difference from a run without
// the option is what the set-up costs.
//
// The project: build/bin/STAADBench 20 -o b.std; build/bin/STAADReadBench b.std b.bvp (29 storeys of
// 40 x 40 bays: 50,430 joints, 143,869 members, four load cases). Run under a display:
// xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/ProjectOpenBench b.bvp
#include "FrameSession.h"

#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicView.h"
#include "shell/BVStatusBar.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/core/CommandLineParser.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/MessageBoxResponder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Processor seconds of every thread of the program so far.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the event loop for the milliseconds, as the program's own loop does (waiting for events).
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor seconds of this thread (the user-interface thread) so far: the work of the opening
// whatever else the machine does.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int rebuildsOf(CMainFrame* frame)
{
    CGraphicView* view = frame ? frame->windows().activeGraphicView() : nullptr;
    return view ? view->scene().rebuilds() : 0;
}

// Boxes are answered No where they offer it (the project is left unsaved at the end), else with
// their default button, and written out.
class NoResponder : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text.left(160)));
        return buttons(request.type).contains(IDNO) ? IDNO : defaultAnswer(request.type);
    }
};

// Notes the moment the graphic window has first drawn the model, whatever the program goes on to
// do before it returns to its event loop: the first event after the drawing tells.
class FirstDrawing : public QObject
{
public:
    FirstDrawing(CMainApp& app, const QElapsedTimer& clock) : m_app(app), m_clock(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (time < 0 && rebuildsOf(m_app.mainFrame()) > 0) {
            time = double(m_clock.nsecsElapsed()) * 1e-9;
            work = threadSeconds();
            peak = peakMegabytes();
        }
        return QObject::eventFilter(watched, event);
    }
    double time = -1, work = 0, peak = 0;

private:
    CMainApp& m_app;
    const QElapsedTimer& m_clock;
};

// Notes when the widget last finished a paint: a paint event ends before the next event handled.
class PaintEnd : public QObject
{
public:
    PaintEnd(const QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_painting) {
            if (m_painting == widget)
                ended = double(m_clock.nsecsElapsed()) * 1e-9;
            m_painting = nullptr;
        }
        if (event->type() == QEvent::Paint)
            m_painting = watched;
        return QObject::eventFilter(watched, event);
    }
    const QObject* widget = nullptr;
    double ended = -1;

private:
    const QElapsedTimer& m_clock;
    const QObject* m_painting = nullptr;
};

// Turns the active view count times, about X and Y in turn, each drawn before the next.
int measureTurns(CMainFrame* frame, int count, const QElapsedTimer& clock)
{
    CGraphicView* view = frame->windows().activeGraphicView();
    if (!view) {
        std::fprintf(stderr, "no graphic view to turn\n");
        return 1;
    }
    PaintEnd paints(clock);
    paints.widget = view;
    qApp->installEventFilter(&paints);
    double total = 0, totalWork = 0;
    const int rebuilds = view->scene().rebuilds(), replays = view->scene().replays();
    for (int turn = 0; turn < count; ++turn) {
        const double from = double(clock.nsecsElapsed()) * 1e-9;
        const double work = threadSeconds();
        frame->OnCmdMsg(turn % 2 ? ID_ROTATE_Y_PLUS : ID_ROTATE_X_PLUS, CN_COMMAND, nullptr, nullptr);
        const QDeadlineTimer limit(std::chrono::minutes(2));
        while (paints.ended < from && !limit.hasExpired())
            runFor(2);
        if (paints.ended < from) {
            std::fprintf(stderr, "the turned view was not drawn\n");
            return 1;
        }
        const double seconds = paints.ended - from, thread = threadSeconds() - work;
        total += seconds;
        totalWork += thread;
        std::printf("turn %-2d             %.2f s (%.2f s of the user-interface thread's processor)\n", turn + 1,
                    seconds, thread);
    }
    qApp->removeEventFilter(&paints);
    std::printf("turns               %.2f s a turn (%.2f s of the user-interface thread's processor); passes built "
                "again %d times, replayed %d times\n",
                total / count, totalWork / count, view->scene().rebuilds() - rebuilds,
                view->scene().replays() - replays);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool withSetup = true;
    int turns = 0;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--no-setup") == 0) {
            withSetup = false;
        } else if (std::strcmp(argv[first], "--turns") == 0 && first + 1 < argc) {
            turns = std::atoi(argv[++first]);
            if (turns < 1) {
                std::fprintf(stderr, "--turns needs a count of at least 1\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[first]);
            return 2;
        }
    }
    if (argc < first + 1) {
        std::fprintf(stderr, "usage: ProjectOpenBench [--no-setup] [--turns N] project.bvp [screenshot.png]\n");
        return 2;
    }
    const QString project = QFileInfo(QString::fromLocal8Bit(argv[first])).absoluteFilePath();
    const QString shot =
        argc > first + 1 ? QFileInfo(QString::fromLocal8Bit(argv[first + 1])).absoluteFilePath() : QString();
    QTemporaryDir settings;
    bvbench::usePrivateSettings(settings);
    const double before = peakMegabytes();

    QElapsedTimer clock;
    clock.start();
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp::displayOpened();
    CCommandLineParser::setProcessArguments({QStringLiteral("Brevant10"), project});
    CMainApp app;
    if (!withSetup)
        theEngine.disableBackgroundThread(true);
    NoResponder responder;
    AfxSetMessageBoxResponder(&responder);
    FirstDrawing drawing(app, clock);
    qtApp.installEventFilter(&drawing);
    if (!app.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    // The first drawing of the model: the view's compiled passes built once.
    const QDeadlineTimer limit(std::chrono::minutes(10));
    do
        runFor(20);
    while (rebuildsOf(frame) == 0 && !limit.hasExpired());
    if (rebuildsOf(frame) == 0) {
        std::fprintf(stderr, "no graphic window drew the project\n");
        return 1;
    }
    // Back in the event loop: the picture reaches the screen and the program answers the user.
    const double answering = double(clock.nsecsElapsed()) * 1e-9;
    qtApp.removeEventFilter(&drawing);
    if (drawing.time < 0) {
        drawing.time = answering;
        drawing.work = threadSeconds();
        drawing.peak = peakMegabytes();
    }
    const double firstDrawn = drawing.time;
    const double firstDrawnWork = drawing.work;
    const double peakDrawn = drawing.peak;
    // Settled: no rebuild of the drawing for two seconds.
    double settled = firstDrawn;
    int rebuilds = rebuildsOf(frame);
    for (QElapsedTimer quiet; !limit.hasExpired();) {
        if (!quiet.isValid())
            quiet.start();
        runFor(20);
        if (rebuildsOf(frame) != rebuilds) {
            rebuilds = rebuildsOf(frame);
            settled = double(clock.nsecsElapsed()) * 1e-9;
            quiet.restart();
        } else if (quiet.elapsed() > 2000) {
            break;
        }
    }
    const double peakSettled = peakMegabytes();
    if (!shot.isEmpty() && frame->screen())
        frame->screen()->grabWindow(frame->winId()).save(shot);
    if (turns > 0) {
        std::printf("project             %s (%.1f MB)\n", qPrintable(QFileInfo(project).fileName()),
                    double(QFileInfo(project).size()) / (1024 * 1024));
        std::printf("first drawn view    %.2f s; view settled %.2f s\n", firstDrawn, settled);
        const int result = measureTurns(frame, turns, clock);
        AfxSetMessageBoxResponder(&responder);
        const int exitCode = app.ExitInstance();
        return result ? result : exitCode;
    }
    // Ten seconds of an idle user: the processor spent, and the tenths the set-up was busy, with
    // and without its progress in the status bar.
    const auto shown = [frame] {
        const QProgressBar* bar = frame->statusBar() ? frame->statusBar()->progressBar() : nullptr;
        return bar && bar->isVisible();
    };
    const double cpuFrom = processorSeconds();
    int busyTenths = 0, unshownTenths = 0;
    for (int tenth = 0; tenth < 100; ++tenth) {
        runFor(100);
        if (theEngine.isRunning()) {
            ++busyTenths;
            unshownTenths += shown() ? 0 : 1;
        }
    }
    const double cpuIdle = processorSeconds() - cpuFrom;
    const bool stillBusy = theEngine.isRunning();
    // The set-up's end, and its cost in memory.
    const QDeadlineTimer setupLimit(std::chrono::minutes(5));
    while (theEngine.isRunning() && !setupLimit.hasExpired())
        runFor(100);
    const double setupEnded = double(clock.nsecsElapsed()) * 1e-9;

    std::printf("project             %s (%.1f MB)\n", qPrintable(QFileInfo(project).fileName()),
                double(QFileInfo(project).size()) / (1024 * 1024));
    std::printf("first drawn view    %.2f s (%.2f s of the user-interface thread's processor)\n", firstDrawn,
                firstDrawnWork);
    std::printf("answering the user  %.2f s (the picture shown, the program back in its event loop)\n", answering);
    std::printf("view settled        %.2f s (%d rebuilds of its passes)\n", settled, rebuilds);
    std::printf("peak memory         %.0f MB when first drawn (model and view), %.0f MB when settled, %.0f MB at the "
                "end%s (%.0f MB before Qt)\n",
                peakDrawn, peakSettled, peakMegabytes(), withSetup ? " (with the set-up)" : " (no set-up)", before);
    std::printf("processor, 10 s on  %.2f s (engine set-up busy %.1f s of them, %s; %s at the end)\n", cpuIdle,
                busyTenths / 10.0,
                busyTenths == 0         ? "nothing to show"
                    : unshownTenths > 0 ? "NOT shown in the status bar for part of it"
                                        : "shown in the status bar throughout",
                stillBusy ? "busy" : "idle");
    if (withSetup && busyTenths > 0)
        std::printf("set-up ended        %.2f s%s\n", setupEnded, theEngine.isRunning() ? " (still busy)" : "");
    else if (withSetup)
        std::printf("set-up ended        before the view settled\n");
    // Leave as the program does; a question about saving the project is answered No.
    AfxSetMessageBoxResponder(&responder);
    return app.ExitInstance();
}
