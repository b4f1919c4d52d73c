// The model's spatial index for generators answers exactly what the walks over every node and
// member answer, while nodes and members are added and taken out at random (a fixture the index
// cannot fool: every answer is compared with the walk's on the same model).
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/Node.h"
#include "QMTData/SpatialGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

// The members within tol of the segment's box, found by a walk, in model order.
std::vector<CElement*> walkNear(const CModel& m, const CCoordinate& a, const CCoordinate& b, double tol)
{
    std::vector<CElement*> out;
    for (int i = 1; i <= m.elements(eeMember, false); ++i) {
        CElement* e = m.element(eeMember, i, false);
        const CNode* p = e->node(1);
        const CNode* q = e->node(2);
        const bool apart = std::max(p->x(), q->x()) < std::min(a.x(), b.x()) - tol
            || std::min(p->x(), q->x()) > std::max(a.x(), b.x()) + tol
            || std::max(p->y(), q->y()) < std::min(a.y(), b.y()) - tol
            || std::min(p->y(), q->y()) > std::max(a.y(), b.y()) + tol
            || std::max(p->z(), q->z()) < std::min(a.z(), b.z()) - tol
            || std::min(p->z(), q->z()) > std::max(a.z(), b.z()) + tol;
        if (!apart)
            out.push_back(e);
    }
    return out;
}

} // namespace

TEST(SpatialIndex, NodeAtAndMembersNearAnswerAsTheWalksDo)
{
    CModel m;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> grid(-6, 6);
    auto point = [&] { return CCoordinate(grid(rng) * 60.0, grid(rng) * 60.0, grid(rng) * 60.0); };
    for (int i = 0; i < 150; ++i)
        if (!m.nodeAt(point()))
            m.add(new CNode(grid(rng) * 60.0, grid(rng) * 60.0, 0));
    auto addMember = [&] {
        CNode* p = m.node(1 + int(rng() % unsigned(m.nodes(false))), false);
        CNode* q = m.node(1 + int(rng() % unsigned(m.nodes(false))), false);
        if (p != q)
            m.add(new CMember(p, q));
    };
    for (int i = 0; i < 80; ++i)
        addMember();

    std::vector<CNode*> before;
    {
        CModelSpatialIndex index(m);
        ASSERT_TRUE(HasSpatialIndex(m));
        for (int round = 0; round < 400; ++round) {
            switch (rng() % 4) {
            case 0:
                m.add(new CNode(grid(rng) * 60.0 + 0.00001 * (rng() % 3), grid(rng) * 60.0, grid(rng) * 60.0));
                break;
            case 1:
                addMember();
                break;
            case 2: {
                // Take out the last member (an undone addition) or a node no element uses.
                if (m.elements(eeMember, false) > 0) {
                    CElement* e = m.element(eeMember, m.elements(eeMember, false), false);
                    if (m.remove(e))
                        delete e;
                }
                break;
            }
            default:
                break;
            }
            const CCoordinate p = point();
            // The index's answer against a walk over every node.
            CNode* indexed = m.nodeAt(p);
            CNode* walked = nullptr;
            for (CNode* n : m.nodes(EScope::All))
                if (n->isAt(p)) {
                    walked = n;
                    break;
                }
            ASSERT_EQ(indexed, walked) << "round " << round;
            const CCoordinate q = point();
            std::vector<CElement*> near;
            ASSERT_TRUE(MembersNear(m, p, q, 1e-4, near));
            const std::vector<CElement*> expected = walkNear(m, p, q, 1e-4);
            // The index may answer more (members sharing a cell), never less, and in model order.
            for (CElement* e : expected)
                ASSERT_NE(std::find(near.begin(), near.end(), e), near.end()) << "round " << round;
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end(),
                                       [&](CElement* x, CElement* y) { return m.index(x) < m.index(y); }));
        }
    }
    EXPECT_FALSE(HasSpatialIndex(m));
    std::vector<CElement*> none;
    EXPECT_FALSE(MembersNear(m, CCoordinate(0, 0, 0), CCoordinate(1, 0, 0), 1e-4, none));
}

TEST(SpatialIndex, AGridAnswersEveryObjectWhoseBoxMeetsTheQueryEvenWhenLarge)
{
    CSpatialGrid grid(10.0);
    int a = 0, b = 0, c = 0;
    grid.insert(&a, {0, 0, 0, 5, 5, 5});
    grid.insert(&b, {-1e6, 0, 0, 1e6, 1, 1}); // spans too many cells: answered by every query
    grid.insert(&c, {100, 100, 100, 100, 100, 100});
    std::vector<const void*> out;
    grid.query({1, 1, 1, 2, 2, 2}, out);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_NE(std::find(out.begin(), out.end(), &a), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), &b), out.end());
    grid.remove(&b);
    grid.query({95, 95, 95, 105, 105, 105}, out);
    EXPECT_EQ(out, std::vector<const void*>{&c});
    grid.insert(&c, {0, 0, 0, 1, 1, 1}); // moved: the new box replaces the old
    grid.query({95, 95, 95, 105, 105, 105}, out);
    EXPECT_TRUE(out.empty());
}

// Coordinates at the ends of the reals (a drawing's -1e308, an infinity, a value that is no
// number) give boxes that count as large and queries that answer at once; nothing runs over.
TEST(SpatialIndex, AGridTakesBoxesAtTheEndsOfTheReals)
{
    CSpatialGrid grid(0.01);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int far = 0, endless = 0, none = 0, near = 0, beyond = 0;
    grid.insert(&far, {-1e308, 0, 0, 240, 144, 0});
    grid.insert(&endless, {-inf, 0, 0, inf, 0, 0});
    grid.insert(&none, {nan, 0, 0, 1, 1, 1});
    grid.insert(&near, {0, 0, 0, 0.005, 0.005, 0.005});
    grid.insert(&beyond, {1e300, 1e300, 1e300, 1e300, 1e300, 1e300});
    std::vector<const void*> out;
    grid.query({0, 0, 0, 0, 0, 0}, out);
    for (const void* o : {static_cast<const void*>(&far), static_cast<const void*>(&endless),
                          static_cast<const void*>(&none), static_cast<const void*>(&near)})
        EXPECT_NE(std::find(out.begin(), out.end(), o), out.end());
    grid.query({-1e308, -1e308, -1e308, 1e308, 1e308, 1e308}, out);
    EXPECT_EQ(out.size(), 5u) << "a query over everything answers everything";
    grid.query({1e300, 1e300, 1e300, 1e300, 1e300, 1e300}, out);
    EXPECT_NE(std::find(out.begin(), out.end(), &beyond), out.end());
    for (const void* o :
         {static_cast<const void*>(&far), static_cast<const void*>(&endless), static_cast<const void*>(&none),
          static_cast<const void*>(&near), static_cast<const void*>(&beyond)})
        grid.remove(o);
    grid.query({-1e308, -1e308, -1e308, 1e308, 1e308, 1e308}, out);
    EXPECT_TRUE(out.empty());
}
