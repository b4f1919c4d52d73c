/*
 * Hands out slots of one size, reusing released ones before cutting new ones from the current
 * slab. When that slab is used up, grow adds another. It takes no lock itself and relies on
 * allocate holding the mutex.
 */
#include "QMTCore/ObjectPool.h"

#include "toolkit/core/HugePages.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kLargestSlab = std::size_t(4) << 20;
constexpr std::size_t kAlign = alignof(std::max_align_t);
} // namespace

// A slot must hold a FreeSlot once released and keep the next one aligned: with 16-byte alignment,
// 20 bytes become 32.
CObjectPool::CObjectPool(std::size_t objectSize)
    : m_size((std::max(objectSize, sizeof(FreeSlot)) + kAlign - 1) & ~(kAlign - 1))
{
}

CObjectPool::~CObjectPool()
{
    for (void* slab : m_slabs)
        std::free(slab);
}

void CObjectPool::grow()
{
    const std::size_t bytes = std::max(m_slabBytes, m_size);
    void* slab = CHugePages::allocate(bytes); // the largest slabs on huge pages
    if (!slab)
        throw std::bad_alloc();
    m_slabs.push_back(slab);
    m_next = static_cast<char*>(slab);
    // The end falls on a whole slot, because allocate tests m_next for equality with it.
    m_end = m_next + bytes / m_size * m_size;
    m_slabBytes = std::min(m_slabBytes * 2, kLargestSlab);
}

void* CObjectPool::allocate()
{
    std::lock_guard lock(m_mutex);
    if (m_free) {
        FreeSlot* slot = m_free;
        m_free = slot->next;
        return slot;
    }
    if (m_next == m_end)
        grow();
    void* object = m_next;
    m_next += m_size;
    return object;
}

void CObjectPool::release(void* object) noexcept
{
    std::lock_guard lock(m_mutex);
    auto* slot = static_cast<FreeSlot*>(object);
    slot->next = m_free;
    m_free = slot;
}
