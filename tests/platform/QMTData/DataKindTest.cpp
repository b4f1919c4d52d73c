/*
 * Checks that the kind table and the classes of the data model agree, from both sides. One test
 * builds an object of each listed class and compares its kind, label, prefix, family and seed with
 * a hand-written list, and another walks the table by number and checks that its columns fit
 * together. The fixture tests then use the table on a filled model: its list functions count and
 * fetch objects, NodesOf gives an object's nodes, and AttachLoad accepts a load only on the kind
 * it acts on. The fixture tests share the global model, which is cleared before and after each of
 * them.
 */
#include "QMTData/DataKind.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/FactoredSourceCase.h"
#include "QMTData/Foundation.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/ReportCodes.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Only the tests that put objects in the global model need this fixture; the two table tests above
// the others leave theModel alone.
struct DataKindFixture : ::testing::Test
{
    void SetUp() override { theModel.clear(); }
    void TearDown() override { theModel.clear(); }

    // The node is handed to theModel, so callers keep the pointer for comparison and do not delete
    // it.
    static CNode* addNode(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
};

// What each class answers, and the parts of its row that the controller's messages, names and
// seeds rest on.
struct SClassCase
{
    const char* name;
    // Makes a new default object that the caller must delete. A function is stored rather than an
    // object so that nothing is built before the test runs.
    std::function<CData*()> make;
    ETDataKind kind;
    const char* label;
    // The prefix kind the object itself should answer, or -1 for classes that are not named by a
    // prefix.
    int prefix;
    ETKindFamily family;
    // Which seed slot the kind uses, or ssNone. Two kinds may not share a slot, which
    // TheTableIsWhole checks.
    ETSeedSlot seed;
};

// A label alone does not tell kinds apart: the loads all read "Load", the three cases "Load Case",
// and a chain reads "Object" like the empty row although it has a kind of its own. A new class
// needs a row here to be covered by the first test.
const SClassCase kClasses[] = {
    {"node", [] { return new CNode(); }, dkNode, "Node", pkNode, kfModel, ssNode},
    {"member", [] { return new CMember(); }, dkMember, "Member", pkMember, kfModel, ssMember},
    {"plate", [] { return new CPlanar(); }, dkPlate, "Plate", pkPlanar, kfModel, ssPlate},
    {"spring", [] { return new CSpring(); }, dkSpring, "Spring", pkSpring, kfModel, ssSpring},
    {"cable", [] { return new CCable(); }, dkCable, "Cable", pkCable, kfModel, ssCable},
    {"area", [] { return new CArea(); }, dkArea, "Area", pkArea, kfModel, ssArea},
    {"area side", [] { return new CAreaSide(); }, dkAreaSide, "Area Side", pkAreaSide, kfModel, ssNone},
    {"diaphragm", [] { return new CRigidDiaphragm(); }, dkRigidDiaphragm, "Rigid Diaphragm", pkRigidDiaphragm, kfModel,
     ssNone},
    {"foundation", [] { return new CFoundation(); }, dkFoundation, "Foundation", pkFoundation, kfModel, ssNone},
    {"vertex", [] { return new CCoordinate(); }, dkAreaVertex, "Vertex", -1, kfOther, ssNone},
    {"chain", [] { return new CChain(); }, dkHoleCorridor, "Object", -1, kfOther, ssNone},
    {"nodal load", [] { return new CNodalLoad(); }, dkNodalLoad, "Load", -1, kfLoad, ssNodalLoad},
    {"member load", [] { return new CMemberLoad(); }, dkMemberLoad, "Load", -1, kfLoad, ssMemberLoad},
    {"plate load", [] { return new CPlanarLoad(); }, dkPlateLoad, "Load", -1, kfLoad, ssPlateLoad},
    {"area load", [] { return new CAreaLoad(); }, dkAreaLoad, "Load", -1, kfLoad, ssAreaLoad},
    {"side load", [] { return new CAreaSideLoad(); }, dkAreaSideLoad, "Load", -1, kfLoad, ssAreaSideLoad},
    {"diaphragm load", [] { return new CRigidDiaphragmLoad(); }, dkRigidDiaphragmLoad, "Load", -1, kfLoad,
     ssRigidDiaphragmLoad},
    {"moving load", [] { return new CMovingLoad(); }, dkMovingLoad, "Load", -1, kfLoad, ssMovingLoad},
    {"service case", [] { return new CServiceCase(); }, dkServiceCase, "Load Case", -1, kfLoadCase, ssNone},
    {"factored case", [] { return new CFactoredCase(); }, dkFactoredCombination, "Load Case", -1, kfLoadCase, ssNone},
    {"equation case", [] { return new CFactoredSourceCase(); }, dkEquationCombination, "Load Case", -1, kfLoadCase,
     ssNone},
    // A design group is a member of its own kind: no member's name, list or seed.
    {"design group", [] { return new CDesignGroup(); }, dkDesignGroup, "Design Group", -1, kfDesign, ssNone},
    {"design mesh", [] { return new CDesignMesh(); }, dkDesignMesh, "Design Mesh", -1, kfDesign, ssNone},
    {"connection group", [] { return new CConnectionGroup(); }, dkConnectionGroup, "Connection Group", -1, kfDesign,
     ssNone},
    {"structure", [] { return new CStructure(); }, dkStructure, "Structure", -1, kfOther, ssNone},
};

TEST(DataKind, EachClassAnswersItsKindAndRow)
{
    for (const SClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        // The object never enters the model, so the pointer here owns it and deletes it through
        // CData at the end of the row.
        std::unique_ptr<CData> object(c.make());
        EXPECT_EQ(KindOf(*object), c.kind);
        const SKindTraits& row = KindTraits(*object);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(KindLabel(*object), QString::fromLatin1(c.label));
        // This asks the object, not the table row, so a class whose own answer drifts from the
        // list is caught here.
        EXPECT_EQ(object->prefixKind(), c.prefix);
        EXPECT_EQ(row.family, c.family);
        // The shortcut must agree with the family column in both directions: true for each model
        // kind, false for loads, cases, design objects and the rest.
        EXPECT_EQ(IsModelKind(*object), c.family == kfModel);
        EXPECT_EQ(row.seed, c.seed);
        // A copy is of the same kind.
        std::unique_ptr<CData> copy(object->clone());
        // A class that inherited its base's clone would come back as the base kind, and this
        // comparison would show it.
        EXPECT_EQ(KindOf(*copy), c.kind);
    }
}

TEST(DataKind, TheTableIsWhole)
{
    // Collects the seed slots met so far, both to catch a slot used twice and to count them at the
    // end.
    std::set<int> seeds;
    for (int k = 0; k < dkCount; ++k) {
        const SKindTraits& row = KindTraits(k);
        SCOPED_TRACE(k);
        // The number lies inside the range but has no row of its own, so it must answer dkNone and
        // skips the checks below, which would fail for it.
        if (k == 15) { // the Modify tab's object nodes: nodes, no kind of their own
            EXPECT_EQ(row.kind, dkNone);
            continue;
        }
        // A row found under number k must carry kind k, so a row added or moved out of step with
        // the enumeration fails here.
        EXPECT_EQ(row.kind, k);
        // Every model kind has its list and is named by a prefix; no other kind has either.
        EXPECT_EQ(row.family == kfModel, row.count != nullptr);
        // The list functions go together: a row with count but no at, or the reverse, would break
        // code that counts first and then fetches.
        EXPECT_EQ(row.family == kfModel, row.at != nullptr);
        EXPECT_EQ(row.family == kfModel, row.prefix >= 0);
        // A model kind's report table is named after it ("Node Coordinates", "Areas").
        if (row.family == kfModel)
            EXPECT_TRUE(TableName(row.table).contains(QString::fromLatin1(row.label)))
                << TableName(row.table).toStdString();
        // Loads (but moving loads) go on a model kind.
        if (row.attach)
            EXPECT_EQ(KindTraits(row.loadsOn).family, kfModel);
        // insert answers false in second when the slot is already in the set. ssNone is left out
        // because many kinds have it.
        if (row.seed != ssNone)
            EXPECT_TRUE(seeds.insert(row.seed).second) << "two kinds share a seed";
    }
    // As no slot came twice, a size equal to ssCount means that none is left without a kind; a new
    // slot with no row would make the set one short.
    EXPECT_EQ(int(seeds.size()), int(ssCount));
    // Numbers that stand for no kind get the empty row.
    for (int k : {-1, 15, int(dkCount), 1000}) {
        // Numbers below and above the range, such as -1 and 1000, must give a usable row rather
        // than read outside the table.
        EXPECT_EQ(KindTraits(k).kind, dkNone);
        EXPECT_EQ(QString::fromLatin1(KindTraits(k).label), QStringLiteral("Object"));
        EXPECT_EQ(KindTraits(k).family, kfOther);
    }
}

TEST_F(DataKindFixture, ModelListsAndNodesByKind)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(10, 0, 0);
    CNode* c = addNode(10, 10, 0);
    CNode* d = addNode(0, 10, 0);
    CNode* mid = addNode(5, 0, 0);
    auto* member = new CMember(a, b);
    // The node at (5, 0, 0) lies halfway along the member from (0, 0, 0) to (10, 0, 0), and
    // becomes a node along it without being one of its ends.
    ASSERT_TRUE(member->addSubNode(mid));
    ASSERT_TRUE(theModel.add(member));
    auto* plate = new CPlanar(a, b, c, d);
    ASSERT_TRUE(theModel.add(plate));
    auto* diaphragm = new CRigidDiaphragm(ecZ, 0.0);
    // The nodes go in as c and then a, against their order in the model, so the comparison below
    // can tell the diaphragm's own order from a sorted one.
    diaphragm->addNode(c);
    diaphragm->addNode(a);
    ASSERT_TRUE(theModel.add(diaphragm));
    plate->select();
    // The second node is selected, not the first, so that counting through the selection gives
    // another answer than counting through the whole list.
    b->select();

    const SKindTraits& nodes = KindTraits(dkNode);
    // The argument limits the count to selected objects: false counts all five nodes, true only b.
    EXPECT_EQ(nodes.count(false), 5);
    EXPECT_EQ(nodes.count(true), 1);
    // Positions start at 1 and run within the selection when the flag is true, so position 1 is b
    // here although b was the second node added.
    EXPECT_EQ(nodes.at(1, true), b);
    EXPECT_EQ(KindTraits(dkMember).count(false), 1);
    EXPECT_EQ(KindTraits(dkMember).at(1, false), member);
    EXPECT_EQ(KindTraits(dkPlate).at(1, true), plate);
    // A kind with nothing in the model counts as zero.
    EXPECT_EQ(KindTraits(dkSpring).count(false), 0);
    EXPECT_EQ(KindTraits(dkRigidDiaphragm).at(1, false), diaphragm);

    // An element's filled slots and then the nodes along it; a diaphragm's nodes in its order.
    EXPECT_EQ(NodesOf(*member), (std::vector<const CNode*>{a, b, mid}));
    EXPECT_EQ(NodesOf(*plate), (std::vector<const CNode*>{a, b, c, d}));
    EXPECT_EQ(NodesOf(*diaphragm), (std::vector<const CNode*>{c, a}));
    // A node is not made up of nodes, so the list is empty and does not hold the node itself.
    EXPECT_TRUE(NodesOf(*a).empty());
}

TEST_F(DataKindFixture, LoadsGoOnTheKindTheyActOn)
{
    CNode* a = addNode(0, 0, 0);
    CNode* b = addNode(10, 0, 0);
    auto* member = new CMember(a, b);
    ASSERT_TRUE(theModel.add(member));

    // The loads in this test are local objects that join no load case, so only the attaching is
    // tried.
    CNodalLoad nodal;
    EXPECT_FALSE(AttachLoad(nodal, *member));
    // A refused attach must leave the load as it was, still without a node.
    EXPECT_EQ(nodal.node(), nullptr);
    EXPECT_TRUE(AttachLoad(nodal, *b));
    EXPECT_EQ(nodal.node(), b);

    CMemberLoad onMember;
    // Even an end node of the member is refused: the kind of the object decides, not its
    // connection to one that would fit.
    EXPECT_FALSE(AttachLoad(onMember, *a));
    EXPECT_TRUE(AttachLoad(onMember, *member));
    EXPECT_EQ(onMember.member(), member);

    // A design group is no member to load; a moving load follows its case's chain, not one object.
    CDesignGroup group;
    CMemberLoad onGroup;
    EXPECT_FALSE(AttachLoad(onGroup, group));
    CMovingLoad moving;
    // The member is in the model and took a member load above, so the refusal comes from the kind
    // of load.
    EXPECT_FALSE(AttachLoad(moving, *member));
}

} // namespace
