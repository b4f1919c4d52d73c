// Tapered members, semi-rigid ends and combined members through the project: the taper types of
// the member sheet against the integral of the curvature, semi-rigid ends against the fixity
// formula (and as rigid ends while the project neglects nonlinear effects), nonlinear ends in a
// combination solved on its own, a combined member against the same member split at its nodes,
// and what the engine refuses by the member's name.
#include "ProjectBuilder.h"
#include "fea/FeaTestModels.h"

#include "QMTData/SemiRigidConnection.h"

#include <functional>

using namespace enginetest;

namespace {

using MemberVariantsRun = ProjectFixture;

// A standard rectangle kB wide and d deep.
constexpr double kB = 6.0;

CProperty rectangle(double depth)
{
    CProperty p;
    p.standardType(estRectangle, true);
    p.dimension(kB, esdRectWidth, false);
    p.dimension(depth, esdRectDepth, true);
    return p;
}

CSemiRigidConnection constant(double k)
{
    CSemiRigidConnection c;
    c.type(CSemiRigidConnection::constant);
    c.constantStiffness(k);
    return c;
}

} // namespace

// The taper types of the member sheet on a cantilever of a rectangle: the depth runs from the
// section's depth d1 to depth 2 between the taper's start and end (to the member's end for single
// tapers whose end is 0, symmetrically about mid-length for double ones), and the tip moves by the
// integral of P (L - x)^2 / E I(x).
TEST_F(MemberVariantsRun, TaperTypesDeflectAsTheirDepthProfiles)
{
    const double L = 120.0, P = 3.0, d1 = 18.0, d2 = 10.0;
    struct Row
    {
        int type;
        double start, end;
        std::function<double(double)> depth;
    };
    const auto ramp = [](double x, double a, double b, double da, double db) {
        return x <= a ? da : x >= b ? db : da + (db - da) * (x - a) / (b - a);
    };
    const Row rows[] = {
        {etSingle, 0.0, 0.0, [&](double x) { return ramp(x, 0.0, L, d1, d2); }},
        {etSingle, 20.0, 80.0, [&](double x) { return ramp(x, 20.0, 80.0, d1, d2); }},
        {etSingleHaunch, 30.0, 0.0, [&](double x) { return ramp(x, 30.0, L, d1, d2); }},
        {etDouble, 10.0, 40.0,
         [&](double x) { return x <= L / 2 ? ramp(x, 10.0, 40.0, d1, d2) : ramp(L - x, 10.0, 40.0, d1, d2); }},
        {etDoubleHaunch, 0.0, 0.0,
         [&](double x) { return x <= L / 2 ? ramp(x, 0.0, L / 2, d1, d2) : ramp(L - x, 0.0, L / 2, d1, d2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "type " << row.type << " from " << row.start << " to " << row.end);
        TearDown();
        SetUp();
        Cantilever c = cantilever(L, P);
        c.member->property(rectangle(d1), 1);
        c.member->setTaper(row.type, row.start, row.end);
        c.member->setTaperDepth(d2);
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        // Stresses along the member follow its depth: M / (b d^2 / 6) at each station.
        const CResult* r = result(c.lc, c.member);
        for (int at = 1; at <= r->locations(); ++at) {
            const double x = r->location(at), d = row.depth(x);
            const double stress = P * (L - x) / (kB * d * d / 6.0);
            EXPECT_NEAR(std::abs(r->stress(emsBendingZPlusY, at)), stress, 1e-9 * P * L) << "at " << x;
        }
        const double EI = kE * kB / 12.0;
        const double tip = -P
            * featest::integral([&](double x) { return (L - x) * (L - x) / (EI * std::pow(row.depth(x), 3)); }, 0.0, L);
        EXPECT_NEAR(result(c.lc, c.tip)->displacement(edY, 0), tip, 1e-8 * std::abs(tip));
    }
}

// Semi-rigid ends of a fixed-ended plane-frame beam under a uniform load: the end moment is
// w L^2 / 12 times 3 r / (2 + r) with r = 1 / (1 + 3 EI / (k L)). With the project neglecting
// nonlinear effects the ends are rigid: w L^2 / 12.
TEST_F(MemberVariantsRun, SemiRigidEndsFollowTheFixityFactorUnlessNonlinearIsNeglected)
{
    theStructure.setType(esPlaneFrame);
    const double L = 240.0, w = 0.05, EI = kE * 100.0, k = 2.0 * EI / L;
    CNode* a = node(0, 0, 0, edAll);
    CNode* b = node(L, 0, 0, edAll);
    CMember* m = member(a, b);
    m->setSemiRigid(1, edRZ, constant(k));
    m->setSemiRigid(2, edRZ, constant(k));
    // About y in a plane frame: not a direction the structure has, left aside.
    m->setSemiRigid(1, edRY, constant(1.0));
    CServiceCase* lc = serviceCase("Floor");
    memberLoad(lc, m, mlUniform, edY, true, -w);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double r = 1.0 / (1.0 + 3.0 * EI / (k * L));
    const double semi = w * L * L / 12.0 * 3.0 * r / (2.0 + r);
    EXPECT_NEAR(std::abs(result(lc, m)->endForce(1, edRZ)), semi, 1e-8 * semi);
    EXPECT_NEAR(std::abs(result(lc, a)->force(edRZ, 0)), semi, 1e-8 * semi);

    theProject.setNeglectNonlinear(true);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_NEAR(std::abs(result(lc, m)->endForce(1, edRZ)), w * L * L / 12.0, 1e-8 * w * L * L / 12.0);
}

// A bilinear root makes the analysis nonlinear: a combination is solved on its own, so twice the
// load past the transition is not twice the result of the case.
TEST_F(MemberVariantsRun, NonlinearEndsSolveCombinationsOnTheirOwn)
{
    const double L = 100.0, P = 2.0, EI = kE * 100.0, k1 = 2.0e5, k2 = 5.0e4, Mb = 300.0;
    Cantilever c = cantilever(L, P);
    CSemiRigidConnection s;
    s.type(CSemiRigidConnection::bilinear);
    s.bilinearStiffness1(k1);
    s.bilinearStiffness2(k2);
    s.bilinearMomentBreak(Mb);
    c.member->setSemiRigid(1, edRZ, s);
    CFactoredCase* twice = combination("Twice", {{c.lc, 2.5}});
    theProject.setNonlinearTolerances(1e-9, 1e-9);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double below = -(P * L * L * L / (3.0 * EI) + P * L / k1 * L);
    const double M = 2.5 * P * L;
    const double past = -(2.5 * P * L * L * L / (3.0 * EI) + (Mb / k1 + (M - Mb) / k2) * L);
    EXPECT_NEAR(result(c.lc, c.tip)->displacement(edY, 0), below, 1e-6 * std::abs(below));
    ASSERT_NE(result(twice, c.tip), nullptr);
    EXPECT_NEAR(result(twice, c.tip)->displacement(edY, 0), past, 1e-6 * std::abs(past));
}

// A member combined through two nodes, loaded along its length across them, at them and through a
// column meeting one of them, gives what the three members it stands for give.
TEST_F(MemberVariantsRun, CombinedMemberActsAsItsPieces)
{
    const double L = 240.0, at[4] = {0.0, 70.0, 150.0, L};
    struct Outcome
    {
        std::vector<double> displacements;
        double startMoment = 0.0, endShear = 0.0, columnAxial = 0.0, largestMoment = 0.0, lastStation = 0.0;
    };
    auto run = [&](bool combined) {
        TearDown();
        SetUp();
        CNode* n[4];
        n[0] = node(0, 0, 0, edAll);
        n[1] = node(at[1], 0, 0);
        n[2] = node(at[2], 0, 0);
        n[3] = node(L, 0, 0, edX | edY | edZ);
        CNode* base = node(at[2], -120.0, 0, edAll);
        CServiceCase* lc = serviceCase("Loads");
        std::vector<CMember*> beam;
        if (combined) {
            beam.push_back(member(n[0], n[3]));
            EXPECT_TRUE(beam[0]->addSubNode(n[1]));
            EXPECT_TRUE(beam[0]->addSubNode(n[2]));
            memberLoad(lc, beam[0], mlUniform, edY, true, -0.05, 0.0, 40.0, 200.0);
            memberLoad(lc, beam[0], mlPoint, edY, true, -6.0, 0.0, 110.0);
        } else {
            for (int k = 0; k < 3; ++k)
                beam.push_back(member(n[k], n[k + 1]));
            memberLoad(lc, beam[0], mlUniform, edY, true, -0.05, 0.0, 40.0, 70.0);
            memberLoad(lc, beam[1], mlUniform, edY, true, -0.05, 0.0, 0.0, 80.0);
            memberLoad(lc, beam[2], mlUniform, edY, true, -0.05, 0.0, 0.0, 50.0);
            memberLoad(lc, beam[1], mlPoint, edY, true, -6.0, 0.0, 40.0);
        }
        CMember* column = member(base, n[2], 20.0, 200.0, 200.0, 50.0);
        nodalLoad(lc, n[1], edZ, 2.0);
        EXPECT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        Outcome o;
        for (CNode* p : n)
            for (int d : {edX, edY, edZ, edRX, edRY, edRZ})
                o.displacements.push_back(result(lc, p)->displacement(d, 0));
        o.startMoment = result(lc, beam.front())->endForce(1, edRZ);
        o.endShear = result(lc, beam.back())->endForce(2, edY);
        o.columnAxial = result(lc, column)->endForce(1, edX);
        for (CMember* b : beam) {
            const CResult* r = result(lc, b);
            o.largestMoment = std::max({o.largestMoment, r->maxForce(edRZ, 1), -r->maxForce(edRZ, -1)});
        }
        const CResult* last = result(lc, beam.back());
        o.lastStation = last->location(last->locations());
        return o;
    };
    const Outcome split = run(false), whole = run(true);
    ASSERT_EQ(whole.displacements.size(), split.displacements.size());
    for (size_t i = 0; i < split.displacements.size(); ++i)
        EXPECT_TRUE(close(whole.displacements[i], split.displacements[i], 1e-6)) << "displacement " << i;
    EXPECT_TRUE(close(whole.startMoment, split.startMoment, 1.0));
    EXPECT_TRUE(close(whole.endShear, split.endShear, 1.0));
    EXPECT_TRUE(close(whole.columnAxial, split.columnAxial, 1.0));
    EXPECT_TRUE(close(whole.largestMoment, split.largestMoment, 1.0));
    // The combined member's stations run over its whole length.
    EXPECT_NEAR(whole.lastStation, L, 1e-9);
}

// What cannot be analysed is refused naming the member, and nothing is solved.
TEST_F(MemberVariantsRun, BadTapersConnectionsAndSubNodesAreRefusedByName)
{
    struct Case
    {
        const char* what;
        std::function<void(CMember*)> spoil;
        std::initializer_list<const char*> words;
    };
    std::unique_ptr<CNode> outside;
    const Case cases[] = {
        {"a taper too shallow for the flanges",
         [](CMember* m) {
             CProperty p;
             p.standardType(estIBeam, true);
             p.dimension(8.0, esdIFlangeWidth, false);
             p.dimension(0.5, esdIFlangeThick, false);
             p.dimension(0.3, esdIWebThick, false);
             p.dimension(16.0, esdIDepth, true);
             m->property(p, 1);
             m->setTaper(etSingle, 0.0, 0.0);
             m->setTaperDepth(0.8);
         },
         {"Member Girder", "depth its section cannot take"}},
        {"a section that cannot be tapered",
         [](CMember* m) { m->setTaper(etSingle, 0.0, 0.0); },
         {"Member Girder", "no cross-section data"}},
        {"a semi-rigid end without stiffness",
         [](CMember* m) { m->setSemiRigid(2, edRZ, constant(0.0)); },
         {"Member Girder", "semi-rigid connection"}},
        {"a sub-node no longer in the model",
         [&outside](CMember* m) {
             outside = std::make_unique<CNode>(50.0, 0.0, 0.0);
             EXPECT_TRUE(m->addSubNode(outside.get()));
         },
         {"Member Girder", "no longer in the model"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CServiceCase* lc = serviceCase("LC1");
        CMember* m = member(node(0, 0, 0, edAll), node(100, 0, 0, edAll));
        m->name(QStringLiteral("Girder"));
        nodalLoad(lc, m->node(2), edY, -1.0, nlLoad);
        c.spoil(m);
        EXPECT_EQ(analyze(), TASK_EQUATION_SETUP_FAILED);
        EXPECT_TRUE(mentions(diagnostics(), c.words)) << diagnostics().join('\n').toStdString();
        EXPECT_FALSE(lc->areAnyResultsValid());
        m->subNodeList()->clear();
    }
}
