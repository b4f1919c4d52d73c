#pragma once
// The crash reporter: handlers for the fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS)
// that write a report file (the program's version, the run count, the signal and a backtrace) into
// the user's crash folder and then let the process end as it would have. The handler only calls
// async-signal-safe functions on buffers prepared at installation. Nothing is sent anywhere: the
// next start finds the report and tells the user.
//
// Reports being written are "crash-<time>-<pid>.pending"; a report the user has been told of is
// renamed to ".txt" and stays in the folder. A report tells whether the crash came while the
// program drew with OpenGL (inside a CCrashReporter::Drawing scope): only such a crash may be the
// graphics driver's.
#include <QString>
#include <QStringList>

class CCrashReporter
{
public:
    // The folder of crash reports: $BREVANT_SETTINGS_DIR/crash when that variable is set, else
    // Brevant/crash in the user's cache folder; created on first use (mode 0700).
    static QString reportFolder();

    // Installs the handlers for this process. False when the report file's path could not be
    // prepared (the handlers are then not installed).
    static bool install(const QString& applicationName, const QString& version, int runCount);
    // Puts the default handlers back.
    static void uninstall();
    static bool installed();
    // While exiting, a crash is not reported (the handler writes nothing).
    static void setExiting(bool exiting);

    // Marks the code that draws with OpenGL (the views' set-up and painting) for as long as it
    // lives; scopes may nest.
    class Drawing
    {
    public:
        Drawing();
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
    };
    // Whether a report tells of a crash inside drawing.
    static bool reportInDrawing(const QString& path);

    // The path the next crash of this process is reported to.
    static QString reportPath();

    // Reports left by earlier runs that the user has not been told of, newest first.
    static QStringList pendingReports();
    // The run count recorded in a report; -1 when it holds none.
    static int reportRunCount(const QString& path);
    // The user has been told: the report stays, as a ".txt" file (returned), or is deleted.
    static QString keepReport(const QString& path);
    static void discardReport(const QString& path);
};
