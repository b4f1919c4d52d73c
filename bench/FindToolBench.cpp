// The find tool on a model of 100,000 nodes: its node table built and shown (goal: under 1 s),
// and the rows' selection marks refreshed after a selection change with every tenth node selected
// (goal: under 0.2 s). Part of bench_Brevant10 (its main makes the application).
#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/ReportTable.h"
#include "shell/FindTool.h"

#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kFindNodes = 100000;

// A new project of 100,000 nodes and a find tool shown on it.
std::unique_ptr<CFindTool> toolOnNodes()
{
    theController.openNewProject();
    theModel.clear();
    for (int i = 0; i < kFindNodes; ++i)
        theModel.add(new CNode(12.0 * (i % 400), 12.0 * (i / 400), (i % 7) * 6.0));
    auto tool = std::make_unique<CFindTool>();
    tool->Create(nullptr, QStringLiteral("FindTool"));
    tool->resize(1200, 300);
    tool->show();
    return tool;
}

void FindToolNodeTable(benchmark::State& state)
{
    const auto tool = toolOnNodes();
    const CWindowFilter filter(wtModel);
    for (auto _ : state) {
        tool->OnWindowChange(filter, true);
        benchmark::DoNotOptimize(tool->list()->model()->rowCount());
    }
    state.counters["rows"] = tool->currentTable() ? tool->currentTable()->rows() : 0;
    theModel.clear();
}
BENCHMARK(FindToolNodeTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void FindToolSelectionRefresh(benchmark::State& state)
{
    const auto tool = toolOnNodes();
    tool->OnWindowChange(CWindowFilter(wtModel), true);
    for (int i = 1; i <= theModel.nodes(EScope::All).size(); i += 10)
        theModel.node(i, EScope::All)->select();
    for (auto _ : state) {
        tool->refreshSelection();
        benchmark::DoNotOptimize(tool->list()->selectionModel()->hasSelection());
    }
    theModel.clear();
}
BENCHMARK(FindToolSelectionRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
