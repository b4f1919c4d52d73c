// Meshing one area with five openings into about 20,000 plates (quadrilaterals, and triangles),
// sized as the area manager sizes them. Goal: under 1 s.
#include "QMTData/Area.h"
#include "QMTData/AreaMesher.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

CChain rectangle(double x0, double y0, double w, double h, int type)
{
    CChain c(type);
    c.addPoint(CCoordinate(x0, y0, 0.0));
    c.addPoint(CCoordinate(x0 + w, y0, 0.0));
    c.addPoint(CCoordinate(x0 + w, y0 + h, 0.0));
    c.addPoint(CCoordinate(x0, y0 + h, 0.0));
    return c;
}

void BM_MeshAreaWithOpenings(benchmark::State& state)
{
    const int plates = int(state.range(0));
    CArea area(rectangle(0, 0, 1200, 900, ectArea));
    area.name(QStringLiteral("Deck"));
    for (int k = 0; k < 5; ++k)
        area.addHole(rectangle(100 + 200 * k, 300 + 60 * (k % 2), 80, 120, ectHole));
    area.useQuadrilateralElements(state.range(1) != 0);
    areaMesher::Input input;
    input.size = areaMesher::sizeFor(area.area(true), plates, area.useQuadrilateralElements());
    size_t made = 0;
    for (auto _ : state) {
        CAreaMesh mesh;
        QString error;
        if (!areaMesher::meshArea(area, input, mesh, error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        made = mesh.plates.size();
    }
    state.counters["plates"] = double(made);
}

} // namespace

BENCHMARK(BM_MeshAreaWithOpenings)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
