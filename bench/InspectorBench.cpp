// The Modify tab after a selection change in a model view with 100,000 selected nodes: the
// selection counted per type, a node inspector built and loaded (every node compared with the
// first), and the grid filled. Goal: under 0.1 s. The same with 200,000 selected members and the
// member inspector (goal: under 0.2 s), and one edit of the members applied to all of them.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/Inspector.h"
#include "dialogs/inspectors/MemberInspector.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 100000;
constexpr int kMembers = 200000;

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

// The Modify tab after a selection change with 200,000 selected members (a frame of beams along
// X between 200,001 nodes): the member inspector built, loaded (every member compared with the
// first) and filled. Goal: under 0.2 s. Then one edit (Simple Connect) applied to all of them
// through the controller, and undone.
void buildMembers()
{
    theController.openNewProject();
    theController.modify(esSpaceFrame);
    theModel.clear();
    std::vector<CNode*> nodes;
    nodes.reserve(kMembers + 1);
    for (int i = 0; i <= kMembers; ++i) {
        auto* node = new CNode(12.0 * (i % 1000), 120.0 * (i / 1000), 0.0);
        theModel.add(node);
        nodes.push_back(node);
    }
    for (int i = 0; i < kMembers; ++i) {
        auto* member = new CMember(nodes[size_t(i)], nodes[size_t(i) + 1]);
        member->select();
        theModel.add(member);
    }
}

void BM_SelectionChangeWithManyMembers(benchmark::State& state)
{
    buildMembers();
    CWindowFilter filter(wtModel);
    CEditGrid grid;
    grid.resize(300, 900);
    grid.OnWindowChange(filter, nullptr);
    for (auto _ : state) {
        grid.OnSelectionChange(nullptr);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.counters["members"] = grid.inspector() ? grid.inspector()->Count() : 0;
}
BENCHMARK(BM_SelectionChangeWithManyMembers)->Unit(benchmark::kMillisecond);

void BM_EditOfManyMembers(benchmark::State& state)
{
    buildMembers();
    CMemberInspector inspector;
    inspector.Load();
    for (auto _ : state) {
        if (!inspector.SelectDropItem(CMemberInspector::rowConnectionType, 2) || !inspector.Apply())
            state.SkipWithError("the edit was refused");
        state.PauseTiming();
        theController.undoLastChange();
        inspector.Load();
        state.ResumeTiming();
    }
    state.counters["members"] = inspector.Count();
    theModel.clear();
}
BENCHMARK(BM_EditOfManyMembers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
