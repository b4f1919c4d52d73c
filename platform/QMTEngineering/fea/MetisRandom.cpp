#include "QMTEngineering/fea/MetisRandom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace {

// The C library's own generator (its additive feedback generator on a 128-byte state, as rand()
// uses), on a state of this thread's.
struct ThreadGenerator
{
    random_data data;
    char state[128];

    ThreadGenerator()
    {
        std::memset(&data, 0, sizeof data);
        std::memset(state, 0, sizeof state);
        initstate_r(1, state, sizeof state, &data); // rand() before any srand() is seeded with 1
    }
};

ThreadGenerator& generator()
{
    thread_local ThreadGenerator g;
    return g;
}

int nextRandom()
{
    std::int32_t value = 0;
    random_r(&generator().data, &value);
    return int(value);
}

} // namespace

extern "C" int rand() noexcept
{
    return nextRandom();
}

extern "C" void srand(unsigned seed) noexcept
{
    srandom_r(seed, &generator().data);
}

bool MetisRandomPerThread()
{
    static const bool ours = [] {
        void* found = dlsym(RTLD_DEFAULT, "rand");
        Dl_info where, mine;
        return found && dladdr(found, &where) && dladdr(reinterpret_cast<void*>(&nextRandom), &mine)
            && where.dli_fbase == mine.dli_fbase;
    }();
    return ours;
}
