// Semi-rigid member ends: rotational springs between the node and the member end. Linear springs
// against the fixity-factor formulas of a fixed-ended beam (towards infinite stiffness it is
// fixed, towards none pinned) and a spring-rooted cantilever; bilinear and power-model springs
// iterated to their hand solutions; connections without stiffness refused.
#include "FeaTestModels.h"

#include <functional>

using namespace featest;

namespace {

constexpr unsigned kAll = Model::kAllDirections;
using Law = Model::Member::Connection::Law;

Model::Member::Connection connection(Law law, double k1, double k2 = 0.0, double moment = 0.0, double n = 2.0)
{
    Model::Member::Connection c;
    c.law = law;
    c.k1 = k1;
    c.k2 = k2;
    c.moment = moment;
    c.n = n;
    return c;
}

std::string firstDiagnostic(const CLinearStaticAnalysis& a)
{
    return a.diagnostics().empty() ? std::string() : a.diagnostics()[0].text;
}

// A cantilever along X fixed at node 0, its root joined to the member through a spring about z
// (connection 1), a tip force P along y at node 1.
Model springRootedCantilever(const Model::Member::Connection& root, double L, double P)
{
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, L, 0, 0);
    addMember(m, 0, 1);
    m.members[0].connections[1] = root;
    addCase(m).nodalLoads.push_back(nodalLoad(1, 1, P));
    return m;
}

} // namespace

// A beam on fixed supports with springs k at both ends under a uniform load w: with the fixity
// factor r = 1 / (1 + 3 EI / (k L)), the end moments are w L^2 / 12 times 3 r / (2 + r) and the
// midspan moment that of the simple span, w L^2 / 8, less that; the member ends turn by M / k against their fixed
// nodes. In the x-y plane (springs about z, load along y) and in the x-z plane (about y, along z).
TEST(SemiRigidConnection, FixedEndMomentsFollowTheFixityFactor)
{
    const double L = 240.0, w = -0.05;
    for (int plane : {0, 1}) {
        const double EI = kE * (plane == 0 ? 100.0 : 50.0);
        for (double ratio : {1e-7, 0.3, 1.0, 4.0, 25.0, 1e7}) {
            SCOPED_TRACE(::testing::Message() << (plane == 0 ? "about z" : "about y") << ", k L / EI = " << ratio);
            const double k = ratio * EI / L;
            Model m;
            addNode(m, 0, 0, 0, kAll);
            addNode(m, L, 0, 0, kAll);
            addMember(m, 0, 1);
            const int slot = plane == 0 ? 1 : 0;
            m.members[0].connections[size_t(slot)] = m.members[0].connections[size_t(slot) + 2] =
                connection(Law::Constant, k);
            addCase(m).memberLoads.push_back(
                memberLoad(0, Model::MemberLoadType::Uniform, plane == 0 ? Model::DY : Model::DZ, w));
            CLinearStaticAnalysis::Options o;
            o.memberStations = 3;
            CLinearStaticAnalysis a(m, o);
            ASSERT_EQ(a.run(), TASK_SUCCESS) << firstDiagnostic(a);
            const CAnalysisResults& r = a.results();
            const double fixity = 1.0 / (1.0 + 3.0 * EI / (k * L));
            const double end = w * L * L / 12.0 * 3.0 * fixity / (2.0 + fixity);
            const double mid = end - w * L * L / 8.0;
            const int moment = plane == 0 ? 5 : 4;
            // Mz = E Iz v'' sags positive; My = -E Iy w'' (a load along +z hogs it negative).
            const double sign = plane == 0 ? 1.0 : -1.0;
            const double scale = std::abs(w) * L * L / 8.0;
            EXPECT_NEAR(r.internalForces(0, 0, 0)(moment), sign * end, 1e-9 * scale);
            EXPECT_NEAR(r.internalForces(0, 0, 1)(moment), sign * mid, 1e-9 * scale);
            EXPECT_NEAR(r.internalForces(0, 0, 2)(moment), sign * end, 1e-9 * scale);
            // The member end turns by the spring's rotation, the node not at all.
            const double turn = end / k;
            EXPECT_NEAR(r.memberRotation(0, 0, 0)(plane == 0 ? 2 : 1), plane == 0 ? turn : -turn,
                        1e-9 * std::abs(w) * L * L * L / EI);
            EXPECT_EQ(r.displacement(0, 0)(moment), 0.0);
        }
    }
}

// The limits: a very stiff connection is the rigid end, a very soft one the released end.
TEST(SemiRigidConnection, StiffReachesFixedAndSoftReachesPinned)
{
    const double L = 200.0, P = -8.0;
    auto run = [&](const std::function<void(Model::Member&)>& end) {
        Model m;
        addNode(m, 0, 0, 0, kAll);
        addNode(m, L, 0, 0, Model::kTranslations);
        addNode(m, L / 3.0, 0, 0);
        addMember(m, 0, 2);
        addMember(m, 2, 1);
        end(m.members[0]);
        addCase(m).nodalLoads.push_back(nodalLoad(2, 1, P));
        CLinearStaticAnalysis a(m);
        EXPECT_EQ(a.run(), TASK_SUCCESS) << firstDiagnostic(a);
        return std::pair(a.results().displacement(0, 2)(1), a.results().memberEndForces(0, 0)(5));
    };
    const auto rigid = run([](Model::Member&) {});
    const auto pinned = run([](Model::Member& b) { b.releases1 = Model::RZ; });
    const auto stiff = run([](Model::Member& b) { b.connections[1] = connection(Law::Constant, 1e12); });
    const auto soft = run([](Model::Member& b) { b.connections[1] = connection(Law::Constant, 1e-6); });
    // A connection replaces a release of the same direction.
    const auto both = run([](Model::Member& b) {
        b.releases1 = Model::RZ;
        b.connections[1] = connection(Law::Constant, 1e12);
    });
    EXPECT_NEAR(stiff.first, rigid.first, 1e-5 * std::abs(rigid.first));
    EXPECT_NEAR(stiff.second, rigid.second, 1e-5 * std::abs(rigid.second));
    EXPECT_NEAR(soft.first, pinned.first, 1e-5 * std::abs(pinned.first));
    EXPECT_NEAR(soft.second, 0.0, 1e-5 * std::abs(rigid.second));
    EXPECT_NEAR(both.first, rigid.first, 1e-5 * std::abs(rigid.first));
}

// A cantilever whose root is a spring: the tip moves by P L^3 / (3 EI) and by the root's rotation
// M / k times L, where M = P L whatever the spring. Bilinear: the rotation is Mb / k1 up to the
// transition moment and (M - Mb) / k2 beyond. Power model at half its ultimate moment: with x the
// root's k theta / Mu, M / Mu = x / (1 + x^n)^(1/n), so x = m / (1 - m^n)^(1/n) for m = 1/2.
TEST(SemiRigidConnection, NonlinearRootsReachTheirHandSolutions)
{
    const double L = 100.0, EI = kE * 100.0;
    const double k1 = 2.0e5, k2 = 5.0e4, Mb = 300.0, Mu = 800.0;
    struct Row
    {
        const char* what;
        Model::Member::Connection root;
        double P;
        double rotation; // of the root under M = |P| L
    };
    const double mPower = 0.5;
    const Row rows[] = {
        {"constant", connection(Law::Constant, k1), -5.0, 500.0 / k1},
        {"bilinear below its transition", connection(Law::Bilinear, k1, k2, Mb), -2.0, 200.0 / k1},
        {"bilinear past its transition", connection(Law::Bilinear, k1, k2, Mb), -5.0, Mb / k1 + (500.0 - Mb) / k2},
        {"bilinear stiffening past its transition", connection(Law::Bilinear, k2, k1, Mb), 5.0,
         Mb / k2 + (500.0 - Mb) / k1},
        // |P| L = Mu / 2 in the power-model rows.
        {"power model n = 2 at half its ultimate moment", connection(Law::Power, k1, 0.0, Mu, 2.0), -4.0,
         mPower / std::sqrt(1.0 - mPower * mPower) * Mu / k1},
        {"power model n = 4 at half its ultimate moment", connection(Law::Power, k1, 0.0, Mu, 4.0), 4.0,
         mPower / std::pow(1.0 - std::pow(mPower, 4.0), 0.25) * Mu / k1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = springRootedCantilever(row.root, L, row.P);
        CLinearStaticAnalysis::Options o;
        o.displacementTolerance = o.forceTolerance = 1e-10;
        o.geometricIterationLimit = 200;
        CLinearStaticAnalysis a(m, o);
        ASSERT_EQ(a.run(), TASK_SUCCESS) << firstDiagnostic(a);
        const double sign = row.P < 0 ? -1.0 : 1.0;
        const double tip = row.P * L * L * L / (3.0 * EI) + sign * row.rotation * L;
        EXPECT_NEAR(a.results().displacement(0, 1)(1), tip, 1e-8 * std::abs(tip));
        // The root moment is P L whatever the spring; the member end turns by the spring's rotation.
        EXPECT_NEAR(a.results().memberEndForces(0, 0)(5), -row.P * L, 1e-8 * std::abs(row.P) * L);
        EXPECT_NEAR(a.results().memberRotation(0, 0, 0)(2), sign * row.rotation, 1e-8 * row.rotation);
    }
}

// Each case converges in its own state: two cases of a bilinear root, one on each side of the
// transition, in one run keep their own results.
TEST(SemiRigidConnection, EachCaseKeepsItsOwnState)
{
    const double L = 100.0, k1 = 2.0e5, k2 = 5.0e4, Mb = 300.0;
    Model m = springRootedCantilever(connection(Law::Bilinear, k1, k2, Mb), L, -2.0);
    addCase(m, "Heavy").nodalLoads.push_back(nodalLoad(1, 1, -5.0));
    CLinearStaticAnalysis::Options o;
    o.displacementTolerance = o.forceTolerance = 1e-10;
    o.geometricIterationLimit = 200;
    CLinearStaticAnalysis a(m, o);
    ASSERT_EQ(a.run(), TASK_SUCCESS) << firstDiagnostic(a);
    EXPECT_NEAR(a.results().memberRotation(0, 0, 0)(2), -200.0 / k1, 1e-8 * 200.0 / k1);
    const double heavy = Mb / k1 + (500.0 - Mb) / k2;
    EXPECT_NEAR(a.results().memberRotation(1, 0, 0)(2), -heavy, 1e-8 * heavy);
}

// A member load on a beam with bilinear ends: the ends' moments depend on the load along the
// member as well as on the nodes (both fixed here, so only the load turns the springs). The end
// moment M solves M = w L^2 / 12 * (L / 2EI) / (1 / k(M) + L / 2EI), k(M) the secant of the end.
TEST(SemiRigidConnection, LoadsAlongTheMemberTurnNonlinearEnds)
{
    const double L = 240.0, w = -0.1, EI = kE * 100.0, k1 = 3.0e5, k2 = 3.0e4, Mb = 250.0;
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, L, 0, 0, kAll);
    addMember(m, 0, 1);
    m.members[0].connections[1] = m.members[0].connections[3] = connection(Law::Bilinear, k1, k2, Mb);
    addCase(m).memberLoads.push_back(memberLoad(0, Model::MemberLoadType::Uniform, Model::DY, w));
    CLinearStaticAnalysis::Options o;
    o.displacementTolerance = o.forceTolerance = 1e-11;
    o.geometricIterationLimit = 300;
    o.memberStations = 3;
    CLinearStaticAnalysis a(m, o);
    ASSERT_EQ(a.run(), TASK_SUCCESS) << firstDiagnostic(a);
    // By hand: the end rotation theta = wL^3 / 24EI - M L / 2EI and M = Mb + k2 (theta - Mb / k1)
    // past the transition (|M| > Mb).
    const double c = std::abs(w) * L * L * L / (24.0 * EI), f = L / (2.0 * EI);
    const double M = (Mb + k2 * (c - Mb / k1)) / (1.0 + k2 * f);
    ASSERT_GT(M, Mb);
    EXPECT_NEAR(a.results().internalForces(0, 0, 0)(5), -M, 1e-7 * M);
    EXPECT_NEAR(a.results().internalForces(0, 0, 1)(5), std::abs(w) * L * L / 8.0 - M, 1e-7 * M);
}

// Connections without stiffness are refused by name, nothing solved.
TEST(SemiRigidConnection, ConnectionsWithoutStiffnessAreRefused)
{
    const Model::Member::Connection bad[] = {
        connection(Law::Constant, 0.0),
        connection(Law::Constant, -5.0),
        connection(Law::Bilinear, 1e5, 0.0, 100.0),
        connection(Law::Bilinear, 1e5, 1e4, -1.0),
        connection(Law::Power, 1e5, 0.0, 0.0),
        connection(Law::Power, std::nan(""), 0.0, 100.0),
    };
    for (const auto& c : bad) {
        Model m = springRootedCantilever(c, 100.0, -1.0);
        m.members[0].name = "Knee";
        CLinearStaticAnalysis a(m);
        EXPECT_EQ(a.run(), TASK_EQUATION_SETUP_FAILED);
        EXPECT_NE(firstDiagnostic(a).find("Member Knee has a semi-rigid connection"), std::string::npos)
            << firstDiagnostic(a);
    }
}
