#pragma once
// CObjectPool: memory for many objects of one size, such as the members and member loads of a
// large model. A model read from a file creates hundreds of thousands of them one after another;
// from the general heap each new 4 kB page costs a page fault, which on a virtual machine is
// slower than the work done on the object. The pool cuts its memory in slabs, growing from 64 kB
// to 4 MB, and asks for large memory pages for the big slabs where the system hands them out on
// request (Linux, transparent huge pages in "madvise" mode): a large model's objects then cost a
// few hundred page faults.
//
// Freed objects go to a free list and are handed out again; slabs are kept for the life of the
// program (as the general heap keeps most of its freed memory). Safe to use from several threads.
#include <cstddef>
#include <mutex>
#include <vector>

class CObjectPool
{
public:
    explicit CObjectPool(std::size_t objectSize);
    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;
    ~CObjectPool();

    std::size_t objectSize() const { return m_size; }
    void* allocate(); // throws std::bad_alloc when no memory is left
    void release(void* object) noexcept;

private:
    struct FreeSlot
    {
        FreeSlot* next;
    };
    void grow();

    std::mutex m_mutex;
    std::size_t m_size;
    FreeSlot* m_free = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_slabBytes = std::size_t(64) << 10;
    std::vector<void*> m_slabs;
};

// Class-level allocation through a pool: objects of exactly the class's size come from the pool,
// objects of a derived class (another size) from the general heap. The size given to operator
// delete is the size of the object's own class (the destructors are virtual), so each object
// goes back where it came from.
#define BV_POOLED_ALLOCATION(Class)                                                                                    \
public:                                                                                                                \
    static void* operator new(std::size_t size);                                                                       \
    static void operator delete(void* object, std::size_t size) noexcept;                                              \
    static void* operator new(std::size_t, void* place) noexcept                                                       \
    {                                                                                                                  \
        return place;                                                                                                  \
    }                                                                                                                  \
    static void operator delete(void*, void*) noexcept                                                                 \
    {                                                                                                                  \
    }

#define BV_POOLED_ALLOCATION_DEFINE(Class)                                                                             \
    namespace {                                                                                                        \
    CObjectPool& Class##Pool()                                                                                         \
    {                                                                                                                  \
        static CObjectPool* pool = new CObjectPool(sizeof(Class)); /* outlives every static object */                  \
        return *pool;                                                                                                  \
    }                                                                                                                  \
    }                                                                                                                  \
    void* Class::operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return size == sizeof(Class) ? Class##Pool().allocate() : ::operator new(size);                                \
    }                                                                                                                  \
    void Class::operator delete(void* object, std::size_t size) noexcept                                               \
    {                                                                                                                  \
        if (!object)                                                                                                   \
            return;                                                                                                    \
        if (size == sizeof(Class))                                                                                     \
            Class##Pool().release(object);                                                                             \
        else                                                                                                           \
            ::operator delete(object);                                                                                 \
    }
