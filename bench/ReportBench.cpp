// ReportBench: the report view on a member-force report of 50,000 rows (the generated frame of
// FrameProjectGenerator.h, 10 x 10 bays and 37 storeys, two load cases, analysed): building the
// report (its contents made and written into the text), saving it as rich text, plain text and
// comma-delimited text, the first screen of the view, Ctrl+End from it, steps of Page Up and Page
// Down, the scroll bar dragged to the middle, the pagination for the printer and the last page
// drawn. A plain program (no display needed: offscreen platform):
//
//   build/bin/ReportBench [storeys [folder [saves | view]]]
//   build/bin/ReportBench --project project.bvp [folder [saves | view]]
//
// keeps the saved files in the folder when one is given ("-": none), with "saves" stops after the
// saves (for profiling the building and the saving alone) and with "view" leaves them out. With
// --project it opens the project, analyses it and reports the end forces of all its members (the
// whole-model report of the large trial, docs/large-project-trial.md: 143,869 members, 24 result
// cases, 6.9 million rows). It prints the
// memory the building took (the resident memory after it less that before it, and a row's share)
// and the program's peak, and the memory after Ctrl+End and after the Page Up and Page Down steps.
// Each figure is printed as soon as it is measured. The view is shown while the report is built:
// a long table's first screen is drawn while its other rows are still being written. With
// BREVANT_SCREENSHOT_DIR set it saves that first screen (report-large-first-screen.png; under a
// display, with the progress dialog over it), the first screen of the whole text
// (report-large-view.png), the view at the end (report-large-view-end.png) and the last page
// (report-large-last-page.png) there.
#include "FrameProjectGenerator.h"
#include "ProcessMemory.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/ReportTable.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"
#include "results/ReportView.h"
#include "toolkit/core/MainWnd.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Stands for the main window: the report fills only while there is one.
class MainWindowStandIn : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
};

// A key pressed in the edit, and the edit drawn as it then stands.
void press(QTextEdit* edit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(edit, &up);
    edit->viewport()->grab();
}

double seconds(QElapsedTimer& t)
{
    const double s = t.nsecsElapsed() * 1e-9;
    t.restart();
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    // Under a display (xvfb-run with QT_QPA_PLATFORM=xcb) the progress dialog is a window of its own
    // and the screenshots show it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindowStandIn main;
    AfxSetMainWnd(&main);
    ini.report().warnPages = 1000000;

    const bool fromProject = argc > 2 && std::strcmp(argv[1], "--project") == 0;
    if (fromProject) {
        theController.setWithLayout(false);
        if (!theController.openProject(QString::fromLocal8Bit(argv[2]), nullptr, nullptr, qftCurrent, false, 1.0)) {
            std::fprintf(stderr, "the project was not opened: %s\n", qPrintable(theController.lastFileError()));
            return 1;
        }
        // The remaining arguments as for a generated frame.
        argv += 1;
        argc -= 1;
    } else {
        bvbench::FrameProject frame;
        frame.bays = 10;
        frame.storeys = argc > 1 ? std::atoi(argv[1]) : 37;
        QString why;
        if (!bvbench::buildFrameProject(frame, &why)) {
            std::fprintf(stderr, "the frame was not built: %s\n", qPrintable(why));
            return 1;
        }
    }
    if (theEngine.batchAnalyze(false, true) != TASK_SUCCESS) {
        std::fprintf(stderr, "the analysis failed\n");
        return 1;
    }
    CReport report(QStringLiteral("Member Forces"));
    report.addObject(std::make_unique<CReportTable>(tbMemberEndForces));

    CReportView view;
    // Shown at a window's size while it is built: the first screen is drawn as soon as the edit
    // shows the text written so far (the rest still to come).
    view.resize(1000, 800);
    view.show();
    QCoreApplication::processEvents();
    const QString shots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    const double residentBefore = statusMegabytes("VmRSS");
    QElapsedTimer t;
    double firstShown = -1.0;
    QObject::connect(view.control(), &CRichTextControl::writtenShown, &view, [&] {
        view.control()->bodyEdit()->viewport()->grab();
        firstShown = t.nsecsElapsed() * 1e-9;
        std::printf("first screen while the rest is written: %.2f s after the command\n", firstShown);
        std::fflush(stdout);
        if (!shots.isEmpty()) {
            QCoreApplication::processEvents();
            QScreen* screen = QGuiApplication::primaryScreen();
            const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                ? view.grab()
                : screen->grabWindow(0, view.frameGeometry().x(), view.frameGeometry().y(), 1000, 860);
            shot.save(QDir(shots).filePath(QStringLiteral("report-large-first-screen.png")));
        }
    });
    t.start();
    view.SetReport(report);
    const double build = seconds(t);
    const double residentAfter = statusMegabytes("VmRSS"), peakAfterBuild = statusMegabytes("VmHWM");
    const auto* table = static_cast<const CReportTable*>(view.report().object(0));
    std::printf("member end forces: %d rows x %d columns\n", table->rows(), table->columns());
    std::printf("build (contents made, text written): %.2f s\n", build);
    std::printf("memory: %.0f MB resident before the build, %.0f MB after it (%.0f bytes a row), peak %.0f MB\n",
                residentBefore, residentAfter,
                (residentAfter - residentBefore) * 1048576.0 / std::max(1, table->rows()), peakAfterBuild);
    std::fflush(stdout);
    QTemporaryDir temporary;
    const bool ownFolder = argc > 2 && std::strcmp(argv[2], "-") != 0;
    const QDir dir(ownFolder ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    const bool savesOnly = argc > 3 && std::strcmp(argv[3], "saves") == 0;
    const bool viewOnly = argc > 3 && std::strcmp(argv[3], "view") == 0;
    bool rtf = true;
    if (!viewOnly) {
        rtf = view.SaveAsRichText(dir.filePath(QStringLiteral("r.rtf")), 2) == 1;
        std::printf("save as rich text: %.2f s (%s, %.1f MB)\n", seconds(t), rtf ? "ok" : "failed",
                    QFileInfo(dir.filePath(QStringLiteral("r.rtf"))).size() / 1e6);
        view.SaveAsRichText(dir.filePath(QStringLiteral("r.txt")), 1);
        std::printf("save as plain text: %.2f s\n", seconds(t));
        view.SaveAsText(dir.filePath(QStringLiteral("r.csv")));
        std::printf("save as comma-delimited text: %.2f s\n", seconds(t));
        std::fflush(stdout);
    }
    if (!savesOnly) {
        // The whole text drawn once: what is seen is laid out.
        seconds(t);
        const QPixmap screen = view.grab();
        std::printf("first screen of the whole text: %.2f s (%s)\n", seconds(t),
                    view.control()->pagedLayout() ? "laid out page by page" : "laid out by Qt");
        std::fflush(stdout);
        // Ctrl+End at once, then steps of Page Up and Page Down, then the scroll bar dragged.
        QTextEdit* edit = view.control()->bodyEdit();
        press(edit, Qt::Key_End, Qt::ControlModifier);
        std::printf("Ctrl+End from the first screen: %.3f s (resident %.0f MB, peak %.0f MB)\n", seconds(t),
                    statusMegabytes("VmRSS"), statusMegabytes("VmHWM"));
        std::fflush(stdout);
        const QPixmap end = view.grab();
        seconds(t);
        const int steps = 20;
        double slowest[2] = {0.0, 0.0}, total[2] = {0.0, 0.0};
        for (int i = 0; i < 2 * steps; ++i) {
            QElapsedTimer step;
            step.start();
            press(edit, i < steps ? Qt::Key_PageUp : Qt::Key_PageDown);
            const double s = step.nsecsElapsed() * 1e-9;
            slowest[i / steps] = std::max(slowest[i / steps], s);
            total[i / steps] += s;
            if (i + 1 == steps || i + 1 == 2 * steps) {
                std::printf("%d x %s after Ctrl+End: %.3f s a step on average, %.3f s the slowest (resident %.0f MB, "
                            "peak %.0f MB)\n",
                            steps, i < steps ? "Page Up" : "Page Down", total[i / steps] / steps, slowest[i / steps],
                            statusMegabytes("VmRSS"), statusMegabytes("VmHWM"));
                std::fflush(stdout);
            }
        }
        seconds(t);
        QScrollBar* bar = edit->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        edit->viewport()->grab();
        std::printf("the scroll bar dragged to the middle: %.3f s (%s)\n", seconds(t),
                    view.control()->pagedLayout() ? "laid out page by page" : "laid out by Qt");
        if (const CPagedTextLayout* paged = view.control()->pagedLayout())
            std::printf("pages laid out for the screen: %d\n", paged->laidOutPages());
        const int pages = view.control()->repaginate();
        std::printf("pagination: %.2f s, %d pages\n", seconds(t), pages);
        QImage paper(816, 1056, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        view.control()->printPage(painter, pages - 1);
        std::printf("the last page drawn: %.2f s\n", seconds(t));
        std::printf("peak memory at the end: %.0f MB\n", statusMegabytes("VmHWM"));
        if (!shots.isEmpty()) {
            screen.save(QDir(shots).filePath(QStringLiteral("report-large-view.png")));
            paper.save(QDir(shots).filePath(QStringLiteral("report-large-last-page.png")));
            end.save(QDir(shots).filePath(QStringLiteral("report-large-view-end.png")));
        }
    }
    AfxSetMainWnd(nullptr);
    return rtf ? 0 : 1;
}
