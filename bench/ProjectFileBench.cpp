// Saving and opening a project of 100,000 nodes and 200,000 members with 210,000 loads through the
// controller. Reports the time of each and the file size (counter "file_MB"). Goal: each under one
// second on one core.
//
// Also saving and opening, with their results, the engine benchmark's building of 10,000 nodes
// (a moment frame on a plan of 50 x 50 column lines, three storeys) analysed for ten load cases.
// The size limit of the preferences is raised for it, and a save that leaves the results out is an
// error. Goal: each under one second.
#include "AnalysedBuilding.h"
#include "LargeProjectGenerator.h"

#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Project
{
    Project()
    {
        bvbench::buildLargeProject();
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
        if (!theController.saveProject(p.path, qftCurrent, false))
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
    }
    state.counters["file_MB"] = double(QFileInfo(p.path).size()) / 1e6;
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    state.counters["loads"] = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1))->loads()
        + static_cast<CServiceCase*>(theProject.loadCase(lcService, 2))->loads();
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenProject(benchmark::State& state)
{
    Project& p = project();
    if (!QFileInfo::exists(p.path))
        theController.saveProject(p.path, qftCurrent, false);
    for (auto _ : state) {
        if (!theController.openProject(p.path, nullptr, nullptr, qftCurrent, false, 1.0))
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------------------------------------
// The analysed building, with its results.

using bvbench::buildAnalysedBuilding;

struct AnalysedBuilding
{
    AnalysedBuilding()
    {
        buildAnalysedBuilding();
        path = dir.filePath(QStringLiteral("building.bvp"));
        theController.setWithLayout(false);
        theController.setWithResults(true);
        // With its results the building's file is about 160 MB, beyond the size limit of the Files
        // preferences (50,000 KB by default): a save within that limit leaves the results out, and
        // the building would be saved and opened without them.
        ini.file().saveResults = true;
        ini.file().fileSizeLimit = 2000000000;
    }
    QTemporaryDir dir;
    QString path;
};

AnalysedBuilding& building()
{
    static AnalysedBuilding b;
    return b;
}

void BM_SaveProjectWithResults(benchmark::State& state)
{
    AnalysedBuilding& b = building();
    if (!theController.hasValidResults(-1))
        state.SkipWithError("the building was not analysed");
    for (auto _ : state) {
        if (!theController.saveProject(b.path, qftCurrent, false)) {
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
            break;
        }
        if (theController.lastSaveLeftOutResults()) {
            state.SkipWithError("the results were left out for the size limit");
            break;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(b.path).size()) / 1e6;
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    state.counters["result_cases"] = theProject.resultCases(false);
}
BENCHMARK(BM_SaveProjectWithResults)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenProjectWithResults(benchmark::State& state)
{
    AnalysedBuilding& b = building();
    if (!QFileInfo::exists(b.path)
        && (!theController.saveProject(b.path, qftCurrent, false) || theController.lastSaveLeftOutResults()))
        state.SkipWithError("the building was not saved with its results");
    for (auto _ : state) {
        if (!theController.openProject(b.path, nullptr, nullptr, qftCurrent, false, 1.0))
            state.SkipWithError(theController.lastFileError().toUtf8().constData());
    }
    if (!theController.hasValidResults(-1))
        state.SkipWithError("the results were not kept");
    state.counters["result_cases"] = theProject.resultCases(false);
}
BENCHMARK(BM_OpenProjectWithResults)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
