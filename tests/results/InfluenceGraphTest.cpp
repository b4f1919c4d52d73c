// The influence graphs: what they hand the chart for a unit load travelling along a moving load's
// path member or along a chain of members (closed forms on simple spans), the choice of curves at
// a node, the marks along a chain, and what they leave alone.
#include "results/MemberInfluenceView.h"
#include "results/MultiMemberInfluenceView.h"

#include "QMTCore/Units.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Truck.h"
#include "QMTEngineering/InfluenceLines.h"
#include "platform/QMTEngineering/ProjectBuilder.h"
#include "results/RecordingGraph.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;
using graphtest::Recording;
using W = CWindowFilter;

namespace {

using InfluenceGraph = Recording<CMemberInfluenceView>;
using ChainInfluenceGraph = Recording<CMultiMemberInfluenceView>;

constexpr int kStations = 9;

class InfluenceGraphTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theStructure.setType(esPlaneFrame);
        theMovingLoadManager.clear();
        theMovingLoadManager.setSteppingPoints(kStations);
    }
    void TearDown() override
    {
        theMovingLoadManager.clear();
        ProjectFixture::TearDown();
    }

    // A beam along X of spans of length L, pinned at its start and on rollers at every other
    // joint; a one-axle truck case "Truck" along the members, analysed.
    std::vector<CMember*> beam(int spans, double L)
    {
        std::vector<CMember*> members;
        nodes.assign(1, node(0, 0, 0, edX | edY));
        for (int s = 1; s <= spans; ++s) {
            nodes.push_back(node(L * s, 0, 0, edY));
            members.push_back(member(nodes[size_t(s - 1)], nodes[size_t(s)]));
        }
        truck = serviceCase("Truck");
        CTruck t(trUser);
        t.name(QStringLiteral("One axle"));
        t.addAxleLoad(-10.0, 0.0);
        for (CMember* m : members) {
            auto* ml = new CMovingLoad(QStringLiteral("Truck"), *m, edY);
            ml->setTruck(t);
            EXPECT_TRUE(truck->add(ml));
        }
        EXPECT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
        return members;
    }

    template <class G>
    std::unique_ptr<G> graphOn(CLoadCase* lc, CMember* at, double distance, CNode* n, std::initializer_list<int> kinds)
    {
        auto g = std::make_unique<G>();
        g->resize(900, 700);
        g->filter().setLoadCase(lc);
        g->filter().setMember(at);
        g->filter().setNode(n);
        g->filter().setInfluenceDistance(distance);
        g->filter().setMemberGraphStyle(0);
        for (int p = 0; p < 6; ++p)
            g->filter().memberFilter().setPlotType(p, 0);
        int p = 0;
        for (int k : kinds)
            g->filter().memberFilter().setPlotType(p++, k);
        for (int sw : {W::showReactionFX, W::showReactionFY, W::showReactionFZ, W::showReactionMX, W::showReactionMY,
                       W::showReactionMZ, W::graphDisplacementX, W::graphDisplacementY, W::graphDisplacementZ})
            g->filter().setFlag(sw, false);
        return g;
    }
    template <class G>
    static QStringList labels(const G& g)
    {
        QStringList out;
        for (const auto& [s, series] : g.series)
            if (s > 0)
                out << series.label;
        return out;
    }
    static double display(int unit, double v) { return Units::displayValue(ETUnit(unit), v); }

    std::vector<CNode*> nodes;
    CServiceCase* truck = nullptr;
};

// A simply supported span: the midspan moment's influence line is a triangle peaking at L / 4;
// the left reaction runs from 1 to 0.
TEST_F(InfluenceGraphTest, SimpleSpanMomentAndReactionAgainstClosedForms)
{
    const double L = 240.0;
    CMember* span = beam(1, L).front();

    auto g = graphOn<InfluenceGraph>(truck, span, L / 2, nullptr, {emrMomentZ, emrMomentZ, emrShearY});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_TRUE(g->calls.contains(QStringLiteral("change")));
    // A kind held by two plots is one curve.
    EXPECT_EQ(g->calls.filter(QStringLiteral("counts")), QStringList{QStringLiteral("counts 2 9 2 0")});
    EXPECT_EQ(labels(*g), (QStringList{"Mz", "Vy"}));
    ASSERT_EQ(g->points, kStations);
    for (int k = 0; k < kStations; ++k) {
        const double x = L * k / (kStations - 1);
        EXPECT_NEAR(g->series[0].values[size_t(k)], display(unLength, x), 1e-9);
        EXPECT_NEAR(g->series[1].values[size_t(k)], display(unMoment, x <= L / 2 ? x / 2 : (L - x) / 2), 1e-6);
    }
    EXPECT_NEAR(g->series[1].values[4], display(unMoment, L / 4), 1e-6);
    EXPECT_EQ(g->series[1].unit, Units::showUnit(unMoment));
    ASSERT_EQ(g->marks.size(), 2u);
    EXPECT_EQ(g->marks[0].second, QStringLiteral("Node: %1").arg(nodes[0]->name()));
    EXPECT_NEAR(g->marks[1].first, display(unLength, L), 1e-9);
    ASSERT_EQ(g->lines.size(), 3);
    EXPECT_TRUE(g->lines[1].startsWith(QStringLiteral("Truck On Member %1|").arg(span->name())));
    EXPECT_TRUE(g->lines[2].startsWith(
        QStringLiteral("1 Kip Influence On %1 @ %2 From Start|").arg(span->name(), Units::show(unLength, L / 2))));

    // The left support as the influence point: its reactions, chosen by default.
    auto r = graphOn<InfluenceGraph>(truck, nullptr, 0.0, nodes[0], {});
    r->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(labels(*r), (QStringList{"Fy", "Fx"}));
    EXPECT_TRUE(r->filter().flag(W::showReactionFY));
    EXPECT_TRUE(r->filter().flag(W::showReactionFX));
    for (int k = 0; k < kStations; ++k) {
        const double x = L * k / (kStations - 1);
        EXPECT_NEAR(r->series[1].values[size_t(k)], display(unForce, 1.0 - x / L), 1e-9);
        EXPECT_NEAR(r->series[2].values[size_t(k)], 0.0, 1e-9);
    }
    EXPECT_TRUE(r->lines[2].startsWith(QStringLiteral("1 Kip Influence On %1|").arg(nodes[0]->name())));
    // The roller: a reaction up and a displacement along the beam.
    auto roller = graphOn<InfluenceGraph>(truck, nullptr, 0.0, nodes[1], {});
    roller->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(labels(*roller), (QStringList{"Fy", "Dx"}));
}

// Which node switches count: a force where the node is supported, a displacement where it is
// free; the others are switched off in the filter and stay off.
TEST_F(InfluenceGraphTest, NodeSwitchesCountOnlyWhereTheyMeanSomething)
{
    beam(1, 240.0);
    struct Row
    {
        const char* what;
        int node;
        std::vector<int> on;
        QStringList expected;
        std::vector<int> off;
    };
    const std::vector<Row> rows = {
        {"pinned: no displacement along Y, no moment",
         0,
         {W::graphDisplacementY, W::showReactionFY, W::showReactionMZ},
         {"Fy"},
         {W::graphDisplacementY, W::showReactionMZ}},
        {"roller: free along X",
         1,
         {W::showReactionFX, W::graphDisplacementX, W::showReactionFY},
         {"Fy", "Dx"},
         {W::showReactionFX}},
        {"plane frame: nothing along Z",
         1,
         {W::graphDisplacementZ, W::showReactionFZ, W::showReactionFY},
         {"Fy"},
         {W::graphDisplacementZ, W::showReactionFZ}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto g = graphOn<InfluenceGraph>(truck, nullptr, 0.0, nodes[size_t(row.node)], {});
        for (int sw : row.on)
            g->filter().setFlag(sw, true);
        g->FillGraph(nullptr, 0, 0);
        EXPECT_EQ(labels(*g), row.expected);
        for (int sw : row.off)
            EXPECT_FALSE(g->filter().flag(sw));
        g->reset();
        g->FillGraph(nullptr, 0, 0);
        EXPECT_EQ(labels(*g), row.expected);
    }
}

// A stored distance off the member is taken as its middle; the title keeps what is stored.
TEST_F(InfluenceGraphTest, DistanceOffTheMemberStandsForItsMiddle)
{
    const double L = 240.0;
    CMember* span = beam(1, L).front();
    auto mid = graphOn<InfluenceGraph>(truck, span, L / 2, nullptr, {emrMomentZ});
    mid->FillGraph(nullptr, 0, 0);
    for (double stored : {2 * L, -10.0}) {
        SCOPED_TRACE(stored);
        auto g = graphOn<InfluenceGraph>(truck, span, stored, nullptr, {emrMomentZ});
        g->FillGraph(nullptr, 0, 0);
        EXPECT_EQ(g->series[1].values, mid->series[1].values);
        EXPECT_TRUE(g->lines[2].contains(QStringLiteral("@ %1 From Start").arg(Units::show(unLength, stored))));
        EXPECT_DOUBLE_EQ(g->filter().influenceDistance(), stored);
    }
}

// What the graphs leave alone: a case that is not a service case, a service case without moving
// loads (the single graph only), no influence point, a deleted member.
TEST_F(InfluenceGraphTest, WithoutWhatTheyNeedTheGraphsStayAsTheyWere)
{
    const double L = 240.0;
    CMember* span = beam(1, L).front();
    CServiceCase* dead = serviceCase("Dead");
    nodalLoad(dead, nodes[1], edY, -1.0);
    combination("Both", {{dead, 1.5}});
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    CLoadCase* both = theProject.loadCase(QStringLiteral("Both"));
    ASSERT_TRUE(both && both->areAnyResultsValid());

    for (CLoadCase* lc : std::initializer_list<CLoadCase*>{both, dead, nullptr}) {
        auto g = graphOn<InfluenceGraph>(lc, span, L / 2, nullptr, {emrMomentZ});
        g->FillGraph(nullptr, 0, 0);
        EXPECT_TRUE(g->calls.isEmpty());
    }
    auto none = graphOn<InfluenceGraph>(truck, nullptr, 0.0, nullptr, {emrMomentZ});
    none->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(none->calls.isEmpty());

    // The chain graph needs a service case, not moving loads.
    auto chainOnBoth = graphOn<ChainInfluenceGraph>(both, span, L / 2, nullptr, {emrMomentZ});
    chainOnBoth->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(chainOnBoth->calls.isEmpty());
    auto chainOnDead = graphOn<ChainInfluenceGraph>(dead, span, L / 2, nullptr, {emrMomentZ});
    chainOnDead->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(chainOnDead->calls.contains(QStringLiteral("change")));
    EXPECT_NEAR(chainOnDead->series[1].values[4], display(unMoment, L / 4), 1e-6);

    // A deleted influence member: no point, nothing done.
    auto g = graphOn<InfluenceGraph>(truck, span, L / 2, nullptr, {emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->panelCount(), 1);
    g->reset();
    CMember* loose = member(nodes[0], node(0, 100, 0));
    g->filter().setMember(loose);
    ASSERT_GT(theModel.remove(loose), 0);
    delete loose;
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_EQ(g->panelCount(), 1);
}

// One station per member: one point at distance 0.
TEST_F(InfluenceGraphTest, OneStationGivesOnePointAtTheStart)
{
    CMember* span = beam(1, 240.0).front();
    theMovingLoadManager.setSteppingPoints(1);
    auto g = graphOn<InfluenceGraph>(truck, nullptr, 0.0, nodes[0], {});
    g->filter().setFlag(W::showReactionFY, true);
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->points, 1);
    EXPECT_EQ(g->series[0].values, std::vector<double>{0.0});
    EXPECT_NEAR(g->series[1].values[0], display(unForce, 1.0), 1e-9);
    auto c = graphOn<ChainInfluenceGraph>(truck, span, 120.0, nullptr, {emrMomentZ});
    c->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(c->points, 1);
    EXPECT_TRUE(std::isfinite(c->series[1].values[0]));
}

// Across a chain of three spans: the reaction at the first inner support is 1 where the load
// stands on it and 0 at the other supports; every joint is marked; one analysis serves the chain.
TEST_F(InfluenceGraphTest, ChainOfThreeSpansRunsEndToEnd)
{
    const double L = 200.0;
    const std::vector<CMember*> spans = beam(3, L);
    auto* lines = dynamic_cast<CInfluenceLines*>(CMovingLoadManager::influenceSource());
    ASSERT_NE(lines, nullptr);
    auto g = graphOn<ChainInfluenceGraph>(truck, nullptr, 0.0, nodes[1], {});
    g->filter().setFlag(W::showReactionFY, true);
    g->setLoadPath(spans);
    const int before = lines->analyses();
    g->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(lines->analyses(), before + 1);
    ASSERT_TRUE(g->calls.contains(QStringLiteral("change")));
    ASSERT_EQ(g->points, 3 * kStations);
    EXPECT_EQ(labels(*g), QStringList{"Fy"});
    const auto& x = g->series[0].values;
    const auto& fy = g->series[1].values;
    EXPECT_NEAR(x.back(), display(unLength, 3 * L), 1e-9);
    EXPECT_NEAR(fy[0], 0.0, 1e-9);                               // at the first support
    EXPECT_NEAR(fy[kStations - 1], display(unForce, 1.0), 1e-9); // on the support itself
    EXPECT_NEAR(fy[kStations], display(unForce, 1.0), 1e-9);
    EXPECT_NEAR(fy[2 * kStations - 1], 0.0, 1e-9);
    EXPECT_NEAR(fy.back(), 0.0, 1e-9);
    ASSERT_EQ(g->marks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g->marks[size_t(i)].first, display(unLength, i * L), 1e-9);
        EXPECT_EQ(g->marks[size_t(i)].second, nodes[size_t(i)]->name());
    }
    EXPECT_TRUE(g->lines[1].startsWith(
        QStringLiteral("Truck On Members %1..%2|").arg(spans.front()->name(), spans.back()->name())));
    EXPECT_EQ(g->filter().member(), nullptr);

    // The same chain from the selection.
    auto s = graphOn<ChainInfluenceGraph>(truck, nullptr, 0.0, nodes[1], {});
    s->filter().setFlag(W::showReactionFY, true);
    for (CMember* m : spans)
        m->select();
    s->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(s->series[1].values, fy);

    // With a member as the point the load runs along it alone.
    auto m = graphOn<ChainInfluenceGraph>(truck, spans[1], L / 2, nullptr, {emrMomentZ});
    m->setLoadPath(spans);
    m->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(m->points, kStations);
    EXPECT_TRUE(m->lines[1].startsWith(QStringLiteral("Truck On Members %1|").arg(spans[1]->name())));
    ASSERT_EQ(m->marks.size(), 2u);
    EXPECT_EQ(m->marks[0].second, QStringLiteral("Node: %1").arg(nodes[1]->name()));
}

// With a node as the point, marks are thinned to about three member starts and the chain's end.
TEST_F(InfluenceGraphTest, NodeMarksAreThinnedAlongLongChains)
{
    struct Row
    {
        int members;
        std::vector<int> starts; // 1-based members whose start is marked
    };
    const double L = 100.0;
    for (const Row& row : std::vector<Row>{{7, {1, 3, 5, 7}}, {9, {1, 4, 7}}, {3, {1, 2, 3}}}) {
        SCOPED_TRACE(row.members);
        theModel.clear();
        theProject.newProject();
        theMovingLoadManager.setSteppingPoints(kStations);
        const std::vector<CMember*> spans = beam(row.members, L);
        auto g = graphOn<ChainInfluenceGraph>(truck, nullptr, 0.0, nodes[0], {});
        g->filter().setFlag(W::showReactionFY, true);
        g->setLoadPath(spans);
        g->FillGraph(nullptr, 0, 0);
        ASSERT_EQ(g->marks.size(), row.starts.size() + 1);
        for (size_t i = 0; i < row.starts.size(); ++i)
            EXPECT_NEAR(g->marks[i].first, display(unLength, (row.starts[i] - 1) * L), 1e-9);
        EXPECT_NEAR(g->marks.back().first, display(unLength, row.members * L), 1e-9);
        EXPECT_EQ(g->marks.back().second, nodes.back()->name());
        EXPECT_EQ(g->calls.filter(QStringLiteral("counts")),
                  QStringList{QStringLiteral("counts 1 %1 %2 0").arg(row.members * kStations).arg(g->marks.size())});
    }
}

// With a node as the point and a selection that is no chain, the node stays the point, fill after
// fill; the first selected member carries the load.
TEST_F(InfluenceGraphTest, NodeStaysThePointWhenTheSelectionIsNoChain)
{
    const std::vector<CMember*> spans = beam(3, 200.0);
    spans[0]->select();
    spans[2]->select();
    auto g = graphOn<ChainInfluenceGraph>(truck, nullptr, 0.0, nodes[1], {});
    g->filter().setFlag(W::showReactionFY, true);
    for (int fill = 0; fill < 2; ++fill) {
        g->reset();
        g->FillGraph(nullptr, 0, 0);
        EXPECT_EQ(g->filter().member(), nullptr);
        EXPECT_EQ(g->influenceNode(), nodes[1]);
        EXPECT_EQ(labels(*g), QStringList{"Fy"});
        ASSERT_EQ(g->memberChain().size(), 1u);
        EXPECT_EQ(g->memberChain().front(), spans[0]);
    }
}

} // namespace
