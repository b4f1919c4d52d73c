// Where a point lies on an area with a hole and a corridor: each answer of advancedHitTest, the
// in-area test with its outline flags, the hole and corridor test and the side hit along a segment.
#include "QMTData/Area.h"
#include "QMTData/Chain.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// One z serves all the points, so every chain built here lies flat in a horizontal plane.
CChain chain(int type, const std::vector<std::array<double, 2>>& points, double z = 0)
{
    CChain c(type);
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], z));
    return c;
}

// A 100 x 100 square with a hole at (20..40, 20..40) and a corridor at (60..80, 60..80).
CArea areaWithHoleAndCorridor()
{
    // The order of the points fixes the numbers the tests expect. Counting starts at 1, so side 2
    // runs from (100, 0) to (100, 100) and vertex 3 is (100, 100).
    CArea area(chain(ectArea, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    area.addHole(chain(ectHole, {{20, 20}, {40, 20}, {40, 40}, {20, 40}}));
    area.addCorridor(chain(ectCorridor, {{60, 60}, {80, 60}, {80, 80}, {60, 80}}));
    return area;
}

} // namespace

TEST(AreaHitTest, EachPlaceHasItsAnswerAndNumber)
{
    const CArea area = areaWithHoleAndCorridor();
    struct Case
    {
        const char* what;
        double x, y, z;
        int hit;
        int index;
        bool inArea;
    };
    // For boundary answers the index is the vertex or side number; for holes and corridors it is
    // the number of the item, not of its side. It is 0 where there is nothing to number. Only the
    // interior of a hole is out of the area: its outline and the whole corridor still count as in.
    const Case cases[] = {
        {"above the plane", 50, 50, 5, CArea::ahOffPlane, 0, false},
        {"outside the boundary", 150, 50, 0, CArea::ahOutside, 0, false},
        {"at the third vertex", 100, 100, 0, CArea::ahVertex, 3, true},
        {"on the second edge", 100, 50, 0, CArea::ahBoundary, 2, true},
        {"inside", 50, 10, 0, CArea::ahInside, 0, true},
        {"at a corner of the hole", 40, 40, 0, CArea::ahHoleVertex, 1, true},
        {"on an edge of the hole", 30, 20, 0, CArea::ahHole, 1, true},
        {"in the hole", 30, 30, 0, CArea::ahInHole, 1, false},
        {"in the corridor", 70, 70, 0, CArea::ahCorridor, 1, true},
        {"on the corridor's outline", 60, 70, 0, CArea::ahCorridor, 1, true},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an expected 0 proves the call wrote it; the two flags below start
        // true for the same reason.
        int index = -1;
        EXPECT_EQ(area.advancedHitTest(CCoordinate(c.x, c.y, c.z), &index, -1), c.hit) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        bool onBoundary = true, onHole = true;
        EXPECT_EQ(area.isPointInArea(CCoordinate(c.x, c.y, c.z), onBoundary, onHole, -1), c.inArea) << c.what;
        EXPECT_EQ(onBoundary, c.hit == CArea::ahVertex || c.hit == CArea::ahBoundary) << c.what;
        EXPECT_EQ(onHole, c.hit == CArea::ahHoleVertex || c.hit == CArea::ahHole) << c.what;
    }
    // A wider tolerance takes a point near the edge onto it.
    EXPECT_EQ(area.advancedHitTest(CCoordinate(99.5, 50, 0), nullptr, -1), CArea::ahInside);
    // The point is 0.5 from the side x = 100, which is within 1.0 but not within the tolerance
    // used for -1.
    EXPECT_EQ(area.advancedHitTest(CCoordinate(99.5, 50, 0), nullptr, 1.0), CArea::ahBoundary);
}

TEST(AreaHitTest, HolesAndCorridorsAreFoundWithTheirNumbers)
{
    CArea area = areaWithHoleAndCorridor();
    // Becomes hole 2, so the next check can tell the right hole from simply the first.
    area.addHole(chain(ectHole, {{20, 60}, {40, 60}, {40, 80}, {20, 80}}));
    int item = -1;
    EXPECT_EQ(area.hitTest(CCoordinate(30, 70, 0), item), CArea::htHole);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(area.hitTest(CCoordinate(80, 70, 0), item), CArea::htCorridor) << "its outline counts";
    EXPECT_EQ(item, 1);
    EXPECT_EQ(area.hitTest(CCoordinate(50, 50, 0), item), CArea::htNone);
    // A miss must set the number back to 0, as it still holds 1 from the corridor.
    EXPECT_EQ(item, 0);
}

TEST(AreaHitTest, ASegmentHitsTheFirstSideItPassesAndRemembersIt)
{
    CArea area = areaWithHoleAndCorridor();
    // The last hit is static and shared by all areas, so it is cleared here and again at the end
    // to keep tests independent.
    CArea::setLastHit({});
    struct Case
    {
        const char* what;
        std::array<double, 3> a, b;
        int hit;
        int item, index;
    };
    // Each segment is vertical and crosses the plane z = 0 at its x and y. The hole's ray passes
    // at y = 20.5, half a unit from the side y = 20, and hits because the tolerance is 1.0. The
    // boundary is item 0, while holes and corridors count from 1. The middle ray does cross the
    // plane but meets no side, and that gives ahOffPlane.
    const Case cases[] = {
        {"a ray down through the boundary's third side", {50, 100, 50}, {50, 100, -50}, CArea::ahBoundary, 0, 3},
        {"a ray down through the hole's first side", {30, 20.5, 50}, {30, 20.5, -50}, CArea::ahHole, 1, 1},
        {"a ray down through the corridor's second side", {80, 70, 50}, {80, 70, -50}, CArea::ahCorridor, 1, 2},
        {"a ray through the middle", {50, 50, 50}, {50, 50, -50}, CArea::ahOffPlane, 0, 0},
    };
    for (const Case& c : cases) {
        CArea::Hit hit;
        const int answer =
            area.segmentHitTest(CCoordinate(c.a[0], c.a[1], c.a[2]), CCoordinate(c.b[0], c.b[1], c.b[2]), 1.0, &hit);
        EXPECT_EQ(answer, c.hit) << c.what;
        // A miss is checked by its answer alone; the hit and the remembered one are compared only
        // when a side was found.
        if (answer == CArea::ahOffPlane)
            continue;
        EXPECT_EQ(hit.item, c.item) << c.what;
        EXPECT_EQ(hit.chainIndex, c.index) << c.what;
        EXPECT_EQ(CArea::lastHit().type, c.hit) << c.what;
        EXPECT_EQ(CArea::lastHit().chainIndex, c.index) << c.what;
    }
    CArea::setLastHit({});
}
