// Rigid diaphragms: the nodes of a floor share its motion in the floor's plane through
// constraints. A floor on four cantilever columns sways and turns under an eccentric load
// against hand answers; a floor of a plane frame ties the storey; diaphragms that cannot be built
// are reported with the diaphragm and the node named.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/DiaphragmKind.h"
#include "QMTEngineering/fea/DofMap.h"

#include <Eigen/Geometry>

using namespace featest;

namespace {

constexpr double h = 144.0, a = 120.0, b = 80.0;
constexpr double I = 200.0, J = 30.0;

// Four cantilever columns (Y up) at (+-a, 0, +-b), their tops tied by a floor normal to Y.
// Nodes: 0..3 tops, 4..7 bases. The first top is the floor's master.
Model floorFrame()
{
    Model m;
    const double corners[4][2] = {{a, b}, {-a, b}, {-a, -b}, {a, -b}};
    for (const auto& c : corners)
        addNode(m, c[0], h, c[1]);
    for (const auto& c : corners)
        addNode(m, c[0], 0.0, c[1], Model::kAllDirections);
    for (int i = 0; i < 4; ++i)
        addMember(m, 4 + i, i, 20.0, I, I, J);
    Model::Diaphragm d;
    d.name = "Roof";
    d.normal = 1;
    d.nodes = {0, 1, 2, 3};
    m.diaphragms.push_back(d);
    return m;
}

std::string firstDiagnostic(const CLinearStaticAnalysis& analysis)
{
    return analysis.diagnostics().empty() ? std::string() : analysis.diagnostics()[0].text;
}

} // namespace

// A force along X at a corner of the floor: the floor's centre sways P / (4 k) and the floor
// turns by P e / (4 (k (a^2 + b^2) + kt)), e the corner's lever about the centre. Every node of
// the floor moves as a rigid body; the columns' out-of-plane motion stays their own.
TEST(RigidDiaphragm, FloorTurnsUnderAnEccentricLoadAsByHand)
{
    const double k = 3.0 * kE * I / (h * h * h); // a column's sway stiffness, its top free to turn
    const double kt = kG * J / h;
    const double rotational = 4.0 * (k * (a * a + b * b) + kt);
    const double P = 10.0, Q = 6.0, M = 500.0;

    struct Row
    {
        const char* what;
        Model::NodalLoad load;
        double u, w, ry; // of the floor's centre
    };
    // A force P along X at (a, h, b) turns the floor by -b P (right hand about Y: z x x = y,
    // so a force along +X at +z gives +b P about Y); Q along Z at (a, h, b) gives -a Q.
    const Row rows[] = {
        {"force along X at a corner", nodalLoad(0, 0, P), P / (4 * k), 0.0, b * P / rotational},
        {"force along Z at a corner", nodalLoad(0, 2, Q), 0.0, Q / (4 * k), -a * Q / rotational},
        {"moment about the normal at a corner", nodalLoad(0, 4, M), 0.0, 0.0, M / rotational},
        {"force along X at the far corner", nodalLoad(2, 0, P), P / (4 * k), 0.0, -b * P / rotational},
    };
    Model m = floorFrame();
    for (const Row& row : rows)
        addCase(m, row.what).nodalLoads.push_back(row.load);
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
    EXPECT_EQ(CDiaphragmKind::master(m, 0), 0);
    // The master keeps X, Z, RY; every node keeps Y, RX, RZ.
    EXPECT_EQ(analysis.equationCount(), 3 + 4 * 3);
    const CAnalysisResults& r = analysis.results();
    for (int c = 0; c < int(std::size(rows)); ++c) {
        const Row& row = rows[c];
        SCOPED_TRACE(row.what);
        Eigen::Vector3d centre = Eigen::Vector3d::Zero();
        for (int n = 0; n < 4; ++n)
            centre += r.displacement(c, n).head<3>() / 4.0;
        const double ry = r.displacement(c, 0)(4);
        // The diaphragm's motion is its master's.
        EXPECT_EQ(r.diaphragmMotion(c, 0), r.displacement(c, CDiaphragmKind::master(m, 0)));
        EXPECT_TRUE(close(centre.x(), row.u, 1e-3));
        EXPECT_TRUE(close(centre.z(), row.w, 1e-3));
        EXPECT_TRUE(close(ry, row.ry, 1e-6));
        for (int n = 0; n < 4; ++n) {
            const Eigen::Vector3d p = m.nodes[n].position;
            const auto d = r.displacement(c, n);
            EXPECT_TRUE(close(d(0), row.u + ry * p.z(), 1e-3)) << "node " << n;
            EXPECT_TRUE(close(d(2), row.w - ry * p.x(), 1e-3)) << "node " << n;
            EXPECT_TRUE(close(d(4), ry, 1e-6)) << "node " << n;
        }
        // The bases take the whole load.
        Eigen::Vector3d force = row.load.values.head<3>(),
                        moment = row.load.values.tail<3>()
            + m.nodes[row.load.node].position.cross(Eigen::Vector3d(row.load.values.head<3>()));
        for (int n = 4; n < 8; ++n) {
            const auto reaction = r.reaction(c, n);
            force += reaction.head<3>();
            moment += reaction.segment<3>(3) + m.nodes[n].position.cross(Eigen::Vector3d(reaction.head<3>()));
        }
        EXPECT_LT(force.norm(), 1e-9 * P);
        EXPECT_LT(moment.norm(), 1e-9 * M);
    }
}

// In a plane frame (X, Y, RZ) a floor normal to Y ties the horizontal motion of the storey:
// three cantilever columns joined by pinned beams of no axial stiffness to speak of sway as one,
// each taking a third of the shear.
TEST(RigidDiaphragm, FloorOfAPlaneFrameTiesTheStorey)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    for (int i = 0; i < 3; ++i)
        addNode(m, 240.0 * i, 0.0, 0.0, Model::kAllDirections);
    for (int i = 0; i < 3; ++i)
        addNode(m, 240.0 * i, h, 0.0);
    for (int i = 0; i < 3; ++i)
        addMember(m, i, 3 + i, 20.0, I, I, J);
    for (int i = 3; i < 5; ++i) { // beams that would let the columns apart
        const int beam = addMember(m, i, i + 1, 1e-6, I, I, J);
        m.members[beam].releases1 = m.members[beam].releases2 = Model::RZ;
    }
    Model::Diaphragm d;
    d.normal = 1;
    d.nodes = {3, 4, 5};
    m.diaphragms.push_back(d);
    addCase(m).nodalLoads.push_back(nodalLoad(3, 0, 9.0));
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << firstDiagnostic(analysis);
    const CAnalysisResults& r = analysis.results();
    const double u = r.displacement(0, 3)(0);
    EXPECT_GT(u, 0.0);
    EXPECT_TRUE(close(r.displacement(0, 4)(0), u));
    EXPECT_TRUE(close(r.displacement(0, 5)(0), u));
    // Each base takes a third of the shear.
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(close(r.reaction(0, n)(0), -3.0, 9.0)) << "base " << n;
}

TEST(RigidDiaphragm, DiaphragmsThatCannotBeBuiltAreReported)
{
    struct Row
    {
        const char* what;
        void (*change)(Model&);
        ETTaskError code;
        int node;          // the node the first diagnostic names, -1 for none
        const char* words; // in the first diagnostic
    };
    const Row rows[] = {
        {"a node in two diaphragms",
         [](Model& m) {
             Model::Diaphragm d;
             d.name = "Mezzanine";
             d.normal = 1;
             d.nodes = {2, 1};
             m.diaphragms.push_back(d);
         },
         TASK_RIGIDDIAPHRAGM_FAILED, 2, "Roof and Mezzanine"},
        {"a node out of the plane", [](Model& m) { m.nodes[3].position.y() += 1.0; }, TASK_RIGIDDIAPHRAGM_FAILED, 3,
         "does not lie in the diaphragm's plane"},
        {"a diaphragm of one node", [](Model& m) { m.diaphragms[0].nodes = {1}; }, TASK_RIGIDDIAPHRAGM_FAILED, -1,
         "fewer than two nodes"},
        {"two nodes supported in the plane",
         [](Model& m) {
             m.nodes[1].fixed = Model::DX;
             m.nodes[3].fixed = Model::DZ;
         },
         TASK_RIGIDDIAPHRAGM_FAILED, 3, "both supported"},
        {"a floor held fast at one node, others supported too",
         [](Model& m) {
             m.nodes[1].fixed = Model::DX | Model::DZ | Model::RY;
             m.nodes[3].fixed = Model::DZ;
         },
         TASK_SUCCESS, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model m = floorFrame();
        row.change(m);
        addCase(m).nodalLoads.push_back(nodalLoad(0, 1, -1.0));
        CLinearStaticAnalysis analysis(m);
        EXPECT_EQ(analysis.run(), row.code) << firstDiagnostic(analysis);
        if (row.code == TASK_SUCCESS) {
            // Held fast: the floor does not move in its plane.
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(analysis.results().displacement(0, n)(0), 0.0);
            continue;
        }
        ASSERT_FALSE(analysis.diagnostics().empty());
        const CAnalysisDiagnostic& d = analysis.diagnostics()[0];
        EXPECT_NE(d.text.find(row.words), std::string::npos) << d.text;
        EXPECT_NE(d.text.find("Roof"), std::string::npos) << d.text;
        if (row.node >= 0) {
            EXPECT_EQ(d.object, CAnalysisDiagnostic::Object::Node);
            EXPECT_EQ(d.index, row.node);
        }
    }
}
