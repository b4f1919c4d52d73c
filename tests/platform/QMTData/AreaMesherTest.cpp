// Areas meshed into plates: the mesh fills the area around its openings with corners at the
// boundary's, the openings' and the given points, its plate edges follow the given lines (members,
// corridor sides), and the area manager's meshing jobs hand each area a mesh made from what the
// area is when the job ends.
#include "QMTData/AreaMesher.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelState.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "SquareChain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct V3
{
    double x, y, z;
};

V3 cross(const CCoordinate& a, const CCoordinate& b)
{
    return {a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x()};
}

int cornersOf(const std::array<int, 4>& p)
{
    return p[3] < 0 ? 3 : 4;
}

// The plates' area, and whether all of them turn positively about the normal and lie in the area.
struct Coverage
{
    double area = 0.0;
    int wrongTurn = 0;
    int outside = 0;
    int quads = 0;
};

Coverage coverage(const CArea& area, const CAreaMesh& mesh)
{
    double axes[3][3];
    area.localAxes(axes);
    Coverage c;
    for (const auto& p : mesh.plates) {
        const int n = cornersOf(p);
        c.quads += n == 4;
        V3 twice{0, 0, 0};
        double cx = 0, cy = 0, cz = 0;
        for (int k = 0; k < n; ++k) {
            const CCoordinate& a = mesh.points[size_t(p[size_t(k)])];
            const V3 t = cross(a, mesh.points[size_t(p[size_t((k + 1) % n)])]);
            twice = {twice.x + t.x, twice.y + t.y, twice.z + t.z};
            cx += a.x() / n;
            cy += a.y() / n;
            cz += a.z() / n;
        }
        c.wrongTurn += twice.x * axes[2][0] + twice.y * axes[2][1] + twice.z * axes[2][2] <= 0.0;
        c.area += 0.5 * std::sqrt(twice.x * twice.x + twice.y * twice.y + twice.z * twice.z);
        c.outside += !area.isPointInArea(CCoordinate(cx, cy, cz));
    }
    return c;
}

bool isCorner(const CAreaMesh& mesh, const CCoordinate& c)
{
    for (const auto& p : mesh.points)
        if (p.isAt(c))
            return true;
    return false;
}

// The mesh points on the segment ab, in order, are pairwise plate edges from end to end, and no plate
// has corners on both sides of it.
void expectFollowsLine(const CAreaMesh& mesh, const CCoordinate& a, const CCoordinate& b)
{
    const double len = a.distanceTo(b);
    std::vector<std::pair<double, int>> on;
    for (size_t k = 0; k < mesh.points.size(); ++k)
        if (mesh.points[k].isOnLine(a, b))
            on.emplace_back(a.distanceTo(mesh.points[k]), int(k));
    std::sort(on.begin(), on.end());
    ASSERT_GE(on.size(), 2u);
    EXPECT_NEAR(on.front().first, 0.0, 1e-6);
    EXPECT_NEAR(on.back().first, len, 1e-6);
    for (size_t k = 1; k < on.size(); ++k) {
        bool edge = false;
        for (const auto& p : mesh.plates)
            for (int j = 0, n = cornersOf(p); j < n && !edge; ++j) {
                const int x = p[size_t(j)], y = p[size_t((j + 1) % n)];
                edge = (x == on[k - 1].second && y == on[k].second) || (y == on[k - 1].second && x == on[k].second);
            }
        EXPECT_TRUE(edge) << "no plate edge along the line between its points " << k - 1 << " and " << k;
    }
    // No plate has corners on both sides of the line.
    const double ux = (b.x() - a.x()) / len, uz = (b.z() - a.z()) / len;
    for (const auto& p : mesh.plates) {
        double lo = 0, hi = 0, t0 = 1e9, t1 = -1e9;
        for (int j = 0; j < cornersOf(p); ++j) {
            const CCoordinate& q = mesh.points[size_t(p[size_t(j)])];
            const double side = (q.x() - a.x()) * uz - (q.z() - a.z()) * ux;
            const double t = (q.x() - a.x()) * ux + (q.z() - a.z()) * uz;
            lo = std::min(lo, side);
            hi = std::max(hi, side);
            t0 = std::min(t0, t);
            t1 = std::max(t1, t);
        }
        if (t1 > 1e-6 && t0 < len - 1e-6)
            EXPECT_FALSE(lo < -1e-6 && hi > 1e-6) << "a plate straddles a line";
    }
}

struct Shape
{
    const char* name;
    bool quads;
    bool opening;
};

class AreaMeshing : public ::testing::TestWithParam<Shape>
{};

// The plates cover exactly the area less its opening, keep every chain point and given inside
// point as a corner, turn one way about the area's normal, and are of the asked shape.
TEST_P(AreaMeshing, FillsTheAreaAroundItsOpening)
{
    const Shape& s = GetParam();
    CArea area(squareChain(0, 0, 120, 12, ectArea));
    if (s.opening)
        area.addHole(squareChain(30, 40, 30, 3, ectHole));
    area.useQuadrilateralElements(s.quads);
    const std::vector<CCoordinate> inside{CCoordinate(95, 0, 95)};
    CAreaMesh mesh;
    QString error;
    ASSERT_TRUE(areaMesher::meshArea(area, inside, mesh, error)) << error.toStdString();
    ASSERT_TRUE(mesh.isSound());
    const Coverage c = coverage(area, mesh);
    EXPECT_EQ(c.wrongTurn, 0);
    EXPECT_EQ(c.outside, 0);
    EXPECT_NEAR(c.area, area.area(true), 1e-6 * area.area(false));
    if (s.quads)
        EXPECT_GT(c.quads, int(mesh.plates.size()) / 2);
    else
        EXPECT_EQ(c.quads, 0);
    std::vector<const CChain*> chains{&area.boundary()};
    if (s.opening)
        chains.push_back(area.hole(1));
    for (const CChain* ch : chains)
        for (int k = 1; k <= ch->points(); ++k)
            EXPECT_TRUE(isCorner(mesh, *ch->point(k))) << "chain point " << k << " is not a corner";
    EXPECT_TRUE(isCorner(mesh, inside[0]));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AreaMeshing,
                         ::testing::Values(Shape{"Quadrilaterals", true, false},
                                           Shape{"QuadrilateralsWithOpening", true, true},
                                           Shape{"Triangles", false, false},
                                           Shape{"TrianglesWithOpening", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A slab with its four corners only, a point on one edge, a beam line across it, a second beam
// crossing the first without a node, and a corridor: every given point is a corner, no plate
// straddles a line, the lines are plate edges from end to end, and the plates are about the asked
// size.
TEST(AreaMeshingInput, PlateEdgesFollowTheLinesAndPointsGiven)
{
    for (const bool quads : {true, false}) {
        SCOPED_TRACE(quads ? "quadrilaterals" : "triangles");
        CArea area(squareChain(0, 0, 120, 1, ectArea));
        area.useQuadrilateralElements(quads);
        areaMesher::Input in;
        in.size = 10.0;
        in.points = {CCoordinate(50, 0, 0), CCoordinate(100, 0, 100)};
        const std::vector<std::pair<CCoordinate, CCoordinate>> lines{
            {CCoordinate(50, 0, 0), CCoordinate(50, 0, 120)},  // a beam across, from the edge node
            {CCoordinate(10, 0, 70), CCoordinate(110, 0, 70)}, // a beam crossing it inside
            {CCoordinate(70, 0, 20), CCoordinate(90, 0, 20)},  // a corridor's sides
            {CCoordinate(90, 0, 20), CCoordinate(90, 0, 50)},  {CCoordinate(90, 0, 50), CCoordinate(70, 0, 50)},
            {CCoordinate(70, 0, 50), CCoordinate(70, 0, 20)},
        };
        in.lines = lines;
        in.lines.push_back({CCoordinate(0, 0, 0), CCoordinate(120, 0, 0)});     // along the edge: nothing new
        in.lines.push_back({CCoordinate(-50, 0, 60), CCoordinate(-10, 0, 60)}); // outside: left out
        CAreaMesh mesh;
        QString error;
        ASSERT_TRUE(areaMesher::meshArea(area, in, mesh, error)) << error.toStdString();
        const Coverage c = coverage(area, mesh);
        EXPECT_EQ(c.wrongTurn, 0);
        EXPECT_NEAR(c.area, area.area(true), 1e-6 * area.area(false));
        // About 144 plates of 10 x 10 (triangles: two to such a square).
        const double expected = 14400.0 / 100.0 * (quads ? 1.0 : 2.0);
        EXPECT_GT(double(mesh.plates.size()), 0.6 * expected);
        EXPECT_LT(double(mesh.plates.size()), 2.0 * expected);
        for (const CCoordinate& p : in.points)
            EXPECT_TRUE(isCorner(mesh, p));
        EXPECT_TRUE(isCorner(mesh, CCoordinate(50, 0, 70))) << "the beams' crossing is not a corner";
        EXPECT_NE(mesh.source, 0u);
        EXPECT_EQ(mesh.source, areaMesher::fingerprint(area, in));
        for (const auto& [a, b] : lines)
            expectFollowsLine(mesh, a, b);
    }
}

// An area large enough to be meshed in pieces side by side still gives one mesh: every plate edge
// inside the area is shared by exactly two plates and the others lie on the boundary or an
// opening, the plates cover the area, and the chain points, the given points and the lines run
// through the whole area are kept.
TEST(AreaMeshingInput, ALargeAreaGivesOneConformingMesh)
{
    for (const bool quads : {true, false}) {
        SCOPED_TRACE(quads ? "quadrilaterals" : "triangles");
        CChain outline(ectArea);
        for (const auto& [x, z] : {std::pair{0.0, 0.0}, {360.0, 0.0}, {360.0, 240.0}, {0.0, 240.0}})
            outline.addPoint(CCoordinate(x, 0, z));
        CArea area(outline);
        area.addHole(squareChain(40, 60, 40, 1, ectHole));
        area.addHole(squareChain(250, 20, 30, 2, ectHole));
        area.useQuadrilateralElements(quads);
        areaMesher::Input in;
        in.size = 4.0;
        in.points = {CCoordinate(150, 0, 0), CCoordinate(180, 0, 180)};
        const std::vector<std::pair<CCoordinate, CCoordinate>> lines{
            {CCoordinate(0, 0, 120), CCoordinate(360, 0, 120)},  // a beam from edge to edge
            {CCoordinate(100, 0, 20), CCoordinate(300, 0, 220)}, // a beam across it at a slant
            {CCoordinate(120, 0, 0), CCoordinate(120, 0, 240)},  // one where a piece would end
        };
        in.lines = lines;
        CAreaMesh mesh;
        QString error;
        ASSERT_TRUE(areaMesher::meshArea(area, in, mesh, error)) << error.toStdString();
        ASSERT_TRUE(mesh.isSound());
        EXPECT_GT(mesh.plates.size(), 6000u);
        const Coverage c = coverage(area, mesh);
        EXPECT_EQ(c.wrongTurn, 0);
        EXPECT_EQ(c.outside, 0);
        EXPECT_NEAR(c.area, area.area(true), 1e-6 * area.area(false));
        if (quads)
            EXPECT_GT(c.quads, int(mesh.plates.size()) / 2);
        else
            EXPECT_EQ(c.quads, 0);

        std::map<std::pair<int, int>, int> edges;
        for (const auto& p : mesh.plates)
            for (int j = 0, n = cornersOf(p); j < n; ++j) {
                const int x = p[size_t(j)], y = p[size_t((j + 1) % n)];
                ++edges[{std::min(x, y), std::max(x, y)}];
            }
        const std::vector<const CChain*> chains{&area.boundary(), area.hole(1), area.hole(2)};
        const auto onOutline = [&](const CCoordinate& q) {
            for (const CChain* ch : chains)
                for (int k = 1; k <= ch->points(); ++k)
                    if (q.isOnLine(*ch->point(k), *ch->point(k % ch->points() + 1)))
                        return true;
            return false;
        };
        int overShared = 0, looseInside = 0;
        for (const auto& [edge, plates] : edges) {
            overShared += plates > 2;
            if (plates == 1) {
                const CCoordinate &a = mesh.points[size_t(edge.first)], &b = mesh.points[size_t(edge.second)];
                const CCoordinate mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (a.z() + b.z()) / 2);
                looseInside += !(onOutline(a) && onOutline(b) && onOutline(mid));
            }
        }
        EXPECT_EQ(overShared, 0);
        EXPECT_EQ(looseInside, 0) << "plate edges inside the area that only one plate has";
        for (const CChain* ch : chains)
            for (int k = 1; k <= ch->points(); ++k)
                EXPECT_TRUE(isCorner(mesh, *ch->point(k))) << "chain point " << k << " is not a corner";
        for (const CCoordinate& p : in.points)
            EXPECT_TRUE(isCorner(mesh, p));
        for (const auto& [a, b] : lines)
            expectFollowsLine(mesh, a, b);

        // The same area gives the same plates every time.
        CAreaMesh again;
        ASSERT_TRUE(areaMesher::meshArea(area, in, again, error)) << error.toStdString();
        EXPECT_TRUE(again.plates == mesh.plates);
        ASSERT_EQ(again.points.size(), mesh.points.size());
        int moved = 0;
        for (size_t i = 0; i < mesh.points.size(); ++i)
            moved += again.points[i].x() != mesh.points[i].x() || again.points[i].y() != mesh.points[i].y()
                || again.points[i].z() != mesh.points[i].z();
        EXPECT_EQ(moved, 0);
    }
}

// A boundary that crosses itself, a hole outside the area or crossing its boundary: refused with a
// message naming the area, no mesh.
TEST(AreaMeshingInput, RefusesOutlinesThatCrossOrHolesOutside)
{
    CChain bow(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {100.0, 100.0}, {100.0, 0.0}, {0.0, 100.0}})
        bow.addPoint(CCoordinate(x, 0, z));
    CArea crossing(bow);
    CArea holeOutside(squareChain(0, 0, 100, 1, ectArea));
    holeOutside.addHole(squareChain(200, 0, 10, 1, ectHole));
    CArea holeAcross(squareChain(0, 0, 100, 1, ectArea));
    holeAcross.addHole(squareChain(90, 40, 20, 1, ectHole));
    for (CArea* a : {&crossing, &holeOutside, &holeAcross}) {
        a->name(QStringLiteral("A7"));
        CAreaMesh mesh;
        QString error;
        EXPECT_FALSE(areaMesher::meshArea(*a, std::vector<CCoordinate>{}, mesh, error));
        EXPECT_TRUE(mesh.isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("Area A7"))) << error.toStdString();
    }
}

class AreaMeshingJobs : public ::testing::Test
{
protected:
    void SetUp() override { modelState().reset(); }
    void TearDown() override
    {
        theAreaManager.cancelMeshing();
        theAreaManager.setupControl(nullptr, 0);
        theModel.clear();
    }
    static CNode* node(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    static CArea* slab(const QString& name)
    {
        auto* area = new CArea(squareChain(0, 0, 120, 1, ectArea));
        area->name(name);
        area->generatesPlates(true);
        EXPECT_TRUE(theModel.add(area));
        return area;
    }
    // Runs the event loop until meshing ends (at most 30 s).
    static bool waitForMeshing()
    {
        QDeadlineTimer deadline(30000);
        while (theAreaManager.meshingInProgress() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !theAreaManager.meshingInProgress();
    }
};

// What the model puts in an area: its nodes in the plane inside or on its edges (not the chain's
// own points, not outside or off the plane), its members in the plane, its corridors' sides.
TEST_F(AreaMeshingJobs, TheModelPutsItsNodesMembersAndCorridorsInTheMesh)
{
    CArea* area = slab(QStringLiteral("Floor"));
    CChain corridor(ectCorridor);
    for (const auto& [x, z] : {std::pair{10.0, 10.0}, {30.0, 10.0}, {30.0, 30.0}})
        corridor.addPoint(CCoordinate(x, 0, z));
    area->addCorridor(corridor);
    node(0, 0, 0);                   // a chain point
    CNode* edge = node(60, 0, 0);    // on an edge
    CNode* inside = node(60, 0, 60); // inside
    node(60, 5, 60);                 // off the plane
    node(200, 0, 60);                // outside
    auto* beam = new CMember(edge, inside);
    ASSERT_TRUE(theModel.add(beam));
    CNode* above = node(60, 50, 60);
    ASSERT_TRUE(theModel.add(new CMember(inside, above))); // a column: not in the plane
    const areaMesher::Input in = theAreaManager.meshInput(*area);
    ASSERT_EQ(in.points.size(), 2u);
    EXPECT_TRUE(in.points[0].isAt(*edge));
    EXPECT_TRUE(in.points[1].isAt(*inside));
    ASSERT_EQ(in.lines.size(), 4u); // the beam and the corridor's three sides
    EXPECT_TRUE(in.lines[0].first.isAt(*edge) && in.lines[0].second.isAt(*inside));
    // 1000 plates over the slab's 14400.
    EXPECT_NEAR(in.size, areaMesher::sizeFor(14400.0, 1000, true), 1e-9);
    theAreaManager.totalElementCount(100);
    EXPECT_NEAR(theAreaManager.plateSize(), areaMesher::sizeFor(14400.0, 100, true), 1e-9);
}

// A job meshes each area that generates plates and needs it, reports its progress to the window
// and hands over the meshes through the event loop; the area then needs no meshing until the
// area or the model in it changes.
TEST_F(AreaMeshingJobs, MeshesTheAreasThatNeedItAndReportsProgress)
{
    struct Window : CMsgTarget
    {
        std::vector<WPARAM> progress;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
        {
            if (message == 0x8123)
                progress.push_back(wParam);
            return 1;
        }
    } window;
    theAreaManager.setupControl(&window, 0x8123);
    CArea* floor = slab(QStringLiteral("Floor"));
    auto* plain = new CArea(squareChain(0, 200, 50, 1, ectArea));
    ASSERT_TRUE(theModel.add(plain)); // generates no plates: never meshed
    EXPECT_TRUE(floor->needsMeshing());
    EXPECT_FALSE(plain->needsMeshing());
    ASSERT_TRUE(theAreaManager.startMeshing());
    EXPECT_TRUE(theAreaManager.meshingInProgress());
    ASSERT_TRUE(waitForMeshing());
    EXPECT_TRUE(floor->isMeshed());
    EXPECT_FALSE(plain->isMeshed());
    EXPECT_FALSE(floor->needsMeshing());
    EXPECT_TRUE(theAreaManager.lastErrorMessage().isEmpty());
    EXPECT_NEAR(floor->autoMeshPlateCount(), 1000, 400);
    EXPECT_NEAR(floor->meshAreaDifference(), 0.0, 1e-6);
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.progress.empty());
    EXPECT_EQ(window.progress.front(), 0u);
    EXPECT_GT(window.progress.back(), 100u);
    EXPECT_FALSE(theAreaManager.startMeshing()) << "nothing is out of date";

    // A node inside makes the mesh out of date; meshing again puts a corner there.
    CNode* column = node(33, 0, 77);
    EXPECT_TRUE(floor->needsMeshing());
    ASSERT_TRUE(theAreaManager.startMeshing());
    theAreaManager.finishMeshing();
    EXPECT_FALSE(floor->needsMeshing());
    EXPECT_TRUE(isCorner(floor->mesh(), *column));
}

// A cancelled job hands over nothing; an area changed while it was meshed does not take the
// mesh of what it was; one that cannot be meshed is named in the manager's message.
TEST_F(AreaMeshingJobs, CancelledOrOutdatedJobsLeaveTheAreasUnmeshed)
{
    CArea* floor = slab(QStringLiteral("Floor"));
    ASSERT_TRUE(theAreaManager.startMeshing());
    theAreaManager.cancelMeshing();
    EXPECT_FALSE(theAreaManager.meshingInProgress());
    QCoreApplication::processEvents();
    EXPECT_FALSE(floor->isMeshed());

    ASSERT_TRUE(theAreaManager.startMeshing());
    CChain bigger = squareChain(0, 0, 150, 1, ectArea);
    floor->boundary(bigger);
    theAreaManager.finishMeshing();
    EXPECT_FALSE(floor->isMeshed());
    EXPECT_TRUE(floor->needsMeshing());

    CArea* broken = slab(QStringLiteral("Bent"));
    CChain bow(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {100.0, 100.0}, {100.0, 0.0}, {0.0, 100.0}})
        bow.addPoint(CCoordinate(x, 300, z));
    broken->boundary(bow);
    ASSERT_TRUE(theAreaManager.startMeshing());
    theAreaManager.finishMeshing();
    EXPECT_TRUE(floor->isMeshed());
    EXPECT_FALSE(broken->isMeshed());
    EXPECT_TRUE(theAreaManager.lastErrorMessage().contains(QStringLiteral("Area Bent")))
        << theAreaManager.lastErrorMessage().toStdString();
}

} // namespace
