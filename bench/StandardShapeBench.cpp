// The standard-structure generator through the program's controller: a MEM grid of 20,000 members
// (100 x 200 cells of a member grid) and a 100 x 100 plate mesh (PLN), each generated into a new
// project and undone. Counters give the seconds of each step and the counts made. Goal: each
// generation under 5 s.
#include "BVUser/Controller.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Structure.h"
#include "dialogs/model/StandardStructureGenerator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Generator = CStandardStructureGenerator;

// One shape with the given primitive, its letters A (a spacing) and N, M (counts).
bool loadShape(Generator& g, const QTemporaryDir& dir, const QByteArray& primitive)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Bench.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("~Version 3\r\n[Bench] {SF}\r\npicture.bmp\r\n\r\nA;\r\nNM;\r\n\r\n\r\nSpacing\r\nAlong\r\nAcross\r\n"
            "A ;\r\nN ;\r\nM ;\r\nPRIM\r\n1\r\n"
            + primitive + "\r\n");
    f.close();
    return g.ReadData(path);
}

void run(benchmark::State& state, const QByteArray& primitive, int n, int m)
{
    QTemporaryDir dir;
    Generator g;
    if (!loadShape(g, dir, primitive)) {
        state.SkipWithError("the shape file was not written");
        return;
    }
    Generator::MeshParameterInfo p;
    Generator::MeshGradationInfo gr;
    g.umGetParameterData(1, p);
    g.umGetGradationData(1, gr, p.count);
    p.values[0] = 120;
    gr.values[0] = n;
    gr.values[1] = m;
    double generateSeconds = 0, undoSeconds = 0;
    int members = 0, plates = 0, nodes = 0;
    for (auto _ : state) {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        QElapsedTimer timer;
        timer.start();
        if (g.umGenerate(1, p, gr, CCoordinate(), nullptr, CCoordinate(), 0, nullptr) != meshSuccess) {
            state.SkipWithError("the generation failed");
            return;
        }
        generateSeconds = double(timer.nsecsElapsed()) / 1e9;
        members = theModel.elements(eeMember, EScope::All).size();
        plates = theModel.elements(eePlanar, EScope::All).size();
        nodes = theModel.nodes(EScope::All).size();
        timer.restart();
        theController.undoLastChange();
        undoSeconds = double(timer.nsecsElapsed()) / 1e9;
        theController.closeProject();
    }
    state.counters["generate_s"] = generateSeconds;
    state.counters["undo_s"] = undoSeconds;
    state.counters["members"] = members;
    state.counters["plates"] = plates;
    state.counters["nodes"] = nodes;
}

// 100 x 200 members along X in rows along Z: 20,000 members.
void BM_GenerateMemberGrid20000(benchmark::State& state)
{
    run(state, "MEM N-1 0 M-1 A 0 A 0 0 0 A 0 0 G FIX", 100, 200);
}
BENCHMARK(BM_GenerateMemberGrid20000)->Unit(benchmark::kSecond)->Iterations(1);

// A 100 x 100 plate mesh: 10,000 plates.
void BM_GeneratePlateMesh100x100(benchmark::State& state)
{
    run(state, "PLN 0 0 0 A*N 0 0 A*N 0 A*M 0 0 A*M N M P", 100, 100);
}
BENCHMARK(BM_GeneratePlateMesh100x100)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
