#pragma once
// RunInShares: runs work(from, to) over the indices 0 .. count - 1 in up to four (or
// maximumThreads) even shares, each on its own thread (the calling thread takes the first share), for loops whose items
// are independent and only read what they share. Fewer than minimum items, or a single core: all on the calling thread.
#include <algorithm>
#include <thread>
#include <vector>

// The cores the machine offers (at least one).
inline int MachineCores()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

template <class Work>
void RunInShares(int count, int minimum, const Work& work, int maximumThreads = 4)
{
    const int threads = std::min(MachineCores(), std::max(1, maximumThreads));
    if (threads == 1 || count < minimum) {
        work(0, count);
        return;
    }
    std::vector<std::thread> workers;
    const int share = (count + threads - 1) / threads;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work, std::min(count, t * share), std::min(count, (t + 1) * share));
    work(0, std::min(count, share));
    for (std::thread& w : workers)
        w.join();
}
