#pragma once
// Large blocks of memory on transparent huge pages. Fresh memory costs a page fault on first
// touch, one per 4 kB page; on a virtual machine a fault costs tens of microseconds, so filling a
// large factor, result array or report table cost more than the work that fills it. A 2 MB page
// takes the place of 512 faults. The kernel gives huge pages on request (transparent huge pages
// in "madvise" or "always" mode); where it does not, the advice changes nothing.
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

class CHugePages
{
public:
    // Blocks of this size and more are worth huge pages.
    static constexpr std::size_t kLargeBlock = std::size_t(4) << 20;

    // Like malloc and calloc (release with free); large blocks start on a huge page boundary and
    // are advised to be backed by huge pages.
    static void* allocate(std::size_t bytes);
    static void* allocateZeroed(std::size_t count, std::size_t size);
    // Advises huge pages for the whole huge pages inside [p, p + bytes) (memory not yet touched
    // gets them; nothing happens for a small block).
    static void advise(const void* p, std::size_t bytes);
};

// An allocator for std::vector of plain values that run to millions: large blocks on huge pages,
// and new elements left without a value by resize (for rows that are filled whole, on several
// threads: each thread's first touch of its rows makes their memory, instead of one thread
// clearing all of it first).
template <class T>
class CHugePageAllocator
{
public:
    using value_type = T;

    CHugePageAllocator() = default;
    template <class U>
    CHugePageAllocator(const CHugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        if (void* p = CHugePages::allocate(n * sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <class U>
    void construct(U* p) noexcept(noexcept(U()))
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const CHugePageAllocator&, const CHugePageAllocator&) { return true; }
};
