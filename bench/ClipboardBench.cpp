// The clipboard exchange on a model of 20,000 nodes (a 100 x 100 grid on two levels, fixed at the
// base), 40,000 members (the grid's lines on each level, columns to fill up) and 20,000 member
// loads: the export text of everything, then its import into the same model (every object found
// unchanged, members modified in place, the loads added again and each found identical to the
// load it doubles) through the program's controller, undone after each run. Counters give the
// seconds of each step. Goal: export and import together under three seconds.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "tools/ClipboardExchange.h"
#include "tools/ClipboardImport.h"
#include "tools/ClipboardMerge.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSide = 100;
constexpr int kLevels = 2;
constexpr int kMembers = 40000;
constexpr int kLoads = 20000;

CServiceCase* buildModel()
{
    theController.openNewProject();
    std::vector<CNode*> nodes;
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                auto* n = new CNode(i * 120.0, j * 120.0, k * 144.0);
                if (k == 0)
                    n->fixSupport(63);
                theModel.add(n);
                nodes.push_back(n);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * kSide + j) * kSide + i)]; };
    std::vector<CMember*> members;
    auto add = [&](CNode* a, CNode* b) {
        if (int(members.size()) < kMembers) {
            members.push_back(new CMember(a, b));
            theModel.add(members.back());
        }
    };
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                if (i + 1 < kSide)
                    add(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < kSide)
                    add(at(i, j, k), at(i, j + 1, k));
            }
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            add(at(i, j, 0), at(i, j, 1));
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    theProject.add(dead);
    for (int i = 0; i < kLoads; ++i) {
        auto* load = new CMemberLoad;
        load->member(members[size_t(i)]);
        load->type(mlUniform);
        load->direction(edY);
        load->setGlobal(true);
        load->magnitude(-0.05, 0);
        dead->add(load);
    }
    theController.clearUndoList();
    return dead;
}

void BM_ExportAndReimport(benchmark::State& state)
{
    CServiceCase* dead = buildModel();
    double exportSeconds = 0;
    double readSeconds = 0;
    double mergeSeconds = 0;
    int unchanged = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CExportChoice choice;
        choice.loads = dead;
        CExportCounts counts;
        const QString text = BuildExchangeText(choice, counts);
        exportSeconds = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        CClipboardImport in;
        in.setDefaultCase(dead);
        in.read(text);
        readSeconds = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        ApplyImport(in);
        mergeSeconds = double(timer.nsecsElapsed()) / 1e9;
        unchanged = in.counts(exNodes).unchanged;
        if (unchanged != kSide * kSide * kLevels || in.counts(exMembers).modified != kMembers
            || in.counts(exMemberLoads).added != kLoads || in.counts(exMemberLoads).identical != kLoads) {
            state.SkipWithError("the import did not find the model unchanged");
            return;
        }
        state.PauseTiming();
        theController.undoLastChange();
        state.ResumeTiming();
    }
    state.counters["export_s"] = exportSeconds;
    state.counters["read_s"] = readSeconds;
    state.counters["merge_s"] = mergeSeconds;
    state.counters["total_s"] = exportSeconds + readSeconds + mergeSeconds;
    state.counters["nodes"] = unchanged;
}
BENCHMARK(BM_ExportAndReimport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
