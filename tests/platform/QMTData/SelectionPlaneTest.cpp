// Whether two chains run along the same outline, and whether the selection spans one plane.
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Structure.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The points go in as listed, without the first repeated at the end, so the square below is a
// chain of four points and an empty list gives a chain with none.
CChain chainOf(const std::vector<std::array<double, 3>>& points)
{
    CChain c(ectArea);
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], p[2]));
    return c;
}

} // namespace

TEST(ChainOutline, TheSameOutlineWhateverItsStartAndSense)
{
    const CChain square = chainOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 3>> points;
        bool same;
    };
    // The bow tie has the square's own corners but visits them as 0, 2, 1, 3, so a comparison that
    // ignored the order would accept it. The extra point (5, 0, 0) leaves the drawn shape
    // unchanged, yet the chains count as different: the points must match, not just the area.
    const Case cases[] = {
        {"itself", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true},
        {"from another corner", {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}}, true},
        {"the other way round", {{10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}}, true},
        {"within the coordinate tolerance", {{0, 0, 0.00001}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true},
        {"in another plane", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}, false},
        {"crossed (a bow tie on the same corners)", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, false},
        {"a point more on a side", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false},
        {"three of the corners", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false},
        {"no points", {}, false},
    };
    for (const Case& c : cases) {
        const CChain other = chainOf(c.points);
        // Asked both ways because the three corners all lie on the square: looking up one chain's
        // points in the other would answer yes in one direction only.
        EXPECT_EQ(square.hasSameOutline(other), c.same) << c.what;
        EXPECT_EQ(other.hasSameOutline(square), c.same) << c.what << " (asked the other way)";
    }
}

struct SelectionPlaneFixture : ::testing::Test
{
    // theModel is shared with other tests, so it is cleared on both sides; the model order checked
    // below then depends only on the nodes added here.
    void SetUp() override
    {
        theModel.clear();
        theStructure.setType(esSpaceFrame);
    }
    void TearDown() override { theModel.clear(); }

    CNode* node(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
};

TEST_F(SelectionPlaneFixture, TheSelectionsNodesSpanAndFillOnePlane)
{
    // A unit cube's corners, numbered by their bits: x 1, y 2, z 4.
    std::vector<CNode*> c;
    // For example i = 5 has bits 1 and 4 and stands at (10, 0, 10), straight above c[1], which
    // makes the member from c[1] to c[5] vertical.
    for (int i = 0; i < 8; ++i)
        c.push_back(node(i & 1 ? 10 : 0, i & 2 ? 10 : 0, i & 4 ? 10 : 0));
    CNode* twin = node(0, 0, 0); // at the first corner's place
    CNode* middle = node(5, 0, 0);
    auto* bottom = new CMember(c[0], c[1]);
    auto* side = new CMember(c[1], c[5]);
    // The corners go round the face, hence c[3] before c[2]; in numeric order the plate's edges
    // would cross.
    auto* slab = new CPlanar(c[0], c[1], c[3], c[2]);
    ASSERT_TRUE(theModel.add(bottom) && theModel.add(side) && theModel.add(slab));

    struct Case
    {
        const char* what;
        std::vector<CData*> selected;
        bool defined;
        bool inPlane;
    };
    // A plane needs three nodes at different places and not in one line. Members and plates count
    // through their nodes: bottom and side bring c[0], c[1] and c[5], which fix the plane y = 0,
    // while slab fixes z = 0 and side's upper end leaves it.
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"two nodes", {c[0], c[1]}, false, false},
        {"three in a row", {c[0], middle, c[1]}, false, false},
        {"a node twice at one place and one more", {c[0], twin, c[1]}, false, false},
        {"the bottom face's corners", {c[0], c[1], c[2], c[3]}, true, true},
        {"a node off the first three's plane", {c[0], c[1], c[2], c[4]}, true, false},
        {"the diagonal plane x = y", {c[0], c[3], c[4], c[7]}, true, true},
        {"the twin first, then a row, then off it", {twin, c[0], middle, c[1], c[2]}, true, true},
        {"one member", {bottom}, false, false},
        {"two members at right angles", {bottom, side}, true, true},
        {"a plate and a node in its plane", {slab, middle}, true, true},
        {"a plate and the member up the side", {slab, side}, true, false},
    };
    for (const Case& k : cases) {
        theModel.unSelectEverything();
        for (CData* d : k.selected)
            d->select();
        const CNode *a = nullptr, *b = nullptr, *t = nullptr;
        EXPECT_EQ(theModel.selectionPlaneDefinition(a, b, t), k.defined) << k.what;
        EXPECT_EQ(a != nullptr && b != nullptr && t != nullptr, k.defined) << k.what;
        EXPECT_EQ(theModel.selectionLiesInPlane(), k.inPlane) << k.what;
    }
    // The plane's three nodes: the first selected, the next elsewhere, the next off their line.
    theModel.unSelectEverything();
    // Selected in an order that differs from the model's. Taken in order of selection, the answer
    // would be twin, middle and c[2]; in model order it is c[0], c[1] and c[2].
    for (CNode* n : {twin, c[0], middle, c[1], c[2]})
        n->select();
    const CNode *a = nullptr, *b = nullptr, *t = nullptr;
    ASSERT_TRUE(theModel.selectionPlaneDefinition(a, b, t));
    EXPECT_EQ(a, c[0]); // model order: the cube's corner comes before its twin
    EXPECT_EQ(b, c[1]);
    EXPECT_EQ(t, c[2]);
}
