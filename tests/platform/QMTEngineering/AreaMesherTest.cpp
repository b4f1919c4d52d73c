// Areas meshed into plates are analysed as plates: a meshed slab deflects as plate theory says and
// rests on the members along its edges.
#include "ProjectBuilder.h"

#include "QMTData/Area.h"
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
        theProject.newProject();
        theModel.clear();
        theStructure.setType(esSpaceFrame);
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

} // namespace
