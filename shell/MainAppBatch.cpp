// Batch analysis: the batch switches of the command line and the unattended run of a STAAD file:
// a clean project, the file read, the analysis, the "Batch Results" report written to the output
// file, and the exit code (BatchExitCode in MainApp.h).
#include "shell/MainApp.h"

#include "BVFile/ProjectFileHeader.h"
#include "BVFile/QMTFileType.h"
#include "BVUser/Controller.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportFile.h"
#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Structure.h"
#include "QMTData/StyleManager.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "shell/MainFrame.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/FileCommands.h"
#include "toolkit/core/CommandLineParser.h"
#include "tools/STAADReader.h"

#include <QFileInfo>

#include <cstdio>

namespace {

// The exit code beside those of MainApp.h: analysed and the report written, but the reader passed
// over lines of the file (each named on the error output), so the model analysed is not all the
// file says.
constexpr int kBatchModelDiffers = -5;

// A line on the standard error output: what went wrong when nothing, or not all, could be said in
// the output file.
void errorLine(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Writes the lines to a newly created output file (an existing one is replaced once all is
// written). False, with a line on the error output, when the file cannot be written.
bool writeOutput(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    const QString error = path.isEmpty() ? QStringLiteral("no output file") : CSafeFileDevice::writeWhole(path, bytes);
    if (!error.isEmpty()) {
        errorLine(QStringLiteral("The output file '%1' could not be written: %2").arg(path, error));
        return false;
    }
    return true;
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

// The value of a switch with its double quotes removed; a switch given without a value is
// recorded as a command-line error.
QString pathSwitch(const CCommandLineParser& parser, const QString& name)
{
    const QString value = parser.switchValue(name).remove(QLatin1Char('"'));
    if (value.isEmpty() && programState().batchCommandLineError.isEmpty())
        programState().batchCommandLineError = QStringLiteral("The switch -%1 needs a file name.").arg(name);
    return value;
}

} // namespace

QString DefaultBatchOutputPath(const QString& input)
{
    // The input's name up to its last "." (in the file name, not in a folder's) and "txt"; empty
    // when the name has no "." after its first character. An input that already ends in ".txt"
    // would be its own output: its report goes to "<input>.txt" instead.
    const qsizetype slash = std::max(input.lastIndexOf(QLatin1Char('/')), input.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = input.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot <= slash + 1)
        return QString();
    const QString output = input.left(dot + 1) + QStringLiteral("txt");
    return output.compare(input, Qt::CaseInsensitive) == 0 ? input + QStringLiteral(".txt") : output;
}

bool CMainApp::checkBatchCommandLine()
{
    bool batch = false;
    const CCommandLineParser parser;
    programState().batchInputPath.clear();
    programState().batchOutputPath.clear();
    programState().batchCommandLineError.clear();
    programState().batchReportStyle = -1;
    if (parser.findSwitch(QStringLiteral("i")) > 0) {
        programState().batchInputPath = pathSwitch(parser, QStringLiteral("i"));
        batch = true;
    }
    if (parser.findSwitch(QStringLiteral("o")) > 0)
        programState().batchOutputPath = pathSwitch(parser, QStringLiteral("o"));
    else if (!programState().batchInputPath.isEmpty())
        programState().batchOutputPath = DefaultBatchOutputPath(programState().batchInputPath);
    if (parser.findSwitch(QStringLiteral("r")) > 0)
        programState().batchReportStyle = parser.intSwitch(QStringLiteral("r"));
    return batch;
}

CReport BatchResultsReport()
{
    // A custom report style by its number; for a number outside the custom styles, the built-in
    // report.
    if (const CReport* style = theStyleManager().customStyle(programState().batchReportStyle))
        return *style;
    CReport report(QStringLiteral("Batch Results"));
    const auto summary = [&report](int code) { report.addObject(std::make_unique<CReportSummary>(code)); };
    const auto table = [&report](int code) {
        return static_cast<CReportTable*>(report.addObject(std::make_unique<CReportTable>(code)));
    };
    summary(smProject);
    for (int code : {tbNodeCoordinates, tbMemberProperties, tbElementMaterials, tbLoadCases, tbNodalLoads,
                     tbMemberUniformLoads, tbMemberLinearLoads, tbAreaSideLoads})
        table(code);
    summary(smResultExtremes);
    for (int code : {tbNodeDisplacements, tbNodeReactions, tbMemberEndForces, tbStoryForces, tbBaseReactions,
                     tbMemberResultExtremes})
        table(code);
    // Deflections at 11 places along each member, in the directions in which members displace.
    CReportTable* deflections = table(tbMemberDeflections);
    deflections->memberOffsets(11);
    deflections->removeAllColumns();
    deflections->addColumn(fdResultCase);
    deflections->addColumn(fdMember);
    deflections->addColumn(fdStation);
    static const int directions[6] = {1, 2, 4, 8, 16, 32};
    for (int i = 0; i < 6; ++i)
        if (theStructure.canMembersDisplace(directions[i]))
            deflections->addColumn(fdDeflectionX + i);
    return report;
}

int CMainApp::runBatch()
{
    const QString previousProject = ini.file().currentProjectPath;
    ini.file().currentProjectPath = programState().batchInputPath;
    const int exitCode = runBatchSteps();
    ini.file().currentProjectPath = previousProject;
    theController.resetNewProject();
    return exitCode;
}

int CMainApp::runBatchSteps()
{
    const QString& input = programState().batchInputPath;
    const QString& output = programState().batchOutputPath;
    if (!programState().batchCommandLineError.isEmpty()) {
        errorLine(programState().batchCommandLineError);
        return kBatchNotAnalysed;
    }
    if (output.isEmpty()) {
        errorLine(QStringLiteral("No output file: '%1' has no extension to replace; name one with -o.").arg(input));
        return kBatchOutputNotWritten;
    }
    if (sameFile(input, output)) {
        errorLine(QStringLiteral("The output file '%1' is the input file; nothing was written.").arg(output));
        return kBatchOutputNotWritten;
    }

    // An input that cannot be read.
    if (const QString problem = FileAccessProblem(input); !problem.isEmpty()) {
        const QString line = QStringLiteral("Could not open file: '%1'").arg(input);
        errorLine(line + QStringLiteral(" (") + problem + QLatin1Char(')'));
        return writeOutput(output, {line}) ? kBatchNotAnalysed : kBatchOutputNotWritten;
    }

    // A clean project.
    theEngine.stopBackgroundEngine(false);
    if (m_pMainWnd)
        m_pMainWnd->commands<CFileCommands>()->resetForNewProject();
    OnFileNew();
    theProject.performance(1, 0, 0, 0, 0);
    theProject.setAutoModeShapes(false, 0);
    theProject.designCriteria().setStaticAnalysisType(0);
    theProject.emptyLoadCaseGroups();
    // The custom report styles as the style file holds them (a file that cannot be used is
    // reported; the built-in report is then written).
    if (programState().batchReportStyle >= 1)
        if (const QString problem = theStyleManager().restoreFromFile(); !problem.isEmpty())
            errorLine(problem);

    // Only a STAAD input file is analysed, whatever its name.
    if (DetermineFileType(input) != qftSTAAD) {
        errorLine(QStringLiteral("'%1' is not a STAAD input file; nothing was analysed.").arg(input));
        return kBatchNotAnalysed;
    }
    const CSTAADReadResult read = ReadSTAADFile(input);
    if (!read.ok()) {
        errorLine(read.error);
        return writeOutput(output, {read.error}) ? kBatchNotRead : kBatchOutputNotWritten;
    }
    // Lines the model does not follow: the run goes on, and its exit code says so.
    for (const QString& line : read.passedOver)
        errorLine(QStringLiteral("Passed over: ") + line);
    if (theProject.title().isEmpty())
        theProject.title(input);
    else
        theProject.billing(input);

    // The analysis, on this thread; the engine's diagnostics are collected as it runs.
    theEngine.setHWND(m_pMainWnd);
    CAnalysisState noFrame;
    CAnalysisState& analysis = m_pMainWnd ? m_pMainWnd->commands<CAnalysisCommands>()->analysisState() : noFrame;
    analysis.diagnostics.clear();
    analysis.running = true;
    const ETTaskError result = theEngine.batchAnalyze(false, false);
    analysis.running = false;
    if (result != TASK_SUCCESS) {
        QStringList lines{QStringLiteral("Input file was read OK, analysis failed error code = %1").arg(int(result))};
        lines << analysis.diagnostics;
        for (const QString& line : lines)
            errorLine(line);
        return writeOutput(output, lines) ? kBatchAnalysisFailed : kBatchOutputNotWritten;
    }

    CReport report = BatchResultsReport();
    QString error;
    if (!CreateAndWriteTabDelimitedFile(report, output, &error, true)) {
        errorLine(error);
        return kBatchOutputNotWritten;
    }
    if (!read.passedOver.isEmpty()) {
        errorLine(QStringLiteral("The model analysed differs from '%1': %2 line(s) of it were passed over.")
                      .arg(input)
                      .arg(read.passedOver.size()));
        return kBatchModelDiffers;
    }
    return kBatchAnalysed;
}
