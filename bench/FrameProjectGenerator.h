#pragma once
// A generated multi-storey steel frame, built through the controller as a user would build it:
// n x n bays of equal width, k storeys, fixed column bases, beams both ways at every floor, and two
// load cases: "Dead" (a uniform load on every beam) and "Live" (a uniform load on every beam and a
// point load at every floor joint). The vertical axis is Y or, for a Z-vertical project, Z.
// With everyLoadKind the roof also gets a plate, an area with its sides and a rigid diaphragm, and
// a third case, "Every Load Kind", holds one load of each kind on them and on the frame.
// With plateFloor the first floor is a slab of plates (platesPerBay x platesPerBay in each bay,
// carried by the columns) under a pressure in "Dead", its corner columns get horizontal springs,
// and the roof is an area with a hole over its middle.
// Benchmarks and tests share it; later benchmarks extend the project it makes.
#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <vector>

namespace bvbench {

struct FrameProject
{
    int bays = 2; // bays each way
    int storeys = 3;
    double bayWidth = 360.0;     // inches (30 ft)
    double storeyHeight = 144.0; // inches (12 ft)
    bool zVertical = false;
    double deadLoad = -0.1;      // kip/in on every beam, along the vertical axis
    double liveLoad = -0.05;     // kip/in on every beam
    double jointLoad = -5.0;     // kips at every floor joint in the live case
    bool everyLoadKind = false;  // the roof's plate, area and diaphragm, and "Every Load Kind"
    bool plateFloor = false;     // a first floor of plates, springs and a roof area with a hole
    int platesPerBay = 4;        // plates along each bay's side
    double slabThickness = 8.0;  // inches
    double slabPressure = 0.001; // ksi (144 psf), downwards, in "Dead"
};

// A new full-length member load (owned by the caller until a case takes it).
inline CMemberLoad* memberLoad(CMember* m, int type, int direction, bool global, double m0, double m1)
{
    auto* l = new CMemberLoad;
    l->member(m);
    l->type(type);
    l->direction(direction);
    l->setGlobal(global);
    l->magnitude(m0, 0);
    l->magnitude(m1, 1);
    l->setFullLength(true);
    return l;
}

// The first floor as a slab of plates carried by the columns (its nodes between the columns are
// its own), under a pressure in the case; horizontal springs at the four corner columns' first
// floor joints; and a roof area with a hole over its middle.
template <class NodeAt, class Point>
bool addPlateFloor(const FrameProject& p, const NodeAt& nodeAt, const Point& point, CServiceCase* lc, QString* why)
{
    const int m = std::max(1, p.platesPerBay), n = p.bays + 1, cells = p.bays * m;
    CMaterial concrete;
    concrete.modulusOfElasticity(3600.0);
    concrete.poissonRatio(0.2);
    concrete.weightDensity(0.0000868);
    // The slab's nodes: the columns' joints where they fall, new nodes elsewhere.
    std::vector<CNode*> grid(size_t((cells + 1) * (cells + 1)), nullptr);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            CNode*& at = grid[size_t(j * (cells + 1) + i)];
            if (i % m == 0 && j % m == 0) {
                at = nodeAt(i / m, j / m, 1);
                continue;
            }
            const CCoordinate c = point(0, 0, 1);
            const double a = i * p.bayWidth / m, b = j * p.bayWidth / m;
            at = p.zVertical ? new CNode(a, b, c.z()) : new CNode(a, c.y(), b);
            if (!theController.add(at, why))
                return false;
        }
    // Corners in turn about the vertical axis, so that the plates' z points up.
    const double down = p.zVertical ? -p.slabPressure : p.slabPressure;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            auto node = [&](int di, int dj) { return grid[size_t((j + dj) * (cells + 1) + i + di)]; };
            auto* plate = new CPlanar(node(0, 0), node(1, 0), node(1, 1), node(0, 1));
            plate->thickness(p.slabThickness);
            plate->material(concrete);
            if (!theController.add(plate, why))
                return false;
            auto* pressure = new CPlanarLoad;
            pressure->planar(plate);
            pressure->magnitude(down, 0);
            if (!theController.add(lc, pressure, why))
                return false;
        }
    for (const auto& [i, j] : {std::pair{0, 0}, {n - 1, 0}, {n - 1, n - 1}, {0, n - 1}}) {
        auto* spring = new CSpring(nodeAt(i, j, 1));
        spring->cosines(1, 0, 0);
        spring->stiffness(50.0);
        if (!theController.add(spring, why))
            return false;
    }
    CChain boundary;
    for (const auto& [i, j] : {std::pair{0, 0}, {n - 1, 0}, {n - 1, n - 1}, {0, n - 1}})
        boundary.addPoint(point(i, j, p.storeys));
    auto* roof = new CArea(boundary);
    // The hole: the middle third of the roof.
    CChain hole(ectHole);
    const double w = p.bays * p.bayWidth;
    for (const auto& [a, b] : {std::pair{1.0, 1.0}, {2.0, 1.0}, {2.0, 2.0}, {1.0, 2.0}}) {
        const CCoordinate c = point(0, 0, p.storeys);
        const double x = a * w / 3, y = b * w / 3;
        hole.addPoint(p.zVertical ? CCoordinate(x, y, c.z()) : CCoordinate(x, c.y(), y));
    }
    roof->addHole(hole);
    roof->meshThickness(6.0);
    if (!theController.add(roof, why))
        return false;
    theModel.createMissingAreaSides();
    return true;
}

// Builds the frame into the open project (a new one when none is open). False, with the reason,
// when the controller refused a step; the project then holds what was built so far.
inline bool buildFrameProject(const FrameProject& p, QString* why = nullptr)
{
    if (!theController.isProjectOpen())
        theController.openNewProject();
    theController.modify(esSpaceFrame);
    CDesignCriteria criteria = theProject.designCriteria();
    criteria.setVerticalDirection(p.zVertical ? 2 : 1);
    theProject.designCriteria(criteria);
    const int up = p.zVertical ? edZ : edY;

    // A wide-flange section of steel (A992) from the shape database; its figures when the
    // database is not at hand.
    CProperty section;
    if (const ShapeDB::CShape* w14 = ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("W14X90")))
        section.SetUpFromDBShape(*w14);
    else
        section.setValues(26.5, 9.0, 7.0, 4.06, 362.0, 999.0, 14.0, 14.5);
    CMaterial steel;
    steel.modulusOfElasticity(29000.0);
    steel.weightDensity(0.000283565);

    const int n = p.bays + 1;
    std::vector<CNode*> nodes;
    nodes.reserve(size_t(n * n * (p.storeys + 1)));
    auto point = [&](int i, int j, int k) {
        const double a = i * p.bayWidth, b = j * p.bayWidth, h = k * p.storeyHeight;
        return p.zVertical ? CCoordinate(a, b, h) : CCoordinate(a, h, b);
    };
    for (int k = 0; k <= p.storeys; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const CCoordinate at = point(i, j, k);
                auto* node = new CNode(at.x(), at.y(), at.z());
                if (k == 0)
                    node->fixSupport(63);
                if (!theController.add(node, why))
                    return false;
                nodes.push_back(node);
            }
    auto nodeAt = [&](int i, int j, int k) { return nodes[size_t((k * n + j) * n + i)]; };

    std::vector<CMember*> beams;
    auto addMember = [&](CNode* a, CNode* b, bool beam) {
        auto* m = new CMember(a, b);
        m->property(section, 1);
        m->material(steel);
        if (!theController.add(m, why))
            return false;
        if (beam)
            beams.push_back(m);
        return true;
    };
    for (int k = 1; k <= p.storeys; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                if (!addMember(nodeAt(i, j, k - 1), nodeAt(i, j, k), false))
                    return false;
                if (i + 1 < n && !addMember(nodeAt(i, j, k), nodeAt(i + 1, j, k), true))
                    return false;
                if (j + 1 < n && !addMember(nodeAt(i, j, k), nodeAt(i, j + 1, k), true))
                    return false;
            }

    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    auto* live = new CServiceCase(QStringLiteral("Live"));
    if (!theController.add(dead, why) || !theController.add(live, why))
        return false;
    auto uniform = [&](CServiceCase* lc, CMember* m, double w) {
        auto* l = new CMemberLoad;
        l->member(m);
        l->type(mlUniform);
        l->direction(up);
        l->setGlobal(true);
        l->magnitude(w, 0);
        l->magnitude(w, 1);
        l->setFullLength(true);
        return theController.add(lc, l, why);
    };
    for (CMember* beam : beams)
        if (!uniform(dead, beam, p.deadLoad) || !uniform(live, beam, p.liveLoad))
            return false;
    for (int k = 1; k <= p.storeys; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                auto* l = new CNodalLoad;
                l->node(nodeAt(i, j, k));
                l->direction(up);
                l->magnitude(p.jointLoad, 0);
                if (!theController.add(live, l, why))
                    return false;
            }
    if (p.plateFloor && !addPlateFloor(p, nodeAt, point, dead, why))
        return false;
    if (!p.everyLoadKind)
        return true;

    // The roof of the first bay gets a plate, the roof of the last bay an area (a single bay frame
    // has both on one bay), and the roof a rigid diaphragm.
    const int top = p.storeys;
    const int last = n - 2;
    auto* slab = new CPlanar(nodeAt(0, 0, top), nodeAt(1, 0, top), nodeAt(1, 1, top), nodeAt(0, 1, top));
    slab->thickness(6.0);
    if (!theController.add(slab, why))
        return false;
    CChain boundary;
    for (const auto& [i, j] : {std::pair{last, last}, {last + 1, last}, {last + 1, last + 1}, {last, last + 1}})
        boundary.addPoint(point(i, j, top));
    auto* roof = new CArea(boundary);
    if (!theController.add(roof, why))
        return false;
    theModel.createMissingAreaSides();
    auto* diaphragm = new CRigidDiaphragm;
    diaphragm->defineAsSimple(p.zVertical ? 2 : 1, top * p.storeyHeight);
    if (!theController.add(diaphragm, why))
        return false;

    auto* every = new CServiceCase(QStringLiteral("Every Load Kind"));
    if (!theController.add(every, why))
        return false;
    const int across = p.zVertical ? edY : edZ;
    auto* force = new CNodalLoad;
    force->node(nodeAt(n - 1, 0, top));
    force->direction(edX);
    force->magnitude(10.0, 0);
    auto* settlement = new CNodalLoad;
    settlement->node(nodeAt(n - 1, n - 1, 0));
    settlement->type(nlSettlement);
    settlement->direction(up);
    settlement->magnitude(-0.5, 0);
    if (!theController.add(every, force, why) || !theController.add(every, settlement, why))
        return false;
    // Member loads on the beams of the first floor, one kind a beam.
    std::vector<CMemberLoad*> memberLoads;
    CMemberLoad* single = memberLoad(beams[0], mlPoint, up, true, -20.0, 0);
    single->setFullLength(false);
    single->offset(0.4 * p.bayWidth, 0);
    memberLoads.push_back(single);
    memberLoads.push_back(memberLoad(beams[1], mlUniform, up, true, -0.2, -0.2));
    memberLoads.push_back(memberLoad(beams[2 % beams.size()], mlLinear, edY, false, 0.0, -0.3));
    memberLoads.push_back(memberLoad(beams[3 % beams.size()], mlTempChange, edX, false, 40.0, 40.0));
    memberLoads.push_back(memberLoad(beams[4 % beams.size()], mlTempGradient, edY, false, 20.0, 20.0));
    CMemberLoad* wind = memberLoad(beams[5 % beams.size()], mlWind, across, true, 0, 0);
    wind->setWindPressure(0.0002);
    memberLoads.push_back(wind);
    CMemberLoad* ice = memberLoad(beams[6 % beams.size()], mlIce, up, true, 0, 0);
    ice->setIceThickness(0.5);
    memberLoads.push_back(ice);
    for (CMemberLoad* l : memberLoads)
        if (!theController.add(every, l, why))
            return false;
    auto* pressure = new CPlanarLoad;
    pressure->planar(slab);
    pressure->magnitude(-0.001, 0);
    auto* area = new CAreaLoad;
    area->area(roof);
    area->loadType(CAreaLoad::altLinear);
    area->loadDirection(CVector3D(0, up == edY ? -1 : 0, up == edZ ? -1 : 0));
    // The pressure varies across the bay and changes sign in it.
    const CCoordinate from = point(last, 0, top), to = point(last + 1, 0, top);
    CVector3D ends[3] = {CVector3D(from.x(), from.y(), from.z()), CVector3D(to.x(), to.y(), to.z()), CVector3D()};
    ends[0].w = 0.0005, ends[1].w = -0.0003;
    area->setMagnitudes(ends);
    if (!theController.add(every, pressure, why) || !theController.add(every, area, why))
        return false;
    for (CAreaSide* side : theModel.areaSides(EScope::All)) {
        if (!side
            || !(side->startPoint().x() == roof->vertex(1)->x() && side->startPoint().y() == roof->vertex(1)->y()
                 && side->startPoint().z() == roof->vertex(1)->z()))
            continue;
        auto* edge = new CAreaSideLoad;
        edge->side(side);
        edge->direction(across);
        edge->magnitude(2.0, 0);
        if (!theController.add(every, edge, why))
            return false;
        break;
    }
    auto* storey = new CRigidDiaphragmLoad;
    storey->diaphragm(diaphragm);
    storey->location(nodeAt(n / 2, n / 2, top));
    storey->rdl_magnitude(-15.0, edX);
    storey->rdl_magnitude(120.0, p.zVertical ? edRZ : edRY);
    if (!theController.add(every, storey, why))
        return false;
    CTruck truck(trHS20);
    auto* moving = new CMovingLoad(QStringLiteral("HS20"), *beams.back(), edY);
    moving->setTruck(truck);
    moving->setReversible(true);
    return theController.add(every, moving, why);
}

} // namespace bvbench
