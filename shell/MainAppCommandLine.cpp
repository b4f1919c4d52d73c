// What the program answers before it starts: --help and --version on standard output, and a
// clear word instead of the toolkit's abort when an interactive start finds no display.
#include "shell/MainApp.h"
#include "toolkit/core/ProductVersion.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: Brevant10 [project.bvp]\n"
    "       Brevant10 -i:<input.std> [-o:<report.txt>] [-r:<style>]\n"
    "       Brevant10 -v:<script folder> [-o:<log.html>]\n"
    "\n"
    "Linear and nonlinear 3-D analysis of frames, trusses, cables, plates and meshed areas.\n"
    "\n"
    "  <project.bvp>      opens the project\n"
    "  -i:<input.std>     batch analysis: reads the STAAD input file, analyses it, writes a\n"
    "                     tab-delimited report of the results and ends; needs no display\n"
    "  -o:<file>          the batch report (default: the input's name with .txt) or the\n"
    "                     validation log\n"
    "  -r:<number>        the custom report style that the batch report is written in\n"
    "  -v:<folder>        runs the validation scripts of the folder and ends; needs no display\n"
    "  -h, --help         shows this text and ends\n"
    "  --version          shows the version and ends\n"
    "\n"
    "Switches begin with - or /, and their values follow a colon or a space (-i frame.std).\n"
    "Exit codes of a batch run: 0 analysed and reported, -1 the input is not readable or not a\n"
    ".std file, -2 the analysis failed, -3 the STAAD file could not be read.\n";

constexpr const char* kNoDisplay =
    "Brevant10: could not connect to display. Brevant10 is a desktop program: start it on a\n"
    "desktop, or on a virtual display (xvfb-run -a Brevant10). Batch analysis (-i) and the\n"
    "validation runner (-v) need no display.\n";

bool isHelp(const QString& a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-?")
        || a == QLatin1String("/?");
}

// What the toolkit says while it opens the display: kept until the display is open (then it is
// printed), or dropped when the toolkit gives up, as our own word says it all.
QStringList& heldMessages()
{
    static QStringList held;
    return held;
}

// Qt ends the process when the display it was given cannot be opened; the user reads why.
void refuseLostDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages().append(message);
}

// Unattended runs (batch analysis, validation) talk to their user through their output file and
// exit code; what the toolkit has to say of its platform is not for that user.
bool gQuietToolkit = false;

void quietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int CMainApp::answerBeforeStart(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isHelp(arguments[i])) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arguments[i] == QLatin1String("--version")) {
            readInstalledVersion();
            std::printf("Brevant10 %s\n", qPrintable(gVersionText));
            return 0;
        }
    }
    // An interactive start needs a display; an unattended run or a platform chosen outright does not.
    const bool platformChosen =
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains(QLatin1String("-platform"));
    if (unattendedCommandLine(arguments)) {
        gQuietToolkit = true;
        qInstallMessageHandler(quietToolkit);
        return -1;
    }
    if (!platformChosen) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::fputs(kNoDisplay, stderr);
            return 1;
        }
        // A display that is named but cannot be opened: the toolkit's fatal message becomes ours.
        qInstallMessageHandler(refuseLostDisplay);
    }
    return -1;
}

void CMainApp::displayOpened()
{
    if (gQuietToolkit)
        return;
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(heldMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages().clear();
}
