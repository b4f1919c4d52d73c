// Cables as elastic catenaries: a cable hanging under its own weight and pulled along its span,
// a pretensioned cable 1 % shorter than its chord against the elastic closed forms, a cable that
// holds up the tip of a cantilever (overall equilibrium with the cable's weight), and cables the
// analysis refuses.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"

#include <cmath>

using namespace featest;

namespace {

constexpr double kEA = 29000.0 * 1.5; // a 1.5 in^2 steel strand
constexpr double kL0 = 1200.0;

std::string firstDiagnostic(const CLinearStaticAnalysis& analysis)
{
    return analysis.diagnostics().empty() ? std::string() : analysis.diagnostics()[0].text;
}

int addCable(Model& m, int n1, int n2, double length, double weight, double A = 1.5)
{
    Model::Cable c;
    c.node1 = n1;
    c.node2 = n2;
    c.length = length;
    c.E = kEA / 1.5;
    c.A = A;
    c.weight = weight;
    m.cables.push_back(c);
    return int(m.cables.size()) - 1;
}

CAnalysisOptions tight()
{
    CAnalysisOptions o;
    o.forceTolerance = o.displacementTolerance = 1e-10;
    return o;
}

// The span of a level elastic catenary of horizontal tension H: H L0 / EA + (2 H / w) asinh(w L0 / (2 H)).
double levelSpan(double H, double w)
{
    return H * kL0 / kEA + 2.0 * H / w * std::asinh(w * kL0 / (2.0 * H));
}

} // namespace

// A level cable pinned at one end, its other end free to slide along the span and pulled by P:
// its horizontal tension is P, the span follows the elastic catenary, the end tension is
// sqrt(P^2 + (w L0 / 2)^2), falling to P at mid-length, each end carries half the weight, and
// the sag at mid-span is (T - H) / w + w L0^2 / (8 EA).
TEST(Cable, HangingUnderItsOwnWeightAsTheElasticCatenary)
{
    const double w = 0.01; // kip per inch
    for (double P : {2.0, 5.0, 20.0}) {
        SCOPED_TRACE(P);
        Model m;
        m.activeDirections = Model::structureDirections(3);
        addNode(m, 0.0, 0.0, 0.0, Model::kTranslations);
        addNode(m, 0.95 * kL0, 0.0, 0.0, Model::DY | Model::DZ);
        addCable(m, 0, 1, kL0, w);
        addCase(m).nodalLoads.push_back(nodalLoad(1, 0, P));
        CLinearStaticAnalysis analysis(m, tight());
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        const double T = std::hypot(P, w * kL0 / 2.0);
        EXPECT_TRUE(close(r.cableForce(0, 0, 3), P));
        EXPECT_TRUE(close(r.cableForce(0, 0, 0), T));
        EXPECT_TRUE(close(r.cableForce(0, 0, 1), T));
        EXPECT_TRUE(close(m.nodes[1].position.x() + r.displacement(0, 1)(0), levelSpan(P, w), kL0));
        EXPECT_TRUE(close(r.cableSag(0, 0), (T - P) / w + w * kL0 * kL0 / (8.0 * kEA), kL0));
        // Along the cable: T(s) = sqrt(H^2 + (w (s - L0 / 2))^2), H at the lowest point, mid-length.
        const int n = CResultLayout::kCableStations;
        for (int k = 0; k < n; ++k)
            EXPECT_TRUE(close(r.cableTension(0, 0, k), std::hypot(P, w * kL0 * (double(k) / (n - 1) - 0.5)))) << k;
        EXPECT_TRUE(close(r.reaction(0, 1)(1), w * kL0 / 2.0, P));
        EXPECT_TRUE(close(r.reaction(0, 0)(1), w * kL0 / 2.0, P));
        EXPECT_TRUE(close(r.reaction(0, 0)(0), -P, P));
    }
}

// A cable 1 % shorter than the chord between a fixed node and one held by a spring along the
// chord: weightless, its tension is EA (chord - d - L0) / L0 = k d, d the spring's shortening. With
// weight, its end forces satisfy the elastic catenary's span and rise between the displaced nodes.
TEST(Cable, PretensionedCableShorterThanItsChord)
{
    const double chord = 1000.0, L0 = 0.99 * chord, k = 40.0;
    for (double w : {0.0, 0.005}) {
        SCOPED_TRACE(w);
        Model m;
        m.activeDirections = Model::structureDirections(3);
        addNode(m, 0.0, 0.0, 0.0, Model::kTranslations);
        addNode(m, chord * 0.8, chord * 0.6, 0.0, Model::DY | Model::DZ);
        m.nodes[1].springSupport[0] = k;
        addCable(m, 0, 1, L0, w);
        addCase(m);
        CLinearStaticAnalysis analysis(m, tight());
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        const double ux = r.displacement(0, 1)(0);
        EXPECT_LT(ux, 0.0); // pulled toward the fixed node
        const double lx = chord * 0.8 + ux, ly = chord * 0.6;
        const double H = r.cableForce(0, 0, 3);
        EXPECT_TRUE(close(H, -k * ux)); // the spring holds the pull across the weight
        if (w == 0.0) {
            const double T = kEA * (std::hypot(lx, ly) - L0) / L0;
            EXPECT_TRUE(close(r.cableForce(0, 0, 0), T));
            EXPECT_TRUE(close(H, T * lx / std::hypot(lx, ly)));
        } else {
            // V at node 1 from the end tension; then the closed forms give back the span and rise.
            const double T1 = r.cableForce(0, 0, 0);
            const double V = -std::sqrt(T1 * T1 - H * H) * (r.reaction(0, 0)(1) > 0.0 ? 1.0 : -1.0);
            const double Vn = r.reaction(0, 0)(1) > 0.0 ? -std::abs(V) : std::abs(V);
            const double B = Vn + w * L0;
            const double span = H * L0 / kEA + H / w * (std::asinh(B / H) - std::asinh(Vn / H));
            const double rise = (Vn * L0 + w * L0 * L0 / 2.0) / kEA + (std::hypot(H, B) - std::hypot(H, Vn)) / w;
            EXPECT_TRUE(close(span, lx, chord));
            EXPECT_TRUE(close(rise, ly, chord));
        }
    }
}

// A cantilever whose tip hangs from a cable to a point above its root: everything the supports
// take balances the tip load and the cable's weight.
TEST(Cable, GuyedCantileverIsInEquilibrium)
{
    const double w = 0.002, P = 3.0;
    Model m;
    addNode(m, 0.0, 0.0, 0.0, Model::kAllDirections);
    addNode(m, 300.0, 0.0, 0.0);
    addNode(m, 0.0, 200.0, 0.0, Model::kAllDirections);
    addMember(m, 0, 1, 20.0, 300.0, 300.0, 50.0);
    const double L0 = std::hypot(300.0, 200.0) * 1.001;
    addCable(m, 1, 2, L0, w);
    addCase(m).nodalLoads.push_back(nodalLoad(1, 1, -P));
    CLinearStaticAnalysis analysis(m, tight());
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
    const CAnalysisResults& r = analysis.results();
    Eigen::Vector3d force = Eigen::Vector3d::Zero();
    for (int n : {0, 2})
        force += r.reaction(0, n).head<3>();
    EXPECT_TRUE(close(force.x(), 0.0, P));
    EXPECT_TRUE(close(force.y(), P + w * L0, P));
    EXPECT_GT(r.cableForce(0, 0, 2), 0.0);
    // The cable takes part of the tip load: the tip sags less than the bare cantilever's.
    EXPECT_LT(std::abs(r.displacement(0, 1)(1)), P * std::pow(300.0, 3) / (3.0 * kE * 300.0));
}

TEST(Cable, CablesThatCannotBeAnalysedAreNamed)
{
    struct Row
    {
        const char* what;
        double length, A;
        ETTaskError code;
    };
    const Row rows[] = {
        {"no catenary length", 0.0, 1.5, TASK_EQUATION_SETUP_FAILED},
        {"a negative catenary length", -10.0, 1.5, TASK_EQUATION_SETUP_FAILED},
        {"no section area", 600.0, 0.0, TASK_EQUATION_SETUP_FAILED},
        {"shorter than its chord: taut and analysed", 450.0, 1.5, TASK_SUCCESS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m;
        m.activeDirections = Model::structureDirections(3);
        addNode(m, 0.0, 0.0, 0.0, Model::kTranslations);
        addNode(m, 500.0, 0.0, 0.0, Model::kTranslations);
        addCable(m, 0, 1, row.length, 0.001, row.A);
        m.cables[0].name = "Stay";
        addCase(m);
        CLinearStaticAnalysis analysis(m);
        EXPECT_EQ(analysis.run(), row.code);
        if (row.code != TASK_SUCCESS) {
            ASSERT_FALSE(analysis.diagnostics().empty());
            EXPECT_EQ(analysis.diagnostics()[0].object, CAnalysisDiagnostic::Object::Cable);
            EXPECT_NE(analysis.diagnostics()[0].text.find("Cable Stay"), std::string::npos);
        } else {
            // Nearly the weightless bar's tension: the little weight adds a little sag.
            EXPECT_NEAR(analysis.results().cableForce(0, 0, 3) / (kEA * (500.0 - 450.0) / 450.0), 1.0, 1e-6);
        }
    }
}

namespace {

// The elastic catenary of horizontal tension H whose end lies ly above its start: the vertical
// component V of the tension at its start (upwards along the cable) that gives that rise, found
// by bisection (the rise grows with V), and the span across that H and V give.
double spanOfRise(double H, double w, double L0, double ly, double& V)
{
    auto rise = [&](double v) {
        return (v * L0 + w * L0 * L0 / 2.0) / kEA + (std::hypot(H, v + w * L0) - std::hypot(H, v)) / w;
    };
    double lo = -w * L0 - 100.0 * H - 1.0, hi = 100.0 * H + 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (rise(mid) < ly ? lo : hi) = mid;
    }
    V = 0.5 * (lo + hi);
    return H * L0 / kEA + H / w * (std::asinh((V + w * L0) / H) - std::asinh(V / H));
}

} // namespace

// Two cables, slack between their supports, meeting at a node that a load pulls down: the
// iteration converges within its default limit from the cables hanging as they are drawn, and
// the node settles where both are elastic catenaries of their spans and rises, balanced at the
// node across and along the weight.
TEST(Cable, TwoCablesMeetingAtALoadedNodeSettleAsElasticCatenaries)
{
    const double w = 0.01;
    struct Row
    {
        double P, slack;
    };
    for (const Row& row : {Row{1.0, 1.02}, Row{5.0, 1.02}, Row{20.0, 1.1}, Row{5.0, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << "P " << row.P << ", length / chord " << row.slack);
        Model m;
        m.activeDirections = Model::structureDirections(3);
        const Eigen::Vector3d a(0.0, 0.0, 0.0), c(600.0, 0.0, 0.0), b(1200.0, 200.0, 0.0);
        addNode(m, a.x(), a.y(), a.z(), Model::kTranslations);
        addNode(m, c.x(), c.y(), c.z(), Model::DZ);
        addNode(m, b.x(), b.y(), b.z(), Model::kTranslations);
        const double l1 = (c - a).norm() * row.slack, l2 = (b - c).norm() * row.slack;
        addCable(m, 0, 1, l1, w);
        addCable(m, 1, 2, l2, w);
        addCase(m).nodalLoads.push_back(nodalLoad(1, 1, -row.P));
        CLinearStaticAnalysis analysis(m, tight());
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        const Eigen::Vector3d at = c + r.displacement(0, 1).head<3>();
        const double h1 = r.cableForce(0, 0, 3), h2 = r.cableForce(0, 1, 3);
        EXPECT_NEAR(h1, h2, 1e-6 * row.P); // balanced across the weight
        double v1 = 0.0, v2 = 0.0;
        EXPECT_NEAR(spanOfRise(h1, w, l1, at.y() - a.y(), v1), at.x() - a.x(), 1e-6 * 1200.0);
        EXPECT_NEAR(spanOfRise(h2, w, l2, b.y() - at.y(), v2), b.x() - at.x(), 1e-6 * 1200.0);
        // Along the weight: the first cable holds the node up by -(V1 + w L1), the second by V2.
        EXPECT_NEAR(-(v1 + w * l1) + v2, row.P, 1e-6 * row.P);
    }
}
