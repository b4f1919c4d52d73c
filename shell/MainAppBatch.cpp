// Batch analysis: the batch switches of the command line and the unattended run of a STAAD file.
#include "shell/MainApp.h"

#include "QMTData/Ini.h"
#include "shell/CommandLineParser.h"
#include "tools/STAADReader.h"

#include <QFile>
#include <QTextStream>

namespace {
// Writes the lines to a newly created output file (an existing one is truncated).
void writeOutput(const QString& path, const QStringList& lines)
{
    QFile out(path);
    if (path.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream stream(&out);
    for (const QString& line : lines)
        stream << line << '\n';
}
} // namespace

bool CMainApp::checkBatchCommandLine()
{
    bool batch = false;
    const CCommandLineParser parser;
    gBatchInputPath.clear();
    gBatchOutputPath.clear();
    gBatchReportStyle = -1;
    if (parser.findSwitch(QStringLiteral("i")) > 0) {
        gBatchInputPath = parser.switchValue(QStringLiteral("i")).remove(QLatin1Char('"'));
        batch = true;
    }
    if (parser.findSwitch(QStringLiteral("o")) > 0) {
        gBatchOutputPath = parser.switchValue(QStringLiteral("o")).remove(QLatin1Char('"'));
    } else {
        const qsizetype dot = gBatchInputPath.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            gBatchOutputPath = gBatchInputPath.left(dot + 1) + QStringLiteral("txt");
    }
    if (parser.findSwitch(QStringLiteral("r")) > 0)
        gBatchReportStyle = parser.intSwitch(QStringLiteral("r"));
    return batch;
}

int CMainApp::runBatch()
{
    int exitCode = -1;
    const QString previousProject = ini.file().currentProjectPath;
    ini.file().currentProjectPath = gBatchInputPath;

    QFile input(gBatchInputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        writeOutput(gBatchOutputPath, {QStringLiteral("Could not open file: '%1'").arg(gBatchInputPath)});
    } else if (gBatchInputPath.toUpper().indexOf(QStringLiteral(".STD"), 1) > 0) {
        input.close();
        const QString error = ReadSTAADFile(gBatchInputPath);
        if (!error.isNull()) {
            writeOutput(gBatchOutputPath, {error});
            exitCode = -3;
        }
    }

    ini.file().currentProjectPath = previousProject;
    return exitCode;
}
