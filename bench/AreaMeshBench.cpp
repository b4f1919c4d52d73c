// Meshing one area with five openings into about 20,000 plates (quadrilaterals, and triangles),
// sized as the area manager sizes them. Goal: under 1 s.
#include "QMTData/Area.h"
#include "QMTData/AreaMesher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// Lists the corners anticlockwise in the plane z = 0, starting at (x0, y0). The first corner is
// not repeated at the end, so the chain holds four points.
CChain rectangle(double x0, double y0, double w, double h, int type)
{
    CChain c(type);
    c.addPoint(CCoordinate(x0, y0, 0.0));
    c.addPoint(CCoordinate(x0 + w, y0, 0.0));
    c.addPoint(CCoordinate(x0 + w, y0 + h, 0.0));
    c.addPoint(CCoordinate(x0, y0 + h, 0.0));
    return c;
}

// The quadrilaterals' shape: per quadrilateral, its largest corner-angle deviation from 90 degrees;
// their mean, the worst, and how many deviate by more than 45 degrees.
struct Shape
{
    double mean = 0.0, worst = 0.0;
    int over45 = 0;
};

// Measures each corner from the vectors to its two neighbours, keeps the largest deviation per
// quadrilateral, and sums these in mean until the division at the end.
Shape shapeOf(const CAreaMesh& mesh)
{
    Shape s;
    int quads = 0;
    for (const auto& p : mesh.plates) {
        // A negative fourth index marks a triangle, which has no place in these figures.
        if (p[3] < 0)
            continue;
        double dev = 0.0;
        for (int k = 0; k < 4; ++k) {
            const CCoordinate& o = mesh.points[size_t(p[size_t(k)])];
            // The corners before and after k, wrapping round: for k = 0 they are 3 and 1.
            const CCoordinate& a = mesh.points[size_t(p[size_t((k + 3) % 4)])];
            const CCoordinate& b = mesh.points[size_t(p[size_t((k + 1) % 4)])];
            const double ax = a.x() - o.x(), ay = a.y() - o.y(), az = a.z() - o.z();
            const double bx = b.x() - o.x(), by = b.y() - o.y(), bz = b.z() - o.z();
            const double cosine = (ax * bx + ay * by + az * bz)
                / std::sqrt((ax * ax + ay * ay + az * az) * (bx * bx + by * by + bz * bz));
            // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the
            // clamp. A cosine of 0.5 is 60 degrees, a deviation of 30.
            dev = std::max(dev, std::abs(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / M_PI - 90.0));
        }
        s.mean += dev;
        s.worst = std::max(s.worst, dev);
        s.over45 += dev > 45.0;
        ++quads;
    }
    // A mesh of triangles alone leaves all the figures at zero instead of dividing by zero.
    if (quads > 0)
        s.mean /= quads;
    return s;
}

// The first argument is the number of plates aimed at; the second is nonzero for quadrilaterals.
void BM_MeshAreaWithOpenings(benchmark::State& state)
{
    const int plates = int(state.range(0));
    CArea area(rectangle(0, 0, 1200, 900, ectArea));
    area.name(QStringLiteral("Deck"));
    // The openings start at x = 100, 300, 500, 700 and 900, with 120 between neighbours, and their
    // lower edges alternate between y = 300 and 360.
    for (int k = 0; k < 5; ++k)
        area.addHole(rectangle(100 + 200 * k, 300 + 60 * (k % 2), 80, 120, ectHole));
    area.useQuadrilateralElements(state.range(1) != 0);
    areaMesher::Input input;
    input.size = areaMesher::sizeFor(area.area(true), plates, area.useQuadrilateralElements());
    size_t made = 0, triangles = 0;
    Shape shape;
    for (auto _ : state) {
        CAreaMesh mesh;
        QString error;
        if (!areaMesher::meshArea(area, input, mesh, error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        // Overwritten on each pass, so the counters describe the last mesh.
        made = mesh.plates.size();
        triangles =
            size_t(std::count_if(mesh.plates.begin(), mesh.plates.end(), [](const auto& p) { return p[3] < 0; }));
        shape = shapeOf(mesh);
    }
    state.counters["plates"] = double(made);
    if (area.useQuadrilateralElements()) {
        state.counters["triangles"] = double(triangles);
        state.counters["quad_mean_dev"] = shape.mean;
        state.counters["quad_worst_dev"] = shape.worst;
        state.counters["quads_over_45"] = shape.over45;
    }
}

} // namespace

BENCHMARK(BM_MeshAreaWithOpenings)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
