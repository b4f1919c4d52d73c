// The outline operations of the area tools: union, difference and intersection of squares and an
// L-shape, in a horizontal and in a slanted plane, and the refusals.
#include "BVUser/ChainOperations.h"
#include "ControllerTestSupport.h"

#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Node.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Points = std::vector<std::array<double, 2>>;

// Plane points (u, v) placed either on z = 0 or on the slanted plane z = u.
CCoordinate place(const std::array<double, 2>& p, bool slanted)
{
    // On the slanted plane the point (20, 10) becomes (20, 10, 20). Only z changes, so one table
    // of plane corners serves both planes.
    return CCoordinate(p[0], p[1], slanted ? p[0] : 0.0);
}

// The points keep their given order, which sets the chain's sense. The first corner is not
// repeated at the end.
CChain chain(const Points& points, bool slanted, int type = ectArea)
{
    CChain c(type);
    for (const auto& p : points)
        c.addPoint(place(p, slanted));
    return c;
}

// The chain has exactly these corners, in some cyclic order and sense.
void expectOutline(const CChain& result, const Points& corners, bool slanted, const char* what)
{
    EXPECT_TRUE(result.hasSameOutline(chain(corners, slanted))) << what << ": " << result.points() << " points";
}

} // namespace

TEST(ChainOperationsTest, UnionDifferenceAndIntersectionOfSquaresAndAnLShape)
{
    // The area's boundary in every case, 20 by 20. The drawn outlines lie beside it, over a corner
    // or across its sides.
    const Points square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    struct Case
    {
        const char* what;
        Points drawn;
        int operation; // 0 union, 1 difference, 2 intersection
        // For the square over a corner, the overlap runs from (10, 10) to (20, 20). The union goes
        // around both squares and has eight corners. The difference loses the overlap and turns
        // inward at (10, 10), which leaves six corners. The intersection is the overlap alone.
        Points expected;
    };
    const std::vector<Case> cases = {
        {"a square beside it joins into a rectangle",
         {{20, 0}, {40, 0}, {40, 20}, {20, 20}},
         0,
         {{0, 0}, {40, 0}, {40, 20}, {0, 20}}},
        {"a square over a corner adds an L",
         {{10, 10}, {30, 10}, {30, 30}, {10, 30}},
         0,
         {{0, 0}, {20, 0}, {20, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 20}, {0, 20}}},
        {"a square over a corner is cut out of it",
         {{10, 10}, {30, 10}, {30, 30}, {10, 30}},
         1,
         {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}},
        {"a strip across one side is cut off",
         {{-5, 10}, {25, 10}, {25, 30}, {-5, 30}},
         1,
         {{0, 0}, {20, 0}, {20, 10}, {0, 10}}},
        {"the part of a bigger square inside",
         {{10, 10}, {30, 10}, {30, 30}, {10, 30}},
         2,
         {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
        {"an L-shape clipped to the square",
         {{-10, -10}, {30, -10}, {30, 10}, {10, 10}, {10, 30}, {-10, 30}},
         2,
         {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}},
        {"an L-shape merged fills the square's corner",
         {{20, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 20}, {20, 20}},
         0,
         {{0, 0}, {30, 0}, {30, 30}, {0, 30}}},
    };
    for (const bool slanted : {false, true}) {
        const CArea area(chain(square, slanted));
        for (const Case& c : cases) {
            CChain result;
            const CChain drawn = chain(c.drawn, slanted);
            // The drawn outline is the first argument, but a difference takes it out of the area's
            // boundary and not the other way round: the strip from v = 10 to 30 leaves the lower
            // half of the square.
            const bool ok = c.operation == 2 ? intersectChains(drawn, area.boundary(), area, result)
                                             : mergeChains(drawn, area.boundary(), area, result, c.operation == 1);
            // A failed operation ends the test here, as the checks below need a filled result.
            ASSERT_TRUE(ok) << c.what << (slanted ? " (slanted)" : "");
            expectOutline(result, c.expected, slanted, c.what);
            // The outline comparison accepts either sense, so the sense is checked on its own.
            // Unit normals that point the same way have a dot product of 1, and a reversed result
            // would give -1.
            double n[3], m[3];
            result.normal(n[0], n[1], n[2]);
            area.boundary().normal(m[0], m[1], m[2]);
            EXPECT_GT(n[0] * m[0] + n[1] * m[1] + n[2] * m[2], 0.99) << c.what << ": the boundary's sense";
        }
    }
}

// The result is a single chain, which holds one closed outline. Two separate pieces, an outline
// with a hole and an empty answer do not fit in it, so each operation must return false.
TEST(ChainOperationsTest, PiecesHolesEmptyAnswersAndOtherPlanesAreRefused)
{
    const CArea area(chain({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, false));
    struct Case
    {
        const char* what;
        CChain drawn;
        int operation;
    };
    // These corners lie straight above three corners of the square, at z = 5. Seen from above the
    // outlines overlap, so only the distance between the planes can cause the refusal.
    CChain offPlane(ectArea);
    for (const auto& p : Points{{0, 0}, {20, 0}, {20, 20}})
        offPlane.addPoint(CCoordinate(p[0], p[1], 5));
    const std::vector<Case> cases = {
        {"a square apart makes two pieces", chain({{30, 0}, {40, 0}, {40, 10}, {30, 10}}, false), 0},
        {"a square inside cut out makes a hole", chain({{5, 5}, {10, 5}, {10, 10}, {5, 10}}, false), 1},
        {"a bigger square cut out leaves nothing", chain({{-5, -5}, {25, -5}, {25, 25}, {-5, 25}}, false), 1},
        {"a square apart has no part inside", chain({{30, 0}, {40, 0}, {40, 10}, {30, 10}}, false), 2},
        {"an outline in another plane", offPlane, 0},
    };
    for (const Case& c : cases) {
        // The result starts with one point of its own. An operation that cleared it or left a
        // half-built outline in it before refusing would change the count checked below.
        CChain result(ectHole);
        result.addPoint(CCoordinate(1, 2, 3));
        const bool ok = c.operation == 2 ? intersectChains(c.drawn, area.boundary(), area, result)
                                         : mergeChains(c.drawn, area.boundary(), area, result, c.operation == 1);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(result.points(), 1) << c.what << ": the result stays as it was";
    }
}

TEST(ChainOperationsTest, MembersCrossWhereTheSegmentsMeet)
{
    // The member is given the addresses of these two nodes. They are declared before it, so they
    // are destroyed after it.
    CNode a(0, 0, 0), b(100, 0, 0);
    CMember m;
    m.node(1, &a);
    m.node(2, &b);
    struct Case
    {
        const char* what;
        CCoordinate p, q;
        bool cross;
        double x;
    };
    // The member runs along x from 0 to 100. A segment that only touches it at (25, 0, 0) counts
    // as crossing. One that passes 5 above it does not, and neither does one that lies along it
    // from 10 to 90, where no single point is the meeting point.
    const Case cases[] = {
        {"across the middle", {50, -10, 0}, {50, 10, 0}, true, 50},
        {"ending on it", {25, -10, 0}, {25, 0, 0}, true, 25},
        {"beside it", {150, -10, 0}, {150, 10, 0}, false, 0},
        {"over it, off its plane", {50, -10, 5}, {50, 10, 5}, false, 0},
        {"along it", {10, 0, 0}, {90, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        CCoordinate at;
        EXPECT_EQ(MembersCross(c.p, c.q, m, at), c.cross) << c.what;
        // The point is compared only where a crossing is expected, so the x of 0 in the other rows
        // is just a filler.
        if (c.cross)
            EXPECT_NEAR(at.x(), c.x, 1e-9) << c.what;
    }
}
