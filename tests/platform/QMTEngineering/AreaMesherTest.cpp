// Areas meshed into plates are analysed as plates: a meshed slab deflects as plate theory says and
// rests on the members along its edges.
#include "BVUser/AppState.h"
#include "ProjectBuilder.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaManager.h"
#include "platform/QMTData/SquareChain.h"

using namespace enginetest;

namespace {

using MeshedSlab = ProjectFixture;

// A slab clamped along its edge (a node with all directions held at each boundary point) under its
// own weight as a uniform pressure q: an area meshed into plates deflects at its centre (a node
// of the model, inside the area) by the thin-plate value 0.00126 q a^4 / D. With an opening, the
// supports carry the weight of the slab less its opening. (Measured at 16 points a side: 0.9999
// of it with quadrilaterals, 0.979 with triangles.)
TEST_F(MeshedSlab, ClampedSlabUnderItsWeightDeflectsAsPlateTheorySays)
{
    const double a = 160.0, t = 1.6, nu = 0.3, density = 0.001;
    const int n = 16;
    for (const auto& [opening, quads] : {std::pair{false, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(opening ? "with an opening" : quads ? "whole, quadrilaterals" : "whole, triangles");
        engine.cleanUp();
        appState().reset();
        const CChain edge = squareChain(0, 0, a, n, ectArea);
        std::vector<CNode*> supports;
        for (int k = 1; k <= edge.points(); ++k)
            supports.push_back(node(edge.point(k)->x(), 0.0, edge.point(k)->z(), edAll));
        CNode* centre = opening ? nullptr : node(a / 2, 0.0, a / 2);
        CArea* area = slabArea(edge, t, nu, density);
        if (opening)
            area->addHole(squareChain(20, 30, 40, 4, ectHole));
        area->useQuadrilateralElements(quads);
        ASSERT_TRUE(theModel.add(area));
        // Plates no smaller than the boundary's spacing: every mesh point on the edge is held.
        theAreaManager.totalElementCount(200);
        CServiceCase* dead = serviceCase("Dead");
        dead->selfWeight(swVertical);
        const int run = analyze();
        theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
        ASSERT_EQ(run, TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        const double q = density * t;
        double reaction = 0.0;
        for (CNode* s : supports)
            reaction += result(dead, s)->force(edY, 0);
        EXPECT_NEAR(reaction, q * area->area(true), 1e-6 * q * area->area(true));
        if (!opening) {
            const double D = kE * t * t * t / (12.0 * (1.0 - nu * nu));
            const double expected = 0.00126 * q * std::pow(a, 4) / D;
            EXPECT_NEAR(-result(dead, centre)->displacement(edY, 0), expected, 0.03 * expected);
        }
    }
}

// A slab drawn by its four corners only, on stiff edge beams between pinned corners that hardly
// resist twisting: the beams pass through the mesh's points along them and carry the slab, which
// then deflects as a simply supported plate, 0.00406 q a^4 / D at its centre (a node inside the
// area). Were the beams joined at their ends only, the slab would hang from its corners and
// deflect about six times as much.
TEST_F(MeshedSlab, SlabOnEdgeBeamsDeflectsAsSimplySupported)
{
    const double a = 160.0, t = 1.6, nu = 0.3, density = 0.001;
    CNode* c[4] = {node(0, 0, 0, edX | edY | edZ), node(a, 0, 0, edX | edY | edZ), node(a, 0, a, edX | edY | edZ),
                   node(0, 0, a, edX | edY | edZ)};
    for (int k = 0; k < 4; ++k)
        member(c[k], c[(k + 1) % 4], 100.0, 1e8, 1e8, 1e-3);
    CNode* centre = node(a / 2, 0.0, a / 2);
    CArea* area = slabArea(squareChain(0, 0, a, 1, ectArea), t, nu, density);
    ASSERT_TRUE(theModel.add(area));
    CServiceCase* dead = serviceCase("Dead");
    dead->selfWeight(swVertical);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double q = density * t;
    double reaction = 0.0;
    for (CNode* s : c)
        reaction += result(dead, s)->force(edY, 0);
    EXPECT_NEAR(reaction, q * a * a, 1e-6 * q * a * a);
    const double D = kE * t * t * t / (12.0 * (1.0 - nu * nu));
    const double expected = 0.00406 * q * std::pow(a, 4) / D;
    EXPECT_NEAR(-result(dead, centre)->displacement(edY, 0), expected, 0.03 * expected);
}

// A new user's floor: four columns under four edge beams, a slab area with an opening meshed into
// plates, a pressure on the slab. The supports carry the pressure on the net area, and the slab's
// centre deflects as a hand estimate says: the simply supported plate's 0.00406 q a^4 / D plus the
// edge beams' own sag under their triangular share (w0 a^4 / 120 E I with w0 = q a / 2), about
// 0.314 in; the opening near a corner and the beams' twisting change that by a little (measured:
// 0.284 in).
TEST_F(MeshedSlab, FloorOfBeamsAndColumnsWithAnOpeningCarriesItsPressure)
{
    const double a = 240.0, h = 144.0, t = 6.0, nu = 0.2, Ec = 3600.0, q = 0.001, I = 1000.0;
    CNode* top[4] = {node(0, h, 0), node(a, h, 0), node(a, h, a), node(0, h, a)};
    std::vector<CNode*> bases;
    for (CNode* n : top) {
        bases.push_back(node(n->x(), 0.0, n->z(), edAll));
        member(bases.back(), n, 20.0, 500.0, 500.0, 10.0);
    }
    for (int k = 0; k < 4; ++k)
        member(top[k], top[(k + 1) % 4], 15.0, I, I, 2.0);
    CNode* centre = node(a / 2, h, a / 2);
    CChain outline(ectArea), opening(ectHole);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {a, 0.0}, {a, a}, {0.0, a}})
        outline.addPoint(CCoordinate(x, h, z));
    for (const auto& [x, z] : {std::pair{30.0, 30.0}, {90.0, 30.0}, {90.0, 80.0}, {30.0, 80.0}})
        opening.addPoint(CCoordinate(x, h, z));
    CArea* slab = slabArea(outline, t, nu, 0.0);
    slab->addHole(opening);
    CMaterial concrete = slab->meshMaterial();
    concrete.modulusOfElasticity(Ec);
    slab->meshMaterial(concrete);
    ASSERT_TRUE(theModel.add(slab));
    CServiceCase* live = serviceCase("Live");
    auto* load = new CAreaLoad(QStringLiteral("Office"));
    load->area(*slab);
    load->loadDirection(CVector3D(0, -1, 0));
    load->magnitude(q, 0);
    load->loadPlates(true);
    ASSERT_TRUE(live->add(load));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    double reaction = 0.0;
    for (CNode* b : bases)
        reaction += result(live, b)->force(edY, 0);
    EXPECT_NEAR(reaction, q * slab->area(true), 1e-6 * q * slab->area(true));
    const double D = Ec * t * t * t / (12.0 * (1.0 - nu * nu));
    const double estimate = 0.00406 * q * std::pow(a, 4) / D + (q * a / 2) * std::pow(a, 4) / (120.0 * kE * I);
    const double w = -result(live, centre)->displacement(edY, 0);
    EXPECT_NEAR(w, estimate, 0.2 * estimate);
}

} // namespace
