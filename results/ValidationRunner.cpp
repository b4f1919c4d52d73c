#include "results/ValidationRunner.h"

#include "shell/CommandLineParser.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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

QString longDate()
{
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM dd, yyyy"));
}

bool writeHeader(QFile& log, QTextStream& out)
{
    log.setFileName(gValidationLogPath);
    if (gValidationLogPath.isEmpty() || !log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        console(QString());
        console(QStringLiteral("Could not open output file: ") + gValidationLogPath);
        return false;
    }
    out.setDevice(&log);
    out << "<!DOCTYPE HTML>\n"
        << "<html>\n"
        << "<style type='text/css'><!--\n"
        << ".red { color: #8B0000;} .orange { color: #FF8C00;} .blue { color: #00008B; } .green { color: #006400; }\n"
        << "body { font-family: Century Gothic, sans-serif; font-size:80%; }\n"
        << ".summary { border: 2px;\tbackground: #DEEFF5; position: absolute; top: 50px;\tleft: 70%;\tpadding: 5px; }\n"
        << ".summary p { margin-left: 14px;\tmargin-top: 1px; margin-bottom: 1px; }\n"
        << ".summary h2 { margin-top: 7px; margin-bottom: 2px; }\n"
        << "--></style>\n"
        << "<body>\n"
        << "<h1 class='blue'>Brevant 10.0 Validation Tests, " << longDate() << "</h1>\n";
    console(QStringLiteral("   Report header written."));
    return true;
}

// Counts the project files of the folder and its subfolders. Running their scripts belongs to the
// script reader and its commands, which this runner does not have yet: every project found stays
// unvalidated and shows in the summary's missing count.
void validateFolder(const QString& folder, Counts& counts)
{
    console(QStringLiteral("  Processing Folder: ") + folder);
    const QFileInfo info(folder);
    if (folder.isEmpty())
        counts.folderProblem = QStringLiteral("No validation folder was given.");
    else if (!info.exists())
        counts.folderProblem = QStringLiteral("The validation folder '%1' does not exist.").arg(QDir::toNativeSeparators(folder));
    else if (!info.isDir())
        counts.folderProblem = QStringLiteral("'%1' is not a folder.").arg(QDir::toNativeSeparators(folder));
    else if (!info.isReadable() || !info.isExecutable())
        counts.folderProblem = QStringLiteral("You have no permission to read the validation folder '%1'.").arg(QDir::toNativeSeparators(folder));
    if (!counts.folderProblem.isEmpty()) {
        console(QStringLiteral("  ") + counts.folderProblem);
        return;
    }
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.toLower().indexOf(QStringLiteral(".bvp"), 1) > 0)
            ++counts.projectsFound;
    }
}

void writeSummary(QFile& log, QTextStream& out, const Counts& c, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    const int missing = c.projectsFound - c.projectsValidated;
    out << "<div class='summary'>\n"
        << "<h2 class='blue'>Validation Summary</h2>\n"
        << "<p>We found " << c.projectsFound << " .bvp project files.</p>\n"
        << "<p>A total of " << c.commandsProcessed << " commands were processed.</p>\n"
        << "<p>Total processing time "
        << QStringLiteral("%1 minutes %2 seconds").arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'))
        << ".</p>\n";
    // A run that validated nothing has not shown that anything is right.
    if (c.folderProblem.isEmpty() && c.projectsValidated > 0 && c.validationErrors <= 0 && c.projectsNotOpened <= 0
        && c.scriptsNotRead <= 0 && missing <= 0) {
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
    log.close();
    console(QStringLiteral("   Report closed."));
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

int RunValidation()
{
    QElapsedTimer timer;
    timer.start();
    console(QStringLiteral("Validation Log: ") + longDate());

    Counts counts;
    QFile log;
    QTextStream out;
    int rc = writeHeader(log, out) ? 0 : -3;
    if (rc == 0) {
        try {
            validateFolder(gValidationFolder, counts);
        } catch (...) {
            rc = -2;
        }
        writeSummary(log, out, counts, timer.elapsed());
        if (rc == 0 && counts.projectsValidated == 0)
            rc = -1;
    }
    console(QStringLiteral("Finished, return code = ") + QString::number(rc));
    return rc;
}
