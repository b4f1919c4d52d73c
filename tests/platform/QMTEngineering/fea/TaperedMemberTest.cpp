// Members whose section varies along them (tapers and haunches): cantilevers against the integrals
// of the curvature M / EI(x) and the strain N / EA(x) over their length, at the tip and along the
// member, and sections that must stay positive.
#include "FeaTestModels.h"

#include <functional>

using namespace featest;

namespace {

constexpr unsigned kAll = Model::kAllDirections;
constexpr double kL = 120.0, kB = 6.0;

// A rectangle kB wide whose depth runs linearly along the member by pieces: (position, depth) points.
using Profile = std::vector<std::pair<double, double>>;

double depthAt(const Profile& p, double x)
{
    for (size_t k = 0; k + 1 < p.size(); ++k)
        if (x <= p[k + 1].first || k + 2 == p.size()) {
            const auto [x1, d1] = p[k];
            const auto [x2, d2] = p[k + 1];
            return x2 > x1 ? d1 + (d2 - d1) * (x - x1) / (x2 - x1) : d1;
        }
    return p.back().second;
}

// The rectangle's properties (A, Iy, Iz) at depth d; J by the usual thin-side formula.
double area(double d)
{
    return kB * d;
}
double inertiaZ(double d)
{
    return kB * d * d * d / 12.0;
}
double inertiaY(double d)
{
    return d * kB * kB * kB / 12.0;
}
double torsion(double d)
{
    const double a = std::max(d, kB), t = std::min(d, kB);
    return (1.0 / 3.0 - 0.21 * t / a * (1.0 - std::pow(t / a, 4) / 12.0)) * a * t * t * t;
}

// The sections of a cantilever of that profile, as the analysis takes them.
std::vector<Model::Member::SectionPiece> sections(const Profile& p, double from = 0.0, double to = kL)
{
    std::vector<Model::Member::SectionPiece> out;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        const double a = std::max(p[k].first, from), b = std::min(p[k + 1].first, to);
        if (!(b > a))
            continue;
        Model::Member::SectionPiece s;
        s.start = a - from;
        s.end = b - from;
        for (int q = 0; q < 4; ++q) {
            const double d = depthAt(p, a + (b - a) * q / 3.0);
            s.A[size_t(q)] = area(d);
            s.Iy[size_t(q)] = inertiaY(d);
            s.Iz[size_t(q)] = inertiaZ(d);
            s.J[size_t(q)] = torsion(d);
        }
        out.push_back(s);
    }
    return out;
}

// A cantilever fixed at node 0 along X, tip node 1 at kL.
Model cantilever(const Profile& p)
{
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, kL, 0, 0);
    const double d0 = p.front().second;
    addMember(m, 0, 1, area(d0), inertiaY(d0), inertiaZ(d0), torsion(d0));
    m.members[0].sections = sections(p);
    addCase(m);
    return m;
}

} // namespace

// The tip of a tapered cantilever moves by the integral of M (L - x) / EI(x) (and turns by that of
// M / EI(x)); axially by that of N / EA(x). Along the member the deflection at x is the integral
// of M (x - s) / EI(s) up to x.
TEST(TaperedMember, CantileverDeflectsAsTheIntegralOfItsCurvature)
{
    struct Row
    {
        const char* what;
        Profile profile;
        int direction; // 0 axial tip force, 1 tip force along y, 2 along z, 3 uniform load along y
        double value;
    };
    const Row rows[] = {
        {"linear taper, deep at the root, tip force", {{0.0, 18.0}, {kL, 9.0}}, 1, -5.0},
        {"linear taper, deep at the tip, tip force", {{0.0, 10.0}, {kL, 20.0}}, 1, -5.0},
        {"linear taper, uniform load", {{0.0, 18.0}, {kL, 9.0}}, 3, -0.08},
        {"haunch at the root then prismatic", {{0.0, 24.0}, {30.0, 12.0}, {kL, 12.0}}, 1, 4.0},
        {"double taper, deep at both ends", {{0.0, 20.0}, {40.0, 10.0}, {80.0, 10.0}, {kL, 20.0}}, 1, -3.0},
        {"weak axis, tip force along z", {{0.0, 18.0}, {kL, 9.0}}, 2, 1.5},
        {"axial tip force", {{0.0, 18.0}, {kL, 9.0}}, 0, 40.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = cantilever(row.profile);
        Model::LoadCase& lc = m.loadCases[0];
        if (row.direction == 3)
            lc.memberLoads.push_back(memberLoad(0, Model::MemberLoadType::Uniform, Model::DY, row.value));
        else
            lc.nodalLoads.push_back(nodalLoad(1, row.direction, row.value));
        CLinearStaticAnalysis::Options o;
        o.memberStations = 5;
        CLinearStaticAnalysis a(m, o);
        ASSERT_EQ(a.run(), TASK_SUCCESS) << (a.diagnostics().empty() ? "" : a.diagnostics()[0].text);
        const CAnalysisResults& r = a.results();
        const auto d = [&](double x) { return depthAt(row.profile, x); };

        if (row.direction == 0) {
            const double u = integral([&](double x) { return row.value / (kE * area(d(x))); }, 0.0, kL);
            EXPECT_NEAR(r.displacement(0, 1)(0), u, 1e-8 * std::abs(u));
            continue;
        }
        // Bending moment about the axis of bending, and that axis's stiffness.
        const bool aboutZ = row.direction != 2;
        const auto M = [&](double x) {
            return row.direction == 3 ? row.value * (kL - x) * (kL - x) / 2.0 : row.value * (kL - x);
        };
        const auto EI = [&](double x) { return kE * (aboutZ ? inertiaZ(d(x)) : inertiaY(d(x))); };
        const double tip = integral([&](double x) { return M(x) * (kL - x) / EI(x); }, 0.0, kL);
        const double turn = integral([&](double x) { return M(x) / EI(x); }, 0.0, kL);
        const int along = aboutZ ? 1 : 2, about = aboutZ ? 5 : 4;
        EXPECT_NEAR(r.displacement(0, 1)(along), tip, 1e-8 * std::abs(tip));
        // A force along +z turns the tip about -y.
        EXPECT_NEAR(r.displacement(0, 1)(about), aboutZ ? turn : -turn, 1e-8 * std::abs(turn));
        for (int k = 1; k < r.stationCount(0); ++k) {
            const double x = r.stationPosition(0, k);
            const double v = integral([&](double s) { return M(s) * (x - s) / EI(s); }, 0.0, x);
            EXPECT_NEAR(r.memberDisplacement(0, 0, k)(along), v, 1e-7 * std::abs(tip)) << "at " << x;
        }
    }
}

// The closed form of the linearly tapered rectangle: with depth u running from d0 at the root to
// d1 at the tip, the tip deflection under P is 12 P (L / (d1 - d0))^3 / (E b) times
// [-d1^2 / (2 u^2) + 2 d1 / u + ln u] from d0 to d1.
TEST(TaperedMember, LinearTaperMatchesItsClosedForm)
{
    const double d0 = 16.0, d1 = 8.0, P = -2.5;
    Model m = cantilever({{0.0, d0}, {kL, d1}});
    m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, P));
    CLinearStaticAnalysis b(m);
    ASSERT_EQ(b.run(), TASK_SUCCESS);
    const auto F = [&](double u) { return -d1 * d1 / (2.0 * u * u) + 2.0 * d1 / u + std::log(u); };
    const double k = kL / (d1 - d0);
    const double expected = 12.0 * P * k * k * k / (kE * kB) * (F(d1) - F(d0));
    EXPECT_NEAR(b.results().displacement(0, 1)(1), expected, 1e-9 * std::abs(expected));
    // Stiffer than the shallow end's prismatic member, softer than the deep end's.
    const double shallow = P * kL * kL * kL / (3.0 * kE * inertiaZ(d1)),
                 deep = P * kL * kL * kL / (3.0 * kE * inertiaZ(d0));
    EXPECT_LT(std::abs(expected), std::abs(shallow));
    EXPECT_GT(std::abs(expected), std::abs(deep));
}

// A taper's self weight follows its area: the support takes the integral of the weight per length.
TEST(TaperedMember, SelfWeightFollowsTheArea)
{
    Model m = cantilever({{0.0, 18.0}, {kL, 9.0}});
    m.members[0].weightDensity = 0.49 / 1728.0;
    m.loadCases[0].selfWeight = Eigen::Vector3d(0.0, -1.0, 0.0);
    CLinearStaticAnalysis a(m);
    ASSERT_EQ(a.run(), TASK_SUCCESS);
    const double W = 0.49 / 1728.0 * kB * (18.0 + 9.0) / 2.0 * kL;
    EXPECT_NEAR(a.results().reaction(0, 0)(1), W, 1e-9 * W);
    // About the root: the weight acts at the centroid of the trapezoid.
    const double xc = kL * (18.0 + 2.0 * 9.0) / (3.0 * (18.0 + 9.0));
    EXPECT_NEAR(a.results().reaction(0, 0)(5), W * xc, 1e-9 * W * xc);
}

// A section that reaches zero or below along the member, or pieces that leave a gap, are refused
// by name.
TEST(TaperedMember, SectionsThatAreNotPositiveOrLeaveGapsAreRefused)
{
    struct Row
    {
        const char* what;
        std::function<void(Model::Member&)> spoil;
        const char* words;
    };
    const Row rows[] = {
        {"an inertia of zero at the tip", [](Model::Member& b) { b.sections.back().Iz[3] = 0.0; },
         "tapered to a section"},
        {"a negative area inside a piece",
         [](Model::Member& b) {
             b.sections.front().A = {10.0, -40.0, -40.0, 10.0};
         },
         "tapered to a section"},
        {"a gap between pieces", [](Model::Member& b) { b.sections.back().start += 5.0; }, "does not cover"},
        {"pieces short of the end", [](Model::Member& b) { b.sections.back().end -= 5.0; }, "does not cover"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = cantilever({{0.0, 24.0}, {30.0, 12.0}, {kL, 12.0}});
        m.members[0].name = "Haunch";
        row.spoil(m.members[0]);
        m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 1, -1.0));
        CLinearStaticAnalysis a(m);
        EXPECT_EQ(a.run(), TASK_EQUATION_SETUP_FAILED);
        ASSERT_FALSE(a.diagnostics().empty());
        EXPECT_NE(a.diagnostics()[0].text.find("Member Haunch"), std::string::npos) << a.diagnostics()[0].text;
        EXPECT_NE(a.diagnostics()[0].text.find(row.words), std::string::npos) << a.diagnostics()[0].text;
    }
}
