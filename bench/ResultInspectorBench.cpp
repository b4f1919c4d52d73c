// The Modify tab of a result view on the engine benchmark's building (10,000 nodes, about 14,700
// members, ten analysed load cases) as on a selection change: the result inspector built and every
// shown row filled, first over the whole model (the statics check and self weight included), then
// with one column line of members selected. Goal: under 0.3 s.
#include "AnalysedBuilding.h"

#include "QMTData/ResultCase.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/Inspector.h"

#include <benchmark/benchmark.h>

namespace {

bool analysed()
{
    static const bool done = [] {
        bvbench::buildAnalysedBuilding();
        return theController.hasValidResults(-1);
    }();
    return done;
}

// Each iteration shows another of the ten cases (first fill of its results) and, with a
// selection, selects another column line of 150 members first (a selection change).
void fill(benchmark::State& state, bool selection)
{
    if (!analysed()) {
        state.SkipWithError("the building was not analysed");
        return;
    }
    theModel.unSelectEverything();
    CWindowFilter filter(wtResults);
    CEditGrid grid;
    grid.resize(300, 900);
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CLoadCase* lc = theProject.loadCase(lcService, 1 + iteration % 10);
        filter.setLoadCase(lc);
        filter.setResultCase(lc->resultCase(kFirstOrderResultTime));
        theModel.unSelectEverything();
        if (selection)
            for (int i = 1; i <= 150; ++i)
                theModel.element(eeMember, 150 * (iteration % 90) + i, EScope::All)->select();
        ++iteration;
        state.ResumeTiming();
        grid.OnWindowChange(filter, nullptr);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.counters["rows"] = grid.GetRowCount();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    theModel.unSelectEverything();
}

void BM_ResultInspectorWholeModel(benchmark::State& state)
{
    fill(state, false);
}
BENCHMARK(BM_ResultInspectorWholeModel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResultInspectorSelectedMembers(benchmark::State& state)
{
    fill(state, true);
}
BENCHMARK(BM_ResultInspectorSelectedMembers)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
