// The plate mesh makers of the standard shapes and the conversion of an area's automatic mesh
// into plates: what they make, what they use of the model, refusals, and undo.
#include "ControllerTestSupport.h"

#include "BVUser/MeshMakers.h"
#include "QMTData/Area.h"
#include "QMTData/Planar.h"

#include <cmath>
#include <numbers>

namespace {

using bvtest::modelSnapshot;
using MeshFixture = bvtest::ControllerFixture;

// Meshes a 300 by 200 rectangle where a node already sits at one corner and a member runs along
// one edge. The refused calls come first, so the single change code and the single undo step
// checked at the end belong to the one successful call.
TEST_F(MeshFixture, PlaneMeshUsesNodesThereSplitsMembersAndIsOneStep)
{
    CNode* corner = node(0, 0, 0);
    // The member starts 100 before the rectangle and ends at its corner (300, 0, 0), so mesh nodes
    // fall on it at x = 0, 100, 200 and 300.
    CMember* edge = member(node(-100, 0, 0), node(300, 0, 0));
    const QByteArray before = modelSnapshot();
    frame.clear();

    const double x[4] = {0, 300, 300, 0}, y[4] = {0, 0, 200, 200}, z[4] = {0, 0, 0, 0};
    const double same[4] = {0, 0, 0, 0};
    EXPECT_FALSE(umMakePlane(x, y, z, 0, 2, nullptr, true));
    EXPECT_FALSE(umMakePlane(same, same, same, 2, 2, nullptr, true));
    EXPECT_EQ(modelSnapshot(), before);

    CPlanar templ;
    templ.thickness(9);
    ASSERT_TRUE(umMakePlane(x, y, z, 3, 2, &templ, true));
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 6);
    // A 3 by 2 mesh has 4 x 3 = 12 nodes. Three nodes existed, and those at (0, 0, 0) and (300, 0,
    // 0) are both reused, so 3 + 12 - 2 = 13, the same total as the sum written here.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2 + 12 - 1) << "the corner node is used";
    EXPECT_TRUE(theModel.elementsAt(corner, EScope::All) >= 1);
    EXPECT_EQ(static_cast<CPlanar*>(theModel.element(eePlanar, 1, EScope::All))->thickness(), 9);
    EXPECT_FALSE(theModel.contains(edge)) << "split at the mesh nodes along it";
    // Cuts at x = 0, 100 and 200 turn the member from -100 to 300 into four; x = 300 is already
    // its end.
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    EXPECT_EQ(frame.codes(), (std::vector<int>{ccModify}));
    EXPECT_EQ(theController.undoMenu(), "Generate Plate Mesh");
    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
}

TEST_F(MeshFixture, DisksAndCylindersCloseWholeRingsAndTurnAboutTheirBase)
{
    struct Case
    {
        const char* what;
        // Held as a callable so that the shape is made inside the loop, after the new project is
        // opened, and not while the table is built.
        std::function<bool()> make;
        int nodes;
        int plates;
    };
    const CCoordinate base(0, 0, 0), zAxis(0, 0, 1), xAxis(1, 0, 0);
    const double pi = std::numbers::pi;
    // A closed ring shares its first and last nodes: the full disk has a centre plus 8 x 2 nodes,
    // 17, and the cylinder 6 nodes on each of 3 levels, 18. The half ring stays open, so 4
    // segments need 5 nodes on each of 2 arcs, 10. The last two rows must make nothing: an inner
    // radius above the outer one, and a start direction parallel to the axis, which gives no
    // radial direction.
    const Case cases[] = {
        {"full disk",
         [&] { return umMakeDisk(base, zAxis, xAxis, 0, 20, 2 * pi, 8, 2, nullptr, nullptr, nullptr, false); }, 17, 16},
        {"half ring",
         [&] { return umMakeDisk(base, zAxis, xAxis, 10, 20, pi, 4, 1, nullptr, nullptr, nullptr, false); }, 10, 4},
        {"cylinder",
         [&] { return umMakeCylinder(base, zAxis, xAxis, 10, 50, 2 * pi, 2, 6, nullptr, nullptr, nullptr, false); }, 18,
         12},
        {"bad radii",
         [&] { return umMakeDisk(base, zAxis, xAxis, 20, 10, pi, 4, 1, nullptr, nullptr, nullptr, false); }, 0, 0},
        {"start along the axis",
         [&] { return umMakeCylinder(base, zAxis, zAxis, 10, 50, pi, 2, 6, nullptr, nullptr, nullptr, false); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theController.openNewProject();
        EXPECT_EQ(c.make(), c.plates > 0);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), c.nodes);
        EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), c.plates);
    }
    // Every cylinder node at the radius from the axis; a quarter turn about X lays the axis along -Y.
    theController.openNewProject();
    // Turning (0, 0, 50) by a quarter about X gives (0, -50, 0), so the radius is then measured in
    // the XZ plane and y runs from 0 down to -50.
    const double angle = pi / 2;
    const CVector3D about(1, 0, 0);
    ASSERT_TRUE(umMakeCylinder(base, zAxis, xAxis, 10, 50, 2 * pi, 2, 6, nullptr, &angle, &about, false));
    for (const CNode* n : theModel.nodes(EScope::All)) {
        EXPECT_NEAR(std::hypot(n->x(), n->z()), 10, 1e-9);
        EXPECT_LE(n->y(), 1e-9);
    }
}

TEST_F(MeshFixture, AnAreasAutomaticMeshBecomesPlatesAndUndoBringsItBack)
{
    CChain outline;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {200.0, 0.0}, {200.0, 100.0}, {0.0, 100.0}})
        outline.addPoint(CCoordinate(x, y, 0));
    auto* area = new CArea(outline);
    area->generatesPlates(true);
    area->meshThickness(7);
    ASSERT_TRUE(theController.add(area));
    // The beam lies on the area's lower edge. Its end nodes take two of the six mesh points, which
    // leaves four for the conversion to create.
    CMember* beam = member(node(0, 0, 0), node(200, 0, 0));

    QString why;
    EXPECT_FALSE(theController.convertAutoMeshPlates(area, &why)) << "not meshed yet";
    CAreaMesh mesh;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {200.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {200.0, 100.0}})
        mesh.points.emplace_back(x, y, 0);
    // Plates list zero-based indexes into the points, in order around the plate: 0, 1, 4, 3 is the
    // left square from (0, 0) to (100, 100).
    mesh.plates = {{0, 1, 4, 3}, {1, 2, 5, 4}};
    area->mesh(mesh); // as the mesher leaves it
    // The last node made is a support: the mesh's new nodes must not copy it.
    auto* support = new CNode(500, 500, 0);
    support->supportState(edAll);
    ASSERT_TRUE(theController.add(support));
    // The last plate made carries only membrane forces: the slab's plates must still bend.
    const CPlanar lastPlate = theController.lastPlanar();
    // This changes the controller's own seed for new plates, which outlives the test, hence the
    // copy taken before it and put back below.
    theController.lastPlanar().isMembraneOnly(true);
    const QByteArray before = modelSnapshot();

    ASSERT_TRUE(theController.convertAutoMeshPlates(area, &why)) << why.toStdString();
    EXPECT_EQ(theModel.elements(eePlanar, EScope::All).size(), 2);
    // Two beam ends, the support and four new mesh nodes.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 7);
    for (auto [x, y] : {std::pair{100.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {200.0, 100.0}}) {
        const CNode* made = theModel.nodeAt(CCoordinate(x, y, 0));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->supportState(), 0) << x << ", " << y;
    }
    for (int i = 1; i <= 2; ++i) {
        const auto* plate = static_cast<CPlanar*>(theModel.element(eePlanar, i, EScope::All));
        EXPECT_EQ(plate->thickness(), 7);
        EXPECT_FALSE(plate->isMembraneOnly()) << plate->name().toStdString();
    }
    theController.lastPlanar() = lastPlate;
    EXPECT_FALSE(area->generatesPlates());
    EXPECT_FALSE(area->isMeshed());
    ASSERT_EQ(beam->subNodes(), 1) << "the beam passes through the mesh node on it";
    EXPECT_TRUE(beam->subNode(1)->isAt(CCoordinate(100, 0, 0)));
    EXPECT_EQ(theController.undoMenu(), "Convert Area Mesh");

    theController.undoLastChange();
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_TRUE(area->isMeshed());
    EXPECT_TRUE(area->generatesPlates());

    // A damaged mesh is refused untouched.
    mesh.plates = {{0, 1, 9, 3}};
    // Index 9 is out of range, since the six points are numbered 0 to 5.
    area->mesh(mesh);
    EXPECT_FALSE(theController.convertAutoMeshPlates(area, &why));
    EXPECT_EQ(modelSnapshot(), before);
}

} // namespace
