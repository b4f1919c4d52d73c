// The extremes of the internal forces along a member, wherever they are: beams with result
// stations only at their ends against the closed-form peaks between them.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"

#include <functional>

using namespace featest;
using Type = Model::MemberLoadType;

namespace {

constexpr double L = 240.0, w = 0.05, P = 6.0;
constexpr int kVy = 1, kMz = 5;

// A beam along X in a plane frame (X, Y, RZ), Y vertical: simply supported (pin at the start,
// roller at the end) or fixed at both ends, one case per list of loads.
Model beam(bool fixedEnds, const std::vector<std::vector<Model::MemberLoad>>& cases)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    const unsigned pin = Model::DX | Model::DY;
    addNode(m, 0, 0, 0, fixedEnds ? Model::kAllDirections : pin);
    addNode(m, L, 0, 0, fixedEnds ? Model::kAllDirections : Model::DY);
    addMember(m, 0, 1);
    for (const auto& loads : cases)
        addCase(m).memberLoads = loads;
    return m;
}

Model::MemberLoad uniform(double q, double s1, double s2)
{
    return memberLoad(0, Type::Uniform, Model::DY, q, 0.0, s1, s2, false);
}

struct Extreme
{
    int component;
    double lo, hi;
};

struct ExtremeCase
{
    const char* name;
    std::function<Model()> build;
    std::vector<std::pair<int, double>> combination; // empty: the first case
    std::vector<Extreme> expected;
};

// Simply supported beam, load w downwards over [a, b]: the start reaction and the peak moment,
// where the shear changes sign inside the loaded length.
double partialReaction(double a, double b)
{
    return w * (b - a) * (L - (a + b) / 2) / L;
}
double partialPeak(double a, double b)
{
    const double r = partialReaction(a, b);
    return r * a + r * r / (2 * w);
}

const ExtremeCase kCases[] = {
    // Sagging is positive Mz (local y up); the start shear is minus the start reaction.
    {"partial uniform load on a simple span",
     [] { return beam(false, {{uniform(-w, 40.0, 150.0)}}); },
     {},
     {{kMz, 0.0, partialPeak(40.0, 150.0)},
      {kVy, -partialReaction(40.0, 150.0), w * 110.0 - partialReaction(40.0, 150.0)}}},
    {"uniform load on a fixed-ended span",
     [] { return beam(true, {{uniform(-w, 0.0, L)}}); },
     {},
     {{kMz, -w* L* L / 12, w* L* L / 24}, {kVy, -w* L / 2, w* L / 2}}},
    {"point load between the stations",
     [] { return beam(false, {{memberLoad(0, Type::Point, Model::DY, -P, 0.0, 0.3 * L, 0.0, false)}}); },
     {},
     {{kMz, 0.0, P * 0.3 * 0.7 * L}, {kVy, -0.7 * P, 0.3 * P}}},
    // Triangular load rising from 0 to w: the peak of the cubic moment is at L / sqrt(3).
    {"triangular load on a simple span",
     [] { return beam(false, {{memberLoad(0, Type::Linear, Model::DY, 0.0, -w)}}); },
     {},
     {{kMz, 0.0, w* L* L / (9 * std::sqrt(3.0))}, {kVy, -w* L / 6, w* L / 3}}},
    // Each half loaded in its own case: only their sum peaks at midspan, with w L^2 / 8.
    {"combination of two half-span loads",
     [] {
         return beam(false, {{uniform(-w, 0.0, L / 2)}, {uniform(-w, L / 2, L)}});
     },
     {{0, 1.0}, {1, 1.0}},
     {{kMz, 0.0, w* L* L / 8}, {kVy, -w* L / 2, w* L / 2}}},
    // A factored combination: 1.5 x (load over the left half) - 0.5 x (the same load again) is
    // the left half-span load itself.
    {"factored combination",
     [] {
         return beam(false, {{uniform(-w, 0.0, L / 2)}, {uniform(-w, 0.0, L / 2)}});
     },
     {{0, 1.5}, {1, -0.5}},
     {{kMz, 0.0, partialPeak(0.0, L / 2)},
      {kVy, -partialReaction(0.0, L / 2), w* L / 2 - partialReaction(0.0, L / 2)}}},
};

class ForceExtremes : public ::testing::TestWithParam<ExtremeCase>
{};

TEST_P(ForceExtremes, ArePeaksBetweenTheStations)
{
    const ExtremeCase& c = GetParam();
    const Model m = c.build();
    CLinearStaticAnalysis::Options o;
    o.memberStations = 2; // the ends only
    CLinearStaticAnalysis analysis(m, o);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS);
    CAnalysisResults& r = analysis.results();
    const int rc = c.combination.empty() ? 0 : r.combine("combination", c.combination);
    ASSERT_GE(rc, 0);
    const auto [lo, hi] = r.forceRange(rc, 0);
    const double scale = 1e-3 * w * L * L; // for extremes that are zero
    for (const Extreme& e : c.expected) {
        EXPECT_TRUE(close(lo(e.component), e.lo, scale)) << "smallest of component " << e.component;
        EXPECT_TRUE(close(hi(e.component), e.hi, scale)) << "largest of component " << e.component;
    }
    // Every station lies within the extremes.
    for (int k = 0; k < r.stationCount(0); ++k) {
        const auto f = r.internalForces(rc, 0, k);
        for (int d = 0; d < 6; ++d) {
            EXPECT_LE(f(d), hi(d) + 1e-9 * scale);
            EXPECT_GE(f(d), lo(d) - 1e-9 * scale);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fea, ForceExtremes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
