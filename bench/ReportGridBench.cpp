// The spreadsheet report view: a report of 50,000 rows and 10 columns (a page set's table) written
// into the grid, and the grid saved as an .xlsx workbook. The goal is under 3 s each. Part of
// bench_Brevant10 (its main makes the application).
#include "QMTData/DataTable.h"
#include "QMTData/ReportPageSet.h"
#include "results/ObjGridView.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

CReport largeReport()
{
    constexpr int rows = 50000;
    constexpr int cols = 10;
    CDataTable table(cols, 1);
    table.setTitle(QStringLiteral("Member End Forces"));
    std::vector<CDataTableCell> heading;
    for (int c = 0; c < cols; ++c)
        heading.push_back({QStringLiteral("Value %1").arg(c + 1), true});
    table.addRow(heading);
    for (int r = 0; r < rows; ++r) {
        std::vector<CDataTableCell> row;
        row.push_back({QStringLiteral("M%1").arg(r + 1)});
        for (int c = 1; c < cols; ++c)
            row.push_back({QString::number(r * 0.125 - c * 3.5, 'f', 3)});
        table.addRow(row);
    }
    CReportPage page(QStringLiteral("Results"));
    CReportPage::Section section;
    section.tables.push_back(std::move(table));
    page.addSection(section);
    auto set = std::make_unique<CReportPageSet>(0, QStringLiteral("Results"));
    set->addPage(page);
    CReport report(QStringLiteral("Large"));
    report.addObject(std::move(set));
    return report;
}

void FillGridFromReport(benchmark::State& state)
{
    const CReport report = largeReport();
    for (auto _ : state) {
        CObjGridView view;
        view.setReport(report);
        benchmark::DoNotOptimize(view.lastRow());
    }
}
BENCHMARK(FillGridFromReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void SaveReportGrid(benchmark::State& state)
{
    CObjGridView view;
    view.setReport(largeReport());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    for (auto _ : state) {
        QString error;
        if (!view.SaveAsExcelFile(path, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(SaveReportGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
