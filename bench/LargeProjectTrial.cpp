// LargeProjectTrial: a large project used as an engineer uses it, in the real main frame, each step
// timed from the user's action until the window has drawn its outcome:
//   1. open: the program started with the project on its command line, to the first drawn view;
//   2. turn: the view turned by the View menu's rotate commands (two turns about X, two about Y),
//      each drawn before the next;
//   3. analyze: the Analyze command run (the analysis ends within it) and the results drawn (when
//      the engine's set-up of the model is still running, the command waits for it: the trial
//      first cancels that wait after five seconds, then asks again and lets it wait);
//   4. report: a report of the end forces of every member in the window's report tab (the
//      question about the report's length answered Yes);
//   5. case: the results tab picked again and the next result case chosen in the case list;
//   6. save: File, Save As to a new file (the dialog answered with the file's name).
// It prints the wall time of each step (and how long the command itself kept the program from its
// event loop) and, with BREVANT_SCREENSHOT_DIR set (or a folder given), saves a picture of the main
// window from the screen after each step once the window is quiet: large-trial-1-open.png to
// large-trial-6-save.png. Message boxes are answered with their default button (No to a question
// about saving at the end, Yes to the one about a long report) and written out, as are any dialogs
// but Save As (cancelled).
//
//   LargeProjectTrial project.bvp [saved.bvp [screenshot-folder]]
//
// The project: see ProjectOpenBench.cpp (29 storeys of 40 x 40 bays, 50,430 joints, 143,869
// members, four load cases). Run under a display of 1600 x 1200:
// xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/LargeProjectTrial b.bvp /tmp/b-saved.bvp shots
#include "FrameSession.h"

#include "BVUser/Controller.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Model.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTEngineering/AnalysisEngine.h"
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
#include "toolkit/ModalDriver.h"
#include "toolkit/core/CommandLineParser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

using bvbench::loadAverage;
using bvbench::now;
using bvbench::runFor;

bvbench::Paints* gPaints = nullptr;

double drawnAfter(const QWidget* widget, double since)
{
    return gPaints->drawnAfter(widget, since);
}

// Waits until nothing has been drawn for a second (at most two minutes).
void quiet()
{
    const QDeadlineTimer limit(std::chrono::minutes(2));
    do
        runFor(100);
    while (now() - gPaints->last() < 1.0 && !limit.hasExpired());
}

QString gShots;

// The main window as the screen shows it (the GL view included), once it is quiet.
void shoot(CMainFrame* frame, const char* name)
{
    quiet();
    if (gShots.isEmpty() || !frame->screen())
        return;
    QDir().mkpath(gShots);
    const QString path = QDir(gShots).filePath(QString::fromLatin1(name));
    const QImage image = frame->screen()->grabWindow(frame->winId()).toImage().convertToFormat(QImage::Format_RGB888);
    if (!image.save(path, "PNG", 0))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
}

void report(const char* step, double seconds, double command, const QString& what)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-8s %8.2f s  (command %6.2f s)  %s   [load %s, peak %.0f MB]\n", step, seconds, command,
                qPrintable(what), qPrintable(loadAverage()), double(usage.ru_maxrss) / 1024);
    std::fflush(stdout);
}

// Dialogs: Save As gets the file's name; any other is written out and cancelled.
class Dialogs : public CModalDriver
{
public:
    void runModal(QDialog& dialog) override
    {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (chooser && dialog.windowTitle() == QStringLiteral("Save As") && !target.isEmpty()) {
            chooser->selectFile(target);
            dialog.accept();
            return;
        }
        std::fprintf(stderr, "dialog cancelled: %s\n", qPrintable(dialog.windowTitle()));
        dialog.reject();
    }
    QString target;
};

CGraphicView* graphicView(CMainFrame* frame)
{
    CGraphicWindowChildFrame* window = frame->windows().activeGraphicFrame();
    return window ? window->graphicView() : nullptr;
}

QString windowTitle(CMainFrame* frame)
{
    CGraphicWindowChildFrame* window = frame->windows().activeGraphicFrame();
    return window ? window->windowTitle() : QString();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: LargeProjectTrial project.bvp [saved.bvp [screenshot-folder]]\n");
        return 2;
    }
    const QString project = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // Fresh settings and a private lock folder: no start-up action, recent file or other instance.
    QTemporaryDir settings;
    const QString saved = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                   : QDir(settings.path()).filePath(QStringLiteral("saved.bvp"));
    gShots = argc > 3 ? QString::fromLocal8Bit(argv[3]) : qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    bvbench::usePrivateSettings(settings);
    QFile::remove(saved);

    now(); // the clock starts
    CMainApp::prepareProcess(argc, argv);
    QApplication qtApp(argc, argv);
    CMainApp::displayOpened();
    CCommandLineParser::setProcessArguments({QStringLiteral("Brevant10"), project});
    CMainApp app;
    bvbench::Responder responder;
    AfxSetMessageBoxResponder(&responder);
    Dialogs dialogs;
    AfxSetModalDriver(&dialogs);
    bvbench::Paints paints;
    gPaints = &paints;
    qtApp.installEventFilter(&paints);
    std::printf("project  %s (%.1f MB), load at start %s\n", qPrintable(QFileInfo(project).fileName()),
                double(QFileInfo(project).size()) / (1024 * 1024), qPrintable(loadAverage()));

    // 1. Open: the first drawing of the model.
    if (!app.InitInstance()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    const double started = now();
    CGraphicView* view = nullptr;
    const QDeadlineTimer limit(std::chrono::minutes(10));
    while (!limit.hasExpired() && !((view = graphicView(frame)) && view->scene().rebuilds() > 0))
        runFor(20);
    if (!view || drawnAfter(view, 0) < 0) {
        std::fprintf(stderr, "no graphic window drew the project\n");
        return 1;
    }
    const double opened = drawnAfter(view, 0);
    report("open", opened, started, QStringLiteral("first drawn view (%1)").arg(windowTitle(frame)));
    shoot(frame, "large-trial-1-open.png");

    // 2. Turn: two turns about X and two about Y, each drawn.
    int rebuilds = view->scene().rebuilds();
    double from = now(), command = 0;
    for (UINT turn : {ID_ROTATE_X_PLUS, ID_ROTATE_X_PLUS, ID_ROTATE_Y_PLUS, ID_ROTATE_Y_PLUS}) {
        const double t = now();
        frame->OnCmdMsg(turn, CN_COMMAND, nullptr, nullptr);
        command += now() - t;
        if (drawnAfter(view, t) < 0) {
            std::fprintf(stderr, "the turned view was not drawn\n");
            return 1;
        }
    }
    report("turn", now() - from, command,
           QStringLiteral("four turns of the view, each drawn; its passes rebuilt %1 times")
               .arg(view->scene().rebuilds() - rebuilds));
    shoot(frame, "large-trial-2-turn.png");

    // 3. Analyze, as the command does. The engine's set-up of the model may still be running: the
    // command then waits for it under the analysis progress dialog. The trial first presses Cancel
    // there after five seconds of waiting (the time from the press until the command has returned
    // is printed), then asks again and lets the command wait as long as the set-up takes.
    const bool settingUp = theEngine.isRunning();
    int messages = responder.count;
    from = now();
    if (settingUp) {
        double pressed = -1;
        QTimer press;
        press.setSingleShot(true);
        QObject::connect(&press, &QTimer::timeout, [&pressed] {
            QDialog* dialog = ProgressDialogWindow(1);
            auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr;
            if (!cancel || ProgressDialogText(1) != QStringLiteral("Setting up the analysis model"))
                return;
            pressed = now();
            cancel->click();
        });
        press.start(5000);
        frame->OnCmdMsg(ID_ANALYZE_NOW, CN_COMMAND, nullptr, nullptr);
        command = now() - from;
        const double returned = now();
        report("cancel", command, command,
               pressed < 0
                   ? QStringLiteral("the set-up ended before Cancel was pressed")
                   : QStringLiteral("Cancel pressed %1 s after Analyze, while waiting for the set-up; the "
                                    "command returned %2 s later; results: %3; the set-up still at work: %4")
                         .arg(pressed - from, 0, 'f', 1)
                         .arg(returned - pressed, 0, 'f', 2)
                         .arg(theController.hasValidResults(-1) ? QStringLiteral("yes") : QStringLiteral("none"))
                         .arg(theEngine.isRunning() ? QStringLiteral("yes") : QStringLiteral("no")));
        runFor(20);
    }
    if (!theController.hasValidResults(-1)) {
        from = now();
        messages = responder.count;
        frame->OnCmdMsg(ID_ANALYZE_NOW, CN_COMMAND, nullptr, nullptr);
        command = now() - from;
    }
    const double analysed = theController.hasValidResults(-1) ? drawnAfter(view, from + command) : -1;
    report("analyze", analysed < 0 ? -1 : analysed - from, command,
           QStringLiteral("%1; %2 messages").arg(windowTitle(frame)).arg(responder.count - messages));
    shoot(frame, "large-trial-3-analyze.png");

    // 4. A report of the end forces of every member in the window's report tab (the whole model's
    // 143,869 members over four cases: 1.15 million rows).
    const int selected = theModel.elements(eeMember, EScope::All).size();
    CReport forces(QStringLiteral("Member End Forces"));
    forces.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    from = now();
    frame->windows().openReportWindow(forces);
    command = now() - from;
    CReportView* reportView = frame->windows().activeReportView();
    QTextEdit* body = reportView && reportView->control() ? reportView->control()->bodyEdit() : nullptr;
    const double reported = body ? drawnAfter(body->viewport(), from + command) : -1;
    report("report", reported < 0 ? -1 : reported - from, command,
           QStringLiteral("%1 members, %2 characters of text")
               .arg(selected)
               .arg(body ? body->document()->characterCount() : 0));
    shoot(frame, "large-trial-4-report.png");

    // 5. The results tab picked again, and the next result case chosen in the case list.
    CGraphicWindowChildFrame* window = frame->windows().activeGraphicFrame();
    from = now();
    window->tabWindow()->tabControl()->setCurrentIndex(wtResults);
    command = now() - from;
    double drawn = drawnAfter(view, from + command);
    report("results", drawn < 0 ? -1 : drawn - from, command, windowTitle(frame));
    const QString before = windowTitle(frame);
    rebuilds = view->scene().rebuilds();
    from = now();
    frame->stepCommandBarCase(wtResults, 1);
    command = now() - from;
    drawn = drawnAfter(view, from + command);
    report("case", drawn < 0 ? -1 : drawn - from, command,
           QStringLiteral("%1 -> %2; the view's passes rebuilt %3 times")
               .arg(before, windowTitle(frame))
               .arg(view->scene().rebuilds() - rebuilds));
    shoot(frame, "large-trial-5-case.png");

    // 6. Save As a new file.
    dialogs.target = saved;
    from = now();
    frame->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr);
    command = now() - from;
    report("save", command, command,
           QStringLiteral("%1 (%2 MB)")
               .arg(saved, QString::number(double(QFileInfo(saved).size()) / (1024 * 1024), 'f', 1)));
    shoot(frame, "large-trial-6-save.png");

    std::printf("total    %8.2f s, load at the end %s\n", now(), qPrintable(loadAverage()));
    AfxSetModalDriver(nullptr);
    qtApp.removeEventFilter(&paints);
    return app.ExitInstance();
}
