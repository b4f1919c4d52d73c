// The undo machinery on its own: additions, removals and in-place changes of objects in an
// ordered store, grouped into steps, undone and redone in long random sequences.
#include "BVUser/UndoList.h"
#include "BVUser/ModifyChange.h"
#include "BVUser/ObjectStore.h"
#include "BVUser/PlacementChange.h"
#include "QMTData/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Goes up in both constructors of CItem and down in its destructor, so a test can tell whether the
// undo list deleted an object or still keeps it. Items on the stack count as well.
int gLiveItems = 0;

// A model object with one field group of its own (flag 500: the value).
class CItem : public CData
{
public:
    enum : int { flagValue = 500 };
    explicit CItem(int v = 0) : m_value(v) { ++gLiveItems; }
    // Needs its own count: clone() comes through here, and without it the destructor would count
    // down an object that was never counted up.
    CItem(const CItem& o) : CData(o), m_value(o.m_value) { ++gLiveItems; }
    ~CItem() override { --gLiveItems; }
    CData* clone() const override { return new CItem(*this); }
    // The base class copies its own fields first. The value follows only when the source is a
    // CItem and the current copy flags let flag 500 through, so the flags set by a test decide
    // what a modification takes over.
    void copy(const CData& src) override
    {
        CData::copy(src);
        if (auto* s = dynamic_cast<const CItem*>(&src); s && copies(flagValue))
            m_value = s->m_value;
    }
    int value() const { return m_value; }
    void value(int v) { m_value = v; }

private:
    int m_value;
};

// A store that counts positions from 1 and uses 0 for "not held". It owns what it holds: take()
// hands the object to the caller, put() takes it over, and the destructor deletes what is left.
class CVectorStore : public CObjectStore
{
public:
    ~CVectorStore() override
    {
        for (CData* d : items)
            delete d;
    }
    // Returns the position the object had, which an undo needs to put it back in the same place.
    // An object that is not held gives 0 and leaves the store as it was.
    int take(CData* object) override
    {
        const int at = position(object);
        if (at > 0)
            items.erase(items.begin() + (at - 1));
        return at;
    }
    // A position outside 1 to size means the end, so both 0 and size + 1 append. With three items,
    // position 2 puts the object between the first and the second.
    bool put(CData* object, int at) override
    {
        if (at < 1 || at > int(items.size()))
            items.push_back(object);
        else
            items.insert(items.begin() + (at - 1), object);
        return true;
    }
    int position(const CData* object) const override
    {
        auto it = std::find(items.begin(), items.end(), object);
        return it == items.end() ? 0 : int(it - items.begin()) + 1;
    }
    std::vector<CData*> items;
};

// What the store holds, field by field: object, name, value, selection, in order.
struct Snapshot
{
    // The address is compared along with the fields, so undo and redo must bring back the very
    // same object at the same place; an equal copy would not match.
    struct Entry
    {
        const CData* object;
        QString name;
        int value;
        bool selected;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    bool operator==(const Snapshot&) const = default;
};

// The cast holds because these tests put nothing but CItem objects into the store.
Snapshot snapshot(const CVectorStore& s)
{
    Snapshot out;
    for (CData* d : s.items)
        out.entries.push_back({d, d->name(), static_cast<CItem*>(d)->value(), d->isSelected()});
    return out;
}

// The copy flags are static in CData and outlive a test, so they are cleared before and after each
// one. The helpers below first make a change in the store and then record it, since the list takes
// changes that have already happened.
class UndoListTest : public testing::Test
{
protected:
    void SetUp() override { CData::resetCopyFlags(); }
    void TearDown() override { CData::resetCopyFlags(); }

    // The position is asked back from the store after the insertion, because 0 is a request to
    // append and not a place. With two items already there, 0 is recorded as 3. The final true
    // marks an addition, where removeAt() passes false.
    void add(CItem* item, int at = 0)
    {
        store->put(item, at);
        list.record(std::make_unique<CPlacementChange>(store, item, store->position(item), true), "Add");
    }
    // The index counts from 0 as in the vector, while the recorded position counts from 1. Once
    // taken, the object is no longer in the store and belongs to the recorded step.
    void removeAt(int i)
    {
        CData* d = store->items[size_t(i)];
        const int at = store->take(d);
        list.record(std::make_unique<CPlacementChange>(store, d, at, false), "Remove");
    }
    // The old state must be taken before copy() overwrites it, as the recorded change gets nothing
    // else to go back to.
    void modify(CData* d, const CItem& changed)
    {
        auto before = CModifyChange::stateOf(*d);
        d->copy(changed);
        list.record(std::make_unique<CModifyChange>(d, std::move(before)), "Modify");
    }

    // Declared before the list and so destroyed after it: the steps go first, while the store they
    // refer to still exists.
    std::shared_ptr<CVectorStore> store = std::make_shared<CVectorStore>();
    CUndoList list;
};

TEST_F(UndoListTest, GroupsNestIntoOneStepUnderTheOuterLabel)
{
    list.startGroup("Outer");
    add(new CItem(1));
    list.startGroup("Inner");
    add(new CItem(2));
    EXPECT_EQ(list.endGroup(), nullptr); // the inner end stores nothing
    add(new CItem(3));
    CUndoStep* step = list.endGroup();
    ASSERT_NE(step, nullptr);
    // The two outer additions and the inner one all land in the same step, so a single undo
    // empties the store.
    EXPECT_EQ(step->count(), 3);
    EXPECT_EQ(list.undoCount(), 1);
    EXPECT_EQ(list.undoLabel(), "Outer");
    ASSERT_NE(list.undo(), nullptr);
    EXPECT_TRUE(store->items.empty());
    EXPECT_EQ(list.redoLabel(), "Outer");
}

TEST_F(UndoListTest, EmptyGroupStoresNoStepAndUnpairedEndIsHarmless)
{
    list.startGroup("Nothing");
    EXPECT_EQ(list.endGroup(), nullptr);
    // No group is open any more at this second call; it must answer null and leave the list
    // usable.
    EXPECT_EQ(list.endGroup(), nullptr);
    EXPECT_FALSE(list.canUndo());
    EXPECT_TRUE(list.undoLabel().isEmpty());
    EXPECT_EQ(list.undo(), nullptr);
    EXPECT_EQ(list.redo(), nullptr);
}

TEST_F(UndoListTest, UndoInsideAnOpenGroupClosesItAndTakesItBackWhole)
{
    add(new CItem(1));
    list.startGroup("Generate");
    add(new CItem(2));
    add(new CItem(3));
    // The undo first ends the group, which makes items 2 and 3 one step, and then takes that step
    // back. Item 1 was recorded before the group and stays as the one step left to undo.
    ASSERT_NE(list.undo(), nullptr);
    EXPECT_FALSE(list.inGroup());
    ASSERT_EQ(store->items.size(), 1u);
    list.endGroup(); // the caller's own end finds no group open
    EXPECT_EQ(list.undoCount(), 1);
}

TEST_F(UndoListTest, NewStepForgetsRedoAndDeletesObjectsOnlyItOwned)
{
    // Counts are compared with this starting value, so items alive before the test do not matter.
    const int live = gLiveItems;
    add(new CItem(1));
    add(new CItem(2));
    list.undo(); // item 2 is out of the store, owned by the redo step
    EXPECT_EQ(gLiveItems, live + 2);
    add(new CItem(3)); // forgets the redo step: item 2 is deleted
    // Three items were made and one was deleted, hence two more than at the start. Without the
    // deletion it would be three.
    EXPECT_EQ(gLiveItems, live + 2);
    EXPECT_FALSE(list.canRedo());
    removeAt(0); // item 1 is owned by the step now
    list.clear();
    // Clearing the list deletes item 1, which only its removal step still held. Item 3 is in the
    // store, so it survives even though the step that added it is gone.
    EXPECT_EQ(gLiveItems, live + 1);
    EXPECT_EQ(store->items.size(), 1u);
}

TEST_F(UndoListTest, ModifyWithMarkedFlagsTakesOnlyThoseAndUndoRestoresEverything)
{
    auto* item = new CItem(5);
    item->name(QStringLiteral("A"));
    add(item);
    CItem changed(9);
    changed.name(QStringLiteral("B"));
    // With this flag marked, copy() takes the value and leaves the name, so the item ends up with
    // 9 and "A", not "B".
    CData::setCopyFlag(CItem::flagValue);
    modify(item, changed);
    EXPECT_EQ(item->value(), 9);
    EXPECT_EQ(item->name(), "A");
    // The flag is still marked here, yet the whole old state has to come back, and the flag must
    // be found set afterwards.
    list.undo();
    EXPECT_EQ(item->value(), 5);
    EXPECT_TRUE(CData::isCopyFlagSet(CItem::flagValue)) << "undo keeps the caller's flags";
    list.redo();
    EXPECT_EQ(item->value(), 9);
}

TEST_F(UndoListTest, StepLimitForgetsTheOldestSteps)
{
    // Each addition is a step of its own, so the first five steps fall out of the list. Their
    // items can no longer be taken back and are the five left in the store.
    for (int i = 0; i < CUndoList::kMaxSteps + 5; ++i)
        add(new CItem(i));
    EXPECT_EQ(list.undoCount(), CUndoList::kMaxSteps);
    while (list.undo()) {
    }
    EXPECT_EQ(store->items.size(), 5u);
}

// Long random sequences of additions, removals, changes (selection included) and groups: after
// undoing any number of steps and redoing them, the store matches the snapshot taken at that step.
TEST_F(UndoListTest, RandomSequencesRestoreEverySnapshot)
{
    // The seed is fixed and printed on failure, so a failing sequence can be run again. The store
    // and the list are shared by all seeds, so each round has to leave both empty.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        // Gives a number from 0 to n - 1, so n must be at least 1.
        auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        // Entry k is the store after k steps, with the starting state at 0. The undo and redo
        // checks below depend on this numbering.
        std::vector<Snapshot> snaps{snapshot(*store)};
        for (int stepNo = 0; stepNo < 60; ++stepNo) {
            const bool group = pick(3) == 0;
            if (group)
                list.startGroup("Group");
            // At least one change even in a group: an empty group stores no step, and the
            // snapshots would then run ahead of the steps.
            const int changes = group ? 1 + pick(5) : 1;
            for (int c = 0; c < changes; ++c) {
                // An empty store can only be added to; this also keeps pick() from being called
                // with 0 below.
                const int op = store->items.empty() ? 0 : pick(3);
                if (op == 0) {
                    auto* item = new CItem(pick(1000));
                    // Selected before it is added, so the selection is part of the object and not
                    // a change of its own.
                    if (pick(2))
                        item->select();
                    // The range is 1 to size + 1, where the last value appends.
                    add(item, 1 + pick(int(store->items.size()) + 1));
                } else if (op == 1) {
                    removeAt(pick(int(store->items.size())));
                } else {
                    CData* d = store->items[size_t(pick(int(store->items.size())))];
                    // Starts as a copy of the object, so the selection stays the same unless it is
                    // toggled below.
                    CItem changed(*static_cast<CItem*>(d));
                    changed.value(pick(1000));
                    changed.name(QString::number(pick(50)));
                    if (pick(2))
                        changed.toggleSelect();
                    modify(d, changed);
                }
            }
            if (group)
                list.endGroup();
            snaps.push_back(snapshot(*store));
            // Now and then go back some steps, check, and come forward again.
            if (pick(4) == 0) {
                // A step has just been recorded, so there is at least one to undo and pick() gets
                // no 0.
                const int back = 1 + pick(std::min(list.undoCount(), 8));
                for (int b = 1; b <= back; ++b) {
                    ASSERT_NE(list.undo(), nullptr);
                    // After b undos the store must match the snapshot b places before the last
                    // one.
                    ASSERT_EQ(snapshot(*store), snaps[snaps.size() - 1 - size_t(b)]) << "seed " << seed;
                }
                // Goes forward again to b = 0, the newest state. Stopping earlier would let the
                // next change drop the redo steps, and the snapshots would no longer match the
                // list.
                for (int b = back - 1; b >= 0; --b) {
                    ASSERT_NE(list.redo(), nullptr);
                    ASSERT_EQ(snapshot(*store), snaps[snaps.size() - 1 - size_t(b)]) << "seed " << seed;
                }
            }
        }
        // All the way back, then all the way forward.
        for (size_t k = snaps.size() - 1; k-- > 0;) {
            // There are 61 snapshots for 60 steps, so k runs from 59 down to 0. This needs a step
            // limit of at least 60.
            ASSERT_NE(list.undo(), nullptr);
            ASSERT_EQ(snapshot(*store), snaps[k]) << "seed " << seed;
        }
        for (size_t k = 1; k < snaps.size(); ++k) {
            ASSERT_NE(list.redo(), nullptr);
            ASSERT_EQ(snapshot(*store), snaps[k]) << "seed " << seed;
        }
        // The steps go first and delete the removed objects they own; the loop then deletes those
        // in the store. No object is in both sets.
        list.clear();
        for (CData* d : store->items)
            delete d;
        // Emptied so that the next seed starts from nothing and the store's destructor does not
        // delete the same objects again.
        store->items.clear();
    }
}

} // namespace
