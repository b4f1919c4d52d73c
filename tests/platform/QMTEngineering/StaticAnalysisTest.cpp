// End-to-end static analyses: models built through the data classes, analysed by the engine, and
// their results read from the project's result cases, against closed-form answers.
#include "ProjectBuilder.h"

#include "QMTData/FactoredSourceCase.h"

#include <numbers>

using namespace enginetest;

namespace {

using StaticAnalysis = ProjectFixture;

// A cantilever along X, fixed at the origin, with a tip force along -Y.
TEST_F(StaticAnalysis, CantileverUnderATipForce)
{
    const double L = 120.0, P = 2.0, EIz = kE * 100.0;
    const auto [root, tip, m, lc] = cantilever(L, P);

    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(engine.isAnalysisNeeded());
    EXPECT_EQ(frame.of(WM_ENGINE_RESULTS_READY).size(), 1u);
    EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, 0u);
    EXPECT_TRUE(diagnostics().isEmpty());

    const CResult* t = result(lc, tip);
    const CResult* r = result(lc, root);
    const CResult* b = result(lc, m);
    ASSERT_TRUE(t && r && b);
    EXPECT_TRUE(close(t->displacement(edY, 0), -P * L * L * L / (3 * EIz)));
    EXPECT_TRUE(close(t->displacement(edRZ, 0), -P * L * L / (2 * EIz)));
    EXPECT_TRUE(close(r->force(edY, 0), P));
    EXPECT_TRUE(close(r->force(edRZ, 0), P * L));
    EXPECT_TRUE(close(t->force(edY, 0), 0.0, P));

    // A member without loads has the project's stations for unloaded members (5, "Normal").
    ASSERT_EQ(b->locations(), 5);
    for (int k = 1; k <= 5; ++k) {
        const double x = b->location(k);
        EXPECT_TRUE(close(b->force(edY, k), -P)) << k;
        EXPECT_TRUE(close(b->force(edRZ, k), -P * (L - x), P * L)) << k;
        EXPECT_TRUE(close(b->displacement(edY, k), -P * x * x * (3 * L - x) / (6 * EIz), 1e-3)) << k;
        EXPECT_TRUE(close(b->displacement(edRZ, k), -P * x * (2 * L - x) / (2 * EIz), 1e-5)) << k;
    }
    // Hogging stretches the top (+y) face: Sz = Iz / (depth / 2) = 20.
    EXPECT_TRUE(close(b->stress(emsBendingZPlusY, 1), P * L / 20.0));
    EXPECT_TRUE(close(b->maxForce(edRZ, -1), -P * L));
    EXPECT_TRUE(close(b->endForce(1, edY), P));

    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    EXPECT_EQ(rc->name(), "Tip");
    EXPECT_EQ(rc->owner(), lc);
    EXPECT_TRUE(close(rc->appliedForceResultant(edY), -P));
    EXPECT_TRUE(close(rc->appliedForceResultant(edRZ), -P * L));
    EXPECT_TRUE(close(rc->reactionResultant(edRZ), P * L));
    for (int dir : {int(edX), int(edY), int(edZ), int(edRX), int(edRY), int(edRZ)})
        EXPECT_LT(rc->RelativeStaticsError(dir), 1e-9) << dir;
}

// A beam fixed at one end and propped at the other under a uniform load (plane frame).
TEST_F(StaticAnalysis, ProppedCantileverUnderAUniformLoad)
{
    theStructure.setType(esPlaneFrame);
    const double L = 240.0, w = 0.05, EIz = kE * 100.0;
    CNode* a = node(0, 0, 0, edX | edY | edRZ);
    CNode* b = node(L, 0, 0, edX | edY);
    CMember* m = member(a, b);
    CServiceCase* lc = serviceCase("Uniform");
    memberLoad(lc, m, mlUniform, edY, true, -w);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    EXPECT_TRUE(close(result(lc, a)->force(edY, 0), 5 * w * L / 8));
    EXPECT_TRUE(close(result(lc, b)->force(edY, 0), 3 * w * L / 8));
    EXPECT_TRUE(close(result(lc, a)->force(edRZ, 0), w * L * L / 8));
    EXPECT_TRUE(close(result(lc, b)->displacement(edRZ, 0), w * L * L * L / (48 * EIz)));
    // Full-span loads get 9 stations: the largest sagging moment 9 w L^2 / 128 falls on 5 L / 8.
    const CResult* r = result(lc, m);
    ASSERT_EQ(r->locations(), 9);
    EXPECT_TRUE(close(r->location(6), 5 * L / 8));
    EXPECT_TRUE(close(r->maxForce(edRZ, 1), 9 * w * L * L / 128));
    EXPECT_TRUE(close(r->force(edRZ, 1), -w * L * L / 8));
}

// A simple span with a load over part of it: the largest moment lies between two stations, and
// the member's and the case's extremes give it, in the case and in a combination of it.
TEST_F(StaticAnalysis, TheLargestMomentBetweenStations)
{
    theStructure.setType(esPlaneFrame);
    const double L = 240.0, w = 0.05, a = 40.0, b = 150.0;
    CNode* n1 = node(0, 0, 0, edX | edY);
    CNode* n2 = node(L, 0, 0, edY);
    CMember* m = member(n1, n2);
    CServiceCase* lc = serviceCase("Partial");
    memberLoad(lc, m, mlUniform, edY, false, -w, 0.0, a, b);
    CFactoredCase* combo = combination("2 Partial", {{lc, 2.0}});
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    // The shear vanishes at a + R1 / w, where the moment peaks at R1 a + R1^2 / (2 w).
    const double r1 = w * (b - a) * (L - (a + b) / 2) / L;
    const double peak = r1 * a + r1 * r1 / (2 * w);
    const CResult* r = result(lc, m);
    double atStations = 0.0;
    for (int k = 1; k <= r->locations(); ++k)
        atStations = std::max(atStations, r->force(edRZ, k));
    ASSERT_LT(atStations, peak * (1 - 1e-4)) << "the peak should fall between stations";
    EXPECT_TRUE(close(r->maxForce(edRZ, 1), peak));
    EXPECT_TRUE(close(r->maxForce(edY, -1), -r1));
    EXPECT_TRUE(close(lc->resultCase(kFirstOrderResultTime)->maximumMemberResult(edRZ, false), peak));
    const CResult* c = result(combo, m);
    EXPECT_TRUE(close(c->maxForce(edRZ, 1), 2 * peak));
    EXPECT_TRUE(close(combo->resultCase(kFirstOrderResultTime)->maximumMemberResult(edRZ, false), 2 * peak));
}

// A beam fixed at both ends with a point load at a quarter of its span, in local -y.
TEST_F(StaticAnalysis, FixedBeamUnderAPointLoad)
{
    const double L = 200.0, P = 3.0, a = L / 4, bb = L - a, EIz = kE * 100.0;
    CNode* n1 = node(0, 0, 0, edAll);
    CNode* n2 = node(L, 0, 0, edAll);
    CMember* m = member(n1, n2);
    CServiceCase* lc = serviceCase("Point");
    memberLoad(lc, m, mlPoint, edY, false, -P, 0.0, a, a);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    EXPECT_TRUE(close(result(lc, n1)->force(edY, 0), P * bb * bb * (3 * a + bb) / (L * L * L)));
    EXPECT_TRUE(close(result(lc, n2)->force(edY, 0), P * a * a * (a + 3 * bb) / (L * L * L)));
    EXPECT_TRUE(close(result(lc, n1)->force(edRZ, 0), P * a * bb * bb / (L * L)));
    EXPECT_TRUE(close(result(lc, n2)->force(edRZ, 0), -P * a * a * bb / (L * L)));
    // Concentrated loads get 21 stations; the load point is station 6.
    const CResult* r = result(lc, m);
    ASSERT_EQ(r->locations(), 21);
    EXPECT_TRUE(close(r->location(6), a));
    EXPECT_TRUE(close(r->displacement(edY, 6), -P * a * a * a * bb * bb * bb / (3 * EIz * L * L * L)));
    EXPECT_TRUE(close(r->maxForce(edRZ, 1), 2 * P * a * a * bb * bb / (L * L * L)));
}

// The same propped beam, made of a fixed-fixed beam whose end 2 is released in bending.
TEST_F(StaticAnalysis, AReleasedEndCarriesNoMoment)
{
    const double L = 240.0, w = 0.05;
    CNode* a = node(0, 0, 0, edAll);
    CNode* b = node(L, 0, 0, edAll);
    CMember* m = member(a, b);
    m->setRelease(2, edRZ, true);
    CServiceCase* lc = serviceCase("Uniform");
    memberLoad(lc, m, mlUniform, edY, false, -w);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_TRUE(close(result(lc, b)->force(edY, 0), 3 * w * L / 8));
    EXPECT_TRUE(close(result(lc, b)->force(edRZ, 0), 0.0, w * L * L));
    EXPECT_TRUE(close(result(lc, m)->force(edRZ, 9), 0.0, w * L * L));
    EXPECT_TRUE(close(result(lc, a)->force(edRZ, 0), w * L * L / 8));
}

// A plane truss of two rafters and a tie under a load at the apex, solved by hand.
TEST_F(StaticAnalysis, PlaneTrussByHand)
{
    theStructure.setType(esPlaneTruss);
    const double half = 96.0, h = 72.0, P = 10.0, EA = kE * 10.0;
    CNode* left = node(0, 0, 0, edX | edY);
    CNode* right = node(2 * half, 0, 0, edY);
    CNode* apex = node(half, h, 0);
    CMember* l = member(left, apex);
    CMember* r = member(apex, right);
    CMember* tie = member(left, right);
    // A truss has no end zones or offsets to show, so they play no part.
    tie->setEndZone(eezFlexible, 1, 24.0, 0.5);
    tie->setEndZone(eezRigid, 2, 12.0, 1.0);
    tie->setCenterlineOffset(edY, 4.0);
    CServiceCase* lc = serviceCase("Apex");
    nodalLoad(lc, apex, edY, -P);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    const double rafter = std::hypot(half, h), sine = h / rafter;
    const double Nr = -P / (2 * sine), Nt = P * half / (2 * h);
    EXPECT_TRUE(close(result(lc, l)->force(edX, 1), Nr));
    EXPECT_TRUE(close(result(lc, r)->force(edX, 3), Nr));
    EXPECT_TRUE(close(result(lc, tie)->force(edX, 2), Nt));
    EXPECT_TRUE(close(result(lc, l)->stress(emsAxial, 1), Nr / 10.0));
    // Virtual work: the apex sinks by the sum of N n L / EA.
    const double sink = (2 * Nr * Nr / P * rafter + Nt * Nt / P * 2 * half) / EA;
    EXPECT_TRUE(close(result(lc, apex)->displacement(edY, 0), -sink));
    EXPECT_TRUE(close(result(lc, right)->force(edY, 0), P / 2));
}

// Temperature loads on members held at both ends.
TEST_F(StaticAnalysis, ThermalLoadsOnRestrainedMembers)
{
    const double L = 100.0, dT = 50.0, g = 0.8, alpha = CMaterial().thermalCoefficient();
    CNode* n1 = node(0, 0, 0, edAll);
    CNode* n2 = node(L, 0, 0, edAll);
    CMember* m = member(n1, n2);
    CServiceCase* change = serviceCase("Change");
    memberLoad(change, m, mlTempChange, edX, false, dT);
    CServiceCase* gradient = serviceCase("Gradient");
    memberLoad(gradient, m, mlTempGradient, edRZ, false, g);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    const double N = kE * 10.0 * alpha * dT;
    EXPECT_TRUE(close(result(change, m)->force(edX, 3), -N));
    EXPECT_TRUE(close(result(change, n1)->force(edX, 0), N));
    EXPECT_TRUE(close(result(change, n2)->force(edX, 0), -N));
    EXPECT_TRUE(close(result(change, m)->displacement(edX, 2), 0.0, 1e-6));
    // The restrained gradient bends the member uniformly, M = E I alpha g, without moving it.
    const CResult* r = result(gradient, m);
    const double M = kE * 100.0 * alpha * g;
    for (int k = 1; k <= r->locations(); ++k) {
        EXPECT_TRUE(close(std::abs(r->force(edRZ, k)), M)) << k;
        EXPECT_TRUE(close(r->displacement(edY, k), 0.0, 1e-6)) << k;
    }
    EXPECT_TRUE(close(result(gradient, n1)->force(edRZ, 0), -result(gradient, n2)->force(edRZ, 0), M));
}

// A cantilever whose tip rests on a spring, and a beam whose end settles.
TEST_F(StaticAnalysis, SpringSupportsAndSettlements)
{
    const double L = 120.0, P = 2.0, k = 5.0, EIz = kE * 100.0;
    const auto [root, tip, m, lc] = cantilever(L, P);
    CSpring* s = spring(tip, 0, 1, 0, k);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double d = -P / (k + 3 * EIz / (L * L * L));
    EXPECT_TRUE(close(result(lc, tip)->displacement(edY, 0), d));
    EXPECT_TRUE(close(result(lc, s)->displacement(edX, 0), d)); // its stretch along its direction
    EXPECT_TRUE(close(result(lc, s)->force(edX, 0), k * d));
    // The spring pushes the tip up: part of the supports' reaction.
    EXPECT_TRUE(close(result(lc, tip)->force(edY, 0), -k * d));
    EXPECT_TRUE(close(result(lc, root)->force(edY, 0) + result(lc, tip)->force(edY, 0), P));
    bool found = false;
    EXPECT_TRUE(close(lc->resultCase(kFirstOrderResultTime)->minimumSpringForceResult(false, found), k * d));
    EXPECT_TRUE(found);
}

TEST_F(StaticAnalysis, ASettledSupportBendsAFixedBeam)
{
    const double L = 150.0, D = -0.5, EIz = kE * 100.0;
    CNode* n1 = node(0, 0, 0, edAll);
    CNode* n2 = node(L, 0, 0, edAll);
    CMember* m = member(n1, n2);
    CServiceCase* lc = serviceCase("Settles");
    nodalLoad(lc, n2, edY, D, nlSettlement);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_TRUE(close(result(lc, n2)->displacement(edY, 0), D));
    EXPECT_TRUE(close(result(lc, n2)->force(edY, 0), 12 * EIz * D / (L * L * L)));
    EXPECT_TRUE(close(result(lc, n1)->force(edY, 0), -12 * EIz * D / (L * L * L)));
    EXPECT_TRUE(close(std::abs(result(lc, n1)->force(edRZ, 0)), 6 * EIz * std::abs(D) / (L * L)));
    EXPECT_TRUE(close(result(lc, m)->displacement(edY, result(lc, m)->locations()), D));
}

// A rigid end zone makes the flexible part shorter by its whole width: the percentage, which
// the user cannot see for a rigid zone, plays no part.
TEST_F(StaticAnalysis, RigidEndZonesShortenTheFlexiblePart)
{
    const double L = 120.0, P = 2.0, width = 16.0, EIz = kE * 100.0;
    const auto [root, tip, m, lc] = cantilever(L, P);
    m->setEndZone(eezRigid, 1, width, 0.75);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double flexible = L - width;
    EXPECT_TRUE(close(result(lc, tip)->displacement(edY, 0), -P * std::pow(flexible, 3) / (3 * EIz)));
    EXPECT_TRUE(close(result(lc, root)->force(edRZ, 0), P * L));
}

// A flexible panel zone keeps its percentage of the member's stiffness over its width only.
TEST_F(StaticAnalysis, FlexiblePanelZonesSoftenTheMemberOverTheirWidth)
{
    const double L = 120.0, P = 2.0, a = 24.0, p = 0.5, EIz = kE * 100.0;
    const auto [root, tip, m, lc] = cantilever(L, P);
    m->setEndZone(eezFlexible, 1, a, p);
    m->setEndZone(eezFlexible, 2, 0.0, 0.3); // no width: a normal end
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double b = L - a;
    EXPECT_TRUE(
        close(result(lc, tip)->displacement(edY, 0), -P / (3 * EIz) * ((L * L * L - b * b * b) / p + b * b * b)));
    EXPECT_TRUE(close(result(lc, tip)->displacement(edRZ, 0), -P / (2 * EIz) * ((L * L - b * b) / p + b * b)));
    EXPECT_TRUE(close(result(lc, root)->force(edRZ, 0), P * L));
}

// Combinations are sums of the service cases' results, not new solutions.
TEST_F(StaticAnalysis, CombinationsAreFactoredSums)
{
    const double L = 120.0;
    CNode* root = node(0, 0, 0, edAll);
    CNode* mid = node(L, 0, 0);
    CNode* tip = node(L, 0, 90.0);
    CMember* m1 = member(root, mid);
    CMember* m2 = member(mid, tip);
    spring(tip, 1, 0, 0, 3.0);
    CServiceCase* dead = serviceCase("Dead");
    memberLoad(dead, m1, mlUniform, edY, true, -0.02);
    memberLoad(dead, m2, mlLinear, edX, true, 0.01, 0.03, 10.0, 70.0);
    CServiceCase* live = serviceCase("Live");
    nodalLoad(live, tip, edZ, 4.0);
    nodalLoad(live, mid, edRY, 30.0);
    CFactoredCase* combo = combination("1.2D+1.6L", {{dead, 1.2}, {live, 1.6}});
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    for (const CData* object :
         std::initializer_list<const CData*>{root, mid, tip, m1, m2, theModel.element(eeSpring, 1, EScope::All)}) {
        const CResult* c = result(combo, object);
        const CResult* d = result(dead, object);
        const CResult* l = result(live, object);
        ASSERT_TRUE(c && d && l);
        // Forces here run up to a few hundred; a combination's forces along a member follow from
        // its summed end forces and loads, so forces that are zero come out as rounding.
        for (int k = (c->isMember() ? 1 : 0); k <= (c->isMember() ? c->locations() : 0); ++k)
            for (int dir = 1; dir <= 32; dir *= 2) {
                EXPECT_TRUE(close(c->force(dir, k), 1.2 * d->force(dir, k) + 1.6 * l->force(dir, k), 1e-3));
                EXPECT_TRUE(close(c->displacement(dir, k),
                                  1.2 * d->displacement(dir, k) + 1.6 * l->displacement(dir, k), 1e-9));
            }
    }
    const CResultCase* rc = combo->resultCase(kFirstOrderResultTime);
    EXPECT_EQ(rc->name(), "1.2D+1.6L");
    for (int dir = 1; dir <= 32; dir *= 2)
        EXPECT_LT(rc->RelativeStaticsError(dir), 1e-9) << dir;
}

// An equation combination takes each service case with the factor of its load source, times the
// case factor.
TEST_F(StaticAnalysis, AnEquationCombinationFactorsEachCaseByItsSource)
{
    const auto [root, tip, m, dead] = cantilever(120.0, 2.0);
    CServiceCase* live = serviceCase("Live");
    live->setLoadSource(lsLive);
    nodalLoad(live, tip, edZ, 3.0);
    auto* equation = new CFactoredSourceCase(QStringLiteral("1.2D+1.6L"));
    ASSERT_TRUE(theProject.add(equation));
    equation->setFactor(lsDead, 1.2);
    equation->setFactor(lsLive, 1.6);
    equation->setCaseFactor(0.5);
    ASSERT_TRUE(equation->addLoadCase(dead));
    ASSERT_TRUE(equation->addLoadCase(live));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    for (const CData* object : std::initializer_list<const CData*>{root, tip}) {
        const CResult* c = result(equation, object);
        const CResult* d = result(dead, object);
        const CResult* l = result(live, object);
        ASSERT_TRUE(c && d && l);
        for (int dir = 1; dir <= 32; dir *= 2) {
            EXPECT_TRUE(close(c->force(dir, 0), 0.5 * (1.2 * d->force(dir, 0) + 1.6 * l->force(dir, 0)), 1.0));
            EXPECT_TRUE(close(c->displacement(dir, 0),
                              0.5 * (1.2 * d->displacement(dir, 0) + 1.6 * l->displacement(dir, 0)), 1e-3));
        }
    }
    EXPECT_TRUE(close(result(equation, tip)->displacement(edY, 0), 0.6 * result(dead, tip)->displacement(edY, 0)));
}

// Design combinations have valid results once every one of them was analysed.
TEST_F(StaticAnalysis, DesignCasesHaveResultsOnlyWhenEveryOneWasAnalysed)
{
    const auto [root, tip, m, dead] = cantilever(120.0, 2.0);
    CFactoredCase* plain = combination("D", {{dead, 1.0}});
    EXPECT_FALSE(theProject.designCasesHaveValidResults()) << "no design combination";
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_FALSE(theProject.designCasesHaveValidResults()) << "no design combination";

    CFactoredCase* strength = combination("1.4D", {{dead, 1.4}});
    strength->setCombinationType(cmbStrength);
    plain->setCombinationType(cmbDeflection);
    EXPECT_FALSE(theProject.designCasesHaveValidResults()) << "the strength case has no results yet";
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_TRUE(theProject.designCasesHaveValidResults());

    combination("1.2D", {{dead, 1.2}})->setCombinationType(cmbService);
    EXPECT_FALSE(theProject.designCasesHaveValidResults());
}

} // namespace
