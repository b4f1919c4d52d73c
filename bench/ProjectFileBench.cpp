// Saving and opening a project of 100,000 nodes and 200,000 members with 210,000 loads through the
// controller. Reports the time of each and the file size (counter "file_MB"). Goal: each under one
// second on one core.
#include "BVUser/Controller.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodesPerSide = 100;  // 100 x 100 x 10 = 100,000 nodes
constexpr int kLevels = 10;

// A grid of nodes with members along two directions: 2 x 100,000 minus the grid's edges, topped
// up with diagonal members to 200,000.
void buildProject()
{
    theController.openNewProject();
    std::vector<CNode*> nodes;
    nodes.reserve(kNodesPerSide * kNodesPerSide * kLevels);
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kNodesPerSide; ++j)
            for (int i = 0; i < kNodesPerSide; ++i) {
                auto* n = new CNode(i * 120.0, j * 120.0, k * 144.0);
                if (k == 0)
                    n->fixSupport(63);
                theModel.add(n);
                nodes.push_back(n);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * kNodesPerSide + j) * kNodesPerSide + i)]; };
    int members = 0;
    auto add = [&](CNode* a, CNode* b) {
        if (members < 200000) {
            theModel.add(new CMember(a, b));
            ++members;
        }
    };
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kNodesPerSide; ++j)
            for (int i = 0; i < kNodesPerSide; ++i) {
                if (i + 1 < kNodesPerSide)
                    add(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < kNodesPerSide)
                    add(at(i, j, k), at(i, j + 1, k));
            }
    for (int k = 0; k + 1 < kLevels && members < 200000; ++k)
        for (int j = 0; j < kNodesPerSide && members < 200000; ++j)
            for (int i = 0; i < kNodesPerSide; ++i)
                add(at(i, j, k), at(i, j, k + 1));
    // Loads: a uniform load on every member in one case, a nodal load at every top node in another.
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    auto* wind = new CServiceCase(QStringLiteral("Wind"));
    theProject.add(dead);
    theProject.add(wind);
    for (int i = 1; i <= theModel.elements(eeMember, false); ++i) {
        auto* l = new CMemberLoad;
        l->member(static_cast<CMember*>(theModel.element(eeMember, i, false)));
        l->type(mlUniform);
        dead->add(l);
    }
    for (int j = 0; j < kNodesPerSide; ++j)
        for (int i = 0; i < kNodesPerSide; ++i) {
            auto* l = new CNodalLoad;
            l->node(at(i, j, kLevels - 1));
            l->direction(edX);
            l->magnitude(2.0, 0);
            wind->add(l);
        }
}

struct Project
{
    Project()
    {
        buildProject();
        path = dir.filePath(QStringLiteral("bench.bvp"));
        theController.setWithLayout(false);
    }
    QTemporaryDir dir;
    QString path;
};

Project& project()
{
    static Project p;
    return p;
}

void BM_SaveProject(benchmark::State& state)
{
    Project& p = project();
    for (auto _ : state) {
        if (!theController.saveProject(p.path, 13, false))
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
    }
    state.counters["file_MB"] = double(QFileInfo(p.path).size()) / 1e6;
    state.counters["nodes"] = theModel.nodes(false);
    state.counters["members"] = theModel.elements(eeMember, false);
    state.counters["loads"] = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1))->loads()
        + static_cast<CServiceCase*>(theProject.loadCase(lcService, 2))->loads();
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenProject(benchmark::State& state)
{
    Project& p = project();
    if (!QFileInfo::exists(p.path))
        theController.saveProject(p.path, 13, false);
    for (auto _ : state) {
        if (!theController.openProject(p.path, nullptr, nullptr, 13, false, 1.0))
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
    }
    state.counters["nodes"] = theModel.nodes(false);
    state.counters["members"] = theModel.elements(eeMember, false);
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
