// The model's look-up indexes stay right while objects are appended and the last one is taken out
// (the cheap paths), mixed with insertions and takings in the middle (in runs with no look-up
// between them, as a delete and its undo make them), renames and selection changes; a scratch copy
// added as a new object gets a fresh identifier; swap exchanges two models whole. A service case's
// loads keep their order and positions through the same runs.
#include "QMTData/Area.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/ServiceCase.h"

#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <vector>

namespace {

void expectConsistent(const CModel& m, const std::vector<CNode*>& order)
{
    ASSERT_EQ(m.nodes(false), int(order.size()));
    int selected = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(m.node(int(i) + 1, false), order[i]);
        ASSERT_EQ(m.index(order[i]), int(i) + 1);
        if (order[i]->isSelected())
            ASSERT_EQ(m.node(++selected, true), order[i]);
        CNode* first = nullptr;
        for (CNode* n : order)
            if (n->name() == order[i]->name()) {
                first = n;
                break;
            }
        ASSERT_EQ(m.nodeByName(order[i]->name()), first);
    }
    ASSERT_EQ(m.nodes(true), selected);
}

TEST(ModelIndex, AppendsTakesAndInsertionsKeepEveryIndexRight)
{
    CModel m;
    std::vector<CNode*> order;
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    for (int step = 0; step < 1200; ++step) {
        const int op = order.empty() ? 0 : pick(8);
        if (op <= 2) { // append (named now and then after a duplicate name)
            auto* n = new CNode(step, 0, 0);
            if (pick(3) == 0)
                n->name(QStringLiteral("D%1").arg(pick(5)));
            if (pick(2))
                n->select();
            ASSERT_TRUE(m.add(n));
            order.push_back(n);
        } else if (op == 3) { // take the last one out again
            CNode* last = order.back();
            ASSERT_EQ(m.remove(last), int(order.size()));
            order.pop_back();
            delete last;
        } else if (op == 4 || op == 6) { // insert in the middle
            auto* n = new CNode(step, 1, 0);
            const int at = 1 + pick(int(order.size()));
            ASSERT_TRUE(m.insert(n, at));
            ASSERT_FALSE(m.insert(n, at)) << "step " << step; // held already, even before it is in place
            order.insert(order.begin() + (at - 1), n);
        } else if (op == 7) { // take one out of anywhere
            const size_t at = size_t(pick(int(order.size())));
            CNode* n = order[at];
            ASSERT_EQ(m.remove(n), int(at) + 1) << "step " << step;
            ASSERT_FALSE(m.contains(n));
            ASSERT_EQ(m.remove(n), 0);
            order.erase(order.begin() + std::ptrdiff_t(at));
            delete n;
        } else { // rename or reselect one
            CNode* n = order[size_t(pick(int(order.size())))];
            if (pick(2))
                n->name(QStringLiteral("D%1").arg(pick(5)));
            else
                n->toggleSelect();
        }
        ASSERT_EQ(m.nodes(false), int(order.size()));
        if (pick(4) == 0) // else the changes run on without look-ups in order
            expectConsistent(m, order);
    }
    expectConsistent(m, order);
}

// The loads of a kind taken out of the middle and put back in runs, with their positions asked in
// between as an undo asks them: the order, the positions and the selected loads stay right.
TEST(ModelIndex, ServiceCaseLoadsKeepTheirOrderThroughRunsOfTakingsAndInsertions)
{
    CServiceCase lc(QStringLiteral("Dead"));
    std::vector<CLoad*> order;
    std::mt19937 rng(5);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto expectConsistent = [&](int step) {
        ASSERT_EQ(lc.loads(lkNodal), int(order.size())) << "step " << step;
        int selected = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            ASSERT_EQ(lc.index(order[i]), int(i) + 1) << "step " << step;
            ASSERT_EQ(lc.load(lkNodal, int(i) + 1), order[i]) << "step " << step;
            if (order[i]->isSelected())
                ASSERT_EQ(lc.load(lkNodal, ++selected, true), order[i]) << "step " << step;
        }
        ASSERT_EQ(lc.loads(lkNodal, true), selected) << "step " << step;
    };
    for (int step = 0; step < 1200; ++step) {
        const int op = order.empty() ? 0 : pick(4);
        if (op <= 1) { // insert anywhere, the end included
            auto* l = new CNodalLoad;
            if (pick(2))
                l->select();
            const int at = 1 + pick(int(order.size()) + 1);
            ASSERT_TRUE(lc.insert(l, at));
            ASSERT_TRUE(lc.contains(l));
            ASSERT_FALSE(lc.insert(l, at)) << "step " << step;
            order.insert(order.begin() + (at - 1), l);
        } else { // take one out of anywhere
            const size_t at = size_t(pick(int(order.size())));
            CLoad* l = order[at];
            ASSERT_EQ(lc.index(l), int(at) + 1) << "step " << step;
            ASSERT_EQ(lc.take(l), l);
            ASSERT_FALSE(lc.contains(l));
            ASSERT_EQ(lc.take(l), nullptr);
            order.erase(order.begin() + std::ptrdiff_t(at));
            delete l;
        }
        ASSERT_EQ(lc.loads(lkNodal), int(order.size()));
        if (pick(4) == 0)
            expectConsistent(step);
    }
    expectConsistent(-1);
}

TEST(ModelIndex, ScratchCopyAddedAsNewObjectGetsAFreshIdentifierAndSwapExchanges)
{
    CModel a;
    auto* n = new CNode(1, 2, 3);
    ASSERT_TRUE(a.add(n));
    auto* copy = new CNode(*n);
    ASSERT_EQ(copy->id(), n->id());
    ASSERT_TRUE(a.add(copy));
    EXPECT_NE(copy->id(), n->id());

    CModel b;
    b.add(new CNode(9, 9, 9));
    a.swap(b);
    EXPECT_EQ(a.nodes(false), 1);
    EXPECT_EQ(b.nodes(false), 2);
    EXPECT_EQ(b.node(1, false), n);
    auto* again = new CNode(*n);
    EXPECT_TRUE(b.add(again));
    EXPECT_NE(again->id(), n->id());
}

} // namespace

// Objects of two lists added, renamed and taken out in turn: a rename in one list must not leave
// the other list's name look-up stale, nor its own.
TEST(ModelIndex, RenamesInOneListKeepBothListsLookUpsRight)
{
    CModel m;
    std::vector<CNode*> nodes;
    std::vector<CArea*> areas;
    std::mt19937 rng(11);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto firstNamed = [](const auto& list, const QString& name) {
        std::remove_cvref_t<decltype(list.front())> first = nullptr;
        for (auto* o : list)
            if (o->name() == name)
                return o;
        return first;
    };
    for (int step = 0; step < 300; ++step) {
        const int op = nodes.empty() ? 0 : areas.empty() ? 1 : pick(7);
        if (op == 0) {
            nodes.push_back(new CNode(step, 0, 0));
            ASSERT_TRUE(m.add(nodes.back()));
        } else if (op == 1) {
            areas.push_back(new CArea);
            ASSERT_TRUE(m.add(areas.back()));
        } else if (op == 2)
            nodes[size_t(pick(int(nodes.size())))]->name(QStringLiteral("X%1").arg(pick(4)));
        else if (op == 3)
            areas[size_t(pick(int(areas.size())))]->name(QStringLiteral("X%1").arg(pick(4)));
        else if (op == 4) {
            CNode* last = nodes.back();
            ASSERT_EQ(m.remove(last), int(nodes.size()));
            nodes.pop_back();
            delete last;
        } else if (op == 5) {
            areas.back()->name(QStringLiteral("X%1").arg(pick(4))); // renamed, then taken out
            CArea* last = areas.back();
            ASSERT_EQ(m.remove(last), int(areas.size()));
            areas.pop_back();
            delete last;
        }
        for (CNode* n : nodes)
            ASSERT_EQ(m.nodeByName(n->name()), firstNamed(nodes, n->name())) << "step " << step;
        for (CArea* a : areas)
            ASSERT_EQ(m.areaByName(a->name()), firstNamed(areas, a->name())) << "step " << step;
        for (int k = 0; k < 4; ++k) {
            const QString x = QStringLiteral("X%1").arg(k);
            ASSERT_EQ(m.nodeByName(x), firstNamed(nodes, x)) << "step " << step;
            ASSERT_EQ(m.areaByName(x), firstNamed(areas, x)) << "step " << step;
        }
    }
}

// Renaming one object after another follows in the index (with names shared by several objects,
// whose first holder changes): look-ups, the other holder of a name and the count stay right.
TEST(ModelIndex, RenamingOneByOneKeepsTheOtherHolderOfANameRight)
{
    CModel m;
    std::vector<CNode*> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(new CNode(i, 0, 0));
        ASSERT_TRUE(m.add(nodes.back()));
    }
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    for (int step = 0; step < 400; ++step) {
        CNode* renamed = nodes[size_t(pick(40))];
        renamed->name(QStringLiteral("R%1").arg(pick(6)));
        for (CNode* n : nodes) {
            CNode* first = nullptr;
            CNode* other = nullptr;
            for (CNode* o : nodes)
                if (o->name() == n->name()) {
                    if (!first)
                        first = o;
                    if (o != n && !other)
                        other = o;
                }
            ASSERT_EQ(m.nodeByName(n->name()), first) << "step " << step;
            ASSERT_EQ(m.otherNodeNamed(n->name(), n), other) << "step " << step;
        }
    }
}
