// Natural modes against closed forms: Euler-Bernoulli beams whose mass is their own weight, a
// two-storey shear frame worked by hand, and the refusals of models without enough mass.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/ModalAnalysis.h"

#include <Eigen/Eigenvalues>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace featest;

namespace {

constexpr double kGravity = 386.08858;

struct Beam
{
    const char* name;
    bool cantilever;
    int structureType; // 2 plane frame, 4 space frame
    int elements;
    int mode;     // 1-based, of the bending modes in the plane of the closed form
    double betaL; // root of the beam's frequency equation
};

// A beam along X of length L, weight w per length; the closed form is
// omega = (beta L)^2 sqrt(E I g / (w L^4)), bending about local z (in the X-Y plane).
Model beamModel(const Beam& b, double L, double weightDensity, double A, double I)
{
    Model m;
    m.activeDirections = Model::structureDirections(b.structureType);
    const bool space = b.structureType == 4;
    for (int i = 0; i <= b.elements; ++i) {
        unsigned fixed = 0;
        if (b.cantilever && i == 0)
            fixed = Model::kAllDirections;
        if (!b.cantilever && (i == 0 || i == b.elements))
            fixed = Model::DX * (i == 0) | Model::DY | Model::DZ | (i == 0 ? Model::RX : 0u);
        addNode(m, L * i / b.elements, 0.0, 0.0, fixed);
    }
    for (int i = 0; i < b.elements; ++i) {
        const int k = addMember(m, i, i + 1, A, space ? 2.0 * I : I, I, 2.0 * I);
        m.members[size_t(k)].weightDensity = weightDensity;
    }
    Model::LoadCase& dead = addCase(m, "Dead");
    dead.selfWeight = {0.0, -1.0, 0.0};
    m.massCases = {{0, 1.0}};
    m.massAxis = 1;
    return m;
}

} // namespace

TEST(ModalAnalysis, BeamFrequenciesMatchEulerBernoulli)
{
    const Beam beams[] = {
        {"cantilever, plane", true, 2, 40, 1, 1.8751040687},
        {"cantilever, plane, 2nd", true, 2, 40, 2, 4.6940911330},
        {"cantilever, plane, 3rd", true, 2, 40, 3, 7.8547574382},
        {"simply supported, plane", false, 2, 40, 1, M_PI},
        {"simply supported, plane, 2nd", false, 2, 40, 2, 2.0 * M_PI},
        {"cantilever, space", true, 4, 90, 1, 1.8751040687},
        {"simply supported, space", false, 4, 90, 1, M_PI},
        {"simply supported, space, 3rd", false, 4, 90, 3, 3.0 * M_PI},
    };
    const double L = 240.0, A = 10.0, I = 200.0, density = 0.000284;
    for (const Beam& b : beams) {
        SCOPED_TRACE(b.name);
        Model m = beamModel(b, L, density, A, I);
        CLinearStaticAnalysis statics(m);
        ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
        ASSERT_EQ(statics.factor(), TASK_SUCCESS);
        // The space beam bends about local y with twice the stiffness: in-plane modes are those
        // that move along Y.
        CModalAnalysis modal(statics, b.structureType == 4 ? 2 * b.mode + 2 : b.mode + 1);
        ASSERT_EQ(modal.run(), TASK_SUCCESS) << (modal.diagnostics().empty() ? "" : modal.diagnostics()[0].text);
        if (b.structureType == 4)
            EXPECT_GT(statics.equationCount(), CModalAnalysis::kDenseLimit); // the Lanczos path
        std::vector<double> inPlane;
        for (const CModalAnalysis::Mode& mode : modal.modes()) {
            // Bending in the X-Y plane: it moves along Y more than along X, and not along Z.
            double most[3] = {0.0, 0.0, 0.0};
            for (int eq = 0; eq < statics.equationCount(); ++eq)
                if (const int d = statics.dofMap().equationDirection(eq); d < 3)
                    most[d] = std::max(most[d], std::abs(mode.shape(eq)));
            if (most[1] > most[0] && most[2] < 1e-6 * most[1])
                inPlane.push_back(mode.omega);
        }
        ASSERT_GE(int(inPlane.size()), b.mode);
        const double expected = b.betaL * b.betaL * std::sqrt(kE * I * kGravity / (density * A * std::pow(L, 4)));
        EXPECT_NEAR(inPlane[size_t(b.mode - 1)] / expected, 1.0, 0.005);
        for (size_t k = 1; k < modal.modes().size(); ++k)
            EXPECT_LE(modal.modes()[k - 1].omega, modal.modes()[k].omega * (1 + 1e-12));
    }
}

// Two storeys of equal mass m and equal storey stiffness k (two columns fixed at both ends under
// rigid floors): omega^2 = (3 -+ sqrt 5) / 2 k / m, shapes (1, 1.618) and (1, -0.618) from the
// ground up, effective masses adding up to 2 m.
TEST(ModalAnalysis, TwoStoreyShearFrameByHand)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    const double h = 144.0, span = 240.0, I = 500.0, mass = 0.5;
    const int b0 = addNode(m, 0, 0, 0, Model::kAllDirections), b1 = addNode(m, span, 0, 0, Model::kAllDirections);
    const int f1a = addNode(m, 0, h, 0), f1b = addNode(m, span, h, 0);
    const int f2a = addNode(m, 0, 2 * h, 0), f2b = addNode(m, span, 2 * h, 0);
    for (auto [a, b] : {std::pair{b0, f1a}, std::pair{b1, f1b}, std::pair{f1a, f2a}, std::pair{f1b, f2b}})
        addMember(m, a, b, 1e6, I, I, I);
    for (auto [a, b] : {std::pair{f1a, f1b}, std::pair{f2a, f2b}})
        addMember(m, a, b, 1e6, 1e9, 1e9, 1e9);
    for (int n : {f1a, f1b, f2a, f2b})
        m.nodes[size_t(n)].mass[0] = mass / 2.0;
    CLinearStaticAnalysis statics(m);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(statics.factor(), TASK_SUCCESS);
    CModalAnalysis modal(statics, 2);
    ASSERT_EQ(modal.run(), TASK_SUCCESS);
    const double k = 2.0 * 12.0 * kE * I / (h * h * h);
    const double w1 = std::sqrt((3.0 - std::sqrt(5.0)) / 2.0 * k / mass);
    const double w2 = std::sqrt((3.0 + std::sqrt(5.0)) / 2.0 * k / mass);
    ASSERT_EQ(modal.modes().size(), 2u);
    EXPECT_NEAR(modal.modes()[0].omega / w1, 1.0, 1e-5);
    EXPECT_NEAR(modal.modes()[1].omega / w2, 1.0, 1e-5);
    EXPECT_NEAR(modal.modes()[0].period, 2.0 * M_PI / w1, 1e-5 * 2.0 * M_PI / w1);
    const auto eq = statics.equationOfDirections();
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    const Eigen::VectorXd& s1 = modal.modes()[0].shape;
    const Eigen::VectorXd& s2 = modal.modes()[1].shape;
    EXPECT_NEAR(s1(eq[6 * f2a]), 1.0, 1e-9); // the largest translation is 1
    EXPECT_NEAR(s1(eq[6 * f2a]) / s1(eq[6 * f1a]), golden, 1e-4);
    EXPECT_NEAR(s2(eq[6 * f2a]) / s2(eq[6 * f1a]), 1.0 - golden, 1e-4);
    // Gamma = sum m phi / sum m phi^2; effective masses add up to the whole mass.
    const double g1 = (1.0 / golden + 1.0) / (1.0 / (golden * golden) + 1.0);
    EXPECT_NEAR(modal.modes()[0].participation[0], g1, 1e-4);
    EXPECT_NEAR(modal.totalMass()[0], 2.0 * mass, 1e-12);
    EXPECT_NEAR(modal.modes()[0].effectiveMass[0] + modal.modes()[1].effectiveMass[0], 2.0 * mass, 1e-6);
    EXPECT_NEAR(modal.modes()[0].effectiveMass[0] / (2.0 * mass), 0.9472, 1e-4);
}

TEST(ModalAnalysis, RefusesModelsWithoutEnoughMass)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    addNode(m, 0, 0, 0, Model::kAllDirections);
    addNode(m, 120, 0, 0);
    addNode(m, 240, 0, 0);
    addMember(m, 0, 1);
    addMember(m, 1, 2);
    struct Row
    {
        const char* name;
        double mass;
        int modes;
        const char* says;
    } rows[] = {
        {"no mass", 0.0, 1, "no mass"},
        {"two nodes with mass along X and Y: four directions", 1.0, 5, "4 directions only"},
        {"as many as there are", 1.0, 4, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int n : {1, 2})
            m.nodes[size_t(n)].mass = {r.mass, r.mass, r.mass, 0, 0, 0};
        CLinearStaticAnalysis statics(m);
        ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
        ASSERT_EQ(statics.factor(), TASK_SUCCESS);
        CModalAnalysis modal(statics, r.modes);
        if (!r.says) {
            EXPECT_EQ(modal.run(), TASK_SUCCESS);
            EXPECT_EQ(int(modal.modes().size()), r.modes);
            continue;
        }
        EXPECT_EQ(modal.run(), TASK_EIGENVALUES_FAILED);
        ASSERT_FALSE(modal.diagnostics().empty());
        EXPECT_NE(modal.diagnostics()[0].text.find(r.says), std::string::npos) << modal.diagnostics()[0].text;
    }
}

// Cantilever columns standing apart, each with a mass at its top, their heights within 1 % of
// each other and their sections bending alike about both axes: the lowest modes come in exact
// pairs (each column sways along X or Z at the same frequency) and crowd into a narrow band, as
// the many alike bays of a large building make them. The iteration on the factor must find the
// frequencies the whole eigenvalue problem gives, and shapes that satisfy K phi = omega^2 M phi
// and are M-orthogonal, within each pair too.
TEST(ModalAnalysis, ClusteredAndRepeatedModesMatchTheWholeProblem)
{
    Model m;
    m.activeDirections = Model::kAllDirections;
    const int columns = 24, elements = 4;
    const double h = 144.0, I = 200.0, mass = 0.4;
    for (int c = 0; c < columns; ++c) {
        const double height = h * (1.0 + 0.0004 * c);
        int below = addNode(m, 100.0 * c, 0.0, 0.0, Model::kAllDirections);
        for (int e = 1; e <= elements; ++e) {
            const int n = addNode(m, 100.0 * c, height * e / elements, 0.0);
            addMember(m, below, n, 10.0, I, I, 2.0 * I);
            below = n;
        }
        m.nodes[size_t(below)].mass = {mass, mass, mass, 0, 0, 0};
    }
    CLinearStaticAnalysis statics(m);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(statics.factor(), TASK_SUCCESS);
    ASSERT_GT(statics.equationCount(), CModalAnalysis::kDenseLimit);
    const int count = 20;
    CModalAnalysis modal(statics, count);
    ASSERT_EQ(modal.run(), TASK_SUCCESS) << (modal.diagnostics().empty() ? "" : modal.diagnostics()[0].text);
    ASSERT_EQ(int(modal.modes().size()), count);
    // The iteration ran shifted towards the lowest frequency, and below it.
    EXPECT_GT(modal.shift(), 0.5 * std::pow(modal.modes()[0].omega, 2));
    EXPECT_LT(modal.shift(), std::pow(modal.modes()[0].omega, 2));

    auto dense = [](const CModalAnalysis::SparseMatrix& upper) {
        Eigen::MatrixXd full = Eigen::MatrixXd(upper);
        full.triangularView<Eigen::StrictlyLower>() = full.transpose().triangularView<Eigen::StrictlyLower>();
        return full;
    };
    const Eigen::MatrixXd k = dense(statics.stiffnessMatrix()), mm = dense(modal.mass());
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> whole(mm, k); // M phi = (1 / omega^2) K phi
    const Eigen::Index n = k.rows();
    const double spread = std::sqrt(whole.eigenvalues()(n - 1) / whole.eigenvalues()(n - count));
    EXPECT_LT(spread, 1.01); // the band is narrow
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const CModalAnalysis::Mode& mode = modal.modes()[size_t(i)];
        EXPECT_NEAR(mode.omega * std::sqrt(whole.eigenvalues()(n - 1 - i)), 1.0, 1e-9);
        const Eigen::VectorXd residual = k * mode.shape - mode.omega * mode.omega * (mm * mode.shape);
        EXPECT_LT(residual.norm(), 1e-7 * (k * mode.shape).norm());
        for (int j = 0; j < i; ++j) {
            const Eigen::VectorXd& other = modal.modes()[size_t(j)].shape;
            EXPECT_LT(std::abs(other.dot(mm * mode.shape)),
                      1e-8 * std::sqrt(other.dot(mm * other) * mode.generalizedMass));
        }
    }
}

namespace {

// A frame of straight members between points, each divided into `parts` elements of its own,
// weighing its own weight along -Y (or -Z) as its only mass.
struct FrameLines
{
    std::vector<Eigen::Vector3d> points;
    std::vector<unsigned> fixity;
    std::vector<std::pair<int, int>> lines;
    double E = kE, G = kG, A = 10.0, Iy = 200.0, Iz = 200.0, J = 400.0, weightDensity = 0.000284;
    double gravity = kGravity;
    int gravityAxis = 1;
};

Model dividedFrame(const FrameLines& f, int parts)
{
    Model m;
    m.gravity = f.gravity;
    for (size_t i = 0; i < f.points.size(); ++i)
        addNode(m, f.points[i].x(), f.points[i].y(), f.points[i].z(), f.fixity[i]);
    for (const auto& [a, b] : f.lines) {
        int below = a;
        for (int k = 1; k <= parts; ++k) {
            int next = b;
            if (k < parts) {
                const Eigen::Vector3d p = f.points[size_t(a)] + (f.points[size_t(b)] - f.points[size_t(a)]) * k / parts;
                next = addNode(m, p.x(), p.y(), p.z());
            }
            const int e = addMember(m, below, next, f.A, f.Iy, f.Iz, f.J);
            m.members[size_t(e)].E = f.E;
            m.members[size_t(e)].G = f.G;
            m.members[size_t(e)].weightDensity = f.weightDensity * f.gravity;
            below = next;
        }
    }
    Model::LoadCase& dead = addCase(m, "Dead");
    dead.selfWeight = -Eigen::Vector3d::Unit(f.gravityAxis);
    m.massCases = {{0, 1.0}};
    m.massAxis = f.gravityAxis;
    return m;
}

std::vector<CModalAnalysis::Mode> modesOf(const Model& m, int count, std::vector<int>* equations = nullptr)
{
    CLinearStaticAnalysis statics(m);
    EXPECT_EQ(statics.setUp(), TASK_SUCCESS);
    EXPECT_EQ(statics.factor(), TASK_SUCCESS);
    CModalAnalysis modal(statics, count);
    EXPECT_EQ(modal.run(), TASK_SUCCESS) << (modal.diagnostics().empty() ? "" : modal.diagnostics()[0].text);
    if (equations)
        *equations = statics.equationOfDirections();
    return modal.modes();
}

} // namespace

// A member's mass moves with the member's own shapes (translation, rotation across it, twist), so
// one element per member gives the frequencies that finely divided members do: a cantilever's
// first frequency against the closed form, in the plane and in space.
TEST(ModalAnalysis, OneElementCantileverMatchesTheClosedForm)
{
    const double L = 240.0, A = 10.0, I = 200.0, density = 0.000284;
    for (int type : {2, 4}) {
        SCOPED_TRACE(type);
        const Beam b{"cantilever", true, type, 1, 1, 1.8751040687};
        const Model m = beamModel(b, L, density, A, I);
        const std::vector<CModalAnalysis::Mode> modes = modesOf(m, 1);
        ASSERT_EQ(modes.size(), 1u);
        // In space the member bends about local y with twice the stiffness: the first mode is about z.
        const double expected = b.betaL * b.betaL * std::sqrt(kE * I * kGravity / (density * A * std::pow(L, 4)));
        EXPECT_NEAR(modes[0].omega / expected, 1.0, 0.01);
    }
}

// A portal frame of fixed feet swaying along its beam: one element per member within 1 % of the
// frame whose members are divided into 16, with light and with heavy sections.
TEST(ModalAnalysis, PortalFrameSwaysAsTheFinelyDividedOne)
{
    FrameLines f;
    f.points = {{0, 0, 0}, {0, 144, 0}, {240, 144, 0}, {240, 0, 0}};
    f.fixity = {Model::kAllDirections, 0, 0, Model::kAllDirections};
    f.lines = {{0, 1}, {1, 2}, {2, 3}};
    for (double area : {10.0, 60.0}) {
        SCOPED_TRACE(area);
        f.A = area;
        Model coarse = dividedFrame(f, 1), fine = dividedFrame(f, 16);
        coarse.activeDirections = fine.activeDirections = Model::structureDirections(2);
        const std::vector<CModalAnalysis::Mode> a = modesOf(coarse, 1), b = modesOf(fine, 1);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_GT(std::abs(a[0].participation[0]), 0.5); // the sway along X
        EXPECT_NEAR(a[0].omega / b[0].omega, 1.0, 0.01);
    }
}
