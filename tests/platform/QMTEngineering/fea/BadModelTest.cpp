// Models the analysis must refuse, each with the error code and the object and direction it names;
// and models that look odd but are sound.
#include "FeaTestModels.h"

#include <functional>
#include <set>

using namespace featest;
using Type = Model::MemberLoadType;
using Object = CAnalysisDiagnostic::Object;

namespace {

constexpr unsigned kAll = Model::kAllDirections;

// The smallest sound model, which most rows below spoil in one way. Node 0 is fixed at the origin,
// node 1 is free at x = 120, member 0 joins them, and load case 0 pushes node 1 along -Y. The rows
// rely on these indices. A nodal load names its direction by index, 1 for Y and 5 for RZ, while
// settlements and member loads take direction bits such as Model::DY.
Model cantilever(unsigned active = kAll)
{
    Model m;
    m.activeDirections = active;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, 120, 0, 0);
    addMember(m, 0, 1);
    addCase(m).nodalLoads.push_back(nodalLoad(1, 1, -1.0));
    return m;
}

// One refused model and the first diagnostic expected for it. Sets are used where a mechanism
// involves several nodes or directions, since the equation at which it shows up depends on how the
// equations are solved.
struct BadCase
{
    const char* name;
    std::function<Model()> build;
    ETTaskError code;
    Object object;
    std::set<int> indices;         // any of these objects may be named
    std::set<unsigned> directions; // empty: any direction
};

const std::vector<BadCase>& badCases()
{
    // A local static, so the table is built on the first call and the returned reference stays
    // valid while the parameterised tests are being registered.
    static const std::vector<BadCase> cases = {
        {"ZeroLengthMember",
         [] {
             // Node 2 lies exactly on node 1, so member 1 between them has length 0; member 0
             // stays sound and must not be named.
             Model m = cantilever();
             addNode(m, 120, 0, 0);
             addMember(m, 1, 2);
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {1},
         {}},
        {"MemberWithoutSection",
         [] {
             // Only Iz is cleared: one missing section property is enough for the member to be
             // refused.
             Model m = cantilever();
             m.members[0].Iz = 0.0;
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {}},
        {"MemberWithoutMaterial",
         [] {
             Model m = cantilever();
             m.members[0].E = 0.0;
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {}},
        {"DisconnectedNode",
         [] {
             // Node 2 has no member, spring or support. It is refused outright, unlike the free
             // rotations in SoundModels, which belong to nodes that members hold in place.
             Model m = cantilever();
             addNode(m, 50, 50, 0);
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Node,
         {2},
         {}},
        {"BeamFreeToRollAboutItsAxis",
         [] {
             // The member lies along X and both ends hold translations only. Bending still resists
             // RY and RZ at the ends, but nothing resists a common twist, so RX may be named at
             // either node.
             Model m = cantilever();
             m.nodes[0].fixed = Model::kTranslations;
             m.nodes[1].fixed = Model::kTranslations;
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Node,
         {0, 1},
         {Model::RX}},
        {"PortalWithPinsEverywhereSways",
         [] {
             // The columns stand on pins and the beam is released in RZ at both ends, so each
             // column can turn about its base and the frame sways without resistance. Any node may
             // be named, in DX or RZ.
             Model m;
             m.activeDirections = Model::structureDirections(2);
             addNode(m, 0, 0, 0, Model::DX | Model::DY);
             addNode(m, 0, 144, 0);
             addNode(m, 240, 144, 0);
             addNode(m, 240, 0, 0, Model::DX | Model::DY);
             addMember(m, 0, 1);
             addMember(m, 1, 2);
             addMember(m, 2, 3);
             m.members[1].releases1 = m.members[1].releases2 = Model::RZ;
             addCase(m).nodalLoads.push_back(nodalLoad(1, 0, 1.0));
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Node,
         {0, 1, 2, 3},
         {Model::DX, Model::RZ}},
        {"NegativeSpringSupport",
         [] {
             Model m = cantilever();
             // The negative spring must outweigh the bending stiffness the member itself gives the
             // tip, about 3 E I / L^3; a weaker one would leave the stiffness matrix positive
             // definite and the model would be solved.
             m.nodes[1].springSupport[1] = -100.0;
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Node,
         {1},
         {Model::DY, Model::RZ}},
        {"TrussNodeFreeSideways",
         [] {
             // A truss member along X resists only a change of its length, so nothing holds node 1
             // along Y, which is also where the load acts.
             Model m = cantilever(Model::structureDirections(3));
             m.members[0].truss = true;
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Node,
         {1},
         {Model::DY}},
        {"MomentOnNodeOfTrussMembers",
         [] {
             Model m = cantilever();
             // The supports and the truss member hold all translations of node 1. Its rotations
             // have no stiffness, which is accepted while they are unloaded, but the moment about
             // Z (index 5) has nothing to resist it.
             m.nodes[1].fixed = Model::DY | Model::DZ;
             m.members[0].truss = true;
             m.loadCases[0].nodalLoads.push_back(nodalLoad(1, 5, 1.0));
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Node,
         {1},
         {Model::RZ}},
        {"TorqueOnTrussMember",
         [] {
             Model m = cantilever();
             // With both nodes fully fixed no node can be at fault: the torque acts on the truss
             // member itself, so the member is named.
             m.nodes[1].fixed = kAll;
             m.members[0].truss = true;
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Uniform, Model::RX, 0.5));
             return m;
         },
         TASK_NONPOSITIVE_DEFINITE_STIFFNESS,
         Object::Member,
         {0},
         {}},
        {"SettlementWithoutSupport",
         [] {
             Model m = cantilever();
             // Node 1 is free along Y, and a displacement can be prescribed only where a support
             // holds the node.
             m.loadCases[0].settlements.push_back({1, Model::DY, 0.25});
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Node,
         {1},
         {Model::DY}},
        {"LoadBeyondTheMember",
         [] {
             Model m = cantilever();
             // The load is placed at 130 on a member 120 long.
             m.loadCases[0].memberLoads.push_back(memberLoad(0, Type::Point, Model::DY, 1.0, 0.0, 130.0, 0.0, false));
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {Model::DY}},
        {"RigidZonesLongerThanMember",
         [] {
             Model m = cantilever();
             // 60 + 60 equals the length of 120, so no flexible part remains: reaching the length
             // is already refused, not only passing it.
             m.members[0].rigidZone1 = 60.0;
             m.members[0].rigidZone2 = 60.0;
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {}},
        {"PanelZonesLongerThanMember",
         [] {
             Model m = cantilever();
             // Rigid and panel zones count together: 30 + 40 + 51 = 121 against a length of 120.
             // The panel zones alone, 91, would fit.
             m.members[0].rigidZone1 = 30.0;
             m.members[0].panelZone1 = 40.0;
             m.members[0].panelZone2 = 51.0;
             m.members[0].panelFactor1 = m.members[0].panelFactor2 = 0.5;
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {}},
        {"PanelZoneWithoutStiffness",
         [] {
             Model m = cantilever();
             // The factor is the share of the member's stiffness kept over the zone, so 0 over a
             // width of 20 would cut the member in two.
             m.members[0].panelZone2 = 20.0;
             m.members[0].panelFactor2 = 0.0;
             return m;
         },
         TASK_EQUATION_SETUP_FAILED,
         Object::Member,
         {0},
         {}},
    };
    return cases;
}

class BadModel : public ::testing::TestWithParam<BadCase>
{};

} // namespace

TEST_P(BadModel, IsReportedWithWhereItFails)
{
    const BadCase& c = GetParam();
    const Model m = c.build();
    CLinearStaticAnalysis analysis(m);
    EXPECT_EQ(analysis.run(), c.code);
    // Stops the test here on an empty list, because front() below needs at least one element.
    ASSERT_FALSE(analysis.diagnostics().empty());
    const CAnalysisDiagnostic& d = analysis.diagnostics().front();
    EXPECT_EQ(d.code, c.code) << d.text;
    EXPECT_EQ(d.object, c.object) << d.text;
    EXPECT_TRUE(c.indices.count(d.index)) << d.text;
    if (!c.directions.empty()) {
        EXPECT_TRUE(c.directions.count(d.direction)) << d.text;
    }
    EXPECT_FALSE(d.text.empty());
    // Never numbers: no result case is left behind.
    EXPECT_EQ(analysis.results().caseCount(), 0);
}

// The row's name becomes part of the test's name, so names must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Fea, BadModel, ::testing::ValuesIn(badCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(BadModelText, NamesNodeAndDirection)
{
    Model m = cantilever();
    m.nodes[1].name = "N7";
    m.nodes[1].springSupport[1] = -100.0;
    CLinearStaticAnalysis analysis(m);
    ASSERT_EQ(analysis.run(), TASK_NONPOSITIVE_DEFINITE_STIFFNESS);
    const std::string& text = analysis.diagnostics().front().text;
    EXPECT_NE(text.find("node N7"), std::string::npos) << text;
    // Deflection and rotation of the tip are coupled in bending, so the failure may show in either
    // direction.
    EXPECT_TRUE(text.find("direction Y") != std::string::npos || text.find("direction RZ") != std::string::npos)
        << text;
}

// Problems found while the loads of several cases are formed side by side are listed as when the
// cases are formed one after the other: case by case, in the order found.
TEST(BadModelText, ProblemsOfCasesOnThreadsComeInCaseOrder)
{
    Model m;
    addNode(m, 0, 0, 0, kAll);
    addNode(m, 120, 0, 0, kAll);
    addNode(m, 240, 0, 0);
    addMember(m, 0, 1);
    addMember(m, 1, 2);
    m.members[0].truss = true;
    // Member 0 is a truss member between two fixed nodes, so this torque is a problem of the
    // member; the settlement below is at node 2, which is free.
    const Model::MemberLoad torque = memberLoad(0, Type::Uniform, Model::RX, 0.5);
    const Model::Settlement settlement{2, Model::DY, 0.25};
    addCase(m, "torque").memberLoads.push_back(torque);
    addCase(m, "settles").settlements.push_back(settlement);
    addCase(m, "sound").nodalLoads.push_back(nodalLoad(2, 1, -1.0));
    Model::LoadCase& both = addCase(m, "both");
    both.memberLoads.push_back(torque);
    both.settlements.push_back(settlement);
    const ScopedVariable threshold("BREVANT_SOLVER_THREADED_WORK", "0");
    std::vector<std::vector<CAnalysisDiagnostic>> found;
    for (const char* threads : {"1", "3"}) {
        const ScopedVariable count("BREVANT_SOLVER_THREADS", threads);
        CLinearStaticAnalysis analysis(m);
        // Alone, the two problems give different codes; the run returns that of the torque, which
        // comes first in the list.
        EXPECT_EQ(analysis.run(), TASK_NONPOSITIVE_DEFINITE_STIFFNESS) << threads;
        found.push_back(analysis.diagnostics());
    }
    // Pairs of object and load case. Case 2 is sound and has no entry. In case 3 the settlement is
    // listed before the torque, although the torque was added first.
    const std::vector<std::pair<Object, int>> expected = {
        {Object::Member, 0}, {Object::Node, 1}, {Object::Node, 3}, {Object::Member, 3}};
    for (const std::vector<CAnalysisDiagnostic>& list : found) {
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].object, expected[i].first) << i;
            EXPECT_EQ(list[i].loadCase, expected[i].second) << i;
            // The first run's list is the reference, so this compares three threads with one.
            EXPECT_EQ(list[i].text, found[0][i].text) << i;
            EXPECT_EQ(list[i].code, found[0][i].code) << i;
        }
    }
}

TEST(BadModelResults, OverflowLeavesThatCaseInvalid)
{
    Model m = cantilever();
    // The load itself is still a finite double, but the moment at the root, 120 times as large,
    // passes the largest double of about 1.8e308.
    addCase(m, "huge").nodalLoads.push_back(nodalLoad(1, 1, -1e308));
    CLinearStaticAnalysis analysis(m);
    EXPECT_EQ(analysis.run(), TASK_NANS_FOUND);
    // Unlike a refused model, both cases are kept: the overflow spoils only its own case, and the
    // flag tells them apart.
    ASSERT_EQ(analysis.results().caseCount(), 2);
    EXPECT_TRUE(analysis.results().resultCase(0).valid);
    EXPECT_FALSE(analysis.results().resultCase(1).valid);
    const CAnalysisDiagnostic& d = analysis.diagnostics().front();
    EXPECT_EQ(d.loadCase, 1);
    EXPECT_EQ(d.code, TASK_NANS_FOUND);
    // A combination with the invalid case is invalid too.
    const int combo = analysis.results().combine("both", {{0, 1.0}, {1, 1.0}});
    EXPECT_FALSE(analysis.results().resultCase(combo).valid);
}

// Held by the structure type or by nothing being stiff there, but never reported.
TEST(SoundModels, InactiveAndUnloadedFreeRotationsAreHeld)
{
    // A space frame whose tip node only meets truss members: its rotations are held.
    Model frame = cantilever();
    // With the members to nodes 2 and 3, node 1 meets three truss members along X, Z and Y. They
    // hold its three translations, and only its unloaded rotations are without stiffness.
    addNode(frame, 120, 0, 100, kAll);
    frame.members[0].truss = true;
    const int t = addMember(frame, 1, 2);
    frame.members[t].truss = true;
    addNode(frame, 120, -100, 0, kAll);
    const int u = addMember(frame, 1, 3);
    frame.members[u].truss = true;
    CLinearStaticAnalysis a1(frame);
    EXPECT_EQ(a1.run(), TASK_SUCCESS) << (a1.diagnostics().empty() ? "" : a1.diagnostics()[0].text);

    // A plane frame: out-of-plane directions are not equations.
    Model plane = cantilever(Model::structureDirections(2));
    CLinearStaticAnalysis a2(plane);
    EXPECT_EQ(a2.run(), TASK_SUCCESS);
    // Node 0 is fixed, so the equations are DX, DY and RZ of node 1; with all directions active
    // there would be six.
    EXPECT_EQ(a2.equationCount(), 3);
}
