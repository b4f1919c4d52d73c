// Members with flexible panel zones against the same members cut where the zones end, each piece
// prismatic with its own stiffness: every result along the member must agree.
#include "FeaTestModels.h"

#include <algorithm>

using namespace featest;
using Type = Model::MemberLoadType;

namespace {

constexpr unsigned kAll = Model::kAllDirections;
constexpr double kSpan = 240.0, kSpacing = 10.0;

struct Layout
{
    double rigid1;          // rigid zone at the start
    double panel1, factor1; // panel zone at the start of the deformable part
    double panel2, factor2; // panel zone at its end
    unsigned releases1, releases2;
    unsigned tipFixed; // directions held at the far end
};

void PrintTo(const Layout& z, std::ostream* os)
{
    *os << "rigid " << z.rigid1 << ", zones " << z.panel1 << " x " << z.factor1 << " and " << z.panel2 << " x "
        << z.factor2 << ", releases " << z.releases1 << "/" << z.releases2 << ", far end held " << z.tipFixed;
}

// A skew member from the origin (fixed) to a tip, rolled by beta, under loads of every kind.
// Point loads sit neither on a cut nor on a result station.
struct Span
{
    Eigen::Vector3d axis = Eigen::Vector3d(0.6, 0.48, 0.64).normalized();
    Eigen::Vector3d at(double x) const { return axis * x; }
};

// The loads on the part [lo, hi] of the span, shifted to start at lo; full-span loads stay full.
void addLoads(Model::LoadCase& lc, int member, double lo, double hi)
{
    auto part = [&](Type type, unsigned dir, bool global, double s1, double s2, double q1, double q2) {
        const double a = std::max(s1, lo), b = std::min(s2, hi);
        if (!(b > a))
            return;
        auto q = [&](double s) { return q1 + (q2 - q1) * (s - s1) / (s2 - s1); };
        lc.memberLoads.push_back(memberLoad(member, type, dir, q(a), q(b), a - lo, b - lo, false, global));
    };
    auto point = [&](unsigned dir, bool global, double s, double value) {
        if (s > lo && s < hi)
            lc.memberLoads.push_back(memberLoad(member, Type::Point, dir, value, 0.0, s - lo, s - lo, false, global));
    };
    point(Model::DY, false, 73.0, -6.0);
    point(Model::RX, false, 227.0, 15.0);
    point(Model::DZ, true, 5.0, 2.0); // on the rigid zone
    part(Type::Uniform, Model::DZ, false, 20.0, 120.0, 0.04, 0.04);
    part(Type::Linear, Model::DY, true, 150.0, 232.0, -0.02, -0.09);
    part(Type::Linear, Model::DX, false, 0.0, kSpan, 0.01, -0.03);
    lc.memberLoads.push_back(memberLoad(member, Type::Uniform, Model::DX, -0.015, 0.0, 0.0, 0.0, true, true));
    lc.memberLoads.push_back(memberLoad(member, Type::TemperatureChange, 0, 40.0));
    lc.memberLoads.push_back(memberLoad(member, Type::TemperatureGradient, Model::RY, 2.0));
    lc.memberLoads.push_back(memberLoad(member, Type::TemperatureGradient, Model::RZ, -1.5));
}

Model base(const Layout& z)
{
    Model m;
    const Span span;
    addNode(m, 0, 0, 0, kAll);
    const Eigen::Vector3d tip = span.at(kSpan);
    addNode(m, tip.x(), tip.y(), tip.z(), z.tipFixed);
    addMember(m, 0, 1, 12.0, 80.0, 300.0, 25.0);
    Model::Member& b = m.members[0];
    b.beta = 0.4;
    b.alpha = 6.5e-6;
    b.weightDensity = 0.49 / 1728.0;
    addCase(m).selfWeight = Eigen::Vector3d(0.0, -1.0, 0.0);
    return m;
}

Model withZones(const Layout& z)
{
    Model m = base(z);
    Model::Member& b = m.members[0];
    b.rigidZone1 = z.rigid1;
    b.panelZone1 = z.panel1;
    b.panelFactor1 = z.factor1;
    b.panelZone2 = z.panel2;
    b.panelFactor2 = z.factor2;
    b.releases1 = z.releases1;
    b.releases2 = z.releases2;
    addLoads(m.loadCases[0], 0, 0.0, kSpan);
    return m;
}

// The same member cut at the ends of its panel zones. Returns the cuts (positions on the span).
Model cut(const Layout& z, std::vector<double>& cuts)
{
    Model m = base(z);
    const Span span;
    cuts = {0.0};
    if (z.panel1 > 0.0)
        cuts.push_back(z.rigid1 + z.panel1);
    if (z.panel2 > 0.0)
        cuts.push_back(kSpan - z.panel2);
    cuts.push_back(kSpan);
    const Model::Member prismatic = m.members[0];
    m.members.clear();
    int from = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        int to = 1;
        if (i + 2 < cuts.size()) {
            const Eigen::Vector3d p = span.at(cuts[i + 1]);
            to = addNode(m, p.x(), p.y(), p.z());
        }
        double stiffness = 1.0;
        if (z.panel1 > 0.0 && i == 0)
            stiffness = z.factor1;
        else if (z.panel2 > 0.0 && i + 2 == cuts.size())
            stiffness = z.factor2;
        m.members.push_back(prismatic);
        Model::Member& b = m.members.back();
        b.node1 = from;
        b.node2 = to;
        b.E *= stiffness;
        b.G *= stiffness;
        if (i == 0) {
            b.rigidZone1 = z.rigid1;
            b.releases1 = z.releases1;
        }
        if (i + 2 == cuts.size())
            b.releases2 = z.releases2;
        addLoads(m.loadCases[0], int(m.members.size()) - 1, cuts[i], cuts[i + 1]);
        from = to;
    }
    return m;
}

class PanelZones : public ::testing::TestWithParam<Layout>
{};

} // namespace

TEST_P(PanelZones, AgreeWithTheMemberCutIntoPrismaticPieces)
{
    const Layout& z = GetParam();
    std::vector<double> cuts;
    const Model whole = withZones(z), pieces = cut(z, cuts);

    CLinearStaticAnalysis::Options ow;
    ow.memberStationCounts = {int(kSpan / kSpacing) + 1};
    CLinearStaticAnalysis a(whole, ow);
    ASSERT_EQ(a.run(), TASK_SUCCESS) << (a.diagnostics().empty() ? "" : a.diagnostics()[0].text);
    CLinearStaticAnalysis::Options op;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        op.memberStationCounts.push_back(int((cuts[i + 1] - cuts[i]) / kSpacing + 0.5) + 1);
    CLinearStaticAnalysis b(pieces, op);
    ASSERT_EQ(b.run(), TASK_SUCCESS) << (b.diagnostics().empty() ? "" : b.diagnostics()[0].text);
    const CAnalysisResults& ra = a.results();
    const CAnalysisResults& rb = b.results();

    for (int node : {0, 1})
        for (int d = 0; d < 6; ++d) {
            EXPECT_TRUE(close(ra.displacement(0, node)(d), rb.displacement(0, node)(d), 1e-4))
                << "node " << node << " " << d;
            EXPECT_TRUE(close(ra.reaction(0, node)(d), rb.reaction(0, node)(d), 100.0)) << "node " << node << " " << d;
        }
    const int last = int(cuts.size()) - 2;
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(close(ra.memberEndForces(0, 0)(c), rb.memberEndForces(0, 0)(c), 100.0)) << "start " << c;
        EXPECT_TRUE(close(ra.memberEndForces(0, 0)(6 + c), rb.memberEndForces(0, last)(6 + c), 100.0)) << "end " << c;
    }

    // Station by station: the stations of the pieces fall on those of the whole member; at a cut
    // the piece that starts there answers.
    int checked = 0;
    for (int k = 0; k < ra.stationCount(0); ++k) {
        const double x = ra.stationPosition(0, k);
        int piece = 0;
        while (piece < last && x >= cuts[size_t(piece) + 1] - 1e-9)
            ++piece;
        const int j = int((x - cuts[size_t(piece)]) / kSpacing + 0.5);
        ASSERT_NEAR(rb.stationPosition(piece, j) + cuts[size_t(piece)], x, 1e-9);
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(close(ra.internalForces(0, 0, k)(c), rb.internalForces(0, piece, j)(c), 100.0))
                << "force " << c << " at " << x;
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(close(ra.memberDisplacement(0, 0, k)(c), rb.memberDisplacement(0, piece, j)(c), 1e-3))
                << "displacement " << c << " at " << x;
            EXPECT_TRUE(close(ra.memberRotation(0, 0, k)(c), rb.memberRotation(0, piece, j)(c), 1e-5))
                << "rotation " << c << " at " << x;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 25);
}

INSTANTIATE_TEST_SUITE_P(Fea, PanelZones,
                         ::testing::Values(
                             // a softer root of a cantilever
                             Layout{0.0, 40.0, 0.5, 0.0, 1.0, 0, 0, 0},
                             // both ends, one stiffer, the far end on rollers
                             Layout{0.0, 40.0, 0.5, 60.0, 1.8, 0, 0, Model::kTranslations},
                             // after a rigid zone, the far end pinned to a fixed node by releases
                             Layout{10.0, 30.0, 0.25, 40.0, 0.7, 0, Model::RY | Model::RZ, kAll},
                             // a long zone at the far end of a fixed-fixed member released in torsion at its start
                             Layout{0.0, 0.0, 1.0, 100.0, 0.4, Model::RX, 0, kAll}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return "Layout" + std::to_string(info.index);
                         });

// A member whose zones cover all of its deformable part behaves as a member of that stiffness.
TEST(PanelZoneLimits, ZonesOverTheWholeMemberScaleItsStiffness)
{
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, 120, 0, 0);
    addMember(m, 0, 1);
    m.members[0].panelZone1 = 50.0;
    m.members[0].panelZone2 = 70.0;
    m.members[0].panelFactor1 = m.members[0].panelFactor2 = 0.5;
    addCase(m).nodalLoads.push_back(nodalLoad(1, 1, -2.0));
    CLinearStaticAnalysis a(m);
    ASSERT_EQ(a.run(), TASK_SUCCESS);
    const double EIz = 0.5 * kE * 100.0;
    EXPECT_TRUE(close(a.results().displacement(0, 1)(1), -2.0 * 120 * 120 * 120 / (3 * EIz)));
}
