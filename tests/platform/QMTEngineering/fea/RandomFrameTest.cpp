// Properties that hold for any frame: supports balance the loads, turning the whole model turns
// the results with it, and a combination equals the solution of its summed loads.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/LocalAxes.h"

#include <Eigen/Geometry>

#include <random>

using namespace featest;
using Type = Model::MemberLoadType;

namespace {

// Seeded source of random numbers for building a frame. Each draw advances the one generator, so
// adding, removing or reordering a draw changes everything that is drawn after it for the same
// seed.
struct Rng
{
    std::mt19937 gen;
    explicit Rng(unsigned seed) : gen(seed) {}
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }
    // The braced list fixes the order of the three draws as x, y, z; function arguments in
    // parentheses would have no such order.
    Eigen::Vector3d vector(double r) { return {uniform(-r, r), uniform(-r, r), uniform(-r, r)}; }
};

// A random space frame: a jittered grid of nodes joined by members to their neighbours, the
// lowest level fully fixed, some spring supports, offsets, rigid zones and releases that leave
// the frame stable, and loads of every kind. With 'turnable' set, every member gets an
// orientation vector and only loads that turn with the model are used.
Model randomFrame(unsigned seed, bool turnable)
{
    Rng rng(seed);
    Model m;
    const int nx = 3, ny = 3, nz = 3;
    // Node number on the grid, with i running fastest, then j, then the level k: id(2, 1, 2) = (2
    // * 3 + 1) * 3 + 2 = 23. It holds only while the loops below add the nodes in that same order.
    auto id = [&](int i, int j, int k) { return (k * ny + j) * nx + i; };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // Y is the height. The jitter of 15 each way leaves neighbours at least 120 - 30 =
                // 90 apart along a horizontal grid line and 144 - 30 = 114 apart in height, so no
                // member can shrink to nothing.
                const Eigen::Vector3d p = Eigen::Vector3d(i * 120.0, k * 144.0, j * 120.0) + rng.vector(15.0);
                const int n = addNode(m, p.x(), p.y(), p.z(), k == 0 ? Model::kAllDirections : 0);
                if (k > 0 && rng.chance(0.2))
                    for (int d = 0; d < 3; ++d)
                        m.nodes[n].springSupport[d] = turnable ? 2.0 : rng.uniform(0.5, 5.0);
            }
    auto member = [&](int a, int b) {
        const int i =
            addMember(m, a, b, rng.uniform(5, 20), rng.uniform(30, 300), rng.uniform(30, 300), rng.uniform(5, 50));
        Model::Member& mb = m.members[i];
        mb.beta = rng.uniform(-1.5, 1.5);
        mb.alpha = 6.5e-6;
        mb.weightDensity = 0.000284;
        // The turning test rotates this vector with the model but leaves the model's vertical axis
        // as it is, so the local axes must be tied to the orientation.
        if (turnable)
            mb.orientation = rng.vector(1.0);
        if (rng.chance(0.3)) {
            // Offsets are in global axes. They take at most 8 off a beam's 90, and the rigid zones
            // below at most 20 more, so a flexible length always remains.
            mb.offset1 = rng.vector(4.0);
            mb.offset2 = rng.vector(4.0);
        }
        if (rng.chance(0.3)) {
            mb.rigidZone1 = rng.uniform(0.0, 10.0);
            mb.rigidZone2 = rng.uniform(0.0, 10.0);
        }
        return i;
    };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // Members start above the lowest level, since beams between fully fixed nodes
                // would do nothing under nodal loads. With the diagonal below there are 18
                // columns, 12 beams along X, 12 along Z and 1 diagonal.
                if (k > 0)
                    member(id(i, j, k - 1), id(i, j, k));
                if (k > 0 && i + 1 < nx) {
                    const int b = member(id(i, j, k), id(i + 1, j, k));
                    if (rng.chance(0.3)) // a beam pinned at one end in bending about z
                        m.members[b].releases2 = Model::RZ;
                }
                if (k > 0 && j + 1 < ny)
                    member(id(i, j, k), id(i, j + 1, k));
            }
    // A diagonal truss member and a spring between two nodes.
    const int diag = member(id(0, 0, 1), id(1, 1, 2));
    m.members[diag].truss = true;
    Model::Spring s;
    s.node1 = id(2, 2, 1);
    s.node2 = id(2, 1, 2);
    s.direction = m.nodes[s.node2].position - m.nodes[s.node1].position; // balances moments only along this line
    s.stiffness = 4.0;
    m.springs.push_back(s);

    for (int c = 0; c < 2; ++c) {
        Model::LoadCase& lc = addCase(m, "case " + std::to_string(c + 1));
        // Numbers below nx * ny = 9 are the fixed nodes of the lowest level, so nodal loads go
        // only to the levels above it.
        for (int n = nx * ny; n < int(m.nodes.size()); ++n)
            if (rng.chance(0.4)) {
                Model::NodalLoad l;
                l.node = n;
                for (int d = 0; d < 6; ++d)
                    l.values(d) = rng.uniform(-5.0, 5.0) * (d < 3 ? 1.0 : 50.0);
                lc.nodalLoads.push_back(l);
            }
        for (int i = 0; i < int(m.members.size()); ++i) {
            // The truss member gets no loads along its length, but its self-weight still counts in
            // the second case.
            if (m.members[i].truss || !rng.chance(0.6))
                continue;
            // The cast relies on the load types being numbered from 0 to 4; a type with a higher
            // number would never be drawn.
            const Type type = Type(rng.integer(0, 4));
            // Loads in global axes would keep their direction while the model turns, so a turnable
            // frame has only loads in the members' own axes.
            const bool global = !turnable && rng.chance(0.5);
            // One bit out of six: translations in the lower three, rotations in the upper three.
            // The comparison with RX below depends on that order.
            unsigned dir = 1u << rng.integer(0, 5);
            if (type == Type::TemperatureGradient)
                dir = rng.chance(0.5) ? Model::RY : Model::RZ;
            Model::MemberLoad l = memberLoad(i, type, dir, rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5));
            if (dir >= Model::RX)
                l.value1 *= 10.0, l.value2 *= 10.0;
            // This replaces value1 after the scaling for moments above, which has also touched a
            // gradient because its direction is RY or RZ. A change reaches 60 either way, a
            // gradient 6.
            if (type == Type::TemperatureChange || type == Type::TemperatureGradient)
                l.value1 = rng.uniform(-60.0, 60.0) / (type == Type::TemperatureGradient ? 10.0 : 1.0);
            l.global = global;
            l.projected = global && rng.chance(0.5);
            l.fullSpan = rng.chance(0.3);
            l.start = rng.uniform(0.0, 40.0);
            // The end can reach 100 while a beam may be as short as 90 - 8 = 82, so a load may run
            // past its member; appliedTotals cuts it off there. The start, at most 40, always lies
            // on the member.
            l.end = l.start + rng.uniform(0.0, 60.0);
            // A point load stands alone instead of being spread over a length, so it is made
            // larger: forces up to 0.5 * 20 = 10, moments up to 0.5 * 10 * 20 = 100.
            if (type == Type::Point)
                l.value1 *= 20.0;
            lc.memberLoads.push_back(l);
        }
        if (c == 1)
            lc.selfWeight = Eigen::Vector3d(0.0, -1.0, 0.0);
        // A settlement is given in a global direction, which would not turn with the model. It
        // adds no load of its own, so appliedTotals has nothing to count for it and the reactions
        // it causes must balance among themselves.
        if (c == 1 && !turnable)
            lc.settlements.push_back({0, Model::DY, -0.05});
    }
    return m;
}

// Total force and moment about the origin of a case's loads, computed from their definitions.
void appliedTotals(const Model& m, const Model::LoadCase& lc, Eigen::Vector3d& force, Eigen::Vector3d& moment)
{
    force.setZero();
    moment.setZero();
    for (const Model::NodalLoad& l : lc.nodalLoads) {
        const Eigen::Vector3d f = l.values.head<3>();
        force += f;
        moment += m.nodes[l.node].position.cross(f) + l.values.tail<3>();
    }
    for (size_t i = 0; i < m.members.size(); ++i) {
        const Model::Member& mb = m.members[i];
        // Lengths and lever arms run between the offset ends of the member, not between its nodes.
        const Eigen::Vector3d p1 = m.nodes[mb.node1].position + mb.offset1;
        const Eigen::Vector3d p2 = m.nodes[mb.node2].position + mb.offset2;
        const double L = (p2 - p1).norm();
        Eigen::Matrix3d R;
        CLocalAxes::compute(p1, p2, m.verticalAxis, mb.beta, mb.orientation, R);
        // The rows of R are the local axes in global components, so the first row is the unit
        // vector along the member and R transposed takes local vectors to global ones.
        const Eigen::Vector3d x = R.row(0).transpose();
        if (!lc.selfWeight.isZero()) {
            const Eigen::Vector3d f = lc.selfWeight * mb.weightDensity * mb.A * L;
            force += f;
            // The weight is uniform, so its resultant acts at midspan.
            moment += (p1 + 0.5 * L * x).cross(f);
        }
        for (const Model::MemberLoad& l : lc.memberLoads) {
            // Temperature strains the member but applies no outside force, so it adds nothing to
            // the totals.
            if (l.member != int(i) || l.type == Type::TemperatureChange || l.type == Type::TemperatureGradient)
                continue;
            // Indices 0 to 2 are forces and 3 to 5 moments about the same axes, so index 4 is a
            // moment about y, and 4 % 3 = 1 picks that axis.
            const int d = Model::directionIndex(l.direction);
            Eigen::Vector3d u = Eigen::Vector3d::Unit(d % 3);
            if (!l.global)
                u = R.transpose() * u;
            // A projected intensity is per length seen square to the load, so it shrinks by the
            // sine of the angle between member and load. With x.dot(u) = 0.6 the factor is 0.8;
            // for a member along the load it is 0. The factor is worked out while u still has unit
            // length.
            if (l.global && l.projected && l.type != Type::Point)
                u *= std::sqrt(1.0 - x.dot(u) * x.dot(u));
            // With fullSpan set the start and end are ignored, so a point load then counts at s =
            // 0.
            const double s1 = l.fullSpan ? 0.0 : l.start, s2 = l.fullSpan ? L : std::min(l.end, L);
            double q0, q1; // integrals of the intensity and of s times it
            if (l.type == Type::Point) {
                q0 = l.value1;
                q1 = l.value1 * s1;
            } else {
                const double v1 = l.value1, v2 = l.type == Type::Linear ? l.value2 : l.value1;
                q0 = 0.5 * (v1 + v2) * (s2 - s1);
                // First moment of a trapezoid about the member's start. For v1 = v2 = 0.3 from 10
                // to 70, q0 = 18 and q1 = 60 * (0.3 * 90 + 0.3 * 150) / 6 = 720, which is 18 at
                // the middle, s = 40.
                q1 = (s2 - s1) * (v1 * (2 * s1 + s2) + v2 * (s1 + 2 * s2)) / 6.0;
            }
            if (d >= 3) {
                // A moment has the same effect wherever it acts, so it needs no lever arm and q1
                // is not used.
                moment += q0 * u;
            } else {
                force += q0 * u;
                // The sum of (p1 + s x) cross q u along the member, split into its constant part
                // and the part that grows with s.
                moment += p1.cross(q0 * u) + x.cross(q1 * u);
            }
        }
    }
}

// The parameter is the seed of the frame, so each test below runs once for every seed listed at
// the end.
class RandomFrame : public ::testing::TestWithParam<unsigned>
{};

enum class Along { Forces, Displacements, Rotations, Extremes };

// The results along every member of a case, one after the other: at every station, or the
// smallest and largest internal forces.
std::vector<double> stationValues(const CAnalysisResults& r, int c, Along what)
{
    std::vector<double> out;
    // Copies the coefficients of a vector of any fixed size, so forces, displacements and
    // rotations share one flat list.
    auto append = [&](const auto& v) { out.insert(out.end(), v.data(), v.data() + v.size()); };
    for (int i = 0; i < r.memberCount(); ++i) {
        // The extremes belong to the whole member, so they are taken once and the loop over
        // stations is skipped.
        if (what == Along::Extremes) {
            const auto [lo, hi] = r.forceRange(c, i);
            append(lo);
            append(hi);
            continue;
        }
        for (int k = 0; k < r.stationCount(i); ++k) {
            if (what == Along::Forces)
                append(r.internalForces(c, i, k));
            else if (what == Along::Displacements)
                append(r.memberDisplacement(c, i, k));
            else
                append(r.memberRotation(c, i, k));
        }
    }
    return out;
}

} // namespace

TEST_P(RandomFrame, ReactionsBalanceTheLoads)
{
    const Model m = randomFrame(GetParam(), false);
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << (analysis.diagnostics().empty() ? "" : analysis.diagnostics()[0].text);
    const CAnalysisResults& r = analysis.results();
    for (int c = 0; c < r.caseCount(); ++c) {
        Eigen::Vector3d force, moment;
        appliedTotals(m, m.loadCases[c], force, moment);
        // The balance is a small difference of large numbers, so the tolerance grows with the
        // sizes of everything summed, not with the net result. Loads of 50 and reactions adding up
        // to 150 in size allow a residue of 2e-7.
        double scaleF = force.norm(), scaleM = moment.norm();
        // All nodes are visited, not just the fixed level, because the spring supports above it
        // carry load too.
        for (int n = 0; n < int(m.nodes.size()); ++n) {
            const CAnalysisResults::Vector6d reaction = r.reaction(c, n);
            force += reaction.head<3>();
            moment += m.nodes[n].position.cross(reaction.head<3>()) + reaction.tail<3>();
            scaleF += reaction.head<3>().norm();
            scaleM += reaction.tail<3>().norm() + m.nodes[n].position.norm() * reaction.head<3>().norm();
        }
        EXPECT_LT(force.norm(), 1e-9 * scaleF) << m.loadCases[c].name;
        EXPECT_LT(moment.norm(), 1e-9 * scaleM) << m.loadCases[c].name;
    }
}

TEST_P(RandomFrame, TurningTheModelTurnsTheResults)
{
    const Model m = randomFrame(GetParam(), true);
    // The axis is oblique and the angle depends on the seed (1.7 radians for seed 1), so the
    // turned model's axes do not fall on the global ones.
    const Eigen::Matrix3d Q =
        Eigen::AngleAxisd(0.7 + GetParam(), Eigen::Vector3d(1.0, -2.0, 0.5).normalized()).toRotationMatrix();
    Model turned = m;
    // Only positions are shifted as well as turned; offsets, orientations, spring directions and
    // loads are vectors and just turn. Member loads, beta and releases refer to the local axes and
    // stay as they are.
    for (Model::Node& n : turned.nodes)
        n.position = Q * n.position + Eigen::Vector3d(10.0, -4.0, 7.0);
    for (Model::Member& mb : turned.members) {
        mb.offset1 = Q * mb.offset1;
        mb.offset2 = Q * mb.offset2;
        mb.orientation = Q * mb.orientation;
    }
    for (Model::Spring& s : turned.springs)
        s.direction = Q * s.direction;
    for (Model::LoadCase& lc : turned.loadCases) {
        lc.selfWeight = Q * lc.selfWeight;
        for (Model::NodalLoad& l : lc.nodalLoads) {
            // Forces and moments turn separately as two vectors. Eigen evaluates a matrix product
            // into a temporary before assigning it, so the same vector may stand on both sides.
            l.values.head<3>() = Q * l.values.head<3>();
            l.values.tail<3>() = Q * l.values.tail<3>();
        }
    }
    CLinearStaticAnalysis a(m), b(turned);
    ASSERT_EQ(a.run(), TASK_SUCCESS);
    ASSERT_EQ(b.run(), TASK_SUCCESS);
    const CAnalysisResults& ra = a.results();
    const CAnalysisResults& rb = b.results();
    for (int c = 0; c < ra.caseCount(); ++c) {
        const auto& ca = ra.resultCase(c);
        // The largest displacement or rotation component of the case sets the scale, so nodes that
        // hardly move are not held to a tolerance below rounding.
        const double uScale =
            Eigen::Map<const Eigen::VectorXd>(ca.nodeDisplacement.data(), Eigen::Index(ca.nodeDisplacement.size()))
                .cwiseAbs()
                .maxCoeff();
        for (int n = 0; n < int(m.nodes.size()); ++n) {
            const auto ua = ra.displacement(c, n), ub = rb.displacement(c, n);
            // Node displacements are in global axes, so the first model's must be turned before
            // comparing. The member results below are in local axes, which turn with the member,
            // and are compared directly.
            EXPECT_LT((Q * ua.head<3>() - ub.head<3>()).norm(), 1e-9 * uScale);
            EXPECT_LT((Q * ua.tail<3>() - ub.tail<3>()).norm(), 1e-9 * uScale);
        }
        const std::vector<double> forces = stationValues(ra, c, Along::Forces);
        const double fScale =
            Eigen::Map<const Eigen::VectorXd>(forces.data(), Eigen::Index(forces.size())).cwiseAbs().maxCoeff();
        for (int i = 0; i < int(m.members.size()); ++i) {
            EXPECT_LT((ra.memberEndForces(c, i) - rb.memberEndForces(c, i)).cwiseAbs().maxCoeff(), 1e-9 * fScale);
            for (int k = 0; k < ra.stationCount(i); ++k) {
                EXPECT_LT((ra.internalForces(c, i, k) - rb.internalForces(c, i, k)).cwiseAbs().maxCoeff(),
                          1e-9 * fScale);
                EXPECT_LT((ra.memberDisplacement(c, i, k) - rb.memberDisplacement(c, i, k)).norm(), 1e-9 * uScale);
            }
        }
        EXPECT_NEAR(ra.springForce(c, 0), rb.springForce(c, 0), 1e-9 * fScale);
    }
}

TEST_P(RandomFrame, CombinationEqualsSolvingTheSummedLoads)
{
    Model m = randomFrame(GetParam(), false);
    const double f1 = 1.2, f2 = 1.6;
    // A third case holding 1.2 x case 1 + 1.6 x case 2.
    Model::LoadCase sum;
    sum.name = "sum";
    for (int c = 0; c < 2; ++c) {
        const double f = c == 0 ? f1 : f2;
        const Model::LoadCase& lc = m.loadCases[c];
        // The loads are taken by value, so scaling them leaves the first two cases as they were
        // for the combination.
        for (Model::NodalLoad l : lc.nodalLoads) {
            l.values *= f;
            sum.nodalLoads.push_back(l);
        }
        for (Model::MemberLoad l : lc.memberLoads) {
            l.value1 *= f;
            l.value2 *= f;
            sum.memberLoads.push_back(l);
        }
        for (Model::Settlement s : lc.settlements) {
            s.value *= f;
            sum.settlements.push_back(s);
        }
        // Relies on a new case starting with zero self-weight. Only the second case has any, so
        // the sum becomes 1.6 times (0, -1, 0).
        sum.selfWeight += f * lc.selfWeight;
    }
    // Added after the loop, because growing the list inside it could leave lc referring to freed
    // memory.
    m.loadCases.push_back(sum);
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS);
    CAnalysisResults& r = analysis.results();
    const int combo = r.combine("1.2 A + 1.6 B", {{0, f1}, {1, f2}});
    // Three cases are solved, numbered 0 to 2, so the combination follows them as 3. The
    // references below are taken only after it has been added.
    ASSERT_EQ(combo, 3);
    const auto& a = r.resultCase(combo);
    const auto& b = r.resultCase(2);
    EXPECT_TRUE(a.valid);
    auto compare = [](const std::vector<double>& x, const std::vector<double>& y, const char* what) {
        ASSERT_EQ(x.size(), y.size());
        double scale = 0.0, diff = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            scale = std::max(scale, std::abs(y[i]));
            diff = std::max(diff, std::abs(x[i] - y[i]));
        }
        // Less than or equal, so that two lists of zeros agree; the scale comes from the directly
        // solved case.
        EXPECT_LE(diff, 1e-9 * scale) << what;
    };
    compare(a.nodeDisplacement, b.nodeDisplacement, "displacements");
    compare(a.nodeReaction, b.nodeReaction, "reactions");
    compare(a.memberEndForce, b.memberEndForce, "end forces");
    compare(stationValues(r, combo, Along::Forces), stationValues(r, 2, Along::Forces), "internal forces");
    compare(stationValues(r, combo, Along::Displacements), stationValues(r, 2, Along::Displacements),
            "member displacements");
    compare(stationValues(r, combo, Along::Rotations), stationValues(r, 2, Along::Rotations), "member rotations");
    // Extremes cannot be combined from the cases' own extremes: moments of 0, 5 and 5, 0 at two
    // stations add up to a largest value of 5, not 10.
    compare(stationValues(r, combo, Along::Extremes), stationValues(r, 2, Along::Extremes),
            "extremes of the internal forces");
    compare(a.springForce, b.springForce, "spring forces");
}

// The stiffness and the loads of several cases formed on threads (with the factorisation kept on
// one, whose sums on threads come in another order) give the very same answers as formed on one.
TEST_P(RandomFrame, EquationsFormedOnThreadsGiveTheSameAnswers)
{
    Model m = randomFrame(GetParam(), false);
    for (int c = 0; c < 2; ++c) {
        // A copy, not a reference, since push_back may move the cases. Each copy gets its own
        // self-weight, so the four cases do not simply repeat two solutions.
        Model::LoadCase again = m.loadCases[size_t(c)];
        again.name += " again";
        again.selfWeight = Eigen::Vector3d(0.5, 0.0, -0.25 * c);
        m.loadCases.push_back(again);
    }
    // Must stay equal to the text given to the variable below; the assertion on factorFlops uses
    // it to confirm that the factorisation stays under the threshold.
    constexpr double work = 4e5; // more than the factor, less than forming the equations
    const ScopedVariable threshold("BREVANT_SOLVER_THREADED_WORK", "4e5");
    std::vector<std::vector<double>> displacements, reactions, endForces;
    for (const char* threads : {"1", "3"}) {
        // Set before the analysis is created and undone at the end of each pass, while the
        // threshold holds for both passes.
        const ScopedVariable count("BREVANT_SOLVER_THREADS", threads);
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << threads;
        ASSERT_LT(analysis.factorFlops(), work);
        std::vector<double> d, r, f;
        for (int c = 0; c < analysis.results().caseCount(); ++c) {
            const auto& rc = analysis.results().resultCase(c);
            d.insert(d.end(), rc.nodeDisplacement.begin(), rc.nodeDisplacement.end());
            r.insert(r.end(), rc.nodeReaction.begin(), rc.nodeReaction.end());
            f.insert(f.end(), rc.memberEndForce.begin(), rc.memberEndForce.end());
        }
        displacements.push_back(d);
        reactions.push_back(r);
        endForces.push_back(f);
    }
    // Compared bit for bit with no tolerance, so even sums added in another order, differing only
    // in the last digit, would fail.
    EXPECT_EQ(displacements[0], displacements[1]);
    EXPECT_EQ(reactions[0], reactions[1]);
    EXPECT_EQ(endForces[0], endForces[1]);
}

// Each seed gives another frame, and in the turning test another angle as well; a failure can be
// repeated from its seed alone.
INSTANTIATE_TEST_SUITE_P(Fea, RandomFrame, ::testing::Values(1u, 2u, 3u, 4u, 5u));
