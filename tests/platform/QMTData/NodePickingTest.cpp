// What the node picking of rigid diaphragms asks of the model: the picked nodes' plane test,
// diaphragms looked up by name, and the diaphragm that would share a node with another.
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodePtrArray.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

namespace {

struct NodePicking : ::testing::Test
{
    void SetUp() override
    {
        theModel.clear();
        theStructure.setType(esSpaceFrame);
    }
    void TearDown() override { theModel.clear(); }

    static CNode* addNode(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    static CRigidDiaphragm* addDiaphragm(const QString& name, std::initializer_list<CNode*> nodes)
    {
        auto* d = new CRigidDiaphragm(ecY, 0.0);
        d->name(name);
        d->defineAsAdvanced();
        for (CNode* n : nodes)
            d->addNode(n);
        EXPECT_TRUE(theModel.add(d));
        return d;
    }
};

} // namespace

TEST_F(NodePicking, NodesLieInOnePlaneWithinTheToleranceAlongTheAxisOnly)
{
    struct Case
    {
        double y3;  // the third node's Y; the others lie at Y = 120
        int axis;   // the plane's normal
        bool plane; // expected
    };
    const Case cases[] = {
        {120.0, ecY, true},           {120.0 + 0.0099, ecY, true}, // within 0.01
        {120.0 - 0.0101, ecY, false},                              // just outside
        {150.0, ecY, false},          {150.0, ecZ, true},          // all at Z = 0: Y does not matter
        {150.0, ecX, false},                                       // X differs anyway
    };
    for (const Case& c : cases) {
        CNodePtrArray nodes;
        CNode a(0, 120, 0), b(240, 120, 0), d(0, c.y3, 0);
        nodes.Add(&a);
        nodes.Add(&b);
        nodes.Add(&d);
        EXPECT_EQ(nodes.allLieInSamePlane(c.axis, 0.01), c.plane) << c.y3 << " axis " << c.axis;
    }
    EXPECT_TRUE(CNodePtrArray().allLieInSamePlane(ecY, 0.01));
}

TEST_F(NodePicking, ContainsOnlyTheNodesAdded)
{
    CNode a(0, 0, 0), b(1, 0, 0);
    CNodePtrArray nodes;
    nodes.Add(&a);
    EXPECT_TRUE(nodes.containsNode(&a));
    EXPECT_FALSE(nodes.containsNode(&b));
    EXPECT_FALSE(nodes.containsNode(nullptr));
    // A copy holds the same nodes and does not own them.
    const CNodePtrArray copy = nodes;
    EXPECT_TRUE(copy.containsNode(&a));
}

TEST_F(NodePicking, DiaphragmsAreFoundByNameAndByASharedNode)
{
    CNode* n[6];
    for (int i = 0; i < 6; ++i)
        n[i] = addNode(120.0 * i, 120, 0);
    CRigidDiaphragm* first = addDiaphragm("Floor 1", {n[0], n[1], n[2]});
    CRigidDiaphragm* second = addDiaphragm("Floor 2", {n[3], n[4], n[5]});
    EXPECT_EQ(theModel.rigidDiaphragm(QStringLiteral("Floor 2")), second);
    EXPECT_EQ(theModel.rigidDiaphragm(QStringLiteral("floor 2")), nullptr);

    CRigidDiaphragm apart(ecY, 120.0);
    apart.defineAsAdvanced();
    apart.addNode(addNode(0, 120, 240));
    EXPECT_EQ(theModel.getConflictingRigidDiaphragm(apart), nullptr);
    CRigidDiaphragm sharing = apart;
    sharing.addNode(n[4]);
    EXPECT_EQ(theModel.getConflictingRigidDiaphragm(sharing), second);
    // A diaphragm never conflicts with itself, nor with the one it stands for.
    EXPECT_EQ(theModel.getConflictingRigidDiaphragm(*first), nullptr);
    CRigidDiaphragm edited = *second;
    EXPECT_EQ(theModel.getConflictingRigidDiaphragm(edited, second), nullptr);
    EXPECT_EQ(theModel.getConflictingRigidDiaphragm(edited), second);
}
