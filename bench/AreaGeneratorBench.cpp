// The area generator's "all possible" method on a generated 10 x 10-bay, 10-storey frame (1,331
// nodes, 3,410 members), under the wait cursor as the Model command runs it. Goal: under 10 s.
// Each run starts from the frame without areas (the previous run is undone untimed).
#include "FrameProjectGenerator.h"

#include "shell/AreaGenerator.h"
#include "toolkit/WaitCursor.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateAllPossibleAreas(benchmark::State& state)
{
    theController.openNewProject();
    bvbench::FrameProject p;
    p.bays = int(state.range(0));
    p.storeys = int(state.range(1));
    QString why;
    if (!bvbench::buildFrameProject(p, &why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    theController.clearUndoList();
    int areas = 0;
    for (auto _ : state) {
        {
            const CWaitCursor wait;
            CAreaGenerator generator(nullptr);
            generator.generatePlanarAreas(false);
        }
        state.PauseTiming();
        areas = theModel.areas(EScope::All).size();
        if (areas > 0)
            theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    state.counters["areas"] = areas;
}
BENCHMARK(BM_GenerateAllPossibleAreas)->Args({10, 10})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
