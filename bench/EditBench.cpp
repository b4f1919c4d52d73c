// Edit > Delete and its undo, a load entry's Delete of the selected loads of a kind and its undo,
// Load > Scale Loads and Analysis > Check Model on the project of 100,000 nodes, 200,000 members
// and 210,000 loads, with everything selected for the edits (the loads of "Dead", the case the
// model window shows). Counters give the seconds of each step. Goal: each under two seconds.
#include "LargeProjectGenerator.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTData/CheckManager.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogController.h"
#include "shell/SelectionEdits.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

CServiceCase* deadCase()
{
    return static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
}

void selectEverything()
{
    for (CNode* n : theModel.nodes(EScope::All))
        n->select();
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        e->select();
    CServiceCase* dead = deadCase();
    for (int i = 1; i <= dead->elementLoads(eeMember); ++i)
        dead->elementLoad(eeMember, i)->select();
}

void BM_DeleteEverythingAndUndo(benchmark::State& state)
{
    bvbench::buildLargeProject();
    selectEverything();
    double deleteSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DeleteSelectedItems(DialogController(), deadCase());
        deleteSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (theModel.nodes(EScope::All).size() != 0) {
            state.SkipWithError("not everything was deleted");
            return;
        }
        timer.restart();
        theController.undoLastChange();
        undoSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (theModel.elements(eeMember, EScope::All).size() != 200000) {
            state.SkipWithError("the undo did not bring the members back");
            return;
        }
    }
    state.counters["delete_s"] = deleteSeconds;
    state.counters["undo_s"] = undoSeconds;
    state.counters["loads"] =
        deadCase()->loads() + static_cast<CServiceCase*>(theProject.loadCase(lcService, 2))->loads();
}
BENCHMARK(BM_DeleteEverythingAndUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScaleSelectedLoads(benchmark::State& state)
{
    bvbench::buildLargeProject();
    selectEverything();
    for (auto _ : state) {
        TChangeGroup<CDialogController> step(DialogController(), QStringLiteral("Adjust Selected Loads"));
        ScaleSelectedLoads(DialogController(), *deadCase(), 1.5, 0.0);
    }
    state.counters["loads"] = deadCase()->elementLoads(eeMember, true);
}
BENCHMARK(BM_ScaleSelectedLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

// A load entry's Delete for its kind (the member loads of "Dead" selected), and its undo.
void BM_DeleteSelectedMemberLoads(benchmark::State& state)
{
    bvbench::buildLargeProject();
    selectEverything();
    CServiceCase* dead = deadCase();
    const int before = dead->elementLoads(eeMember);
    double deleteSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CControllerHandOver::removeSelectedLoads(dead, lkMember, QStringLiteral("Delete Member Loads"));
        deleteSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (dead->elementLoads(eeMember) != 0) {
            state.SkipWithError("not every selected load was deleted");
            return;
        }
        timer.restart();
        theController.undoLastChange();
        undoSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (dead->elementLoads(eeMember) != before) {
            state.SkipWithError("the undo did not bring the loads back");
            return;
        }
    }
    state.counters["delete_s"] = deleteSeconds;
    state.counters["undo_s"] = undoSeconds;
    state.counters["loads"] = before;
}
BENCHMARK(BM_DeleteSelectedMemberLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

// Analysis > Check Model on the whole project (its free-node check asks about every node).
void BM_CheckModel(benchmark::State& state)
{
    bvbench::buildLargeProject();
    for (auto _ : state) {
        theCheckManager.reset();
        if (theCheckManager.CheckModel(0)) {
            state.SkipWithError("the generated model has faults");
            return;
        }
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
}
BENCHMARK(BM_CheckModel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
