// ProjectOpenBench: opening a large saved project as a user does, the program started with the
// project on its command line (fresh settings, a window of 1600 x 1200 at most). Prints
//  - the time until the graphic window has drawn the model once (first drawn view), and the
//    processor time of the user-interface thread by then (the figure a busy machine stretches least),
//  - the time of the last rebuild of its drawing while the program settles (the view settled),
//  - the peak memory by then and at the end,
//  - the processor time the program spends, on all its threads, in the ten seconds after the view
//    settled (work left running), and whether the engine's background set-up was still busy.
// Goals on the 50,430-joint project below: first drawn view < 5 s, peak < 1.5 GB, nothing left
// running 10 s after the view is drawn but the engine's set-up (shown in the status bar).
//
//   ProjectOpenBench project.bvp [screenshot.png]
//
// The project: build/bin/STAADBench 20 -o b.std; build/bin/STAADReadBench b.std b.bvp (29 storeys of
// 40 x 40 bays: 50,430 joints, 143,869 members, four load cases). Run under a display:
// xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/ProjectOpenBench b.bvp
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicView.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "toolkit/core/CommandLineParser.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/MessageBoxResponder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ProjectOpenBench project.bvp [screenshot.png]\n");
        return 2;
    }
    const QString project = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString shot = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();
    // Fresh settings and a private lock folder: no start-up action, recent file or other instance.
    QTemporaryDir settings;
    qputenv("BREVANT_SETTINGS_DIR", QFile::encodeName(settings.path()));
    const QString runtime = QDir(settings.path()).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const double before = peakMegabytes();

    QElapsedTimer clock;
    clock.start();
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp::displayOpened();
    CCommandLineParser::setProcessArguments({QStringLiteral("Brevant10"), project});
    CMainApp app;
    NoResponder responder;
    AfxSetMessageBoxResponder(&responder);
    if (!app.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    // The first drawing of the model: the view's compiled passes built once.
    const QDeadlineTimer limit(std::chrono::minutes(10));
    while (rebuildsOf(frame) == 0 && !limit.hasExpired())
        runFor(20);
    if (rebuildsOf(frame) == 0) {
        std::fprintf(stderr, "no graphic window drew the project\n");
        return 1;
    }
    const double firstDrawn = double(clock.nsecsElapsed()) * 1e-9;
    const double firstDrawnWork = threadSeconds();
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
    // Ten seconds of an idle user.
    const double cpuFrom = processorSeconds();
    bool engineBusy = false;
    for (int tenth = 0; tenth < 100; ++tenth) {
        runFor(100);
        engineBusy = engineBusy || theEngine.isRunning();
    }
    const double cpuIdle = processorSeconds() - cpuFrom;
    const bool stillBusy = theEngine.isRunning();

    std::printf("project             %s (%.1f MB)\n", qPrintable(QFileInfo(project).fileName()),
                double(QFileInfo(project).size()) / (1024 * 1024));
    std::printf("first drawn view    %.2f s (%.2f s of the user-interface thread's processor)\n", firstDrawn,
                firstDrawnWork);
    std::printf("view settled        %.2f s (%d rebuilds of its passes)\n", settled, rebuilds);
    std::printf("peak memory         %.0f MB when settled, %.0f MB at the end (%.0f MB before Qt)\n", peakSettled,
                peakMegabytes(), before);
    std::printf("processor, 10 s on  %.2f s (engine set-up %s, %s at the end)\n", cpuIdle, engineBusy ? "busy" : "idle",
                stillBusy ? "busy" : "idle");
    // Leave as the program does; a question about saving the project is answered No.
    AfxSetMessageBoxResponder(&responder);
    return app.ExitInstance();
}
