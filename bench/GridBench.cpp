// The spreadsheet grid's workbooks: a grid of 50,000 rows and 10 columns (nine columns of numbers
// and a formula summing each row) saved as .xlsx, and the workbook read back into a grid. The
// goal is under 3 s each.
#include "QMTCore/Spreadsheet.h"
#include "QMTCore/XlsxFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 10;

void fill(CSpreadsheet& s)
{
    s.setUndoEnabled(false);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c < kCols; ++c)
            s.setValue(r, c, QString::number(r * 0.25 + c * 1.5, 'g', 10));
        s.setValue(r, kCols, QStringLiteral("=SUM(A%1..I%1)").arg(r));
    }
    CGridStyle bold;
    bold.bold = true;
    s.applyStyle({1, 1, 1, kCols}, bold);
}

void SaveXlsx(benchmark::State& state)
{
    CSpreadsheet s(kRows, kCols);
    fill(s);
    s.result(1, kCols); // formulas worked out before the clock starts
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!CXlsxFile::write(s, path, error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(SaveXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadXlsx(benchmark::State& state)
{
    CSpreadsheet s(kRows, kCols);
    fill(s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
    QString error;
    if (!CXlsxFile::write(s, path, error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        CSpreadsheet back(100, 26);
        if (!CXlsxFile::read(path, back, error))
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(back.displayText(kRows, kCols)); // formulas worked out again
    }
}
BENCHMARK(ReadXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
