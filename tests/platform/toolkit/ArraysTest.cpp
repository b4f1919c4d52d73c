// Qt first: the arrays are used in files that include Qt's headers (and its keyword macros).
#include <QObject>

#include "toolkit/core/PointerArray.h"
#include "toolkit/core/TArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A value with a non-trivial default, standing in for points.
struct Tag
{
    // Minus one rather than zero, so a default-constructed slot can be told from memory that was
    // only zeroed.
    int value = -1;
    bool operator==(const Tag&) const = default;
};

// ---------------------------------------------------------------------------------------------
// CTArray

TEST(TArray, NewArrayHasFiveSlotsAndNoElements)
{
    CTArray<int> a;
    EXPECT_EQ(a.lower, 1);
    EXPECT_EQ(a.upper, 5);
    EXPECT_EQ(a.growBy, 5);
    EXPECT_EQ(a.count, 0);
    // Slots 1..5 are real storage even before anything is added; 0 and 6 are the shared default.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(&a[i], a.data + (i - 1)) << i;
    EXPECT_EQ(&a[0], &CTArray<int>::defaultElement());
    EXPECT_EQ(&a[6], &CTArray<int>::defaultElement());
}

struct GrowthCase
{
    // Both bounds are inclusive: {0, 36} asks for 37 slots, {1, 0} for none.
    int lower, upper, growBy;
    int adds;      // values added
    // A refused Add returns 0. In a zero-based array that is also the index of the first element,
    // so there countAfter is what shows the refusal.
    int lastIndex; // what the last Add returned
    int upperAfter, countAfter;
};

class TArrayGrowth : public ::testing::TestWithParam<GrowthCase>
{};

TEST_P(TArrayGrowth, AddReturnsIndexAndGrowsByTheStep)
{
    const GrowthCase& c = GetParam();
    CTArray<int> a(c.lower, c.upper, c.growBy);
    // No row expects -99, so the check on last can pass only with a value that Add returned.
    int last = -99;
    for (int i = 0; i < c.adds; ++i)
        last = a.Add(100 + i);
    EXPECT_EQ(last, c.lastIndex);
    EXPECT_EQ(a.upper, c.upperAfter);
    EXPECT_EQ(a.count, c.countAfter);
    // Every element added is still in place, in order, after the growth steps.
    for (int i = 0; i < a.count; ++i)
        EXPECT_EQ(a[a.lower + i], 100 + i);
}

// Traced for {0, 100, 100}: the 101 slots 0..100 fill first, then the 102nd Add raises upper to
// 200 and returns 101. In the INT_MAX rows two slots exist, the third Add wants five more but gets
// only the one up to INT_MAX - 1, and the fourth finds no room and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TArrayGrowth,
    ::testing::Values(GrowthCase{1, 5, 5, 1, 1, 5, 1},             // first element is index 1
                      GrowthCase{1, 5, 5, 5, 5, 5, 5},             // full, not yet grown
                      GrowthCase{1, 5, 5, 6, 6, 10, 6},            // sixth grows to 10
                      GrowthCase{1, 5, 5, 11, 11, 15, 11},         // eleventh grows to 15
                      GrowthCase{1, 5, 0, 6, 0, 5, 5},             // no growth step: sixth refused
                      GrowthCase{1, 5, -3, 6, 0, 5, 5},            // negative step: refused as well
                      GrowthCase{0, 36, 0, 37, 36, 36, 37},        // fixed table 0..36
                      GrowthCase{0, 36, 0, 38, 0, 36, 37},         // ... the 38th is refused
                      GrowthCase{0, 100, 100, 102, 101, 200, 102}, // zero-based store growing by 100
                      GrowthCase{1, 0, 5, 1, 1, 5, 1},             // no slots at first: the first Add grows
                      GrowthCase{1, -7, 5, 1, 1, 5, 1},            // an inverted range is taken as empty
                      // Near the largest index the upper bound stops at INT_MAX - 1, then growth fails.
                      GrowthCase{INT_MAX - 3, INT_MAX - 2, 5, 3, INT_MAX - 1, INT_MAX - 1, 3},
                      GrowthCase{INT_MAX - 3, INT_MAX - 2, 5, 4, 0, INT_MAX - 1, 3}));

// Seven adds force one growth from 5 to 10, so an upper of 10 afterwards shows that emptying does
// not go back to the constructed bounds.
TEST(TArray, RemoveAllKeepsStorageAndRestartsAtLowerBound)
{
    CTArray<int> a;
    for (int i = 0; i < 7; ++i)
        a.Add(i);
    // Read after the adds, past the growth step, so that only RemoveAll could make the pointer
    // differ.
    int* storage = a.data;
    a.RemoveAll();
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.upper, 10);
    EXPECT_EQ(a.data, storage);
    EXPECT_EQ(a.Add(42), 1);
    EXPECT_EQ(a[1], 42);
}

// Indexing accepts lower..upper, whatever the count. Code that wants only stored elements has to
// compare with count itself.
TEST(TArray, IndexIsTestedAgainstUpperBoundNotCount)
{
    CTArray<Tag> a;
    a.Add(Tag{7});
    EXPECT_EQ(a[5], Tag{}); // slot beyond the count: a default-constructed element
    // Both elements hold -1 at this point, so only the address tells the slot from the shared
    // default.
    EXPECT_NE(&a[5], &CTArray<Tag>::defaultElement());
    a[4].value = 3; // writable storage, not the shared element
    EXPECT_EQ(CTArray<Tag>::defaultElement(), Tag{});
}

TEST(TArray, OutOfRangeAccessesShareOneDefaultElement)
{
    CTArray<Tag> a, b;
    const CTArray<Tag>& cb = b;
    EXPECT_EQ(&a[0], &b[6]);
    // With lower at 1, INT_MIN - lower would overflow a signed int, so the range has to be tested
    // before an offset is formed. The const and the non-const operator must answer with the same
    // object.
    EXPECT_EQ(&a[INT_MIN], &cb[INT_MAX]);
    EXPECT_EQ(a[-1], Tag{});
    // A write through such a reference is seen by every array of the element type.
    a[0].value = 9;
    EXPECT_EQ(b[1000].value, 9);
    // The shared element outlives both arrays. Without this reset the 9 would stay in it for any
    // later test that expects Tag{}.
    CTArray<Tag>::defaultElement() = Tag{};
}

TEST(TArray, CopiesOwnTheirStorage)
{
    // Three slots, 0..2. The fourth Add grows upper to 5, so a copy has to take over the grown
    // bounds, not the constructed ones.
    CTArray<int> a(0, 2, 3);
    for (int i = 0; i < 4; ++i)
        a.Add(10 * i);

    CTArray<int> copy(a);
    CTArray<int> assigned;
    // The target starts with bounds 1..5 and an element of its own. Assignment has to replace the
    // bounds too, or index 0 would still be out of range in it.
    assigned.Add(-1);
    assigned = a;
    for (const CTArray<int>* c : {&copy, &assigned}) {
        EXPECT_EQ(c->lower, 0);
        EXPECT_EQ(c->upper, 5);
        EXPECT_EQ(c->growBy, 3);
        EXPECT_EQ(c->count, 4);
        EXPECT_NE(c->data, a.data);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((*c)[i], 10 * i);
    }
    copy[0] = 77;
    assigned[1] = 88;
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 10);

    // An assignment that released its storage before copying would read freed memory when source
    // and target are the same array.
    int* before = a.data;
    CTArray<int>& self = a;
    a = self;
    EXPECT_EQ(a.data, before);
    EXPECT_EQ(a.count, 4);

    // A copy of an array without slots still has storage, and can grow.
    CTArray<int> empty(1, 0, 5);
    CTArray<int> emptyCopy(empty);
    EXPECT_NE(emptyCopy.data, nullptr);
    EXPECT_EQ(emptyCopy.Add(5), 1);
}

// ---------------------------------------------------------------------------------------------
// TPointerArray

// Counts the deletions of its objects, so ownership mistakes show up.
struct Item
{
    // Stack objects count here too when their scope ends, so the tests compare the counter before
    // that happens.
    static inline int deleted = 0;
    int value;
    explicit Item(int v = 0) : value(v) {}
    // Copying leaves the counter alone and carries the value, which lets a cloned object be
    // matched with its original.
    Item(const Item&) = default;
    virtual ~Item() { ++deleted; }
};

class PointerArray : public ::testing::Test
{
protected:
    // The counter is static and would otherwise carry over from the test before.
    void SetUp() override { Item::deleted = 0; }
    // Creates heap objects with the values 1..n, so in a freshly filled array an object's value
    // equals its one-based index. The caller has to delete them unless an array does so.
    std::vector<Item*> make(int n)
    {
        std::vector<Item*> v;
        for (int i = 0; i < n; ++i)
            v.push_back(new Item(i + 1));
        return v;
    }
};

TEST_F(PointerArray, ConstructorsSetBoundsAndOwnership)
{
    TPointerArray<Item> plain;
    TPointerArray<Item> owning(1);
    for (auto* a : {&plain, &owning}) {
        EXPECT_EQ(a->lower, 1);
        EXPECT_EQ(a->upper, 25);
        EXPECT_EQ(a->growBy, 50);
        EXPECT_EQ(a->count, 0);
        // An empty array counts as sorted. Successful adds clear the flag, a refused one leaves it
        // set.
        EXPECT_TRUE(a->sorted);
        EXPECT_NE(a->slotBlock, nullptr);
    }
    EXPECT_EQ(plain.ownsElements, 0);
    EXPECT_EQ(owning.ownsElements, 1);
}

TEST_F(PointerArray, GrowsInStepsOfFiftyKeepingOrder)
{
    struct Case
    {
        int appends, upper;
    };
    // The 25 initial slots are full at 25, so the 26th add raises upper to 75 and the 76th raises
    // it to 125.
    for (const Case c : {Case{25, 25}, Case{26, 75}, Case{75, 75}, Case{76, 125}}) {
        // Declared inside the loop and owning, so each pass frees its own items.
        TPointerArray<Item> a(1);
        std::vector<Item*> items = make(c.appends);
        for (Item* p : items)
            EXPECT_TRUE(a.Add(p));
        EXPECT_EQ(a.upper, c.upper) << c.appends;
        EXPECT_EQ(a.count, c.appends);
        EXPECT_FALSE(a.sorted);
        for (int i = 0; i < c.appends; ++i)
            ASSERT_EQ(a.GetAt(i + 1), items[i]);
    }
}

TEST_F(PointerArray, FullArrayWithoutGrowStepRefuses)
{
    TPointerArray<Item> a(1);
    a.growBy = 0;
    for (Item* p : make(25))
        a.Add(p);
    // Lives on the stack: if the owning array took it in despite the refusal, its destructor would
    // delete an object that was never allocated.
    Item extra(99);
    EXPECT_FALSE(a.Add(&extra));
    // Append stores null when there is room, so this refusal comes from the full array and not
    // from the null.
    EXPECT_FALSE(a.Append(nullptr));
    EXPECT_EQ(a.count, 25);
    EXPECT_EQ(a.upper, 25);
}

TEST_F(PointerArray, NullPointersAreRefusedByAddButStoredByAppend)
{
    TPointerArray<Item> a;
    Item x(1);
    EXPECT_FALSE(a.Add(nullptr));
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.sorted);
    EXPECT_TRUE(a.Append(&x));
    EXPECT_TRUE(a.Append(nullptr));
    EXPECT_EQ(a.count, 2);
    // Find reports null as absent even though slot 2 holds one, while IndexOf compares the slots
    // and finds it.
    EXPECT_EQ(a.Find(nullptr), TPointerArray<Item>::absent);
    EXPECT_EQ(a.IndexOf(nullptr), 2);
    EXPECT_EQ(a.Find(&x), 1);
    Item y(2);
    EXPECT_EQ(a.Find(&y), TPointerArray<Item>::absent);
    // The marker is the lowest int and therefore not zero: a plain truth test on the result of
    // Find would take a miss for a hit.
    EXPECT_EQ(TPointerArray<Item>::absent, int(0x80000000));
}

TEST_F(PointerArray, GetAtAnswersNullOutsideTheStoredElements)
{
    TPointerArray<Item> empty;
    // Indexes 1 and 25 lie inside the slot bounds but beyond the count of 0. GetAt goes by the
    // count, unlike the indexing of CTArray.
    for (int i : {INT_MIN, -1, 0, 1, 2, 25, INT_MAX})
        EXPECT_EQ(empty.GetAt(i), nullptr) << i;

    Item a(1), b(2);
    TPointerArray<Item> two;
    two.Add(&a);
    two.Add(&b);
    struct Case
    {
        int index;
        Item* expected;
    };
    for (const Case c : {Case{0, nullptr}, Case{1, &a}, Case{2, &b}, Case{3, nullptr}, Case{INT_MAX, nullptr}}) {
        EXPECT_EQ(two.GetAt(c.index), c.expected) << c.index;
        EXPECT_EQ(two[c.index], c.expected) << c.index;
    }
}

TEST_F(PointerArray, RemoveAllDeletesAsModeAndOwnershipSay)
{
    struct Case
    {
        int owns, mode;
        bool deletes;
    };
    // Mode 0 keeps the objects, mode 1 deletes them, and mode 2 follows ownsElements: its two rows
    // differ only in owns, and the outcome differs with it.
    for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{0, 2, false}, Case{1, 0, false}, Case{1, 1, true},
                         Case{1, 2, true}}) {
        Item::deleted = 0;
        std::vector<Item*> items = make(30);
        {
            TPointerArray<Item> a(c.owns);
            for (Item* p : items)
                a.Add(p);
            a.Append(nullptr); // null slots are skipped, not deleted
            // Thirty items and a null have already grown the array to 75, and RemoveAll must keep
            // that same block.
            Item** block = a.slotBlock;
            a.RemoveAll(c.mode);
            EXPECT_EQ(a.count, 0);
            EXPECT_EQ(a.upper, 75);
            EXPECT_EQ(a.slotBlock, block);
            // Covers the 30 items and the null. A stale pointer left here could be deleted again
            // by later cleanup.
            for (int i = 0; i < 31; ++i)
                EXPECT_EQ(a.slotBlock[i], nullptr);
            EXPECT_EQ(Item::deleted, c.deletes ? 30 : 0) << c.owns << "/" << c.mode;
        }
        EXPECT_EQ(Item::deleted, c.deletes ? 30 : 0) << "destructor after emptying";
        // In the row {1, 0} even an owning array has let its objects go, so they have to be freed
        // here.
        if (!c.deletes)
            for (Item* p : items)
                delete p;
    }
}

TEST_F(PointerArray, DestructorAndClearDeleteOnlyOwnedObjects)
{
    std::vector<Item*> items = make(3);
    {
        // The same three objects pass through a borrowing array first and an owning one next,
        // which works only because the first leaves them alive.
        TPointerArray<Item> a;
        for (Item* p : items)
            a.Add(p);
    }
    EXPECT_EQ(Item::deleted, 0);
    {
        TPointerArray<Item> a(1);
        for (Item* p : items)
            a.Add(p);
    }
    EXPECT_EQ(Item::deleted, 3);

    TPointerArray<Item> b(1);
    for (Item* p : make(2))
        b.Add(p);
    b.Clear();
    // Three from the block above plus these two, since the counter is not reset in between.
    EXPECT_EQ(Item::deleted, 5);
    EXPECT_EQ(b.count, 0);
}

TEST_F(PointerArray, DeleteRemovesFirstOccurrenceAndAlwaysDeletes)
{
    TPointerArray<Item> a; // not owning: Delete deletes anyway
    std::vector<Item*> items = make(4);
    for (Item* p : items)
        a.Add(p);
    Item outside(9);
    // Delete has to find the pointer in the array before deleting it, otherwise this stack object
    // would be destroyed.
    a.Delete(&outside);
    a.Delete(nullptr);
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(Item::deleted, 0);

    a.Delete(items[1]);
    EXPECT_EQ(Item::deleted, 1);
    ASSERT_EQ(a.count, 3);
    EXPECT_EQ(a.GetAt(1), items[0]);
    EXPECT_EQ(a.GetAt(2), items[2]);
    EXPECT_EQ(a.GetAt(3), items[3]);
    // slotBlock counts from zero, so this is the former index 4, vacated when the later elements
    // moved down.
    EXPECT_EQ(a.slotBlock[3], nullptr);
    // items[1] is already gone, and the array does not own the other three.
    for (int i : {0, 2, 3})
        delete items[i];
}

TEST_F(PointerArray, RemoveAtShiftsAndDeletesWhenOwning)
{
    struct Case
    {
        int owns, index, countAfter, deleted;
        std::vector<int> valuesAfter;
    };
    const Case cases[] = {
        {1, 0, 3, 0, {1, 2, 3}}, // outside: nothing
        {1, 4, 3, 0, {1, 2, 3}}, {1, 1, 2, 1, {2, 3}},
        {1, 3, 2, 1, {1, 2}},    {0, 2, 2, 0, {1, 3}}, // not owning: the object stays alive
    };
    for (const Case& c : cases) {
        Item::deleted = 0;
        std::vector<Item*> items = make(3);
        // Kept aside because RemoveAt on a non-owning array drops the pointer without deleting the
        // object. Null stands for an index outside 1..3.
        Item* removed = c.index >= 1 && c.index <= 3 ? items[c.index - 1] : nullptr;
        {
            TPointerArray<Item> a(c.owns);
            for (Item* p : items)
                a.Add(p);
            a.RemoveAt(c.index);
            EXPECT_EQ(a.count, c.countAfter) << c.index;
            EXPECT_EQ(Item::deleted, c.deleted) << c.index;
            for (int i = 0; i < a.count; ++i)
                EXPECT_EQ(a.GetAt(i + 1)->value, c.valuesAfter[i]);
            if (a.count < 3) {
                EXPECT_EQ(a.slotBlock[a.count], nullptr);
            }
            // Mode 1 deletes even without ownership. It comes after the checks, so these deletions
            // do not disturb the counter they compare.
            if (!c.owns)
                a.RemoveAll(1);
        }
        if (!c.owns)
            delete removed;
    }
}

TEST_F(PointerArray, AssignmentCopiesObjectsOnlyWhenOwning)
{
    TPointerArray<Item> owning(1);
    for (Item* p : make(30))
        owning.Add(p);

    TPointerArray<Item> target;
    Item keep(5);
    // The assignment has to let go of this stack object under the old ownership flag. Taking over
    // the source's flag first would make it delete the object.
    target.Add(&keep);
    target = owning;
    EXPECT_EQ(target.ownsElements, 1);
    EXPECT_EQ(target.count, 30);
    EXPECT_EQ(target.upper, 75);
    EXPECT_FALSE(target.sorted);
    for (int i = 1; i <= 30; ++i) {
        // Different addresses with equal values show that an owning array clones its objects, so
        // each side can delete its own.
        EXPECT_NE(target.GetAt(i), owning.GetAt(i));
        EXPECT_EQ(target.GetAt(i)->value, owning.GetAt(i)->value);
    }
    EXPECT_EQ(Item::deleted, 0); // the target did not own what it held before

    // Borrows objects from owning, which is declared earlier and so destroyed later. A copy of a
    // borrowing array must hold the same pointers.
    TPointerArray<Item> shared;
    for (int i = 1; i <= 3; ++i)
        shared.Add(owning.GetAt(i));
    TPointerArray<Item> sharedCopy(shared);
    EXPECT_EQ(sharedCopy.ownsElements, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(sharedCopy.GetAt(i), owning.GetAt(i));

    TPointerArray<Item>& self = target;
    Item** block = target.slotBlock;
    // An owning array that deleted its objects before copying would destroy its own source here.
    target = self;
    EXPECT_EQ(target.slotBlock, block);
    EXPECT_EQ(target.count, 30);

    target.Clear();
    EXPECT_EQ(Item::deleted, 30); // the copies, not the originals
    EXPECT_EQ(owning.GetAt(30)->value, 30);
}

TEST_F(PointerArray, MovedFromArrayIsEmptyAndStillUsable)
{
    TPointerArray<Item> a(1);
    for (Item* p : make(3))
        a.Add(p);
    TPointerArray<Item> b(std::move(a));
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(a.count, 0); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.GetAt(1), nullptr);
    Item* p = new Item(4);
    EXPECT_TRUE(a.Add(p));
    EXPECT_EQ(a.GetAt(1), p);
    TPointerArray<Item> c(a); // copying an array that regrew works as well
    EXPECT_EQ(c.count, 1);
    // Neither the move nor the copy may destroy an object. The arrays are still alive here, so
    // their destructors do not count yet.
    EXPECT_EQ(Item::deleted, 0);
}

} // namespace
