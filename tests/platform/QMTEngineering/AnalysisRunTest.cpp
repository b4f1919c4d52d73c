// End-to-end runs of the engine on projects: models it refuses or cannot solve, cases it leaves
// out, statics of frames under every kind of load, turning the model, and the background set-up.
#include "ProjectBuilder.h"

#include "BVUser/Controller.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/Cable.h"
#include "QMTData/CheckManager.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"

#include <Eigen/Core>

#include <numbers>
#include <random>
#include <string_view>

using namespace enginetest;

namespace {

using AnalysisRun = ProjectFixture;

TEST_F(AnalysisRun, BadModelsFailWithTheObjectAndDirectionNamed)
{
    struct Case
    {
        const char* what;
        std::function<void(CServiceCase*)> build;
        ETTaskError code;
        std::initializer_list<const char*> words;
    };
    const Case cases[] = {
        {"a mechanism",
         [](CServiceCase* lc) {
             theStructure.setType(esPlaneTruss);
             CNode* a = node(0, 0, 0, edX | edY);
             CNode* b = node(100, 0, 0);
             CNode* c = node(200, 0, 0, edX | edY);
             b->name(QStringLiteral("Hinge"));
             member(a, b);
             member(b, c);
             nodalLoad(lc, b, edY, -1.0);
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         {"node Hinge", "direction Y"}},
        {"a member of zero length",
         [](CServiceCase*) {
             CNode* a = node(0, 0, 0, edAll);
             CNode* b = node(0, 0, 0, edAll);
             member(a, b)->name(QStringLiteral("Stub"));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Stub"}},
        {"a member without a section",
         [](CServiceCase*) {
             CNode* a = node(0, 0, 0, edAll);
             CNode* b = node(100, 0, 0);
             member(a, b, 0.0, 0.0, 0.0, 0.0)->name(QStringLiteral("Bare"));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Bare"}},
        {"a node on its own",
         [](CServiceCase*) {
             member(node(0, 0, 0, edAll), node(100, 0, 0));
             node(50, 50, 0)->name(QStringLiteral("Loose"));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Loose"}},
        {"a plate with its corners on one line",
         [](CServiceCase*) {
             CNode* a = node(0, 0, 0, edAll);
             CNode* b = node(100, 0, 0, edAll);
             CNode* c = node(200, 0, 0);
             auto* p = new CPlanar(a, b, c);
             p->name(QStringLiteral("Sliver"));
             EXPECT_TRUE(theModel.add(p));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Plate Sliver", "on one line"}},
        {"a combined member through a node that left the model",
         [](CServiceCase*) {
             CNode* a = node(0, 0, 0, edAll);
             CNode* b = node(200, 0, 0, edAll);
             static CNode gone(100, 0, 0);
             CMember* m = member(a, b);
             m->name(QStringLiteral("Long"));
             EXPECT_TRUE(m->addSubNode(&gone));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Long", "no longer in the model"}},
        {"a cable without a catenary length",
         [](CServiceCase*) {
             auto* c = new CCable(node(0, 0, 0, edAll), node(100, 0, 0, edAll));
             c->name(QStringLiteral("Stay"));
             EXPECT_TRUE(theModel.add(c));
         },
         TASK_EQUATION_SETUP_FAILED,
         {"Cable Stay", "catenary length"}},
        {"a node in two rigid diaphragms",
         [](CServiceCase*) {
             CNode* a = node(0, 100, 0);
             CNode* b = node(100, 100, 0);
             CNode* c = node(0, 100, 100);
             for (CNode* top : {a, b, c})
                 member(node(top->x(), 0, top->z(), edAll), top);
             b->name(QStringLiteral("Shared"));
             for (const char* name : {"Floor", "Catwalk"}) {
                 auto* d = new CRigidDiaphragm(1, 100.0);
                 d->simple(false);
                 d->name(QString::fromLatin1(name));
                 d->addNode(std::string_view(name) == "Floor" ? a : c);
                 d->addNode(b);
                 EXPECT_TRUE(theModel.add(d));
             }
         },
         TASK_RIGIDDIAPHRAGM_FAILED,
         {"Node Shared", "Floor and Catwalk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        frame.calls.clear();
        CServiceCase* lc = serviceCase("LC1");
        c.build(lc);
        EXPECT_EQ(analyze(), c.code);
        EXPECT_TRUE(mentions(diagnostics(), c.words)) << diagnostics().join('\n').toStdString();
        EXPECT_FALSE(lc->areAnyResultsValid());
        EXPECT_TRUE(frame.of(WM_ENGINE_RESULTS_READY).empty());
        EXPECT_EQ(frame.of(WM_ENGINE_STATE).at(0).wParam, WPARAM(c.code));
    }
}

// A new member takes the settings' default member, which has no section until the user gives it
// one (or stores a default member of their own): it weighs nothing, the model check names it, and
// so does the analysis, which cannot run with it. Given a section, the same member weighs.
TEST_F(AnalysisRun, ANewMemberHasNoSectionWeighsNothingAndIsNamed)
{
    CMember seed;
    ini.data().defaultMember(seed);
    auto* m = new CMember(node(0, 0, 0, edAll), node(120, 0, 0, edAll));
    for (int end = 1; end <= 2; ++end) {
        EXPECT_FALSE(seed.property(end).area(0) > 0.0) << end;
        m->property(seed.property(end), end);
    }
    m->name(QStringLiteral("Fresh"));
    ASSERT_TRUE(theModel.add(m));
    serviceCase("Dead")->selfWeight(swVertical);
    EXPECT_EQ(m->weight(), 0.0);

    theCheckManager.reset();
    EXPECT_TRUE(theCheckManager.CheckModel(0));
    EXPECT_TRUE(theCheckManager.checkMessages(4).contains(QStringLiteral("PROBLEM: Member Fresh has no section.")))
        << theCheckManager.checkMessages(4).join('\n').toStdString();
    EXPECT_EQ(analyze(), TASK_EQUATION_SETUP_FAILED);
    EXPECT_TRUE(mentions(diagnostics(), {"Fresh", "no section"})) << diagnostics().join('\n').toStdString();

    CProperty section;
    section.setValues(10.0, 0.0, 0.0, 20.0, 50.0, 100.0, 10.0, 6.0);
    m->property(section, 1);
    m->property(section, 2);
    EXPECT_NEAR(m->weight(), 10.0 * 120.0 * m->material().weightDensity(), 1e-12);
    EXPECT_GT(m->weight(), 0.0);
}

// A plate strip held along one edge under a uniform plate pressure: the supports take the whole
// load, and the plate's results read back as forces, stresses and principal stresses that agree
// with each other in local and in global terms.
TEST_F(AnalysisRun, PlatesAndPlateLoadsAreAnalysed)
{
    const double L = 100.0, b = 20.0, p = 0.01;
    CNode* a = node(0, 0, 0, edAll);
    CNode* n2 = node(L, 0, 0);
    CNode* n3 = node(L, 0, b);
    CNode* d = node(0, 0, b, edAll);
    auto* plate = new CPlanar(a, n2, n3, d);
    plate->name(QStringLiteral("Strip"));
    plate->thickness(1.0);
    ASSERT_TRUE(theModel.add(plate));
    CServiceCase* lc = serviceCase("Pressure");
    auto* l = new CPlanarLoad;
    l->planar(plate);
    l->magnitude(p, 0);
    ASSERT_TRUE(lc->add(l));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    // The plate's normal (local z) is -Y here: the pressure pushes along -Y.
    EXPECT_TRUE(close(result(lc, a)->force(edY, 0) + result(lc, d)->force(edY, 0), p * L * b, 1e-9));
    EXPECT_LT(result(lc, n2)->displacement(edY, 0), 0.0);
    const CResult* r = result(lc, plate);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isPlate());
    EXPECT_EQ(r->locations(), kPlanarLocations);
    // Displacements in the plate's axes: along its normal (-Y) at the free corner, the mean at the
    // centre.
    EXPECT_TRUE(close(r->displacement(edZ, plCorner2), -result(lc, n2)->displacement(edY, 0)));
    EXPECT_TRUE(close(r->displacement(edZ, plCentre),
                      -0.5 * (result(lc, n2)->displacement(edY, 0) + result(lc, n3)->displacement(edY, 0)) / 2));
    const double Mx = r->force(pfMx, plCorner1, false, false), My = r->force(pfMy, plCorner1, false, false);
    EXPECT_NE(Mx, 0.0);
    // Bending stresses: 6 M / t^2, compressing the top under positive moments.
    EXPECT_TRUE(close(r->stress(psSx, plCorner1, ppTop, false), -6.0 * Mx, 1e-12));
    EXPECT_TRUE(close(r->stress(psSx, plCorner1, ppBottom, false), 6.0 * Mx, 1e-12));
    EXPECT_GE(r->principalStress(prMax, plCorner1, ppTop), r->principalStress(prMin, plCorner1, ppTop));
    // Global terms: the moment tensor keeps its trace, the shear force its length.
    const double trace = r->force(pfMx, plCorner1, true, false) + r->force(pfMy, plCorner1, true, false)
        + r->force(pfMz, plCorner1, true, false);
    EXPECT_TRUE(close(trace, Mx + My, 1e-9));
    const double q = std::hypot(r->force(pfQx, plCentre, false, false), r->force(pfQy, plCentre, false, false));
    const double qg = std::sqrt(std::pow(r->force(pfQx, plCentre, true, false), 2)
                                + std::pow(r->force(pfQy, plCentre, true, false), 2)
                                + std::pow(r->force(pfQz, plCentre, true, false), 2));
    EXPECT_TRUE(close(q, qg, 1e-9));

    // The case's extremes over its plates: pure bending stresses both faces alike, the largest
    // being 6 M / t^2 of the largest moment.
    const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
    double largestM = 0.0;
    for (int k = 0; k < kPlanarLocations; ++k)
        largestM = std::max(largestM, std::abs(r->force(pfMx, k, false, false)));
    EXPECT_TRUE(close(rc->maximumPlanarStressResult(psSx, false), 6.0 * largestM, 1e-9));
    EXPECT_TRUE(close(rc->minimumPlanarStressResult(psSx, false), -6.0 * largestM, 1e-9));
    EXPECT_TRUE(close(std::max(std::abs(rc->minimumPlanarForceResult(pfMx, false)),
                               std::abs(rc->maximumPlanarForceResult(pfMx, false))),
                      largestM, 1e-9));
    // Nothing selected: no plate counts.
    EXPECT_EQ(rc->maximumPlanarStressResult(psSx, true), 0.0);
    plate->select();
    EXPECT_TRUE(close(rc->maximumPlanarStressResult(psSx, true), 6.0 * largestM, 1e-9));
    plate->unSelect();
}

// A simple rigid diaphragm ties the tops of four cantilever columns, the nodes of its plane. A
// diaphragm load at a corner sways and turns the floor as the same force on that node does.
TEST_F(AnalysisRun, RigidDiaphragmLoadsTurnTheFloor)
{
    const double h = 144.0, a = 120.0;
    std::vector<CNode*> tops;
    for (const auto& c : {std::pair{a, a}, std::pair{-a, a}, std::pair{-a, -a}, std::pair{a, -a}}) {
        tops.push_back(node(c.first, h, c.second));
        member(node(c.first, 0, c.second, edAll), tops.back());
    }
    auto* floor = new CRigidDiaphragm;
    floor->name(QStringLiteral("Floor"));
    floor->defineAsSimple(ecY, h);
    ASSERT_TRUE(theModel.add(floor));
    ASSERT_EQ(floor->nodes(), 4);
    CServiceCase* corner = serviceCase("Corner");
    auto* l = new CRigidDiaphragmLoad;
    l->diaphragm(floor);
    l->location(tops[0]);
    l->rdl_magnitude(10.0, edX);
    ASSERT_TRUE(corner->add(l));
    CServiceCase* direct = serviceCase("Direct");
    nodalLoad(direct, tops[0], edX, 10.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    for (CNode* top : tops)
        for (int dir : {edX, edZ, edRY})
            EXPECT_TRUE(
                close(result(corner, top)->displacement(dir, 0), result(direct, top)->displacement(dir, 0), 1e-3));
    // A pure turn shows at the corners as equal and opposite motions about the centre.
    const double turn = result(corner, tops[0])->displacement(edRY, 0);
    EXPECT_GT(turn, 0.0);
    EXPECT_TRUE(close(result(corner, tops[0])->displacement(edZ, 0), -turn * a, 1e-3));
    EXPECT_TRUE(close(result(corner, tops[1])->displacement(edZ, 0), turn * a, 1e-3));
    // The floor's own result: the motion of its master, one of its nodes.
    ASSERT_NE(result(corner, floor), nullptr);
    EXPECT_EQ(result(corner, floor)->displacement(edRY, 0), turn);
    EXPECT_EQ(result(corner, floor)->force(edX, 0), 0.0);
}

// An X-braced plane frame with tension-only diagonals under gravity and wind. Each case is solved
// with the diagonals it squeezes slack, and the combination of both as a load set of its own:
// no diagonal is in compression anywhere, and the combination is not the sum of its cases. With
// the project neglecting nonlinear effects both diagonals act in every case and the combination
// is the sum again.
TEST_F(AnalysisRun, TensionOnlyBracesAndCombinationsSolvedAsLoadSets)
{
    theStructure.setType(esPlaneFrame);
    CNode* b1 = node(0, 0, 0, edAll);
    CNode* b2 = node(240, 0, 0, edAll);
    CNode* t1 = node(0, 144, 0);
    CNode* t2 = node(240, 144, 0);
    member(b1, t1);
    member(b2, t2);
    member(t1, t2);
    CMember* up = member(b1, t2, 2.0, 1.0, 1.0, 1.0);   // stretched by wind to the right
    CMember* down = member(b2, t1, 2.0, 1.0, 1.0, 1.0); // squeezed by it
    for (CMember* brace : {up, down}) {
        brace->oneWayAction(eowTensionOnly);
        brace->releaseCode(1, edRY | edRZ);
        brace->releaseCode(2, edRY | edRZ);
    }
    CServiceCase* gravity = serviceCase("Gravity");
    nodalLoad(gravity, t1, edY, -40.0);
    nodalLoad(gravity, t2, edY, -40.0);
    CServiceCase* wind = serviceCase("Wind");
    nodalLoad(wind, t1, edX, 12.0);
    CFactoredCase* both = combination("Both", {{gravity, 1.0}, {wind, 1.0}});
    // Tension in a member: the negative of the axial force on it at its start.
    auto tension = [](const CLoadCase* lc, const CMember* m) { return -result(lc, m)->endForce(1, edX); };

    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    for (const CLoadCase* lc : {static_cast<const CLoadCase*>(gravity), static_cast<const CLoadCase*>(wind),
                                static_cast<const CLoadCase*>(both)})
        for (const CMember* brace : {up, down})
            EXPECT_GE(tension(lc, brace), -1e-9) << lc->name().toStdString();
    EXPECT_EQ(tension(gravity, up), 0.0); // gravity shortens the columns: both braces slack
    EXPECT_GT(tension(wind, up), 0.0);
    EXPECT_EQ(tension(wind, down), 0.0);
    const double sum = result(gravity, t1)->displacement(edX, 0) + result(wind, t1)->displacement(edX, 0);
    EXPECT_GT(std::abs(result(both, t1)->displacement(edX, 0) - sum), 1e-6 * std::abs(sum));

    theProject.setNeglectNonlinear(true);
    theController.invalidateAllResults(-1, true);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_LT(tension(wind, down), 0.0);
    EXPECT_TRUE(close(result(both, t1)->displacement(edX, 0),
                      result(gravity, t1)->displacement(edX, 0) + result(wind, t1)->displacement(edX, 0), 1e-3));
}

// A beam on compression-only springs that lifts off over many solutions: with the settings'
// iteration limit at its least the case does not converge, is named and marked, and has no
// results; with room to iterate it converges and the mark goes.
TEST_F(AnalysisRun, ANonConvergedCaseIsMarkedUntilItConverges)
{
    theStructure.setType(esPlaneFrame);
    std::vector<CNode*> nodes;
    for (int i = 0; i <= 40; ++i) {
        nodes.push_back(node(24.0 * i, 0, 0, i == 40 ? edX : 0));
        CSpring* s = spring(nodes.back(), 0.0, 1.0, 0.0, 30.0);
        s->oneWayAction(eowCompressionOnly);
        if (i > 0)
            member(nodes[size_t(i) - 1], nodes.back(), 10.0, 100.0, 100.0, 10.0);
    }
    CServiceCase* uplift = serviceCase("Uplift");
    nodalLoad(uplift, nodes[20], edY, -20.0);
    nodalLoad(uplift, nodes[0], edY, 8.0);
    const int limit = ini.analysis().iterationLimit;
    ini.analysis().iterationLimit = 3;
    EXPECT_EQ(analyze(), TASK_CONVERGENCE_FAILED);
    EXPECT_TRUE(mentions(diagnostics(), {"Load case Uplift", "did not converge"}))
        << diagnostics().join('\n').toStdString();
    EXPECT_TRUE(uplift->haveNonConvergedStaticResults());
    EXPECT_FALSE(uplift->areAnyResultsValid());

    ini.analysis().iterationLimit = 25;
    EXPECT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(uplift->haveNonConvergedStaticResults());
    EXPECT_GT(result(uplift, nodes[0])->displacement(edY, 0), 0.0);
    ini.analysis().iterationLimit = limit;
}

// P-delta through the design criteria: a cantilever column under axial load and a push sways
// more than in first order, by the closed form of one member's chord.
TEST_F(AnalysisRun, PDeltaFromTheDesignCriteriaAmplifiesTheSway)
{
    theStructure.setType(esPlaneFrame);
    const double L = 144.0, H = 1.0, P = 60.0, I = 100.0;
    CNode* base = node(0, 0, 0, edAll);
    CNode* top = node(0, L, 0);
    member(base, top, 10.0, I, I, 20.0);
    CServiceCase* lc = serviceCase("Gravity and push");
    nodalLoad(lc, top, edX, H);
    nodalLoad(lc, top, edY, -P);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    const double first = result(lc, top)->displacement(edX, 0);
    EXPECT_TRUE(close(first, H * L * L * L / (3.0 * kE * I), 1e-3));

    theProject.designCriteria().setStaticAnalysisType(saPDelta);
    theProject.setNonlinearTolerances(1e-9, 1e-9);
    theController.invalidateAllResults(-1, true);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_TRUE(close(result(lc, top)->displacement(edX, 0), first / (1.0 - P * L * L / (3.0 * kE * I)), 1e-3));
}

// Area loads that cannot be generated end the analysis with code 14; the program shows the area
// load generator's last error message, which names the case and the area. A later set-up that
// meets no such trouble empties it.
TEST_F(AnalysisRun, AreaLoadsThatCannotBeGeneratedLeaveTheGeneratorsMessage)
{
    member(node(0, 0, 0, edAll), node(100, 0, 0));
    // A roof over the member, with no member in its plane to carry it.
    CChain outline(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
        outline.addPoint(CCoordinate(x, 50.0, z));
    auto* roof = new CArea(outline);
    roof->name(QStringLiteral("Roof"));
    ASSERT_TRUE(theModel.add(roof));
    CServiceCase* lc = serviceCase("Snow");
    auto* drift = new CAreaLoad(QStringLiteral("Drift"));
    drift->area(*roof);
    drift->magnitude(0.0002, 0);
    ASSERT_TRUE(lc->add(drift));
    EXPECT_EQ(analyze(), TASK_AREA_LOAD_GENERATION_FAILED);
    EXPECT_TRUE(CAreaLoadGenerator::lastErrorMessage.contains(QLatin1String("Service case Snow")))
        << CAreaLoadGenerator::lastErrorMessage.toStdString();
    EXPECT_TRUE(CAreaLoadGenerator::lastErrorMessage.contains(QLatin1String("Area Roof")))
        << CAreaLoadGenerator::lastErrorMessage.toStdString();

    lc->removeAllLoads();
    EXPECT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_TRUE(CAreaLoadGenerator::lastErrorMessage.isEmpty());
}

TEST_F(AnalysisRun, CasesTheAnalysisLeavesOutAreNotedAndGetNoResults)
{
    const auto [root, tip, m, used] = cantilever(100.0, 1.0, "Used");
    CServiceCase* ignored = serviceCase("Ignored");
    nodalLoad(ignored, tip, edY, -2.0);
    ignored->setIgnoreFlag(true);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_TRUE(used->areAnyResultsValid());
    EXPECT_FALSE(ignored->areAnyResultsValid());

    CServiceCase* history = serviceCase("Shaking");
    history->setTimeHistoryType(thHarmonic);
    CFactoredCase* both = combination("Both", {{used, 1.0}, {history, 1.0}});
    CFactoredCase* fine = combination("Fine", {{used, 2.0}});
    frame.calls.clear();
    EXPECT_EQ(analyze(), TASK_NOT_ALL_DESIGN_CASES_VALID);
    EXPECT_TRUE(used->areAnyResultsValid());
    EXPECT_TRUE(fine->areAnyResultsValid());
    EXPECT_FALSE(history->areAnyResultsValid());
    EXPECT_FALSE(both->areAnyResultsValid());
    // A time history of a model without mass cannot be integrated.
    EXPECT_TRUE(mentions(diagnostics(), {"Time-history case Shaking", "no mass"}));
    EXPECT_TRUE(mentions(diagnostics(), {"Both", "Shaking"}));
    EXPECT_EQ(frame.of(WM_ENGINE_RESULTS_READY).size(), 1u);
    EXPECT_FALSE(engine.isAnalysisNeeded()) << "nothing more can be analysed";

    // A case that is ignored after an analysis loses its results with the next one, and so do
    // the combinations built on it.
    used->setIgnoreFlag(true);
    history->setIgnoreFlag(true);
    frame.calls.clear();
    EXPECT_EQ(analyze(), TASK_NOT_ALL_DESIGN_CASES_VALID);
    EXPECT_TRUE(mentions(diagnostics(), {"Fine", "Used"}));
    EXPECT_FALSE(used->areAnyResultsValid());
    EXPECT_FALSE(fine->areAnyResultsValid());
}

// A two-storey space frame with a bit of everything: rigid zones, offsets, released beam ends,
// springs, and loads of every kind in every case.
struct FrameFixture : ProjectFixture
{
    std::vector<CNode*> nodes;
    std::vector<CMember*> members;
    std::vector<CServiceCase*> cases;

    // Rotation of the whole model about the vertical axis (Y).
    double turn = 0.0;

    Eigen::Vector3d at(double x, double y, double z) const
    {
        return {x * std::cos(turn) + z * std::sin(turn), y, -x * std::sin(turn) + z * std::cos(turn)};
    }
    CNode* put(double x, double y, double z, int fixed = 0)
    {
        const Eigen::Vector3d p = at(x, y, z);
        return node(p.x(), p.y(), p.z(), fixed);
    }
    // A horizontal force of the unturned model along X or Z, turned with it.
    void horizontal(CServiceCase* lc, CNode* n, double fx, double fz)
    {
        const Eigen::Vector3d f = at(fx, 0.0, fz);
        nodalLoad(lc, n, edX, f.x());
        nodalLoad(lc, n, edZ, f.z());
    }

    void build()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> u(0.5, 1.5);
        const double bay = 240.0, storey = 144.0;
        for (int level = 0; level < 3; ++level)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    nodes.push_back(put(i * bay, level * storey, j * bay * 0.75, level == 0 ? int(edAll) : 0));
        auto n = [&](int level, int i, int j) { return nodes[size_t(4 * level + 2 * i + j)]; };
        for (int level = 1; level < 3; ++level)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    CMember* column = member(n(level - 1, i, j), n(level, i, j), 20 * u(random), 300 * u(random),
                                             500 * u(random), 40 * u(random), 0.49 / 1728.0);
                    // Vertical members keep their axes when the model turns: roll them with it.
                    CProperty p = column->property(1);
                    p.beta(turn);
                    column->property(p, 1);
                    members.push_back(column);
                }
        for (int level = 1; level < 3; ++level) {
            for (int j = 0; j < 2; ++j)
                members.push_back(member(n(level, 0, j), n(level, 1, j), 15 * u(random), 200 * u(random),
                                         800 * u(random), 30 * u(random), 0.49 / 1728.0));
            for (int i = 0; i < 2; ++i)
                members.push_back(member(n(level, i, 0), n(level, i, 1), 15 * u(random), 200 * u(random),
                                         800 * u(random), 30 * u(random), 0.49 / 1728.0));
        }
        // A sloped brace.
        members.push_back(member(n(1, 0, 0), n(2, 1, 1), 8.0, 60.0, 90.0, 10.0, 0.49 / 1728.0));
        CMember* beam = members[8];
        beam->setEndZone(eezRigid, 1, 12.0, 0.5);
        beam->setCenterlineOffset(edY, -6.0);
        members[9]->setRelease(2, edRZ, true);
        members[10]->setRelease(1, edRY, true);
        members[10]->setCenterlineOffset(edZ, 3.0);
        const Eigen::Vector3d toward = at(0.6, 0.0, 0.8);
        spring(n(2, 1, 1), toward.x(), toward.y(), toward.z(), 4.0);

        CServiceCase* dead = serviceCase("Dead");
        dead->selfWeight(swVertical);
        memberLoad(dead, members[8], mlUniform, edY, true, -0.1);
        memberLoad(dead, members[9], mlLinear, edY, false, -0.05, -0.15, 30.0, 200.0);
        memberLoad(dead, members[11], mlPoint, edY, false, -5.0, 0.0, 60.0, 60.0);
        memberLoad(dead, members[12], mlIce, edY, true, 0.0)->setIceThickness(1.0);
        cases.push_back(dead);

        CServiceCase* wind = serviceCase("Wind");
        horizontal(wind, n(2, 0, 0), 3.0, 1.0);
        horizontal(wind, n(1, 0, 1), 2.0, -1.5);
        const Eigen::Vector3d q = at(0.02, 0.0, 0.0);
        memberLoad(wind, members[0], mlUniform, edX, true, q.x(), 0.0, 20.0, 100.0);
        memberLoad(wind, members[0], mlUniform, edZ, true, q.z(), 0.0, 20.0, 100.0);
        memberLoad(wind, members[13], mlWind, edZ, false, 0.0)->setWindPressure(0.001);
        memberLoad(wind, members[13], mlPoint, edRX, false, 12.0, 0.0, 40.0, 40.0);
        memberLoad(wind, members[14], mlUniform, edRZ, false, 0.3);
        cases.push_back(wind);

        CServiceCase* other = serviceCase("Other");
        nodalLoad(other, n(2, 1, 0), edRY, 50.0);
        const Eigen::Vector3d m = at(-20.0, 0.0, 0.0);
        nodalLoad(other, n(1, 1, 1), edRX, m.x());
        nodalLoad(other, n(1, 1, 1), edRZ, m.z());
        memberLoad(other, members[16], mlUniform, edY, true, -0.04)->onProjectedLength(true);
        memberLoad(other, members[5], mlTempChange, edX, false, 40.0);
        memberLoad(other, members[10], mlTempGradient, edRY, false, 0.5);
        nodalLoad(other, n(0, 1, 1), edY, -0.2, nlSettlement);
        cases.push_back(other);
    }
};

TEST_F(FrameFixture, ReactionsBalanceTheLoadsOfEveryKind)
{
    build();
    CFactoredCase* combo = combination("Strength", {{cases[0], 1.2}, {cases[1], 1.6}, {cases[2], 0.5}});
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    std::vector<CLoadCase*> all(cases.begin(), cases.end());
    all.push_back(combo);
    for (const CLoadCase* lc : all) {
        SCOPED_TRACE(lc->name().toStdString());
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        for (int dir = 1; dir <= 32; dir *= 2)
            EXPECT_LT(rc->RelativeStaticsError(dir), 1e-9) << "direction " << dir;
    }
    // The dead case carries the structure's weight, along -Y.
    const CResultCase* dead = cases[0]->resultCase(kFirstOrderResultTime);
    double weight = 0.0;
    for (const CMember* m : members)
        weight += m->length() * m->property(1).area(0) * 0.49 / 1728.0;
    EXPECT_TRUE(close(dead->selfWeight(edY), -weight));
    EXPECT_GT(dead->selfWeightLocation(edY), 144.0);
    EXPECT_LT(dead->selfWeightLocation(edY), 288.0);
    // Loaded members get more stations than unloaded ones.
    EXPECT_EQ(result(cases[0], members[11])->locations(), 21);
    EXPECT_EQ(result(cases[0], members[3])->locations(), 9); // self weight spans every member
}

TEST_F(FrameFixture, TurningTheModelTurnsItsResults)
{
    build();
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    struct Snap
    {
        std::vector<Eigen::Vector3d> moves;
        std::vector<double> axial, torque, shear, bending;
    };
    auto snap = [&] {
        Snap s;
        for (const CServiceCase* lc : cases) {
            for (const CNode* n : nodes) {
                const CResult* r = result(lc, n);
                s.moves.push_back({r->displacement(edX, 0), r->displacement(edY, 0), r->displacement(edZ, 0)});
            }
            for (const CMember* m : members) {
                const CResult* r = result(lc, m);
                for (int k = 1; k <= r->locations(); ++k) {
                    s.axial.push_back(r->force(edX, k));
                    s.torque.push_back(r->force(edRX, k));
                    s.shear.push_back(std::hypot(r->force(edY, k), r->force(edZ, k)));
                    s.bending.push_back(std::hypot(r->force(edRY, k), r->force(edRZ, k)));
                }
            }
        }
        return s;
    };
    const Snap straight = snap();
    TearDown();
    SetUp();
    nodes.clear();
    members.clear();
    cases.clear();
    turn = 0.7;
    build();
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const Snap turned = snap();
    ASSERT_EQ(straight.moves.size(), turned.moves.size());
    for (size_t i = 0; i < straight.moves.size(); ++i) {
        const Eigen::Vector3d& a = straight.moves[i];
        const Eigen::Vector3d b = at(a.x(), a.y(), a.z());
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(close(turned.moves[i](c), b(c), 1e-3)) << i;
    }
    ASSERT_EQ(straight.axial.size(), turned.axial.size());
    for (size_t i = 0; i < straight.axial.size(); ++i) {
        EXPECT_TRUE(close(turned.axial[i], straight.axial[i], 10.0)) << i;
        EXPECT_TRUE(close(turned.torque[i], straight.torque[i], 100.0)) << i;
        EXPECT_TRUE(close(turned.shear[i], straight.shear[i], 10.0)) << i;
        EXPECT_TRUE(close(turned.bending[i], straight.bending[i], 1000.0)) << i;
    }
}

TEST_F(AnalysisRun, TheBackgroundSetUpServesOnlyTheModelItWasMadeFor)
{
    const auto [root, tip, m, lc] = cantilever(100.0, 1.0);
    engine.startSetupFEABackgroundProcessor(true);
    ASSERT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    const double first = result(lc, tip)->displacement(edY, 0);

    // The model changes after the set-up: the analysis must see the change.
    theProject.invalidateAllResults();
    engine.startSetupFEABackgroundProcessor(false);
    ASSERT_EQ(engine.waitForFeaTaskToComplete(enginetest::kWaitMs), TASK_SUCCESS);
    nodalLoad(lc, tip, edY, -1.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_TRUE(close(result(lc, tip)->displacement(edY, 0), 2 * first));
    engine.stopSetupFEABackgroundProcessor(true);
}

TEST_F(AnalysisRun, ResultsDiscardedByTheControllerCallForANewAnalysis)
{
    theController.openNewProject();
    const auto [root, tip, m, lc] = cantilever(100.0, 1.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    theController.successfulAnalysis(0);
    EXPECT_FALSE(engine.isAnalysisNeeded());
    auto* moved = static_cast<CNode*>(tip->clone());
    moved->x(200.0);
    ASSERT_TRUE(theController.modify(tip, moved));
    delete moved;
    EXPECT_FALSE(lc->areAnyResultsValid());
    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_TRUE(close(result(lc, tip)->displacement(edY, 0), -std::pow(200.0, 3) / (3 * kE * 100.0)));
    theController.closeProject();
}

} // namespace
