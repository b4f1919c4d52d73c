#pragma once
// The parser's large arrays (the words of a file, its tree, the tree's index by name) are filled
// once from start to end. Where the system hands out large memory pages on request (Linux with
// transparent huge pages in "madvise" mode), their memory is asked for in those: a large file's
// arrays then cost a few hundred page faults instead of a hundred thousand. Elsewhere, and for
// small arrays, nothing changes.
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

inline void adviseLargePages(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    constexpr std::uintptr_t kPage = 4096;
    if (!data || bytes < 2 * kLargePage)
        return;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}
