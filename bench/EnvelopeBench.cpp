// The envelope of the results of the engine benchmark's building of 10,000 nodes (a moment frame
// on a plan of 50 x 50 column lines, three storeys): its ten load cases and ten combinations of
// them, twenty result cases in all. Goal: taking the envelope costs less than analysing the
// building for one load case, which BM_BuildingOneCaseAnalysis measures beside it.
#include "AnalysedBuilding.h"

#include "BVUser/Controller.h"
#include "QMTData/Envelope.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// The building with its ten cases and ten combinations analysed (once for every benchmark).
bool analysedWithCombinations()
{
    static const bool done = [] {
        bvbench::buildAnalysedBuilding();
        for (int i = 1; i <= 10; ++i) {
            auto* f = new CFactoredCase(QStringLiteral("Combination %1").arg(i));
            theProject.add(f);
            // Dead load with one other case each, the last with two.
            CLoadCase* dead = theProject.loadCase(lcService, 1);
            CLoadCase* other = theProject.loadCase(lcService, 1 + i % 10);
            f->addLoadCase(dead);
            f->factor(dead, 1.2);
            if (other != dead) {
                f->addLoadCase(other);
                f->factor(other, i % 2 ? 1.6 : -0.8);
            }
        }
        theProject.calculateEnvelopes(false);
        return theEngine.batchAnalyze(false, true) == TASK_SUCCESS;
    }();
    return done;
}

void BM_BuildingEnvelope(benchmark::State& state)
{
    if (!analysedWithCombinations()) {
        state.SkipWithError("the building was not analysed");
        return;
    }
    const std::vector<const CResultCase*> sources = EnvelopeSources(theProject);
    for (auto _ : state)
        if (!theProject.makeEnvelopes())
            state.SkipWithError("no envelope");
    state.counters["result_cases"] = double(sources.size());
    state.counters["stations"] = sources.empty() ? 0.0 : double(sources.front()->layout()->stationCount());
}
BENCHMARK(BM_BuildingEnvelope)->Unit(benchmark::kMillisecond)->Iterations(3);

// The analysis of the building for its first load case alone, set-up and factorisation included.
void BM_BuildingOneCaseAnalysis(benchmark::State& state)
{
    if (!analysedWithCombinations()) {
        state.SkipWithError("the building was not analysed");
        return;
    }
    for (int i = 1; CLoadCase* lc = theProject.anyLoadCase(i); ++i)
        lc->setIgnoreFlag(i > 1);
    for (auto _ : state)
        if (theEngine.batchAnalyze(false, true) != TASK_SUCCESS)
            state.SkipWithError("the analysis failed");
    state.counters["result_cases"] = theProject.resultCases(false);
    for (int i = 1; CLoadCase* lc = theProject.anyLoadCase(i); ++i)
        lc->setIgnoreFlag(false);
}
BENCHMARK(BM_BuildingOneCaseAnalysis)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
