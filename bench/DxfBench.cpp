// DXF drawings through the controller: importing a generated drawing of 100,000 lines into an
// empty project (reading, checking and converting it, nodes shared where lines meet), and exporting
// the file benchmark's model of 200,000 members (100,000 nodes) as a drawing, which includes reading
// the written file back to check it. Goals: the import under 5 s, the export under 3 s.
#include "LargeProjectGenerator.h"

#include "BVUser/Controller.h"
#include "BVUser/DxfConversion.h"
#include "QMTCore/Drawing.h"
#include "QMTCore/DxfFileWrite.h"
#include "QMTData/Model.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A plane grid of 224 x 224 bays drawn as single lines: 100,352 lines meeting at 50,625 points.
QString drawingOf100000Lines(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("lines.dxf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    constexpr int bays = 224;
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    auto line = [&](double x1, double y1, double x2, double y2) {
        text += "0\nLINE\n8\nGrid\n10\n" + QByteArray::number(x1) + "\n20\n" + QByteArray::number(y1) + "\n30\n0\n11\n"
            + QByteArray::number(x2) + "\n21\n" + QByteArray::number(y2) + "\n31\n0\n";
    };
    for (int j = 0; j <= bays; ++j)
        for (int i = 0; i < bays; ++i) {
            line(i * 120.0, j * 120.0, (i + 1) * 120.0, j * 120.0);
            line(j * 120.0, i * 120.0, j * 120.0, (i + 1) * 120.0);
        }
    text += "0\nENDSEC\n0\nEOF\n";
    f.write(text);
    return path;
}

void BM_ImportDxf100000Lines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = drawingOf100000Lines(dir);
    for (auto _ : state) {
        state.PauseTiming();
        theController.openNewProject();
        state.ResumeTiming();
        CDrawing drawing;
        if (!drawing.LoadDXFFile(path)) {
            state.SkipWithError(drawing.errorString().toUtf8().constData());
            break;
        }
        dxfImportData options;
        CountDxfEntities(drawing, options);
        if (!ImportDxfEntities(drawing, options)) {
            state.SkipWithError("nothing imported");
            break;
        }
        theController.clearUndoList();
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}
BENCHMARK(BM_ImportDxf100000Lines)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportDxf200000Members(benchmark::State& state)
{
    bvbench::buildLargeProject();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("model.dxf"));
    dxfExportData data;
    for (auto _ : state) {
        CDxfFileWrite writer;
        if (!writer.Create(path, true)) {
            state.SkipWithError(writer.errorString().toUtf8().constData());
            break;
        }
        InsertDxfEntities(writer, data);
        if (!writer.Close()) {
            state.SkipWithError(writer.errorString().toUtf8().constData());
            break;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["points"] = data.nodes;
    state.counters["lines"] = data.members;
}
BENCHMARK(BM_ExportDxf200000Members)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
