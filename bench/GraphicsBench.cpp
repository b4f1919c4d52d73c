// The scene's compiled passes on a generated frame of about 50,000 members: the time to draw a
// frame that rebuilds the passes (after a model change) and the time to replay an unchanged scene
// while the view turns, in a model view and in a results view of the frame analysed, a results
// view going from one case to another and back, and the picks of a click and of a box selection.
// The model is put straight into the model lists (no controller, no names), since only its drawing
// and picking are measured. Run under a display (xvfb-run) for OpenGL.
#include "FrameProjectGenerator.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/GraphicView.h"
#include "graphics/PickedObject.h"
#include "toolkit/core/Message.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <vector>

#include <sys/resource.h>

namespace {

// bays x bays bays of 240 in, storeys of 144 in, Y up: W14X90 columns and W18X35 beams both
// ways, fixed at the base.
void buildFrame(int bays, int storeys)
{
    theModel.clear();
    CProperty column, beam;
    column.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")));
    beam.SetUpFromDBShape(*ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W18X35")));
    auto add = [](CNode* a, CNode* b, const CProperty& section) {
        auto* m = new CMember(a, b);
        m->property(section, 1);
        theModel.add(m);
    };
    const int n = bays + 1;
    std::vector<CNode*> nodes;
    nodes.reserve(size_t(n * n * (storeys + 1)));
    for (int k = 0; k <= storeys; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                auto* node = new CNode(240.0 * i, 144.0 * k, 240.0 * j);
                if (k == 0)
                    node->fixSupport(getenv("NOSUP") ? 0 : 63);
                theModel.add(node);
                nodes.push_back(node);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * n + j) * n + i)]; };
    for (int k = 1; k <= storeys; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                add(at(i, j, k - 1), at(i, j, k), column);
                if (i + 1 < n)
                    add(at(i, j, k), at(i + 1, j, k), beam);
                if (j + 1 < n)
                    add(at(i, j, k), at(i, j + 1, k), beam);
            }
}

std::unique_ptr<CGraphicView> shownView()
{
    auto view = std::make_unique<CGraphicView>();
    view->resize(1200, 900);
    view->show();
    view->grabFramebuffer();
    view->zoomExtents(false);
    view->grabFramebuffer();
    return view;
}

void counters(benchmark::State& state, CGraphicView& view)
{
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    state.counters["rebuilds"] = view.scene().rebuilds();
    state.counters["replays"] = view.scene().replays();
}

// Times the first frame, then frames of a view turning a little each time. interactive: each
// frame drawn as while the user turns the view (the view cube or a middle-button drag), with the
// scene's interactive drawing on (no text, supports or node results, and no undisplaced lines
// under a large model's displaced shape), else the full picture.
void turn(benchmark::State& state, CGraphicView& view, bool interactive = false)
{
    view.update();
    QElapsedTimer first;
    first.start();
    view.grabFramebuffer();
    state.counters["first frame ms"] = double(first.elapsed());
    // BREVANT_BENCH_FRAMES=<prefix>: the first frame is saved as <prefix><window type>.png, to
    // compare the picture before and after a change of the drawing.
    if (const char* prefix = getenv("BREVANT_BENCH_FRAMES"))
        view.grabFramebuffer().save(QString::fromLocal8Bit(prefix) + QString::number(view.filter().windowType())
                                    + (view.filter().flag(CWindowFilter::pictureView) ? QStringLiteral("p") : QString())
                                    + QStringLiteral(".png"));
    if (!view.hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    // The processor time of every thread per frame: under a software renderer its rasterising
    // threads do most of the work, which the benchmark's own processor time (this thread) misses.
    double angle = 0.0;
    rusage r0{}, r1{};
    getrusage(RUSAGE_SELF, &r0);
    long frames = 0;
    for (auto _ : state) {
        view.rotateY(angle += 0.01);
        if (interactive)
            view.scene().beginInteractiveDrawing(); // the frame's end switches it off again
        const QImage frame = view.grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
        ++frames;
    }
    getrusage(RUSAGE_SELF, &r1);
    const auto ms = [](const rusage& r) {
        return 1e3 * double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
            + 1e-3 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    };
    state.counters["all threads cpu ms"] = (ms(r1) - ms(r0)) / double(std::max(1L, frames));
    counters(state, view);
}

// Every frame follows a model change: the passes are compiled again.
void BM_FrameWithRebuild(benchmark::State& state)
{
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto view = shownView();
    if (!view->hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    for (auto _ : state) {
        view->scene().invalidate();
        view->update();
        const QImage frame = view->grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
    counters(state, *view);
}
BENCHMARK(BM_FrameWithRebuild)->Args({36, 13})->Unit(benchmark::kMillisecond);

// The view turns; the scene is unchanged and replayed. Second argument 1: in Picture View (lit
// section solids).
void BM_FrameReplayedWhileTurning(benchmark::State& state)
{
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto view = shownView();
    view->filter().setFlag(CWindowFilter::pictureView, state.range(2) != 0);
    view->scene().invalidate();
    turn(state, *view);
}
BENCHMARK(BM_FrameReplayedWhileTurning)->Args({36, 13, 0})->Args({36, 13, 1})->Unit(benchmark::kMillisecond);

// A pick of a 7 x 7 pixel rectangle in the middle of the window (second argument 1: Picture View).
void BM_Pick7x7(benchmark::State& state)
{
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto view = shownView();
    if (!view->hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    view->filter().setFlag(CWindowFilter::pictureView, state.range(2) != 0);
    view->update();
    view->grabFramebuffer();
    view->makeCurrent();
    CGraphicScene& scene = view->scene();
    std::vector<std::uint32_t> buffer(1 << 16);
    int hits = 0;
    for (auto _ : state) {
        CViewCamera camera = view->camera();
        camera.beginPick(600, 450, 7, 7, int(buffer.size()), buffer.data());
        scene.setCamera(camera);
        scene.setFilter(view->filter());
        scene.drawForPick(view.get());
        CHitRecordCollection records;
        camera.endPick(buffer.data(), records);
        hits = records.count();
    }
    scene.setCamera(view->camera());
    view->doneCurrent();
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Pick7x7)->Args({36, 13, 0})->Args({36, 13, 1})->Unit(benchmark::kMillisecond);

// The view turns over a service case with one uniform load on each of the first loaded beams
// (first argument; more than there are beams: every beam). Second argument 1: value labels on.
void BM_TurningWithMemberLoads(benchmark::State& state)
{
    theProject.newProject();
    buildFrame(36, 13);
    auto* lc = new CServiceCase(QStringLiteral("Loads"));
    theProject.add(lc);
    int loaded = 0;
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        if (loaded >= state.range(0))
            break;
        auto* m = static_cast<CMember*>(e);
        if (m->node(1)->y() != m->node(2)->y())
            continue; // a column
        lc->add(bvbench::memberLoad(m, mlUniform, edY, true, -0.1, -0.1));
        ++loaded;
    }
    auto view = shownView();
    view->filter().setLoadCase(lc);
    view->filter().setFlag(CWindowFilter::showLoadValues, state.range(1) != 0);
    turn(state, *view);
    state.counters["loads"] = loaded;
    view.reset();
    theProject.newProject();
}
BENCHMARK(BM_TurningWithMemberLoads)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);
// At every node above the base, a lateral load (2 kips along X) in one case and a gravity load
// (5 kips down) in another (or the same).
void loadFloors(CServiceCase* lateral, CServiceCase* gravity)
{
    const int nodes = theModel.nodes(EScope::All).size();
    for (int i = 1; i <= nodes; ++i) {
        CNode* node = theModel.node(i, EScope::All);
        if (!node || node->y() <= 0.0)
            continue;
        for (auto [lc, dir, value] : {std::tuple(lateral, edX, 2.0), std::tuple(gravity, edY, -5.0)}) {
            auto* load = new CNodalLoad;
            load->node(node);
            load->type(nlLoad);
            load->direction(dir);
            load->magnitude(value, 0);
            lc->add(load);
        }
    }
}

// A target for the engine's messages that lets the analysis run to its end.
class AnswersProgress : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 1; }
};

// The results view of the frame analysed under a lateral and a gravity load at every floor:
// member moment contours on the displaced shape with the member legend. "build ms" is the first
// frame after the filter changed (result graphics, ranges, texture coordinates and compiled
// lists, made once per case and filter); the loop turns the view, which only replays. Third
// argument 1: the frames of the user's turn (interactive drawing), 0: full pictures.
void BM_ResultsViewTurning(benchmark::State& state)
{
    theProject.newProject();
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto* lc = new CServiceCase(QStringLiteral("Wind and Gravity"));
    theProject.add(lc);
    loadFloors(lc, lc);
    AnswersProgress target;
    CAnalysisEngine engine;
    engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                         WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    engine.setHWND(&target);
    QElapsedTimer analysis;
    analysis.start();
    if (engine.batchAnalyze(true, false) != 0) {
        state.SkipWithError("the analysis failed");
        return;
    }
    state.counters["analysis s"] = double(analysis.elapsed()) / 1000.0;
    CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    auto view = shownView();
    if (!view->hasContext() || !rc) {
        state.SkipWithError("no OpenGL context (run under a display) or no results");
        return;
    }
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.setLoadCase(lc);
    f.setResultCase(rc);
    f.SetInternalScaleFactor(CGraphicScene::displacedShapeScale(rc));
    f.memberFilter().resultType = emrMomentZ;
    f.memberFilter().contour = true;
    f.memberFilter().diagram = false;
    // The case's 38,000 nodal loads are not what is measured here.
    f.setShow(CWindowFilter::skLoads, false);
    QElapsedTimer build;
    build.start();
    view->onFilterChanged();
    view->grabFramebuffer();
    state.counters["build ms"] = double(build.elapsed());
    turn(state, *view, state.range(2) != 0);
    state.counters["result builds"] = view->scene().resultBuilds();
    state.counters["range refreshes"] = view->scene().rangeRefreshes();
    view.reset();
    engine.cleanUp();
    theProject.newProject();
}
BENCHMARK(BM_ResultsViewTurning)->Args({36, 13, 0})->Args({36, 13, 1})->Unit(benchmark::kMillisecond);

// Switching a results view of the frame analysed under two cases (a lateral and a gravity load
// at every floor, each in a case of its own) from one case to the other: the first switch builds
// the other case's displaced members ("first switch ms"); the loop then switches back and forth
// between the two, whose graphics are kept (each iteration one switch and the frame drawn after
// it). The view's filter changes as the case choice of the command bar changes it.
void BM_ResultCaseSwitch(benchmark::State& state)
{
    theProject.newProject();
    buildFrame(int(state.range(0)), int(state.range(1)));
    CServiceCase* cases[2] = {new CServiceCase(QStringLiteral("Wind")), new CServiceCase(QStringLiteral("Gravity"))};
    for (CServiceCase* lc : cases)
        theProject.add(lc);
    loadFloors(cases[0], cases[1]);
    AnswersProgress target;
    CAnalysisEngine engine;
    engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                         WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
    engine.setHWND(&target);
    if (engine.batchAnalyze(true, false) != 0) {
        state.SkipWithError("the analysis failed");
        return;
    }
    auto view = shownView();
    if (!view->hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    CWindowFilter& f = view->filter();
    f.setWindowType(wtResults);
    f.memberFilter().resultType = emrMomentZ;
    f.memberFilter().contour = true;
    f.setShow(CWindowFilter::skLoads, false);
    auto show = [&](int k) {
        CResultCase* rc = cases[k]->resultCase(kFirstOrderResultTime);
        f.setLoadCase(cases[k]);
        f.setResultCase(rc);
        f.SetInternalScaleFactor(CGraphicScene::displacedShapeScale(rc));
        view->onFilterChanged();
        const QImage frame = view->grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    };
    show(0);
    QElapsedTimer first;
    first.start();
    show(1);
    state.counters["first switch ms"] = double(first.elapsed());
    int k = 0;
    const int builds = view->scene().resultBuilds();
    for (auto _ : state)
        show(k = 1 - k);
    state.counters["builds in the loop"] = view->scene().resultBuilds() - builds;
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
    view.reset();
    engine.cleanUp();
    theProject.newProject();
}
BENCHMARK(BM_ResultCaseSwitch)->Args({36, 13})->Unit(benchmark::kMillisecond);

// A click's pick: a square of the large width at the middle of the window, then the decoding of
// every pick kind in the click's order.
void BM_ClickPick(benchmark::State& state)
{
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto view = shownView();
    if (!view->hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    const int side = std::max(1, int(ini.graphics().pointSize));
    int hits = 0, found = 0;
    for (auto _ : state) {
        CHitRecordCollection records;
        hits = view->pickObjects(side, side, records, QPoint(600, 450));
        found = 0;
        for (int kind = 0; kind <= pickWaitingConnection; ++kind)
            found += PickedObject(kind, records, view->serviceCase(), view->scene()) != nullptr;
    }
    state.counters["hits"] = hits;
    state.counters["kinds found"] = found;
}
BENCHMARK(BM_ClickPick)->Args({36, 13})->Unit(benchmark::kMillisecond);

// A selection box over a quarter of the window (the space bar held, so the drag starts a box over
// the objects): 25 cell picks, the four edge strips and the toggling of what they hit.
void BM_BoxSelectQuarter(benchmark::State& state)
{
    buildFrame(int(state.range(0)), int(state.range(1)));
    auto view = shownView();
    if (!view->hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    view->resetMouseState();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &space);
    const auto send = [&](QEvent::Type type, const QPoint& at) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };
    const QPoint from(300, 225), to(900, 675);
    int selected = 0;
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
        selected = theModel.nodes(EScope::Selected).size() + theModel.elements(eeMember, EScope::Selected).size();
        state.PauseTiming();
        theModel.unSelectEverything();
        state.ResumeTiming();
    }
    state.counters["selected"] = selected;
}
BENCHMARK(BM_BoxSelectQuarter)->Args({36, 13})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theModel.clear();
    return 0;
}
