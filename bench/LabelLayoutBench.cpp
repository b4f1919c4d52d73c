// Placing the labels of a picture: n labels of value-like text scattered over a 1600 x 1200 window,
// each free to slide along its own direction, a tenth of them kept whatever happens. Goal: the
// labels of a model of tens of thousands of members placed in a few tens of milliseconds, so a
// result view stays interactive (the buckets keep the cost near linear in the labels).
#include "graphics/LabelLayout.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

void BM_PlaceLabels(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::mt19937 random(117);
    std::uniform_real_distribution<double> x(0, 1600), y(0, 1200), angle(-1.5, 1.5), width(40, 90), slide(0, 300);
    struct Input
    {
        CLabelLayout::Box box;
        CLabelLayout::Slide slide;
        double rank;
        bool keep;
    };
    std::vector<Input> inputs;
    inputs.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = i % 3 == 0 ? angle(random) : 0.0;
        const double w = width(random);
        inputs.push_back({CLabelLayout::Box::ofText(QPointF(x(random), y(random)), QRectF(-w / 2, -7, w, 14), a),
                          {{std::cos(a), -std::sin(a)}, slide(random), true, true},
                          slide(random),
                          i % 10 == 0});
    }
    int placed = 0;
    // One layout for every picture, as a view keeps it: its storage stays from one to the next.
    CLabelLayout layout;
    for (auto _ : state) {
        layout.begin(QRectF(0, 0, 1600, 1200));
        layout.addObstacle(QRectF(0, 0, 260, 120));
        for (const Input& in : inputs)
            layout.add(in.box, in.rank, in.keep, in.slide);
        layout.place();
        placed = 0;
        for (int i = 0; i < layout.labels(); ++i)
            placed += layout.isPlaced(i);
        benchmark::DoNotOptimize(placed);
    }
    state.counters["labels"] = n;
    state.counters["placed"] = placed;
}
BENCHMARK(BM_PlaceLabels)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
