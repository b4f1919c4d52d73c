// Plates: the flat shell element against closed forms and published references. Patch tests
// (constant membrane strain and constant curvature on an irregular mesh, quadrilaterals and
// triangles), square plates under uniform pressure against the classical series solutions,
// cantilever strips against beam theory, a plate turned in space, and plates that cannot be
// analysed.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/PlateRecovery.h"

#include <Eigen/Geometry>

#include <functional>

using namespace featest;
using Object = CAnalysisDiagnostic::Object;
using PlateForces = CAnalysisResults::PlateForces;

namespace {

constexpr unsigned kAll = Model::kAllDirections;

// A rectangular grid of nx x ny quadrilaterals (or each split into two triangles) over [0, a] x
// [0, b] in the XY plane, moved by place; node (i, j) is j (nx + 1) + i.
struct Grid
{
    int nx, ny;
    int node(int i, int j) const { return j * (nx + 1) + i; }
};

Grid addGrid(Model& m, int nx, int ny, double a, double b, double t, double E, double nu, bool triangles = false,
             const std::function<Eigen::Vector3d(Eigen::Vector3d)>& place = nullptr)
{
    Grid g{nx, ny};
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            Eigen::Vector3d p(a * i / nx, b * j / ny, 0.0);
            if (place)
                p = place(p);
            addNode(m, p.x(), p.y(), p.z());
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int n1 = g.node(i, j), n2 = g.node(i + 1, j), n3 = g.node(i + 1, j + 1), n4 = g.node(i, j + 1);
            if (triangles) {
                addPlate(m, {n1, n2, n3, -1}, t, E, nu);
                addPlate(m, {n1, n3, n4, -1}, t, E, nu);
            } else {
                addPlate(m, {n1, n2, n3, n4}, t, E, nu);
            }
        }
    return g;
}

// The mean of a force over the plates meeting at a node (their corner values there).
double nodalForce(const Model& m, const CAnalysisResults& r, int c, int node, int which)
{
    double sum = 0.0;
    int count = 0;
    for (int p = 0; p < int(m.plates.size()); ++p)
        for (int k = 0; k < m.plates[p].cornerCount(); ++k)
            if (m.plates[p].nodes[k] == node) {
                sum += r.plateForces(c, p, k)(which);
                ++count;
            }
    return count ? sum / count : NAN;
}

// Forces given in global X Y terms, seen in axes whose x makes the angle theta with X.
PlateForces turned(const PlateForces& f, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    PlateForces r = f;
    for (int o : {0, 3}) {
        const double x = f(o), y = f(o + 1), xy = f(o + 2);
        r(o) = c * c * x + s * s * y + 2 * c * s * xy;
        r(o + 1) = s * s * x + c * c * y - 2 * c * s * xy;
        r(o + 2) = c * s * (y - x) + (c * c - s * s) * xy;
    }
    r(6) = c * f(6) + s * f(7);
    r(7) = -s * f(6) + c * f(7);
    return r;
}

// A load case of a pressure q along global -Z on every plate.
void pressDown(Model& m, double q)
{
    Model::LoadCase& lc = addCase(m);
    for (int p = 0; p < int(m.plates.size()); ++p) {
        Model::PlateLoad l;
        l.plate = p;
        l.global = true;
        l.values = {-q, -q, -q, -q};
        lc.plateLoads.push_back(l);
    }
}

std::string firstDiagnostic(const CLinearStaticAnalysis& analysis)
{
    return analysis.diagnostics().empty() ? std::string() : analysis.diagnostics()[0].text;
}

void settle(Model& m, Model::LoadCase& lc, int node, int dir, double value)
{
    m.nodes[node].fixed |= Model::directionBit(dir);
    if (value != 0.0)
        lc.settlements.push_back({node, Model::directionBit(dir), value});
}

} // namespace

// The patch of five irregular quadrilaterals in a 0.24 x 0.12 rectangle (or each split in two
// triangles), its boundary held at a linear membrane field or a quadratic deflection of
// constant curvature: the inner nodes follow the field exactly, and the forces are the same at
// every corner and centre of every plate.
TEST(Plate, PassesThePatchTests)
{
    const double E = 1e6, nu = 0.25, t = 0.001, e = 1e-3;
    struct Field
    {
        const char* name;
        std::function<Eigen::Matrix<double, 6, 1>(double, double)> value; // displacements at (x, y)
        PlateForces forces;
    };
    const double Dm = E * t / (1 - nu * nu), Db = Dm * t * t / 12.0;
    // Membrane: u = e (x + y / 2), v = e (y + x / 2): strains e, e, e.
    PlateForces membrane;
    membrane << Dm * (1 + nu) * e, Dm * (1 + nu) * e, Dm * 0.5 * (1 - nu) * e, 0, 0, 0, 0, 0;
    // Bending: w = e (x^2 + x y + y^2) / 2, rx = w,y, ry = -w,x; w,xx = w,yy = e, w,xy = e / 2.
    // Positive moments stretch the bottom: Mx = D (w,xx + nu w,yy), Mxy = D (1 - nu) w,xy.
    PlateForces bending;
    bending << 0, 0, 0, Db * (1 + nu) * e, Db * (1 + nu) * e, Db * (1 - nu) * e / 2, 0, 0;
    const Field fields[] = {
        {"membrane",
         [&](double x, double y) {
             Eigen::Matrix<double, 6, 1> u = Eigen::Matrix<double, 6, 1>::Zero();
             u << e * (x + y / 2), e * (y + x / 2), 0, 0, 0, 0;
             return u;
         },
         membrane},
        {"bending",
         [&](double x, double y) {
             Eigen::Matrix<double, 6, 1> u = Eigen::Matrix<double, 6, 1>::Zero();
             u << 0, 0, e * (x * x + x * y + y * y) / 2, e * (x / 2 + y), -e * (x + y / 2), 0;
             return u;
         },
         bending},
    };
    const double corners[8][2] = {{0, 0},       {0.24, 0},    {0.24, 0.12}, {0, 0.12},
                                  {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
    const std::array<int, 4> quads[5] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};
    for (bool triangles : {false, true}) {
        for (const Field& field : fields) {
            SCOPED_TRACE(std::string(field.name) + (triangles ? " on triangles" : " on quadrilaterals"));
            Model m;
            for (const auto& c : corners)
                addNode(m, c[0], c[1], 0.0);
            for (const auto& q : quads)
                if (triangles) {
                    addPlate(m, {q[0], q[1], q[2], -1}, t, E, nu);
                    addPlate(m, {q[0], q[2], q[3], -1}, t, E, nu);
                } else {
                    addPlate(m, q, t, E, nu);
                }
            Model::LoadCase& lc = addCase(m);
            for (int n = 0; n < 4; ++n) {
                const auto u = field.value(corners[n][0], corners[n][1]);
                for (int d = 0; d < 6; ++d)
                    settle(m, lc, n, d, u(d));
            }
            CLinearStaticAnalysis analysis(m);
            ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
            const CAnalysisResults& r = analysis.results();
            for (int n = 4; n < 8; ++n) {
                const auto u = field.value(corners[n][0], corners[n][1]);
                for (int d = 0; d < 5; ++d)
                    EXPECT_NEAR(r.displacement(0, n)(d), u(d), 1e-10) << "node " << n << " direction " << d;
            }
            const double scale = field.forces.cwiseAbs().maxCoeff();
            for (int p = 0; p < int(m.plates.size()); ++p) {
                // Each plate's local x runs along its first side.
                const Eigen::Vector3d side =
                    m.nodes[m.plates[p].nodes[1]].position - m.nodes[m.plates[p].nodes[0]].position;
                const PlateForces expected = turned(field.forces, std::atan2(side.y(), side.x()));
                for (int k = 0; k < CAnalysisResults::kPlatePoints; ++k)
                    for (int f = 0; f < CAnalysisResults::kPlateForces; ++f)
                        EXPECT_NEAR(r.plateForces(0, p, k)(f), expected(f), 1e-8 * scale)
                            << "plate " << p << " point " << k << " force " << f;
            }
        }
    }
}

// Square plates, side / thickness 100, nu 0.3, 16 x 16 quadrilaterals on the whole plate, under a
// uniform pressure q: the classical series solutions for the centre deflection and moments.
TEST(Plate, SquarePlatesUnderUniformPressureMatchTheSeriesSolutions)
{
    const double a = 100.0, t = 1.0, E = 1e4, nu = 0.3, q = 0.01;
    const double D = E * t * t * t / (12 * (1 - nu * nu));
    struct Row
    {
        const char* name;
        bool clamped;
        double w, Mc, tolerance, Medge, edgeTolerance; // w / (q a^4 / D), M / (q a^2)
    };
    const Row rows[] = {
        {"simply supported (hard)", false, 0.00406, 0.0479, 0.01, 0.0, 0.0},
        {"clamped", true, 0.00126, 0.0231, 0.01, -0.0513, 0.03},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Model m;
        m.activeDirections = Model::DZ | Model::RX | Model::RY;
        const Grid g = addGrid(m, 16, 16, a, a, t, E, nu);
        for (Model::Plate& p : m.plates)
            p.stretches = false;
        for (int j = 0; j <= 16; ++j)
            for (int i = 0; i <= 16; ++i) {
                unsigned& fixed = m.nodes[g.node(i, j)].fixed;
                if (i == 0 || i == 16)
                    fixed |= row.clamped ? kAll : Model::DZ | Model::RX;
                if (j == 0 || j == 16)
                    fixed |= row.clamped ? kAll : Model::DZ | Model::RY;
            }
        pressDown(m, q);
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        const int centre = g.node(8, 8);
        const double w = -r.displacement(0, centre)(2) / (q * a * a * a * a / D);
        EXPECT_NEAR(w / row.w, 1.0, row.tolerance);
        EXPECT_NEAR(nodalForce(m, r, 0, centre, 3) / (q * a * a) / row.Mc, 1.0, row.tolerance);
        EXPECT_NEAR(nodalForce(m, r, 0, centre, 4) / (q * a * a) / row.Mc, 1.0, row.tolerance);
        // The moment per length along the middle of a clamped edge: the support's moment at the
        // edge's middle node over the node's share of the edge. At the edge x = a the support's
        // moment about Y is minus the plate's Mx (moments stretching the bottom positive).
        if (row.clamped)
            EXPECT_NEAR(-r.reaction(0, g.node(16, 8))(4) / (a / 16) / (q * a * a) / row.Medge, 1.0, row.edgeTolerance);
        // The supports take the whole load.
        double reaction = 0.0;
        for (int n = 0; n < int(m.nodes.size()); ++n)
            reaction += r.reaction(0, n)(2);
        EXPECT_NEAR(reaction, q * a * a, 1e-9 * q * a * a);
    }
}

// A strip clamped at one end, loaded at the other across its plane (bending) and in its plane
// (membrane with in-plane bending): beam theory, shear deformation included, nu 0.
TEST(Plate, CantileverStripsMatchBeamTheory)
{
    const double L = 100.0, b = 10.0, t = 1.0, E = 1e4, nu = 0.0, P = 1.0;
    const double G = E / 2;
    struct Row
    {
        const char* name;
        bool triangles;
        int dir; // of the tip load: 2 across the plane, 1 in it
        int nx, ny;
        double tolerance;
    };
    const Row rows[] = {
        {"across, quadrilaterals", false, 2, 20, 2, 0.005},
        {"in plane, quadrilaterals", false, 1, 20, 4, 0.01},
        {"across, triangles", true, 2, 40, 4, 0.02},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Model m;
        const Grid g = addGrid(m, row.nx, row.ny, L, b, t, E, nu, row.triangles);
        Model::LoadCase& lc = addCase(m);
        for (int j = 0; j <= row.ny; ++j) {
            m.nodes[g.node(0, j)].fixed = kAll;
            // The tip load spread as the shape functions do along the tip.
            const double share = (j == 0 || j == row.ny ? 0.5 : 1.0) / row.ny;
            lc.nodalLoads.push_back(nodalLoad(g.node(row.nx, j), row.dir, P * share));
        }
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const double I = row.dir == 2 ? b * t * t * t / 12 : t * b * b * b / 12;
        const double beam = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6.0 * G * b * t);
        double tip = 0.0;
        for (int j = 0; j <= row.ny; ++j)
            tip += analysis.results().displacement(0, g.node(row.nx, j))(row.dir) / (row.ny + 1);
        EXPECT_NEAR(tip / beam, 1.0, row.tolerance);
        // The root moment per length times the width is P L.
        if (row.dir == 2) {
            double M = 0.0;
            for (int p = 0; p < int(m.plates.size()); ++p)
                M += analysis.results().plateForces(0, p, CAnalysisResults::kPlateCentre)(3);
            M /= row.triangles ? 2 * row.ny : row.ny;
            EXPECT_GT(M, 0.0); // hogging: the load pushes up
        }
    }
}

// A clamped plate turned and moved arbitrarily in space gives the same deflection along its
// normal and the same forces as the plate lying in the XY plane.
TEST(Plate, PlateTurnedInSpaceGivesTheSameAnswers)
{
    const double a = 60.0, b = 40.0, t = 0.8, E = 3600.0, nu = 0.2, q = 0.02;
    const Eigen::Matrix3d R = (Eigen::AngleAxisd(0.7, Eigen::Vector3d(1, 2, 3).normalized())
                               * Eigen::AngleAxisd(-0.4, Eigen::Vector3d::UnitX()))
                                  .toRotationMatrix();
    const Eigen::Vector3d shift(15.0, -7.0, 33.0);
    CAnalysisResults results[2];
    Model models[2];
    for (int turned = 0; turned < 2; ++turned) {
        Model& m = models[turned];
        const Grid g = addGrid(m, 6, 4, a, b, t, E, nu, false, [&](Eigen::Vector3d p) -> Eigen::Vector3d {
            return turned ? Eigen::Vector3d(R * p + shift) : p;
        });
        for (int j = 0; j <= 4; ++j)
            for (int i = 0; i <= 6; ++i)
                if (i == 0 || j == 0 || i == 6 || j == 4)
                    m.nodes[g.node(i, j)].fixed = kAll;
        Model::LoadCase& lc = addCase(m);
        for (int p = 0; p < int(m.plates.size()); ++p) {
            Model::PlateLoad l;
            l.plate = p;
            l.values = {q, 2 * q, 3 * q, q};
            lc.plateLoads.push_back(l);
        }
        // A force in the plane at a free node, too.
        const Eigen::Vector3d F =
            turned ? Eigen::Vector3d(R * Eigen::Vector3d(2.0, 1.0, 0.0)) : Eigen::Vector3d(2.0, 1.0, 0.0);
        for (int d = 0; d < 3; ++d)
            lc.nodalLoads.push_back(nodalLoad(g.node(3, 2), d, F(d)));
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        results[turned] = analysis.results();
    }
    for (int n = 0; n < int(models[0].nodes.size()); ++n) {
        const Eigen::Vector3d u0 = results[0].displacement(0, n).head<3>();
        const Eigen::Vector3d u1 = R.transpose() * results[1].displacement(0, n).head<3>();
        EXPECT_LT((u1 - u0).norm(), 1e-9 * (1.0 + u0.norm() * 1e6)) << "node " << n;
    }
    for (int p = 0; p < int(models[0].plates.size()); ++p)
        for (int k = 0; k < CAnalysisResults::kPlatePoints; ++k) {
            const PlateForces f0 = results[0].plateForces(0, p, k), f1 = results[1].plateForces(0, p, k);
            EXPECT_LT((f1 - f0).norm(), 1e-7 * (1.0 + f0.norm())) << "plate " << p << " point " << k;
        }
}

// Plates that cannot be analysed are refused by name, and nothing is solved.
TEST(Plate, RefusesPlatesThatCannotBeAnalysed)
{
    struct Row
    {
        const char* name;
        std::function<void(Model&)> spoil;
        const char* text;
    };
    const Row rows[] = {
        {"corners on one line",
         [](Model& m) {
             m.nodes[2].position = {20.0, 0.0, 0.0};
             m.nodes[3].position = {5.0, 0.0, 0.0};
         },
         "on one line"},
        {"triangle with corners on one line",
         [](Model& m) {
             m.plates[0].nodes[3] = -1;
             m.nodes[2].position = {20.0, 0.0, 0.0};
         },
         "on one line"},
        {"a corner twice", [](Model& m) { m.plates[0].nodes[3] = m.plates[0].nodes[0]; }, "one node twice"},
        {"no thickness", [](Model& m) { m.plates[0].thickness = 0.0; }, "no thickness"},
        {"warped", [](Model& m) { m.nodes[2].position.z() = 3.0; }, "is warped"},
        {"not convex",
         [](Model& m) {
             m.nodes[2].position = {2.0, 2.0, 0.0};
         },
         "not convex"},
        {"corner pressure not a number", [](Model& m) { m.loadCases[0].plateLoads[0].values[1] = NAN; }, "plate load"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Model m;
        addNode(m, 0, 0, 0, kAll);
        addNode(m, 10, 0, 0, kAll);
        addNode(m, 10, 10, 0);
        addNode(m, 0, 10, 0);
        addPlate(m, {0, 1, 2, 3}, 0.5, 1e4, 0.3);
        Model::PlateLoad l;
        l.plate = 0;
        l.values = {1, 1, 1, 1};
        addCase(m).plateLoads.push_back(l);
        row.spoil(m);
        CLinearStaticAnalysis analysis(m);
        EXPECT_EQ(analysis.run(), TASK_EQUATION_SETUP_FAILED);
        ASSERT_FALSE(analysis.diagnostics().empty());
        EXPECT_NE(firstDiagnostic(analysis).find(row.text), std::string::npos) << firstDiagnostic(analysis);
        if (std::string(row.name) != "corner pressure not a number") {
            EXPECT_EQ(analysis.diagnostics()[0].object, Object::Plate);
            EXPECT_NE(firstDiagnostic(analysis).find("Plate P1"), std::string::npos);
        }
    }
}

// Published shell benchmarks on cylinders meshed with flat quadrilaterals, each on the part the
// symmetry leaves (x along the axis, the angle from the crown, y = R sin, z = R cos):
//  - the Scordelis-Lo roof: a 80-degree barrel on end diaphragms under its weight, the quarter
//    meshed 16 x 16; the free edge's middle sags 0.3024;
//  - the pinched cylinder between end diaphragms, two opposite loads P at the middle, the
//    octant meshed 32 x 32; the point under a load moves 1.8248e-5.
TEST(Plate, CylindricalShellBenchmarksMatchTheReferenceValues)
{
    struct Row
    {
        const char* name;
        double R, halfLength, angle, t, E, nu;
        int n;
        double weight;    // per area, along -Z
        double load;      // at the crown of the middle, along -Z, on the part modelled
        bool loadAtCrown; // where the reference point is: else the free edge's middle
        double reference, tolerance;
    };
    const double pi = std::acos(-1.0);
    const Row rows[] = {
        {"Scordelis-Lo roof", 25.0, 25.0, 40.0 * pi / 180, 0.25, 4.32e8, 0.0, 16, 90.0, 0.0, false, 0.3024, 0.02},
        {"pinched cylinder", 300.0, 300.0, pi / 2, 3.0, 3e6, 0.3, 32, 0.0, 0.25, true, 1.8248e-5, 0.03},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Model m;
        const int n = row.n;
        const auto at = [&](int i, int j) { return j * (n + 1) + i; }; // i along x, j around
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const double x = row.halfLength * i / n, a = row.angle * j / n;
                unsigned fixed = 0;
                if (i == 0)
                    fixed |= Model::DY | Model::DZ | Model::RX; // end diaphragm: no motion in its plane
                if (i == n)
                    fixed |= Model::DX | Model::RY | Model::RZ; // middle: symmetry
                if (j == 0)
                    fixed |= Model::DY | Model::RX | Model::RZ; // crown: symmetry
                if (j == n && row.loadAtCrown)
                    fixed |= Model::DZ | Model::RX | Model::RY; // the octant's side: symmetry
                addNode(m, x, row.R * std::sin(a), row.R * std::cos(a), fixed);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                addPlate(m, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, row.t, row.E, row.nu);
        Model::LoadCase& lc = addCase(m);
        if (row.weight > 0.0) {
            for (Model::Plate& p : m.plates)
                p.weightDensity = row.weight / row.t;
            lc.selfWeight = {0.0, 0.0, -1.0};
        }
        if (row.load > 0.0)
            lc.nodalLoads.push_back(nodalLoad(at(n, 0), 2, -row.load));
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const int point = row.loadAtCrown ? at(n, 0) : at(n, n);
        const double w = -analysis.results().displacement(0, point)(2);
        EXPECT_NEAR(w / row.reference, 1.0, row.tolerance) << "displacement " << w;
    }
}

// Temperature loads on a 4 x 2 strip of quadrilaterals (nu 0.25), held at one corner or
// everywhere: a strip free to move takes no forces and stretches, or curls into a bowl
// w = -alpha g (x^2 + y^2) / 2; one held fast everywhere takes the forces of its restrained strain.
TEST(Plate, TemperatureLoadsStretchAndCurlThePlate)
{
    const double L = 40.0, b = 20.0, t = 2.0, E = 1000.0, nu = 0.25, alpha = 1e-5, dT = 30.0, g = 4.0;
    struct Row
    {
        const char* name;
        Model::PlateLoadType type;
        bool heldEverywhere;
        double tipX, curvature; // the free end moves tipX along X and -curvature (x^2 + y^2) / 2 along Z
        PlateForces forces;     // at every point
    };
    PlateForces none = PlateForces::Zero(), stretch = none, curl = none;
    stretch(0) = stretch(1) = -E * t * alpha * dT / (1 - nu);
    // Held flat with the top warmer: the top is squeezed, which a positive moment does.
    curl(3) = curl(4) = E * t * t * t / (12 * (1 - nu)) * alpha * g;
    const Row rows[] = {
        {"change, free", Model::PlateLoadType::TemperatureChange, false, alpha * dT * L, 0.0, none},
        {"gradient, free", Model::PlateLoadType::TemperatureGradient, false, 0.0, alpha * g, none},
        {"change, held", Model::PlateLoadType::TemperatureChange, true, 0.0, 0.0, stretch},
        {"gradient, held", Model::PlateLoadType::TemperatureGradient, true, 0.0, 0.0, curl},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Model m;
        const Grid grid = addGrid(m, 4, 2, L, b, t, E, nu);
        for (Model::Plate& p : m.plates)
            p.alpha = alpha;
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 4; ++i) {
                unsigned& fixed = m.nodes[grid.node(i, j)].fixed;
                if (row.heldEverywhere || (i == 0 && j == 0))
                    fixed = kAll;
            }
        Model::LoadCase& lc = addCase(m);
        for (int p = 0; p < int(m.plates.size()); ++p) {
            Model::PlateLoad l;
            l.plate = p;
            l.type = row.type;
            l.values = {row.type == Model::PlateLoadType::TemperatureChange ? dT : g, 0, 0, 0};
            lc.plateLoads.push_back(l);
        }
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        for (int j = 0; j <= 2; ++j) {
            EXPECT_NEAR(r.displacement(0, grid.node(4, j))(0), row.tipX, 1e-9);
            const double y = b * j / 2;
            EXPECT_NEAR(r.displacement(0, grid.node(4, j))(2), -row.curvature * (L * L + y * y) / 2, 1e-9);
        }
        const double scale = std::max(1.0, row.forces.cwiseAbs().maxCoeff());
        for (int p = 0; p < int(m.plates.size()); ++p)
            for (int k = 0; k < CAnalysisResults::kPlatePoints; ++k)
                EXPECT_LT((r.plateForces(0, p, k) - row.forces).cwiseAbs().maxCoeff(), 1e-9 * scale)
                    << "plate " << p << " point " << k;
        // A combination sums the plates' forces as it sums everything else.
        CAnalysisResults sum = r;
        const int twice = sum.combine("Twice and a half", {{0, 2.0}, {0, 0.5}});
        for (int p = 0; p < int(m.plates.size()); ++p)
            EXPECT_LT((sum.plateForces(twice, p, 0) - 2.5 * r.plateForces(0, p, 0)).cwiseAbs().maxCoeff(),
                      1e-12 * scale);
    }
}

// The forces at the plates' corners are recovered from the Gauss points of the plates around
// each node: on a clamped square plate under uniform pressure (side / thickness 100, nu 0.3,
// 16 x 16) the moment at the middle of a clamped edge and at the centre within 3 % of the series
// solution, with quadrilaterals, with every other quadrilateral turned over (its normal down: the
// plates' own forces, seen in global axes, agree all the same), and with triangles on a mesh twice
// as fine (the triangle, stiffer, is itself 7 % stiff at 16 x 16).
TEST(Plate, RecoveredMomentsAtClampedEdgesMatchTheSeriesSolution)
{
    const double a = 100.0, t = 1.0, E = 1e4, nu = 0.3, q = 0.01;
    struct Row
    {
        const char* name;
        int n;
        bool triangles, turned;
    };
    const Row rows[] = {
        {"quadrilaterals", 16, false, false}, {"triangles", 32, true, false}, {"turned over", 16, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int n = row.n;
        Model m;
        m.activeDirections = Model::DZ | Model::RX | Model::RY;
        const Grid g = addGrid(m, n, n, a, a, t, E, nu, row.triangles);
        for (int p = 0; p < int(m.plates.size()); ++p) {
            m.plates[size_t(p)].stretches = false;
            if (row.turned && p % 2 == 1)
                std::swap(m.plates[size_t(p)].nodes[1], m.plates[size_t(p)].nodes[3]);
        }
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                if (i == 0 || i == n || j == 0 || j == n)
                    m.nodes[g.node(i, j)].fixed = kAll;
        pressDown(m, q);
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const CAnalysisResults& r = analysis.results();
        // Each plate's corner forces at the node, seen in global axes.
        auto globalAt = [&](int node) {
            std::vector<PlateForces> out;
            for (int p = 0; p < int(m.plates.size()); ++p)
                for (int k = 0; k < m.plates[p].cornerCount(); ++k)
                    if (m.plates[p].nodes[k] == node) {
                        Eigen::Matrix3d axes;
                        EXPECT_TRUE(CPlateElement::localAxes(m, p, axes));
                        CPlateRecovery::Values v = r.plateForces(0, p, k);
                        CPlateRecovery::transform(axes, Eigen::Matrix3d::Identity(), v);
                        out.push_back(v.col(0));
                    }
            return out;
        };
        const double qa2 = q * a * a;
        for (const PlateForces& f : globalAt(g.node(n, n / 2))) {
            EXPECT_NEAR(f(3) / qa2 / -0.0513, 1.0, 0.03);
            EXPECT_NEAR(f(4), nu * f(3), 0.003 * qa2); // no curvature along the clamped edge
        }
        for (const PlateForces& f : globalAt(g.node(n / 2, 0)))
            EXPECT_NEAR(f(4) / qa2 / -0.0513, 1.0, 0.03);
        for (const PlateForces& f : globalAt(g.node(n / 2, n / 2))) {
            EXPECT_NEAR(f(3) / qa2 / 0.0231, 1.0, 0.03);
            EXPECT_NEAR(f(4) / qa2 / 0.0231, 1.0, 0.03);
        }
    }
}

// A square plate under uniform pressure held at its edges by the translations alone (soft simple
// supports, the edges free to twist) deflects more than the thin-plate solution by an amount in
// proportion to its thickness: the twisting moment that thin plates carry to the edge turns into
// shear over a layer about one thickness wide, which only elements smaller than the thickness
// see. On a mesh graded towards the edges (64 x 64, cosine spacing, the smallest element an
// eighth of the thickness of the thinnest plate) the centre deflection exceeds that of the same
// plate with its edges' twist held (hard supports, within 0.3 % of the thin-plate value) by
// 0.84 t / a of the thin-plate value, for side / thickness 200, 100 and 50 alike.
TEST(Plate, SoftSimpleSupportsAddTheThickPlateEdgeLayer)
{
    const double a = 100.0, E = 1e4, nu = 0.3, q = 0.01;
    const int n = 64;
    auto centre = [&](double t, bool hard) {
        Model m;
        m.activeDirections = Model::DZ | Model::RX | Model::RY;
        const Grid g = addGrid(m, n, n, a, a, t, E, nu, false, [&](Eigen::Vector3d p) {
            return Eigen::Vector3d(a / 2 * (1 - std::cos(M_PI * p.x() / a)), a / 2 * (1 - std::cos(M_PI * p.y() / a)),
                                   0.0);
        });
        for (Model::Plate& p : m.plates)
            p.stretches = false;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                unsigned& fixed = m.nodes[g.node(i, j)].fixed;
                if (i == 0 || i == n)
                    fixed |= Model::DZ | (hard ? Model::RX : 0u);
                if (j == 0 || j == n)
                    fixed |= Model::DZ | (hard ? Model::RY : 0u);
            }
        pressDown(m, q);
        CLinearStaticAnalysis analysis(m);
        EXPECT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        const double D = E * t * t * t / (12 * (1 - nu * nu));
        return -analysis.results().displacement(0, g.node(n / 2, n / 2))(2) / (0.00406235 * q * a * a * a * a / D);
    };
    for (double t : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(t);
        const double soft = centre(t, false), hard = centre(t, true);
        EXPECT_NEAR(hard, 1.0, 0.003);
        EXPECT_NEAR((soft - hard) / (t / a), 0.84, 0.03);
    }
}

// A plate model whose set-up, loads and recovery are shared among threads gives the answers it
// gives on one, to the last bit: a curved strip of quadrilaterals of two thicknesses and of
// triangles, held at one end and on a post, under a pressure, its weight, and a temperature
// change with a point load.
TEST(Plate, FormedAndRecoveredOnThreadsGivesTheSameAnswers)
{
    Model m;
    auto curved = [](Eigen::Vector3d p) { return Eigen::Vector3d(p.x(), p.y(), 0.002 * p.x() * p.x()); };
    const Grid g = addGrid(m, 30, 4, 300.0, 40.0, 6.0, 3600.0, 0.2, false, curved);
    for (int j = 0; j <= 4; ++j)
        m.nodes[size_t(g.node(0, j))].fixed = kAll;
    // A post under the middle: its reaction adds up four plates' forces.
    m.nodes[size_t(g.node(12, 2))].fixed = Model::DZ;
    const int quads = int(m.plates.size());
    for (int p = 0; p < quads; ++p) {
        if (p % 30 >= 10 && p % 30 < 20)
            m.plates[size_t(p)].thickness = 8.0;
        if (p % 30 >= 20) { // the far end in triangles
            std::array<int, 4> n = m.plates[size_t(p)].nodes;
            m.plates[size_t(p)].nodes = {n[0], n[1], n[2], -1};
            addPlate(m, {n[0], n[2], n[3], -1}, m.plates[size_t(p)].thickness, 3600.0, 0.2);
        }
    }
    for (Model::Plate& plate : m.plates) {
        plate.weightDensity = 8.68e-5;
        plate.alpha = 6e-6;
    }
    pressDown(m, 0.01);
    addCase(m, "Weight").selfWeight = {0.0, 0.0, -1.0};
    Model::LoadCase& warm = addCase(m, "Warm");
    for (int p = 0; p < int(m.plates.size()); p += 3) {
        Model::PlateLoad l;
        l.plate = p;
        l.type = Model::PlateLoadType::TemperatureChange;
        l.values = {40.0, 0.0, 0.0, 0.0};
        warm.plateLoads.push_back(l);
    }
    warm.nodalLoads.push_back(nodalLoad(g.node(30, 2), 2, -0.5));

    const ScopedVariable threshold("BREVANT_SOLVER_THREADED_WORK", "4e6");
    std::vector<std::vector<double>> answers;
    for (const char* threads : {"1", "3"}) {
        const ScopedVariable count("BREVANT_SOLVER_THREADS", threads);
        CLinearStaticAnalysis analysis(m);
        ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
        ASSERT_LT(analysis.factorFlops(), 4e6); // the factor itself on one thread
        std::vector<double> all;
        for (int c = 0; c < analysis.results().caseCount(); ++c) {
            const CAnalysisResults::Case& rc = analysis.results().resultCase(c);
            for (const std::vector<double>* v : {&rc.nodeDisplacement, &rc.nodeReaction, &rc.plateForce})
                all.insert(all.end(), v->begin(), v->end());
        }
        answers.push_back(std::move(all));
    }
    EXPECT_EQ(answers[0], answers[1]);
}
