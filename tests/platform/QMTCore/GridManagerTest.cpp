// The drawing grids: what each kind puts where, growing with the model, picking the nearest grid
// point, the segment lists of irregular grids, and the grid record read back equal or refused
// whole when damaged.
#include "QMTCore/GridManager.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/IrregularGrid.h"
#include "QMTCore/Line3D.h"
#include "QMTCore/PolarGrid.h"
#include "QMTCore/RectangularGrid.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "common/ArrayValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// A manager with one grid of every type, each changed from its defaults.
CGridManager everyKind()
{
    // A new manager already holds grid 1, so the grid of type t gets the number t + 1; the tests
    // below count on this when they ask for grids 2, 3, 9 and 14.
    CGridManager m;
    for (int t = 1; t < ggtCount; ++t) {
        CGraphicGrid* g = m.addGrid(ETGraphicGridType(t), QStringLiteral("Grid of type %1").arg(t));
        // The values depend on the type, so two grids exchanged or mixed up in the record or in a
        // copy do not compare equal.
        g->setOrigin(CPoint3D(t, -2.0 * t, 0.5));
        g->setRotationUsingAngles(CPoint3D(0.1, 0.0, 0.01 * t));
        g->setVisibility(t % 2 == 0);
        g->setBigDots(t % 3 == 0);
        g->setDivisions(CPoint3D(3, 4, 2));
    }
    // The cast is not checked: it relies on grid 2, which has type 1, being an irregular one. If
    // the order of the types changes, this line has to follow.
    auto* irregular = static_cast<CIrregularGrid*>(m.grid(2));
    // The first argument is the grid's origin and the lists are the segment sizes along X, Y and
    // Z. An empty list means no segments in that direction.
    irregular->setPointSpacings(CPoint3D(1, 2, 3), bvtest::arrayOf<double>({12, 24.5}), bvtest::arrayOf<double>({60}),
                                bvtest::arrayOf<double>({}));
    return m;
}

QByteArray recordOf(const CGridManager& m)
{
    obfstream out;
    m.write(out);
    return out.data();
}

TEST(GridManagerTest, ANewProjectHasOneHiddenXYGridThatCannotBeRemoved)
{
    CGridManager m;
    ASSERT_EQ(m.gridCount(), 1);
    EXPECT_EQ(m.grid(1)->type(), ggtRectXY);
    EXPECT_FALSE(m.grid(1)->isVisible());
    EXPECT_FALSE(m.removeGrid(1));
    // Grids are numbered from 1; 0 and a number past the end give a null pointer.
    EXPECT_EQ(m.grid(0), nullptr);
    EXPECT_EQ(m.grid(2), nullptr);
    EXPECT_EQ(m.addGrid(ggtNone, "nothing"), nullptr);
    ASSERT_NE(m.addGrid(ggtPolarZ, "Polar"), nullptr);
    EXPECT_EQ(m.grid(2)->kind(), gkPolar);
    // Any grid may go while another remains, the first one included. Those behind it move up, so
    // the polar grid turns from number 2 into number 1 and is then the last, which stays.
    EXPECT_TRUE(m.removeGrid(1));
    EXPECT_EQ(m.grid(1)->name(), QStringLiteral("Polar"));
    EXPECT_FALSE(m.removeGrid(1));
}

TEST(GridManagerTest, TypeNamesSayPlanOrElevationByTheVerticalDirection)
{
    // The second argument is the index of the vertical axis, 1 for Y and 2 for Z. A plane is a
    // plan when that axis is not one of its own two: X-Z with Y upright is a plan, while X-Y
    // contains Y and is an elevation.
    EXPECT_EQ(getGridTypeName(ggtRectXZ, 1), QStringLiteral("X-Z Plan"));
    EXPECT_EQ(getGridTypeName(ggtRectXY, 1), QStringLiteral("X-Y Elevation"));
    EXPECT_EQ(getGridTypeName(ggtRectXY, 2), QStringLiteral("X-Y Plan"));
    EXPECT_EQ(getGridTypeName(ggtLineY, 1), QStringLiteral("Vertical Y Line"));
    EXPECT_EQ(getGridTypeName(ggtLineX, 1), QStringLiteral("X Line"));
    CGridManager m;
    m.addGrid(ggtSpherical, "S");
    EXPECT_EQ(m.getGridTypeString(2, 1), QStringLiteral("Spherical"));
    EXPECT_EQ(m.getGridTypeString(3, 1), QString());
}

TEST(GridManagerTest, RectangularGridsSpanTheirDirectionsFromTheTurnedOrigin)
{
    struct Case
    {
        ETGraphicGridType type;
        int points;
        // The number of grid lines; lines() returns two end points for each, hence the doubling in
        // the check.
        int lines;
    };
    // Divisions 2, 3, 4 with spacing 10: a direction spanned has divisions + 1 levels.
    const Case cases[] = {{ggtRectXY, 3 * 4, 4 + 3}, {ggtRectYZ, 4 * 5, 5 + 4},
                          {ggtRectXZ, 3 * 5, 5 + 3}, {ggtLineX, 3, 1},
                          {ggtLineZ, 5, 1},          {ggtRect3D, 3 * 4 * 5, 4 * 5 + 3 * 5 + 3 * 4}};
    for (const Case& c : cases) {
        CRectangularGrid g(c.type);
        g.setSpacing(CPoint3D(10, 10, 10));
        g.setDivisions(CPoint3D(2, 3, 4));
        std::vector<CPoint3D> points, pairs;
        g.points(points);
        g.lines(pairs);
        EXPECT_EQ(int(points.size()), c.points) << c.type;
        EXPECT_EQ(int(pairs.size()), 2 * c.lines) << c.type;
    }
    // Turned a quarter about Z and moved: the X direction runs along model Y.
    CRectangularGrid g(ggtLineX);
    g.setSpacing(CPoint3D(10, 10, 10));
    g.setDivisions(CPoint3D(2, 0, 0));
    g.setOrigin(CPoint3D(100, 0, 5));
    g.setRotationUsingAngles(CPoint3D(0, 0, std::numbers::pi / 2));
    std::vector<CPoint3D> points;
    g.points(points);
    ASSERT_EQ(points.size(), 3u);
    // The last point lies 2 * 10 = 20 along the grid's X. The quarter turn takes (20, 0, 0) to (0,
    // 20, 0), and the origin is added after turning: (100, 20, 5). Moving first would turn the
    // origin too.
    EXPECT_NEAR(points[2].x, 100, 1e-9);
    EXPECT_NEAR(points[2].y, 20, 1e-9);
    EXPECT_NEAR(points[2].z, 5, 1e-9);
}

TEST(GridManagerTest, ARectangularGridGrowsByWholeSpacingsToCoverTheModel)
{
    CRectangularGrid g(ggtRectXY);
    g.setSpacing(CPoint3D(10, 10, 10));
    g.setDivisions(CPoint3D(2, 2, 0));
    ASSERT_TRUE(g.isExpandable());
    // The model from (-15, 5) to (35, 12), enlarged by 1.25 about its centre: -21.25 .. 41.25 in X.
    g.expandExtents(CPoint3D(-15, 5, 0), CPoint3D(35, 12, 0), 1.25, 2);
    EXPECT_NEAR(g.origin().x, -30, 1e-9); // lines stay on multiples of the spacing
    EXPECT_EQ(g.divisions().x, 8);        // -30 .. 50
    // In Y the enlarged model runs from 8.5 - 4.375 = 4.125 to 12.875, within the 0 to 20 that the
    // grid covers already.
    EXPECT_NEAR(g.origin().y, 0, 1e-9);   // the model lies inside: nothing added below
    EXPECT_EQ(g.divisions().y, 2);        // and it keeps what it had
    EXPECT_EQ(g.divisions().z, 0);        // Z is not a direction of the grid
    // A polar grid does not grow.
    CPolarGrid p;
    EXPECT_FALSE(p.isExpandable());
}

TEST(GridManagerTest, TheNearestPointOfAVisibleGridIsPicked)
{
    CGridManager m; // grid 1: X-Y, 10 spaces of 120
    m.grid(1)->setVisibility(true);
    CGraphicGrid* second = m.addGrid(ggtLineX, "Line");
    second->setOrigin(CPoint3D(0, 0, 500));
    second->setSpacing(CPoint3D(100, 100, 100));
    second->setDivisions(CPoint3D(3, 0, 0));
    // A vertical ray through (241, 119): nearest X-Y grid point (240, 120).
    double distance = 0;
    CPoint3D p = m.closestGridPoint(CLine3D(CPoint3D(241, 119, -10), CPoint3D(241, 119, 10)), distance);
    EXPECT_NEAR(p.x, 240, 1e-9);
    EXPECT_NEAR(p.y, 120, 1e-9);
    // The distance is measured at right angles to the line: 1 in X and 1 in Y give the square root
    // of 2, whatever the height.
    EXPECT_NEAR(distance, std::sqrt(2.0), 1e-9);
    // Through (199, 1): the line grid's (200, 0, 500) is nearer than (240, 0, 0).
    p = m.closestGridPoint(CLine3D(CPoint3D(199, 1, 0), CPoint3D(199, 1, 1)), distance);
    EXPECT_NEAR(p.x, 200, 1e-9);
    // The point lies at height 500 although the line was given by points at 0 and 1: the line
    // counts as endless, so the depth of a grid along it does not matter.
    EXPECT_NEAR(p.z, 500, 1e-9);
    // Hidden grids offer nothing.
    m.grid(1)->setVisibility(false);
    second->setVisibility(false);
    m.closestGridPoint(CLine3D(CPoint3D(0, 0, 0), CPoint3D(0, 0, 1)), distance);
    // BIG is the sign that nothing was found. A point is returned all the same, so a caller must
    // look at the distance before using it.
    EXPECT_EQ(distance, BIG);
}

TEST(GridManagerTest, IrregularSegmentCountsKeepTheirSizesAndRepeatTheLast)
{
    CIrregularGrid g(ggtIrregularXY);
    ASSERT_TRUE(g.setPointSpacings(CPoint3D(), bvtest::arrayOf<double>({10, 20}), bvtest::arrayOf<double>({}),
                                   bvtest::arrayOf<double>({})));
    g.setDivisions(CPoint3D(4, 2, 0));
    // The two missing segments take the size of the last one, 20.
    EXPECT_EQ(bvtest::valuesOf(g.pointSpacings(0)), (std::vector<double>{10, 20, 20, 20}));
    // The Y list was empty, so there is no last size to repeat and the new segments get 120.
    EXPECT_EQ(bvtest::valuesOf(g.pointSpacings(1)), (std::vector<double>{120, 120}));
    // Fewer divisions cut the list from its end, so the first size, 10, is the one that stays.
    g.setDivisions(CPoint3D(1, 2, 0));
    EXPECT_EQ(bvtest::valuesOf(g.pointSpacings(0)), (std::vector<double>{10}));
    std::vector<CPoint3D> points;
    g.points(points);
    // One segment in X gives 2 levels and two segments in Y give 3.
    EXPECT_EQ(points.size(), 2u * 3u);
    // Sizes that are not above 0 are refused and change nothing.
    EXPECT_FALSE(g.setPointSpacings(CPoint3D(5, 5, 5), bvtest::arrayOf<double>({-1}), bvtest::arrayOf<double>({}),
                                    bvtest::arrayOf<double>({})));
    // NaN needs its own case: it is neither above 0 nor at or below it, so a check for sizes at or
    // below 0 would let it through.
    EXPECT_FALSE(g.setPointSpacings(CPoint3D(5, 5, 5), bvtest::arrayOf<double>({NAN}), bvtest::arrayOf<double>({}),
                                    bvtest::arrayOf<double>({})));
    EXPECT_EQ(bvtest::valuesOf(g.pointSpacings(0)), (std::vector<double>{10}));
    // The refused calls carried the origin (5, 5, 5), so the lists have to be checked before the
    // origin is stored.
    EXPECT_EQ(g.origin(), CPoint3D());
}

TEST(GridManagerTest, TheRecordReadsBackEqualAndADamagedOneChangesNothing)
{
    const CGridManager written = everyKind();
    CGridManager read;
    ibfstream in(recordOf(written));
    ASSERT_TRUE(read.read(in));
    // The reader must use up the record exactly; bytes left over would be taken for the start of
    // whatever follows it in a project file.
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(read == written);
    // The grid a new manager starts with and one for each of the 13 types. The one that read
    // already held is replaced, not added to.
    EXPECT_EQ(read.gridCount(), 14);
    // Any changed field makes them differ.
    read.grid(2)->setName("other");
    EXPECT_FALSE(read == written);

    const QByteArray good = recordOf(written);
    // Overwrites four bytes in a copy of the sound record. The places used are 0 for the version,
    // 4 for the number of grids, and 8 and 12 for the kind and type of the first grid.
    auto patched = [&](int at, std::int32_t value) {
        QByteArray b = good;
        b.replace(at, 4, reinterpret_cast<const char*>(&value), 4);
        return b;
    };
    // Writes version 1 and a count of one grid, then lets the caller add the fields, so a case can
    // put one bad value into an otherwise complete grid. The order is kind, type, name, two flags,
    // four points from spacing to divisions, and for irregular grids three lists with their
    // lengths in front.
    auto withOneGrid = [](const std::function<void(obfstream&)>& grid) {
        obfstream out;
        out << std::uint32_t(1) << std::int32_t(1);
        grid(out);
        return out.data();
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no grids", patched(4, 0)},
        {"a huge count", patched(4, 1 << 30)},
        {"another version", patched(0, 7)},
        {"cut short", good.left(good.size() - 3)},
        {"unknown type", patched(12, 99)},
        {"kind and type disagree", patched(8, gkSpherical)},
        {"negative divisions", withOneGrid([](obfstream& o) {
             o << std::int32_t(gkRectangular) << std::int32_t(ggtRectXY) << QString("g") << true << false
               << CPoint3D(1, 1, 1) << CPoint3D() << CPoint3D() << CPoint3D(-1, 2, 0);
         })},
        {"a spacing that is no number", withOneGrid([](obfstream& o) {
             o << std::int32_t(gkRectangular) << std::int32_t(ggtRectXY) << QString("g") << true << false
               << CPoint3D(NAN, 1, 1) << CPoint3D() << CPoint3D() << CPoint3D(1, 2, 0);
         })},
        {"a segment of size 0", withOneGrid([](obfstream& o) {
             o << std::int32_t(gkIrregular) << std::int32_t(ggtIrregularXY) << QString("g") << true << false
               << CPoint3D(1, 1, 1) << CPoint3D() << CPoint3D() << CPoint3D(1, 0, 0) << std::int32_t(1) << 0.0
               << std::int32_t(0) << std::int32_t(0);
         })},
    };
    for (const Case& c : cases) {
        // The manager starts with the full set and not empty, so a reader that had stored some
        // grids before it met the damage would no longer equal the original.
        CGridManager m = everyKind();
        ibfstream bad(c.bytes);
        EXPECT_FALSE(m.read(bad)) << c.name;
        EXPECT_TRUE(m == written) << c.name;
    }
}

TEST(GridManagerTest, ScalingMultipliesLengthsButNotAngles)
{
    CGridManager m = everyKind();
    // The copy must own its grids: if it shared them with m, scaling would change both and the
    // comparisons below would fail.
    const CGridManager before = m;
    m.scale(2.0);
    EXPECT_NEAR(m.grid(3)->spacing().x, 2 * before.grid(3)->spacing().x, 1e-9);
    EXPECT_NEAR(m.grid(3)->origin().y, 2 * before.grid(3)->origin().y, 1e-9);
    // For a polar grid this component is an angle, and for a spherical one the Z component below
    // is too. Doubling them would change the grid's shape instead of its size.
    EXPECT_NEAR(m.grid(9)->spacing().y, before.grid(9)->spacing().y, 1e-12);   // polar sectors
    EXPECT_NEAR(m.grid(14)->spacing().z, before.grid(14)->spacing().z, 1e-12); // spherical parallels
    // The segment sizes 12 and 24.5 are lengths, kept apart from the plain spacing, and have to
    // double as well.
    EXPECT_EQ(bvtest::valuesOf(static_cast<CIrregularGrid*>(m.grid(2))->pointSpacings(0)),
              (std::vector<double>{24, 49}));
}

} // namespace
