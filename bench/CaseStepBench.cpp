// CaseStepBench: steps to the next result case in the main frame of a large analysed project, with
// a long report open in the graphic window's report tab and without one. The program starts with
// the project on its command line, analyses it (waiting for the engine's set-up of the model), then
// with --report shows the report of the end forces of every member in the report tab and, as soon
// as its first screen is drawn, picks the results tab again (the report's text still fresh: what
// the report view does after its first screen then happens behind the results tab). It then steps
// through the result cases of the result bar, each step timed from the step until the view has
// drawn the new case (and how long the step itself kept the program from its event loop), with the
// view's passes rebuilt, the report's pages counted and the process's peak memory. At the end the
// report tab is picked again and timed until its first screen is drawn.
//
//   CaseStepBench project.bvp [--report] [--steps n]
//
// The project: see docs/large-project-trial.md (the large trial's b.bvp). Run under a display:
// xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/CaseStepBench b.bvp --report --steps 3
#include "FrameSession.h"

#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"
#include "graphics/GraphicScene.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/FrameWindows.h"
#include "shell/MainApp.h"
#include "shell/MainFrame.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/core/CommandLineParser.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

using bvbench::loadAverage;
using bvbench::now;
using bvbench::runFor;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

bvbench::Paints* gPaints = nullptr;

double drawnAfter(const QWidget* widget, double since)
{
    return gPaints->drawnAfter(widget, since);
}

// The pages of the report's text counted so far (-1: its text is not laid out page by page).
int countedPages(CReportView* report)
{
    CRichTextControl* control = report ? report->control() : nullptr;
    CPagedTextLayout* layout = control ? control->pagedLayout() : nullptr;
    return layout ? layout->countedPages() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: CaseStepBench project.bvp [--report] [--steps n]\n");
        return 2;
    }
    const QString project = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    bool withReport = false;
    int steps = 3;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report") == 0)
            withReport = true;
        else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc)
            steps = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir settings;
    bvbench::usePrivateSettings(settings);

    now(); // the clock starts
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp::displayOpened();
    CCommandLineParser::setProcessArguments({QStringLiteral("Brevant10"), project});
    CMainApp app;
    bvbench::Responder responder;
    AfxSetMessageBoxResponder(&responder);
    bvbench::Paints paints;
    gPaints = &paints;
    qtApp.installEventFilter(&paints);
    std::printf("project  %s, load at start %s\n", qPrintable(QFileInfo(project).fileName()),
                qPrintable(loadAverage()));
    if (!app.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    CGraphicView* view = nullptr;
    const QDeadlineTimer limit(std::chrono::minutes(10));
    while (!limit.hasExpired() && !((view = frame->windows().activeGraphicView()) && view->scene().rebuilds() > 0))
        runFor(20);
    if (!view || drawnAfter(view, 0) < 0) {
        std::fprintf(stderr, "no graphic window drew the project\n");
        return 1;
    }
    std::printf("open     %8.2f s\n", drawnAfter(view, 0));

    double from = now();
    frame->OnCmdMsg(ID_ANALYZE_NOW, CN_COMMAND, nullptr, nullptr);
    if (!theController.hasValidResults(-1)) {
        std::fprintf(stderr, "the project was not analysed\n");
        return 1;
    }
    std::printf("analyze  %8.2f s  [peak %.0f MB]\n", now() - from, peakMegabytes());
    std::fflush(stdout);

    CGraphicWindowChildFrame* window = frame->windows().activeGraphicFrame();
    CReportView* reportView = nullptr;
    if (withReport) {
        CReport forces(QStringLiteral("Member End Forces"));
        forces.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
        from = now();
        frame->windows().openReportWindow(forces);
        const double command = now() - from;
        reportView = frame->windows().activeReportView();
        QTextEdit* body = reportView && reportView->control() ? reportView->control()->bodyEdit() : nullptr;
        const double drawn = body ? drawnAfter(body->viewport(), from + command) : -1;
        std::printf("report   %8.2f s  (command %6.2f s)  %d characters, %d pages counted  [load %s, peak %.0f MB]\n",
                    drawn < 0 ? -1 : drawn - from, command, body ? body->document()->characterCount() : 0,
                    countedPages(reportView), qPrintable(loadAverage()), peakMegabytes());
        std::fflush(stdout);
    }

    from = now();
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    double command = now() - from;
    double drawn = drawnAfter(view, from + command);
    std::printf("results  %8.2f s  (command %6.2f s)  %d pages counted\n", drawn < 0 ? -1 : drawn - from, command,
                countedPages(reportView));
    for (int step = 1; step <= steps; ++step) {
        const int rebuilds = view->scene().rebuilds();
        const int pages = countedPages(reportView);
        from = now();
        frame->stepCommandBarCase(wtResults, 1);
        command = now() - from;
        drawn = drawnAfter(view, from + command);
        std::printf("case %d   %8.2f s  (command %6.2f s)  %s; passes rebuilt %d times; pages counted meanwhile "
                    "%d  [load %s, peak %.0f MB]\n",
                    step, drawn < 0 ? -1 : drawn - from, command, qPrintable(window->windowTitle()),
                    view->scene().rebuilds() - rebuilds, countedPages(reportView) - pages, qPrintable(loadAverage()),
                    peakMegabytes());
        std::fflush(stdout);
    }
    if (reportView) {
        QTextEdit* body = reportView->control()->bodyEdit();
        from = now();
        window->tabWindow()->tabControl()->setCurrentIndex(wtReport);
        command = now() - from;
        drawn = drawnAfter(body->viewport(), from + command);
        std::printf("report again %8.2f s  (command %6.2f s)  %d pages counted  [peak %.0f MB]\n",
                    drawn < 0 ? -1 : drawn - from, command, countedPages(reportView), peakMegabytes());
    }
    std::printf("total    %8.2f s, load at the end %s\n", now(), qPrintable(loadAverage()));
    qtApp.removeEventFilter(&paints);
    return app.ExitInstance();
}
