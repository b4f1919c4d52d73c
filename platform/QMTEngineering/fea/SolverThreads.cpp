#include "QMTEngineering/fea/SolverThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <dlfcn.h>

namespace {

std::atomic<int> gRequested{0};

// OpenBLAS's thread controls, looked up in the process so that any BLAS works: the reference BLAS
// has none, and the serial OpenBLAS answers that it runs one thread.
struct BlasControls
{
    using SetThreads = void (*)(int);
    using GetThreads = int (*)();
    SetThreads set = nullptr;
    GetThreads get = nullptr;
    GetThreads parallel = nullptr;

    BlasControls()
    {
        set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
        get = reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
        parallel = reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "openblas_get_parallel"));
        // Outside the factorisation and the solves the BLAS runs on the calling thread.
        if (threaded())
            set(1);
    }
    bool threaded() const { return set && get && parallel && parallel() != 0; }
};

const BlasControls& controls()
{
    static const BlasControls c;
    return c;
}

// A number of the environment, or -1 when the variable is not set or is not a number in range.
double fromEnvironment(const char* name, double largest)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return -1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (*end != '\0' || !(value >= 0.0 && value <= largest))
        return -1.0;
    return value;
}

} // namespace

void CSolverThreads::setRequested(int count)
{
    gRequested = std::max(count, 0);
}

int CSolverThreads::hardwareCores()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

namespace {
// The count asked for, 0 for all cores.
int asked()
{
    const int count = int(fromEnvironment("BREVANT_SOLVER_THREADS", 4096.0));
    return count < 0 ? gRequested.load() : count;
}
} // namespace

int CSolverThreads::requested()
{
    const int count = asked();
    return count <= 0 ? hardwareCores() : count;
}

int CSolverThreads::freeCores()
{
    // The load average counts the threads running or waiting to run, this one among them.
    double load = 0.0;
    if (getloadavg(&load, 1) != 1)
        return hardwareCores();
    return std::clamp(hardwareCores() - int(std::floor(load)) + 1, 1, hardwareCores());
}

bool CSolverThreads::blasThreaded()
{
    return controls().threaded();
}

double CSolverThreads::threadedWork()
{
    const double work = fromEnvironment("BREVANT_SOLVER_THREADED_WORK", 1e30);
    return work < 0.0 ? kThreadedWork : work;
}

int CSolverThreads::forWork(double flops)
{
    if (!blasThreaded() || !(flops >= threadedWork()))
        return 1;
    // All cores means those that other programs leave free: threads that wait for a core hold
    // up the others at every step of the factorisation.
    return asked() > 0 ? asked() : freeCores();
}

int CSolverThreads::forTasks()
{
    return asked() > 0 ? asked() : freeCores();
}

void CSolverThreads::zero(double* x, std::size_t count, int threads)
{
    if (count == 0)
        return;
    const std::size_t parts = std::size_t(std::max(threads, 1));
    const std::size_t chunk = (count + parts - 1) / parts;
    std::vector<std::thread> team;
    team.reserve(parts);
    for (std::size_t begin = chunk; begin < count; begin += chunk) {
        const std::size_t n = std::min(chunk, count - begin);
        try {
            team.emplace_back([x, begin, n] { std::memset(x + begin, 0, n * sizeof(double)); });
        } catch (const std::system_error&) {
            std::memset(x + begin, 0, n * sizeof(double)); // no thread to spare: do it here
        }
    }
    std::memset(x, 0, std::min(chunk, count) * sizeof(double));
    for (std::thread& t : team)
        t.join();
}

void CSolverThreads::team(int threads, const std::function<void(int)>& member)
{
    struct Others
    {
        std::vector<std::thread> threads;
        ~Others()
        {
            for (std::thread& t : threads)
                t.join();
        }
    } others;
    others.threads.reserve(std::size_t(std::max(threads - 1, 0)));
    for (int t = 1; t < threads; ++t) {
        try {
            others.threads.emplace_back(member, t);
        } catch (const std::exception&) {
            break; // no thread to spare: the members there are share the work
        }
    }
    member(0);
}

void CSolverThreads::eachItem(int threads, std::int64_t count, const std::function<void(std::int64_t, int)>& work)
{
    std::atomic<std::int64_t> next{0};
    std::exception_ptr failure;
    std::mutex failing;
    team(int(std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(count, 1))), [&](int member) {
        try {
            for (std::int64_t i = next++; i < count; i = next++)
                work(i, member);
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failing);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

void CSolverThreads::eachRange(int threads, std::int64_t count,
                               const std::function<void(std::int64_t, std::int64_t)>& work)
{
    if (threads <= 1 || count < 2) {
        work(0, count);
        return;
    }
    const std::int64_t ranges = std::min<std::int64_t>(count, 16 * std::int64_t(threads));
    eachItem(threads, ranges, [&](std::int64_t r, int) { work(count * r / ranges, count * (r + 1) / ranges); });
}

int CSolverThreads::blasThreads()
{
    return blasThreaded() ? controls().get() : 1;
}

CSolverThreadScope::CSolverThreadScope(int count)
{
    const BlasControls& c = controls();
    if (!c.threaded())
        return;
    mPrevious = c.get();
    c.set(std::max(count, 1));
}

CSolverThreadScope::~CSolverThreadScope()
{
    if (mPrevious > 0)
        controls().set(mPrevious);
}
