// Edit > Delete and its undo, a load entry's Delete of the selected loads of a kind and its undo,
// Load > Scale Loads and Analysis > Check Model on the project of 100,000 nodes, 200,000 members
// and 210,000 loads, with everything selected for the edits (the loads of "Dead", the case the
// model window shows), and Edit > Delete of the top levels of the building (their nodes and the
// members at them, whose loads go along) with its undo and redo. Counters give the seconds of each
// step. Goal: each under two seconds.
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

// The seconds a step takes.
template <class Step>
double secondsOf(const Step& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_DeleteEverythingAndUndo(benchmark::State& state)
{
    bvbench::buildLargeProject();
    selectEverything();
    double deleteSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        deleteSeconds = secondsOf([] { DeleteSelectedItems(DialogController(), deadCase()); });
        if (theModel.nodes(EScope::All).size() != 0) {
            state.SkipWithError("not everything was deleted");
            return;
        }
        undoSeconds = secondsOf([] { theController.undoLastChange(); });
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

// Edit > Delete of the nodes above level 6 and the members at them (the loads on those members go
// along), its undo and its redo, on the whole project and on one with a grid side of 50 (a quarter
// of the nodes and members).
void BM_DeleteTopLevelsAndUndo(benchmark::State& state)
{
    bvbench::buildLargeProject(int(state.range(0)));
    const double above = 6.5 * 144.0;
    int nodes = 0;
    for (CNode* n : theModel.nodes(EScope::All))
        if (n->z() > above) {
            n->select();
            ++nodes;
        }
    int members = 0;
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        if (e->node(1)->isSelected() || e->node(2)->isSelected()) {
            e->select();
            ++members;
        }
    const int allNodes = theModel.nodes(EScope::All).size();
    const int allMembers = theModel.elements(eeMember, EScope::All).size();
    const int loads = deadCase()->loads();
    const CNode* firstLeft = theModel.node(1, EScope::All);
    const CElement* lastLeft = theModel.element(eeMember, allMembers, EScope::All);
    double deleteSeconds = 0;
    double undoSeconds = 0;
    double redoSeconds = 0;
    for (auto _ : state) {
        deleteSeconds = secondsOf([] { DeleteSelectedItems(DialogController(), deadCase()); });
        if (theModel.nodes(EScope::All).size() != allNodes - nodes
            || theModel.elements(eeMember, EScope::All).size() != allMembers - members
            || deadCase()->loads() != loads - members) {
            state.SkipWithError("the delete did not take the top levels");
            return;
        }
        undoSeconds = secondsOf([] { theController.undoLastChange(); });
        if (theModel.nodes(EScope::All).size() != allNodes || theModel.node(1, EScope::All) != firstLeft
            || theModel.element(eeMember, allMembers, EScope::All) != lastLeft || deadCase()->loads() != loads) {
            state.SkipWithError("the undo did not bring the top levels back in place");
            return;
        }
        redoSeconds = secondsOf([] { theController.redoLastUndo(); });
        if (theModel.nodes(EScope::All).size() != allNodes - nodes) {
            state.SkipWithError("the redo did not take the top levels again");
            return;
        }
    }
    state.counters["delete_s"] = deleteSeconds;
    state.counters["undo_s"] = undoSeconds;
    state.counters["redo_s"] = redoSeconds;
    state.counters["nodes"] = nodes;
    state.counters["members"] = members;
}
BENCHMARK(BM_DeleteTopLevelsAndUndo)
    ->Arg(50)
    ->Arg(bvbench::kNodesPerSide)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
