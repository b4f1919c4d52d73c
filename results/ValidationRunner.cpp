#include "results/ValidationRunner.h"

#include "BVUser/Controller.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/DependentCase.h"
#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "results/ValidationScript.h"
#include "toolkit/core/CommandLineParser.h"
#include "toolkit/core/ProductVersion.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTextStream>
#include <cstdio>

bool gValidationMode = false;
QString gValidationFolder;
QString gValidationLogPath;

namespace {

struct Counts
{
    int projectsFound = 0;
    int projectsNotOpened = 0;
    int scriptsNotRead = 0;
    int projectsValidated = 0;
    int commandsProcessed = 0;
    int validationErrors = 0;
    // Why the folder could not be walked (empty when it was).
    QString folderProblem;
};

void console(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The log's rows are HTML; the console shows the same words as plain text.
QString plainText(QString logText)
{
    return logText.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString longDate()
{
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM dd, yyyy"));
}

// The log is written to a new file beside the old one, which it replaces once it is whole on the
// disk (writeSummary): a log that cannot be written leaves an older one as it was.
bool writeHeader(CSafeFileDevice& log, QTextStream& out)
{
    if (gValidationLogPath.isEmpty() || !log.open(QIODevice::WriteOnly | QIODevice::Text)) {
        console(QString());
        console(QStringLiteral("Could not open output file: ") + gValidationLogPath);
        if (!gValidationLogPath.isEmpty())
            console(log.errorString());
        return false;
    }
    out.setDevice(&log);
    const QString title = QStringLiteral(BV_PRODUCT_NAME " " BV_PRODUCT_VERSION " Validation Tests, ") + longDate();
    out << "<!DOCTYPE HTML>\n"
        << "<html>\n"
        << "<head>\n"
        << "<meta charset='utf-8'>\n"
        << "<title>" << title << "</title>\n"
        << "<style type='text/css'><!--\n"
        << ".red { color: #8B0000;} .orange { color: #FF8C00;} .blue { color: #00008B; } .green { color: #006400; }\n"
        << "body { font-family: Century Gothic, sans-serif; font-size:80%; }\n"
        << ".summary { border: 2px;\tbackground: #DEEFF5; position: absolute; top: 50px;\tleft: 70%;\tpadding: 5px; }\n"
        << ".summary p { margin-left: 14px;\tmargin-top: 1px; margin-bottom: 1px; }\n"
        << ".summary h2 { margin-top: 7px; margin-bottom: 2px; }\n"
        << "--></style>\n"
        << "</head>\n"
        << "<body>\n"
        << "<h1 class='blue'>" << title << "</h1>\n";
    console(QStringLiteral("   Report header written."));
    return true;
}

// The log while a run writes it, the project whose heading is still to be written, and the
// program that opens the projects.
QTextStream* gLog = nullptr;
QString gPendingProjectPath;
CValidationHost* gHost = nullptr;

// A project file: its name ends in ".bvp", in any letter case.
bool isProjectFile(const QFileInfo& info)
{
    return info.isFile() && info.fileName().size() > 4
        && info.fileName().endsWith(QLatin1String(".bvp"), Qt::CaseInsensitive);
}

// The script beside a project: the same name ending in ".txt".
QString scriptPath(const QString& projectPath)
{
    return projectPath.left(projectPath.size() - 4) + QStringLiteral(".txt");
}

void writeRow(const QString& text)
{
    if (!gLog || gLog->status() != QTextStream::Ok)
        return;
    if (!gPendingProjectPath.isEmpty()) {
        QString heading = gPendingProjectPath;
        heading.remove(QStringLiteral("C:\\Validation\\Tests\\"));
        heading.remove(QStringLiteral("C:/Validation/Tests/"));
        *gLog << "<h2>" << EscapeForLog(heading) << "</h2>\n";
        gPendingProjectPath.clear();
    }
    *gLog << "<span>&nbsp;&nbsp;&nbsp;" << text << "</span><br>\n";
}

// The fixed settings of a run: no questions, no backups, no progress windows, the engine on this
// thread. They hold for this process only: a batch run writes no settings.
void applyValidationPreferences()
{
    ini.restoreDefaults(true, true);
    ini.desktop().warnResults = false;
    ini.desktop().warnDelete = false;
    ini.desktop().askSplitCombine = false;
    ini.desktop().showAnalysisReport = false;
    ini.desktop().startupProject = 1;
    ini.data().userName.clear();
    ini.file().timedBackups = false;
    ini.file().historyFile = false;
    ini.file().ignoreWindowLayout = true;
    ini.design().unityLimit = 1.0;
    theEngine.disableBackgroundThread(true);
    SetProgressDialogWindowsEnabled(false);
    console(QStringLiteral("   Preferences set."));
}

// One project: open it, make its building-code combinations plain cases (in memory only), read
// the script beside it and run its commands. The project file is never written.
void validateProject(const QString& path, Counts& counts)
{
    theController.resetNewProject();
    ClearValidationVariables();
    ResetValidationTolerances();
    gPendingProjectPath = QDir::toNativeSeparators(path);

    if (!gHost || !gHost->openProject(path)) {
        ++counts.projectsNotOpened;
        writeRow(QStringLiteral("Could not open project file."));
        QString reason = theController.lastFileError();
        console(QStringLiteral("   Could not open: ") + QDir::toNativeSeparators(path)
                + (reason.isEmpty() ? QString()
                                    : QStringLiteral(" (") + reason.replace(u'\n', u' ') + QStringLiteral(")")));
        gPendingProjectPath.clear();
        return;
    }

    if (!theController.lastOpenNotice().isEmpty())
        writeRow(QStringLiteral("Warning: ") + EscapeForLog(theController.lastOpenNotice()));

    if (theProject.loadCaseGroups() > 0) {
        writeRow(QStringLiteral("Warning: Project contained 'Building Code Combinations' (%1)")
                     .arg(EscapeForLog(theProject.getAutogeneratedLoadComboGroupNames())));
        const int n = theProject.loadCases(lcFactoredSource, false, false);
        for (int i = 1; i <= n; ++i)
            if (auto* lc = dynamic_cast<CDependentCase*>(theProject.loadCase(lcFactoredSource, i, false));
                lc && lc->isAutogenerated()) {
                lc->setIsAutogenerated(false);
                lc->setGroup(static_cast<const CLoadCaseGroup*>(nullptr));
            }
        theProject.emptyLoadCaseGroups();
    }

    const QString script = scriptPath(path);
    if (!QFileInfo(script).isFile()) {
        writeRow(QStringLiteral("Could not find a validation script for this project."));
        console(QStringLiteral("   No script found: ") + QDir::toNativeSeparators(script));
    } else {
        CValidationScript commands;
        if (const QString failure = commands.Read(script); !failure.isEmpty()) {
            ++counts.scriptsNotRead;
            writeRow(failure);
            if (commands.linesRead() > 0) {
                writeRow(QStringLiteral("Error parsing line #%1 of validation file '%2'.")
                             .arg(commands.lastLineNumber())
                             .arg(EscapeForLog(QFileInfo(script).fileName())));
                console(QStringLiteral("   Script error: %1 line %2: %3")
                            .arg(QDir::toNativeSeparators(script))
                            .arg(commands.lastLineNumber())
                            .arg(plainText(failure)));
            }
        } else {
            for (int i = 0; i < commands.actions(); ++i)
                if (const QString result = commands.Execute(i); !result.isEmpty()) {
                    writeRow(result);
                    ++counts.validationErrors;
                }
            ++counts.projectsValidated;
        }
        counts.commandsProcessed += commands.actions();
    }
    // Whatever the commands did stays out of the file: closing the project asks nothing.
    gHost->forgetChanges();
    console(QStringLiteral("   Processed: ") + QDir::toNativeSeparators(path));
    gPendingProjectPath.clear();
}

// The folder and its subfolders, depth first, entries by name. A folder reached twice (through a
// link) is walked once.
void walkFolder(const QString& folder, Counts& counts, QSet<QString>& walked)
{
    console(QStringLiteral("  Processing Folder: ") + QDir::toNativeSeparators(folder));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (walked.contains(canonical))
        return;
    walked.insert(canonical);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            walkFolder(entry.absoluteFilePath(), counts, walked);
        else if (isProjectFile(entry)) {
            ++counts.projectsFound;
            validateProject(entry.absoluteFilePath(), counts);
        }
    }
}

// Checks that the folder can be walked, then walks it.
void validateFolder(const QString& folder, Counts& counts)
{
    const QFileInfo info(folder);
    if (folder.isEmpty())
        counts.folderProblem = QStringLiteral("No validation folder was given.");
    else if (!info.exists())
        counts.folderProblem =
            QStringLiteral("The validation folder '%1' does not exist.").arg(QDir::toNativeSeparators(folder));
    else if (!info.isDir())
        counts.folderProblem = QStringLiteral("'%1' is not a folder.").arg(QDir::toNativeSeparators(folder));
    else if (!info.isReadable() || !info.isExecutable())
        counts.folderProblem = QStringLiteral("You have no permission to read the validation folder '%1'.")
                                   .arg(QDir::toNativeSeparators(folder));
    if (!counts.folderProblem.isEmpty()) {
        console(QStringLiteral("  Processing Folder: ") + folder);
        console(QStringLiteral("  ") + counts.folderProblem);
        return;
    }
    QSet<QString> walked;
    walkFolder(folder, counts, walked);
}

// Whether the run showed everything right: projects validated, and every check passed, every
// project opened and every script read.
bool succeeded(const Counts& c)
{
    const int missing = c.projectsFound - c.projectsValidated;
    return c.folderProblem.isEmpty() && c.projectsValidated > 0 && c.validationErrors <= 0 && c.projectsNotOpened <= 0
        && c.scriptsNotRead <= 0 && missing <= 0;
}

// The summary and the end of the log; false when the log could not be written whole.
bool writeSummary(CSafeFileDevice& log, QTextStream& out, const Counts& c, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    const int missing = c.projectsFound - c.projectsValidated;
    out << "<div class='summary'>\n"
        << "<h2 class='blue'>Validation Summary</h2>\n"
        << "<p>We found " << c.projectsFound << " .bvp project files.</p>\n"
        << "<p>A total of " << c.commandsProcessed << " commands were processed.</p>\n"
        << "<p>Total processing time "
        << QStringLiteral("%1 minutes %2 seconds")
               .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        << ".</p>\n";
    // A run that validated nothing has not shown that anything is right.
    if (succeeded(c)) {
        out << "<h2 class='green'>SUCCESS!</h2>\n"
            << "<p>All " << c.projectsValidated << " projects validated OK.</p>\n";
    } else {
        out << "<h2 class='red'>FAILURE!</h2>\n";
        if (!c.folderProblem.isEmpty())
            out << "<p class='red'>" << c.folderProblem.toHtmlEscaped() << "</p>\n";
        else if (c.projectsFound == 0)
            out << "<p class='orange'>No .bvp project files were found.</p>\n";
        if (c.validationErrors > 0)
            out << "<p class='red'><b>" << c.validationErrors << "</b> total error(s).</p>\n";
        if (missing > 0)
            out << "<p class='orange'><b>" << missing << "</b> missing .TXT script(s)?</p>\n";
        if (c.projectsNotOpened > 0)
            out << "<p class='orange'>Failed to open <b>" << c.projectsNotOpened << "</b> .BVP file(s).</p>\n";
        if (c.scriptsNotRead > 0)
            out << "<p class='orange'>Failed to open or read <b>" << c.scriptsNotRead << "</b> .TXT script(s).</p>\n";
    }
    out << "</div>\n"
        << "</body></html>\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !log.commit()) {
        console(QStringLiteral("Could not write output file: ") + gValidationLogPath);
        console(log.errorString());
        return false;
    }
    console(QStringLiteral("   Report closed."));
    return true;
}

} // namespace

bool CheckValidationCommandLine()
{
    gValidationMode = false;
    gValidationFolder.clear();
    gValidationLogPath.clear();
    const CCommandLineParser parser;
    if (parser.findSwitch(QStringLiteral("v")) > 0) {
        gValidationFolder = parser.switchValue(QStringLiteral("v")).remove(QLatin1Char('"'));
        gValidationMode = true;
        if (parser.findSwitch(QStringLiteral("o")) > 0)
            gValidationLogPath = parser.switchValue(QStringLiteral("o")).remove(QLatin1Char('"'));
    }
    return gValidationMode;
}

int RunValidation(CValidationHost& host)
{
    gHost = &host;
    QElapsedTimer timer;
    timer.start();
    console(QStringLiteral("Validation Log: ") + longDate());

    applyValidationPreferences();
    Counts counts;
    CSafeFileDevice log(gValidationLogPath);
    QTextStream out;
    int rc = writeHeader(log, out) ? 0 : -3;
    if (rc == 0) {
        gLog = &out;
        try {
            validateFolder(gValidationFolder, counts);
        } catch (...) {
            rc = -2;
        }
        gPendingProjectPath.clear();
        const bool written = writeSummary(log, out, counts, timer.elapsed());
        gLog = nullptr;
        if (rc == 0 && counts.projectsValidated == 0)
            rc = -1;
        // A check that failed, a project that did not open or a script missing or unread: a script
        // or CI that runs the validation sees the failure in the exit code too.
        else if (rc == 0 && !succeeded(counts))
            rc = -4;
        // A log that could not be written is the failure that counts: nothing of the run is left.
        if (!written)
            rc = -3;
    }
    console(QStringLiteral("Finished, return code = ") + QString::number(rc));
    gHost = nullptr;
    return rc;
}
