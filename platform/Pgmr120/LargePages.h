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

// Faults in a large array's memory on a helper thread, ahead of the thread that fills it: on a
// virtual machine a fresh page costs more than the work of filling it, and two cores then share
// that cost. The helper stays at most `ahead` bytes beyond what the filling thread reports in
// `filled` (so an array reserved larger than it grows is not all touched), uses the system's
// populate call (which never changes what a page holds) and stops at the end of the scope. Where
// that call or a second core is missing, or for small arrays, nothing happens.
#include <atomic>
#include <chrono>
#include <thread>

class CPrefault
{
public:
    CPrefault(void* data, std::size_t bytes, const std::atomic<std::size_t>& filled)
    {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        constexpr std::size_t kLargePage = std::size_t(2) << 20;
        if (!data || bytes < 8 * kLargePage || std::thread::hardware_concurrency() < 2)
            return;
        try {
            m_thread = std::thread([this, data, bytes, &filled] {
                const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(data);
                std::uintptr_t at = (base + kLargePage - 1) & ~(kLargePage - 1);
                const std::uintptr_t end = (base + bytes) & ~(kLargePage - 1);
                constexpr std::size_t kAhead = 16 * kLargePage;
                while (at < end && !m_stop.load(std::memory_order_relaxed)) {
                    if (at - base > filled.load(std::memory_order_relaxed) + kAhead) {
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                        continue;
                    }
                    if (madvise(reinterpret_cast<void*>(at), kLargePage, MADV_POPULATE_WRITE) != 0)
                        return; // not offered here: the filling thread faults its pages itself
                    at += kLargePage;
                }
            });
        } catch (...) { // no thread to be had: no help
        }
#else
        (void)data;
        (void)bytes;
        (void)filled;
#endif
    }
    CPrefault(const CPrefault&) = delete;
    CPrefault& operator=(const CPrefault&) = delete;
    ~CPrefault()
    {
        m_stop.store(true, std::memory_order_relaxed);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
