// The object pool: every object its own memory, freed memory handed out again, the pool's
// growth from small to large slabs, several threads at once, and class-level use where a
// derived class of another size goes to the general heap.
#include "QMTCore/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

TEST(ObjectPool, ObjectsAreDistinctAlignedAndKeepTheirContentsAcrossSlabs)
{
    for (const std::size_t size : {std::size_t(1), std::size_t(24), std::size_t(100), std::size_t(440)}) {
        CObjectPool pool(size);
        ASSERT_GE(pool.objectSize(), size);
        // Enough objects to pass from the first 64 kB slab to several of the largest.
        const std::size_t count = (std::size_t(12) << 20) / pool.objectSize();
        std::vector<unsigned char*> objects;
        objects.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto* p = static_cast<unsigned char*>(pool.allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
            std::memset(p, int(i & 0xff), size);
            objects.push_back(p);
        }
        std::vector<unsigned char*> sorted = objects;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(std::size_t(sorted[i] - sorted[i - 1]), size) << "objects overlap, size " << size;
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(std::all_of(objects[i], objects[i] + size, [&](unsigned char c) { return c == (i & 0xff); }))
                << "object " << i << " of size " << size << " was overwritten";
        for (unsigned char* p : objects)
            pool.release(p);
    }
}

TEST(ObjectPool, ReleasedObjectsAreHandedOutAgain)
{
    CObjectPool pool(64);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(pool.allocate());
    for (void* p : first)
        pool.release(p);
    std::set<void*> again;
    for (int i = 0; i < 1000; ++i)
        again.insert(pool.allocate());
    EXPECT_EQ(again, std::set<void*>(first.begin(), first.end()));
}

TEST(ObjectPool, ThreadsGetObjectsOfTheirOwn)
{
    CObjectPool pool(48);
    constexpr int kThreads = 4, kEach = 20000;
    std::vector<std::vector<void*>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                got[size_t(t)].push_back(pool.allocate());
                if (i % 3 == 2) { // give one back now and then, to mix the free list in
                    pool.release(got[size_t(t)].back());
                    got[size_t(t)].pop_back();
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::set<void*> all;
    std::size_t total = 0;
    for (const auto& list : got) {
        total += list.size();
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), total);
}

namespace {
int g_destroyed = 0;
class PooledThing
{
    BV_POOLED_ALLOCATION(PooledThing)

public:
    virtual ~PooledThing() { ++g_destroyed; }
    double value[5] = {1, 2, 3, 4, 5};
};
class BiggerThing : public PooledThing
{
public:
    double more[40] = {};
};
} // namespace

BV_POOLED_ALLOCATION_DEFINE(PooledThing)

TEST(ObjectPool, AClassAndItsLargerDerivedClassAreCreatedAndDeletedThroughTheBase)
{
    g_destroyed = 0;
    std::vector<PooledThing*> things;
    for (int i = 0; i < 2000; ++i)
        things.push_back(i % 2 ? new BiggerThing : new PooledThing);
    for (PooledThing* t : things) {
        EXPECT_EQ(t->value[4], 5.0);
        delete t;
    }
    EXPECT_EQ(g_destroyed, 2000);
    // Placement construction still works for the class.
    alignas(PooledThing) unsigned char buffer[sizeof(PooledThing)];
    auto* placed = new (buffer) PooledThing;
    EXPECT_EQ(placed->value[0], 1.0);
    placed->~PooledThing();
}
