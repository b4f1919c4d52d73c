// The outlines the section drawing is made from, held against the published figures, and the
// standard shapes made from a database shape's dimensions.
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ShapeDB;

namespace {

const CShapeDatabase& database()
{
    return g_ShapeDatabase;
}

const CShape& shapeNamed(const char* name)
{
    const CShape* s = database().FindShape(QString::fromLatin1(name));
    if (!s)
        throw std::runtime_error(std::string("no shape ") + name);
    return *s;
}

// Area, centroid and centroidal inertias of the outlines (arcs in steps of 0.01 rad), by Green's
// theorem: holes run clockwise and subtract themselves.
struct Integrated
{
    double A = 0, cx = 0, cy = 0, Ix = 0, Iy = 0;
};

Integrated integrate(const CShape& shape)
{
    double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0;
    for (int g = 0; g < shape.NumGeometries(); ++g) {
        const QList<QPointF> p = shape.GetGeometry(g)->polygon(0.01);
        for (int i = 0; i < p.size(); ++i) {
            const double x0 = p[i].x(), y0 = p[i].y();
            const double x1 = p[(i + 1) % p.size()].x(), y1 = p[(i + 1) % p.size()].y();
            const double c = x0 * y1 - x1 * y0;
            A += c / 2;
            Sy += (x0 + x1) * c / 6; // integral of x dA
            Sx += (y0 + y1) * c / 6; // integral of y dA
            Ixx += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
            Iyy += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
        }
    }
    Integrated r;
    r.A = A;
    r.cx = Sy / A;
    r.cy = Sx / A;
    r.Ix = Ixx - A * r.cy * r.cy;
    r.Iy = Iyy - A * r.cx * r.cx;
    return r;
}

} // namespace

TEST(ShapeOutline, EveryFamilyIsDrawnAboutItsCentroidWithThePublishedAreaAndInertias)
{
    struct Case
    {
        const char* name;
        double tolerance; // fillets, toe radii and corner radii make the rest
    };
    const Case cases[] = {
        {"W14X90", 0.04},
        {"W44X335", 0.04},
        {"W8X10", 0.04},
        {"HP14X117", 0.04},
        {"HP8X36", 0.04},
        {"WT7X45", 0.04},
        {"WT22X167.5", 0.04},
        {"L8X4X1", 0.04},
        {"L4X4X1/2", 0.04},
        {"L3X2X3/16", 0.04},
        {"L6X6X1", 0.04},
        {"2L8X4X1LLBB", 0.04},
        {"2L4X3X1/2X3/4LLBB", 0.04},
        {"HSS6X6X1/2", 0.04},
        {"HSS12X4X5/16", 0.04},
        {"HSS20X12X3/8", 0.04},
        {"HSS6.625X0.280", 0.04},
        {"Pipe4STD", 0.04},
        {"Pipe12XS", 0.04},
        // Sloped flanges: the published figures round the toes and the web's fillets differently.
        {"S24X121", 0.06},
        {"S12X31.8", 0.06},
        {"S3X5.7", 0.06},
        {"C15X50", 0.06},
        {"C8X11.5", 0.06},
        {"C3X4.1", 0.06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CShape& s = shapeNamed(c.name);
        const Integrated r = integrate(s);
        EXPECT_NEAR(r.cx, 0.0, 0.01 * s.depth());
        EXPECT_NEAR(r.cy, 0.0, 0.01 * s.depth());
        EXPECT_NEAR(r.A, s.area(), c.tolerance * s.area());
        EXPECT_NEAR(r.Ix, s.inertiaX(), c.tolerance * s.inertiaX());
        EXPECT_NEAR(r.Iy, s.inertiaY(), c.tolerance * s.inertiaY());
    }
}

TEST(ShapeOutline, AnUnequalAngleStandsOnItsShortLegWithTheLongLegVertical)
{
    const CShape& angle = shapeNamed("L8X4X1");
    EXPECT_DOUBLE_EQ(angle.depth(), 8.0);
    EXPECT_DOUBLE_EQ(angle.width(), 4.0);
    // Sx to the tip of the long leg is the published one; to the heel Ix / y.
    EXPECT_NEAR(angle.sectionModulus(0, true), 14.0, 0.1);
    EXPECT_NEAR(angle.sectionModulus(0, false), 69.7 / 3.03, 0.01);
    EXPECT_NEAR(angle.sectionModulus(1, true), 11.6 / (4 - 1.04), 0.01);
    EXPECT_DOUBLE_EQ(angle.shearArea(1), 8.0 * 1.0);
    EXPECT_DOUBLE_EQ(angle.shearArea(0), 4.0 * 1.0);
    double top = -1e9, right = -1e9;
    for (const QPointF& p : angle.GetGeometry(0)->polygon()) {
        top = std::max(top, p.y());
        right = std::max(right, p.x());
    }
    EXPECT_NEAR(top, 8.0 - 3.03, 1e-9);
    EXPECT_NEAR(right, 4.0 - 1.04, 1e-9);

    // Its section: the local z axis is the strong one; a wind across the member meets the long leg.
    CProperty p;
    p.SetUpFromDBShape(angle);
    EXPECT_EQ(p.type(), eptDatabase);
    EXPECT_EQ(p.GetDBShape(), ShapeDB::g_ShapeDatabase.FindShape(QStringLiteral("L8X4X1")));
    EXPECT_DOUBLE_EQ(p.momentOfInertia(2), 69.7);
    EXPECT_DOUBLE_EQ(p.momentOfInertia(1), 11.6);
    EXPECT_DOUBLE_EQ(p.depth(), 8.0);
    EXPECT_DOUBLE_EQ(p.width(), 4.0);
    EXPECT_NEAR(p.principalSectionModulus(2), 14.0, 0.1);
    EXPECT_NEAR(p.principalSectionModulus(3), 69.7 / 3.03, 0.01);
    // Double angles keep their vertical leg as d.
    const CShape& twin = shapeNamed("2L8X4X1LLBB");
    EXPECT_DOUBLE_EQ(twin.depth(), 8.0);
    EXPECT_NEAR(twin.sectionModulus(0, true), 28.0, 0.2);
}

TEST(ShapeOutline, StandardShapesFromADatabaseShapesDimensions)
{
    struct Case
    {
        const char* name;
        int standard;
        bool torsion; // J compares for round sections only
    };
    const Case cases[] = {
        {"W14X90", estIBeam, false},        {"W24X55", estIBeam, false},       {"HP14X117", estIBeam, false},
        {"WT7X45", estTee, false},          {"WT12X27.5", estTee, false},      {"L8X4X1", estAngle, false},
        {"L4X4X1/2", estAngle, false},      {"L6X3-1/2X3/8", estAngle, false}, {"HSS6.625X0.280", estPipe, true},
        {"HSS16.000X0.500", estPipe, true}, {"Pipe4STD", estPipe, true},       {"Pipe12XS", estPipe, true},
        {"HSS16X8X1/4", estTube, false},    {"HSS20X12X3/8", estTube, false},  {"HSS8X8X1/4", estTube, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CShape* shape = database().FindShape(QString::fromLatin1(c.name));
        ASSERT_NE(shape, nullptr);
        if (shape->type() == kShapeRectTube) {
            // Thin walls only: the corner radii of thick ones are beyond a square-cornered tube.
            ASSERT_GE(shape->GetPropertyValue(QStringLiteral("b/tdes")), 20);
            ASSERT_GE(shape->GetPropertyValue(QStringLiteral("h/tdes")), 20);
        }
        CProperty fromDb;
        fromDb.SetUpFromDBShape(*shape);
        ASSERT_TRUE(fromDb.hasCrossSectionData());
        EXPECT_EQ(fromDb.standardType(), c.standard);
        CProperty standard;
        standard.standardType(c.standard, true);
        int slot[4];
        const int n = CProperty::dimensionSlots(c.standard, slot);
        for (int i = 0; i < n; ++i)
            standard.dimension(fromDb.dimension(slot[i]), slot[i], true);
        ASSERT_TRUE(standard.checkDimensions().isEmpty()) << standard.checkDimensions().toStdString();
        EXPECT_NEAR(standard.area(), shape->area(), 0.06 * shape->area());
        EXPECT_NEAR(standard.momentOfInertia(2), shape->inertiaX(), 0.06 * shape->inertiaX());
        EXPECT_NEAR(standard.momentOfInertia(1), shape->inertiaY(), 0.06 * shape->inertiaY());
        if (c.torsion)
            EXPECT_NEAR(standard.momentOfInertia(0), shape->torsionConstant(), 0.06 * shape->torsionConstant());
    }
    // Shapes no standard shape resembles carry no dimensions.
    CProperty twin;
    twin.SetUpFromDBShape(shapeNamed("2L4X3X1/2X3/4LLBB"));
    EXPECT_FALSE(twin.hasCrossSectionData());
    EXPECT_EQ(twin.dbShapeName(), QStringLiteral("2L4X3X1/2X3/4LLBB"));
}

TEST(ShapeOutline, DatabaseShapesMakeSectionsOfTheirKind)
{
    const struct
    {
        const char* shape;
        int kind;
    } cases[] = {
        {"W12X26", eptDatabase},
        {"2X4", eptWood},         // sawn lumber
        {"GLDF3-1/8X6", eptWood}, // glulam
    };
    for (const auto& c : cases) {
        CProperty p;
        p.SetUpFromDBShape(shapeNamed(c.shape));
        EXPECT_EQ(p.type(), c.kind) << c.shape;
        EXPECT_EQ(p.GetDBShape(), &shapeNamed(c.shape)) << c.shape;
    }
    // A shape named by a STAAD file keeps its own kind and still finds its shape.
    CProperty staad;
    staad.setUpFromDatabase(QStringLiteral("W12X26"), -1, {0, 0, 0, 0}, 7.65, 2.8, 3.1, 0.3, 17.3, 204, 12.2, 6.49,
                            eptSTAADDatabase);
    EXPECT_EQ(staad.type(), eptSTAADDatabase);
    EXPECT_EQ(staad.GetDBShape(), &shapeNamed("W12X26"));
}
