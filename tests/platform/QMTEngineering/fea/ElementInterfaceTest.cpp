// A kind of element added through the element interface alone: an axial bar written here, set up
// from its own list, assembled, loaded and recovered by the analysis without the analysis knowing
// it. As a two-way bar it must give the answer of the engine's own truss members; as a
// tension-only bar it goes slack under compression through the state update.
#include "FeaTestModels.h"

#include "QMTEngineering/fea/AnalysisResults.h"
#include "QMTEngineering/fea/DiagnosticReporter.h"
#include "QMTEngineering/fea/ElementKind.h"

#include <memory>

using namespace featest;

namespace {

struct BarData
{
    int node1, node2;
    double EA;
    bool tensionOnly = false;
};

class AxialBar : public CFiniteElement
{
public:
    AxialBar(int index, const BarData& data, const Model& model) : mIndex(index), mData(data)
    {
        const Eigen::Vector3d d = model.nodes[data.node2].position - model.nodes[data.node1].position;
        mLength = d.norm();
        mAxis = d / mLength;
    }

    CAnalysisDiagnostic::Object object() const override { return CAnalysisDiagnostic::Object::None; }
    int index() const override { return mIndex; }
    std::string name(const CAnalysisModel&) const override { return "Bar " + std::to_string(mIndex + 1); }
    int nodeCount() const override { return 2; }
    int node(int i) const override { return i == 0 ? mData.node1 : mData.node2; }
    void stiffness(Eigen::MatrixXd& k) const override
    {
        k.setZero(12, 12);
        if (!mActive)
            return;
        const Eigen::Matrix3d b = mData.EA / mLength * mAxis * mAxis.transpose();
        k.block<3, 3>(0, 0) = b;
        k.block<3, 3>(6, 6) = b;
        k.block<3, 3>(0, 6) = -b;
        k.block<3, 3>(6, 0) = -b;
    }

    bool hasState() const override { return mData.tensionOnly; }
    void updateState(const Eigen::VectorXd& u, Eigen::MatrixXd& kt, Eigen::VectorXd& r) override
    {
        mActive = elongation(u) >= 0.0;
        stiffness(kt);
        r.noalias() = kt * u;
    }
    bool isActive() const override { return mActive; }
    void commitState() override { mCommitted = mActive; }
    void revertState() override { mActive = mCommitted; }

    double elongation(const Eigen::VectorXd& u) const { return mAxis.dot(u.segment<3>(6) - u.segment<3>(0)); }
    double tension(const Eigen::VectorXd& u) const { return mActive ? mData.EA / mLength * elongation(u) : 0.0; }

private:
    int mIndex;
    BarData mData;
    Eigen::Vector3d mAxis;
    double mLength = 0.0;
    bool mActive = true, mCommitted = true;
};

// The bars' results: tension per case and bar.
using BarForces = std::vector<std::vector<double>>;

class BarKind : public CElementKind
{
public:
    BarKind(std::vector<BarData> bars, std::shared_ptr<BarForces> forces)
        : mData(std::move(bars)), mForces(std::move(forces))
    {
    }

    void setUp(const CAnalysisModel& model, CDiagnosticReporter& rep) override
    {
        mBars.clear();
        for (int i = 0; i < int(mData.size()); ++i) {
            mBars.emplace_back(i, mData[i], model);
            if (!(mData[i].EA > 0.0))
                rep.add(TASK_EQUATION_SETUP_FAILED, CAnalysisDiagnostic::Object::None, i, 0, -1,
                        mBars.back().name(model) + " has no stiffness.");
        }
    }
    int elementCount() const override { return int(mBars.size()); }
    CFiniteElement& element(int i) override { return mBars[size_t(i)]; }

    void recover(const CAnalysisModel&, CAnalysisResults& results, Eigen::MatrixXd& nodeForce) const override
    {
        mForces->assign(size_t(results.caseCount()), std::vector<double>(mBars.size(), 0.0));
        Eigen::VectorXd u(12), r;
        Eigen::MatrixXd k;
        for (int c = 0; c < results.caseCount(); ++c)
            for (size_t i = 0; i < mBars.size(); ++i) {
                const AxialBar& bar = mBars[i];
                for (int p = 0; p < 2; ++p)
                    u.segment<6>(6 * p) = results.displacement(c, bar.node(p));
                (*mForces)[size_t(c)][i] = bar.tension(u);
                bar.stiffness(k);
                r = k * u;
                for (int p = 0; p < 2; ++p)
                    nodeForce.block<6, 1>(6 * bar.node(p), c) += r.segment<6>(6 * p);
            }
    }

private:
    std::vector<BarData> mData;
    std::vector<AxialBar> mBars;
    std::shared_ptr<BarForces> mForces;
};

CAnalysisOptions withBars(const std::vector<BarData>& bars, const std::shared_ptr<BarForces>& forces)
{
    CAnalysisOptions options;
    options.extraKinds.push_back([bars, forces] { return std::make_unique<BarKind>(bars, forces); });
    return options;
}

constexpr double kA = 4.0;

struct Truss
{
    Model model;               // nodes, supports and loads, no elements
    std::vector<BarData> bars; // node pairs, EA = kE kA
};

// A plane Pratt truss of four panels, pinned and on a roller, loaded at its bottom chord.
Truss prattTruss()
{
    Truss t;
    t.model.activeDirections = Model::structureDirections(1);
    for (int i = 0; i <= 4; ++i)
        addNode(t.model, 120.0 * i, 0.0, 0.0, i == 0 ? Model::DX | Model::DY : i == 4 ? Model::DY : 0u);
    for (int i = 1; i <= 3; ++i)
        addNode(t.model, 120.0 * i, 96.0, 0.0);
    auto bar = [&](int a, int b) { t.bars.push_back({a, b, kE * kA}); };
    for (int i = 0; i < 4; ++i)
        bar(i, i + 1); // bottom chord
    for (int i = 5; i < 7; ++i)
        bar(i, i + 1);    // top chord
    bar(0, 5), bar(4, 7); // end diagonals
    for (int i = 1; i <= 3; ++i)
        bar(i, i + 4);    // verticals
    bar(5, 2), bar(7, 2); // inner diagonals
    Model::LoadCase& lc = addCase(t.model, "Panel loads");
    for (int i = 1; i <= 3; ++i)
        lc.nodalLoads.push_back(nodalLoad(i, 1, -10.0 * i));
    addCase(t.model, "Sway").nodalLoads.push_back(nodalLoad(6, 0, 7.0));
    return t;
}

// A tripod: three pinned feet and an apex loaded along all three axes.
Truss tripod(int structureType)
{
    Truss t;
    t.model.activeDirections = Model::structureDirections(structureType);
    const unsigned pinned = Model::kTranslations;
    addNode(t.model, 0.0, 0.0, 0.0, pinned);
    addNode(t.model, 200.0, 0.0, 30.0, pinned);
    addNode(t.model, 60.0, 0.0, 180.0, pinned);
    addNode(t.model, 80.0, 150.0, 70.0);
    for (int foot = 0; foot < 3; ++foot)
        t.bars.push_back({foot, 3, kE * kA});
    Model::NodalLoad l;
    l.node = 3;
    l.values << 3.0, -20.0, 5.0, 0.0, 0.0, 0.0;
    addCase(t.model, "Apex").nodalLoads.push_back(l);
    return t;
}

// The same truss with the engine's own truss members instead of the bars.
Model withTrussMembers(const Truss& t)
{
    Model m = t.model;
    for (const BarData& b : t.bars) {
        const int i = addMember(m, b.node1, b.node2, kA);
        m.members[i].truss = true;
    }
    return m;
}

} // namespace

TEST(ElementInterface, AxialBarKindGivesTheTrussAnswer)
{
    struct Row
    {
        const char* name;
        Truss truss;
    };
    const Row rows[] = {{"plane Pratt truss", prattTruss()},
                        {"tripod in a space truss", tripod(3)},
                        {"tripod in a space frame (rotations held where only bars meet)", tripod(4)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Model reference = withTrussMembers(row.truss);
        CLinearStaticAnalysis expected(reference);
        ASSERT_EQ(expected.run(), TASK_SUCCESS);

        auto forces = std::make_shared<BarForces>();
        CLinearStaticAnalysis actual(row.truss.model, withBars(row.truss.bars, forces));
        ASSERT_EQ(actual.run(), TASK_SUCCESS);
        EXPECT_EQ(actual.equationCount(), expected.equationCount());

        const CAnalysisResults& e = expected.results();
        const CAnalysisResults& a = actual.results();
        ASSERT_EQ(a.caseCount(), e.caseCount());
        ASSERT_EQ(forces->size(), size_t(e.caseCount()));
        double scale = 0.0;
        for (int c = 0; c < e.caseCount(); ++c)
            for (int n = 0; n < e.nodeCount(); ++n)
                scale = std::max(
                    {scale, e.displacement(c, n).cwiseAbs().maxCoeff(), e.reaction(c, n).cwiseAbs().maxCoeff()});
        ASSERT_GT(scale, 0.0);
        for (int c = 0; c < e.caseCount(); ++c) {
            EXPECT_TRUE(a.resultCase(c).valid);
            for (int n = 0; n < e.nodeCount(); ++n)
                for (int dir = 0; dir < 6; ++dir) {
                    EXPECT_TRUE(close(a.displacement(c, n)(dir), e.displacement(c, n)(dir), scale))
                        << "case " << c << " node " << n << " displacement " << dir;
                    EXPECT_TRUE(close(a.reaction(c, n)(dir), e.reaction(c, n)(dir), scale))
                        << "case " << c << " node " << n << " reaction " << dir;
                }
            // Tension is the negative of the axial end force at the member's start.
            for (size_t i = 0; i < row.truss.bars.size(); ++i)
                EXPECT_TRUE(close((*forces)[c][i], -e.memberEndForces(c, int(i))(0), scale))
                    << "case " << c << " bar " << i;
        }
    }
}

namespace {

// A braced panel of a plane truss: columns and a top beam of the engine's truss members, with
// tension-only bars across both diagonals; a horizontal load P at the top left.
constexpr double kWidth = 240.0, kHeight = 144.0;

Model bracedPanel(double P, std::vector<BarData>& bars)
{
    Model m = trussPanel(kWidth, kHeight, 12.0);
    bars = {{0, 3, kE * kA, true}, {1, 2, kE * kA, true}};
    addCase(m).nodalLoads.push_back(nodalLoad(2, 0, P));
    return m;
}

} // namespace

TEST(ElementInterface, TensionOnlyBarGoesSlackUnderCompression)
{
    const double diagonal = std::hypot(kWidth, kHeight);
    for (const double P : {15.0, -15.0}) {
        SCOPED_TRACE(P > 0 ? "load to the right: the diagonal from the bottom right is compressed"
                           : "load to the left: the diagonal from the bottom left is compressed");
        std::vector<BarData> bars;
        const Model model = bracedPanel(P, bars);
        auto forces = std::make_shared<BarForces>();
        BarKind* kind = nullptr;
        CAnalysisOptions options;
        options.extraKinds.push_back([&] {
            auto k = std::make_unique<BarKind>(bars, forces);
            kind = k.get();
            return k;
        });
        CLinearStaticAnalysis analysis(model, options);
        ASSERT_EQ(analysis.setUp(), TASK_SUCCESS);
        ASSERT_NE(kind, nullptr);
        ASSERT_EQ(analysis.factor(), TASK_SUCCESS);
        ASSERT_EQ(analysis.solve(), TASK_SUCCESS);
        // Both bars start active; one is compressed and goes slack. Taken back, the trial state
        // returns to the kept one (both active).
        ASSERT_TRUE(analysis.updateElementStates(0));
        EXPECT_NE(kind->element(0).isActive(), kind->element(1).isActive());
        analysis.revertElementStates();
        EXPECT_TRUE(kind->element(0).isActive() && kind->element(1).isActive());
        // The second solution leaves the other in tension and changes nothing more.
        int solutions = 1;
        while (analysis.updateElementStates(0)) {
            ASSERT_LT(solutions, 5) << "the states do not settle";
            ASSERT_EQ(analysis.assemble(), TASK_SUCCESS);
            ASSERT_EQ(analysis.factor(), TASK_SUCCESS);
            ASSERT_EQ(analysis.solve(), TASK_SUCCESS);
            ++solutions;
        }
        EXPECT_EQ(solutions, 2);
        analysis.commitElementStates();
        ASSERT_EQ(analysis.recover(), TASK_SUCCESS);

        const int taut = P > 0 ? 0 : 1, slack = 1 - taut;
        EXPECT_TRUE(kind->element(taut).isActive());
        EXPECT_FALSE(kind->element(slack).isActive());
        EXPECT_EQ(kind->element(slack).name(model), "Bar " + std::to_string(slack + 1));
        // The panel is then statically determinate: the taut diagonal carries the whole shear.
        const CAnalysisResults& r = analysis.results();
        EXPECT_TRUE(close((*forces)[0][taut], std::abs(P) * diagonal / kWidth));
        EXPECT_EQ((*forces)[0][slack], 0.0);
        EXPECT_TRUE(close(r.reaction(0, 0)(0) + r.reaction(0, 1)(0), -P));
        // The same answer as the panel built with the taut diagonal alone.
        std::vector<BarData> unused;
        Model single = bracedPanel(P, unused);
        const int i = addMember(single, bars[taut].node1, bars[taut].node2, kA);
        single.members[i].truss = true;
        CLinearStaticAnalysis reference(single);
        ASSERT_EQ(reference.run(), TASK_SUCCESS);
        for (int n = 0; n < 4; ++n)
            for (int dir = 0; dir < 2; ++dir) {
                EXPECT_TRUE(close(r.displacement(0, n)(dir), reference.results().displacement(0, n)(dir), 1e-3));
                EXPECT_TRUE(close(r.reaction(0, n)(dir), reference.results().reaction(0, n)(dir), std::abs(P)));
            }
        // Kept, the slack state is what a step taken back returns to.
        analysis.revertElementStates();
        EXPECT_FALSE(kind->element(slack).isActive());
    }
}

TEST(ElementInterface, PanelWithItsOnlyDiagonalSlackIsAMechanism)
{
    // One tension-only diagonal, compressed: once it is slack nothing holds the panel sideways,
    // and the factorisation names a node and direction of the top.
    std::vector<BarData> bars;
    const Model model = bracedPanel(15.0, bars);
    bars.erase(bars.begin()); // keep the diagonal from the bottom right, which this load compresses
    auto forces = std::make_shared<BarForces>();
    CLinearStaticAnalysis analysis(model, withBars(bars, forces));
    ASSERT_EQ(analysis.setUp(), TASK_SUCCESS);
    ASSERT_EQ(analysis.factor(), TASK_SUCCESS);
    ASSERT_EQ(analysis.solve(), TASK_SUCCESS);
    ASSERT_TRUE(analysis.updateElementStates(0));
    ETTaskError e = analysis.assemble();
    if (e == TASK_SUCCESS)
        e = analysis.factor();
    EXPECT_EQ(e, TASK_NONPOSITIVE_DEFINITE_STIFFNESS);
    ASSERT_FALSE(analysis.diagnostics().empty());
    const CAnalysisDiagnostic& d = analysis.diagnostics().back();
    EXPECT_EQ(d.object, CAnalysisDiagnostic::Object::Node);
    EXPECT_TRUE(d.index == 2 || d.index == 3) << d.text;
    EXPECT_EQ(d.direction, unsigned(Model::DX)) << d.text;
}
