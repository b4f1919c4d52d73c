// The work of the Rotate Model and Rename dialogs' OK on a model of 100,000 nodes: every node
// turned 90 degrees about Z (goal: under 2 s) and every node renamed in X, Y, Z order, with its
// temporary pass (goal: under 5 s). Each is one undo step, taken back after each run.
#include "BVUser/Controller.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "dialogs/model/RenameDialog.h"
#include "dialogs/model/RotateDialog.h"

#include <benchmark/benchmark.h>

#include <numbers>

namespace {

constexpr int kToolNodes = 100000;

void buildNodes()
{
    theController.openNewProject();
    theController.modify(esSpaceFrame);
    theModel.clear();
    for (int i = 0; i < kToolNodes; ++i)
        theModel.add(new CNode(12.0 * (i % 400), 12.0 * (i / 400), (i % 7) * 6.0));
    theController.clearUndoList();
}

void BM_RotateManyNodes(benchmark::State& state)
{
    buildNodes();
    const double centre[3] = {0, 0, 0};
    const double axis[3] = {0, 0, 1};
    for (auto _ : state) {
        QString reason;
        const bool ok = TRotateDialog::rotate(false, centre, axis, std::numbers::pi / 2, reason);
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    theController.closeProject();
}
BENCHMARK(BM_RotateManyNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenameManyNodes(benchmark::State& state)
{
    buildNodes();
    for (auto _ : state) {
        QString reason;
        const auto result = TRenameDialog::rename(TRenameDialog::rcAllNodes, esoXYZ, QStringLiteral("J"), 1, 1, reason);
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    theController.closeProject();
}
BENCHMARK(BM_RenameManyNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
