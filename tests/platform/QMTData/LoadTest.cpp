#include "LoadFixture.h"

#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/ElementLoadIterator.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/NodalLoadIterator.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/Truck.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using LoadTest = LoadFixture;

CNodalLoad* nodalLoad(CNode* n, int direction, double magnitude)
{
    auto* l = new CNodalLoad;
    l->node(n);
    l->direction(direction);
    l->magnitude(magnitude, 0);
    return l;
}

TEST_F(LoadTest, ALoadLosesItsObjectWhenTheObjectLeavesTheModelAndFindsItAgainOnUndo)
{
    CServiceCase* sc = addServiceCase("D");
    CNodalLoad* load = nodalLoad(n4, edY, -5.0);
    ASSERT_TRUE(sc->add(load));
    EXPECT_EQ(load->node(), n4);
    EXPECT_EQ(load->loadCase(), sc);
    EXPECT_TRUE(load->checkIntegrity().isEmpty());

    // Take the node out (the plate using it goes first), as a removal that can be undone.
    const int platePos = theModel.remove(plate);
    const int nodePos = theModel.remove(n4);
    ASSERT_GT(nodePos, 0);
    EXPECT_EQ(load->node(), nullptr);
    EXPECT_FALSE(load->hasObject());
    EXPECT_FALSE(load->checkIntegrity().isEmpty());
    EXPECT_EQ(load->list(3), QString());

    ASSERT_TRUE(theModel.insert(n4, nodePos));
    ASSERT_TRUE(theModel.insert(plate, platePos));
    EXPECT_EQ(load->node(), n4);

    // Deleted for good: the load simply has no node, it never touches freed memory.
    theModel.remove(plate);
    delete plate;
    plate = nullptr;
    theModel.remove(n4);
    delete n4;
    n4 = nullptr;
    EXPECT_EQ(load->node(), nullptr);
}

TEST_F(LoadTest, ServiceCaseHoldsLoadsByKindWithSelectedOnlyGettersAndIterators)
{
    CServiceCase* sc = addServiceCase("D");
    CNodalLoad* a = nodalLoad(n1, edY, -1.0);
    CNodalLoad* b = nodalLoad(n2, edX, 2.0);
    sc->add(a);
    sc->add(b);
    auto* ml = new CMemberLoad;
    ml->member(m1);
    sc->add(ml);
    auto* pl = new CPlanarLoad;
    pl->planar(plate);
    sc->add(pl);
    EXPECT_FALSE(sc->add(a));

    EXPECT_EQ(sc->loads(), 4);
    EXPECT_EQ(sc->nodalLoads(), 2);
    EXPECT_EQ(sc->elementLoads(eeMember), 1);
    EXPECT_EQ(sc->elementLoads(eePlanar), 1);
    EXPECT_EQ(sc->elementLoads(eeSpring), 0);
    EXPECT_EQ(sc->elementLoad(eePlanar, 1), pl);
    EXPECT_EQ(sc->nodalLoad(3), nullptr);

    b->select();
    EXPECT_EQ(sc->nodalLoads(true), 1);
    EXPECT_EQ(sc->nodalLoad(1, true), b);
    int count = 0;
    for (CNodalLoadIterator it(sc, true); it; ++it) {
        EXPECT_EQ(*it, b);
        ++count;
    }
    EXPECT_EQ(count, 1);
    count = 0;
    for (CElementLoadIterator it(sc, eeMember); it; ++it)
        ++count;
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(CElementLoadIterator(sc, eeCable));
    EXPECT_FALSE(CNodalLoadIterator(nullptr));

    EXPECT_EQ(sc->loadAt(n2, nlLoad, edX), b);
    EXPECT_EQ(sc->loadAt(n2, nlLoad, edY), nullptr);
    EXPECT_EQ(sc->loadAt(n2, nlSettlement, edX), nullptr);

    CLoad* taken = sc->take(a);
    ASSERT_EQ(taken, a);
    EXPECT_EQ(sc->nodalLoads(), 1);
    delete taken;
    EXPECT_TRUE(sc->remove(b));
    EXPECT_FALSE(sc->remove(nullptr));
}

TEST_F(LoadTest, MemberLoadOffsetsMagnitudesAndCopyFlags)
{
    CMemberLoad load;
    load.member(m1);
    load.type(mlLinear);
    load.magnitude(-1.0, 0);
    load.magnitude(-3.0, 1);
    load.setFullLength(false);
    load.offset(24.0, 0);
    load.offset(96.0, 1);
    EXPECT_DOUBLE_EQ(load.magnitude(1), -3.0);
    EXPECT_DOUBLE_EQ(load.offset(1), 96.0);
    EXPECT_TRUE(load.checkIntegrity().isEmpty());

    // A full-length load, and the types that always cover the member, run from 0 to its length.
    load.setFullLength(true);
    EXPECT_DOUBLE_EQ(load.offset(0), 0.0);
    EXPECT_DOUBLE_EQ(load.offset(1), 240.0);
    EXPECT_DOUBLE_EQ(load.storedOffset(1), 96.0);
    load.type(mlUniform);
    EXPECT_DOUBLE_EQ(load.magnitude(1), -1.0);

    load.setFullLength(false);
    load.offset(300.0, 1);
    EXPECT_FALSE(load.checkIntegrity().isEmpty());

    // Only the direction group and the end offset are carried by their flags.
    CMemberLoad other(load, m2);
    other.direction(edZ);
    other.setGlobal(true);
    other.offset(120.0, 1);
    other.magnitude(-9.0, 0);
    CData::resetCopyFlags();
    CData::setCopyFlag(CLoad::flagDirection);
    CData::setCopyFlag(CMemberLoad::flagEndOffset);
    load.copy(other);
    EXPECT_EQ(load.direction(), edZ);
    EXPECT_TRUE(load.isGlobal());
    EXPECT_DOUBLE_EQ(load.storedOffset(1), 120.0);
    EXPECT_DOUBLE_EQ(load.magnitude(0), -1.0);
    EXPECT_EQ(load.member(), m1);
    CData::resetCopyFlags();
}

TEST_F(LoadTest, WindAndIceLoadsComputeTheirLoadPerLength)
{
    CMemberLoad wind;
    wind.member(m1); // depth 12, width 6
    wind.type(mlWind);
    wind.setWindPressure(0.0002);
    wind.setIceThickness(0.5);
    EXPECT_NEAR(wind.magnitude(0), 0.0002 * (12.0 + 1.0), 1e-12);
    wind.direction(edZ); // local z meets the width
    EXPECT_NEAR(wind.magnitude(0), 0.0002 * (6.0 + 1.0), 1e-12);
    // The label reads in the user's units: 0.0014 kip/in is 0.0168 kip/ft.
    EXPECT_EQ(wind.list(7).toStdString(), "Wind 0.017 kip/ft (ice 0.500 in)");

    CMemberLoad ice;
    ice.member(m1);
    ice.type(mlIce);
    ice.setIceThickness(1.0);
    const double dc = std::sqrt(12.0 * 12.0 + 6.0 * 6.0);
    EXPECT_NEAR(ice.magnitude(0), -CMemberLoad::iceUnitWeight * std::numbers::pi * (dc + 1.0), 1e-12);
    EXPECT_EQ(ice.list(7).toStdString(), "Ice -0.018 kip/ft (ice 1.000 in)");
    EXPECT_TRUE(ice.scaleMagnitude(2.0));
    EXPECT_DOUBLE_EQ(ice.iceThickness(), 2.0);

    // Cf: the user's value overrides 2.0 until it is cleared.
    wind.setCf(1.2);
    EXPECT_TRUE(wind.hasOverrideCf());
    wind.setCf(-1.0);
    EXPECT_FALSE(wind.hasOverrideCf());
    EXPECT_DOUBLE_EQ(wind.Cf(), 2.0);
}

// The design ice thickness of the standard's height rule: td = 2.0 t Ii fz Kzt^0.35 with
// fz = (z / 33 ft)^0.10 up to 900 ft and 1.4 above; Risk Category III gives Ii = 1.25.
TEST_F(LoadTest, DesignIceThicknessFollowsHeightAndRisk)
{
    theProject.designCriteria().setOccupancyCategory(2);
    struct Case
    {
        double heightFeet;
        double td; // inches, for a nominal 0.5 in
    };
    for (const Case& c : {Case{100.0, 1.39656}, Case{33.0, 1.25}, Case{1000.0, 1.75}}) {
        SCOPED_TRACE(c.heightFeet);
        CNode* a = addNode(0, c.heightFeet * 12.0, 600);
        CNode* b = addNode(240, c.heightFeet * 12.0, 600);
        CMember* m = add(new CMember(a, b));
        CMemberLoad ice;
        ice.member(m);
        ice.type(mlIce);
        ice.setIceThickness(0.5);
        ice.setUseASCE7IceWind(true);
        EXPECT_NEAR(ice.designIceThickness(), c.td, 5e-5);
        ice.setUseASCE7IceWind(false);
        EXPECT_DOUBLE_EQ(ice.designIceThickness(), 0.5);
    }
}

TEST_F(LoadTest, PlateLoadsAcrossTheMeshFollowTheNodePositions)
{
    // Plate corners: y = 120 at every node; level 200 along Y gives 80 * density everywhere.
    CPlanarLoad load;
    load.planar(plate);
    load.setHydrostatic(1, 0.001, 200.0);
    EXPECT_EQ(load.type(), plHydrostatic);
    EXPECT_NEAR(load.magnitude(2), 0.08, 1e-12);
    load.setHydrostatic(1, 0.001, 100.0); // fluid below the plate: no pressure
    EXPECT_DOUBLE_EQ(load.magnitude(0), 0.0);

    // Along X: corners at x = 0, 240, 480, 0 between 0 (p 1) and 480 (p 3).
    load.setLinearVarying(0, 1.0, 3.0, 0.0, 480.0);
    EXPECT_EQ(load.type(), plLinearMesh);
    EXPECT_DOUBLE_EQ(load.magnitude(0), 1.0);
    EXPECT_DOUBLE_EQ(load.magnitude(1), 2.0);
    EXPECT_DOUBLE_EQ(load.magnitude(2), 3.0);

    load.type(plLinear);
    load.setUniform(false);
    load.magnitude(4.0, 3);
    load.setUniform(true);
    EXPECT_EQ(load.type(), plUniform);
    EXPECT_DOUBLE_EQ(load.magnitude(3), load.magnitude(0));
    load.setThermalGradient(10.0);
    EXPECT_EQ(load.type(), plTempGradient);
}

TEST_F(LoadTest, AreaLoadOffersTheDirectionsTheAreaAllows)
{
    // A horizontal floor offers only its normal.
    CAreaLoad onFloor;
    onFloor.area(floor);
    EXPECT_EQ(onFloor.directionAxisCount(), 1);
    EXPECT_EQ(onFloor.directionAxisName(0), QStringLiteral("Normal to Area"));
    EXPECT_EQ(onFloor.linearAxisCount(), 2); // X and Z lie in the floor
    EXPECT_EQ(onFloor.linearAxisIndex(CVector3D(0, 0, -5)), 1);
    EXPECT_EQ(onFloor.linearAxisIndex(CVector3D(0, 1, 0)), -1);

    // A roof sloping along Z offers global Y and Z, then its normal; X lies in it.
    CAreaLoad onRoof;
    onRoof.area(roof);
    ASSERT_EQ(onRoof.directionAxisCount(), 3);
    EXPECT_EQ(onRoof.directionAxisName(0), QStringLiteral("Global Y"));
    EXPECT_EQ(onRoof.directionAxisIndex(CVector3D(0, -1, 0)), 0);
    EXPECT_EQ(onRoof.directionAxisIndex(CVector3D(1, 0, 0)), -1);
    EXPECT_NEAR(onRoof.theta(), std::atan2(90.0, 120.0), 1e-9);

    // A direction in the plane is repaired to the normal; a bad linear axis to the first one.
    onRoof.loadDirection(CVector3D(1, 0, 0));
    onRoof.loadType(CAreaLoad::altLinear);
    EXPECT_FALSE(onRoof.checkIntegrity().isEmpty());
    onRoof.chooseGoodDirections();
    EXPECT_TRUE(onRoof.checkIntegrity().isEmpty());
    EXPECT_EQ(onRoof.directionAxisIndex(onRoof.loadDirection()), 2);

    // Linear pressure from the first point to the second.
    CVector3D pts[3] = {CVector3D(0, 0, 0, 1.0), CVector3D(240, 0, 0, 3.0), CVector3D(0, 0, 0, 3.0)};
    onFloor.loadType(CAreaLoad::altLinear);
    onFloor.setMagnitudes(pts);
    EXPECT_DOUBLE_EQ(onFloor.magnitudeAtPoint(120, 0, 50), 2.0);
}

TEST_F(LoadTest, WindPressuresOfAnAreaFollowTheCaseAndTheCriteria)
{
    CServiceCase* windCase = addServiceCase("W", 10);
    CServiceCase* deadCase = addServiceCase("D");
    CDesignCriteria& criteria = theProject.designCriteria();
    criteria.setWindRoofHeight(30 * 12.0);
    criteria.setWindSpeed(115.0);
    criteria.setWindGustFactor(0.85);
    CASCE_7_10_WindDesign& wind = windCase->windLoadDesign();
    wind.exposureCategory = 1;
    wind.projectedWidth = 100 * 12.0;
    wind.sideLength = 100 * 12.0;
    wind.internalPressure = 0.0;

    CAreaLoad load;
    load.area(floor);
    load.loadCase(deadCase);
    double external = 1.0, internal = 1.0;
    load.setupWindPressures(external, internal);
    EXPECT_EQ(external, 0.0); // not a wind case
    EXPECT_EQ(internal, 0.0);

    load.loadCase(windCase);
    load.windSurface(2); // side wall, Cp -0.7 on qh
    load.setupWindPressures(external, internal);
    const double kz = 2.01 * std::pow(30.0 / 900.0, 2.0 / 9.5);
    const double qh = 0.00256 * kz * 0.85 * 115.0 * 115.0 / 1000.0 / 144.0;
    EXPECT_NEAR(external, qh * 0.85 * 0.7, 1e-9);
    EXPECT_EQ(internal, 0.0);

    // Enclosed with outward internal pressure: +0.18 qh.
    wind.internalPressure = 1.0;
    load.setupWindPressures(external, internal);
    EXPECT_NEAR(internal, 0.18 * qh, 1e-9);
}

// External coefficients read back from the pressures (Cp = -external / (q G)), against the
// standard's wall and roof tables, and the parapet's combined coefficients at the parapet's top.
TEST_F(LoadTest, WindCoefficientsOfTheSurfaces)
{
    CServiceCase* windCase = addServiceCase("W", 10); // wind along +X
    CDesignCriteria& criteria = theProject.designCriteria();
    criteria.setWindRoofHeight(30 * 12.0);
    criteria.setWindSpeed(115.0);
    criteria.setWindGustFactor(0.85);
    CASCE_7_10_WindDesign& wind = windCase->windLoadDesign();
    wind.projectedWidth = 100 * 12.0;
    wind.internalPressure = 0.0;
    const auto q = [&](double z) {
        return wind.velocityPressureCoefficient() * wind.Kz(z) * wind.Kzt(z) * wind.Kd * 115.0 * 115.0 / 1000.0 / 144.0;
    };
    const double qh = q(30 * 12.0);
    struct Case
    {
        const char* what;
        int surface;
        double lengthFeet; // L; B is 100 ft
        CArea* area;
        bool second;
        double cp;
    };
    const Case cases[] = {
        {"leeward wall, L/B 1", 1, 100, floor, false, -0.5},
        {"leeward wall, L/B 0.5", 1, 50, floor, false, -0.5},
        {"leeward wall, L/B 3: between -0.3 and -0.2", 1, 300, floor, false, -0.25},
        {"side wall", 2, 100, floor, false, -0.7},
        {"flat roof, h/L 0.3", 3, 100, floor, false, -0.9},
        {"flat roof, second value", 3, 100, floor, true, -0.18},
        {"leeward roof at 36.9 degrees", 5, 100, roof, false, -0.6},
        {"windward roof at 36.9 degrees, h/L 0.25, second value", 4, 120, roof, true, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wind.sideLength = c.lengthFeet * 12.0;
        wind.roofSecondValue = c.second;
        CAreaLoad load;
        load.area(c.area);
        load.loadCase(windCase);
        load.windSurface(c.surface);
        double external = 0.0, internal = 0.0;
        load.setupWindPressures(external, internal);
        EXPECT_NEAR(-external / (qh * 0.85), c.cp, 1e-9);
    }
    wind.roofSecondValue = false;
    wind.sideLength = 100 * 12.0;

    // A windward wall takes qz at its centroid's height (the floor lies at the ground: 15 ft).
    CAreaLoad windward;
    windward.area(floor);
    windward.loadCase(windCase);
    windward.windSurface(0);
    double external = 0.0, internal = 0.0;
    windward.setupWindPressures(external, internal);
    EXPECT_NEAR(external, -q(0.0) * 0.85 * 0.8, 1e-12);

    // A parapet 3 ft high above the roof, across the wind: +1.5 on the windward one, -1.0 on the
    // leeward one, both on the velocity pressure at the parapet's top (33 ft).
    CArea* parapet = add(new CArea(chain({{0, 360, 0}, {0, 396, 0}, {0, 396, 240}, {0, 360, 240}})));
    CAreaLoad load;
    load.area(parapet);
    load.loadCase(windCase);
    load.windSurface(6);
    const bool normalAlongWind = load.areaNormal().x > 0.0;
    load.areaNormalIsOutward(!normalAlongWind); // outward faces the wind: windward
    load.setupWindPressures(external, internal);
    EXPECT_NEAR(external, -1.5 * q(396.0), 1e-12);
    EXPECT_EQ(internal, 0.0);
    load.areaNormalIsOutward(normalAlongWind); // outward faces away: leeward
    load.setupWindPressures(external, internal);
    EXPECT_NEAR(external, 1.0 * q(396.0), 1e-12);
    EXPECT_GT(q(396.0), qh);
}

TEST_F(LoadTest, RigidDiaphragmLoadKeepsSixComponentsAndItsLocation)
{
    CRigidDiaphragmLoad load;
    load.diaphragm(diaphragm);
    load.location(n2);
    load.rdl_magnitude(10.0, edX);
    load.rdl_magnitude(-4.0, edRY);
    load.rdl_magnitude(99.0, 3); // not a direction
    EXPECT_DOUBLE_EQ(load.rdl_magnitude(edX), 10.0);
    EXPECT_DOUBLE_EQ(load.rdl_magnitude(edRY), -4.0);
    EXPECT_DOUBLE_EQ(load.rdl_magnitude(3), 0.0);
    EXPECT_TRUE(load.checkIntegrity().isEmpty());

    // 601 is this load's diaphragm: copying the magnitudes alone keeps it.
    CRigidDiaphragmLoad other;
    other.rdl_magnitude(1.0, edZ);
    CData::setCopyFlag(CLoad::flagMagnitude);
    load.copy(other);
    CData::resetCopyFlags();
    EXPECT_EQ(load.diaphragm(), diaphragm);
    EXPECT_EQ(load.location(), n2);
    EXPECT_DOUBLE_EQ(load.rdl_magnitude(edX), 0.0);
    EXPECT_DOUBLE_EQ(load.rdl_magnitude(edZ), 1.0);
}

TEST_F(LoadTest, TrucksKeepTheirAxlesInOrderOfOffset)
{
    CTruck truck;
    truck.addAxleLoad(-10.0, 14.0);
    truck.addAxleLoad(-5.0, 0.0);
    truck.addAxleLoad(-8.0, 10.0);
    ASSERT_EQ(truck.axleLoads(), 3);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(1)->offset, 0.0);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(2)->offset, 10.0);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(3)->offset, 14.0);
    EXPECT_EQ(truck.getAxleLoad(4), nullptr);
    truck.removeAxleLoads();
    EXPECT_FALSE(truck.checkIntegrity().isEmpty());
    truck.uniformLoad(-0.05);
    EXPECT_TRUE(truck.checkIntegrity().isEmpty());

    const CTruck hs20(trHS20);
    EXPECT_EQ(hs20.name(), QString::fromLatin1(TruckName[trHS20]));
    EXPECT_EQ(hs20.axleLoads(), 3);
    EXPECT_DOUBLE_EQ(hs20.length(), 28 * 12.0);
    EXPECT_DOUBLE_EQ(CTruck(trHS15).getAxleLoad(2)->magnitude, -24.0);

    theMovingLoadManager.addTruck(new CTruck(truck));
    EXPECT_EQ(theMovingLoadManager.truckCount(), 1);
    EXPECT_EQ(theMovingLoadManager.truck(2), nullptr);
    EXPECT_TRUE(theMovingLoadManager.removeTruck(1));
    EXPECT_FALSE(theMovingLoadManager.removeTruck(1));
}

} // namespace
