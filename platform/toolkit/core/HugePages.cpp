/*
 * Requests are split at kLargeBlock: smaller ones stay on the ordinary heap, larger ones get
 * aligned, advised blocks. The result of madvise is ignored, since the memory works without it.
 */
#include "toolkit/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void* CHugePages::allocate(std::size_t bytes)
{
    if (bytes < kLargeBlock)
        return std::malloc(bytes);
    // aligned_alloc is given a whole multiple of the alignment: 5 MB becomes 6 MB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p)
        madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void* CHugePages::allocateZeroed(std::size_t count, std::size_t size)
{
    // Tested by division because the product itself could wrap to a small size.
    if (size != 0 && count > std::size_t(-1) / size)
        return nullptr;
    const std::size_t bytes = count * size;
    if (bytes < kLargeBlock)
        return std::calloc(count, size);
    void* p = allocate(bytes);
    if (p)
        std::memset(p, 0, bytes);
    return p;
}

void CHugePages::advise(const void* p, std::size_t bytes)
{
    if (!p || bytes < kLargeBlock)
        return;
    // Start rounds up, end down, sparing neighbouring memory: 5 MB at address 3 MB advises 4 to 8
    // MB.
    const auto first = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) / kHugePage * kHugePage;
    const auto last = (reinterpret_cast<std::uintptr_t>(p) + bytes) / kHugePage * kHugePage;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
