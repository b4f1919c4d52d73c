#pragma once
// The model the copy tests work on: a new space-frame project with the service cases "Dead" and
// "Live", and helpers that add loads through the program's controller.
#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

namespace bvtest {

// A one-way floor of 240 x 120 in the X-Y plane from (x0, 0, 0), spanning along X by a span
// direction of its own or, with globalSpan, by the global X axis; added through the controller
// (null, with a failure, when it is refused).
inline CArea* oneWayFloor(double x0, bool globalSpan)
{
    CChain boundary(ectArea);
    for (auto [x, y] : {std::pair{x0, 0.0}, {x0 + 240.0, 0.0}, {x0 + 240.0, 120.0}, {x0, 120.0}})
        boundary.addPoint(CCoordinate(x, y, 0));
    auto* floor = new CArea(boundary);
    floor->isOneWay(true);
    floor->usesGlobalSpanDirection(globalSpan);
    floor->globalSpanDirection(ecX);
    floor->spanDirection(1, 0, 0);
    if (!theController.add(floor)) {
        ADD_FAILURE() << "the floor was refused";
        return nullptr;
    }
    return floor;
}

class CopyModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        dead = new CServiceCase(QStringLiteral("Dead"));
        live = new CServiceCase(QStringLiteral("Live"));
        ASSERT_TRUE(theController.add(dead));
        ASSERT_TRUE(theController.add(live));
    }
    void TearDown() override
    {
        theController.copyBoard().clear();
        theController.closeProject();
    }
    static CMember* member(const CCoordinate& a, const CCoordinate& b)
    {
        CMember* m = theController.generateMember(a, b);
        EXPECT_NE(m, nullptr);
        return m;
    }
    // A uniform global load along Y of w on the member.
    static CMemberLoad* memberLoad(CServiceCase* lc, CMember* m, double w)
    {
        auto* load = new CMemberLoad;
        load->member(m);
        load->type(mlUniform);
        load->direction(edY);
        load->setGlobal(true);
        load->magnitude(w, 0);
        load->magnitude(w, 1);
        EXPECT_TRUE(theController.add(lc, load));
        return load;
    }
    static CNodalLoad* nodalLoad(CServiceCase* lc, CNode* n, double p, int direction = edY)
    {
        auto* load = new CNodalLoad;
        load->node(n);
        load->type(nlLoad);
        load->direction(direction);
        load->magnitude(p, 0);
        EXPECT_TRUE(theController.add(lc, load));
        return load;
    }

    CServiceCase* dead = nullptr;
    CServiceCase* live = nullptr;
};

} // namespace bvtest
