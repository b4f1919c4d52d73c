// Members that pass through nodes along their length (combined members) against the same member
// split by hand at those nodes: loads along the member across its inner nodes, loads at the inner
// nodes and a column meeting one of them act where they are, and the results read along the whole
// member as those of the pieces do; with releases, semi-rigid ends, an end zone and a taper at the
// combined member's ends.
#include "FeaTestModels.h"

#include <algorithm>
#include <functional>

using namespace featest;

namespace {

using Type = Model::MemberLoadType;
constexpr unsigned kAll = Model::kAllDirections;
constexpr double kSpan = 240.0;
const double kInner[2] = {80.0, 170.0};

struct Variant
{
    const char* name;
    std::function<void(Model::Member&)> ends; // what the member has at its two ends
    bool tapered;
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

Eigen::Vector3d along(double x)
{
    return Eigen::Vector3d(0.6, 0.48, 0.64).normalized() * x;
}

// Depth of the taper (a rectangle 8 wide) along the whole member.
double depth(double x)
{
    return 24.0 - 10.0 * x / kSpan;
}

std::vector<Model::Member::SectionPiece> taper(double from, double to)
{
    Model::Member::SectionPiece s;
    s.start = 0.0;
    s.end = to - from;
    for (int q = 0; q < 4; ++q) {
        const double d = depth(from + (to - from) * q / 3.0);
        s.A[size_t(q)] = 8.0 * d;
        s.Iy[size_t(q)] = d * 512.0 / 12.0;
        s.Iz[size_t(q)] = 8.0 * d * d * d / 12.0;
        s.J[size_t(q)] = 0.2 * d * 512.0;
    }
    return {s};
}

// The loads of the span [lo, hi] of the whole member, shifted to start at lo.
void addLoads(Model::LoadCase& lc, int member, double lo, double hi, bool last)
{
    auto part = [&](Type type, unsigned dir, bool global, double s1, double s2, double q1, double q2) {
        const double a = std::max(s1, lo), b = std::min(s2, hi);
        if (!(b > a))
            return;
        auto q = [&](double s) { return q1 + (q2 - q1) * (s - s1) / (s2 - s1); };
        lc.memberLoads.push_back(memberLoad(member, type, dir, q(a), q(b), a - lo, b - lo, false, global));
    };
    auto point = [&](unsigned dir, bool global, double s, double value) {
        if (s >= lo && (s < hi || (last && s == hi)))
            lc.memberLoads.push_back(memberLoad(member, Type::Point, dir, value, 0.0, s - lo, s - lo, false, global));
    };
    point(Model::DY, false, 37.0, -6.0);
    point(Model::DZ, true, kInner[0], 4.0); // right at an inner node
    point(Model::RX, false, 201.0, 15.0);
    part(Type::Uniform, Model::DZ, false, 20.0, 120.0, 0.04, 0.04); // across the first inner node
    part(Type::Linear, Model::DY, true, 60.0, 232.0, -0.02, -0.09); // across both
    lc.memberLoads.push_back(memberLoad(member, Type::TemperatureChange, 0, 30.0));
    lc.memberLoads.push_back(memberLoad(member, Type::TemperatureGradient, Model::RZ, -1.5));
}

// Nodes 0 (fixed) and 1 (pinned) at the member's ends, 2 and 3 inside it; a column from node 3
// down to a fixed base 4; loads at the inner nodes; self weight.
Model frame()
{
    Model m;
    addNode(m, 0, 0, 0, kAll);
    const Eigen::Vector3d tip = along(kSpan), a = along(kInner[0]), b = along(kInner[1]);
    addNode(m, tip.x(), tip.y(), tip.z(), Model::kTranslations);
    addNode(m, a.x(), a.y(), a.z());
    addNode(m, b.x(), b.y(), b.z());
    addNode(m, b.x(), b.y() - 120.0, b.z(), kAll);
    Model::LoadCase& lc = addCase(m);
    lc.selfWeight = Eigen::Vector3d(0.0, -1.0, 0.0);
    lc.nodalLoads.push_back(nodalLoad(2, 0, 3.0));
    lc.nodalLoads.push_back(nodalLoad(3, 5, 40.0));
    return m;
}

Model::Member beam()
{
    Model scratch;
    addNode(scratch, 0, 0, 0);
    addNode(scratch, 1, 0, 0);
    addMember(scratch, 0, 1, 12.0, 80.0, 300.0, 25.0);
    Model::Member b = scratch.members[0];
    b.beta = 0.4;
    b.alpha = 6.5e-6;
    b.weightDensity = 0.49 / 1728.0;
    return b;
}

// The member through nodes 2 and 3, then the column.
Model combined(const Variant& v)
{
    Model m = frame();
    Model::Member b = beam();
    b.node1 = 0;
    b.node2 = 1;
    b.innerNodes = {2, 3};
    v.ends(b);
    if (v.tapered)
        b.sections = taper(0.0, kSpan);
    m.members.push_back(b);
    addLoads(m.loadCases[0], 0, 0.0, kSpan, true);
    addMember(m, 4, 3, 20.0, 200.0, 200.0, 50.0);
    return m;
}

// The same member as three members 0-2, 2-3, 3-1, then the column.
Model split(const Variant& v)
{
    Model m = frame();
    const int nodes[4] = {0, 2, 3, 1};
    const double at[4] = {0.0, kInner[0], kInner[1], kSpan};
    Model::Member whole = beam();
    v.ends(whole);
    for (int k = 0; k < 3; ++k) {
        Model::Member b = beam();
        b.node1 = nodes[k];
        b.node2 = nodes[k + 1];
        if (k == 0) {
            b.releases1 = whole.releases1;
            b.rigidZone1 = whole.rigidZone1;
            b.connections[0] = whole.connections[0];
            b.connections[1] = whole.connections[1];
        }
        if (k == 2) {
            b.releases2 = whole.releases2;
            b.connections[2] = whole.connections[2];
            b.connections[3] = whole.connections[3];
        }
        if (v.tapered)
            b.sections = taper(at[k], at[k + 1]);
        m.members.push_back(b);
        addLoads(m.loadCases[0], k, at[k], at[k + 1], k == 2);
    }
    addMember(m, 4, 3, 20.0, 200.0, 200.0, 50.0);
    return m;
}

class CombinedMember : public ::testing::TestWithParam<Variant>
{};

} // namespace

TEST_P(CombinedMember, AgreesWithTheMemberSplitAtItsNodes)
{
    const Variant& v = GetParam();
    CLinearStaticAnalysis::Options o;
    o.memberStationCounts = {25, 11};
    const Model whole = combined(v), pieces = split(v);
    CLinearStaticAnalysis a(whole, o);
    ASSERT_EQ(a.run(), TASK_SUCCESS) << (a.diagnostics().empty() ? "" : a.diagnostics()[0].text);
    CLinearStaticAnalysis b(pieces);
    ASSERT_EQ(b.run(), TASK_SUCCESS) << (b.diagnostics().empty() ? "" : b.diagnostics()[0].text);
    const CAnalysisResults& ra = a.results();
    const CAnalysisResults& rb = b.results();
    ASSERT_EQ(ra.memberCount(), 2);

    double scale = 0.0, reach = 0.0;
    for (int n = 0; n < 5; ++n) {
        scale = std::max(scale, ra.reaction(0, n).cwiseAbs().maxCoeff());
        reach = std::max(reach, ra.displacement(0, n).cwiseAbs().maxCoeff());
    }
    ASSERT_GT(reach, 0.0);
    for (int n = 0; n < 5; ++n)
        for (int d = 0; d < 6; ++d) {
            EXPECT_TRUE(close(ra.displacement(0, n)(d), rb.displacement(0, n)(d), reach)) << "node " << n << " " << d;
            EXPECT_TRUE(close(ra.reaction(0, n)(d), rb.reaction(0, n)(d), scale)) << "node " << n << " " << d;
        }
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(close(ra.memberEndForces(0, 0)(c), rb.memberEndForces(0, 0)(c), scale)) << "start " << c;
        EXPECT_TRUE(close(ra.memberEndForces(0, 0)(6 + c), rb.memberEndForces(0, 2)(6 + c), scale)) << "end " << c;
        EXPECT_TRUE(close(ra.memberEndForces(0, 1)(c), rb.memberEndForces(0, 3)(c), scale)) << "column " << c;
    }

    // Station by station along the whole member against the piece that holds the station.
    const double at[4] = {0.0, kInner[0], kInner[1], kSpan};
    EXPECT_NEAR(ra.stationPosition(0, ra.stationCount(0) - 1), kSpan, 1e-9);
    for (int k = 0; k < ra.stationCount(0); ++k) {
        const double x = ra.stationPosition(0, k);
        int piece = 0;
        while (piece < 2 && x > at[piece + 1])
            ++piece;
        auto* recovery = rb.memberRecovery().get();
        ASSERT_NE(recovery, nullptr);
        const CAnalysisResults::Case& cb = rb.resultCase(0);
        const CMemberRecovery::Case view{cb.nodeDisplacement.data(), cb.memberEndForce.data(),
                                         cb.memberDeformation.data(), &cb.memberLoads};
        double fb[6], tb[3], rotb[3];
        recovery->forces(view, piece, x - at[piece], fb);
        recovery->displacements(view, piece, x - at[piece], tb, rotb);
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(close(ra.internalForces(0, 0, k)(c), fb[c], scale)) << "force " << c << " at " << x;
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(close(ra.memberDisplacement(0, 0, k)(c), tb[c], reach)) << "displacement " << c << " at " << x;
            EXPECT_TRUE(close(ra.memberRotation(0, 0, k)(c), rotb[c], reach / kSpan))
                << "rotation " << c << " at " << x;
        }
    }
    // Every place along the combined member at once, as a report asks for them: the same as one by
    // one, across the joints of its pieces.
    {
        auto* recovery = ra.memberRecovery().get();
        ASSERT_NE(recovery, nullptr);
        const CAnalysisResults::Case& ca = ra.resultCase(0);
        const CMemberRecovery::Case view{ca.nodeDisplacement.data(), ca.memberEndForce.data(),
                                         ca.memberDeformation.data(), &ca.memberLoads};
        const int n = ra.stationCount(0);
        std::vector<double> xs, t(3 * size_t(n)), rot(3 * size_t(n));
        for (int k = 0; k < n; ++k)
            xs.push_back(ra.stationPosition(0, k));
        recovery->displacementsAlong(view, 0, xs.data(), n, t.data(), rot.data());
        for (int k = 0; k < n; ++k) {
            double one[3], oneRotation[3];
            recovery->displacements(view, 0, xs[size_t(k)], one, oneRotation);
            for (int c = 0; c < 3; ++c) {
                EXPECT_TRUE(close(t[3 * size_t(k) + size_t(c)], one[c], reach))
                    << "displacement " << c << " at " << xs[size_t(k)];
                EXPECT_TRUE(close(rot[3 * size_t(k) + size_t(c)], oneRotation[c], reach / kSpan))
                    << "rotation " << c << " at " << xs[size_t(k)];
            }
        }
    }
    // The extremes along the whole member are those of its pieces.
    const auto [lo, hi] = ra.forceRange(0, 0);
    CAnalysisResults::Vector6d low = rb.forceRange(0, 0).first, high = rb.forceRange(0, 0).second;
    for (int p = 1; p < 3; ++p) {
        low = low.cwiseMin(rb.forceRange(0, p).first);
        high = high.cwiseMax(rb.forceRange(0, p).second);
    }
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(close(lo(c), low(c), scale)) << "least " << c;
        EXPECT_TRUE(close(hi(c), high(c), scale)) << "greatest " << c;
    }
}

// A combination sums the results along a combined member as it sums everything else.
TEST(CombinedMemberCombination, SumsAlongTheWholeMember)
{
    Model m = combined({"plain", [](Model::Member&) {}, false});
    m.loadCases.push_back(m.loadCases[0]);
    m.loadCases[1].name = "Twice";
    for (auto& l : m.loadCases[1].nodalLoads)
        l.values *= 2.0;
    CLinearStaticAnalysis a(m);
    ASSERT_EQ(a.run(), TASK_SUCCESS);
    CAnalysisResults& r = a.results();
    const int sum = r.combine("Sum", {{0, 1.0}, {1, -0.5}});
    ASSERT_GE(sum, 0);
    for (int k = 0; k < r.stationCount(0); ++k)
        for (int c = 0; c < 6; ++c)
            EXPECT_TRUE(close(r.internalForces(sum, 0, k)(c),
                              r.internalForces(0, 0, k)(c) - 0.5 * r.internalForces(1, 0, k)(c), 100.0));
}

// Inner nodes that do not exist or do not lie between the member's ends in order are refused by
// name.
TEST(CombinedMemberCombination, InnerNodesOutOfPlaceAreRefused)
{
    struct Row
    {
        const char* what;
        std::vector<int> inner;
        const char* words;
    };
    const Row rows[] = {
        {"a node that is not in the model", {2, 9}, "no longer in the model"},
        {"inner nodes out of order", {3, 2}, "does not lie between"},
        {"an end node as an inner node", {2, 1}, "does not lie between"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = combined({"plain", [](Model::Member&) {}, false});
        m.members[0].name = "Girder";
        m.members[0].innerNodes = row.inner;
        CLinearStaticAnalysis a(m);
        EXPECT_EQ(a.run(), TASK_EQUATION_SETUP_FAILED);
        ASSERT_FALSE(a.diagnostics().empty());
        EXPECT_NE(a.diagnostics()[0].text.find("Member Girder"), std::string::npos) << a.diagnostics()[0].text;
        EXPECT_NE(a.diagnostics()[0].text.find(row.words), std::string::npos) << a.diagnostics()[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fea, CombinedMember,
    ::testing::Values(Variant{"Plain", [](Model::Member&) {}, false},
                      Variant{"ReleasedAndSemiRigidEnds",
                              [](Model::Member& b) {
                                  b.releases1 = Model::RX;
                                  b.connections[1].law = Model::Member::Connection::Law::Constant;
                                  b.connections[1].k1 = 4.0e5;
                                  b.connections[2].law = Model::Member::Connection::Law::Constant;
                                  b.connections[2].k1 = 2.0e5;
                              },
                              false},
                      Variant{"RigidZoneAtTheStart", [](Model::Member& b) { b.rigidZone1 = 12.0; }, false},
                      Variant{"TaperedAndPinnedAtItsStart",
                              [](Model::Member& b) { b.releases1 = Model::RY | Model::RZ; }, true}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });
