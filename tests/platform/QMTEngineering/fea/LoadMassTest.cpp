// The mass that the loads of a mass case give: only weights become mass, not a cable's tension
// nor the forces of a plate's temperature.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/DofMap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace featest;

namespace {

constexpr double kGravity = 386.08858;

// The mass on the diagonal of a node direction's equation.
double massAt(const CLinearStaticAnalysis& statics, const CLinearStaticAnalysis::SparseMatrix& mass, int node, int dir)
{
    const int eq = statics.dofMap().equation(node, dir);
    EXPECT_GE(eq, 0);
    return eq < 0 ? 0.0 : mass.coeff(eq, eq);
}

} // namespace

// A taut inclined cable pulled tight between a support and a node held by springs: its mass is
// its own weight, half at each end, whatever its tension (which its end forces carry along the
// gravity axis as T sin(theta)) and whatever the mass case's loads.
TEST(LoadMass, CableTensionIsNoMass)
{
    for (double shortening : {0.0, 0.01}) { // slack-free, then pretensioned by the stretch to the chord
        SCOPED_TRACE(shortening);
        Model m;
        m.activeDirections = Model::kTranslations;
        m.verticalAxis = 1;
        addNode(m, 0.0, 0.0, 0.0, Model::kTranslations);
        const int top = addNode(m, 300.0, 400.0, 0.0); // 500 long, sin(theta) = 0.8
        m.nodes[size_t(top)].springSupport = {50.0, 50.0, 50.0, 0.0, 0.0, 0.0};
        Model::Cable c;
        c.node1 = 0;
        c.node2 = top;
        c.length = 500.0 * (1.0 - shortening);
        c.E = 29000.0;
        c.A = 0.5;
        c.weight = 0.002;
        m.cables.push_back(c);
        addCase(m, "Mass").nodalLoads.push_back(nodalLoad(top, 0, 0.0));
        m.massCases = {{0, 2.0}};
        m.massAxis = 1;
        CLinearStaticAnalysis statics(m);
        ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
        CLinearStaticAnalysis::SparseMatrix mass;
        ASSERT_EQ(statics.formMass(mass), TASK_SUCCESS);
        const double expected = 2.0 * 0.5 * c.weight * c.length / kGravity;
        for (int dir = 0; dir < 3; ++dir)
            EXPECT_NEAR(massAt(statics, mass, top, dir) / expected, 1.0, 1e-9);
    }
}

// A vertical wall (in the X-Y plane, gravity along -Y) held at its foot, warmed in the mass case
// beside its self weight: the temperature's forces along Y are no weight, so the top corners
// carry a quarter of the plate's weight each.
TEST(LoadMass, PlateTemperatureIsNoMass)
{
    Model m;
    const double a = 120.0, t = 8.0, density = 0.0000868;
    addNode(m, 0.0, 0.0, 0.0, Model::kAllDirections);
    addNode(m, a, 0.0, 0.0, Model::kAllDirections);
    const int n3 = addNode(m, a, a, 0.0), n4 = addNode(m, 0.0, a, 0.0);
    const int p = addPlate(m, {0, 1, n3, n4}, t, 3600.0, 0.2);
    m.plates[size_t(p)].weightDensity = density;
    m.plates[size_t(p)].alpha = 6e-6;
    Model::LoadCase& lc = addCase(m, "Mass");
    lc.selfWeight = {0.0, -1.0, 0.0};
    Model::PlateLoad warm;
    warm.plate = p;
    warm.type = Model::PlateLoadType::TemperatureChange;
    warm.values = {80.0, 0.0, 0.0, 0.0};
    lc.plateLoads.push_back(warm);
    m.massCases = {{0, 1.0}};
    m.massAxis = 1;
    CLinearStaticAnalysis statics(m);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    CLinearStaticAnalysis::SparseMatrix mass;
    ASSERT_EQ(statics.formMass(mass), TASK_SUCCESS);
    const double expected = density * t * a * a / 4.0 / kGravity;
    for (int node : {n3, n4})
        for (int dir = 0; dir < 3; ++dir)
            EXPECT_NEAR(massAt(statics, mass, node, dir) / expected, 1.0, 1e-9);
}
