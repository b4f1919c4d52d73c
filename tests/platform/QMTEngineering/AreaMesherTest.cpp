// Areas meshed into plates: the mesh fills the area around its openings with corners at the
// boundary's, the openings' and the inside nodes' points, and a meshed slab is analysed as plates.
#include "ProjectBuilder.h"

#include "QMTData/Area.h"
#include "QMTEngineering/AreaMesher.h"

#include <Eigen/Geometry>

using namespace enginetest;

namespace {

// A square a x a in the XZ plane with n points along each side, from the origin.
CChain square(double x0, double z0, double a, int n, int type)
{
    CChain c(type);
    const double corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < n; ++k) {
            const double t = double(k) / n;
            const double u = corner[s][0] + t * (corner[(s + 1) % 4][0] - corner[s][0]);
            const double v = corner[s][1] + t * (corner[(s + 1) % 4][1] - corner[s][1]);
            c.addPoint(CCoordinate(x0 + a * u, 0.0, z0 + a * v));
        }
    return c;
}

Eigen::Vector3d at(const CCoordinate& c)
{
    return {c.x(), c.y(), c.z()};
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
    CArea area(square(0, 0, 120, 12, ectArea));
    if (s.opening)
        area.addHole(square(30, 40, 30, 3, ectHole));
    area.useQuadrilateralElements(s.quads);
    const std::vector<CCoordinate> inside{CCoordinate(95, 0, 95)};
    CAreaMesh mesh;
    QString error;
    ASSERT_TRUE(areaMesher::meshArea(area, inside, mesh, error)) << error.toStdString();
    ASSERT_TRUE(mesh.isSound());
    double axes[3][3];
    area.localAxes(axes);
    const Eigen::Vector3d normal(axes[2][0], axes[2][1], axes[2][2]);
    double covered = 0.0;
    int quads = 0;
    for (const auto& p : mesh.plates) {
        const int corners = p[3] < 0 ? 3 : 4;
        quads += corners == 4;
        Eigen::Vector3d twice = Eigen::Vector3d::Zero(), centre = Eigen::Vector3d::Zero();
        for (int k = 0; k < corners; ++k) {
            twice += at(mesh.points[size_t(p[size_t(k)])]).cross(at(mesh.points[size_t(p[size_t((k + 1) % corners)])]));
            centre += at(mesh.points[size_t(p[size_t(k)])]) / corners;
        }
        EXPECT_GT(twice.dot(normal), 0.0) << "a plate turns the other way";
        covered += 0.5 * twice.norm();
        EXPECT_TRUE(area.isPointInArea(CCoordinate(centre.x(), centre.y(), centre.z())))
            << "a plate at " << centre.transpose() << " lies outside the area";
    }
    EXPECT_NEAR(covered, area.area(true), 1e-6 * area.area(false));
    if (s.quads)
        EXPECT_GT(quads, int(mesh.plates.size()) / 2);
    else
        EXPECT_EQ(quads, 0);
    const auto isCorner = [&](const CCoordinate& c) {
        for (const auto& p : mesh.points)
            if (p.isAt(c))
                return true;
        return false;
    };
    std::vector<const CChain*> chains{&area.boundary()};
    if (s.opening)
        chains.push_back(area.hole(1));
    for (const CChain* c : chains)
        for (int k = 1; k <= c->points(); ++k)
            EXPECT_TRUE(isCorner(*c->point(k))) << "chain point " << k << " is not a corner";
    EXPECT_TRUE(isCorner(inside[0]));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AreaMeshing,
                         ::testing::Values(Shape{"Quadrilaterals", true, false}, Shape{"QuadrilateralsWithOpening", true, true},
                                           Shape{"Triangles", false, false}, Shape{"TrianglesWithOpening", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using MeshedSlab = ProjectFixture;

// A slab clamped along its edge (a node with all directions held at each boundary point) under its
// own weight as a uniform pressure q: an area meshed into plates deflects at its centre (a node
// of the model, inside the area) by the thin-plate value 0.00126 q a^4 / D. With an opening, the
// supports carry the weight of the slab less its opening. (Measured at 16 points a side: 0.9999
// of it with quadrilaterals, 0.979 with triangles.)
TEST_F(MeshedSlab, ClampedSlabUnderItsWeightDeflectsAsPlateTheorySays)
{
    const double a = 160.0, t = 1.6, nu = 0.3, density = 0.001;
    const int n = 16;
    for (const auto& [opening, quads] : {std::pair{false, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(opening ? "with an opening" : quads ? "whole, quadrilaterals" : "whole, triangles");
        engine.cleanUp();
        theProject.newProject();
        theModel.clear();
        theStructure.setType(esSpaceFrame);
        const CChain edge = square(0, 0, a, n, ectArea);
        std::vector<CNode*> supports;
        for (int k = 1; k <= edge.points(); ++k)
            supports.push_back(node(edge.point(k)->x(), 0.0, edge.point(k)->z(), edAll));
        CNode* centre = opening ? nullptr : node(a / 2, 0.0, a / 2);
        auto* area = new CArea(edge);
        area->name(QStringLiteral("Slab"));
        if (opening)
            area->addHole(square(20, 30, 40, 4, ectHole));
        area->generatesPlates(true);
        area->meshThickness(t);
        area->useQuadrilateralElements(quads);
        CMaterial mat;
        mat.modulusOfElasticity(kE);
        mat.poissonRatio(nu);
        mat.weightDensity(density);
        area->meshMaterial(mat);
        ASSERT_TRUE(theModel.add(area));
        CServiceCase* dead = serviceCase("Dead");
        dead->selfWeight(swVertical);
        ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        const double q = density * t;
        double reaction = 0.0;
        for (CNode* s : supports)
            reaction += result(dead, s)->force(edY, 0);
        EXPECT_NEAR(reaction, q * area->area(true), 1e-6 * q * area->area(true));
        if (!opening) {
            const double D = kE * t * t * t / (12.0 * (1.0 - nu * nu));
            const double expected = 0.00126 * q * std::pow(a, 4) / D;
            EXPECT_NEAR(-result(dead, centre)->displacement(edY, 0), expected, 0.03 * expected);
        }
    }
}

} // namespace
