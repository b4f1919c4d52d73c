// Inputs that are legal but large, at the sizes that once took minutes; each should take well under
// 2 s, growing about linearly with its size:
// - STAAD input: a REPEAT of 5,000, 20,000 and 100,000 copies of a two-joint, one-member frame
//   (joints and members); one joint generation line of 1,000,000 joints; a 4-joint frame with
//   20,000 load cases through the batch run's steps (read, analysis, "Batch Results" report);
// - DXF drawings: a layer name of 5,000 characters, a 2 MB MTEXT, a 5 MB line, and 5,000, 10,000
//   and 20,000 separate lines imported into a new project;
// - the spreadsheet grid: one cell changed under 5,000 cells of =SUM(A1:A5000).
#include "BVUser/Controller.h"
#include "BVUser/DxfConversion.h"
#include "QMTCore/Drawing.h"
#include "QMTCore/Spreadsheet.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportFile.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "shell/MainApp.h"
#include "toolkit/core/MessageBoxResponder.h"
#include "tools/STAADReader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class QuietResponder : public CMessageBoxResponder
{
public:
    int respond(const Request& request) override { return defaultAnswer(request.type); }
};

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString& name, const QByteArray& contents)
{
    const QString path = scratch().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contents) != contents.size())
        return {};
    return path;
}

// Reads a STAAD file into a new project; false, with the error given to the state, when it fails.
bool readStaad(benchmark::State& state, const QString& path)
{
    state.PauseTiming();
    theController.resetNewProject();
    theController.newProjectSetup(true);
    state.ResumeTiming();
    if (const QString error = ReadSTAADFile(path).error; !error.isNull()) {
        state.SkipWithError(error.left(200).toUtf8().constData());
        return false;
    }
    return true;
}

void BM_StaadRepeat(benchmark::State& state)
{
    const int copies = int(state.range(0));
    const QString path = writeFile(QStringLiteral("repeat.std"),
                                   "STAAD SPACE\nUNIT FEET KIP\nJOINT COORDINATES\n"
                                   "1 0 0 0; 2 10 0 0\nREPEAT "
                                       + QByteArray::number(copies) + " 0 0 10\nMEMBER INCIDENCES\n1 1 2\nREPEAT "
                                       + QByteArray::number(copies) + " 1 2\nFINISH\n");
    for (auto _ : state)
        if (!readStaad(state, path))
            break;
    state.counters["joints"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}
BENCHMARK(BM_StaadRepeat)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StaadJointGeneration1000000(benchmark::State& state)
{
    const QString path =
        writeFile(QStringLiteral("generation.std"),
                  "STAAD SPACE\nUNIT FEET KIP\nJOINT COORDINATES\n1 0 0 0 1000000 999999 0 0\nFINISH\n");
    for (auto _ : state)
        if (!readStaad(state, path))
            break;
    state.counters["joints"] = theModel.nodes(EScope::All).size();
}
BENCHMARK(BM_StaadJointGeneration1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The portal frame under 20,000 load cases of a joint load each, as the batch run takes it.
void BM_StaadLoadCases20000Batch(benchmark::State& state)
{
    constexpr int cases = 20000;
    QByteArray text =
        "STAAD PLANE\nUNIT INCHES KIP\nJOINT COORDINATES\n1 0 0 0; 2 0 144 0; 3 240 144 0; 4 240 0 0\n"
        "MEMBER INCIDENCES\n1 1 2; 2 2 3; 3 4 3\nMEMBER PROPERTY\n1 TO 3 PRISMATIC AX 10 IZ 300 IY 100 IX 10\n"
        "CONSTANTS\nE 29000 ALL\nPOISSON 0.3 ALL\nSUPPORTS\n1 4 FIXED\n";
    for (int i = 1; i <= cases; ++i)
        text += "LOAD " + QByteArray::number(i) + "\nJOINT LOAD\n2 FX " + QByteArray::number(1 + i % 7) + "\n";
    text += "PERFORM ANALYSIS\nFINISH\n";
    const QString path = writeFile(QStringLiteral("cases.std"), text);
    const QString output = scratch().filePath(QStringLiteral("cases.txt"));
    double read = 0, analysis = 0, report = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!readStaad(state, path))
            break;
        read = timer.nsecsElapsed() / 1e9;
        timer.restart();
        if (const ETTaskError result = theEngine.batchAnalyze(false, false); result != TASK_SUCCESS) {
            state.SkipWithError("analysis failed");
            break;
        }
        analysis = timer.nsecsElapsed() / 1e9;
        timer.restart();
        CReport batchReport = BatchResultsReport();
        QString error;
        if (!CreateAndWriteTabDelimitedFile(batchReport, output, &error, true)) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        report = timer.nsecsElapsed() / 1e9;
    }
    state.counters["read_s"] = read;
    state.counters["analysis_s"] = analysis;
    state.counters["report_s"] = report;
    state.counters["cases"] = theProject.loadCases(lcService);
}
BENCHMARK(BM_StaadLoadCases20000Batch)->Unit(benchmark::kMillisecond)->Iterations(1);

QByteArray dxfPair(int code, const QByteArray& value)
{
    return QByteArray::number(code) + '\n' + value + '\n';
}

QByteArray dxfLine(const QByteArray& layer, double x1, double y1, double x2, double y2)
{
    return dxfPair(0, "LINE") + dxfPair(8, layer) + dxfPair(10, QByteArray::number(x1))
        + dxfPair(20, QByteArray::number(y1)) + dxfPair(30, "0") + dxfPair(11, QByteArray::number(x2))
        + dxfPair(21, QByteArray::number(y2)) + dxfPair(31, "0");
}

QByteArray dxfDrawing(const QByteArray& tables, const QByteArray& entities)
{
    return tables + dxfPair(0, "SECTION") + dxfPair(2, "ENTITIES") + entities + dxfPair(0, "ENDSEC")
        + dxfPair(0, "EOF");
}

// Reads and imports a drawing into a new project, as File Open of a drawing does.
void importDrawing(benchmark::State& state, const QByteArray& contents)
{
    const QString path = writeFile(QStringLiteral("drawing.dxf"), contents);
    for (auto _ : state) {
        state.PauseTiming();
        theController.openNewProject();
        state.ResumeTiming();
        CDrawing drawing;
        if (!drawing.LoadDXFFile(path)) {
            state.SkipWithError(drawing.errorString().left(200).toUtf8().constData());
            break;
        }
        dxfImportData options;
        CountDxfEntities(drawing, options);
        QString why;
        if (!ImportDxfEntities(drawing, options, nullptr, &why)) {
            state.SkipWithError(why.left(200).toUtf8().constData());
            break;
        }
        theController.clearUndoList();
    }
    state.counters["file_MB"] = contents.size() / 1e6;
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}

void BM_DxfLayerName5000Characters(benchmark::State& state)
{
    const QByteArray layer(5000, 'N');
    const QByteArray tables = dxfPair(0, "SECTION") + dxfPair(2, "TABLES") + dxfPair(0, "TABLE") + dxfPair(2, "LAYER")
        + dxfPair(0, "LAYER") + dxfPair(2, layer) + dxfPair(70, "0") + dxfPair(0, "ENDTAB") + dxfPair(0, "ENDSEC");
    importDrawing(state, dxfDrawing(tables, dxfLine(layer, 0, 0, 0, 120)));
}
BENCHMARK(BM_DxfLayerName5000Characters)->Unit(benchmark::kMillisecond)->Iterations(1);

// A drawing of one text entity (MTEXT, TEXT) of that many characters, and a line.
QByteArray drawingWithText(const QByteArray& kind, int characters)
{
    return dxfDrawing({},
                      dxfPair(0, kind) + dxfPair(8, "0") + dxfPair(10, "0") + dxfPair(20, "0") + dxfPair(30, "0")
                          + dxfPair(1, QByteArray(characters, 'M')) + dxfLine("0", 0, 0, 0, 120));
}

void BM_DxfMText2MB(benchmark::State& state)
{
    importDrawing(state, drawingWithText("MTEXT", 2000000));
}
BENCHMARK(BM_DxfMText2MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DxfLine5MB(benchmark::State& state)
{
    importDrawing(state, drawingWithText("TEXT", 5000000));
}
BENCHMARK(BM_DxfLine5MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// Lines that do not meet: two nodes each.
void BM_DxfSeparateLines(benchmark::State& state)
{
    QByteArray lines;
    for (int i = 0; i < state.range(0); ++i)
        lines += dxfLine("0", (i % 100) * 24.0, (i / 100) * 24.0, (i % 100) * 24.0 + 12, (i / 100) * 24.0 + 12);
    importDrawing(state, dxfDrawing({}, lines));
}
BENCHMARK(BM_DxfSeparateLines)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 5,000 numbers in column A and 5,000 cells of =SUM(A1:A5000) in column B; one number changed and
// every result asked for again.
void BM_SheetSumsOfOneColumn5000(benchmark::State& state)
{
    constexpr int rows = 5000;
    CSpreadsheet sheet(rows, 2);
    sheet.setUndoEnabled(false);
    for (int r = 1; r <= rows; ++r) {
        sheet.putCell(r, 1, QString::number(r), 0);
        sheet.putCell(r, 2, QStringLiteral("=SUM(A1:A5000)"), 0);
    }
    sheet.result(1, 2);
    int value = 0;
    for (auto _ : state) {
        sheet.setValue(1, 1, QString::number(++value));
        double total = 0;
        for (int r = 1; r <= rows; ++r)
            total += sheet.result(r, 2).number;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SheetSumsOfOneColumn5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietResponder responder;
    AfxSetMessageBoxResponder(&responder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
