// The spatial orders in which objects are listed for renaming.
#include "QMTData/SpaceOrder.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"

#include <gtest/gtest.h>

namespace {

class SpaceOrder : public testing::Test
{
protected:
    void SetUp() override { theModel.clear(); }
    void TearDown() override { theModel.clear(); }
    CNode* node(const char* name, double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        n->name(name);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    static QString names(const std::vector<CNode*>& nodes)
    {
        QStringList out;
        for (const CNode* n : nodes)
            out << n->name();
        return out.join(QLatin1Char(' '));
    }
};

} // namespace

// A grid of nodes, with rounding noise in one coordinate, listed in each order.
TEST_F(SpaceOrder, NodesInEachOrder)
{
    node("N10", 120, 0, 0);
    node("N2", 0, 120, 0);
    node("N3", 0, 0, 0);
    node("N1", 1e-6, 0, 120); // x counts as 0
    struct Case
    {
        ETSpaceOrder order;
        const char* expected;
    };
    const Case cases[] = {
        {esoXYZ, "N3 N1 N2 N10"},  {esoXZY, "N3 N2 N1 N10"},   {esoYXZ, "N3 N1 N10 N2"},      {esoZYX, "N3 N10 N2 N1"},
        {esoName, "N1 N2 N3 N10"}, {esoModel, "N10 N2 N3 N1"}, {esoDistance, "N3 N10 N2 N1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SpaceOrderNames[c.order]);
        EXPECT_EQ(names(sortedNodes(c.order, false)), QString::fromLatin1(c.expected));
    }
}

// Elements stand at the middle of their nodes; only the selected ones when asked.
TEST_F(SpaceOrder, ElementsByTheirMiddleAndTheSelection)
{
    CNode* a = node("A", 0, 0, 0);
    CNode* b = node("B", 120, 0, 0);
    CNode* c = node("C", 240, 0, 0);
    auto* right = new CMember(b, c);
    auto* left = new CMember(a, b);
    ASSERT_TRUE(theModel.add(right));
    ASSERT_TRUE(theModel.add(left));
    std::vector<CElement*> sorted = sortedElements(eeMember, esoXYZ, false);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0], left);
    right->select();
    sorted = sortedElements(eeMember, esoXYZ, true);
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted[0], right);
}
