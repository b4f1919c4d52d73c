// Modes of frames as they are drawn, one element per member, where the members' own vibration
// between their joints takes part: members are divided inside where it comes near the modes, and
// the modes match those of the frame divided finely by the user, by shape and frequency; frames
// whose members are far stiffer than their modes are left as they are.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/DividedModalAnalysis.h"
#include "QMTEngineering/fea/DofMap.h"
#include "QMTEngineering/fea/ModalAnalysis.h"

#include <Eigen/QR>
#include <gtest/gtest.h>

#include <cmath>

using namespace featest;

namespace {

// A pyramid of four members (N, mm, t): its apex (node 0) at (0, 0, 1000), its feet fixed at
// (+-1200, +-900, 0); sections of 36 mm^2, Iy = Iz = 492 mm^4, J = 1000 mm^4; steel of 7.85e-9
// t/mm^3 whose weight is the only mass. Each member passes through `inner` nodes of the user's,
// evenly along it (0: one element per member as drawn).
Model pyramid(int inner)
{
    Model m;
    m.verticalAxis = 2;
    m.gravity = 9810.0;
    addNode(m, 0.0, 0.0, 1000.0);
    const double feet[4][2] = {{1200.0, 900.0}, {-1200.0, 900.0}, {-1200.0, -900.0}, {1200.0, -900.0}};
    for (const auto& f : feet)
        addNode(m, f[0], f[1], 0.0, Model::kAllDirections);
    for (int k = 1; k <= 4; ++k) {
        const int b = addMember(m, k, 0, 36.0, 492.0, 492.0, 1000.0);
        Model::Member& mb = m.members[size_t(b)];
        mb.E = 200000.0;
        mb.G = 79300.0;
        mb.weightDensity = 7.85e-9 * m.gravity;
        const Eigen::Vector3d foot = m.nodes[size_t(k)].position, apex = m.nodes[0].position;
        for (int i = 1; i <= inner; ++i) {
            const Eigen::Vector3d p = foot + (apex - foot) * i / (inner + 1);
            mb.innerNodes.push_back(addNode(m, p.x(), p.y(), p.z()));
        }
    }
    addCase(m, "Dead").selfWeight = {0.0, 0.0, -1.0};
    m.massCases = {{0, 1.0}};
    m.massAxis = 2;
    return m;
}

struct Modes
{
    Eigen::VectorXd omega;
    Eigen::MatrixXd stations; // translations at every member's stations, a column per mode
    Eigen::MatrixXd apex;     // the apex's six displacements, a column per mode
    int resultNodes = 0;
};

// The translations along every member (at its result stations) and of the apex in each mode of
// an analysis, from the results recovered on it.
Modes shapesOf(CLinearStaticAnalysis& statics, const CModalAnalysis& modal)
{
    const int count = int(modal.modes().size());
    Eigen::MatrixXd u(statics.equationCount(), count);
    std::vector<std::string> names;
    Modes out;
    out.omega.resize(count);
    for (int k = 0; k < count; ++k) {
        u.col(k) = modal.modes()[size_t(k)].shape;
        out.omega(k) = modal.modes()[size_t(k)].omega;
        names.push_back("Mode " + std::to_string(k + 1));
    }
    CAnalysisResults results;
    EXPECT_EQ(statics.recoverSets(u, names, {}, results), TASK_SUCCESS);
    out.resultNodes = results.nodeCount();
    int rows = 0;
    for (int i = 0; i < results.memberCount(); ++i)
        rows += 3 * results.stationCount(i);
    out.stations.resize(rows, count);
    out.apex.resize(6, count);
    for (int k = 0; k < count; ++k) {
        for (int i = 0, r = 0; i < results.memberCount(); ++i)
            for (int j = 0; j < results.stationCount(i); ++j, r += 3)
                out.stations.block<3, 1>(r, k) = results.memberDisplacement(k, i, j);
        out.apex.col(k) = results.displacement(k, 0);
    }
    return out;
}

// The share (0 to 1) of shape v that the shapes of `basis` (columns) span.
double spanned(const Eigen::VectorXd& v, const Eigen::MatrixXd& basis)
{
    if (basis.cols() == 0)
        return 0.0;
    const Eigen::VectorXd fit = basis * basis.colPivHouseholderQr().solve(v);
    return fit.squaredNorm() / v.squaredNorm();
}

} // namespace

// The pyramid's lowest six modes with one element per member: the apex turned by the members'
// own bending, at about their fixed-pinned frequency, where a two-node member comes out a third
// too stiff, and the members bending with the apex at rest. Divided inside, each matches by its
// shape along the members a mode of the frame whose members are divided into 16 by the user,
// within 2 % of its frequency; the results hold the user's five nodes only.
TEST(DividedModalAnalysis, PyramidMatchesTheFinelyDividedFrame)
{
    const Model coarse = pyramid(0), fine = pyramid(15);
    CAnalysisOptions options;
    options.memberStations = 21;

    CLinearStaticAnalysis fineStatics(fine, options);
    ASSERT_EQ(fineStatics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(fineStatics.factor(), TASK_SUCCESS);
    CModalAnalysis fineModal(fineStatics, 16);
    ASSERT_EQ(fineModal.run(), TASK_SUCCESS);
    const Modes reference = shapesOf(fineStatics, fineModal);

    CLinearStaticAnalysis statics(coarse, options);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(statics.factor(), TASK_SUCCESS);
    // As drawn, the lowest mode turns the apex a third too fast.
    {
        CModalAnalysis plain(statics, 1);
        ASSERT_EQ(plain.run(), TASK_SUCCESS);
        EXPECT_GT(plain.modes()[0].omega / reference.omega(0), 1.25);
    }
    CDividedModalAnalysis modal(statics, options, 6);
    ASSERT_EQ(modal.run(), TASK_SUCCESS);
    EXPECT_EQ(modal.dividedElements(), 4);
    EXPECT_GT(modal.hiddenNodes(), 4);
    ASSERT_EQ(modal.modal().modes().size(), 6u);
    const Modes found = shapesOf(modal.statics(), modal.modal());
    EXPECT_EQ(found.resultNodes, 5);

    int turning = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        // The fine modes within 2 % of this one's frequency span its shape.
        std::vector<int> near;
        for (int j = 0; j < reference.omega.size(); ++j)
            if (std::abs(reference.omega(j) / found.omega(k) - 1.0) < 0.02)
                near.push_back(j);
        Eigen::MatrixXd basis(reference.stations.rows(), Eigen::Index(near.size()));
        for (size_t j = 0; j < near.size(); ++j)
            basis.col(Eigen::Index(j)) = reference.stations.col(near[j]);
        EXPECT_GT(spanned(found.stations.col(k), basis), 0.98) << found.omega(k) << " rad/s";
        // The apex's translation and its turning: a mode turns it when its turn moves the
        // members' ends by more than a tenth of their largest translation.
        if (found.apex.col(k).tail<3>().norm() * 1800.0 > 0.1 * found.stations.col(k).cwiseAbs().maxCoeff())
            ++turning;
    }
    EXPECT_EQ(turning, 3);
}

// A frame whose floors' weight is far heavier than its members' own: its members' own vibration
// is far above its modes, and nothing is divided.
TEST(DividedModalAnalysis, StiffMembersUnderHeavyFloorsStayUndivided)
{
    Model m;
    m.activeDirections = Model::structureDirections(2);
    int left = addNode(m, 0.0, 0.0, 0.0, Model::kAllDirections),
        right = addNode(m, 240.0, 0.0, 0.0, Model::kAllDirections);
    Model::LoadCase& dead = addCase(m, "Dead");
    dead.selfWeight = {0.0, -1.0, 0.0};
    for (int storey = 1; storey <= 3; ++storey) {
        const int l = addNode(m, 0.0, 144.0 * storey, 0.0), r = addNode(m, 240.0, 144.0 * storey, 0.0);
        for (auto [a, b] : {std::pair{left, l}, std::pair{right, r}, std::pair{l, r}})
            m.members[size_t(addMember(m, a, b, 20.0, 500.0, 800.0, 10.0))].weightDensity = 0.000284;
        dead.nodalLoads.push_back(nodalLoad(l, 1, -20.0));
        dead.nodalLoads.push_back(nodalLoad(r, 1, -20.0));
        left = l;
        right = r;
    }
    m.massCases = {{0, 1.0}};
    CLinearStaticAnalysis statics(m);
    ASSERT_EQ(statics.setUp(), TASK_SUCCESS);
    ASSERT_EQ(statics.factor(), TASK_SUCCESS);
    CDividedModalAnalysis modal(statics, CAnalysisOptions(), 3);
    ASSERT_EQ(modal.run(), TASK_SUCCESS);
    EXPECT_EQ(modal.dividedElements(), 0);
    EXPECT_EQ(&modal.statics(), &statics);
}

// The pyramid's apex has no mass of its own, yet the frame has modes in which it moves the most
// of any point: the members' first axial modes, fixed at the feet and free at the apex, at about
// pi / (2 L) sqrt(E / rho), far above some sixty bending modes of the members. One element per
// member puts the apex's translation modes 12 % to 40 % below them (it has no bending modes for
// them to stand apart from); the model as the engine divides it for its six lowest modes has
// them within 2 % of the finely divided frame's, matched by the apex's direction of motion.
TEST(DividedModalAnalysis, PyramidApexTranslationModesAreTheMembersAxialModes)
{
    struct ApexMode
    {
        double omega;
        Eigen::Vector3d direction; // of the apex's translation
        bool most;                 // the apex moves the most of any point
        int index;                 // from 0, the lowest
    };
    auto modesOf = [](const Model& model, int count, CAnalysisModel* divided) {
        CLinearStaticAnalysis statics(model);
        EXPECT_EQ(statics.setUp(), TASK_SUCCESS);
        EXPECT_EQ(statics.factor(), TASK_SUCCESS);
        CModalAnalysis modal(statics, count);
        EXPECT_EQ(modal.run(), TASK_SUCCESS);
        if (divided)
            EXPECT_EQ(statics.divideElements(modal.modes().back().omega,
                                             CDividedModalAnalysis::kMargin * modal.modes().back().omega, *divided),
                      4);
        std::vector<ApexMode> out;
        const CDofMap& dofs = statics.dofMap();
        for (const CModalAnalysis::Mode& mode : modal.modes()) {
            auto moved = [&](int node, int from) {
                Eigen::Vector3d u = Eigen::Vector3d::Zero();
                for (int a = 0; a < 3; ++a)
                    if (const int eq = dofs.equation(node, from + a); eq >= 0)
                        u(a) = mode.shape(eq);
                return u;
            };
            double most = 0.0;
            for (int n = 1; n < int(model.nodes.size()); ++n)
                most = std::max(most, moved(n, 0).norm());
            const Eigen::Vector3d apex = moved(0, 0);
            out.push_back({mode.omega, apex.normalized(), apex.norm() > most, int(out.size())});
        }
        return out;
    };
    CAnalysisModel divided;
    const std::vector<ApexMode> drawn = modesOf(pyramid(0), 6, &divided);
    const std::vector<ApexMode> reference = modesOf(pyramid(15), 80, nullptr), found = modesOf(divided, 80, nullptr);
    // The one along a direction nearest in frequency, of the modes that pass.
    auto along = [](const std::vector<ApexMode>& modes, const ApexMode& to, bool (*passes)(const ApexMode&)) {
        const ApexMode* best = nullptr;
        for (const ApexMode& m : modes)
            if (passes(m) && std::abs(m.direction.dot(to.direction)) > 0.99
                && (!best || std::abs(m.omega - to.omega) < std::abs(best->omega - to.omega)))
                best = &m;
        return best;
    };
    const double L = std::sqrt(1200.0 * 1200.0 + 900.0 * 900.0 + 1000.0 * 1000.0);
    const double axial = M_PI / (2.0 * L) * std::sqrt(200000.0 / 7.85e-9);
    int translations = 0;
    for (const ApexMode& r : reference) {
        if (!r.most)
            continue;
        SCOPED_TRACE(r.omega);
        ++translations;
        EXPECT_NEAR(r.omega / axial, 1.0, 0.025);
        const ApexMode* f = along(found, r, [](const ApexMode& m) { return m.most; });
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->omega / r.omega, 1.0, 0.02);
        // As drawn, the three lowest modes turn the apex, the three highest move it.
        const ApexMode* d = along(drawn, r, [](const ApexMode& m) { return m.index >= 3; });
        ASSERT_TRUE(d);
        EXPECT_LT(d->omega / r.omega, 0.9);
    }
    EXPECT_EQ(translations, 3);
}
