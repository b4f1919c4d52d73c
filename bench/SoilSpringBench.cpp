// The soil spring generator under a mat foundation of 100 x 100 plates (10,201 corner nodes), all
// selected: a first run that makes the springs, then a run that replaces them, each one undo step
// taken back before the next iteration. Counters give the seconds of each run. Goal: each run
// under two seconds.
#include "BVUser/Controller.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"
#include "tools/SoilSpringGenerator.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSide = 100;

void buildMat()
{
    theController.openNewProject();
    theStructure.setType(esSpaceFrame);
    std::vector<CNode*> nodes;
    for (int j = 0; j <= kSide; ++j)
        for (int i = 0; i <= kSide; ++i) {
            nodes.push_back(new CNode(i * 24.0, j * 24.0, 0));
            theModel.add(nodes.back());
        }
    const auto at = [&](int i, int j) { return nodes[size_t(j * (kSide + 1) + i)]; };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            auto* plate = new CPlanar(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            theModel.add(plate);
            plate->select();
        }
    theController.clearUndoList();
}

void BM_SoilSpringsUnderAMat(benchmark::State& state)
{
    buildMat();
    SetProgressDialogWindowsEnabled(false);
    ResetSoilSpringSettings();
    double firstSeconds = 0, replaceSeconds = 0;
    int springs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        GenerateSoilSprings();
        firstSeconds = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        GenerateSoilSprings();
        replaceSeconds = double(timer.nsecsElapsed()) / 1e9;
        springs = theModel.elements(eeSpring, EScope::All).size();
        if (springs != (kSide + 1) * (kSide + 1)) {
            state.SkipWithError("not one spring at each node");
            return;
        }
        state.PauseTiming();
        theController.undoLastChange();
        theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["first_s"] = firstSeconds;
    state.counters["replace_s"] = replaceSeconds;
    state.counters["springs"] = springs;
}
BENCHMARK(BM_SoilSpringsUnderAMat)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
