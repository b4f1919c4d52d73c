// The chain graph of a long beam: a chain of 100 members of 100 result stations each (10,000
// stations, the most a graph shows) with six curves, filled and drawn. Goal: under 0.5 s for a
// fill and a draw together. Runs in bench_Brevant10 (under a virtual display).
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "results/MultiMemberView.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds a straight chain of members with made-up results in the global model and project, then
// times how long a multi-member view takes to fill its graph from them and paint it into an image.
// The builder leaves its members selected and returns the load case, which the benchmark hands to
// the view's filter before the timed loop. Both work on the same globals, emptied before the build
// and again after the run.
constexpr int kMembers = 100;
constexpr int kStations = 100;

// The beam, selected, with a static result case whose stations hold smooth made-up values.
CLoadCase* buildChain()
{
    theModel.clear();
    theProject.newProject();
    theStructure.setType(esSpaceFrame);
    std::vector<CNode*> nodes;
    // One node more than members: 101 nodes, 120 apart, so member i runs from node i to node i +
    // 1.
    for (int i = 0; i <= kMembers; ++i) {
        auto* n = new CNode(120.0 * i, 0.0, 0.0);
        theModel.add(n);
        nodes.push_back(n);
    }
    auto layout = std::make_shared<CResultLayout>();
    const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < kMembers; ++i) {
        auto* m = new CMember(nodes[size_t(i)], nodes[size_t(i + 1)]);
        theModel.add(m);
        m->select();
        std::vector<double> at;
        // Stations include both ends, so 100 of them lie 120/99 apart and kStations must be at
        // least 2 to avoid dividing by zero.
        for (int j = 0; j < kStations; ++j)
            at.push_back(120.0 * j / (kStations - 1));
        layout->addMember(m->id(), axes, at, {});
    }
    const size_t total = size_t(kMembers) * kStations;
    CResultCase::Values v;
    v.memberEndForce.assign(12 * size_t(kMembers), 0.0);
    v.stationForce.resize(6 * total);
    v.stationDisplacement.resize(3 * total);
    v.stationRotation.assign(3 * total, 0.0);
    // Values are interleaved by station, members in layout order: s = 250 is station 50 of the
    // third member, and its d = 1 force sits at index 1501 as sin(0.5).
    for (size_t s = 0; s < total; ++s) {
        for (size_t d = 0; d < 6; ++d)
            v.stationForce[6 * s + d] = std::sin(0.001 * double(s) * double(d + 1));
        for (size_t d = 0; d < 3; ++d)
            v.stationDisplacement[3 * s + d] = std::cos(0.002 * double(s) * double(d + 1));
    }
    auto* lc = new CServiceCase(QStringLiteral("Long"));
    theProject.add(lc);
    // The benchmark looks the result case up by this same -1.0.
    lc->results().obtain(-1.0, ercStatic, ertFirstOrder)->setResults(QStringLiteral("Long"), layout, v);
    return lc;
}

void BM_ChainGraphFillAndDraw(benchmark::State& state)
{
    CLoadCase* lc = buildChain();
    CMultiMemberView graph;
    graph.resize(1200, 900);
    graph.filter().setLoadCase(lc);
    graph.filter().setResultCase(lc->resultCase(-1.0));
    graph.filter().setMember(static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All)));
    graph.ApplyMemberGraphStyle();
    // The member is set only while the style is applied; the timed fills run without one.
    graph.filter().setMember(nullptr);
    graph.filter().setMemberGraphStyle(0);
    const int kinds[6] = {emrAxial, emrShearY, emrMomentZ, emrShearZ, emrMomentY, emrDeflectionY};
    for (int p = 0; p < 6; ++p)
        graph.filter().memberFilter().setPlotType(p, kinds[p]);
    QImage image(graph.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        graph.FillGraph(nullptr, 0, 0);
        // Created inside the loop so that its destructor ends painting before the next pass opens
        // a painter on the same image.
        QPainter painter(&image);
        graph.render(&painter);
    }
    // Joint stations count once for each member meeting there, hence 10,000 points and not 9,901.
    if (graph.graphData().points != kMembers * kStations || graph.panelCount() != 6)
        state.SkipWithError("the graph did not show the whole chain");
    theModel.clear();
    theProject.newProject();
}
BENCHMARK(BM_ChainGraphFillAndDraw)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
