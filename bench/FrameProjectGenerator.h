#pragma once
// A generated multi-storey steel frame, built through the controller as a user would build it:
// n x n bays of equal width, k storeys, fixed column bases, beams both ways at every floor, and two
// load cases: "Dead" (a uniform load on every beam) and "Live" (a uniform load on every beam and a
// point load at every floor joint). The vertical axis is Y or, for a Z-vertical project, Z.
// Benchmarks and tests share it; later benchmarks extend the project it makes.
#include "BVUser/Controller.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"

#include <vector>

namespace bvbench {

struct FrameProject
{
    int bays = 2;               // bays each way
    int storeys = 3;
    double bayWidth = 360.0;    // inches (30 ft)
    double storeyHeight = 144.0; // inches (12 ft)
    bool zVertical = false;
    double deadLoad = -0.1;     // kip/in on every beam, along the vertical axis
    double liveLoad = -0.05;    // kip/in on every beam
    double jointLoad = -5.0;    // kips at every floor joint in the live case
};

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
    return true;
}

} // namespace bvbench
