// Generate Copies on a floor of about 1,000 members (a 20 x 24 bay grid) with a nodal load on every
// node and a member load on every member in each of three cases: copied 10 x 10 (nine copies along
// X, nine along Z) with all related loads, about 100,000 members and half a million loads, and the
// undo of the run. Counters give the seconds of each step and the counts made. Goal: the copies
// under 10 s.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/model/CopyEngine.h"
#include "dialogs/model/GenerateCopyOptions.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBaysX = 20;
constexpr int kBaysY = 24;
constexpr double kBay = 120.0;

int loadCount()
{
    int n = 0;
    for (int i = 1; i <= theProject.loadCases(lcService); ++i)
        n += static_cast<CServiceCase*>(theProject.loadCase(lcService, i))->loads();
    return n;
}

// The floor in the XY plane, every node and member selected and on the copy board.
void buildFloor()
{
    theController.openNewProject();
    theController.modify(esSpaceFrame);
    std::vector<CServiceCase*> cases;
    for (const char* name : {"Dead", "Live", "Snow"}) {
        auto* lc = new CServiceCase(QString::fromLatin1(name));
        theController.add(lc);
        cases.push_back(lc);
    }
    theController.startGroupChange(QStringLiteral("Floor"));
    auto at = [](int i, int j) { return CCoordinate(i * kBay, j * kBay, 0); };
    for (int j = 0; j <= kBaysY; ++j)
        for (int i = 0; i <= kBaysX; ++i) {
            if (i < kBaysX)
                theController.generateMember(at(i, j), at(i + 1, j));
            if (j < kBaysY)
                theController.generateMember(at(i, j), at(i, j + 1));
        }
    for (CServiceCase* lc : cases) {
        for (int i = 1; i <= theModel.nodes(EScope::All).size(); ++i) {
            auto* load = new CNodalLoad;
            load->node(theModel.node(i, EScope::All));
            load->direction(edZ);
            load->magnitude(-1.0, 0);
            theController.add(lc, load);
        }
        for (int i = 1; i <= theModel.elements(eeMember, EScope::All).size(); ++i) {
            auto* load = new CMemberLoad;
            load->member(static_cast<CMember*>(theModel.element(eeMember, i, EScope::All)));
            load->type(mlUniform);
            load->direction(edZ);
            load->setGlobal(true);
            load->magnitude(-0.1, 0);
            load->magnitude(-0.1, 1);
            theController.add(lc, load);
        }
    }
    theController.endGroupChange();
    for (CNode* n : theModel.nodes(EScope::All))
        n->select();
    for (CElement* e : theModel.elements(eeMember, EScope::All))
        e->select();
    theController.copyToClipboard();
}

void BM_CopyFloorTenByTenWithAllLoads(benchmark::State& state)
{
    buildFloor();
    const int members = theModel.elements(eeMember, EScope::All).size();
    const int loads = loadCount();
    GenerateCopyOptions options;
    options.rectangular = true;
    options.countX = 9;
    options.spacingX = (kBaysX + 1) * kBay;
    options.countZ = 9;
    options.spacingZ = 144.0;
    options.copyLoads = true;
    double copySeconds = 0, undoSeconds = 0;
    int madeMembers = 0, madeLoads = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        GenerateRectangularCopies(options);
        copySeconds = double(timer.nsecsElapsed()) / 1e9;
        madeMembers = theModel.elements(eeMember, EScope::All).size();
        madeLoads = loadCount();
        timer.restart();
        theController.undoLastChange();
        undoSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (theModel.elements(eeMember, EScope::All).size() != members || loadCount() != loads) {
            state.SkipWithError("the undo did not take the copies back");
            return;
        }
    }
    state.counters["copy_s"] = copySeconds;
    state.counters["undo_s"] = undoSeconds;
    state.counters["members"] = madeMembers;
    state.counters["loads"] = madeLoads;
}
BENCHMARK(BM_CopyFloorTenByTenWithAllLoads)->Unit(benchmark::kSecond)->Iterations(1);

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
