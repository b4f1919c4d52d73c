// Constraints in the degree-of-freedom map: directions that follow others, eliminated through the
// assembly, the loads and the results. A rigid floor written here as an element kind without
// elements ties the column tops of a one-storey frame to a master node; shear, torsion and a load
// on a column top are checked against hand answers.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/ElementKind.h"

#include <Eigen/Geometry>

#include <exception>

using namespace featest;

namespace {

// Nodes that move with a master in the horizontal plane (Y vertical): X, Z and the rotation about
// Y. u = um + ry x (z - zm), w = wm - ry x (x - xm).
class RigidFloor : public CElementKind
{
public:
    RigidFloor(int master, std::vector<int> nodes) : mMaster(master), mNodes(std::move(nodes)) {}

    void setUp(const CAnalysisModel&, CDiagnosticReporter&) override {}
    int elementCount() const override { return 0; }
    CFiniteElement& element(int) override { std::terminate(); }
    void constrain(const CAnalysisModel& model, CDofMap& dofs, CDiagnosticReporter& rep) const override
    {
        const Eigen::Vector3d m = model.nodes[mMaster].position;
        for (int n : mNodes) {
            const Eigen::Vector3d r = model.nodes[n].position - m;
            const bool ok = dofs.constrain(n, 0, {{mMaster, 0, 1.0}, {mMaster, 4, r.z()}})
                && dofs.constrain(n, 2, {{mMaster, 2, 1.0}, {mMaster, 4, -r.x()}})
                && dofs.constrain(n, 4, {{mMaster, 4, 1.0}});
            if (!ok)
                rep.add(TASK_RIGIDDIAPHRAGM_FAILED, CAnalysisDiagnostic::Object::Node, n, 0, -1,
                        "Node " + model.nodeName(n) + " cannot follow the floor.");
        }
    }
    void recover(const CAnalysisModel&, CAnalysisResults&, Eigen::MatrixXd&) const override {}

private:
    int mMaster;
    std::vector<int> mNodes;
};

constexpr double h = 144.0, a = 120.0;
constexpr double I = 200.0, J = 30.0;

// Four cantilever columns at (+-a, 0, +-a), fixed at their bases; the master at the floor's
// centre, held in the directions the floor leaves it (Y, RX, RZ). Nodes: 0 master, 1..4 tops,
// 5..8 bases.
Model floorFrame()
{
    Model m;
    addNode(m, 0.0, h, 0.0, Model::DY | Model::RX | Model::RZ);
    const double corners[4][2] = {{a, a}, {-a, a}, {-a, -a}, {a, -a}};
    for (const auto& c : corners)
        addNode(m, c[0], h, c[1]);
    for (const auto& c : corners)
        addNode(m, c[0], 0.0, c[1], Model::kAllDirections);
    for (int i = 0; i < 4; ++i)
        addMember(m, 5 + i, 1 + i, 20.0, I, I, J);
    return m;
}

CAnalysisOptions withFloor()
{
    CAnalysisOptions options;
    options.extraKinds.push_back([] { return std::make_unique<RigidFloor>(0, std::vector<int>{1, 2, 3, 4}); });
    return options;
}

} // namespace

TEST(DofConstraint, RigidFloorAgainstHandAnswers)
{
    const double k = 3.0 * kE * I / (h * h * h); // a column's sway stiffness, its top free to rotate
    const double kt = kG * J / h;                // its twist
    const double P = 12.0, M = 900.0;
    const double rotational = 4.0 * (k * 2.0 * a * a + kt);

    Model m = floorFrame();
    addCase(m, "Shear").nodalLoads.push_back(nodalLoad(0, 0, P));
    addCase(m, "Torque").nodalLoads.push_back(nodalLoad(0, 4, M));
    addCase(m, "Push on a column").nodalLoads.push_back(nodalLoad(1, 0, P)); // at (a, h, a)
    CLinearStaticAnalysis analysis(m, withFloor());
    ASSERT_EQ(analysis.run(), TASK_SUCCESS) << (analysis.diagnostics().empty() ? "" : analysis.diagnostics()[0].text);
    EXPECT_EQ(analysis.dofMap().state(1, 0), CDofMap::State::Constrained);
    EXPECT_EQ(analysis.dofMap().state(1, 1), CDofMap::State::Free);
    // Master: X, Z, RY; each top: Y, RX, RZ.
    EXPECT_EQ(analysis.equationCount(), 3 + 4 * 3);
    const CAnalysisResults& r = analysis.results();

    struct Expected
    {
        const char* name;
        double u, w, ry; // of the master
        Eigen::Vector3d applied, moment;
    };
    const Expected cases[] = {
        {"shear", P / (4 * k), 0.0, 0.0, {P, 0, 0}, {0, 0, 0}},
        {"torque", 0.0, 0.0, M / rotational, {0, 0, 0}, {0, M, 0}},
        // P along X at (a, h, a) is P at the centre and a moment a P about Y.
        {"push on a column", P / (4 * k), 0.0, a * P / rotational, {P, 0, 0}, {0, a * P, 0}},
    };
    for (int c = 0; c < 3; ++c) {
        const Expected& e = cases[c];
        SCOPED_TRACE(e.name);
        const auto master = r.displacement(c, 0);
        EXPECT_TRUE(close(master(0), e.u, 1e-3));
        EXPECT_TRUE(close(master(2), e.w, 1e-3));
        EXPECT_TRUE(close(master(4), e.ry, 1e-6));
        // Every top follows the master.
        for (int n = 1; n <= 4; ++n) {
            const Eigen::Vector3d p = m.nodes[n].position;
            const auto top = r.displacement(c, n);
            EXPECT_TRUE(close(top(0), master(0) + master(4) * p.z(), 1e-3)) << "top " << n;
            EXPECT_TRUE(close(top(2), master(2) - master(4) * p.x(), 1e-3)) << "top " << n;
            EXPECT_TRUE(close(top(4), master(4), 1e-6)) << "top " << n;
        }
        // The bases hold the whole load, forces and moments about the floor's centre (the master
        // carries nothing in the floor's directions).
        Eigen::Vector3d force = Eigen::Vector3d::Zero(), moment = Eigen::Vector3d::Zero();
        for (int n = 5; n <= 8; ++n) {
            const auto reaction = r.reaction(c, n);
            const Eigen::Vector3d f = reaction.head<3>();
            force += f;
            moment += reaction.segment<3>(3) + (m.nodes[n].position - m.nodes[0].position).cross(f);
        }
        const auto held = r.reaction(c, 0);
        force += held.head<3>();
        moment += held.segment<3>(3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(close(force(i), -e.applied(i), P)) << "force " << i;
            EXPECT_TRUE(close(moment(i), -e.moment(i), M)) << "moment " << i;
        }
        EXPECT_TRUE(close(held(0), 0.0, P));
        EXPECT_TRUE(close(held(2), 0.0, P));
        EXPECT_TRUE(close(held(4), 0.0, M));
    }
}

TEST(DofConstraint, MapRefusesChainsAndSecondConstraints)
{
    struct Row
    {
        const char* what;
        int node, dir;
        std::vector<CDofMap::Term> terms;
        bool accepted;
    };
    // Node 1 X already follows node 0 X.
    const Row rows[] = {
        {"a free direction following another", 2, 0, {{0, 0, 1.0}}, true},
        {"a direction constrained twice", 1, 0, {{0, 1, 1.0}}, false},
        {"a direction following a constrained one", 2, 1, {{1, 0, 1.0}}, false},
        {"a direction that another follows", 0, 0, {{3, 0, 1.0}}, false},
        {"a direction following itself", 3, 2, {{3, 2, 1.0}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CDofMap dofs;
        dofs.reset(4);
        ASSERT_TRUE(dofs.constrain(1, 0, {{0, 0, 1.0}}));
        const CDofMap::State before = dofs.state(row.node, row.dir);
        EXPECT_EQ(dofs.constrain(row.node, row.dir, row.terms), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(dofs.state(row.node, row.dir), before);
        }
        dofs.number();
        for (int n = 0; n < 4; ++n)
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(dofs.equation(n, d) < 0, dofs.state(n, d) == CDofMap::State::Constrained);
    }
}

TEST(DofConstraint, NodeOnTwoFloorsIsReported)
{
    Model m = floorFrame();
    addCase(m).nodalLoads.push_back(nodalLoad(0, 0, 1.0));
    CAnalysisOptions options = withFloor();
    options.extraKinds.push_back([] { return std::make_unique<RigidFloor>(0, std::vector<int>{2}); });
    CLinearStaticAnalysis analysis(m, options);
    EXPECT_EQ(analysis.run(), TASK_RIGIDDIAPHRAGM_FAILED);
    ASSERT_EQ(analysis.diagnostics().size(), 1u);
    EXPECT_EQ(analysis.diagnostics()[0].index, 2);
}
