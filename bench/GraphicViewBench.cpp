// The graphic view on generated multi-storey frames: building the project through the controller,
// fitting and drawing it. Counters give the model's size. Goal: a frame of a 20 x 20-bay,
// 10-storey building (4,851 nodes, 12,810 members) drawn well within a tenth of a second, so the
// view stays interactive. Run under a display (xvfb-run) for OpenGL.
//
// With "--write <file> [--bays n] [--storeys k] [--z-vertical] [--every-load] [--plates]" it writes the generated
// project to a file instead (the project a user then opens with File > Open).
#include "FrameProjectGenerator.h"

#include "QMTCore/ibfstream.h"
#include "QMTData/Ini.h"
#include "graphics/GraphicView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

void BM_BuildFrameProject(benchmark::State& state)
{
    bvbench::FrameProject p;
    p.bays = int(state.range(0));
    p.storeys = int(state.range(1));
    for (auto _ : state) {
        theController.openNewProject();
        QString why;
        if (!bvbench::buildFrameProject(p, &why))
            state.SkipWithError(why.toUtf8().constData());
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}
BENCHMARK(BM_BuildFrameProject)->Args({10, 10})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrawFrame(benchmark::State& state)
{
    theController.openNewProject();
    bvbench::FrameProject p;
    p.bays = int(state.range(0));
    p.storeys = int(state.range(1));
    QString why;
    if (!bvbench::buildFrameProject(p, &why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    CGraphicView view;
    view.resize(1200, 900);
    view.show();
    view.grabFramebuffer();
    if (!view.hasContext()) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    double angle = 0.0;
    for (auto _ : state) {
        view.rotateY(angle += 0.01);
        const QImage frame = view.grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["nodes"] = theModel.nodes(EScope::All).size();
    state.counters["members"] = theModel.elements(eeMember, EScope::All).size();
}
BENCHMARK(BM_DrawFrame)->Args({10, 10})->Args({20, 10})->Unit(benchmark::kMillisecond);

// Writes the generated project; 0 when written.
int writeProject(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("write"), QStringLiteral("Project file to write."), QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("bays"), QStringLiteral("Bays each way."), QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption(
        {QStringLiteral("storeys"), QStringLiteral("Storeys."), QStringLiteral("k"), QStringLiteral("10")});
    parser.addOption({QStringLiteral("z-vertical"), QStringLiteral("Z is the vertical axis.")});
    parser.addOption({QStringLiteral("every-load"),
                      QStringLiteral("A roof plate, area and diaphragm, and a case of every load kind.")});
    parser.addOption(
        {QStringLiteral("plates"), QStringLiteral("A first floor of plates, springs and a roof area with a hole.")});
    parser.process(arguments);
    bvbench::FrameProject p;
    p.bays = parser.value(QStringLiteral("bays")).toInt();
    p.storeys = parser.value(QStringLiteral("storeys")).toInt();
    p.zVertical = parser.isSet(QStringLiteral("z-vertical"));
    p.everyLoadKind = parser.isSet(QStringLiteral("every-load"));
    p.plateFloor = parser.isSet(QStringLiteral("plates"));
    if (p.bays < 1 || p.storeys < 1) {
        std::fprintf(stderr, "bays and storeys must be 1 or more\n");
        return 2;
    }
    theController.openNewProject();
    QString why;
    if (!bvbench::buildFrameProject(p, &why)) {
        std::fprintf(stderr, "the frame could not be built: %s\n", qPrintable(why));
        return 1;
    }
    theController.setWithLayout(false);
    const QString path = parser.value(QStringLiteral("write"));
    if (!theController.saveProject(path, qftCurrent, false)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(theController.lastFileError()));
        return 1;
    }
    std::printf("%s: %d nodes, %d members\n", qPrintable(path), theModel.nodes(EScope::All).size(),
                theModel.elements(eeMember, EScope::All).size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Writing a project needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--write") == 0) {
            QCoreApplication app(argc, argv);
            return writeProject(QCoreApplication::arguments());
        }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
