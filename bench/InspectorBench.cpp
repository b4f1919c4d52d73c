// The Modify tab after a selection change in a model view with 100,000 selected nodes: the
// selection counted per type, a node inspector built and loaded (every node compared with the
// first), and the grid filled. Goal: under 0.1 s.
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/Inspector.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 100000;

void BM_SelectionChangeWithManyNodes(benchmark::State& state)
{
    theModel.clear();
    for (int i = 0; i < kNodes; ++i) {
        auto* node = new CNode(12.0 * (i % 400), 12.0 * (i / 400), (i % 7) * 6.0);
        node->select();
        theModel.add(node);
    }
    CWindowFilter filter(wtModel);
    CEditGrid grid;
    grid.resize(300, 600);
    grid.OnWindowChange(filter, nullptr);
    for (auto _ : state) {
        grid.OnSelectionChange(nullptr);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.counters["nodes"] = grid.inspector() ? grid.inspector()->Count() : 0;
    theModel.clear();
}
BENCHMARK(BM_SelectionChangeWithManyNodes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
