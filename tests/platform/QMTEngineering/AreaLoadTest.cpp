// Area loads reach the analysis: a floor that is not meshed hands its load to the members that
// carry it (one-way along its span, two-way by tributary region), a meshed floor carries it as
// plate pressure, and an area-side load is shared by the nodes along the side. Checked against
// hand-worked tributary values and the equilibrium of the reactions.
#include "BVUser/AppState.h"
#include "ProjectBuilder.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaLoadGenerator.h"
#include "QMTData/AreaManager.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "platform/QMTData/SquareChain.h"

#include <algorithm>
#include <map>

using namespace enginetest;

namespace {

class AreaLoads : public ProjectFixture
{
protected:
    // A floor of a x b in the XZ plane at y = 0 on pinned corners, with beams along its four edges;
    // y is up. Beams 0 and 2 run along X (at z = 0 and z = b), 1 and 3 along Z.
    void floor(double a, double b)
    {
        corners = {node(0, 0, 0, edX | edY | edZ), node(a, 0, 0, edX | edY | edZ), node(a, 0, b, edX | edY | edZ),
                   node(0, 0, b, edX | edY | edZ)};
        for (int k = 0; k < 4; ++k)
            beams.push_back(member(corners[size_t(k)], corners[size_t((k + 1) % 4)], 100.0, 1e5, 1e5, 1e3));
        CChain outline(ectArea);
        for (const auto& [x, z] : {std::pair{0.0, 0.0}, {a, 0.0}, {a, b}, {0.0, b}})
            outline.addPoint(CCoordinate(x, 0, z));
        area = new CArea(outline);
        area->name(QStringLiteral("Floor"));
        ASSERT_TRUE(theModel.add(area));
    }
    // A downward pressure q on the floor.
    CAreaLoad* pressure(CServiceCase* lc, double q)
    {
        auto* load = new CAreaLoad(QStringLiteral("Live"));
        load->area(*area);
        load->loadType(CAreaLoad::altUniform);
        load->loadDirection(CVector3D(0, -1, 0));
        load->magnitude(q, 0);
        EXPECT_TRUE(lc->add(load));
        return load;
    }
    // Each member's generated load per length in Y at points along it (by position), and its total.
    struct Share
    {
        double total = 0.0;
        std::vector<std::pair<double, double>> along; // (middle of the stretch, load per length)
    };
    static std::map<const CMember*, Share> shares(const CAreaLoad& load)
    {
        std::vector<CMemberLoad> loads;
        QString error;
        EXPECT_TRUE(CAreaLoadGenerator::memberLoads(load, loads, error)) << error.toStdString();
        std::map<const CMember*, Share> out;
        for (const CMemberLoad& ml : loads) {
            EXPECT_EQ(ml.type(), mlUniform);
            EXPECT_TRUE(ml.isGlobal());
            if (ml.direction() != edY)
                continue;
            Share& s = out[ml.member()];
            const double length = ml.offset(1) - ml.offset(0);
            s.total += ml.magnitude(0) * length;
            s.along.emplace_back((ml.offset(0) + ml.offset(1)) / 2, ml.magnitude(0));
        }
        return out;
    }
    double reactionY(const CLoadCase* lc) const
    {
        double sum = 0.0;
        for (const CNode* n : corners)
            sum += result(lc, n)->force(edY, 0);
        return sum;
    }

    std::vector<CNode*> corners;
    std::vector<CMember*> beams;
    CArea* area = nullptr;
};

// A one-way floor spanning along Z between its long beams: each long beam takes q b / 2 per
// length along its whole length, the short beams along the span take nothing, and the corners
// carry the whole load.
TEST_F(AreaLoads, OneWayFloorSendsItsLoadToTheBeamsAcrossItsSpan)
{
    const double a = 240.0, b = 120.0, q = 0.0005;
    floor(a, b);
    area->isOneWay(true);
    area->usesGlobalSpanDirection(true);
    area->globalSpanDirection(ecZ);
    CServiceCase* lc = serviceCase("Live");
    const CAreaLoad* load = pressure(lc, q);
    const auto s = shares(*load);
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(s.count(beams[size_t(k)]));
        EXPECT_NEAR(s.at(beams[size_t(k)]).total, -q * a * b / 2, 1e-9 * q * a * b);
        for (const auto& [x, w] : s.at(beams[size_t(k)]).along)
            EXPECT_NEAR(w, -q * b / 2, 0.02 * q * b / 2) << "at " << x;
    }
    EXPECT_FALSE(s.count(beams[1]));
    EXPECT_FALSE(s.count(beams[3]));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_NEAR(reactionY(lc), q * a * b, 1e-6 * q * a * b);
}

// A two-way square floor: each beam takes a quarter of the load, spread as the triangle of its
// tributary region (q times the distance to the nearer corner, up to q a / 2 at mid-span).
TEST_F(AreaLoads, TwoWayFloorSendsItsLoadToTheBeamsByTributaryRegion)
{
    const double a = 120.0, q = 0.0005;
    floor(a, a);
    CServiceCase* lc = serviceCase("Live");
    const CAreaLoad* load = pressure(lc, q);
    const auto s = shares(*load);
    for (CMember* m : beams) {
        SCOPED_TRACE(m->name().toStdString());
        ASSERT_TRUE(s.count(m));
        EXPECT_NEAR(s.at(m).total, -q * a * a / 4, 0.01 * q * a * a / 4);
        const double step = a / CAreaLoadGenerator::kStretches;
        for (const auto& [x, w] : s.at(m).along) {
            // The mean of q min(x, a - x) over the stretch.
            const double x0 = x - step / 2, x1 = x + step / 2, h = a / 2;
            const auto area = [&](double lo, double hi) { return (hi * hi - lo * lo) / 2; };
            const double expected = x1 <= h ? area(x0, x1) / step
                : x0 >= h                   ? area(a - x1, a - x0) / step
                                            : (area(x0, h) + area(a - x1, h)) / step;
            EXPECT_NEAR(-w, q * expected, 0.03 * q * a / 2) << "at " << x;
        }
    }
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_NEAR(reactionY(lc), q * a * a, 1e-6 * q * a * a);
}

// A corridor takes the load's corridor pressure; a load on the projected area of a sloping roof
// is the pressure times the plan area. The corners carry exactly the load.
TEST_F(AreaLoads, CorridorsAndProjectedAreasChangeTheTotal)
{
    const double a = 120.0, q = 0.0005, qc = 0.001;
    floor(a, a);
    CChain corridor(ectCorridor);
    for (const auto& [x, z] : {std::pair{0.0, 40.0}, {a, 40.0}, {a, 70.0}, {0.0, 70.0}})
        corridor.addPoint(CCoordinate(x, 0, z));
    area->addCorridor(corridor);
    CServiceCase* lc = serviceCase("Live");
    pressure(lc, q)->corridorMagnitude(qc);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double total = q * (a * a - 30 * a) + qc * 30 * a;
    EXPECT_NEAR(reactionY(lc), total, 1e-6 * total);

    // Tilt the floor about X: its far edge rises by 50. On the projected area the vertical load
    // is q times the plan area a x a; on the true area, q times a x sqrt(a^2 + 50^2).
    engine.cleanUp();
    appState().reset();
    corners.clear();
    beams.clear();
    const double rise = 50.0;
    corners = {node(0, 0, 0, edX | edY | edZ), node(a, 0, 0, edX | edY | edZ), node(a, rise, a, edX | edY | edZ),
               node(0, rise, a, edX | edY | edZ)};
    for (int k = 0; k < 4; ++k)
        beams.push_back(member(corners[size_t(k)], corners[size_t((k + 1) % 4)], 100.0, 1e5, 1e5, 1e3));
    CChain roof(ectArea);
    for (const CNode* n : corners)
        roof.addPoint(CCoordinate(n->x(), n->y(), n->z()));
    area = new CArea(roof);
    area->name(QStringLiteral("Roof"));
    ASSERT_TRUE(theModel.add(area));
    CServiceCase* snow = serviceCase("Snow");
    CServiceCase* live = serviceCase("Live");
    pressure(snow, q)->onProjectedArea(true);
    pressure(live, q);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_NEAR(reactionY(snow), q * a * a, 1e-6 * q * a * a);
    const double slopeLength = std::hypot(a, rise);
    EXPECT_NEAR(reactionY(live), q * a * slopeLength, 1e-6 * q * a * slopeLength);
}

// A floor meshed into plates carries the load as pressure on its plates: clamped at its edge, it
// deflects at its centre as plate theory says (0.00126 q a^4 / D), whether the load is uniform or
// the same pressure given as a linear load.
TEST_F(AreaLoads, MeshedFloorCarriesItsLoadAsPlatePressure)
{
    const double a = 160.0, t = 1.6, nu = 0.3, q = 0.0016;
    const CChain edge = squareChain(0, 0, a, 16, ectArea);
    for (int k = 1; k <= edge.points(); ++k)
        corners.push_back(node(edge.point(k)->x(), 0.0, edge.point(k)->z(), edAll));
    CNode* centre = node(a / 2, 0.0, a / 2);
    area = slabArea(edge, t, nu, 0.0);
    ASSERT_TRUE(theModel.add(area));
    CServiceCase* uniform = serviceCase("Uniform");
    pressure(uniform, q)->loadPlates(true);
    CServiceCase* linear = serviceCase("Linear");
    CAreaLoad* sloped = pressure(linear, q);
    sloped->loadPlates(true);
    sloped->loadType(CAreaLoad::altLinear);
    CVector3D points[3];
    sloped->getMagnitudes(points);
    points[0] = CVector3D(0, 0, 0, 0.0);
    points[1] = CVector3D(a, 0, 0, 2 * q);
    sloped->setMagnitudes(points);
    theAreaManager.totalElementCount(256);
    const ETTaskError run = analyze();
    theAreaManager.totalElementCount(CAreaManager::kDefaultElementCount);
    ASSERT_EQ(run, TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const double D = kE * t * t * t / (12.0 * (1.0 - nu * nu));
    const double expected = 0.00126 * q * std::pow(a, 4) / D;
    for (const CServiceCase* lc : {uniform, linear}) {
        SCOPED_TRACE(lc->name().toStdString());
        EXPECT_NEAR(reactionY(lc), q * a * a, 1e-6 * q * a * a);
        // A load rising linearly across a symmetric clamped plate deflects its centre as the mean.
        EXPECT_NEAR(-result(lc, centre)->displacement(edY, 0), expected, 0.03 * expected);
    }
}

// A side load is shared evenly by the nodes along the side; a side with no node along it cannot
// carry its load (code 14, naming the side). Loads that cannot be distributed name the area.
TEST_F(AreaLoads, SideLoadsAndLoadsThatCannotBeDistributed)
{
    const double a = 120.0, P = 3.0;
    floor(a, a);
    CNode* middle = node(a / 2, 0, 0, edAll);
    ASSERT_EQ(theModel.createMissingAreaSides(), 4);
    CAreaSide* side = theModel.sideBetween(CCoordinate(0, 0, 0), CCoordinate(a, 0, 0));
    ASSERT_TRUE(side);
    CServiceCase* lc = serviceCase("Edge");
    auto* edgeLoad = new CAreaSideLoad(QStringLiteral("Parapet"));
    edgeLoad->side(*side);
    edgeLoad->type(nlLoad);
    edgeLoad->direction(edY);
    edgeLoad->magnitude(-P, 0);
    ASSERT_TRUE(lc->add(edgeLoad));
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    // Three nodes along the side (the middle one a support of its own), a third at each.
    EXPECT_NEAR(reactionY(lc) + result(lc, middle)->force(edY, 0), P, 1e-9 * P);
    for (const CNode* n : {corners[0], middle, corners[1]})
        EXPECT_NEAR(result(lc, n)->force(edY, 0), P / 3, 1e-6 * P);

    // One-way along X with the beams along Z taken away: no member lies across the span.
    lc->removeAllLoads();
    for (CData* gone : std::initializer_list<CData*>{middle, beams[1], beams[3]}) {
        theModel.remove(gone);
        delete gone;
    }
    area->isOneWay(true);
    area->globalSpanDirection(ecX);
    pressure(lc, 0.0005);
    EXPECT_EQ(analyze(), TASK_AREA_LOAD_GENERATION_FAILED);
    EXPECT_TRUE(CAreaLoadGenerator::lastErrorMessage.contains(QLatin1String("Area Floor")))
        << CAreaLoadGenerator::lastErrorMessage.toStdString();

    // A side of an area drawn where the model has no node.
    lc->removeAllLoads();
    auto* canopy = new CArea(squareChain(500, 500, 50, 1, ectArea));
    canopy->name(QStringLiteral("Canopy"));
    ASSERT_TRUE(theModel.add(canopy));
    theModel.createMissingAreaSides();
    CAreaSide* bare = theModel.sideBetween(CCoordinate(500, 0, 500), CCoordinate(550, 0, 500));
    ASSERT_TRUE(bare);
    auto* bareLoad = new CAreaSideLoad(QStringLiteral("Sign"));
    bareLoad->side(*bare);
    bareLoad->direction(edY);
    bareLoad->magnitude(-P, 0);
    ASSERT_TRUE(lc->add(bareLoad));
    EXPECT_EQ(analyze(), TASK_AREA_LOAD_GENERATION_FAILED);
    EXPECT_TRUE(
        CAreaLoadGenerator::lastErrorMessage.contains(QStringLiteral("Side %1 of area Canopy").arg(bare->name())))
        << CAreaLoadGenerator::lastErrorMessage.toStdString();
}

// Wind blowing along +X onto a building whose walls stand at x = 0 (windward) and x = L (leeward):
// the windward wall is pushed and the leeward one drawn, both along the wind, by the wall's
// pressure, whichever way the wall's outline runs (its normal outward or inward).
TEST_F(AreaLoads, WindPushesTheWindwardWallAndDrawsTheLeewardOneAlongTheWind)
{
    const double L = 480.0, B = 240.0, h = 144.0;
    theProject.designCriteria().setWindRoofHeight(h);
    CServiceCase* lc = serviceCase("Wind +X");
    lc->setLoadSource(ETLoadSource(10));
    ASSERT_TRUE(lc->isWindLoad());
    lc->windLoadDesign().sideLength = L;
    lc->windLoadDesign().projectedWidth = B;
    lc->windLoadDesign().internalPressure = 0.0; // the walls' own pressures alone
    struct Case
    {
        const char* what;
        double x;      // where the wall stands
        int surface;   // 0 windward, 1 leeward wall
        bool reversed; // outline the other way round: its normal points into the building
    };
    const Case cases[] = {
        {"windward", 0.0, 0, false},
        {"windward, outline reversed", 0.0, 0, true},
        {"leeward", L, 1, false},
        {"leeward, outline reversed", L, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seen from outside the building the outline runs counter-clockwise: its normal points out.
        std::vector<std::pair<double, double>> yz = {{0.0, 0.0}, {0.0, B}, {h, B}, {h, 0.0}};
        if (c.x > 0.0)
            std::reverse(yz.begin(), yz.end());
        if (c.reversed)
            std::reverse(yz.begin(), yz.end());
        CChain outline(ectArea);
        for (const auto& [y, z] : yz)
            outline.addPoint(CCoordinate(c.x, y, z));
        auto* wall = new CArea(outline);
        double axes[3][3];
        wall->localAxes(axes);
        const double outward = c.x > 0.0 ? 1.0 : -1.0; // along X, out of the building
        ASSERT_NEAR(axes[2][0], c.reversed ? -outward : outward, 1e-12);
        ASSERT_TRUE(theModel.add(wall));
        auto* load = new CAreaLoad(QStringLiteral("Wind"));
        load->area(*wall);
        load->loadType(CAreaLoad::altWind);
        load->windSurface(c.surface);
        load->areaNormalIsOutward(!c.reversed);
        ASSERT_TRUE(lc->add(load));
        double external = 0.0, internal = 1.0;
        load->setupWindPressures(external, internal);
        EXPECT_EQ(internal, 0.0);
        // Pushed in on the windward side (a positive pressure coefficient), drawn out on the leeward.
        EXPECT_LT(c.surface == 0 ? external : -external, 0.0) << "outward pressure " << external;
        const CVector3D f = CAreaLoadGenerator::forcePerArea(*load, CCoordinate(c.x, h / 2, B / 2));
        EXPECT_NEAR(f.x, std::abs(external), 1e-9 * std::abs(external)) << "along the wind";
        EXPECT_NEAR(f.y, 0.0, 1e-9 * std::abs(external));
        EXPECT_NEAR(f.z, 0.0, 1e-9 * std::abs(external));
        lc->remove(load);
        theModel.remove(wall);
        delete wall;
    }
}

// The load keeps the loads generated from it for the drawing: the analysis's own member loads,
// made again when the area or its members change; pressures on the plates of a meshed area; none
// while the area cannot carry the load.
TEST_F(AreaLoads, GeneratedLoadsAreKeptOnTheLoadUntilTheModelChanges)
{
    const double a = 240.0, b = 120.0, q = 0.0005;
    floor(a, b);
    area->isOneWay(true);
    area->usesGlobalSpanDirection(true);
    area->globalSpanDirection(ecZ);
    CAreaLoad* load = pressure(serviceCase("Live"), q);
    const auto generated = [&] {
        std::map<const CMember*, double> total;
        for (int i = 0; i < load->generatedMemberLoadCount(); ++i) {
            const CMemberLoad* ml = load->generatedMemberLoad(i);
            total[ml->member()] += ml->magnitude(0) * (ml->offset(1) - ml->offset(0));
        }
        return total;
    };
    ASSERT_TRUE(load->generatedLoadsAreUpToDate());
    EXPECT_EQ(load->generatedPlanarLoadCount(), 0);
    auto total = generated();
    ASSERT_EQ(total.size(), 2u) << "the beams across the span";
    EXPECT_NEAR(total[beams[0]], -q * a * b / 2, 1e-9 * q * a * b);
    EXPECT_NEAR(total[beams[2]], -q * a * b / 2, 1e-9 * q * a * b);
    const CMemberLoad* kept = load->generatedMemberLoad(0);
    EXPECT_TRUE(load->generatedLoadsAreUpToDate());
    EXPECT_EQ(load->generatedMemberLoad(0), kept) << "kept while nothing changed";

    // Two-way: every beam takes its tributary share.
    area->isOneWay(false);
    ASSERT_TRUE(load->generatedLoadsAreUpToDate());
    total = generated();
    EXPECT_EQ(total.size(), 4u);
    double sum = 0.0;
    for (const auto& [m, f] : total)
        sum += f;
    EXPECT_NEAR(sum, -q * a * b, 1e-9 * q * a * b);

    // A beam moved out of the area's plane carries nothing more.
    corners[2]->y(50.0);
    corners[3]->y(50.0);
    ASSERT_TRUE(load->generatedLoadsAreUpToDate());
    EXPECT_FALSE(generated().count(beams[2]));

    // Meshed, with the load on the plates: a pressure on each plate, none until the mesh is made.
    corners[2]->y(0.0);
    corners[3]->y(0.0);
    area->generatesPlates(true);
    area->meshThickness(6.0);
    load->loadPlates(true);
    EXPECT_FALSE(load->generatedLoadsAreUpToDate());
    EXPECT_EQ(load->generatedMemberLoadCount() + load->generatedPlanarLoadCount(), 0);
    CAreaMesh mesh;
    QString error;
    ASSERT_TRUE(theAreaManager.currentMesh(*area, mesh, error)) << error.toStdString();
    area->mesh(mesh);
    ASSERT_TRUE(load->generatedLoadsAreUpToDate());
    EXPECT_EQ(load->generatedMemberLoadCount(), 0);
    ASSERT_EQ(load->generatedPlanarLoadCount(), int(mesh.plates.size()));
    double force = 0.0;
    for (int i = 0; i < load->generatedPlanarLoadCount(); ++i) {
        const CPlanarLoad* pl = load->generatedPlanarLoad(i);
        const CPlanar* plate = pl->planar();
        ASSERT_TRUE(plate);
        // The pressure along the plate's normal: the load's q downward, whichever way the plate faces.
        const CNode *n1 = plate->node(1), *n2 = plate->node(2), *n3 = plate->node(3);
        const CVector3D normal = CVector3D(n2->x() - n1->x(), n2->y() - n1->y(), n2->z() - n1->z())
                                     .cross(CVector3D(n3->x() - n1->x(), n3->y() - n1->y(), n3->z() - n1->z()));
        EXPECT_NEAR(pl->magnitude(0) * (normal.y > 0 ? 1.0 : -1.0), -q, 1e-12);
        force += pl->magnitude(0) * (normal.y > 0 ? 1.0 : -1.0) * plate->area();
    }
    EXPECT_NEAR(force, -q * a * b, 1e-6 * q * a * b);

    // Not meshed, and no member to carry it: nothing to show.
    area->generatesPlates(false);
    for (CMember* m : beams) {
        theModel.remove(m);
        delete m;
    }
    beams.clear();
    EXPECT_FALSE(load->generatedLoadsAreUpToDate());
    EXPECT_EQ(load->generatedMemberLoadCount(), 0);
}

} // namespace
