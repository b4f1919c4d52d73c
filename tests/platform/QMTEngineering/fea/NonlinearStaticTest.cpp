// Elements with a state: tension-only and compression-only members and springs (an X-braced
// panel whose compressed diagonal goes slack, springs that lift off), and members under P-delta
// and second order (cantilevers and beam-columns against closed forms and published values).
// Iterations that cannot end stop with the case named: a mechanism once members go slack,
// buckling, an iteration limit; a run that needed smaller load steps keeps its results.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"

#include <numbers>

using namespace featest;

namespace {

using OneWay = Model::OneWay;
using Method = Model::StaticMethod;

std::string firstDiagnostic(const CLinearStaticAnalysis& analysis)
{
    return analysis.diagnostics().empty() ? std::string() : analysis.diagnostics()[0].text;
}

// Tension in a member: the negative of the axial force on it at its start.
double tension(const CAnalysisResults& r, int c, int member)
{
    return -r.memberEndForces(c, member)(0);
}

constexpr double kWidth = 240.0, kHeight = 144.0, kA = 2.0;

// A panel of a plane truss, pinned at both bases, with one-way diagonals 3 (from the bottom left)
// and 4 (from the bottom right); columns 0, 1 and beam 2.
Model bracedPanel(OneWay diagonals)
{
    Model m = trussPanel(kWidth, kHeight, 12.0);
    for (auto [a, b] : {std::pair{0, 3}, std::pair{1, 2}})
        m.members[addMember(m, a, b, kA)].truss = true;
    m.members[3].oneWay = m.members[4].oneWay = diagonals;
    return m;
}

} // namespace

// Under a push P at the top left, the diagonal from the bottom left is stretched and the other
// squeezed. Tension-only diagonals: the squeezed one goes slack and the other carries P d / w;
// compression-only: the stretched one goes slack and the other carries P d / w in compression.
// The panel is then determinate: the top's sway follows by virtual work.
TEST(OneWay, BracedPanelLosesOneDiagonalAsByHand)
{
    const double P = 15.0, d = std::hypot(kWidth, kHeight);
    struct Row
    {
        const char* what;
        OneWay action;
        double push;
        int acting, slack;
    };
    const Row rows[] = {
        {"tension-only, push to the right", OneWay::TensionOnly, P, 3, 4},
        {"tension-only, push to the left", OneWay::TensionOnly, -P, 4, 3},
        {"compression-only, push to the right", OneWay::CompressionOnly, P, 4, 3},
        {"compression-only, push to the left", OneWay::CompressionOnly, -P, 3, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = bracedPanel(row.action);
        addCase(m).nodalLoads.push_back(nodalLoad(2, 0, row.push));
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        EXPECT_LE(analysis.iterations(), 3);
        const CAnalysisResults& r = analysis.results();
        // The diagonal from the bottom left is in tension under a push to the right.
        const double sign = row.acting == 3 ? 1.0 : -1.0;
        const double force = std::abs(row.push) * d / kWidth * (row.push > 0 ? sign : -sign);
        EXPECT_TRUE(close(tension(r, 0, row.acting), force, P));
        EXPECT_EQ(tension(r, 0, row.slack), 0.0);
        // Virtual work over the determinate panel: the acting diagonal (P d / w), the column
        // that it loads (P h / w) and, when the diagonal from the bottom left acts, the beam (P).
        const double EAd = kE * kA, EA = kE * 12.0;
        const double beam = row.acting == 3 ? 1.0 : 0.0;
        const double sway = row.push
            * (d * d * d / (kWidth * kWidth * EAd) + beam * kWidth / EA
               + kHeight * kHeight * kHeight / (kWidth * kWidth * EA));
        EXPECT_TRUE(close(r.displacement(0, 2)(0), sway, 1e-3)) << r.displacement(0, 2)(0) << " vs " << sway;
        // Equilibrium: the bases take the push.
        EXPECT_TRUE(close(r.reaction(0, 0)(0) + r.reaction(0, 1)(0), -row.push, P));
    }
}

// Springs to the ground along Y at one node, one of each action: a push down squeezes them
// (compression-only acts), a pull up stretches them (tension-only acts).
TEST(OneWay, SpringsActOnlyOneWay)
{
    const double kc = 50.0, kt = 20.0, P = 4.0;
    Model m;
    m.activeDirections = Model::structureDirections(1);
    addNode(m, 0.0, 0.0, 0.0, Model::DX);
    for (auto [k, action] : {std::pair{kc, OneWay::CompressionOnly}, std::pair{kt, OneWay::TensionOnly}}) {
        Model::Spring s;
        s.node1 = 0;
        s.direction = Eigen::Vector3d::UnitY();
        s.stiffness = k;
        s.oneWay = action;
        m.springs.push_back(s);
    }
    addCase(m, "Down").nodalLoads.push_back(nodalLoad(0, 1, -P));
    addCase(m, "Up").nodalLoads.push_back(nodalLoad(0, 1, P));
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
    const CAnalysisResults& r = analysis.results();
    EXPECT_TRUE(close(r.displacement(0, 0)(1), -P / kc));
    EXPECT_TRUE(close(r.springForce(0, 0), -P));
    EXPECT_EQ(r.springForce(0, 1), 0.0);
    EXPECT_TRUE(close(r.displacement(1, 0)(1), P / kt));
    EXPECT_EQ(r.springForce(1, 0), 0.0);
    EXPECT_TRUE(close(r.springForce(1, 1), P));
}

// A tension-only panel whose only diagonal is squeezed: once it is slack nothing holds the panel
// sideways. The case and the slack member are named; nothing is left that looks like results.
TEST(OneWay, MechanismOnceSlackNamesTheCaseAndTheMember)
{
    Model m = bracedPanel(OneWay::TensionOnly);
    m.members.erase(m.members.begin() + 3); // keep the diagonal from the bottom right
    m.members[3].name = "Brace";
    addCase(m, "Wind").nodalLoads.push_back(nodalLoad(2, 0, 15.0));
    CLinearStaticAnalysis analysis(m);
    EXPECT_EQ(analysis.run(), TASK_NONPOSITIVE_DEFINITE_STIFFNESS);
    bool named = false;
    for (const CAnalysisDiagnostic& d : analysis.diagnostics())
        named = named || (d.text.find("Wind") != std::string::npos && d.text.find("Member Brace") != std::string::npos);
    EXPECT_TRUE(named) << firstDiagnostic(analysis);
    EXPECT_EQ(analysis.results().caseCount(), 0);
}

namespace {

// A column of n members along Y from a fixed base (node 0) to its top (node n): W14x48, E = 29000.
constexpr double kI = 484.0, kL = 336.0;

Model column(int n, Method method, bool pinned)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    m.staticMethod = method;
    for (int i = 0; i <= n; ++i)
        addNode(m, 0.0, kL * i / n, 0.0, i == 0 ? (pinned ? Model::DX | Model::DY : Model::kAllDirections) : 0u);
    if (pinned)
        m.nodes[size_t(n)].fixed = Model::DX;
    for (int i = 0; i < n; ++i)
        addMember(m, i, i + 1, 14.1, kI, kI, 1.0);
    return m;
}

CAnalysisOptions tight()
{
    CAnalysisOptions o;
    o.forceTolerance = o.displacementTolerance = 1e-10;
    o.iterationLimit = 25;
    return o;
}

} // namespace

// P-delta of a cantilever modelled by one member: the sway of its chord softens it by P / L, so
// the tip sways H / (3 E I / L^3 - P / L) = the first-order sway / (1 - P / (3 E I / L^2)), and
// the base moment is H L + P times that sway.
TEST(SecondOrder, PDeltaCantileverAmplifiesAsTheClosedForm)
{
    const double H = 1.0;
    const double first = H * kL * kL * kL / (3.0 * kE * kI);
    for (double P : {0.0, 100.0, 200.0, 300.0}) {
        SCOPED_TRACE(P);
        Model m = column(1, Method::PDelta, false);
        Model::NodalLoad l = nodalLoad(1, 0, H);
        l.values(1) = -P;
        addCase(m).nodalLoads.push_back(l);
        CLinearStaticAnalysis analysis(m, tight());
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const double sway = first / (1.0 - P * kL * kL / (3.0 * kE * kI));
        // The axial shortening changes the axial force a little: P exactly, as the load is axial.
        EXPECT_TRUE(close(analysis.results().displacement(0, 1)(0), sway, 1e-6));
        EXPECT_TRUE(close(analysis.results().reaction(0, 0)(5), H * kL + P * sway, 1.0));
    }
}

// Second order of a fixed-free column (sway) and of a pinned-pinned beam-column under a uniform
// load, each in 10 members: the closed forms of the buckling-amplified beam-column at tight
// tolerance, and the values tabulated in the AISC specification's commentary for its two
// benchmark problems (W14x48, 28 ft) within a few percent (the table's members deform in shear
// too, which these members do not).
TEST(SecondOrder, BenchmarkColumnsMatchClosedFormsAndPublishedValues)
{
    struct Row
    {
        const char* what;
        bool pinned;
        double P;
        double moment, sway; // published: base (sway) or mid-span (pinned), kip-in and in
    };
    const Row rows[] = {
        {"fixed-free, P = 0", false, 0.0, 336.0, 0.907},       {"fixed-free, P = 100", false, 100.0, 470.0, 1.34},
        {"fixed-free, P = 150", false, 150.0, 601.0, 1.77},    {"fixed-free, P = 200", false, 200.0, 856.0, 2.60},
        {"pinned-pinned, P = 0", true, 0.0, 235.0, 0.202},     {"pinned-pinned, P = 150", true, 150.0, 270.0, 0.230},
        {"pinned-pinned, P = 300", true, 300.0, 316.0, 0.269}, {"pinned-pinned, P = 450", true, 450.0, 380.0, 0.322},
    };
    const double H = 1.0, w = 0.200 / 12.0, EI = kE * kI;
    const int n = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = column(n, Method::SecondOrder, row.pinned);
        Model::LoadCase& lc = addCase(m);
        Model::NodalLoad top = nodalLoad(n, 1, -row.P);
        if (!row.pinned)
            top.values(0) = H;
        lc.nodalLoads.push_back(top);
        if (row.pinned)
            for (int i = 0; i < n; ++i)
                lc.memberLoads.push_back(
                    memberLoad(i, Model::MemberLoadType::Uniform, Model::DX, w, w, 0.0, 0.0, true, true));
        CLinearStaticAnalysis analysis(m, tight());
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        const double k = std::sqrt(std::max(row.P, 1e-9) / EI);
        double moment = 0.0, sway = 0.0, exactMoment = 0.0, exactSway = 0.0;
        if (!row.pinned) {
            sway = r.displacement(0, n)(0);
            moment = std::abs(r.reaction(0, 0)(5));
            exactMoment = H * std::tan(k * kL) / k;
            exactSway = row.P > 0.0 ? H * (std::tan(k * kL) - k * kL) / (row.P * k) : H * kL * kL * kL / (3.0 * EI);
        } else {
            sway = r.displacement(0, n / 2)(0);
            moment = std::abs(r.memberEndForces(0, n / 2)(5));
            const double u = k * kL / 2.0;
            exactMoment = row.P > 0.0 ? w / (k * k) * (1.0 / std::cos(u) - 1.0) : w * kL * kL / 8.0;
            exactSway = row.P > 0.0 ? w / (row.P * k * k) * (1.0 / std::cos(u) - 1.0) - w * kL * kL / (8.0 * row.P)
                                    : 5.0 * w * std::pow(kL, 4) / (384.0 * EI);
        }
        EXPECT_NEAR(sway / exactSway, 1.0, 1e-4) << sway << " vs " << exactSway;
        EXPECT_NEAR(moment / exactMoment, 1.0, 1e-4) << moment << " vs " << exactMoment;
        EXPECT_NEAR(moment / row.moment, 1.0, 0.015) << moment;
        EXPECT_NEAR(sway / row.sway, 1.0, 0.035) << sway;
    }
}

// Past buckling (the fixed-free column's critical load is pi^2 E I / (4 L^2)) the stiffness is not
// positive: the case is named, no results. An iteration limit too small to settle a P-delta case
// stops it with CONVERGENCE_FAILED, the case named.
TEST(SecondOrder, BucklingAndIterationLimitsStopWithTheCaseNamed)
{
    const double Pcr = std::numbers::pi * std::numbers::pi * kE * kI / (4.0 * kL * kL);
    struct Row
    {
        const char* what;
        double P;
        int limit;
        ETTaskError code;
        const char* words;
    };
    const Row rows[] = {
        {"past buckling", 1.05 * Pcr, 25, TASK_NONPOSITIVE_DEFINITE_STIFFNESS, "buckles"},
        {"one solution per step", 0.5 * Pcr, 1, TASK_CONVERGENCE_FAILED, "did not converge"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = column(10, Method::SecondOrder, false);
        Model::NodalLoad top = nodalLoad(10, 1, -row.P);
        top.values(0) = 1.0;
        addCase(m, "Gravity and wind").nodalLoads.push_back(top);
        CAnalysisOptions o = tight();
        o.iterationLimit = o.geometricIterationLimit = row.limit;
        CLinearStaticAnalysis analysis(m, o);
        EXPECT_EQ(analysis.run(), row.code);
        bool named = false;
        for (const CAnalysisDiagnostic& d : analysis.diagnostics())
            named = named
                || (d.code == row.code && d.loadCase == 0 && d.text.find("Gravity and wind") != std::string::npos
                    && d.text.find(row.words) != std::string::npos);
        EXPECT_TRUE(named) << firstDiagnostic(analysis);
        EXPECT_EQ(analysis.results().caseCount(), 0);
    }
}

namespace {

// A beam along X on n + 1 compression-only springs along Y, loaded down at its middle and up at
// its left end: the left part lifts off, more of it the more it is pulled.
Model beamOnSprings(int n, double up)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    for (int i = 0; i <= n; ++i) {
        addNode(m, 24.0 * i, 0.0, 0.0, i == n ? Model::DX : 0u);
        Model::Spring s;
        s.node1 = i;
        s.direction = Eigen::Vector3d::UnitY();
        s.stiffness = 30.0;
        s.oneWay = OneWay::CompressionOnly;
        m.springs.push_back(s);
    }
    for (int i = 0; i < n; ++i)
        addMember(m, i, i + 1, 10.0, 100.0, 100.0, 10.0);
    Model::LoadCase& lc = addCase(m, "Uplift");
    lc.nodalLoads.push_back(nodalLoad(n / 2, 1, -20.0));
    lc.nodalLoads.push_back(nodalLoad(0, 1, up));
    return m;
}

} // namespace

// The lift-off spreads from one iteration to the next. Given enough solutions per step the
// case converges; given too few, the step is tried again in halves from where it stopped and the
// run answers INTERVAL_HALVING_WAS_REQUIRED with the same results; pulled so hard that the beam
// lifts off all but a hinge, it is a mechanism with the case and the springs named.
TEST(OneWay, LiftOffNeedsHalvedStepsOrBecomesAMechanism)
{
    struct Row
    {
        const char* what;
        double up;
        int limit;
        ETTaskError code;
    };
    const Row rows[] = {
        {"enough solutions", 8.0, 25, TASK_SUCCESS},
        {"too few solutions per step", 8.0, 4, TASK_INTERVAL_HALVING_WAS_REQUIRED},
        {"lifted off", 12.0, 25, TASK_NONPOSITIVE_DEFINITE_STIFFNESS},
    };
    double reference = 0.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = beamOnSprings(40, row.up);
        CAnalysisOptions o;
        o.iterationLimit = row.limit;
        CLinearStaticAnalysis analysis(m, o);
        ASSERT_EQ(analysis.run(), row.code) << firstDiagnostic(analysis);
        auto mentioned = [&](const char* a, const char* b) {
            for (const CAnalysisDiagnostic& d : analysis.diagnostics())
                if (d.text.find(a) != std::string::npos && d.text.find(b) != std::string::npos)
                    return true;
            return false;
        };
        switch (row.code) {
        case TASK_SUCCESS:
            reference = analysis.results().displacement(0, 0)(1);
            EXPECT_GT(reference, 0.0); // the left end lifts
            EXPECT_LT(analysis.iterations(), 20);
            break;
        case TASK_INTERVAL_HALVING_WAS_REQUIRED:
            ASSERT_EQ(analysis.results().caseCount(), 1);
            EXPECT_TRUE(analysis.results().resultCase(0).valid);
            EXPECT_TRUE(close(analysis.results().displacement(0, 0)(1), reference, 1e-3));
            EXPECT_TRUE(mentioned("smaller steps", ""));
            break;
        default:
            EXPECT_TRUE(mentioned("Uplift", "Spring ")) << firstDiagnostic(analysis);
            EXPECT_EQ(analysis.results().caseCount(), 0);
        }
        // What reached the spring of the left end: nothing once it lifted.
        if (row.code != TASK_NONPOSITIVE_DEFINITE_STIFFNESS)
            EXPECT_EQ(analysis.results().springForce(0, 0), 0.0);
    }
}
