#pragma once
// Large blocks of memory on transparent huge pages. Fresh memory costs a page fault on first
// touch, one per 4 kB page; on a virtual machine a fault costs tens of microseconds, so filling a
// large factor, result array or report table cost more than the work that fills it. A 2 MB page
// takes the place of 512 faults. The kernel gives huge pages on request (transparent huge pages
// in "madvise" or "always" mode); where it does not, the advice changes nothing.
#include <cstddef>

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
